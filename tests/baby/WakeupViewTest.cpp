/*
 * Plays the wake-up scene from the door to the change to BrushView and checks how it takes taps,
 * drags, early input and the back key. Each test gets a fresh view from the SceneTest fixture,
 * sends touches at fixed screen points and steps simulated time, then reads the view's step
 * counter, pictures and sounds. The play and playTo helpers bring the scene to a later step, so a
 * test can begin where its own edge case lies. The waits matter: a step often changes only after
 * an animation, and its voice line follows about half a second later.
 */
#include "baby/WakeupView.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "game/GameApp.h"
#include "game/Navigation.h"
#include "harness/Harness.h"
#include "kit/Hint.h"
#include "platform/Audio.h"
#include "platform/Sprite.h"
#include "tests/support/SceneTest.h"

namespace {

// One line for each step, in step order: index 0 belongs to the door and index 8 to the bedsheet.
// The full play compares the whole vector, so a repeated, missing or swapped line fails it.
const std::vector<std::string> kLines = {
    "Open the door",      "switch on the lights", "open the curtains", "switch off alarm",          "remove the blanket",
    "wake up him",        "get him out of bed",   "tap to fold blanket", "arrange bedsheet properly",
};

constexpr pf::Vec2 kDoor{1297, 456};
constexpr pf::Vec2 kSwitch{958, 570};
constexpr pf::Vec2 kCord{928, 672};
constexpr pf::Vec2 kClock{117, 511};
constexpr pf::Vec2 kBlanket{367, 275};
constexpr pf::Vec2 kSleepingBoy{350, 329};
constexpr pf::Vec2 kOutOfBed{946, 323};
constexpr pf::Vec2 kFoldFirst{657, 342};
constexpr pf::Vec2 kFoldSecond{853, 373};
// The order counts: after the tap on one point the pointer hand is expected at the next one.
constexpr pf::Vec2 kSheetPoints[] = {{516, 336}, {550, 241}, {171, 229}, {203, 337}};

bool isPlaying(const std::string& file)
{
    // An active effect is known only by its id, so the file name has to come from the logged
    // PlayEffect call with the same id. A stopped effect stays in the log but has no active id,
    // and so does not match.
    for (unsigned id : pf::Audio::get().activeEffects()) {
        for (const pf::AudioCall& c : pf::Audio::get().calls())
            if (c.op == pf::AudioCall::Op::PlayEffect && c.id == id && c.file == file)
                return true;
    }
    return false;
}

bool started(const std::string& file)
{
    // Looks at the history of started effects, so it stays true after the sound has ended. Use
    // isPlaying to learn whether the sound still runs.
    const auto all = harness::Harness::effectsStarted();
    return std::find(all.begin(), all.end(), file) != all.end();
}

class WakeupViewTest : public SceneTest<WakeupView> {
protected:
    // The hand counts as hidden when its x is 10000 or more, so the check reads the position and
    // not a visibility flag.
    bool handShown() const { return view->hint->hand->getPositionX() < 10000.0f; }

    // The player's part of each step, done the right way (each leaves time for the step's own animation).
    void play(int stepToDo)
    {
        // The waits follow each step's own delay: the cord needs over half a second before the
        // alarm step begins, while the door and the switch change the step at once.
        switch (stepToDo) {
        case 0: h.tap(kDoor); break;
        case 1: h.tap(kSwitch); break;
        case 2: h.tap(kCord); h.stepSeconds(0.6); break;
        case 3: h.tap(kClock); h.stepSeconds(0.6); break;
        case 4: h.tap(kBlanket); h.stepSeconds(0.9); break;
        case 5: h.tap(kSleepingBoy); h.stepSeconds(1.1); break;
        case 6: h.drag({kSleepingBoy, kOutOfBed}); h.stepSeconds(0.6); break;
        // The pop-up must have grown to full size before the two fold taps. Sent earlier, they
        // would reach the room behind it and fold nothing.
        case 7:
            h.tap(kBlanket);
            h.stepSeconds(0.6);
            h.tap(kFoldFirst);
            h.tap(kFoldSecond);
            h.stepSeconds(0.6);
            break;
        // The bedsheet step is not played here, so playTo can reach step 8 at most.
        default: break;
        }
        h.stepSeconds(0.6);  // the voice line of the next step
    }
    void playTo(int target)
    {
        // The first line comes 0.5 s after the start, so 0.6 s puts it behind us before the first
        // tap.
        h.stepSeconds(0.6);
        while (view->step < target) {
            const int before = view->step;
            play(before);
            // Stops the loop when a step does not advance; without it the while would repeat the
            // same step forever.
            ASSERT_EQ(view->step, before + 1) << "stuck in step " << before;
        }
    }

};

TEST_F(WakeupViewTest, PlaysFromTheDoorToTheToothBrushing)
{
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->step, 0);
    // 0.4 s and then 0.2 s more lie on both sides of the 0.5 s delay, which pins the moment of the
    // first line from below and above.
    h.stepSeconds(0.4);
    EXPECT_TRUE(spoken().empty()) << "the first line comes 0.5 s after the start";
    h.stepSeconds(0.2);
    EXPECT_EQ(spoken(), std::vector<std::string>{"Open the door"});
    EXPECT_TRUE(handShown());

