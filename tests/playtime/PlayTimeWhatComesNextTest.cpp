/*
 * Plays the row-continuing puzzle with its random draws scripted, so that the toys shown, the
 * expected answers and the pointer's row are known beforehand. Answer k waits at kWaitsAt[k - 1]
 * and belongs on kQuestion[k - 1]. The tests drag answers to right and wrong places and read
 * drag.held, drag.dragging, tags and draw order during and after the glides.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "harness/Harness.h"
#include "kit/PlayTime.h"
#include "platform/Sprite.h"
#include "playtime/PlayTime_WhatComesNext.h"
#include "tests/playtime/PlayTimeTest.h"
#include "tests/support/SceneTest.h"

using harness::Harness;
using playtest::PlayTimeTest;
using pf::Vec2;

namespace {

// One question mark for each row, from the top row down. The waiting points below use the same
// order.
constexpr Vec2 kQuestion[] = {{755, 601}, {756, 468}, {755, 334}, {753, 206}};
constexpr Vec2 kWaitsAt[] = {{961, 316}, {1038, 218}, {1183, 220}, {1305, 297}};
constexpr Vec2 kAside{1000, 650};

struct WhatComesNextTest : PlayTimeTest {
    // The rows' draws (three each) and the pointer's row.
    PlayTime_WhatComesNext* open(std::vector<int> rows = {1, 1, 1, 3, 3, 4, 5, 6, 5, 7, 8, 8}, int pointerRow = 2)
    {
        // The pointer's draw follows the twelve row draws; with the default of 2 the pointer shows
        // the second row.
        rows.push_back(pointerRow);
        return view = PlayTimeTest::open<PlayTime_WhatComesNext>(rows);
    }
    pf::Sprite* answer(int k) const { return view->answers[static_cast<std::size_t>(k - 1)]; }
    // Leaves the finger down, so a test can look at the held answer before it releases it.
    void dragTo(int k, Vec2 to)
    {
        h.touchDown(kWaitsAt[k - 1]);
        h.touchMove(to);
    }
    PlayTime_WhatComesNext* view = nullptr;
};

// A row of three and the toy that continues it, for every row the kinds 1 and 2 can make.
struct RowCase {
    // If the first two toys match, the third is repeated; if they differ, the toy other than the
    // third follows. So 1, 1, 2 gives 2, and 1, 2, 2 gives 1.
    int first, second, third, next;
};

struct RowTest : WhatComesNextTest, ::testing::WithParamInterface<RowCase> {};

TEST_P(RowTest, TheAnswerWaitingIsTheToyThatContinuesTheRow)
{
    const RowCase s = GetParam();
    // The other three rows get a single kind each, which keeps them valid while row 1 varies.
    open({s.first, s.second, s.third, 3, 3, 3, 5, 5, 5, 7, 7, 7});
    const std::vector<int> shown = {s.first, s.second, s.third};
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_EQ(Harness::pictureOf(view->rowToys[0][i]), "WhatComesNext_Obj_" + std::to_string(shown[i]) + ".png");
    EXPECT_EQ(Harness::pictureOf(answer(1)), "WhatComesNext_Obj_" + std::to_string(s.next) + ".png");
    EXPECT_EQ(answer(1)->getPosition(), kWaitsAt[0]) << "at its own row's point whatever the toy";
}

INSTANTIATE_TEST_SUITE_P(EveryRowOfTwoKinds, RowTest,
                         ::testing::Values(RowCase{1, 1, 1, 1}, RowCase{1, 1, 2, 2}, RowCase{1, 2, 1, 2},
                                           RowCase{1, 2, 2, 1},
                                           // Rows that begin with the second kind follow the same rule.
                                           RowCase{2, 2, 2, 2}, RowCase{2, 2, 1, 1}, RowCase{2, 1, 2, 1},
                                           RowCase{2, 1, 1, 2}));

TEST_F(WhatComesNextTest, FourAnswersPlacedInAnyOrderOpenTheContinuePopUp)
{
    open();
    EXPECT_EQ(Harness::argsOf("storeScreenName"), std::vector<std::string>{"PlaytimeWhatComesNext"});
    h.stepSeconds(0.5);
    EXPECT_EQ(spoken(), std::vector<std::string>{"Guess the next toy"});
    h.stepSeconds(0.5);
    EXPECT_TRUE(playtest::setsOut(view->hint, kWaitsAt[1], kQuestion[1])) << "the pointer shows the drawn row";
    // An order unlike that of the rows, with row 2 last, so the pop-up cannot depend on row 4
    // being the final one.
    for (int k : {3, 1, 4, 2}) {
        dragTo(k, kQuestion[k - 1]);
        // Checked before the release: an answer counts as placed as soon as it is dragged over its
        // own mark.
        EXPECT_EQ(answer(k)->getTag(), kit::kPlacedTag) << "row " << k;
        h.touchUp(kQuestion[k - 1]);
        EXPECT_EQ(popUp() != nullptr, k == 2) << "at once with the last";
        h.stepSeconds(0.55);
        EXPECT_EQ(answer(k)->getPosition(), kQuestion[k - 1]);
        EXPECT_EQ(view->questions[static_cast<std::size_t>(k - 1)]->getScale(), 0.0f);
        EXPECT_EQ(answer(k)->getLocalZOrder(), 0);
    }
}

TEST_F(WhatComesNextTest, AnAnswerOnAnotherRowsQuestionMarkIsNotTakenAndGoesBack)
{
    open();
    dragTo(1, kQuestion[1]);
    EXPECT_NE(answer(1)->getTag(), kit::kPlacedTag);
    // A held answer is drawn at order 5 and returns to 0 once it has glided home.
    EXPECT_EQ(answer(1)->getLocalZOrder(), 5);
    h.touchUp(kQuestion[1]);
    h.stepSeconds(0.5);
    EXPECT_EQ(answer(1)->getPosition(), kWaitsAt[0]);
    EXPECT_EQ(answer(1)->getLocalZOrder(), 0);
}

TEST_F(WhatComesNextTest, NoOtherAnswerIsPickedWhileOneGlides)
{
    open();
    dragTo(1, kAside);
    h.touchUp(kAside);
    // The glide home is still running at 0.3 s and over at 0.55 s, so the same answer 3 is refused
    // first and accepted after the second wait.
    h.stepSeconds(0.3);
    h.touchDown(kWaitsAt[2]);
    EXPECT_EQ(view->drag.held, 1);
    EXPECT_FALSE(view->drag.dragging);
    h.touchUp(kWaitsAt[2]);
    h.stepSeconds(0.25);
    dragTo(3, kQuestion[2]);
    h.touchUp(kQuestion[2]);
    h.stepSeconds(0.3);
    h.touchDown(kWaitsAt[3]);
    EXPECT_EQ(view->drag.held, 3) << "nor while a placed one glides in";
}

TEST_F(WhatComesNextTest, ADragUnderTheExitPopUpIsStillEndedByTheRelease)
{
    open();
    dragTo(4, kAside);
    isExitShow = true;
    // This is answer 4's own mark, so a move let through would place it. Because the move is
    // ignored, the release finds the answer at kAside and sends it home.
    h.touchMove(kQuestion[3]);
    EXPECT_EQ(answer(4)->getPosition(), kAside) << "moves wait";
    h.touchUp(kQuestion[3]);
    EXPECT_FALSE(view->drag.dragging);
    h.stepSeconds(0.5);
    EXPECT_EQ(answer(4)->getPosition(), kWaitsAt[3]);
    EXPECT_EQ(view->drag.held, 0);
}

} // namespace
