// The whole laundry: the washing machine as the chores list opens it (pick 7),
// hanging and drying, the ironing and its level-complete pop-up; played
// through, and skipped through the loading overlay.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "chores/ClothsIron.h"
#include "game/GameApp.h"
#include "game/Navigation.h"
#include "game/SceneRegistry.h"
#include "harness/Harness.h"
#include "kit/setting_penal.h"
#include "tests/chores/ChoresStrip.h"
#include "tests/chores/LaundryPlay.h"

using harness::Harness;
using namespace laundry;

namespace {

// Compared in order with the whole list of spoken lines, so an extra, missing or repeated line
// fails the test.
const std::vector<std::string> kHangLines = {"hang and dry the cloths", "put cloths inside the basket"};
const std::vector<std::string> kIronLines = {"time to iron cloths"};

// Enters through the chores list instead of starting the scene directly, so the globals are as
// that way in leaves them, with isClothview true. h is declared before play because play keeps a
// reference to it.
struct LaundryChainTest : ::testing::Test {
    LaundryChainTest()
    {
        nav::resetGlobals();
        AndroidJniPackage = "com/quellory/AppActivity";
        Harness::acceptJavaCalls();
        chores_strip::openChore(h, 7);
        // Taken once the list has led into the scene, so an ad shown on the way in does not count
        // in adsSinceStart.
        adsAtStart = Harness::callsOf("showInterstitial");
    }
    int adsSinceStart() const { return Harness::callsOf("showInterstitial") - adsAtStart; }
    ~LaundryChainTest() override { nav::resetGlobals(); }

    static std::vector<std::string> joined(std::initializer_list<const std::vector<std::string>*> parts)
    {
        std::vector<std::string> all;
        for (const auto* p : parts)
            all.insert(all.end(), p->begin(), p->end());
        return all;
    }
    // A failed ASSERT leaves this method but not the calling test, which runs on with the failure
    // recorded.
    void ironAll()
    {
        h.stepSeconds(1.1);
        for (int c = 0; c < 3; ++c)
            play.ironCloth();
        ASSERT_TRUE(play.waitFor([this] { return isExitShow; }, 1.0)) << "the level-complete pop-up";
    }

    harness::Harness h;
    Player play{h};
    int adsAtStart = 0;
};

TEST_F(LaundryChainTest, PlaysFromTheWashingMachineToTheLevelCompletePopup)
{
    ASSERT_EQ(h.sceneName(), "WashingMachineClothCleaning");
    EXPECT_EQ(WhichMotherChroesLevel, 7);
    EXPECT_TRUE(isClothview);
    // A target of 12 gets past washTo's last early return, at 11, so the final drag to the basket
    // is played as well.
    play.washTo(12);
    ASSERT_TRUE(play.sceneIs("ClothsHangAndDry", 3.0));
    EXPECT_EQ(WhichSubLevel, 12);
    play.pegAll();
    ASSERT_TRUE(play.stepBecomes<ClothsHangAndDry>(3, 6.0));
    h.stepSeconds(0.1);
    play.takeDownAll();
    ASSERT_TRUE(play.sceneIs("ClothsIron", 1.0));
    EXPECT_EQ(WhichSubLevel, 13);
    ironAll();

    // 11 washing lines, 2 for hanging and 1 for ironing: 14 in all, each spoken once although
    // three cloths are ironed.
    EXPECT_EQ(Harness::argsOf("PlayTextToSpeech"), joined({&kWashLines, &kHangLines, &kIronLines}));
    EXPECT_EQ(Harness::argsOf("storeScreenName"), (std::vector<std::string>{"MotherLevelselect", "WashingMachineClothCleaning",
                                                                          "ClothsHangAndDry", "ClothsIron"}));
    EXPECT_EQ(adsSinceStart(), 0) << "the first pop-up of the process brings no ad";

    ASSERT_TRUE(play.waitFor([this] { return h.find<ClothsIron>()->panel->completePopup->getScale() == 1.0f; }, 2.0));
    h.tap(kReplayButton);
    ASSERT_TRUE(play.sceneIs("WashingMachineClothCleaning", 1.0)) << "played again from the washing machine";
    EXPECT_FALSE(isExitShow);
}

TEST_F(LaundryChainTest, SkipsThroughTheLoadingOverlayToTheIroning)
{
    h.stepSeconds(1.1);
    h.tap(kSkip);
    // The overlay comes up about a second after the tap, so this stops short of its sixth second:
    // no ad and no scene change yet. The 1.5 s allowed next cover both.
    h.stepSeconds(6.0);
    EXPECT_EQ(h.sceneName(), "WashingMachineClothCleaning");
    EXPECT_EQ(adsSinceStart(), 0);
    ASSERT_TRUE(play.sceneIs("ClothsHangAndDry", 1.5));
    EXPECT_EQ(adsSinceStart(), 1) << "six seconds into the overlay";
    EXPECT_FALSE(isExitShow);

    h.stepSeconds(1.1);
    h.tap(kSkip);
    ASSERT_TRUE(play.sceneIs("ClothsIron", 7.5));
    EXPECT_EQ(adsSinceStart(), 2);
    ironAll();
    // Each skip comes before the first step of its scene is done, so just the opening line of each
    // scene has been spoken.
    EXPECT_EQ(Harness::argsOf("PlayTextToSpeech"),
              (std::vector<std::string>{kWashLines[0], kHangLines[0], kIronLines[0]}));
}

TEST_F(LaundryChainTest, WithoutTheLaundryMarkTheOverlayOpensNothing)
{
    // Cleared after the fixture has opened the chore, since that leaves it true, and before the
    // overlay comes to its end.
    isClothview = false;
    h.stepSeconds(1.1);
    h.tap(kSkip);
    h.stepSeconds(7.5);
    EXPECT_EQ(h.sceneName(), "WashingMachineClothCleaning");
    EXPECT_FALSE(isExitShow) << "the overlay has gone and the scene plays on";
    // The skip has not advanced any step, so the wash is played from the pipe onwards.
    play.washTo(12);
    EXPECT_TRUE(play.sceneIs("ClothsHangAndDry", 3.0)) << "and moves on by itself at its end";
}

} // namespace
