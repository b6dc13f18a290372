/*
 * Builds the breakfast table on a scene's layer, plays the child's chewing and runs the juice
 * drink. buildRoom has to come first, since it stores the layer and the scale factors the other
 * builders need; sprites of equal z then overlap in the order they are added. A picked glass goes
 * through carryGlass to drink, or back by releaseGlass, while a bite goes to func_PlayAnimation,
 * which queues it behind a running chew. The timing lies in action sequences on the sprites, and
 * several callbacks capture the frame, so it has to outlive them.
 */
#include "kit/EatingFrame.h"

#include <cstdio>
#include <string>

#include "game/Navigation.h"
#include "kit/AssetNames.h"
#include "kit/HitAreas.h"
#include "platform/Actions.h"
#include "platform/Audio.h"
#include "platform/Layer.h"
#include "platform/Sprite.h"

namespace kit {

namespace {

using pf::Vec2;

constexpr Vec2 kGlassHome{1042, 416};
constexpr Vec2 kDrinkPoint{631, 445};
constexpr Vec2 kHitParked{-500, 71};
// Where the hit point has to arrive, not the glass: it rides 80 above the finger, so at scale 1 a
// finger at (700, 400) brings it to the marker's centre. The glass itself then goes to
// kDrinkPoint.
constexpr Vec2 kDrinkMarker{700, 480};
constexpr Vec2 kGlassHit{0, 80};
constexpr float kMarkerScale = 0.5f;

constexpr float kChewWait = 0.2f;
constexpr float kChewFrame = 0.3f;
constexpr unsigned kChewRounds = 3;

constexpr float kTilt = 35.0f;
constexpr float kGlassFade = 0.5f;
constexpr float kGlassMove = 0.5f;
// Has to match the seven juice pictures at kJuiceFrame each: 7 x 0.5 = 3.5 s. A shorter sip would
// hide the juice before its last picture.
constexpr float kSip = 3.5f;
constexpr float kJuiceFrame = 0.5f;
constexpr float kNextWait = 4.1f;
constexpr float kNextFade = 0.5f;

std::string juicePicture(int frame)
{
    // Fits the longest result: 17 characters, two ints of up to 11, the underscore and ".png" make
    // 44, plus the closing zero.
    char name[48];
    std::snprintf(name, sizeof name, "Juice_Glass_anim_%d_%d.png", WhichJuice, frame);
    return name;
}

} // namespace

void EatingFrame::buildRoom(pf::Layer* s, const DesignFactors& d)
{
    scene = s;
    design = d;
    background = add("BreakfastEating_Bg.png", {683, 384}, 0);
    mother = addBlinkingMother(scene, {436, 267}, 0, d);
    add("Breakfast_Eating_Chairback.png", {699, 432}, 0);
    add("Breakfast_Eating_Chair.png", {710, 269}, 0);
    child = add("BE_Kid_Char.png", {699, 420}, 0);
    // Smile and open mouth lie over the child because they are added after it at the same z; the
    // table follows and covers all three where they meet.
    smile = add("BE_Kid_Char_Smile.png", {700, 419}, 0);
    chewSprite = add("BE_Kid_Char_OpenMouth.png", {700, 419}, 0);
    chewSprite->setVisible(false);
    table = add("Breakfast_Table.png", {707, 201}, 0);
    add("BreakfastEating_salt_bottle.png", {1062, 270}, 0);
    add("BreakfastEating_peeper_bottle.png", {1118, 270}, 0);
    add("BE_Spoon.png", {369, 249}, 0);
}

void EatingFrame::addTableSpoon2() { add("BE_Spoon2.png", {981, 226}, 0); }

void EatingFrame::buildCloth() { add("BreakfastEating_Cloth.png", {684, 268}, 0); }

void EatingFrame::buildGlass()
{
    // Picture 7 is the one the drink starts from, counting down to 1. The juice is a sprite of its
    // own behind the glass (z 0 against 3), so every move has to be given to both.
    juiceSprite = add(juicePicture(7).c_str(), kGlassHome, 0, false);
    glass = add("Juice_Glass.png", kGlassHome, 3, false);
}

void EatingFrame::buildFront(std::uint8_t nextOpacity)
{
    pointers.build(scene, design, kChainPointerZ, false);
    nextButton = add("Btn_Next.png", {1170, 688}, 20);
    nextButton->setVisible(false);
    nextButton->setOpacity(nextOpacity);
    pulseForever(nextButton, design.scale);
    skipButton = add("Btn_Skip.png", {189, 688}, kChainPointerZ);
    buttons.set(skipButton, nextButton, design.scale);
}

void EatingFrame::addHitPoint(float sx, float sy)
{
    hitPoint = pf::Sprite::create("dot.png");
    hitPoint->setScale(sx, sy);
    hitPoint->setPosition(at(kHitParked));
    // At z -1 the dot lies behind the z 0 background and serves only as a position.
    scene->addChild(hitPoint, -1);
}

void EatingFrame::addTargetMarker(Vec2 designAt, int z)
{
    targetMarker = pf::Sprite::create("dot.png");
    targetMarker->setScale(kMarkerScale);
    targetMarker->setPosition(at(designAt));
    scene->addChild(targetMarker, z);
    declareHitArea(targetMarker, "mouth");
}

// The background carries the timer, so buildRoom has to have run.
void EatingFrame::start(std::function<void()> callback) { after(background, kStartDelay, std::move(callback)); }

pf::Sprite* EatingFrame::add(const char* picture, Vec2 designAt, int z, bool bothFactors)
{
    return addSprite(scene, picture, designAt, z, design, bothFactors);
}

void EatingFrame::pointAtGlass()
{
    targetMarker->setPosition(at(kDrinkMarker));
    ShowHand(targetMarker->getPosition(), glass->getPosition());
}

bool EatingFrame::pickGlass(Vec2 point, const pf::Touches& touches)
{
    if (!canPick(glass, point))
        return false;
    picked(touches);
    return true;
}

void EatingFrame::carryGlass(Vec2 point)
{
    if (!moveGlass(point))
        return;
    // The drag ends before the drink starts, because from here on actions move the glass and a
    // finger still carrying it would work against them.
    drag.clear();
    drink();
}

// The home point goes to MoveTo as it is, so unlike the points given to add() it has to be scaled
// already. The callback runs 0.1 + 0.5 = 0.6 s after the call.
void EatingFrame::sendBack(pf::Node* food, Vec2 home, std::function<void()> back)
{
    food->runAction(pf::Sequence::create(pf::DelayTime::create(0.1), pf::MoveTo::create(kGlassMove, home),
                                         pf::CallFunc::create(std::move(back))));
}

bool EatingFrame::tapSkip(Vec2 point, int nextSubLevel)
{
    // The local copy lets the callback hold the layer instead of this frame.
    pf::Layer* s = scene;
    return buttons.tapSkip(point, [s, nextSubLevel] { skipThroughOverlay(s, nextSubLevel); });
}

bool EatingFrame::tapNext(Vec2 point, const char* next)
{
    // Only the pointer is captured, so the name has to exist until the callback runs; a string
    // literal does.
    return buttons.tapNext(point, [next] { openChainScene(next); });
}

bool EatingFrame::moveGlass(Vec2 point)
{
    glass->setPosition(point);
    juiceSprite->setPosition(point);
    follow(point, at(kGlassHit));
    return dropped();
}

void EatingFrame::releaseGlass()
{
    glass->runAction(pf::MoveTo::create(kGlassMove, at(kGlassHome)));
    juiceSprite->runAction(pf::MoveTo::create(kGlassMove, at(kGlassHome)));
}

void EatingFrame::drink()
{
    const Vec2 mouth = at(kDrinkPoint), home = at(kGlassHome);
    // A function and not one shared action, because glass and juice each need an instance of their
    // own.
    const auto tiltIn = [mouth] {
        return pf::Spawn::create(pf::RotateTo::create(kGlassMove, kTilt), pf::MoveTo::create(kGlassMove, mouth));
    };
    const auto tiltBack = [home] {
        return pf::Spawn::create(pf::RotateTo::create(kGlassMove, 0.0f), pf::MoveTo::create(kGlassMove, home));
    };
    // The fade to 254 hardly shows and mainly holds the glass for 0.5 s. It is at the mouth at 1.0
    // s, leaves at 4.5 s and is home at 5.0 s.
    glass->runAction(pf::Sequence::create(pf::FadeTo::create(kGlassFade, 254), tiltIn(), pf::DelayTime::create(kSip),
                                          tiltBack()));
    // Starts with the same steps as the glass, so the two stay together. The pictures run as a
    // separate action while this sequence waits out the sip; at 4.5 s the juice hides and travels
    // home unseen.
    juiceSprite->runAction(pf::Sequence::create(
        pf::FadeTo::create(kGlassFade, 254), tiltIn(), pf::CallFunc::create([this] {
            pf::Animation sips;
            for (int f = 7; f >= 1; --f)
                sips.frames.push_back(juicePicture(f));
            sips.delayPerFrame = kJuiceFrame;
            juiceSprite->runAction(pf::Animate::create(sips));
            pf::Audio::get().playEffect("drinking.mp3", true);
        }),
        pf::DelayTime::create(kSip), pf::Hide::create(), pf::CallFunc::create([] { pf::Audio::get().stopAllEffects(); }),
        tiltBack()));
    // The fade runs while the button is still hidden, so it appears at once and fully opaque at
    // 4.1 + 0.5 = 4.6 s, just after the juice has gone, whatever opacity buildFront gave it.
    nextButton->runAction(
        pf::Sequence::create(pf::DelayTime::create(kNextWait), pf::FadeTo::create(kNextFade, 255), pf::Show::create()));
}

void EatingFrame::openMouth() const
{
    // Set again each time, since a chew puts its own pictures on this sprite.
    chewSprite->setTexture("BE_Kid_Char_OpenMouth.png");
    chewSprite->setVisible(true);
}

void EatingFrame::func_PlayAnimation(std::function<void()> chewEnd)
{
    // Only the latest callback is kept. A bite that comes during a chew replaces it, and the new
    // one runs at the end of the current chew and again after the queued one.
    onChewEnd = std::move(chewEnd);
    if (chewing) {
        ++chewsWaiting;
        return;
    }
    startChew();
}

void EatingFrame::startChew()
{
    chewing = true;
    pf::Audio::get().playEffect("sound_eating.mp3", true);
    chewSprite->setVisible(true);
    pf::Animation chew;
    chew.frames = numberedFrames("BE_Chick_anim_", 5);
    chew.delayPerFrame = kChewFrame;
    // Three rounds of five pictures at 0.3 s take 4.5 s, after the 0.2 s wait.
    chew.loops = kChewRounds;
    chewSprite->runAction(pf::Sequence::create(pf::DelayTime::create(kChewWait), pf::Show::create(), pf::Animate::create(chew),
                                               pf::Hide::create(), pf::CallFunc::create([this] {
                                                   // Cleared before the callback, so isChewing() is
                                                   // already false inside it.
                                                   chewing = false;
                                                   if (onChewEnd)
                                                       onChewEnd();
                                                   if (chewsWaiting > 0) {
                                                       --chewsWaiting;
                                                       startChew();
                                                   }
                                               })));
}

} // namespace kit
