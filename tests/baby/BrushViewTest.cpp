/*
 * Plays the tooth-brushing scene through a test harness, with touches at fixed design positions
 * and stepped time, and checks the view's step counter, sprites, spoken lines, sounds and scene
 * changes. The helpers build on each other: one opens the sink, one does a single step's touches
 * and waits, and one repeats that until a wanted step is reached. Steps must run in order, because
 * a drag starts where an earlier step left its tool. The waits slightly outlast the animation or
 * busy time they cover, so a shortened one can make the next touch be refused.
 */
#include "baby/BrushView.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/GameApp.h"
#include "game/Navigation.h"
#include "harness/Harness.h"
#include "kit/Hint.h"
#include "platform/Audio.h"
#include "platform/Director.h"
#include "platform/Sprite.h"
#include "tests/support/SceneTest.h"

namespace {

// Design positions: the room's switch, sink and door; the sink view's tools where they lie
// at their step, and the touch points that bring each tool's hit point onto its target.
constexpr pf::Vec2 kSwitch{189, 625};
constexpr pf::Vec2 kSink{778, 462};
constexpr pf::Vec2 kDoor{1208, 348};
constexpr pf::Vec2 kTap{892, 300};
constexpr pf::Vec2 kBrushHome{1106, 524};
// The brush rests here after the wetting and again after the washing, so steps 3 and 7 start their
// drags from the same point.
constexpr pf::Vec2 kBrushWet{721, 232};
constexpr pf::Vec2 kBrushAtMouth{557, 402};
// The finger stops short of the target by the tool's offset: (729, 184) plus (120, 10) puts the
// brush head at (849, 194). If a tool's offset changes, its touch points here must move with it.
constexpr pf::Vec2 kBrushHeadInStream{729, 184};  // hit point (+120, +10) in the water
constexpr pf::Vec2 kBrushHeadAtMouth{562, 417};
constexpr pf::Vec2 kBrushHeadInHolder{1005, 510};
constexpr pf::Vec2 kPaste{1044, 208};
constexpr pf::Vec2 kPasteOnBrush{621, 302};       // hit point (+100, -70) on the wet brush
constexpr pf::Vec2 kGlassHome{162, 187};
constexpr pf::Vec2 kGlassUnderTap{822, 204};
// With (0, 60) added the hit point is (862, 306). The cleaner reaches the same spot from
// kCleanerToTap, as (762, 276) plus (100, 30).
constexpr pf::Vec2 kGlassToTap{862, 246};         // hit point (0, +60) under the tap
constexpr pf::Vec2 kGlassToMouth{681, 354};
constexpr pf::Vec2 kCleanerHome{1217, 155};
constexpr pf::Vec2 kCleanerDown{586, 332};
constexpr pf::Vec2 kCleanerUnderTap{736, 238};
constexpr pf::Vec2 kCleanerToTongue{589, 364};    // hit point (+100, +30) on the tongue
constexpr pf::Vec2 kCleanerToTap{762, 276};
constexpr pf::Vec2 kNapkin{458, 570};
constexpr pf::Vec2 kZoomBrush{715, 192};
// Offset from the finger to the rubbing point of the close-up brush. foamSpot subtracts it, so for
// the spot at (428, 443) the finger goes near (148, 393).
constexpr pf::Vec2 kTeethHit{280, 50};
constexpr pf::Vec2 kDrops[] = {{671, 546}, {776, 470}, {743, 427}, {625, 421}, {737, 566}, {618, 559}, {688, 485}};
// The foam test uses the first four spots as a half-done job and the other fifteen as the rest.
// All 19 must be listed, or the rubbing step would not end.
constexpr pf::Vec2 kFoam[] = {{428, 443}, {481, 445}, {547, 451}, {620, 452}, {677, 456}, {742, 456}, {800, 455},
                              {843, 460}, {891, 456}, {948, 468}, {980, 468}, {730, 235}, {626, 244}, {541, 262},
                              {468, 264}, {813, 234}, {883, 256}, {951, 278}, {987, 286}};
// Fifty contacts leave a spot uncounted and the next one completes it; the foam test checks both
// sides of this limit.
constexpr int kContactsPerSpot = 51;

// Indexed by step: entry s is the line expected once step s has begun. The line for closing the
// tap is left out, because the full run adds it between two entries.
const std::vector<std::string> kInstructions = {
    "wet the brush",   "open the tap",        "take some toothpaste", "brush it on teeth", "rub the brush over teeth",
    "wash the brush",  "open the tap",        "put the brush back",   "fill the glass",    "open the tap",
    "rinse mouth",     "clean the tongue",    "wash tongue cleaner",  "open the tap",      "clean the tongue",
    "wash tongue cleaner", "open the tap",    "add water in glass",   "open the tap",      "wash the face",
    "wipe the face",
};


// Holds the player's moves together with their waits. Tests that look at a moment inside a step
// make their touches themselves instead of calling play.
class BrushViewTest : public SceneTest<BrushView> {
protected:
    std::vector<std::string> effects() const { return harness::Harness::effectsStarted(); }
    // A pointer that is not in use is parked far off the screen, so its x position tells whether
    // it shows.
    bool handShown() const { return view->hint->hand->getPositionX() < 10000.0f; }

