/*
 * Plays the ring toss with scripted random numbers, so that ring colours and the order of wished
 * toys are known in advance. The fixture feeds the draws before it starts the scene, then drags
 * rings onto toys and reads the count, the tags and the positions back. A throw counts if the ring
 * reaches the toy shown in the bubble, and the next one has to wait until the bubble has changed.
 * Rings and toys are numbered from 1 throughout.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "kit/Hint.h"
#include "park/RingThrowMiniGame.h"
#include "platform/Label.h"
#include "platform/Sprite.h"
#include "tests/park/ParkTest.h"
#include "tests/support/SceneTest.h"

using harness::Harness;
using pf::Vec2;

namespace {

constexpr Vec2 kToys[] = {{393, 438}, {565, 440}, {756, 413}, {471, 547}, {669, 550}, {955, 428}, {866, 547}};
// Ring 1 is centred at x 355 and ring 7 at 355 + 6 * 112 = 1027, all in one row.
Vec2 ringAt(int n) { return {355.0f + 112.0f * static_cast<float>(n - 1), 280.0f}; }

struct RingTossTest : ParkTest {
    // Seven ring colours, then one swap draw for each position.
    RingThrowMiniGame* open(std::vector<int> colours, std::vector<int> swaps)
    {
        reset();
        inThePark(10);
        std::vector<int> draws = colours;
        draws.insert(draws.end(), swaps.begin(), swaps.end());
        // The colours must come first, in the order the scene draws them, and the script must be
        // in place before the scene starts.
        Harness::scriptRandom(draws);
        game = start<RingThrowMiniGame>("RingThrowMiniGame");
        h.stepSeconds(0.55);  // the bubble has grown
        return game;
    }
    // Takes a ring still in the row and the toy now wished for. The default wait lets the bubble
    // shrink and grow again, so the next toss can follow.
    void toss(int ring, int toy, double after = 1.05)
    {
        h.drag({ringAt(ring), kToys[toy - 1]});
        h.stepSeconds(after);
    }
    // Copies slots 1 to 7, leaving out slot 0, so the result can be compared with a plain list.
    std::vector<int> order() const { return {game->targetOrder.begin() + 1, game->targetOrder.begin() + 8}; }

    RingThrowMiniGame* game = nullptr;
};

TEST_F(RingTossTest, EachShuffledOrderIsThrownToThePopup)
{
    struct Case {
        std::vector<int> swaps;
        std::vector<int> order;
    };
    // Position i swaps with the i-th draw, working on the order left by earlier swaps. With
    // sevens, 1234567 becomes 7234561, then 7134562, and ends as 7123456. With threes, the third
    // slot keeps changing until it holds 7.
    const Case cases[] = {
        {{1, 2, 3, 4, 5, 6, 7}, {1, 2, 3, 4, 5, 6, 7}},  // every swap in place: the order stays
        {{7, 7, 7, 7, 7, 7, 7}, {7, 1, 2, 3, 4, 5, 6}},
        {{3, 3, 3, 3, 3, 3, 3}, {3, 1, 7, 2, 4, 5, 6}},
    };
    for (const Case& c : cases) {
        open({1, 2, 3, 1, 2, 3, 1}, c.swaps);
        EXPECT_EQ(Harness::argsOf("storeScreenName").back(), "RingThrowMinigame");
        ASSERT_EQ(order(), c.order);
        EXPECT_EQ(game->counter->getString(), "0/7");
        EXPECT_EQ(Harness::pictureOf(game->rings[2]), "RingThrowMiniGame_Ring_2.png");
        for (int t = 1; t <= 7; ++t) {
            const int toy = c.order[static_cast<std::size_t>(t - 1)];
            EXPECT_EQ(Harness::pictureOf(game->wishedToy), "RingThrowMiniGame_Obj_" + std::to_string(toy) + ".png");
            const int ring = 8 - t;  // from the right end of the row
            // The last wait stops at 0.75 s, just before the pop-up is due, so the check for no
            // pop-up and the 0.1 s after it enclose the 0.8 s.
            toss(ring, toy, t < 7 ? 1.05 : 0.75);
            EXPECT_EQ(game->thrownCount, t);
            EXPECT_EQ(game->counter->getString(), std::to_string(t) + "/7");
            EXPECT_EQ(game->rings[ring]->getPosition(), kToys[toy - 1]);
            EXPECT_EQ(game->rings[ring]->getTag(), RingThrowMiniGame::kThrownTag);
        }
        EXPECT_EQ(countOf(Harness::effectsStarted(), "throw.mp3"), 7);
        EXPECT_FALSE(isExitShow);
        h.stepSeconds(0.1);
        EXPECT_TRUE(isExitShow) << "the pop-up 0.8 s after the seventh throw";
        h.stepSeconds(1.6);
        EXPECT_TRUE(popupOpen(game->panel));
        // Otherwise the throws of this case would be added to those of the next.
        pf::Audio::get().clearCalls();
    }
}

TEST_F(RingTossTest, OnlyTheWantedToyTakesTheRingAndTheDragStaysLiveUntilLetGo)
{
    open({1, 1, 1, 1, 1, 1, 1}, {1, 2, 3, 4, 5, 6, 7});
    EXPECT_LT(game->hint->hand->getPosition().distance(ringAt(1)), 10.0f) << "the pointer from ring 1 to the wanted toy";
    h.touchDown(ringAt(3));
    // The hand is hidden by moving it far off the screen, so its position is checked, not its
    // visibility.
    EXPECT_GT(game->hint->hand->getPositionX(), 10000.0f) << "a pick hides it";
    h.touchMove(kToys[1]);  // toy 2, not the wanted toy 1
    h.touchMove(kToys[2]);
    EXPECT_TRUE(game->dragging);
    EXPECT_EQ(game->thrownCount, 0);
    // The throw happens on the move itself, before the finger is lifted.
    h.touchMove(kToys[0]);
    EXPECT_EQ(game->thrownCount, 1);
    h.touchUp(kToys[0]);

    h.stepSeconds(1.05);
    h.touchDown(ringAt(4));
    h.touchUp(ringAt(4));
    // Toy 2 is the wished one by now, so it is the release alone that prevents a second throw.
    h.touchMove(kToys[1]);
    EXPECT_EQ(game->thrownCount, 1) << "let go, the ring is thrown no more";
}

TEST_F(RingTossTest, OverlappingRingsGiveTheHigherOneAndAThrownRingIsDone)
{
    open({1, 1, 1, 1, 1, 1, 1}, {1, 2, 3, 4, 5, 6, 7});
    // Halfway between the centres at 355 and 467.
    h.touchDown({411, 280});  // where rings 1 and 2 overlap
    EXPECT_EQ(game->pickedRing, 2);
    EXPECT_EQ(countOf(Harness::effectsStarted(), "tap.mp3"), 2) << "each ring under the finger taps";
    h.touchMove(kToys[0]);
    h.touchUp(kToys[0]);
    h.stepSeconds(1.05);
    // Toy 2 is wished for and the bubble is ready, so the unchanged count shows that a thrown ring
    // cannot be picked again.
    h.drag({kToys[0], kToys[1]});  // the thrown ring now on toy 1
    EXPECT_EQ(game->thrownCount, 1);
}

TEST_F(RingTossTest, OneThrowPerWishWhileTheBubbleChanges)
{
    open({1, 1, 1, 1, 1, 1, 1}, {1, 2, 3, 4, 5, 6, 7});
    toss(1, 1, 0.2);
    h.drag({ringAt(2), kToys[0]});  // the bubble shrinks
    // Tries the new wish as well as the old one, so neither is accepted during the change.
    h.drag({ringAt(2), kToys[1]});
    h.stepSeconds(0.5);
    h.drag({ringAt(3), kToys[1]});  // and grows again
    EXPECT_EQ(game->thrownCount, 1);
    // A tag of -1 means the ring has not been thrown and can still be used.
    EXPECT_EQ(game->rings[2]->getTag(), -1);
    EXPECT_EQ(game->rings[3]->getTag(), -1);
    // Brings the clock past the bubble's change, after which the same ring and toy are accepted.
    h.stepSeconds(0.4);
    toss(3, 2);
    EXPECT_EQ(game->thrownCount, 2);
}

TEST_F(RingTossTest, NothingIsPickedUnderAPopup)
{
    open({1, 1, 1, 1, 1, 1, 1}, {1, 2, 3, 4, 5, 6, 7});
    // Sets the flag directly, which is enough to block picks without playing a level to its end.
    isExitShow = true;
    h.drag({ringAt(1), kToys[0]});
    EXPECT_EQ(game->thrownCount, 0);
}

} // namespace
