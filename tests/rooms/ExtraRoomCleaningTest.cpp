/*
 * Plays the store room cleaning by simulated touches and checks what the room shows, says and
 * plays after each stage. The point tables give tool homes, targets and finger offsets. The
 * fixture's helpers turn them into gestures, and each helper waits for the fades and slides after
 * its own work before the next one starts. Progress is read from view->step, and inside the window
 * view from view->windowStep. One test plays from the chores strip to the closing pop-up, while
 * the others reach a stage with playTo or jump to it with startAt, then try an early touch, a
 * wrong target or a different order.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/Navigation.h"
#include "harness/Harness.h"
#include "kit/Hint.h"
#include "kit/Particle.h"
#include "kit/setting_penal.h"
#include "platform/Audio.h"
#include "platform/Sprite.h"
#include "rooms/ExtraRoomCleaning.h"
#include "tests/rooms/ChoresRoad.h"
#include "tests/support/PictureSwaps.h"
#include "tests/support/SceneTest.h"

using harness::Harness;
using pf::Vec2;

namespace {

// Release point for the held tools once their work is done, so that letting go does not add to
// what the moves did.
constexpr Vec2 kNowhere{1300, 700};

// Loose items and the gaps they go to; a carried item rides 30 units above the finger.
constexpr Vec2 kLoose[] = {{53, 182}, {1282, 152}, {240, 170}, {441, 182}};
// Pairs with kLoose by index: item 0 belongs in gap 0 and is refused at gap 1.
constexpr Vec2 kGaps[] = {{208, 583}, {268, 581}, {195, 438}, {304, 445}};
// Added to a gap to get the finger's release point. For the first gap, (208, 583), the finger lets
// go at (208, 553) and the item, 30 higher, is on the gap.
constexpr Vec2 kCarry{0, -30};

// A tool's home is both where it is picked up and where it returns when released without success,
// so these must equal the room's own resting positions exactly.
constexpr Vec2 kBroomHome{1208, 224};
constexpr Vec2 kPanHome{1223, 164};
// Right to left, so that the broom's way to a heap crosses only heaps already swept.
constexpr Vec2 kHeaps[] = {{1065, 142}, {793, 145}, {590, 126}};
// For the first heap, (1065, 142), the finger ends at (945, 242). The same offset serves for
// tipping the load at kPanMark, where it ends at (1060, 230).
constexpr Vec2 kBroomReach{-120, 100};  // from the target back to the finger
constexpr Vec2 kPanMark{1180, 130};
constexpr Vec2 kBinMark{331, 295};
// The dustpan is held from the other side than the broom: for the bin at (331, 295) the finger
// ends at (451, 395).
constexpr Vec2 kPanReach{120, 100};
constexpr Vec2 kSheetHome{1074, 364};
constexpr Vec2 kSheetMarks[] = {{803, 340}, {575, 369}};
// Where the sheets lie once on the bags, a few units from the marks they are dropped on. The last
// step taps these points.
constexpr Vec2 kSheetsLaid[] = {{805, 342}, {578, 364}};
constexpr Vec2 kEggTray{1176, 457};
constexpr Vec2 kWindow{608, 690};

constexpr Vec2 kSprayHome{1285, 246};
constexpr Vec2 kLiquidBottleHome{231, 270};
constexpr Vec2 kSpongeHome{1284, 256};
constexpr Vec2 kWiperHome{1218, 226};
constexpr Vec2 kFoam{937, 388};
constexpr Vec2 kViewDirt{974, 385};
constexpr Vec2 kTrayMark{699, 220};
constexpr Vec2 kPanePlaces[] = {{165, 394}, {296, 395}, {435, 396}, {569, 395}, {706, 395}};
constexpr Vec2 kPaneTargets[] = {{166, 382}, {297, 383}, {429, 385}, {568, 385}, {708, 384}};
// Pick-up points of the new panes in the tray. Index c pairs with kPaneTargets[c], and the handles
// do not run left to right, so neither table may be reordered alone.
constexpr Vec2 kPaneHandles[] = {{618, 206}, {710, 211}, {810, 214}, {682, 210}, {765, 190}};

constexpr Vec2 kWallSprayHome{130, 205};
constexpr Vec2 kBrushHome{133, 202};
constexpr Vec2 kMopHome{117, 290};
constexpr Vec2 kWallStain{655, 510};

// The spoken lines of one full play, compared as a whole list, so a missing, repeated or swapped
// line fails. The sweeping pair appears three times, once per heap, and the covering line twice,
// once per sheet.
const std::vector<std::string> kLines = {
    "arrange the items to shelf",
    "clean the floor dirt", "take floor dirt into Dustpan",
    "clean the floor dirt", "take floor dirt into Dustpan",
    "clean the floor dirt", "take floor dirt into Dustpan",
    "throw the Dust into dustbin",
    "Cover Flour bag with plastic", "Cover Flour bag with plastic",
    "Arrange the Eggs in Egg",
    "Clean the Window", "spray on the window", "apply Liquid on window", "Wash the Window",
    "Clean the Liquid Bubble using wiper", "Take Broken Glass and put it into tray", "Fix the New Glass in Window",
    "Apply Water on Wall Dirt", "Clean The Water Dirt", "Clean the Floor Dirt",
    "Take out Plastic Cover From Flour bag",
};

// Starts from a room that has already run for a second. Tests that start another scene must point
// view at the new room before using the helpers.
struct StoreRoomTest : SceneTest<ExtraRoomCleaning> {
    StoreRoomTest() { h.stepSeconds(1.0); }

    // Needs a touch already down. The finger alternates between p and a point 1 unit to its right,
    // so consecutive moves differ while the tool stays on its spot; three moves go to p, p + 1 and
    // p.
    void rubAt(Vec2 p, int moves)
    {
        for (int i = 0; i < moves; ++i)
            h.touchMove(p + Vec2(i % 2 == 0 ? 0.0f : 1.0f, 0));
    }
    static Vec2 pos(const pf::Node* n) { return n->getPosition(); }
    // Press, move and release in one gesture, for things that are dropped on a target. Tools that
    // work while held use touchDown, moves and touchUp instead.
    void stroke(Vec2 from, Vec2 to) { h.drag({from, to}); }

    // --- the play, step by step
    void placeItems()
    {
        for (int n = 0; n < 4; ++n) {
            stroke(kLoose[n], kGaps[n] + kCarry);
            h.stepSeconds(1.1);  // the busy time after a placement
        }
        h.stepSeconds(0.5);
    }
    // Takes the room from step 1 to step 4. The last wait outlasts the 2.2 s before the first
    // plastic sheet is due, so coverBags can follow at once.
    void sweep()
    {
        sweepHeaps();
        tipIntoBin();
        h.stepSeconds(2.9);
    }
    // Has no wait of its own, so a test can act between the tipping and the arrival of the sheet.
    void tipIntoBin() { stroke(kPanHome, kBinMark + kPanReach); }
    // Each heap takes step from 1 to 2 when swept and back to 1 when tipped. The third tipping
    // leads to step 3 instead, where the dustpan goes to the bin.
    void sweepHeaps()
    {
        for (Vec2 heap : kHeaps) {
            h.stepSeconds(0.6);  // the broom is home
            stroke(kBroomHome, heap + kBroomReach);
            h.stepSeconds(1.6);  // the load on the broom, the dustpan's line
            // Read from the scene, because the loaded broom need not be waiting at kBroomHome.
            const Vec2 broomAt = pos(view->broom);
            stroke(broomAt, kPanMark + kBroomReach);
            h.stepSeconds(1.4);
        }
        h.stepSeconds(0.4);
    }
    // Takes the room from step 4 to step 6. Both strokes start at the same home, so the second
    // must wait until the next sheet has arrived there.
    void coverBags()
    {
        for (int i = 0; i < 2; ++i) {
            stroke(kSheetHome, kSheetMarks[i]);
            h.stepSeconds(2.0);  // laid, and the next sheet has slid in
        }
    }
    void fillEggs()
    {
        h.tap(kEggTray);
        h.stepSeconds(1.3);
        // One place per egg, since a filled place takes no second one. The order goes through the
        // places in pairs, back then front.
        const pf::Sprite* const order[] = {view->backSlots[0], view->frontSlots[0], view->backSlots[1],
                                           view->frontSlots[1], view->backSlots[2], view->frontSlots[2]};
        for (int i = 0; i < 6; ++i) {
            stroke(pos(view->bowlEggs[i]), pos(order[i]));
            h.stepSeconds(0.3);
        }
        // The view stays open for a while after the last egg and then shrinks. It is still
        // shrinking 1.75 s after that egg, so a shorter wait could leave the window unresponsive.
        h.stepSeconds(2.8);
    }
    // The liquid bottle: its mouth is 200 units right of and 60 above the finger.
    void pourLiquids()
    {
        // One hold serves all the spots; the bottle is not put down between them.
        h.touchDown(kLiquidBottleHome);
        for (const pf::Sprite* spot : view->liquidSpots) {
            // Puts the mouth on the spot: for a spot at (500, 400) the finger would be at (300,
            // 340).
            h.touchMove(pos(spot) - Vec2(200, 60));
            // Longer than the 0.2 s a spot takes to fill, so one fill ends before the bottle moves
            // on.
            h.stepSeconds(0.3);
        }
        h.touchUp(kNowhere);
        h.stepSeconds(1.5);
    }
    // Runs the window's inner stages within main step 7. windowStep is 1 once the view has opened,
    // 2 for the liquid, 3 for the sponge, 4 for the wiper and 5 for the broken panes.
    void repairWindow()
    {
        h.tap(kWindow);
        h.stepSeconds(2.2);
        h.touchDown(kSprayHome);
        for (const pf::Sprite* drop : view->windowDrops)
            h.touchMove(pos(drop));
        h.touchUp(kNowhere);
        h.stepSeconds(1.5);
        pourLiquids();
        h.touchDown(kSpongeHome);
        // 52 moves are enough to finish the foam: the sponge test below gets foamCount 2 and
        // windowStep 4 from the same number.
        rubAt(kFoam, 52);
        h.touchUp(kNowhere);
        h.stepSeconds(1.1);
        h.touchDown(kWiperHome);
        // The wiper is held 130 units below the dirt, which puts the finger at (974, 255).
        rubAt(kViewDirt - Vec2(0, 130), 52);
        h.touchUp(kNowhere);
        h.stepSeconds(1.2);
        for (Vec2 place : kPanePlaces) {
            stroke(place, kTrayMark);
            h.stepSeconds(1.1);
        }
        h.stepSeconds(1.6);  // the new panes lie in the tray
        // Must follow the removal of the broken panes, as the new ones come into the tray only
        // after that.
        for (int c = 0; c < 5; ++c) {
            stroke(kPaneHandles[c], kPaneTargets[c]);
            h.stepSeconds(1.1);
        }
        h.stepSeconds(4.4);  // the view closes, the wall spray slides in
    }
    // Takes the room from step 8 to step 11: spray, brush, mop. Each tool slides in after the one
    // before has finished, hence the waits after the releases.
    void cleanWallAndFloor()
    {
        h.touchDown(kWallSprayHome);
        for (const pf::Sprite* drop : view->wallDrops)
            h.touchMove(pos(drop) - Vec2(100, 100));
        h.touchUp(kNowhere);
        h.stepSeconds(2.0);
        h.touchDown(kBrushHome);
        // The brush is held left of and below the stain, with the finger at (575, 470).
        rubAt(kWallStain - Vec2(80, 40), 86);
        h.touchUp(kNowhere);
        h.stepSeconds(2.0);
        h.touchDown(kMopHome);
        // Here the finger is above the target, 130 units over each stain, and every stain gets its
        // own 65 moves within a single hold.
        for (const pf::Sprite* stain : view->floorStains)
            rubAt(pos(stain) + Vec2(0, 130), 65);
        h.touchUp(kNowhere);
        h.stepSeconds(1.6);
    }
    // Plays from the current step up to target, which must be a step where a play ends: 1, 4, 6, 7
    // or 8. A target of 3 would fail, because sweep goes from 1 straight to 4. The assertions end
    // this helper, not the test that called it.
    void playTo(int target)
    {
        // Indexed by step. The empty entries are steps that sweep and coverBags pass through on
        // their own; landing on one trips the check in the loop.
        const std::function<void()> plays[] = {
            [this] { placeItems(); }, [this] { sweep(); }, [] {}, [] {}, [this] { coverBags(); }, [] {},
            [this] { fillEggs(); },   [this] { repairWindow(); }};
        while (view->step < target) {
            const int before = view->step;
            plays[before]();
            // Also keeps the loop finite: a play that moves nothing forward ends here instead of
            // repeating.
            ASSERT_GT(view->step, before) << "stuck at step " << before;
        }
        ASSERT_EQ(view->step, target);
    }
    // Jumps to the start of a main step with the room as it stands.
    void startAt(int s)
    {
        // Earlier steps are not played, so their results are absent; a test that needs them, such
        // as sheets on the bags, sets them up itself.
        view->step = s;
        view->ShowNextTool();
        h.stepSeconds(1.2);
    }
};

TEST_F(StoreRoomTest, PlaysFromTheChoresPickToTheLevelCompletePopup)
{
    // Made before the room is entered, so that it watches picture changes during the whole play.
    const PictureSwaps swaps;
    // Places the strip at 683 - 2740 = -2057, which brings this chore to the middle of the screen
    // for the tap.
    choresroad::pickChore(h, 2740.0f);
    EXPECT_EQ(WhichMotherChroesLevel, 5);
    ASSERT_EQ(h.sceneName(), "ExtraRoomCleaning");
    // The fixture's view belongs to the scene just replaced, so it must be looked up again.
    view = h.find<ExtraRoomCleaning>();
    const std::size_t before = spoken().size();  // the fixture's own store room spoke first
    EXPECT_EQ(Harness::argsOf("storeScreenName").back(), "ExtraRoomCleaning");
    h.stepSeconds(1.0);

    placeItems();
    ASSERT_EQ(view->step, 1);
    for (int n = 0; n < 4; ++n)
        EXPECT_EQ(view->looseItems[n]->getScale(), 0.0f) << "item " << n + 1 << " is on its shelf";
    sweep();
    ASSERT_EQ(view->step, 4);
    EXPECT_EQ(view->panLoadCount, 3);
    coverBags();
    ASSERT_EQ(view->step, 6);
    EXPECT_EQ(Harness::pictureOf(view->sheets[0]), "ERC_PlasticonBag.png");
    fillEggs();
    ASSERT_EQ(view->step, 7);
    EXPECT_EQ(view->eggView->getScale(), 0.0f);
    repairWindow();
    ASSERT_EQ(view->step, 8);
    EXPECT_EQ(view->windowStain->getOpacity(), 0);
    EXPECT_EQ(view->windowView->getScale(), 0.0f);
    cleanWallAndFloor();
    ASSERT_EQ(view->step, 11);
    h.tap(kSheetsLaid[1]);
    h.tap(kSheetsLaid[0]);
    // The two checks bracket the pop-up: absent about 0.45 s after the taps, present 0.1 s later.
    h.stepSeconds(0.45);
    EXPECT_FALSE(isExitShow);
    h.stepSeconds(0.1);
    EXPECT_TRUE(isExitShow) << "the pop-up, 0.3 s after the second sheet has gone";
    EXPECT_TRUE(view->panel->isCompletePopupOpened());
    // A tap on a sheet already taken off, made before the spoken lines are compared, so an extra
    // line from it would fail the test.
    h.tap(kSheetsLaid[0]);
    // The message is built only when the check fails, so begin() is not read from an empty
    // collection.
    EXPECT_TRUE(swaps.resized.empty()) << "a sprite changed size with its picture: " << *swaps.resized.begin();

    const std::vector<std::string> lines = spoken();
    // Skips what was spoken before this room's play, then compares the rest in full.
    EXPECT_EQ(std::vector<std::string>(lines.begin() + static_cast<long>(before), lines.end()), kLines);
    const std::vector<std::string> sounds = Harness::effectsStarted();
    for (const char* s : {"put.mp3", "Mirror Cleaning Spray.mp3", "drop3.mp3", "Mirror Cleaning Sponge.mp3",
                          "2_glass-wipe.mp3", "1.glass.mp3", "1_spray.mp3"})
        EXPECT_GT(countOf(sounds, s), 0) << s;

    // Gives the pop-up time to settle before its button's centre is read and tapped.
    h.stepSeconds(1.6);
    h.tap(Harness::centerOf(view->panel->completeButtons[0]));
    h.stepSeconds(0.8);
    EXPECT_EQ(h.sceneName(), "Motherlevelselect") << "the left button returns to the chores strip";
}

TEST_F(StoreRoomTest, NothingIsPickedWhileTheRoomIsBusyAfterAPlacement)
{
    stroke(kLoose[0], kGaps[0] + kCarry);
    // The placement counts at the release, while the room stays busy afterwards.
    ASSERT_EQ(view->placedItems, 1);
    h.stepSeconds(0.5);
    h.touchDown(kLoose[1]);
    EXPECT_FALSE(view->frame.dragging);
    h.touchUp(kLoose[1]);
    // Brings the total to 1.1 s, the wait placeItems uses: the pick refused at 0.5 s is now
    // accepted.
    h.stepSeconds(0.6);
    h.touchDown(kLoose[1]);
    EXPECT_TRUE(view->frame.dragging);
}

TEST_F(StoreRoomTest, ALooseItemFitsOnlyItsOwnGapAndOnlyAtTheRelease)
{
    struct Case {
        std::vector<Vec2> path;
        const char* what;
    };
    // Three ways to miss: another item's gap, a spot that is not a gap, and a path that crosses
    // the right gap but ends elsewhere. The last shows that only the release point counts.
    const Case misses[] = {
        {{kLoose[0], kGaps[1] + kCarry}, "on the gap of item 2"},
        {{kLoose[0], Vec2{171, 583} + kCarry}, "on a copy already standing"},
        {{kLoose[0], kGaps[0] + kCarry, {700, 300}}, "over its gap and away again"},
    };
    for (const Case& c : misses) {
        SCOPED_TRACE(c.what);
        h.drag(c.path);
        EXPECT_EQ(view->placedItems, 0);
        EXPECT_FALSE(view->shelfCopies[0][2]->isVisible()) << "the ghost hides again";
        // The item must be home again before the next case, whose path starts there.
        h.stepSeconds(0.6);
        EXPECT_EQ(pos(view->looseItems[0]), kLoose[0]) << "back home";
    }
}

TEST_F(StoreRoomTest, ABroomReleasedAwayFromTheDustpanKeepsItsLoad)
{
    placeItems();
    h.stepSeconds(0.6);
    stroke(kBroomHome, kHeaps[0] + kBroomReach);
    h.stepSeconds(1.6);
    ASSERT_EQ(view->step, 2);
    // selectedHeap counts from 1, so 1 means kHeaps[0].
    ASSERT_EQ(view->selectedHeap, 1);
    stroke(pos(view->broom), {600, 500});
    h.stepSeconds(0.6);
    EXPECT_EQ(view->step, 2);
    EXPECT_TRUE(view->broomLoads[0]->isVisible());
    EXPECT_EQ(pos(view->broom), kBroomHome);
    // The load survived the trip home: the broom can be tipped straight away, without sweeping
    // again.
    stroke(kBroomHome, kPanMark + kBroomReach);
    h.stepSeconds(1.0);
    EXPECT_EQ(view->step, 1) << "the next heap";
    EXPECT_TRUE(view->panLoads[0]->isVisible());
}

// The broom used to be picked again while the load it had just swept or
// tipped still faded on it: two heaps went in one step, or one load into the
// dustpan twice, and play stopped at "clean the floor dirt".
TEST_F(StoreRoomTest, TheBroomTakesNoTouchWhileItsLoadFades)
{
    placeItems();
    h.stepSeconds(0.6);
    stroke(kBroomHome, kHeaps[0] + kBroomReach);
    ASSERT_EQ(view->selectedHeap, 1);
    h.stepSeconds(0.2);  // the load fades onto the broom
    stroke(pos(view->broom), kHeaps[1] + kBroomReach);
    // The view's heaps are not indexed like kHeaps: heaps[2] belongs to the second heap,
    // kHeaps[1].
    EXPECT_EQ(view->heaps[2]->getOpacity(), 255) << "the second heap lies where it was";
    EXPECT_EQ(view->selectedHeap, 1);
    // Completes the usual 1.6 s after a sweep, so the step is read when the load has settled.
    h.stepSeconds(1.4);
    ASSERT_EQ(view->step, 2);

    stroke(pos(view->broom), kPanMark + kBroomReach);
    ASSERT_EQ(view->panLoadCount, 1);
    h.stepSeconds(0.2);  // the load fades into the dustpan
    stroke(pos(view->broom), kPanMark + kBroomReach);
    EXPECT_EQ(view->panLoadCount, 1) << "one load is tipped once";
    h.stepSeconds(1.4);
    ASSERT_EQ(view->step, 1);

    // Finishes the remaining heaps to show that the refused touches left the count right: three
    // loads, then step 3.
    for (Vec2 heap : {kHeaps[1], kHeaps[2]}) {
        stroke(kBroomHome, heap + kBroomReach);
        h.stepSeconds(1.6);
        ASSERT_EQ(view->step, 2);
        stroke(pos(view->broom), kPanMark + kBroomReach);
        h.stepSeconds(1.4);
    }
    EXPECT_EQ(view->step, 3) << "every heap is in the dustpan";
    EXPECT_EQ(view->panLoadCount, 3);
}

TEST_F(StoreRoomTest, ABackKeyWhileTheNextToolIsDueLeavesTheRoomPlayable)
{
    playTo(1);
    sweepHeaps();
    tipIntoBin();
    ASSERT_EQ(view->step, 4) << "the sheet is due in 2.2 s";
    // A sound that is still running when the key is pressed; its stopping shows that the key was
    // handled.
    const unsigned sound = pf::Audio::get().playEffect("x.mp3", true);
    h.back();
    EXPECT_FALSE(pf::Audio::get().isEffectActive(sound));
    // Longer than the 2.2 s the sheet was due in, so it has had time to arrive.
    h.stepSeconds(2.8);
    EXPECT_EQ(pos(view->sheets[0]), kSheetHome) << "the sheet came though the back key was pressed";
    coverBags();
    EXPECT_EQ(view->step, 6);
}

TEST_F(StoreRoomTest, TheEggViewOpensOnceAndAPlaceTakesOneEgg)
{
    startAt(6);
    h.tap(kEggTray);
    // The second tap lands while the view is still growing. The counts of 1 below show that it
    // neither spoke nor clicked.
    h.stepSeconds(0.3);
    h.tap(kEggTray);
    h.stepSeconds(1.0);
    EXPECT_EQ(countOf(spoken(), "Arrange the Eggs in Egg"), 1);
    EXPECT_EQ(countOf(Harness::effectsStarted(), "tap.mp3"), 1);
    ASSERT_EQ(view->eggView->getScale(), 1.0f);

    const Vec2 place = pos(view->backSlots[0]);
    stroke(pos(view->bowlEggs[0]), place);
    // No time passes between the two drops, so the place must be taken from the moment of the
    // first release.
    stroke(pos(view->bowlEggs[1]), place);  // the same place, before it shows its first egg
    EXPECT_EQ(view->eggCount, 1);
    h.stepSeconds(0.6);
    EXPECT_EQ(pos(view->bowlEggs[1]), Vec2(691, 322)) << "the second egg went back to the bowl";
    stroke(pos(view->bowlEggs[1]), place);
    EXPECT_EQ(view->eggCount, 1) << "a filled place takes no other egg";
}

// Two items under one finger: one touch takes one of them, the later in the order.
TEST_F(StoreRoomTest, OneTouchTakesTheLaterEggOrPane)
{
    startAt(6);
    h.tap(kEggTray);
    h.stepSeconds(1.3);
    const Vec2 under = pos(view->bowlEggs[1]);
    // Lays the fifth egg over the second, so one finger position hits both.
    view->bowlEggs[4]->setPosition(under);
    h.touchDown(under);
    // selectedEgg counts from 1: 5 is bowlEggs[4].
    EXPECT_EQ(view->selectedEgg, 5);
    // One click for the tray and one for the egg; picking both eggs would make three.
    EXPECT_EQ(countOf(Harness::effectsStarted(), "tap.mp3"), 2);
    h.touchMove({300, 600});
    EXPECT_EQ(pos(view->bowlEggs[1]), under) << "the egg below stays in the bowl";
    h.touchUp(kNowhere);

    h.start(ExtraRoomCleaning::createScene());
    h.stepFrames(1);
    view = h.find<ExtraRoomCleaning>();
    startAt(7);
    // Opens the view by hand at the broken panes. ShowNextTool must run again, since startAt
    // called it before windowStep was set.
    view->windowView->setScale(1.0f);
    view->windowStep = 5;
    view->ShowNextTool();
    h.stepSeconds(0.6);
    view->brokenPanes[3]->setPosition(kPanePlaces[2]);
    pf::Audio::get().clearCalls();
    h.touchDown(kPanePlaces[2]);
    EXPECT_EQ(view->selectedBroken, 4);
    EXPECT_EQ(countOf(Harness::effectsStarted(), "tap.mp3"), 1);
    h.stepFrames(1);
    // Arrows are numbered from 1 like selectedBroken, so arrow 4 belongs to brokenPanes[3] and
    // arrow 3 to the pane beneath it.
    EXPECT_TRUE(parked(view->hint->arrow(4)));
    EXPECT_FALSE(parked(view->hint->arrow(3))) << "the other pane keeps its arrow";
}

// The liquid bottle used to be picked again during the third spot's 0.2 s
// fill; let go, it went home and stayed on screen through the sponge's step.
TEST_F(StoreRoomTest, TheLiquidBottleIsDoneOnceTheThirdSpotFills)
{
    startAt(7);
    view->windowView->setScale(1.0f);
    view->windowStep = 2;
    view->ShowNextTool();
    h.stepSeconds(1.0);
    h.touchDown(kLiquidBottleHome);
    for (const pf::Sprite* spot : view->liquidSpots) {
        h.touchMove(pos(spot) - Vec2(200, 60));
        // The third spot gets no wait, so the release and the next touch both fall within its
        // fill.
        h.stepSeconds(spot == view->liquidSpots[2] ? 0.0 : 0.3);
    }
    h.touchUp(kNowhere);
    h.stepFrames(3);  // the third spot still fills
    const Vec2 left = pos(view->liquidBottle);
    pf::Audio::get().clearCalls();
    h.touchDown(left);
    EXPECT_FALSE(view->frame.dragging);
    EXPECT_EQ(countOf(Harness::effectsStarted(), "tap.mp3"), 0);
    h.touchMove({100, 300});  // carried to the far left, where a move of 1000 keeps it in sight
    h.touchUp({100, 300});
    h.stepSeconds(1.0);
    ASSERT_EQ(view->windowStep, 3);
    // 1366 is the right edge of the screen, twice the middle at 683. A bottle carried to about x =
    // 100 and then moved by 1000 would stop near 1100 and fail this.
    EXPECT_GT(pos(view->liquidBottle).x, 1366.0f) << "the bottle has left";
}

// The sponge works where the finger holds it, not where the liquid bottle left the hit point.
TEST_F(StoreRoomTest, TheSpongeScrubsWhereItIsHeld)
{
    startAt(7);
    view->windowView->setScale(1.0f);
    view->windowStep = 2;
    view->ShowNextTool();
    h.stepSeconds(1.0);
    pourLiquids();
    ASSERT_EQ(view->windowStep, 3);

    h.touchDown(kSpongeHome);
    // These moves come first, so foam appearing here would mean the sponge worked at some point
    // other than the finger.
    rubAt({300, 600}, 10);  // far from the foam
    EXPECT_EQ(view->foamSpots[0]->getOpacity(), 0);
    rubAt(kFoam, 52);
    EXPECT_EQ(view->foamCount, 2);
    EXPECT_EQ(view->windowStep, 4);
}

TEST_F(StoreRoomTest, TheWallSprayBurstShowsAtTheStain)
{
    startAt(8);
    h.touchDown(kWallSprayHome);
    for (const pf::Sprite* drop : view->wallDrops)
        h.touchMove(pos(drop) - Vec2(100, 100));
    // Checked without a wait: the step changes with the last drop, while the spray is still held.
    ASSERT_EQ(view->step, 9);
    // The burst belongs at the stain itself, although the finger was 100 units left of and below
    // each drop.
    EXPECT_EQ(view->particle->burstPoint, kWallStain);
}

TEST_F(StoreRoomTest, TheWindowViewCountsAsClosedWhileItGrows)
{
    startAt(7);
    h.tap(kWindow);
    h.stepSeconds(0.4);
    // Still the main step's number, not the window's inner one, because the view has not finished
    // opening.
    EXPECT_EQ(view->frame.currentCounter(), 7);
    h.tap(kWindow);
    EXPECT_EQ(countOf(Harness::effectsStarted(), "tap.mp3"), 1);
    h.stepSeconds(0.4);
    EXPECT_EQ(view->windowStep, 1);
    // A window that did not answer keeps 255, as the next test checks, so 254 tells the two apart.
    EXPECT_EQ(view->window->getOpacity(), 254);
}

// The last egg closes the egg view after a wait; while it shrinks, the
// window (the next step's target, under it) does not answer.
TEST_F(StoreRoomTest, NothingAnswersWhileTheEggViewCloses)
{
    startAt(6);
    h.tap(kEggTray);
    h.stepSeconds(1.3);
    const pf::Sprite* const order[] = {view->backSlots[0], view->frontSlots[0], view->backSlots[1],
                                       view->frontSlots[1], view->backSlots[2], view->frontSlots[2]};
    for (int i = 0; i < 6; ++i) {
        stroke(pos(view->bowlEggs[i]), pos(order[i]));
        h.stepSeconds(0.3);
    }
    ASSERT_EQ(view->step, 7);
    // With the 0.3 s after the last egg this makes 1.75 s. The scale checks that follow confirm
    // that the tap falls during the shrinking.
    h.stepSeconds(1.45);
    const float closing = view->eggView->getScale();
    ASSERT_GT(closing, 0.0f);
    ASSERT_LT(closing, 1.0f);
    pf::Audio::get().clearCalls();
    h.tap(kWindow);
    h.stepSeconds(1.0);
    EXPECT_EQ(view->eggView->getScale(), 0.0f);
    EXPECT_EQ(view->windowView->getScale(), 0.0f) << "no view opens over a closing one";
    EXPECT_EQ(view->window->getOpacity(), 255);
    EXPECT_TRUE(Harness::effectsStarted().empty());
    // The same tap as before, now answered, which shows that the earlier one was refused for its
    // timing and not its position.
    h.tap(kWindow);
    h.stepSeconds(1.0);
    EXPECT_EQ(view->windowView->getScale(), 1.0f) << "once it has closed, the window opens";
}

TEST_F(StoreRoomTest, TheSheetsComeOffInEitherOrder)
{
    for (int first : {0, 1}) {
        SCOPED_TRACE(first);
        h.start(ExtraRoomCleaning::createScene());
        h.stepFrames(1);
        view = h.find<ExtraRoomCleaning>();
        h.stepSeconds(0.5);
        // startAt skips the covering step, so the sheets are put where it would have left them.
        for (int i = 0; i < 2; ++i)
            view->sheets[i]->setPosition(kSheetsLaid[i]);
        startAt(11);
        h.tap(kSheetsLaid[first]);
        h.stepSeconds(0.6);
        EXPECT_FALSE(isExitShow) << "one sheet is still on";
        h.tap(kSheetsLaid[1 - first]);
        h.stepSeconds(0.6);
        EXPECT_TRUE(isExitShow);
        // This global outlives the scene; left true, it would fail the "one sheet is still on"
        // check in the second pass.
        isExitShow = false;
    }
}

} // namespace