    // Takes the room from darkness to the open sink at step 0. The switch must come first, since
    // the sink does not answer in the dark.
    void openSink()
    {
        h.stepSeconds(0.6);
        h.tap(kSwitch);
        h.tap(kSink);
        h.stepSeconds(0.9);
    }
    // Does a whole tap step. The water runs for 4 s and a tap before that is ignored, so the
    // second tap comes at 4.1 s. Closing moves the step on at once; the last 0.6 s let the next
    // instruction be spoken.
    void openAndCloseTap()
    {
        h.tap(kTap);
        h.stepSeconds(4.1);
        h.tap(kTap);
        h.stepSeconds(0.6);
    }
    // One foam spot: the close-up brush already held, 51 contact moves over the spot.
    void foamSpot(pf::Vec2 spot, int moves = kContactsPerSpot)
    {
        // The finger swings one unit to either side of the spot, so each move is a new position
        // that still keeps contact.
        for (int i = 0; i < moves; ++i)
            h.touchMove(spot - kTeethHit + pf::Vec2(i % 2 == 0 ? 1.0f : -1.0f, 0));
    }
    void brushTeeth()
    {
        h.touchDown(kZoomBrush);
        for (pf::Vec2 spot : kFoam)
            foamSpot(spot);
        h.touchUp(kZoomBrush);
    }
    // The seventh drop ends the drag by itself, so the final touchUp arrives with nothing held.
    void wipeFace()
    {
        h.touchDown(kNapkin);
        for (pf::Vec2 d : kDrops)
            h.touchMove(d);
        h.touchUp(kDrops[6]);
    }
    // The player's part of each step done right, and the wait for its follow-up and busy marker.
    void play(int s)
    {
        // Each drag begins where the tool was left. The brush goes from its home to kBrushWet in
        // step 0, to kBrushAtMouth in step 3, back to kBrushWet in step 5 and into the holder in
        // step 7. A changed resting place therefore needs a new start point in a later case, not
        // in the step that moved the tool.
        switch (s) {
        case 0: h.drag({kBrushHome, kBrushHeadInStream}); h.stepSeconds(1.1); break;
        case 2: h.drag({kPaste, kPasteOnBrush}); h.stepSeconds(2.1); break;
        case 3: h.drag({kBrushWet, kBrushHeadAtMouth}); h.stepSeconds(0.8); break;
        case 4: brushTeeth(); h.stepSeconds(1.6); break;
        case 5: h.drag({kBrushAtMouth, kBrushHeadInStream}); h.stepSeconds(1.1); break;
        case 7: h.drag({kBrushWet, kBrushHeadInHolder}); h.stepSeconds(1.1); break;
        case 8: case 17: h.drag({kGlassHome, kGlassToTap}); h.stepSeconds(1.1); break;
        // The gargle takes 8 s, and the full run expects the tongue dirt to be showing by the end
        // of this wait.
        case 10: h.drag({kGlassUnderTap, kGlassToMouth}); h.stepSeconds(8.1); break;
        case 11: h.drag({kCleanerHome, kCleanerToTongue}); h.stepSeconds(1.1); break;
        case 12: case 15: h.drag({kCleanerDown, kCleanerToTap}); h.stepSeconds(1.1); break;
        case 14: h.drag({kCleanerUnderTap, kCleanerToTongue}); h.stepSeconds(1.1); break;
        case 19: h.drag({kGlassUnderTap, kGlassToMouth}); h.stepSeconds(1.6); break;
        case 20: wipeFace(); h.stepSeconds(1.6); break;
        default: openAndCloseTap(); break;  // 1, 6, 9, 13, 16, 18
        }
    }
    // Target 0 gives just the open sink. Playing goes on from whatever step the view is in.
    void playTo(int target)
    {
        openSink();
        while (view->step < target) {
            const int before = view->step;
            play(before);
            // The counter must move by exactly one. This assertion also ends the loop, which would
            // otherwise repeat a stuck step for ever; it returns from this helper, not from the
            // test that called it.
            ASSERT_EQ(view->step, before + 1) << "stuck in step " << before;
        }
    }

};

// Compares the whole list of spoken lines in every step, so a missing, repeated or swapped line is
// reported at the step where it happened.
TEST_F(BrushViewTest, BrushesFromTheLightSwitchToThePottyDoor)
{
    ASSERT_NE(view, nullptr);
    h.stepSeconds(0.6);
    EXPECT_EQ(spoken(), std::vector<std::string>{"Switch on lights"});
    // The pointer stands 5 units to the side of the switch's touch point, at x 184.
    EXPECT_NEAR(view->hint->hand->getPositionX(), kSwitch.x - 5, 0.5f);

    h.tap(kSwitch);
    EXPECT_FALSE(harness::Harness::shownOf(view->darkness));
    EXPECT_EQ(view->lightSwitch->getPictureName(), "BV_Switch2.png");
    h.tap(kSink);
    h.stepSeconds(0.3);
    EXPECT_TRUE(view->isSinkOpen());
    h.stepSeconds(0.6);

    std::vector<std::string> expected = {"Switch on lights"};
    for (int s = 0; s < BrushView::kSteps; ++s) {
        ASSERT_EQ(view->step, s);
        h.stepSeconds(0.6);
        expected.push_back(kInstructions[static_cast<std::size_t>(s)]);
        EXPECT_EQ(spoken(), expected) << "in step " << s;
        // These six steps are played by hand here, because the checks fall between opening and
        // closing, which openAndCloseTap would run past.
        const bool tapStep = s == 1 || s == 6 || s == 9 || s == 13 || s == 16 || s == 18;
        if (tapStep) {
            h.tap(kTap);
            h.stepSeconds(4.1);
            EXPECT_EQ(view->tapState, 1) << "step " << s;
            h.stepSeconds(0.5);
            expected.push_back("Close the tap");
            EXPECT_EQ(spoken(), expected) << "in step " << s;
            // No wait follows: the counter has moved by the time the next round asserts it, and
            // that round's own 0.6 s cover the new line.
            h.tap(kTap);
        } else {
            play(s);
        }
        if (s == 3) {
            EXPECT_TRUE(view->isTeethOpen());
        } else if (s == 4) {
            EXPECT_FALSE(view->isTeethOpen());
        } else if (s == 6) {
            EXPECT_EQ(view->brushPaste->getOpacity(), 0) << "the paste washed off";
        } else if (s == 9) {
            EXPECT_EQ(view->glassWater->getOpacity(), 255) << "the glass filled";
        } else if (s == 10) {
            EXPECT_TRUE(harness::Harness::shownOf(view->tongueDirt[0]) && harness::Harness::shownOf(view->tongueDirt[1]));
        }
    }
    EXPECT_EQ(view->step, BrushView::kSteps);
    // isSinkOpen turns false as soon as the view starts to shrink, so the scale check below is
    // what proves that it has gone.
    EXPECT_FALSE(view->isSinkOpen());
    EXPECT_FLOAT_EQ(view->sinkView->getScale(), 0.0f);
    EXPECT_LT(view->hint->arrow(1)->getPositionX(), 10000.0f) << "the arrow points at the door";

    // Asks that each sound started at least once and not how often, since the tap alone runs six
    // times.
    const auto fx = effects();
    for (const char* sound : {"add_water.mp3", "pour_water.mp3", "toothpaste.mp3", "tooth_brush.mp3", "p002_gargle.mp3",
                              "gargle.mp3", "Tongue Clean.mp3", "towel_rub.mp3", "put.mp3"})
        EXPECT_GT(countOf(fx, sound), 0) << sound;

    // The sink stays shut once the face is dry; the door leads on.
    h.tap(kSink);
    h.stepSeconds(0.5);
    EXPECT_FLOAT_EQ(view->sinkView->getScale(), 0.0f);
    h.tap(kDoor);
    h.stepSeconds(0.5);
    EXPECT_EQ(h.sceneName(), "ToiletView");
}

// Two locks are tried: darkness blocks the sink and the door, and the open sink view blocks the
// door beneath it.
TEST_F(BrushViewTest, TheRoomAnswersOnlyWithTheLightOnAndBothViewsShut)
{
    h.stepSeconds(0.6);
    h.tap(kSink);
    h.tap(kDoor);
    h.stepSeconds(0.5);
    EXPECT_EQ(h.sceneName(), "BrushView");
    EXPECT_FLOAT_EQ(view->sinkView->getScale(), 0.0f);

    h.tap(kSwitch);
    // Counted after the first tap, so any increase must come from the second.
    const int lightSounds = countOf(effects(), "light_on_off.mp3");
    h.tap(kSwitch);
    EXPECT_EQ(countOf(effects(), "light_on_off.mp3"), lightSounds) << "a second tap on the switch does nothing";

    h.tap(kSink);
    h.stepSeconds(0.6);
    ASSERT_TRUE(view->isSinkOpen());
    h.tap(kDoor);  // covered by the sink view
    h.stepSeconds(0.5);
    EXPECT_EQ(h.sceneName(), "BrushView");
}

// At 0.1 s the view is still growing. If the second tap were accepted, it would start the
// pointer's slide again on top of the first one.
TEST_F(BrushViewTest, ASecondTapOnTheGrowingSinkStartsNoSecondPointer)
{
    h.stepSeconds(0.6);
    h.tap(kSwitch);
    h.tap(kSink);
    h.stepSeconds(0.1);
    h.tap(kSink);
    h.stepSeconds(0.3);
    ASSERT_TRUE(view->isSinkOpen());
    EXPECT_EQ(view->hint->hand->getNumberOfRunningActions(), 1u) << "one slide of the hand, not two over each other";
    h.stepSeconds(0.6);
    EXPECT_EQ(spoken(), (std::vector<std::string>{"Switch on lights", "wet the brush"}));
}

// Covers the two phases in which the view is on screen but in motion: 0.1 s into the growing, and
// 1.2 s after the last drop was wiped.
TEST_F(BrushViewTest, TheDoorWaitsWhileTheSinkViewGrowsOrShrinks)
{
    h.stepSeconds(0.6);
    h.tap(kSwitch);
    h.tap(kSink);
    h.stepSeconds(0.1);
    h.tap(kDoor);  // under the growing view
    h.stepSeconds(0.5);
    EXPECT_EQ(h.sceneName(), "BrushView");
    EXPECT_TRUE(view->isSinkOpen());

    // playTo calls openSink again although the view is open, so the taps on the switch and the
    // sink are repeated here and must not disturb step 0.
    playTo(20);
    wipeFace();
    h.stepSeconds(1.2);  // the view has begun to shrink
    // Both assertions pin the phase: closed by its flag, yet still visible by its scale. Without
    // them the door tap could fall before or after the shrinking and prove nothing.
    ASSERT_FALSE(view->isSinkOpen());
    ASSERT_GT(view->sinkView->getScale(), 0.0f);
    h.tap(kDoor);
    h.stepSeconds(0.1);
    // An accepted door starts a fade straight away, while the scene name changes only later, so
    // this catches a wrong answer sooner.
    EXPECT_FALSE(pf::Director::get().getFade().active);
    h.stepSeconds(0.5);
    EXPECT_FLOAT_EQ(view->sinkView->getScale(), 0.0f);
    h.tap(kDoor);
    h.stepSeconds(0.4);
    EXPECT_EQ(h.sceneName(), "ToiletView");
}

// Light is enough to leave while the sink is shut; no brushing is required. The 0.4 s wait
// outlasts the 0.3 s fade.
TEST_F(BrushViewTest, TheDoorRightAfterTheLightSkipsTheBrushing)
{
    h.tap(kSwitch);
    h.tap(kDoor);
    EXPECT_TRUE(pf::Director::get().getFade().active);
    EXPECT_FLOAT_EQ(static_cast<float>(pf::Director::get().getFade().duration), 0.3f);
    h.stepSeconds(0.4);
    EXPECT_EQ(h.sceneName(), "ToiletView");
}

// A missed tool is home after 0.5 s but the busy marker lasts 1 s, so for the second half of that
// time the tool lies in place and still cannot be picked.
TEST_F(BrushViewTest, AMissedDropGoesHomeAndThePointerComesBack)
{
    playTo(2);
    // playTo has waited long enough for the toothpaste line to be part of this count.
    const int lines = static_cast<int>(spoken().size());
    h.touchDown(kPaste);
    EXPECT_EQ(view->toothpaste->getPictureName(), "BV_ToothPaste1Use.png");
    h.touchMove({400, 600});
    h.touchUp({400, 600});
    EXPECT_EQ(view->toothpaste->getPictureName(), "BV_ToothPaste1.png");
    EXPECT_FALSE(handShown());
    h.stepSeconds(0.5);
    EXPECT_EQ(view->toothpaste->getPosition(), kPaste) << "home in 0.5 s";
    // The busy marker refuses the pick for the rest of its second.
    h.touchDown(kPaste);
    EXPECT_FALSE(view->frame.dragging);
    h.touchUp(kPaste);
    h.stepSeconds(0.6);
    EXPECT_TRUE(handShown()) << "the pointer is back";
    EXPECT_EQ(static_cast<int>(spoken().size()), lines) << "the instruction is not repeated";
    play(2);
    EXPECT_EQ(view->step, 3);
}

// Closing is tried at 3.0 s and refused. At 4.1 s the state has become 1, and 0.5 s later the hand
// has moved to the closing point.
TEST_F(BrushViewTest, TheTapClosesOnlyAfterItsFourSecondsOfWater)
{
    playTo(1);
    h.tap(kTap);
    EXPECT_TRUE(harness::Harness::shownOf(view->waterStream));
    h.stepSeconds(3.0);
    h.tap(kTap);
    EXPECT_EQ(view->step, 1) << "the water still runs";
    h.stepSeconds(1.1);
    EXPECT_EQ(view->tapState, 1);
    h.stepSeconds(0.5);
    EXPECT_NEAR(view->hint->hand->getPositionX(), 907, 0.5f) << "the pointer presses the closing point";
    h.tap(kTap);
    EXPECT_EQ(view->step, 2);
    EXPECT_FALSE(harness::Harness::shownOf(view->waterStream));
    EXPECT_TRUE(harness::Harness::shownOf(view->dimming)) << "only the brush and the paste stand out";
}

// Takes one spot just below, onto and past its limit, then splits the work over two holds to show
// that finished foam survives a release.
TEST_F(BrushViewTest, FoamNeedsFiftyOneContactsPerSpotAndCountsEachOnce)
{
    playTo(4);
    ASSERT_TRUE(view->isTeethOpen());
    h.touchDown(kZoomBrush);
    foamSpot(kFoam[0], kContactsPerSpot - 1);
    EXPECT_EQ(view->foamCounter, 0);
    foamSpot(kFoam[0], 1);
    EXPECT_EQ(view->foamCounter, 1);
    foamSpot(kFoam[0], 10);
    EXPECT_EQ(view->foamCounter, 1) << "a spot at 255 is skipped";
    // Spots 1 to 3 bring the counter to four; by then the brush must have changed its picture and
    // used up its paste.
    for (int i = 1; i < 4; ++i)
        foamSpot(kFoam[i]);
    EXPECT_EQ(view->zoomBrush->getPictureName(), "BV_ZoomBrush2.png");
    EXPECT_FALSE(harness::Harness::shownOf(view->zoomPaste));
    h.touchUp(kZoomBrush);
    h.stepSeconds(0.6);
    EXPECT_EQ(view->zoomBrush->getPosition(), kZoomBrush) << "released half-way: home again";
    EXPECT_EQ(view->step, 4) << "part of the teeth never ends the step";
    // Together with the 0.6 s above this makes 1.1 s since the release, which outlasts the
    // one-second busy marker, so the brush can be picked again.
    h.stepSeconds(0.5);
    h.touchDown(kZoomBrush);
    for (std::size_t i = 4; i < std::size(kFoam); ++i)
        foamSpot(kFoam[i]);
    h.touchUp(kZoomBrush);
    EXPECT_EQ(view->foamCounter, BrushView::kFoamSpots);
    EXPECT_FALSE(harness::Harness::shownOf(view->germs[0]));
    h.stepSeconds(1.1);
    EXPECT_EQ(view->step, 5);
    EXPECT_FALSE(view->isTeethOpen());
}

TEST_F(BrushViewTest, EveryDropIsWipedOnceAndTheSeventhEndsTheStep)
{
    playTo(20);
    h.touchDown(kNapkin);
    EXPECT_EQ(view->napkin->getPictureName(), "BV_NapkinUse.png");
    for (int i = 0; i < 3; ++i)
        h.touchMove(kDrops[0]);
    EXPECT_EQ(view->dropCounter, 1);
    EXPECT_FLOAT_EQ(view->wetFace->getScale(), 0.0f) << "the wet face goes with the first drop";
    // The first drop is already wiped, so this pass adds six: 1 + 6 = 7.
    for (pf::Vec2 d : kDrops)
        h.touchMove(d);
    EXPECT_EQ(view->dropCounter, BrushView::kDrops);
    // The drag is over while the finger is still down. The extra move and release that follow must
    // not count again or keep the napkin from going home.
    EXPECT_FALSE(view->frame.dragging);
    EXPECT_FALSE(view->frame.soundFlag);
    h.touchMove(kDrops[0]);
    h.touchUp(kDrops[0]);
    h.stepSeconds(0.6);
    EXPECT_EQ(view->step, BrushView::kSteps);
    EXPECT_EQ(view->napkin->getPictureName(), "BV_Napkin2.png");
    EXPECT_EQ(view->napkin->getPosition(), kNapkin);
}

// The back key stops the sounds and the pending timers, while running actions go on. The step must
// therefore remain playable to its end.
TEST_F(BrushViewTest, TheBackKeySilencesButLeavesTheWaterStepPlayable)
{
    playTo(1);
    h.tap(kTap);
    ASSERT_TRUE(view->frame.soundFlag);
    h.back();
    EXPECT_TRUE(pf::Audio::get().activeEffects().empty());
    EXPECT_FALSE(view->frame.soundFlag) << "its reset was cancelled, so the flag is cleared now";
    h.stepSeconds(4.1);
    EXPECT_EQ(view->tapState, 1) << "the running water is an action: it still ends";
    h.tap(kTap);
    EXPECT_EQ(view->step, 2);
    // The next working sound still plays.
    play(2);
    // A flag left set would have kept this sound from starting, so one start shows that it was
    // cleared.
    EXPECT_EQ(countOf(effects(), "toothpaste.mp3"), 1);
    EXPECT_EQ(h.sceneName(), "BrushView");
}

// A child taps where the hand presses: the switch, and the tap both to open
// it and, once the water has run, at its closing point.
TEST_F(BrushViewTest, TappingWhereTheHandPressesDoesTheStep)
{
    h.stepSeconds(0.6);
    // The point is read from the hint at this moment, so the wait before it must let the pointer
    // arrive.
    h.tap(handPoint(view->hint));
    ASSERT_EQ(view->lightSwitch->getOpacity(), 250);
    h.tap(kSink);
    h.stepSeconds(0.9);
    for (int s = 0; s < BrushView::kSteps; ++s) {
        ASSERT_EQ(view->step, s);
        const bool tapStep = s == 1 || s == 6 || s == 9 || s == 13 || s == 16 || s == 18;
        if (!tapStep) {
            play(s);
            continue;
        }
        h.stepSeconds(0.6);
        h.tap(handPoint(view->hint));
        EXPECT_TRUE(harness::Harness::shownOf(view->waterStream)) << "opened where pressed, step " << s;
        // 4 s of water and 0.5 s until the hand is at the closing point, with 0.1 s to spare.
        h.stepSeconds(4.6);
        h.tap(handPoint(view->hint));
        EXPECT_EQ(view->step, s + 1) << "closed where pressed, step " << s;
    }
}

// EXPECT checks do not leave the test when they fail, so the line that clears isExitShow at the
// end is still reached.
TEST_F(BrushViewTest, ACoveredSceneIgnoresEveryTouch)
{
    playTo(0);
    isExitShow = true;
    h.drag({kBrushHome, kBrushHeadInStream});
    h.stepSeconds(1.0);
    EXPECT_EQ(view->step, 0);
    EXPECT_FALSE(view->frame.dragging);
    EXPECT_EQ(view->brush->getPosition(), kBrushHome);
    isExitShow = false;
}

// A tool caught again while its step's drop still animates, and dropped on
// the target a second time: the step moves on once, and the brushing plays
// on to its end.
struct ReDrop {
    const char* what;
    int step;
    double after;               // since the first drop
    // A pointer to member, because the cases are built before there is a view; the test applies it
    // to the view once the scene runs.
    pf::Sprite* BrushView::*tool;
    pf::Vec2 target;            // the touch point that drops it
    double settle;              // until a second drop's animation would have ended too
};

// GoogleTest finds this through the argument's type and prints the case's name in a failure
// instead of the raw bytes of the struct.
void PrintTo(const ReDrop& c, std::ostream* os) { *os << c.what; }

class BrushReDropTest : public BrushViewTest, public ::testing::WithParamInterface<ReDrop> {};

// The second drag starts from the tool's position at that moment, wherever the animation has
// carried it. The remaining steps are then played through, because a step that ended twice may
// show only later.
TEST_P(BrushReDropTest, ASecondDropDuringTheStepsAnimationIsRefused)
{
    const ReDrop& c = GetParam();
    playTo(c.step);
    pf::Sprite* tool = view->*c.tool;
    h.drag({tool->getPosition(), c.target});
    h.stepSeconds(c.after);
    h.drag({tool->getPosition(), c.target});
    h.stepSeconds(c.settle);
    EXPECT_EQ(view->step, c.step + 1);
    while (view->step < BrushView::kSteps) {
        const int before = view->step;
        play(before);
        ASSERT_EQ(view->step, before + 1) << "stuck in step " << before;
    }
    EXPECT_FLOAT_EQ(view->sinkView->getScale(), 0.0f);
    // Steps 11 and 14 speak the first line and the six tap steps the second, so a step that ran
    // twice would raise one of these counts.
    EXPECT_EQ(countOf(spoken(), "clean the tongue"), 2);
    EXPECT_EQ(countOf(spoken(), "open the tap"), 6);
    EXPECT_FALSE(harness::Harness::shownOf(view->tongueDirt[0]) || harness::Harness::shownOf(view->tongueDirt[1]));
    h.tap(kDoor);
    h.stepSeconds(0.5);
    EXPECT_EQ(h.sceneName(), "ToiletView");
}

// Each second drop falls after any busy marker has ended but before the step's animation has, so
// the marker cannot be what refuses it: at the mouth, 0.55 s lies between 0.5 and 0.7. The tests
// are named by step number, such as Step10, so two cases must not share a step; the descriptions
// contain spaces and commas, which GoogleTest does not accept in names.
INSTANTIATE_TEST_SUITE_P(
    DropSteps, BrushReDropTest,
    ::testing::Values(
        // busy 0.5 s, the close-up opens at 0.7 s
        ReDrop{"brush at the mouth", 3, 0.55, &BrushView::brush, kBrushHeadAtMouth, 0.8},
        // busy 1 s, the gargle 8 s
        ReDrop{"glass at the mouth, gargling", 10, 2.0, &BrushView::glass, kGlassToMouth, 8.1},
        // no busy marker, the scrape 1 s
        ReDrop{"cleaner on the tongue", 11, 0.6, &BrushView::tongueCleaner, kCleanerToTongue, 1.1},
        ReDrop{"cleaner on the tongue again", 14, 0.6, &BrushView::tongueCleaner, kCleanerToTongue, 1.1},
        // busy 1 s, the glass home at 1.5 s
        ReDrop{"glass washing the face", 19, 1.2, &BrushView::glass, kGlassToMouth, 1.6}),
    [](const ::testing::TestParamInfo<ReDrop>& param) { return "Step" + std::to_string(param.param.step); });

} // namespace
