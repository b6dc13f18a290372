/*
 * Runs a two-step screen in which fruit is put into the juicer and the juicer is started. In step
 * 1 three stacked sprites (bowl, fruit, bowl front) are dragged as one; when the carry reports a
 * hit, dropFruit plays the drop and moves on to step 2, where a tap on the button calls
 * startJuicer. The member step gates picking, dragging, pointers and speech, while skip and next
 * are tested at each touch. WhichJuice selects the pictures and WhichBreakFastLevel the scene that
 * follows.
 */
#include "breakfast/JuiceMaking.h"

#include <cstdio>

#include "game/GameApp.h"
#include "game/Navigation.h"
#include "kit/ActivityKit.h"
#include "kit/Particle.h"
#include "kit/TextToSpeechController.h"
#include "kit/setting_penal.h"
#include "platform/Actions.h"
#include "platform/Sprite.h"

namespace {

using pf::Vec2;

// These points are in design units. frame.add gets them as they are, but positions for actions,
// markers and the hand must go through frame.at first.
constexpr Vec2 kBowlHome{226, 262};
constexpr Vec2 kBowlDrop{531, 624};
constexpr Vec2 kFruitDrop{733, 518};
constexpr Vec2 kFruitAbove{0, 70};
constexpr Vec2 kGlass{895, 265};
// Shifts x and leaves y alone, so a parked part slides in and out on a level line.
constexpr Vec2 kAway{kit::kParkedAway, 0};

constexpr const char* kLines[] = {"", "Insert Fruit into juicer", "Start the juicer"};

// The eating scene after the juice, by WhichBreakFastLevel: its chain number and name.
constexpr int kSkipTable[] = {5, 7, 3};
constexpr const char* kEatingScenes[] = {"OatsEating", "OmletEating", "SandwichEating"};
// Guards both tables: levels 1 to 3 become indexes 0 to 2, and another value must not be used as
// an index.
bool breakfastChosen() { return WhichBreakFastLevel >= 1 && WhichBreakFastLevel <= 3; }

// Frame 2 is listed twice, so it stays for 0.6 s instead of 0.3 s; the eight entries last 2.4 s in
// all.
constexpr int kGlassFrames[] = {1, 2, 2, 3, 4, 5, 6, 7};
constexpr float kFrameTime = 0.3f;

// Names longer than 63 characters are cut off. A format with a single %d ignores b, so one helper
// serves both kinds of name.
std::string format(const char* fmt, int a, int b = 0)
{
    char name[64];
    std::snprintf(name, sizeof name, fmt, a, b);
    return name;
}

} // namespace

std::string JuiceMaking::fruitPicture(int juice) { return format("Img_Fruitinjuicer_%d.png", juice); }
std::string JuiceMaking::streamFrame(int juice, int f) { return format("Img_Fruitjuice_Anim_%d_%d.png", juice, f); }
std::string JuiceMaking::glassFrame(int juice, int f) { return format("Juice_Glass_anim_%d_%d.png", juice, f); }

pf::Scene* JuiceMaking::createScene() { return kit::createScene<JuiceMaking>(); }

