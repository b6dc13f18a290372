/*
 * Runs a ten-step cooking screen from a table. Each row of kStepTable names the tool of a step,
 * its marker and hand points and the methods for a hit or a release, and the touch handlers act on
 * the row of the current step. A drop method plays its animations, sets the next step and gets
 * ShowTool to present it; ShowTool and playvocal read step when they run, so it must be set by
 * then. The last drop, stir, clears the stove away and opens the closing pop-up.
 */
#include "breakfast/OatsMaking.h"

#include <vector>

#include "game/GameApp.h"
#include "kit/ActivityKit.h"
#include "kit/Hint.h"
#include "kit/HitAreas.h"
#include "kit/Particle.h"
#include "kit/TextToSpeechController.h"
#include "kit/setting_penal.h"
#include "platform/Actions.h"
#include "platform/Sprite.h"

namespace {

using pf::Vec2;

// Fixed points, design units.
constexpr Vec2 kLidHome{707, 552};
// The lid is put here the first time it comes off. The second time it goes to the spot on the
// left, because the serving bowl then comes to (1172, 286), almost the same place as this one.
constexpr Vec2 kLidTableSpot{1155, 258};
constexpr Vec2 kLidSideSpot{225, 255};
constexpr Vec2 kPotPour{470, 631};
constexpr Vec2 kOatBowlHome{256, 296};
// The same place as the oat bowl, which has slid away before the jug comes in.
constexpr Vec2 kJugHome{256, 296};
constexpr Vec2 kJugPour{464, 553};
constexpr Vec2 kServingSpoonHome{775, 620};
constexpr Vec2 kServingBowlPlace{1172, 286};
constexpr Vec2 kSugarBowlHome{970, 317};
constexpr Vec2 kSugarSpoonHome{1015, 382};
constexpr Vec2 kDryFruitHome{993, 306};
constexpr Vec2 kDryFruitTarget{1095, 399};
constexpr Vec2 kStirringSpoonHome{1001, 356};
// The corners of the stirring path; the first is also the marker of step 10.
constexpr Vec2 kStir[3] = {{1122, 397}, {1074, 356}, {1204, 377}};
constexpr Vec2 kPotPoint{703, 456};
constexpr Vec2 kKnob{695, 211};
constexpr Vec2 kOatStreamEnd{689, 517};
constexpr Vec2 kOatsInPot{690, 490};
constexpr Vec2 kDryFruitsEnd{1184, 319};
constexpr Vec2 kBowlServed{700, 317};
constexpr Vec2 kSpoonServed{700, 397};
// Added for parts that wait on one side and subtracted for the oat bowl and the jug, which come
// from and leave to the other. Since y is 0 they slide level.
constexpr Vec2 kAway{kit::kParkedAway, 0};

constexpr float kSmallHit = 0.5f;  // the hit point from step 3 on
constexpr float kLineDelay = 0.1f;
constexpr float kHintDelay = 0.2f;

// How each step is presented.
enum class Entry { Start, MarkerAndHand, SlideIn, Tap };

// One row of the table. Tools and methods are pointers to members because the table is shared and
// holds no screen; they are applied to the running one with this->*.
struct Step {
    pf::Sprite* OatsMaking::*tool;
    Entry entry;
    Vec2 marker;
    Vec2 handFrom, handTo;
    Vec2 home;      // where a released tool goes (and a sliding one comes)
    int pickZ;      // 0: unchanged
    // In design units; passed through frame.at and handed to carry with the touch point.
    Vec2 hitOffset;
    // Null in the Tap row. That step is handled in onTouchesBegan and starts no drag, so the null
    // is not called.
    void (OatsMaking::*drop)();
    void (OatsMaking::*release)();        // nullptr: the tool goes home
    pf::Sprite* OatsMaking::*carried;     // shown at the pick
    const char* line;
};

// Row order is step order: step 1 is row 0. The drop methods set step by number and onTouchesMoved
// singles out step 9, so inserting or moving a row means changing those numbers too. A row left
// out would be filled with null pointers.
const Step kStepTable[OatsMaking::kSteps] = {
    {&OatsMaking::lid, Entry::Start, kLidTableSpot, kLidHome, kLidTableSpot, kLidHome, 0, {}, &OatsMaking::lidOff,
     nullptr, nullptr, "Open Bowl Lid"},
    {&OatsMaking::oatBowl, Entry::SlideIn, kPotPour, kOatBowlHome, kPotPour, kOatBowlHome, 10, {},
     &OatsMaking::pourOats, nullptr, nullptr, "Put oats in bowl"},
    {&OatsMaking::waterJug, Entry::SlideIn, kPotPour, kJugHome, kPotPour, kJugHome, 10, {70, 120},
     &OatsMaking::pourWater, nullptr, nullptr, "Add Water into Bowl"},
    {&OatsMaking::lid, Entry::MarkerAndHand, kLidHome, kLidTableSpot, kLidHome, kLidTableSpot, 0, {},
     &OatsMaking::lidOn, nullptr, nullptr, "Put Bowl Lid on Bowl"},
    {&OatsMaking::knob, Entry::Tap, kKnob, {}, {}, kKnob, 0, {}, nullptr, nullptr, nullptr, "Switch on Gas Stove"},
    {&OatsMaking::lid, Entry::MarkerAndHand, kLidSideSpot, kLidHome, kLidSideSpot, kLidHome, 0, {},
     &OatsMaking::lidOffAgain, nullptr, nullptr, "open Bowl lid"},
    {&OatsMaking::servingSpoon, Entry::MarkerAndHand, kServingBowlPlace, kServingSpoonHome, kServingBowlPlace,
     kServingSpoonHome, 5, {0, -80}, &OatsMaking::spoonOut, nullptr, &OatsMaking::spoonOats,
     "take out boiled oats into the bowl"},
    {&OatsMaking::sugarSpoon, Entry::MarkerAndHand, kServingBowlPlace, kSugarSpoonHome, kServingBowlPlace,
     kSugarSpoonHome, 5, {-40, -30}, &OatsMaking::addSugar, &OatsMaking::sugarHome, &OatsMaking::spoonSugar,
     "Add mixture into bowl"},
    {&OatsMaking::dryFruitBowl, Entry::MarkerAndHand, kDryFruitTarget, kDryFruitHome, kDryFruitTarget, kDryFruitHome,
     5, {}, &OatsMaking::addDryFruits, &OatsMaking::dryFruitsHome, nullptr, "Add Dryfruits in oats"},
    {&OatsMaking::stirringSpoon, Entry::MarkerAndHand, kStir[0], kStirringSpoonHome, kServingBowlPlace,
     kStirringSpoonHome, 5, {30, -60}, &OatsMaking::stir, nullptr, nullptr, "Stir the mixture"},
};

// Turns a step into its row, for example step 7 into row 6. Step 0 and numbers past the last step
// give null, which callers must check.
const Step* stepAt(int step) { return step >= 1 && step <= OatsMaking::kSteps ? &kStepTable[step - 1] : nullptr; }

} // namespace

