// Juice making: the chosen juice's pictures, the bowl's drop and return, the
// juicer's one tap, and the buttons by the breakfast being made.
#include "tests/breakfast/ChainPlays.h"

namespace breakfasttest {
namespace {

// Plays the juice scene on a stepped clock, with the juice and the breakfast handed over through
// globals. The tests start the scene with startWith, and those that need the juicer go through
// toStep2. They then check pictures, sounds and the step number at chosen moments around each
// delay. Both skip and next button are followed to see which eating scene the breakfast number
// leads to.
struct JuiceMakingTest : OatsFixture {
    // The globals are written before the scene is created, because the fruit picture must already
    // match the juice at the start.
    JuiceMaking* startWith(int juice, int breakfast = 1)
    {
        WhichJuice = juice;
        WhichBreakFastLevel = breakfast;
        return startScene<JuiceMaking>();
    }
    // Waits for the hand before dropping the bowl, then for a live button, since step 2 begins
    // while the button is still fading in. A failed ASSERT leaves only this helper, so callers
    // wrap it in ASSERT_NO_FATAL_FAILURE.
    void toStep2(JuiceMaking* v)
    {
        ASSERT_TRUE(until([v] { return v->step == 1 && v->frame.pointers.hand->isVisible(); }));
        dropOn(v->fruitBowl, v->frame.targetMarker);
        ASSERT_TRUE(until([v] { return v->step == 2 && live(v->juicerButton); }));
    }
};

TEST_F(JuiceMakingTest, EveryJuiceShowsItsOwnFruitStreamAndGlass)
{
    for (int juice = 1; juice <= 4; ++juice) {
        SCOPED_TRACE(juice);
        JuiceMaking* v = startWith(juice);
        EXPECT_EQ(Harness::pictureOf(v->fruit), JuiceMaking::fruitPicture(juice)) << "from the start";
        ASSERT_NO_FATAL_FAILURE(toStep2(v));
        h.tap(v->juicerButton->getPosition());
        h.stepSeconds(0.4);
        EXPECT_TRUE(v->juiceStream->isVisible());
        EXPECT_EQ(Harness::pictureOf(v->juiceStream), JuiceMaking::streamFrame(juice, 2));
        EXPECT_EQ(Harness::pictureOf(v->glassJuice), JuiceMaking::glassFrame(juice, 2));
        // 0.4 + 2.6 = 3.0 s after the tap, just short of the 3.1 s at which the next button shows;
        // the 0.15 s below passes that mark.
        h.stepSeconds(2.6);
        EXPECT_EQ(Harness::pictureOf(v->glassJuice), JuiceMaking::glassFrame(juice, 7)) << "the full glass stays";
        EXPECT_EQ(v->fruit->getOpacity(), 0);
        EXPECT_FALSE(v->frame.nextButton->isVisible());
        h.stepSeconds(0.15);
        EXPECT_TRUE(v->frame.nextButton->isVisible()) << "3.1 s after the tap";
        EXPECT_EQ(v->frame.nextButton->getOpacity(), 255);
    }
    // The spoken lines add up over the four scenes of the loop, so four means one for each juice.
    EXPECT_EQ(countOf(spoken(), "Insert Fruit into juicer"), 4);
    EXPECT_EQ(countOf(spoken(), "Start the juicer"), 4);
}

TEST_F(JuiceMakingTest, TheJuicerButtonAnswersOnlyTheFirstTapOnceLive)
{
    JuiceMaking* v = startWith(2);
    h.stepSeconds(0.6);
    h.tap(v->juicerButton->getPosition());
    EXPECT_EQ(soundsOf("juicer-sound.mp3"), 0) << "in step 1";
    dropOn(v->fruitBowl, v->frame.targetMarker);
    ASSERT_TRUE(until([v] { return v->step == 2; }));
    h.stepSeconds(0.5);
    // Makes sure the fade is still running; with a finished fade the next tap would prove nothing.
    ASSERT_LT(v->juicerButton->getOpacity(), 255);
    h.tap(v->juicerButton->getPosition());
    EXPECT_EQ(soundsOf("juicer-sound.mp3"), 0) << "while it fades in";
    ASSERT_TRUE(until([v] { return live(v->juicerButton); }));
    EXPECT_TRUE(v->frame.pointers.arrows[0]->isVisible());
    h.tap(v->juicerButton->getPosition());
    h.tap(v->juicerButton->getPosition());
    EXPECT_EQ(soundsOf("juicer-sound.mp3"), 1);
    EXPECT_FALSE(v->frame.pointers.arrows[0]->isVisible());
    // The tap starts the juicer but does not move the step on.
    EXPECT_EQ(v->step, 2);
}

TEST_F(JuiceMakingTest, TheBowlReleasedShortComesBackWithItsFruit)
{
    JuiceMaking* v = startWith(1);
    ASSERT_TRUE(until([v] { return v->step == 1 && v->frame.pointers.hand->isVisible(); }));
    const Vec2 home = v->fruitBowl->getPosition();
    h.drag({home, {400, 400}});
    EXPECT_EQ(v->fruit->getPosition(), Vec2(400, 400));
    h.stepSeconds(0.05);
    EXPECT_EQ(v->fruitBowl->getPosition(), Vec2(400, 400)) << "it waits 0.1 s";
    // 0.65 s after the release in all: the 0.1 s wait and the way home are both over.
    h.stepSeconds(0.6);
    for (const pf::Sprite* part : {v->fruitBowl, v->fruit, v->bowlFront})
        EXPECT_EQ(part->getPosition(), home);
    EXPECT_FALSE(v->frame.pointers.hand->isVisible());
    dropOn(v->fruitBowl, v->frame.targetMarker);
    EXPECT_FALSE(v->frame.drag.isSet()) << "dropped at once, the finger still down";
    h.stepSeconds(1.7);
    EXPECT_EQ(v->step, 2);
    EXPECT_EQ(soundsOf("drop3.mp3"), 1) << "the fruit lands in the juicer";
}

TEST_F(JuiceMakingTest, TheSkipTakesTheEatingSceneOfTheBreakfastThroughTheOverlay)
{
    // The last row has no eating scene: it expects the 2 that is written to WhichSubLevel before
    // each start.
    const struct {
        int breakfast;
        int subLevel;
    } cases[] = {{1, 5}, {2, 7}, {3, 3}, {0, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.breakfast);
        WhichSubLevel = 2;
        isExitShow = false;  // a new scene in place of the one under the last overlay
        JuiceMaking* v = startWith(1, c.breakfast);
        h.tap(v->frame.skipButton->getPosition());
        h.stepSeconds(0.5);
        h.tap(v->frame.skipButton->getPosition());
        h.stepSeconds(0.6);
        EXPECT_EQ(WhichSubLevel, c.subLevel);
        EXPECT_TRUE(isExitShow);
        // The overlay is a child of the scene's own node, so its children are counted by type.
        int overlays = 0;
        for (const pf::Node* n : h.find<JuiceMaking>()->getChildren())
            overlays += dynamic_cast<const LoadingScreen*>(n) != nullptr;
        EXPECT_EQ(overlays, 1) << "a second tap adds no second overlay";
    }
    // With no breakfast chosen the number stays as it was, and the overlay takes that route.
    ASSERT_TRUE(sceneIs("JuiceSelecion", 7.0));
}

TEST_F(JuiceMakingTest, TheNextButtonOpensTheEatingSceneOfTheBreakfast)
{
    JuiceMaking* v = startWith(4, 1);
    ASSERT_NO_FATAL_FAILURE(toStep2(v));
    h.tap(v->frame.nextButton->getPosition());
    // Longer than the 1.1 s allowed for the real switch below, so a hidden button that did answer
    // would have left the scene by now.
    h.stepSeconds(1.2);
    EXPECT_EQ(soundsOf("tap.mp3"), 1) << "the bowl's pick only: the hidden button did nothing";
    h.tap(v->juicerButton->getPosition());
    ASSERT_TRUE(until([v] { return v->frame.nextButton->isVisible(); }));
    h.tap(v->frame.nextButton->getPosition());
    ASSERT_TRUE(sceneIs("OatsEating", 1.1));
    // Unlike the skip, the next button changes the scene without the loading overlay.
    EXPECT_FALSE(overlayShown());
}

} // namespace
} // namespace breakfasttest