    h.tap(kDoor);
    EXPECT_EQ(view->step, 1);
    EXPECT_EQ(view->door->getPictureName(), "WV_Door1.png");
    EXPECT_TRUE(started("door.mp3"));
    h.stepSeconds(0.6);

    EXPECT_TRUE(harness::Harness::shownOf(view->darkness));
    h.tap(kSwitch);
    EXPECT_EQ(view->step, 2);
    EXPECT_FALSE(harness::Harness::shownOf(view->darkness));
    EXPECT_FALSE(harness::Harness::shownOf(view->lightFlash));
    h.stepSeconds(0.6);

    h.tap(kCord);
    EXPECT_EQ(view->step, 2) << "the alarm comes half a second later";
    h.stepSeconds(0.5);
    EXPECT_EQ(view->step, 3);
    EXPECT_TRUE(isPlaying("alarm.mp3"));
    h.stepSeconds(0.6);

    h.tap(kClock);
    EXPECT_FALSE(isPlaying("alarm.mp3"));
    EXPECT_TRUE(started("clock_end.mp3"));
    h.stepSeconds(0.6);
    EXPECT_EQ(view->step, 4);
    // Rotation 0 shows that the rocking has ended and left the clock upright.
    EXPECT_FLOAT_EQ(view->clockLayer->getRotation(), 0.0f);

    h.tap(kBlanket);
    h.stepSeconds(0.9);
    EXPECT_EQ(view->step, 5);
    EXPECT_EQ(view->blanket->getPictureName(), "WV_Blanket5.png");
    h.stepSeconds(0.6);

    h.tap(kSleepingBoy);
    h.stepSeconds(1.1);
    EXPECT_EQ(view->step, 6);
    EXPECT_FALSE(harness::Harness::shownOf(view->boyEyes));
    h.stepSeconds(0.6);

    // A release outside the rectangle by the bed puts the boy back to sleep.
    h.drag({kSleepingBoy, {600, 300}});
    EXPECT_FALSE(view->frame.dragging);
    h.stepSeconds(1.1);
    EXPECT_EQ(view->step, 6);
    EXPECT_TRUE(harness::Harness::shownOf(view->sleepingBoy));
    EXPECT_FALSE(harness::Harness::shownOf(view->standingBoy));
    EXPECT_TRUE(handShown()) << "the pointer comes back";

    h.drag({kSleepingBoy, kOutOfBed});
    h.stepSeconds(0.6);
    EXPECT_EQ(view->step, 7);
    EXPECT_EQ(view->standingBoy->getPosition(), pf::Vec2(946, 323));
    h.stepSeconds(0.6);

    h.tap(kBlanket);
    h.stepSeconds(0.6);
    EXPECT_FLOAT_EQ(view->foldPopup->getScale(), 1.0f);
    h.tap(kFoldFirst);
    EXPECT_EQ(view->popupBlanket->getPictureName(), "WV_PopBlanket2.png");
    h.tap(kFoldSecond);
    h.stepSeconds(0.6);
    EXPECT_EQ(view->step, 8);
    EXPECT_TRUE(harness::Harness::shownOf(view->foldedBlanket));
    EXPECT_TRUE(harness::Harness::shownOf(view->bedSheet));
    h.stepSeconds(0.6);

