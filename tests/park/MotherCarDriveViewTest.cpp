/*
 * Plays the drive through the harness with taps and stepped time, then checks node, picture,
 * pointer and scene name. A test calls open(), which sets the direction through the global
 * HomeToPlayTime, then board(), which taps the mother; arrows count after that. press() runs a
 * move to its end, while a bare h.tap() leaves it running so that the test can look in the middle.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kit/Hint.h"
#include "park/MotherCarDriveView.h"
#include "platform/Sprite.h"
#include "tests/park/ParkTest.h"

using harness::Harness;
using pf::Vec2;

namespace {

constexpr Vec2 kMotherAtHome{356, 531};
constexpr Vec2 kMotherAtPark{922 + 17, 226};
constexpr Vec2 kUp{187, 279};
constexpr Vec2 kDown{187, 175};
constexpr Vec2 kLeft{130, 228};
constexpr Vec2 kRight{247, 229};
constexpr Vec2 kNowhere{683, 700};

struct DriveTest : ParkTest {
    MotherCarDriveView* open(bool toPark)
    {
        // Set before the view starts, because the view picks its start node from it: kHomeStart
        // when true, kParkStart when false.
        HomeToPlayTime = toPark;
        drive = start<MotherCarDriveView>("MotherCarDriveView");
        return drive;
    }
    void board() { h.tap(toPark() ? kMotherAtHome : kMotherAtPark); }
    bool toPark() const { return HomeToPlayTime; }
    // One press and the whole move it starts.
    void press(Vec2 arrow)
    {
        h.tap(arrow);
        // A move shows as running actions on the background. An arrow without a road starts none,
        // so the loop is skipped. The loop reads drive after each frame, so it does not suit a
        // move whose arrival replaces the scene at once.
        while (drive->background->getNumberOfRunningActions() != 0)
            h.stepFrames(1);
        h.stepFrames(1);
    }
    Vec2 car() const { return drive->car->getPosition(); }

    // Replaced by each open(), and not to be read once the scene has changed.
    MotherCarDriveView* drive = nullptr;
};

TEST_F(DriveTest, DrivesToTheParkAndOpensTheParkMenuTwoSecondsAfterArriving)
{
    open(true);
    EXPECT_EQ(Harness::argsOf("storeScreenName"), std::vector<std::string>{"MotherCardrive"});
    EXPECT_EQ(drive->currentNode, MotherCarDriveView::kHomeStart);
    EXPECT_TRUE(drive->car->isFlippedX()) << "facing right";
    EXPECT_EQ(car(), Vec2(277, 428));
    EXPECT_EQ(drive->hint->hand->getPosition(), kMotherAtHome) << "the pointer presses on the mother";

    h.tap(kRight);  // no one is in the car yet
    h.stepSeconds(0.1);
    EXPECT_EQ(drive->currentNode, MotherCarDriveView::kHomeStart);

    board();
    EXPECT_FALSE(drive->mother->isVisible());
    EXPECT_FALSE(drive->daughter->isVisible());
    EXPECT_EQ(drive->state, MotherCarDriveView::Driving);
    // The two steps bracket the one-second mark: silence at 0.9 s, the spoken line and the moved
    // pointer by 1.1 s.
    h.stepSeconds(0.9);
    EXPECT_TRUE(spoken().empty());
    h.stepSeconds(0.2);
    EXPECT_EQ(spoken(), std::vector<std::string>{"Top Joystick Arrows to more the Car"});
    EXPECT_EQ(drive->hint->hand->getPosition(), drive->zones[3]->getPosition()) << "then on the right arrow";

    for (Vec2 arrow : {kRight, kDown, kDown, kRight})
        press(arrow);
    EXPECT_EQ(drive->currentNode, MotherCarDriveView::kPark);
    // The last arrow was right, which shows the mirrored side picture while driving, so this look
    // must come from the arrival.
    EXPECT_EQ(Harness::pictureOf(drive->car), "MotherCarView_Car_Back_1.png");
    EXPECT_FALSE(drive->car->isFlippedX());
    h.stepSeconds(1.9);
    EXPECT_EQ(h.sceneName(), "MotherCarDriveView");
    h.stepSeconds(0.2);
    EXPECT_EQ(h.sceneName(), "ParkLevelScreen");
    EXPECT_EQ(Harness::callsOf("storeScreenName"), 2);
}

TEST_F(DriveTest, DrivesHomeToTheBabyMenuAtOnce)
{
    open(false);
    EXPECT_EQ(drive->currentNode, MotherCarDriveView::kParkStart);
    EXPECT_FALSE(drive->car->isFlippedX());
    EXPECT_EQ(drive->mother->getPosition(), kMotherAtPark);
    EXPECT_EQ(drive->daughter->getPosition(), Vec2(922 - 17, 226));
    board();
    h.stepSeconds(1.1);
    EXPECT_EQ(drive->hint->hand->getPosition(), drive->zones[2]->getPosition()) << "the left arrow";
    for (Vec2 arrow : {kLeft, kUp, kUp})
        press(arrow);
    EXPECT_EQ(drive->currentNode, 1);
    // Not press(), which would go on reading drive after the home node has replaced the scene.
    // This section takes 2.02 s, so the drive still shows at 2.0 s and is gone by 2.1 s.
    h.tap(kLeft);
    h.stepSeconds(2.0);
    EXPECT_EQ(h.sceneName(), "MotherCarDriveView");
    h.stepSeconds(0.1);
    EXPECT_EQ(h.sceneName(), "BabyActivitySelect");
}

TEST_F(DriveTest, EachStartLeavesByOneArrowOnly)
{
    struct Case {
        bool toPark;
        Vec2 way;
        int next;
    };
    for (const Case c : {Case{true, kRight, 1}, Case{false, kLeft, 6}}) {
        open(c.toPark);
        board();
        const int start = drive->currentNode;
        const Vec2 at = car();
        for (Vec2 arrow : {kUp, kDown, kLeft, kRight}) {
            if (arrow == c.way)
                continue;
            // A refused arrow starts no action, so press() returns after its one closing frame.
            press(arrow);
            EXPECT_EQ(drive->currentNode, start);
            EXPECT_EQ(car(), at);
        }
        press(c.way);
        EXPECT_EQ(drive->currentNode, c.next) << (c.toPark ? "home start" : "park start");
    }
}

TEST_F(DriveTest, APressWithoutARoadLeavesTheCarAsItWasAndTheNextPressIsTakenAtOnce)
{
    open(true);
    board();
    press(kRight);
    press(kRight);
    ASSERT_EQ(drive->currentNode, 2);
    const std::string look = Harness::pictureOf(drive->car);
    const bool mirrored = drive->car->isFlippedX();
    h.tap(kDown);
    h.stepFrames(2);
    EXPECT_EQ(drive->currentNode, 2);
    EXPECT_EQ(Harness::pictureOf(drive->car), look);
    EXPECT_EQ(drive->car->isFlippedX(), mirrored);
    h.tap(kUp);
    // No frame is stepped after the tap: node and picture change when the press is taken, not on
    // arrival.
    EXPECT_EQ(drive->currentNode, 14);
    EXPECT_EQ(Harness::pictureOf(drive->car), "MotherCarView_Car_Back_1.png");
}

TEST_F(DriveTest, AMoveTakesItsDistanceAlongThePressedAxisAtAHundredUnitsASecond)
{
    struct Case {
        bool toPark;
        std::vector<Vec2> before;
        Vec2 arrow;
        double seconds;
    };
    // In the first case the car goes from x 277 to 425, so 148 units take 1.48 s; the 7 units it
    // also climbs, from y 428 to 435, add no time.
    const Case cases[] = {
        {true, {}, kRight, 1.48},
        {true, {kRight}, kLeft, 2.02},
        {false, {}, kLeft, 5.1},
    };
    for (const Case& c : cases) {
        open(c.toPark);
        board();
        for (Vec2 arrow : c.before)
            press(arrow);
        h.tap(c.arrow);
        const double began = h.now();
        while (drive->background->getNumberOfRunningActions() != 0)
            h.stepFrames(1);
        EXPECT_NEAR(h.now() - began, c.seconds, 1.5 / 60.0);
    }
}

TEST_F(DriveTest, PressesDuringAMoveAreIgnored)
{
    open(true);
    board();
    h.tap(kRight);
    h.stepSeconds(0.5);
    // The move lasts 1.48 s, so both presses fall inside it. At 1.6 s the car still stands at node
    // 1, so neither press was kept for later.
    h.tap(kDown);
    h.tap(kUp);
    EXPECT_EQ(drive->currentNode, 1);
    h.stepSeconds(1.1);
    EXPECT_EQ(car(), Vec2(425, 435));
}

TEST_F(DriveTest, TheCarLooksTheWayItDrives)
{
    struct Case {
        Vec2 arrow;
        const char* picture;
        bool mirrored, wheels;
    };
    open(true);
    board();
    press(kRight);  // node 1: every arrow has a road
    // The rows form one trip, so their order matters: each starts where the one before ended. Node
    // 13 is the home node, which does not end a drive to the park.
    const Case cases[] = {
        {kUp, "MotherCarView_Car_Back_1.png", false, false},     // to 8
        {kDown, "MotherCarView_Car_Front_1.png", false, false},  // back to 1
        {kLeft, "MotherCarView_Car.png", false, true},           // to 13
        {kRight, "MotherCarView_Car.png", true, true},           // back to 1
    };
    for (const Case& c : cases) {
        h.tap(c.arrow);
        EXPECT_EQ(Harness::pictureOf(drive->car), c.picture);
        EXPECT_EQ(drive->car->isFlippedX(), c.mirrored);
        EXPECT_EQ(drive->wheels[0]->isVisible(), c.wheels);
        EXPECT_EQ(drive->wheels[0]->getNumberOfRunningActions() != 0, c.wheels) << "the wheels turn";
        while (drive->background->getNumberOfRunningActions() != 0)
            h.stepFrames(1);
        h.stepFrames(1);
        EXPECT_EQ(drive->wheels[0]->getNumberOfRunningActions(), 0u) << "and stop on arrival";
    }
}

TEST_F(DriveTest, PassingTheOtherEndDoesNotEndTheDrive)
{
    open(true);
    board();
    press(kRight);
    press(kLeft);
    ASSERT_EQ(drive->currentNode, MotherCarDriveView::kHome);
    // Longer than the two-second wait at the park, so a delayed change of scene would show too.
    h.stepSeconds(3);
    EXPECT_EQ(h.sceneName(), "MotherCarDriveView");

    open(false);
    board();
    press(kLeft);
    press(kRight);
    ASSERT_EQ(drive->currentNode, MotherCarDriveView::kPark);
    h.stepSeconds(3);
    EXPECT_EQ(h.sceneName(), "MotherCarDriveView");
}

TEST_F(DriveTest, TheFirstTouchWhileDrivingRemovesThePointerWhereverItLands)
{
    open(true);
    board();
    h.stepSeconds(0.1);
    // Removing the pointer means putting it far off to the right, hence the test on x.
    ASSERT_FALSE(drive->hint->hand->getPositionX() > 10000.0f);
    h.tap(kNowhere);
    EXPECT_GT(drive->hint->hand->getPositionX(), 10000.0f);
    EXPECT_EQ(drive->currentNode, MotherCarDriveView::kHomeStart);
}

TEST_F(DriveTest, APressWhileParkingStillMovesTheCarAndTheParkOpensOnce)
{
    open(true);
    board();
    for (Vec2 arrow : {kRight, kDown, kDown, kRight})
        press(arrow);
    // Counted from the first arrival, the car leaves at 0.5 s, turns back at 1.4 s and the menu is
    // open by 2.4 s, so leaving the park node does not cancel the two-second wait.
    h.stepSeconds(0.5);
    h.tap(kUp);  // to node 4, 0.82 s
    EXPECT_EQ(drive->currentNode, 4);
    h.stepSeconds(0.9);
    h.tap(kDown);  // back to the park node while the family still gets out
    EXPECT_EQ(drive->currentNode, MotherCarDriveView::kPark);
    h.stepSeconds(1.0);
    EXPECT_EQ(h.sceneName(), "ParkLevelScreen");
    pf::Scene* park = h.scene();
    // A second wait begun by the return, at about 2.2 s, would end near 4.2 s; this step reaches
    // 5.4 s.
    h.stepSeconds(3.0);
    EXPECT_EQ(h.scene(), park) << "opened once";
    EXPECT_EQ(Harness::callsOf("storeScreenName"), 2);
}

TEST_F(DriveTest, NothingAnswersWhileAPopupCoversTheScreen)
{
    open(true);
    isExitShow = true;
    board();
    EXPECT_TRUE(drive->mother->isVisible());
    // Lifted so that the mother can be boarded; otherwise the arrow below would be refused for the
    // empty car and not for the popup.
    isExitShow = false;
    board();
    isExitShow = true;
    h.tap(kRight);
    EXPECT_EQ(drive->currentNode, MotherCarDriveView::kHomeStart);
}

} // namespace
