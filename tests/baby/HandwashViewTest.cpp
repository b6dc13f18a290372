/*
 * Plays the hand-washing scene through a test harness, from opening the tap to the level-complete
 * pop-up, and checks steps, sprites, sounds, spoken lines and the pointer. The fixture's helpers
 * do one kind of step each, with the waits it needs, and playTo chains them in their fixed order:
 * water, hand wash, foam, water again, leaving the napkin to the test. Here a step ends only after
 * the next tool has slid in, so the counter lags behind the last touch by about a second or more.
 * Tests that restart the scene must fetch the view again before using it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "baby/HandwashView.h"
#include "game/GameApp.h"
#include "game/Navigation.h"
#include "harness/Harness.h"
#include "kit/Hint.h"
#include "kit/setting_penal.h"
#include "platform/Audio.h"
#include "platform/Sprite.h"
#include "tests/support/SceneTest.h"

using harness::Harness;
using pf::Vec2;

namespace {

// Design points of the hand washing.
constexpr Vec2 kTap{707, 605};
// The hand's positions for closing and for opening differ from each other and from kTap, the point
// that the tests touch.
constexpr Vec2 kTapClosePoint{678, 618};
constexpr Vec2 kTapOpenPoint{724, 640};
constexpr Vec2 kBottle{1207, 235};
constexpr Vec2 kRubbingTool{1254, 216};
constexpr Vec2 kNapkin{1235, 325};
constexpr Vec2 kLeftDirt{558, 346};
constexpr Vec2 kRightDirt{831, 354};
// After the right hand is served the bottle waits here, not at its home, so the second drag has to
// start from this point.
constexpr Vec2 kBottleOverRight{658, 408};
// Subtracted from a spot to get the finger's place: for the spot at (572, 311) the finger goes to
// (572, 261).
constexpr Vec2 kFoamHitOffset{0, 50};  // the rubbing tool rubs 50 units below the finger
// A place away from the hands and the tools, used to release a tool or to drag it without any
// contact.
constexpr Vec2 kNowhere{1000, 650};

constexpr float kWaterRuns = 4.0f;

// Seven lines for five steps, because both tap steps speak once for opening and once for closing.
const std::vector<std::string> kLines = {
    "open the tap", "Close the tap", "add handwash drops", "rub on both hands",
    "open the tap", "Close the tap", "wipe hands with napkin",
};


struct HandwashViewTest : SceneTest<HandwashView> {
    // Runs one frame before each test body. Tests that start the scene anew repeat this frame
    // themselves.
    HandwashViewTest() { h.stepFrames(1); }

    // --- the steps, played as a child would
    void openAndCloseTap()
    {
        // The 0.6 s beyond the water's run give the pointer time to move to the closing point.
        // After the closing tap, 1.1 s cover the next tool's slide, at whose end the step counts
        // as done.
        h.tap(kTap);
        h.stepSeconds(kWaterRuns + 0.6);
        h.tap(kTap);
        h.stepSeconds(1.1);
    }
    // The right hand first (it lies on the way), then the bottle again onto the left one.
    void serveBothHands()
    {
        // A drag from the bottle's home to the left hand would cross the right one and be stopped
        // there, so the right hand comes first. The last wait is 2.6 s because the bottle must
        // also leave and the rubbing tool come in; at 2.4 s the step has not yet changed.
        h.drag({kBottle, kRightDirt});
        h.stepSeconds(1.1);
        h.drag({kBottleOverRight, kLeftDirt});
        h.stepSeconds(2.6);
    }
    void rubSpot(Vec2 spot, int moves)
    {
        // The finger alternates between two points one unit apart, so each move is a real change
        // of position within reach of the spot.
        for (int i = 0; i < moves; ++i)
            h.touchMove(spot - kFoamHitOffset + Vec2(i % 2 == 0 ? 0.0f : 1.0f, 0));
    }
    void rubFoam()
    {
        h.touchDown(kRubbingTool);
        // Positions are read from the sprites, so the helper follows the view if the foam is laid
        // out differently. The 51 moves are what a spot needs to become opaque.
        for (const pf::Sprite* spot : view->foam)
            rubSpot(spot->getPosition(), 51);
        h.touchUp(kNowhere);
        h.stepSeconds(1.1);
    }
    void wipeDrops()
    {
        // Has no wait at the end, so that a caller can check the moment between the last drop and
        // the pop-up.
        h.touchDown(kNapkin);
        for (const pf::Sprite* drop : view->waterDrops)
            h.touchMove(drop->getPosition());
        h.touchUp(kNowhere);
    }
    void playTo(int step)
    {
        // Indexed by step. There are four entries, so the target may be at most 4; the wiping in
        // step 4 has to be done by the test itself.
        const std::function<void()> plays[] = {[this] { openAndCloseTap(); }, [this] { serveBothHands(); },
                                               [this] { rubFoam(); }, [this] { openAndCloseTap(); }};
        for (int s = 0; s < step; ++s) {
            plays[s]();
            h.stepSeconds(1.0);  // the rub sound of a step runs out
        }
        // Checked once after the loop, so a step that got stuck earlier is reported here as a
        // wrong final count.
        ASSERT_EQ(view->step, step);
    }

};

// Plays every step with checks in between, looking both at the immediate answer to a touch and at
// the state after its animation.
TEST_F(HandwashViewTest, PlaysFromTheTapToTheLevelCompletePopup)
{
    EXPECT_EQ(Harness::argsOf("storeScreenName"), std::vector<std::string>{"HandWashView"});
    h.stepSeconds(0.6);
    EXPECT_EQ(spoken(), std::vector<std::string>{"open the tap"});

    h.tap(kTap);
    EXPECT_EQ(Harness::pictureOf(view->tap), "HV_Tap2.png");
    EXPECT_TRUE(view->tapWater->isVisible());
    h.stepSeconds(kWaterRuns + 0.6);
    // State 1 means that the water has run out and the tap may be closed; the picture changes back
    // only with the closing tap.
    EXPECT_EQ(view->tapState, 1);
    EXPECT_TRUE(std::all_of(view->waterDrops.begin(), view->waterDrops.end(),
                            [](const pf::Sprite* d) { return d->getOpacity() == 255; }))
        << "the hands are wet";
    h.tap(kTap);
    EXPECT_EQ(Harness::pictureOf(view->tap), "HV_Tap1.png");
    EXPECT_FALSE(view->tapWater->isVisible());
    h.stepSeconds(1.1);
    EXPECT_EQ(view->step, 1);
    EXPECT_NEAR(view->bottle->getPositionX(), kBottle.x, 0.5f) << "slid in";
    h.stepSeconds(0.6);

    h.drag({kBottle, kRightDirt});
    // Index 0 is the left hand and 1 the right. The tag turns 1 at the moment of contact, while
    // the liquid shows only later, so the two are checked at different times.
    EXPECT_EQ(view->dirt[1]->getTag(), 1);
    EXPECT_NE(view->dirt[0]->getTag(), 1);
    h.stepSeconds(1.1);
    EXPECT_TRUE(view->liquid[1]->isVisible());
    EXPECT_FALSE(view->liquid[0]->isVisible());
    EXPECT_NEAR(view->bottle->getPositionX(), kBottleOverRight.x, 0.5f) << "waits over the served hand";
    h.drag({kBottleOverRight, kLeftDirt});
    h.stepSeconds(2.4);
    // Brackets the end of the step: still 1 at 2.4 s, and 2 at 2.6 s, when the bottle is past the
    // left edge and the rubbing tool has arrived.
    EXPECT_EQ(view->step, 1);
    h.stepSeconds(0.2);
    EXPECT_EQ(view->step, 2);
    EXPECT_LT(view->bottle->getPositionX(), 0.0f) << "the bottle has left";
    EXPECT_NEAR(view->rubbingTool->getPositionX(), kRubbingTool.x, 0.5f);
    h.stepSeconds(0.6);

    rubFoam();
    EXPECT_EQ(view->foamCounter, HandwashView::kFoamSpots);
    EXPECT_EQ(view->step, 3);
    EXPECT_FALSE(view->dirt[0]->isVisible() || view->dirt[1]->isVisible() || view->liquid[0]->isVisible());
    h.stepSeconds(1.0);

    h.tap(kTap);
    h.stepSeconds(kWaterRuns + 0.6);
    // The second run of water takes the foam off, whereas the first one made the drops appear.
    EXPECT_TRUE(std::all_of(view->foam.begin(), view->foam.end(), [](const pf::Sprite* f) { return f->getOpacity() == 0; }))
        << "rinsed";
    h.tap(kTap);
    h.stepSeconds(1.1);
    EXPECT_EQ(view->step, 4);
    h.stepSeconds(0.6);

    wipeDrops();
    EXPECT_EQ(view->dropCounter, HandwashView::kWaterDrops);
    EXPECT_FALSE(view->frame.soundFlag);
    // The last drop stops the sound at once, but the step and the pop-up follow about a second
    // later; checking both moments proves the delay.
    EXPECT_EQ(view->step, 4);
    EXPECT_FALSE(isExitShow);
    h.stepSeconds(1.05);
    EXPECT_EQ(view->step, 5);
    EXPECT_TRUE(isExitShow) << "the pop-up covers the scene";
    EXPECT_TRUE(view->panel->isCompletePopupOpened());
    h.stepSeconds(1.6);
    // The pop-up is open as soon as it starts to appear; full size is reached during this further
    // wait.
    EXPECT_EQ(view->panel->completePopup->getScale(), 1.0f);
    EXPECT_EQ(spoken(), kLines);

    const std::vector<std::string> sounds = Harness::effectsStarted();
    for (const char* s : {"add_water.mp3", "tooth_brush.mp3", "towel_rub.mp3"})
        EXPECT_GT(countOf(sounds, s), 0) << s;
    h.tap(kTap);
    EXPECT_EQ(view->step, 5) << "nothing answers under the pop-up";
}

// The early tap at 2.0 s must neither shut the tap nor start the water sound again. State 1 is
// reached at 4.1 s, and the hand and the spoken line follow 0.5 s later.
TEST_F(HandwashViewTest, TheTapClosesOnlyAfterItsWaterHasRun)
{
    h.tap(kTap);
    h.stepSeconds(2.0);
    h.tap(kTap);
    EXPECT_EQ(Harness::pictureOf(view->tap), "HV_Tap2.png") << "still running";
    EXPECT_EQ(countOf(Harness::effectsStarted(), "add_water.mp3"), 1);
    h.stepSeconds(2.1);
    EXPECT_EQ(view->tapState, 1);
    h.stepSeconds(0.5);
    EXPECT_EQ(view->hint->hand->getPosition(), kTapClosePoint);
    EXPECT_EQ(spoken().back(), "Close the tap");
    EXPECT_EQ(view->step, 0);
}

// Tapping the shut tap again while the bottle slid in sent the bottle a second
// thousand units and ended the step twice.
TEST_F(HandwashViewTest, ASecondCloseWhileTheToolSlidesInDoesNothing)
{
    // Both tap steps are tried, since each brings in another tool: the bottle after step 0 and the
    // napkin after step 3.
    for (int step : {0, 3}) {
        SCOPED_TRACE(step);
        h.start(HandwashView::createScene());
        h.stepFrames(1);
        // The restart replaces the scene, so the pointer from before belongs to the old one and
        // must be fetched again.
        view = h.find<HandwashView>();
        playTo(step);
        h.tap(kTap);
        h.stepSeconds(kWaterRuns + 0.6);
        h.tap(kTap);
        // At 0.3 s the tool is still sliding. The remaining second lets a wrongly accepted tap
        // finish its work, which would show as an extra step or a tool far from its place.
        h.stepSeconds(0.3);
        h.tap(kTap);
        h.stepSeconds(1.0);
        EXPECT_EQ(view->step, step + 1);
        const pf::Sprite* tool = step == 0 ? view->bottle : view->napkin;
        EXPECT_NEAR(tool->getPositionX(), step == 0 ? kBottle.x : kNapkin.x, 0.5f);
    }
}

TEST_F(HandwashViewTest, HandsTakeHandWashInEitherOrderAndOnlyOnce)
{
    playTo(1);
    // Round the right hand, onto the left one.
    h.drag({kBottle, {1207, 650}, {558, 650}, kLeftDirt});
    EXPECT_EQ(view->dirt[0]->getTag(), 1);
    EXPECT_NE(view->dirt[1]->getTag(), 1);
    h.stepSeconds(1.1);

    // Picked again: only the right hand keeps an arrow.
    h.touchDown(view->bottle->getPosition());
    h.stepFrames(1);  // an arrow takes its place on the next frame
    EXPECT_TRUE(parked(view->hint->arrow(1)));
    // Arrow numbers start at 1 and the hands at 0, so arrow 2 belongs to the right hand, index 1.
    EXPECT_NEAR(view->hint->arrow(2)->getPositionX(), view->liquid[1]->getPositionX(), 0.5f);
    h.touchMove(kLeftDirt);
    EXPECT_TRUE(view->frame.dragging) << "the left hand ignores the bottle now";
    h.touchMove(kRightDirt);
    // Contact takes the bottle out of the finger's hold before the finger is lifted, which is why
    // the later release changes nothing.
    EXPECT_FALSE(view->frame.dragging);
    EXPECT_TRUE(parked(view->hint->arrow(2)));
    h.touchUp(kRightDirt);
    h.stepSeconds(2.6);
    EXPECT_EQ(view->step, 2);
}

// The bottle used to be pickable while it left: the catch brought back a
// pointer for a finished step, which then ran on beside the next step's one.
TEST_F(HandwashViewTest, TheLeavingBottleCannotBeCaught)
{
    playTo(1);
    h.drag({kBottle, kRightDirt});
    h.stepSeconds(1.1);
    h.drag({kBottleOverRight, kLeftDirt});
    h.stepSeconds(1.0);  // the background is idle again and the bottle is on its way out
    const Vec2 passing = view->bottle->getPosition();
    // Makes sure that the bottle is still on the screen; otherwise the touch would miss it and the
    // test would pass without having tried anything.
    ASSERT_GT(passing.x, 50.0f);
    const int taps = countOf(Harness::effectsStarted(), "tap.mp3");
    h.touchDown(passing);
    // A caught bottle would follow this move. The unchanged sound count below shows that the touch
    // was not answered either.
    h.touchMove(kNowhere);
    EXPECT_FALSE(view->frame.dragging);
    EXPECT_EQ(countOf(Harness::effectsStarted(), "tap.mp3"), taps);
    h.touchUp(kNowhere);
    h.stepSeconds(2.0);
    EXPECT_LT(view->bottle->getPositionX(), 0.0f);
    EXPECT_EQ(view->step, 2);
    // A second running action would mean two pointer movements on the same hand at once.
    EXPECT_EQ(view->hint->hand->getNumberOfRunningActions(), 1u) << "one pointer on the rubbing tool";
}

// Each contact adds 5 to the opacity: 50 moves give 250, one more gives 255, and only then is the
// spot counted. A full spot takes no further part.
TEST_F(HandwashViewTest, AFoamSpotNeeds51ContactMovesAndCountsOnce)
{
    playTo(2);
    const pf::Sprite* spot = view->foam[4];  // (572, 311): no other spot within reach
    h.touchDown(kRubbingTool);
    rubSpot(spot->getPosition(), 50);
    EXPECT_EQ(spot->getOpacity(), 250);
    EXPECT_EQ(view->foamCounter, 0);
    rubSpot(spot->getPosition(), 1);
    EXPECT_EQ(spot->getOpacity(), 255);
    EXPECT_EQ(view->foamCounter, 1);
    rubSpot(spot->getPosition(), 20);
    EXPECT_EQ(view->foamCounter, 1);
    h.touchMove(kNowhere);
    EXPECT_EQ(view->foamCounter, 1) << "rubbing nothing counts nothing";
}

TEST_F(HandwashViewTest, AWaterDropIsWipedOnceAndOnlyWhileVisible)
{
    playTo(4);
    const pf::Sprite* drop = view->waterDrops[0];  // (536, 463)
    h.touchDown(kNapkin);
    h.touchMove(drop->getPosition());
    EXPECT_EQ(drop->getOpacity(), 0);
    EXPECT_EQ(view->dropCounter, 1);
    // One unit aside and back again gives two more contacts with the wiped drop, and the counter
    // must stay at 1.
    h.touchMove(drop->getPosition() + Vec2(1, 0));
    h.touchMove(drop->getPosition());
    EXPECT_EQ(view->dropCounter, 1);
    h.touchUp(kNowhere);
}

// While a sound's reset time runs, further moves start no new one; the first move after it starts
// the next burst. Contact with foam or drops is not needed, so the whole drag stays at kNowhere.
TEST_F(HandwashViewTest, RubSoundsComeInBurstsWhileTheToolIsDraggedAnywhere)
{
    struct Case {
        int step;
        Vec2 tool;
        const char* sound;
        double reset;
    };
    const Case cases[] = {{2, kRubbingTool, "tooth_brush.mp3", 0.8}, {4, kNapkin, "towel_rub.mp3", 0.5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sound);
        h.start(HandwashView::createScene());
        h.stepFrames(1);
        view = h.find<HandwashView>();
        playTo(c.step);
        h.touchDown(c.tool);
        // The count treats one touchMove as a 60th of a second. For 0.8 s that is 48 frames: 46
        // moves stay within the first burst, and four more pass its end.
        const int frames = static_cast<int>(c.reset * 60.0);
        for (int i = 0; i < frames - 2; ++i)
            h.touchMove(kNowhere + Vec2(static_cast<float>(i % 2), 0));
        EXPECT_EQ(countOf(Harness::effectsStarted(), c.sound), 1);
        for (int i = 0; i < 4; ++i)
            h.touchMove(kNowhere);
        EXPECT_EQ(countOf(Harness::effectsStarted(), c.sound), 2);
        h.touchUp(kNowhere);
    }
}

// Released before its work is done, a tool goes home in 0.5 s and the pointer
// comes back 0.5 s later; what was done stays done.
TEST_F(HandwashViewTest, AToolReleasedEarlyGoesHomeAndKeepsTheWorkDone)
{
    struct Case {
        int step;
        Vec2 tool;
        Vec2 workAt;
    };
    // The second point of each drag does a little work without finishing the step: the bottle
    // passes clear of both hands, the tool rubs one foam spot, and the napkin wipes one drop.
    const Case cases[] = {
        {1, kBottle, {1207, 650}},
        {2, kRubbingTool, Vec2(572, 311) - kFoamHitOffset},
        {4, kNapkin, {536, 463}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.step);
        h.start(HandwashView::createScene());
        h.stepFrames(1);
        view = h.find<HandwashView>();
        playTo(c.step);
        // Lets the instruction of the step be spoken before the lines are counted, so that any
        // later growth would be a repeat.
        h.stepSeconds(0.6);
        const std::size_t lines = spoken().size();
        const int foamBefore = view->foam[4]->getOpacity();

        h.drag({c.tool, c.workAt, kNowhere});
        EXPECT_TRUE(parked(view->hint->hand));
        // Just past the 0.5 s flight home; the next 0.5 s bring the pointer back, at 1.05 s in
        // all.
        h.stepSeconds(0.55);
        const pf::Sprite* tool = c.step == 1 ? view->bottle : c.step == 2 ? view->rubbingTool : view->napkin;
        EXPECT_NEAR(tool->getPositionX(), c.tool.x, 0.5f);
        EXPECT_NEAR(tool->getPositionY(), c.tool.y, 0.5f);
        h.stepSeconds(0.5);
        EXPECT_FALSE(parked(view->hint->hand)) << "the pointer is back";
        EXPECT_EQ(spoken().size(), lines);
        EXPECT_EQ(view->step, c.step);
        if (c.step == 2) {
            EXPECT_GT(view->foam[4]->getOpacity(), foamBefore);
        }
        if (c.step == 4) {
            EXPECT_EQ(view->dropCounter, 1);
        }
    }
}

// One second of water has passed at the back key, so 4 - 1 + 0.6 = 3.6 s remain until the hand
// must stand at the closing point. Closing then still ends the step.
TEST_F(HandwashViewTest, BackKeySilencesButTheWaterStillRunsOut)
{
    h.tap(kTap);
    h.stepSeconds(1.0);
    h.back();
    EXPECT_TRUE(pf::Audio::get().activeEffects().empty());
    EXPECT_FALSE(view->frame.soundFlag);
    h.stepSeconds(kWaterRuns - 1.0 + 0.6);
    EXPECT_EQ(view->tapState, 1) << "the water is an action, not a timer";
    EXPECT_EQ(view->hint->hand->getPosition(), kTapClosePoint);
    h.tap(kTap);
    h.stepSeconds(1.1);
    EXPECT_EQ(view->step, 1);
}

// Tries a covered scene first, then an uncovered one with touches away from the tap. Neither may
// start the water or disturb the first pointer, and the final tap proves that the scene still
// answers.
TEST_F(HandwashViewTest, TouchesUnderACoverOrOnTheWrongThingDoNothing)
{
    isExitShow = true;
    h.tap(kTap);
    EXPECT_EQ(view->tapWater->isVisible(), false);
    isExitShow = false;
    h.tap(kBottle);
    h.tap(kNowhere);
    h.stepSeconds(0.6);
    EXPECT_FALSE(view->tapWater->isVisible());
    EXPECT_EQ(view->hint->hand->getPosition(), kTapOpenPoint) << "the first pointer still waits on the tap";
    h.tap(kTap);
    EXPECT_TRUE(view->tapWater->isVisible());
}

// The exit pop-up opens while the child already rubs: every handler behind
// the exit guard must leave the foam, the sound and the tool alone.
TEST_F(HandwashViewTest, ADragGoingOnUnderTheExitPopupDoesNothing)
{
    playTo(2);
    const Vec2 spot = view->foam[0]->getPosition();
    h.tap({75, 683});  // the panel's back button: the pop-up comes 0.5 s later
    // The pick has to happen within the half second before the pop-up, so that the drag is already
    // going on when the guard takes effect.
    h.touchDown(kRubbingTool);
    ASSERT_TRUE(view->frame.dragging);
    rubSpot(spot, 10);
    h.stepSeconds(0.6);
    ASSERT_TRUE(isExitShow);
    const std::uint8_t foam = view->foam[0]->getOpacity();
    const int rubs = countOf(Harness::effectsStarted(), "tooth_brush.mp3");
    const Vec2 held = view->rubbingTool->getPosition();
    // 60 more contacts would fill the spot, and they last longer than the rubbing sound's 0.8 s,
    // so an unguarded handler would show in the foam, the sound or the tool's place.
    rubSpot(spot + Vec2(0, 5), 60);
    EXPECT_EQ(view->foam[0]->getOpacity(), foam) << "moved under the pop-up";
    EXPECT_EQ(countOf(Harness::effectsStarted(), "tooth_brush.mp3"), rubs);
    EXPECT_EQ(view->rubbingTool->getPosition(), held);
    h.touchUp(kNowhere);
    h.stepSeconds(1.0);
    EXPECT_EQ(view->rubbingTool->getPosition(), held) << "released under the pop-up";
    // The release is ignored as well: the tool stays where it was held, still marked as dragged.
    EXPECT_TRUE(view->frame.dragging);
    EXPECT_EQ(view->step, 2);
}

// A child taps where the hand presses, to open the tap and, once its water has run, to close it.
TEST_F(HandwashViewTest, TappingWhereTheHandPressesOpensAndClosesTheTap)
{
    // Both tap steps are reached within one run of the scene, so the steps between them are played
    // here before the second round.
    for (int s : {0, 3}) {
        if (s == 3) {
            serveBothHands();
            h.stepSeconds(1.0);
            rubFoam();
            h.stepSeconds(1.0);
        }
        ASSERT_EQ(view->step, s);
        h.stepSeconds(0.6);
        h.tap(handPoint(view->hint));
        EXPECT_TRUE(view->tapWater->isVisible()) << "opened where pressed, step " << s;
        // After the water has run out, the extra 0.6 s let the hand reach its closing point before
        // its position is read again.
        h.stepSeconds(kWaterRuns + 0.6);
        h.tap(handPoint(view->hint));
        h.stepSeconds(1.1);
        EXPECT_EQ(view->step, s + 1) << "closed where pressed, step " << s;
    }
}

} // namespace