    // The step must still be 8 before each of the four taps; only the last one moves it to 9.
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(view->step, 8) << "sheet tap " << i;
        h.tap(kSheetPoints[i]);
        h.stepSeconds(0.3);
    }
    EXPECT_EQ(view->step, 9);
    EXPECT_FALSE(harness::Harness::shownOf(view->bedSheet));
    // The failed drag in step 6 is part of this play, so the equality also shows that putting the
    // boy back does not repeat his line.
    EXPECT_EQ(spoken(), kLines) << "each line once, in step order";

    // With the 0.3 s after the last sheet tap, this looks at 1.3 s and then at 2.3 s, so the scene
    // change must fall between the two.
    h.stepSeconds(1.0);
    EXPECT_EQ(h.sceneName(), "WakeupView") << "still walking out";
    h.stepSeconds(1.0);
    EXPECT_EQ(h.sceneName(), "BrushView");
}

TEST_F(WakeupViewTest, OnlyALiveTargetAnswers)
{
    struct Case {
        std::uint8_t doorOpacity;
        bool exitShown;
    };
    // Each case breaks one condition alone: the first two have a door just short of full opacity,
    // the third a full door with the exit flag set.
    const Case refused[] = {{254, false}, {250, false}, {255, true}};
    h.stepSeconds(0.6);
    for (const Case& c : refused) {
        view->door->setOpacity(c.doorOpacity);
        isExitShow = c.exitShown;
        h.tap(kDoor);
        EXPECT_EQ(view->step, 0) << "opacity " << int(c.doorOpacity) << ", exit shown " << c.exitShown;
        EXPECT_FALSE(started("door.mp3"));
    }
    // Both conditions are restored before the last tap, which shows that the refusals came from
    // them and not from the tapped point.
    isExitShow = false;
    view->door->setOpacity(255);
    h.tap(kDoor);
    EXPECT_EQ(view->step, 1);
}

TEST_F(WakeupViewTest, ATapOnAnotherStepsTargetDoesNothing)
{
    h.stepSeconds(0.6);
    h.tap(kSwitch);
    h.tap(kBlanket);
    EXPECT_EQ(view->step, 0);
    EXPECT_TRUE(harness::Harness::shownOf(view->darkness));
}

TEST_F(WakeupViewTest, BackKeyBeforeTheAlarmStillLeadsToTheClock)
{
    playTo(2);
    h.tap(kCord);
    // Pressed inside the half second between the cord and the alarm, while the step is still 2.
    h.back();
    h.stepSeconds(0.6);
    EXPECT_EQ(view->step, 3) << "the alarm comes even after the back key";
    EXPECT_TRUE(isPlaying("alarm.mp3"));
    play(3);
    EXPECT_EQ(view->step, 4);
}

TEST_F(WakeupViewTest, BackKeySilencesTheAlarmButTheClockStillWaits)
{
    playTo(3);
    h.back();
    EXPECT_TRUE(pf::Audio::get().activeEffects().empty());
    EXPECT_EQ(h.sceneName(), "WakeupView");
    h.stepSeconds(1.0);
    EXPECT_NE(view->clockLayer->getRotation(), 0.0f) << "the clock keeps rocking";
    EXPECT_EQ(view->step, 3);
    play(3);
    EXPECT_EQ(view->step, 4);
}

TEST_F(WakeupViewTest, CurtainsGiveHalfASecondWithNothingToTap)
{
    playTo(2);
    h.tap(kCord);
    // The second cord tap and the early clock tap both fall into the gap. Neither may start a
    // second alarm or skip ahead, so the step goes from 2 to 3 once.
    h.tap(kCord);
    h.tap(kClock);
    EXPECT_EQ(view->step, 2);
    h.stepSeconds(0.5);
    EXPECT_EQ(view->step, 3);
}

TEST_F(WakeupViewTest, WakingTheBoyCountsOnce)
{
    playTo(5);
    h.tap(kSleepingBoy);
    h.tap(kSleepingBoy);
    h.stepSeconds(0.5);
    EXPECT_EQ(view->step, 6);
    // Still within the second of the busy marker: the pick is refused.
    h.touchDown(kSleepingBoy);
    EXPECT_FALSE(view->frame.dragging);
    h.touchUp(kSleepingBoy);
    h.stepSeconds(0.5);
    h.touchDown(kSleepingBoy);
    EXPECT_TRUE(view->frame.dragging);
}

