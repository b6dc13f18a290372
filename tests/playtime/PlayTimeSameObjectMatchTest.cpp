/*
 * Plays the memory game with scripted random draws, so that each test knows which toy lies under
 * which box. A deal lists the swaps that shuffle the toys together with the kinds and pairs they
 * must produce, and open() feeds these draws to the screen in the order it uses them. Boxes are
 * then lifted by taps at their home places, with waits set just below or above the busy times.
 * Places count from 1 here and in the view's first and second, where 0 means no box.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "harness/Harness.h"
#include "kit/Hint.h"
#include "platform/Sprite.h"
#include "playtime/PlayTime_SameObjectMatch.h"
#include "tests/playtime/PlayTimeTest.h"
#include "tests/support/SceneTest.h"

using harness::Harness;
using playtest::PlayTimeTest;
using pf::Vec2;

namespace {

constexpr Vec2 kHome[] = {
    {110, 550}, {450, 543}, {286, 358}, {105, 185}, {503, 184},
    {1250, 542}, {908, 552}, {1084, 364}, {897, 187}, {1260, 184},
};
constexpr float kLift = 150.0f;  // a box rises by its own height

// One deal: the ten swaps, the kinds they leave at places 1..10, and the pairs.
struct Deal {
    // Entry i is the place that place i is swapped with, starting from 1 2 3 4 5 1 2 3 4 5. When
    // each entry is 3, the first swap gives 3 2 1 4 5 and the second 3 1 2 4 5 for the first five
    // places.
    std::vector<int> swaps;
    std::vector<int> kinds;
    std::vector<std::pair<int, int>> pairs;
};

// Each place is swapped with itself, so nothing moves and place k pairs with place k + 5.
const Deal kUnshuffled{{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, {1, 2, 3, 4, 5, 1, 2, 3, 4, 5},
                       {{1, 6}, {2, 7}, {3, 8}, {4, 9}, {5, 10}}};
// Every place swapped with place 3 in turn.
const Deal kThroughThree{{3, 3, 3, 3, 3, 3, 3, 3, 3, 3}, {3, 1, 5, 2, 4, 5, 1, 2, 3, 4},
                         {{2, 7}, {4, 8}, {1, 9}, {5, 10}, {3, 6}}};

const std::vector<int> kLooks = {5, 4, 3, 2, 1, 1, 2, 3, 4, 5};

struct MemoryTest : PlayTimeTest {
    PlayTime_SameObjectMatch* open(const Deal& d = kUnshuffled, int pointerBox = 4)
    {
        // Ten swaps, then ten box looks, then the pointer's box: 21 draws in all. One draw more or
        // less in the screen would shift the meaning of those after it.
        std::vector<int> draws = d.swaps;
        draws.insert(draws.end(), kLooks.begin(), kLooks.end());
        draws.push_back(pointerBox);
        return view = PlayTimeTest::open<PlayTime_SameObjectMatch>(draws);
    }
    const pf::Sprite* box(int k) const { return view->boxes[static_cast<std::size_t>(k - 1)]; }
    // Any distance from home counts, so a box still rising or closing is lifted too.
    bool lifted(int k) const { return box(k)->getPosition() != kHome[k - 1]; }
    void tap(int k) { h.tap(kHome[k - 1]); }

    PlayTime_SameObjectMatch* view = nullptr;
};

struct DealTest : MemoryTest, ::testing::WithParamInterface<const Deal*> {};

TEST_P(DealTest, IsPlayedPairByPairToTheContinuePopUp)
{
    const Deal& d = *GetParam();
    open(d);
    EXPECT_EQ(Harness::argsOf("storeScreenName"), std::vector<std::string>{"PlaytimeSameObjectMatch"});
    for (int k = 1; k <= 10; ++k) {
        const int kind = d.kinds[static_cast<std::size_t>(k - 1)];
        EXPECT_EQ(Harness::pictureOf(view->toys[static_cast<std::size_t>(k - 1)]),
                  "SameObject_Toy_" + std::to_string(kind) + ".png");
        EXPECT_EQ(box(k)->getTag(), kind);
        EXPECT_EQ(Harness::pictureOf(box(k)), "SameObject_Box" + std::to_string(kLooks[static_cast<std::size_t>(k - 1)]) + ".png");
    }
    h.stepSeconds(0.5);
    EXPECT_EQ(spoken(), std::vector<std::string>{"Match object inside the box"});

    // A try that fails: the two boxes close again and can be lifted later.
    const int a = d.pairs[0].first, b = d.pairs[1].first;
    tap(a);
    // Just over the half second for which a lift blocks the next one.
    h.stepSeconds(0.55);
    tap(b);
    h.stepSeconds(0.5);
    // Half a second after the second lift the first box is still up; by 1.6 seconds both are down
    // and the try is forgotten.
    EXPECT_EQ(box(a)->getPosition(), kHome[a - 1] + Vec2(0, kLift));
    h.stepSeconds(1.1);
    EXPECT_EQ(box(a)->getPosition(), kHome[a - 1]);
    EXPECT_EQ(box(b)->getPosition(), kHome[b - 1]);
    EXPECT_EQ(view->first, 0);

    for (std::size_t i = 0; i < d.pairs.size(); ++i) {
        const auto [x, y] = d.pairs[i];
        tap(x);
        h.stepSeconds(0.55);
        tap(y);
        EXPECT_TRUE(lifted(x) && lifted(y)) << "pair " << i;
        h.stepSeconds(1.6);
        EXPECT_EQ(box(x)->getScale(), 0.0f);
        EXPECT_EQ(box(y)->getScale(), 0.0f);
        // Compared both ways: no pop-up after pairs one to four, and one after the fifth.
        EXPECT_EQ(popUp() != nullptr, i + 1 == d.pairs.size()) << "the pop-up opens at the end of the last try";
    }
}

INSTANTIATE_TEST_SUITE_P(SeededDeals, DealTest, ::testing::Values(&kUnshuffled, &kThroughThree));

TEST_F(MemoryTest, TheBusyMarkerSpacesTheLifts)
{
    open();
    tap(1);
    h.stepSeconds(0.3);
    tap(2);
    EXPECT_FALSE(lifted(2)) << "the first lift holds the next for half a second";
    // 0.3 + 0.25 = 0.55 seconds since the first lift, so the hold is over.
    h.stepSeconds(0.25);
    tap(2);
    EXPECT_TRUE(lifted(2));
    // The second lift holds longer: still busy at 1.4 seconds, free at 1.4 + 0.15 = 1.55.
    h.stepSeconds(1.4);
    tap(3);
    EXPECT_FALSE(lifted(3)) << "nothing until the try's end";
    h.stepSeconds(0.15);
    tap(3);
    EXPECT_TRUE(lifted(3)) << "any box may start the next try";
    EXPECT_EQ(view->first, 3);
}

TEST_F(MemoryTest, ALiftedBoxIsNotLiftedAgainAndAMatchedOneNeverReturns)
{
    open();
    tap(1);
    h.stepSeconds(0.55);
    const int taps = countOf(Harness::effectsStarted(), "tap.mp3");
    tap(1);
    // The box now hangs 150 above its home, so both spots are tried.
    h.tap(kHome[0] + Vec2(0, kLift));
    EXPECT_EQ(countOf(Harness::effectsStarted(), "tap.mp3"), taps) << "neither where it was nor where it is";
    EXPECT_EQ(view->second, 0);

    tap(6);  // the same kind
    h.stepSeconds(1.6);
    // Time enough for any late closing movement to bring the matched box back, if one were still
    // running.
    h.stepSeconds(5.0);
    EXPECT_EQ(box(1)->getScale(), 0.0f);
    tap(1);
    EXPECT_EQ(view->first, 0) << "a matched box is gone for good";
    EXPECT_EQ(popUp(), nullptr);
}

TEST_F(MemoryTest, ThePointerPressesTheDrawnBox)
{
    open(kUnshuffled, 8);
    h.stepSeconds(1.0);
    EXPECT_EQ(handPoint(view->hint), kHome[7]);
    // Box 2, not the box 8 pointed at: any lift hides the pointer.
    tap(2);
    EXPECT_TRUE(parked(view->hint->hand)) << "the first lift hides it";
}

} // namespace
