/*
 * Tests the boat puzzle in its order of play: the tub slides in, the boat is dragged into it, the
 * remote slides in, and its buttons switch, steer and sound the horn. Each stage opens only when
 * the one before has finished, so many tests act shortly before and shortly after such a moment.
 * Sounds are followed by effect id, which tells a sound still playing from one that was merely
 * started. Times count from the fixture's constructor, which opens the screen.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "harness/Harness.h"
#include "kit/Hint.h"
#include "platform/Audio.h"
#include "platform/Sprite.h"
#include "playtime/PlayTime_Ship.h"
#include "tests/playtime/PlayTimeTest.h"
#include "tests/support/SceneTest.h"

using harness::Harness;
using playtest::PlayTimeTest;
using pf::Vec2;

namespace {

constexpr Vec2 kBoat{1129, 193};
constexpr Vec2 kWater{481, 471};
// The boat floats 49 above the water's own point.
constexpr Vec2 kAfloat{481, 520};
constexpr Vec2 kOn{1110, 469};
constexpr Vec2 kOff{1224, 467};
constexpr Vec2 kLeft{1098, 329};
constexpr Vec2 kRight{1235, 329};
constexpr Vec2 kHorns[] = {{1059, 197}, {1175, 197}, {1284, 197}};
constexpr const char* kMove = "PlayTimeBoatMove.mp3";
constexpr const char* kHorn = "PlayTimeBoatSound.mp3";

struct ShipTest : PlayTimeTest {
    ShipTest() { view = open<PlayTime_Ship>(); }
    void intoTheTub()
    {
        h.stepSeconds(2.0);  // the tub is in
        h.drag({kBoat, kWater}, 6);
        h.stepSeconds(1.6);  // afloat, and the remote has slid in
        // A failure here leaves only this helper, not the test that called it.
        ASSERT_TRUE(view->remoteIn);
    }
    // The id of the last effect started from that file, 0 for none.
    static unsigned lastId(const std::string& file)
    {
        unsigned id = 0;
        // Runs through all the calls and keeps the last match, so a sound started again from the
        // same file gives the newer id.
        for (const pf::AudioCall& c : Harness::audioCalls())
            if (c.op == pf::AudioCall::Op::PlayEffect && c.file == file)
                id = c.id;
        return id;
    }
    static bool playing(unsigned id) { return id != 0 && pf::Audio::get().isEffectActive(id); }

    PlayTime_Ship* view = nullptr;
};

TEST_F(ShipTest, TheBoatGoesIntoTheTubAndTheRemoteComes)
{
    EXPECT_EQ(Harness::argsOf("storeScreenName"), std::vector<std::string>{"PlaytimeShip"});
    EXPECT_LT(view->tubWater->getPositionX(), 0.0f) << "the tub waits off the screen";
    h.stepSeconds(2.0);
    EXPECT_EQ(view->tubWater->getPosition(), kWater);
    EXPECT_EQ(view->tubFront->getPosition(), Vec2(481, 415));
    EXPECT_TRUE(playtest::setsOut(view->hint, kBoat, {481, 415}));

    h.drag({kBoat, kWater}, 6);
    EXPECT_EQ(view->phase, PlayTime_Ship::kInTub);
    h.stepSeconds(0.5);
    EXPECT_EQ(view->boat->getPosition(), kAfloat);
    // The light comes on after the boat has settled, so one more frame has to run.
    h.stepFrames(1);
    EXPECT_TRUE(view->boatLight->isVisible());
    EXPECT_EQ(view->tubFront->getLocalZOrder(), 5) << "the tub's rim before the boat";
    h.stepSeconds(1.0);
    EXPECT_EQ(view->remote->getPosition(), Vec2(1164, 320));
    EXPECT_EQ(handPoint(view->hint), kOn);
    EXPECT_EQ(spoken(), std::vector<std::string>{"Hold Joystick Arrows to more the Boat"});
}

TEST_F(ShipTest, ABoatDroppedWhileTheTubSlidesInIsNotTakenYet)
{
    // The tub arrives by 2.0 seconds, so at 1.9 it is still moving. Covering it where it is now
    // does not count.
    h.stepSeconds(1.9);
    h.touchDown(kBoat);
    h.touchMove(view->tubWater->getPosition());
    EXPECT_EQ(view->phase, PlayTime_Ship::kOnFloor);
    h.stepSeconds(0.2);
    // The same finger is still down; once the tub stands still, its next move delivers the boat.
    h.touchMove(kWater);
    EXPECT_EQ(view->phase, PlayTime_Ship::kInTub);
}

TEST_F(ShipTest, ABoatOnItsWayHomeIsNotTaken)
{
    h.stepSeconds(2.0);
    h.drag({kBoat, {800, 200}}, 4);  // let go on the floor
    // Halfway through the glide home, when a touch right on the boat must not pick it up.
    h.stepSeconds(0.25);
    const Vec2 onTheWay = view->boat->getPosition();
    ASSERT_NE(onTheWay, kBoat);
    h.touchDown(onTheWay);
    EXPECT_FALSE(view->isDrag);
    h.touchMove(kWater);
    EXPECT_EQ(view->phase, PlayTime_Ship::kOnFloor);
    h.touchUp(kWater);
    h.stepSeconds(0.3);
    EXPECT_EQ(view->boat->getPosition(), kBoat);
}

TEST_F(ShipTest, TheRemotesButtonsWaitForIt)
{
    h.stepSeconds(2.0);
    h.drag({kBoat, kWater}, 6);
    // Half of what intoTheTub() waits, so the buttons are tapped before remoteIn is set.
    h.stepSeconds(0.8);  // the remote slides in
    h.tap(kOn);
    h.tap(kHorns[0]);
    EXPECT_FALSE(view->isOn());
    EXPECT_EQ(countOf(Harness::effectsStarted(), kHorn), 0);
}

TEST_F(ShipTest, TheButtonsOnlyDoWhatTheBoatsPowerAllows)
{
    intoTheTub();
    h.tap(kOff);
    h.tap(kLeft);
    EXPECT_FALSE(view->isOn());
    EXPECT_EQ(view->boat->getPosition(), kAfloat) << "no steering while off";
    h.tap(kOn);
    EXPECT_TRUE(view->isOn());
    // Once the boat is on, the pointer leaves the on button for the left arrow.
    h.stepSeconds(0.5);
    EXPECT_EQ(handPoint(view->hint), kLeft);
    h.tap(kOn);
    EXPECT_EQ(countOf(Harness::effectsStarted(), kMove), 1) << "on does nothing while on";
    h.tap(kOff);
    EXPECT_EQ(view->boat->getTag(), 5);
    h.stepSeconds(0.6);
    EXPECT_EQ(handPoint(view->hint), kOn) << "one hand, back on the on button";
    // One action alone means that the arrow's pointer was stopped; two would pull the same hand
    // both ways.
    EXPECT_EQ(view->hint->hand->getNumberOfRunningActions(), 1u);
}

TEST_F(ShipTest, HalfASecondAfterSwitchingOnEverySoundStops)
{
    intoTheTub();
    h.tap(kOn);
    const unsigned startUp = lastId(kMove);
    EXPECT_TRUE(playing(startUp));
    h.stepSeconds(0.2);
    h.tap(kHorns[1]);
    const unsigned horn = lastId(kHorn);
    // 0.4 seconds after switching on both sounds still play; 0.15 more takes it past the half
    // second. The horn is cut short after about 0.35 seconds of its own.
    h.stepSeconds(0.2);
    EXPECT_TRUE(playing(startUp) && playing(horn));
    h.stepSeconds(0.15);
    EXPECT_FALSE(playing(startUp));
    EXPECT_FALSE(playing(horn)) << "a horn started meanwhile stops with it";
}

struct Steering {
    Vec2 arrow;
    bool mirrored;
    float endsFrom, endsTo;
};

struct SteeringTest : ShipTest, ::testing::WithParamInterface<Steering> {};

TEST_P(SteeringTest, AHeldArrowSteersToTheEndOfTheTubWithoutEnd)
{
    const Steering s = GetParam();
    intoTheTub();
    h.tap(kOn);
    // Past the half-second stop of all sounds, which would otherwise cut off the loop started
    // below.
    h.stepSeconds(0.6);
    const std::size_t nodes = playtest::nodeCount(h.scene());
    h.touchDown(s.arrow);
    const unsigned loop = lastId(kMove);
    h.stepSeconds(0.5);
    // Measured with the arrow already held. Over five minutes the count may rise by one action at
    // most, so steering cannot pile up actions or nodes frame by frame.
    const std::size_t actions = playtest::runningActions(h.scene());
    for (int minute = 0; minute < 5; ++minute) {
        h.stepSeconds(60.0);
        EXPECT_LE(playtest::runningActions(h.scene()), actions + 1);
        EXPECT_EQ(playtest::nodeCount(h.scene()), nodes);
    }
    EXPECT_TRUE(playing(loop)) << "the boat's sound loops while held";
    EXPECT_GE(view->boat->getPositionX(), s.endsFrom);
    EXPECT_LE(view->boat->getPositionX(), s.endsTo);
    EXPECT_EQ(view->boat->isFlippedX(), s.mirrored);
    // Started before the release, so that letting go has a second sound to silence.
    h.tap(kHorns[2]);
    h.touchUp(s.arrow);
    EXPECT_TRUE(pf::Audio::get().activeEffects().empty()) << "the release silences the horn too";
    const float x = view->boat->getPositionX();
    h.stepSeconds(1.0);
    // The boat does not drift on after the release.
    EXPECT_EQ(view->boat->getPositionX(), x);
}

// A second finger on the other arrow turns the boat; its sound loops once.
TEST_F(ShipTest, ASecondFingerTurnsTheBoatWithoutASecondSound)
{
    intoTheTub();
    h.tap(kOn);
    h.stepSeconds(0.6);
    h.touchDown(kLeft, 0);
    h.stepSeconds(0.5);
    const int sounds = countOf(Harness::effectsStarted(), kMove);
    h.touchDown(kRight, 1);
    EXPECT_EQ(view->direction, PlayTime_Ship::kSteerRight);
    EXPECT_EQ(countOf(Harness::effectsStarted(), kMove), sounds);
    // The fingers leave one by one; silence is asked for only after both are up.
    h.touchUp(kRight, 1);
    h.touchUp(kLeft, 0);
    EXPECT_TRUE(pf::Audio::get().activeEffects().empty());
}

TEST_P(SteeringTest, ALetGoMidTubStopsTheBoatThere)
{
    const Steering s = GetParam();
    intoTheTub();
    h.tap(kOn);
    h.stepSeconds(0.6);
    h.touchDown(s.arrow);
    h.stepSeconds(0.7);
    h.touchUp(s.arrow);
    const float x = view->boat->getPositionX();
    ASSERT_NE(x, kAfloat.x) << "it went some way";
    // Between 250 and 716 the boat has reached neither end of the tub, so it is the release that
    // stopped it.
    ASSERT_GT(x, 250.0f);
    ASSERT_LT(x, 716.0f);
    h.stepSeconds(2.0);
    EXPECT_EQ(view->boat->getPositionX(), x);
    EXPECT_TRUE(pf::Audio::get().activeEffects().empty());
    h.touchDown(s.arrow);
    h.stepSeconds(0.5);
    EXPECT_NE(view->boat->getPositionX(), x) << "held again, it goes on";
    h.touchUp(s.arrow);
}

// The left arrow keeps the picture as it is and ends at 240 to 250; the right one mirrors it and
// ends at 716 to 726.
INSTANTIATE_TEST_SUITE_P(BothArrows, SteeringTest,
                         ::testing::Values(Steering{kLeft, false, 240.0f, 250.0f}, Steering{kRight, true, 716.0f, 726.0f}));

TEST_F(ShipTest, TheHornSoundsWhetherTheBoatIsOnOrOff)
{
    intoTheTub();
    for (Vec2 horn : kHorns)
        h.tap(horn);
    h.tap(kOn);
    h.tap(kHorns[0]);
    // Three horns while off and one while on. Starts are counted, so a sound stopped later still
    // counts.
    EXPECT_EQ(countOf(Harness::effectsStarted(), kHorn), 4);
}

TEST_F(ShipTest, TheExitPopUpLeadsBackToTheChoiceScreen)
{
    intoTheTub();
    leaveByExitPopup();
    EXPECT_EQ(h.sceneName(), "PlayTime_SelectScreen");
}

} // namespace
