/*
 * Plays the bath scene with harness gestures and checks its step counter, sprites, pointers,
 * spoken lines and sounds. BathPlayer::play knows the gesture for each step, and playSteps repeats
 * it while waiting for the scene's counter to move on; the tests use that to reach a step honestly
 * and then probe its edges. Unlike a jump by writing the counter, this leaves foam, drops and
 * tools as the earlier steps made them. Timing matters throughout, because picks are refused until
 * the half second of a new line, or the reset after a release, has passed.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "baby/BabyActivitySelect.h"
#include "baby/BathView.h"
#include "game/GameApp.h"
#include "game/Navigation.h"
#include "harness/Harness.h"
#include "kit/Hint.h"
#include "kit/setting_penal.h"
#include "platform/Audio.h"
#include "platform/ParticleSystem.h"
#include "platform/Sprite.h"
#include "tests/baby/BabyMenuRoad.h"
#include "tests/support/SceneTest.h"

using harness::Harness;
using pf::Vec2;

namespace {

constexpr Vec2 kColdTap{655, 493};
constexpr Vec2 kHotTap{689, 492};
constexpr Vec2 kBoyOutside{161, 318};
constexpr Vec2 kBoyInTub{675, 362};
constexpr Vec2 kDuck{485, 667}, kDuckInTub{516, 347};
constexpr Vec2 kBall{1182, 204}, kBallInTub{671, 346};
constexpr Vec2 kBoat{610, 666}, kBoatInTub{851, 344};
constexpr Vec2 kGel{731, 669}, kShampoo{813, 670}, kPowder{906, 673}, kSoap{390, 516};
constexpr Vec2 kShower{280, 579}, kSponge{920, 531}, kTowel{1169, 433}, kBrush{154, 340};
constexpr Vec2 kOverTub{700, 400};
constexpr Vec2 kShampooBlob{654, 609};
constexpr Vec2 kShowerReach{70, 50};   // the shower wets this far right of and above the finger
constexpr Vec2 kPowderReach{-60, 0};   // the powder puffs this far left of the finger
constexpr Vec2 kTowelReach{0, 20};     // the towel dries this far above the finger
constexpr Vec2 kLegFoam{667, 330};
constexpr Vec2 kOnTheBoy{695, 453};
constexpr Vec2 kNowhere{1000, 120};
constexpr Vec2 kBathTile{1291, 385};  // pick 2 on the baby menu's strip

// Eighteen steps give twenty-two lines: both water taps have one for opening and one for closing,
// the shampoo has one for pouring and one for massaging, and the powder has a second after the
// first spot. The road test compares the whole list in order.
const std::vector<std::string> kLines = {
    "open the tap for cold water", "close the tap", "open the tap for hot water", "close the tap",
    "drag and drop boy to bath tub", "add some shower gel", "drag and drop toys to bath tub", "wet the hair",
    "use some shampoo", "massage on hair", "wipe the shampoo", "apply soap", "apply shower",
    "rub the body with brush", "rub the legs", "apply shower", "drag and drop ball to bath tub",
    "pop all the bubbles", "take the boy outside the bath tub", "wipe the body", "apply some powder",
    "Rub the powder",
};

// Plays the bath as a child would, step by step, on whichever bath is running.
struct BathPlayer {
    // v points into the running scene and has to be set again after a replay or restart.
    Harness& h;
    BathView* v = nullptr;

    // A move on the spot, one unit to and fro so every move is a real move.
    void rubAt(Vec2 p, int moves)
    {
        // Moves alternate between p and p + 1 in x, starting at p. Three moves give p, p + 1, p,
        // so the tool has to reach the spot from both points.
        for (int i = 0; i < moves; ++i)
            h.touchMove(p + Vec2(static_cast<float>(i % 2), 0));
    }
    void openAndClose(Vec2 tap)
    {
        h.tap(tap);
        // The water runs for about four seconds and a tap during that time is ignored, so closing
        // sooner would leave the step unfinished.
        h.stepSeconds(4.1);
        h.tap(tap);
    }
    // One touch covers all targets, since a release would send the shower home and start the reset
    // delay. The finger goes to target minus reach: foam at {667, 330} needs the finger at {597,
    // 280}.
    void shower(const std::vector<Vec2>& targets, int movesEach)
    {
        h.touchDown(kShower);
        for (Vec2 t : targets)
            rubAt(t - kShowerReach, movesEach);
        h.touchUp(kNowhere);
    }
    template <class Spots>
    static std::vector<Vec2> pointsOf(const Spots& spots)
    {
        // Works on any range of sprite pointers. The positions are copied out before the rubbing
        // begins.
        std::vector<Vec2> points;
        for (const pf::Sprite* s : spots)
            points.push_back(s->getPosition());
        return points;
    }
    void play(int step)
    {
        // The case numbers are the scene's own step values. An unknown step does nothing, and
        // playSteps then reports that it did not end.
        switch (step) {
        case 0: openAndClose(kColdTap); break;
        case 1: openAndClose(kHotTap); break;
        case 2: h.drag({kBoyOutside, kBoyInTub}); break;
        case 3: h.drag({kGel, kOverTub}); break;
        case 4:
            // Either order works, but the second toy cannot be picked until the first drop has
            // settled. The ball is left for step 13.
            h.drag({kDuck, kDuckInTub});
            h.stepSeconds(1.1);
            h.drag({kBoat, kBoatInTub});
            break;
        // One move is enough for a hair drop, unlike foam, which needs many.
        case 5: shower(pointsOf(v->hairDrops), 1); break;
        case 6:
            h.drag({kShampoo, kShampooBlob});
            h.stepSeconds(2.0);  // poured, and the bottle is home again
            // After pouring, the boy himself is rubbed; the bottle is not needed in the hand. All
            // the foam spots have to be finished within the step.
            h.touchDown(kOnTheBoy);
            for (const pf::Sprite* spot : v->shampooFoam)
                rubAt(spot->getPosition(), 51);
            h.touchUp(kOnTheBoy);
            break;
        case 7: shower(pointsOf(v->shampooFoam), 51); break;
        case 8:
            h.touchDown(kSoap);
            for (const pf::Sprite* spot : v->soapFoam)
                rubAt(spot->getPosition(), 13);
            h.touchUp(kNowhere);
            break;
        case 9: shower(pointsOf(v->soapFoam), 51); break;
        case 10:
            h.touchDown(kBrush);
            // The brush has no spots to visit. It counts moves anywhere on the boy, so staying at
            // one point is enough.
            rubAt(kOnTheBoy, BathView::kBrushMoves);
            h.touchUp(kNowhere);
            break;
        case 11:
            h.touchDown(kSponge);
            rubAt(kLegFoam, 251);
            h.touchUp(kNowhere);
            break;
        case 12: shower({kLegFoam}, 255); break;
        case 13: h.drag({kBall, kBallInTub}); break;
        case 14:
            // Bubbles ignore taps while they fly in. The longer pause playSteps makes after step
            // 13 is what lets these taps count.
            for (const pf::Sprite* b : v->bubbles)
                h.tap(b->getPosition());
            break;
        case 15: h.drag({kBoyInTub, kBoyOutside}); break;
        case 16:
            h.touchDown(kTowel);
            for (const pf::Sprite* d : v->towelDrops)
                h.touchMove(d->getPosition() - kTowelReach);
            h.touchUp(kNowhere);
            break;
        case 17:
            h.touchDown(kPowder);
            // The puff lands left of the finger, so the finger is placed 60 units to the right of
            // the spot.
            h.touchMove(v->powderSpots[0]->getPosition() - kPowderReach);
            h.stepSeconds(0.6);  // the tool follows the finger again
            h.touchMove(v->powderSpots[1]->getPosition() - kPowderReach);
            h.touchUp(kNowhere);
            break;
        default: break;
        }
    }
    // Plays steps from..to-1, each to its end and past the next line's half second.
    bool playSteps(int from, int to)
    {
        // Accepts any step beyond s rather than just s + 1, so callers who need an exact step
        // check it afterwards.
        for (int s = from; s < to; ++s) {
            play(s);
            if (!babyroad::waitFor(h, [this, s] { return v->step > s; }, 8.0)) {
                ADD_FAILURE() << "step " << s << " did not end";
                return false;
            }
            // The bubbles bring their own line once they are ready.
            h.stepSeconds(s == 13 ? 3.5 : 0.6);
        }
        return true;
    }
    // The last step does not raise the counter; it ends in the completion pop-up. It is therefore
    // played apart from playSteps, which would wait for a change that does not come.
    bool playToTheEnd()
    {
        if (!playSteps(0, BathView::kLastStep))
            return false;
        play(BathView::kLastStep);
        return babyroad::waitFor(h, [this] { return v->panel->completePopup->getScale() == 1.0f; }, 4.0);
    }
};

struct BathViewTest : SceneTest<BathView> {
    BathViewTest() { h.stepFrames(1); }
    // The player holds its own copy of the view pointer, so both are refreshed. isExitShow is left
    // alone here.
    void restart()
    {
        h.start(BathView::createScene());
        h.stepFrames(1);
        view = h.find<BathView>();
        player.v = view;
    }
    // Expects a freshly started bath, since it plays from step 0. The first wait lets the opening
    // line's half second pass; with step 0 that wait is all it does.
    void playTo(int step)
    {
        h.stepSeconds(0.6);
        ASSERT_TRUE(player.playSteps(0, step));
        ASSERT_EQ(view->step, step);
    }
    // Counts since the log was last cleared, not since the last restart, so a test with several
    // rounds has to compare against an earlier count.
    int started(const std::string& sound) const { return countOf(Harness::effectsStarted(), sound); }

    BathPlayer player{h, view};
};

TEST(BathRoadTest, OpensFromTheBabyMenuPlaysThroughAndReplaysOrGoesBack)
{
    Harness h;
    nav::resetGlobals();
    AndroidJniPackage = "com/quellory/AppActivity";
    Harness::acceptJavaCalls();
    ASSERT_TRUE(babyroad::pickOnBabyMenu(h, kBathTile));
    ASSERT_TRUE(babyroad::sceneBecomes(h, "BathView"));
    EXPECT_EQ(WhichBabyLevel, 2);

    BathPlayer player{h, h.find<BathView>()};
    // Drops the sounds made on the menu, so that the check for no tap sound below speaks for the
    // bath alone.
    pf::Audio::get().clearCalls();
    h.stepSeconds(0.6);
    ASSERT_TRUE(player.playToTheEnd());
    EXPECT_TRUE(isExitShow);
    // The counter stays at the last step even after the pop-up has opened.
    EXPECT_EQ(player.v->step, BathView::kLastStep);
    EXPECT_EQ(Harness::argsOf("PlayTextToSpeech"), kLines);
    const std::vector<std::string> storedNames = Harness::argsOf("storeScreenName");
    EXPECT_EQ(storedNames.back(), "BathView");
    const std::vector<std::string> sounds = Harness::effectsStarted();
    for (const char* s : {"water_fill.mp3", "put.mp3", "5.drop.mp3", "duck.mp3", "boat1.mp3", "shower.mp3",
                          "shampoo_pour.mp3", "shampoo_use.mp3", "Spa_soap rub.mp3", "brushing.mp3", "sponge.mp3",
                          "ball.mp3", "tap_baloon.mp3", "towel_rub.mp3", "powder.mp3"})
        EXPECT_GT(countOf(sounds, s), 0) << s;
    EXPECT_EQ(countOf(sounds, "tap.mp3"), 0) << "the bath plays no tap sound";

    // Old and new scene share a name, so the address is what shows that the bath was replaced.
    const pf::Scene* first = h.scene();
    h.tap(babyroad::kReplayButton);
    ASSERT_TRUE(babyroad::sceneReplaced(h, first));
    EXPECT_EQ(h.sceneName(), "BathView") << "replay runs the bath again";
    player.v = h.find<BathView>();
    EXPECT_EQ(player.v->step, 0);
    EXPECT_FALSE(isExitShow);
    h.stepSeconds(0.6);
    ASSERT_TRUE(player.playToTheEnd());
    h.tap(babyroad::kListButton);
    EXPECT_TRUE(babyroad::sceneBecomes(h, "BabyActivitySelect"));
    EXPECT_FALSE(isExitShow);
    nav::resetGlobals();
}

TEST_F(BathViewTest, EachTapRunsItsWaterOnceAndIsThenClosed)
{
    struct Case {
        int step;
        Vec2 tap, other;
        const char* openPicture;
    };
    const Case cases[] = {{0, kColdTap, kHotTap, "BV_BlueTap2.png"}, {1, kHotTap, kColdTap, "BV_RedTap2.png"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.step);
        restart();
        playTo(c.step);
        // Both totals are taken before the tap is opened, because reaching step 1 has already run
        // the cold water once, and the log holds the earlier round too.
        const std::size_t lines = spoken().size();
        const int fills = started("water_fill.mp3");
        h.tap(c.other);
        EXPECT_FALSE(view->tapStream->isVisible()) << "the other tap waits its turn";
        h.tap(c.tap);
        EXPECT_EQ(Harness::pictureOf(c.step == 0 ? view->coldTap : view->hotTap), c.openPicture);
        // Halfway through the run: a tap now must neither close the water nor start its sound
        // again.
        h.stepSeconds(2.0);
        h.tap(c.tap);
        EXPECT_EQ(Harness::pictureOf(c.step == 0 ? view->coldTap : view->hotTap), c.openPicture) << "still running";
        EXPECT_EQ(started("water_fill.mp3"), fills + 1);
        // With the 2.0 seconds before, this makes 4.1, just past the end of the run, when the line
        // asks for closing.
        h.stepSeconds(2.1);
        EXPECT_EQ(spoken().size(), lines + 1);
        EXPECT_EQ(spoken().back(), "close the tap");
        h.stepSeconds(0.5);
        EXPECT_EQ(view->hint->hand->getPosition(), c.tap + Vec2(-5, 0)) << "the hand stays on the same tap";
        EXPECT_EQ(view->step, c.step);
        h.tap(c.tap);
        h.stepFrames(1);
        EXPECT_EQ(view->step, c.step + 1);
        EXPECT_FALSE(view->tapStream->isVisible());
    }
    // view is the second case's bath, where playTo ran the cold water and the case itself the hot.
    EXPECT_NEAR(view->tubWater->getPositionY(), 305.0f, 0.5f) << "both runs filled the tub";
}

TEST_F(BathViewTest, TheGelPoursOnceAndTheToysGoInInEitherOrder)
{
    playTo(3);
    h.drag({kGel, kOverTub});
    // A poured bottle is left at opacity 250, which is how the test tells a used tool from a fresh
    // one at 255.
    EXPECT_EQ(view->tool(1)->getOpacity(), 250);
    h.stepSeconds(2.0);
    // The bottle's position is read in flight so that the drag starts right on it; a refusal then
    // cannot be a plain miss.
    const Vec2 flying = view->tool(1)->getPosition();
    h.drag({flying, kOverTub});
    EXPECT_FALSE(view->frame.dragging) << "a used bottle is not picked, even on its way back";
    ASSERT_TRUE(babyroad::waitFor(h, [this] { return view->step == 4; }, 2.0));
    EXPECT_EQ(countOf(Harness::effectsStarted(), "5.drop.mp3"), 2);
    h.stepSeconds(0.6);

    // The boat first; the duck misses its own place once and goes back.
    h.drag({kBoat, kBoatInTub});
    h.stepSeconds(1.1);
    EXPECT_EQ(view->step, 4);
    // Arrows count from 1 and toys from 0: the duck is arrow 1 and toys[0], the boat arrow 3 and
    // toys[2].
    EXPECT_FALSE(parked(view->hint->arrow(1))) << "the duck's arrow is back";
    EXPECT_TRUE(parked(view->hint->arrow(3)));
    // Picked ten units off its centre and dropped on the boat's place. Going back must restore the
    // exact home, not one shifted by the grip.
    h.drag({kDuck + Vec2(10, 10), kBoatInTub});
    h.stepSeconds(0.55);
    EXPECT_EQ(view->toys[0]->getPosition(), kDuck);
    EXPECT_TRUE(view->toys[0]->isVisible());
    EXPECT_FALSE(view->toysInTub[0]->isVisible());
    h.stepSeconds(0.6);
    h.drag({kDuck, kDuckInTub});
    h.stepSeconds(1.1);
    EXPECT_EQ(view->step, 5);
    EXPECT_TRUE(view->toysInTub[0]->isVisible() && view->toysInTub[2]->isVisible());
    EXPECT_FALSE(view->toys[0]->isVisible() || view->toys[2]->isVisible());
}

// How many moves each rub needs on one spot: one short leaves it open, one more closes it.
TEST_F(BathViewTest, EachRubNeedsItsCountOfMoves)
{
    struct Case {
        int step;
        Vec2 tool;
        int moves;
        // A function rather than a pointer, because each case restarts the scene and the sprite
        // does not exist until then.
        std::function<pf::Sprite*(BathView*)> spot;
        // Foam being rubbed on ends at 255 and foam being rinsed off ends at 0.
        std::uint8_t doneAt;
        Vec2 reach;  // from the finger to where the tool works
    };
    const Case cases[] = {
        {6, kOnTheBoy, 51, [](BathView* b) { return b->shampooFoam[0]; }, 255, {}},
        {7, kShower, 51, [](BathView* b) { return b->shampooFoam[0]; }, 0, kShowerReach},
        {8, kSoap, 13, [](BathView* b) { return b->soapFoam[0]; }, 255, {}},
        {9, kShower, 51, [](BathView* b) { return b->soapFoam[13]; }, 0, kShowerReach},
        {11, kSponge, 251, [](BathView* b) { return b->legFoam; }, 255, {}},
        {12, kShower, 255, [](BathView* b) { return b->legFoam; }, 0, kShowerReach},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.step);
        restart();
        playTo(c.step);
        // The foam cannot be rubbed before the shampoo has been poured and the bottle is home.
        if (c.step == 6) {
            h.drag({kShampoo, kShampooBlob});
            h.stepSeconds(2.0);
        }
        pf::Sprite* spot = c.spot(view);
        h.touchDown(c.tool);
        // The counts in the table are odd, so one less is even and this run ends one unit to the
        // side. The single move that follows goes back to the spot itself and is a real move.
        player.rubAt(spot->getPosition() - c.reach, c.moves - 1);
        EXPECT_NE(spot->getOpacity(), c.doneAt);
        player.rubAt(spot->getPosition() - c.reach, 1);
        EXPECT_EQ(spot->getOpacity(), c.doneAt);
        h.touchUp(kNowhere);
    }
}

// Touched again while the shampoo rubs, the bottle shows its in-use picture
// until the touch ends; the touch that finishes the foam ends it too.
TEST_F(BathViewTest, TheShampooBottleTouchedForTheLastRubGoesBackToRest)
{
    playTo(6);
    h.drag({kShampoo, kShampooBlob});
    h.stepSeconds(2.0);
    pf::Sprite* bottle = view->tool(2);
    h.touchDown(kShampoo);
    EXPECT_EQ(Harness::pictureOf(bottle), "BV_Tool2Use1.png");
    // The massage works the same with the bottle held, so the foam can finish while the bottle
    // still shows its in-use picture.
    for (const pf::Sprite* spot : view->shampooFoam)
        player.rubAt(spot->getPosition(), 51);
    h.touchUp(kNowhere);
    ASSERT_TRUE(babyroad::waitFor(h, [this] { return view->step == 7; }, 2.0));
    EXPECT_EQ(Harness::pictureOf(bottle), "BV_Tool2.png");
    EXPECT_EQ(bottle->getLocalZOrder(), 0);
    h.stepSeconds(0.6);
    ASSERT_TRUE(player.playSteps(7, 9));
    EXPECT_EQ(Harness::pictureOf(bottle), "BV_Tool2.png") << "for the rest of the bath";
}

TEST_F(BathViewTest, TheShowerWetsOneHairDropAMoveAndTheBrushCountsEveryMoveOnTheBoy)
{
    playTo(5);
    // The second move is one unit away and still on the same drop, which is already wet, so the
    // counter stays at 1.
    h.touchDown(kShower);
    h.touchMove(view->hairDrops[0]->getPosition() - kShowerReach);
    h.touchMove(view->hairDrops[0]->getPosition() - kShowerReach + Vec2(1, 0));
    EXPECT_EQ(view->hairDropCounter, 1);
    h.touchUp(kNowhere);
    h.stepSeconds(1.1);
    // Step 5 is played again from its first drop; passing over the wet one does no harm.
    ASSERT_TRUE(player.playSteps(5, 10));

    h.touchDown(kBrush);
    player.rubAt(kNowhere, 20);
    EXPECT_EQ(view->brushCounter, 0) << "brushing the air counts nothing";
    player.rubAt(kOnTheBoy, BathView::kBrushMoves - 1);
    EXPECT_EQ(view->brushCounter, BathView::kBrushMoves - 1);
    // One move short, the leg is still hidden; the next move brings it in for the sponge step.
    EXPECT_FALSE(view->leg->isVisible());
    player.rubAt(kOnTheBoy, 1);
    h.touchUp(kNowhere);
    h.stepSeconds(0.6);
    EXPECT_TRUE(view->leg->isVisible() && view->legDirt->isVisible());
    EXPECT_EQ(view->step, 11);
}

TEST_F(BathViewTest, BubblesPopOnlyOnceReadyAndOnlyOnce)
{
    playTo(13);
    h.drag({kBall, kBallInTub});
    h.stepSeconds(1.05);
    EXPECT_EQ(view->step, 14);
    EXPECT_TRUE(view->splash->isActive());
    // About two seconds after the drop the bubbles are still in flight. The 1.9 seconds that
    // follow bring the total to nearly four, by which time they are ready.
    h.stepSeconds(1.0);
    h.tap(view->bubbles[0]->getPosition());
    EXPECT_EQ(view->bubbles[0]->getOpacity(), 255) << "still flying in";
    h.stepSeconds(1.9);
    ASSERT_TRUE(view->bubblesReady);
    h.stepSeconds(0.6);
    EXPECT_EQ(spoken().back(), "pop all the bubbles");
    h.tap(view->bubbles[0]->getPosition());
    // A popped bubble keeps an opacity of 250 and is passed over by later taps, so a quick second
    // tap neither counts nor sounds.
    EXPECT_EQ(view->bubbles[0]->getOpacity(), 250);
    h.tap(view->bubbles[0]->getPosition());
    EXPECT_EQ(view->bubbleCounter, 1);
    EXPECT_EQ(countOf(Harness::effectsStarted(), "tap_baloon.mp3"), 1);
}

// The back key used to cancel the timer that makes the bubbles ready, and the
// bath could never end; it also dropped the pointer due after a missed drop.
TEST_F(BathViewTest, TheBackKeySilencesButLeavesNothingUndone)
{
    playTo(13);
    h.drag({kBall, kBallInTub});
    // The back key falls after the ball has landed but before the bubbles are ready, while their
    // timer is still pending.
    h.stepSeconds(1.5);  // the bubbles are on their way
    h.back();
    h.stepSeconds(2.5);
    EXPECT_TRUE(view->bubblesReady);
    ASSERT_TRUE(player.playSteps(14, 16));

    // A shower of drops, a missed release, then back with the sound playing.
    h.touchDown(kTowel);
    h.touchMove(view->towelDrops[0]->getPosition() - kTowelReach);
    // The flag has to be set here, or the check that the back key clears it would prove nothing.
    ASSERT_TRUE(view->frame.soundFlag);
    h.touchUp(kNowhere);
    h.back();
    EXPECT_TRUE(pf::Audio::get().activeEffects().empty());
    EXPECT_FALSE(view->frame.soundFlag);
    h.stepSeconds(1.1);
    EXPECT_FALSE(parked(view->hint->hand)) << "the pointer still comes back";
    h.touchDown(kTowel);
    h.touchMove(view->towelDrops[1]->getPosition() - kTowelReach);
    // Two starts in the log mean the second rub began a new sound; a flag left set would have held
    // it back.
    EXPECT_EQ(countOf(Harness::effectsStarted(), "towel_rub.mp3"), 2) << "the rub sound is not stuck";
    h.touchUp(kNowhere);
}

// A release stops its sound at once; the reset still due from it must not cut
// the sound of the next drag.
TEST_F(BathViewTest, AReleasedSoundsResetDoesNotCutTheNextOne)
{
    playTo(5);
    h.touchDown(kShower);
    h.touchMove(kNowhere);
    const unsigned first = view->frame.soundId;
    // The second sound starts about 1.6 seconds after the first. Two seconds later the first one's
    // reset, due at about 3.6 at the latest, has passed while the second is just 2.0 old. The last
    // wait takes it to 3.2, beyond its own end.
    h.stepSeconds(1.0);
    h.touchUp(kNowhere);
    EXPECT_FALSE(pf::Audio::get().isEffectActive(first));
    h.stepSeconds(0.6);
    h.touchDown(kShower);
    h.touchMove(kNowhere);
    const unsigned next = view->frame.soundId;
    ASSERT_TRUE(pf::Audio::get().isEffectActive(next));
    h.stepSeconds(2.0);  // past the first sound's reset
    EXPECT_TRUE(pf::Audio::get().isEffectActive(next));
    h.stepSeconds(1.2);
    EXPECT_FALSE(pf::Audio::get().isEffectActive(next)) << "ends at its own time";
    h.touchUp(kNowhere);
}

TEST_F(BathViewTest, TheBoyDroppedBackKeepsHisDropsAndOutsideHeGetsTheTowelDrops)
{
    playTo(15);
    // Released short of his place outside, so he goes back to the tub. While he is away from it
    // the drops on his sprite stand in for the ones in the tub, and they swap back once he is
    // home.
    h.drag({kBoyInTub, {500, 362}});
    EXPECT_TRUE(view->boyDrops[0]->isVisible()) << "his drops travel with him";
    EXPECT_FALSE(view->hairDrops[0]->isVisible());
    h.stepSeconds(0.55);
    EXPECT_FALSE(view->boyDrops[0]->isVisible());
    EXPECT_TRUE(view->hairDrops[0]->isVisible());
    EXPECT_EQ(view->boyInTub->getPosition(), kBoyInTub);
    h.stepSeconds(0.6);
    h.drag({kBoyInTub, kBoyOutside});
    h.stepSeconds(0.6);
    EXPECT_EQ(view->step, 16);
    EXPECT_FALSE(view->boyInTub->isVisible());
    EXPECT_TRUE(view->boyOutside->isVisible() && view->towelDrops[31]->isVisible());
}

// The powder's arrows were hidden only at 255, a value a dusted spot never has.
TEST_F(BathViewTest, ADustedSpotLosesItsArrowAndIsNeverDustedTwice)
{
    playTo(17);
    h.touchDown(kPowder);
    // The arrows are set by the running scene, so a frame has to pass after the touch before they
    // can be read.
    h.stepFrames(1);
    EXPECT_FALSE(parked(view->hint->arrow(1)));
    EXPECT_FALSE(parked(view->hint->arrow(2)));
    h.touchMove(view->powderSpots[0]->getPosition() - kPowderReach);
    EXPECT_EQ(view->powderCounter, 1);
    EXPECT_TRUE(parked(view->hint->arrow(1)));
    h.touchUp(kNowhere);
    h.stepSeconds(0.6);
    EXPECT_EQ(spoken().back(), "Rub the powder");
    // The tool follows a finger that picked nothing; let go, it goes home.
    h.touchDown(kNowhere);
    h.touchMove(kNowhere + Vec2(5, 0));
    EXPECT_EQ(view->tool(3)->getPosition(), kNowhere + Vec2(5, 0));
    h.touchUp(kNowhere);
    h.stepSeconds(1.1);
    // The tool has to be home, or the next touch at its resting place would not pick it up.
    ASSERT_EQ(view->tool(3)->getPosition(), kPowder);
    h.touchDown(kPowder);
    h.stepFrames(1);
    EXPECT_TRUE(parked(view->hint->arrow(1))) << "spot 1 is done";
    EXPECT_FALSE(parked(view->hint->arrow(2)));
    // Going over the finished spot again must not count; otherwise spot 1 alone could end the
    // step.
    h.touchMove(view->powderSpots[0]->getPosition() - kPowderReach);
    EXPECT_EQ(view->powderCounter, 1);
    h.touchMove(view->powderSpots[1]->getPosition() - kPowderReach);
    EXPECT_EQ(view->powderCounter, 2);
    EXPECT_EQ(view->tool(3)->getOpacity(), 250);
    h.touchUp(kNowhere);
    h.stepSeconds(1.1);
    EXPECT_TRUE(isExitShow);
    EXPECT_TRUE(view->panel->isCompletePopupOpened());
}

TEST_F(BathViewTest, PicksWaitForTheLineAndTheReleaseAndNothingAnswersUnderACover)
{
    playTo(2);
    h.stepSeconds(0.6);
    h.drag({kBoyOutside, {400, 318}});
    // Shorter than the reset after a release, so a drag that would otherwise succeed is refused.
    h.stepSeconds(0.3);
    h.drag({kBoyOutside, kBoyInTub});
    EXPECT_EQ(view->step, 2) << "the background is still busy from the release";
    h.stepSeconds(0.6);
    isExitShow = true;
    h.drag({kBoyOutside, kBoyInTub});
    // Not even the pick happens under a cover, so the boy has not moved at all.
    EXPECT_EQ(view->boyOutside->getPosition(), kBoyOutside);
    isExitShow = false;
    h.drag({kBoyOutside, kBoyInTub});
    h.stepSeconds(0.6);
    EXPECT_EQ(view->step, 3);
    h.drag({kGel, kOverTub});
    // Still 255 means the bottle did not pour; a used one would read 250.
    EXPECT_EQ(view->tool(1)->getOpacity(), 255) << "the next line's half second is not over";
}

} // namespace
