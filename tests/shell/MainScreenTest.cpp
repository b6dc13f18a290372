/*
 * Follows the title screen along its timeline: the spoken title, the growing and pulsing play
 * button, the hopping title picture, the way on to the side menu and the end of the program. Times
 * are absolute, counted on the harness clock, and most tests look shortly before and after the
 * moment in question. The last test leaves that timeline and visits the screen again and again on
 * chosen dates, to see on which visits a review is requested.
 */
#include "shell/MainScreen.h"

#include <gtest/gtest.h>

#include "game/GameApp.h"
#include "game/Navigation.h"
#include "harness/Harness.h"
#include "platform/Audio.h"
#include "platform/Director.h"

namespace {

class MainScreenTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        nav::resetGlobals();
        h.acceptJavaCalls();
        AndroidJniPackage = "com/quellory/AppActivity";
    }
    void TearDown() override { nav::resetGlobals(); }

    MainScreen* startTitle()
    {
        h.start(MainScreen::createScene());
        return h.find<MainScreen>();
    }
    // Steps to an absolute time since the start: until(2.45) after until(2.15) advances 0.3 s.
    // Calls must therefore go forward in time.
    void until(double t) { h.stepSeconds(t - h.now()); }

    harness::Harness h;
};

TEST_F(MainScreenTest, TheTitleIsSpokenAboutOneSecondAfterTheStart)
{
    startTitle();
    until(0.9);
    EXPECT_EQ(h.callsOf("PlayTextToSpeech"), 0);
    until(1.1);
    ASSERT_EQ(h.argsOf("PlayTextToSpeech"), std::vector<std::string>{"Quellory Life Simulator"});
    // The two checks above only bracket the call between 0.9 and 1.1 s; its own time stamp pins it
    // to within 0.05 s of one second.
    for (const pf::JavaCall& c : h.bridgeCalls())
        if (c.name == "PlayTextToSpeech") {
            EXPECT_NEAR(c.time, 1.0, 0.05);
        }
    EXPECT_EQ(h.callsOf("StopTextToSpeech"), 1);
    EXPECT_EQ(h.argsOf("storeScreenName"), std::vector<std::string>{"MainScreen"});
}

TEST_F(MainScreenTest, ThePlayButtonGrowsThenPulsesFromTwoPointTwoSeconds)
{
    MainScreen* title = startTitle();
    EXPECT_FLOAT_EQ(title->playButton->getScale(), 0.0f);
    until(2.15);
    EXPECT_FLOAT_EQ(title->playButton->getScaleX(), 1.0f);
    EXPECT_FLOAT_EQ(title->playButton->getScaleY(), 1.0f);
    EXPECT_NEAR(title->title->getPositionY(), 517.0f, 0.5f);
    until(2.45);
    // The pulse stretches the width alone: x has passed 1.02 while y is still exactly 1.
    EXPECT_GT(title->playButton->getScaleX(), 1.02f);
    EXPECT_FLOAT_EQ(title->playButton->getScaleY(), 1.0f);
    // The title jumps over to its resting place and keeps hopping there.
    until(7.2);
    EXPECT_NEAR(title->title->getPositionX(), 284.0f, 0.5f);
    until(8.45);  // the top of the first hop of the second round
    EXPECT_NEAR(title->title->getPositionX(), 284.0f, 0.5f);
    EXPECT_GT(title->title->getPositionY(), 583.0f);
}

TEST_F(MainScreenTest, PlayButtonOpensTheSideMenuAtTheEndOfItsPulse)
{
    MainScreen* title = startTitle();
    until(1.5);
    // The scene is compared by pointer, so even a fresh MainScreen in its place would be noticed
    // 0.9 s after the tap.
    pf::Scene* before = h.scene();
    h.tap(100.0f, 600.0f);  // off the button
    EXPECT_TRUE(h.effectsStarted().empty());

    h.tap(harness::Harness::centerOf(title->playButton));
    EXPECT_EQ(h.effectsStarted(), std::vector<std::string>{"Button_Click.mp3"});
    h.stepSeconds(0.9);
    EXPECT_EQ(h.scene(), before);
    h.stepSeconds(0.2);
    EXPECT_EQ(h.sceneName(), "ActivitySelect");
}

