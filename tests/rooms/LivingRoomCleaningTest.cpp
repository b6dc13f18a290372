/*
 * Plays the living-room cleaning scene through simulated touches and checks its state, sounds and
 * spoken lines after fixed waits. The fixture's playTo carries the scene from its current step to
 * a chosen one, with one entry of plays per step, and the tests then act by hand on the step they
 * are about. Steps only run forward, so tests that visit several steps list them in rising order.
 * Touches, the clock and recorded calls go through h, while view points at the running scene,
 * whose nodes and counters are read directly. The waits matter: a tool still on its way, or a view
 * still closing, can refuse a touch.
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
#include "rooms/LivingRoomCleaning.h"
#include "tests/rooms/ChoresRoad.h"
#include "tests/rooms/RubStrokes.h"
#include "tests/support/PictureSwaps.h"
#include "tests/support/SceneTest.h"

using harness::Harness;
using pf::Vec2;

namespace {

// Where the tests let go of a tool; a touchUp here ends the drag without putting the tool on a
// target.
constexpr Vec2 kNowhere{1300, 740};
constexpr Vec2 kTvPress{631, 641};
constexpr Vec2 kWallPress{435, 700};
constexpr Vec2 kBeanBagPress{251, 392};
constexpr Vec2 kArmchairPress{1071, 272};
constexpr Vec2 kThreadPress{239, 268};

// Places where the tools wait to be picked. They serve both as touch points and as exact expected
// node positions, so moving a tool in the scene means changing its constant here too.
constexpr Vec2 kSprayHome{102, 386};
constexpr Vec2 kNapkinHome{106, 324};
constexpr Vec2 kBottleHome{1141, 390};
constexpr Vec2 kStickHome{1165, 390};
constexpr Vec2 kRollerHome{1140, 384};
constexpr Vec2 kBlowerHome{1157, 259};
// The scraper has two waiting places: it slides in to this one for the first gum, and after that
// gum it goes to kScraperHome, where the second pick must start.
constexpr Vec2 kScraperArrives{1140, 384};
constexpr Vec2 kScraperHome{1193, 235};
constexpr Vec2 kCottonHome{1236, 230};
constexpr Vec2 kTweezersHome{1178, 283};
constexpr Vec2 kNeedleHome{1160, 230};
// Indexed like kReach and the scene's roomTools: entry 1 belongs to roomTools[1], which is tool 2.
// Entry 0 serves step 12, and entries 1 to 6 serve steps 18 to 23.
constexpr Vec2 kRest[] = {{1249, 328}, {1139, 383}, {1177, 312}, {1204, 256}, {1225, 200}, {1252, 325}, {1237, 293}};
// From a spot back to the finger, for each room tool's hit point.
constexpr Vec2 kReach[] = {{-50, -170}, {0, -40}, {170, 40}, {-170, -40}, {0, -70}, {-50, -140}, {0, -40}};
constexpr Vec2 kInTheBin{108, 356};

// One line per step, so kLines[n] is spoken at step n and the 24 entries cover steps 0 to 23. Some
// texts occur twice, such as steps 8 and 14, so a text alone does not tell which step spoke it.
const std::vector<std::string> kLines = {
    "tap on tv", "spray on screen", "remove the dirt", "tap on wall to repair", "apply glue", "apply glue stick",
    "apply roller to stick wall", "place the book in shelf", "tap on chair to repair", "clean the dirt",
    "pill the dirt", "remove the dirt", "remove the webs", "put feathers in bin", "tap on chair to repair",
    "remove the cotton", "choose thread", "suture it", "clean the floor dirt", "clean the sofa",
    "remove wall stains", "clean table dirt", "spray some water", "clean the dirt",
};

// Shared moves for the tests below. rub makes many small moves over a spot within one pick, while
// stroke makes a single move, enough for the tools that finish their work by themselves.
struct LivingRoomTest : SceneTest<LivingRoomCleaning> {
    static Vec2 pos(const pf::Node* n) { return n->getPosition(); }

    void rub(Vec2 pick, const roomplay::Path& spots) { roomplay::rub(h, pick, spots); }
    template <class Spots>
    void roomRub(int tool, const Spots& spots, int moves, double after = 2.4)
    {
        // The finger is offset from the spot by kReach so that the tool's hit point, not the
        // finger, lands on it. For tool 0 a web at (x, y) is rubbed with the finger at (x - 50, y
        // - 170).
        rub(kRest[tool], roomplay::over(spots, moves, kReach[tool]));
        // The default of 2.4 s leaves time for the step to end and the next tool to arrive.
        // Callers pass less when they want to look at the scene sooner, down to 0.0 to see it
        // right after the last move.
        h.stepSeconds(after);
    }
    // One stroke from the tool's place onto the target: the tool runs its own way from there.
    void stroke(Vec2 from, Vec2 to) { h.drag({from, to}, 1); }

    void playTo(int target)
    {
        // Entry n plays step n, and its wait must last until step n + 1 is ready for touches. The
        // target step itself is not played: playTo(4) ends with the bottle waiting to be used.
        // Node positions are read inside the lambdas, when the entry runs, because nodes may have
        // moved since the list was built.
        const std::vector<std::function<void()>> plays = {
            [&] { h.tap(kTvPress); h.stepSeconds(1.6); },
            [&] { rub(kSprayHome, {{pos(view->waterDrops) + Vec2(4, -40), 126}}); h.stepSeconds(1.9); },
            [&] { rub(kNapkinHome, {{pos(view->screenDirt), 128}}); h.stepSeconds(1.4); },  // the view has closed
            [&] { h.tap(kWallPress); h.stepSeconds(1.6); },
            [&] { stroke(kBottleHome, {558, 403}); h.stepSeconds(3.9); },
            [&] { stroke(kStickHome, {770, 400}); h.stepSeconds(5.9); },
            [&] { stroke(kRollerHome, {450, 421}); h.stepSeconds(2.9); },
            [&] { stroke(pos(view->book), pos(view->shelfSlot) - Vec2(0, 60)); h.stepSeconds(0.6); },
            [&] { h.tap(kBeanBagPress); h.stepSeconds(1.6); },
            [&] { rub(kBlowerHome, {{pos(view->beanBagDirt) - Vec2(190, -40), 128}}); h.stepSeconds(2.1); },
            [&] {
                // The finger goes 190 left of the gum and 10 above it. The second stroke needs the
                // scraper back at its other waiting place, hence the 1.8 s between them.
                stroke(kScraperArrives, pos(view->gums[0]) - Vec2(190, -10));
                h.stepSeconds(1.8);
                stroke(kScraperHome, pos(view->gums[1]) - Vec2(190, -10));
                h.stepSeconds(3.3);
            },
            [&] {
                stroke(kCottonHome, pos(view->gums[0]) + Vec2(100, 30));
                h.stepSeconds(1.6);
                stroke(kCottonHome, pos(view->gums[1]) + Vec2(100, 30));
                h.stepSeconds(2.9);
            },
            [&] { roomRub(0, view->webs, 51, 1.4); },
            [&] {
                // Each feather needs its own stroke, and the 0.6 s lets it fall into the bin
                // before the next is taken. The 2.0 s after the loop covers the bins leaving,
                // which is when the step moves on.
                for (const pf::Sprite* f : view->feathers) {
                    stroke(pos(f), kInTheBin);
                    h.stepSeconds(0.6);
                }
                h.stepSeconds(2.0);
            },
            [&] { h.tap(kArmchairPress); h.stepSeconds(1.6); },
            [&] {
                // The tweezers take one cotton per pick and then travel home by themselves. They
                // are still on their way after 1.25 s, so a shorter wait than 1.6 s risks a stroke
                // that picks up nothing.
                for (const pf::Sprite* c : view->cottons) {
                    stroke(kTweezersHome, pos(c) + Vec2(100, 30));
                    h.stepSeconds(1.6);
                }
                h.stepSeconds(0.5);
            },
            [&] { h.tap(kThreadPress); h.stepSeconds(1.6); },
            [&] {
                // The needle works like the tweezers, one stitch per pick, with the finger left of
                // and below the stitch. The last wait lets the step end.
                for (const pf::Sprite* s : view->stitches) {
                    stroke(kNeedleHome, pos(s) - Vec2(100, 90));
                    h.stepSeconds(1.6);
                }
                h.stepSeconds(1.6);
            },
            [&] { roomRub(1, view->floorDirt, 128); },
            [&] { roomRub(2, std::vector<pf::Sprite*>{view->sofaDirt}, 128); },
            [&] { roomRub(3, std::vector<pf::Sprite*>{view->wallStain}, 128); },
            [&] { roomRub(4, view->tableDirt, 51); },
            [&] { roomRub(5, view->wallWater, 51, 1.9); },
            [&] { roomRub(6, view->wallWater, 51, 1.1); },
        };
        // A step done within half a second of its start speaks the next step's line. On a fresh
        // scene the first tap therefore waits 0.6 s, so that "tap on tv" is heard; once the clock
        // is past that, nothing is added.
        if (view->step == 0 && h.now() < 0.6)
            h.stepSeconds(0.6);
        roomplay::playSteps(plays, view->step, 0, target);
    }
};

TEST_F(LivingRoomTest, PlaysFromTheChoresPickToTheLevelCompletePopup)
{
    // Lives through the whole test so that it sees the picture changes from the first step to the
    // last; the result is read near the end.
    const PictureSwaps swaps;
    choresroad::pickChore(h, 1296.0f, 3.8);
    ASSERT_EQ(h.sceneName(), "LivingRoomCleaning");
    view = h.find<LivingRoomCleaning>();
    // Lines spoken on the way here are counted first, so that the comparison with kLines starts at
    // the room's own first line.
    const std::size_t before = spoken().size();
    EXPECT_EQ(WhichMotherChroesLevel, 2);
    EXPECT_EQ(Harness::argsOf("storeScreenName").back(), "LivingRoomCleaning");

    playTo(4);
    EXPECT_FALSE(view->tvDirt->isVisible());
    EXPECT_EQ(view->tvView->getScale(), 0.0f);
    playTo(8);
    EXPECT_FALSE(view->wallCrack->isVisible()) << "the wall is repaired";
    EXPECT_TRUE(view->shelfSlot->isVisible()) << "the book stands on its shelf";
    // Both tools of the bean bag view must be off the 1366-wide screen by now, one past each side.
    playTo(14);
    EXPECT_EQ(Harness::pictureOf(view->beanBag), "LRC_Chair2.png");
    EXPECT_LT(pos(view->scraper).x, 0.0f) << "the scraper has left the screen";
    EXPECT_GT(pos(view->cotton).x, 1366.0f) << "and so has the cotton";
    playTo(18);
    EXPECT_EQ(Harness::pictureOf(view->armchair), "LRC_Chair3.png");
    playTo(23);
    // The last step is rubbed here rather than through playTo, with no wait, so that the counter
    // and the opacities are read before the step ends. The 1.1 s that follows brings step 24 and
    // the pop-up.
    roomRub(6, view->wallWater, 51, 0.0);
    EXPECT_EQ(view->spongeCounter, 4);
    for (const pf::Sprite* d : view->wallDirt)
        EXPECT_EQ(d->getOpacity(), 0) << "each stain went with its water";
    h.stepSeconds(1.1);
    EXPECT_EQ(view->step, 24);
    EXPECT_TRUE(view->panel->isCompletePopupOpened());
    EXPECT_TRUE(isExitShow);
    h.stepSeconds(0.6);  // the step after the last has nothing to say
    const std::vector<std::string> lines = spoken();
    // The whole sequence is compared, so a line that is missing, repeated or out of order fails,
    // and so does an extra one after step 23.
    EXPECT_EQ(std::vector<std::string>(lines.begin() + static_cast<long>(before), lines.end()), kLines);
    const std::vector<std::string> sounds = Harness::effectsStarted();
    for (const char* s : {"1_spray.mp3", "napkin.mp3", "glue.mp3", "Glue Rub.mp3", "wallSocket_spin.mp3", "put.mp3",
                          "blower.mp3", "Sit chingam .mp3", "Cotten in dust bin.mp3", "spider-cleaning.mp3",
                          "throw_tissue_in_dustbin.mp3", "needle-sound.mp3", "living_room_vacuum.mp3",
                          "Handy Vacuum Cleaner.mp3", "LRC_tool3_brush.mp3", "LRC_napkin.mp3", "Cleaning Sponge.mp3"})
        EXPECT_GT(countOf(sounds, s), 0) << s;
    // The message dereferences begin(), which is fine for an empty set because gtest evaluates the
    // streamed part only when the check fails.
    EXPECT_TRUE(swaps.resized.empty()) << *swaps.resized.begin();

    h.stepSeconds(1.0);
    h.tap(Harness::centerOf(view->panel->completeButtons[1]));
    h.stepSeconds(0.3);
    EXPECT_EQ(h.sceneName(), "LivingRoomCleaning") << "played again";
    // The scene name is the same after a replay, so only a different object proves a restart. From
    // here on view points at the old scene: compare it, but do not read through it.
    EXPECT_NE(h.find<LivingRoomCleaning>(), view);
}

// A second tap while a view opens used to land after the busy marker and
// before the step moved on: the step went on twice and the next tool never
// came in.
TEST_F(LivingRoomTest, ASecondTapWhileAViewOpensDoesNotMoveTheStepTwice)
{
    // A step that opens with a tap, the point to tap, the tool that the next step brings in, and
    // where that tool must come to rest.
    struct Case {
        int step;
        Vec2 tap;
        std::function<const pf::Node*(const LivingRoomCleaning*)> tool;
        Vec2 at;
    };
    const Case cases[] = {
        {0, kTvPress, [](const LivingRoomCleaning* v) { return v->tvSpray; }, kSprayHome},
        {3, kWallPress, [](const LivingRoomCleaning* v) { return v->glueBottle; }, kBottleHome},
        {8, kBeanBagPress, [](const LivingRoomCleaning* v) { return v->blower; }, kBlowerHome},
        {14, kArmchairPress, [](const LivingRoomCleaning* v) { return v->tweezers; }, kTweezersHome},
        {16, kThreadPress, [](const LivingRoomCleaning* v) { return v->needle; }, kNeedleHome},
    };
    for (const Case& c : cases) {
        playTo(c.step);
        h.tap(c.tap);
        h.stepSeconds(0.8);  // the busy marker has ended; the tool is still on its way
        h.tap(c.tap);
        h.stepSeconds(0.1);
        h.tap(c.tap);
        h.stepSeconds(0.7);
        // The taps fall at 0, 0.8 and 0.9 s, and the check at 1.6 s, the wait playTo gives a
        // single tap. A tap that counted again would show as step + 2, or as a tool that is not in
        // its place.
        EXPECT_EQ(view->step, c.step + 1) << "from step " << c.step;
        EXPECT_EQ(pos(c.tool(view)), c.at) << "from step " << c.step;
        h.stepSeconds(0.6);
        // The line comes about half a second after the step begins, hence the extra 0.6 s. From
        // step 3, for instance, the last line must be kLines[4], "apply glue".
        EXPECT_EQ(spoken().back(), kLines[static_cast<std::size_t>(c.step + 1)]);
    }
}

// The wall's tap used to be taken while the television view still shrank
// over the room.
TEST_F(LivingRoomTest, TheWallWaitsForTheTelevisionViewToClose)
{
    playTo(2);
    rub(kNapkinHome, {{pos(view->screenDirt), 128}});
    // The step number moves to 3 before the view has finished shrinking. Stopping at 1.05 s, short
    // of playTo's 1.4 s, lands in that gap; the two ASSERTs confirm it, since the test would prove
    // nothing outside it.
    h.stepSeconds(1.05);
    ASSERT_EQ(view->step, 3);
    ASSERT_GT(view->tvView->getScale(), 0.0f) << "the television view is closing";
    // Clears the recorded sounds so that tap.mp3 counts start from zero: 0 after the refused tap,
    // 1 after the accepted one.
    pf::Audio::get().clearCalls();
    h.tap(kWallPress);
    EXPECT_EQ(countOf(Harness::effectsStarted(), "tap.mp3"), 0);
    h.stepSeconds(0.3);
    ASSERT_EQ(view->tvView->getScale(), 0.0f);
    EXPECT_EQ(view->wallView->getScale(), 0.0f) << "the wall view did not open";
    h.tap(kWallPress);
    EXPECT_EQ(countOf(Harness::effectsStarted(), "tap.mp3"), 1);
    h.stepSeconds(1.6);
    EXPECT_EQ(view->wallView->getScale(), 1.0f);
    EXPECT_EQ(view->step, 4);
}

// Feathers used to be picked with no opacity test and binned again in
// flight, so the count reached five with one still on the floor.
TEST_F(LivingRoomTest, AFeatherInTheBinIsNotPickedAgainAndCountsOnce)
{
    playTo(13);
    pf::Sprite* first = view->feathers[0];
    h.touchDown(pos(first));
    h.touchMove(kInTheBin);
    // The drop counts during the move, before the finger is lifted. Opacity goes from 255 to 250,
    // which is hardly visible but tells a binned feather from one still on the floor.
    EXPECT_EQ(first->getOpacity(), 250);
    EXPECT_EQ(view->featherCounter, 1);
    h.touchUp(kInTheBin);
    h.stepFrames(3);
    // Caught again on its way in: it is not taken.
    h.touchDown(pos(first));
    EXPECT_FALSE(view->frame.dragging);
    h.touchMove(kInTheBin);
    h.touchUp(kInTheBin);
    EXPECT_EQ(view->featherCounter, 1);
    h.stepSeconds(0.6);
    // Arrows are numbered from 1 and feathers from 0, so arrow(1) belongs to feathers[0].
    EXPECT_TRUE(parked(view->hint->arrow(1)));
    EXPECT_FALSE(parked(view->hint->arrow(2))) << "the others' arrows are back";
    for (int i = 1; i < 4; ++i) {
        stroke(pos(view->feathers[i]), kInTheBin);
        h.stepSeconds(0.6);
    }
    EXPECT_EQ(view->featherCounter, 4);
    // Longer than the 2.0 s in which the bins leave after the fifth feather, so a count that ended
    // the step too early would show here.
    h.stepSeconds(3.0);
    EXPECT_EQ(view->step, 13) << "one feather is still on the floor";
    EXPECT_EQ(view->feathers[4]->getOpacity(), 255);
    stroke(pos(view->feathers[4]), kInTheBin);
    h.stepSeconds(0.6);
    EXPECT_TRUE(parked(view->hint->arrow(5))) << "after the fifth no pointer returns";
    h.stepSeconds(2.0);
    EXPECT_EQ(view->step, 14) << "the bins have gone";
}

// Where two feathers lie under the finger, one is taken: the later in the order.
TEST_F(LivingRoomTest, OneTouchTakesTheLaterFeather)
{
    playTo(13);
    const Vec2 under = pos(view->feathers[1]);
    // Puts feathers[2] exactly on feathers[1], so that one touch hits both.
    view->feathers[2]->setPosition(under);
    pf::Audio::get().clearCalls();
    h.touchDown(under);
    // pickedFeather counts from 1, so 3 means feathers[2]. The single tap.mp3 shows that the
    // feather below was not taken as well.
    EXPECT_EQ(view->pickedFeather, 3);
    EXPECT_EQ(countOf(Harness::effectsStarted(), "tap.mp3"), 1);
    h.touchMove(kInTheBin);
    h.touchUp(kInTheBin);
    EXPECT_EQ(view->featherCounter, 1);
    EXPECT_EQ(view->feathers[1]->getOpacity(), 255);
    EXPECT_EQ(pos(view->feathers[1]), under) << "the one below stays on the floor";
}

// The back key used to drop the pointer due after a release and the reset of
// a playing rub sound: the step lost its pointer, or the sound its bursts.
TEST_F(LivingRoomTest, TheBackKeySilencesButLeavesNothingUndone)
{
    playTo(9);
    h.touchDown(kBlowerHome);
    h.touchMove(pos(view->beanBagDirt) - Vec2(190, -40));
    ASSERT_TRUE(view->frame.soundFlag);
    // Released before the back key, so the pointer's return is already due when the key silences
    // the sounds. It must survive that and show within 1.1 s.
    h.touchUp(kNowhere);
    h.back();
    EXPECT_TRUE(pf::Audio::get().activeEffects().empty());
    h.stepSeconds(1.1);
    EXPECT_FALSE(parked(view->hint->hand)) << "the pointer still comes back";

    h.touchDown(kBlowerHome);
    h.touchMove(pos(view->beanBagDirt) - Vec2(190, -40));
    h.back();
    // The flag is set while a rub sound plays. The back key stops the sound and must clear the
    // flag too, or the next move would not start a new one.
    EXPECT_FALSE(view->frame.soundFlag);
    h.touchMove(pos(view->beanBagDirt) - Vec2(190, -40));
    // Three starts: the first rub, the second rub, and the move after the back key.
    EXPECT_EQ(countOf(Harness::effectsStarted(), "blower.mp3"), 3) << "the rub sound is not stuck";
    h.touchUp(kNowhere);
    h.stepSeconds(1.1);

    // A view that closes and a tool that slides in still bring the next step.
    rub(kBlowerHome, {{pos(view->beanBagDirt) - Vec2(190, -40), 128}});
    h.back();
    h.stepSeconds(2.1);
    EXPECT_EQ(view->step, 10);
    EXPECT_EQ(pos(view->scraper), kScraperArrives);
}

// The voice line is read when it is spoken: a step done within half a second
// says the next step's line, as the step-list frame does.
TEST_F(LivingRoomTest, AStepDoneWithinHalfASecondSpeaksTheNextStepsLine)
{
    playTo(6);
    stroke(kRollerHome, {450, 421});
    // Stops short of the 2.9 s that playTo waits, because the book has to be placed before step 7
    // is half a second old.
    h.stepSeconds(2.32);  // the wall view has just closed: the book's step begins
    ASSERT_EQ(view->step, 7);
    stroke(pos(view->book), pos(view->shelfSlot) - Vec2(0, 60));
    h.stepSeconds(0.25);
    ASSERT_EQ(view->step, 8);
    h.stepSeconds(0.6);
    const std::vector<std::string> lines = spoken();
    EXPECT_EQ(countOf(lines, "place the book in shelf"), 0);
    // Step 7's line comes due when the step is already 8, so it reads step 8's text; then step 8
    // speaks its own. That gives the same line twice and the book's line not once.
    EXPECT_EQ(countOf(lines, "tap on chair to repair"), 2);
}

// Pins the exact number of moves a spot takes, checking one move before the end and then at the
// end. Spots that are sprayed on start at opacity 0 and must reach 255; dirt that is removed goes
// down to 0.
TEST_F(LivingRoomTest, RubCountsFollowTheOpacitySteps)
{
    struct Case {
        int step;
        std::function<pf::Sprite*(LivingRoomCleaning*)> spot;
        Vec2 tool;
        Vec2 reach;
        int moves;  // the move that finishes the spot
    };
    const Case cases[] = {
        {1, [](LivingRoomCleaning* v) { return v->waterDrops; }, kSprayHome, {4, -40}, 126},
        {2, [](LivingRoomCleaning* v) { return v->screenDirt; }, kNapkinHome, {0, 0}, 128},
        {9, [](LivingRoomCleaning* v) { return v->beanBagDirt; }, kBlowerHome, {-190, 40}, 128},
        {12, [](LivingRoomCleaning* v) { return v->webs[0]; }, kRest[0], kReach[0], 51},
        {21, [](LivingRoomCleaning* v) { return v->tableDirt[0]; }, kRest[4], kReach[4], 51},
        {22, [](LivingRoomCleaning* v) { return v->wallWater[0]; }, kRest[5], kReach[5], 51},
    };
    for (const Case& c : cases) {
        playTo(c.step);
        pf::Sprite* spot = c.spot(view);
        const std::uint8_t start = spot->getOpacity();
        h.touchDown(c.tool);
        // The moves alternate between two points one unit apart: progress comes from the number of
        // moves, not from the distance covered.
        for (int k = 0; k < c.moves - 1; ++k)
            h.touchMove(pos(spot) + c.reach + Vec2(static_cast<float>(k % 2), 0));
        EXPECT_NE(spot->getOpacity(), start == 0 ? 255 : 0) << "step " << c.step << ": not yet";
        h.touchMove(pos(spot) + c.reach);
        EXPECT_EQ(spot->getOpacity(), start == 0 ? 255 : 0) << "step " << c.step;
        h.touchUp(kNowhere);
        h.stepSeconds(1.4);  // a view closing after the step has closed
        // Webs, table dirt and wall water have several spots, and only the first was rubbed, so
        // the step is still open. playTo then plays it in full before the next case.
        if (view->step == c.step)
            playTo(c.step + 1);
    }
}

// Releasing in mid-rub keeps the progress; the arrows of the room tools stay
// while they work and go spot by spot; tool 2 pulses only until it is picked.
TEST_F(LivingRoomTest, RoomToolsKeepTheirArrowsAndTool2StopsPulsingOncePicked)
{
    playTo(18);
    pf::Sprite* tool2 = view->roomTools[1];
    h.stepSeconds(0.4);
    EXPECT_NE(tool2->getScaleX(), 1.0f) << "it pulses";
    h.touchDown(kRest[1]);
    ASSERT_TRUE(view->frame.dragging) << "a pulse leaves it pickable";
    EXPECT_EQ(tool2->getScaleX(), 1.0f);
    // Each move takes 2 off the opacity: 20 moves bring 255 down to 215.
    for (int k = 0; k < 20; ++k)
        h.touchMove(pos(view->floorDirt[0]) + kReach[1]);
    EXPECT_FALSE(parked(view->hint->arrow(1))) << "the arrows stay while the tool works";
    h.touchUp(kNowhere);
    EXPECT_EQ(view->floorDirt[0]->getOpacity(), 215);
    EXPECT_TRUE(parked(view->hint->arrow(1)));
    h.stepSeconds(0.55);
    EXPECT_EQ(pos(tool2), kRest[1]);
    EXPECT_FALSE(parked(view->hint->arrow(1)));
    h.stepSeconds(1.0);
    EXPECT_EQ(tool2->getScaleX(), 1.0f) << "home at its normal scale, and no pulse again";
    h.touchDown(kRest[1]);
    // Goes on from 215, since the release kept the progress. 107 moves leave 1 and the 108th
    // clears it, 128 moves in all.
    for (int k = 0; k < 108; ++k)
        h.touchMove(pos(view->floorDirt[0]) + kReach[1]);
    EXPECT_EQ(view->floorDirt[0]->getOpacity(), 0);
    EXPECT_TRUE(parked(view->hint->arrow(1)));
    EXPECT_FALSE(parked(view->hint->arrow(2)));
    h.touchUp(kNowhere);
}

// The gum, cotton and stitch pieces each need a pick of their own: the
// work ends the drag, and the tool runs its own way.
TEST_F(LivingRoomTest, EachPieceNeedsItsOwnPickAndTheToolRunsItsWay)
{
    playTo(15);
    h.touchDown(kTweezersHome);
    h.touchMove(pos(view->cottons[0]) + Vec2(100, 30));
    EXPECT_FALSE(view->frame.dragging);
    // The cotton drops from 255 to 200 as soon as it is taken, while the next one keeps 255
    // although the finger moves over it.
    EXPECT_EQ(view->cottons[0]->getOpacity(), 200);
    h.touchMove(pos(view->cottons[1]) + Vec2(100, 30));
    EXPECT_EQ(view->cottons[1]->getOpacity(), 255) << "the drag ended at the first cotton";
    h.touchUp(kNowhere);
    h.stepSeconds(1.25);
    // Touches the tweezers where they are at this moment, so the refusal comes from their being on
    // the way and not from a missed touch. 0.4 s later they are home and can be picked again.
    h.touchDown(pos(view->tweezers));
    EXPECT_FALSE(view->frame.dragging) << "the tweezers are still on their way";
    h.touchUp(kNowhere);
    h.stepSeconds(0.4);
    EXPECT_EQ(pos(view->tweezers), kTweezersHome);
    h.touchDown(kTweezersHome);
    EXPECT_TRUE(view->frame.dragging);
    h.touchUp(kNowhere);
}

// The bottle's single stroke sets the wall piece's tag to 2 at once, but the step changes only
// when the bottle has finished its run. A touch during the run must neither pick the bottle nor
// start the glue sound again. The waits of 0.5 and 3.4 s add up to the 3.9 s that playTo gives
// this step.
TEST_F(LivingRoomTest, TheGlueStepsActOnceEach)
{
    playTo(4);
    stroke(kBottleHome, {558, 403});
    EXPECT_EQ(view->wallPiece->getTag(), 2);
    EXPECT_EQ(view->step, 4);
    h.stepSeconds(0.5);
    h.touchDown(pos(view->glueBottle));
    EXPECT_FALSE(view->frame.dragging) << "the bottle runs its own way";
    h.touchUp(kNowhere);
    h.stepSeconds(3.4);
    EXPECT_EQ(view->step, 5);
    EXPECT_EQ(pos(view->glueStick), kStickHome);
    EXPECT_EQ(countOf(Harness::effectsStarted(), "glue.mp3"), 1);
}

// Raises isExitShow while the spray is held. Since the release is ignored as well, the drag stays
// open and the mist keeps running; whoever changes the touch handling must keep the move and the
// release behind the same check.
TEST_F(LivingRoomTest, UnderAPopupNothingAnswersNotEvenTheRelease)
{
    playTo(1);
    h.touchDown(kSprayHome);
    isExitShow = true;
    h.touchMove(pos(view->waterDrops));
    h.touchUp(kNowhere);
    EXPECT_EQ(pos(view->tvSpray), kSprayHome) << "the held tool stays where it was";
    EXPECT_TRUE(view->frame.dragging);
    EXPECT_EQ(view->waterDrops->getOpacity(), 0);
    EXPECT_TRUE(view->tvSprayMist->isActive()) << "its spray still runs";
}

} // namespace
