/*
 * Plays the railway puzzle through scripted touches and checks its state after timed waits. The
 * fixture opens the scene, and its helpers carry the items of kStages to their targets in table
 * order, since a later stage's items can be placed only once the stage before is complete. With
 * the last stage done, the remote slides in and its go and stop buttons drive the train, whose tag
 * holds the running or stopped state. The waits are part of the checks: a touch during growth, a
 * glide or the remote's slide is expected to do nothing.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "harness/Harness.h"
#include "kit/Hint.h"
#include "platform/Audio.h"
#include "platform/Sprite.h"
#include "playtime/PlayTime_Train.h"
#include "tests/playtime/PlayTimeTest.h"
#include "tests/support/SceneTest.h"

using harness::Harness;
using playtest::PlayTimeTest;
using pf::Vec2;

namespace {

// The point where an item waits and can be picked, and the point where it comes to rest once
// placed.
struct Item {
    Vec2 start, target;
};
// Outer index is the stage number less one, inner index the item number less one. The stages hold
// 2, 2 and 5 items, so a full assembly makes nine picks.
const std::vector<std::vector<Item>> kStages = {
    {{{1140, 220}, {673, 392}}, {{1056, 223}, {296, 391}}},
    {{{1010, 221}, {962, 454}}, {{1251, 218}, {95, 554}}},
    {{{937, 242}, {391, 555}}, {{1061, 292}, {768, 530}}, {{1094, 188}, {531, 547}}, {{1179, 290}, {650, 545}},
     {{1180, 225}, {622, 520}}},
};
constexpr Vec2 kGo{1102, 346};
constexpr Vec2 kStop{1233, 348};
// A release point that is no item's target, so an item dropped here has to go back.
constexpr Vec2 kAside{700, 150};
constexpr const char* kSound = "trainMoveSound.mp3";

struct TrainTest : PlayTimeTest {
    TrainTest() { view = open<PlayTime_Train>(); }

    // The wait covers the item's glide onto its target. While an item glides, drag.held stays set
    // and another pick is refused, so a shorter wait would lose the next drag.
    void place(const Item& item)
    {
        h.drag({item.start, item.target}, 6);
        h.stepSeconds(0.55);
    }
    // Must start on a freshly opened scene, because the first wait counts from the opening. A
    // failing ASSERT in here ends this helper but not the test that called it.
    void assemble()
    {
        h.stepSeconds(1.05);  // the tracks have grown
        for (const auto& items : kStages) {
            for (const Item& item : items)
                place(item);
            h.stepSeconds(0.5);  // the next stage has grown, or the remote slid in
        }
        ASSERT_EQ(view->stage, PlayTime_Train::kRemoteStage);
    }
    // Takes indexes from zero as kStages does, while itemsOf counts stages from one: itemOf(2, 4)
    // is the fifth item of stage 3.
    pf::Sprite* itemOf(std::size_t stage, std::size_t i) const { return view->itemsOf(static_cast<int>(stage) + 1)[i]; }
    // The arrow bobs up to 20 units over the point.
    bool arrowAt(int i, Vec2 p) const
    {
        // The bob is vertical, so x must match exactly and y may lie anywhere from the point up to
        // 20 above it. An arrow for (1140, 220) passes with y from 220 to 240.
        const Vec2 at = view->hint->arrow(i)->getPosition();
        return at.x == p.x && at.y >= p.y && at.y <= p.y + 20.0f;
    }

    PlayTime_Train* view = nullptr;
};

TEST_F(TrainTest, TheRailwayIsAssembledStageByStage)
{
    EXPECT_EQ(Harness::argsOf("storeScreenName"), std::vector<std::string>{"PlaytimeTrain"});
    h.stepSeconds(0.5);
    EXPECT_EQ(spoken(), std::vector<std::string>{"Assamble the train track"});
    h.stepSeconds(0.55);
    EXPECT_FLOAT_EQ(view->tracks[0]->getScale(), 1.0f);
    EXPECT_FALSE(view->wholeTrack->isVisible());
    for (std::size_t s = 0; s < kStages.size(); ++s) {
        const auto& items = kStages[s];
        ASSERT_EQ(view->stage, static_cast<int>(s) + 1);
        for (std::size_t i = 0; i < items.size(); ++i)
            EXPECT_TRUE(arrowAt(static_cast<int>(i) + 1, items[i].start)) << "stage " << s + 1 << " item " << i + 1;
        // Arrow i + 1 belongs to item i, and arrow 15 marks the target of the picked item.
        for (std::size_t i = 0; i < items.size(); ++i) {
            h.touchDown(items[i].start);
            h.stepFrames(1);
            EXPECT_TRUE(arrowAt(15, items[i].target)) << "the picked item's target";
            h.touchMove(items[i].target);
            h.touchUp(items[i].target);
            h.stepSeconds(0.55);
            EXPECT_EQ(itemOf(s, i)->getPosition(), items[i].target);
            EXPECT_EQ(itemOf(s, i)->getTag(), kit::kPlacedTag);
            // The last item of a stage is left out, as it has no successor whose arrow could be
            // checked.
            if (i + 1 < items.size()) {
                EXPECT_TRUE(parked(view->hint->arrow(static_cast<int>(i) + 1))) << "a placed item has no arrow";
                EXPECT_TRUE(arrowAt(static_cast<int>(i) + 2, items[i + 1].start));
            }
        }
        h.stepSeconds(0.5);
    }
    EXPECT_EQ(view->stage, PlayTime_Train::kRemoteStage);
    EXPECT_EQ(view->remote->getPosition(), Vec2(1170, 286));
    h.stepSeconds(0.5);
    EXPECT_EQ(handPoint(view->hint), Vec2(1094, 350)) << "on the go button";
    // One tap for each picked item: 2 + 2 + 5 = 9.
    EXPECT_EQ(countOf(Harness::effectsStarted(), "tap.mp3"), 9);
}

TEST_F(TrainTest, APlacedItemStaysAndTheOthersKeepTheirArrows)
{
    h.stepSeconds(1.05);
    place(kStages[0][0]);
    EXPECT_TRUE(arrowAt(2, kStages[0][1].start));
    EXPECT_TRUE(parked(view->hint->arrow(1)));
    // The press lands where the item now lies, so the refusal comes from its being placed and not
    // from a missed touch.
    h.touchDown(kStages[0][0].target);
    EXPECT_EQ(view->drag.held, 0);
    h.touchMove(kAside);
    EXPECT_EQ(view->tracks[0]->getPosition(), kStages[0][0].target);
}

TEST_F(TrainTest, AnItemReleasedShortGoesBackAndNothingIsPickedMeanwhile)
{
    // Three presses time the opening: at once, 0.7 s in while the tracks grow, and after 1.1 s,
    // when the drag of track 2 works.
    h.touchDown(kStages[0][0].start);
    EXPECT_EQ(view->drag.held, 0) << "not before the tracks are there";
    h.touchUp(kStages[0][0].start);
    h.stepSeconds(0.7);
    h.touchDown(kStages[0][0].start);
    EXPECT_EQ(view->drag.held, 0) << "nor while they grow";
    h.touchUp(kStages[0][0].start);
    h.stepSeconds(0.4);
    h.drag({kStages[0][1].start, kAside}, 6);
    EXPECT_TRUE(arrowAt(15, kStages[0][1].target)) << "the target's arrow stays after the release";
    h.stepSeconds(0.2);
    h.touchDown(kStages[0][0].start);
    // held is the item's number counted from one and outlives the release until the glide home
    // ends. dragging falls at the release, so the two together tell a gliding item from a held
    // one.
    EXPECT_EQ(view->drag.held, 2) << "track 2 still on its way back";
    EXPECT_FALSE(view->drag.dragging);
    h.touchUp(kStages[0][0].start);
    h.stepSeconds(0.35);
    EXPECT_EQ(view->tracks[1]->getPosition(), kStages[0][1].start);
    EXPECT_EQ(view->drag.held, 0);
}

// The buttons are the remote's: a go while it slides in is no go.
TEST_F(TrainTest, GoWaitsForTheRemote)
{
    h.stepSeconds(1.05);
    // Places all but the very last item. Comparing addresses works because both loops take
    // references into kStages.
    for (const auto& items : kStages)
        for (const Item& item : items)
            if (&item != &kStages.back().back())
                place(item);
    // Dragged without place(), whose wait could run past the start of the slide that the next loop
    // looks for. That loop stops at the first frame with an action on the remote and gives up
    // after 180.
    h.drag({kStages.back().back().start, kStages.back().back().target}, 6);
    for (int frame = 0; frame < 180 && view->remote->getNumberOfRunningActions() == 0; ++frame)
        h.stepFrames(1);
    ASSERT_GT(view->remote->getNumberOfRunningActions(), 0u) << "sliding in";
    h.tap(kGo);
    EXPECT_NE(view->train->getTag(), PlayTime_Train::kRunning);
    EXPECT_EQ(countOf(Harness::effectsStarted(), kSound), 0);
    h.stepSeconds(0.6);
    h.tap(kGo);
    EXPECT_EQ(view->train->getTag(), PlayTime_Train::kRunning);
}

TEST_F(TrainTest, GoRunsTheTrainAndStopPausesItAndItsSound)
{
    assemble();
    h.tap(kGo);
    EXPECT_EQ(view->train->getTag(), PlayTime_Train::kRunning);
    EXPECT_TRUE(view->train->isVisible());
    EXPECT_FLOAT_EQ(view->train->getScale(), 1.0f);
    EXPECT_TRUE(view->wholeTrack->isVisible());
    EXPECT_FALSE(view->tracks[0]->isVisible() || view->tracks[1]->isVisible() || view->parts[2]->isVisible());
    EXPECT_TRUE(view->signals[0]->isVisible() && view->signals[1]->isVisible()) << "the signals stay";
    EXPECT_TRUE(parked(view->hint->hand));
    h.stepSeconds(1.0);
    EXPECT_EQ(Harness::pictureOf(view->train), "PlayTimeTrain_Anim4.png");
    h.tap(kGo);
    EXPECT_EQ(countOf(Harness::effectsStarted(), kSound), 1) << "go while running does nothing";

    h.tap(kStop);
    EXPECT_EQ(view->train->getTag(), PlayTime_Train::kStopped);
    EXPECT_TRUE(pf::Audio::get().activeEffects().empty());
    const std::string stoppedAt = Harness::pictureOf(view->train);
    h.stepSeconds(2.0);
    EXPECT_EQ(Harness::pictureOf(view->train), stoppedAt) << "paused";
    // A second stop in a row must not upset the resume: the go after it still starts the sound
    // once, which makes two starts in all.
    h.tap(kStop);
    h.tap(kGo);
    EXPECT_EQ(countOf(Harness::effectsStarted(), kSound), 2) << "each go after a stop";
    // Stopped some 0.15 s into frame 4: it goes on from there, not from frame 1.
    ASSERT_EQ(stoppedAt, "PlayTimeTrain_Anim4.png");
    // Frame 4 had run about 0.15 s, so 0.25 s of it are used here and 0.40 s at the next check,
    // when frame 5 is due. A restart would show an early frame instead.
    h.stepSeconds(0.1);
    EXPECT_EQ(Harness::pictureOf(view->train), stoppedAt) << "resumed";
    h.stepSeconds(0.15);
    EXPECT_EQ(Harness::pictureOf(view->train), "PlayTimeTrain_Anim5.png");
}

TEST_F(TrainTest, AStopBeforeTheFirstGoOnlySetsTheStoppedState)
{
    assemble();
    // There is no animation to pause yet, so the following go has to start one and not just
    // resume.
    h.tap(kStop);
    EXPECT_EQ(view->train->getTag(), PlayTime_Train::kStopped);
    h.tap(kGo);
    h.stepSeconds(0.65);
    EXPECT_EQ(Harness::pictureOf(view->train), "PlayTimeTrain_Anim3.png") << "the train runs";
}

TEST_F(TrainTest, AnEarlyGoKeepsTheGoPointerAway)
{
    h.stepSeconds(1.05);
    for (const auto& items : kStages)
        for (const Item& item : items)
            place(item);
    // Go as soon as the remote has arrived: its pointer was due half a second later.
    for (int frame = 0; frame < 180 && view->remote->getPosition() != Vec2(1170, 286); ++frame)
        h.stepFrames(1);
    ASSERT_EQ(view->remote->getNumberOfRunningActions(), 0u);
    h.tap(kGo);
    ASSERT_EQ(view->train->getTag(), PlayTime_Train::kRunning);
    // Long enough to pass the moment the pointer was due. A pointer still scheduled would show up
    // over the running train.
    h.stepSeconds(1.0);
    EXPECT_TRUE(parked(view->hint->hand));
}

TEST_F(TrainTest, TheRunningTrainLeavesNothingBehind)
{
    assemble();
    h.tap(kGo);
    h.stepSeconds(1.0);
    // The counts are taken once the train runs, so the nodes and actions of its start are in the
    // baseline. Anything added on each pass of the animation would pile up over the 300 s.
    const std::size_t nodes = playtest::nodeCount(h.scene());
    const std::size_t actions = playtest::runningActions(h.scene());
    h.stepSeconds(300.0);
    EXPECT_EQ(playtest::nodeCount(h.scene()), nodes);
    EXPECT_EQ(playtest::runningActions(h.scene()), actions);
}

TEST_F(TrainTest, TheExitPopUpLeadsBackToTheChoiceScreen)
{
    assemble();
    h.tap(kGo);
    leaveByExitPopup();
    EXPECT_EQ(h.sceneName(), "PlayTime_SelectScreen");
}

} // namespace
