/*
 * Plays a ring toss in which the wished toy changes after each throw. init shuffles targetOrder,
 * and wantedToy() reads it at currentTarget for the bubble, the hint and the hit test alike. A
 * touch on a ring only notes it in pickedRing; the ring stays in its row until the finger reaches
 * the wanted toy, then flies there. Each throw advances currentTarget and shrinks the bubble,
 * which holds off new picks until it is back at full size.
 */
#include "park/RingThrowMiniGame.h"

#include <cstdio>
#include <string>
#include <utility>

#include "kit/ActivityKit.h"
#include "kit/AssetNames.h"
#include "kit/Hint.h"
#include "kit/HitAreas.h"
#include "kit/ParkProps.h"
#include "kit/PlayTime.h"
#include "kit/Particle.h"
#include "kit/setting_penal.h"
#include "platform/Actions.h"
#include "platform/Audio.h"
#include "platform/Label.h"
#include "platform/Random.h"
#include "platform/Sprite.h"

namespace {

using pf::Vec2;

constexpr Vec2 kToyAt[RingThrowMiniGame::kRings] = {{393, 438}, {565, 440}, {756, 413}, {471, 547},
                                                    {669, 550}, {955, 428}, {866, 547}};
constexpr float kFirstRingX = 355.0f;
// Ring n stands at 355 + 112 * (n - 1): ring 1 at 355, ring 7 at 1027.
constexpr float kRingGap = 112.0f;
constexpr float kRingY = 280.0f;
constexpr int kColours = 3;
constexpr float kBabyHeight = 300.0f;
constexpr float kWishedToyScale = 0.5f;
constexpr float kWishedToyRaise = 18.0f;

constexpr float kBubbleChange = 0.5f;
constexpr float kFly = 0.5f;
constexpr float kEndWait = 0.3f;

std::string toyPicture(int n) { return kit::numbered("RingThrowMiniGame_Obj_", static_cast<std::size_t>(n)); }

} // namespace

pf::Scene* RingThrowMiniGame::createScene() { return kit::createScene<RingThrowMiniGame>(); }

pf::Sprite* RingThrowMiniGame::add(const char* picture, Vec2 designAt, float sx, float sy, int z)
{
    return kit::placeScaled(this, picture, designAt, sx, sy, z, design);
}

void RingThrowMiniGame::showCount()
{
    // Seven rings, seven throws: the counter counts to 7.
    char text[16];
    // The 7 is written out in the format, so it has to change together with kRings.
    std::snprintf(text, sizeof text, "%d/7", thrownCount);
    counter->setString(text);
}

bool RingThrowMiniGame::init()
{
    if (!pf::Layer::init())
        return false;
    design = kit::beginActivity(this, {.screenName = "RingThrowMinigame"}, kit::kPointersAt90);
    setTag(100);

    add("Parkgame_Bg_2.png", {683, 384}, scaleX, scaleY);
    add("Parkgame_Bg_1.png", {683, 384}, scaleX, scaleY);
    add("RingThrowMiniGame_Bg.png", {683, 384}, scaleX, scaleY);
    counter = pf::Label::createWithTTF("", "KurriIslandPersonalBold-4ByvB.ttf", 35);
    counter->setScale(scale);
    counter->setPosition(at({698, 660}));
    addChild(counter);
    showCount();
    add("Common_MomChar.png", {139, 396}, 0.6f * scale, 0.6f * scale);
    pf::Sprite* eyes = add("Common_MomChar_eyeClose.png", {138, 599}, 0.6f * scale, 0.6f * scale);
    kit::blink(eyes);
    kit::addSeatedBaby(this, {1245, 354}, kBabyHeight, 0, design);
    bubble = add("PlayTime_SelectScreen_ThinkPop.png", {1216, 565}, scaleX, scaleY);
    // Scale 0 hides the bubble and also keeps the rings locked until the opening animation at the
    // end of init is done.
    bubble->setScale(0.0f);
    wishedToy = pf::Sprite::create("RingThrowMiniGame_Obj_1.png");
    wishedToy->setScale(kWishedToyScale * scaleX, kWishedToyScale * scaleY);
    const pf::Size bubbleSize = bubble->getContentSize();
    // The toy is a child of the bubble: its position counts from the bubble's own corner, and it
    // grows and shrinks along with it.
    wishedToy->setPosition(bubbleSize.width / 2, bubbleSize.height / 2 + kWishedToyRaise * scaleY);
    bubble->addChild(wishedToy);
    for (int n = 1; n <= kRings; ++n)
        toys[n] = add(toyPicture(n).c_str(), kToyAt[n - 1], scaleX, scaleY);
    for (int n = 1; n <= kRings; ++n) {
        // The colour only chooses the picture. No test looks at it, so any ring can be thrown at
        // any toy.
        ringColours[n] = pf::Random::intInRange(1, kColours);
        // Depth 1 lies above the toys at 0, so a ring that has landed is drawn over its toy.
        rings[n] = add(kit::numbered("RingThrowMiniGame_Ring_", static_cast<std::size_t>(ringColours[n])).c_str(),
                       {kFirstRingX + kRingGap * static_cast<float>(n - 1), kRingY}, scaleX, scaleY, 1);
    }

    for (int p = 1; p <= kRings; ++p)
        targetOrder[p] = p;
    // Swapping keeps the numbers 1 to 7 a permutation, whatever the random picks are, so each toy
    // is asked for once.
    for (int p = 1; p <= kRings; ++p)
        std::swap(targetOrder[p], targetOrder[pf::Random::intInRange(1, kRings)]);

    currentTarget = 1;
    wishedToy->setTexture(toyPicture(wantedToy()));
    bubble->runAction(pf::ScaleTo::create(kBubbleChange, 1.0f));
    hint->OneWayHint(0.5f, rings[1]->getPosition(), toys[wantedToy()]->getPosition());
    kit::listenForTouches(this);
    return true;
}

