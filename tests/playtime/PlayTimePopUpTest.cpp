/*
 * Drives the continue pop-up with stepped time and taps at fixed screen points. The fixture opens
 * a puzzle, lets it run for a second and lays the pop-up over it, so times in its tests count from
 * that opening. An answer shows twice: isBabyplaytime holds it right after the tap, and the scene
 * name follows about 0.6 seconds later. The overlap test builds its own harness, because the
 * picture sizes have to be set before the scene is created.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "harness/Harness.h"
#include "kit/ExitPopoupView.h"
#include "kit/PlayTimePopUp.h"
#include "platform/Audio.h"
#include "platform/Label.h"
#include "platform/Sprite.h"
#include "playtime/PlayTime_ColorCorrection.h"
#include "playtime/PlayTime_SelectScreen.h"
#include "tests/playtime/PlayTimeTest.h"

using harness::Harness;
using playtest::kPopUpNo;
using playtest::kPopUpYes;
using playtest::PlayTimeTest;
using pf::Vec2;

namespace {

// A puzzle under the pop-up; which one does not matter to the pop-up.
struct PopUpTest : PlayTimeTest {
    PopUpTest()
    {
        puzzle = open<PlayTime_ColorCorrection>();
        h.stepSeconds(1.0);
        pop = kit::openContinuePopUp(puzzle);
    }
    PlayTime_ColorCorrection* puzzle = nullptr;
    PlayTimePopUp* pop = nullptr;
};

TEST_F(PopUpTest, DimsThePuzzleAndAsksOnceEverythingHasComeIn)
{
    ASSERT_NE(pop, nullptr);
    EXPECT_EQ(pop->getParent(), puzzle);
    EXPECT_EQ(pop->getLocalZOrder(), 90);
    EXPECT_EQ(pop->question->getString(), "Contine Playing More Games?");
    EXPECT_EQ(pop->question->getFontFile(), "Poppins-Bold.ttf");
    EXPECT_EQ(pop->dimmer->getColor(), pf::kBlack);
    EXPECT_GT(pop->mother->getPositionX(), 1366.0f) << "waits off the screen";

    // The parts come in one after another, half a second each: the dimmer by 0.5, the mother by
    // 1.0, the bubble by 1.5 and the question and buttons by 2.0.
    h.stepSeconds(0.5);
    EXPECT_EQ(pop->dimmer->getOpacity(), 120);
    h.stepSeconds(0.5);
    EXPECT_EQ(pop->mother->getPosition(), Vec2(1107, 173));
    h.stepSeconds(0.5);
    EXPECT_FLOAT_EQ(pop->bubble->getScale(), 1.0f);
    EXPECT_LT(pop->yesButton->getScale(), 0.05f) << "just setting out";
    h.stepSeconds(0.5);
    for (const pf::Node* n : {static_cast<const pf::Node*>(pop->question), static_cast<const pf::Node*>(pop->yesButton),
                              static_cast<const pf::Node*>(pop->noButton)})
        EXPECT_FLOAT_EQ(n->getScale(), 1.0f);
}

TEST_F(PopUpTest, ButtonsAnswerOnlyOnceGrownPastHalf)
{
    // The buttons grow from 1.5 to 2.0 seconds, so at 1.7 they stand at 0.2 / 0.5 = 0.4, short of
    // the half they need.
    h.stepSeconds(1.7);  // the buttons are at 0.4
    h.tap(kPopUpNo);
    // Longer than the 0.6 seconds a scene change gets elsewhere, so a tap wrongly taken would show
    // by now.
    h.stepSeconds(0.7);
    EXPECT_EQ(h.sceneName(), "PlayTime_ColorCorrection");
    EXPECT_EQ(isBabyplaytime, 1);
    h.tap(kPopUpNo);
    EXPECT_EQ(isBabyplaytime, 0);
}

struct Answer {
    Vec2 tap;
    const char* opens;
    int playTimeAfter;
};

struct AnswerTest : PopUpTest, ::testing::WithParamInterface<Answer> {};

TEST_P(AnswerTest, YesGoesOnPlayingNoLeavesForTheBabyMenu)
{
    const Answer a = GetParam();
    h.stepSeconds(playtest::kPopUpOpens);
    // Queued before the tap, so that it is waiting when the choice screen draws its wish.
    Harness::scriptRandom({9});  // the next wish
    pf::Audio::get().clearCalls();
    h.tap(a.tap);
    EXPECT_EQ(isBabyplaytime, a.playTimeAfter);
    EXPECT_TRUE(Harness::effectsStarted().empty()) << "no sound";
    h.stepSeconds(0.6);
    EXPECT_EQ(h.sceneName(), a.opens);
    // Null in the No case, where the baby menu opens, so the wish is checked for Yes alone.
    if (auto* choice = h.find<PlayTime_SelectScreen>()) {
        EXPECT_EQ(choice->wish, 9) << "a new wish";
    }
}

INSTANTIATE_TEST_SUITE_P(BothButtons, AnswerTest,
                         ::testing::Values(Answer{kPopUpYes, "PlayTime_SelectScreen", 1},
                                           Answer{kPopUpNo, "BabyActivitySelect", 0}));

TEST_F(PopUpTest, TheFirstButtonTappedDecides)
{
    h.stepSeconds(playtest::kPopUpOpens);
    h.tap(kPopUpYes);
    // Comes while the scene change is still under way; were No still listening, the flag would
    // drop to 0.
    h.tap(kPopUpNo);
    EXPECT_EQ(isBabyplaytime, 1);
    h.stepSeconds(0.6);
    EXPECT_EQ(h.sceneName(), "PlayTime_SelectScreen");
}

TEST(PopUpOverlapTest, WhereYesAndNoOverlapTheTapSaysNo)
{
    Harness h;
    nav::resetGlobals();
    playtest::inPlayTime();
    Harness::acceptJavaCalls();
    // Pictures this wide make the two buttons share an area.
    Harness::setPictureSize("PlayTimePopBtnYes.png", 300, 90);
    Harness::setPictureSize("PlayTimePopBtnNo.png", 300, 90);
    h.start(PlayTime_ColorCorrection::createScene());
    h.stepFrames(1);
    kit::openContinuePopUp(h.find<PlayTime_ColorCorrection>());
    h.stepSeconds(playtest::kPopUpOpens);
    h.tap(779, 555);  // inside both
    EXPECT_EQ(isBabyplaytime, 0);
    h.stepSeconds(0.6);
    EXPECT_EQ(h.sceneName(), "BabyActivitySelect");
    nav::resetGlobals();
}

TEST_F(PopUpTest, ThePanelsBackButtonStillAnswersAndItsPopUpHoldsTheButtons)
{
    h.stepSeconds(playtest::kPopUpOpens);
    h.tap(playtest::kPanelBack);
    h.stepSeconds(0.6);
    ASSERT_NE(h.find<ExitPopoupView>(), nullptr);
    h.tap(kPopUpNo);
    h.stepSeconds(0.6);
    EXPECT_EQ(isBabyplaytime, 1) << "covered by the exit pop-up";
    EXPECT_EQ(h.sceneName(), "PlayTime_ColorCorrection");
    // Closing the exit pop-up gives the buttons their touches back at once: the next tap counts
    // with no time stepped between.
    h.tap(playtest::kExitNo);
    h.tap(kPopUpNo);
    EXPECT_EQ(isBabyplaytime, 0);
}

TEST_F(PopUpTest, APuzzleEndsInOnePopUp)
{
    // The fixture has already opened one, so the second call must return null, and the count below
    // proves that it added no child either.
    EXPECT_EQ(kit::openContinuePopUp(puzzle), nullptr);
    int popUps = 0;
    for (const pf::Node* child : puzzle->getChildren())
        popUps += dynamic_cast<const PlayTimePopUp*>(child) ? 1 : 0;
    EXPECT_EQ(popUps, 1);
}

} // namespace