TEST_F(MainScreenTest, AButtonStillGrowingFromNothingIsNotHit)
{
    MainScreen* title = startTitle();
    h.tap(340.0f, 252.0f);
    // Guards the premise of the test: the tap came while the button was below a tenth of its size,
    // so a silent result is due to the scale.
    EXPECT_LT(title->playButton->getScale(), 0.1f);
    EXPECT_TRUE(h.effectsStarted().empty());
}

TEST_F(MainScreenTest, BackKeyEndsTheProgram)
{
    MainScreen* title = startTitle();
    until(1.0);
    const unsigned sound = pf::Audio::get().playEffect("tap.mp3", true);
    // These two queued events for key 4 leave the program running after a frame; the h.back()
    // further down ends it.
    pf::Director::get().queueKey(4, true);
    pf::Director::get().queueKey(4, false);
    h.stepFrames(1);
    EXPECT_FALSE(pf::Director::get().hasEnded());

    h.back();
    EXPECT_TRUE(pf::Director::get().hasEnded());
    EXPECT_FALSE(pf::Audio::get().isEffectActive(sound));
    // Ending also takes func_imgAction off the schedule.
    EXPECT_FALSE(title->isScheduled(&MainScreen::func_imgAction));
}

// First launch on day 100 of year 125; each visit of the title screen on the given date.
TEST_F(MainScreenTest, ReviewRequestsOnTheFirstThirdAndSeventhDayOnePerVisit)
{
    struct Visit {
        int year;
        int day;
        const char* asked;  // the key set by this visit, or nullptr
    };
    struct Story {
        const char* what;
        std::vector<Visit> visits;
    };
    // With the first launch on day 100, day 101 brings 1Rew, day 103 2Rew and day 107 3Rew, each
    // once. After a month all three are due, yet each visit asks for one, so it takes three visits
    // on day 130. Day 2 of year 126 counts as later although 2 is less than 100, while day 50 of
    // year 125 or 124 lies before the launch and asks for nothing.
    const Story stories[] = {
        {"day by day",
         {{125, 100, nullptr}, {125, 101, "1Rew"}, {125, 101, nullptr}, {125, 102, nullptr}, {125, 103, "2Rew"},
          {125, 106, nullptr}, {125, 107, "3Rew"}, {125, 200, nullptr}}},
        {"back after a month", {{125, 130, "1Rew"}, {125, 130, "2Rew"}, {125, 130, "3Rew"}, {125, 130, nullptr}}},
        {"a later year, earlier day", {{126, 2, "1Rew"}, {126, 2, "2Rew"}, {126, 2, "3Rew"}, {127, 50, nullptr}}},
        {"an earlier day than the first", {{125, 50, nullptr}, {124, 50, nullptr}}},
    };
    for (const Story& story : stories) {
        SCOPED_TRACE(story.what);
        // Each story has its own harness and sets the launch date and the three flags itself, so
        // no request carries over from the story before.
        harness::Harness run;
        run.acceptJavaCalls();
        AndroidJniPackage = "com/quellory/AppActivity";
        // FirstHour takes the year and FirstDate the day of the year, the same pair that
        // setLocalDate gets below.
        run.store().setInteger("FirstHour", 125);
        run.store().setInteger("FirstDate", 100);
        for (const char* key : {"1Rew", "2Rew", "3Rew"})
            run.store().setInteger(key, 0);
        // Starting on an empty scene lets the first visit arrive through replaceScene like the
        // later ones, after its date is set.
        run.start(pf::Scene::create());
        int requests = 0;
        for (const Visit& v : story.visits) {
            SCOPED_TRACE(testing::Message() << "visit on " << v.year << "/" << v.day);
            run.setLocalDate(v.year, v.day);
            pf::Director::get().replaceScene(MainScreen::createScene());
            run.stepFrames(1);
            if (v.asked) {
                ++requests;
                EXPECT_EQ(run.store().getInteger(v.asked), 1);
            }
            // The count is cumulative, so a visit that should ask for nothing must leave it as it
            // was.
            EXPECT_EQ(run.callsOf("requestReview"), requests);
        }
    }
}

} // namespace
