/*
 * Stacks five rings on a pole in their fixed order and checks when each may be taken. A ring is
 * drawn as a back and a front sprite that move together, with the pole between them once it is
 * dropped. Moving a ring over the pole lines it up, the release lets it slide down, and
 * currentRing moves on when it has settled. The pop-up follows the fifth.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "harness/Harness.h"
#include "platform/Sprite.h"
#include "playtime/PlayTime_ColorRingPuzzle.h"
#include "tests/playtime/PlayTimeTest.h"
#include "tests/support/SceneTest.h"

using harness::Harness;
using playtest::PlayTimeTest;
using pf::Vec2;

namespace {

// Both tables are indexed by ring number less one; kRest rises from the bottom ring to the top
// one.
constexpr Vec2 kStart[] = {{564, 329}, {1031, 204}, {781, 221}, {890, 361}, {715, 463}};
constexpr Vec2 kRest[] = {{313, 236}, {307, 272}, {309, 313}, {310, 352}, {311, 386}};
constexpr Vec2 kPoleTop{314, 485};
constexpr Vec2 kShort{450, 485};  // on the way, not yet over the pole

struct ColorRingTest : PlayTimeTest {
    ColorRingTest() { view = open<PlayTime_ColorRingPuzzle>(); }
    const pf::Sprite* back(int k) const { return view->ringBack[static_cast<std::size_t>(k - 1)]; }
    const pf::Sprite* front(int k) const { return view->ringFront[static_cast<std::size_t>(k - 1)]; }
    // Goes by way of kShort and lets no time pass, so a caller starts its clock at the drop
    // itself.
    void dropOnPole(int k)
    {
        h.touchDown(kStart[k - 1]);
        h.touchMove(kShort);
        h.touchMove(kPoleTop);
        h.touchUp(kPoleTop);
    }
    PlayTime_ColorRingPuzzle* view = nullptr;
};

TEST_F(ColorRingTest, FiveRingsStackFromTheBottomToTheContinuePopUp)
{
    EXPECT_EQ(Harness::argsOf("storeScreenName"), std::vector<std::string>{"PlaytimeColorRingPuzzle"});
    EXPECT_TRUE(playtest::setsOut(view->hint, kStart[0], kPoleTop));
    for (int k = 1; k <= 5; ++k) {
        ASSERT_EQ(view->currentRing, k);
        h.touchDown(kStart[k - 1]);
        h.touchMove(kPoleTop);
        h.stepSeconds(0.5);
        // The ring takes its own resting x and the pole top's height, not the finger's exact
        // place: ring 1 hangs at (313, 485), though the finger is at x 314.
        EXPECT_EQ(back(k)->getPosition(), Vec2(kRest[k - 1].x, kPoleTop.y)) << "over the pole";
        h.touchUp(kPoleTop);
        EXPECT_EQ(back(k)->getLocalZOrder(), 1);
        EXPECT_EQ(front(k)->getLocalZOrder(), 4) << "the pole between the two parts";
        // The slide lasts one second. Looking at 0.9 shows that even the fifth ring does not bring
        // the pop-up before it is down.
        h.stepSeconds(0.9);
        EXPECT_EQ(popUp(), nullptr);
        h.stepSeconds(0.1);
        EXPECT_EQ(back(k)->getPosition(), kRest[k - 1]);
        EXPECT_EQ(front(k)->getPosition(), kRest[k - 1]);
        EXPECT_EQ(popUp() != nullptr, k == 5) << "after the fifth has slid down";
        if (k < 5) {
            EXPECT_TRUE(playtest::setsOut(view->hint, kStart[k], kPoleTop)) << "pointing at ring " << k + 1;
        }
    }
    for (int k = 1; k < 5; ++k)
        EXPECT_LT(back(k)->getPositionY(), back(k + 1)->getPositionY());
    EXPECT_TRUE(spoken().empty());
    EXPECT_EQ(countOf(Harness::effectsStarted(), "tap.mp3"), 0);
}

TEST_F(ColorRingTest, OnlyTheCurrentRingAnswers)
{
    // Ring 1 is not placed in this test, so rings 2 to 5 are out of turn throughout and must not
    // move at all.
    for (int k = 2; k <= 5; ++k) {
        h.touchDown(kStart[k - 1]);
        h.touchMove(kPoleTop);
        h.touchUp(kPoleTop);
        EXPECT_EQ(back(k)->getPosition(), kStart[k - 1]) << "ring " << k;
    }
    EXPECT_EQ(view->currentRing, 1);
}

TEST_F(ColorRingTest, ARingReleasedShortGlidesBackAndThePointerWaits)
{
    h.touchDown(kStart[0]);
    h.touchMove(kShort);
    EXPECT_TRUE(parked(view->hint->hand));
    h.touchUp(kShort);
    // Midway through the half-second glide back; the touch aims at the ring's present place.
    h.stepSeconds(0.25);
    h.touchDown(back(1)->getPosition());
    EXPECT_FALSE(view->isDrag) << "not while it glides";
    h.touchUp(back(1)->getPosition());
    h.stepSeconds(0.3);
    EXPECT_EQ(back(1)->getPosition(), kStart[0]);
    EXPECT_EQ(front(1)->getPosition(), kStart[0]);
    h.stepSeconds(3.0);
    EXPECT_TRUE(parked(view->hint->hand)) << "no pointer until the next ring is placed";
}

TEST_F(ColorRingTest, TheNextRingWaitsForTheDropToSettle)
{
    dropOnPole(1);
    // Without a pause over the pole, the half second of lining up comes on top of the one-second
    // slide. The next ring is thus refused at 1.4 seconds and taken at 1.55.
    h.stepSeconds(1.4);
    h.touchDown(kStart[1]);
    EXPECT_FALSE(view->isDrag);
    h.touchUp(kStart[1]);
    h.stepSeconds(0.15);
    h.touchDown(kStart[1]);
    EXPECT_TRUE(view->isDrag);
}

} // namespace