pf::Scene* OatsMaking::createScene() { return kit::createScene<OatsMaking>(); }

OatsMaking* OatsMaking::create() { return kit::create<OatsMaking>(); }

bool OatsMaking::init()
{
    if (!pf::Layer::init())
        return false;
    WhichSubLevel = kChainNumber;
    const kit::DesignFactors design = kit::beginActivity(this, {.screenName = "OatsMaking"}, kit::kPointersAt90);
    setTag(100);

    frame.buildBack(this, design, {.nextAt = {1170, 698}, .tableAt = {685, 129}});
    const auto add = [this](const char* picture, Vec2 at, int z, bool both = false) {
        return frame.add(picture, at, z, both);
    };
    const kit::GasStove gas = frame.addGasStove(kKnob);
    stove = gas.stove;
    knob = gas.knob;
    flame = gas.flame;
    // Depth makes the pot look hollow: pot and contents lie at z 0, the front of the pot at 5
    // covers them, and the lid at 6 lies over both.
    pot = add("Oats_Bowl.png", {703, 460}, 0);
    lid = add("Oats_BowlLid.png", kLidHome, 6);
    oatBowl = add("Oats_WhiteoatBowl.png", kOatBowlHome - kAway, 0);
    oatStream = add("Oats_WhiteBowl_Oats.png", kOatBowlHome + Vec2(0, 30), 0);
    oatStream->setVisible(false);
    oatsInPot = add("Oats_WhiteBowl_Oats.png", kOatsInPot, 0);
    oatsInPot->setVisible(false);
    waterJug = add("Oats_WaterJug.png", kJugHome - kAway, 0);
    waterStream = add("Oats_WaterJug_Water_Animation_1.png", {612, 517}, 0);
    waterStream->setVisible(false);
    oatsInWater = add("Oats_oatsinwater.png", {695, 510}, 0);
    oatsInWater->setVisible(false);
    potFront = add("Oats_BowlFront.png", kPotPoint, 5);
    servingSpoon = add("Oats_ServingSpoon.png", kServingSpoonHome + kAway, 0);
    // A child of the serving spoon, so it travels with it. Its position is in the spoon's own
    // coordinates and does not go through frame.at; the same holds for the other child sprites
    // below.
    spoonOats = pf::Sprite::create("Oats_oatsInSpoon.png");
    spoonOats->setPosition(42, 45);
    spoonOats->setVisible(false);
    servingSpoon->addChild(spoonOats);
    servingBowl = add("Oats_WhiteBowl.png", kServingSpoonHome + kAway, 0);
    bowlOats = pf::Sprite::create("Oats_oatsinservingbowl.png");
    bowlOats->setPosition(128, 115);
    bowlOats->setVisible(false);
    servingBowl->addChild(bowlOats);
    bowlSugar = pf::Sprite::create("Oats_Sugar.png");
    bowlSugar->setPosition(135, 109);
    bowlSugar->setVisible(false);
    servingBowl->addChild(bowlSugar);
    sugarBowl = add("Oats_SugarBowl.png", kSugarBowlHome + kAway, 0);
    sugarSpoon = add("Oats_SugarSpoon.png", kSugarSpoonHome + kAway, 0);
    spoonSugar = pf::Sprite::create("Oats_Sugar.png");
    spoonSugar->setPosition(33, 35);
    spoonSugar->setVisible(false);
    sugarSpoon->addChild(spoonSugar);
    // The dry fruit bowl is three sprites, so that the fruits can fall out while bowl and front
    // tip. Whatever moves one of them before the drop must move all three.
    dryFruitBowl = add("Oats_DryFruiBowl.png", kDryFruitHome + kAway, 0);
    dryFruits = add("Oats_DryFruit_Merge.png", kDryFruitHome + kAway, 0);
    dryFruitFront = add("Oats_DryFruiBowl_Front.png", kDryFruitHome + kAway, 0);
    stirringSpoon = add("Oats_OatsSpoon.png", kStirringSpoonHome + kAway, 0);
    frame.buildFront();

    frame.start([this] { startCallback(); });
    kit::listenForTouches(this);
    return true;
}

