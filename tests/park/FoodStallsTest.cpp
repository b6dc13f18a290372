/*
 * Plays three food stall scenes from the first drag to the closing pop-up, through simulated
 * touches and stepped time. Fixtures start a stall in a prepared park and offer helpers that play
 * one stage each; a helper ends with a wait that lets the stage's animation finish, and the next
 * one relies on that. Tests then read the stall's step, counters, nodes and the log of sounds.
 * Shared concerns are items let go short, items touched twice or in flight, and coins paid in a
 * free order.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "park/FoodStall_CottonCandy.h"
#include "park/FoodStall_IceCream.h"
#include "park/FoodStall_Popcorn.h"
#include "platform/Sprite.h"
#include "tests/park/ParkTest.h"
#include "tests/support/SceneTest.h"

using harness::Harness;
using pf::Vec2;

namespace {

// A spot away from the targets used here, so a release on it counts as letting go short.
constexpr Vec2 kNowhere{683, 650};

// --- what every stall pays with

void payCoins(harness::Harness& h, const std::vector<Vec2>& coins, Vec2 slot)
{
    for (Vec2 coin : coins) {
        h.drag({coin, slot});
        // Gives the coin time to shrink away in the slot before the next one is taken.
        h.stepSeconds(0.6);
    }
}

// --- popcorn

constexpr Vec2 kPacket{1293, 466};
// The finger stops at x 1177 so that the pouring point, 80 to its left, falls on 1097.
constexpr Vec2 kPacketOnMachine{1097 + 80, 517};  // the packet pours 80 units left of the finger
constexpr Vec2 kSpoon{697, 467};
// The finger stops at x 785 so that the scooping point, 60 to its right, falls on 845. The two
// bowl points below subtract 60 for the same reason.
constexpr Vec2 kSpoonAtMachine{845 - 60, 480};   // the spoon scoops 60 units right of the finger
constexpr Vec2 kAbove{700, 600};                 // a way round that crosses no target
constexpr Vec2 kSpoonOnBigBowl{574 - 60, 501};
constexpr Vec2 kSpoonOnSmallBowl{651 - 60, 480};
// Starts at index 0, while the stall's own coins start at 1: kPopcornCoins[1] is the home of
// coins[2].
constexpr Vec2 kPopcornCoins[] = {{1303, 341}, {1301, 260}, {1300, 184}};
constexpr Vec2 kPopcornSlot{923, 383};
constexpr Vec2 kBigBowl{570, 447};
constexpr Vec2 kSmallBowl{670, 438};
// Lies between the bowl centres at x 570 and 670, where both bowls can be hit.
constexpr Vec2 kBowlsOverlap{620, 440};
constexpr Vec2 kBigBowlOnMother{141, 424 - 40};
constexpr Vec2 kSmallBowlOnBaby{309, 258 - 30};

// The park state is prepared before the stall scene is started, and the helpers below must be
// called in stage order.
struct PopcornTest : ParkTest {
    PopcornTest()
    {
        inThePark(5);
        stall = start<FoodStall_Popcorn>("FoodStall_Popcorn");
    }
    // Covers 0.9 s until the popping starts and three seconds of popping, 3.9 s in all, with a
    // little to spare.
    void pour()
    {
        h.drag({kPacket, kPacketOnMachine});
        h.stepSeconds(4.0);
    }
    void scoop()
    {
        h.drag({kSpoon, kSpoonAtMachine});
        h.stepSeconds(1.3);
    }
    // Begins at the machine because that is where the filled spoon rests after scoop(). The path
    // goes by kAbove so that it does not cross the other bowl on the way. The second bowl needs a
    // longer wait, since the step moves on after it.
    void fill(Vec2 bowl, double after = 0.6)
    {
        h.drag({kSpoonAtMachine, kAbove, bowl});
        h.stepSeconds(after);
    }
    // Plays the stages before the wanted step: playTo(4) pours, scoops and fills both bowls, then
    // expects the payment. Steps 3, 4 and 5 are FillBowls, Pay and Serve.
    void playTo(int step)
    {
        if (step > 1)
            pour();
        if (step > 2)
            scoop();
        if (step > 3) {
            fill(kSpoonOnBigBowl);
            fill(kSpoonOnSmallBowl, 1.1);
        }
        if (step > 4) {
            payCoins(h, {kPopcornCoins[0], kPopcornCoins[1], kPopcornCoins[2]}, kPopcornSlot);
            h.stepSeconds(0.25);
        }
        ASSERT_EQ(stall->step, step);
    }

    FoodStall_Popcorn* stall = nullptr;
};

TEST_F(PopcornTest, PoursScoopsFillsPaysAndServesToThePopup)
{
    EXPECT_EQ(Harness::argsOf("storeScreenName").back(), "FoodStallPopcorn");
    EXPECT_TRUE(stall->stall.hand->isVisible());

    h.drag({kPacket, kPacketOnMachine});
    EXPECT_FALSE(stall->stall.hand->isVisible());
    // Just past the 0.6 s mark. The waits add up to 0.95 s for the popping sound, 3.85 s while the
    // step must still hold, and 3.95 s once it must have moved on.
    h.stepSeconds(0.65);
    EXPECT_EQ(countOf(Harness::effectsStarted(), "pick_up_popcorn.mp3"), 1) << "poured 0.6 s after the drop";
    h.stepSeconds(0.3);
    EXPECT_EQ(countOf(Harness::effectsStarted(), "pour_popcorn.mp3"), 1) << "popping from 0.9 s";
    h.stepSeconds(2.9);
    EXPECT_EQ(stall->step, FoodStall_Popcorn::PourCorn) << "three seconds of popping";
    h.stepSeconds(0.1);
    EXPECT_EQ(stall->step, FoodStall_Popcorn::Scoop);
    EXPECT_EQ(Harness::pictureOf(stall->popping), "FoodStall_PopCorn_Anim6.png");

    scoop();
    ASSERT_EQ(stall->step, FoodStall_Popcorn::FillBowls);
    EXPECT_TRUE(stall->stall.arrows[0]->isVisible());
    EXPECT_TRUE(stall->stall.arrows[1]->isVisible());
    // The small bowl first.
    fill(kSpoonOnSmallBowl);
    EXPECT_TRUE(stall->smallBowlPopcorn->isVisible());
    EXPECT_FALSE(stall->stall.arrows[1]->isVisible());
    EXPECT_EQ(stall->fillCount, 1);
    // Uses the longer wait because this second filling leads on to the payment.
    fill(kSpoonOnBigBowl, 1.1);
    EXPECT_TRUE(stall->bigBowlPopcorn->isVisible());
    ASSERT_EQ(stall->step, FoodStall_Popcorn::Pay);

    // Pays the third coin first to show that the order is free.
    payCoins(h, {kPopcornCoins[2], kPopcornCoins[0], kPopcornCoins[1]}, kPopcornSlot);
    EXPECT_EQ(countOf(Harness::effectsStarted(), "Coin_Sound2.mp3"), 3);
    h.stepSeconds(0.25);
    ASSERT_EQ(stall->step, FoodStall_Popcorn::Serve);

    h.drag({kSmallBowl, kSmallBowlOnBaby});
    h.drag({kBigBowl, kBigBowlOnMother});
    EXPECT_EQ(stall->deliveryCount, 2);
    // At 0.45 s the pop-up must not have been announced; the next 0.1 s crosses the 0.5 s mark.
    h.stepSeconds(0.45);
    EXPECT_FALSE(isExitShow);
    h.stepSeconds(0.1);
    EXPECT_TRUE(isExitShow) << "the pop-up 0.5 s after the second serving";
    // isExitShow turns true when the pop-up starts to come, so its opening needs this further wait
    // before the list button can be tapped.
    h.stepSeconds(1.6);
    EXPECT_TRUE(popupOpen(stall->panel));
    EXPECT_TRUE(spoken().empty()) << "a stall speaks no instruction";
    h.tap(kListButton);
    h.stepSeconds(0.3);
    EXPECT_EQ(h.sceneName(), "ParkLevelScreen");
}

TEST_F(PopcornTest, ItemsLetGoShortGoBack)
{
    h.drag({kPacket, kNowhere});
    h.stepSeconds(1.05);
    EXPECT_EQ(stall->packet->getPosition(), kPacket);
    EXPECT_EQ(stall->packet->getRotation(), 0.0f);
    h.drag({kPacket, kPacketOnMachine});
    h.stepSeconds(4.0);
    h.drag({kSpoon, kNowhere});
    h.stepSeconds(1.05);
    // Home is the spoon's own place, a few units from kSpoon, which is the point where the finger
    // takes hold.
    EXPECT_EQ(stall->spoon->getPosition(), Vec2(698, 470));
    EXPECT_EQ(stall->spoon->getRotation(), 0.0f);
    scoop();
    h.drag({kSpoonAtMachine, kNowhere});
    h.stepSeconds(0.55);
    // Once it has scooped, the spoon's home is the machine and no longer its first place.
    // Otherwise a filled spoon let go would leave the stage where fill() picks it up.
    EXPECT_EQ(stall->spoon->getPosition(), stall->scoopPoint);
    EXPECT_TRUE(stall->spoonPopcorn->isVisible()) << "its popcorn stays";
}

TEST_F(PopcornTest, EachBowlIsFilledOnceAndTheOldToolsAreDone)
{
    playTo(3);
    fill(kSpoonOnBigBowl);
    // The same bowl a second time must not stand in for the small one, or the step would move on
    // with one bowl empty.
    fill(kSpoonOnBigBowl);
    EXPECT_EQ(stall->fillCount, 1) << "the big bowl's fill point counts once";
    EXPECT_EQ(stall->step, FoodStall_Popcorn::FillBowls);
    h.drag({kPacket, kPacketOnMachine});
    h.stepSeconds(1.0);
    EXPECT_EQ(stall->packet->getPosition(), kPacket) << "the packet is done";
    // The one pour is from playTo; the packet dragged again in a later step adds none.
    EXPECT_EQ(countOf(Harness::effectsStarted(), "pour_popcorn.mp3"), 1);
}

TEST_F(PopcornTest, ACoinInTheMachineIsPaidOnce)
{
    // Set before playTo because the coin the hand starts from is drawn when the payment begins,
    // not when the stall opens.
    Harness::scriptRandom({2});
    playTo(4);
    EXPECT_EQ(stall->stall.handCoin, 2);
    // Coin 2 in the stall's numbering is index 1 here.
    EXPECT_EQ(stall->stall.hand->getPosition(), kPopcornCoins[1]) << "the hand starts at the drawn coin";
    h.drag({kPopcornCoins[0], kPopcornSlot});
    // The coin shrinks in the slot: taken up again, it must not pay a second time.
    h.drag({kPopcornSlot, kPopcornSlot + Vec2(5, 5), kPopcornSlot});
    h.stepSeconds(0.6);
    h.drag({kPopcornSlot, kPopcornSlot + Vec2(5, 5), kPopcornSlot});
    h.stepSeconds(0.6);
    // One coin, although it was dragged within the slot twice more, once while shrinking and once
    // afterwards.
    EXPECT_EQ(stall->stall.coinCount, 1);
    h.drag({kPopcornCoins[1], kNowhere});
    h.stepSeconds(0.55);
    EXPECT_EQ(stall->stall.coins[2]->getPosition(), kPopcornCoins[1]) << "a coin let go short goes home";
    // The coin that went home can still be paid, and with the last one it completes the three.
    payCoins(h, {kPopcornCoins[1], kPopcornCoins[2]}, kPopcornSlot);
    EXPECT_EQ(stall->stall.coinCount, 3);
    h.stepSeconds(0.25);
    EXPECT_EQ(stall->step, FoodStall_Popcorn::Serve);
    EXPECT_EQ(stall->stall.hand->getPosition(), Vec2(582, 447)) << "the hand from the big bowl";
}

// In the slot the coin is paid: the finger that brought it moves it no more, nor sends it home.
TEST_F(PopcornTest, ACoinInTheSlotLeavesTheFinger)
{
    playTo(4);
    h.touchDown(kPopcornCoins[0]);
    // The coin pays as soon as a move brings it into the slot, before the finger lifts, as the
    // sound count shows. The pick has to end there as well, or leaving and re-entering below would
    // pay again.
    h.touchMove(kPopcornSlot);
    ASSERT_EQ(countOf(Harness::effectsStarted(), "Coin_Sound2.mp3"), 1);
    h.touchMove(kPopcornSlot + Vec2(40, -60));
    h.touchMove(kPopcornSlot);
    h.touchUp(kPopcornSlot);
    EXPECT_EQ(countOf(Harness::effectsStarted(), "Coin_Sound2.mp3"), 1);
    h.stepSeconds(0.6);
    EXPECT_EQ(stall->stall.coinCount, 1);
    // The release must not treat the coin as let go short: it stays in the slot, shrunk to
    // nothing.
    EXPECT_NE(stall->stall.coins[1]->getPosition(), kPopcornCoins[0]) << "not sent home";
    EXPECT_EQ(stall->stall.coins[1]->getScale(), 0.0f);
}

TEST_F(PopcornTest, ACoinOnItsWayHomeIsNeitherTakenNorPaid)
{
    playTo(4);
    h.drag({kPopcornCoins[0], kNowhere});
    h.stepSeconds(0.2);
    // Read in mid-flight, so the drag below starts exactly where the coin is and its refusal
    // cannot be a matter of a missed hit.
    const Vec2 onTheWay = stall->stall.coins[1]->getPosition();
    ASSERT_NE(onTheWay, kPopcornCoins[0]);
    // Clears the sounds made so far, so the two counts below cover just the attempt on the flying
    // coin.
    pf::Audio::get().clearCalls();
    h.drag({onTheWay, kPopcornSlot});
    EXPECT_EQ(countOf(Harness::effectsStarted(), "tap.mp3"), 0);
    EXPECT_EQ(countOf(Harness::effectsStarted(), "Coin_Sound2.mp3"), 0);
    h.stepSeconds(0.6);
    EXPECT_EQ(stall->stall.coinCount, 0);
    EXPECT_EQ(stall->stall.coins[1]->getPosition(), kPopcornCoins[0]) << "it went on home";
    // The refused attempt must not leave the coin unusable: all three can still be paid.
    payCoins(h, {kPopcornCoins[0], kPopcornCoins[1], kPopcornCoins[2]}, kPopcornSlot);
    EXPECT_EQ(stall->stall.coinCount, 3);
}

TEST_F(PopcornTest, AServedBowlIsNotPickedAgainAndTheOverlapPicksTheSmallBowl)
{
    playTo(5);
    h.touchDown(kBowlsOverlap);
    // One touch in the overlap must set a single flag, otherwise both bowls would follow the
    // finger.
    EXPECT_TRUE(stall->smallBowlPicked);
    EXPECT_FALSE(stall->bigBowlPicked);
    h.touchUp(kBowlsOverlap);
    h.stepSeconds(0.55);

    h.drag({kBigBowl, kBigBowlOnMother});
    // On its way to the mother and fading, the served bowl takes no pick.
    for (double t : {0.1, 0.4, 0.3}) {
        h.stepSeconds(t);
        h.drag({stall->bigBowl->getPosition(), kNowhere, kSmallBowlOnBaby});
    }
    EXPECT_EQ(stall->deliveryCount, 1);
    EXPECT_EQ(stall->bigBowl->getOpacity(), kit::kServed);
    // Served at the wrong customer, the small bowl adds nothing and goes home, which the 0.6 s
    // wait allows for before the proper serving.
    h.drag({kSmallBowl, kBigBowlOnMother});
    EXPECT_EQ(stall->deliveryCount, 1) << "the small bowl only counts at the baby";
    h.stepSeconds(0.6);
    h.drag({kSmallBowl, kSmallBowlOnBaby});
    EXPECT_EQ(stall->deliveryCount, 2);
    h.stepSeconds(2.5);
    EXPECT_TRUE(popupOpen(stall->panel));
}

TEST_F(PopcornTest, NothingIsPickedUnderAPopup)
{
    // Sets the global flag by hand instead of opening a pop-up; the flag alone must block the
    // pick.
    isExitShow = true;
    h.drag({kPacket, kPacketOnMachine});
    h.stepSeconds(1.0);
    EXPECT_EQ(stall->packet->getPosition(), kPacket);
    EXPECT_EQ(stall->step, FoodStall_Popcorn::PourCorn);
}

// --- cotton candy

constexpr Vec2 kSugar{1293, 466};
constexpr Vec2 kSugarOnBowl{959 + 80, 458};
constexpr Vec2 kSticks[] = {{568, 395}, {607, 396}};
constexpr Vec2 kStickInBowl{838, 428 - 20};  // the stick dips 20 units above the finger
// A filled stick waits here above the bowl, so serve() begins its drag at this point.
constexpr Vec2 kOverBowl{836, 494};
// Takes 20 off the height for the same reason as in the bowl: the stick is held 20 units above the
// finger.
constexpr Vec2 kStickAtMother{141, 424 - 20};
constexpr Vec2 kStickAtBaby{309, 258 - 20};
constexpr Vec2 kCandyCoins[] = {{1303, 341}, {1301, 260}, {1300, 184}};
constexpr Vec2 kCandySlot{1020, 337};

// One round is spin then serve, played once for each stick, and payment follows the second round.
struct CottonCandyTest : ParkTest {
    CottonCandyTest()
    {
        inThePark(7);
        stall = start<FoodStall_CottonCandy>("FoodStall_CottonCandy");
    }
    void pour()
    {
        h.drag({kSugar, kSugarOnBowl});
        h.stepSeconds(2.3);
    }
    // Takes the stall's numbering, 1 or 2, as its sticks and candies do; the table of positions
    // starts at 0, hence the minus one.
    void spin(int stick)
    {
        h.drag({kSticks[stick - 1], kStickInBowl});
        h.stepSeconds(1.05);
    }
    void serve(Vec2 to)
    {
        h.drag({kOverBowl, to});
        h.stepSeconds(1.05);
    }

    FoodStall_CottonCandy* stall = nullptr;
};

TEST_F(CottonCandyTest, BothSticksInEitherOrderToEitherCustomerEndInThePopup)
{
    struct Case {
        int first;
        Vec2 firstTo;
        Vec2 secondTo;
    };
    // Covers either stick first, and both sticks given to the same customer, since a customer may
    // be served twice.
    const Case cases[] = {
        {1, kStickAtBaby, kStickAtMother},
        {2, kStickAtMother, kStickAtMother},
        {1, kStickAtBaby, kStickAtBaby},
    };
    for (const Case& c : cases) {
        // The cases share one fixture, so each begins by clearing the last one, then prepares the
        // park and starts a new stall. The old stall pointer must not be used past this point.
        reset();
        inThePark(7);
        stall = start<FoodStall_CottonCandy>("FoodStall_CottonCandy");
        EXPECT_EQ(Harness::argsOf("storeScreenName").back(), "FoodStallCottonCandy");
        pour();
        ASSERT_EQ(stall->step, FoodStall_CottonCandy::Spin);
        EXPECT_EQ(stall->stall.hand->getPosition(), kSticks[0]) << "the hand of the first spin starts at stick 1";
        EXPECT_EQ(stall->bowlPoint->getPosition(), Vec2(838, 428));
        spin(c.first);
        // The step goes Spin, HandOut, Spin, HandOut, Pay: the first serving leads back to
        // spinning and the second one on to the payment.
        ASSERT_EQ(stall->step, FoodStall_CottonCandy::HandOut);
        EXPECT_GT(stall->candies[c.first]->getOpacity(), 0) << "its cotton candy grows";
        EXPECT_EQ(stall->sticks[c.first]->getRotation(), 180.0f);
        serve(c.firstTo);
        ASSERT_EQ(stall->step, FoodStall_CottonCandy::Spin);
        // The stick that is left: 2 after 1, and 1 after 2.
        const int second = c.first == 1 ? 2 : 1;
        EXPECT_EQ(stall->stall.hand->getPosition(), kSticks[second - 1]) << "then at the other stick";
        spin(second);
        serve(c.secondTo);
        EXPECT_EQ(stall->servedCount, 2);
        EXPECT_EQ(stall->step, FoodStall_CottonCandy::Pay);
        EXPECT_EQ(stall->stall.coinCount, 0) << "the served count is no coin";
        // Lets the payment's hand arrive before the coins are used; other tests pay without this
        // wait.
        h.stepSeconds(0.35);
        payCoins(h, {kCandyCoins[0], kCandyCoins[1], kCandyCoins[2]}, kCandySlot);
        h.stepSeconds(0.25);
        EXPECT_TRUE(isExitShow);
        h.stepSeconds(1.6);
        EXPECT_TRUE(popupOpen(stall->panel));
    }
}

TEST_F(CottonCandyTest, TheOtherStickWaitsWhileOneSpinsSoTheStallNeverSticks)
{
    pour();
    h.drag({kSticks[0], kStickInBowl});
    // A spin takes about a second, so at 0.3 s the first stick is still filling.
    h.stepSeconds(0.3);
    h.drag({kSticks[1], kStickInBowl});  // during the first stick's fill
    h.stepSeconds(1.0);
    // Untouched opacity and home position together show that the second stick was not picked. Had
    // it been, two sticks would be in a stage meant for one.
    EXPECT_EQ(stall->sticks[2]->getOpacity(), 255) << "the second stick was not taken";
    EXPECT_EQ(stall->sticks[2]->getPosition(), kSticks[1]);
    ASSERT_EQ(stall->step, FoodStall_CottonCandy::HandOut);
    // Plays the rest through to prove that the refused pick left the stall playable.
    serve(kStickAtBaby);
    ASSERT_EQ(stall->step, FoodStall_CottonCandy::Spin);
    spin(2);
    serve(kStickAtMother);
    EXPECT_EQ(stall->step, FoodStall_CottonCandy::Pay);
}

TEST_F(CottonCandyTest, OnlyTheFreshOrTheFilledStickIsPickedAndALetGoStickGoesBack)
{
    pour();
    spin(1);
    h.drag({kSticks[1], kStickInBowl});  // a fresh stick while one waits to be handed out
    EXPECT_FALSE(stall->stall.dragging);
    h.drag({kOverBowl, kNowhere});
    h.stepSeconds(0.55);
    // A filled stick's home is above the bowl, not its first place, so it can be picked from there
    // again.
    EXPECT_EQ(stall->sticks[1]->getPosition(), kOverBowl) << "back above the bowl";
    // 254 rather than 255 sets the filled stick apart from a fresh one.
    EXPECT_EQ(stall->sticks[1]->getOpacity(), 254);
    serve(kStickAtMother);
    // The sum is (133, 456), the point at which the stick just served is touched.
    h.drag({kStickAtMother + Vec2(-8, 52), kStickInBowl});  // the served stick
    EXPECT_FALSE(stall->stall.dragging);
    h.drag({kSticks[1], kNowhere});
    h.stepSeconds(0.55);
    EXPECT_EQ(stall->sticks[2]->getPosition(), kSticks[1]) << "a fresh stick let go goes home";
}

// A coin held while the payment's hand comes keeps its pick.
TEST_F(CottonCandyTest, ACoinHeldWhenTheHandComesStillPays)
{
    pour();
    spin(1);
    serve(kStickAtMother);
    spin(2);
    serve(kStickAtBaby);
    ASSERT_EQ(stall->step, FoodStall_CottonCandy::Pay);
    ASSERT_FALSE(stall->stall.hand->isVisible());
    // Takes the coin before the hand appears and holds it while the stall sets the hand up.
    h.touchDown(kCandyCoins[0]);
    // Waits for the hand frame by frame with a limit of 300 frames, five seconds, so a hand that
    // does not come fails the ASSERT below instead of looping for ever.
    for (int frame = 0; frame < 300 && !stall->stall.hand->isVisible(); ++frame)
        h.stepFrames(1);
    ASSERT_TRUE(stall->stall.hand->isVisible());
    h.touchMove(kCandySlot);
    h.touchUp(kCandySlot);
    EXPECT_EQ(countOf(Harness::effectsStarted(), "Coin_Sound2.mp3"), 1);
    h.stepSeconds(0.6);
    EXPECT_EQ(stall->stall.coinCount, 1);
}

TEST_F(CottonCandyTest, ACoinPaidBeforeTheHandShowsCounts)
{
    pour();
    spin(1);
    serve(kStickAtMother);
    spin(2);
    serve(kStickAtBaby);
    ASSERT_EQ(stall->step, FoodStall_CottonCandy::Pay);
    EXPECT_FALSE(stall->stall.hand->isVisible()) << "the payment's hand is still to come";
    // Starts at once, without waiting for the hand, so the coin count must not be set back when
    // the hand's setup runs later.
    payCoins(h, {kCandyCoins[0], kCandyCoins[1], kCandyCoins[2]}, kCandySlot);
    EXPECT_EQ(stall->stall.coinCount, 3);
    h.stepSeconds(1.8);
    EXPECT_TRUE(popupOpen(stall->panel));
}

// --- ice cream

constexpr Vec2 kStackCone{470, 500};
constexpr Vec2 kNozzles[] = {{812, 455}, {883, 451}, {962, 450}};
constexpr Vec2 kButtons[] = {{804, 574}, {885, 574}, {965, 574}};
constexpr Vec2 kSpots[] = {{806, 460}, {881, 460}, {961, 460}};
// Indexed by customer, 1 or 2, so entry 0 is a filler. The other tables here start at 0 and are
// read with minus one.
constexpr Vec2 kServing[] = {{0, 0}, {109, 435}, {290, 270}};
constexpr Vec2 kPopsicles[] = {{725, 310}, {780, 312}, {840, 312}, {895, 314}, {951, 319}, {1000, 318}};
constexpr Vec2 kIceCoins[] = {{1307, 429}, {1307, 353}, {1307, 281}};
constexpr Vec2 kIceSlot{1117, 414};

struct IceCreamTest : ParkTest {
    // Fixes the stall's draws, which are taken in the order customer who wants the cone, flavour,
    // popsicle, coin of the hand. They must be scripted after the reset and before the start,
    // because the first wish is shown soon after the scene opens.
    FoodStall_IceCream* open(int wisher, int flavour, int popsicle, int coin = 1)
    {
        reset();
        inThePark(9);
        Harness::scriptRandom({wisher, flavour, popsicle, coin});
        stall = start<FoodStall_IceCream>("FoodStall_IceCream");
        return stall;
    }
    // Moves a cone from the stack to the given nozzle and waits until it has settled there, which
    // the button step depends on.
    void holdCone(int flavour)
    {
        h.drag({kStackCone, kNozzles[flavour - 1]});
        h.stepSeconds(1.35);
    }
    void press(int flavour)
    {
        h.tap(kButtons[flavour - 1]);
        h.stepSeconds(0.85);
    }
    // The wait covers both outcomes, a serving that is accepted and an item that flies back, so a
    // wrong try can be followed by a right one from the same place.
    void handOver(Vec2 from, Vec2 to)
    {
        h.drag({from, to});
        h.stepSeconds(1.25);
    }

    FoodStall_IceCream* stall = nullptr;
};

TEST_F(IceCreamTest, EachWishIsServedToWhoeverWishedIt)
{
    struct Case {
        int wisher, flavour, popsicle;
    };
    // Between them the cases use both customers, the three flavours with each of them, and the six
    // popsicles once each.
    const Case cases[] = {{1, 1, 1}, {1, 2, 2}, {1, 3, 3}, {2, 1, 4}, {2, 2, 5}, {2, 3, 6}};
    for (const Case& c : cases) {
        // Adds the case's numbers to a failure message, since the checks below read the same for
        // all cases.
        SCOPED_TRACE(testing::Message() << "wisher " << c.wisher << " flavour " << c.flavour << " popsicle " << c.popsicle);
        open(c.wisher, c.flavour, c.popsicle, 3);
        EXPECT_EQ(Harness::argsOf("storeScreenName").back(), "FoodStallIceCream");
        // The popsicle goes to the customer who did not wish for the cone: with wisher 1 that is
        // customer 2.
        const int other = c.wisher == 1 ? 2 : 1;
        EXPECT_EQ(stall->stall.hand->getPosition(), Vec2(499, 511));
        // Lets the wisher's bubble fade in fully; the other one must still be at 0.
        h.stepSeconds(0.35);
        EXPECT_EQ(Harness::pictureOf(stall->thoughts[c.wisher]), "FS_ThinkingCone_" + std::to_string(c.flavour) + ".png");
        EXPECT_EQ(stall->bubbles[c.wisher]->getOpacity(), 255);
        EXPECT_EQ(stall->bubbles[other]->getOpacity(), 0);

        holdCone(c.flavour);
        ASSERT_EQ(stall->step, FoodStall_IceCream::PressButton);
        EXPECT_EQ(stall->heldCone->getPosition(), kSpots[c.flavour - 1]);
        EXPECT_TRUE(stall->stall.arrows[0]->isVisible());
        press(c.flavour);
        ASSERT_EQ(stall->step, FoodStall_IceCream::HandCone);
        EXPECT_EQ(Harness::pictureOf(stall->buttons[c.flavour]), "FS_cream_Machine_On.png");
        EXPECT_EQ(Harness::pictureOf(stall->scoop), "FS_Icecream_" + std::to_string(c.flavour) + ".png");
        EXPECT_FALSE(stall->stall.arrows[0]->isVisible());

        // The wrong customer comes first, while the step can still show that nothing moved on.
        handOver(kSpots[c.flavour - 1], kServing[other]);
        EXPECT_EQ(stall->step, FoodStall_IceCream::HandCone) << "the cone goes only to its wisher";
        handOver(kSpots[c.flavour - 1], kServing[c.wisher]);
        ASSERT_EQ(stall->step, FoodStall_IceCream::HandPopsicle);
        EXPECT_TRUE(stall->coneTick->isVisible());
        EXPECT_FALSE(stall->bubbles[c.wisher]->isVisible());
        EXPECT_EQ(stall->popsicleWish, c.popsicle);
        EXPECT_EQ(Harness::pictureOf(stall->thoughts[other]), "FS_Icecream_Popsicle_" + std::to_string(c.popsicle) + ".png");

        handOver(kPopsicles[c.popsicle - 1], kServing[c.wisher]);
        EXPECT_EQ(stall->step, FoodStall_IceCream::HandPopsicle) << "the popsicle goes only to the other customer";
        handOver(kPopsicles[c.popsicle - 1], kServing[other]);
        ASSERT_EQ(stall->step, FoodStall_IceCream::Pay);
        EXPECT_TRUE(stall->popsicleTick->isVisible());
        EXPECT_EQ(stall->stall.handCoin, 3) << "the hand from the drawn coin";

        payCoins(h, {kIceCoins[0], kIceCoins[1], kIceCoins[2]}, kIceSlot);
        h.stepSeconds(1.8);
        EXPECT_TRUE(popupOpen(stall->panel));
        const std::vector<std::string> sounds = Harness::effectsStarted();
        EXPECT_EQ(countOf(sounds, "Coin_Sound2.mp3"), 3);
        // Taps plus three coins must make up the whole log, so any other sound in the round would
        // break the sum.
        EXPECT_EQ(countOf(sounds, "tap.mp3") + 3, static_cast<int>(sounds.size())) << "the tap sound and the coins only";
        // Empties the sound log so the next case counts its own three coins.
        pf::Audio::get().clearCalls();
    }
}

TEST_F(IceCreamTest, OnlyTheWishedFlavourTakesTheConeAndItsButton)
{
    open(1, 2, 1);
    // The wish is flavour 2, so nozzles 1 and 3 are the wrong ones and the cone must not settle
    // under either.
    h.drag({kStackCone, kNozzles[0]});
    h.drag({kNozzles[0], kNozzles[2]});
    h.stepSeconds(1.5);
    EXPECT_EQ(stall->step, FoodStall_IceCream::HoldCone);
    h.touchUp(kNozzles[2]);
    h.stepSeconds(0.55);
    EXPECT_EQ(stall->heldCone->getPosition(), Vec2(499, 511)) << "released, it rests over the stack";
    EXPECT_TRUE(stall->heldCone->isVisible());

    h.drag({{520, 535}, kNozzles[1]});  // any stack cone holds the same cone
    // Short of the cone's way to the nozzle, so the next drag meets it in flight. Together with
    // the later 1.1 s this passes the 1.35 s that holdCone allows.
    h.stepSeconds(0.3);
    h.drag({kStackCone, kNozzles[1]});  // a cone on its way under the nozzle is not taken again
    h.stepSeconds(1.1);
    ASSERT_EQ(stall->step, FoodStall_IceCream::PressButton);
    // Presses the two wrong buttons; the 1.0 s that follows is longer than a right press needs, so
    // an accepted one would have changed the step.
    h.tap(kButtons[0]);
    h.tap(kButtons[2]);
    h.stepSeconds(1.0);
    EXPECT_EQ(stall->step, FoodStall_IceCream::PressButton);
    press(2);
    EXPECT_EQ(stall->step, FoodStall_IceCream::HandCone);
}

TEST_F(IceCreamTest, AWrongPopsicleStaysUnderTheFingerAndFliesHome)
{
    // Customer 2 wants the cone and customer 1 popsicle 4, so popsicle 1 brought to customer 1 is
    // the wrong item at the right place.
    open(2, 1, 4);
    holdCone(1);
    press(1);
    handOver(kSpots[0], kServing[2]);
    ASSERT_EQ(stall->step, FoodStall_IceCream::HandPopsicle);
    h.touchDown(kPopsicles[0]);
    h.touchMove(kServing[1] + Vec2(5, 0));
    // Moves a second time within the serving place, to show that the popsicle goes on following
    // the finger after it was refused.
    h.touchMove(kServing[1]);
    EXPECT_EQ(stall->popsicles[1]->getPosition(), kServing[1]) << "under the finger";
    EXPECT_EQ(stall->step, FoodStall_IceCream::HandPopsicle);
    h.touchUp(kServing[1]);
    h.stepSeconds(0.55);
    EXPECT_EQ(stall->popsicles[1]->getPosition(), kPopsicles[0]);
    // After the refusal the wished popsicle is still accepted.
    handOver(kPopsicles[3], kServing[1]);
    EXPECT_EQ(stall->step, FoodStall_IceCream::Pay);
}

TEST_F(IceCreamTest, ACoinPaidBeforeTheHandShowsCounts)
{
    open(1, 1, 2);
    holdCone(1);
    press(1);
    handOver(kSpots[0], kServing[1]);
    // Drags directly and waits 1.05 s instead of the 1.25 s of handOver, to stop where the step is
    // already Pay but the hand is not yet shown.
    h.drag({kPopsicles[1], kServing[2]});
    h.stepSeconds(1.05);
    ASSERT_EQ(stall->step, FoodStall_IceCream::Pay);
    EXPECT_FALSE(stall->stall.hand->isVisible()) << "the payment's hand is still to come";
    payCoins(h, {kIceCoins[0], kIceCoins[1], kIceCoins[2]}, kIceSlot);
    EXPECT_EQ(stall->stall.coinCount, 3);
    h.stepSeconds(1.8);
    EXPECT_TRUE(popupOpen(stall->panel));
}

TEST_F(IceCreamTest, NothingIsTakenUnderAPopup)
{
    open(1, 1, 1);
    // Set after the stall has opened, so the scene itself is ready and the flag alone keeps the
    // cone from being taken.
    isExitShow = true;
    h.drag({kStackCone, kNozzles[0]});
    h.stepSeconds(1.5);
    EXPECT_FALSE(stall->heldCone->isVisible());
    EXPECT_EQ(stall->step, FoodStall_IceCream::HoldCone);
}

} // namespace
