/*
 * Opens the exit pop-up over a running probe activity and checks what Yes, No and other input do
 * to the sound, the isExitShow flag, the stored "rectads" value and the calls sent to Java. The
 * fixture's constructor taps the back button, so each test begins with the pop-up up. Whether the
 * activity is covered is read from the probe's answered count, which rises only when the exit
 * guard lets a touch through.
 */
#include <gtest/gtest.h>

#include "kit/ExitPopoupView.h"
#include "platform/Audio.h"
#include "tests/kit/KitProbe.h"

using harness::Harness;
using kitprobe::ProbeActivity;

namespace {

// The activity has a sound going when the back button opens the pop-up.
struct ExitPopupTest : kitprobe::ProbeFixture, ::testing::Test {
    // The base fixture has already reset the globals and started the probe, so the flag set here
    // holds. The sound must start before the tap for the pop-up to have something to pause, and
    // the count is read last so that whatever the opening tap added is in the baseline.
    ExitPopupTest()
    {
        isBabyActivity = true;
        sound = pf::Audio::get().playEffect("brush.mp3", true);
        h.tap(kitprobe::kBackButton);
        h.stepSeconds(0.6);
        answeredBefore = probe->answered;
    }
    ExitPopoupView* popup() const { return h.find<ExitPopoupView>(); }

    unsigned sound = 0;
    int answeredBefore = 0;
};

TEST_F(ExitPopupTest, OpensOverThePausedActivity)
{
    ASSERT_NE(popup(), nullptr);
    EXPECT_EQ(popup()->getParent(), probe->panel);
    EXPECT_EQ(popup()->getLocalZOrder(), 100);
    EXPECT_TRUE(isExitShow);
    EXPECT_TRUE(pf::Audio::get().isEffectPaused(sound));
    h.tap(kitprobe::kOpenFloor);
    h.tap(kitprobe::kBackButton);
    h.stepSeconds(1.0);
    EXPECT_EQ(probe->answered, answeredBefore);
    EXPECT_EQ(h.findAllByPicture("ExitPopup.png").size(), 1u) << "the back button is dead under the pop-up";
}

TEST_F(ExitPopupTest, YesReturnsToTheListAndTheActivityStaysCoveredMeanwhile)
{
    // Starts as true, so the false read at the end has to come from Yes.
    Harness::store().setBool("rectads", true);
    h.tap(kitprobe::kExitYes);
    EXPECT_EQ(Harness::argsOf("sendLevelCompleteStatus"), std::vector<std::string>{"ExitYes"});
    h.stepSeconds(0.5);
    h.tap(kitprobe::kOpenFloor);
    EXPECT_EQ(probe->answered, answeredBefore) << "the button's pulse is still under way";
    h.tap(kitprobe::kExitYes);
    EXPECT_EQ(Harness::callsOf("sendLevelCompleteStatus"), 1) << "one Yes leaves once";
    h.stepSeconds(0.6);
    EXPECT_EQ(h.sceneName(), "BabyActivitySelect");
    EXPECT_FALSE(isExitShow);
    EXPECT_FALSE(pf::Audio::get().isEffectActive(sound));
    EXPECT_FALSE(Harness::store().getBool("rectads", true));
}

TEST_F(ExitPopupTest, YesLeavesTheParkFlagSet)
{
    // The base fixture's destructor resets the globals, so a flag left set here does not reach the
    // next test.
    isParkGames = true;
    h.tap(kitprobe::kExitYes);
    h.stepSeconds(1.2);
    EXPECT_TRUE(isParkGames);
}

TEST_F(ExitPopupTest, YesWithNoListToGoBackToClosesThePopup)
{
    isBabyActivity = false;  // as from the developer list: no side chosen
    h.tap(kitprobe::kExitYes);
    h.stepSeconds(1.2);
    EXPECT_EQ(popup(), nullptr);
    EXPECT_NE(h.find<ProbeActivity>(), nullptr);
    EXPECT_FALSE(isExitShow);
    h.tap(kitprobe::kOpenFloor);
    // Exactly one more answer shows that the guard is down again and that the tap is counted once.
    EXPECT_EQ(probe->answered, answeredBefore + 1);
}

TEST_F(ExitPopupTest, YesWithNoListKeepsTheActivityCoveredByALevelCompletePopupThatOpenedUnderneath)
{
    isBabyActivity = false;
    probe->panel->fun_OpenCompletepopup();  // the activity's own timers went on under the pop-up
    h.stepSeconds(1.6);
    h.tap(kitprobe::kExitYes);
    h.stepSeconds(1.2);
    ASSERT_EQ(popup(), nullptr);
    // The flag has to outlive the exit pop-up here: clearing it would let touches reach the
    // activity behind the level-complete pop-up.
    EXPECT_TRUE(isExitShow);
    h.tap(kitprobe::kOpenFloor);
    EXPECT_EQ(probe->answered, answeredBefore);
    // This button belongs to the pop-up underneath; its message following "ExitYes" shows that it
    // takes taps again.
    h.tap(kitprobe::kRightButton);
    EXPECT_EQ(Harness::argsOf("sendLevelCompleteStatus"), (std::vector<std::string>{"ExitYes", "CompleteReplayBtnY"}));
}

TEST_F(ExitPopupTest, NoClosesThePopupAndTheActivityGoesOn)
{
    Harness::store().setBool("rectads", true);
    h.tap(kitprobe::kExitNo);
    EXPECT_FALSE(Harness::store().getBool("rectads", true));
    EXPECT_EQ(Harness::argsOf("sendLevelCompleteStatus"), std::vector<std::string>{"ExitNo"});
    // Checked without stepping on: No closes at once, while Yes first waits out its button's
    // pulse.
    EXPECT_EQ(popup(), nullptr);
    EXPECT_FALSE(isExitShow);
    EXPECT_TRUE(pf::Audio::get().isEffectActive(sound));
    EXPECT_FALSE(pf::Audio::get().isEffectPaused(sound)) << "goes on from where it was paused";
    h.tap(kitprobe::kOpenFloor);
    EXPECT_EQ(probe->answered, answeredBefore + 1);
    // A further second would bring out a delayed change of scene.
    h.stepSeconds(1.0);
    EXPECT_NE(h.find<ProbeActivity>(), nullptr);
}

TEST_F(ExitPopupTest, TapsElsewhereAndTheBackKeyLeaveItUp)
{
    h.tap(kitprobe::kOpenFloor);
    h.tap(683, 384);
    h.back();
    // Long enough for a delayed close to show, as Yes needs little more than a second to leave.
    h.stepSeconds(1.0);
    EXPECT_NE(popup(), nullptr);
    EXPECT_TRUE(isExitShow);
    EXPECT_EQ(Harness::callsOf("sendLevelCompleteStatus"), 0);
}

} // namespace
