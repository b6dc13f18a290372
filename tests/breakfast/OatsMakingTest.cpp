// Oats making on the making frame: the ten steps, their lines and the
// ending; the stove's one tap; the order of step 9's follow-up and ShowTool;
// and what the frame refuses (tools on their way, a second finger, touches
// under the exit pop-up, a second skip).
#include "kit/Hint.h"
#include "tests/breakfast/ChainPlays.h"
#include "tests/kit/KitProbe.h"

namespace breakfasttest {
namespace {

// The line of step n is at index n - 1. The texts are compared exactly, so their uneven capitals
// must match what the scene speaks.
const std::vector<std::string> kLines = {
    "Open Bowl Lid",        "Put oats in bowl",      "Add Water into Bowl", "Put Bowl Lid on Bowl",
    "Switch on Gas Stove",  "open Bowl lid",         "take out boiled oats into the bowl",
    "Add mixture into bowl", "Add Dryfruits in oats", "Stir the mixture",
};

// Starts the oats scene and brings it to the step under test. playTo performs the earlier steps
// through the shared helpers and stops when the wanted one is ready; the test then makes its own
// touches. Since the clock moves only when stepped, delays are checked just before and just after
// they end.
struct OatsMakingTest : OatsFixture {
    OatsMakingTest() { v = startScene<OatsMaking>(); }
    // Plays steps 1 to step - 1 and leaves the given one unplayed: playTo(1) skips the loop and
    // just waits for the first tool. Being built on ASSERT, it needs ASSERT_NO_FATAL_FAILURE
    // around it to stop the calling test.
    void playTo(int step)
    {
        for (int s = 1; s < step; ++s)
            ASSERT_NO_FATAL_FAILURE(playOatsStep(v, s));
        ASSERT_TRUE(oatsStepReady(v, step));
    }
    OatsMaking* v = nullptr;
};

TEST_F(OatsMakingTest, TenStepsThenThePopupAndTheNextButtonToTheJuiceWish)
{
    EXPECT_EQ(WhichSubLevel, 4);
    EXPECT_EQ(Harness::argsOf("storeScreenName"), std::vector<std::string>{"OatsMaking"});
    h.stepSeconds(0.5);
    EXPECT_EQ(v->step, 1);
    EXPECT_EQ(spoken(), std::vector<std::string>{"Open Bowl Lid"}) << "the first line at once";
    for (int step = 1; step <= OatsMaking::kSteps; ++step)
        ASSERT_NO_FATAL_FAILURE(playOatsStep(v, step));
    EXPECT_EQ(soundsOf("P004_stove.mp3"), 1);
    EXPECT_TRUE(playing("P004_stove.mp3")) << "it loops until the scene is left";

    // The stirring ends the play: the pop-up grows after 4.4 s, then the line and the next button.
    h.stepSeconds(4.8);
    EXPECT_FALSE(v->frame.nextButton->isVisible());
    EXPECT_EQ(v->stove->getOpacity(), 0);
    EXPECT_EQ(v->lid->getOpacity(), 0);
    h.stepSeconds(0.2);
    EXPECT_EQ(v->frame.thoughtPopup->getScale(), 1.0f);
    EXPECT_TRUE(v->frame.nextButton->isVisible());
    EXPECT_EQ(v->frame.nextButton->getOpacity(), 255);
    EXPECT_EQ(v->step, 10);
    std::vector<std::string> expected = kLines;
    expected.push_back("Breakfast is ready");
    EXPECT_EQ(spoken(), expected);

    // Nothing but the buttons answers now.
    for (pf::Sprite* tool : {v->lid, v->knob, v->servingSpoon, v->stirringSpoon}) {
        h.tap(tool->getPosition());
        EXPECT_FALSE(v->frame.drag.isSet());
    }
    h.tap(v->frame.nextButton->getPosition());
    h.stepSeconds(0.5);
    h.tap(v->frame.nextButton->getPosition());
    // 0.5 + 0.4 = 0.9 s after the first tap; the next 0.2 s reaches 1.1 s. Had the second tap
    // restarted the delay, the scene would still be the old one then.
    h.stepSeconds(0.4);
    EXPECT_EQ(h.sceneName(), "OatsMaking");
    h.stepSeconds(0.2);
    EXPECT_EQ(h.sceneName(), "JuiceSelecion");
    EXPECT_FALSE(playing("P004_stove.mp3")) << "the juice wish's panel stops all effects";
    h.stepSeconds(1.0);
    EXPECT_EQ(countOf(Harness::argsOf("storeScreenName"), "JuiceSelection"), 1) << "the second tap did nothing";
}

// The dry fruits' follow-up sets step 10 at 1.1 s; ShowTool, asked for 1.11 s
// after the drop, must then present step 10 (and not step 9 again).
TEST_F(OatsMakingTest, StepNinesFollowUpRunsBeforeItsShowTool)
{
    ASSERT_NO_FATAL_FAILURE(playTo(9));
    const Vec2 finger = v->frame.targetMarker->getPosition();
    h.touchDown(v->dryFruitBowl->getPosition());
    h.touchMove(finger);  // the drop
    // The drop itself ends the drag, with the finger still down.
    ASSERT_FALSE(v->frame.drag.isSet());
    // At 60 frames a second, 65 frames are 1.083 s, one frame before the follow-up is due.
    h.stepFrames(65);
    EXPECT_EQ(v->step, 9);
    h.stepFrames(1);  // 1.1 s
    EXPECT_EQ(v->step, 10);
    // The step has changed but ShowTool has not run yet, so the hand is still hidden in this one
    // frame.
    EXPECT_FALSE(v->frame.pointers.hand->isVisible());
    h.stepFrames(1);  // 1.117 s: the first frame at or past 1.11 s
    EXPECT_TRUE(v->frame.pointers.hand->isVisible());
    EXPECT_EQ(v->frame.targetMarker->getPosition(), Vec2(1122, 397)) << "step 10's marker: stir point 1";
    h.touchUp(finger);
    h.stepSeconds(0.2);
    EXPECT_EQ(spoken().back(), "Stir the mixture");
    // A second count here would mean that ShowTool ran first and presented step 9 again.
    EXPECT_EQ(countOf(spoken(), "Add Dryfruits in oats"), 1);
    EXPECT_EQ(Harness::pictureOf(v->bowlOats), "Oats_Dryfruitinbowl.png");
}

TEST_F(OatsMakingTest, TheKnobAnswersOneTapAndOnlyInItsStep)
{
    h.stepSeconds(0.6);
    h.tap(v->knob->getPosition());
    EXPECT_EQ(Harness::pictureOf(v->knob), "Oats_GasStove_Btn_Off.png") << "before step 5";
    ASSERT_NO_FATAL_FAILURE(playTo(5));
    // The tap made before step 5 must not have started the stove's sound either.
    EXPECT_EQ(soundsOf("P004_stove.mp3"), 0);
    h.stepSeconds(0.3);
    EXPECT_EQ(v->hint->roundHint->getPosition(), v->knob->getPosition());
    h.tap(v->knob->getPosition());
    // One repeat comes straight after the first tap and another 0.3 s later; neither may turn the
    // knob back or start a second sound.
    h.tap(v->knob->getPosition());
    h.stepSeconds(0.3);
    h.tap(v->knob->getPosition());
    EXPECT_EQ(Harness::pictureOf(v->knob), "Oats_GasStove_Btn_On.png");
    EXPECT_EQ(soundsOf("P004_stove.mp3"), 1);
    EXPECT_TRUE(parked(v->hint->roundHint));
    EXPECT_TRUE(v->flame->isVisible());
    ASSERT_TRUE(until([this] { return v->step == 6; }));
    // Gives a repeated presentation of step 6 time to be heard before the lines are counted.
    h.stepSeconds(1.0);
    EXPECT_EQ(countOf(spoken(), "open Bowl lid"), 1) << "step 6 presented once";
    EXPECT_EQ(v->knob->getOpacity(), 254);
}

TEST_F(OatsMakingTest, TheServingSpoonReleasedShortGoesHomeWithItsOats)
{
    ASSERT_NO_FATAL_FAILURE(playTo(7));
    const Vec2 home = v->servingSpoon->getPosition();
    h.drag({home, {500, 400}});
    EXPECT_TRUE(v->spoonOats->isVisible());
    EXPECT_FALSE(v->frame.pointers.hand->isVisible());
    // The way home takes longer than 0.2 s, so the touch below meets the spoon while it moves;
    // after 0.6 s in all it has arrived.
    h.stepSeconds(0.2);
    // On its way home it does not answer.
    h.touchDown(v->servingSpoon->getPosition());
    EXPECT_FALSE(v->frame.drag.isSet());
    h.touchUp(v->servingSpoon->getPosition());
    h.stepSeconds(0.4);
    EXPECT_EQ(v->servingSpoon->getPosition(), home);
    EXPECT_TRUE(v->spoonOats->isVisible()) << "still showing its oats";
    EXPECT_FALSE(v->frame.pointers.hand->isVisible()) << "the hand waits for the next step";
    dropOn(v->servingSpoon, v->frame.targetMarker, oatsHitOffset(7));
    // The step goes up at the drop itself, without any time stepped.
    EXPECT_EQ(v->step, 8);
    EXPECT_TRUE(v->bowlOats->isVisible());
}

TEST_F(OatsMakingTest, ASecondFingerNeitherPicksNorDrops)
{
    ASSERT_NO_FATAL_FAILURE(playTo(1));
    const Vec2 marker = v->frame.targetMarker->getPosition();
    h.touchDown(v->lid->getPosition(), 0);
    // The lid is held away from the marker, so that a change of step could only come from the
    // second finger's move.
    h.touchMove({900, 400}, 0);
    h.touchDown({300, 300}, 1);
    h.touchMove(marker, 1);
    EXPECT_EQ(v->step, 1) << "the second finger's move is not the drag";
    h.touchUp(marker, 1);
    EXPECT_TRUE(v->frame.drag.isSet()) << "nor does its release end it";
    // The first finger's drag is unharmed: its move to the marker makes the drop, before any
    // release.
    h.touchMove(marker, 0);
    EXPECT_EQ(v->step, 2);
    h.touchUp(marker, 0);
}

TEST_F(OatsMakingTest, UnderTheExitPopupPicksAreIgnoredButADragUnderWayGoesOn)
{
    ASSERT_NO_FATAL_FAILURE(playTo(1));
    h.touchDown(v->lid->getPosition());
    h.touchMove({900, 400});
    isExitShow = true;  // as the exit pop-up sets it
    h.touchMove(v->frame.targetMarker->getPosition());
    h.touchUp(v->frame.targetMarker->getPosition());
    EXPECT_EQ(v->step, 2) << "the drag begun before goes on to its drop";
    // The flag is still set here. Waiting for a live bowl leaves the flag as the reason why the
    // pick is refused.
    ASSERT_TRUE(until([this] { return v->step == 2 && live(v->oatBowl); }));
    h.touchDown(v->oatBowl->getPosition());
    EXPECT_FALSE(v->frame.drag.isSet());
    h.touchUp(v->oatBowl->getPosition());
    h.tap(v->frame.skipButton->getPosition());
    // A working skip changes the scene within 1.1 s, so 1.2 s is enough to show that this one was
    // ignored.
    h.stepSeconds(1.2);
    EXPECT_EQ(h.sceneName(), "OatsMaking");
}

TEST_F(OatsMakingTest, TheSkipWorksFromTheFirstFrameAndOnlyOnce)
{
    // No time is stepped before this tap, so the skip must answer without waiting for the scene's
    // start callbacks.
    h.tap(v->frame.skipButton->getPosition());
    h.stepSeconds(0.3);
    h.tap(v->frame.skipButton->getPosition());
    EXPECT_EQ(soundsOf("tap.mp3"), 1);
    // 0.3 + 0.6 = 0.9 s after the first tap. The switch must come by 1.1 s, counted from that tap
    // and not from the second.
    h.stepSeconds(0.6);
    EXPECT_EQ(h.sceneName(), "OatsMaking");
    h.stepSeconds(0.2);
    EXPECT_EQ(h.sceneName(), "JuiceSelecion");
    EXPECT_FALSE(overlayShown()) << "the oats go on without the overlay";
    EXPECT_EQ(WhichSubLevel, 2) << "written by the juice wish";
    h.stepSeconds(1.0);
    EXPECT_EQ(countOf(Harness::argsOf("storeScreenName"), "JuiceSelection"), 1);
}

TEST_F(OatsMakingTest, TheHiddenNextButtonDoesNotAnswer)
{
    h.stepSeconds(1.0);
    h.tap(v->frame.nextButton->getPosition());
    // Longer than the 1.1 s in which a visible next button changes the scene.
    h.stepSeconds(1.5);
    EXPECT_EQ(h.sceneName(), "OatsMaking");
    EXPECT_EQ(soundsOf("tap.mp3"), 0);
}

} // namespace
} // namespace breakfasttest