// --- presenting

void OatsMaking::startCallback()
{
    // The first step is presented here and not by ShowTool, which returns for Entry::Start.
    const Step& s = kStepTable[0];
    frame.placeMarker(frame.at(s.marker));
    ShowHand(frame.at(s.handTo), frame.at(s.handFrom));
    // Must come before playvocal, which takes its line from the current step.
    step = 1;
    playvocal();
}

void OatsMaking::ShowTool(float)
{
    const Step* s = stepAt(step);
    if (!s || s->entry == Entry::Start)
        return;
    pf::Sprite* tool = this->*(s->tool);
    frame.placeMarker(frame.at(s->marker));
    const Vec2 from = frame.at(s->handFrom), to = frame.at(s->handTo);
    switch (s->entry) {
    case Entry::MarkerAndHand:
        // Undoes the fade to 254 from an earlier use: the lid serves in steps 1, 4 and 6 and is
        // faded by each of its drops.
        tool->setOpacity(255);
        ShowHand(to, from);
        scheduleOnce(&OatsMaking::playvocal, kLineDelay);
        break;
    case Entry::SlideIn:
        // Hand and voice wait for the slide's callback. The two points are captured by value
        // because the locals are gone by then.
        kit::MakingFrame::slideIn(tool, frame.at(s->home), kit::kToolSlideWait, [this, to, from] {
            ShowHand(to, from);
            scheduleOnce(&OatsMaking::playvocal, kLineDelay);
        });
        break;
    case Entry::Tap:
        // Uses the knob's actual position rather than the table's point, and moves the marker
        // there as well.
        hint->ShowRoundHint(kHintDelay, tool->getPosition());
        frame.placeMarker(tool->getPosition());
        scheduleOnce(&OatsMaking::playvocal, kLineDelay);
        break;
    case Entry::Start:
        break;
    }
}

