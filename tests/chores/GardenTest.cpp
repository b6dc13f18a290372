/*
 * Plays the garden chore through the harness and checks the steps, pictures, sounds and spoken
 * lines it leaves behind. The first test goes through all ten steps in order; most of the others
 * use playTo to reach one step and then try what a child might do wrong there, such as tapping
 * twice, letting go early or using an empty tool. The waits are part of the checks, since many
 * expectations hold only before or after a given moment. Fixture and Player work on the same
 * scene, so a step played by one is seen at once by the other.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "chores/GardenCleaning.h"
#include "game/Navigation.h"
#include "game/SceneRegistry.h"
#include "harness/Harness.h"
#include "kit/Hint.h"
#include "kit/Particle.h"
#include "kit/setting_penal.h"
#include "platform/Audio.h"
#include "platform/ParticleSystem.h"
#include "platform/ProgressBar.h"
#include "platform/Sprite.h"
#include "tests/chores/GardenPlay.h"
#include "tests/support/SceneTest.h"

using harness::Harness;
using pf::Vec2;
using namespace garden;

namespace {

// The whole chore's speech in order, compared as exact text, so a changed spelling in the scene
// must be changed here too. "Cut the grass" stands twice because each of the two rows announces
// it.
const std::vector<std::string> kLines = {
    "Thorw Wastage in Dustbin",
    "Tap on Pot",
    "Put Seed in Pot",
    "Feed the water to seed",
    "Tap To dig",
    "Dig the mud",
    "Apply Seed on mud",
    "Put Mud on seeds",
    "Grow the grass",
    "Cut the grass",
    "Cut the grass",
    "Tap on Fountain",
    "Apply WaterSpray on Fountain",
    "Clean the Fountain Dirt",
    "Clean the Road",
    "Tap on Mud",
    "Clean The Water Dirt",
};

struct GardenTest : SceneTest<GardenCleaning> {
    // Built after the base class, whose harness and view it takes over.
    Player play{h, view};
    int started(const std::string& file) const { return countOf(Harness::effectsStarted(), file); }
    bool arrowShown(int i) const { return !parked(view->hint->arrow(i)); }
    // Counts the full-screen sparkles among the particle node's children, passing over children
    // that are not particle systems. A count, unlike a yes or no, also catches a burst started
    // twice.
    int levelBursts() const
    {
        int n = 0;
        for (const pf::Node* c : view->particle->getChildren())
            if (const auto* p = dynamic_cast<const pf::ParticleSystem*>(c))
                n += p->getDescriptionFile() == "successSparkle_fullScreen.plist";
        return n;
    }
};

TEST_F(GardenTest, PlaysFromTheWasteToTheCleanFenceAndTheLevelCompletePopup)
{
    EXPECT_EQ(Harness::argsOf("storeScreenName"), std::vector<std::string>{"GardenCleaning"});
    const std::function<void()> steps[] = {
        [&] { play.waste(); },   [&] { play.potView(); },      [&] { play.grassView(); },
        [&] { play.mowRow(0); }, [&] { play.mowRow(1); },      [&] { play.fountainView(); },
        [&] { play.pathMud(); }, [&] { play.road(); },         [&] { play.mudView(); },
    };
    for (int s = 1; s <= 9; ++s) {
        // Stops the test at the first step that was not reached; playing on would only pile up
        // failures that follow from it.
        ASSERT_EQ(view->step, s);
        steps[s - 1]();
    }
    ASSERT_EQ(view->step, 10);
    EXPECT_EQ(Harness::pictureOf(view->pot), "GC_plantpot_Leaf.png");
    EXPECT_EQ(view->grassRows[0]->getPercentage(), 0.0f);
    EXPECT_EQ(view->grassRows[1]->getPercentage(), 0.0f);
    EXPECT_EQ(Harness::pictureOf(view->fountain), "GC_FountainClean.png");
    EXPECT_TRUE(view->fountainWater->isVisible());
    EXPECT_EQ(view->mudObject->getScale(), 0.0f);

    play.fenceView();
    EXPECT_EQ(view->fenceDirt->getOpacity(), 0);
    EXPECT_EQ(view->gateDirt->getOpacity(), 0) << "faded with the brush moves";
    // Brackets the moment of the ending: nothing may show 2.65 s after the brush is lifted, and
    // both burst and pop-up must be there at 2.75 s.
    h.stepSeconds(2.65);
    EXPECT_EQ(levelBursts(), 0);
    EXPECT_FALSE(view->panel->isCompletePopupOpened());
    h.stepSeconds(0.1);
    EXPECT_EQ(levelBursts(), 1);
    EXPECT_TRUE(view->panel->isCompletePopupOpened()) << "the pop-up follows the level burst";
    EXPECT_TRUE(isExitShow);
    // Compares the full list, so a line that is missing, repeated or out of order fails.
    EXPECT_EQ(spoken(), kLines);
}

// The scene can be built by name, yet no row of any navigation table leads to it. EXPECT_STRNE
// compares the text of the two names, not their addresses.
TEST_F(GardenTest, NoMenuOpensTheGardenButItsFactoryIsRegistered)
{
    EXPECT_NE(nav::factoryOf("GardenCleaning"), nullptr);
    for (const nav::Table& table : nav::tables())
        for (const nav::Route& row : table.rows)
            EXPECT_STRNE(row.scene, "GardenCleaning") << table.name;
}

TEST_F(GardenTest, WasteDroppedAwayFromTheBinGoesHomeAndTheArrowsComeBack)
{
    h.stepSeconds(1.5);
    // Arrows are numbered from 1 and waste from 0, so arrow i + 1 belongs to waste[i]: arrow 3
    // below is that of waste[2].
    EXPECT_TRUE(arrowShown(1) && arrowShown(7));
    const Vec2 home = view->waste[2]->getPosition();
    h.drag({home, {700, 650}});
    EXPECT_FALSE(arrowShown(3)) << "its arrow went with the pick";
    h.stepSeconds(0.7);
    EXPECT_EQ(view->waste[2]->getPosition(), home);
    EXPECT_TRUE(arrowShown(3));
    // With one item binned and another dropped astray, the arrows come back only for what still
    // lies about: arrow 2 returns, arrow 1 does not.
    h.drag({view->waste[0]->getPosition(), kBin});
    h.stepSeconds(0.6);
    h.drag({view->waste[1]->getPosition(), {700, 650}});
    h.stepSeconds(0.8);
    EXPECT_FALSE(arrowShown(1)) << "a binned item gets no arrow again";
    EXPECT_TRUE(arrowShown(2));
    EXPECT_EQ(view->binnedCount, 1);
}

// Waste dropped where the bins are coming, before they have come (0.4 s for
// the marker, then 0.8 s for the bins): it goes home; in the bin it counts.
TEST_F(GardenTest, WasteCountsOnlyOnceTheBinsHaveCome)
{
    const Vec2 home = view->waste[0]->getPosition();
    for (double at : {0.1, 0.9}) {
        SCOPED_TRACE(at);
        // The times are points on the harness clock, so what the first round used up is taken off
        // the second wait. At 0.1 s the marker has not come yet; at 0.9 s it has, but the bins are
        // due only at 1.2 s.
        h.stepSeconds(at - h.now());
        h.drag({home, view->frame.targetMarker->getPosition()});
        h.stepSeconds(0.7);
        EXPECT_EQ(view->binnedCount, 0);
        EXPECT_EQ(view->waste[0]->getPosition(), home);
        EXPECT_EQ(view->waste[0]->getOpacity(), 255);
    }
    // The clock is now past 1.6 s, so the bins stand in place and the same drag counts.
    h.stepSeconds(0.2);
    h.drag({home, {233, 501}});
    EXPECT_EQ(view->binnedCount, 1);
}

// The seventh item moves the step on at once, while the bins need a little longer to slide out
// past x = 1366.
TEST_F(GardenTest, TheSeventhBinnedItemSendsTheBinsAway)
{
    play.waste();
    EXPECT_EQ(view->step, 2);
    h.stepSeconds(1.0);
    EXPECT_GT(view->bins[0]->getPositionX(), 1366.0f);
}

// The second tap comes 1.2 s into the opening. The two waits add up to the 3.8 s that a single
// opening needs, so a restarted one would show in the scale, the spoken line or the tap sounds.
TEST_F(GardenTest, ATapWhileAViewGrowsDoesNotOpenItAgain)
{
    play.playTo(2);
    h.tap(kPot);
    h.stepSeconds(1.2);
    h.tap(kPot);
    h.stepSeconds(2.6);
    EXPECT_EQ(view->potView->getScale(), 1.0f);
    EXPECT_EQ(countOf(spoken(), "Put Seed in Pot"), 1);
    EXPECT_EQ(started("tap.mp3"), 8) << "seven waste picks and one opening";
}

TEST_F(GardenTest, OneWateringGrowsThePlantInFourStages)
{
    play.playTo(2);
    h.tap(kPot);
    h.stepSeconds(3.8);
    h.drag({kSeed, {900, 500}});
    EXPECT_EQ(view->seed->getPosition(), Vec2(900, 500)) << "the seed stays where it is let go";
    // Picked up from where it was left, not from its first place; only the drop on the marker
    // moves the sub-step on.
    h.drag({{900, 500}, kPotMarker});
    EXPECT_EQ(view->potSubStep, 2);
    h.stepSeconds(1.6);
    h.touchDown(kCan);
    h.touchMove(kCanOverSeed);
    // Let go at another point than the last move, to show that the can keeps the place of the move
    // and ignores that of the release.
    h.touchUp({900, 300});
    EXPECT_EQ(view->wateringCan->getPosition(), kCanOverSeed) << "left where it was";
    // About 4.1 s after the release the second picture shows, and at 8.1 s the fourth, with the
    // step moved on. Nothing is touched in between: one watering is enough.
    h.stepSeconds(4.1);
    EXPECT_EQ(Harness::pictureOf(view->plant), "GC_PopPot_plant_2.png");
    h.stepSeconds(4.0);
    EXPECT_EQ(Harness::pictureOf(view->plant), "GC_PopPot_plant_4.png");
    EXPECT_EQ(view->step, 3);
    h.stepSeconds(0.6);
    EXPECT_GT(view->wateringCan->getPositionX(), 1366.0f) << "the can leaves by itself";
}

TEST_F(GardenTest, SowingTakesOneSeedAMoveAndTheCollectorFollowsForToolThree)
{
    play.playTo(3);
    h.tap(kMudPatch);
    h.stepSeconds(2.5);
    EXPECT_EQ(view->mudPatch->getOpacity(), 0);
    h.touchDown(kGrassTools[1]);
    play.workOn(kDigAt, [this] { return view->grassSubStep == 2; }, 200);
    h.touchUp(kDigAt);
    h.stepSeconds(1.0);
    // Seeds 4 and 5 lie close: a move over both sows only one.
    view->grassSeeds[4]->setPosition(view->grassSeeds[3]->getPosition() + Vec2(5, 0));
    h.touchDown(kGrassTools[2]);
    // The seeds above are entries 3 and 4 of the array. The tool lands three to the right of the
    // first and two to the left of the second, so both are within reach and only the count tells
    // that one was sown.
    h.touchMove(view->grassSeeds[3]->getPosition() + Vec2(3, 0) + kSowReach);
    EXPECT_EQ(view->seedCount, 1);
    h.touchUp(kGrassTools[2]);
    // The next touch aims at the tool's home, so it must be back there first.
    h.stepSeconds(0.4);
    EXPECT_EQ(view->grassTools[2]->getPosition(), kGrassTools[2]) << "home again in 0.3 s";
    h.touchDown(kGrassTools[2]);
    // One seed is sown already and there is a move for each, so one move is to spare: whichever of
    // the close pair was sown first, the other is taken here.
    for (const pf::Sprite* s : view->grassSeeds)
        h.touchMove(s->getPosition() + kSowReach);
    h.touchUp(kGrassTools[2]);
    EXPECT_EQ(view->grassSubStep, 3);
    h.stepSeconds(1.4);
    h.touchDown(kGrassTools[3]);
    h.touchMove({900, 200});
    // The collector goes exactly to the finger, while tool 3 itself stays in its place.
    EXPECT_EQ(view->mudCollector->getPosition(), Vec2(900, 200));
    EXPECT_EQ(view->grassTools[3]->getPosition(), kGrassTools[3]);
    h.touchUp({900, 200});
}

TEST_F(GardenTest, AMowerTapWhileItMovesIsIgnoredAndTheTapThatFindsTheRowGoneMovesOn)
{
    play.playTo(4);
    h.tap(kMowerStops[0]);
    // Aimed at the next stop while the mower is still on its way there. Had it counted, the row
    // would stand at 90 % below.
    h.tap(kMowerStops[0] - Vec2(60, 0));
    h.stepSeconds(1.1);
    EXPECT_FLOAT_EQ(view->grassRows[0]->getPercentage(), 95.0f) << "one cut";
    // Nineteen more cuts make twenty, and 20 * 5 % empties the row. The step still waits, because
    // only a tap that finds nothing left to cut moves it on.
    for (int t = 1; t < 20; ++t) {
        h.tap(kMowerStops[0] - Vec2(60.0f * static_cast<float>(t), 0));
        h.stepSeconds(1.1);
    }
    EXPECT_FLOAT_EQ(view->grassRows[0]->getPercentage(), 0.0f);
    EXPECT_EQ(view->step, 4);
    h.tap(kMowerStops[0] - Vec2(60.0f * 20, 0));
    EXPECT_EQ(view->step, 5);
}

// A child taps the mower as soon as it stops, twice a second while its row
// still shrinks: each tap still cuts 5 %, and the tap after the twentieth
// moves on with the mower on screen, in both rows.
TEST_F(GardenTest, TheRowFinishesHoweverFastTheMowerIsTapped)
{
    // Unlike mowRow, this aims at the mower's position at that moment, so it does not depend on
    // how far each cut takes it.
    play.playTo(4);
    for (int row = 0; row < 2; ++row) {
        SCOPED_TRACE(row);
        ASSERT_EQ(view->step, 4 + row);
        int taps = 0;
        // The limit of 30 ends the loop if the step never moves on; the count of 21 is then what
        // fails.
        while (view->step == 4 + row && taps < 30) {
            h.tap(view->mower->getPosition());
            ++taps;
            h.stepSeconds(0.5);
        }
        EXPECT_EQ(taps, 21);
        EXPECT_EQ(view->step, 5 + row);
        // The last cuts are still shrinking the row when the step changes, so the percentage is
        // read a second later. The second wait gives the mower time before the next row.
        h.stepSeconds(1.0);
        EXPECT_FLOAT_EQ(view->grassRows[row]->getPercentage(), 0.0f);
        h.stepSeconds(1.0);
    }
}

TEST_F(GardenTest, OnlyATouchOnTheFountainOpensItsViewAndOnlyOnce)
{
    play.playTo(6);
    h.tap(200, 650);
    h.stepSeconds(2.0);
    EXPECT_EQ(view->fountainView->getScale(), 0.0f) << "a touch away from the fountain";
    h.tap(kFountain);
    h.stepSeconds(0.5);
    h.tap(kFountain);  // while it waits to grow: the opening is not started again
    // 1.5 s after the first tap and 1.0 s after the second. An opening started again by the second
    // tap would not be fully grown yet.
    h.stepSeconds(1.0);
    EXPECT_EQ(view->fountainView->getScale(), 1.0f) << "grown 1.5 s after the first touch";
    h.stepSeconds(0.5);
    EXPECT_EQ(view->fountainSubStep, 1);
}

TEST_F(GardenTest, TheFountainDirtGivesWayOnceARubSoundBurst)
{
    play.playTo(6);
    h.tap(kFountain);
    h.stepSeconds(3.0);
    h.touchDown(kSprayTool);
    for (const pf::Sprite* d : view->fountainDrops)
        h.touchMove(d->getPosition() + kSprayReach);
    h.touchUp(kSprayTool);
    h.stepSeconds(1.3);
    h.touchDown(kScrubber);
    // Sixty moves stand for one second. They swing by one point, so that no two in a row have the
    // same position.
    for (int f = 0; f < 60; ++f)
        h.touchMove(kFountainDirt + Vec2(static_cast<float>(f % 2), 0));
    // Each burst takes two off the opacity, so three bursts leave 249 and four leave 247. A loss
    // on every move would have taken far more.
    const int steps = 255 - view->fountainDirt->getOpacity();
    EXPECT_GE(steps, 2 * 3);
    EXPECT_LE(steps, 2 * 4) << "a second of scrubbing, at most four bursts";
    h.touchUp(kFountainDirt);
}

TEST_F(GardenTest, ALoadedShovelLetGoCanBeTakenUpAgain)
{
    play.playTo(7);
    h.touchDown(kShovel);
    h.touchMove(kHeaps[0] + kShovelReach);
    // The heap held is numbered from 1, with 0 for an empty shovel, so 1 here means kHeaps[0].
    EXPECT_EQ(view->pickedHeap, 1);
    h.touchMove({700, 250});
    h.touchUp({700, 250});
    // Let go with its load, the shovel stays where it was dropped, at opacity 254, and answers a
    // touch there instead of at its home.
    EXPECT_EQ(view->shovel->getOpacity(), 254);
    h.touchDown({700, 250});
    EXPECT_TRUE(view->frame.dragging) << "taken up with its load";
    h.touchMove(kHeaps[1] + kShovelReach);
    EXPECT_EQ(view->pickedHeap, 1) << "a loaded shovel takes no second heap";
    EXPECT_TRUE(view->mudHeaps[1]->isVisible());
    h.touchMove(kCartLoads[1] + kShovelReach);
    EXPECT_EQ(view->cartCount, 0) << "only on the slot of the heap it holds";
    h.touchMove(kCartLoads[0] + kShovelReach);
    EXPECT_EQ(view->cartCount, 1);
    h.touchUp(kCartLoads[0] + kShovelReach);
    h.stepSeconds(0.6);
    // The binned heap's place answers no more.
    h.touchDown(kShovel);
    h.touchMove(kHeaps[0] + kShovelReach);
    EXPECT_EQ(view->pickedHeap, 0);
    h.touchMove(kCartLoads[0] + kShovelReach);
    EXPECT_EQ(view->cartCount, 1);
    // Still the same touch: after finding nothing at the first heap and dropping nothing on its
    // slot, the shovel takes the second heap and finishes the step before the finger is lifted.
    h.touchMove(kHeaps[1] + kShovelReach);
    h.touchMove(kCartLoads[1] + kShovelReach);
    EXPECT_EQ(view->cartCount, 2);
    EXPECT_EQ(view->step, 8);
    h.touchUp(kCartLoads[1] + kShovelReach);
}

TEST_F(GardenTest, TheRoadSpotsTakeTwoHundredAndFiftyOneSweeps)
{
    play.playTo(8);
    h.touchDown(kBroom);
    const Vec2 at = view->roadDirt[0]->getPosition() + kBroomReach;
    // 250 moves take one each, from 255 down to 5. The 251st clears the rest in one go, and only
    // then is the spot counted.
    for (int i = 0; i < kSweeps - 1; ++i)
        h.touchMove(at + Vec2(static_cast<float>(i % 2), 0));
    EXPECT_EQ(view->roadDirt[0]->getOpacity(), 5);
    h.touchMove(at);
    EXPECT_EQ(view->roadDirt[0]->getOpacity(), 0);
    EXPECT_EQ(view->roadCount, 1);
    h.touchUp(at);
    h.stepSeconds(0.6);
    EXPECT_EQ(view->broom->getPosition(), kBroom) << "let go, it goes home";
}

// A drop empties the tool, so passing over the next place in the bucket adds nothing. A heap that
// was carried off cannot be taken twice either, and pickedPiece stays 0, which means nothing is
// held.
TEST_F(GardenTest, TheMudToolMustTakeANewHeapBeforeTheNextDrop)
{
    play.playTo(9);
    h.tap(kMudObject);
    h.stepSeconds(2.0);
    h.touchDown(kMudTool);
    h.touchMove(view->heaps[0]->getPosition() + kMudReach);
    h.touchMove(view->bucketPieces[0]->getPosition() + kMudReach);
    h.touchUp(kMudTool);
    EXPECT_EQ(view->bucketCount, 1);
    h.stepSeconds(0.6);
    h.touchDown(kMudTool);
    h.touchMove(view->bucketPieces[1]->getPosition() + kMudReach);
    EXPECT_EQ(view->bucketCount, 1) << "empty: nothing to drop";
    h.touchMove(view->heaps[0]->getPosition() + kMudReach);
    EXPECT_EQ(view->pickedPiece, 0) << "the heap taken before is gone";
    h.touchUp(kMudTool);
}

TEST_F(GardenTest, TheMudToolHomeAgainDoesNotAnswerWhileItsViewWaitsToShrink)
{
    play.playTo(9);
    h.tap(kMudObject);
    h.stepSeconds(2.0);
    for (int k = 0; k < GardenCleaning::kMudPieces; ++k) {
        h.touchDown(kMudTool);
        h.touchMove(view->heaps[static_cast<std::size_t>(k)]->getPosition() + kMudReach);
        h.touchMove(view->bucketPieces[static_cast<std::size_t>(k)]->getPosition() + kMudReach);
        h.touchUp(kMudTool);
        h.stepSeconds(0.6);
    }
    // These two make sure of the moment under test: the view is still open and the tool is back
    // home, so a touch that gets no answer was refused and did not simply miss.
    ASSERT_EQ(view->mudView->getScale(), 1.0f);
    ASSERT_EQ(view->mudTool->getPosition(), kMudTool);
    const int taps = started("tap.mp3");
    h.touchDown(kMudTool);
    EXPECT_FALSE(view->frame.dragging);
    EXPECT_EQ(started("tap.mp3"), taps);
    h.touchMove({700, 400});
    EXPECT_EQ(view->mudTool->getPosition(), kMudTool);
    h.touchUp({700, 400});
    h.stepSeconds(1.5);
    EXPECT_EQ(view->mudView->getScale(), 0.0f);
    EXPECT_EQ(view->step, 10);
}

TEST_F(GardenTest, TheFenceAnswersOnceAndTheChoreEndsInThePopup)
{
    play.playTo(10);
    const int taps = started("tap.mp3");
    h.tap(kFence);
    h.stepSeconds(0.3);
    h.tap(kFence);
    h.stepSeconds(1.5);
    EXPECT_EQ(view->fenceSubStep, 1);
    EXPECT_EQ(started("tap.mp3"), taps + 1) << "the second tap came while the view waited to grow";
    // This taps the fence once more with its view already open, which does no harm: the spraying
    // and brushing go on as usual.
    play.fenceView();
    h.stepSeconds(1.8);
    EXPECT_EQ(view->fenceView->getScale(), 0.0f);
    // The step is finished and the view has shrunk, so a late tap must not bring it back over the
    // ending.
    h.tap(kFence);
    h.stepSeconds(1.5);
    EXPECT_EQ(view->fenceView->getScale(), 0.0f) << "not opened again";
    EXPECT_TRUE(view->panel->isCompletePopupOpened());
}

// The key is pressed before the first timed action is due. The bins must still arrive and the
// waste still count, so the key may stop sounds but not the scene's own timers.
TEST_F(GardenTest, TheBackKeySilencesAndTheGardenGoesOn)
{
    h.stepSeconds(0.2);
    h.back();  // the first driver is due at 0.4 s
    h.stepSeconds(1.5);
    EXPECT_EQ(view->bins[0]->getPosition(), Vec2(246, 399));
    EXPECT_EQ(spoken(), std::vector<std::string>{"Thorw Wastage in Dustbin"});
    play.waste();
    EXPECT_EQ(view->step, 2);
}

} // namespace
