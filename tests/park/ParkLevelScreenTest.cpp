/*
 * Checks the park menu, a wide strip of ten game icons that scrolls under the finger. The fixture
 * opens the menu, and the tests drag the strip, tap icons or press the back button, then read the
 * global WhichParkLevel and the scene name. Icon places are kept in strip coordinates, so a test
 * adds stripX() to get the point to touch on the screen.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "park/ParkLevelScreen.h"
#include "platform/Layer.h"
#include "platform/Sprite.h"
#include "tests/park/ParkTest.h"

using harness::Harness;
using pf::Vec2;

namespace {

// Entry k - 1 belongs to the icon that sets WhichParkLevel to k.
constexpr Vec2 kIconOnStrip[ParkLevelScreen::kGames] = {
    {175, 548}, {225, 181}, {606, 545}, {588, 189}, {1133, 582},
    {1035, 190}, {1487, 583}, {1417, 203}, {1828, 580}, {1800, 231},
};
// The placeholder strip is 2200 units wide: it scrolls from 0 to -(2200 - 1400).
constexpr float kLeftBound = -800.0f;
constexpr Vec2 kBackButton{75, 680};

struct ParkMenuTest : ParkTest {
    ParkMenuTest() { menu = start<ParkLevelScreen>("ParkLevelScreen"); }
    float stripX() const { return menu->strip->getPositionX(); }
    // One drag of the strip by dx, in small moves.
    void dragBy(float dx, Vec2 from = {900, 400}) { h.drag({from, from + Vec2(dx, 0)}, 20); }
    // Scrolls the strip left until it stands at or past x.
    void scrollTo(float x)
    {
        // Goes left only, and x has to lie within the strip's range, since reaching it is the
        // loop's one way out. The half unit absorbs rounding; scrollTo(0) on a fresh menu drags
        // nothing.
        while (stripX() > x + 0.5f)
            dragBy(-200.0f);
    }

    ParkLevelScreen* menu = nullptr;
};

TEST_F(ParkMenuTest, MarksThePark)
{
    EXPECT_TRUE(isParkGames);
    EXPECT_EQ(Harness::argsOf("storeScreenName"), std::vector<std::string>{"ParkLevelScreen"});
    EXPECT_EQ(stripX(), 0.0f) << "the strip starts at its left end";
    EXPECT_EQ(h.find<setting_penal>(), nullptr) << "no kit layers";
}

TEST_F(ParkMenuTest, ATapPicksTheIconUnderTheFingerAtAnyScroll)
{
    // The strip at its left end, then scrolled to the middle of its range.
    for (const float scroll : {0.0f, -400.0f}) {
        for (int k = 1; k <= ParkLevelScreen::kGames; ++k) {
            reset();
            menu = start<ParkLevelScreen>("ParkLevelScreen");
            scrollTo(scroll);
            // Icon 7 is at 1487 on the strip: out of view and skipped at scroll 0, but at 1087 on
            // the screen once the strip stands at -400.
            const Vec2 onScreen = kIconOnStrip[k - 1] + Vec2(stripX(), 0);
            if (onScreen.x < 0 || onScreen.x > 1366)
                continue;  // out of view at this scroll
            // Clears the record after scrolling, so that the list checked below holds just what
            // the tap played.
            pf::Audio::get().clearCalls();
            h.tap(onScreen);
            EXPECT_EQ(WhichParkLevel, k) << "scroll " << stripX();
            EXPECT_EQ(Harness::effectsStarted(), std::vector<std::string>{"item_selection.mp3"});
            h.stepSeconds(0.45);
            EXPECT_EQ(h.sceneName(), "ParkLevelScreen") << "opens 0.5 s after the tap";
            h.stepSeconds(0.1);
            EXPECT_EQ(h.sceneName(), ParkLevelScreen::gameOf(k)) << "icon " << k << " at scroll " << scroll;
            EXPECT_TRUE(isParkGames);
        }
    }
}

TEST_F(ParkMenuTest, AtAScrollTheTapIsTestedInTheStripsSpace)
{
    scrollTo(-400.0f);
    ASSERT_NEAR(stripX(), -400.0f, 20.0f);
    // Over icon 7 on the screen; icon 5's box holds the same point taken as a strip point.
    const Vec2 onScreen = kIconOnStrip[6] + Vec2(stripX(), 0);
    // Icon 7 now shows near x 1087, and icon 5, centred at 1133 on the strip, covers that number
    // too. A menu that forgot the scroll would pick 5.
    ASSERT_TRUE(menu->icons[4]->getBoundingBox().contains(onScreen));
    h.tap(onScreen);
    EXPECT_EQ(WhichParkLevel, 7);
}

TEST_F(ParkMenuTest, ATapMovesLessThanFiveUnits)
{
    for (const float jitter : {4.9f, 5.0f}) {
        reset();
        menu = start<ParkLevelScreen>("ParkLevelScreen");
        h.touchDown(kIconOnStrip[0]);
        h.touchUp(kIconOnStrip[0] + Vec2(0, jitter));
        // The limit is exclusive: 4.9 units still pick icon 1, while 5.0 pick nothing and leave 0.
        EXPECT_EQ(WhichParkLevel, jitter < 5.0f ? 1 : 0) << jitter;
    }
}

TEST_F(ParkMenuTest, TheStripScrollsWithinItsBoundsAboutHalfADragAtATime)
{
    dragBy(300.0f);
    EXPECT_EQ(stripX(), 0.0f) << "no further right than its start";

    // Starting at 1300 keeps the whole drag on the screen, ending at 100; the default start of 900
    // would end at -300.
    dragBy(-1200.0f, {1300, 400});
    EXPECT_LT(stripX(), -350.0f);
    EXPECT_GT(stripX(), -460.0f) << "one long drag goes about half way to the bound (one move of 60 past it is refused)";
    const float afterOne = stripX();
    dragBy(-1200.0f, {1300, 400});
    EXPECT_LT(stripX(), afterOne - 150.0f) << "the next drag goes on from there";
    for (int i = 0; i < 10; ++i)
        dragBy(-1200.0f, {1300, 400});
    EXPECT_GE(stripX(), kLeftBound);
    // A move that would cross the bound is refused whole, not shortened, so the strip may stop up
    // to one 60-unit move short of -800.
    EXPECT_LT(stripX(), kLeftBound + 60.0f) << "the far icons come into view";
    EXPECT_EQ(menu->strip->getPositionY(), 0.0f);
}

TEST_F(ParkMenuTest, TheBackButtonDrivesHomeAtTouchDownEvenAsADragBegins)
{
    // Both flags start true so that the false values below must come from the button.
    isParkGames = true;
    HomeToPlayTime = true;
    h.touchDown(kBackButton);
    h.stepFrames(1);
    EXPECT_FALSE(isParkGames);
    EXPECT_FALSE(HomeToPlayTime);
    EXPECT_EQ(h.sceneName(), "MotherCarDriveView");
    h.touchMove(kBackButton + Vec2(300, 0));
    h.touchUp(kBackButton + Vec2(300, 0));
    EXPECT_EQ(h.sceneName(), "MotherCarDriveView");
}

TEST_F(ParkMenuTest, TheFirstPickOpensItsGameOnce)
{
    h.tap(kIconOnStrip[0]);
    h.stepSeconds(0.2);
    h.tap(kIconOnStrip[2]);
    EXPECT_EQ(WhichParkLevel, 1) << "a second tap while the first opens does nothing";
    EXPECT_EQ(Harness::effectsStarted().size(), 1u);
    // Now 0.6 s after the first tap but 0.4 s after the second, so the second has not restarted
    // the half-second delay.
    h.stepSeconds(0.4);
    EXPECT_EQ(h.sceneName(), "ParkMiniGame_UpDown");
}

TEST_F(ParkMenuTest, TheBackKeyDoesNothing)
{
    h.back();
    h.stepSeconds(1.0);
    EXPECT_EQ(h.sceneName(), "ParkLevelScreen");
    EXPECT_TRUE(isParkGames);
}

} // namespace
