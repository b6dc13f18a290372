/*
 * Checks where the hint pointers stand and how they move: the hand, the round hint and the
 * numbered arrows. Each pointer rests at a far-off parking point, is brought to a given point by a
 * show call, and returns when hidden. The tests step the harness by fixed times and compare
 * positions, scales and counts of running actions, so they pin down delays and speeds as well as
 * places.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "harness/Harness.h"
#include "kit/Hint.h"
#include "platform/Layer.h"

namespace {

// The hand and the round hint share this parking point, while the arrows have their own, farther
// up. Parked pointers are compared with these exactly.
constexpr pf::Vec2 kHandPark{100000.0f, 100000.0f};
constexpr pf::Vec2 kArrowPark{100000.0f, 1000000.0f};

struct HintTest : ::testing::Test {
    HintTest()
    {
        pf::Scene* scene = pf::Scene::create();
        hint = Hint::create();
        scene->addChild(hint, 90);
        h.start(scene);
        h.stepFrames(1);
    }
    // Within one frame's travel of a bob (20 units a second).
    void expectNear(pf::Vec2 actual, pf::Vec2 expected, const char* what)
    {
        // A bob moves 20 / 60 = 0.33 units a frame, so 0.5 forgives one frame but not two. The
        // sliding hand covers over 3 units a frame in x, so for it not even one frame of slip
        // passes.
        EXPECT_NEAR(actual.x, expected.x, 0.5f) << what;
        EXPECT_NEAR(actual.y, expected.y, 0.5f) << what;
    }

    harness::Harness h;
    Hint* hint = nullptr;
};

TEST_F(HintTest, EveryPointerWaitsOffScreen)
{
    EXPECT_EQ(hint->roundHint->getPictureName(), "RoundHint.png");
    EXPECT_EQ(hint->hand->getAnchorPoint(), pf::Vec2(0.0f, 1.0f));
    // Arrows are numbered from 1; asking for 0 or 16 gives null, as checked below.
    for (int i = 1; i <= Hint::kArrowCount; ++i) {
        pf::Sprite* a = hint->arrow(i);
        ASSERT_NE(a, nullptr) << i;
        EXPECT_EQ(a->getRotation(), -90.0f);
        EXPECT_EQ(a->getAnchorPoint(), pf::Vec2(0.0f, 0.5f));
        EXPECT_GT(a->getPositionX(), 10000.0f);
    }
    EXPECT_EQ(hint->arrow(0), nullptr);
    EXPECT_EQ(hint->arrow(16), nullptr);
}

TEST_F(HintTest, ArrowShowsAtOnceWhateverTheDelayAndBobs)
{
    // ShowArrowHint works arrow 15, and its 5 s delay has no effect: the arrow is in place one
    // frame later.
    hint->ShowArrowHint(5.0f, {400, 300});
    h.stepFrames(1);
    pf::Sprite* arrow15 = hint->arrow(15);
    expectNear(arrow15->getPosition(), {400, 300}, "placed on the next frame");
    h.stepSeconds(1.0);
    expectNear(arrow15->getPosition(), {400, 320}, "up 20 in 1 s");
    h.stepSeconds(1.0);
    expectNear(arrow15->getPosition(), {400, 300}, "down again");
    hint->HideArrowHint();
    // Parked within the call itself, with no frame stepped in between.
    EXPECT_EQ(arrow15->getPosition(), kArrowPark);
    EXPECT_EQ(arrow15->getNumberOfRunningActions(), 0u);
}

TEST_F(HintTest, ShowingAnArrowAgainLeavesOneBobAtTheSecondPoint)
{
    hint->ShowMultiArrowHint(3, {100, 100});
    // Leaves the first bob half-way up, so the second call has to replace an action in mid-run.
    h.stepSeconds(0.5);
    hint->ShowMultiArrowHint(3, {700, 200});
    h.stepFrames(1);
    pf::Sprite* arrow3 = hint->arrow(3);
    EXPECT_EQ(arrow3->getNumberOfRunningActions(), 1u);
    expectNear(arrow3->getPosition(), {700, 200}, "moved to the second point");
    h.stepSeconds(1.0);
    expectNear(arrow3->getPosition(), {700, 220}, "one bob, not two added up");
}

TEST_F(HintTest, ArrowNumbersOutsideOneToFifteenAreIgnored)
{
    hint->ShowMultiArrowHint(0, {10, 10});
    hint->ShowMultiArrowHint(16, {10, 10});
    hint->HideMultiArrowHint(-1);
    // Gives a show that takes effect a frame late the time to appear before the arrows are
    // checked.
    h.stepFrames(2);
    for (int i = 1; i <= Hint::kArrowCount; ++i)
        EXPECT_EQ(hint->arrow(i)->getNumberOfRunningActions(), 0u) << i;
}

TEST_F(HintTest, HandSlidesOneWayAndTwoWay)
{
    const pf::Vec2 from{200, 200}, to{600, 400};
    hint->OneWayHint(0.5f, from, to);
    h.stepSeconds(0.4);
    EXPECT_EQ(hint->hand->getPosition(), kHandPark) << "still waiting for its delay";
    // The time is now 1.5 s: 0.5 of delay and 1.0 of a 2 s slide, hence the middle point (400,
    // 300).
    h.stepSeconds(0.1 + 1.0);
    expectNear(hint->hand->getPosition(), {400, 300}, "half-way after 1 s");
    h.stepSeconds(1.0);
    expectNear(hint->hand->getPosition(), from, "jumps back at once");

    // Ends the one-way slide first, so that only the two-way one moves the hand from here on.
    hint->HideHandHint();
    hint->TwoWayHint(0.0f, from, to);
    h.stepSeconds(2.0);
    h.stepFrames(1);
    expectNear(hint->hand->getPosition(), from, "back at the start");
    h.stepSeconds(0.4);
    expectNear(hint->hand->getPosition(), from, "rests 0.5 s there");
    // About 3.0 s after the call: 2 s there and back, 0.5 s of rest, and half a second into the
    // next trip.
    h.stepSeconds(0.6);
    EXPECT_GT(hint->hand->getPositionX(), from.x) << "moving again";
}

TEST_F(HintTest, HiddenBeforeItsDelayTheHandNeverShows)
{
    hint->OneWayHint(0.5f, {200, 200}, {600, 400});
    h.stepSeconds(0.2);
    hint->HideHandHint();
    // Watches for 3 s, well past the 0.5 s delay, so a show that was still pending would be
    // caught.
    for (int i = 0; i < 6; ++i) {
        h.stepSeconds(0.5);
        EXPECT_EQ(hint->hand->getPosition(), kHandPark);
    }
}

TEST_F(HintTest, PressPulsesTheHandOnThePoint)
{
    hint->pressHint(0.0f, {300, 300});
    h.stepSeconds(0.5);
    h.stepFrames(1);
    expectNear(hint->hand->getPosition(), {300, 300}, "pressed where shown");
    // The pulse is smallest half a second in and back to full size after one second.
    EXPECT_NEAR(hint->hand->getScaleX(), 0.9f, 0.01f);
    h.stepSeconds(0.5);
    EXPECT_NEAR(hint->hand->getScaleX(), 1.0f, 0.01f);
}

TEST_F(HintTest, RoundHintPulsesBetweenNineTenthsAndOneWhateverItsScaleWas)
{
    hint->roundHint->setScale(0.3f);
    hint->ShowRoundHint(0.0f, {500, 500});
    // Skips the climb from 0.3, which would otherwise become the lowest value and hide the 0.9
    // looked for.
    h.stepSeconds(0.6);  // the first round starts from 0.3
    // Both start outside the expected range, so the first sample replaces them. The 90 samples
    // cover 1.5 s, one for each frame.
    float lo = 10.0f, hi = 0.0f;
    for (int i = 0; i < 90; ++i) {
        h.stepFrames(1);
        lo = std::min(lo, hint->roundHint->getScale());
        hi = std::max(hi, hint->roundHint->getScale());
    }
    EXPECT_NEAR(lo, 0.9f, 0.01f);
    EXPECT_NEAR(hi, 1.0f, 0.01f);
    expectNear(hint->roundHint->getPosition(), {500, 500}, "placed on the point");
}

TEST_F(HintTest, HideAllParksEverythingAndKeepsTheRoundHintsScale)
{
    hint->roundHint->setScale(0.3f);
    hint->ShowMultiArrowHint(2, {10, 10});
    hint->ShowArrowHint(0.0f, {20, 20});
    hint->pressHint(0.0f, {30, 30});
    h.stepFrames(2);
    hint->HideAllHints();
    // Hiding parks the round hint but leaves its scale alone, so the 0.3 set above is still there.
    EXPECT_EQ(hint->roundHint->getScale(), 0.3f);
    EXPECT_EQ(hint->roundHint->getPosition(), kHandPark);
    EXPECT_EQ(hint->hand->getPosition(), kHandPark);
    EXPECT_EQ(hint->hand->getNumberOfRunningActions(), 0u);
    // Goes over every arrow, not just 2 and 15, which were shown. No frame has run since the hide,
    // so both the parking and the stopping must happen inside the call.
    for (int i = 1; i <= Hint::kArrowCount; ++i) {
        EXPECT_EQ(hint->arrow(i)->getPosition(), kArrowPark) << i;
        EXPECT_EQ(hint->arrow(i)->getNumberOfRunningActions(), 0u) << i;
    }
}

} // namespace
