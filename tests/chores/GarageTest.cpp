/*
 * Plays the garage chore by touches and stepped time and checks what a child would notice:
 * opacities, positions, hint arrows, sounds and spoken lines. One fixture comes in through the
 * chores strip and follows the chore to its closing pop-up and out again; the other starts the
 * scene directly and lets the player bring it to the step under test. Many checks depend on the
 * moment they are made, such as halfway through a view's growth, so the waits belong to what is
 * tested. Where earlier play has already made sounds, a test takes the count first and compares
 * with it.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "chores/Garagecleaning.h"
#include "game/Navigation.h"
#include "harness/Harness.h"
#include "kit/ExitPopoupView.h"
#include "kit/Hint.h"
#include "kit/setting_penal.h"
#include "platform/Audio.h"
#include "platform/Sprite.h"
#include "tests/chores/ChoresStrip.h"
#include "tests/chores/GaragePlay.h"
#include "tests/support/SceneTest.h"

using harness::Harness;
using pf::Vec2;
using namespace garage;

namespace {

// In the order of the steps and compared word for word, so the spelling must match what the scene
// says. The two views give three lines each, steps 3 to 13 one each and the petrol three, 20 in
// all; the petrol cap's line comes twice, for opening and for closing.
const std::vector<std::string> kLines = {
    "Tap on Tire",
    "Tap to Remove Tire",
    "Set new Tire",
    "Tap on Desk",
    "Apply Water on Dirt",
    "Remove Water Drops and Water Dirt",
    "Remove Web",
    "Apply Detergent on oilstains",
    "Apply Water Spray on oilstains",
    "Spread Liquid On oilstains",
    "Remove OilStains",
    "Remove Floor Dirt",
    "Remove Wall Dirt",
    "Apply Car Liquid on Car",
    "Apply Sponge on Car Liquid",
    "Wash Car",
    "Remove Water Drops",
    "Tap on Petrol Cap",
    "Add Patrol in Water Tank",
    "Tap on Petrol Cap",
};

struct GarageTest : SceneTest<Garagecleaning> {
    // Copies the view pointer that the base class has set by now; members of a derived class are
    // initialised after their base.
    Player play{h, view};
    int started(const std::string& file) const { return countOf(Harness::effectsStarted(), file); }
    // An arrow out of use is parked rather than removed, so its place tells whether it is shown.
    bool arrowShown(int i) const { return !parked(view->hint->arrow(i)); }
};

// Chores pick 8 opens the garage; its pop-up's buttons lead back to the
// strip or into the garage again.
struct GarageFromTheStripTest : ::testing::Test {
    GarageFromTheStripTest()
    {
        // Globals, package name and Java answers have to be in place before the first scene opens,
        // because opening a scene already reports its name to Java.
        nav::resetGlobals();
        AndroidJniPackage = "com/quellory/care/AppActivity";
        Harness::acceptJavaCalls();
        chores_strip::openChore(h, 8);
        // Stays null if the tap on the strip opened another scene, hence the test's first
        // assertion.
        view = h.find<Garagecleaning>();
    }
    // The globals outlive the test, so they are put back for whichever test runs next.
    ~GarageFromTheStripTest() override { nav::resetGlobals(); }

    Harness h;
    Garagecleaning* view = nullptr;
};

TEST_F(GarageFromTheStripTest, PlaysFromTheFlatTyreToTheLevelCompletePopup)
{
    ASSERT_NE(view, nullptr);
    Player play{h, view};
    EXPECT_EQ(Harness::argsOf("storeScreenName"), (std::vector<std::string>{"MotherLevelselect", "GarageCleaning"}));
    play.tyreView();
    EXPECT_EQ(Harness::pictureOf(view->carWheels[0]), "GarageCleaning_Car_Wheel2.png");
    EXPECT_EQ(view->step, 2);
    play.deskView();
    EXPECT_EQ(view->wallOilDirt->getOpacity(), 0);
    EXPECT_EQ(view->shelfDirt->getOpacity(), 0);
    const std::function<void()> steps[] = {
        [&] { play.cobwebs(); }, [&] { play.powder(); }, [&] { play.spray(); },  [&] { play.foam(); },
        [&] { play.stains(); },  [&] { play.floor(); },  [&] { play.wall(); },   [&] { play.liquid(); },
        [&] { play.sponge(); },  [&] { play.shower(); }, [&] { play.dry(); },
    };
    // The step is asserted before it is played, so a step that did not finish stops the test there
    // and not several steps later. The table starts at step 3: s = 3 takes entry 0 and s = 13
    // entry 10.
    for (int s = 3; s <= 13; ++s) {
        ASSERT_EQ(view->step, s);
        steps[s - 3]();
    }
    ASSERT_EQ(view->step, 14);
    for (const pf::Sprite* stain : view->oilStains)
        EXPECT_EQ(stain->getOpacity(), 0);
    for (const pf::Sprite* drop : view->carDrops)
        EXPECT_EQ(drop->getOpacity(), 0);
    play.petrol();
    EXPECT_TRUE(view->panel->isCompletePopupOpened());
    EXPECT_TRUE(isExitShow);
    EXPECT_EQ(Harness::argsOf("PlayTextToSpeech"), kLines);

    // The buttons are tapped once the pop-up has reached full size, since while it grows they are
    // not yet at these points.
    ASSERT_TRUE(play.waitFor([this] { return view->panel->completePopup->getScale() == 1.0f; }, 2.0));
    h.tap(833, 212);  // play again
    h.stepFrames(16);
    EXPECT_EQ(h.sceneName(), "Garagecleaning");
    // Playing again builds a new scene under the same name, so the view is looked up anew. The
    // player above still points to the old one and must not be used from here on.
    view = h.find<Garagecleaning>();
    EXPECT_FALSE(isExitShow);
    // Opened directly to reach the second button without playing the whole chore again.
    view->panel->fun_OpenCompletepopup();
    h.stepSeconds(1.6);
    h.tap(533, 212);  // back to the list
    h.stepSeconds(0.9);
    EXPECT_EQ(h.sceneName(), "Motherlevelselect");
    EXPECT_FALSE(isExitShow);
}

TEST_F(GarageTest, TheTyreViewOpensOnceForADoubleTap)
{
    h.stepSeconds(1.0);
    h.tap(kWheel);
    // The second tap lands while the view is still growing, when the wheel has been used but the
    // view does not yet count as open.
    h.stepSeconds(0.7);
    h.tap(kWheel);
    h.stepSeconds(2.0);
    EXPECT_EQ(started("tap.mp3"), 1);
    EXPECT_EQ(view->tyreView->getScale(), 1.0f);
    EXPECT_EQ(countOf(spoken(), "Tap to Remove Tire"), 1);
    // The tyre answers only once the view is open, and only once.
    h.tap(kFlatTyre);
    h.tap(kFlatTyre);
    EXPECT_EQ(view->tyreSubStep, Garagecleaning::kTyreFitted);
    // One sound for the wheel and one for the tyre; the repeated tap on either adds none.
    EXPECT_EQ(started("tap.mp3"), 2);
}

TEST_F(GarageTest, WhileAViewIsOpenOnlyItsCurrentToolAnswers)
{
    play.tyreView();
    h.tap(kWallOilDirt);
    h.stepSeconds(2.1);
    ASSERT_EQ(view->deskView->getScale(), 1.0f);
    // The wiper's turn has not come; the main scene's tools lie under the view.
    h.touchDown(kWiperHome + Vec2(0, -40));
    h.touchMove({600, 300});
    h.touchUp({600, 300});
    EXPECT_FALSE(view->frame.dragging);
    // The cap lies in the main scene under the open view. Its opacity stays at 255, so the tap has
    // not reached it.
    h.tap(kCap);
    EXPECT_EQ(view->petrolCap->getOpacity(), 255);
    h.touchDown(kBottleHome);
    EXPECT_TRUE(view->frame.dragging);
    EXPECT_TRUE(view->bottleSpray->isVisible());
    // Let go away from the drops, so that nothing but the way home remains to be seen.
    h.touchUp({600, 300});
    h.stepSeconds(0.6);
    EXPECT_EQ(view->deskTools[1]->getPosition(), kBottleHome) << "released, it goes home";
}

TEST_F(GarageTest, AGrowingViewCountsAsClosedAndTheSceneUnderItIsDead)
{
    h.stepSeconds(1.0);
    h.tap(kWheel);
    h.stepSeconds(0.7);
    ASSERT_GT(view->tyreView->getScale(), 0.0f);
    ASSERT_LT(view->tyreView->getScale(), 1.0f);
    // Calling the driver by hand shows which step it believes is current: with the view only half
    // grown it points at the wheel again and leaves the view's own sub-step at 0.
    view->ShowNextTool();
    h.stepFrames(1);
    EXPECT_FALSE(parked(view->hint->arrow(15))) << "the driver serves step 1: its arrow on the wheel";
    EXPECT_EQ(view->tyreSubStep, 0);
    h.tap(kWallOilDirt);
    h.stepSeconds(1.5);
    EXPECT_EQ(view->deskView->getScale(), 0.0f);
}

// The fitted tyre moves the step on at once, and its view shrinks a second
// later: while it shrinks the desk, the next step's target, does not answer.
TEST_F(GarageTest, NothingOfTheSceneAnswersWhileAViewShrinks)
{
    h.stepSeconds(1.0);
    h.tap(kWheel);
    h.stepSeconds(2.2);
    h.tap(kFlatTyre);
    h.stepSeconds(1.9);
    h.drag({kTyreHome, kTyreMarker});
    // The shrinking starts 1 s after the tyre is fitted, so at 1.2 s the view is partly shrunk, as
    // the two assertions make sure.
    h.stepSeconds(1.2);
    ASSERT_GT(view->tyreView->getScale(), 0.0f);
    ASSERT_LT(view->tyreView->getScale(), 1.0f);
    const int taps = started("tap.mp3");
    h.tap(kWallOilDirt);
    h.stepSeconds(1.5);
    EXPECT_EQ(view->tyreView->getScale(), 0.0f);
    EXPECT_EQ(view->deskView->getScale(), 0.0f) << "no view opens while one shrinks";
    EXPECT_EQ(started("tap.mp3"), taps);
    // The same tap works once the view has gone, which proves that the earlier one was refused
    // because of the shrinking and did not simply miss the desk.
    h.tap(kWallOilDirt);
    h.stepSeconds(2.1);
    EXPECT_EQ(view->deskView->getScale(), 1.0f);
}

TEST_F(GarageTest, TouchesOutsideEveryLiveObjectChangeNothing)
{
    play.playTo(3);
    // The press lands on nothing, so no tool is taken. The move then passes exactly where a held
    // tool would clean the first cobweb, and the cobweb stays whole.
    h.touchDown({683, 700});
    h.touchMove(view->cobwebs[0]->getPosition() + kCobwebReach);
    h.touchUp({683, 700});
    EXPECT_EQ(view->cobwebs[0]->getOpacity(), 255);
    EXPECT_EQ(view->tools[3]->getPosition(), view->toolHome(3));
    EXPECT_EQ(started("tap.mp3"), 6) << "those of the two views only: wheel, tyre, new tyre, desk, bottle, wiper";
}

TEST_F(GarageTest, AReleasedToolKeepsItsCountsAndFinishedTargetsStayFinished)
{
    play.playTo(3);
    h.touchDown(view->toolHome(3));
    play.workOn(view->cobwebs[0]->getPosition() + kCobwebReach, [this] { return Player::clean(view->cobwebs[0]); });
    // A single move takes the second cobweb from 255 to 250, leaving it begun but unfinished when
    // the tool is let go.
    h.touchMove(view->cobwebs[1]->getPosition() + kCobwebReach);
    h.touchUp({900, 300});
    EXPECT_EQ(view->cobwebCount, 1);
    EXPECT_EQ(view->cobwebs[1]->getOpacity(), 250);
    h.stepSeconds(0.6);
    EXPECT_EQ(view->tools[3]->getPosition(), view->toolHome(3));
    h.touchDown(view->toolHome(3));
    h.stepFrames(1);
    EXPECT_FALSE(arrowShown(1)) << "the clean cobweb gets no arrow";
    EXPECT_TRUE(arrowShown(2));
    // At 5 a move the remaining 250 need 50 moves, so the cobweb goes on from where it was left
    // and does not start afresh.
    for (int i = 0; i < 50; ++i)
        h.touchMove(view->cobwebs[1]->getPosition() + kCobwebReach + Vec2(static_cast<float>(i % 2), 0));
    // The count runs one past the two cobwebs when the end has been handled; a second run would
    // give 4. The step itself moves on later, after the tool has been released.
    EXPECT_EQ(view->cobwebCount, 2 + 1) << "the end ran once";
    EXPECT_EQ(view->step, 3);
    h.touchUp({900, 300});
    h.stepSeconds(1.4);
    EXPECT_EQ(view->step, 4);
}

TEST_F(GarageTest, FoamWorksOneSpotAMoveAndEachStainTurnsOnItsOwnThreeSpots)
{
    play.playTo(6);
    h.touchDown(view->toolHome(6));
    // Spots 1 and 3 of stain 1 overlap: a move over both works only the first.
    const Vec2 overBoth = view->stainFoam[0]->getPosition() + Vec2(3, -4) + kFoamReach;
    h.touchMove(overBoth);
    EXPECT_EQ(view->stainFoam[0]->getOpacity(), 5);
    EXPECT_EQ(view->stainFoam[2]->getOpacity(), 0);
    // The first spot already has 5 from the shared move and goes on from there; the second starts
    // at 0.
    for (int k = 0; k < 2; ++k)
        play.workOn(view->stainFoam[static_cast<std::size_t>(k)]->getPosition() + kFoamReach,
                    [this, k] { return Player::full(view->stainFoam[static_cast<std::size_t>(k)]); });
    EXPECT_EQ(view->oilStains[0]->getOpacity(), 255) << "two of its three spots";
    EXPECT_TRUE(arrowShown(1));
    play.workOn(view->stainFoam[2]->getPosition() + kFoamReach, [this] { return Player::full(view->stainFoam[2]); });
    // A stain whose three spots are full is marked by one step of opacity, from 255 to 254. The
    // second stain keeps 255, so the spots are counted per stain.
    EXPECT_EQ(view->oilStains[0]->getOpacity(), 254);
    EXPECT_FALSE(arrowShown(1));
    EXPECT_EQ(view->oilStains[1]->getOpacity(), 255);
    h.touchUp({900, 300});
}

TEST_F(GarageTest, EachLiquidDropHoldsTheDragForAMomentAndTwoDropsMetAtOnceBothCount)
{
    play.playTo(10);
    // Puts the second drop 10 units beside the first; the move then aims at the point 5 units from
    // both, so a single touch meets the two together.
    view->liquidDrops[1]->setPosition(view->liquidDrops[0]->getPosition() + Vec2(10, 0));
    h.touchDown(view->toolHome(10));
    h.touchMove(view->liquidDrops[0]->getPosition() + Vec2(5, 0) + kLiquidReach);
    EXPECT_FALSE(view->frame.dragging);
    // Two starts of the sound from one move show that the search does not stop at the first drop,
    // unlike the foam's.
    EXPECT_EQ(started("shampoo_pour.mp3"), 2);
    h.touchMove({400, 600});
    EXPECT_NE(view->tools[10]->getPosition(), Vec2(400, 600)) << "held while the drops fill";
    h.stepSeconds(0.7);
    EXPECT_TRUE(view->frame.dragging) << "goes on by itself";
    EXPECT_EQ(view->liquidCount, 2);
    EXPECT_EQ(view->tools[10]->getOpacity(), 255);
    // The finger was not lifted in between, and the tool follows it again without a new press.
    h.touchMove({400, 600});
    EXPECT_EQ(view->tools[10]->getPosition(), Vec2(400, 600));
    h.touchUp({400, 600});
}

TEST_F(GarageTest, APouringPowderToolIsNotTakenUpAndItsSpotKeepsNoArrow)
{
    play.playTo(4);
    // A tap as the stream starts, and one while it runs; each spot is let go over.
    for (const auto& [spot, wait] : {std::pair{0, 0.05}, std::pair{1, 0.3}}) {
        SCOPED_TRACE(spot);
        const pf::Sprite* s = view->powderSpots[static_cast<std::size_t>(spot)];
        // Pressed where the tool is now and not at its home, because in the second round it was
        // left near the first spot.
        h.touchDown(view->tools[4]->getPosition());
        h.touchMove(s->getPosition() + kPowderReach);
        h.touchUp(s->getPosition() + kPowderReach);
        ASSERT_FALSE(view->frame.dragging) << "pouring";
        h.stepSeconds(wait);
        const int taps = started("tap.mp3");
        h.touchDown(view->tools[4]->getPosition());
        EXPECT_EQ(started("tap.mp3"), taps);
        EXPECT_FALSE(view->frame.dragging);
        h.touchUp(view->tools[4]->getPosition());
        h.stepSeconds(0.6);
        EXPECT_EQ(s->getOpacity(), 255);
        EXPECT_FALSE(arrowShown(spot + 1)) << "a full spot";
        // The finger was lifted during the pouring, yet the drag resumes when the spot is full, so
        // the next round starts with the tool already in hand.
        EXPECT_TRUE(view->frame.dragging) << "the drag goes on by itself";
    }
}

TEST_F(GarageTest, StainWiperAndShowerSoundWithoutContactTheOthersOnlyOnIt)
{
    struct Case {
        int step;
        const char* sound;
        bool withoutContact;
    };
    // In the order of the steps, because the chore cannot go back: a case with a lower step than
    // the one before it would never be reached.
    const Case cases[] = {
        {7, "spider-cleaning.mp3", true},
        {8, "napkin.mp3", false},
        {12, "GS_Water.mp3", true},
    };
    play.playTo(7);
    int reached = 7;
    for (const Case& c : cases) {
        // Plays the steps between two cases. Going from 7 to 8 plays the stains; going from 8 to
        // 12 plays floor, wall, liquid and sponge, entries 1 to 4. The first case needs none.
        for (; reached < c.step; ++reached) {
            const std::function<void()> steps[] = {[&] { play.stains(); }, [&] { play.floor(); }, [&] { play.wall(); },
                                                   [&] { play.liquid(); }, [&] { play.sponge(); }};
            steps[reached - 7]();
        }
        ASSERT_EQ(view->step, c.step);
        // The steps played on the way make the same sounds, so only the difference from here
        // counts.
        const int before = started(c.sound);
        h.touchDown(c.step == 12 ? kShowerGrip : view->toolHome(c.step));
        h.touchMove({683, 740});  // the top of the screen: nothing to clean there
        EXPECT_EQ(started(c.sound) - before, c.withoutContact ? 1 : 0) << "step " << c.step;
        h.touchUp({683, 740});
        // Gives the released tool time to get home, where the next pass of the loop picks it up.
        h.stepSeconds(1.0);
    }
}

TEST_F(GarageTest, TheRubSoundStartsOnceWithinItsTime)
{
    play.playTo(8);
    h.touchDown(view->toolHome(8));
    // Ten moves in quick succession all touch the dirt, yet they fall within one burst and start
    // one sound.
    for (int i = 0; i < 10; ++i)
        h.touchMove(view->floorDirt[0]->getPosition() + kWipeReach + Vec2(static_cast<float>(i % 2), 0));
    EXPECT_EQ(started("napkin.mp3"), 1);
    // Long enough for the burst to be over, so the next move over the dirt may start the sound
    // again.
    h.stepSeconds(0.8);
    h.touchMove(view->floorDirt[0]->getPosition() + kWipeReach);
    EXPECT_EQ(started("napkin.mp3"), 2);
    h.touchUp({683, 740});
}

TEST_F(GarageTest, ThePetrolCanLetGoStaysAndFollowsTheNextMove)
{
    play.playTo(15);
    h.drag({kCan, {1000, 600}});
    EXPECT_EQ(view->petrolCan->getPosition(), Vec2(1000, 600));
    h.stepSeconds(1.0);
    EXPECT_EQ(view->petrolCan->getPosition(), Vec2(1000, 600)) << "not sent home";
    // The press is far from the can at (1000, 600), and still the next move brings the can to the
    // finger at (620, 160).
    h.touchDown({600, 150});
    h.touchMove({620, 160});
    EXPECT_EQ(view->petrolCan->getPosition(), Vec2(620, 160));
    h.touchMove(kTank);
    // Reaching the tank does not complete the step at once; the step is 16 only after the wait
    // that follows the release.
    EXPECT_EQ(view->step, 15);
    h.touchUp(kTank);
    h.stepSeconds(2.6);
    EXPECT_EQ(view->step, 16);
}

TEST_F(GarageTest, TheBackKeySilencesAndTheChoreGoesOn)
{
    h.stepSeconds(1.0);
    h.tap(kWheel);
    h.stepSeconds(2.2);
    h.tap(kFlatTyre);
    h.back();  // the driver of the new tyre is due in 0.7 s
    h.stepSeconds(1.9);
    EXPECT_EQ(view->tyre->getPosition(), kTyreHome) << "the new tyre came";
    EXPECT_EQ(spoken().back(), "Set new Tire");
    h.drag({kTyreHome, kTyreMarker});
    h.stepSeconds(2.1);
    h.tap(kWallOilDirt);
    h.stepSeconds(2.1);
    // A rub sound cut by the back key still ends its burst, so the next one starts.
    h.touchDown(kBottleHome);
    h.touchMove(view->deskDrops[0]->getPosition() + kBottleReach);
    EXPECT_EQ(started("Mirror Cleaning Spray.mp3"), 1);
    h.back();
    EXPECT_EQ(Harness::audioCalls().back().op, pf::AudioCall::Op::StopAllEffects);
    // If the cut sound had left its burst open, the next drop would be met in silence and the
    // count would stay at 1.
    h.stepSeconds(0.3);
    h.touchMove(view->deskDrops[1]->getPosition() + kBottleReach);
    EXPECT_EQ(started("Mirror Cleaning Spray.mp3"), 2);
    h.touchUp(kBottleHome);
}

TEST_F(GarageTest, TheBackButtonOpensOneExitPopupForADoubleTap)
{
    h.stepSeconds(1.0);
    h.tap(75, 683);
    h.stepSeconds(0.2);
    h.tap(75, 683);
    h.stepSeconds(1.0);
    // Counts the pop-ups among the panel's children, since a second one lying exactly over the
    // first could not be told by its looks.
    int popups = 0;
    for (const pf::Node* n : view->panel->getChildren())
        popups += dynamic_cast<const ExitPopoupView*>(n) != nullptr;
    EXPECT_EQ(popups, 1);
    h.tap(kWheel);
    h.stepSeconds(1.5);
    EXPECT_EQ(view->tyreView->getScale(), 0.0f) << "the exit pop-up covers the scene";
}

TEST_F(GarageTest, AfterThePopupNoTouchReachesTheScene)
{
    play.playTo(16);
    h.tap(kCapOpen);
    ASSERT_TRUE(isExitShow);
    h.tap(kCapOpen);
    // Once from opening the cap and once from the call to close it; the tap under the pop-up adds
    // no third.
    EXPECT_EQ(countOf(spoken(), "Tap on Petrol Cap"), 2);
    EXPECT_EQ(adsCounter, 1) << "one pop-up opening";
}

} // namespace