bool JuiceMaking::init()
{
    if (!pf::Layer::init())
        return false;
    const kit::DesignFactors design = kit::beginActivity(this, {.screenName = "JuiceMaking"}, kit::kPointersAt90);
    kit::startBannerFollowUp(this, kit::kBannerEvery);
    setTag(100);

    frame.buildBack(this, design, {.background = "BreakFast_BgNew.png", .nextAt = {1170, 688}});
    // Created with the picture of juice 2, then given the first frame of the chosen juice; the
    // glass and the fruit also start from a juice 2 picture.
    juiceStream = frame.add("Img_Fruitjuice_Anim_2_1.png", {874, 291}, 3);
    juiceStream->setTexture(streamFrame(WhichJuice, 1));
    juiceStream->setVisible(false);
    juicer = frame.add("Juice_Machine.png", {672, 371}, 4);
    juicerButton = frame.add("juice_machint_button.png", {729, 265}, 5);
    // 254 looks the same as 255. ShowTool raises it to 255 for step 2 and startJuicer lowers it
    // again, so change these three places together.
    juicerButton->setOpacity(254);
    glass = frame.add("Juice_Glass.png", kGlass, 0);
    glassJuice = frame.add("Juice_Glass_anim_2_1.png", kGlass, 4);
    glassJuice->setVisible(false);
    // The fruit lies at z 5 between the bowl (4) and its front (6), which makes it look as if it
    // sits inside. The three start parked to the side and slide in together below.
    fruitBowl = frame.add("juice_fruitBowl.png", kBowlHome - kAway, 4);
    fruit = frame.add("Img_Fruitinjuicer_2.png", kBowlHome - kAway, 5);
    fruit->setTexture(fruitPicture(WhichJuice));
    bowlFront = frame.add("juice_fruitbowl_Front.png", kBowlHome - kAway, 6);
    frame.buildFront();
    for (pf::Sprite* part : {fruitBowl, fruit, bowlFront})
        part->runAction(pf::MoveTo::create(kit::kToolMoveTime, frame.at(kBowlHome)));

    // step is still 0 until this callback runs, so a touch cannot pick up the bowl before that.
    frame.start([this] { startCallback(); });
    kit::listenForTouches(this);
    return true;
}

void JuiceMaking::startCallback()
{
    frame.placeMarker(frame.at(kBowlDrop));
    ShowHand(frame.at(kBowlDrop), frame.at(kBowlHome));
    step = 1;
    playvocal();
}

// Does nothing outside step 2. The button waits 0.2 s and fades for 0.5 s, so it reaches full
// opacity 0.7 s after the call.
void JuiceMaking::ShowTool(float)
{
    if (step != 2)
        return;
    scheduleOnce(&JuiceMaking::ShowArrow, 0.2f);
    juicerButton->runAction(pf::Sequence::create(pf::DelayTime::create(0.2), pf::FadeTo::create(0.5, 255)));
    playvocal();
}

void JuiceMaking::ShowArrow(float)
{
    if (step == 2)
        frame.ShowArrow(juicerButton->getPosition());
}

void JuiceMaking::playvocal(float)
{
    // Keeps the index inside kLines, whose entry 0 is a filler that lets step be the index.
    if (step == 1 || step == 2)
        TextToSpeechController::text_To_Speech(kLines[step], strVocalLang);
}

void JuiceMaking::onTouchesBegan(const pf::Touches& touches, pf::Event*)
{
    if (kit::exitGuard())
        return;
    const Vec2 point = kit::touchPoint(this, touches);
    frame.buttons.tapSkip(point, [this] { skipCallback(); });
    frame.buttons.tapNext(point, [this] { nextCallback(); });
    if (step == 1 && frame.canPick(fruitBowl, point))
        frame.picked(touches);
    else if (step == 2 && frame.canPick(juicerButton, point))
        startJuicer();
}

void JuiceMaking::onTouchesMoved(const pf::Touches& touches, pf::Event*)
{
    // Step 2 has no drag, and a finger other than the one that picked the bowl is ignored.
    if (step != 1 || !frame.drag.isMine(touches))
        return;
    const Vec2 point = kit::touchPoint(this, touches);
    for (pf::Sprite* part : {fruitBowl, fruit, bowlFront})
        part->setPosition(point);
    // The three parts have already been moved above, so carry gets no sprite and just the point.
    if (frame.carry(nullptr, point))
        dropFruit();
}

void JuiceMaking::onTouchesEnded(const pf::Touches& touches, pf::Event*)
{
    if (!frame.drag.release(touches))
        return;
    for (pf::Sprite* part : {fruitBowl, fruit, bowlFront})
        kit::MakingFrame::sendHome(part, frame.at(kBowlHome), kit::kToolMoveTime, 0.1f);
}

