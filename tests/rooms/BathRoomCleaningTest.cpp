/*
 * Drives the bathroom chore with scripted touches, either through the whole play or from a main
 * step set by hand. The counter `step` runs through the mirror, sink and toilet views, then
 * bottles, objects, papers and the four room tools; inside a view, mirrorStep, sinkStep or
 * toiletStep selects the tool. The play helpers expect the scene to stand at their step, and their
 * waits let a tool slide in or a pour finish before the next touch. `view` points into the running
 * scene, so it has to be looked up again after a scene change.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "game/Navigation.h"
#include "harness/Harness.h"
#include "kit/Hint.h"
#include "kit/setting_penal.h"
#include "platform/Audio.h"
#include "platform/Director.h"
#include "platform/Sprite.h"
#include "rooms/BathRoomCleaning.h"
#include "tests/rooms/ChoresRoad.h"
#include "tests/support/PictureSwaps.h"
#include "tests/support/SceneTest.h"

using harness::Harness;
using pf::Vec2;

namespace {

// Design points of the bathroom.
constexpr Vec2 kRoomMirror{802, 650};
constexpr Vec2 kRoomSink{809, 462};
constexpr Vec2 kToiletSeat{1249, 348};
constexpr Vec2 kFlush{919, 629};
constexpr Vec2 kBinOpening{1000, 310};
// A release point away from the targets, used to let go of a tool or item without placing it.
constexpr Vec2 kNowhere{1300, 700};

// Tool homes.
constexpr Vec2 kMirrorHomes[] = {{1160, 343}, {1158, 304}, {1163, 235}, {1160, 343},
                                 {1168, 285}, {1175, 389}, {1251, 428}};
// As with the mirror's homes, index n - 1 is the tool of the view's step n.
constexpr Vec2 kSinkHomes[] = {{1207, 288}, {1222, 287}, {1199, 305}, {1207, 313}, {1220, 311}, {1200, 339}};
constexpr Vec2 kToiletHomes[] = {{263, 256}, {1050, 246}, {1018, 233}, {264, 257},
                                 {1059, 245}, {1018, 233}, {1040, 238}};
// These serve main steps 7 to 10, so the index is the step less 7: step 9 picks up the tool at
// index 2.
constexpr Vec2 kRoomToolHomes[] = {{1230, 211}, {1230, 211}, {1235, 397}, {1234, 210}};
constexpr Vec2 kBottleHomes[] = {{1012, 137}, {591, 182}, {996, 273}};
// Slot i takes the bottle from home i and refuses the others.
constexpr Vec2 kBottleSlots[] = {{186, 623}, {263, 618}, {342, 620}};
constexpr Vec2 kObjectHomes[] = {{261, 177}, {682, 302}, {48, 238}};
constexpr Vec2 kObjectSlots[] = {{182, 513}, {419, 515}, {96, 497}};
constexpr Vec2 kPaperHomes[] = {{1129, 280}, {1181, 202}, {1099, 133}};

// Where the finger goes so that each tool's hit point lands on the target.
constexpr Vec2 kMirrorSprayReach{140, -140};
constexpr Vec2 kCutterReach{1015, 578};  // its hit point on the cut mark
// A reach is added to the target to get the finger's point. With this one, a probe at (600, 400)
// needs the finger at (780, 500), since the tube's hit point lies 180 left of the finger and 100
// below it.
constexpr Vec2 kGlueReach{180, 100};
// An absolute point, unlike the reaches around it: the new mirror is dropped here.
constexpr Vec2 kGluePlace{686, 400};
constexpr Vec2 kPourReach{110, -90};
constexpr Vec2 kGelReach{-160, -30};
constexpr Vec2 kTubSprayReach{140, -80};
constexpr Vec2 kMopReach{0, 240};

// The lines of one full play in spoken order. They are compared as a whole list, so a line said
// twice, left out or said too early fails the test. Lines that occur more than once belong to
// separate steps.
const std::vector<std::string> kLines = {
    "Tap on Mirror", "Wet the Mirror", "Wipe the water drops", "Cut The Mirror", "Wet the MirrorBoard",
    "Wipe the water drops", "Apply the glue",
    "Tap on Sink", "Apply Sink cleaner", "Spread Sink cleaner in sink", "Spread Sink cleaner in wall",
    "Apply Water on sink and wall", "Wash the sink and wall", "Clean the wall",
    "Tap on ToiletSeat", "Apply Toilet Cleaner", "Spread the Toilet Cleaner", "Clean the toilet liquid",
    "Apply Toilet Cleaner", "Spread the Toilet Cleaner", "Brush Toilet Cleaner", "Clean Toilet Cleaner",
    "Flush The Toilet",
    "Arrange the Bottles", "Arrange the Bathroom objects", "Throw Toilet paper in dustbin", "Clean the BathTub",
    // Spoken while the tub is brushed, as the game has it.
    "Clean the FloorDirt", "Clean The Water Dirt", "Clean the Floor Dirt",
};

// The wait in the constructor lets the opening of the scene pass, so a test body can touch at
// once.
struct BathroomTest : SceneTest<BathRoomCleaning> {
    BathroomTest() { h.stepSeconds(1.0); }

    // Gives a test that loops over cases a fresh scene for each. The old `view` belongs to the
    // scene being replaced, so it is fetched again after the switch.
    void restart()
    {
        h.start(BathRoomCleaning::createScene());
        h.stepFrames(1);  // the new scene takes over at the end of the frame
        view = h.find<BathRoomCleaning>();
        h.stepSeconds(1.0);
    }
    // Rubs on the spot: `moves` moves a unit apart.
    void rubAt(Vec2 p, int moves)
    {
        // Alternates between p and one unit to its right, so successive moves differ while the
        // tool stays on its spot. Three moves go to p, p + 1 and p again.
        for (int i = 0; i < moves; ++i)
            h.touchMove(p + Vec2(i % 2 == 0 ? 0.0f : 1.0f, 0));
    }
    static Vec2 pos(const pf::Node* n) { return n->getPosition(); }

    // --- the play, view by view, as a child would do it
    void playMirror()
    {
        h.tap(kRoomMirror);
        h.stepSeconds(1.7);  // grows, the spray slides in, its line is said
        // A single press carries the spray over all the drops. A release in between would send the
        // tool home and the next moves would miss.
        h.touchDown(kMirrorHomes[0]);
        for (const pf::Sprite* drop : view->mirrorDrops)
            h.touchMove(pos(drop) + kMirrorSprayReach);
        h.touchUp(kNowhere);
        h.stepSeconds(1.4);
        h.touchDown(kMirrorHomes[1]);
        // The drops are rubbed one after another, each with enough moves to clear it before the
        // finger goes on.
        for (const pf::Sprite* drop : view->mirrorDrops)
            rubAt(pos(drop), 52);
        h.touchUp(kNowhere);
        h.stepSeconds(2.0);
        h.touchDown(kMirrorHomes[2]);
        // Reaching the cut mark is all the finger does. The cutting then runs by itself, which the
        // long wait below covers.
        h.touchMove(kCutterReach);
        h.touchUp(kCutterReach);
        h.stepSeconds(12.8);
        h.touchDown(kMirrorHomes[3]);
        for (const pf::Sprite* drop : view->mirrorDrops)
            h.touchMove(pos(drop) + kMirrorSprayReach);
        h.touchUp(kNowhere);
        h.stepSeconds(1.9);
        h.touchDown(kMirrorHomes[4]);
        // There is one dirt patch on the board, so the whole rub happens on a single point and
        // takes more moves than a drop does.
        rubAt(pos(view->boardDirt), 130);
        h.touchUp(kNowhere);
        h.stepSeconds(1.4);
        h.touchDown(kMirrorHomes[5]);
        for (const pf::Sprite* probe : view->glueProbes) {
            h.touchMove(pos(probe) + kGlueReach);
            h.stepSeconds(0.7);  // the glue runs out, then the tube follows the finger again
        }
        h.touchUp(kNowhere);
        h.stepSeconds(3.0);
        // The seventh mirror step is a plain drag with no spoken line of its own. The wait after
        // it lets the view close and the main step move on.
        h.drag({kMirrorHomes[6], kGluePlace});
        h.stepSeconds(3.0);
    }
    void playSink()
    {
        h.tap(kRoomSink);
        h.stepSeconds(2.0);
        h.touchDown(kSinkHomes[0]);
        // The bottle stops following the finger while it pours, so each puddle must be finished
        // before the finger moves to the next probe.
        for (const pf::Sprite* probe : view->pourProbes) {
            h.touchMove(pos(probe) + kPourReach);
            h.stepSeconds(1.9);
        }
        h.touchUp(kNowhere);
        h.stepSeconds(1.3);
        h.touchDown(kSinkHomes[1]);
        // The first rub spreads the cleaner in the sink, and the next one, with another tool at
        // (800, 450), on the wall.
        rubAt({714, 491}, 52);
        h.touchUp(kNowhere);
        h.stepSeconds(1.8);
        h.touchDown(kSinkHomes[2]);
        rubAt({800, 450}, 52);
        h.touchUp(kNowhere);
        h.stepSeconds(1.8);
        h.touchDown(kSinkHomes[3]);
        for (const pf::Sprite* drop : view->sinkDrops)
            h.touchMove(pos(drop) + kMirrorSprayReach);
        h.touchUp(kNowhere);
        h.stepSeconds(1.3);
        h.touchDown(kSinkHomes[4]);
        // The same foam spots are worked twice, here and with the last tool. The finger's offset
        // differs, 40 units above the spot now and 100 later, because the two tools touch at
        // different points.
        for (const pf::Sprite* spot : view->sinkFoam)
            rubAt(pos(spot) + Vec2(0, 40), 27);
        h.touchUp(kNowhere);
        h.stepSeconds(1.8);
        h.touchDown(kSinkHomes[5]);
        for (const pf::Sprite* spot : view->sinkFoam)
            rubAt(pos(spot) + Vec2(0, 100), 12);
        h.touchUp(kNowhere);
        h.stepSeconds(4.0);
    }
    // The ten blobs come in two rounds of five, each with its own tool. A first of 0 uses home 0
    // and blobs 0 to 4; a first of 5 uses home 3 and blobs 5 to 9.
    void pourGel(int first)
    {
        h.touchDown(kToiletHomes[first == 0 ? 0 : 3]);
        for (int g = first; g < first + 5; ++g) {
            h.touchMove(pos(view->gelBlobs[g]) + kGelReach);
            h.stepSeconds(1.7);
        }
        h.touchUp(kNowhere);
        h.stepSeconds(1.5);
    }
    // One complete tool step: pick, rub at a single point, let go, and wait until the next tool
    // has arrived.
    void rubTool(Vec2 home, Vec2 at, int moves)
    {
        h.touchDown(home);
        rubAt(at, moves);
        h.touchUp(kNowhere);
        h.stepSeconds(1.8);
    }
    void playToilet()
    {
        h.tap(kToiletSeat);
        h.stepSeconds(2.0);
        pourGel(0);
        h.touchDown(kToiletHomes[1]);
        rubAt({733, 451}, 52);  // the lid, 50 units above and right of the brush's bristles
        // Rubbed under the same press as the lid, because both areas belong to this one brush
        // step.
        rubAt({734, 334}, 52);  // the bowl
        h.touchUp(kNowhere);
        h.stepSeconds(1.8);
        rubTool(kToiletHomes[2], {683, 401}, 53);
        pourGel(5);
        rubTool(kToiletHomes[4], {700, 420}, 52);
        rubTool(kToiletHomes[5], {700, 420}, 52);
        rubTool(kToiletHomes[6], {700, 420}, 52);
        // The eighth toilet step has no tool: a tap on the flush ends it, and the wait covers the
        // flushing and the closing of the view.
        h.tap(kFlush);
        h.stepSeconds(3.6);
    }
    // Taking the arrays by reference keeps their length in the type, so a table without exactly
    // three points does not compile. Item i goes to slot i.
    void arrange(const Vec2 (&homes)[3], const Vec2 (&slots)[3])
    {
        for (int i = 0; i < 3; ++i)
            h.drag({homes[i], slots[i]});
        h.stepSeconds(1.2);
    }
    void binPapers()
    {
        h.stepSeconds(0.3);  // the bin arrives
        // The papers share one target, the opening of the bin, where bottles and objects have a
        // slot each.
        for (Vec2 home : kPaperHomes)
            h.drag({home, kBinOpening});
        h.stepSeconds(3.3);  // the last paper lands, the spray slides in
    }
    // Holds one press across the whole list and adds the tool's reach to each target. The pick
    // point comes from the tool's home, so the tool must have arrived before the call.
    void rubEach(int tool, const std::vector<Vec2>& targets, Vec2 reach)
    {
        h.touchDown(kRoomToolHomes[tool]);
        for (Vec2 t : targets)
            rubAt(t + reach, 52);
        h.touchUp(kNowhere);
        h.stepSeconds(1.6);
    }
    // Turns the scene's sprite arrays, which differ in length, into one list type for rubEach. The
    // positions are copied before the press.
    template <std::size_t N>
    static std::vector<Vec2> positions(const std::array<pf::Sprite*, N>& sprites)
    {
        std::vector<Vec2> out;
        for (const pf::Sprite* s : sprites)
            out.push_back(pos(s));
        return out;
    }
    void playTools()
    {
        // The foam on the tub is worked with two tools in a row, first at the spray's reach and
        // then with the finger right on it.
        rubEach(0, positions(view->tubFoam), kTubSprayReach);
        rubEach(1, positions(view->tubFoam), {0, 0});
        rubEach(2, positions(view->floorDirt), kMopReach);
        rubEach(3, positions(view->wallDirt), {0, 0});
    }
    // Plays on to the start of a main step.
    void playTo(int target)
    {
        const std::function<void()> plays[] = {
            [this] { playMirror(); }, [this] { playSink(); }, [this] { playToilet(); },
            [this] { arrange(kBottleHomes, kBottleSlots); }, [this] { arrange(kObjectHomes, kObjectSlots); },
            [this] { binPapers(); }};
        for (int s = view->step; s < target; ++s)
            plays[s - 1]();
        ASSERT_EQ(view->step, target);
    }
};

TEST_F(BathroomTest, PlaysFromTheChoresPickToTheLevelCompletePopup)
{
    // Set up before the play begins, so the picture changes of all steps are seen.
    const PictureSwaps swaps;
    choresroad::pickChore(h, 2247.0f);
    ASSERT_EQ(h.sceneName(), "BathRoomCleaning");
    // Picking the chore replaced the scene that the fixture had opened, so the old pointer must
    // not be used any more.
    view = h.find<BathRoomCleaning>();
    const std::size_t before = spoken().size();  // the fixture's own bathroom spoke first
    EXPECT_EQ(WhichMotherChroesLevel, 4);
    // The fixture's own scene has reported its name too, which is why the latest entry is read.
    EXPECT_EQ(Harness::argsOf("storeScreenName").back(), "BathRoomCleaning");
    h.stepSeconds(1.0);

    playMirror();
    EXPECT_EQ(view->step, 2);
    EXPECT_EQ(Harness::pictureOf(view->roomMirror), "BRC_Mirror.png");
    EXPECT_EQ(view->mirrorView->getScale(), 0.0f) << "closed again";
    playSink();
    EXPECT_EQ(view->step, 3);
    EXPECT_EQ(Harness::pictureOf(view->roomSink), "BRC_SinkClean.png");
    EXPECT_EQ(view->sinkWall->getOpacity(), 0);
    playToilet();
    EXPECT_EQ(view->step, 4);
    EXPECT_EQ(Harness::pictureOf(view->toiletSeat), "BRC_ToiletClean.png");
    EXPECT_EQ(view->toiletView->getScale(), 0.0f);
    arrange(kBottleHomes, kBottleSlots);
    EXPECT_EQ(view->step, 5);
    arrange(kObjectHomes, kObjectSlots);
    EXPECT_EQ(view->step, 6);
    binPapers();
    EXPECT_EQ(view->step, 7);
    playTools();
    EXPECT_EQ(view->wallDone, BathRoomCleaning::kWallSpots);
    EXPECT_TRUE(isExitShow) << "the level-complete pop-up covers the scene";
    EXPECT_TRUE(view->panel->isCompletePopupOpened());
    // The message is evaluated only when the check fails. That matters because begin() of an empty
    // set must not be dereferenced.
    EXPECT_TRUE(swaps.resized.empty()) << "a sprite changed size with its picture: " << *swaps.resized.begin();
    const std::vector<std::string> lines = spoken();
    // Skips the lines spoken before this scene opened.
    EXPECT_EQ(std::vector<std::string>(lines.begin() + static_cast<long>(before), lines.end()), kLines);

    // A sound may start many times during a rub, so the check asks for at least one start and not
    // for a number.
    const std::vector<std::string> sounds = Harness::effectsStarted();
    for (const char* s : {"Mirror Cleaning Spray.mp3", "LRC_napkin.mp3", "mirror cutter.mp3", "napkin.mp3", "glue.mp3",
                          "LRC_tool3_brush.mp3", "wiper.mp3", "Toilet Cleaner Liquid Drop.mp3",
                          "Toilet Cleaning Brush.mp3", "tool3_brush.mp3", "Toilet Flush.mp3", "put.mp3", "mop.mp3"})
        EXPECT_GT(countOf(sounds, s), 0) << s;

    // Play again from the pop-up's right button.
    h.stepSeconds(1.0);
    h.tap(Harness::centerOf(view->panel->completeButtons[1]));
    h.stepSeconds(0.3);
    ASSERT_EQ(nav::replayTarget()->scene, std::string("BathRoomCleaning"));
    EXPECT_EQ(h.sceneName(), "BathRoomCleaning");
    // The scene name is the same before and after the replay, so a different object is what shows
    // that the scene was really built anew.
    EXPECT_NE(h.find<BathRoomCleaning>(), view);
    EXPECT_FALSE(isExitShow);
}

TEST_F(BathroomTest, AGrowingViewCountsAsClosedAndOpensOnce)
{
    h.tap(kRoomMirror);
    h.stepSeconds(0.5);
    EXPECT_FALSE(view->frame.isViewOpen(0));
    EXPECT_EQ(view->frame.currentCounter(), 1) << "the main step while it grows";
    // Called by hand in the middle of the growth. As the view does not count as open yet, the
    // arrow must go to the room's mirror and not to a tool inside the view.
    view->ShowNextTool();
    h.stepFrames(1);
    EXPECT_LT(view->hint->arrow(15)->getPosition().distance(kRoomMirror), 1.0f)
        << "a driver call during the growth follows the main step";
    h.stepSeconds(1.0);
    EXPECT_EQ(view->mirrorStep, 1);
    EXPECT_EQ(countOf(Harness::effectsStarted(), "tap.mp3"), 1);

    // The sink and the seat stay live while their views grow: a second tap must not open twice.
    struct Case {
        int step;
        Vec2 target;
        // Pointers to members let one loop body read the sink's counter and view in one case and
        // the toilet's in the other.
        int BathRoomCleaning::*subStep;
        pf::Layer* BathRoomCleaning::*viewNode;
    };
    for (const Case& c : {Case{2, kRoomSink, &BathRoomCleaning::sinkStep, &BathRoomCleaning::sinkView},
                          Case{3, kToiletSeat, &BathRoomCleaning::toiletStep, &BathRoomCleaning::toiletView}}) {
        SCOPED_TRACE(c.step);
        restart();
        // Jumps straight to the main step without playing the earlier ones.
        view->step = c.step;
        pf::Audio::get().clearCalls();
        h.tap(c.target);
        h.stepSeconds(0.2);
        // The taps fall at 0, 0.2 and about 0.7 s, all before the view has finished growing. One
        // tap sound and a sub-step of 1 show that just the first one counted.
        h.tap(c.target);
        h.stepSeconds(0.5);
        h.tap(c.target);
        h.stepSeconds(0.2);
        EXPECT_EQ(view->*(c.subStep), 1);
        EXPECT_EQ(countOf(Harness::effectsStarted(), "tap.mp3"), 1);
        h.stepSeconds(1.0);
        EXPECT_EQ((view->*(c.viewNode))->getScale(), 1.0f);
        EXPECT_EQ(view->*(c.subStep), 1) << "opened once";
    }
}

TEST_F(BathroomTest, ABackKeyMidStepSilencesButTheNextToolStillComes)
{
    h.tap(kRoomMirror);
    h.stepSeconds(1.7);
    h.touchDown(kMirrorHomes[0]);
    h.touchMove(pos(view->mirrorDrops[0]) + kMirrorSprayReach);
    ASSERT_TRUE(view->frame.soundFlag);
    // One drop was wetted above and these seven complete the eight, which moves the step on while
    // the finger is still down.
    for (int i = 1; i < 8; ++i)
        h.touchMove(pos(view->mirrorDrops[i]) + kMirrorSprayReach);
    ASSERT_EQ(view->mirrorStep, 2) << "the spray is done; the napkin comes in 0.5 s";
    // The back key cuts the sound and clears its flag, but the napkin already scheduled must
    // survive it, or the play would be stuck without a tool.
    h.back();
    EXPECT_FALSE(view->frame.soundFlag);
    EXPECT_TRUE(pf::Audio::get().activeEffects().empty());
    h.touchUp(kNowhere);
    h.stepSeconds(1.4);
    EXPECT_NEAR(view->mirrorTools[1]->getPositionX(), kMirrorHomes[1].x, 0.5f) << "the napkin came after all";
    EXPECT_EQ(spoken().back(), "Wipe the water drops");
    EXPECT_EQ(h.sceneName(), "BathRoomCleaning");

    // And the rub sound starts again on the next stroke.
    h.touchDown(kMirrorHomes[1]);
    // Two moves are enough to start a new burst, since the back key cleared soundFlag.
    rubAt(pos(view->mirrorDrops[0]), 2);
    EXPECT_TRUE(view->frame.soundFlag);
    EXPECT_EQ(Harness::effectsStarted().back(), "LRC_napkin.mp3");
}

TEST_F(BathroomTest, RubSoundsComeInBurstsOfAFewTenthsOfASecond)
{
    h.tap(kRoomMirror);
    h.stepSeconds(1.7);
    pf::Audio::get().clearCalls();
    h.touchDown(kMirrorHomes[0]);
    // The first move sets soundFlag and starts the burst. The second finds the flag set and starts
    // nothing, until the flag is cleared within the 0.3 s wait.
    h.touchMove({1000, 300});
    h.touchMove({1010, 300});
    EXPECT_EQ(countOf(Harness::effectsStarted(), "Mirror Cleaning Spray.mp3"), 1) << "two moves, one burst";
    h.stepSeconds(0.3);
    EXPECT_FALSE(view->frame.soundFlag);
    h.touchMove({1020, 300});
    EXPECT_EQ(countOf(Harness::effectsStarted(), "Mirror Cleaning Spray.mp3"), 2);
}

TEST_F(BathroomTest, AVoiceLineSaysTheCounterCurrentWhenItIsSpoken)
{
    h.tap(kRoomMirror);
    h.stepSeconds(1.0);  // open; its line is due 0.7 s after the opening
    // The counter is changed after the line was scheduled and before it is due. Hearing step 2's
    // line shows that the text is chosen at the moment of speaking.
    view->mirrorStep = 2;
    h.stepSeconds(0.8);
    EXPECT_EQ(spoken().back(), "Wipe the water drops");
}

TEST_F(BathroomTest, AViewToolIsPickedOnlyOnceItHasArrivedOrComeHome)
{
    view->step = 2;
    h.tap(kRoomSink);
    h.stepSeconds(1.0);  // open; the bottle is still on its way in
    h.touchDown(kSinkHomes[0]);
    h.touchMove({900, 400});
    EXPECT_FALSE(view->frame.dragging) << "a tool sliding in does not answer";
    h.touchUp({900, 400});
    h.stepSeconds(0.5);
    h.drag({kSinkHomes[0], {900, 400}});
    // Read right after the release, before the glide home has moved the bottle away from the
    // finger's last point.
    EXPECT_NEAR(view->sinkTools[0]->getPositionX(), 900.0f, 0.5f) << "released nowhere";
    h.stepSeconds(0.3);
    // Presses where the bottle is at this moment, so the refusal cannot come from touching beside
    // it.
    h.touchDown(pos(view->sinkTools[0]));
    EXPECT_FALSE(view->frame.dragging) << "on its way home it does not answer";
    h.touchUp(kNowhere);
    // With the 0.3 s before it this makes 0.9 s, enough for the bottle to reach its home exactly.
    h.stepSeconds(0.6);
    EXPECT_EQ(pos(view->sinkTools[0]), kSinkHomes[0]);
    h.touchDown(kSinkHomes[0]);
    EXPECT_TRUE(view->frame.dragging);
}

TEST_F(BathroomTest, OneContactPoursOnePuddleAndTheBottleFollowsTheNextTouchWithoutAPick)
{
    view->step = 2;
    h.tap(kRoomSink);
    h.stepSeconds(1.6);
    h.touchDown(kSinkHomes[0]);
    h.touchMove(pos(view->pourProbes[0]) + kPourReach);
    // Contact with a probe takes the bottle out of the finger's control for the length of the
    // pour. The extra move one unit on falls into that time and must not pour again.
    EXPECT_FALSE(view->frame.dragging);
    h.touchMove(pos(view->pourProbes[0]) + kPourReach + Vec2(1, 0));
    h.stepSeconds(1.3);
    EXPECT_EQ(view->pourCount, 1);
    EXPECT_TRUE(view->frame.dragging) << "the held bottle follows the finger again without a new pick";

    // Lifted during the next pour: the bottle waits where it poured, and the
    // next touch, far from it, takes it along to the third puddle.
    h.stepSeconds(0.6);
    h.touchMove(pos(view->pourProbes[1]) + kPourReach);
    // The release comes while dragging is off, so it does not send the bottle home. When the pour
    // ends, dragging is set again although no finger is down.
    h.touchUp(kNowhere);
    h.stepSeconds(2.0);
    EXPECT_EQ(view->pourCount, 2);
    EXPECT_TRUE(view->frame.dragging);
    h.touchDown({200, 200});
    // The bottle jumps to the finger's own point, (210, 200), with no regard to where it stood
    // before.
    h.touchMove({210, 200});
    EXPECT_EQ(pos(view->sinkTools[0]), Vec2(210, 200)) << "the bottle follows the touch that picked nothing";
    h.touchMove(pos(view->pourProbes[2]) + kPourReach);
    h.stepSeconds(1.3);
    EXPECT_EQ(view->pourCount, 3);

    // Let go between pours with the bottle in hand, it goes home.
    h.touchUp(kNowhere);
    h.stepSeconds(1.0);
    EXPECT_FALSE(view->frame.dragging);
    EXPECT_EQ(pos(view->sinkTools[0]), kSinkHomes[0]);
}

TEST_F(BathroomTest, TheFlushActsOnce)
{
    h.stepSeconds(0.0);
    view->step = 3;
    h.tap(kToiletSeat);
    h.stepSeconds(1.0);
    // Goes directly to the flush step. The call that follows brings the scene in line with the
    // counter set by hand.
    view->toiletStep = 8;
    view->ShowNextTool();
    h.tap(kFlush);
    h.stepSeconds(0.4);
    // This tap comes while the first flush is still running. A second flush would show as a second
    // sound, a repeated line or a main step past 4.
    h.tap(kFlush);
    h.stepSeconds(4.0);
    EXPECT_EQ(view->step, 4);
    EXPECT_EQ(countOf(Harness::effectsStarted(), "Toilet Flush.mp3"), 1);
    EXPECT_EQ(countOf(spoken(), "Arrange the Bottles"), 1);
    EXPECT_EQ(view->toiletView->getScale(), 0.0f);
}

TEST_F(BathroomTest, ItemsDropAtTheReleaseOnTheirOwnSlotsOnly)
{
    view->step = 4;
    view->ShowNextTool();
    h.stepSeconds(0.7);
    struct Case {
        std::vector<Vec2> path;
        bool placed;
        const char* what;
    };
    // The cases run on one scene, so their order matters: the two that leave the bottle unplaced
    // come first, and the last one places it for good. The second passes over the right slot and
    // ends at (700, 500), which shows that the place is judged at the release.
    const Case cases[] = {
        {{kBottleHomes[0], kBottleSlots[1]}, false, "onto another bottle's slot"},
        {{kBottleHomes[0], kBottleSlots[0], {700, 500}}, false, "over its slot and away again"},
        {{kBottleHomes[0], kBottleSlots[0]}, true, "onto its own slot"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        h.drag(c.path);
        h.stepFrames(1);
        EXPECT_EQ(view->bottlesPlaced, c.placed ? 1 : 0);
        if (!c.placed) {
            EXPECT_EQ(view->bottleSlots[0]->getOpacity(), 0) << "the ghost hides again";
            EXPECT_FALSE(parked(view->hint->arrow(1))) << "its arrow comes back";
        }
        // Gives a refused bottle time to glide home, where the next case picks it up.
        h.stepSeconds(0.6);
    }
    EXPECT_NEAR(pos(view->bottles[0]).x, kBottleSlots[0].x, 0.5f);
    h.touchDown(pos(view->bottles[0]));
    EXPECT_FALSE(view->frame.dragging) << "a placed bottle stays";
}

// Two items under one finger: the later one in the order is picked, and only
// it: one tap sound, one ghost slot, one arrow gone.
TEST_F(BathroomTest, OneTouchPicksTheLaterOfTwoItems)
{
    struct Case {
        int step;
        std::function<std::array<pf::Sprite*, 3>&(BathRoomCleaning*)> items;
        // Returns a pointer because the papers have no ghost slots; null makes the loop skip the
        // ghost checks for them.
        std::function<std::array<pf::Sprite*, 3>*(BathRoomCleaning*)> slots;
        Vec2 under;
        const char* what;
    };
    // The `-> auto&` makes a lambda hand out the scene's own array, as the reference in the
    // function type demands. Without it the lambda would return a copy.
    const Case cases[] = {
        {4, [](BathRoomCleaning* v) -> auto& { return v->bottles; },
         [](BathRoomCleaning* v) { return &v->bottleSlots; }, kBottleHomes[0], "the bottles"},
        {5, [](BathRoomCleaning* v) -> auto& { return v->bathObjects; },
         [](BathRoomCleaning* v) { return &v->objectSlots; }, kObjectHomes[0], "the soap and the sponge"},
        {6, [](BathRoomCleaning* v) -> auto& { return v->papers; },
         [](BathRoomCleaning*) -> std::array<pf::Sprite*, 3>* { return nullptr; }, kPaperHomes[0], "the papers"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        restart();
        view->step = c.step;
        view->ShowNextTool();
        h.stepSeconds(1.0);
        pf::Audio::get().clearCalls();
        c.items(view)[1]->setPosition(c.under);  // the second lies on the first
        h.touchDown(c.under);
        // pickedItem counts from one, so 2 is the sprite at index 1 that was laid on top.
        EXPECT_EQ(view->pickedItem, 2);
        EXPECT_EQ(countOf(Harness::effectsStarted(), "tap.mp3"), 1);
        if (std::array<pf::Sprite*, 3>* slots = c.slots(view)) {
            // A picked item shows its slot as a ghost at opacity 150; the slot of an item that is
            // not held stays at 0.
            EXPECT_EQ((*slots)[1]->getOpacity(), 150);
            EXPECT_EQ((*slots)[0]->getOpacity(), 0) << "the one below shows no ghost";
        }
        h.stepFrames(1);
        EXPECT_TRUE(parked(view->hint->arrow(2)));
        EXPECT_FALSE(parked(view->hint->arrow(1))) << "the one below keeps its arrow";
        // Moving 300 units up separates the two: the held item leaves and the other must still lie
        // at the shared point.
        h.touchMove(c.under + Vec2(0, 300));
        EXPECT_EQ(pos(c.items(view)[0]), c.under) << "the one below stays";
        h.touchUp(kNowhere);
    }
}

TEST_F(BathroomTest, ARoomToolAnswersOnlyOnceItHasSlidIn)
{
    view->step = 9;
    view->ShowNextTool();
    // The tool is still sliding at 0.4 s and in place at 0.9 s, so the same press fails first and
    // then succeeds.
    h.stepSeconds(0.4);
    h.touchDown(kRoomToolHomes[2]);
    EXPECT_FALSE(view->frame.dragging);
    h.touchUp(kNowhere);
    h.stepSeconds(0.5);
    h.touchDown(kRoomToolHomes[2]);
    EXPECT_TRUE(view->frame.dragging);
    h.stepFrames(1);
    EXPECT_FALSE(parked(view->hint->arrow(1))) << "arrows over the floor spots";
    // Twenty moves are meant to fade the spot in part, so the check asks for an opacity below 255
    // and not for 0.
    rubAt(pos(view->floorDirt[0]) + kMopReach, 20);
    EXPECT_LT(view->floorDirt[0]->getOpacity(), 255);
    h.touchUp(kNowhere);
    EXPECT_TRUE(parked(view->hint->arrow(1))) << "a released mop hides them";
    h.stepSeconds(0.5);
    EXPECT_EQ(pos(view->roomTools[2]), kRoomToolHomes[2]);
}

} // namespace