TEST_F(WakeupViewTest, TheDropTestUsesTheFingerNotTheBoy)
{
    playTo(6);
    // Just left of the rectangle: the boy's picture overlaps it, the finger does not.
    h.drag({kSleepingBoy, {870, 323}});
    h.stepSeconds(0.6);
    EXPECT_EQ(view->step, 6);
    EXPECT_TRUE(harness::Harness::shownOf(view->sleepingBoy));
    const auto lines = spoken();
    // A count of one means the failed drop brought the boy back without speaking the line again.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "get him out of bed"), 1);
    // And the edge of the rectangle counts as inside.
    h.drag({kSleepingBoy, {879, 107}});
    h.stepSeconds(0.6);
    EXPECT_EQ(view->step, 7);
}

TEST_F(WakeupViewTest, TheFoldPopupTakesTwoTapsOnlyWhileFullyOpen)
{
    playTo(7);
    h.tap(kBlanket);
    h.tap(kFoldFirst);  // still growing: goes to the room, where the blanket is done
    EXPECT_EQ(view->foldCounter, 0);
    h.stepSeconds(0.6);
    h.tap({100, 700});  // outside the pop-up's blanket
    EXPECT_EQ(view->foldCounter, 0);
    h.tap(kFoldFirst);
    h.tap(kFoldSecond);
    EXPECT_EQ(view->foldCounter, 2);
    // The counter stays at 2, since the pop-up is no longer at full size once the second fold has
    // been made.
    h.tap(kFoldSecond);  // shrinking
    EXPECT_EQ(view->foldCounter, 2);
    h.stepSeconds(0.6);
    EXPECT_EQ(view->step, 8);
}

TEST_F(WakeupViewTest, TheSheetPointerWalksOverFourPoints)
{
    playTo(8);
    for (int i = 0; i < 3; ++i) {
        h.tap(kSheetPoints[i]);
        h.stepSeconds(0.6);
        // For i = 0 the picture is WV_Chaddar2.png and the hand is expected at x = 550 - 5 = 545,
        // over the second point.
        EXPECT_EQ(view->bedSheet->getPictureName(), "WV_Chaddar" + std::to_string(i + 2) + ".png");
        EXPECT_NEAR(view->hint->hand->getPositionX(), kSheetPoints[i + 1].x - 5, 1.0f) << "pointer " << i + 1;
    }
    h.tap(kSheetPoints[3]);
    h.stepSeconds(0.6);
    EXPECT_FALSE(handShown()) << "no fifth pointer";
    h.tap(kSheetPoints[3]);
    // The extra tap leaves the counter at 5, the value that four corner taps reach.
    EXPECT_EQ(view->sheetCounter, 5);
}

// A child taps where the hand presses, in every tap step and on each corner of the sheet.
TEST_F(WakeupViewTest, TappingWhereTheHandPressesDoesTheStep)
{
    // The step's animation, then its pointer's half second.
    const auto stepBecomes = [this](int s) {
        // Waits at most 180 frames, three seconds at 60 frames per second, and ends early once the
        // step is current.
        for (int f = 0; f < 180 && view->step != s; ++f)
            h.stepFrames(1);
        h.stepSeconds(0.6);
        return view->step == s;
    };
    for (int s = 0; s < WakeupView::kSteps; ++s) {
        ASSERT_TRUE(stepBecomes(s)) << "tapped where the hand pressed in step " << s - 1;
        // This step needs a drag, so one tap at the hand's point could not finish it.
        if (s == 6) {
            h.drag({kSleepingBoy, kOutOfBed});
            continue;
        }
        h.tap(handPoint(view->hint));
        if (s == 7) {
            h.stepSeconds(0.6);
            h.tap(kFoldFirst);
            h.tap(kFoldSecond);
        }
    }
    // The loop above has already tapped the first corner in step 8, which leaves three.
    for (int corner = 1; corner < 4; ++corner) {
        h.stepSeconds(0.6);
        h.tap(handPoint(view->hint));
    }
    EXPECT_EQ(view->sheetCounter, 5);
    h.stepSeconds(2.0);
    EXPECT_EQ(h.sceneName(), "BrushView");
}

} // namespace