void OatsMaking::playvocal(float)
{
    // Usually runs from a schedule, so it speaks the line of the step current at that moment and
    // stays silent without a row.
    if (const Step* s = stepAt(step))
        TextToSpeechController::text_To_Speech(s->line, strVocalLang);
}

// --- touches

void OatsMaking::onTouchesBegan(const pf::Touches& touches, pf::Event*)
{
    if (kit::exitGuard())
        return;
    const Vec2 point = kit::touchPoint(this, touches);
    // Skip and next lead to the same scene. Neither test returns, so the touch is also offered to
    // the current tool.
    const auto toJuice = [] { kit::openChainScene("JuiceSelecion"); };
    frame.buttons.tapSkip(point, toJuice);
    frame.buttons.tapNext(point, toJuice);

    const Step* s = stepAt(step);
    if (!s || !frame.canPick(this->*(s->tool), point))
        return;
    // Leaves before frame.picked, so a tap on the knob does not begin a drag.
    if (s->entry == Entry::Tap) {
        switchOnStove();
        return;
    }
    pf::Sprite* tool = this->*(s->tool);
    // 0 keeps the depth, as for the lid, which is already at z 6. Most other tools are created at
    // z 0 and have to be lifted above the pot.
    if (s->pickZ)
        tool->setLocalZOrder(s->pickZ);
    // Fills the spoon as it is picked: oats on the serving spoon in step 7, sugar on the sugar
    // spoon in step 8.
    if (s->carried)
        (this->*(s->carried))->setVisible(true);
    frame.picked(touches);
}

void OatsMaking::onTouchesMoved(const pf::Touches& touches, pf::Event*)
{
    if (!frame.drag.isMine(touches))
        return;
    const Step* s = stepAt(step);
    if (!s)
        return;
    const Vec2 point = kit::touchPoint(this, touches);
    // The first two steps use the screen's own scale for the hit point and later ones the smaller
    // fixed size. It is set at each move, so a new step needs no switch of its own.
    if (step <= 2)
        frame.setHitScale(scaleX, scaleY);
    else
        frame.setHitScale(kSmallHit, kSmallHit);
    if (step == 9)
        moveDryFruits(point);
    // In step 9 moveDryFruits has already placed the three parts, so carry gets no sprite to move.
    // When it reports a hit, the row's drop method takes over.
    if (frame.carry(step == 9 ? nullptr : this->*(s->tool), point, frame.at(s->hitOffset)))
        (this->*(s->drop))();
}

void OatsMaking::onTouchesEnded(const pf::Touches& touches, pf::Event*)
{
    const Step* s = stepAt(step);
    // release stands first in the condition so that the drag is ended even when the step has no
    // row.
    if (!frame.drag.release(touches) || !s)
        return;
    // A row needs its own release method when more than the tool has to go home, as with the sugar
    // and the dry fruits.
    if (s->release)
        (this->*(s->release))();
    else
        kit::MakingFrame::sendHome(this->*(s->tool), frame.at(s->home));
}

void OatsMaking::moveDryFruits(Vec2 point)
{
    for (pf::Sprite* part : {dryFruitBowl, dryFruitFront, dryFruits})
        part->setPosition(point);
}

void OatsMaking::sugarHome()
{
    kit::MakingFrame::sendHome(sugarSpoon, frame.at(kSugarSpoonHome));
    kit::MakingFrame::sendHome(sugarBowl, frame.at(kSugarBowlHome));
}

void OatsMaking::dryFruitsHome()
{
    for (pf::Sprite* part : {dryFruitBowl, dryFruitFront, dryFruits})
        kit::MakingFrame::sendHome(part, frame.at(kDryFruitHome));
}

