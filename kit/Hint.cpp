/*
 * Creates its pointer sprites once in init, then shows and hides them by moving them and by
 * running or stopping actions, leaving their visibility alone. A hidden pointer is merely parked
 * far away. The hand methods also record the gesture and its end points in public fields, which
 * other code can read. Arrow methods go through arrow(), which turns a 1-based number into a
 * sprite or nullptr.
 */
#include "kit/Hint.h"

#include "kit/SceneSkeleton.h"
#include "platform/Actions.h"
#include "platform/Sprite.h"

namespace {

// Far outside the screen: where pointers wait.
constexpr float kPark = 100000.0f;
constexpr pf::Vec2 kArrowPark{100000.0f, 1000000.0f};
constexpr float kArrowStart = 500000.0f;

// "Loops" of the round marker and the hand end after this many rounds.
constexpr std::uint32_t kLoopRounds = 1000000;

constexpr float kRoundPulse = 0.9f;
constexpr float kRoundPulseTime = 0.3f;
constexpr float kPressPulse = 0.9f;
constexpr float kPressTime = 0.5f;
constexpr float kSlideTime = 2.0f;
constexpr float kTwoWayRest = 0.5f;
constexpr float kArrowBob = 20.0f;
constexpr float kArrowBobTime = 1.0f;
constexpr float kArrowTurn = -90.0f;

} // namespace

Hint* Hint::create() { return kit::create<Hint>(); }

bool Hint::init()
{
    if (!pf::Layer::init())
        return false;
    // With factors of 1 the parking spots and scales below come out unchanged. The show methods
    // read these fields again on each call, so a later change affects the next hint.
    scaleX = scaleY = scale = 1.0f;

    roundHint = pf::Sprite::create("RoundHint.png");
    roundHint->setScale(scale);
    roundHint->setPosition(kPark * scaleX, kPark * scaleY);
    addChild(roundHint);

    hand = pf::Sprite::create("HandHint.png");
    hand->setScale(scaleX, scaleY);
    hand->setAnchorPoint({0.0f, 1.0f});  // the fingertip corner sits on the point shown
    hand->setPosition(kPark * scaleX, kPark * scaleY);
    addChild(hand);

    // The loop variable refers to the array slot itself, so the new sprite is stored in arrows and
    // not in a copy.
    for (pf::Sprite*& a : arrows) {
        a = pf::Sprite::create("HandHint.png");
        a->setScale(scaleX, scaleY);
        a->setRotation(kArrowTurn);
        a->setAnchorPoint({0.0f, 0.5f});
        a->setPosition(kArrowStart * scaleX, kArrowStart * scaleY);
        addChild(a);
    }
    return true;
}

pf::Sprite* Hint::arrow(int i) const
{
    // Checked before the cast, because 0 would become -1 and wrap to a huge index. Number 1 gives
    // arrows[0] and 15 gives arrows[14].
    if (i < 1 || i > kArrowCount)
        return nullptr;
    return arrows[static_cast<std::size_t>(i - 1)];
}

void Hint::ShowRoundHint(float delay, pf::Vec2 point)
{
    // One pulse takes 0.3 + 0.3 = 0.6 s, so a million rounds last about a week. With a scale of
    // 0.5 the marker shrinks to 0.45 and returns to 0.5.
    roundHint->runAction(pf::Sequence::create(
        pf::DelayTime::create(delay), pf::Place::create(point),
        pf::Repeat::create(pf::Sequence::create(pf::ScaleTo::create(kRoundPulseTime, kRoundPulse * scale),
                                                pf::ScaleTo::create(kRoundPulseTime, scale)),
                           kLoopRounds)));
}

void Hint::HideRoundHint()
{
    // Stopped before parking: a delay still waiting would otherwise reach its Place step and bring
    // the marker back.
    roundHint->stopAllActions();
    roundHint->setPosition(kPark * scaleX, kPark * scaleY);
}

void Hint::pressHint(float delay, pf::Vec2 point)
{
    // Recorded at once, although the hand only arrives after the delay. A press has the same point
    // at both ends.
    handGesture = Gesture::Press;
    handFrom = handTo = point;
    hand->runAction(pf::Sequence::create(
        pf::DelayTime::create(delay), pf::Place::create(point),
        pf::Repeat::create(pf::Sequence::create(pf::ScaleTo::create(kPressTime, kPressPulse * scaleX, kPressPulse * scaleY),
                                                pf::ScaleTo::create(kPressTime, scaleX, scaleY)),
                           kLoopRounds)));
}

void Hint::OneWayHint(float delay, pf::Vec2 from, pf::Vec2 to)
{
    handGesture = Gesture::Slide;
    handFrom = from;
    handTo = to;
    // The closing Place puts the hand back at the start; without it the second MoveTo would begin
    // at its own target and show no motion.
    hand->runAction(pf::Sequence::create(
        pf::DelayTime::create(delay), pf::Place::create(from),
        pf::Repeat::create(pf::Sequence::create(pf::MoveTo::create(kSlideTime, to), pf::Place::create(from)),
                           kLoopRounds)));
}

void Hint::TwoWayHint(float delay, pf::Vec2 from, pf::Vec2 to)
{
    handGesture = Gesture::Slide;
    handFrom = from;
    handTo = to;
    hand->runAction(pf::Sequence::create(
        pf::DelayTime::create(delay), pf::Place::create(from),
        pf::Repeat::create(pf::Sequence::create(pf::MoveTo::create(kSlideTime, to), pf::Place::create(from),
                                                pf::DelayTime::create(kTwoWayRest)),
                           kLoopRounds)));
}

void Hint::HideHandHint()
{
    handGesture = Gesture::None;
    hand->stopAllActions();
    hand->setPosition(kPark * scaleX, kPark * scaleY);
}

// Shares the last arrow with the numbered calls, so HideMultiArrowHint(15) hides this one too.
void Hint::ShowArrowHint(float, pf::Vec2 point) { ShowMultiArrowHint(kArrowCount, point); }

void Hint::HideArrowHint() { HideMultiArrowHint(kArrowCount); }

void Hint::ShowMultiArrowHint(int i, pf::Vec2 point)
{
    pf::Sprite* a = arrow(i);
    if (!a)
        return;
    a->stopAllActions();
    // Each round starts with an absolute Place, so the relative moves up and down 20 cannot add up
    // to a drift.
    a->runAction(pf::RepeatForever::create(pf::Sequence::create(
        pf::Place::create(point), pf::MoveBy::create(kArrowBobTime, {0.0f, kArrowBob}),
        pf::MoveBy::create(kArrowBobTime, {0.0f, -kArrowBob}))));
}

void Hint::HideMultiArrowHint(int i)
{
    pf::Sprite* a = arrow(i);
    if (!a)
        return;
    a->stopAllActions();
    a->setPosition(kArrowPark);
}

void Hint::HideAllMultiArrowHint()
{
    for (int i = 1; i <= kArrowCount; ++i)
        HideMultiArrowHint(i);
}

void Hint::HideAllHints()
{
    HideAllMultiArrowHint();
    HideHandHint();
    HideRoundHint();
}
