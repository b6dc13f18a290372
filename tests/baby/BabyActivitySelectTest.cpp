/*
 * Drives the baby activity menu through simulated touches: a strip wider than the 1366-unit screen
 * glides in, follows drags and opens the activity under a tap. Results are read from the globals
 * the menu shares with other scenes, mainly SceneX[2] for the saved scroll and WhichBabyLevel for
 * the pick, so these are reset around tests and between looped cases. Timing matters throughout:
 * taps count only once the glide is over, a pick changes the scene half a second later, and the
 * back button takes a full second.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "baby/BabyActivitySelect.h"
#include "game/GameApp.h"
#include "game/Navigation.h"
#include "harness/Harness.h"
#include "platform/Audio.h"

using harness::Harness;

namespace {

// The placeholder tiles are 1890 units wide each: the strip scrolls from 0 to -(3780 - 1366).
constexpr float kRightEnd = -2414.0f;
// 2414 units at 1000 a second take 2.414 s, rounded up.
constexpr float kGlideDone = 2.5f;  // the longest glide, right end to left end, at 1000 units a second
constexpr pf::Vec2 kBackButton{85, 683};

// Resets the globals on both sides of a test, so no scroll or pick leaks in from an earlier test
// or out to a later one.
struct BabyMenuTest : ::testing::Test {
    BabyMenuTest()
    {
        nav::resetGlobals();
        AndroidJniPackage = "com/quellory/AppActivity";
        Harness::acceptJavaCalls();
    }
    ~BabyMenuTest() override { nav::resetGlobals(); }

    // Opens the menu with the strip saved at `savedX` and waits for the glide.
    void open(float savedX = 0.0f)
    {
        // Set before the scene is built, because the menu takes the target of its glide from here.
        SceneX[2] = savedX;
        h.start(BabyActivitySelect::createScene());
        h.stepFrames(1);
        // Points into the running scene, so it has to be looked up again after another start.
        menu = h.find<BabyActivitySelect>();
        h.stepSeconds(kGlideDone);
    }
    float stripX() const { return menu->strip->getPositionX(); }

    Harness h;
    BabyActivitySelect* menu = nullptr;
};

TEST_F(BabyMenuTest, GlidesFromTheRightEndToTheSavedPlace)
{
    struct Case {
        float saved, glidesTo;
    };
    // The last two saved values lie outside the scroll range: -5000 is clamped to the right end at
    // -2414, and 300 to the left end at 0.
    const Case cases[] = {{0.0f, 0.0f}, {-1000.0f, -1000.0f}, {-5000.0f, kRightEnd}, {300.0f, 0.0f}};
    for (const Case& c : cases) {
        SceneX[2] = c.saved;
        h.start(BabyActivitySelect::createScene());
        h.stepFrames(1);
        menu = h.find<BabyActivitySelect>();
        // One frame has already passed, and at 1000 units a second that is about 17 units of
        // glide, hence the tolerance of 20.
        EXPECT_NEAR(stripX(), kRightEnd, 20.0f) << "starts at the right end, saved " << c.saved;
        EXPECT_EQ(SceneX[2], c.glidesTo) << "clamped and written back";
        // Distance over speed plus a little slack: for -1000 it is (-1000 + 2414) / 1000 = 1.414
        // s, and for the clamped -5000 it is no glide at all.
        h.stepSeconds((c.glidesTo - kRightEnd) / 1000.0f + 0.05f);
        EXPECT_EQ(stripX(), c.glidesTo);
        EXPECT_EQ(WhichActivity, 2);
    }
    EXPECT_EQ(menu->stripWidth, 3780.0f);
}

TEST_F(BabyMenuTest, ATapWhileTheStripGlidesIsIgnored)
{
    h.start(BabyActivitySelect::createScene());
    // After 2.3 s the strip has moved 2300 of its 2414 units and stands near -114, which is why
    // the tap takes 114 off the activity's 826.
    h.stepSeconds(2.3);  // the strip is near its left end, activity 1 under the finger
    h.tap(826 - 114, 385);
    h.stepSeconds(1.0);
    EXPECT_EQ(WhichBabyLevel, 0);
    EXPECT_TRUE(Harness::effectsStarted().empty());
}

TEST_F(BabyMenuTest, ADragScrollsWithinBoundsAndIsNotATap)
{
    open();
    // The finger lifts at 400 with the strip at -500, which is 900 on the strip and inside
    // activity 1, so only the distance moved keeps this from being a pick.
    h.drag({{900, 400}, {400, 400}}, 10);  // ends over activity 1
    EXPECT_NEAR(stripX(), -500.0f, 0.01f);
    EXPECT_NEAR(SceneX[2], -500.0f, 0.01f);
    EXPECT_EQ(menu->strip->getPositionY(), 0.0f);
    h.stepSeconds(1.0);
    EXPECT_EQ(WhichBabyLevel, 0);

    // Ten moves of 100 ask for 1000 units where only about 500 are left. A move that would cross
    // the end is dropped whole, so the gap that remains is smaller than one move.
    h.drag({{200, 400}, {1200, 420}}, 10);  // towards the left end
    EXPECT_LE(stripX(), 0.0f);
    EXPECT_GT(stripX(), -100.0f) << "halts short of the end by less than a step";
    EXPECT_EQ(menu->strip->getPositionY(), 0.0f);

    // Four drags of 1200 ask for 4800 units, well beyond the 2414 the strip can scroll.
    for (int i = 0; i < 4; ++i)
        h.drag({{1300, 400}, {100, 400}}, 12);  // far towards the right end
    EXPECT_GE(stripX(), kRightEnd);
    EXPECT_LT(stripX(), kRightEnd + 100.0f);
    EXPECT_LT(SceneX[2], kRightEnd) << "the saved x may run past the end; the next visit clamps it";
}

TEST_F(BabyMenuTest, TapToleranceIsFifteenUnits)
{
    struct Case {
        float upDx;
        bool picks;
    };
    // The limit is exclusive, and it compares where the finger went down with where it came up:
    // the detour of 40 units in between does not spoil the tap.
    for (const Case c : {Case{14.0f, true}, Case{15.0f, false}}) {
        nav::resetGlobals();
        // 826 - 143 = 683, half the screen width.
        open(-143.0f);  // activity 1 in the middle of the screen
        h.touchDown({683, 385});
        h.touchMove({683 + 40, 385});  // some dragging in between
        h.touchMove({683 + c.upDx, 385});
        h.touchUp({683 + c.upDx, 385});
        EXPECT_EQ(WhichBabyLevel, c.picks ? 1 : 0) << "moved " << c.upDx;
    }
}

TEST_F(BabyMenuTest, EachActivityOpensFromItsOwnRectangle)
{
    struct Case {
        int level;
        pf::Vec2 onStrip;
        const char* scene;
        int playTime;
        bool toPark;
    };
    // Only pick 4 leaves isBabyplaytime set, and only pick 5 sets HomeToPlayTime.
    const Case cases[] = {
        {1, {826, 385}, "WakeupView", 0, false},
        {2, {1291, 385}, "BathView", 0, false},
        {3, {1797, 387}, "BabyRoomBedCleaningActivity", 0, false},
        {4, {2312, 382}, "PlayTime_SelectScreen", 1, false},
        {5, {2816, 351}, "MotherCarDriveView", 0, true},
        {6, {3599, 360}, "BabySleepingActivitiy", 0, false},
    };
    for (const Case& c : cases) {
        nav::resetGlobals();
        isBabyplaytime = 1;  // as after play time: every other pick clears it
        // Centres the activity on x 683 as far as the strip allows. Activity 2 gives 683 - 1291 =
        // -608 and is tapped at 683; activity 6 would need -2916, is held at -2414 and is tapped
        // at 1185.
        const float saved = std::clamp(683.0f - c.onStrip.x, kRightEnd, 0.0f);
        open(saved);
        pf::Audio::get().clearCalls();
        h.tap(c.onStrip.x + saved, c.onStrip.y);
        EXPECT_EQ(WhichBabyLevel, c.level);
        EXPECT_EQ(Harness::effectsStarted(), std::vector<std::string>{"tap.mp3"});
        // The two waits, 0.4 s and then 0.15 s, fall on either side of the half second between tap
        // and scene change.
        h.stepSeconds(0.4);
        EXPECT_EQ(h.sceneName(), "BabyActivitySelect") << "opens 0.5 s after the tap";
        h.stepSeconds(0.15);
        EXPECT_EQ(isBabyplaytime, c.playTime) << c.level;
        EXPECT_EQ(HomeToPlayTime, c.toPark) << c.level;
        // A scene not built yet opens nothing; a built one must open.
        EXPECT_EQ(h.sceneName(), nav::factoryOf(c.scene) ? c.scene : "BabyActivitySelect") << "pick " << c.level;
    }
}

TEST_F(BabyMenuTest, TapsBetweenTheActivitiesDoNothing)
{
    open();
    // With the strip at 0 these points lie left of activity 1, between activities 1 and 2, and
    // above or below the row.
    for (pf::Vec2 p : {pf::Vec2{300, 385}, pf::Vec2{1060, 385}, pf::Vec2{826, 600}})
        h.tap(p);
    h.stepSeconds(1.0);
    EXPECT_EQ(WhichBabyLevel, 0);
    EXPECT_TRUE(Harness::effectsStarted().empty());
}

TEST_F(BabyMenuTest, OnePickPerHalfSecond)
{
    open();
    h.tap(826, 385);
    // Still inside the half second in which the first pick is pending.
    h.stepSeconds(0.2);
    h.tap(1291, 385);
    EXPECT_EQ(WhichBabyLevel, 1);
    EXPECT_EQ(Harness::effectsStarted().size(), 1u);
}

TEST_F(BabyMenuTest, TheFirstPickAfterInstallationShowsNoAdLaterPicksDo)
{
    IsAdFirstTime = true;
    open();
    h.tap(826, 385);
    EXPECT_FALSE(IsAdFirstTime);
    EXPECT_EQ(Harness::callsOf("showInterstitial"), 0);
    // Lets the first pick's scene change happen before the menu is built anew, since one menu
    // takes only one pick in that time.
    h.stepSeconds(0.6);
    h.start(BabyActivitySelect::createScene());
    h.stepSeconds(kGlideDone);
    h.tap(826, 385);
    EXPECT_EQ(Harness::callsOf("showInterstitial"), 1);
}

TEST_F(BabyMenuTest, BackKeyAfterAPickOpensTheSideMenuInstead)
{
    open(-143.0f);
    h.tap(683, 385);
    ASSERT_EQ(WhichBabyLevel, 1);
    // Gives the back key something to stop: this effect must be gone once the side menu is up.
    const unsigned sound = pf::Audio::get().playEffect("x.mp3", true);
    h.back();
    h.stepFrames(1);
    EXPECT_EQ(h.sceneName(), "ActivitySelect");
    EXPECT_FALSE(pf::Audio::get().isEffectActive(sound));
    h.stepSeconds(1.0);
    EXPECT_EQ(h.sceneName(), "ActivitySelect") << "the pending pick was cancelled";
}

TEST_F(BabyMenuTest, TheBackButtonJustAfterAPickComesTooLate)
{
    open(-143.0f);
    h.tap(683, 385);
    ASSERT_EQ(WhichBabyLevel, 1);
    h.stepSeconds(0.2);
    h.tap(kBackButton);  // its pulse needs a second, the pick's redirect half of one
    // Now 0.5 s after the pick but only 0.3 s into the button's pulse, so the pick wins. The
    // further second below runs past the end of that pulse, which must not change the scene again.
    h.stepSeconds(0.3);
    EXPECT_EQ(h.sceneName(), "WakeupView");
    h.stepSeconds(1.0);
    EXPECT_EQ(h.sceneName(), "WakeupView");
}

TEST_F(BabyMenuTest, ListPositionsOutsideTheSavedScrollsAreNeitherReadNorWritten)
{
    // The back button clears the scroll entry that WhichMotherActivity names, so these values
    // would index outside the array if used unchecked.
    for (int list : {-1, 100, 1000}) {
        nav::resetGlobals();
        WhichMotherActivity = list;
        open(-700.0f);
        // A marker in the entry just below index 100: it would show a write that had been clamped
        // into the array instead of skipped.
        SceneX[99] = -1.0f;
        h.tap(kBackButton);
        EXPECT_EQ(SceneX[2], 0.0f) << list;
        EXPECT_EQ(SceneX[99], -1.0f) << list;
        h.stepSeconds(1.1);
        EXPECT_EQ(h.sceneName(), "ActivitySelect") << list;
    }
}

TEST_F(BabyMenuTest, AStripNarrowerThanTheScreenStaysPut)
{
    // Two tiles of 500 make a strip of 1000, less than the 1366 of the screen, so there is no
    // range to scroll. The sizes must be set before the scene is built.
    for (const char* tile : {"BabyActivity_Bg_1.png", "BabyActivity_Bg_2.png"})
        Harness::setPictureSize(tile, 500, 768);
    h.start(BabyActivitySelect::createScene());
    menu = h.find<BabyActivitySelect>();
    EXPECT_EQ(stripX(), 0.0f) << "no right end to start from";
    h.stepFrames(1);
    EXPECT_EQ(stripX(), 0.0f);
    EXPECT_EQ(menu->strip->getNumberOfRunningActions(), 0u) << "the glide is over at once";
    h.drag({{900, 400}, {400, 400}}, 10);
    EXPECT_EQ(stripX(), 0.0f);
    h.tap(826, 385);
    EXPECT_EQ(WhichBabyLevel, 1) << "the first activity is still picked where it lies";
}

TEST_F(BabyMenuTest, BackButtonForgetsTheScrollAndOpensTheSideMenu)
{
    WhichMotherActivity = 1;
    open(-700.0f);
    SceneX[2] = -700.0f;
    SceneX[1] = -300.0f;
    h.tap(kBackButton);
    EXPECT_EQ(SceneX[1], 0.0f);
    EXPECT_EQ(SceneX[2], 0.0f);
    EXPECT_EQ(Harness::effectsStarted(), std::vector<std::string>{"Button_Click.mp3"});
    h.stepSeconds(0.3);
    h.tap(kBackButton);
    EXPECT_EQ(Harness::effectsStarted(), std::vector<std::string>{"Button_Click.mp3"}) << "it leads out once";
    // The second tap must not restart the pulse: 0.9 s after the first tap the menu is still up,
    // and at 1.1 s the side menu is open.
    h.stepSeconds(0.6);
    EXPECT_EQ(h.sceneName(), "BabyActivitySelect");
    h.stepSeconds(0.2);
    EXPECT_EQ(h.sceneName(), "ActivitySelect");
}

TEST_F(BabyMenuTest, TheScrollSurvivesAReturnToTheMenu)
{
    open();
    // 800 units in 16 moves of 50, well inside the scroll range, so no move is dropped.
    h.drag({{1200, 300}, {400, 300}}, 16);
    const float left = stripX();
    ASSERT_NEAR(left, -800.0f, 0.01f);
    // The list return of an activity builds the menu anew.
    h.start(BabyActivitySelect::createScene());
    h.stepFrames(1);
    menu = h.find<BabyActivitySelect>();
    EXPECT_NEAR(stripX(), kRightEnd, 20.0f);
    // The new menu starts from the right end again, and its glide must stop where the drag left
    // the strip.
    h.stepSeconds(kGlideDone);
    EXPECT_NEAR(stripX(), left, 0.01f);
}

} // namespace