// --- the steps' drops

void OatsMaking::lidOff()
{
    lid->runAction(pf::Sequence::create(pf::FadeTo::create(0.5, 254), pf::MoveTo::create(0.5, frame.at(kLidTableSpot))));
    step = 2;
    scheduleOnce(&OatsMaking::ShowTool, 1.0f);
    particle->showParticle(frame.at(kLidHome), false, 1.0f);
}

// Pours in a fixed timeline: the bowl arrives at 0.5 s and tips, stands upright again at 1.5 s and
// has left at 2.1 s. ShowTool at 3.2 s brings the jug to the place that is then free.
void OatsMaking::pourOats()
{
    const Vec2 pour = frame.at(kPotPour);
    oatBowl->runAction(pf::Sequence::create(
        pf::MoveTo::create(0.5, pour), pf::CallFunc::create([this, pour] {
            panel->PlaySound("ingre_drop_ing.mp3");
            oatBowl->setTexture("Oats_WhiteBowl_Rotate.png");
            oatStream->setTexture("Oats_WhiteBowl_Rotate_Oats.png");
            oatStream->setPosition(pour);
            oatStream->setVisible(true);
            // The oats hang for 0.3 s, fall for 0.5 s and vanish 1.3 s after the drop; the oats in
            // the pot appear 0.1 s later, which makes it look like one movement.
            oatStream->runAction(pf::Sequence::create(pf::DelayTime::create(0.3),
                                                      pf::MoveTo::create(0.5, frame.at(kOatStreamEnd)), pf::Hide::create()));
            oatsInPot->runAction(pf::Sequence::create(pf::DelayTime::create(0.9), pf::Show::create()));
        }),
        pf::DelayTime::create(1.0), pf::CallFunc::create([this] { oatBowl->setTexture("Oats_WhiteBowl.png"); }),
        pf::DelayTime::create(0.1), pf::MoveTo::create(0.5, pour - kAway)));
    step = 3;
    scheduleOnce(&OatsMaking::ShowTool, 3.2f);
}

// Works like pourOats, but the pause and the move bring the jug to the pot after 1.0 s. The jug is
// upright again at 3.0 s and starts to leave at 3.1 s, so ShowTool at 3.3 s presents the lid while
// the jug is still going.
void OatsMaking::pourWater()
{
    const Vec2 pour = frame.at(kJugPour);
    waterJug->runAction(pf::Sequence::create(
        pf::FadeTo::create(0.5, 254), pf::MoveTo::create(0.5, pour), pf::CallFunc::create([this] {
            panel->PlaySound("add water.mp3");
            waterStream->setVisible(true);
            const char* w1 = "Oats_WaterJug_Water_Animation_1.png";
            const char* w2 = "Oats_WaterJug_Water_Animation_2.png";
            const char* w3 = "Oats_WaterJug_Water_Animation_3.png";
            waterStream->runAction(pf::Sequence::create(pf::Animate::create(kit::frames({w1, w2, w3, w2, w3, w2, w3}, 0.3f)),
                                                        pf::Hide::create()));
            waterJug->setTexture("Oats_WaterJug_Use.png");
            // The water picture appears 0.9 s into the pouring, while the stream is still running.
            oatsInWater->runAction(pf::Sequence::create(pf::DelayTime::create(0.9), pf::Show::create()));
        }),
        pf::DelayTime::create(2.0), pf::CallFunc::create([this] { waterJug->setTexture("Oats_WaterJug.png"); }),
        pf::DelayTime::create(0.1), pf::MoveTo::create(0.5, pour - kAway)));
    step = 4;
    scheduleOnce(&OatsMaking::ShowTool, 3.3f);
}

void OatsMaking::lidOn()
{
    // Here the step changes at the end of the sequence, 0.8 s after the drop. The knob therefore
    // takes no tap until the lid is on the pot.
    lid->runAction(pf::Sequence::create(pf::DelayTime::create(0.1), pf::FadeTo::create(0.2, 254),
                                        pf::MoveTo::create(0.5, frame.at(kLidHome)), pf::CallFunc::create([this] {
                                            step = 5;
                                            ShowTool();
                                        })));
}

