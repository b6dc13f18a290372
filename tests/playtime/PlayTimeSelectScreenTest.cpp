/*
 * Covers the screen where a toy is dragged into the mother's basket to choose the next game. The
 * scripted draw fixes the wish, which steers the bubble and the pointer but not the game that
 * opens: that follows the toy delivered. Delivery happens during a finger move, turns the shared
 * touch dispatcher off and starts a four-second hand-over before the scene changes. The rest
 * checks picks, glides home, competing fingers and the back button, which all have to leave at
 * most one way out of the screen.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/Navigation.h"
#include "harness/Harness.h"
#include "kit/Hint.h"
#include "platform/Director.h"
#include "platform/Sprite.h"
#include "playtime/PlayTime_SelectScreen.h"
#include "tests/playtime/PlayTimeTest.h"
#include "tests/support/SceneTest.h"

using harness::Harness;
using playtest::PlayTimeTest;
using pf::Vec2;

namespace {

// Toy n rests at entry n - 1; the eleventh has a home but is never shown.
constexpr Vec2 kHome[] = {
    {388, 283}, {566, 285}, {738, 290}, {895, 286}, {427, 651}, {639, 647},
    {850, 654}, {407, 538}, {764, 540}, {500, 435}, {783, 420},
};
constexpr Vec2 kBasket{174, 365};
constexpr Vec2 kBackButton{75, 683};
constexpr Vec2 kFloor{600, 150};  // nothing there
constexpr const char* kWishLine = "Select the game baby want's to play";

Vec2 home(int toy) { return kHome[toy - 1]; }

struct SelectScreenTest : PlayTimeTest {
    // The wish is the one random draw scripted for this screen.
    PlayTime_SelectScreen* open(int wish = 3) { return view = PlayTimeTest::open<PlayTime_SelectScreen>({wish}); }
    // Picks the toy at home and drags it onto the basket; the finger stays down.
    void dragIntoBasket(int toy)
    {
        h.touchDown(home(toy));
        // A stop halfway: for toy 1 that is (281, 324). The basket is reached by the second move,
        // and delivery needs no release.
        h.touchMove((home(toy) + kBasket) * 0.5f);
        h.touchMove(kBasket);
    }
    PlayTime_SelectScreen* view = nullptr;
};

// --- the wish

struct WishTest : SelectScreenTest, ::testing::WithParamInterface<int> {};

TEST_P(WishTest, TheBubbleAndThePointerShowTheSeededWish)
{
    const int wish = GetParam();
    open(wish);
    EXPECT_EQ(whichPlayTimeLevel, wish);
    EXPECT_EQ(view->wish, wish);
    EXPECT_EQ(Harness::pictureOf(view->wishedToy), "PLayTime_Game_" + std::to_string(wish) + ".png");
    EXPECT_EQ(Harness::argsOf("storeScreenName"), std::vector<std::string>{"PlaytimeSelectScreen"});

    h.stepSeconds(1.0);
    EXPECT_EQ(spoken(), std::vector<std::string>{kWishLine});
    h.stepSeconds(0.5);
    EXPECT_FLOAT_EQ(view->thinkPop->getScale(), 1.0f) << "the bubble has grown";
    // The pointer is caught setting out, so both its start and its goal can be checked.
    EXPECT_TRUE(playtest::setsOut(view->hint, home(wish), kBasket)) << "from the wished toy to the basket";
}

// Range leaves out its end value, hence the + 1 to include the last wished toy.
INSTANTIATE_TEST_SUITE_P(EveryWish, WishTest, ::testing::Range(1, PlayTime_SelectScreen::kWishedToys + 1));

TEST_F(SelectScreenTest, TheEleventhToyIsNeverSeenNorPicked)
{
    open();
    EXPECT_EQ(view->toys[10]->getScale(), 0.0f);
    // Scale 0 gives an empty box, and no touch can fall inside one, which is why the toy cannot be
    // picked.
    EXPECT_TRUE(view->toys[10]->getBoundingBox().empty());
    h.touchDown(home(11));
    EXPECT_FALSE(view->isDrag);
}

// --- handing a toy over

struct HandOver {
    int toy;
    const char* game;
};

struct HandOverTest : SelectScreenTest, ::testing::WithParamInterface<HandOver> {};

TEST_P(HandOverTest, AnyToyInTheBasketOpensItsOwnGameNotTheWishedOne)
{
    const HandOver c = GetParam();
    // The wish must differ from the toy: toy 1 gets wish 2, the others wish 1. Otherwise
    // whichPlayTimeLevel would hold the expected number before anything was delivered.
    open(c.toy == 1 ? 2 : 1);  // the baby wishes for another toy
    h.touchDown(home(c.toy));
    h.touchMove(kBasket);
    EXPECT_EQ(whichPlayTimeLevel, c.toy) << "delivered while the finger moves";
    EXPECT_FALSE(pf::Director::get().getEventDispatcher().isEnabled());
    // The release arrives while touches are switched off, so the hand-over cannot depend on it.
    h.touchUp(kBasket);
    h.stepSeconds(3.9);
    EXPECT_EQ(h.sceneName(), "PlayTime_SelectScreen") << "the hand-over takes four seconds";
    // 3.9 + 0.7 = 4.6 seconds, which covers the hand-over and the scene change after it.
    h.stepSeconds(0.7);
    EXPECT_EQ(h.sceneName(), c.game);
    // The dispatcher belongs to the director, not to a scene, so being switched off would outlast
    // this screen.
    EXPECT_TRUE(pf::Director::get().getEventDispatcher().isEnabled()) << c.game << " hears touches again";
}

INSTANTIATE_TEST_SUITE_P(EveryGame, HandOverTest,
                         ::testing::Values(HandOver{1, "PlayTime_ColorCorrection"}, HandOver{2, "PlayTime_SameObjectMatch"},
                                           HandOver{3, "PlayTime_SizeMatch"}, HandOver{4, "PlayTime_WhatComesNext"},
                                           HandOver{5, "PlayTime_ColorRingPuzzle"}, HandOver{6, "PlayTime_Ship"},
                                           HandOver{7, "PlayTime_DrumPlay"}, HandOver{8, "PlayTime_CarToy"},
                                           HandOver{9, "PlayTime_Train"}, HandOver{10, "PlayTime_Jumping"}));

TEST_F(SelectScreenTest, TheHandOverCarriesTheToyAwayWithTheMother)
{
    open(5);
    // Taken before the drag, because the end positions are checked as distances from these.
    const Vec2 motherFrom = view->mother->getPosition();
    const Vec2 kidFrom = view->kid->getPosition();
    dragIntoBasket(2);
    pf::Sprite* toy = view->toys[1];
    h.stepSeconds(0.5);
    // The toy first goes 80 above its seat, and the seat of toys 1 to 4 is 100 above the basket
    // point: 365 + 100 + 80 = 545. In the next half second it sinks to 465.
    EXPECT_EQ(toy->getPosition(), Vec2(174, 365 + 80 + 100)) << "over the basket";
    EXPECT_EQ(toy->getLocalZOrder(), 4) << "between the basket's back and front";
    h.stepSeconds(0.5);
    EXPECT_EQ(toy->getPosition(), Vec2(174, 465)) << "toys 1 to 4 sit high in the basket";
    EXPECT_FLOAT_EQ(toy->getScale(), 0.8f);
    EXPECT_EQ(view->thinkPop->getScale(), 0.0f);
    h.stepSeconds(3.0);
    EXPECT_EQ(view->mother->getPosition(), motherFrom + Vec2(950, 0));
    EXPECT_EQ(view->basketFront->getPosition(), kBasket + Vec2(950, 0));
    // The same 950 as the mother and the basket, so the toy stays in its place in the basket on
    // the way.
    EXPECT_EQ(toy->getPosition(), Vec2(174 + 950, 465));
    EXPECT_EQ(view->kid->getPosition(), kidFrom + Vec2(180, 75));
}

TEST_F(SelectScreenTest, AfterTheDeliveryNothingAnswers)
{
    open();
    dragIntoBasket(1);
    h.touchUp(kBasket);
    // Counted after the delivery, so that a sound from the taps below would raise the number.
    const std::size_t sounds = Harness::effectsStarted().size();
    h.tap(kBackButton);
    h.tap(home(2));
    // Longer than the second that the back button's scene change gets in its own test.
    h.stepSeconds(1.1);
    EXPECT_EQ(Harness::effectsStarted().size(), sounds) << "no click, no pick";
    EXPECT_EQ(h.sceneName(), "PlayTime_SelectScreen");
    EXPECT_EQ(whichPlayTimeLevel, 1);
}

// --- picks and releases

TEST_F(SelectScreenTest, AToyReleasedElsewhereGlidesBackAndThePointerComesAgain)
{
    open(7);
    h.stepSeconds(2.0);
    h.touchDown(home(3));
    EXPECT_TRUE(view->isDrag);
    EXPECT_EQ(view->pickedToy, 3);
    // Lifted over the other toys while held. After the glide it rests at 1, while a toy never
    // touched stays at 0.
    EXPECT_EQ(view->toys[2]->getLocalZOrder(), 11);
    EXPECT_TRUE(parked(view->hint->hand)) << "the pick hides the pointer";
    EXPECT_EQ(Harness::effectsStarted(), std::vector<std::string>{"tap.mp3"});
    h.touchMove({700, 150});
    h.touchUp({700, 150});
    EXPECT_FALSE(view->isDrag);
    h.stepSeconds(0.5);
    EXPECT_EQ(view->toys[2]->getPosition(), home(3));
    EXPECT_EQ(view->toys[2]->getLocalZOrder(), 1);
    // The pointer starts over from the wish, toy 7, and not from toy 3, which was just let go.
    EXPECT_EQ(handPoint(view->hint), home(7)) << "from the wished toy's home again";
    EXPECT_EQ(whichPlayTimeLevel, 7) << "nothing delivered";
}

TEST_F(SelectScreenTest, ATakenToyCaughtOnItsWayBackReturnsToWhereItWasCaught)
{
    open();
    h.touchDown(home(1));
    h.touchMove({388, 100});
    h.touchUp({388, 100});
    // The glide takes half a second. The checks only ask for a height between the drop and home,
    // so they hold whatever the easing.
    h.stepSeconds(0.25);  // half way home
    const Vec2 caught = view->toys[0]->getPosition();
    ASSERT_GT(caught.y, 100.0f);
    ASSERT_LT(caught.y, 283.0f);
    h.touchDown(caught);
    EXPECT_EQ(view->returnPoint, caught);
    h.touchMove({300, 150});
    // A full glide's length with the finger still; an old glide left running would have drawn the
    // toy away by now.
    h.stepSeconds(0.5);
    EXPECT_EQ(view->toys[0]->getPosition(), Vec2(300, 150)) << "the glide no longer pulls it from the finger";
    h.touchUp({300, 150});
    h.stepSeconds(0.5);
    // Home is now the spot where it was caught, as returnPoint is set anew at each pick.
    EXPECT_EQ(view->toys[0]->getPosition(), caught);
}

TEST_F(SelectScreenTest, OverlappingToysGiveTheOneOfTheHigherNumberAlone)
{
    open();
    view->toys[1]->setPosition(home(3) + Vec2(30, 0));  // toy 2 lies half over toy 3
    // The point is 15 from both centres, 738 and 768, so it lies well inside both toys.
    h.touchDown(home(3) + Vec2(15, 0));
    EXPECT_EQ(view->pickedToy, 3);
    EXPECT_EQ(Harness::effectsStarted(), std::vector<std::string>{"tap.mp3"}) << "one pick, one tap";
    EXPECT_EQ(view->toys[1]->getLocalZOrder(), 0) << "toy 2 was not touched";
}

TEST_F(SelectScreenTest, TheToyIsDeliveredTheMomentItsBoxCoversTheBasket)
{
    open();
    h.touchDown(home(4));
    // The basket counts as one point. At 61 to the right the toy's left edge is at 174 + 61 - 60 =
    // 175, just past it; at 59 the edge is at 173 and the point is covered.
    h.touchMove(kBasket + Vec2(61, 0));  // box half width is 60
    EXPECT_NE(whichPlayTimeLevel, 4);
    h.touchMove(kBasket + Vec2(59, 0));
    EXPECT_EQ(whichPlayTimeLevel, 4);
    EXPECT_TRUE(view->delivered);
}

// --- the ways out

TEST_F(SelectScreenTest, TheBackButtonLeadsToTheBabyMenuOnce)
{
    open();
    h.tap(kBackButton);
    // The second tap falls in the button's pulse, before the scene has changed, and must not click
    // again.
    h.tap(kBackButton);
    EXPECT_EQ(countOf(Harness::effectsStarted(), "Button_Click.mp3"), 1);
    // A toy dragged into the basket during the pulse would open its game over the way back.
    dragIntoBasket(1);
    EXPECT_FALSE(view->delivered);
    EXPECT_EQ(view->toys[0]->getPosition(), home(1)) << "the toys stay where they are";
    EXPECT_EQ(countOf(Harness::effectsStarted(), "tap.mp3"), 0);
    h.touchUp(kBasket);
    h.stepSeconds(1.0);
    EXPECT_EQ(h.sceneName(), "BabyActivitySelect");
    EXPECT_TRUE(pf::Director::get().getEventDispatcher().isEnabled());
}

// A toy already held when a second finger presses the back button goes nowhere.
TEST_F(SelectScreenTest, AToyHeldWhileTheBackButtonIsPressedIsNotDelivered)
{
    open();
    h.touchDown(home(2), 0);
    h.touchDown(kBackButton, 1);
    // The back button is down but not yet released here, so the press alone has to stop the
    // delivery.
    h.touchMove(kBasket, 0);
    EXPECT_FALSE(view->delivered);
    h.touchUp(kBackButton, 1);
    h.touchUp(kBasket, 0);
    h.stepSeconds(1.0);
    EXPECT_EQ(h.sceneName(), "BabyActivitySelect");
}

TEST_F(SelectScreenTest, OneToyAtATime)
{
    open();
    h.touchDown(home(1), 0);
    h.touchDown(home(2), 1);
    EXPECT_EQ(view->pickedToy, 1);
    EXPECT_EQ(countOf(Harness::effectsStarted(), "tap.mp3"), 1);
    // The second finger picked nothing, so its moves must not pull toy 2 along.
    h.touchMove(kFloor, 1);
    EXPECT_EQ(view->toys[1]->getPosition(), home(2));
    h.touchUp(kFloor, 1);
    h.touchUp(home(1), 0);
}

TEST_F(SelectScreenTest, TheBackKeyDoesNothing)
{
    open();
    // The key comes before the spoken line is due, so a handler that stopped the screen's timers
    // would silence it.
    h.stepSeconds(0.5);
    h.back();
    h.stepSeconds(1.2);
    EXPECT_EQ(h.sceneName(), "PlayTime_SelectScreen");
    EXPECT_EQ(spoken(), std::vector<std::string>{kWishLine}) << "its timed line was not cancelled";
}

} // namespace
