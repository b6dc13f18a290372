/*
 * Tests the two menus on the mother's side: the one with the breakfast and chores cards, and the
 * scrolling strip of nine chores behind the second card. Taps go in through the harness, and the
 * checks follow the scene name, the recorded sounds and Java calls, and the global navigation
 * variables that carry choices from scene to scene. Most taps open their scene only after a delay,
 * so tests look shortly before and shortly after it. The strip's scroll is kept in SceneX[1],
 * which is read when the strip opens, so it must be set before the scene is created.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/GameApp.h"
#include "game/Navigation.h"
#include "harness/Harness.h"
#include "kit/MenuStrip.h"
#include "platform/Audio.h"
#include "platform/Director.h"
#include "rooms/MotherActivitySelect.h"
#include "rooms/Motherlevelselect.h"
#include "shell/ActivitySelect.h"
#include "tests/support/SceneTest.h"

using harness::Harness;
using pf::Vec2;

namespace {

constexpr Vec2 kBackButton{85, 683};
constexpr Vec2 kBreakfastCard{395, 342};
constexpr Vec2 kChoresCard{1084, 368};
// The same point as kBreakfastCard, but tapped on the side menu, which is another scene.
constexpr Vec2 kSideMother{395, 342};

// Three placeholder tiles of 1890: the strip scrolls from 0 to -(5670 - 1366).
constexpr float kRightEnd = -4304.0f;
// The strip glides at 1000 units a second, so the full 4304 units take 4.304 s; the rest is
// margin.
constexpr float kLongestGlide = 4.4f;

// The chores' rectangles on the strip, chore 1 first.
constexpr pf::Rect kChoreRects[] = {
    {686, 251, 322, 256},  {1115, 242, 362, 254}, {1605, 250, 348, 261},
    {2064, 250, 366, 260}, {2559, 254, 362, 260}, {3032, 234, 381, 272},
    {3538, 254, 324, 258}, {3997, 170, 421, 318}, {4656, 194, 568, 242},
};

// --- the mother's menu

struct MotherMenuTest : SceneTest<MotherActivitySelect> {
    MotherMenuTest() { h.stepFrames(1); }
};

TEST_F(MotherMenuTest, TheSideChoiceOpensTheMenuWhichReportsItselfAndClearsTheChainFlags)
{
    // Both flags are raised first, so that finding them false afterwards proves the menu cleared
    // them.
    isCookingView = true;
    isClothview = true;
    h.start(ActivitySelect::createScene());
    h.stepFrames(1);
    h.tap(kSideMother);
    h.stepSeconds(0.6);
    EXPECT_EQ(h.sceneName(), "MotherActivitySelect");
    EXPECT_TRUE(isMotherActivity);
    EXPECT_FALSE(isCookingView);
    EXPECT_FALSE(isClothview);
    EXPECT_EQ(Harness::argsOf("storeScreenName").back(), "MotherActivitySelect");
    // The fallback passed is true, so false can only come from a stored value.
    EXPECT_FALSE(Harness::store().getBool("rectads", true));
    EXPECT_TRUE(spoken().empty()) << "a menu speaks nothing";
}

TEST_F(MotherMenuTest, EachCardSetsItsBranchAndOpensItHalfASecondLater)
{
    struct Case {
        Vec2 at;
        int activity;
        bool cooking;
        const char* opens;
    };
    const Case cases[] = {
        {kChoresCard, 2, false, "Motherlevelselect"},
        {kBreakfastCard, 1, true, "BreakfastSelection"},
    };
    for (const Case& c : cases) {
        nav::resetGlobals();
        // Raised again for each case, because both cards must lower it. isCookingView has been
        // reset and may come up only with the breakfast card.
        isClothview = true;
        h.start(MotherActivitySelect::createScene());
        h.stepFrames(1);
        pf::Audio::get().clearCalls();
        h.tap(c.at);
        EXPECT_EQ(WhichMotherActivity, c.activity);
        EXPECT_EQ(Harness::effectsStarted(), std::vector<std::string>{"tap.mp3"});
        h.stepSeconds(0.45);
        // At 0.45 s the menu is still there and at 0.55 s the new scene is, which brackets the
        // half second.
        EXPECT_EQ(h.sceneName(), "MotherActivitySelect");
        h.stepSeconds(0.1);
        EXPECT_EQ(isCookingView, c.cooking) << c.opens;
        EXPECT_FALSE(isClothview) << c.opens;
        EXPECT_EQ(h.sceneName(), c.opens);
    }
}

// The second card is tapped 0.3 s after the first, before the first has opened its scene. It must
// change neither the branch nor the sounds nor the cooking flag.
TEST_F(MotherMenuTest, ASecondCardTapWithinTheBusyTimeCountsForNothing)
{
    h.tap(kChoresCard);
    h.stepSeconds(0.3);
    h.tap(kBreakfastCard);
    EXPECT_EQ(WhichMotherActivity, 2);
    EXPECT_EQ(Harness::effectsStarted().size(), 1u);
    h.stepSeconds(0.3);
    EXPECT_EQ(h.sceneName(), "Motherlevelselect");
    EXPECT_FALSE(isCookingView);
}

TEST_F(MotherMenuTest, TapsOutsideTheCardsAndWhileLoadingDoNothing)
{
    for (Vec2 p : {Vec2{700, 600}, Vec2{740, 300}, Vec2{1300, 100}})
        h.tap(p);
    isLoadingScreen = true;
    h.tap(kChoresCard);
    h.tap(kBackButton);
    // Longer than the delay of the cards and of the back button, so a tap that was accepted late
    // would still show.
    h.stepSeconds(1.2);
    EXPECT_EQ(WhichMotherActivity, 0);
    EXPECT_TRUE(Harness::effectsStarted().empty());
    EXPECT_EQ(h.sceneName(), "MotherActivitySelect");
}

TEST_F(MotherMenuTest, TheBackButtonPulsesOnceAndOpensTheSideMenu)
{
    h.tap(kBackButton);
    h.stepSeconds(0.3);
    h.tap(kBackButton);  // a child taps twice
    EXPECT_EQ(Harness::effectsStarted(), std::vector<std::string>{"Button_Click.mp3"});
    // Checks at 0.9 and 1.1 s after the first tap. The second tap at 0.3 s must not restart the
    // wait, or the side menu would not be open by 1.1 s.
    h.stepSeconds(0.6);
    EXPECT_EQ(h.sceneName(), "MotherActivitySelect");
    h.stepSeconds(0.2);
    EXPECT_EQ(h.sceneName(), "ActivitySelect");
}

TEST_F(MotherMenuTest, TheBackKeyCancelsAPendingCardAndOpensTheSideMenu)
{
    h.tap(kChoresCard);
    // An effect of the test's own, started only to see that the back key stops whatever is
    // playing. Unlike the back button, the key changes the scene within one frame.
    const unsigned sound = pf::Audio::get().playEffect("x.mp3", true);
    h.back();
    h.stepFrames(1);
    EXPECT_EQ(h.sceneName(), "ActivitySelect");
    EXPECT_FALSE(pf::Audio::get().isEffectActive(sound));
    h.stepSeconds(1.0);
    EXPECT_EQ(h.sceneName(), "ActivitySelect") << "the pending redirect died with the menu";
}

// --- the chores strip

struct ChoresStripTest : ::testing::Test {
    // The strip is opened directly, so the globals that the menus before it would have set are
    // filled in here. h is a member and exists before this body runs, and it still exists while
    // the destructor's body resets the globals.
    ChoresStripTest()
    {
        nav::resetGlobals();
        AndroidJniPackage = "com/quellory/care/AppActivity";
        Harness::acceptJavaCalls();
        isMotherActivity = true;
        WhichActivity = 1;
        WhichMotherActivity = 2;
    }
    ~ChoresStripTest() override { nav::resetGlobals(); }

    // Opens the strip with `savedX` kept and waits for the glide.
    void open(float savedX = 0.0f)
    {
        // Must come before createScene, since the scene takes its starting place from this value
        // and writes the clamped one back.
        SceneX[1] = savedX;
        h.start(Motherlevelselect::createScene());
        h.stepFrames(1);
        strip = h.find<Motherlevelselect>();
        h.stepSeconds(kLongestGlide);
    }
    // Zero at the left end and negative further right. A point of the strip is seen on the screen
    // at its own x plus this value.
    float stripX() const { return strip->strip->getPositionX(); }
    static Vec2 centreOf(const pf::Rect& r) { return {r.midX(), r.midY()}; }
    // The saved x that puts a point of the strip in the middle of the screen.
    static float centring(Vec2 onStrip) { return std::clamp(683.0f - onStrip.x, kRightEnd, 0.0f); }

    Harness h;
    Motherlevelselect* strip = nullptr;
};

TEST_F(ChoresStripTest, GlidesFromTheRightEndToTheSavedPlace)
{
    struct Case {
        float saved, glidesTo;
    };
    // The last two cases lie beyond the ends: -9000 becomes -4304 and 250 becomes 0.
    const Case cases[] = {{0.0f, 0.0f}, {-2000.0f, -2000.0f}, {-9000.0f, kRightEnd}, {250.0f, 0.0f}};
    for (const Case& c : cases) {
        SceneX[1] = c.saved;
        h.start(Motherlevelselect::createScene());
        h.stepFrames(1);
        strip = h.find<Motherlevelselect>();
        // One frame has already run, so the strip may have left the end by a few units; at 60
        // frames a second that is about 17.
        EXPECT_NEAR(stripX(), kRightEnd, 20.0f) << "starts at the right end, saved " << c.saved;
        EXPECT_EQ(SceneX[1], c.glidesTo) << "clamped and written back";
        // The distance at 1000 units a second plus a small margin: 2.354 s for -2000, and only the
        // margin for -9000, which has nowhere to glide.
        h.stepSeconds((c.glidesTo - kRightEnd) / 1000.0f + 0.05f);
        EXPECT_EQ(stripX(), c.glidesTo);
    }
    EXPECT_EQ(strip->menuStrip.width, 5670.0f);
    EXPECT_GE(strip->menuStrip.width, kChoreRects[8].maxX()) << "chore 9 lies on the strip";
    EXPECT_EQ(Harness::argsOf("storeScreenName").back(), "MotherLevelselect");
}

TEST_F(ChoresStripTest, TapsAndDragsDuringTheGlideAreRefusedButTheDragIsSaved)
{
    SceneX[1] = 0.0f;
    h.start(Motherlevelselect::createScene());
    h.stepSeconds(1.0);
    strip = h.find<Motherlevelselect>();
    // Taken about one second into the glide, when the strip is still far from its goal at 0.
    const float during = stripX();
    h.tap(683, 380);
    h.drag({{900, 380}, {600, 380}}, 6);
    h.stepSeconds(5.0);
    EXPECT_EQ(WhichMotherChroesLevel, 0);
    EXPECT_TRUE(Harness::effectsStarted().empty());
    EXPECT_EQ(stripX(), 0.0f) << "the glide went on to its end";
    // SceneX[1] was 0 when the glide began. A value left of the strip's place at that moment can
    // only have come from the drag.
    EXPECT_LT(SceneX[1], during) << "the refused drag overwrote the saved x";
}

TEST_F(ChoresStripTest, ADragScrollsWithinBoundsAndAMoveAcrossAnEndIsRefusedWhole)
{
    open();
    h.drag({{1000, 400}, {400, 400}}, 10);
    EXPECT_NEAR(stripX(), -600.0f, 0.01f);
    EXPECT_NEAR(SceneX[1], -600.0f, 0.01f);
    EXPECT_EQ(strip->strip->getPositionY(), 0.0f);
    EXPECT_EQ(WhichMotherChroesLevel, 0) << "a drag is no tap";

    h.drag({{200, 400}, {1000, 430}}, 4);  // 200 units a move, the last one crosses the left end
    // Starting at -600, the moves lead to -400, -200 and 0. The fourth asks for 200, so the strip
    // stays at 0 instead of being clamped on the way, yet SceneX[1] takes the 200.
    EXPECT_NEAR(stripX(), 0.0f, 0.01f);
    EXPECT_NEAR(SceneX[1], 200.0f, 0.01f) << "the refused value is kept";
    EXPECT_EQ(strip->strip->getPositionY(), 0.0f);

    open(SceneX[1]);
    EXPECT_EQ(stripX(), 0.0f) << "the next visit clamps it";
}

TEST_F(ChoresStripTest, TapToleranceIsFifteenUnits)
{
    struct Case {
        float upDx;
        bool picks;
    };
    const Vec2 chore4 = centreOf(kChoreRects[3]);
    for (const Case c : {Case{14.9f, true}, Case{15.0f, false}}) {
        nav::resetGlobals();
        open(centring(chore4));
        const Vec2 at{683, chore4.y};
        h.touchDown(at);
        // The finger strays 40 units and comes back, yet the first case still picks. What counts
        // is the distance between touch and release, and 15.0 itself is already too far.
        h.touchMove(at + Vec2(40, 0));
        h.touchUp(at + Vec2(c.upDx, 0));
        EXPECT_EQ(WhichMotherChroesLevel, c.picks ? 4 : 0) << "moved " << c.upDx;
    }
}

// Every pick stores its chore, asks for an ad and opens the scene that the
// replay route would open for it.
TEST_F(ChoresStripTest, EveryChoreOpensItsSceneFromItsRectangle)
{
    const char* scenes[] = {"KidsRoomCleaning", "LivingRoomCleaning", "MotherRoomCleaning",
                            "BathRoomCleaning", "ExtraRoomCleaning", "KitchenCleaining",
                            "WashingMachineClothCleaning", "Garagecleaning", "SwimmingPoolClean"};
    // Rectangles and scene names are both indexed from 0 and must cover kChoreCount entries; the
    // stored chore number is i + 1.
    for (int i = 0; i < Motherlevelselect::kChoreCount; ++i) {
        SCOPED_TRACE(scenes[i]);
        nav::resetGlobals();
        AndroidJniPackage = "com/quellory/care/AppActivity";
        isMotherActivity = true;
        WhichMotherActivity = 2;
        // Raised for each chore to show which ones touch it: only the seventh, the washing
        // machine, swaps it for isClothview, and the others leave it as it is.
        isCookingView = true;
        const Vec2 onStrip = centreOf(kChoreRects[i]);
        open(centring(onStrip));
        pf::Audio::get().clearCalls();
        // The harness keeps counting over the whole loop, so each pick is measured against the
        // count just before it.
        const int adsBefore = Harness::callsOf("showInterstitial");
        h.tap(onStrip.x + stripX(), onStrip.y);
        EXPECT_EQ(WhichMotherChroesLevel, i + 1);
        EXPECT_EQ(Harness::effectsStarted(), std::vector<std::string>{"tap.mp3"});
        EXPECT_EQ(Harness::callsOf("showInterstitial"), adsBefore + 1);
        ASSERT_NE(nav::replayTarget(), nullptr);
        EXPECT_STREQ(nav::replayTarget()->scene, scenes[i]) << "the replay route reopens the same chore";
        h.stepSeconds(0.45);
        EXPECT_EQ(h.sceneName(), "Motherlevelselect");
        h.stepSeconds(0.1);
        EXPECT_EQ(isClothview, i == 6);
        EXPECT_EQ(isCookingView, i != 6);
        EXPECT_EQ(h.sceneName(), scenes[i]);
    }
}

TEST_F(ChoresStripTest, TapsBetweenTheChoresDoNothing)
{
    open();
    // With the strip at 0, these points lie left of chore 1, in the gap between 1008 and 1115, and
    // above and below chore 1, whose rectangle spans 251 to 507 in height.
    for (Vec2 p : {Vec2{300, 380}, Vec2{1060, 380}, Vec2{846, 650}, Vec2{846, 200}})
        h.tap(p);
    h.stepSeconds(1.0);
    EXPECT_EQ(WhichMotherChroesLevel, 0);
    EXPECT_TRUE(Harness::effectsStarted().empty());
}

TEST_F(ChoresStripTest, OnePickPerHalfSecondAndNoAdOnTheFirstPickAfterInstallation)
{
    IsAdFirstTime = true;
    open();
    h.tap(846, 380);  // chore 1
    EXPECT_EQ(WhichMotherChroesLevel, 1);
    // The first pick uses up the flag instead of asking for an ad. The second strip finds it
    // false, and its pick brings the first ad.
    EXPECT_FALSE(IsAdFirstTime);
    EXPECT_EQ(Harness::callsOf("showInterstitial"), 0);
    h.stepSeconds(0.2);
    h.tap(1296, 370);  // chore 2, too soon
    EXPECT_EQ(WhichMotherChroesLevel, 1);
    EXPECT_EQ(Harness::effectsStarted().size(), 1u);

    // A new strip scene takes picks again, so chore 2 can be tapped without waiting out the half
    // second of the earlier pick.
    open();
    h.tap(1296, 370);
    EXPECT_EQ(WhichMotherChroesLevel, 2);
    EXPECT_EQ(Harness::callsOf("showInterstitial"), 1);
}

TEST_F(ChoresStripTest, TheBackKeyKeepsTheScrollTheBackButtonForgetsIt)
{
    open(-1500.0f);
    h.back();
    h.stepFrames(1);
    EXPECT_EQ(h.sceneName(), "MotherActivitySelect");
    EXPECT_EQ(SceneX[1], -1500.0f);

    open(-1500.0f);
    h.tap(kBackButton);
    // The button clears the scroll at the tap, but the menu opens only between 0.9 and 1.1 s
    // later.
    EXPECT_EQ(SceneX[1], 0.0f);
    EXPECT_EQ(Harness::effectsStarted().back(), "Button_Click.mp3");
    h.stepSeconds(0.9);
    EXPECT_EQ(h.sceneName(), "Motherlevelselect");
    h.stepSeconds(0.2);
    EXPECT_EQ(h.sceneName(), "MotherActivitySelect");
}

// The pick would open its scene after half a second. A full second later the mother's menu is
// still there, so leaving the strip dropped the pending change.
TEST_F(ChoresStripTest, TheBackKeyCancelsAPendingPick)
{
    open();
    h.tap(846, 380);
    h.back();
    h.stepSeconds(1.0);
    EXPECT_EQ(h.sceneName(), "MotherActivitySelect");
}

// The menu road both ways: side choice, mother's menu, chores strip scrolled,
// and back to the strip from a chore through the list return.
TEST_F(ChoresStripTest, TheListReturnComesBackToTheScrollLeft)
{
    h.start(ActivitySelect::createScene());
    h.stepFrames(1);
    h.tap(kSideMother);
    h.stepSeconds(0.6);
    ASSERT_EQ(h.sceneName(), "MotherActivitySelect");
    h.tap(kChoresCard);
    h.stepSeconds(0.6);
    ASSERT_EQ(h.sceneName(), "Motherlevelselect");
    // Drags are refused while the strip glides, so the full glide is waited out first. Each of the
    // two drags then moves 900 units left, 1800 in all.
    h.stepSeconds(kLongestGlide);
    h.drag({{1200, 300}, {300, 300}}, 9);
    h.drag({{1200, 300}, {300, 300}}, 9);
    ASSERT_NEAR(SceneX[1], -1800.0f, 0.01f);

    nav::listReturn(nav::ListReturnForm::Panel);  // as the level-complete pop-up's left button
    h.stepSeconds(0.6);  // its fade
    EXPECT_EQ(h.sceneName(), "Motherlevelselect");
    strip = h.find<Motherlevelselect>();
    h.stepSeconds(kLongestGlide);
    // The strip starts at its right end again and glides back to the saved -1800, so its place is
    // checked only after the glide.
    EXPECT_NEAR(stripX(), -1800.0f, 0.01f);

    h.back();
    h.stepFrames(1);
    EXPECT_EQ(h.sceneName(), "MotherActivitySelect");
    h.back();
    h.stepFrames(1);
    EXPECT_EQ(h.sceneName(), "ActivitySelect");
    EXPECT_EQ(SceneX[1], 0.0f) << "the side menu starts the strip at its left end again";
}

} // namespace
