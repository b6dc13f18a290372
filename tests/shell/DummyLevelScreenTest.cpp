/*
 * Checks a list of twelve labels, each of which opens one scene directly. One parameterised test
 * runs once per row of the table, and the plain tests cover taps beside the labels, the back key
 * and what happens when an activity opened from here is finished. WhichMainLevel changes with the
 * tap itself, while the new scene is running one frame later, so the tests step a frame before
 * they ask for its name.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/Navigation.h"
#include "harness/Harness.h"
#include "kit/setting_penal.h"
#include "platform/Label.h"
#include "shell/DummyLevelScreen.h"
#include "tests/support/SceneTest.h"

using harness::Harness;
using pf::Vec2;

namespace {

// One row per label: the value WhichMainLevel takes, the point to tap and the name of the scene
// that opens.
struct Label {
    int number;
    Vec2 at;
    const char* opens;
};

const Label kLabels[] = {
    {1, {195, 612}, "MotherCarDriveView"},     {2, {540, 606}, "BabyRoomBedCleaningActivity"},
    {3, {865, 607}, "BabySleepingActivitiy"},  {4, {1181, 603}, "BathView"},
    {5, {147, 470}, "WakeupView"},             {6, {511, 450}, "KidsRoomCleaning"},
    {7, {856, 446}, "LivingRoomCleaning"},     {8, {1184, 439}, "BathRoomCleaning"},
    {9, {154, 296}, "MotherRoomCleaning"},     {10, {501, 282}, "ExtraRoomCleaning"},
    {11, {824, 273}, "ParkLevelScreen"},       {12, {1154, 273}, "PlayTime_SelectScreen"},
};

using JumpListTest = SceneTest<DummyLevelScreen>;

struct LabelTest : JumpListTest, ::testing::WithParamInterface<Label> {};

TEST_P(LabelTest, OpensItsSceneAtOnce)
{
    const Label l = GetParam();
    // Numbers start at 1 and the view's labels at 0, so label 12 is labels[11].
    EXPECT_EQ(view->labels[static_cast<std::size_t>(l.number - 1)]->getFontFile(), "KurriIslandPersonalBold-4ByvB.ttf");
    h.tap(l.at);
    EXPECT_EQ(WhichMainLevel, l.number);
    h.stepFrames(1);
    EXPECT_EQ(h.sceneName(), l.opens);
    EXPECT_FALSE(isBabyActivity || isMotherActivity) << "no side is chosen on the way";
}

INSTANTIATE_TEST_SUITE_P(TwelveLabels, LabelTest, ::testing::ValuesIn(kLabels));

TEST_F(JumpListTest, ATapBetweenTheLabelsDoesNothing)
{
    // In turn: between labels 1 and 2, between the first two rows, below the last row, and between
    // labels 11 and 12.
    for (Vec2 p : {Vec2{365, 612}, Vec2{683, 540}, Vec2{683, 100}, Vec2{1000, 273}}) {
        h.tap(p);
        h.stepFrames(2);
    }
    EXPECT_EQ(WhichMainLevel, 0);
    EXPECT_EQ(h.sceneName(), "DummyLevelScreen");
}

TEST_F(JumpListTest, ReportsNoScreenNameAndIgnoresTheBackKey)
{
    EXPECT_TRUE(Harness::argsOf("storeScreenName").empty());
    // The default passed is true, so false can only come from a stored value.
    EXPECT_FALSE(Harness::store().getBool("rectads", true));
    EXPECT_EQ(h.find<setting_penal>(), nullptr) << "no kit layers";
    h.back();
    h.stepSeconds(1.0);
    EXPECT_EQ(h.sceneName(), "DummyLevelScreen");
}

// In a fresh process the routes have nothing to go by: an activity opened
// from the list and finished stays on screen under its pop-up's buttons.
TEST_F(JumpListTest, AnActivityOpenedFromHereEndsInADeadEnd)
{
    // The spot of label 5 in the table above.
    h.tap(147, 470);
    h.stepFrames(1);
    ASSERT_EQ(h.sceneName(), "WakeupView");
    auto* panel = h.find<setting_penal>();
    ASSERT_NE(panel, nullptr);
    // The pop-up is opened by hand, which spares the test playing the activity to its end.
    panel->fun_OpenCompletepopup();
    h.stepSeconds(1.6);
    ASSERT_TRUE(isExitShow);
    for (Vec2 button : {Vec2{533, 212}, Vec2{833, 212}}) {
        h.tap(button);
        h.stepSeconds(1.5);
        EXPECT_FALSE(isExitShow);
        EXPECT_EQ(h.sceneName(), "WakeupView") << "the button at " << button.x << " leads nowhere";
        isExitShow = true;  // covered again, to see the other button clear it too
    }
    // The calls come in the order of the taps: the button at 533 reports the level, the one at 833
    // the replay.
    EXPECT_EQ(Harness::argsOf("sendLevelCompleteStatus"),
              (std::vector<std::string>{"CompleteLevelBtnY", "CompleteReplayBtnY"}));
}

} // namespace
