#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "harness/Harness.h"
#include "kit/PlayTime.h"
#include "platform/Sprite.h"
#include "playtime/PlayTime_SizeMatch.h"
#include "tests/playtime/PlayTimeTest.h"
#include "tests/support/SceneTest.h"

using harness::Harness;
using playtest::PlayTimeTest;
using pf::Vec2;

namespace {

constexpr int kRounds = PlayTime_SizeMatch::kRounds;

// Toy positions before the shuffle and the target of each size, round by round.
constexpr Vec2 kToyAt[kRounds][3] = {
    {{175, 198}, {492, 175}, {795, 173}}, {{1199, 184}, {907, 158}, {637, 160}},
    {{139, 214}, {449, 202}, {797, 222}}, {{160, 206}, {464, 227}, {797, 229}},
    {{168, 224}, {480, 221}, {805, 216}}, {{168, 213}, {497, 208}, {819, 210}},
    {{165, 227}, {493, 229}, {809, 241}}, {{167, 228}, {486, 211}, {809, 221}},
};
constexpr Vec2 kTarget[kRounds][3] = {
    {{297, 401}, {608, 436}, {899, 468}}, {{736, 550}, {777, 282}, {749, 415}},
    {{218, 536}, {563, 510}, {911, 557}}, {{219, 458}, {578, 461}, {881, 457}},
    {{209, 577}, {569, 550}, {871, 526}}, {{183, 508}, {493, 506}, {802, 514}},
    {{206, 506}, {545, 504}, {867, 505}}, {{266, 469}, {569, 493}, {907, 492}},
};

// Where each round's outlines are drawn: round 2 draws all three places in
// one picture (the other two wait off the screen), and round 5's middle
// outline stands 30 units right of its place in the table.
constexpr Vec2 kOutlineAt[kRounds][3] = {
    {{190, 522}, {519, 519}, {843, 523}}, {{424, 396}, {4241, 396}, {4241, 396}},
    {{203, 466}, {554, 463}, {893, 462}}, {{191, 465}, {524, 465}, {836, 466}},
    {{216, 473}, {549 + 30, 472}, {868, 472}}, {{180, 511}, {492, 510}, {798, 511}},
    {{206, 502}, {555, 503}, {877, 502}}, {{172, 512}, {525, 522}, {844, 528}},
};

// A shuffle: the three draws of every round, and where toy j then lies (its
// index into the positions before the shuffle).
struct Shuffle {
    std::vector<int> draw;  // per round
    int toyAt[3];
};
const Shuffle kKept{{1, 2, 3}, {0, 1, 2}};
// Each position swapped with the third in turn: toy 1 lies on the third, toy 2 on the first, toy 3 on the second.
const Shuffle kRotated{{3, 3, 3}, {2, 0, 1}};

struct SizeMatchTest : PlayTimeTest {
    PlayTime_SizeMatch* open(const Shuffle& s = kKept)
    {
        shuffle = &s;
        std::vector<int> draws;
        for (int r = 0; r < kRounds; ++r)
            draws.insert(draws.end(), s.draw.begin(), s.draw.end());
        draws.push_back(1);  // the first round's pointer
        return view = PlayTimeTest::open<PlayTime_SizeMatch>(draws);
    }
    Vec2 lying(int r, int j) const { return kToyAt[r - 1][shuffle->toyAt[j - 1]]; }
    pf::Sprite* toy(int r, int j) const { return view->toys[static_cast<std::size_t>(r - 1)][static_cast<std::size_t>(j - 1)]; }
    void dragTo(int r, int j, Vec2 to)
    {
        h.touchDown(lying(r, j));
        h.touchMove((lying(r, j) + to) * 0.5f);
        h.touchMove(to);
    }