void OatsMaking::switchOnStove()
{
    hint->HideRoundHint();
    setting_penal::TapSound();
    kit::MakingFrame::lightGasStove(knob, flame, panel);
    // The cooking frames end with the resting picture, so the sprite looks as before when the
    // animation is over. Step 6 follows 2 s later, and until then step remains 5.
    oatsInWater->runAction(pf::Sequence::create(
        pf::Animate::create(kit::frames({"Oats_Cooking_Anim1.png", "Oats_Cooking_Anim2.png", "Oats_Cooking_Anim3.png",
                                    "Oats_Cooking_Anim1.png", "Oats_Cooking_Anim2.png", "Oats_Cooking_Anim3.png",
                                    "Oats_oatsinwater.png"},
                                   0.3f)),
        pf::DelayTime::create(2.0), pf::CallFunc::create([this] {
            step = 6;
            scheduleOnce(&OatsMaking::ShowTool, 0.1f);
        })));
    knob->runAction(pf::FadeTo::create(0.5, 254));
}

void OatsMaking::lidOffAgain()
{
    // The lid is aside after 1.0 s. Then spoon and bowl slide in for 0.5 s, and ShowTool follows
    // 0.7 s after their start, when both have arrived.
    lid->runAction(pf::Sequence::create(pf::FadeTo::create(0.5, 254), pf::MoveTo::create(0.5, frame.at(kLidSideSpot)),
                                        pf::CallFunc::create([this] {
                                            servingSpoon->runAction(pf::MoveTo::create(0.5, frame.at(kServingSpoonHome)));
                                            servingBowl->runAction(pf::MoveTo::create(0.5, frame.at(kServingBowlPlace)));
                                            step = 7;
                                            scheduleOnce(&OatsMaking::ShowTool, 0.7f);
                                        })));
}

void OatsMaking::spoonOut()
{
    // Shown at once, while the spoon still rests above the bowl. The oats on the spoon need no
    // hiding because they leave with it.
    bowlOats->setVisible(true);
    // Leaves level from wherever it was dropped, since the goal is worked out from its present
    // position.
    servingSpoon->runAction(pf::Sequence::create(pf::FadeTo::create(0.5, 254),
                                                 pf::MoveTo::create(0.5, servingSpoon->getPosition() + kAway)));
    // Waits until the serving spoon has gone at 1.0 s; bowl and spoon of the sugar then arrive
    // together at 1.6 s.
    sugarBowl->runAction(pf::Sequence::create(pf::DelayTime::create(1.1), pf::MoveTo::create(0.5, frame.at(kSugarBowlHome))));
    sugarSpoon->runAction(
        pf::Sequence::create(pf::DelayTime::create(1.1), pf::MoveTo::create(0.5, frame.at(kSugarSpoonHome))));
    step = 8;
    // Runs before the sugar has arrived. This works because the hand follows the table's points
    // and not the sprite's position.
    scheduleOnce(&OatsMaking::ShowTool, 1.2f);
}

void OatsMaking::addSugar()
{
    bowlSugar->setVisible(true);
    sugarSpoon->runAction(pf::Sequence::create(pf::FadeTo::create(0.5, 254), pf::DelayTime::create(0.2),
                                               pf::MoveTo::create(0.5, sugarSpoon->getPosition() + kAway)));
    // The bowl's sequence carries the change of step because it ends last, at 1.4 s. The dry
    // fruits then slide in for 0.5 s and ShowTool runs as they arrive, at 1.9 s.
    sugarBowl->runAction(pf::Sequence::create(
        pf::FadeTo::create(0.5, 254), pf::DelayTime::create(0.2), pf::MoveTo::create(0.5, frame.at(kSugarBowlHome) + kAway),
        pf::DelayTime::create(0.2), pf::CallFunc::create([this] {
            step = 9;
            for (pf::Sprite* part : {dryFruitBowl, dryFruits, dryFruitFront})
                part->runAction(pf::MoveTo::create(0.5, frame.at(kDryFruitHome)));
            scheduleOnce(&OatsMaking::ShowTool, 0.5f);
        })));
}

