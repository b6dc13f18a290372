/*
 * Plays the side menu through taps, time steps and the back key, and checks the navigation
 * globals, the started effects and the running scene. The fixture hands each test a menu that has
 * already run one frame. WhichActivity and the tap sound are checked right after a tap, the side
 * flags and the next scene only after the delay, so the tests step to just before and just after
 * that moment.
 */
#include <gtest/gtest.h>

#include "game/GameApp.h"
#include "game/Navigation.h"
#include "harness/Harness.h"
#include "platform/Audio.h"
#include "shell/ActivitySelect.h"

using harness::Harness;

namespace {

constexpr pf::Vec2 kMotherArea{395, 342};
constexpr pf::Vec2 kBabyArea{1084, 368};
constexpr pf::Vec2 kBackButton{85, 683};

// SceneX gets non-zero values before the scene is built, so the zeros the first test finds must
// have been written since. The globals outlive a test, hence the reset at both ends.
struct ActivitySelectTest : ::testing::Test {
    ActivitySelectTest()
    {
        nav::resetGlobals();
        AndroidJniPackage = "com/quellory/AppActivity";
        Harness::acceptJavaCalls();
        SceneX[1] = -500.0f;
        SceneX[2] = -900.0f;
        h.start(ActivitySelect::createScene());
        h.stepFrames(1);
    }
    ~ActivitySelectTest() override { nav::resetGlobals(); }
    Harness h;
};

TEST_F(ActivitySelectTest, EnteringResetsBothLevelStripsAndReportsItsName)
{
    EXPECT_EQ(SceneX[1], 0.0f);
    EXPECT_EQ(SceneX[2], 0.0f);
    EXPECT_EQ(Harness::argsOf("storeScreenName"), std::vector<std::string>{"ActivitySelect"});
}

TEST_F(ActivitySelectTest, BabyAreaChoosesTheBabySideAndOpensItsMenuHalfASecondLater)
{
    // The other side's flag is set first, so the test sees the choice clear it as well as set its
    // own.
    isMotherActivity = true;
    h.tap(kBabyArea);
    EXPECT_EQ(WhichActivity, 2);
    EXPECT_EQ(Harness::effectsStarted(), std::vector<std::string>{"tap.mp3"});
    h.stepSeconds(0.4);
    EXPECT_EQ(h.sceneName(), "ActivitySelect");
    h.stepSeconds(0.15);
    EXPECT_EQ(h.sceneName(), "BabyActivitySelect");
    EXPECT_TRUE(isBabyActivity);
    EXPECT_FALSE(isMotherActivity);
}

TEST_F(ActivitySelectTest, MotherAreaChoosesTheMotherSide)
{
    isBabyActivity = true;
    h.tap(kMotherArea);
    EXPECT_EQ(WhichActivity, 1);
    h.stepSeconds(0.6);
    EXPECT_TRUE(isMotherActivity);
    EXPECT_FALSE(isBabyActivity);
}

TEST_F(ActivitySelectTest, ASecondTapWithinTheBusyTimeCountsForNothing)
{
    h.tap(kMotherArea);
    // At 0.2 s the first choice is still pending; the second tap must neither turn WhichActivity
    // into 2 nor start another effect.
    h.stepSeconds(0.2);
    h.tap(kBabyArea);
    EXPECT_EQ(WhichActivity, 1);
    EXPECT_EQ(Harness::effectsStarted().size(), 1u);
}

TEST_F(ActivitySelectTest, TapsOutsideTheAreasDoNothing)
{
    for (pf::Vec2 p : {pf::Vec2{700, 350}, pf::Vec2{395, 100}, pf::Vec2{1084, 600}})
        h.tap(p);
    h.stepSeconds(1.0);
    // WhichActivity is 1 without a choice too, so the empty effects list and the unchanged scene
    // carry the proof here.
    EXPECT_EQ(WhichActivity, 1);
    EXPECT_TRUE(Harness::effectsStarted().empty());
    EXPECT_EQ(h.sceneName(), "ActivitySelect");
}

TEST_F(ActivitySelectTest, BackButtonReturnsToTheTitleAfterItsPulse)
{
    h.tap(kBackButton);
    EXPECT_EQ(Harness::effectsStarted(), std::vector<std::string>{"Button_Click.mp3"});
    h.stepSeconds(0.9);
    EXPECT_EQ(h.sceneName(), "ActivitySelect");
    h.stepSeconds(0.2);
    EXPECT_EQ(h.sceneName(), "MainScreen");
}

TEST_F(ActivitySelectTest, BackKeyStopsTheSoundsAndReturnsAtOnceCancellingAPendingChoice)
{
    h.tap(kBabyArea);
    const unsigned sound = pf::Audio::get().playEffect("x.mp3", true);
    h.back();
    h.stepFrames(1);
    EXPECT_EQ(h.sceneName(), "MainScreen");
    EXPECT_FALSE(pf::Audio::get().isEffectActive(sound));
    // Well past the half second, the baby menu has not opened and its flag is still false, so the
    // pending choice is gone.
    h.stepSeconds(1.0);
    EXPECT_EQ(h.sceneName(), "MainScreen");
    EXPECT_FALSE(isBabyActivity);
}

TEST_F(ActivitySelectTest, AnEmptySetOfTouchesChoosesNothing)
{
    ActivitySelect* menu = h.find<ActivitySelect>();
    // Called directly because the case is a touch event that carries no touch at all.
    menu->onTouchesBegan({}, nullptr);
    h.stepSeconds(1.0);
    EXPECT_EQ(h.sceneName(), "ActivitySelect");
    EXPECT_TRUE(Harness::effectsStarted().empty());
}

} // namespace
