/*
 * Checks the panel that an activity carries: its level-complete pop-up, its back button with the
 * exit pop-up, its sound helpers and its progress bar. The two pop-ups share the global
 * isExitShow, which makes the activity ignore touches while it is set, so many tests follow who
 * sets it and who may clear it. Tests call the panel or tap its buttons, step the simulated clock
 * and read the recorded Java calls and sounds. The counter behind the interstitials outlives
 * scenes, whereas the panel belongs to one activity.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "kit/ExitPopoupView.h"
#include "platform/Actions.h"
#include "platform/Audio.h"
#include "platform/Director.h"
#include "tests/kit/KitProbe.h"

using harness::Harness;
using kitprobe::ProbeActivity;

namespace {

struct PanelTest : kitprobe::ProbeFixture, ::testing::Test {
    // Goes through the fixture's probe, so a test that starts another scene must point probe at
    // the new activity before calling this.
    setting_penal* panel() const { return probe->panel; }
    bool exitPopupUp() const { return h.find<ExitPopoupView>() != nullptr; }
    int effectsStarted(const std::string& file) const
    {
        const auto all = Harness::effectsStarted();
        return static_cast<int>(std::count(all.begin(), all.end(), file));
    }
};

TEST_F(PanelTest, EverySecondOpeningInAProcessShowsAnInterstitial)
{
    // Each opening comes from a new activity; the count lives through scene changes.
    const int expectedAfter[] = {0, 1, 1, 2};
    // The request comes when adsCounter turns even, at openings 2 and 4, which gives the totals 0,
    // 1, 1, 2.
    int before = 0;
    for (int opening = 0; opening < 4; ++opening) {
        // The first opening uses the activity that the fixture already started.
        if (opening > 0) {
            h.start(ProbeActivity::createScene());
            h.stepFrames(1);
            probe = h.find<ProbeActivity>();
        }
        panel()->fun_OpenCompletepopup();
        EXPECT_TRUE(isExitShow);
        // The pop-up is still growing at 1.4 s and has finished by 1.6 s, so these steps bracket
        // the moment of the request.
        h.stepSeconds(1.4);
        EXPECT_EQ(Harness::callsOf("showInterstitial"), before) << "the request comes once the pop-up is fully open";
        h.stepSeconds(0.2);
        EXPECT_EQ(Harness::callsOf("showInterstitial"), expectedAfter[opening]) << "opening " << opening + 1;
        EXPECT_EQ(adsCounter, opening + 1);
        before = expectedAfter[opening];
    }
}

TEST_F(PanelTest, AnActivityEndsOnceAVisit)
{
    // Two openings before every second one (adsCounter odd, then even) would
    // otherwise ask for an interstitial of their own.
    for (const float apart : {0.05f, 1.6f, 10.0f}) {
        // The second call comes during the growth at 0.05 s, just after it at 1.6 s, and long
        // after it at 10 s.
        SCOPED_TRACE(apart);
        h.start(ProbeActivity::createScene());
        h.stepFrames(1);
        probe = h.find<ProbeActivity>();
        // The counter runs on through the three rounds, so each round compares with its own
        // starting value.
        const int counter = adsCounter;
        const int asked = Harness::callsOf("showInterstitial");
        panel()->fun_OpenCompletepopup();
        h.stepSeconds(apart);
        panel()->fun_OpenCompletepopup();
        h.stepSeconds(3.0);
        EXPECT_EQ(adsCounter, counter + 1);
        // One opening may ask for one interstitial or none, depending on whether the counter
        // turned even, so only the upper limit is checked.
        EXPECT_LE(Harness::callsOf("showInterstitial"), asked + 1);
        EXPECT_EQ(panel()->completePopup->getScale(), 1.0f);
        // Full scale with no action running shows that the second call did not start the growth
        // again.
        EXPECT_EQ(panel()->completePopup->getNumberOfRunningActions(), 0u);
    }
}

TEST_F(PanelTest, ButtonsAreDeadWhileThePopupGrows)
{
    panel()->fun_OpenCompletepopup();
    h.stepSeconds(1.4);
    h.tap(kitprobe::kLeftButton);
    h.tap(kitprobe::kRightButton);
    // The taps come before the pop-up is fully open, so they must leave neither a report nor a tap
    // sound.
    EXPECT_EQ(Harness::callsOf("sendLevelCompleteStatus"), 0);
    EXPECT_EQ(effectsStarted("tap.mp3"), 0);

    h.stepSeconds(0.2);
    EXPECT_EQ(panel()->completePopup->getScale(), 1.0f);
    h.tap(kitprobe::kLeftButton);
    EXPECT_EQ(Harness::argsOf("sendLevelCompleteStatus"), std::vector<std::string>{"CompleteLevelBtnY"});
}

TEST_F(PanelTest, LeftButtonReturnsToTheListAfterAFifthOfASecond)
{
    // This flag makes the left button's route lead to BabyActivitySelect.
    isBabyActivity = true;
    panel()->fun_OpenCompletepopup();
    h.stepSeconds(1.6);
    h.tap(kitprobe::kLeftButton);
    EXPECT_EQ(effectsStarted("tap.mp3"), 1);
    // 0.1 s and then 0.25 s after the tap lie on either side of the 0.2 s wait.
    h.stepSeconds(0.1);
    EXPECT_NE(h.find<ProbeActivity>(), nullptr);
    h.stepSeconds(0.15);
    EXPECT_EQ(h.sceneName(), "BabyActivitySelect");
    EXPECT_FALSE(isExitShow);
}

TEST_F(PanelTest, OnlyTheFirstButtonTappedTakesItsRoute)
{
    isBabyActivity = true;
    WhichBabyLevel = 1;
    panel()->fun_OpenCompletepopup();
    h.stepSeconds(1.6);
    h.tap(kitprobe::kLeftButton);
    h.tap(kitprobe::kRightButton);  // while the left one's route is on its way
    h.stepSeconds(0.5);
    // A single report shows that the second button was ignored from the first tap on, and not
    // merely overtaken by the first route.
    EXPECT_EQ(Harness::argsOf("sendLevelCompleteStatus"), std::vector<std::string>{"CompleteLevelBtnY"});
    EXPECT_EQ(h.sceneName(), "BabyActivitySelect");
}

TEST_F(PanelTest, RightButtonRunsTheReplayRouteAndAnswersAgainWhenItLeadsNowhere)
{
    isBabyActivity = true;
    WhichBabyLevel = 99;  // no activity of that number
    panel()->fun_OpenCompletepopup();
    h.stepSeconds(1.6);
    h.tap(kitprobe::kRightButton);
    h.stepSeconds(0.3);
    EXPECT_EQ(Harness::argsOf("sendLevelCompleteStatus"), std::vector<std::string>{"CompleteReplayBtnY"});
    EXPECT_NE(h.find<ProbeActivity>(), nullptr);
    // A route that finds no activity has to clear the cover, because no new scene arrives to do
    // it.
    EXPECT_FALSE(isExitShow);

    h.tap(kitprobe::kRightButton);  // still pulsing: ignored
    EXPECT_EQ(Harness::callsOf("sendLevelCompleteStatus"), 1);
    // By now the pulse has ended, so the same button accepts a tap again.
    h.stepSeconds(1.0);
    h.tap(kitprobe::kRightButton);
    EXPECT_EQ(Harness::callsOf("sendLevelCompleteStatus"), 2);
}

TEST_F(PanelTest, ActivityAndBackButtonIgnoreTouchesFromTheMomentThePopupStartsToOpen)
{
    h.tap(kitprobe::kOpenFloor);
    // This first tap shows that the floor does answer; the count must then stay at 1 while the
    // pop-up covers it.
    EXPECT_EQ(probe->answered, 1);
    panel()->fun_OpenCompletepopup();
    // No time is stepped after the opening, so the cover must be in place before the pop-up has
    // visibly grown.
    h.tap(kitprobe::kOpenFloor);
    h.tap(kitprobe::kBackButton);
    h.stepSeconds(1.0);
    EXPECT_EQ(probe->answered, 1);
    EXPECT_EQ(effectsStarted("put.mp3"), 0);
    EXPECT_FALSE(exitPopupUp());
}

TEST_F(PanelTest, BackButtonOpensTheExitPopupHalfASecondLater)
{
    const unsigned music = pf::Audio::get().playEffect("brush.mp3", true);
    h.tap(kitprobe::kBackButton);
    EXPECT_EQ(effectsStarted("put.mp3"), 1);
    // 0.4 s and then 0.55 s lie on either side of the half-second wait.
    h.stepSeconds(0.4);
    EXPECT_FALSE(exitPopupUp());
    h.stepSeconds(0.15);
    EXPECT_TRUE(exitPopupUp());
    EXPECT_TRUE(isExitShow);
    // The looped sound is paused, not stopped, so it still exists and can be resumed.
    EXPECT_TRUE(pf::Audio::get().isEffectPaused(music));
}

TEST_F(PanelTest, BackTapDoesNotOpenTheExitPopupOverALevelCompletePopupThatOpenedMeanwhile)
{
    const unsigned sound = pf::Audio::get().playEffect("brush.mp3", true);
    h.tap(kitprobe::kBackButton);
    h.stepSeconds(0.2);
    panel()->fun_OpenCompletepopup();  // the activity's last step lands inside the half second
    // 0.7 s after the back tap, so the exit pop-up's time has come and gone.
    h.stepSeconds(0.5);
    EXPECT_FALSE(exitPopupUp());
    // Dropping the exit pop-up must also drop its pausing of sounds, since no No button would come
    // to resume them.
    EXPECT_FALSE(pf::Audio::get().isEffectPaused(sound));
    h.stepSeconds(1.0);
    h.tap(kitprobe::kLeftButton);
    EXPECT_EQ(Harness::argsOf("sendLevelCompleteStatus"), std::vector<std::string>{"CompleteLevelBtnY"});
}

TEST_F(PanelTest, ClosingTheExitPopupKeepsTheActivityCoveredByALevelCompletePopup)
{
    h.tap(kitprobe::kBackButton);
    // Read after the back tap, so only later touches can change the comparison at the end.
    const int answeredBefore = probe->answered;
    h.stepSeconds(0.6);
    ASSERT_TRUE(exitPopupUp());
    panel()->fun_OpenCompletepopup();  // the scene's own timers go on under the exit pop-up
    h.stepSeconds(1.6);
    h.tap(kitprobe::kRightButton);  // lies under the exit pop-up
    EXPECT_EQ(Harness::callsOf("sendLevelCompleteStatus"), 0);

    h.tap(kitprobe::kExitNo);
    EXPECT_FALSE(exitPopupUp());
    // No removes the exit pop-up, but the level-complete one is still open, so the shared flag
    // must stay set.
    EXPECT_TRUE(isExitShow);
    h.tap(kitprobe::kOpenFloor);
    EXPECT_EQ(probe->answered, answeredBefore);
    h.tap(kitprobe::kRightButton);
    EXPECT_EQ(Harness::argsOf("sendLevelCompleteStatus"), (std::vector<std::string>{"ExitNo", "CompleteReplayBtnY"}));
}

TEST_F(PanelTest, TwoBackTapsBeforeThePopupOpensOpenItOnce)
{
    h.tap(kitprobe::kBackButton);
    h.stepSeconds(0.2);
    h.tap(kitprobe::kBackButton);
    h.stepSeconds(1.0);
    EXPECT_EQ(h.findAllByPicture("ExitPopup.png").size(), 1u);
    h.tap(kitprobe::kExitNo);
    EXPECT_FALSE(exitPopupUp());
    EXPECT_FALSE(isExitShow) << "one No uncovers the activity";
    // Longer than the half-second wait, so an opening still pending from the second tap would show
    // up here.
    h.stepSeconds(1.0);
    EXPECT_FALSE(exitPopupUp()) << "no second pop-up was due";
}

// The first tap's half second holds: a second tap plays and pulses again but
// does not push the opening back, so the activity gets no touch in between.
TEST_F(PanelTest, ASecondBackTapDoesNotPutTheExitPopupOff)
{
    h.tap(kitprobe::kBackButton);
    h.stepSeconds(0.3);
    h.tap(kitprobe::kBackButton);
    EXPECT_EQ(effectsStarted("put.mp3"), 2);
    // 0.55 s after the first tap but only 0.25 s after the second, so an opening timed from the
    // second tap would not be up yet.
    h.stepSeconds(0.25);
    EXPECT_TRUE(exitPopupUp()) << "open half a second after the first tap";
    EXPECT_TRUE(isExitShow);
}

// A scene on its way out (a fade still shows it, or its switch is due at the
// end of this frame) must not be covered: the cover would outlive it.
TEST_F(PanelTest, NothingOpensOverASceneThatHasBegunToLeave)
{
    struct Case {
        const char* what;
        float fade;
        double backBefore;  // the back tap, this long before the scene change
    };
    const Case cases[] = {
        {"exit pop-up due during the fade", 0.3f, 0.3},
        {"exit pop-up due in the frame of a direct switch", 0.0f, 0.5},
    };
    for (const Case& c : cases) {
        h.start(ProbeActivity::createScene());
        h.stepFrames(1);
        ProbeActivity* leaving = h.find<ProbeActivity>();
        h.tap(kitprobe::kBackButton);  // down and up: two frames
        // The tap has already used two frames, so the action below starts backBefore after it. Its
        // delay of 0.5 - backBefore then puts the switch half a second after the tap: 0.3 + 0.2 in
        // the first case, 0.5 + 0 in the second.
        h.stepSeconds(c.backBefore - 2.0 / 60.0);
        // The scene changes in the frame its panel's Level_page comes due.
        leaving->runAction(pf::Sequence::create(pf::DelayTime::create(0.5 - c.backBefore), pf::CallFunc::create([c] {
            pf::Director::get().replaceScene(ProbeActivity::createScene(), c.fade);
        })));
        h.stepSeconds(1.0);
        ProbeActivity* next = h.find<ProbeActivity>();
        // The old activity may be gone by now; its address is only compared, not followed.
        ASSERT_NE(next, leaving) << c.what;
        EXPECT_FALSE(isExitShow) << c.what;
        EXPECT_FALSE(exitPopupUp()) << c.what;
        h.tap(kitprobe::kOpenFloor);
        EXPECT_EQ(next->answered, 1) << c.what;
    }
}

TEST_F(PanelTest, TheLevelCompletePopupDoesNotOpenOverAFadingScene)
{
    setting_penal* leaving = panel();
    pf::Director::get().replaceScene(ProbeActivity::createScene(), 0.3f);
    // Two frames are about 0.03 s of a 0.3 s fade, so the old scene and its panel still exist for
    // the call below.
    h.stepFrames(2);
    leaving->fun_OpenCompletepopup();  // the old scene's last step ends during the fade
    EXPECT_FALSE(isExitShow);
    h.stepSeconds(2.0);
    // A refused opening must not count either, or it would shift which later opening shows an
    // interstitial.
    EXPECT_EQ(adsCounter, 0);
    h.tap(kitprobe::kOpenFloor);
    EXPECT_EQ(h.find<ProbeActivity>()->answered, 1);
}

TEST_F(PanelTest, ASceneChangeUnderAnOpenPopupLeavesTheNextSceneUncovered)
{
    h.tap(kitprobe::kBackButton);
    h.stepSeconds(0.6);
    ASSERT_TRUE(exitPopupUp());
    pf::Director::get().replaceScene(ProbeActivity::createScene());  // the scene's own actions go on under it
    h.stepFrames(1);
    // The open pop-up leaves together with its scene and has to clear the flag on the way, since
    // the next scene reads the same global.
    EXPECT_FALSE(isExitShow);
    h.tap(kitprobe::kOpenFloor);
    EXPECT_EQ(h.find<ProbeActivity>()->answered, 1);
}

TEST_F(PanelTest, TimedSoundPlaysInBurstsAndIsNotRestartedWhilePlaying)
{
    panel()->PlaySound("rub.mp3", 1.0);
    const unsigned first = panel()->soundId;
    h.stepSeconds(0.5);
    panel()->PlaySound("rub.mp3", 1.0);
    EXPECT_EQ(effectsStarted("rub.mp3"), 1);
    EXPECT_TRUE(pf::Audio::get().isEffectActive(first));
    // 1.05 s after the first start. Had the second request restarted the time, the sound would
    // have played until 1.5 s.
    h.stepSeconds(0.55);
    EXPECT_FALSE(pf::Audio::get().isEffectActive(first)) << "stopped 1 s after it started, not after the second ask";
    EXPECT_FALSE(panel()->timedSoundFlag);
    panel()->PlaySound("rub.mp3", 1.0);
    EXPECT_EQ(effectsStarted("rub.mp3"), 2);
}

TEST_F(PanelTest, ATimedSoundsEndLeavesALoopedSoundStartedSinceAlone)
{
    panel()->PlaySound("rub.mp3", 1.0);
    // The id is copied because soundId is overwritten when the looped sound starts.
    const unsigned timed = panel()->soundId;
    h.stepSeconds(0.5);
    // The type of the second argument decides what is played: true asks for a loop, while 1.0 is a
    // length in seconds.
    panel()->PlaySound("water.mp3", true);  // kept in soundId from now
    const unsigned looped = panel()->soundId;
    h.stepSeconds(0.55);
    // The timed sound must be stopped by its own id; stopping whatever soundId holds at 1 s would
    // silence the loop instead.
    EXPECT_FALSE(pf::Audio::get().isEffectActive(timed));
    EXPECT_TRUE(pf::Audio::get().isEffectActive(looped)) << "the timed sound's end is not the looped one's";
    EXPECT_FALSE(panel()->timedSoundFlag);
    panel()->PlaySound("rub.mp3", 1.0);
    EXPECT_EQ(effectsStarted("rub.mp3"), 2);
}

TEST_F(PanelTest, SoundHelpers)
{
    setting_penal::TapSound();
    panel()->PlaySound("put.mp3");
    panel()->PlaySound("water.mp3", true);
    const unsigned looped = panel()->soundId;
    const auto& calls = Harness::audioCalls();
    ASSERT_GE(calls.size(), 3u);
    // The loop was the last sound started, so the newest record must be its start and carry the id
    // kept in soundId.
    const pf::AudioCall& loop = calls.back();
    EXPECT_EQ(loop.file, "water.mp3");
    EXPECT_TRUE(loop.loop);
    EXPECT_EQ(loop.id, looped);
    EXPECT_EQ(Harness::effectsStarted(), (std::vector<std::string>{"tap.mp3", "put.mp3", "water.mp3"}));

    panel()->stopSound();
    EXPECT_FALSE(pf::Audio::get().isEffectActive(looped));

    // Five seconds keep the timed flag set, so the check below shows that stopAllSound cleared it
    // and not the passing of time.
    panel()->PlaySound("rub.mp3", 5.0);
    panel()->stopAllSound();
    EXPECT_TRUE(pf::Audio::get().activeEffects().empty());
    EXPECT_FALSE(panel()->timedSoundFlag) << "the next timed sound may play at once";
}

TEST_F(PanelTest, ANewPanelStopsEveryEffect)
{
    const unsigned a = pf::Audio::get().playEffect("a.mp3", true);
    const unsigned b = pf::Audio::get().playEffect("b.mp3", false);
    // The panel is not added to any scene, so creating it is enough to stop the effects. A screen
    // that wants a sound from the start must play it after creating its panel.
    setting_penal* other = setting_penal::create();
    ASSERT_NE(other, nullptr);
    EXPECT_FALSE(pf::Audio::get().isEffectActive(a));
    EXPECT_FALSE(pf::Audio::get().isEffectActive(b));
}

TEST_F(PanelTest, ProgressBarWaitsAboveTheScreenEmpty)
{
    for (pf::Sprite* s : {panel()->progressBack, panel()->progressFront})
        EXPECT_GT(Harness::worldBoxOf(s).minY(), 768.0f);
    EXPECT_EQ(panel()->progressBar->getParent(), panel()->progressBack);
    EXPECT_EQ(panel()->progressBar->getPercentage(), 0.0f);
    // Midpoint y 0 with a change rate of (0, 1) makes the bar fill upwards from its lower edge at
    // full width.
    EXPECT_EQ(panel()->progressBar->getMidpoint(), pf::Vec2(0.0f, 0.0f));
    EXPECT_EQ(panel()->progressBar->getBarChangeRate(), pf::Vec2(0.0f, 1.0f));
}

} // namespace
