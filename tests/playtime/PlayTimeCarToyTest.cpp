/*
 * Sets up and drives the car toy through simulated touches, then compares the scene's step
 * counter, positions, pictures, sounds and pointer with fixed values. The fixture's helpers build
 * on one another: openView reaches step 2, switchOn goes on through the cover and battery to the
 * switch, and setUp adds the wait for the joystick. Moves in the scene take half a second and
 * touches are refused meanwhile, so the helpers step 0.55 seconds between touches. Parameterized
 * tests repeat the drive for the four arrows, and long runs watch that actions and nodes do not
 * pile up.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "harness/Harness.h"
#include "kit/Hint.h"
#include "platform/Sprite.h"
#include "playtime/PlayTime_CarToy.h"
#include "tests/playtime/PlayTimeTest.h"
#include "tests/support/SceneTest.h"

using harness::Harness;
using playtest::PlayTimeTest;
using pf::Vec2;

namespace {

constexpr Vec2 kCar{586, 357};
constexpr Vec2 kCover{701, 382};
// The cover slides 200 to the left, from x 701 to 501, at the same height, and this is where it
// must be tapped to close it.
constexpr Vec2 kCoverOff{501, 382};
constexpr Vec2 kBattery{1195, 384};
constexpr Vec2 kBatteryPlace{691, 382};
constexpr Vec2 kSwitch{486, 384};
constexpr Vec2 kUp{1162, 259};
constexpr Vec2 kDown{1162, 145};
constexpr Vec2 kLeft{1098, 203};
constexpr Vec2 kRight{1225, 201};

struct CarToyTest : PlayTimeTest {
    CarToyTest() { view = open<PlayTime_CarToy>(); }

    // Half a second brings the close-up to full scale; the extra 0.05 makes sure the next tap is
    // no longer refused.
    void openView()
    {
        h.tap(kCar);
        h.stepSeconds(0.55);
    }
    // Cover off, battery in, cover on, and the tap on the switch.
    void switchOn()
    {
        openView();
        h.tap(kCover);
        h.stepSeconds(0.55);
        h.drag({kBattery, kBatteryPlace}, 6);
        h.stepSeconds(0.55);
        h.tap(kCoverOff);
        h.stepSeconds(0.55);
        // Returns without stepping time, so a caller can still look at the joystick while it
        // grows.
        h.tap(kSwitch);
    }
    // The framework's own hook is SetUp, so this one runs just where a test calls it. A failed
    // ASSERT here leaves this helper but not the calling test.
    void setUp()
    {
        switchOn();
        h.stepSeconds(1.55);  // the joystick has grown
        ASSERT_EQ(view->step, PlayTime_CarToy::kDriving);
    }
    PlayTime_CarToy* view = nullptr;
};

TEST_F(CarToyTest, TheCarIsSetUpStepByStep)
{
    EXPECT_EQ(Harness::argsOf("storeScreenName"), std::vector<std::string>{"PlayTimeCartoy"});
    // The pointer needs time to come up, so the clock runs before its place is read.
    h.stepSeconds(1.0);
    EXPECT_EQ(handPoint(view->hint), kCar);

    h.tap(kCar);
    EXPECT_EQ(view->step, 2);
    h.stepSeconds(0.5);
    EXPECT_FLOAT_EQ(view->closeUp->getScale(), 1.0f);
    h.stepSeconds(1.0);
    EXPECT_EQ(handPoint(view->hint), kCover);

    h.tap(kCover);
    EXPECT_EQ(view->step, 3);
    h.stepSeconds(0.5);
    EXPECT_EQ(view->cover->getPosition(), kCoverOff);
    EXPECT_TRUE(playtest::setsOut(view->hint, kBattery, kBatteryPlace));

    h.drag({kBattery, kBatteryPlace}, 6);
    EXPECT_EQ(view->step, 4);
    h.stepSeconds(0.5);
    EXPECT_EQ(view->battery->getPosition(), kBatteryPlace);
    // The pointer shows where the cover is going, while the tap that sends it there lands on
    // kCoverOff, where it now lies.
    EXPECT_EQ(handPoint(view->hint), kCover);

    h.tap(kCoverOff);
    EXPECT_EQ(view->step, 5);
    h.stepSeconds(0.5);
    EXPECT_EQ(view->cover->getPosition(), kCover);
    EXPECT_EQ(handPoint(view->hint), kSwitch);

    h.tap(kSwitch);
    EXPECT_EQ(view->step, PlayTime_CarToy::kDriving);
    EXPECT_EQ(Harness::pictureOf(view->carSwitch), "PlayTime_Car_On.png");
    // The finish is staged: the speech has started by 1.0 second, and by 1.5 seconds the close-up
    // has shrunk away and the joystick is at full scale.
    h.stepSeconds(1.0);
    EXPECT_EQ(spoken(), std::vector<std::string>{"Hold Joystick Arrows to more the car"});
    h.stepSeconds(0.5);
    EXPECT_EQ(view->closeUp->getScale(), 0.0f);
    EXPECT_FLOAT_EQ(view->joystick->getScale(), 1.0f);
    EXPECT_EQ(handPoint(view->hint), kUp);
    // Four taps (car, cover, cover again, switch) and the battery's drop make five.
    EXPECT_EQ(countOf(Harness::effectsStarted(), "tap.mp3"), 5) << "one for each step";
}

TEST_F(CarToyTest, OnlyTheStepsTargetAnswersAndOnlyOnceTheViewIsStill)
{
    h.tap(kBattery);
    h.tap(kUp);
    EXPECT_EQ(view->step, 1);
    h.tap(kCar);
    h.tap(kCover);  // the view is still growing
    // Neither the cover nor a second tap on the car counts during the growth, so the step stays at
    // 2.
    h.tap(kCar);
    EXPECT_EQ(view->step, 2);
    h.stepSeconds(0.55);
    h.tap(kSwitch);
    h.tap(kBattery);
    EXPECT_EQ(view->step, 2);
    EXPECT_FALSE(view->isDrag);
    h.tap(kCover);
    h.tap(kCoverOff);  // on its way off
    EXPECT_EQ(view->step, 3);
    // The battery is the right target for step 3, but the cover tapped just before is still
    // sliding, so the touch starts no drag.
    h.touchDown(kBattery);
    EXPECT_FALSE(view->isDrag) << "the cover still moves";
    h.touchUp(kBattery);
    // Of the taps so far just the first on the car and the first on the cover were accepted;
    // refused ones are silent.
    EXPECT_EQ(countOf(Harness::effectsStarted(), "tap.mp3"), 2);
}

TEST_F(CarToyTest, ABatteryReleasedShortGlidesBackAndTheStepStays)
{
    openView();
    h.tap(kCover);
    h.stepSeconds(0.55);
    h.drag({kBattery, {900, 384}}, 6);
    EXPECT_EQ(view->step, 3);
    // Half way through the half-second glide home; the touch goes to the battery's present
    // position, so a refusal cannot come from missing it.
    h.stepSeconds(0.25);
    h.touchDown(view->battery->getPosition());
    EXPECT_FALSE(view->isDrag) << "not caught on its way back";
    h.touchUp(view->battery->getPosition());
    h.stepSeconds(0.3);
    EXPECT_EQ(view->battery->getPosition(), kBattery);
    EXPECT_TRUE(parked(view->hint->hand)) << "no pointer until it is in";
    // A second drag after the failed one shows that the step can still be completed.
    h.drag({kBattery, kBatteryPlace}, 6);
    EXPECT_EQ(view->step, 4);
}

TEST_F(CarToyTest, ArrowsWaitForTheGrownJoystick)
{
    switchOn();
    h.stepSeconds(1.2);  // growing
    // Pressed at 1.2 seconds, before the joystick is full grown at 1.5, and held until 2.2. The
    // car must still be in place then: an early press does not turn into a drive later.
    h.touchDown(kRight);
    EXPECT_FALSE(view->isDrag);
    h.stepSeconds(1.0);
    EXPECT_EQ(view->car->getPosition(), kCar);
    h.touchUp(kRight);
}

// One arrow with the direction and the mirroring of the car's picture that holding it must give.
struct Drive {
    Vec2 arrow;
    int direction;
    bool mirrored;
};

struct DriveTest : CarToyTest, ::testing::WithParamInterface<Drive> {};

TEST_P(DriveTest, HoldingAnArrowDrivesTheCarToTheEdgeOfTheMatWithoutEnd)
{
    const Drive d = GetParam();
    setUp();
    // Counted before the press, so that nodes added by the drive itself would show up too.
    const std::size_t nodes = playtest::nodeCount(h.scene());
    h.touchDown(d.arrow);
    EXPECT_EQ(view->direction, d.direction);
    h.stepSeconds(0.61);
    EXPECT_NE(view->car->getPosition(), kCar) << "under way";
    EXPECT_NE(Harness::pictureOf(view->car), "PlayTime_Car_Stand.png");
    // Taken while driving, as the baseline for the next five minutes. One action more is allowed
    // because a count may fall between two phases of the animation; a drive that stacked up
    // repeats would climb past it.
    const std::size_t actions = playtest::runningActions(h.scene());
    for (int minute = 0; minute < 5; ++minute) {
        h.stepSeconds(60.0);
        EXPECT_LE(playtest::runningActions(h.scene()), actions + 1) << "minute " << minute;
        EXPECT_EQ(playtest::nodeCount(h.scene()), nodes);
    }
    // With a step of 20, the bounds below put the edges themselves at x 118 and 935 and at y 112
    // and 551.
    const Vec2 at = view->car->getPosition();
    // The test comes before the step: at most one step of 20 beyond each edge.
    EXPECT_TRUE(at.x >= 98 && at.x <= 955 && at.y >= 92 && at.y <= 571) << at.x << ", " << at.y;
    EXPECT_EQ(view->car->isFlippedX(), d.mirrored);
    h.touchUp(d.arrow);
    EXPECT_EQ(view->direction, PlayTime_CarToy::None);
    EXPECT_EQ(Harness::pictureOf(view->car), "PlayTime_Car_Stand.png");
    // Time goes on after the release, so an action left running would move the car away from the
    // noted place.
    h.stepSeconds(1.0);
    EXPECT_EQ(view->car->getPosition(), at) << "stopped";
}

INSTANTIATE_TEST_SUITE_P(FourArrows, DriveTest,
                         ::testing::Values(Drive{kUp, PlayTime_CarToy::Up, false}, Drive{kDown, PlayTime_CarToy::Down, false},
                                           Drive{kLeft, PlayTime_CarToy::Left, false},
                                           Drive{kRight, PlayTime_CarToy::Right, true}));

// A second finger on another arrow takes the drive over: one animation at a time.
TEST_F(CarToyTest, ASecondArrowTakesTheDriveOver)
{
    setUp();
    h.touchDown(kUp, 0);
    h.stepSeconds(0.61);
    // The count for a single drive; after the second arrow it must be the same, which shows the
    // first animation was replaced and not joined.
    const std::size_t actions = view->car->getNumberOfRunningActions();
    h.touchDown(kLeft, 1);
    EXPECT_EQ(view->direction, PlayTime_CarToy::Left);
    h.stepSeconds(0.6);
    EXPECT_EQ(view->car->getNumberOfRunningActions(), actions);
    h.touchUp(kLeft, 1);
    h.touchUp(kUp, 0);
}

// While an arrow is held, a finger moving over the mat moves nothing of the set-up.
TEST_F(CarToyTest, DrivingLeavesTheBatteryWhereItIs)
{
    setUp();
    const Vec2 battery = view->battery->getPosition();
    h.touchDown(kUp);
    // The path crosses the battery's place in the car and ends where the battery first lay, the
    // two spots that mattered to its drag.
    for (Vec2 p : {Vec2{900, 300}, kBatteryPlace, Vec2{1195, 384}})
        h.touchMove(p);
    EXPECT_EQ(view->battery->getPosition(), battery);
    EXPECT_EQ(view->step, PlayTime_CarToy::kDriving);
    h.touchUp({1195, 384});
}

// From x 586, 17 steps of 20 reach 926, still short of 935, so an 18th follows and ends at 946.
// That lies within the range checked here.
TEST_F(CarToyTest, TheCarStopsOneStepPastTheRightEdgeAtMost)
{
    setUp();
    h.touchDown(kRight);
    h.stepSeconds(20.0);
    EXPECT_GE(view->car->getPositionX(), 935.0f);
    EXPECT_LT(view->car->getPositionX(), 955.0f);
    h.touchUp(kRight);
}

TEST_F(CarToyTest, TheExitPopUpLeadsBackToTheChoiceScreen)
{
    setUp();
    leaveByExitPopup();
    EXPECT_EQ(h.sceneName(), "PlayTime_SelectScreen");
}

} // namespace
