/*
 * Plays the kids' room chore through the test harness with presses, moves and releases, and checks
 * the scene's counters, opacities, positions, sounds and spoken lines. The fixture has a helper
 * for each step of the chore, and playTo runs them from the scene's current step up to a target,
 * so a test can call it again to go further on the same scene. The waits after the touches are
 * part of the play: a busy marker refuses picks for a while, and tools, bins and views take time
 * to arrive. Tests that measure such a delay bracket it with one check shortly before the moment
 * and one shortly after.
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
#include "platform/Actions.h"
#include "platform/Audio.h"
#include "platform/ParticleSystem.h"
#include "platform/Sprite.h"
#include "rooms/KidsRoomCleaning.h"
#include "tests/rooms/ChoresRoad.h"
#include "tests/rooms/RubStrokes.h"
#include "tests/support/PictureSwaps.h"
#include "tests/support/SceneTest.h"

using harness::Harness;
using pf::Vec2;

namespace {

// A release point far from the tool homes and drop places below, so letting go here ends a drag
// without putting an item away.
constexpr Vec2 kNowhere{1300, 740};

constexpr Vec2 kWindowPress{667, 636};
constexpr Vec2 kPullerPress{1201, 467};
constexpr Vec2 kColorsPress{955, 253};
constexpr Vec2 kBed{667, 292};

// Rest positions of the tools used on the window. They serve as press points, and the first two
// are also compared with where the blower and the spray come to rest.
constexpr Vec2 kBlowerHome{1234, 272};
constexpr Vec2 kSprayHome{1249, 239};
constexpr Vec2 kWiperHome{1246, 331};
constexpr Vec2 kBlowerReach{150, -70};  // from the spot back to the finger
constexpr Vec2 kSprayReach{100, -130};
// Indexed by the tool number that roomRub takes: 0 webs, 1 floor water, 2 floor stains, 3 carpet,
// 4 wall. kRoomReach below uses the same order, so the two arrays must change together.
constexpr Vec2 kToolHomes[] = {{976, 304}, {985, 340}, {372, 306}, {1028, 302}, {988, 239}};
// Offset to add to a spot to get the finger position that puts the tool's hit point on it. For
// tool 0, a web at (400, 500) is rubbed with the finger at (550, 430); tool 4 needs no offset.
constexpr Vec2 kRoomReach[] = {{150, -70}, {20, 200}, {0, 200}, {-100, 60}, {0, 0}};

constexpr Vec2 kInTheBin{204, 340};
constexpr Vec2 kInThePenBox{166, 318};
constexpr Vec2 kInTheBag{1112, 380};
constexpr Vec2 kInTheToyBox{146, 263};
// Where the filled pen box is picked up in step 9; pens are dropped at kInThePenBox instead.
// KidsRoomCleaning::kPenBox is a different thing, the item number of the box, so keep the
// qualifier in the tests that use both.
constexpr Vec2 kPenBox{162, 205};
constexpr Vec2 kBedTool{1130, 529};

// The index is the step number: kLines[n] is spoken when step n begins. The double-tap test relies
// on this when it looks up the line after a step.
const std::vector<std::string> kLines = {
    "Tap on window", "remove dirt from curtain", "open the curtains", "spray on window", "remove the dirt",
    "remove all webs", "tap on colors", "throw papers in bin", "put brush and pens in box",
    "put box and colors in bag", "wipe floor water", "wipe floor stains", "clean the carpet dirt",
    "clean the stains", "put items in box", "tap to clean mess", "throw chips in bin", "clean dirt of bed",
};

// The helpers read sprite positions at the moment they run, so a test may move a spot first and
// the next rub will follow it. They assume that the scene stands at their own step.
struct KidsRoomTest : SceneTest<KidsRoomCleaning> {
    static Vec2 pos(const pf::Node* n) { return n->getPosition(); }

    // Press the tool, hold the finger on each point for its moves (a small
    // back and forth), let go where it ended.
    void rub(Vec2 pick, const roomplay::Path& spots) { roomplay::rub(h, pick, spots); }
    void carry(Vec2 from, Vec2 to) { h.drag({from, to}, 1); }

    // --- the play, step by step (each ends once the next step has begun)
    void tapWindow() { h.tap(kWindowPress); h.stepSeconds(1.6); }
    // The finger is held at the blower's reach from the dust, because the tool's hit point has to
    // lie on the dust, not the finger.
    void blowCurtain() { rub(kBlowerHome, {{pos(view->popDust) + kBlowerReach, 128}}); h.stepSeconds(1.9); }
    void pullCurtain() { h.tap(kPullerPress); h.stepSeconds(1.9); }
    void sprayWindow()
    {
        h.touchDown(kSprayHome);
        // A single press visits all the drops, one move each. That is enough because a drop counts
        // at its first hit.
        for (const pf::Sprite* drop : view->drops)
            h.touchMove(pos(drop) + kSprayReach);
        h.touchUp(kNowhere);
        h.stepSeconds(1.9);
    }
    // The window dirt loses 2 of its 255 opacity per move: 127 moves leave 1 and the 128th takes
    // it to 0. The wait covers the view closing and the first room tool sliding in.
    void wipeWindow() { rub(kWiperHome, {{pos(view->windowDirt), 128}}); h.stepSeconds(2.6); }
    // The number of moves must bring a spot from 255 to 0. Webs and the carpet lose 5 a move, so
    // they need 51; the spots that get 85 moves need a loss of 3 a move. The default wait lets the
    // next tool arrive; pass 0 to act right at the end of the step.
    void roomRub(int tool, const std::vector<pf::Sprite*>& spots, int moves, double after = 2.4)
    {
        rub(kToolHomes[tool], roomplay::over(spots, moves, kRoomReach[tool]));
        h.stepSeconds(after);
    }
    void cleanWebs() { roomRub(0, {view->webs.begin(), view->webs.end()}, 51, 1.4); }
    void tapColours() { h.tap(kColorsPress); h.stepSeconds(1.6); }
    // Object numbers count from 1, as the scene's arrows do, while popColorObjects counts from 0.
    // The final wait is for the step change after the last object.
    void putAway(std::initializer_list<int> objects, Vec2 to, double after)
    {
        for (int n : objects) {
            carry(pos(view->popColorObjects[n - 1]), to);
            // Longer than the 0.5 s for which the busy marker refuses picks after an object is put
            // away; without it the next carry would be ignored.
            h.stepSeconds(0.6);
        }
        h.stepSeconds(after);
    }
    void binPapers() { putAway({1, 2, 4}, kInTheBin, 2.0); }
    void boxPens() { putAway({3, 7, 8, 9}, kInThePenBox, 1.5); }
    void bagColours()
    {
        putAway({5, 6}, kInTheBag, 0.0);
        // The box goes as the third item. putAway was given no closing wait because the step is
        // not over until the box is in the bag too.
        carry(kPenBox, kInTheBag);
        h.stepSeconds(3.1);
    }
    void wipeWater() { roomRub(1, {view->floorWater.begin(), view->floorWater.end()}, 85); }
    void wipeStains() { roomRub(2, {view->floorStains.begin(), view->floorStains.end()}, 85); }
    void vacuumCarpet() { roomRub(3, {view->carpetDirt}, 51); }
    void wipeWall() { roomRub(4, {view->wallStains.begin(), view->wallStains.end()}, 85); }
    void boxToys()
    {
        for (const pf::Sprite* toy : view->toys) {
            carry(pos(toy), kInTheToyBox);
            h.stepSeconds(0.6);
        }
        h.stepSeconds(2.0);
    }
    void tapBed() { h.tap(kBed); h.stepSeconds(1.6); }
    void binChips()
    {
        for (const pf::Sprite* chip : view->chips) {
            carry(pos(chip), kInTheBin);
            h.stepSeconds(0.6);
        }
        h.stepSeconds(2.0);
    }
    // Unlike the other steps there is no wait here, so a caller can measure the time from the last
    // rub to the level complete popup.
    void wipeBed() { rub(kBedTool, {{pos(view->bedViewDirts[0]), 85}, {pos(view->bedViewDirts[1]), 85}}); }

    void playTo(int target)
    {
        // The position in this list is the step number, starting at 0, so the order has to match
        // the scene's steps. The lambdas capture the fixture, so each one works on the view as it
        // is when it runs.
        const std::vector<std::function<void()>> plays = {
            [&] { tapWindow(); }, [&] { blowCurtain(); }, [&] { pullCurtain(); }, [&] { sprayWindow(); },
            [&] { wipeWindow(); }, [&] { cleanWebs(); }, [&] { tapColours(); }, [&] { binPapers(); },
            [&] { boxPens(); }, [&] { bagColours(); }, [&] { wipeWater(); }, [&] { wipeStains(); },
            [&] { vacuumCarpet(); }, [&] { wipeWall(); }, [&] { boxToys(); }, [&] { tapBed(); },
            [&] { binChips(); }, [&] { wipeBed(); },
        };
        // A fresh scene gets a moment before its first tap. With target 0 this wait is all that
        // happens, and the window is left untouched.
        if (view->step == 0)
            h.stepSeconds(0.6);
        // Play resumes from view->step, so targets within one test must rise; a step that is
        // already done is not played again.
        roomplay::playSteps(plays, view->step, 0, target);
    }
};

TEST_F(KidsRoomTest, PlaysFromTheChoresPickToTheLevelCompletePopup)
{
    // Declared before the scene is entered and alive to the end of the test, so it spans the whole
    // play.
    const PictureSwaps swaps;
    choresroad::pickChore(h, 847.0f, 4.3);  // the strip glides back to its start
    ASSERT_EQ(h.sceneName(), "KidsRoomCleaning");
    view = h.find<KidsRoomCleaning>();
    // Lines spoken on the way through the chores screen are not part of this room. Remembering the
    // count here lets the final comparison begin at the room's first line.
    const std::size_t before = spoken().size();
    EXPECT_EQ(WhichMotherChroesLevel, 1);
    EXPECT_EQ(Harness::argsOf("storeScreenName").back(), "KidsRoomCleaning");

    playTo(5);
    EXPECT_EQ(view->curtainView->getScale(), 0.0f) << "the curtain view has closed";
    EXPECT_EQ(Harness::pictureOf(view->curtainBack), "KRC_CurtainBack2.png");
    EXPECT_EQ(Harness::pictureOf(view->popCurtain), "KRC_CPopCurtain4.png") << "the curtain stays open";
    playTo(10);
    EXPECT_EQ(view->colorView->getScale(), 0.0f);
    for (const pf::Sprite* o : view->colorObjects)
        EXPECT_EQ(o->getScale(), 0.0f) << "the colour table is tidy";
    for (const pf::Sprite* pen : view->pensInBox)
        EXPECT_TRUE(pen->isVisible()) << "every pen shows in its box";
    // Stops before the last step, which is played by hand below because the popup's timing is
    // measured from its final rub.
    playTo(17);
    EXPECT_EQ(view->toolHomes[0], Vec2(976, 304));
    wipeBed();
    EXPECT_EQ(view->bedDirtCount, 2);
    // 2.2 s is just before the expected 2.3 s and the further 0.2 s just after it, so the popup
    // may be neither early nor late.
    h.stepSeconds(2.2);
    EXPECT_FALSE(view->panel->isCompletePopupOpened()) << "the bed tool is still on its way";
    h.stepSeconds(0.2);
    EXPECT_TRUE(view->panel->isCompletePopupOpened()) << "2.3 s after the last bed dirt";
    EXPECT_TRUE(isExitShow);
    EXPECT_EQ(view->step, 18);
    EXPECT_EQ(view->bedView->getScale(), 0.0f) << "the bed view closed first";
    EXPECT_EQ(Harness::pictureOf(view->bed), "KRC_Bed2.png");
    const std::vector<std::string> lines = spoken();
    // Compares the whole sequence, so a line that is missing, repeated or out of order fails, not
    // just a wrong text.
    EXPECT_EQ(std::vector<std::string>(lines.begin() + static_cast<long>(before), lines.end()), kLines);

    // The streamed part is evaluated only if the check fails, so begin() is not dereferenced while
    // the set is empty.
    EXPECT_TRUE(swaps.resized.empty()) << *swaps.resized.begin();
    const std::vector<std::string> sounds = Harness::effectsStarted();
    for (const char* s : {"blower.mp3", "Curtain Open.mp3", "1_spray.mp3", "napkin.mp3", "spider-cleaning.mp3",
                          "throw_tissue_in_dustbin.mp3", "Put in Toy Box.mp3", "mop sweep.mp3", "mop.mp3", "vacuum.mp3"})
        EXPECT_GT(countOf(sounds, s), 0) << s;

    h.stepSeconds(1.6);
    h.tap(Harness::centerOf(view->panel->completeButtons[1]));
    h.stepSeconds(0.3);
    EXPECT_EQ(h.sceneName(), "KidsRoomCleaning") << "played again";
    // The scene name is the same after a replay, so the new object's address is what tells a
    // restart from a scene that merely stayed. The old pointer is only compared, not followed.
    EXPECT_NE(h.find<KidsRoomCleaning>(), view);
    EXPECT_FALSE(isExitShow);
}

// A child taps a view's object twice: the second tap used to land after the
// busy marker but before the step moved on, advancing the step twice and
// leaving the next tool off screen.
TEST_F(KidsRoomTest, ASecondTapWhileAViewOpensDoesNotMoveTheStepTwice)
{
    // One row per step that a tap completes: the spot to tap, the sprite that then slides in, and
    // where it must stop. The sprite is fetched by a function because it is read from the view
    // during the loop.
    struct Case {
        int step;
        Vec2 tap;
        std::function<const pf::Node*(const KidsRoomCleaning*)> arrives;
        Vec2 at;
    };
    // Rows stand in rising step order since the loop plays a single scene onwards. A row leaves
    // the scene one step past its own, and playTo covers the gap to the next.
    const Case cases[] = {
        {0, kWindowPress, [](const KidsRoomCleaning* v) { return v->blower; }, kBlowerHome},
        {2, kPullerPress, [](const KidsRoomCleaning* v) { return v->spray; }, kSprayHome},
        {6, kColorsPress, [](const KidsRoomCleaning* v) { return v->colorBins[0]; }, {204, 270}},
        {15, kBed, [](const KidsRoomCleaning* v) { return v->bedBins[0]; }, {204, 270}},
    };
    for (const Case& c : cases) {
        playTo(c.step);
        h.tap(c.tap);
        h.stepSeconds(0.8);  // the busy marker is idle again; the tool or bins still on their way
        h.tap(c.tap);
        h.stepSeconds(0.1);
        // The three taps fall at 0, 0.8 and 0.9 s. The later two come when the marker no longer
        // blocks them but the step has not yet moved on, so something else must refuse them.
        h.tap(c.tap);
        h.stepSeconds(1.2);
        // One step exactly. A tap counted twice would give c.step + 2, and the arriving tool and
        // the last spoken line would then be wrong as well.
        EXPECT_EQ(view->step, c.step + 1) << "from step " << c.step;
        h.stepSeconds(0.5);
        EXPECT_EQ(pos(c.arrives(view)), c.at) << "from step " << c.step;
        EXPECT_EQ(spoken().back(), kLines[static_cast<std::size_t>(c.step + 1)]);
    }
}

TEST_F(KidsRoomTest, TheWindowRectangleOpensTheCurtainViewOnlyWhenIdle)
{
    h.stepSeconds(0.6);
    // Two misses, one on each side of the window, must leave the view closed. The corner tap that
    // follows shows that the rectangle reaches at least that far.
    h.tap(539, 600);  // just left of the window
    h.tap(800, 600);
    h.stepSeconds(0.5);
    EXPECT_EQ(view->curtainView->getScale(), 0.0f);
    h.tap(545, 530);  // its lower left corner
    h.stepSeconds(0.35);
    EXPECT_EQ(view->curtainView->getScale(), 1.0f) << "opens in 0.3 s";
    h.stepSeconds(1.3);
    EXPECT_EQ(view->step, 1);
}

// Spraying needs all 25 drops; the wiper then ends on the window dirt alone,
// and every drop goes with it.
TEST_F(KidsRoomTest, TheWindowNeedsEveryDropAndTheWiperClearsThemAll)
{
    playTo(3);
    h.touchDown(kSprayHome);
    for (int i = 0; i < KidsRoomCleaning::kDrops - 1; ++i)
        h.touchMove(pos(view->drops[i]) + kSprayReach);
    // The first drop is hit a second time in the same press, so the count would reach 25 and end
    // the step if repeats were counted.
    h.touchMove(pos(view->drops[0]) + kSprayReach);
    EXPECT_EQ(view->dropCount, 24) << "a drop counts once";
    h.touchUp(kNowhere);
    h.stepSeconds(2.0);
    EXPECT_EQ(view->step, 3);
    EXPECT_FALSE(view->sprayMist->isActive()) << "the release stopped the spray";
    // The 24 drops already counted survive the release, so this second press needs just the
    // missing one to finish the step.
    h.touchDown(kSprayHome);
    EXPECT_TRUE(view->sprayMist->isActive());
    h.touchMove(pos(view->drops[24]) + kSprayReach);
    h.touchUp(kNowhere);
    h.stepSeconds(1.9);
    ASSERT_EQ(view->step, 4);

    h.touchDown(kWiperHome);
    // This counts as the first rub of the window dirt. With the 126 moves below it makes 127,
    // leaving 255 - 2 x 127 = 1.
    h.touchMove(pos(view->drops[0]));  // on the dirt too
    EXPECT_EQ(view->drops[0]->getOpacity(), 0);
    EXPECT_EQ(view->drops[0]->getScale(), 0.0f);
    for (int k = 0; k < 126; ++k)
        h.touchMove(pos(view->windowDirt) + Vec2(static_cast<float>(k % 2), 0));
    EXPECT_EQ(view->windowDirt->getOpacity(), 1);
    EXPECT_EQ(view->drops[1]->getOpacity(), 255) << "a drop away from the wiper is still there";
    h.touchMove(pos(view->windowDirt));
    EXPECT_EQ(view->windowDirt->getOpacity(), 0) << "the 128th move";
    for (const pf::Sprite* drop : view->drops)
        EXPECT_EQ(drop->getOpacity(), 0);
    h.touchUp(kNowhere);
    // The view must still be fully open at 0.95 s and gone at 1.4 s. The last wait brings the
    // total to 2.6 s, the same as in wipeWindow.
    h.stepSeconds(0.95);
    EXPECT_EQ(view->curtainView->getScale(), 1.0f) << "it closes 1 s after the last rub";
    h.stepSeconds(0.45);
    EXPECT_EQ(view->curtainView->getScale(), 0.0f);
    h.stepSeconds(1.2);
    EXPECT_EQ(view->step, 5);
    EXPECT_EQ(pos(view->tools[0]), kToolHomes[0]);
}

// The room's rub steps: a spot at 0 is ignored, two spots under the hit
// point are rubbed together, and each counts once.
TEST_F(KidsRoomTest, RubbingCountsEachSpotOnceAndLeavesCleanSpotsAlone)
{
    playTo(5);
    pf::Sprite* web = view->webs[0];
    h.touchDown(kToolHomes[0]);
    // Fifty moves at 5 each leave 255 - 250 = 5, so the web is not yet counted. The next move
    // reaches 0 and counts it.
    for (int k = 0; k < 50; ++k)
        h.touchMove(pos(web) + kBlowerReach);
    EXPECT_EQ(web->getOpacity(), 5);
    EXPECT_EQ(view->webCount, 0);
    h.touchMove(pos(web) + kBlowerReach);
    EXPECT_EQ(web->getOpacity(), 0);
    EXPECT_EQ(view->webCount, 1);
    EXPECT_TRUE(parked(view->hint->arrow(1))) << "its arrow goes";
    EXPECT_FALSE(parked(view->hint->arrow(2))) << "the others stay while the tool works";
    h.touchMove(pos(web) + kBlowerReach);
    EXPECT_EQ(view->webCount, 1) << "a clean web is ignored";
    h.touchUp(kNowhere);

    // Two overlapping spots: a stain laid over the second web.
    view->wallStains[0]->setPosition(pos(view->webs[1]));
    // Outlasts the 1 s for which the busy marker refuses a pick after a release; otherwise the
    // press below would not take the tool.
    h.stepSeconds(1.1);
    h.touchDown(kToolHomes[0]);
    h.touchMove(pos(view->webs[1]) + kBlowerReach);
    EXPECT_EQ(view->webs[1]->getOpacity(), 250);
    EXPECT_EQ(view->wallStains[0]->getOpacity(), 255) << "only the step's own spots are rubbed";
    // Moved only after the first rub, so the two webs end with different values: 255 - 2 x 5 = 245
    // for the one rubbed twice and 250 for the newcomer.
    view->webs[2]->setPosition(pos(view->webs[1]));
    h.touchMove(pos(view->webs[1]) + kBlowerReach);
    EXPECT_EQ(view->webs[1]->getOpacity(), 245);
    EXPECT_EQ(view->webs[2]->getOpacity(), 250) << "both under the hit point";
}

// Releasing a tool in mid-rub: its sound and particles stop, it goes home in
// 0.5 s, the spots keep their opacity and the pointer is back 0.5 s later.
TEST_F(KidsRoomTest, AReleaseMidRubSendsTheToolHomeAndKeepsTheProgress)
{
    playTo(12);
    h.touchDown(kToolHomes[3]);
    EXPECT_TRUE(view->vacuumDust->isActive()) << "the vacuum blows while it is held";
    for (int k = 0; k < 10; ++k)
        h.touchMove(pos(view->carpetDirt) + kRoomReach[3]);
    EXPECT_TRUE(view->frame.soundFlag);
    // The id is taken while the sound runs, so that after the release this very effect can be
    // checked, not just the flag.
    const unsigned sound = view->frame.soundId;
    h.touchUp(pos(view->carpetDirt) + kRoomReach[3]);
    EXPECT_FALSE(view->vacuumDust->isActive());
    EXPECT_FALSE(view->frame.soundFlag);
    EXPECT_FALSE(pf::Audio::get().isEffectActive(sound));
    EXPECT_TRUE(parked(view->hint->arrow(1)));
    // Ten moves at 5 each: 255 - 50 = 205. The release neither restores the dirt nor removes more
    // of it.
    EXPECT_EQ(view->carpetDirt->getOpacity(), 205);
    h.stepSeconds(0.55);
    EXPECT_EQ(pos(view->tools[3]), kToolHomes[3]);
    EXPECT_FALSE(parked(view->hint->arrow(1))) << "the arrow is back";
    // Only 0.55 s have passed, so the tool is already home but not yet free. Another 0.5 s makes
    // 1.05 s, and the same press is then accepted.
    h.touchDown(kToolHomes[3]);
    EXPECT_FALSE(view->frame.dragging) << "the busy marker holds for 1 s after the release";
    h.touchUp(kToolHomes[3]);
    h.stepSeconds(0.5);
    h.touchDown(kToolHomes[3]);
    EXPECT_TRUE(view->frame.dragging);
    h.touchUp(kToolHomes[3]);
    EXPECT_EQ(countOf(spoken(), "clean the carpet dirt"), 1) << "the line is not said again";
}

// The back key silences the room: the pointer due after a release still
// comes, the rub sound is not stuck, and a tool on its way still moves the
// step on.
TEST_F(KidsRoomTest, TheBackKeySilencesButLeavesNothingUndone)
{
    playTo(10);
    h.touchDown(kToolHomes[1]);
    h.touchMove(pos(view->floorWater[0]) + kRoomReach[1]);
    ASSERT_TRUE(view->frame.soundFlag);
    h.touchUp(kNowhere);
    h.back();
    EXPECT_TRUE(pf::Audio::get().activeEffects().empty());
    EXPECT_EQ(h.sceneName(), "KidsRoomCleaning");
    h.stepSeconds(1.1);
    EXPECT_FALSE(parked(view->hint->arrow(1))) << "the pointer still comes back";

    // A sound playing when the back key comes is stopped, and the next one still plays.
    h.touchDown(kToolHomes[1]);
    h.touchMove(pos(view->floorWater[0]) + kRoomReach[1]);
    h.back();
    EXPECT_FALSE(view->frame.soundFlag);
    h.touchMove(pos(view->floorWater[0]) + kRoomReach[1]);
    // One start for each of the three rubbing moves so far. The third can only happen because the
    // back key cleared the sound flag while the mop stayed in the hand.
    EXPECT_EQ(countOf(Harness::effectsStarted(), "mop sweep.mp3"), 3) << "the rub sound is not stuck";
    h.touchUp(kNowhere);
    h.stepSeconds(1.1);

    // The first water spot has already lost some opacity to the moves above. The full number of
    // moves is still fine, as a clean spot ignores the extra ones.
    wipeWater();
    ASSERT_EQ(view->step, 11);
    // The end of a step, then back while the next tool slides in.
    roomRub(2, {view->floorStains.begin(), view->floorStains.end()}, 85, 0.0);
    h.back();
    h.stepSeconds(2.9);
    EXPECT_EQ(view->step, 12);
    EXPECT_EQ(pos(view->tools[3]), kToolHomes[3]);
    EXPECT_EQ(spoken().back(), "clean the carpet dirt");
}

TEST_F(KidsRoomTest, AnItemPutAwayStaysAwayAndAMissGoesHome)
{
    playTo(7);
    pf::Sprite* paper = view->popColorObjects[0];
    const Vec2 home = pos(paper);
    carry(home, {600, 600});
    EXPECT_EQ(view->paperCount, 0);
    EXPECT_TRUE(parked(view->hint->hand)) << "the pointers go at the release";
    h.stepSeconds(0.55);
    EXPECT_EQ(pos(paper), home) << "home in 0.5 s";
    EXPECT_FALSE(parked(view->hint->arrow(1))) << "and the pointer is back 0.5 s later";
    h.stepSeconds(0.5);

    carry(home, kInTheBin);
    // An opacity of 250 shows here that the item has been put away; the toys and the pen box get
    // the same value.
    EXPECT_EQ(paper->getOpacity(), 250);
    EXPECT_EQ(view->paperCount, 1);
    h.stepSeconds(0.6);
    EXPECT_TRUE(parked(view->hint->arrow(1))) << "the binned paper's arrow is hidden";
    EXPECT_FALSE(parked(view->hint->arrow(2)));
    carry(pos(paper), kInTheBin);
    EXPECT_EQ(view->paperCount, 1) << "a binned paper is not picked again";
    // Two carries with no wait between them: the first is accepted and the second falls inside the
    // busy time, so the count goes from 1 to 2 and not to 3.
    carry(pos(view->popColorObjects[3]), kInTheBin);  // paper 3 is object 4
    carry(pos(view->popColorObjects[1]), kInTheBin);
    EXPECT_EQ(view->paperCount, 2) << "the busy marker holds for 0.5 s after a paper";
}

// A bin, the pen box or a bag still moving refuses the picks that need it.
TEST_F(KidsRoomTest, PicksWaitForTheBinBoxAndBagToStandStill)
{
    struct Case {
        int step;
        int object;
        std::function<pf::Sprite*(KidsRoomCleaning*)> place;
    };
    const Case cases[] = {
        {7, 1, [](KidsRoomCleaning* v) { return v->colorBins[0]; }},
        {8, 3, [](KidsRoomCleaning* v) { return v->penBoxes[0]; }},
        {9, 5, [](KidsRoomCleaning* v) { return v->bags[0]; }},
    };
    for (const Case& c : cases) {
        playTo(c.step);
        pf::Sprite* place = c.place(view);
        // A move by nothing leaves the place where it is but keeps an action running on it for 0.5
        // s. A refusal therefore comes from the running action, not from a changed position.
        place->runAction(pf::MoveBy::create(0.5, {0, 0}));
        const Vec2 object = pos(view->popColorObjects[c.object - 1]);
        h.touchDown(object);
        EXPECT_FALSE(view->frame.dragging) << "step " << c.step;
        h.touchUp(object);
        h.stepSeconds(0.5);
        h.touchDown(object);
        EXPECT_TRUE(view->frame.dragging) << "step " << c.step;
        h.touchUp(object);
        // The object was let go at its own spot and is not put away, so the step stays. The wait
        // clears the busy time before playTo carries on from here.
        h.stepSeconds(1.1);
    }
}

// In step 9 the pen box may go in first; the step ends after all three.
TEST_F(KidsRoomTest, ThePenBoxGoesInTheBagBeforeOrAfterTheColours)
{
    playTo(9);
    carry(kPenBox, kInTheBag);
    EXPECT_EQ(view->pickedColorItem, KidsRoomCleaning::kPenBox);
    EXPECT_EQ(view->penBoxes[0]->getOpacity(), 250);
    h.stepSeconds(0.6);
    EXPECT_EQ(pos(view->penBoxes[1]), pos(view->penBoxes[0])) << "both sprites of the box go together";
    EXPECT_TRUE(parked(view->hint->arrow(KidsRoomCleaning::kPenBox)));
    // The box has left this spot for the bag, so pressing here again must not raise the count.
    carry(kPenBox, kInTheBag);
    EXPECT_EQ(view->bagCount, 1);
    // The colours go in the opposite order to bagColours, so with the box first this covers
    // another sequence that must end the step.
    putAway({6, 5}, kInTheBag, 0.0);
    EXPECT_EQ(view->bagCount, 3);
    h.stepSeconds(3.1);
    EXPECT_EQ(view->step, 10);
    EXPECT_EQ(pos(view->tools[1]), kToolHomes[1]);
}

TEST_F(KidsRoomTest, AToyInTheBoxCannotBePickedAgain)
{
    playTo(14);
    pf::Sprite* toy = view->toys[0];
    carry(pos(toy), kInTheToyBox);
    EXPECT_EQ(toy->getOpacity(), 250);
    h.stepSeconds(0.6);
    carry(pos(toy), {600, 400});
    EXPECT_EQ(view->toyCount, 1);
    EXPECT_FALSE(view->frame.dragging);
    carry(pos(view->toys[1]), kInTheToyBox);
    EXPECT_EQ(view->toyCount, 2);
    // The second toy completes the step, so the refused third carry must not have been counted in
    // between.
    h.stepSeconds(2.6);
    EXPECT_EQ(view->step, 15);
}

TEST_F(KidsRoomTest, NothingAnswersUnderAPopup)
{
    h.stepSeconds(0.6);
    isExitShow = true;
    h.tap(kWindowPress);
    h.stepSeconds(1.6);
    EXPECT_EQ(view->curtainView->getScale(), 0.0f);
    EXPECT_EQ(view->step, 0);
    isExitShow = false;
    tapWindow();
    EXPECT_EQ(view->step, 1);
    // The tool is taken before the flag is set, which tests a popup arriving in mid-drag. The move
    // must not rub the dust, and the drag stays as it was.
    h.touchDown(kBlowerHome);
    isExitShow = true;
    h.touchMove(pos(view->popDust) + kBlowerReach);
    h.touchUp(kNowhere);
    EXPECT_EQ(view->popDust->getOpacity(), 255);
    EXPECT_TRUE(view->frame.dragging) << "not even the release is handled";
}

} // namespace
