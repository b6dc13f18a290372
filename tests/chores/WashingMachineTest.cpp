/*
 * Plays the washing machine from the pipe to the change to hanging and drying, and checks what
 * each touch does to the step, the pictures, the clothes and the pointer. The tests start on the
 * scene itself and bring it to the step they need with washTo. Several press too early or let go
 * short, to show that a step waits for the movement before it. The later ones cover leaving the
 * scene by the skip button with its overlay, by the scene's own fade and by the exit pop-up, which
 * share isExitShow as the sign that something covers the scene.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "chores/ClothsHangAndDry.h"
#include "chores/WashingMachineClothCleaning.h"
#include "game/Navigation.h"
#include "harness/Harness.h"
#include "kit/ExitPopoupView.h"
#include "kit/Hint.h"
#include "kit/LoadingScreen.h"
#include "platform/Sprite.h"
#include "tests/chores/LaundryPlay.h"
#include "tests/support/SceneTest.h"

using harness::Harness;
using pf::Vec2;
using namespace laundry;

namespace {

// view is kept from the start of the scene, so it must be fetched again when a test starts
// another; play asks the harness for its views at the time of use.
struct WashingMachineTest : SceneTest<WashingMachineClothCleaning> {
    Player play{h};
    // The clothes are numbered from 1, so the loops start there and leave index 0 alone. A cloth's
    // tag tells where it is, whatever its position on the screen.
    int clothesInDrum() const
    {
        int n = 0;
        for (int k = 1; k <= WashingMachineClothCleaning::kClothes; ++k)
            n += view->clothes[static_cast<std::size_t>(k)]->getTag() == WashingMachineClothCleaning::kInDrum;
        return n;
    }
    int overlays() const
    {
        int n = 0;
        for (const pf::Node* child : view->getChildren())
            n += dynamic_cast<const LoadingScreen*>(child) != nullptr;
        return n;
    }
};

TEST_F(WashingMachineTest, PlaysFromThePipeToHangingAndDrying)
{
    EXPECT_EQ(Harness::argsOf("storeScreenName"), std::vector<std::string>{"WashingMachineClothCleaning"});
    EXPECT_EQ(WhichSubLevel, 11);

    // washTo plays from the pipe each time and cannot carry on from a later step, so the rest of
    // this test makes its touches one by one.
    play.washTo(2);
    EXPECT_EQ(Harness::pictureOf(view->pipe), "ClothCleaning_Pipe_1.png");
    play.washTo(0);  // nothing more
    EXPECT_EQ(view->step, 2);
    h.tap(kDrawer);
    EXPECT_TRUE(view->drawer->isVisible()) << "the hidden drawer is where the pointer presses";
    h.stepSeconds(0.2);
    h.drag({kScoop, kPowder});
    // The step changes on the drop, while the powder is not yet full; the scoop pours and goes
    // home during the wait that follows.
    EXPECT_EQ(view->step, 4);
    EXPECT_EQ(Harness::pictureOf(view->scoop), "ClothCleaning_powder_Tool_2.png");
    h.stepSeconds(2.6);
    EXPECT_EQ(view->powder->getOpacity(), 255);
    EXPECT_EQ(Harness::pictureOf(view->scoop), "ClothCleaning_powder_Tool_1.png");
    h.tap(kDrawer);
    EXPECT_FALSE(view->drawer->isVisible());
    h.stepSeconds(0.2);
    h.tap(kClosedDoor);
    EXPECT_TRUE(view->openDoor->isVisible());
    h.stepSeconds(0.2);
    for (int k = 0; k < WashingMachineClothCleaning::kClothes; ++k) {
        // Every drag starts at the same point, because each cloth left in the basket lies under
        // it.
        h.drag({kBasketPoint, kDrum});
        h.stepSeconds(0.1);
    }
    EXPECT_EQ(clothesInDrum(), 11);
    EXPECT_EQ(view->step, 7);
    h.stepSeconds(1.0);
    h.tap(kOpenDoorPoint);
    h.stepSeconds(0.2);
    h.tap(kSwitch);
    EXPECT_EQ(Harness::pictureOf(view->powerSwitch), "ClothCleaning_Switch_On.png");
    h.stepSeconds(0.2);
    h.tap(kKnob);
    h.stepSeconds(0.6);
    EXPECT_EQ(Harness::effectsStarted().back(), "laundery_washing_machine.mp3");
    // Just over the 5 s of the wash; before that the door does not open.
    h.stepSeconds(5.1);
    EXPECT_EQ(view->dirt[1]->getOpacity(), 0) << "washed clean";
    EXPECT_FLOAT_EQ(view->knob->getRotation(), 0.0f) << "the knob is back";
    h.tap(kClosedDoor);
    h.stepSeconds(0.2);
    h.drag({kDrum, kBasketPoint});
    EXPECT_EQ(view->step, 12);
    EXPECT_EQ(spoken(), kWashLines);

    ASSERT_TRUE(play.sceneIs("ClothsHangAndDry", 3.0));
    EXPECT_GT(h.now(), 2.0);
    EXPECT_FALSE(isExitShow);
}

TEST_F(WashingMachineTest, TheDrawerWaitsForTheScoopToComeHome)
{
    play.washTo(3);
    h.drag({kScoop, kPowder});
    ASSERT_EQ(view->step, 4);
    h.stepSeconds(1.5);
    h.tap(kDrawer);
    EXPECT_TRUE(view->drawer->isVisible()) << "the scoop is still pouring";
    // 1.5 + 0.6 = 2.1 s after the drop, just past the scoop's return at 2 s and still ahead of the
    // voice line.
    h.stepSeconds(0.6);
    h.tap(kDrawer);
    EXPECT_FALSE(view->drawer->isVisible()) << "home after 2 s, before the voice line at 2.5 s";
    EXPECT_EQ(view->step, 5);
}

TEST_F(WashingMachineTest, ScoopReleasedShortGoesHomeAndPointsAgain)
{
    play.washTo(3);
    h.drag({kScoop, {400, 600}});
    EXPECT_EQ(view->step, 3);
    h.stepSeconds(0.6);
    EXPECT_EQ(view->scoop->getPosition(), kScoop);
    EXPECT_FALSE(parked(view->hint->hand)) << "the drag pointer is back";
    h.drag({kScoop, kPowder});
    EXPECT_EQ(view->step, 4);
}

TEST_F(WashingMachineTest, TheDoorClosesOnlyOnTheEleventhCloth)
{
    play.washTo(6);
    // Ten of the eleven clothes. The extra second afterwards shows that the door stays open
    // because a cloth is missing, not because of a delay.
    for (int k = 0; k < 10; ++k) {
        h.drag({kBasketPoint, kDrum});
        h.stepSeconds(0.1);
    }
    h.stepSeconds(1.0);
    h.tap(kOpenDoorPoint);
    EXPECT_TRUE(view->openDoor->isVisible());
    EXPECT_EQ(view->step, 6);
    h.drag({kBasketPoint, kDrum});
    EXPECT_EQ(view->step, 7) << "the moment the eleventh reaches the drum";
}

TEST_F(WashingMachineTest, NoClothIsPickedWhileAnotherGoesBackToTheBasket)
{
    play.washTo(6);
    pf::Sprite* first = view->clothes[1];
    // Read from the sprite, as each cloth lies at a random offset in the basket.
    const Vec2 home = first->getPosition();
    h.drag({kBasketPoint, {900, 500}});
    h.stepSeconds(0.2);
    h.touchDown(kBasketPoint);
    EXPECT_EQ(view->pickedCloth, 1) << "still cloth 1, on its way back";
    // A touch that began while cloth 1 was returning must pick nothing later either, even when it
    // is moved to the drum.
    h.touchMove(kDrum);
    h.touchUp(kDrum);
    EXPECT_EQ(clothesInDrum(), 0);
    // 0.2 + 0.4 = 0.6 s after the release the way back is over, and pickedCloth is 0 again,
    // meaning none.
    h.stepSeconds(0.4);
    EXPECT_EQ(first->getPosition(), home);
    EXPECT_EQ(view->pickedCloth, 0);
    h.drag({kBasketPoint, kDrum});
    EXPECT_EQ(clothesInDrum(), 1);
}

TEST_F(WashingMachineTest, TheDoorStaysShutUntilTheWashEnds)
{
    play.washTo(10);
    // washTo(10) already waits 0.6 s after the knob, so this is about 2.6 s after its tap, in the
    // middle of the wash.
    h.stepSeconds(2.0);
    h.tap(kClosedDoor);
    EXPECT_FALSE(view->openDoor->isVisible());
    EXPECT_TRUE(parked(view->hint->hand)) << "no pointer during the wash";
    h.stepSeconds(3.0);
    EXPECT_FALSE(parked(view->hint->hand)) << "5 s after the knob's wash began the pointer presses on the door";
    h.tap(kClosedDoor);
    EXPECT_TRUE(view->openDoor->isVisible());
    EXPECT_EQ(view->step, 11);
}

TEST_F(WashingMachineTest, TheBundleFallsBackIntoTheDrumWhenReleasedShort)
{
    play.washTo(11);
    h.stepSeconds(0.2);
    // Taken 20 units off the centre on purpose: the clothes must centre on the finger while
    // carried and still go back to the drum's own point.
    h.touchDown(kDrum + Vec2(20, 0));
    h.touchMove({800, 500});
    for (int k = 1; k <= WashingMachineClothCleaning::kClothes; ++k) {
        EXPECT_EQ(view->clothes[static_cast<std::size_t>(k)]->getPosition(), Vec2(800, 500)) << "cloth " << k;
        EXPECT_FLOAT_EQ(view->clothes[static_cast<std::size_t>(k)]->getScale(), 1.0f);
    }
    h.touchUp({800, 500});
    // Half size in the drum and full size in the hand, so the scale shows that the bundle counts
    // as back in the drum.
    for (int k = 1; k <= WashingMachineClothCleaning::kClothes; ++k)
        EXPECT_FLOAT_EQ(view->clothes[static_cast<std::size_t>(k)]->getScale(), 0.5f);
    EXPECT_EQ(view->clothes[5]->getPosition(), kDrum) << "back where the bundle was taken";
    h.drag({kDrum, kBasketPoint});
    EXPECT_EQ(view->step, 12);
}

TEST_F(WashingMachineTest, ClothTwoStartsHigherAndEndsAmongTheOthers)
{
    // Fresh scene with scripted offsets: 0 for every cloth, 10 for cloth 2's second place.
    std::vector<int> draws(11, 0);
    draws.push_back(10);
    // The 11 draws for the drop into the basket at the end. With the 11 first places and cloth 2's
    // second draw that makes 23, used in this order.
    draws.insert(draws.end(), 11, -20);
    // Scripted before the scene is created, because the first places are drawn while it is being
    // set up.
    Harness::scriptRandom(draws);
    h.start(WashingMachineClothCleaning::createScene());
    h.stepFrames(1);
    view = h.find<WashingMachineClothCleaning>();
    const float h1 = view->clothes[1]->getContentSize().height;
    EXPECT_EQ(view->clothes[1]->getPosition(), Vec2(1123, 272 - 90 + h1 / 2));
    // x is 1123 plus the offset: 1123 + 10 = 1133. Cloth 2 lacks the 90 taken off the others'
    // height, so it lies 90 higher.
    EXPECT_EQ(view->clothes[2]->getPosition(), Vec2(1133, 272 + h1 / 2));
    play.washTo(12);
    h.stepSeconds(0.6);
    // 1123 - 20 = 1103, and now with the 90 taken off, so cloth 2 has lost its raised place.
    EXPECT_EQ(view->clothes[2]->getPosition(), Vec2(1103, 272 - 90 + h1 / 2));
    EXPECT_EQ(view->clothes[7]->getPosition(), Vec2(1103, 272 - 90 + h1 / 2));
}

TEST_F(WashingMachineTest, SkipActsOnceAndTheOverlayOpensHangingAndDrying)
{
    play.washTo(2);
    h.tap(kSkip);
    // Still before the overlay appears, so the second tap meets a skip already under way. The
    // overlay is there by 0.3 + 0.8 = 1.1 s.
    h.stepSeconds(0.3);
    h.tap(kSkip);
    EXPECT_EQ(overlays(), 0);
    h.stepSeconds(0.8);
    EXPECT_EQ(overlays(), 1);
    EXPECT_EQ(WhichSubLevel, 12);
    EXPECT_TRUE(isExitShow);
    h.tap(kSkip);
    h.tap(kDrawer);
    h.stepSeconds(1.0);
    EXPECT_EQ(overlays(), 1);
    EXPECT_FALSE(view->drawer->isVisible()) << "the overlay covers the scene";
    EXPECT_EQ(countOf(Harness::effectsStarted(), "tap.mp3"), 1) << "one tap sound";

    // The test did not come in through the chores list, so it sets the mark itself; without it the
    // overlay would open nothing. It has to be set before the overlay ends.
    isClothview = true;
    ASSERT_TRUE(play.sceneIs("ClothsHangAndDry", 6.5));
    EXPECT_FALSE(isExitShow);
}

TEST_F(WashingMachineTest, TheSkipTapAlsoCountsForTheStep)
{
    // The skip button's corner lies over the scoop: one press there starts
    // the skip and picks the scoop as well.
    play.washTo(3);
    constexpr Vec2 kOnBoth{165, 600};
    // Checked first, so that a changed layout fails here and not as a puzzling result further
    // down.
    ASSERT_TRUE(Harness::worldBoxOf(view->skip.button).contains(kOnBoth));
    ASSERT_TRUE(Harness::worldBoxOf(view->scoop).contains(kOnBoth));
    // Drops the sounds made on the way to step 3, so the list holds just those of this one press.
    pf::Audio::get().clearCalls();
    h.touchDown(kOnBoth);
    EXPECT_TRUE(view->dragging) << "the scoop is picked";
    EXPECT_EQ(Harness::effectsStarted(), (std::vector<std::string>{"tap.mp3", "tap.mp3"})) << "the skip's and the scoop's";
    h.touchUp(kOnBoth);
    h.stepSeconds(1.1);
    EXPECT_EQ(overlays(), 1);
}

TEST_F(WashingMachineTest, AfterTheSkipTheBackButtonOpensNoExitPopup)
{
    play.washTo(2);
    h.tap(kSkip);
    EXPECT_TRUE(isExitShow) << "covered from the tap on";
    h.tap(kBack);
    h.stepSeconds(1.2);
    // A missing exit pop-up could also mean that it is late, hence the 1.2 s wait before this. The
    // overlay must have come all the same.
    EXPECT_EQ(h.find<ExitPopoupView>(), nullptr);
    EXPECT_EQ(overlays(), 1);
    isClothview = true;
    ASSERT_TRUE(play.sceneIs("ClothsHangAndDry", 6.5));
    EXPECT_FALSE(isExitShow);
}

TEST_F(WashingMachineTest, TheFadeWaitsForTheExitPopup)
{
    isMotherActivity = true;
    WhichMotherActivity = 2;
    play.washTo(11);
    h.stepSeconds(0.2);
    h.drag({kDrum, kBasketPoint});
    ASSERT_EQ(view->step, 12);
    h.tap(kSkip);
    // At step 12 the scene is already leaving, and an overlay as well would bring a second change
    // of scene.
    EXPECT_EQ(overlays(), 0) << "the scene moves on by itself now";
    h.tap(kBack);
    // As long as the other tests allow for the change of scene, so the fade would have happened by
    // now if the pop-up did not hold it.
    h.stepSeconds(3.0);
    ASSERT_NE(h.find<ExitPopoupView>(), nullptr);
    EXPECT_EQ(h.sceneName(), "WashingMachineClothCleaning") << "no fade under the exit pop-up";
    h.tap(kExitNo);
    ASSERT_TRUE(play.sceneIs("ClothsHangAndDry", 1.0));
    EXPECT_FALSE(isExitShow);
}

// The exit pop-up's Yes while the scene waits to fade on: the chores list
// opens, and the scene that went hands over to nothing.
TEST_F(WashingMachineTest, TheExitPopupsYesLeavesForTheListAndNothingFollows)
{
    isMotherActivity = true;
    WhichMotherActivity = 2;
    play.washTo(11);
    h.stepSeconds(0.2);
    h.drag({kDrum, kBasketPoint});
    ASSERT_EQ(view->step, 12);
    h.tap(kBack);
    h.stepSeconds(0.6);
    ASSERT_NE(h.find<ExitPopoupView>(), nullptr);
    h.tap(kExitYes);
    ASSERT_TRUE(play.sceneIs("Motherlevelselect", 2.0));
    // Gives the fade that was waiting in the old scene time to act; the list must still be there
    // afterwards.
    h.stepSeconds(3.0);
    EXPECT_EQ(h.sceneName(), "Motherlevelselect");
}

TEST_F(WashingMachineTest, BackKeyDoesNothing)
{
    play.washTo(10);
    // Pressed during the wash, when the end of the wash is still due. The door must open and its
    // line be spoken as if nothing had happened.
    h.back();
    h.stepSeconds(5.2);
    h.tap(kClosedDoor);
    EXPECT_EQ(view->step, 11);
    EXPECT_EQ(spoken().back(), "open the washing machine door");
}

} // namespace
