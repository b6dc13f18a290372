// Sandwich making: the toaster's two slices, the butter rubbed on, the
// vegetables piece by piece, and the ending with the next button alone.
#include "tests/breakfast/ChainPlays.h"

namespace breakfasttest {
namespace {

// Plays the sandwich scene step by step and checks what may be touched, how often a step counts
// and how it ends. playTo waits for the step number alone, which changes before the step's tool
// can be used. Tests that go on by hand therefore call sandwichStepReady with the tool they need
// before they touch it.
struct SandwichMakingTest : OatsFixture {
    SandwichMakingTest() { v = startScene<SandwichMaking>(); }
    void playTo(int step)
    {
        // Each step is played in turn from 1, so this suits a fresh scene; the step number in the
        // message tells which one failed.
        for (int s = 1; s < step; ++s)
            ASSERT_NO_FATAL_FAILURE(playSandwichStep(v, s)) << "step " << s;
        ASSERT_TRUE(until([this, step] { return v->step == step; }));
    }
    SandwichMaking* v = nullptr;
};

TEST_F(SandwichMakingTest, FifteenStepsThenTheNextButtonWithoutThePopup)
{
    EXPECT_EQ(WhichSubLevel, 1);
    EXPECT_EQ(Harness::argsOf("storeScreenName"), std::vector<std::string>{"Sandwichmaking"});
    EXPECT_FALSE(v->frame.hitPoint->isVisible());
    // Plays 14 steps; the fifteenth follows separately so that its ending can be timed. The button
    // shows between 2.1 s and 2.25 s after it.
    ASSERT_NO_FATAL_FAILURE(playTo(15));
    ASSERT_NO_FATAL_FAILURE(playSandwichStep(v, 15));
    h.stepSeconds(2.1);
    EXPECT_FALSE(v->frame.nextButton->isVisible()) << "hidden until the end of step 15";
    h.stepSeconds(0.15);
    EXPECT_TRUE(v->frame.nextButton->isVisible());
    // Three more seconds give a popup time to open; its scale must still be 0.
    h.stepSeconds(3.0);
    EXPECT_EQ(v->frame.thoughtPopup->getScale(), 0.0f);
    // Fifteen lines for fifteen steps. The ketchup line stands twice, for steps 13 and 15, which
    // matches the two sauces checked below.
    EXPECT_EQ(spoken(), (std::vector<std::string>{
                            "Put Bread in toaster", "Pull Switch of the toaster", "Turn on Toaster",
                            "Put Bread on Chopping Board", "Open Lid of butter bottle", "Take Butter on Knife",
                            "Apply Butter on Bread", "Put Lettuce on Bread", "Put Cheesse on Bread ",
                            "Put Tomatos on Bread", "Put Cucumber on Bread", "Put Onion on Bread",
                            "Apply Tomato Catchup", "Put Bread", "Apply Tomato Catchup"}))
        << "no closing line";
    for (const auto& slices : v->vegetableSlices)
        for (const pf::Sprite* slice : slices)
            EXPECT_TRUE(slice->isVisible());
    EXPECT_TRUE(v->sauces[0]->isVisible());
    EXPECT_TRUE(v->sauces[1]->isVisible());
    h.tap(v->frame.nextButton->getPosition());
    ASSERT_TRUE(sceneIs("JuiceSelecion", 1.1));
}

TEST_F(SandwichMakingTest, BothSlicesGoInBeforeTheSwitchAndOnlyOnce)
{
    h.stepSeconds(0.3);
    h.tap(v->plateSlices[0]->getPosition());
    EXPECT_FALSE(v->frame.drag.isSet()) << "before the start nothing answers";
    ASSERT_TRUE(until([this] { return v->frame.pointers.hand->isVisible(); }));
    const Vec2 slot = v->slotMarkers[0]->getPosition();
    // The second slice goes first, which shows that the order is free. One slice in the toaster
    // leaves the step at 1.
    h.drag({v->plateSlices[1]->getPosition(), slot});
    h.touchDown(v->plateSlices[1]->getPosition() + Vec2(-30, 0));
    EXPECT_FALSE(v->frame.drag.isSet()) << "a slice on its way into the toaster is not taken again";
    h.touchUp(v->plateSlices[1]->getPosition());
    EXPECT_EQ(v->step, 1);
    // The second slice follows within the first one's second: both follow-ups see two slices in,
    // and the step moves on once.
    h.drag({v->plateSlices[0]->getPosition(), slot});
    // 1.1 s covers the follow-ups of both slices. Were each of them to advance the step, it would
    // stand at 3 and not at 2.
    h.stepSeconds(1.1);
    EXPECT_EQ(v->step, 2);
    EXPECT_EQ(v->toasterCount, 2);
    // Time for the next line to be spoken, and for a repeat of it to be noticed.
    h.stepSeconds(0.5);
    EXPECT_EQ(countOf(spoken(), "Pull Switch of the toaster"), 1);
    EXPECT_TRUE(v->toasterSlices[0]->isVisible());
    EXPECT_TRUE(v->toasterSlices[1]->isVisible());
}

// Counts the started effects whose names begin with the prefix: rfind from position 0 can match at
// the start alone. The list holds earlier steps' bursts too, so a caller compares the counts
// before and after.
static int bursts()
{
    int n = 0;
    for (const std::string& s : Harness::effectsStarted())
        n += s.rfind("CompleteParticle_", 0) == 0;
    return n;
}

// The first slice on the board ends the step. A child reaching for the other
// one within the step's second finds it stays on the plate, and the finger
// still held as the butter comes moves nothing: the cap needs its own touch.
TEST_F(SandwichMakingTest, TheFirstSliceOnTheBoardEndsTheStep)
{
    ASSERT_NO_FATAL_FAILURE(playTo(4));
    ASSERT_TRUE(sandwichStepReady(v, 4, v->plateSlices[1]));
    const Vec2 board = v->frame.targetMarker->getPosition();
    const int before = bursts();
    h.drag({v->plateSlices[1]->getPosition(), board}, 8);
    h.stepSeconds(0.2);
    const Vec2 other = v->plateSlices[0]->getPosition();
    h.touchDown(other);
    EXPECT_FALSE(v->frame.drag.isSet()) << "the other slice stays on the plate";
    // At i = 30 the finger is halfway, at 60 on the board, and at 90 half the distance beyond it.
    // The cast matters: whole-number division would give 0 until i reaches 60.
    for (int i = 1; i <= 90; ++i)  // 1.5 s of moves to the board and on to where the cap goes
        h.touchMove(other + (board - other) * (static_cast<float>(i) / 60.0f));
    h.touchUp(board);
    h.stepSeconds(2.0);
    EXPECT_EQ(v->step, 5);
    // The step's single burst belongs to the first slice; the held finger must not earn another.
    EXPECT_EQ(bursts() - before, 1);
    EXPECT_EQ(countOf(spoken(), "Open Lid of butter bottle"), 1);
    EXPECT_EQ(v->butterCap->getOpacity(), 255) << "the cap untouched";
    // A new touch on the cap works as usual, so the finger held over from step 4 has not blocked
    // step 5.
    ASSERT_TRUE(sandwichStepReady(v, 5, v->butterCap));
    dropOn(v->butterCap, v->frame.targetMarker);
    ASSERT_TRUE(until([this] { return v->step == 6; }, 2.0));
    h.stepSeconds(0.2);
    EXPECT_EQ(spoken().back(), "Take Butter on Knife");
}

TEST_F(SandwichMakingTest, TheButterSpreadsOneStepAMoveWithTheSoundInBursts)
{
    ASSERT_NO_FATAL_FAILURE(playTo(7));
    ASSERT_TRUE(sandwichStepReady(v, 7, v->butterSpoon));
    // An offset from the butter's centre at which the held spoon rubs it.
    const Vec2 onButter = v->butterOnBread->getPosition() + Vec2(80, 90);
    h.touchDown(v->butterSpoon->getPosition());
    EXPECT_TRUE(v->butterOnSpoon->isVisible());
    // The finger shifts by one unit back and forth, so every move is a real one. Each adds 1 to
    // the opacity, and 60 moves give 60.
    for (int i = 0; i < 60; ++i)
        h.touchMove(onButter + Vec2(static_cast<float>(i % 2), 0));
    EXPECT_EQ(v->butterOnBread->getOpacity(), 60);
    // Sixty frames last about 1 s. With bursts 0.63 s apart, the third would come at 1.26 s, after
    // the rubbing has ended.
    EXPECT_EQ(soundsOf("sfx_buttered.mp3"), 2) << "60 frames hold a burst at 0 and one at 0.63 s";
    h.touchUp(onButter);
    h.stepSeconds(0.6);
    EXPECT_EQ(v->butterSpoon->getPosition(), Vec2(327, 395)) << "back to its rest";
    // A partly spread butter does not end the step when the spoon is let go.
    EXPECT_EQ(v->step, 7);
}

TEST_F(SandwichMakingTest, AVegetablePieceReleasedShortVanishesIntoTheBowl)
{
    ASSERT_NO_FATAL_FAILURE(playTo(10));
    ASSERT_TRUE(sandwichStepReady(v, 10, v->bigBowl));
    pf::Sprite* piece = v->vegetablePieces[0];
    // The touch goes to the bowl, and the bowl hands out the piece; (600, 600) is short of the
    // bread.
    h.drag({v->bigBowl->getPosition(), {600, 600}});
    h.stepSeconds(0.55);
    EXPECT_FALSE(piece->isVisible());
    EXPECT_FALSE(v->frame.pointers.hand->isVisible());
    h.touchDown(v->bigBowl->getPosition());
    EXPECT_TRUE(piece->isVisible()) << "the next touch on the bowl brings it back";
    // The piece starts again from the bowl, not from where it was let go.
    EXPECT_EQ(piece->getPosition(), v->bigBowl->getPosition());
    h.touchMove(v->frame.targetMarker->getPosition());
    h.touchUp(v->frame.targetMarker->getPosition());
    // The count rises with the drop, while the slice on the bread shows between 0.9 s and 1.05 s
    // later. Code that reads the count can thus be ahead of the picture.
    EXPECT_EQ(v->vegetableCount[0], 1);
    h.stepSeconds(0.9);
    EXPECT_FALSE(v->frame.pointers.hand->isVisible()) << "the pointer comes back once the slice shows";
    h.stepSeconds(0.15);
    EXPECT_TRUE(v->vegetableSlices[0][0]->isVisible());
    EXPECT_TRUE(v->frame.pointers.hand->isVisible());
}

TEST_F(SandwichMakingTest, TheSkipSetsTheNumberAtTheTapAndActsOnce)
{
    // Sets the number to 1, so the 2 below can come from nothing but the tap.
    WhichSubLevel = 1;
    h.tap(v->frame.skipButton->getPosition());
    EXPECT_EQ(WhichSubLevel, 2) << "at once";
    EXPECT_TRUE(isExitShow) << "on its way out from the tap";
    h.stepSeconds(0.5);
    h.tap(v->frame.skipButton->getPosition());
    // 1.05 s after the first tap and 0.55 s after the second, by which time a second skip would
    // have added its own overlay.
    h.stepSeconds(0.55);
    EXPECT_TRUE(isExitShow);
    int overlays = 0;
    for (const pf::Node* n : v->getChildren())
        overlays += dynamic_cast<const LoadingScreen*>(n) != nullptr;
    EXPECT_EQ(overlays, 1);
    ASSERT_TRUE(sceneIs("JuiceSelecion", 6.5));
}

} // namespace
} // namespace breakfasttest
