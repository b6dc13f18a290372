// The oats dishes on the dish-washing frame: the bowl and the spoon through
// the wash cycle, and the cycle's edges.
#include "tests/breakfast/ChainPlays.h"

namespace breakfasttest {
namespace {

// Starts the scene directly, without cooking or eating first, so each test only has to play the
// wash steps before its own.
struct DishcleanOatsTest : OatsFixture {
    DishcleanOatsTest() { v = startScene<Dishclean_Oats>(); }
    kit::DishWashFrame& f() { return v->frame; }
    kit::DishWashFrame::Utensil& bowl() { return v->frame.utensil(Dishclean_Oats::kBowl); }
    kit::DishWashFrame::Utensil& spoon() { return v->frame.utensil(Dishclean_Oats::kSpoon); }
    // Plays the steps before `step` and waits for its tool.
    void playTo(int step)
    {
        // Lets the scene reach its first step before the loop reads the counter.
        h.stepSeconds(0.5);
        while (v->step < step) {
            const int s = v->step;
            h.stepSeconds(1.2);
            ASSERT_NO_FATAL_FAILURE(washStep(f()));
            // A step that never ends fails here after 15 s instead of keeping the loop running.
            ASSERT_TRUE(until([this, s] { return v->step != s; }, 15.0)) << "step " << s;
        }
        // The loop ends as soon as the wanted step is current; its tool still needs this time to
        // slide in.
        h.stepSeconds(1.2);
    }
    Dishclean_Oats* v = nullptr;
};

TEST_F(DishcleanOatsTest, TheBowlThenTheSpoonThenThePopup)
{
    EXPECT_EQ(WhichSubLevel, 9);
    EXPECT_EQ(Harness::argsOf("storeScreenName"), std::vector<std::string>{"DishCleanOats"});
    // Stops at the last step with the spoon still to be put away, so that the time from its drop
    // to the pop-up can be measured.
    ASSERT_NO_FATAL_FAILURE(playTo(12));
    EXPECT_EQ(bowl().foamCount, 5);
    EXPECT_EQ(bowl().dropCount, 8);
    EXPECT_EQ(spoon().foamCount, 4);
    EXPECT_EQ(spoon().dropCount, 6);
    EXPECT_EQ(Harness::pictureOf(bowl().sprite), "Dishclean_OatsBowl.png");
    EXPECT_EQ(bowl().sprite->getOpacity(), 250) << "in the drainer";
    dropOn(spoon().sprite, f().targetMarker);
    // 0.85 s and then 0.95 s lie on both sides of the 0.9 s delay.
    h.stepSeconds(0.85);
    EXPECT_FALSE(v->panel->isCompletePopupOpened());
    h.stepSeconds(0.1);
    EXPECT_TRUE(v->panel->isCompletePopupOpened()) << "0.9 s after the last drop";
    EXPECT_EQ(v->step, 13);
    EXPECT_TRUE(isExitShow);
    const std::vector<std::string> lines = {
        "Put Dish in WashBesin", "Apply Liquid On Dish",  "Apply Sponge on Dish",  "Tap to start water",
        "Wipe Water drop",       "Put The Bowl in Drainer", "Put Spoon in Sink",   "Apply Liquid On Spoon",
        "Apply Sponge on Spoon", "Tap to start water",    "Wipe Water drop",       "Put The Spoon in Drainer"};
    EXPECT_EQ(spoken(), lines);
}

TEST_F(DishcleanOatsTest, AToolOfAnotherStepDoesNothing)
{
    // In step 2 the bottle is the tool. The sponge, the tap and the napkin belong to steps 3, 4
    // and 5, so touching them must start no drag, water or napkin.
    ASSERT_NO_FATAL_FAILURE(playTo(2));
    h.tap(f().sponge->getPosition());
    h.tap(f().tap->getPosition());
    h.tap(f().napkinStand->getPosition());
    EXPECT_FALSE(f().drag.isSet());
    EXPECT_FALSE(f().waterStream->isVisible());
    EXPECT_FALSE(f().napkin->isVisible());
    EXPECT_EQ(v->step, 2);
}

TEST_F(DishcleanOatsTest, TheBowlReleasedShortGoesHomeAndCanBeTakenAgain)
{
    ASSERT_NO_FATAL_FAILURE(playTo(1));
    const Vec2 home = bowl().sprite->getPosition();
    h.drag({home, {500, 500}});
    EXPECT_EQ(bowl().sprite->getLocalZOrder(), 10) << "the bowl keeps z 10";
    h.stepSeconds(0.5);
    EXPECT_EQ(bowl().sprite->getPosition(), home);
    EXPECT_FALSE(f().pointers.hand->isVisible());
    dropOn(bowl().sprite, f().targetMarker);
    // A count of one covers both releases: the short one made no such sound, the one on the marker
    // did.
    EXPECT_EQ(soundsOf("put.mp3"), 1);
    h.stepSeconds(1.15);
    EXPECT_EQ(v->step, 2);
    EXPECT_TRUE(bowl().overlays.front()->isVisible());
}

TEST_F(DishcleanOatsTest, TheSpoonReleasedShortIsStoppedAndLaidBackAtZFive)
{
    ASSERT_NO_FATAL_FAILURE(playTo(7));
    h.drag({spoon().sprite->getPosition(), {500, 500}});
    // Unlike the bowl, which keeps z 10, the spoon is back at z 5 as soon as it is released.
    EXPECT_EQ(spoon().sprite->getLocalZOrder(), 5);
    h.stepSeconds(0.55);
    EXPECT_EQ(spoon().sprite->getPosition(), Vec2(185, 315));
}

TEST_F(DishcleanOatsTest, AFoamSpotCountsOnItsFiftyFirstRubAndTheSoundComesInBursts)
{
    ASSERT_NO_FATAL_FAILURE(playTo(3));
    pf::Sprite* spot = bowl().foam.front();
    h.touchDown(f().sponge->getPosition());
    // The moves swing by one unit around the spot and stop one short of the needed 51. They last
    // about 0.83 s, enough for sponge bursts at 0 and 0.63 s but not for a third at 1.26 s.
    for (int i = 0; i < 50; ++i)
        h.touchMove(spot->getPosition() + Vec2(static_cast<float>(i % 2), 0));
    EXPECT_EQ(spot->getOpacity(), 250);
    EXPECT_EQ(bowl().foamCount, 0);
    EXPECT_EQ(soundsOf("sponge.mp3"), 2) << "50 frames: a burst at 0 and one after 0.63 s";
    h.touchMove(spot->getPosition());
    EXPECT_EQ(spot->getOpacity(), 255);
    EXPECT_EQ(bowl().foamCount, 1);
    h.touchMove(spot->getPosition() + Vec2(1, 0));
    EXPECT_EQ(bowl().foamCount, 1) << "a white spot counts once";
    h.touchUp({683, 740});
    h.stepSeconds(0.5);
    EXPECT_EQ(f().sponge->getPosition(), Vec2(732, 334)) << "back home";
    // One spot of the bowl's five is white, so letting go of the sponge must not finish the step.
    EXPECT_EQ(v->step, 3);
}

TEST_F(DishcleanOatsTest, TheTapRunsOnceForEightSeconds)
{
    ASSERT_NO_FATAL_FAILURE(playTo(4));
    EXPECT_TRUE(f().pointers.arrows[0]->isVisible());
    EXPECT_EQ(bowl().puddle->getScale(), 1.0f);
    h.tap(f().tap->getPosition());
    // The second tap comes while the water runs and must neither start the sound again nor
    // lengthen the eight seconds.
    h.tap(f().tap->getPosition());
    EXPECT_EQ(soundsOf("water-tap.mp3"), 1);
    EXPECT_EQ(bowl().puddle->getOpacity(), 0);
    EXPECT_FALSE(f().pointers.arrows[0]->isVisible());
    h.stepSeconds(7.9);
    EXPECT_TRUE(playing("water-tap.mp3"));
    EXPECT_EQ(v->step, 4);
    // Brings the time to 8.05 s, just past the end of the water, when the sound stops and the step
    // changes together.
    h.stepSeconds(0.15);
    EXPECT_FALSE(playing("water-tap.mp3"));
    EXPECT_EQ(v->step, 5);
    EXPECT_EQ(bowl().overlays.front()->getOpacity(), 0);
    EXPECT_EQ(bowl().drops.front()->getOpacity(), 255);
    EXPECT_EQ(Harness::pictureOf(f().tap), "Dishclean_TapClose.png");
    // One below full opacity, so the tap no longer counts as live.
    EXPECT_EQ(f().tap->getOpacity(), 254);
}

TEST_F(DishcleanOatsTest, TheNapkinPutBackHalfwayKeepsTheWipedDrops)
{
    ASSERT_NO_FATAL_FAILURE(playTo(5));
    const std::vector<Vec2> drops = positionsOf(bowl().drops);
    h.touchDown(f().napkinStand->getPosition());
    EXPECT_EQ(Harness::pictureOf(f().napkinStand), "Dishclean_napkinStand.png");
    // One move on each of the first three drops, with the finger 95 units lower in y so that the
    // napkin's hit point meets the drop.
    for (int i = 0; i < 3; ++i)
        h.touchMove(drops[static_cast<std::size_t>(i)] - Vec2(0, 95));
    h.touchUp({683, 740});
    EXPECT_EQ(bowl().dropCount, 3);
    h.touchDown(f().napkinStand->getPosition());
    EXPECT_FALSE(f().drag.isSet()) << "the napkin on its way back is not taken";
    h.touchUp(f().napkinStand->getPosition());
    h.stepSeconds(0.5);
    EXPECT_FALSE(f().napkin->isVisible());
    EXPECT_EQ(Harness::pictureOf(f().napkinStand), "Dishclean_Standwithnapkin.png");
    // A wiped drop stays at opacity 0 after the napkin is back on its stand, so the work is not
    // lost.
    EXPECT_EQ(bowl().drops.front()->getOpacity(), 0);
    // Only the last five drops are rubbed. Reaching 3 + 5 = 8 shows that the count went on from
    // the first three.
    rubAt(f().napkinStand, std::vector<Vec2>(drops.begin() + 3, drops.end()), 1, {0, 95});
    EXPECT_EQ(bowl().dropCount, 8);
    h.stepSeconds(1.05);
    EXPECT_EQ(v->step, 6);
}

} // namespace
} // namespace breakfasttest
