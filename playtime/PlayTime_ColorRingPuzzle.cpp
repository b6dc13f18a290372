/*
 * Has five rings dragged onto a pole in fixed order, each drawn as a back and a front part that
 * move together. currentRing names the only ring that answers a touch. Bringing it to the pole's
 * top calls dropRing, which ends the drag, animates both parts and advances currentRing; afterDrop
 * then points at the next ring or opens the pop-up. Meanwhile a plain delay run on the room's
 * background serves as a lock that onTouchesBegan checks.
 */
#include "playtime/PlayTime_ColorRingPuzzle.h"

#include <string>

#include "kit/ActivityKit.h"
#include "kit/Hint.h"
#include "kit/HitAreas.h"
#include "kit/PlayTimePopUp.h"
#include "platform/Actions.h"
#include "platform/Sprite.h"

namespace {

using pf::Vec2;
constexpr int kRings = PlayTime_ColorRingPuzzle::kRingCount;

constexpr Vec2 kMatAt{1147, 379};
constexpr Vec2 kBabyAt{1144, 560};
constexpr Vec2 kBaseAt{311, 316};
constexpr int kBaseZ = 3;
constexpr Vec2 kPoleTop{314, 485};  // where a ring is dropped

struct Ring {
    Vec2 start;
    Vec2 rest;  // on the pole: ring 1 lowest
};
// In drop order, with rest heights rising from 236 to 386 so that each ring lies on the one
// before.
constexpr Ring kRingTable[kRings] = {
    {{564, 329}, {313, 236}}, {{1031, 204}, {307, 272}}, {{781, 221}, {309, 313}},
    {{890, 361}, {310, 352}}, {{715, 463}, {311, 386}},
};
constexpr int kRingZ = 7;
constexpr int kBackOnPoleZ = 1;   // behind the pole
constexpr int kFrontOnPoleZ = 4;  // before it

constexpr float kToTop = 0.5f;
constexpr float kDown = 1.0f;
// Equals kToTop + kDown, 0.5 + 1.0, so touches stay locked for the whole drop. Keep the three in
// step.
constexpr float kDropLock = 1.5f;

} // namespace

pf::Scene* PlayTime_ColorRingPuzzle::createScene() { return kit::createScene<PlayTime_ColorRingPuzzle>(); }

PlayTime_ColorRingPuzzle* PlayTime_ColorRingPuzzle::create() { return kit::create<PlayTime_ColorRingPuzzle>(); }

bool PlayTime_ColorRingPuzzle::init()
{
    if (!pf::Layer::init())
        return false;
    design = kit::startPlayTimeGame(this, "PlaytimeColorRingPuzzle", {.mat = kMatAt, .baby = kBabyAt});

    base = kit::placeSprite(this, "PlayTimeColorRing_Base.png", kBaseAt, kBaseZ, design);
    // A box of 20 by 20 centred on the pole's top: x 304 to 324, y 475 to 495.
    kit::declareHitArea(this, {kPoleTop.x - 10, kPoleTop.y - 10, 20, 20}, "pole top", design);
    for (int k = 1; k <= kRings; ++k) {
        const std::string n = std::to_string(k);
        const Vec2 at = kRingTable[k - 1].start;
        ringBack[static_cast<std::size_t>(k - 1)] =
            kit::placeSprite(this, ("PlayTimeColorRing_" + n + "_Ground.png").c_str(), at, kRingZ, design);
        ringFront[static_cast<std::size_t>(k - 1)] =
            kit::placeSprite(this, ("PlayTimeColorRing_" + n + ".png").c_str(), at, kRingZ, design);
    }
    currentRing = 1;
    pointAtRing(currentRing);

    kit::listenForTouches(this);
    return true;
}

void PlayTime_ColorRingPuzzle::pointAtRing(int k)
{
    hint->OneWayHint(0.0f, back(k)->getPosition(), design.at(kPoleTop.x, kPoleTop.y));
}

