/*
 * Plays a room-cleaning scene through a test harness with taps, drags and rubs at fixed screen
 * points, then checks what the scene shows, says and sounds after timed waits. `playTo` carries
 * the room from its current step to a wanted one with one stored gesture routine per step, so a
 * test can begin where its subject lies. The state they share is `view`, the live scene, whose
 * node positions the routines read as they run. Steps are only played forward, and the waits
 * between gestures must cover the scene's animations, since a tool still travelling cannot be
 * picked up again.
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
#include "rooms/MotherRoomCleaning.h"
#include "tests/rooms/ChoresRoad.h"
#include "tests/rooms/RubStrokes.h"
#include "tests/support/PictureSwaps.h"
#include "tests/support/SceneTest.h"

using harness::Harness;
using pf::Vec2;

namespace {

// Releases go here, more than 300 units from each tool home below, so letting go does not happen
// on top of a tool.
constexpr Vec2 kNowhere{1300, 740};
constexpr Vec2 kFrame{636, 618};
constexpr Vec2 kPillow{641, 422};
constexpr Vec2 kLamp{232, 424};
constexpr Vec2 kSprayHome{1187, 348};
constexpr Vec2 kNapkinHome{1189, 342};
constexpr Vec2 kGlueHome{1204, 337};
constexpr Vec2 kPieceArrives{141, 331};
constexpr Vec2 kCottonToolHome{1217, 287};
constexpr Vec2 kNeedleHome{1181, 220};
constexpr Vec2 kLampClothHome{1243, 402};
constexpr Vec2 kSprayReach{100, -140};  // from a spot back to the finger
constexpr Vec2 kCutterReach{150, 100};
constexpr Vec2 kNeedleReach{-200, -40};
// Indexed by tool together with `kReach`; tool 0 serves step 11 and tool 5 serves step 16, so the
// two arrays must keep the same order. The finger goes to spot plus reach: with tool 1's reach of
// (-100, 60), a spot at (500, 300) is rubbed from (400, 360).
constexpr Vec2 kRest[] = {{1132, 338}, {1181, 366}, {1165, 252}, {1172, 268}, {1169, 325}, {1171, 275}};
constexpr Vec2 kReach[] = {{150, -70}, {-100, 60}, {150, -40}, {0, 0}, {0, -160}, {70, -60}};

// One line per step, 0 to 16, in spoken order. The painting line stands twice because the two
// loose pieces are separate steps, 4 and 5, and "clean the dirt" belongs to both the lamp (10) and
// the last cupboard (16).
const std::vector<std::string> kLines = {
    "tap on frame", "spray on frame", "clean with napkin", "apply glue", "stick the painting", "stick the painting",
    "tap on pillow", "remove all cotton", "suture it", "tap on lamp", "clean the dirt", "remove the webs",
    "clean floor dirt", "clean the bed", "clean the wall dirt", "clean the blue cupboard", "clean the dirt",
};

struct MotherRoomTest : SceneTest<MotherRoomCleaning> {
    static Vec2 pos(const pf::Node* n) { return n->getPosition(); }

    void rub(Vec2 pick, const roomplay::Path& spots) { roomplay::rub(h, pick, spots); }
    // Rubs with one of the six room tools, giving each spot `moves` touches from that tool's
    // reach, then waits `after` seconds for the scene to settle. Pass 0.0 when the test itself has
    // to measure the time since the last touch.
    template <class Spots>
    void roomRub(int tool, const Spots& spots, int moves, double after = 2.4)
    {
        rub(kRest[tool], roomplay::over(spots, moves, kReach[tool]));
        h.stepSeconds(after);
    }
    // A single move takes the finger straight from start to end, so no spot lying between them is
    // touched on the way.
    void stroke(Vec2 from, Vec2 to) { h.drag({from, to}, 1); }
    // All the spots are sprayed in one held touch: the bottle is picked once, each move lands it
    // on the next spot, and the release comes after the last.
    void sprayAll()
    {
        h.touchDown(kSprayHome);
        for (const pf::Sprite* spot : view->spraySpots)
            h.touchMove(pos(spot) + kSprayReach);
        h.touchUp(kNowhere);
    }

    // Entry k of `plays` takes the room from step k to k + 1, so the order of the list is the
    // order of the steps. There is no entry for step 16, because finishing it opens the pop-up and
    // leaves the step as it is. Later calls go on from `view->step`: `playTo(6)` and then
    // `playTo(11)` plays entries 6 to 10. The lambdas capture by reference and look up positions
    // only when run, so they follow a `view` assigned later.
    void playTo(int target)
    {
        const std::vector<std::function<void()>> plays = {
            [&] { h.tap(kFrame); h.stepSeconds(1.6); },
            [&] { sprayAll(); h.stepSeconds(1.9); },
            [&] { rub(kNapkinHome, {{pos(view->frameViewStain), 64}}); h.stepSeconds(1.9); },
            [&] {
                stroke(kGlueHome, pos(view->glueSpots[0]));
                // The glue has to be home before the second stroke can pick it up; at 3.1 seconds
                // it is still on its way.
                h.stepSeconds(3.7);
                stroke(kGlueHome, pos(view->glueSpots[1]));
                h.stepSeconds(4.7);
            },
            [&] { stroke(kPieceArrives, pos(view->frameSlots[0])); h.stepSeconds(1.3); },
            [&] { stroke(kPieceArrives, pos(view->frameSlots[2])); h.stepSeconds(1.6); },
            [&] { h.tap(kPillow); h.stepSeconds(1.6); },
            [&] {
                for (const pf::Sprite* c : view->cottonPieces) {
                    stroke(kCottonToolHome, pos(c) + kCutterReach);
                    // Each piece needs its own full trip of the cutter. A shorter wait would make
                    // the next stroke start on an empty home, and that piece would stay in.
                    h.stepSeconds(2.4);
                }
                h.stepSeconds(1.0);
            },
            [&] {
                for (const pf::Sprite* s : view->stitches) {
                    stroke(kNeedleHome, pos(s) + kNeedleReach);
                    h.stepSeconds(1.6);
                }
                h.stepSeconds(0.1);
            },
            [&] { h.tap(kLamp); h.stepSeconds(1.6); },
            [&] { rub(kLampClothHome, {{pos(view->lampStain), 128}}); h.stepSeconds(2.6); },
            [&] { roomRub(0, view->cobwebs, 51, 1.4); },
            [&] { roomRub(1, std::vector<pf::Sprite*>{view->floorStain}, 255); },
            [&] { roomRub(2, std::vector<pf::Sprite*>{view->bedStain}, 128); },
            [&] { roomRub(3, view->wallStains, 128); },
            [&] { roomRub(4, std::vector<pf::Sprite*>{view->blueCupboard}, 51); },
        };
        // A room that has just started gets 0.6 seconds before its first gesture. When the harness
        // clock is already past that, as after a walk through earlier scenes, nothing is added.
        if (view->step == 0 && h.now() < 0.6)
            h.stepSeconds(0.6);
        roomplay::playSteps(plays, view->step, 0, target);
    }
};

TEST_F(MotherRoomTest, PlaysFromTheChoresPickToTheLevelCompletePopup)
{
    // Has to exist before the first picture changes, as its `resized` list is read at the end of
    // the play.
    const PictureSwaps swaps;
    choresroad::pickChore(h, 1779.0f, 3.4);
    ASSERT_EQ(h.sceneName(), "MotherRoomCleaning");
    // The room was reached through the chores road, so `view` must be pointed at the scene now
    // running before `playTo` or the other helpers use it.
    view = h.find<MotherRoomCleaning>();
    // Marks where the room's own lines begin, leaving out those spoken on the chores road. It must
    // be taken before "tap on frame" is spoken, or the comparison with `kLines` would lack its
    // first entry.
    const std::size_t before = spoken().size();
    EXPECT_EQ(WhichMotherChroesLevel, 3);
    EXPECT_EQ(Harness::argsOf("storeScreenName").back(), "MotherRoomCleaning");

    playTo(6);
    EXPECT_EQ(Harness::pictureOf(view->pictureFrame), "MRC_Frame2.png");
    EXPECT_FALSE(view->frameStain->isVisible());
    EXPECT_EQ(view->frameView->getScale(), 0.0f);
    playTo(11);
    EXPECT_FALSE(view->pillowStain->isVisible());
    EXPECT_EQ(Harness::pictureOf(view->lamp), "MRC_Lamp2.png");
    playTo(16);
    // No wait after the rub, so the pop-up can be timed from the last touch: still closed at 0.95
    // seconds, open at 1.05.
    roomRub(5, std::vector<pf::Sprite*>{view->cupboard}, 51, 0.0);
    EXPECT_EQ(view->cupboard->getOpacity(), 0);
    h.stepSeconds(0.95);
    EXPECT_FALSE(view->panel->isCompletePopupOpened());
    h.stepSeconds(0.1);
    EXPECT_TRUE(view->panel->isCompletePopupOpened()) << "a second after the last rub";
    EXPECT_EQ(view->step, 16) << "the step stays";
    const std::vector<std::string> lines = spoken();
    EXPECT_EQ(std::vector<std::string>(lines.begin() + static_cast<long>(before), lines.end()), kLines);
    const std::vector<std::string> sounds = Harness::effectsStarted();
    for (const char* s : {"1_spray.mp3", "napkin.mp3", "glue.mp3", "put.mp3", "use_scissors.mp3", "needle-sound.mp3",
                          "spider-cleaning.mp3", "vacuum.mp3", "Handy Vacuum Cleaner.mp3", "wallSocket_spin.mp3",
                          "LRC_tool3_brush.mp3"})
        EXPECT_GT(countOf(sounds, s), 0) << s;
    // The message is only evaluated when the check fails, so `begin()` is not dereferenced on an
    // empty list.
    EXPECT_TRUE(swaps.resized.empty()) << *swaps.resized.begin();

    h.stepSeconds(1.6);
    h.tap(Harness::centerOf(view->panel->completeButtons[1]));
    h.stepSeconds(0.3);
    EXPECT_EQ(h.sceneName(), "MotherRoomCleaning") << "played again";
    // The replay builds a new scene, so it has to be looked up again; the old `view` is only
    // compared as a pointer from here on.
    MotherRoomCleaning* again = h.find<MotherRoomCleaning>();
    EXPECT_NE(again, view);
    EXPECT_EQ(again->step, 0);
    EXPECT_EQ(again->sprayCount + again->cottonCount + again->webCount + again->wallCount, 0);
}

// A second tap while a view opens used to advance the step twice, and the
// next tool never slid in.
TEST_F(MotherRoomTest, ASecondTapWhileAViewOpensDoesNotMoveTheStepTwice)
{
    struct Case {
        int step;
        Vec2 tap;
        std::function<const pf::Node*(const MotherRoomCleaning*)> tool;
        Vec2 at;
    };
    // Ordered by rising step, because one room serves all three cases and `playTo` only moves it
    // forward.
    const Case cases[] = {
        {0, kFrame, [](const MotherRoomCleaning* v) { return v->spray; }, kSprayHome},
        {6, kPillow, [](const MotherRoomCleaning* v) { return v->cottonTool; }, kCottonToolHome},
        {9, kLamp, [](const MotherRoomCleaning* v) { return v->lampCloth; }, kLampClothHome},
    };
    for (const Case& c : cases) {
        playTo(c.step);
        h.tap(c.tap);
        // The three waits add up to 1.6 seconds, the same time `playTo` allows after a single tap.
        // The tool must therefore arrive on schedule, with the extra taps neither delaying it nor
        // sending it away.
        h.stepSeconds(0.8);
        h.tap(c.tap);
        h.stepSeconds(0.1);
        h.tap(c.tap);
        h.stepSeconds(0.7);
        EXPECT_EQ(view->step, c.step + 1) << "from step " << c.step;
        EXPECT_EQ(pos(c.tool(view)), c.at) << "from step " << c.step;
    }
}

TEST_F(MotherRoomTest, ThePillowTapMakesNoSoundAndSetsNoBusyMarker)
{
    playTo(6);
    // Earlier steps may already have played this sound, so the count is compared before and after
    // the tap instead of with zero.
    const int taps = countOf(Harness::effectsStarted(), "tap.mp3");
    h.tap(kPillow);
    EXPECT_EQ(countOf(Harness::effectsStarted(), "tap.mp3"), taps);
    // The busy marker is an action running on the background, so a count of zero means that none
    // was set.
    EXPECT_EQ(view->background->getNumberOfRunningActions(), 0u);
    EXPECT_TRUE(parked(view->hint->arrow(1)));
}

// A spray spot counts once; the napkin wipes the spots it touches, and the
// stain's end wipes the rest.
TEST_F(MotherRoomTest, SpraySpotsCountOnceAndTheNapkinTakesThemAll)
{
    playTo(1);
    h.touchDown(kSprayHome);
    for (int k = 0; k < 3; ++k)
        h.touchMove(pos(view->spraySpots[0]) + kSprayReach);
    EXPECT_EQ(view->sprayCount, 1);
    // Stops one short of the last spot: spot 0 plus spots 1 to 18 make 19, and the step's work is
    // not yet complete. Spot 19 then brings the count to 20.
    for (int i = 1; i < MotherRoomCleaning::kSpraySpots - 1; ++i)
        h.touchMove(pos(view->spraySpots[i]) + kSprayReach);
    EXPECT_EQ(view->step, 1);
    h.touchMove(pos(view->spraySpots[19]) + kSprayReach);
    EXPECT_EQ(view->sprayCount, 20) << "exactly 20";
    h.touchUp(kNowhere);
    h.stepSeconds(1.9);
    ASSERT_EQ(view->step, 2);

    h.touchDown(kNapkinHome);
    h.touchMove(pos(view->spraySpots[4]));
    EXPECT_EQ(view->spraySpots[4]->getOpacity(), 0);
    EXPECT_EQ(view->spraySpots[0]->getOpacity(), 255);
    // The move onto spray spot 4 already counted as a rub of the stain, so 62 more make 63, one
    // short of the end.
    for (int k = 0; k < 62; ++k)
        h.touchMove(pos(view->frameViewStain) + Vec2(static_cast<float>(k % 2), 0));
    EXPECT_EQ(view->step, 2) << "63 moves on the stain";
    h.touchMove(pos(view->frameViewStain));
    EXPECT_EQ(view->frameViewStain->getOpacity(), 0) << "the 64th";
    for (const pf::Sprite* spot : view->spraySpots)
        EXPECT_EQ(spot->getOpacity(), 0);
    h.touchUp(kNowhere);
}

// Both glue spots come before the first piece; a glued spot is not taken
// again, and the glue answers again only once it is home.
TEST_F(MotherRoomTest, TheGlueRunsItsWayAndEachSpotTakesItOnce)
{
    playTo(3);
    stroke(kGlueHome, pos(view->glueSpots[0]));
    // The tag is what marks a spot as glued: 1 here, while the untouched second spot still reads 0
    // further down.
    EXPECT_EQ(view->glueSpots[0]->getTag(), 1);
    EXPECT_TRUE(parked(view->hint->arrow(1)));
    h.stepSeconds(3.1);
    h.touchDown(pos(view->glue));
    EXPECT_FALSE(view->frame.dragging) << "still on its way home";
    h.touchUp(kNowhere);
    h.stepSeconds(0.6);
    EXPECT_EQ(pos(view->glue), kGlueHome);
    stroke(kGlueHome, pos(view->glueSpots[0]));
    EXPECT_FALSE(view->frame.dragging);
    EXPECT_EQ(view->glueSpots[1]->getTag(), 0);
    EXPECT_EQ(countOf(Harness::effectsStarted(), "glue.mp3"), 1);
    h.stepSeconds(1.1);
    EXPECT_EQ(pos(view->glue), kGlueHome) << "a glued spot takes nothing";
    EXPECT_EQ(pos(view->loosePiece1), view->frame.parkedLeft({141, 331})) << "the piece waits for both spots";
    stroke(kGlueHome, pos(view->glueSpots[1]));
    h.stepSeconds(4.7);
    EXPECT_EQ(view->step, 4);
    EXPECT_EQ(pos(view->loosePiece1), kPieceArrives);
    EXPECT_GT(pos(view->glue).x, 1366.0f) << "the glue has left";
}

TEST_F(MotherRoomTest, APieceFitsOnlyItsOwnGapAndOnlyOnce)
{
    playTo(4);
    // The first piece belongs in gap 0 and the second in gap 2, so this drop must be refused and
    // the piece must travel back to where it arrived.
    stroke(kPieceArrives, pos(view->frameSlots[2]));
    EXPECT_EQ(view->loosePiece1->getOpacity(), 255) << "the wrong gap";
    h.stepSeconds(1.1);
    EXPECT_EQ(pos(view->loosePiece1), kPieceArrives);
    stroke(kPieceArrives, pos(view->frameSlots[0]));
    // The slight drop from 255 to 250 shows that the gap took the piece; the refused drop above
    // left it at 255.
    EXPECT_EQ(view->loosePiece1->getOpacity(), 250);
    h.stepSeconds(0.3);
    EXPECT_TRUE(view->frameSlots[0]->isVisible());
    EXPECT_TRUE(view->frameSlots[1]->isVisible()) << "the middle piece was there from the start";
    h.stepSeconds(1.0);
    EXPECT_EQ(view->step, 5);
}

// The cutter runs to each piece and back; under the one-touch rule it is
// not picked again before it is home.
TEST_F(MotherRoomTest, TheCutterIsPickedAgainOnlyWhenHome)
{
    playTo(7);
    stroke(kCottonToolHome, pos(view->cottonPieces[0]) + kCutterReach);
    EXPECT_EQ(view->cottonPieces[0]->getTag(), 1);
    EXPECT_EQ(view->cottonCount, 1);
    h.stepSeconds(1.0);
    h.touchDown(pos(view->cottonTool));
    EXPECT_FALSE(view->frame.dragging) << "it is still cutting";
    h.touchUp(kNowhere);
    h.stepSeconds(1.4);
    EXPECT_EQ(pos(view->cottonTool), kCottonToolHome);
    h.touchDown(kCottonToolHome);
    EXPECT_TRUE(view->frame.dragging);
    h.touchMove(pos(view->cottonPieces[0]) + kCutterReach);
    // A successful cut takes the tool out of the finger's hold while it runs by itself, so a drag
    // that goes on shows that no second cut began.
    EXPECT_TRUE(view->frame.dragging) << "a piece already out is not cut again";
    h.touchUp(kNowhere);
    EXPECT_EQ(view->cottonCount, 1);
    h.stepSeconds(1.5);
    EXPECT_FALSE(view->cottonPieces[0]->isVisible()) << "it has fallen away";
}

TEST_F(MotherRoomTest, RubCountsFollowTheOpacitySteps)
{
    struct Case {
        int step;
        std::function<pf::Sprite*(MotherRoomCleaning*)> spot;
        Vec2 tool;
        Vec2 reach;
        int moves;
    };
    // The counts follow from how much opacity a touch removes, starting at 255. A loss of 5 needs
    // 51 touches, 1 needs 255, and 2 needs 128, since 127 touches still leave 1.
    const Case cases[] = {
        {10, [](MotherRoomCleaning* v) { return v->lampStain; }, kLampClothHome, {0, 0}, 128},
        {11, [](MotherRoomCleaning* v) { return v->cobwebs[0]; }, kRest[0], kReach[0], 51},
        {12, [](MotherRoomCleaning* v) { return v->floorStain; }, kRest[1], kReach[1], 255},
        {13, [](MotherRoomCleaning* v) { return v->bedStain; }, kRest[2], kReach[2], 128},
        {14, [](MotherRoomCleaning* v) { return v->wallStains[0]; }, kRest[3], kReach[3], 128},
        {15, [](MotherRoomCleaning* v) { return v->blueCupboard; }, kRest[4], kReach[4], 51},
    };
    for (const Case& c : cases) {
        playTo(c.step);
        pf::Sprite* spot = c.spot(view);
        h.touchDown(c.tool);
        for (int k = 0; k < c.moves - 1; ++k)
            h.touchMove(pos(spot) + c.reach + Vec2(static_cast<float>(k % 2), 0));
        EXPECT_GT(spot->getOpacity(), 0) << "step " << c.step << ": not yet";
        h.touchMove(pos(spot) + c.reach);
        EXPECT_EQ(spot->getOpacity(), 0) << "step " << c.step;
        h.touchUp(kNowhere);
        h.stepSeconds(1.1);
        // Where the step has more spots than the one rubbed here, as with the cobwebs and wall
        // stains, it has not moved on yet; `playTo` cleans the rest so the next case can start.
        if (view->step == c.step)
            playTo(c.step + 1);
    }
}

// The back key silences but drops nothing: the pointer after a release
// still comes, the rub sound starts again, and a tool sliding in still
// moves the step on.
TEST_F(MotherRoomTest, TheBackKeySilencesButLeavesNothingUndone)
{
    playTo(10);
    const int napkinSounds = countOf(Harness::effectsStarted(), "napkin.mp3");
    h.touchDown(kLampClothHome);
    h.touchMove(pos(view->lampStain));
    ASSERT_TRUE(view->frame.soundFlag);
    h.back();
    EXPECT_TRUE(pf::Audio::get().activeEffects().empty());
    EXPECT_FALSE(view->frame.soundFlag) << "not stuck until the next release";
    h.touchMove(pos(view->lampStain));
    // Two starts are expected: one from the first move, and one from this move after the back key
    // cut the sound. Had `soundFlag` stayed set, the second would be missing.
    EXPECT_EQ(countOf(Harness::effectsStarted(), "napkin.mp3"), napkinSounds + 2);
    h.touchUp(kNowhere);
    h.back();
    h.stepSeconds(1.1);
    EXPECT_FALSE(parked(view->hint->hand)) << "the pointer after the release still comes";

    rub(kLampClothHome, {{pos(view->lampStain), 128}});
    // Pressed after the stain is gone but before the next tool has arrived, so the pending slide
    // and step change must survive it.
    h.back();
    h.stepSeconds(3.1);
    EXPECT_EQ(view->step, 11);
    EXPECT_EQ(pos(view->tools[0]), kRest[0]);
    EXPECT_EQ(spoken().back(), "remove the webs");
}

TEST_F(MotherRoomTest, AReleaseKeepsTheProgressAndSpeaksNothingAgain)
{
    playTo(14);
    h.touchDown(kRest[3]);
    for (int k = 0; k < 10; ++k)
        h.touchMove(pos(view->wallStains[0]));
    h.touchUp(kNowhere);
    // Ten touches at 2 each take 20 from 255, and the release does not give them back.
    EXPECT_EQ(view->wallStains[0]->getOpacity(), 235);
    EXPECT_TRUE(parked(view->hint->arrow(1)));
    // At 0.55 seconds the brush is already home, so the refused pick below can only come from the
    // busy marker, not from the tool's position.
    h.stepSeconds(0.55);
    EXPECT_EQ(pos(view->tools[3]), kRest[3]);
    EXPECT_FALSE(parked(view->hint->arrow(1)));
    h.touchDown(kRest[3]);
    EXPECT_FALSE(view->frame.dragging) << "the busy marker holds a second";
    h.touchUp(kNowhere);
    // Takes the time since the release to 1.05 seconds, past the busy marker. Without this wait
    // the last pick would be refused by the marker, and the pop-up rule would go untested.
    h.stepSeconds(0.5);
    EXPECT_EQ(countOf(spoken(), "clean the wall dirt"), 1);
    isExitShow = true;
    h.touchDown(kRest[3]);
    EXPECT_FALSE(view->frame.dragging) << "nothing answers under a pop-up";
    h.touchUp(kNowhere);
}

} // namespace
