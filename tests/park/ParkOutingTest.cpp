/*
 * Plays one whole outing across scenes: baby menu, drive to the park, swing, slide, and the drive
 * home. State passes between the scenes through globals such as HomeToPlayTime, WhichParkLevel and
 * isParkGames, so the steps depend on their order. Scenes are replaced along the way, so the
 * helpers look the current one up by type instead of keeping a pointer.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kit/RideFrame.h"
#include "park/MotherCarDriveView.h"
#include "park/ParkLevelScreen.h"
#include "platform/Layer.h"
#include "tests/park/ParkTest.h"
#include "tests/support/SceneTest.h"

using harness::Harness;
using pf::Vec2;

namespace {

constexpr Vec2 kUp{187, 279};
constexpr Vec2 kDown{187, 175};
constexpr Vec2 kLeft{130, 228};
constexpr Vec2 kRight{247, 229};

struct OutingTest : ParkTest {
    void press(Vec2 arrow)
    {
        h.tap(arrow);
        h.stepSeconds(0.1);
        // The last section ends the drive: look the scene up again after every frame.
        for (auto* drive = h.find<MotherCarDriveView>(); drive && drive->background->getNumberOfRunningActions() != 0;
             drive = h.find<MotherCarDriveView>())
            h.stepFrames(1);
        h.stepFrames(1);
    }
    void drive(Vec2 mother, std::initializer_list<Vec2> arrows)
    {
        // A failed ASSERT leaves this helper but not the test that called it.
        ASSERT_EQ(h.sceneName(), "MotherCarDriveView");
        h.tap(mother);
        // Long enough for the spoken hint, which comes about a second after boarding; the count at
        // the end of the test relies on it.
        h.stepSeconds(1.1);
        for (Vec2 arrow : arrows)
            press(arrow);
    }
    // A two-character ride: both characters seated, then every push.
    void playRide(Vec2 firstFrom, Vec2 firstTo, Vec2 secondFrom, Vec2 secondTo, int pushes, double perPush)
    {
        h.drag({firstFrom, firstTo});
        h.stepSeconds(0.6);
        h.drag({secondFrom, secondTo});
        h.stepSeconds(0.6);
        for (int n = 0; n < pushes; ++n) {
            h.tap(195, 245);
            h.stepSeconds(perPush);
        }
    }
    // Valid only while the park menu is showing, because the result of find() is used unchecked.
    float stripX() { return h.find<ParkLevelScreen>()->strip->getPositionX(); }
};

TEST_F(OutingTest, FromTheBabyMenuToTheParkARideOrTwoAndHomeAgain)
{
    WhichActivity = 2;
    isBabyActivity = true;
    SceneX[2] = -2116.0f;  // the baby's menu scrolled to its car drive
    h.start(nav::createByName("BabyActivitySelect"));
    h.stepSeconds(2.6);
    // The car drive sits at 2816 on the baby's strip, which puts it at x 700 on the screen with
    // this scroll.
    h.tap(2816 - 2116, 351);
    h.stepSeconds(0.6);
    EXPECT_TRUE(HomeToPlayTime);
    EXPECT_EQ(WhichBabyLevel, 5);

    drive({356, 531}, {kRight, kDown, kDown, kRight});
    h.stepSeconds(2.1);
    ASSERT_EQ(h.sceneName(), "ParkLevelScreen");

    // The swing at the strip's left end.
    h.tap(1035, 190);
    h.stepSeconds(0.6);
    ASSERT_EQ(h.sceneName(), "ParkMinigame_Hichko");
    EXPECT_EQ(WhichParkLevel, 6);
    playRide({139, 402}, {1079, 392}, {288, 309}, {648, 297}, 30, 3.2);
    auto* swing = h.find<kit::RideFrame>();
    EXPECT_EQ(swing->pushCount, 30);
    h.stepSeconds(1.0);
    ASSERT_TRUE(popupOpen(swing->panel));
    h.tap(kListButton);
    h.stepSeconds(0.3);
    ASSERT_EQ(h.sceneName(), "ParkLevelScreen");
    EXPECT_TRUE(isParkGames);

    // The slide, once the strip has been dragged to it.
    for (int i = 0; i < 3 && stripX() > -400.0f; ++i)
        h.drag({{1300, 400}, {500, 400}}, 20);
    const float x = stripX();
    ASSERT_LT(x, -300.0f);
    h.tap(1417 + x, 203);
    h.stepSeconds(0.6);
    ASSERT_EQ(h.sceneName(), "ParkMiniGame_SlideView");
    EXPECT_EQ(WhichParkLevel, 8);
    // Unlike on the swing, the drag is repeated before every push, so a round is one drag and one
    // tap.
    for (int n = 0; n < 20; ++n) {
        h.drag({{476, 258}, {1175, 346}});
        h.stepSeconds(0.8);
        h.tap(195, 257);
        h.stepSeconds(3.8);
    }
    auto* slide = h.find<kit::RideFrame>();
    EXPECT_EQ(slide->pushCount, 20);
    h.stepSeconds(1.5);
    ASSERT_TRUE(popupOpen(slide->panel));
    h.tap(kListButton);
    h.stepSeconds(0.3);
    ASSERT_EQ(h.sceneName(), "ParkLevelScreen");
    EXPECT_EQ(stripX(), 0.0f) << "the park starts at its left end on every visit";

    // Home.
    h.tap(75, 680);
    h.stepFrames(1);
    EXPECT_FALSE(HomeToPlayTime);
    EXPECT_FALSE(isParkGames);
    drive({922 + 17, 226}, {kLeft, kUp, kUp, kLeft});
    // Home has no two-second wait, unlike the park, so a short step is enough.
    h.stepSeconds(0.1);
    EXPECT_EQ(h.sceneName(), "BabyActivitySelect");
    EXPECT_EQ(countOf(spoken(), "Top Joystick Arrows to more the Car"), 2);
}

} // namespace