void RingThrowMiniGame::onKeyReleased(int, pf::Event*) {}

void RingThrowMiniGame::onTouchesBegan(const pf::Touches& touches, pf::Event*)
{
    if (kit::exitGuard())
        return;
    // The bubble is the lock: a ring is taken only while the wish stands.
    if (bubble->getScaleX() != 1.0f || bubble->getScaleY() != 1.0f)
        return;
    const Vec2 p = kit::touchPoint(this, touches);
    // Every ring under the finger answers with its tap; the last one stays picked.
    for (int n = 1; n <= kRings; ++n) {
        // A thrown ring rests on its toy and can still lie under the finger, so its tag keeps it
        // from being picked again.
        if (!rings[n]->getBoundingBox().contains(p) || rings[n]->getTag() == kThrownTag)
            continue;
        setting_penal::TapSound();
        hint->HideAllHints();
        pickedRing = n;
        dragging = true;
    }
}

void RingThrowMiniGame::onTouchesMoved(const pf::Touches& touches, pf::Event*)
{
    if (kit::exitGuard() || !dragging)
        return;
    const Vec2 p = kit::touchPoint(this, touches);
    pf::Sprite* toy = toys[wantedToy()];
    if (!kit::fingerOn(toy, p))
        return;
    pf::Audio::get().playEffect("throw.mp3", false);
    pf::Sprite* ring = rings[pickedRing];
    ring->setTag(kThrownTag);
    // Ends the pick with the throw. Otherwise the same drag, carried on to the next wanted toy,
    // would throw this ring a second time.
    dragging = false;
    ring->runAction(pf::MoveTo::create(kFly, toy->getPosition()));
    ++thrownCount;
    showCount();
    const bool last = currentTarget == kRings;
    // After the seventh throw this is 8. targetOrder has a spare entry there, so wantedToy() still
    // reads inside the array.
    ++currentTarget;
    if (last) {
        // Shrinking for 0.5 s and waiting 0.3 s opens the panel at 0.8 s, when the ring's 0.5 s
        // flight is over.
        bubble->runAction(pf::Sequence::create(pf::ScaleTo::create(kBubbleChange, 0.0f), pf::DelayTime::create(kEndWait),
                                               pf::CallFunc::create([this] { panel->fun_OpenCompletepopup(); })));
        return;
    }
    // The picture changes while the bubble is at scale 0, so the swap is not seen. currentTarget
    // has already moved on, so the callback gets the next toy. Rings stay locked for the full
    // second.
    bubble->runAction(pf::Sequence::create(
        pf::ScaleTo::create(kBubbleChange, 0.0f),
        pf::CallFunc::create([this] { wishedToy->setTexture(toyPicture(wantedToy())); }),
        pf::ScaleTo::create(kBubbleChange, 1.0f)));
}

// Letting go short of the toy only drops the pick; the ring has not moved and needs no way back.
void RingThrowMiniGame::onTouchesEnded(const pf::Touches&, pf::Event*) { dragging = false; }