void OatsMaking::addDryFruits()
{
    const Vec2 target = frame.at(kDryFruitTarget);
    // Gives bowl and front the same timing so that they stay aligned: tipped at 0.7 s, upright at
    // 1.5 s, gone at 2.0 s. The callbacks run after this method has returned, so everything they
    // use is captured by value.
    const auto tip = [target](pf::Sprite* part, const char* tipped, const char* upright) {
        part->runAction(pf::Sequence::create(
            pf::FadeTo::create(0.2, 254), pf::MoveTo::create(0.5, target),
            pf::CallFunc::create([part, tipped] { part->setTexture(tipped); }), pf::DelayTime::create(0.8),
            pf::CallFunc::create([part, upright] { part->setTexture(upright); }), pf::DelayTime::create(0.1),
            pf::MoveTo::create(0.4, target + kAway)));
    };
    tip(dryFruitBowl, "Oats_DryFruitBowl_Rotate.png", "Oats_DryFruiBowl.png");
    tip(dryFruitFront, "Oats_DryFruitBowl_Rotate_Front.png", "Oats_DryFruiBowl_Front.png");
    // The follow-up at 1.1 s sets step 10 just before ShowTool runs at 1.11 s.
    dryFruits->runAction(pf::Sequence::create(pf::DelayTime::create(0.3), pf::RotateTo::create(0.3, 40.0f),
                                              pf::MoveTo::create(0.5, frame.at(kDryFruitsEnd)), pf::CallFunc::create([this] {
                                                  // The bowl's contents change at 1.1 s, as the
                                                  // falling fruits reach it and are hidden.
                                                  bowlOats->setTexture("Oats_Dryfruitinbowl.png");
                                                  step = 10;
                                              }),
                                              pf::Hide::create()));
    particle->showParticle(frame.at(kServingBowlPlace), false, 1.1f);
    // The margin is 0.01 s. Run any earlier, ShowTool would still read step 9 and present the dry
    // fruits again.
    scheduleOnce(&OatsMaking::ShowTool, 1.11f);
    stirringSpoon->runAction(
        pf::Sequence::create(pf::DelayTime::create(1.1), pf::MoveTo::create(0.5, frame.at(kStirringSpoonHome))));
}

// The last step: it sets no further step, and the pop-up's callback shows the next button.
void OatsMaking::stir()
{
    stirringSpoon->setTexture("Oats_OatsSpoonInBowl.png");
    const Vec2 s1 = frame.at(kStir[0]), s2 = frame.at(kStir[1]), s3 = frame.at(kStir[2]);
    // Visits the corners in the order 1, 2, 3, 1, 3, 2, 1. With the opening pause, the first move
    // and the short wait this takes 1.2 s, and six moves of 0.5 s bring it to 4.2 s.
    stirringSpoon->runAction(pf::Sequence::create(
        pf::FadeTo::create(0.5, 254), pf::MoveTo::create(0.5, s1), pf::DelayTime::create(0.2), pf::MoveTo::create(0.5, s2),
        pf::MoveTo::create(0.5, s3), pf::MoveTo::create(0.5, s1), pf::MoveTo::create(0.5, s3), pf::MoveTo::create(0.5, s2),
        pf::MoveTo::create(0.5, s1), pf::CallFunc::create([this] {
            // Clears the stove and the pot with all that belongs to it, 0.1 s before the serving
            // bowl moves to the middle where they stood.
            for (pf::Sprite* part : {stove, knob, flame, pot, potFront, lid, oatsInPot, oatsInWater})
                part->setOpacity(0);
        })));
    // A second sequence on the same sprite; its 4.3 s wait must outlast the stirring, which ends
    // at 4.2 s, or the two would pull the spoon in different directions. Spoon and bowl then move
    // together, with the spoon 80 units above the bowl.
    stirringSpoon->runAction(pf::Sequence::create(pf::DelayTime::create(4.3), pf::MoveTo::create(0.5, frame.at(kSpoonServed))));
    servingBowl->runAction(pf::Sequence::create(pf::DelayTime::create(4.3), pf::MoveTo::create(0.5, frame.at(kBowlServed))));
    frame.openReadyPopup(4.4f, [this] { frame.showNext(); });
}