void PlayTime_ColorRingPuzzle::onKeyReleased(int, pf::Event*) {}

void PlayTime_ColorRingPuzzle::onTouchesBegan(const pf::Touches& touches, pf::Event*)
{
    if (kit::exitGuard() || currentRing > kRings || room.background->getNumberOfRunningActions() > 0)
        return;
    const Vec2 p = kit::touchPoint(this, touches);
    // Only the current ring answers.
    const pf::Sprite* ring = back(currentRing);
    if (!ring->getBoundingBox().contains(p) || ring->getNumberOfRunningActions() > 0 || ring->getTag() == kit::kPlacedTag)
        return;
    isDrag = true;
    hint->HideAllHints();
    // Where the ring goes back to if it is let go before the pole's top.
    returnPoint = ring->getPosition();
}

void PlayTime_ColorRingPuzzle::onTouchesMoved(const pf::Touches& touches, pf::Event*)
{
    if (kit::exitGuard() || !isDrag || currentRing > kRings)
        return;
    const Vec2 p = kit::touchPoint(this, touches);
    back(currentRing)->setPosition(p);
    front(currentRing)->setPosition(p);
    if (kit::heldCovers(back(currentRing), design.at(kPoleTop.x, kPoleTop.y)))
        dropRing(currentRing);
}

void PlayTime_ColorRingPuzzle::dropRing(int k)
{
    // Cleared first, so that further moves of the same touch cannot drag the falling ring, and its
    // end does not send the ring back.
    isDrag = false;
    pf::Sprite* b = back(k);
    pf::Sprite* f = front(k);
    b->setTag(kit::kPlacedTag);
    const Vec2 rest = design.at(kRingTable[k - 1].rest.x, kRingTable[k - 1].rest.y);
    // Takes x from the resting place, so the slide is vertical: ring 2 goes to (307, 485) and then
    // straight down to (307, 272).
    const Vec2 overPole{rest.x, kPoleTop.y * scaleY};
    b->runAction(pf::Sequence::create(pf::MoveTo::create(kToTop, overPole), pf::CallFunc::create([this, b, f, k] {
                                          // Around the pole: the base stands between the two parts.
                                          b->setLocalZOrder(kBackOnPoleZ);
                                          f->setLocalZOrder(kFrontOnPoleZ);
                                          // Advances after 0.5 s, one second before afterDrop
                                          // reads it to place the next pointer. After ring 5 it
                                          // becomes 6, which the touch handlers reject.
                                          currentRing = k + 1;
                                      }),
                                      pf::MoveTo::create(kDown, rest)));
    f->runAction(pf::Sequence::create(pf::MoveTo::create(kToTop, overPole), pf::MoveTo::create(kDown, rest),
                                      pf::CallFunc::create([this] { afterDrop(); })));
    // The delay does nothing to the background itself; its running action is what onTouchesBegan
    // looks for.
    room.background->runAction(pf::DelayTime::create(kDropLock));
}

void PlayTime_ColorRingPuzzle::afterDrop()
{
    // Rings go on in order, so the last one's tag proves that all are placed. The early return
    // also keeps pointAtRing from being called with 6, beyond the arrays.
    if (back(kRings)->getTag() == kit::kPlacedTag) {
        hint->HideAllHints();
        kit::openContinuePopUp(this);
        return;
    }
    pointAtRing(currentRing);
}

void PlayTime_ColorRingPuzzle::onTouchesEnded(const pf::Touches&, pf::Event*)
{
    if (kit::exitGuard())
        return;
    if (isDrag && currentRing <= kRings) {
        // While the parts glide back, their running action keeps onTouchesBegan from picking the
        // ring up again.
        back(currentRing)->runAction(pf::MoveTo::create(kit::kPlayGlide, returnPoint));
        front(currentRing)->runAction(pf::MoveTo::create(kit::kPlayGlide, returnPoint));
    }
    isDrag = false;
}
