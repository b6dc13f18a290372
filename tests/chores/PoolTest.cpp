/*
 * Plays the swimming pool with touches at its design points and checks the step number, the
 * sprites' opacity and place, the spoken lines and the sounds. One test comes in from the chores
 * list and runs to the level-complete pop-up and the replay; the others start on the scene and use
 * playTo to reach the step they examine. Opacity also carries state: the net is 255 when live and
 * 254 in the hand, and finished screws and toys stand at 250. A tool may answer again only after
 * its movement has ended, so the waits between touches are part of what is tested.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "chores/SwimmingPoolClean.h"
#include "game/Navigation.h"
#include "harness/Harness.h"
#include "kit/Hint.h"
#include "kit/setting_penal.h"
#include "platform/Audio.h"
#include "platform/Sprite.h"
#include "tests/chores/ChoresStrip.h"
#include "tests/chores/PoolPlay.h"
#include "tests/support/SceneTest.h"

using harness::Harness;
using pf::Vec2;
using namespace pool;

namespace {

// 12 lines up to the pool dirt, 3 for each of the three toys and 3 for the fence: 24 in all. The
// handle's line stands three times because it is spoken three times.
std::vector<std::string> poolLines()
{
    std::vector<std::string> lines = {
        "Repair Crack Tiles",        "Fill Cement in Crack",          "Hide cement with color",
        "Repair Broken Pool Handle", "Repair Broken Pool Handle",     "Repair Broken Pool Handle",
        "Take all Garabage From the pool", "Clean Green Slumy From the pool", "Remove Green Liquid Dirt",
        "Clean water Stains",        "Remove Floor Dirt",             "Remove Swimming pool Dirt",
    };
    for (int toy = 0; toy < 3; ++toy)
        lines.insert(lines.end(), {"Put toy near the air pump", "Fill Air in the toy", "Put toy in the pool"});
    lines.insert(lines.end(), {"Repair Wooden", "Apply Shower on Fence Dirt", "Wipe WaterDrops and fence Dirt"});
    return lines;
}

// Chores pick 9 opens the pool.
struct PoolFromTheStripTest : ::testing::Test {
    // A constructor cannot use ASSERT macros, so view may be null here and the test checks it
    // before use.
    PoolFromTheStripTest()
    {
        nav::resetGlobals();
        AndroidJniPackage = "com/quellory/care/AppActivity";
        Harness::acceptJavaCalls();
        chores_strip::openChore(h, 9);
        view = h.find<SwimmingPoolClean>();
    }
    ~PoolFromTheStripTest() override { nav::resetGlobals(); }

    Harness h;
    SwimmingPoolClean* view = nullptr;
};

TEST_F(PoolFromTheStripTest, PlaysFromTheCrackedTileToTheLevelCompletePopup)
{
    ASSERT_NE(view, nullptr);
    // Made here and not as a member, because a member initializer would run before the
    // constructor's body has found the view and would copy a null pointer.
    Player play{h, view};
    EXPECT_EQ(Harness::argsOf("storeScreenName"), (std::vector<std::string>{"MotherLevelselect", "SwimmingPoolClean"}));
    play.crack();
    EXPECT_EQ(view->step, 2);
    EXPECT_EQ(view->cementLayer->getOpacity(), 0);
    play.handle();
    EXPECT_EQ(Harness::pictureOf(view->poolHandle), "SwimmingPoolClean_Pool_Handle_1ß.png");
    EXPECT_EQ(view->step, 3);
    play.garbage();
    for (int s = 4; s <= 8; ++s) {
        ASSERT_EQ(view->step, s);
        // The same waits as in playTo: 2.1 s after step 4, 1.6 s after 5 to 7 and 1.1 s after 8.
        play.rub(s, s == 4 ? 2.1 : s == 8 ? 1.1 : 1.6);
    }
    ASSERT_EQ(view->step, 9);
    play.toys();
    EXPECT_EQ(view->step, 12);
    h.tap(kHammer);
    h.stepSeconds(1.8);
    EXPECT_EQ(Harness::pictureOf(view->woodenBoard), "SwimmingPoolClean_Wodden.png");
    play.shower();
    ASSERT_EQ(view->step, 14);
    play.rub(14, 0.6);
    EXPECT_TRUE(view->panel->isCompletePopupOpened());
    EXPECT_TRUE(isExitShow);
    EXPECT_EQ(Harness::argsOf("PlayTextToSpeech"), poolLines());

    // The replay button is tapped at its full-size place, so the pop-up must have finished
    // growing.
    ASSERT_TRUE(play.waitFor([this] { return view->panel->completePopup->getScale() == 1.0f; }, 2.0));
    h.tap(833, 212);
    // The replay puts a new scene in place of the old one, so view is not read from here on.
    h.stepFrames(16);
    EXPECT_EQ(h.sceneName(), "SwimmingPoolClean") << "played again";
    EXPECT_FALSE(isExitShow);
}

// The base class is constructed first, so view is already set when play copies it.
struct PoolTest : SceneTest<SwimmingPoolClean> {
    Player play{h, view};
    int started(const std::string& file) const { return countOf(Harness::effectsStarted(), file); }
    // Arrows are numbered from 1, so arrow i belongs to the sprite at index i - 1. An arrow not in
    // use is parked instead of being removed.
    bool arrowShown(int i) const { return !parked(view->hint->arrow(i)); }
};

TEST_F(PoolTest, CementAndColourTakeEightyFiveStrokesAndSurviveALiftedFinger)
{
    h.stepSeconds(1.0);
    h.tap(kCrackTile);
    h.stepSeconds(1.4);
    const Vec2 onCrack = kCrackTarget + kTrowelReach;
    h.touchDown(kTrowel);
    EXPECT_EQ(view->crackTile->getScale(), 0.0f) << "the main scene's crack goes as the trowel is taken";
    h.touchMove({300, 600});
    EXPECT_EQ(view->crackedTile->getOpacity(), 255) << "no contact, no cement";
    EXPECT_EQ(started("cement.mp3"), 0);
    // The finger shifts by one unit on alternate moves, so each move goes to a new point. Each
    // stroke changes the opacity by 3: 40 strokes make 120.
    for (int i = 0; i < 40; ++i)
        h.touchMove(onCrack + Vec2(static_cast<float>(i % 2), 0));
    h.touchUp(onCrack);
    EXPECT_EQ(view->crackedTile->getOpacity(), 255 - 120);
    EXPECT_EQ(view->cementLayer->getOpacity(), 120);
    h.stepSeconds(1.1);
    EXPECT_EQ(view->trowel->getPosition(), kTrowel);
    EXPECT_EQ(view->trowel->getOpacity(), 255);
    h.touchDown(kTrowel);
    // 40 + 44 = 84 strokes give 252, three short of full, so the sub-step must not have changed
    // yet. The next stroke reaches 255.
    for (int i = 0; i < 44; ++i)
        h.touchMove(onCrack + Vec2(static_cast<float>(i % 2), 0));
    EXPECT_EQ(view->crackSubStep, 1);
    h.touchMove(onCrack);
    EXPECT_EQ(view->crackSubStep, 2) << "the 85th stroke";
    EXPECT_EQ(view->cementLayer->getOpacity(), 255);
    h.touchUp(onCrack);
    h.stepSeconds(1.3);

    const Vec2 onTile = kCrackTarget + kBrushReach;
    h.touchDown(kBrush);
    // The brush counts afresh: 84 strokes of 3 make 252, and the 85th completes the colour and
    // takes the cement layer away.
    for (int i = 0; i < 84; ++i)
        h.touchMove(onTile + Vec2(static_cast<float>(i % 2), 0));
    EXPECT_EQ(view->colouredTile->getOpacity(), 252);
    EXPECT_EQ(view->step, 1);
    h.touchMove(onTile);
    EXPECT_EQ(view->colouredTile->getOpacity(), 255);
    EXPECT_EQ(view->cementLayer->getOpacity(), 0);
    h.touchUp(onTile);
    h.stepSeconds(1.4);
    EXPECT_EQ(view->step, 1) << "the view shrinks first";
    // 1.6 s after the release in all; together with the check before it this pins the step change
    // between 1.4 and 1.6 s.
    h.stepSeconds(0.2);
    EXPECT_EQ(view->step, 2);
}

TEST_F(PoolTest, TheCrackViewOpensOnceForADoubleTap)
{
    h.stepSeconds(1.0);
    h.tap(kCrackTile);
    h.stepSeconds(0.3);
    // The second tap falls while the view is still opening. One tap sound and one spoken line show
    // that it was ignored.
    h.tap(kCrackTile);
    h.stepSeconds(2.0);
    EXPECT_EQ(started("tap.mp3"), 1);
    EXPECT_EQ(countOf(spoken(), "Fill Cement in Crack"), 1);
    EXPECT_EQ(view->crackSubStep, 1);
}

TEST_F(PoolTest, AScrewDriverLetGoStaysAndTheSecondScrewEndsTheViewWhicheverCameFirst)
{
    play.playTo(2);
    h.tap(kHandleSpot);
    h.stepSeconds(0.9);
    h.tap(kLowerPipe);
    h.stepSeconds(1.2);
    h.drag({kScrewdriver, {1000, 600}});
    EXPECT_EQ(view->screwdriver->getPosition(), Vec2(1000, 600)) << "left where it was let go";
    // Time enough for a tool that goes home to have moved, as a toy does within 0.6 s; the
    // screwdriver must not.
    h.stepSeconds(0.6);
    EXPECT_EQ(view->screwdriver->getPosition(), Vec2(1000, 600));
    // Screw 2 first, then screw 1.
    h.drag({{1000, 600}, kScrews[1] + kScrewReach});
    EXPECT_EQ(view->currentScrew, 2);
    h.stepSeconds(3.1);
    // currentScrew counts from 1 and screws from 0, so screw 2 is screws[1]. An opacity of 250
    // marks it as turned.
    EXPECT_EQ(view->screws[1]->getOpacity(), 250);
    h.touchDown(kScrewdriver);
    h.stepFrames(1);
    EXPECT_TRUE(arrowShown(1));
    EXPECT_FALSE(arrowShown(2)) << "the turned screw gets no arrow";
    // The drag must survive contact with the turned screw, because the same touch then carries the
    // screwdriver on to the other one.
    h.touchMove(kScrews[1] + kScrewReach);
    EXPECT_TRUE(view->frame.dragging) << "a turned screw is not taken again";
    h.touchMove(kScrews[0] + kScrewReach);
    h.touchUp(kScrews[0] + kScrewReach);
    h.stepSeconds(2.1);
    EXPECT_EQ(view->step, 3);
    EXPECT_EQ(Harness::pictureOf(view->poolHandle), "SwimmingPoolClean_Pool_Handle_1ß.png");
}

TEST_F(PoolTest, TheNetKeepsItsCatchWhenLetGo)
{
    play.playTo(3);
    h.touchDown(kNetGrip);
    for (int i = 0; i < 4; ++i)
        h.touchMove(view->garbage[static_cast<std::size_t>(i)]->getPosition() + kNetReach);
    h.touchUp({700, 700});
    EXPECT_EQ(view->workCount, 4);
    EXPECT_EQ(view->net->getOpacity(), 254) << "in the hand";
    // 0.4 s after the release the net is still on its way, and a touch must not take it. After 0.4
    // s more it is back at 255.
    h.stepSeconds(0.4);
    h.touchDown(kNetGrip);
    EXPECT_FALSE(view->frame.dragging) << "not before it is home and live again";
    h.touchUp(kNetGrip);
    h.stepSeconds(0.4);
    EXPECT_EQ(view->net->getOpacity(), 255);
    h.touchDown(kNetGrip);
    h.stepFrames(1);
    // Arrow 1 belongs to garbage[0], already caught, and arrow 5 to garbage[4], the first piece
    // still in the pool.
    EXPECT_FALSE(arrowShown(1)) << "caught garbage shows no arrow";
    EXPECT_TRUE(arrowShown(5));
    EXPECT_TRUE(view->garbageInNet[0]->isVisible());
    for (int i = 4; i < SwimmingPoolClean::kGarbage; ++i)
        h.touchMove(view->garbage[static_cast<std::size_t>(i)]->getPosition() + kNetReach);
    // The last piece ends the step with the finger still down. The drag is over at that moment, so
    // the later release must not start a return home.
    EXPECT_EQ(view->step, 4);
    EXPECT_FALSE(view->frame.dragging);
    h.touchUp(kNetGrip);
    EXPECT_EQ(view->net->getOpacity(), 250) << "not sent home: it leaves";
}

TEST_F(PoolTest, EachToolCleansASpotInItsOwnNumberOfStrokes)
{
    // The counts follow from an opacity of 255: 51 strokes fit 5 a stroke, 85 fit 3, and 43 fit 6,
    // as 42 strokes would leave 3 over.
    struct Case {
        int step;
        int strokes;
    };
    // Cleaner, napkin, wiper and broom; the dust brush and the fence wiper take 85.
    const Case cases[] = {{4, 51}, {5, 43}, {6, 51}, {7, 51}, {8, 85}};
    play.playTo(4);
    for (const Case& c : cases) {
        ASSERT_EQ(view->step, c.step);
        pf::Sprite* spot = view->targetsOf(c.step).front();
        const Vec2 at = spot->getPosition() + kReach[c.step];
        h.touchDown(view->homeOf(c.step));
        // One stroke fewer than the full count must leave something of the spot, so a tool that
        // cleans too fast fails as well as one that is too slow.
        for (int i = 0; i < c.strokes - 1; ++i)
            h.touchMove(at + Vec2(static_cast<float>(i % 2), 0));
        EXPECT_NE(spot->getOpacity(), 0) << "step " << c.step;
        h.touchMove(at);
        EXPECT_EQ(spot->getOpacity(), 0) << "step " << c.step;
        // The remaining spots must go too before the step can end. The first is in this list
        // again, already at 0.
        for (pf::Sprite* other : view->targetsOf(c.step))
            play.workOn(other->getPosition() + kReach[c.step], [other] { return other->getOpacity() == 0; });
        h.touchUp(view->homeOf(c.step));
        // The longest wait that playTo uses after any of these steps, so it suits all five.
        h.stepSeconds(2.1);
    }
}

TEST_F(PoolTest, ToysGoOneByOneThroughTheAirMachine)
{
    play.playTo(9);
    h.stepFrames(2);
    EXPECT_TRUE(arrowShown(1) && arrowShown(2) && arrowShown(3));
    // Toy 1 lifted over toy 3: the higher number under the finger is taken.
    view->toys[0]->setPosition(kToyHome[2]);
    h.touchDown(kToyHome[2]);
    EXPECT_EQ(view->currentToy, 3);
    h.touchUp(kToyHome[2]);
    h.stepSeconds(0.6);
    // The test moved this toy by hand, so it puts it back by hand before playing it from its usual
    // home.
    view->toys[0]->setPosition(kToyHome[0]);

    play.toy(0);
    EXPECT_EQ(view->toys[0]->getOpacity(), 250);
    EXPECT_EQ(Harness::pictureOf(view->toys[0]), "SwimmingClean_Toy_1_2.png");
    EXPECT_EQ(view->step, 9);
    EXPECT_EQ(view->airMachine->getPosition(), kAirMachine) << "it stays after the first toy";
    // The arrows are looked at two frames later, so that they have been placed for the step that
    // has just begun.
    h.stepFrames(2);
    EXPECT_FALSE(arrowShown(1)) << "a done toy gets no arrow";
    // Toy 1 is finished but still lies here. Were it taken, the drop at the pump would move the
    // step on from 9.
    h.drag({kToyHome[0], kPumpSpot});
    EXPECT_EQ(view->step, 9) << "nor can it be taken again";

    play.toy(1);
    EXPECT_EQ(view->airMachine->getPosition(), kAirMachine);
    play.toy(2);
    EXPECT_EQ(view->step, 12);
    EXPECT_GT(view->airMachine->getPositionX(), 1366.0f) << "gone after the third";
}

// The marker still lies on the first toy's home until the step's driver moves
// it, 0.7 s after the tap on the air machine: a drop there before must not
// count, or the next toy finds the machine never live again.
TEST_F(PoolTest, AToyWaitsForItsStepBeforeItGoesBack)
{
    play.playTo(9);
    play.toy(0);
    h.drag({kToyHome[1], kPumpSpot});
    h.stepSeconds(1.1);
    h.tap(kAirMachine);
    // Well short of the 0.7 s, so the marker is still on toy 1's home when toy 2 is dropped there.
    h.stepSeconds(0.3);
    h.drag({kToyAtPump[1], kToyHome[0]});
    EXPECT_EQ(view->step, 11);
    EXPECT_NE(view->toys[1]->getOpacity(), 250);
    h.stepSeconds(1.0);
    EXPECT_EQ(view->airMachine->getOpacity(), 255);
    // The early drop sent toy 2 back to its place at the pump, so the second try starts from
    // there.
    h.drag({kToyAtPump[1], kToyHome[1]});
    h.stepSeconds(1.1);
    EXPECT_EQ(view->step, 9);
    play.toy(2);
    EXPECT_EQ(view->step, 12);
}

TEST_F(PoolTest, AToyLetGoShortGoesBackWhereItCameFrom)
{
    play.playTo(9);
    h.drag({kToyHome[1], {500, 500}});
    h.stepSeconds(0.6);
    EXPECT_EQ(view->toys[1]->getPosition(), kToyHome[1]);
    h.drag({kToyHome[1], kPumpSpot});
    h.stepSeconds(1.1);
    h.tap(kAirMachine);
    h.stepSeconds(0.8);
    // The place of return depends on the step: in step 9 it is the toy's home, in step 11 its
    // place at the pump.
    h.drag({kToyAtPump[1], {500, 500}});
    h.stepSeconds(0.6);
    EXPECT_EQ(view->toys[1]->getPosition(), kToyAtPump[1]);
    EXPECT_EQ(view->step, 11);
}

TEST_F(PoolTest, TheShowerSoundsWithoutContactAndStopsWhenLetGo)
{
    play.playTo(13);
    h.touchDown(kShowerGrip);
    h.touchMove({1000, 450});
    EXPECT_EQ(started("shower.mp3"), 1);
    h.touchUp({1000, 450});
    EXPECT_FALSE(view->frame.soundFlag);
    // The stop must be the last audio call, so that nothing sounds again after the release.
    EXPECT_EQ(Harness::audioCalls().back().op, pf::AudioCall::Op::StopEffect);
    h.stepSeconds(0.6);
    h.touchDown(kShowerGrip);
    h.touchMove({1000, 450});
    // A new touch starts the sound again without waiting for the first burst to run out.
    EXPECT_EQ(started("shower.mp3"), 2) << "a new burst at once";
    h.touchUp({1000, 450});
}

TEST_F(PoolTest, WipingTheDropsDoesNotEndTheFenceStep)
{
    play.playTo(14);
    h.touchDown(view->homeOf(14));
    // One move wipes a drop, with the same offset of 56 as kReach[14]. The dirt on the fence needs
    // many strokes and is what ends the step.
    for (const auto& set : view->dropSets)
        for (const pf::Sprite* drop : set)
            h.touchMove(drop->getPosition() + Vec2(56, 0));
    int left = 0;
    for (const auto& set : view->dropSets)
        for (const pf::Sprite* drop : set)
            left += drop->getOpacity() != 0;
    EXPECT_EQ(left, 0);
    EXPECT_EQ(view->step, 14);
    for (pf::Sprite* dirt : view->fenceDirt)
        play.workOn(dirt->getPosition() + kReach[14], [dirt] { return dirt->getOpacity() == 0; });
    h.touchUp(view->homeOf(14));
    h.stepSeconds(0.6);
    EXPECT_TRUE(view->panel->isCompletePopupOpened());
}

TEST_F(PoolTest, TheBackKeySilencesAndTheChoreGoesOn)
{
    h.stepSeconds(1.0);
    h.tap(kCrackTile);
    // The back key is pressed between the opening of the view and the arrival of the trowel, so a
    // driver cancelled by the key would leave the trowel missing.
    h.stepSeconds(0.65);
    h.back();  // the view is open; its driver is due
    h.stepSeconds(1.0);
    EXPECT_EQ(view->trowel->getPosition(), kTrowel);
    h.touchDown(kTrowel);
    h.touchMove(kCrackTarget + kTrowelReach);
    EXPECT_EQ(started("cement.mp3"), 1);
    h.back();
    h.stepSeconds(0.9);
    // The finger has stayed down through the back key. A second start of the sound shows that the
    // drag is still alive and that the silenced effect can begin again.
    h.touchMove(kCrackTarget + kTrowelReach);
    EXPECT_EQ(started("cement.mp3"), 2);
    h.touchUp(kTrowel);
}

} // namespace
