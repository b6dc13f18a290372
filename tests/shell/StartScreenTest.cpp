/*
 * Follows the splash from its start to the title screen: the loading bar, the dots, the stored
 * values and the fade at the end. The fixture starts the scene and keeps a pointer to the splash,
 * and the tests step to absolute times and read its parts. That pointer is used only while the
 * splash is still on screen; after the fade the tests ask for the scene name alone.
 */
#include "shell/StartScreen.h"

#include <gtest/gtest.h>

#include "game/GameApp.h"
#include "game/Navigation.h"
#include "harness/Harness.h"
#include "platform/Director.h"

namespace {

class StartScreenTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        nav::resetGlobals();
        h.acceptJavaCalls();
        AndroidJniPackage = "com/quellory/AppActivity";
        // Stored as true before the scene is built, so the false found later must have been
        // written by the run.
        h.store().setBool("rectads", true);
        h.start(StartScreen::createScene());
        splash = h.find<StartScreen>();
        // A fatal failure in SetUp keeps the test body from running, so no test goes on with a
        // null splash.
        ASSERT_NE(splash, nullptr);
    }
    void TearDown() override { nav::resetGlobals(); }

    // Steps to an absolute time since the start.
    void until(double t) { h.stepSeconds(t - h.now()); }

    harness::Harness h;
    StartScreen* splash = nullptr;
};

TEST_F(StartScreenTest, BarIsFullAt57AndTheFadeToTheTitleStartsAt58)
{
    until(2.85);
    // Half the bar at 2.85 s, half of 5.7, shows that it fills evenly.
    EXPECT_NEAR(splash->bar->getPercentage(), 50.0f, 1.0f);
    until(5.7);
    EXPECT_FLOAT_EQ(splash->bar->getPercentage(), 100.0f);
    until(5.75);
    EXPECT_FALSE(pf::Director::get().getFade().active);
    EXPECT_EQ(h.sceneName(), "StartScreen");

    until(5.8);
    ASSERT_TRUE(pf::Director::get().getFade().active);
    EXPECT_NEAR(pf::Director::get().getFade().duration, 0.5, 1e-6);
    // A fade begun at 5.8 s and lasting 0.5 s is over by about 6.3 s.
    until(6.4);
    EXPECT_EQ(h.sceneName(), "MainScreen");
}

TEST_F(StartScreenTest, TapsAndTheBackKeyChangeNothing)
{
    for (double t : {0.5, 2.0, 4.0, 5.5}) {
        until(t);
        h.tap(683.0f, 160.0f);
        h.tap(683.0f, 384.0f);
        h.drag({{100.0f, 100.0f}, {1200.0f, 700.0f}});
        h.back();
    }
    EXPECT_FALSE(pf::Director::get().hasEnded());
    EXPECT_EQ(h.sceneName(), "StartScreen");
    // The fade still has not begun at 5.75 s, so the input has not hurried the splash either.
    until(5.75);
    EXPECT_FALSE(pf::Director::get().getFade().active);
    until(6.4);
    EXPECT_EQ(h.sceneName(), "MainScreen");
}

TEST_F(StartScreenTest, ReportsItsNameOnceAndStoresRectadsFalse)
{
    until(5.7);
    EXPECT_EQ(h.argsOf("storeScreenName"), std::vector<std::string>{"StartingScreen"});
    EXPECT_EQ(h.store().getString("CLASSNAME"), "StartingScreen");
    EXPECT_FALSE(h.store().getBool("rectads"));
}

TEST_F(StartScreenTest, TheBannerIsFollowedEverySecond)
{
    // Set after the scene has started: the scale is still 1 at 0.9 s and follows just after the
    // first full second.
    h.store().setFloat("scaleRate", 0.75f);
    until(0.9);
    EXPECT_FLOAT_EQ(splash->getScaleY(), 1.0f);
    until(1.05);
    EXPECT_FLOAT_EQ(splash->getScaleY(), 0.75f);
}

TEST_F(StartScreenTest, DotsAppearOneBySecondAndVanishTogether)
{
    struct Moment {
        double t;
        int shown;
    };
    // One full round and the start of the next: all three dots are still up at 4.05 s, gone by 4.3
    // s, and the first is back by 5.3 s.
    const Moment moments[] = {{0.9, 0}, {1.2, 1}, {2.2, 2}, {3.2, 3}, {4.05, 3}, {4.3, 0}, {5.3, 1}};
    for (const Moment& m : moments) {
        until(m.t);
        int shown = 0;
        for (pf::Sprite* dot : splash->dots)
            shown += dot->getScale() > 0.5f ? 1 : 0;
        EXPECT_EQ(shown, m.shown) << "at " << m.t;
    }
}

} // namespace
