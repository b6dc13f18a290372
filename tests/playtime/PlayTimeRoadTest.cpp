// Play time from the baby's menu: pick 4, a toy handed over, its puzzle
// played to the continue pop-up, Yes to the choice again, a second puzzle,
// and No back to the baby's menu; and the way out of a puzzle by the panel.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "baby/BabyActivitySelect.h"
#include "harness/Harness.h"
#include "platform/Director.h"
#include "playtime/PlayTime_ColorRingPuzzle.h"
#include "playtime/PlayTime_SelectScreen.h"
#include "playtime/PlayTime_WhatComesNext.h"
#include "shell/ActivitySelect.h"
#include "tests/playtime/PlayTimeTest.h"

using harness::Harness;
using playtest::PlayTimeTest;
using pf::Vec2;

namespace {

constexpr Vec2 kBabySide{1084, 368};
constexpr Vec2 kBasket{174, 365};
constexpr Vec2 kRingToy{427, 651};   // toy 5 on the choice screen
constexpr Vec2 kNextToy{895, 286};   // toy 4
constexpr Vec2 kPoleTop{314, 485};
constexpr Vec2 kRingStart[] = {{564, 329}, {1031, 204}, {781, 221}, {890, 361}, {715, 463}};
constexpr Vec2 kQuestion[] = {{755, 601}, {756, 468}, {755, 334}, {753, 206}};
constexpr Vec2 kWaitsAt[] = {{961, 316}, {1038, 218}, {1183, 220}, {1305, 297}};

struct PlayTimeRoadTest : PlayTimeTest {
    // Runs after the base fixture's constructor, so the walk begins with reset globals and the
    // play-time flag checked later has to come from the menu itself.
    PlayTimeRoadTest() { nav::resetGlobals(); }

    // A failed ASSERT in this helper or the next leaves only the helper; the calling test carries
    // on.
    void babyMenuPickFour()
    {
        h.start(ActivitySelect::createScene());
        h.stepSeconds(0.5);
        h.tap(kBabySide);
        ASSERT_TRUE(waitForScene("BabyActivitySelect"));
        h.stepSeconds(3.0);  // the strip has glided in
        // Pulls the strip 1200 to the left, which brings activity 4 under the tap that follows.
        h.drag({{1300, 400}, {100, 400}}, 20);
        h.stepSeconds(0.5);
        h.tap(1112, 382);
        ASSERT_TRUE(waitForScene("PlayTime_SelectScreen"));
        EXPECT_EQ(isBabyplaytime, 1);
        EXPECT_EQ(WhichBabyLevel, 4);
        h.stepSeconds(0.5);
    }
    void handOver(Vec2 toy, const std::string& game)
    {
        // Delivery happens during the drag, but the game opens only after the hand-over animation,
        // hence the wait for the scene.
        h.drag({toy, kBasket}, 6);
        ASSERT_TRUE(waitForScene(game));
        h.stepSeconds(0.6);
    }
};

TEST_F(PlayTimeRoadTest, FromTheBabyMenuThroughTwoPuzzlesAndBack)
{
    babyMenuPickFour();
    handOver(kRingToy, "PlayTime_ColorRingPuzzle");
    EXPECT_EQ(whichPlayTimeLevel, 5);
    for (Vec2 ring : kRingStart) {
        h.drag({ring, kPoleTop}, 6);
        h.stepSeconds(1.6);
    }
    // Nothing is tapped to open the pop-up: the last ring brings it, and this wait lets its
    // buttons grow until they answer.
    h.stepSeconds(playtest::kPopUpOpens);
    ASSERT_NE(popUp(), nullptr);
    h.tap(playtest::kPopUpYes);
    ASSERT_TRUE(waitForScene("PlayTime_SelectScreen"));
    EXPECT_EQ(isBabyplaytime, 1);

    h.stepSeconds(0.5);
    // The choice screen is used a second time without passing through the menu, so it has to work
    // again after a finished puzzle.
    handOver(kNextToy, "PlayTime_WhatComesNext");
    for (int k = 0; k < 4; ++k) {
        // Piece k belongs to gap k, so the two tables must keep the same order.
        h.drag({kWaitsAt[k], kQuestion[k]}, 6);
        h.stepSeconds(0.6);
    }
    h.stepSeconds(playtest::kPopUpOpens);
    h.tap(playtest::kPopUpNo);
    ASSERT_TRUE(waitForScene("BabyActivitySelect"));
    EXPECT_EQ(isBabyplaytime, 0);
    EXPECT_FALSE(isExitShow);
    // A hand-over switches the shared dispatcher off; left off, the menu would be deaf to touches.
    EXPECT_TRUE(pf::Director::get().getEventDispatcher().isEnabled());
}

TEST_F(PlayTimeRoadTest, ThePanelsWayOutOfAPuzzleLeadsBackToTheChoice)
{
    babyMenuPickFour();
    handOver(kRingToy, "PlayTime_ColorRingPuzzle");
    leaveByExitPopup();
    EXPECT_EQ(h.sceneName(), "PlayTime_SelectScreen");
    EXPECT_FALSE(isExitShow) << "the choice screen answers";
    h.stepSeconds(0.5);
    // The finger stays down, since isDrag is true only while a toy is held.
    h.touchDown(kRingToy);
    EXPECT_TRUE(h.find<PlayTime_SelectScreen>()->isDrag);
}

} // namespace
