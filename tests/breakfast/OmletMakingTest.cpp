// Omelette making: the egg cracked once, the returns, the seasoning, the
// stove and the ending with its next button.
#include "tests/breakfast/ChainPlays.h"

namespace breakfasttest {
namespace {

// Drives the omelette scene through a harness of simulated touches and stepped time, then checks
// steps, sprites, sounds and spoken lines. The constructor starts the scene, so a test begins at
// time zero. playTo plays the steps before the one under test, and the test makes that step's own
// touches by hand. Most time checks come in pairs, just before and just after a moment, so moving
// a delay in the scene breaks them.
struct OmletMakingTest : OatsFixture {
    OmletMakingTest() { v = startScene<OmletMaking>(); }
    // Plays steps 1 to step - 1, then requires the wanted one to be ready; playTo(4) plays 1, 2
    // and 3. A fatal assert leaves just this helper, so callers wrap the call in
    // ASSERT_NO_FATAL_FAILURE.
    void playTo(int step)
    {
        for (int s = 1; s < step; ++s)
            ASSERT_NO_FATAL_FAILURE(playOmeletStep(v, s));
        ASSERT_TRUE(omeletStepReady(v, step));
    }
    OmletMaking* v = nullptr;
};

TEST_F(OmletMakingTest, TenStepsThenTheNextButtonAndThePopup)
{
    EXPECT_EQ(WhichSubLevel, 6);
    EXPECT_EQ(Harness::argsOf("storeScreenName"), std::vector<std::string>{"Omletmaking"});
    // Stops one short of kSteps, so that the last step can be dropped by hand and its ending
    // timed.
    for (int step = 1; step <= OmletMaking::kSteps - 1; ++step)
        ASSERT_NO_FATAL_FAILURE(playOmeletStep(v, step));
    ASSERT_TRUE(omeletStepReady(v, 10));
    dropOn(v->corianderBowl, v->frame.targetMarker);
    // The button must show between 1.55 s and 1.65 s after the drop. The tap in between lands on
    // the hidden button and must not leave the scene.
    h.stepSeconds(1.55);
    EXPECT_FALSE(v->frame.nextButton->isVisible()) << "until the coriander lies on the omelette";
    h.tap(v->frame.nextButton->getPosition());
    h.stepSeconds(0.1);
    EXPECT_TRUE(v->frame.nextButton->isVisible());
    EXPECT_EQ(Harness::pictureOf(v->omelette), "Omlet_Eggwithkothmir.png");
    h.stepSeconds(1.9);  // 3.5 s
    EXPECT_EQ(v->frame.thoughtPopup->getScale(), 1.0f);
    // Ten step lines and the closing one, compared whole and in order: spelling and the trailing
    // space must match the scene's strings exactly.
    EXPECT_EQ(spoken(), (std::vector<std::string>{"Take and put Pan on Stove", "Drop oil into pan", "Turn on Gas",
                                                  "Crack the Egg", "Add Blackpeeper powder", "Add Salt",
                                                  "stir the mixture", "turn off the Stove", "Ttansfer omlet into Dish",
                                                  "Decorate it with coriander ", "Breakfast is ready"}));
    EXPECT_EQ(v->stove->getOpacity(), 0);
    EXPECT_EQ(v->dish->getPosition(), Vec2(710, 275));
    h.tap(v->frame.nextButton->getPosition());
    ASSERT_TRUE(sceneIs("JuiceSelecion", 1.1));
    EXPECT_FALSE(overlayShown());
}

// Taps at 0, 0.3 and 0.8 s must give one crack. The extra second after step 5 begins leaves time
// for a doubled follow-up to show itself as a repeated line or a further step.
TEST_F(OmletMakingTest, TheEggCracksOnce)
{
    ASSERT_NO_FATAL_FAILURE(playTo(4));
    h.tap(v->egg->getPosition());
    h.stepSeconds(0.3);
    h.tap(v->egg->getPosition());
    h.stepSeconds(0.5);
    h.tap(v->egg->getPosition());
    EXPECT_EQ(soundsOf("crack egg.mp3"), 1);
    EXPECT_FALSE(v->egg->isVisible());
    EXPECT_EQ(v->egg->getOpacity(), 254) << "used at the first tap";
    ASSERT_TRUE(until([this] { return v->step == 5; }));
    h.stepSeconds(1.0);
    EXPECT_EQ(countOf(spoken(), "Add Blackpeeper powder"), 1) << "the pepper presented once";
    EXPECT_EQ(v->step, 5);
}

TEST_F(OmletMakingTest, ToolsReleasedShortGoHomeAtTheirOwnPace)
{
    ASSERT_NO_FATAL_FAILURE(playTo(2));
    // Read before the drag, because the bottle's position changes with it.
    const Vec2 home = v->oilBottle->getPosition();
    h.drag({home, {900, 200}});
    h.stepSeconds(0.2);
    EXPECT_EQ(v->oilBottle->getPosition(), home) << "0.2 s, not the frame's 0.5 s";
    EXPECT_FALSE(v->frame.pointers.hand->isVisible());

    // Finishes step 2 by hand, since playTo would begin again at step 1.
    dropOn(v->oilBottle, v->frame.targetMarker);
    for (int s = 3; s < 9; ++s)
        ASSERT_NO_FATAL_FAILURE(playOmeletStep(v, s));
    ASSERT_TRUE(omeletStepReady(v, 9));
    const Vec2 onStove = v->pan->getPosition();
    h.drag({onStove, {400, 600}});
    h.stepSeconds(0.1);
    // The pan waits 0.1 s and then glides for 0.5 s, so it is still away here and home at 0.6 s.
    EXPECT_NE(v->pan->getPosition(), onStove);
    h.stepSeconds(0.5);
    EXPECT_EQ(v->pan->getPosition(), onStove) << "after 0.1 s, in 0.5 s";
    EXPECT_EQ(v->omelette->getPosition(), Vec2(665, 464));
}

TEST_F(OmletMakingTest, ThePanIsTakenWhereTheHandStartsAndHeldByItsHandle)
{
    ASSERT_NO_FATAL_FAILURE(playTo(9));
    const Vec2 handStart{827, 651};
    h.touchDown(handStart);
    ASSERT_TRUE(v->frame.drag.isSet()) << "the hand starts on the pan";
    // The hit point stands 140 left of and 250 below the finger: this move puts it on the marker.
    h.touchMove(v->frame.targetMarker->getPosition() + Vec2(140, 250));
    // The drop is taken during the move, before the finger lifts; the touchUp below just ends the
    // touch.
    EXPECT_FALSE(v->frame.drag.isSet()) << "dropped over the dish";
    h.touchUp(v->frame.targetMarker->getPosition() + Vec2(140, 250));
    ASSERT_TRUE(until([this] { return v->step == 10; }, 3.0));
}

TEST_F(OmletMakingTest, TheSaltCanBeTakenAsSoonAsItsStepBegins)
{
    ASSERT_NO_FATAL_FAILURE(playTo(5));
    EXPECT_EQ(v->saltBottle->getPosition(), Vec2(226, 286)) << "it came in with the pepper";
    dropOn(v->pepperBottle, v->frame.targetMarker);
    // One drop of the pepper starts the sound twice. Step 6 has begun by 1.15 s, and the salt must
    // answer then, well before its pointer shows.
    h.stepSeconds(1.0);
    EXPECT_EQ(soundsOf("masala & salt-pouring.mp3"), 2) << "twice at the same moment";
    h.stepSeconds(0.15);
    EXPECT_EQ(v->step, 6);
    EXPECT_EQ(Harness::pictureOf(v->omelette), "Omlet_EgginPan_BLackpeeper.png");
    EXPECT_FALSE(v->frame.pointers.hand->isVisible()) << "its pointer comes at 2.9 s";
    h.touchDown(v->saltBottle->getPosition());
    EXPECT_TRUE(v->frame.drag.isSet());
    h.touchUp(v->saltBottle->getPosition());
}

TEST_F(OmletMakingTest, TheStoveAnswersOnceAndTheStirringSoundStopsWithTheStoves)
{
    ASSERT_NO_FATAL_FAILURE(playTo(3));
    h.tap(v->stoveButton->getPosition());
    h.stepSeconds(0.2);
    h.tap(v->stoveButton->getPosition());
    EXPECT_EQ(soundsOf("P004_stove.mp3"), 1);
    EXPECT_TRUE(v->flame->isVisible());
    // Step 3 was done by hand above, so the loop goes on from 4.
    for (int s = 4; s < 7; ++s)
        ASSERT_NO_FATAL_FAILURE(playOmeletStep(v, s));
    ASSERT_TRUE(omeletStepReady(v, 7));
    h.drag({v->spoon->getPosition(), v->frame.targetMarker->getPosition() + Vec2(100, -20)});
    EXPECT_TRUE(playing("masala & salt-pouring.mp3"));
    // Both sounds end between 2.75 s and 2.85 s after the stir, although the stove's sound began
    // back in step 3.
    h.stepSeconds(2.75);
    EXPECT_TRUE(playing("P004_stove.mp3"));
    h.stepSeconds(0.1);
    EXPECT_FALSE(playing("masala & salt-pouring.mp3"));
    EXPECT_FALSE(playing("P004_stove.mp3"));
    EXPECT_TRUE(v->flame->isVisible()) << "the flame burns until the stove is turned off";
    EXPECT_EQ(v->step, 8);
}

// The second tap comes 0.4 s after the first, and the checks 1.1 s after it. A skip that acted
// twice would leave two overlays.
TEST_F(OmletMakingTest, TheSkipActsOnceThroughTheOverlay)
{
    h.stepSeconds(0.2);
    h.tap(v->frame.skipButton->getPosition());
    h.stepSeconds(0.4);
    h.tap(v->frame.skipButton->getPosition());
    h.stepSeconds(0.7);
    EXPECT_EQ(WhichSubLevel, 2);
    EXPECT_TRUE(isExitShow);
    int overlays = 0;
    // The cast gives null for children of another type, so the sum counts the loading overlays
    // alone.
    for (const pf::Node* n : v->getChildren())
        overlays += dynamic_cast<const LoadingScreen*>(n) != nullptr;
    EXPECT_EQ(overlays, 1);
    h.tap(v->pan->getPosition());
    EXPECT_FALSE(v->frame.drag.isSet()) << "covered by the overlay";
}

} // namespace
} // namespace breakfasttest