    const Shuffle* shuffle = nullptr;
    PlayTime_SizeMatch* view = nullptr;
};

struct ShuffleTest : SizeMatchTest, ::testing::WithParamInterface<const Shuffle*> {};

TEST_P(ShuffleTest, EightRoundsArePlayedToTheContinuePopUp)
{
    open(*GetParam());
    EXPECT_EQ(Harness::argsOf("storeScreenName"), std::vector<std::string>{"PlaytimeSizeMatch"});
    h.stepSeconds(0.5);
    EXPECT_EQ(spoken(), std::vector<std::string>{"Match the size of toys"});
    h.stepSeconds(1.0);  // the first round has grown
    for (int r = 1; r <= kRounds; ++r) {
        ASSERT_EQ(view->round, r);
        for (int j = 1; j <= 3; ++j) {
            EXPECT_EQ(toy(r, j)->getPosition(), lying(r, j)) << "round " << r << " size " << j;
            EXPECT_GT(toy(r, j)->getScale(), 0.49f) << "shown";
            const pf::Sprite* outline = view->outlines[static_cast<std::size_t>(r - 1)][static_cast<std::size_t>(j - 1)];
            EXPECT_EQ(outline->getPosition(), kOutlineAt[r - 1][j - 1]) << "round " << r << " outline " << j;
            EXPECT_FLOAT_EQ(outline->getScale(), toy(r, j)->getScale()) << "of its toy's size";
        }
        for (int j = 1; j <= 3; ++j) {
            dragTo(r, j, kTarget[r - 1][j - 1]);
            h.touchUp(kTarget[r - 1][j - 1]);
            EXPECT_EQ(toy(r, j)->getTag(), kit::kPlacedTag) << "round " << r << " size " << j;
            EXPECT_EQ(toy(r, j)->getLocalZOrder(), 1);
        }
        EXPECT_EQ(popUp() != nullptr, r == kRounds);
        if (r < kRounds)
            h.stepSeconds(3.05);  // a pause, the last round away, the next one grown
    }
    EXPECT_EQ(view->playState, PlayTime_SizeMatch::kFinished);
    h.touchDown(lying(8, 1));
    EXPECT_FALSE(view->drag.dragging) << "the finished game takes no touch";
}

INSTANTIATE_TEST_SUITE_P(SeededShuffles, ShuffleTest, ::testing::Values(&kKept, &kRotated));

TEST_F(SizeMatchTest, AToyOverThePlaceOfAnotherSizeStaysUnderTheFingerAndGoesBack)
{
    open();
    h.stepSeconds(1.6);
    h.touchDown(lying(1, 1));
    h.touchMove(kTarget[0][1]);  // straight there, clear of its own place
    EXPECT_EQ(toy(1, 1)->getPosition(), kTarget[0][1]);
    EXPECT_NE(toy(1, 1)->getTag(), kit::kPlacedTag);
    EXPECT_EQ(toy(1, 1)->getLocalZOrder(), 5);
    h.touchUp(kTarget[0][1]);
    EXPECT_EQ(toy(1, 1)->getLocalZOrder(), 0);
    h.stepSeconds(0.5);
    EXPECT_EQ(toy(1, 1)->getPosition(), lying(1, 1));
}

TEST_F(SizeMatchTest, TheToysOfTheLastRoundsSinkToFiveWhileHeld)
{
    open();
    for (int r = 1; r <= 6; ++r)
        EXPECT_EQ(toy(r, 1)->getLocalZOrder(), r);
    // Played through to round 6.
    h.stepSeconds(1.6);
    for (int r = 1; r <= 5; ++r) {
        for (int j = 1; j <= 3; ++j) {
            dragTo(r, j, kTarget[r - 1][j - 1]);
            h.touchUp(kTarget[r - 1][j - 1]);
        }
        h.stepSeconds(3.05);
    }
    ASSERT_EQ(view->round, 6);
    h.touchDown(lying(6, 1));
    EXPECT_EQ(toy(6, 1)->getLocalZOrder(), 5);
}

TEST_F(SizeMatchTest, NothingIsPickedUnderTheExitPopUp)
{
    open();
    h.stepSeconds(1.6);
    isExitShow = true;
    h.touchDown(lying(1, 1));
    EXPECT_FALSE(view->drag.dragging);
    h.touchMove(kTarget[0][0]);
    h.touchUp(kTarget[0][0]);
    EXPECT_EQ(toy(1, 1)->getPosition(), lying(1, 1));
    isExitShow = false;
    h.touchDown(lying(1, 1));
    EXPECT_TRUE(view->drag.dragging);
}

TEST_F(SizeMatchTest, NothingIsPickedBetweenTheRounds)
{
    open();
    h.stepSeconds(1.6);
    for (int j = 1; j <= 3; ++j) {
        dragTo(1, j, kTarget[0][j - 1]);
        h.touchUp(kTarget[0][j - 1]);
    }
    for (double wait : {0.5, 1.0, 1.4}) {  // the pause, the wait of the next round and its growth
        h.stepSeconds(wait);
        h.touchDown(lying(2, 1));
        EXPECT_FALSE(view->drag.dragging) << "after " << wait;
        h.touchUp(lying(2, 1));
    }
    h.stepSeconds(0.2);
    h.touchDown(lying(2, 1));
    EXPECT_TRUE(view->drag.dragging);
}

} // namespace
