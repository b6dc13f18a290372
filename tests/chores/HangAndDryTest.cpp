/*
 * Plays the hanging, drying and taking down of eleven clothes and checks that the scene hands over
 * to the ironing. A cloth's tag tells where it is: -1 before it hangs, kPegged on the line and
 * kInBasket at the end. Step 1 is the pegging, step 2 the drying, which takes touches without
 * effect, and step 3 the taking down; step 4 follows the last drop. The later tests leave by the
 * skip button or the exit pop-up instead, and check that no second change of scene follows.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "chores/ClothsHangAndDry.h"
#include "game/Navigation.h"
#include "harness/Harness.h"
#include "kit/Hint.h"
#include "kit/LoadingScreen.h"
#include "platform/Sprite.h"
#include "tests/chores/LaundryPlay.h"
#include "tests/support/SceneTest.h"

using harness::Harness;
using pf::Vec2;
using namespace laundry;

namespace {

struct HangAndDryTest : SceneTest<ClothsHangAndDry> {
    Player play{h};
    // Clothes are numbered from 1 here and in the scene, so k indexes the array directly and entry
    // 0 is not used.
    pf::Sprite* cloth(int k) const { return view->clothes[static_cast<std::size_t>(k)]; }
    int tagged(int tag) const
    {
        int n = 0;
        for (int k = 1; k <= ClothsHangAndDry::kClothes; ++k)
            n += cloth(k)->getTag() == tag;
        return n;
    }
    // Brings the scene to step 3. A failed ASSERT leaves only this helper, not the test that
    // called it, so the caller's own checks still run.
    void dry()
    {
        play.pegAll();
        ASSERT_EQ(view->step, 2);
        ASSERT_TRUE(play.stepBecomes<ClothsHangAndDry>(3, 6.0));
    }
    // The slide has just started from there.
    bool slidesFrom(Vec2 p) const
    {
        const Vec2 d = view->hint->hand->getPosition() - p;
        // Compares squares to save a root: within 20 points of p. The hand moves on from its
        // start, so this must be asked within a frame or two.
        return d.x * d.x + d.y * d.y < 20.0f * 20.0f;
    }
};

TEST_F(HangAndDryTest, PegsDriesAndTakesDownIntoTheIroning)
{
    EXPECT_EQ(Harness::argsOf("storeScreenName"), std::vector<std::string>{"ClothsHangAndDry"});
    EXPECT_EQ(WhichSubLevel, 12);
    play.pegAll();
    EXPECT_EQ(tagged(ClothsHangAndDry::kPegged), 11);
    h.stepSeconds(0.2);
    for (int k = 1; k <= ClothsHangAndDry::kClothes; ++k)
        EXPECT_EQ(cloth(k)->getPosition(), ClothsHangAndDry::hangSpot(k)) << "cloth " << k;
    EXPECT_EQ(view->step, 2);
    // The clock's sound must be the newest effect, so nothing else may start one after the last
    // cloth is pegged.
    EXPECT_EQ(Harness::effectsStarted().back(), "Time clock.mp3");
    EXPECT_GT(view->clockView->getScale(), 0.0f);

    // The step must change between 5.1 and 5.3 s after pegAll returns. Together with the 5.5 s of
    // drying, this depends on how long pegAll itself waits after the last cloth.
    h.stepSeconds(4.9);
    EXPECT_EQ(view->step, 2);
    h.stepSeconds(0.2);
    EXPECT_EQ(view->step, 3) << "5.5 s after the drying began";
    EXPECT_EQ(view->creases[4]->getOpacity(), 255) << "creased while drying";
    h.stepSeconds(0.6);
    EXPECT_EQ(view->clockView->getScale(), 0.0f);

    play.takeDownAll();
    EXPECT_EQ(tagged(ClothsHangAndDry::kInBasket), 11);
    // All eleven creases finish their fade, but the second line may be spoken only once. A step
    // moved on by each of them would repeat it.
    EXPECT_EQ(spoken(), (std::vector<std::string>{"hang and dry the cloths", "put cloths inside the basket"}))
        << "the eleven creases move the step on once";
    ASSERT_TRUE(play.sceneIs("ClothsIron", 1.0));
    EXPECT_FALSE(isExitShow);
}

TEST_F(HangAndDryTest, WhileDraggedTheArrowStandsOnTheClothsOwnSpot)
{
    h.stepSeconds(1.1);
    EXPECT_EQ(view->hint->hand->getPosition(), Vec2(1127, 276)) << "the press on the basket";
    h.touchDown(kPile);
    h.touchMove(kPile + Vec2(0, 30));
    // The hand goes away as soon as the drag begins, and the arrow takes over to show the goal.
    EXPECT_TRUE(parked(view->hint->hand));
    EXPECT_FALSE(parked(view->hint->arrow(15)));
    // Over cloth 3's spot, cloth 1 does not hang.
    h.touchMove(ClothsHangAndDry::hangSpot(3));
    EXPECT_EQ(cloth(1)->getTag(), -1);
    // The cloth is pegged by the move that reaches its own spot, while the finger is still down.
    h.touchMove(ClothsHangAndDry::hangSpot(1));
    EXPECT_EQ(cloth(1)->getTag(), ClothsHangAndDry::kPegged);
    h.touchUp(ClothsHangAndDry::hangSpot(1));
}

TEST_F(HangAndDryTest, AReturningClothIsPickedOnlyOnceHome)
{
    h.stepSeconds(1.1);
    const Vec2 home = cloth(1)->getPosition();
    // Dropped away from its spot, the cloth needs up to 0.6 s to get home. The touch at 0.2 s
    // meets it on the way and must not start a drag.
    h.drag({kPile, {700, 300}});
    h.stepSeconds(0.2);
    h.touchDown(cloth(1)->getPosition());
    EXPECT_FALSE(view->dragging) << "still on its way";
    h.touchUp(cloth(1)->getPosition());
    h.stepSeconds(0.4);
    EXPECT_EQ(cloth(1)->getPosition(), home);
    EXPECT_EQ(cloth(1)->getLocalZOrder(), 5);
    h.drag({kPile, ClothsHangAndDry::hangSpot(1)});
    EXPECT_EQ(cloth(1)->getTag(), ClothsHangAndDry::kPegged);
}

TEST_F(HangAndDryTest, PeggedClothsStayOnTheLineUntilTheyHaveDried)
{
    h.stepSeconds(1.1);
    h.drag({kPile, ClothsHangAndDry::hangSpot(1)});
    h.stepSeconds(0.3);
    // A pegged cloth does not follow the finger before step 3, even when it is taken straight to
    // the basket.
    h.drag({ClothsHangAndDry::hangSpot(1), kBasketFront});
    EXPECT_EQ(cloth(1)->getPosition(), ClothsHangAndDry::hangSpot(1));
    EXPECT_EQ(cloth(1)->getTag(), ClothsHangAndDry::kPegged);

    // The rest, then touches during the drying do nothing.
    for (int k = 2; k <= ClothsHangAndDry::kClothes; ++k) {
        // Cloth 2 lies 90 higher than cloth 1, on top of the pile, so it is picked at a point of
        // its own.
        h.drag({k == 2 ? kRaisedPile : kPile, ClothsHangAndDry::hangSpot(k)});
        h.stepSeconds(0.3);
    }
    ASSERT_EQ(view->step, 2);
    h.drag({ClothsHangAndDry::hangSpot(5), kBasketFront});
    EXPECT_EQ(cloth(5)->getTag(), ClothsHangAndDry::kPegged);
    h.stepSeconds(5.5);
    ASSERT_EQ(view->step, 3);
    // The same drag that did nothing during the drying now puts the cloth into the basket.
    h.drag({ClothsHangAndDry::hangSpot(5), kBasketFront});
    EXPECT_EQ(cloth(5)->getTag(), ClothsHangAndDry::kInBasket);
}

TEST_F(HangAndDryTest, TheTakeDownPointerStartsAtTheLowestClothOnTheLine)
{
    dry();
    h.stepFrames(2);
    EXPECT_TRUE(slidesFrom(ClothsHangAndDry::hangSpot(1)));
    // Taken out of order on purpose: the pointer goes by the lowest number still hanging, so it
    // stays at cloth 1, and once that is gone it passes over 2 to 3.
    h.drag({ClothsHangAndDry::hangSpot(2), kBasketFront});
    EXPECT_EQ(cloth(2)->getTag(), ClothsHangAndDry::kInBasket);
    h.stepFrames(1);
    EXPECT_TRUE(slidesFrom(ClothsHangAndDry::hangSpot(1))) << "cloth 1 still hangs";
    h.drag({ClothsHangAndDry::hangSpot(1), kBasketFront});
    h.stepFrames(1);
    EXPECT_TRUE(slidesFrom(ClothsHangAndDry::hangSpot(3)));
}

TEST_F(HangAndDryTest, ClothsThreeAndFourShowTheirMendedPictures)
{
    EXPECT_EQ(Harness::pictureOf(cloth(3)), "ClothCleaning_Cloth_3_Fixed.png");
    EXPECT_EQ(Harness::pictureOf(cloth(4)), "ClothCleaning_Cloth_4_Fixed.png");
    EXPECT_EQ(Harness::pictureOf(cloth(5)), "ClothCleaning_Cloth_5.png");
    EXPECT_EQ(cloth(2)->getPositionY() - cloth(1)->getPositionY(), 90.0f) << "cloth 2 on top of the pile";
}

TEST_F(HangAndDryTest, SkipLeadsToTheIroningThroughTheOverlay)
{
    h.stepSeconds(1.1);
    h.tap(kSkip);
    // Tapped twice, to show that the skip answers once: a second answer would put a second overlay
    // into the count below.
    h.tap(kSkip);
    h.stepSeconds(1.1);
    EXPECT_EQ(WhichSubLevel, 13);
    int overlays = 0;
    for (const pf::Node* child : view->getChildren())
        overlays += dynamic_cast<const LoadingScreen*>(child) != nullptr;
    EXPECT_EQ(overlays, 1);
    isClothview = true;
    ASSERT_TRUE(play.sceneIs("ClothsIron", 6.5));
    EXPECT_FALSE(isExitShow);
}

TEST_F(HangAndDryTest, TheSkipIsGoneOnceTheLastClothIsBack)
{
    dry();
    play.takeDownAll();
    // The last cloth has already started the change of scene, so the skip must not add a loading
    // screen. The search two seconds later would find one that came late.
    h.tap(kSkip);
    ASSERT_TRUE(play.sceneIs("ClothsIron", 1.0));
    EXPECT_EQ(WhichSubLevel, 13);
    EXPECT_FALSE(isExitShow);
    h.stepSeconds(2.0);
    EXPECT_EQ(h.find<LoadingScreen>(), nullptr);
}

} // namespace

namespace {

// The back button tapped just before the last cloth goes into the basket:
// the fade waits under the exit pop-up, and its Yes takes the child to the
// chores list with nothing following.
TEST_F(HangAndDryTest, TheExitPopupsYesAroundTheLastDropLeavesForTheList)
{
    isMotherActivity = true;
    WhichMotherActivity = 2;
    dry();
    h.stepSeconds(0.1);
    // Stops one short: the last cloth has to fall after the back button is tapped.
    for (int k = 1; k < ClothsHangAndDry::kClothes; ++k) {
        h.drag({ClothsHangAndDry::hangSpot(k), kBasketFront});
        h.stepSeconds(0.6);
    }
    h.tap(kBack);
    // Follows the tap without a wait, so the drop still counts and the step becomes 4 while the
    // pop-up is on its way.
    h.drag({ClothsHangAndDry::hangSpot(ClothsHangAndDry::kClothes), kBasketFront});
    ASSERT_EQ(view->step, 4);
    h.stepSeconds(0.6);
    EXPECT_EQ(h.sceneName(), "ClothsHangAndDry") << "no fade under the exit pop-up";
    h.tap(kExitYes);
    ASSERT_TRUE(play.sceneIs("Motherlevelselect", 2.0));
    // A fade that was only held back would come through in this time and replace the list with the
    // ironing.
    h.stepSeconds(3.0);
    EXPECT_EQ(h.sceneName(), "Motherlevelselect");
}

} // namespace
