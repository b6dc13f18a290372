/*
 * Drives the kitchen chore through the test harness, from the tap on the chimney to the level
 * complete popup, and checks tags, opacities, positions, pointers, sounds and spoken lines. The
 * fixture's playTo holds one action per step, from step 1 to step 24, and runs them from the
 * scene's current step up to a target. Steps end in different ways, by a tap, by a count of pieces
 * or by a move that finds its work done, and the number of moves in each action depends on that.
 * The other tests stop before one step and probe its timing, its refusals or what it leaves
 * behind.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "game/Navigation.h"
#include "harness/Harness.h"
#include "kit/Hint.h"
#include "kit/setting_penal.h"
#include "platform/Audio.h"
#include "platform/ParticleSystem.h"
#include "platform/Sprite.h"
#include "rooms/KitchenCleaining.h"
#include "tests/rooms/ChoresRoad.h"
#include "tests/rooms/RubStrokes.h"
#include "tests/support/PictureSwaps.h"
#include "tests/support/SceneTest.h"

using harness::Harness;
using pf::Vec2;

namespace {

// A point away from the tools and targets below, used to release a finger or to make a move that
// touches no spot.
constexpr Vec2 kNowhere{1300, 740};
constexpr Vec2 kChimneyPress{690, 701};
constexpr Vec2 kStovePress{681, 476};
constexpr Vec2 kFridge{691, 418};
// The tools of one area share a resting place: this one serves the chimney steps 2 to 6,
// kFridgeTools the ice and dirt of the fridge, kStoveTools steps 18 to 21 and kRoomTools the floor
// and cloth steps 22 to 24.
constexpr Vec2 kChimneyTools{1166, 289};
constexpr Vec2 kFridgeTools{1204, 457};
constexpr Vec2 kStoveTools{1176, 450};
constexpr Vec2 kRoomTools{1222, 349};
// The drop point for both the dust pieces of step 8 and the kitchenware of step 9.
constexpr Vec2 kBin{1184, 191};
constexpr Vec2 kChimneySprayAt{855, 317};  // the hit point lands on the chimney dirt
constexpr Vec2 kStoveSprayAt{761, 317};
constexpr Vec2 kMopReach{0, 150};         // the mops' hit point is half their height below the finger
constexpr Vec2 kInnerIceReach{70, 60};
constexpr Vec2 kLiquidReach{60, 80};

// The steps begin at 1, so the line of step n is kLines[n - 1]. The last one belongs to step 25,
// which has nothing left to play.
const std::vector<std::string> kLines = {
    "Tap On Chimney", "Use Spray", "brush the Chimney", "Use Sponge tool to wash chimney", "Dry up the water",
    "Clean chimney Dirt", "Arragne the Utenciles", "Put dust into dustbin", "Put Kitchenware into Basket",
    "Tap on the Fridge", "Remove the ice", "Clean the dirt", "Open the fridge", "Remove the ice", "Clean the dust",
    "Close the fridge", "Let's clean the stove", "Apply liquid on the stove", "Use spray", "Use Sponge tool",
    "Clean the stove", "Clean the floor liquid", "Clean the floor Dust", "Remove dust with cloth tool",
    "Nice job cleaning the kitchen",
};

// The helpers read positions when they run, and playTo starts from whatever step the scene has
// reached, so a test can do part of a step by hand and then let playTo finish it.
struct KitchenTest : SceneTest<KitchenCleaining> {
    static Vec2 pos(const pf::Node* n) { return n->getPosition(); }

    void rub(Vec2 pick, const roomplay::Path& spots) { roomplay::rub(h, pick, spots); }
    template <class Nodes>
    void rubEach(Vec2 pick, const Nodes& spots, int moves, Vec2 reach = {})
    {
        // The reach is added to each spot to get the finger position. With the mops' (0, 150),
        // water at (500, 100) is rubbed with the finger at (500, 250).
        rub(pick, roomplay::over(spots, moves, reach));
    }
    void carry(Vec2 from, Vec2 to) { h.drag({from, to}, 1); }
    // Two sprays 2 s apart, then a move that finds the last drop showing.
    void spray(Vec2 tool, Vec2 at)
    {
        h.touchDown(tool);
        h.touchMove(at);
        // Slightly more than the 2 s lock that follows a spraying. A shorter wait would make the
        // next move do nothing, leaving half of the drops hidden and the step unfinished.
        h.stepSeconds(2.05);
        h.touchMove(at + Vec2(1, 0));
        h.stepFrames(1);  // the drops it started show from the next frame
        h.touchMove(at);
        h.touchUp(at);
    }

    void playTo(int target)
    {
        // The first entry plays step 1, so entry i belongs to step i + 1. The last one ends
        // without a wait because the popup test measures the time from its final rub.
        const std::vector<std::function<void()>> plays = {
            [&] { h.tap(kChimneyPress); h.stepSeconds(1.6); },
            [&] { spray(kChimneyTools, kChimneySprayAt); h.stepSeconds(1.1); },
            [&] { rubEach(kChimneyTools, view->chimneyFoam, 51); h.stepSeconds(1.1); },
            [&] { rubEach(kChimneyTools, view->chimneyFoam, 85); h.stepSeconds(1.1); },
            [&] { rubEach(kChimneyTools, view->chimneyDrops, 85); h.stepSeconds(1.1); },
            [&] { rub(kChimneyTools, {{pos(view->viewChimneyDirt[2]) - Vec2(0, 200), 256}}); h.stepSeconds(1.6); },
            [&] {
                // Utensils 2 and 4 are in place from the start, so only these four are carried.
                // The sprites are counted from 0 but the slots by utensil number, hence u - 1 on
                // one side and u on the other.
                for (int u : {1, 3, 5, 6}) {
                    carry(pos(view->utensils[u - 1]), view->utensilSlots[u]);
                    h.stepSeconds(0.1);
                }
                h.stepSeconds(1.0);
            },
            [&] {
                for (const pf::Sprite* d : view->dustPieces) {
                    carry(pos(d), kBin);
                    // Lets a piece finish dropping before the next is picked; a press that comes
                    // too early is refused.
                    h.stepSeconds(0.6);
                }
                h.stepSeconds(1.5);
            },
            [&] {
                for (const pf::Sprite* k : view->kitchenware) {
                    carry(pos(k), kBin);
                    h.stepSeconds(0.6);
                }
                h.stepSeconds(1.0);
            },
            [&] { h.tap(pos(view->roomFridgeDirt)); h.stepSeconds(2.6); },
            [&] {
                // Each ice piece takes two draws, dx and then dy, so these ten numbers make five
                // pieces hop straight up by 60. Scripting them keeps the run repeatable.
                Harness::scriptRandom({0, 60, 0, 60, 0, 60, 0, 60, 0, 60});
                rubEach(kFridgeTools, view->outerIce, 1);
                h.stepSeconds(1.1);
            },
            [&] { rub(kFridgeTools, {{pos(view->outerDirt), 256}}); h.stepSeconds(0.6); },
            [&] { h.tap(kFridge); h.stepSeconds(1.1); },
            [&] {
                Harness::scriptRandom({0, 60, 0, 60, 0, 60});
                rubEach(kFridgeTools, view->innerIce, 1, kInnerIceReach);
                h.stepSeconds(1.1);
            },
            [&] { rubEach(kFridgeTools, view->innerDirt, 85); h.stepSeconds(0.6); },
            [&] { h.tap(kFridge); h.stepSeconds(1.1); },
            [&] { h.tap(kStovePress); h.stepSeconds(2.6); },
            [&] { rubEach(kStoveTools, view->stovePuddles, 1, kLiquidReach); h.stepSeconds(1.6); },
            [&] { spray(kStoveTools, kStoveSprayAt); h.stepSeconds(1.6); },
            [&] { rubEach(kStoveTools, view->stoveFoam, 51); h.stepSeconds(1.6); },
            [&] { rubEach(kStoveTools, view->stoveFoam, 85); h.stepSeconds(2.6); },
            [&] { rubEach(kRoomTools, view->floorWater, 85, kMopReach); h.stepSeconds(1.1); },
            [&] { rubEach(kRoomTools, view->floorDirt, 85, kMopReach); h.stepSeconds(1.1); },
            [&] { rubEach(kRoomTools, view->roomDirt, 85); },
        };
        // The first pointer and line come two seconds in. Measuring against the clock avoids a
        // second wait when a test has already let that time pass.
        if (view->step == 1 && h.now() < 2.0)
            h.stepSeconds(2.0 - h.now());
        // The 1 is the step of the first entry. Targets within a test must rise, because play goes
        // on from view->step.
        roomplay::playSteps(plays, view->step, 1, target);
    }
};

TEST_F(KitchenTest, PlaysFromTheChoresPickToTheLevelCompletePopup)
{
    const PictureSwaps swaps;
    choresroad::pickChore(h, 3222.0f);
    ASSERT_EQ(h.sceneName(), "KitchenCleaining");
    view = h.find<KitchenCleaining>();
    // Marks how many lines came before this room, so that the comparison at the end covers the
    // kitchen's own lines only.
    const std::size_t before = spoken().size();
    EXPECT_EQ(WhichMotherChroesLevel, 6);
    EXPECT_EQ(Harness::argsOf("storeScreenName").back(), "KitchenCleaning");

    // playTo goes by the harness clock, which does not start anew with this scene, so the two
    // seconds before the first pointer are waited out here.
    h.stepSeconds(2.0);
    playTo(8);
    EXPECT_EQ(view->chimneyView->getScale(), 0.0f) << "the chimney view has closed";
    playTo(18);
    EXPECT_EQ(view->fridgeView->getScale(), 0.0f);
    EXPECT_FALSE(view->roomFridgeDirt->isVisible());
    playTo(25);
    // Checked right after the last rub and again 1.05 s later, which brackets the delay of about a
    // second.
    EXPECT_FALSE(view->panel->isCompletePopupOpened()) << "a second after the last spot";
    h.stepSeconds(1.05);
    EXPECT_TRUE(view->panel->isCompletePopupOpened());
    EXPECT_TRUE(isExitShow);
    h.stepSeconds(0.1);
    const std::vector<std::string> lines = spoken();
    // The full list is compared in order, so a line said twice or at the wrong step fails too.
    EXPECT_EQ(std::vector<std::string>(lines.begin() + static_cast<long>(before), lines.end()), kLines);
    // The message after the check is built only on failure, so the first element is not read from
    // an empty set.
    EXPECT_TRUE(swaps.resized.empty()) << *swaps.resized.begin();
    const std::vector<std::string> sounds = Harness::effectsStarted();
    for (const char* s : {"tap.mp3", "Cleaning_Spray_1.mp3", "sponge paper.mp3", "sponge rub.mp3", "iron_steam.mp3",
                          "blanket_up_down.mp3", "Dustbin_Drop.mp3", "iceBreak.mp3", "KCLiquidDrop.mp3"})
        EXPECT_GT(countOf(sounds, s), 0) << s;
    EXPECT_TRUE(parked(view->hints->hand) && parked(view->hints->arrow(1))) << "step 25 shows no pointer";

    h.stepSeconds(1.5);
    h.tap(Harness::centerOf(view->panel->completeButtons[0]));
    h.stepSeconds(0.8);
    EXPECT_EQ(h.sceneName(), "Motherlevelselect") << "back to the strip";
}

TEST_F(KitchenTest, TheFirstPointerAndLineComeTwoSecondsIn)
{
    // 1.95 s and 2.05 s lie on either side of the two second mark: nothing may show before it, and
    // both the hand and the line must be there after it.
    h.stepSeconds(1.95);
    EXPECT_TRUE(spoken().empty());
    EXPECT_TRUE(parked(view->hints->hand));
    h.stepSeconds(0.1);
    EXPECT_EQ(spoken(), std::vector<std::string>{"Tap On Chimney"});
    EXPECT_EQ(handPoint(view->hints), kChimneyPress);
    // The tapped area starts at x = 556 and is 300 wide, so x = 857 is one unit outside. The next
    // tap, at x = 557, is one unit inside the left edge.
    h.tap(556 + 300 + 1, 700);  // just right of the chimney
    EXPECT_EQ(view->step, 1);
    h.tap(557, 639);
    EXPECT_EQ(view->step, 2);
}

// Two sprays at least 2 s apart fill the 14 drops; a spray released under
// its lock goes home and waits for both its way home and the lock.
TEST_F(KitchenTest, TheSprayNeedsTwoSprayingsAndItsLockHoldsThePick)
{
    playTo(2);
    h.touchDown(kChimneyTools);
    EXPECT_TRUE(parked(view->hints->hand)) << "a dragged tool shows no pointer";
    h.touchMove(kChimneySprayAt);
    // The drops of a spraying appear from the next frame on, so without stepping frames the
    // opacities would still be those from before the spray.
    h.stepFrames(2);
    EXPECT_GT(view->chimneyDrops[6]->getOpacity(), 0);
    // Indices 0 to 6 are the first seven drops, so number 7 is the first that has to wait for the
    // second spraying.
    EXPECT_EQ(view->chimneyDrops[7]->getOpacity(), 0) << "seven drops a spray";
    h.touchMove(kChimneySprayAt + Vec2(1, 0));
    h.stepFrames(2);
    EXPECT_EQ(view->chimneyDrops[7]->getOpacity(), 0) << "no second spray under the lock";
    h.touchUp(kChimneySprayAt);
    h.stepSeconds(0.55);
    EXPECT_EQ(pos(view->chimneySpray), kChimneyTools);
    EXPECT_FALSE(parked(view->hints->hand)) << "the pointer is back 0.5 s after the release";
    h.touchDown(kChimneyTools);
    EXPECT_FALSE(view->dragFlag) << "home, but its lock runs on";
    h.touchUp(kChimneyTools);
    // With the 0.55 s before it this makes just over 2 s since the first spraying, so the lock has
    // run out and the same press is accepted.
    h.stepSeconds(1.5);
    h.touchDown(kChimneyTools);
    h.touchMove(kChimneySprayAt);
    EXPECT_EQ(view->step, 2) << "the second spraying has just begun";
    h.stepFrames(1);
    // The step is checked by a touch move, not by the passing of time: the drops are showing after
    // the frame, yet the step changes only here.
    h.touchMove(kChimneySprayAt);
    EXPECT_EQ(view->step, 3) << "a later move finds all the drops showing";
    h.touchUp(kNowhere);
    h.stepSeconds(0.6);
    EXPECT_NE(pos(view->chimneySpray), kChimneyTools) << "the tool that ended its step is not sent home";
}

// The mop and the napkin rub their dirt by 1: 255 moves, and the step ends
// on the move after, which finds the dirt clean.
TEST_F(KitchenTest, TheSlowScrubsEndOnTheMoveAfterTheDirtIsGone)
{
    playTo(6);
    h.touchDown(kChimneyTools);
    // Each move takes 1 off an opacity of 255, so the dirt is at 0 after this loop while the step
    // still stands.
    for (int k = 0; k < 255; ++k)
        h.touchMove(pos(view->viewChimneyDirt[2]) - Vec2(0, 200) + Vec2(static_cast<float>(k % 2), 0));
    EXPECT_EQ(view->viewChimneyDirt[2]->getOpacity(), 0);
    EXPECT_EQ(view->step, 6) << "the last rubbing move does not end it";
    // The finger is nowhere near the dirt, and the step ends all the same. It also ends the drag,
    // although the finger has not been lifted yet.
    h.touchMove(kNowhere);
    EXPECT_EQ(view->step, 7);
    EXPECT_FALSE(view->dragFlag);
    h.touchUp(kNowhere);
}

// In step 8 a piece already in the bin can be picked again: it drops in once
// more and nothing counts twice. A piece let go early keeps its raised z.
TEST_F(KitchenTest, ABinnedPieceDropsInAgainAndCountsOnce)
{
    playTo(8);
    pf::Sprite* first = view->dustPieces[0];
    // Let go far from the bin, so the piece returns to its place; the raised order of 10 is still
    // on it at this moment.
    carry(pos(first), {300, 500});
    EXPECT_EQ(first->getLocalZOrder(), 10);
    h.touchDown(pos(view->dustPieces[1]));
    EXPECT_FALSE(view->dragFlag) << "no other pick while the first piece goes home";
    h.touchUp(kNowhere);
    h.stepSeconds(0.55);
    // 0 means that no piece is held. It is back to that once the way home, 0.5 s, is over, and
    // picks are then possible again.
    EXPECT_EQ(view->heldItem, 0);
    carry(pos(first), kBin);
    EXPECT_EQ(first->getTag(), KitchenCleaining::kDoneTag);
    h.stepSeconds(1.1);
    EXPECT_EQ(first->getLocalZOrder(), 1) << "behind the bin's front";
    // Picks the same piece out of the bin and lets it go slightly higher, so that it drops in a
    // second time.
    carry(pos(first), kBin + Vec2(0, 10));
    h.stepSeconds(1.1);
    EXPECT_EQ(countOf(Harness::effectsStarted(), "Dustbin_Drop.mp3"), 2);
    for (std::size_t i = 1; i < view->dustPieces.size(); ++i) {
        // Tested before each remaining piece. If the repeated drop had counted as another piece,
        // the step would already be 9 when the last one is still lying outside.
        EXPECT_EQ(view->step, 8);
        carry(pos(view->dustPieces[i]), kBin);
        h.stepSeconds(0.6);
    }
    EXPECT_EQ(view->step, 9);
}

// The utensils used to be taken while the chimney view still shrank over
// them, and a dust piece dropped on the bin as it slid in landed where the
// bin had been, off the screen.
TEST_F(KitchenTest, TheRoomWaitsForItsViewAndItsBin)
{
    playTo(6);
    rub(kChimneyTools, {{pos(view->viewChimneyDirt[2]) - Vec2(0, 200), 256}});
    ASSERT_EQ(view->step, 7);
    h.stepSeconds(0.8);  // the chimney view shrinks over the room
    // Empties the record of sounds, so that the tap sound of earlier picks is not counted below.
    // That sound marks a pick, so a count of 0 shows that the press was refused.
    pf::Audio::get().clearCalls();
    carry(pos(view->utensils[0]), view->utensilSlots[1]);
    EXPECT_NE(view->utensils[0]->getTag(), KitchenCleaining::kDoneTag);
    EXPECT_EQ(countOf(Harness::effectsStarted(), "tap.mp3"), 0) << "nothing was picked";
    h.stepSeconds(0.8);
    ASSERT_EQ(view->chimneyView->getScale(), 0.0f);
    for (int u : {1, 3, 5, 6}) {
        // The same utensil that was refused a moment ago is accepted now that the view has shrunk
        // to 0; nothing else about the carry has changed.
        carry(pos(view->utensils[u - 1]), view->utensilSlots[u]);
        h.stepSeconds(0.1);
    }
    ASSERT_EQ(view->step, 8);

    h.stepSeconds(0.5);  // the bin slides in now
    pf::Sprite* piece = view->dustPieces[0];
    h.touchDown(pos(piece));
    ASSERT_TRUE(view->dragFlag);
    // Aims at where the bin is at this instant, not at its final place, so the piece does lie over
    // it. The refusal is due to the bin still moving.
    h.touchMove(pos(view->bins[0]));
    EXPECT_NE(piece->getTag(), KitchenCleaining::kDoneTag) << "the bin on its way takes nothing";
    h.stepSeconds(0.6);
    // The piece stayed in the hand throughout. Once the bin has stopped, a further move is enough
    // to drop it in, even before the release.
    h.touchMove(kBin);
    EXPECT_EQ(piece->getTag(), KitchenCleaining::kDoneTag);
    h.touchUp(kBin);
    h.stepSeconds(1.1);
    EXPECT_EQ(pos(piece), kBin) << "the piece lies in the bin";
}

TEST_F(KitchenTest, TheUtensilsAlreadyPlacedNeedNothing)
{
    playTo(7);
    // These four are the ones still to be placed and show an arrow each; 2 and 4 lie in their
    // slots from the start and show none.
    for (int u : {1, 3, 5, 6})
        EXPECT_FALSE(parked(view->hints->arrow(u))) << u;
    EXPECT_TRUE(parked(view->hints->arrow(2)));
    EXPECT_TRUE(parked(view->hints->arrow(4)));
    h.touchDown(pos(view->utensils[1]));
    EXPECT_FALSE(view->dragFlag) << "a placed utensil is not picked";
    h.touchUp(kNowhere);
    h.touchDown(pos(view->utensils[0]));
    h.stepFrames(1);
    // Arrow 15 marks the target slot of the utensil in the hand, while arrows 1 to 6 belong to the
    // utensils themselves. A small distance is allowed instead of an exact match.
    EXPECT_LT((view->hints->arrow(15)->getPosition() - view->utensilSlots[1]).length(), 2.0f) << "over the held one's slot";
    // A utensil is placed as soon as it is moved over its slot; the tag is set while the finger is
    // still down.
    h.touchMove(view->utensilSlots[1]);
    EXPECT_EQ(view->utensils[0]->getTag(), KitchenCleaining::kDoneTag);
    EXPECT_TRUE(parked(view->hints->arrow(1)));
    h.touchUp(view->utensilSlots[1]);
}

// An ice piece hops by the two draws (dx first), then falls and fades even
// once its step has ended.
TEST_F(KitchenTest, IcePiecesHopByTheDrawsAndKeepFalling)
{
    playTo(11);
    // Two draws for the first piece alone, since its path is the only one measured: 20 to the left
    // and 80 up.
    Harness::scriptRandom({-20, 80});
    pf::Sprite* ice = view->outerIce[0];
    const Vec2 from = pos(ice);
    h.touchDown(kFridgeTools);
    h.touchMove(from);
    EXPECT_EQ(ice->getTag(), KitchenCleaining::kDoneTag);
    h.stepSeconds(0.5);
    EXPECT_NEAR(pos(ice).x, from.x - 20, 0.01);
    EXPECT_NEAR(pos(ice).y, from.y + 80, 0.01);
    // The tool goes back to where the piece was first hit. Its tag is set by now, so no second
    // sound may start.
    h.touchMove(from);
    EXPECT_EQ(countOf(Harness::effectsStarted(), "iceBreak.mp3"), 1) << "a piece is knocked off once";
    for (int i = 1; i < KitchenCleaining::kOuterIce; ++i)
        h.touchMove(pos(view->outerIce[i]));
    EXPECT_EQ(view->step, 12);
    h.touchUp(kNowhere);
    h.stepSeconds(1.0);
    // The hop ends 80 above the start and the fall is 900, so the piece finishes 820 below where
    // it began, though step 11 ended while it was on its way.
    EXPECT_NEAR(pos(ice).y, from.y + 80 - 900, 0.01);
    EXPECT_EQ(ice->getOpacity(), 0);
}

// The fridge opens and closes by a tap on the open door's box, hidden while
// the fridge is shut; the inside shows only while it is open.
TEST_F(KitchenTest, TheFridgeDoorIsTheOpenDoorsBox)
{
    playTo(13);
    EXPECT_FALSE(view->openTop->isVisible());
    // The open door is invisible at this point, yet its box is what the tap is tested against, so
    // this point answers although it lies outside the closed fridge.
    h.tap(1100, 420);  // inside the open door's box, outside the closed fridge
    EXPECT_EQ(view->step, 14);
    h.stepSeconds(1.1);
    for (const pf::Sprite* n : {view->openTop, view->openBottom, view->fridgeItems, view->innerDirt[0], view->innerIce[2]})
        EXPECT_TRUE(n->isVisible());
    playTo(16);
    h.tap(kFridge);
    EXPECT_EQ(view->step, 17);
    // The door and the inside are hidden at once with the tap, without waiting for the fridge to
    // close.
    EXPECT_FALSE(view->openTop->isVisible());
    EXPECT_FALSE(view->innerDirt[1]->isVisible());
}

// The door's box takes in the stove's rectangle, and the hand that shows
// where to shut the door presses inside both: a quick second tap there once
// the door has shut used to be taken as the tap on the stove, so the step
// after it came without its own.
TEST_F(KitchenTest, ASecondTapOnTheDoorIsNoTapOnTheStove)
{
    playTo(16);
    h.tap(kFridge);
    EXPECT_EQ(view->step, 17);
    // The taps come at 0, 0.15 and 0.35 s after the door shuts, and the first one to be accepted
    // comes at 1.05 s, once the line of step 17 has been spoken.
    h.stepSeconds(0.15);
    h.tap(kFridge);
    h.stepSeconds(0.2);
    h.tap(kStovePress);
    EXPECT_EQ(view->step, 17) << "the open fridge still covers the stove";
    h.stepSeconds(0.7);
    EXPECT_EQ(spoken().back(), "Let's clean the stove");
    h.tap(kStovePress);
    EXPECT_EQ(view->step, 18) << "the stove answers once the fridge has begun to close";
}

TEST_F(KitchenTest, EachInnerDirtBurstsOnceAsItComesClean)
{
    playTo(15);
    h.touchDown(kFridgeTools);
    for (int k = 0; k < 85; ++k)
        h.touchMove(pos(view->innerDirt[0]));
    EXPECT_EQ(view->innerDirt[0]->getTag(), KitchenCleaining::kDoneTag);
    // Taken after the burst of the first dirt, so the next move must add no sound of any kind to
    // the record.
    const std::size_t bursts = Harness::effectsStarted().size();
    h.touchMove(pos(view->innerDirt[0]));
    EXPECT_EQ(Harness::effectsStarted().size(), bursts) << "no second burst";
    for (int k = 0; k < 85; ++k)
        h.touchMove(pos(view->innerDirt[1]));
    // The step ends with the second dirt, so the extra move on the clean first one was not counted
    // as another.
    EXPECT_EQ(view->step, 16);
    h.touchUp(kNowhere);
}

TEST_F(KitchenTest, TheFloorStepSpeaksOnceTheStoveHasClosedAndTheMopArrived)
{
    playTo(21);
    h.touchDown(kStoveTools);
    for (const pf::Sprite* foam : view->stoveFoam)
        for (int k = 0; k < 85 && view->step == 21; ++k)
            h.touchMove(pos(foam));
    ASSERT_EQ(view->step, 22);
    // At 2.55 s the view is gone and the mop has arrived, but the old line is still the last one
    // spoken; the new one must come within the next 0.1 s.
    h.stepSeconds(2.55);
    EXPECT_EQ(spoken().back(), "Clean the stove");
    EXPECT_EQ(view->stoveView->getScale(), 0.0f);
    EXPECT_EQ(pos(view->floorLiquidMop), kRoomTools);
    h.stepSeconds(0.1);
    EXPECT_EQ(spoken().back(), "Clean the floor liquid");
}

TEST_F(KitchenTest, RubSoundsComeInBurstsAndTheClothIsSilent)
{
    playTo(3);
    h.touchDown(kChimneyTools);
    for (int k = 0; k < 30; ++k)
        h.touchMove(pos(view->chimneyFoam[0]) + Vec2(static_cast<float>(k % 2), 0));
    EXPECT_EQ(countOf(Harness::effectsStarted(), "sponge paper.mp3"), 1) << "half a second of rubbing";
    // The tool stays in the hand during this pause, so the second sound shows that a burst running
    // out is enough, without a new press.
    h.stepSeconds(0.6);
    h.touchMove(pos(view->chimneyFoam[0]));
    EXPECT_EQ(countOf(Harness::effectsStarted(), "sponge paper.mp3"), 2);
    h.touchUp(kNowhere);
    h.stepSeconds(0.6);

    // Some foam is already partly rubbed, which does no harm: playTo resumes at step 3 and gives
    // each spot its full number of moves.
    playTo(24);
    const std::size_t before = Harness::effectsStarted().size();
    h.touchDown(kRoomTools);
    for (int k = 0; k < 40; ++k)
        h.touchMove(pos(view->roomDirt[0]));
    h.touchUp(kNowhere);
    const std::vector<std::string> after = Harness::effectsStarted();
    // The tap sound comes from picking up the cloth. It must be the only entry, so the forty rubs
    // added none.
    EXPECT_EQ(std::vector<std::string>(after.begin() + static_cast<long>(before), after.end()),
              std::vector<std::string>{"tap.mp3"});
}

TEST_F(KitchenTest, TheBackKeyAndACoverChangeNothing)
{
    h.stepSeconds(2.1);
    h.back();
    EXPECT_EQ(h.sceneName(), "KitchenCleaining");
    isExitShow = true;
    h.tap(kChimneyPress);
    EXPECT_EQ(view->step, 1);
    isExitShow = false;
    h.tap(kChimneyPress);
    EXPECT_EQ(view->step, 2);
    // Pressed right after the tap, while the view is opening and the spray is still to come. The
    // 1.6 s that follow are the usual wait of step 1, so the back key must not delay or cancel
    // either.
    h.back();
    h.stepSeconds(1.6);
    EXPECT_EQ(spoken().back(), "Use Spray") << "the voice and the tool come after a back key";
    EXPECT_EQ(pos(view->chimneySpray), kChimneyTools);
}

} // namespace
