/*
 * Plays the park's four rides and its slide by touch, from the first drag to the level-complete
 * pop-up, and checks the scene's own fields after timed waits. Ride tests read their positions,
 * durations and texts from one table, so a test body runs unchanged on several rides. A ride has
 * to be driven in order: open, seat the first character, seat the second, then push; each helper
 * waits out the animation that the next one depends on. The slide has its own fixture, which
 * starts the scene in its constructor and repeats a drag to the ladder and a tap.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "kit/Particle.h"
#include "kit/RideFrame.h"
#include "kit/setting_penal.h"
#include "park/ParkMiniGame_SlideView.h"
#include "platform/Audio.h"
#include "platform/Label.h"
#include "platform/ProgressBar.h"
#include "platform/Sprite.h"
#include "tests/park/ParkTest.h"
#include "tests/support/SceneTest.h"

using harness::Harness;
using pf::Vec2;

namespace {

constexpr Vec2 kPushButton{195, 245};
// More than 190 units from the seats in the table and far from the ladder, so a character released
// here counts as let go short.
constexpr Vec2 kNowhere{683, 600};

// One ride's gestures and expected values. The helpers compute their waits from it, so a wrong
// duration here shows up as a wrong state or count in the tests.
struct Ride {
    const char* scene;
    int level;
    const char* screenName;
    Vec2 firstHome, firstSeat, secondHome, secondSeat;
    double secondComesIn;  // from the first drop until the second character is live
    int pushes;
    // Counted at half a second each: 4 frames make 2 s of riding per push.
    int frames;
    double refade;  // from the count until the button is live again
    const char* format;
    const char* sound;  // looped while the ride runs, or nullptr
    bool pulsesBeforeFirstPush;
    // Shared by the back and the front of the progress bar, which lie on top of each other.
    Vec2 bar;
};

// The order matters: tests take rows by index, [0] as the swing and [3] as the seesaw. On the
// seesaw both children have the same home, because the second one walks in to the spot the first
// has left.
const Ride kRides[] = {
    {"ParkMinigame_Hichko", 6, "ParkMiniGame_Hichko", {139, 402}, {1079, 392}, {288, 309}, {648, 297}, 0.5, 30, 4,
     0.7, "%d/30 swings", nullptr, false, {1225, 379}},
    {"ParkMiniGame_JumpingScooter", 3, "Parkminigame_jumpingScooter", {139, 402}, {1079, 392}, {288, 309},
     {701, 408}, 0.5, 20, 5, 0.6, "%d/20 Round", "jumpingscooter_sound.mp3", false, {1225, 379}},
    {"ParkMinigame_RoundToy", 4, "Parkminigame_RoundToy", {139, 402}, {1079, 392}, {288, 309}, {648, 297}, 0.5, 15,
     9, 0.6, "%d/15 Rounds", nullptr, false, {1225, 379}},
    {"ParkMiniGame_UpDown", 1, "Parkminigame_updown", {1208, 368}, {483, 609}, {1208, 368}, {895, 311}, 1.5, 20, 5,
     0.6, "%d/20 Rounds", "jumpingscooter_sound.mp3", true, {1290, 379}},
};

// The format comes from the table, so it must hold exactly one %d to match the single int passed.
std::string format(const char* f, int n)
{
    // The longest text, such as "30/30 swings", needs 12 characters and the terminator; snprintf
    // would cut a longer one rather than overrun.
    char text[64];
    std::snprintf(text, sizeof text, f, n);
    return text;
}

struct RideTest : ParkTest {
    // Can be called repeatedly in one test. The park flags are set after reset, which would
    // otherwise put them back, and before start, so that the scene begins with them.
    kit::RideFrame* open(const Ride& r)
    {
        reset();
        inThePark(r.level);
        ride = start<kit::RideFrame>(r.scene);
        return ride;
    }
    // Leaves the ride in SecondToSeat with the second character live: 0.55 s after the drop on
    // three rides, 1.55 s on the seesaw.
    void seatFirst(const Ride& r)
    {
        h.drag({r.firstHome, r.firstSeat});
        h.stepSeconds(r.secondComesIn + 0.05);
    }
    // Needs the state seatFirst leaves. After 0.55 s the ride is Loaded and the button is fully
    // opaque, ready for a push.
    void seatSecond(const Ride& r)
    {
        h.drag({r.secondHome, r.secondSeat});
        h.stepSeconds(0.55);
    }
    // The tap, 0.2 s, the frames, 0.2 s: the count.
    void pushAndCount(const Ride& r)
    {
        h.tap(kPushButton);
        // On the swing this is 0.2 + 2.0 + 0.2 + 0.02 = 2.42 s. The extra 0.02 s is longer than
        // one frame at 60 per second, so the count has happened by then, while the button is still
        // fading in.
        h.stepSeconds(0.2 + 0.5 * r.frames + 0.2 + 0.02);
    }
    // Adds the fade to the count, so that pushes can follow directly on one another; a tap during
    // the fade would be lost. One swing push takes 2.42 + 0.7 = 3.12 s.
    void push(const Ride& r)
    {
        pushAndCount(r);
        h.stepSeconds(r.refade);
    }
    float bar() const { return ride->panel->progressBar->getPercentage(); }

    // Belongs to the running scene, not to the fixture, and is replaced by each open.
    kit::RideFrame* ride = nullptr;
};

TEST_F(RideTest, EachRideLoadsAndIsPushedToTheLevelCompletePopupWithAFullBar)
{
    for (const Ride& r : kRides) {
        SCOPED_TRACE(r.scene);
        open(r);
        EXPECT_EQ(Harness::argsOf("storeScreenName").back(), r.screenName);
        EXPECT_EQ(ride->panel->progressBack->getPosition(), r.bar) << "the bar shows from the start";
        EXPECT_EQ(ride->panel->progressFront->getPosition(), r.bar);
        EXPECT_TRUE(ride->hand->isVisible());

        seatFirst(r);
        EXPECT_EQ(ride->state, kit::RideFrame::SecondToSeat);
        EXPECT_EQ(ride->firstChar->getPosition(), r.firstSeat);
        EXPECT_EQ(ride->secondChar->getOpacity(), 255);
        seatSecond(r);
        ASSERT_EQ(ride->state, kit::RideFrame::Loaded);
        EXPECT_TRUE(ride->targetPanel->isVisible());
        EXPECT_FALSE(ride->secondChar->isVisible());
        EXPECT_EQ(ride->pushButton->getOpacity(), 255);
        // Compares two booleans, so the test also fails when a button pulses that should be still.
        EXPECT_EQ(ride->pushButton->getNumberOfRunningActions() != 0, r.pulsesBeforeFirstPush);
        EXPECT_EQ(ride->countLabel->getString(), format(r.format, 0));

        // Keeps the bar's previous value, as each push must raise it, whatever the ride's step.
        float last = 0.0f;
        for (int n = 1; n <= r.pushes; ++n) {
            // Empties the sound log, so that the count below covers this push alone.
            pf::Audio::get().clearCalls();
            push(r);
            ASSERT_EQ(ride->pushCount, n);
            EXPECT_EQ(ride->countLabel->getString(), format(r.format, n));
            EXPECT_GT(bar(), last);
            last = bar();
            const std::vector<std::string> sounds = Harness::effectsStarted();
            // A ride with its own sound must start it exactly once per push; a ride without one is
            // checked for the tap sound instead.
            EXPECT_EQ(std::count(sounds.begin(), sounds.end(), r.sound ? r.sound : "tap.mp3"), 1) << "push " << n;
            // The last push is left out, because it opens the pop-up instead of making the button
            // live again.
            if (n < r.pushes) {
                EXPECT_FALSE(isExitShow);
                EXPECT_EQ(ride->pushButton->getOpacity(), 255) << "live again after push " << n;
            }
        }
        // Steps alone need not get there: on the ride with 15 rounds two pushes give 13.3, and
        // fifteen such steps would end at 99.75. The exact comparison therefore shows that the
        // last push sets the bar full.
        EXPECT_EQ(bar(), 100.0f) << "the last push fills the bar";
        // 254 looks the same as 255 but means not live; the tap that follows confirms it.
        EXPECT_EQ(ride->pushButton->getOpacity(), 254);
        EXPECT_TRUE(isExitShow);
        h.tap(kPushButton);
        // Long enough for the pop-up's 1 s wait and 0.5 s growth.
        h.stepSeconds(3.0);
        EXPECT_EQ(ride->pushCount, r.pushes) << "the button no longer reacts";
        EXPECT_TRUE(popupOpen(ride->panel));
        EXPECT_EQ(ride->particle->burstPoint, ride->ride->getPosition()) << "the level burst at the ride";
    }
}

// Reads the bar after two pushes, so the step is half the expected value: 3.2, 5 and 6.65. The
// small tolerance allows for float rounding in the sum.
TEST_F(RideTest, TheBarClimbsByEachRidesStep)
{
    struct Case {
        // A reference is enough, since the rows of the table outlive the test.
        const Ride& ride;
        float afterTwo;
    };
    for (const Case c : {Case{kRides[0], 6.4f}, Case{kRides[1], 10.0f}, Case{kRides[2], 13.3f}}) {
        open(c.ride);
        seatFirst(c.ride);
        seatSecond(c.ride);
        push(c.ride);
        push(c.ride);
        EXPECT_NEAR(bar(), c.afterTwo, 1e-4f) << c.ride.scene;
    }
}

TEST_F(RideTest, OnlyTheCharacterOfTheStateIsPickedAndTheButtonWaitsForTheLoadedRide)
{
    for (const Ride& r : kRides) {
        SCOPED_TRACE(r.scene);
        open(r);
        // Read from the sprite and not from the table, because the seesaw's second child still
        // waits off screen at this point.
        const Vec2 secondAt = ride->secondChar->getPosition();
        h.drag({secondAt, r.secondSeat});  // the second character in state 1
        h.tap(kPushButton);
        // Gives a wrongly accepted drag or tap time to show itself before the state is checked.
        h.stepSeconds(1.0);
        EXPECT_EQ(ride->state, kit::RideFrame::FirstToSeat);
        EXPECT_EQ(ride->secondChar->getPosition(), secondAt);
        EXPECT_EQ(ride->pushCount, 0);

        seatFirst(r);
        // Drags the seated character back towards its home, which must neither move it nor take
        // the state back.
        h.drag({r.firstSeat, r.firstHome});  // the seated first character in state 2
        h.stepSeconds(1.0);
        EXPECT_EQ(ride->firstChar->getPosition(), r.firstSeat);
        EXPECT_EQ(ride->state, kit::RideFrame::SecondToSeat);
    }
}

TEST_F(RideTest, AFirstCharacterReleasedShortGoesHomeAndTakesNoPickOnTheWay)
{
    for (const Ride& r : {kRides[0], kRides[3]}) {
        SCOPED_TRACE(r.scene);
        open(r);
        const double wait = r.pulsesBeforeFirstPush ? 0.1 : 0.0;  // the seesaw's child waits 0.1 s
        h.drag({r.firstHome, kNowhere});
        EXPECT_FALSE(ride->hand->isVisible()) << "the first pick hides the hand";
        // Falls in the middle of the walk home, after the seesaw's extra wait, so the next drag
        // meets a moving character.
        h.stepSeconds(wait + 0.25);
        const Vec2 onTheWay = ride->firstChar->getPosition();
        h.drag({onTheWay, r.firstSeat});
        EXPECT_FALSE(ride->dragging) << "no pick on the way home";
        // A further move over the seat must not divert the character: 0.4 s later, 0.65 s after
        // the wait, it stands at home.
        h.touchMove(r.firstSeat);
        h.stepSeconds(0.4);
        EXPECT_EQ(ride->firstChar->getPosition(), r.firstHome);
        EXPECT_EQ(ride->state, kit::RideFrame::FirstToSeat);
        EXPECT_FALSE(ride->hand->isVisible()) << "and stays hidden";

        h.touchDown(r.firstHome);
        h.touchUp(r.firstHome);  // picked and let go without a move
        h.stepSeconds(wait + 0.6);
        EXPECT_EQ(ride->state, kit::RideFrame::FirstToSeat) << "a drop needs a move";
    }
}

TEST_F(RideTest, ASecondTapDuringTheDropFadeDoesNotPickTheSeatedCharacterAgain)
{
    const Ride& r = kRides[0];
    open(r);
    h.drag({r.firstHome, r.firstSeat});
    // Well inside the 0.5 s between the drop and the second character going live, while the state
    // has not yet moved on.
    h.stepSeconds(0.1);
    h.drag({r.firstSeat, kNowhere});
    h.stepSeconds(0.5);
    EXPECT_EQ(ride->firstChar->getPosition(), r.firstSeat);
    EXPECT_EQ(ride->state, kit::RideFrame::SecondToSeat);
}

TEST_F(RideTest, TheBabyLetGoShortStaysThereLive)
{
    const Ride& r = kRides[0];
    open(r);
    seatFirst(r);
    h.drag({r.secondHome, kNowhere});
    h.stepSeconds(1.0);
    EXPECT_EQ(ride->secondChar->getPosition(), kNowhere);
    // A copy of the row with a changed start lets seatSecond pick the baby up where it was left,
    // since it does not go home as the first character does.
    Ride from = r;
    from.secondHome = kNowhere;
    seatSecond(from);
    EXPECT_EQ(ride->state, kit::RideFrame::Loaded);
}

TEST_F(RideTest, ATapWhileTheButtonFadesBackInDoesNothing)
{
    const Ride& r = kRides[0];
    open(r);
    seatFirst(r);
    seatSecond(r);
    EXPECT_EQ(ride->pushButton->getNumberOfRunningActions(), 0u) << "the swing's button does not pulse before the first count";
    pushAndCount(r);
    // The swing's fade lasts 0.7 s, so the button is a little over halfway back and the tap must
    // be refused.
    h.stepSeconds(0.4);
    ASSERT_LT(ride->pushButton->getOpacity(), 255);
    h.tap(kPushButton);
    // Longer than the 3.12 s of a whole swing push, so a tap that had been taken would have been
    // counted.
    h.stepSeconds(5.0);
    EXPECT_EQ(ride->pushCount, 1);
    EXPECT_NE(ride->pushButton->getNumberOfRunningActions(), 0u) << "it pulses from the first count on";
}

// The button is live again exactly the fade's length after the count (0.7 s
// on the swing, 0.6 s on the others): a tap a frame before is refused.
TEST_F(RideTest, TheButtonTakesTheNextTapOnlyOnceItHasFadedBackIn)
{
    for (const Ride& r : kRides) {
        SCOPED_TRACE(r.scene);
        // 0.7 s gives 42 frames and 0.6 s gives 36. Rounding matters, because the product may land
        // just below the whole number and a plain cast would lose a frame.
        const int fadeFrames = static_cast<int>(std::lround(r.refade * 60.0));
        // Both cases start from a newly opened ride, so the early tap cannot influence the later
        // one.
        for (const bool early : {true, false}) {
            open(r);
            seatFirst(r);
            seatSecond(r);
            h.tap(kPushButton);
            // Steps single frames to find the exact frame of the count; the fixed wait in
            // pushAndCount overshoots it and would blur a test of one frame.
            while (ride->pushCount == 0)
                h.stepFrames(1);  // the frame of the count
            h.stepFrames(fadeFrames - (early ? 1 : 0));
            EXPECT_EQ(ride->pushButton->getOpacity() == 255, !early);
            h.tap(kPushButton);  // pressed in the next frame
            // A push needs 0.4 s besides its frames, so 0.5 s is enough for a second count if the
            // tap was taken.
            h.stepSeconds(0.5 * r.frames + 0.5);
            EXPECT_EQ(ride->pushCount, early ? 1 : 2) << (early ? "a frame early" : "once live");
        }
    }
}

TEST_F(RideTest, SeesawChildTwoComesInFromTheRightAndIsNoPickOnItsWay)
{
    const Ride& r = kRides[3];
    open(r);
    // Beyond the right edge: the screen's centre is at x 683, so its width is 1366.
    EXPECT_GT(ride->secondChar->getPositionX(), 1366.0f);
    h.drag({r.firstHome, r.firstSeat});
    EXPECT_EQ(ride->firstChar->getOpacity(), 254) << "at once";
    // Before the 1.5 s at which the second child goes live; the 0.4 s further down then carry the
    // clock past it.
    h.stepSeconds(1.2);
    EXPECT_EQ(Harness::pictureOf(ride->firstChar), "ParkGame_Updown_Char_1_2.png");
    const Vec2 comingIn = ride->secondChar->getPosition();
    h.drag({comingIn, r.secondSeat});
    EXPECT_FALSE(ride->dragging);
    h.stepSeconds(0.4);
    EXPECT_EQ(ride->state, kit::RideFrame::SecondToSeat);
    EXPECT_EQ(ride->secondChar->getPosition(), r.secondHome);
    EXPECT_EQ(ride->roundTarget->getPosition(), r.secondSeat);
}

TEST_F(RideTest, TheListReturnLeadsToTheParkAndTheReplayRebuildsTheRide)
{
    for (const bool replay : {false, true}) {
        const Ride& r = kRides[2];
        open(r);
        seatFirst(r);
        seatSecond(r);
        for (int n = 0; n < r.pushes; ++n)
            push(r);
        // Outlasts the pop-up's 1.5 s, as its buttons are at these positions once it is open.
        h.stepSeconds(1.6);
        h.tap(replay ? kReplayButton : kListButton);
        h.stepSeconds(0.3);
        EXPECT_EQ(Harness::argsOf("sendLevelCompleteStatus").back(), replay ? "CompleteReplayBtnY" : "CompleteLevelBtnY");
        EXPECT_EQ(h.sceneName(), replay ? r.scene : "ParkLevelScreen");
        // Compares addresses only. The old pointer must not be followed here, since its scene has
        // been replaced.
        EXPECT_NE(h.find<kit::RideFrame>(), ride) << "a new scene";
        EXPECT_FALSE(isExitShow);
    }
}

// --- the slide

constexpr Vec2 kChildHome{476, 258};
constexpr Vec2 kLadderFoot{1175, 346};
constexpr Vec2 kSlideButton{195, 257};

// Unlike RideTest, it starts its scene once per test, after the base constructor has reset the
// globals.
struct SlideTest : ParkTest {
    SlideTest() { slide = start<ParkMiniGame_SlideView>("ParkMiniGame_SlideView"); }
    // Drops the child at the ladder and waits until the button is fully opaque; needs the child at
    // home and live.
    void toLadder()
    {
        h.drag({kChildHome, kLadderFoot});
        h.stepSeconds(0.8);
    }
    // The count comes between 3.55 and 3.7 s after the tap, so 3.75 s includes it and the next
    // call can follow directly.
    void oneSlide()
    {
        toLadder();
        h.tap(kSlideButton);
        h.stepSeconds(3.75);
    }
    float bar() const { return slide->panel->progressBar->getPercentage(); }

    ParkMiniGame_SlideView* slide = nullptr;
};

TEST_F(SlideTest, TwentySlidesFillTheBarAndOpenThePopup)
{
    EXPECT_EQ(Harness::argsOf("storeScreenName"), std::vector<std::string>{"Parkminigame_Slideview"});
    EXPECT_EQ(slide->panel->progressBack->getPosition(), Vec2(1290, 385));
    EXPECT_EQ(slide->countLabel->getString(), "0 Slides");
    EXPECT_EQ(slide->slideButton->getOpacity(), 0);

    toLadder();
    EXPECT_EQ(slide->state, ParkMiniGame_SlideView::AtLadder);
    EXPECT_EQ(slide->slideButton->getOpacity(), 255);
    EXPECT_TRUE(slide->targetPanel->isVisible());
    h.tap(kSlideButton);
    h.stepSeconds(1.05);
    EXPECT_EQ(countOf(Harness::effectsStarted(), "slide.mp3"), 1);
    // Now 3.55 s after the tap: the child is home but the slide is not counted yet. The next 0.15
    // s bring the count.
    h.stepSeconds(2.5);
    EXPECT_EQ(slide->child->getPosition(), kChildHome) << "home 3.5 s after the tap";
    EXPECT_EQ(slide->pushCount, 0);
    h.stepSeconds(0.15);
    EXPECT_EQ(slide->pushCount, 1);
    EXPECT_EQ(slide->countLabel->getString(), "1/20 Slides");
    EXPECT_EQ(bar(), 5.0f);
    h.stepSeconds(0.1);
    EXPECT_EQ(slide->state, ParkMiniGame_SlideView::ChildToLadder);
    EXPECT_EQ(slide->child->getOpacity(), 255);
    EXPECT_TRUE(slide->hand->isVisible());

    // Starts at 2 because the first slide was played step by step above. At 5 percent a slide, the
    // twentieth reaches 100.
    for (int n = 2; n <= ParkMiniGame_SlideView::kSlides; ++n) {
        oneSlide();
        ASSERT_EQ(slide->pushCount, n);
        EXPECT_EQ(bar(), 5.0f * static_cast<float>(n));
    }
    EXPECT_EQ(slide->countLabel->getString(), "20/20 Slides");
    EXPECT_EQ(bar(), 100.0f);
    EXPECT_EQ(slide->particle->burstPoint, Vec2(683, 384)) << "the level burst at the centre";
    h.stepSeconds(2.0);
    EXPECT_TRUE(popupOpen(slide->panel));
    // No new round begins after the last slide, so the state does not return to ChildToLadder.
    EXPECT_EQ(slide->state, ParkMiniGame_SlideView::AtLadder);
}

TEST_F(SlideTest, NothingAnswersDuringASlide)
{
    toLadder();
    h.tap(kSlideButton);
    // Seven rounds, with t from 0.3 to 3.3, tap the button and pull at the child wherever it is on
    // its way.
    for (double t = 0.3; t < 3.6; t += 0.5) {
        h.stepSeconds(0.5);
        h.tap(kSlideButton);
        h.drag({slide->child->getPosition(), kLadderFoot});
    }
    // Carries the clock past the count, so that exactly one slide shows.
    h.stepSeconds(0.5);
    EXPECT_EQ(slide->pushCount, 1);
    EXPECT_EQ(countOf(Harness::effectsStarted(), "slide.mp3"), 1);
}

TEST_F(SlideTest, AChildReleasedShortWalksHomeAndTheHandWaitsForTheNextRound)
{
    h.drag({kChildHome, kNowhere});
    h.stepSeconds(0.55);
    EXPECT_EQ(slide->child->getPosition(), kChildHome);
    EXPECT_FALSE(slide->hand->isVisible());
    // The failed drag has hidden the hand for the rest of this round; a completed slide brings it
    // back.
    oneSlide();
    EXPECT_TRUE(slide->hand->isVisible());
}

} // namespace
