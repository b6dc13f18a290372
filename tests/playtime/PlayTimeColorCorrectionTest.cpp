/*
 * Sorts 25 balls into four coloured boxes, with the scene's random draws scripted so that the
 * outcome is known beforehand. A Layout holds the draws and the box places they must lead to; open
 * hands them to the scene in the order it draws them. The helpers then turn a ball's number into
 * its colour, sprite and box, reading the fixture's colours, so a test sets that member before it
 * uses them. Other tests cover wrong boxes, touches during a glide, sorted balls and the exit
 * pop-up.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "harness/Harness.h"
#include "kit/Hint.h"
#include "kit/PlayTime.h"
#include "platform/Director.h"
#include "platform/Sprite.h"
#include "playtime/PlayTime_ColorCorrection.h"
#include "tests/playtime/PlayTimeTest.h"
#include "tests/support/SceneTest.h"

using harness::Harness;
using playtest::PlayTimeTest;
using pf::Vec2;

namespace {

constexpr int kBalls = PlayTime_ColorCorrection::kBallCount;
constexpr Vec2 kSlot[] = {{185, 222}, {501, 222}, {835, 222}, {1163, 222}};
// Ball numbers start at 1, so ball n has its home at index n - 1.
constexpr Vec2 kBallHome[kBalls] = {
    {98, 536},   {65, 443},   {173, 462},  {223, 554},  {267, 428},  {307, 506},  {395, 572},
    {402, 479},  {361, 402},  {501, 548},  {489, 461},  {568, 417},  {839, 552},  {803, 440},
    {896, 479},  {949, 568},  {977, 425},  {1023, 504}, {1084, 580}, {1097, 439}, {1170, 507},
    {1254, 582}, {1320, 502}, {1301, 412}, {1203, 419},
};
// Above the highest ball home, at y 582, and far from the boxes at y 222, so a release here hits
// nothing.
constexpr Vec2 kNowhere{683, 700};

// One start: the four slot swaps, the 25 colours and the pointer's ball.
struct Layout {
    // Entry i names the slot that slot i is swapped with, in turn. For 2, 3, 4, 1 the x places
    // 185, 501, 835, 1163 become 501, 185, 835, 1163, then 501, 835, 185, 1163, then 501, 835,
    // 1163, 185 and at last 185, 835, 1163, 501. For 1, 2, 3, 4 each slot meets itself and nothing
    // moves.
    std::vector<int> swaps;
    std::vector<int> colours;
    int pointerBall;
    std::vector<Vec2> boxOf;  // where the box of colour 1..4 stands after the swaps
};

// Repeats the pattern until there is one colour for each ball: with 3, 1, 2, ball 20 has index 19,
// and 19 % 3 = 1 gives colour 1. The pattern must not be empty, as its size is the divisor.
std::vector<int> repeating(std::vector<int> pattern)
{
    std::vector<int> all;
    for (int i = 0; i < kBalls; ++i)
        all.push_back(pattern[static_cast<std::size_t>(i) % pattern.size()]);
    return all;
}

const Layout kInOrder{{1, 2, 3, 4}, repeating({1, 2, 3, 4}), 1, {kSlot[0], kSlot[1], kSlot[2], kSlot[3]}};
// Slots 1..4 swapped with 2, 3, 4, 1: the boxes of colours 1..4 stand at 185, 835, 1163, 501.
// Colour 4 gets no ball.
const Layout kShuffled{{2, 3, 4, 1}, repeating({3, 1, 2}), 20, {kSlot[0], kSlot[2], kSlot[3], kSlot[1]}};

struct ColorCorrectionTest : PlayTimeTest {
    // Hides the base fixture's open, which is therefore called by its qualified name. The order is
    // fixed: 4 swaps, 25 colours and 1 pointer ball make 30 draws, and those for the drops follow.
    // A value more or less would shift the meaning of the ones behind it.
    PlayTime_ColorCorrection* open(const Layout& l, std::vector<int> dropDraws = {})
    {
        std::vector<int> draws = l.swaps;
        draws.insert(draws.end(), l.colours.begin(), l.colours.end());
        draws.push_back(l.pointerBall);
        draws.insert(draws.end(), dropDraws.begin(), dropDraws.end());
        return view = PlayTimeTest::open<PlayTime_ColorCorrection>(draws);
    }
    // Reads the box's real position from the scene, so it is valid just after open and with
    // colours filled in.
    Vec2 boxOf(int ball) const { return view->boxFront[static_cast<std::size_t>(colourOf(ball) - 1)]->getPosition(); }
    int colourOf(int ball) const { return colours[static_cast<std::size_t>(ball - 1)]; }
    // Into the box of another colour than its own.
    Vec2 wrongBoxOf(int ball) const
    {
        // The colour, counted from 1, serves as an index counted from 0 and so picks the next
        // colour's box: colour 1 gives index 1, the box of colour 2, and colour 4 wraps to index
        // 0.
        return view->boxFront[static_cast<std::size_t>(colourOf(ball) % 4)]->getPosition();
    }
    // Leaves the finger down at the target, so that a test can look at the held ball before it
    // releases it.
    void dragTo(int ball, Vec2 to)
    {
        h.touchDown(kBallHome[ball - 1]);
        h.touchMove((kBallHome[ball - 1] + to) * 0.5f);
        h.touchMove(to);
    }
    pf::Sprite* ball(int i) const { return view->balls[static_cast<std::size_t>(i - 1)]; }

    PlayTime_ColorCorrection* view = nullptr;
    std::vector<int> colours;
};

// The parameter is a pointer to one of the constant layouts above, which outlive the tests.
struct LayoutTest : ColorCorrectionTest, ::testing::WithParamInterface<const Layout*> {};

TEST_P(LayoutTest, IsSortedBallByBallToTheContinuePopUp)
{
    const Layout& l = *GetParam();
    std::vector<int> drops;
    for (int i = 0; i < kBalls; ++i) {
        // Four draws for each drop: the sideways offset, the extra height and two sounds. Ball 1
        // gets -70 and 1, ball 2 gets 70 and 30.
        drops.push_back(i % 2 == 0 ? -70 : 70);  // where it comes to rest in its box
        drops.push_back(i % 2 == 0 ? 1 : 30);
        drops.insert(drops.end(), {1, 1});  // the step burst's sounds
    }
    colours = l.colours;
    open(l, drops);
    EXPECT_EQ(Harness::argsOf("storeScreenName"), std::vector<std::string>{"playtimecolorcorrection"});
    for (std::size_t k = 0; k < 4; ++k) {
        EXPECT_EQ(view->boxFront[k]->getPosition(), l.boxOf[k]);
        EXPECT_EQ(view->boxBack[k]->getPosition(), l.boxOf[k]);
    }
    const Vec2 shown = kBallHome[l.pointerBall - 1];
    // In kShuffled the pointer sets out from ball 20 at (1097, 439), which has colour 1, to the
    // box at x 185.
    EXPECT_TRUE(playtest::setsOut(view->hint, shown, boxOf(l.pointerBall))) << "from the drawn ball to its box";
    h.stepSeconds(0.5);
    EXPECT_EQ(spoken(), std::vector<std::string>{"Drop balls in the correct box"});

    for (int i = 1; i <= kBalls; ++i) {
        // The tag holds the colour until the ball is sorted and kPlacedTag takes its place, so it
        // has to be read before the drop.
        ASSERT_EQ(ball(i)->getTag(), colourOf(i));
        const Vec2 box = l.boxOf[static_cast<std::size_t>(colourOf(i) - 1)];
        h.touchDown(kBallHome[i - 1]);
        h.touchMove(box);
        h.touchUp(box);
        EXPECT_EQ(ball(i)->getTag(), kit::kPlacedTag) << "ball " << i;
        EXPECT_EQ(popUp() != nullptr, i == kBalls) << "the pop-up opens with the last ball, as it glides in";
        // Lets the ball come to rest; the next one could not be picked while this one glides.
        h.stepSeconds(1.0);
        const bool odd = i % 2 == 1;
        // The rest place is the box plus 70 in height plus the drawn values: (-70, 71) for ball 1
        // and (70, 100) for ball 2.
        EXPECT_EQ(ball(i)->getPosition(), box + Vec2(odd ? -70.0f : 70.0f, 70.0f + (odd ? 1.0f : 30.0f))) << i;
        EXPECT_EQ(ball(i)->getLocalZOrder(), 1) << "behind the box's front";
    }
}

INSTANTIATE_TEST_SUITE_P(SeededLayouts, LayoutTest, ::testing::Values(&kInOrder, &kShuffled));

TEST_F(ColorCorrectionTest, ABallOverAnotherColoursBoxStaysUnderTheFingerAndGoesHome)
{
    colours = kShuffled.colours;
    open(kShuffled);
    // Vec2() just marks the round that lets go over the wrong box; the other moves away first.
    // Both use ball 1, so the second round also shows that a ball sent home can be picked again.
    for (const Vec2 releasedAt : {Vec2(), kNowhere}) {
        dragTo(1, wrongBoxOf(1));
        EXPECT_EQ(ball(1)->getPosition(), wrongBoxOf(1)) << "not taken";
        EXPECT_EQ(ball(1)->getLocalZOrder(), 5);
        h.touchMove(releasedAt == kNowhere ? kNowhere : wrongBoxOf(1));
        h.touchUp(ball(1)->getPosition());
        h.stepSeconds(0.5);
        EXPECT_EQ(ball(1)->getPosition(), kBallHome[0]);
        EXPECT_EQ(ball(1)->getLocalZOrder(), 0);
        EXPECT_NE(ball(1)->getTag(), kit::kPlacedTag);
        h.stepFrames(1);
    }
}

TEST_F(ColorCorrectionTest, NoBallIsPickedWhileTheLastOneGlides)
{
    colours = kInOrder.colours;
    open(kInOrder, {0, 10});
    // On its way home.
    dragTo(2, kNowhere);
    h.touchUp(kNowhere);
    // The glide home takes half a second. A touch at 0.2 is refused and held keeps the last ball's
    // number, even though the finger has been lifted.
    h.stepSeconds(0.2);
    h.touchDown(kBallHome[2]);
    EXPECT_EQ(view->drag.held, 2) << "ball 3 not picked";
    h.touchUp(kBallHome[2]);
    h.stepSeconds(0.35);
    // On its way into the box.
    dragTo(3, boxOf(3));
    h.touchUp(boxOf(3));
    h.stepSeconds(0.3);
    h.touchDown(kBallHome[3]);
    EXPECT_EQ(view->drag.held, 3);
    EXPECT_FALSE(view->drag.dragging);
    h.touchUp(kBallHome[3]);
    // 0.3 and 0.25 seconds pass the end of the first half-second glide, though the ball has not
    // necessarily settled in its box yet.
    h.stepSeconds(0.25);
    h.touchDown(kBallHome[3]);
    EXPECT_EQ(view->drag.held, 4) << "free once the first glide is over";
}

TEST_F(ColorCorrectionTest, ASortedBallIsNeverPickedAgain)
{
    colours = kInOrder.colours;
    open(kInOrder, {0, 10});
    dragTo(5, boxOf(5));
    h.touchUp(boxOf(5));
    // Long enough for the ball to settle fully, so a refusal is due to its being sorted and not to
    // a glide.
    h.stepSeconds(1.1);
    const Vec2 inBox = ball(5)->getPosition();
    h.touchDown(inBox);
    EXPECT_EQ(view->drag.held, 0);
    h.touchMove(kNowhere);
    EXPECT_EQ(ball(5)->getPosition(), inBox);
}

TEST_F(ColorCorrectionTest, TouchesWaitWhileTheExitPopUpCoversTheGame)
{
    colours = kInOrder.colours;
    open(kInOrder);
    dragTo(1, kNowhere);
    // Set by hand in the middle of a drag, in place of opening the pop-up. Move, release and a new
    // press must all leave the drag as it was.
    isExitShow = true;
    h.touchMove(boxOf(1));
    h.touchUp(boxOf(1));
    EXPECT_EQ(ball(1)->getPosition(), kNowhere) << "neither sorted nor sent home";
    EXPECT_TRUE(view->drag.dragging);
    EXPECT_EQ(view->drag.held, 1);
    h.touchDown(kBallHome[1]);
    EXPECT_EQ(view->drag.held, 1);
}

TEST_F(ColorCorrectionTest, TheGameHearsTouchesAfterTheChoiceScreenSwitchedThemOff)
{
    // Switched off before the scene opens, so the press below gets through just if opening the
    // scene switches the dispatcher on again.
    pf::Director::get().getEventDispatcher().setEnabled(false);
    colours = kInOrder.colours;
    open(kInOrder);
    h.touchDown(kBallHome[0]);
    EXPECT_EQ(view->drag.held, 1);
}

} // namespace
