/*
 * Plays the ironing of the last three clothes and checks how the chore ends. Each cloth takes the
 * same round: step 1 brings it to the board, step 2 rubs its crease away with the iron, and step 3
 * carries it to the pile, where it is folded. currentCloth decides which cloth answers, and after
 * the third round the level-complete pop-up opens. The crease's opacity is the measure of the
 * ironing, so several tests count moves against it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "chores/ClothsIron.h"
#include "game/Navigation.h"
#include "harness/Harness.h"
#include "kit/AssetNames.h"
#include "kit/Hint.h"
#include "kit/Particle.h"
#include "kit/setting_penal.h"
#include "platform/ParticleSystem.h"
#include "platform/Sprite.h"
#include "tests/chores/LaundryPlay.h"
#include "tests/support/SceneTest.h"

using harness::Harness;
using pf::Vec2;
using namespace laundry;

namespace {

struct IroningTest : SceneTest<ClothsIron> {
    Player play{h};
    pf::Sprite* cloth(int k) const { return view->clothes[static_cast<std::size_t>(k)]; }
    pf::Sprite* crease(int k) const { return view->creases[static_cast<std::size_t>(k)]; }
    // True as soon as one full-screen sparkle is found; other particles and plain nodes are passed
    // over.
    bool sparkled() const
    {
        for (const pf::Node* n : view->particle->getChildren())
            if (const auto* p = dynamic_cast<const pf::ParticleSystem*>(n);
                p && p->getDescriptionFile() == "successSparkle_fullScreen.plist")
                return true;
        return false;
    }
    // Leaves the current cloth on the board with the iron free to use. The drag starts from the
    // cloth's real position, since the three do not lie in one place.
    void toTheBoard()
    {
        h.stepSeconds(1.1);
        h.drag({cloth(view->currentCloth)->getPosition(), kBoard});
        h.stepSeconds(0.6);
        ASSERT_EQ(view->step, 2);
    }
};

TEST_F(IroningTest, IronsTheLastThreeClothesAndOpensTheLevelCompletePopup)
{
    EXPECT_EQ(Harness::argsOf("storeScreenName"), std::vector<std::string>{"ClothsIron"});
    EXPECT_EQ(WhichSubLevel, 13);
    for (int k = 1; k <= ClothsIron::kFoldedAtStart; ++k) {
        // numbered puts the number between the two texts: for k = 3 this is
        // "ClothCleaning_Cloth_3_Fold.png".
        EXPECT_EQ(Harness::pictureOf(cloth(k)), kit::numbered("ClothCleaning_Cloth_", static_cast<std::size_t>(k), "_Fold.png"));
        EXPECT_EQ(cloth(k)->getPosition(), kIronPile);
    }
    EXPECT_EQ(view->currentCloth, 9);
    h.stepSeconds(1.1);
    for (int c = 9; c <= 11; ++c) {
        EXPECT_EQ(view->currentCloth, c) << "in this order, wherever they lie";
        play.ironCloth();
        EXPECT_EQ(crease(c)->getOpacity(), 0);
        EXPECT_EQ(Harness::pictureOf(cloth(c)), kit::numbered("ClothCleaning_Cloth_", static_cast<std::size_t>(c), "_Fold.png"));
    }
    EXPECT_EQ(spoken(), std::vector<std::string>{"time to iron cloths"});
    EXPECT_EQ(view->step, ClothsIron::kDone);
    h.stepSeconds(0.5);
    EXPECT_TRUE(view->panel->isCompletePopupOpened());
    EXPECT_TRUE(isExitShow);

    // Replay from the chores list opens the washing machine again.
    isMotherActivity = true;
    WhichMotherActivity = 2;
    WhichMotherChroesLevel = 7;
    // The button is at the point tapped below only when the pop-up has grown to full size.
    ASSERT_TRUE(play.waitFor([this] { return view->panel->completePopup->getScale() == 1.0f; }, 2.0));
    h.tap(kReplayButton);
    ASSERT_TRUE(play.sceneIs("WashingMachineClothCleaning", 1.0));
    EXPECT_FALSE(isExitShow);
}

TEST_F(IroningTest, ThePopupAndTheSparkleComeOnePointOneSecondsAfterTheLastDrop)
{
    h.stepSeconds(1.1);
    play.ironCloth();
    play.ironCloth();
    play.ironOnTheBoard();
    h.drag({kBoard, kIronPile});
    EXPECT_EQ(Harness::pictureOf(cloth(11)), "ClothCleaning_Cloth_11.png") << "folded only at the end of its move";
    // Counted from the drop, the checks stand at 0.5, 1.05 and 1.15 s: the fold is done at the
    // first, nothing has opened at the second, and pop-up and sparkle are both there at the third.
    h.stepSeconds(0.5);
    EXPECT_EQ(Harness::pictureOf(cloth(11)), "ClothCleaning_Cloth_11_Fold.png");
    h.stepSeconds(0.55);
    EXPECT_FALSE(view->panel->isCompletePopupOpened());
    EXPECT_FALSE(sparkled());
    h.stepSeconds(0.1);
    EXPECT_TRUE(view->panel->isCompletePopupOpened());
    EXPECT_TRUE(sparkled());
}

TEST_F(IroningTest, OnlyTheCurrentClothAnswers)
{
    h.stepSeconds(1.1);
    // Cloth 10 moved aside, so that a touch meets it alone.
    cloth(10)->setPosition({900, 150});
    // Cloth 10 is not the current one, so it neither follows the finger nor moves the step on,
    // though nothing lies over it.
    h.drag({{900, 150}, kBoard});
    EXPECT_EQ(view->step, 1);
    EXPECT_EQ(cloth(10)->getPosition(), Vec2(900, 150));
    h.touchDown(kIron);
    h.touchMove(kBoard);
    h.touchUp(kBoard);
    EXPECT_EQ(view->iron->getPosition(), kIron) << "the iron waits for step 2";
}

TEST_F(IroningTest, EightyFiveContactMovesIronACloth)
{
    toTheBoard();
    h.touchDown(kIron);
    // Moves off the cloth do nothing while the crease is there.
    for (int i = 0; i < 10; ++i)
        h.touchMove({300, 650});
    EXPECT_EQ(crease(9)->getOpacity(), 255);
    EXPECT_EQ(view->step, 2);
    // Each move on the cloth takes three off the crease: 84 moves take 252 and leave 3, and the
    // 85th brings it to 0.
    for (int i = 0; i < kIroningMoves - 1; ++i)
        h.touchMove(kBoard + Vec2(static_cast<float>(i % 2), 0));
    EXPECT_EQ(crease(9)->getOpacity(), 3);
    h.touchMove(kBoard);
    EXPECT_EQ(crease(9)->getOpacity(), 0);
    EXPECT_EQ(view->step, 2) << "the step ends on the move after";
    EXPECT_EQ(countOf(Harness::effectsStarted(), "iron_steam.mp3"), 1) << "one steam sound within its 2 s";
    // Off the cloth on purpose: with the crease gone, any move of the iron ends the step, wherever
    // it is.
    h.touchMove({300, 650});
    EXPECT_EQ(view->step, 3);
    h.touchUp({300, 650});
    h.stepSeconds(0.6);
    EXPECT_EQ(view->iron->getPosition(), kIron);
    EXPECT_EQ(view->iron->getLocalZOrder(), 1);
}

TEST_F(IroningTest, ReleasedItemsGoHomeAndThePointerComesBack)
{
    h.stepSeconds(1.1);
    const Vec2 home = cloth(9)->getPosition();
    h.drag({home, {500, 200}});
    h.stepSeconds(0.6);
    EXPECT_EQ(cloth(9)->getPosition(), home);
    EXPECT_EQ(cloth(9)->getLocalZOrder(), 5);
    EXPECT_FALSE(parked(view->hint->hand));
    h.drag({home, kBoard});
    h.stepSeconds(0.6);
    h.touchDown(kIron);
    // Twenty moves take 20 * 3 = 60 and leave 195, which must still be there after the iron has
    // gone home.
    for (int i = 0; i < 20; ++i)
        h.touchMove(kBoard + Vec2(static_cast<float>(i % 2), 0));
    h.touchUp({500, 650});
    EXPECT_EQ(crease(9)->getOpacity(), 255 - 60);
    h.stepSeconds(0.6);
    EXPECT_EQ(view->iron->getPosition(), kIron);
    h.touchDown(kIron);
    // 195 needs 65 more moves, and one after that ends the step, so 70 are enough. They would not
    // be if the crease had gone back to 255, which takes 85.
    for (int i = 0; i < 70; ++i)
        h.touchMove(kBoard + Vec2(static_cast<float>(i % 2), 0));
    EXPECT_EQ(view->step, 3) << "the count goes on where it stopped";
    h.touchUp(kBoard);
}

} // namespace
