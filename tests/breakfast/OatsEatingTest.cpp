// Oats eating on the eating frame: eleven bites with their chews, the juice,
// and the buttons.
#include "tests/breakfast/ChainPlays.h"

namespace breakfasttest {
namespace {

// Starts the eating scene in the constructor, so each test begins with the scene made but no time
// stepped. The spoon is fed by moving its hit point onto the target marker; the bite counts at
// that move, not at the release. After the last bite the same marker serves the glass. WhichJuice
// is set before the scene is created, so a juice is already chosen.
struct OatsEatingTest : OatsFixture {
    OatsEatingTest()
    {
        WhichJuice = 2;
        v = startScene<OatsEating>();
    }
    void dropSpoon() { dropOn(v->spoon, v->frame.targetMarker, {95, 45}); }
    OatsEating* v = nullptr;
};

TEST_F(OatsEatingTest, ElevenBitesThenTheJuiceThenTheDishWashing)
{
    EXPECT_EQ(WhichSubLevel, 5);
    EXPECT_EQ(Harness::argsOf("storeScreenName"), std::vector<std::string>{"OatsEating"});
    for (int bite = 1; bite <= OatsEating::kBites; ++bite)
        ASSERT_NO_FATAL_FAILURE(feedOneBite(v)) << "bite " << bite;
    ASSERT_TRUE(until([this] { return v->step == 2; }));
    // The counter starts at 1 and goes up after each bite: 1 + 11 = 12, which is also the number
    // of the bowl's last picture.
    EXPECT_EQ(v->biteCounter, 12);
    EXPECT_EQ(Harness::pictureOf(v->oats), "OE_Oats_12.png") << "the emptiest bowl";
    EXPECT_EQ(soundsOf("sound_eating.mp3"), 11);
    EXPECT_FALSE(playing("sound_eating.mp3"));
    h.stepSeconds(0.3);
    EXPECT_EQ(spoken(), (std::vector<std::string>{"Eat Oats to kid", "Drink Juice"})) << "one instruction a part";

    // The spoon rests 5.6 s after a drop. Waiting longer shows that it is refused because the
    // eating is over, not because it is still resting.
    h.stepSeconds(6.0);
    h.tap(v->spoon->getPosition());
    EXPECT_FALSE(v->frame.drag.isSet()) << "the spoon stays on the table";
    // drinkJuice is given the frame and not the scene, so the step is made readable through this
    // callback first.
    eating = [this] { return v->step; };
    ASSERT_NO_FATAL_FAILURE(drinkJuice(v->frame, 2));
    EXPECT_EQ(Harness::pictureOf(v->frame.juiceSprite), "Juice_Glass_anim_2_1.png") << "drunk to the last frame";
    EXPECT_FALSE(playing("drinking.mp3"));
    h.tap(v->frame.glass->getPosition());
    EXPECT_FALSE(v->frame.drag.isSet()) << "the glass is done with";

    h.tap(v->frame.nextButton->getPosition());
    // With the next 0.2 s this places the switch between 0.9 and 1.1 s after the tap.
    h.stepSeconds(0.9);
    EXPECT_EQ(h.sceneName(), "OatsEating") << "the 1 s pulse first";
    ASSERT_TRUE(sceneIs("Dishclean_Oats", 0.2));
}

TEST_F(OatsEatingTest, TheFirstBiteCanBeFedBeforeTheStartCallback)
{
    EXPECT_EQ(v->step, 1);
    // No time has been stepped, so the marker is put in place by hand.
    v->frame.targetMarker->setPosition({695, 471});  // where the start callback will put it
    // The spoon's hit point lies (95, 45) from its position, so the spoon must go to (695 - 95,
    // 471 - 45) = (600, 426) to meet the marker.
    h.drag({v->spoon->getPosition(), Vec2(695, 471) - Vec2(95, 45)}, 4);
    EXPECT_TRUE(v->frame.chewSprite->isVisible()) << "the child opens the mouth";
    EXPECT_EQ(Harness::pictureOf(v->spoon), "OE_SpoonOats.png");
    EXPECT_EQ(Harness::pictureOf(v->oats), "OE_Oats_2.png");
}

TEST_F(OatsEatingTest, TheSpoonRestsUntilTheChewIsOverAndThePointerComesBack)
{
    ASSERT_TRUE(until([this] { return v->frame.pointers.hand->isVisible(); }));
    h.touchDown(v->spoon->getPosition());
    h.touchMove(v->frame.targetMarker->getPosition() - Vec2(95, 45));  // the drop
    // The bite was already fed by the move, so letting go at another place changes nothing.
    h.touchUp({600, 400});
    h.stepSeconds(1.6);
    EXPECT_EQ(v->spoon->getPosition(), Vec2(687, 248)) << "home again";
    EXPECT_EQ(Harness::pictureOf(v->spoon), "OE_SpoonEmpty.png");
    h.tap(v->spoon->getPosition());
    EXPECT_FALSE(v->frame.drag.isSet());
    ASSERT_TRUE(until([this] { return v->frame.pointers.hand->isVisible(); }, 6.0));
    // The drop came about 0.5 s into the scene and the hand returns 5.4 s later, at about 5.9 s.
    // That is some 0.2 s before the spoon can be taken, hence the check that it is not live yet.
    EXPECT_NEAR(h.now(), 0.5 + 5.4, 0.2) << "the next bite's hand";
    EXPECT_FALSE(live(v->spoon)) << "it becomes live 5.6 s after the drop";
    ASSERT_TRUE(until([this] { return live(v->spoon); }));
    EXPECT_EQ(v->biteCounter, 2);
    h.touchDown(v->spoon->getPosition());
    EXPECT_TRUE(v->frame.drag.isSet());
    h.touchUp(v->spoon->getPosition());
}

TEST_F(OatsEatingTest, ASpoonReleasedAwayGoesHomeAndTheBowlIsFullAgain)
{
    ASSERT_TRUE(until([this] { return v->frame.pointers.hand->isVisible(); }));
    h.drag({v->spoon->getPosition(), {300, 600}});
    // Picking the spoon up takes a portion from the bowl: picture 1 becomes 2, and the return home
    // must set it back to 1.
    EXPECT_EQ(Harness::pictureOf(v->oats), "OE_Oats_2.png");
    h.stepSeconds(0.55);
    EXPECT_NE(v->spoon->getPosition(), Vec2(687, 248));
    h.stepSeconds(0.1);
    EXPECT_EQ(v->spoon->getPosition(), Vec2(687, 248));
    EXPECT_EQ(Harness::pictureOf(v->oats), "OE_Oats_1.png");
    EXPECT_EQ(Harness::pictureOf(v->spoon), "OE_SpoonOats.png") << "the spoon keeps its oats";
    h.stepSeconds(3.0);
    EXPECT_FALSE(v->frame.pointers.hand->isVisible()) << "the pointer waits for the next bite";
}

TEST_F(OatsEatingTest, TheGlassOnItsWayHomeCannotBeTaken)
{
    for (int bite = 1; bite <= OatsEating::kBites; ++bite)
        ASSERT_NO_FATAL_FAILURE(feedOneBite(v)) << "bite " << bite;
    ASSERT_TRUE(until([this] { return v->step == 2 && live(v->frame.glass) && v->frame.pointers.hand->isVisible(); }));
    const Vec2 home = v->frame.glass->getPosition();
    h.drag({home, {900, 250}});  // let go short of the mouth
    // Six frames are 0.1 s at 60 frames a second, enough for the glass to have left the release
    // point without being home.
    h.stepFrames(6);
    const Vec2 onTheWay = v->frame.glass->getPosition();
    ASSERT_NE(onTheWay, home);
    // Clears the sounds recorded so far, so that a pick sound could only come from the touch
    // below.
    pf::Audio::get().clearCalls();
    h.touchDown(onTheWay);
    EXPECT_FALSE(v->frame.drag.isSet());
    EXPECT_TRUE(Harness::effectsStarted().empty());
    // The glass is held 80 below the point that meets the mouth; had the touch taken it, this move
    // would start the drinking.
    h.touchMove(v->frame.targetMarker->getPosition() - Vec2(0, 80));
    h.touchUp(v->frame.targetMarker->getPosition() - Vec2(0, 80));
    h.stepSeconds(0.6);
    EXPECT_EQ(v->frame.glass->getPosition(), home) << "it went on home";
    EXPECT_FALSE(playing("drinking.mp3"));
    dropOn(v->frame.glass, v->frame.targetMarker, {0, 80});
    h.stepSeconds(1.1);
    EXPECT_TRUE(playing("drinking.mp3")) << "home, it is taken again";
}

// A second finger on the held spoon takes nothing: the first one still feeds.
TEST_F(OatsEatingTest, ASecondFingerDoesNotTakeTheHeldSpoon)
{
    // Waits until the spoon can be taken, so the second finger is refused for the held spoon
    // alone.
    ASSERT_TRUE(until([this] { return live(v->spoon) && v->frame.pointers.hand->isVisible(); }));
    const Vec2 spoon = v->spoon->getPosition();
    h.touchDown(spoon, 0);
    h.touchDown(spoon, 1);
    EXPECT_EQ(soundsOf("tap.mp3"), 1);
    h.touchMove(v->frame.targetMarker->getPosition() - Vec2(95, 45), 0);
    EXPECT_TRUE(v->frame.chewSprite->isVisible()) << "the first finger fed the bite";
    h.touchUp(spoon, 1);
    h.touchUp(spoon, 0);
}

TEST_F(OatsEatingTest, TheSkipDuringAChewGoesThroughTheOverlayOnce)
{
    ASSERT_NO_FATAL_FAILURE(feedOneBite(v));
    h.stepSeconds(1.0);
    ASSERT_TRUE(playing("sound_eating.mp3"));
    h.tap(v->frame.skipButton->getPosition());
    h.stepSeconds(0.3);
    h.tap(v->frame.skipButton->getPosition());
    // 0.3 + 0.75 = 1.05 s after the first tap, when the overlay has come and has paused the
    // chewing sound.
    h.stepSeconds(0.75);
    EXPECT_TRUE(overlayShown());
    EXPECT_TRUE(pf::Audio::get().isEffectPaused(pf::Audio::get().activeEffects().front()));
    EXPECT_EQ(WhichSubLevel, 9);
    ASSERT_TRUE(sceneIs("Dishclean_Oats", 6.2));
    EXPECT_FALSE(isExitShow);
    // Leaves time for a second switch, had the second tap caused one; the screen name would then
    // be stored twice.
    h.stepSeconds(2.0);
    EXPECT_EQ(countOf(Harness::argsOf("storeScreenName"), "DishCleanOats"), 1);
}

} // namespace
} // namespace breakfasttest