// Bowl and front fade for 0.5 s (in effect a pause), move for 0.5 s, then tilt. The step changes
// in the follow-up at 1.4 s, not at the drop itself.
void JuiceMaking::dropFruit()
{
    const Vec2 drop = frame.at(kBowlDrop);
    for (pf::Sprite* part : {fruitBowl, bowlFront})
        part->runAction(pf::Sequence::create(pf::FadeTo::create(0.5, 254), pf::MoveTo::create(0.5, drop),
                                             pf::RotateTo::create(0.5, 35.0f)));
    // The fruit hovers above the bowl until 1.1 s, then goes to z 3, behind the juicer at z 4, and
    // shrinks and turns while it falls. It lands with the sound at 1.6 s.
    fruit->runAction(pf::Sequence::create(
        pf::FadeTo::create(0.5, 254), pf::MoveTo::create(0.5, drop + kFruitAbove), pf::DelayTime::create(0.1),
        pf::CallFunc::create([this] { fruit->setLocalZOrder(3); }),
        pf::Spawn::create(pf::ScaleTo::create(0.5, 0.55f), pf::RotateTo::create(0.5, 90.0f),
                          pf::MoveTo::create(0.5, frame.at(kFruitDrop))),
        pf::CallFunc::create([this] { panel->PlaySound("drop3.mp3"); })));
    kit::after(frame.background, 1.4f, [this, drop] {
        for (pf::Sprite* part : {fruitBowl, bowlFront}) {
            // The tilt would run until 1.5 s, so at 1.4 s it is still active and would fight the
            // turn back to 0 degrees started next.
            part->stopAllActions();
            part->runAction(pf::Sequence::create(pf::RotateTo::create(0.5, 0.0f), pf::MoveTo::create(0.5, drop - kAway)));
        }
        // Must be set before ShowTool runs 0.2 s later, because ShowTool returns unless step is 2.
        step = 2;
        particle->showParticle(frame.at(kFruitDrop), false, 0.2f);
        scheduleOnce(&JuiceMaking::ShowTool, 0.2f);
    });
}

void JuiceMaking::startJuicer()
{
    panel->PlaySound("juicer-sound.mp3");
    frame.pointers.resetArrows();
    juicerButton->setOpacity(254);

    pf::Animation stream;
    for (int f = 1; f <= 3; ++f)
        stream.frames.push_back(streamFrame(WhichJuice, f));
    stream.delayPerFrame = kFrameTime;
    juiceStream->setVisible(true);
    // Three frames of 0.3 s and the 2.2 s wait hide the stream and show the next button after 3.1
    // s, when the 2.4 s filling of the glass is over.
    juiceStream->runAction(pf::Sequence::create(pf::Animate::create(stream), pf::DelayTime::create(2.2), pf::Hide::create(),
                                                pf::CallFunc::create([this] { frame.showNext(); })));

    pf::Animation fill;
    for (int f : kGlassFrames)
        fill.frames.push_back(glassFrame(WhichJuice, f));
    fill.delayPerFrame = kFrameTime;
    glassJuice->setVisible(true);
    glassJuice->runAction(pf::Animate::create(fill));

    fruit->runAction(pf::FadeTo::create(2.0, 0));
    particle->showParticle(frame.at(kGlass), false, 2.2f);
}

void JuiceMaking::skipCallback()
{
    // Level 2 reads entry 1 and gives 7; without a chosen breakfast the current WhichSubLevel is
    // passed instead.
    kit::skipThroughOverlay(this, breakfastChosen() ? kSkipTable[WhichBreakFastLevel - 1] : WhichSubLevel);
}

void JuiceMaking::nextCallback()
{
    // Level 1 opens OatsEating; without a chosen breakfast a null name is passed.
    kit::openChainScene(breakfastChosen() ? kEatingScenes[WhichBreakFastLevel - 1] : nullptr);
}
