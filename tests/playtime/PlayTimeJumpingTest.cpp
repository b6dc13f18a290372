/*
 * Brings the baby onto the jump pad and follows its bouncing, first frame by frame and then for
 * minutes. A test drags the baby until its box meets the pad's, which changes the state to
 * kOnThePad and ends that drag; a new touch on the pad then slides pad and baby together. The
 * baby's tag tells the phase of the bounce, and sliding tilts it except while it presses the pad.
 * The long run checks that nodes and actions stay level.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "harness/Harness.h"
#include "kit/Hint.h"
#include "platform/Sprite.h"
#include "playtime/PlayTime_Jumping.h"
#include "tests/playtime/PlayTimeTest.h"
#include "tests/support/SceneTest.h"

using harness::Harness;
using playtest::PlayTimeTest;
using pf::Vec2;

namespace {

constexpr Vec2 kBaby{1144, 560};
constexpr Vec2 kPad{696, 168};
// The baby stands 255 above the pad's centre, at the pad's own x.
constexpr Vec2 kOnPad{696, 423};  // the baby's place above the pad
constexpr Vec2 kOffPad{1000, 600};

struct JumpingTest : PlayTimeTest {
    JumpingTest() { view = open<PlayTime_Jumping>(); }
    pf::Sprite* baby() const { return view->room.baby; }
    // The baby onto the pad; the first bounce starts half a second later.
    void onThePad()
    {
        h.drag({kBaby, {700, 400}}, 6);
        ASSERT_EQ(view->state, PlayTime_Jumping::kOnThePad);
        h.stepSeconds(0.5);
    }
    // Needs a finger already down on the pad; only x changes, as the finger stays at the pad's
    // height.
    void slideTo(float x) { h.touchMove({x, 168}); }
    PlayTime_Jumping* view = nullptr;
};

TEST_F(JumpingTest, TheBabyOnThePadBouncesWithASqueezeAndThreeSounds)
{
    EXPECT_EQ(Harness::argsOf("storeScreenName"), std::vector<std::string>{"PlaytimeJumping"});
    EXPECT_EQ(baby()->getLocalZOrder(), 1);
    h.stepSeconds(1.0);
    EXPECT_TRUE(playtest::setsOut(view->hint, kBaby, kPad));
    h.touchDown(kBaby);
    EXPECT_TRUE(parked(view->hint->hand));
    // Still too far off for the boxes to meet, so the state must not change yet.
    h.touchMove({1000, 400});
    EXPECT_EQ(view->state, PlayTime_Jumping::kWaiting);
    h.touchMove({700, 400});
    EXPECT_EQ(view->state, PlayTime_Jumping::kOnThePad) << "as soon as the boxes meet";
    h.stepSeconds(0.5);
    EXPECT_EQ(baby()->getPositionX(), kOnPad.x);
    // The first bounce is just setting out, so the height may already be slightly off, while x has
    // to be exact.
    EXPECT_NEAR(baby()->getPositionY(), kOnPad.y, 3.5f) << "over the pad, the first bounce setting out";
    h.touchUp({700, 400});
    // One bounce, frame by frame: down into the pad, up 200 and down again.
    float lowest = kOnPad.y, highest = kOnPad.y;
    bool squeezed = false, pressedWhileSqueezed = false;
    // Sampling each frame catches the extremes and the brief squeeze, which single looks might
    // miss. The sounds checked afterwards show that just one bounce fell into these frames.
    for (int f = 0; f < 150; ++f) {
        h.stepFrames(1);
        lowest = std::min(lowest, baby()->getPositionY());
        highest = std::max(highest, baby()->getPositionY());
        if (Harness::pictureOf(view->pad) == "PlayTime_JumpPad_1.png") {
            squeezed = true;
            // Remembers a single frame in which the squeezed pad and the pressing tag came
            // together, since the two phases must not overlap.
            pressedWhileSqueezed = pressedWhileSqueezed || baby()->getTag() == PlayTime_Jumping::kPressing;
        }
        EXPECT_EQ(baby()->getPositionX(), kOnPad.x);
    }
    EXPECT_NEAR(lowest, kOnPad.y - 50, 0.01f);
    EXPECT_NEAR(highest, kOnPad.y + 200, 0.01f);
    EXPECT_TRUE(squeezed);
    EXPECT_FALSE(pressedWhileSqueezed) << "the press phase ends as the pad is squeezed";
    EXPECT_EQ(Harness::pictureOf(view->pad), "PlayTime_JumpPad_2.png");
    EXPECT_EQ(Harness::effectsStarted(), (std::vector<std::string>{"jump_Mid.mp3", "jump_UP.mp3", "jump_Down.mp3"}));
    h.stepSeconds(2.5);
    EXPECT_EQ(countOf(Harness::effectsStarted(), "jump_Mid.mp3"), 2) << "and again";
}

// The drag that lands the baby on the pad ends there: sliding the pad is a touch of its own.
TEST_F(JumpingTest, TheFingerThatLandsTheBabyDoesNotSlideThePad)
{
    h.touchDown(kBaby);
    h.touchMove({700, 400});
    ASSERT_EQ(view->state, PlayTime_Jumping::kOnThePad);
    // The same finger goes on moving after the landing, yet the pad has to stay at x 696.
    h.touchMove({500, 400});
    h.touchMove({450, 400});
    EXPECT_EQ(view->pad->getPositionX(), kPad.x);
    h.touchUp({450, 400});
    // The landing has to be over before a fresh touch can take the pad, which then jumps straight
    // to the finger's x.
    h.stepSeconds(1.0);
    h.touchDown(kPad);
    h.touchMove({500, 168});
    EXPECT_EQ(view->pad->getPositionX(), 500.0f);
    h.touchUp({500, 168});
}

TEST_F(JumpingTest, ABabyReleasedOffThePadGlidesBack)
{
    h.drag({kBaby, kOffPad}, 6);
    // Half way through the half-second glide, with the touch on the baby where it is at that
    // moment.
    h.stepSeconds(0.25);
    h.touchDown(baby()->getPosition());
    EXPECT_FALSE(view->isDrag) << "not caught on its way";
    h.touchUp(baby()->getPosition());
    h.stepSeconds(0.3);
    EXPECT_EQ(baby()->getPosition(), kBaby);
    EXPECT_EQ(view->state, PlayTime_Jumping::kWaiting);
    EXPECT_TRUE(parked(view->hint->hand)) << "the pointer does not come back";
}

TEST_F(JumpingTest, SlidingMovesPadAndBabyAndTheBabyLeansTheWayItGoes)
{
    onThePad();
    // The lean is refused during the press, so the slides below wait until it has passed.
    h.stepSeconds(0.6);  // past the press of the first bounce
    h.touchDown(kOnPad);
    EXPECT_FALSE(view->isDrag) << "on the pad it is the pad that is taken";
    h.touchUp(kOnPad);
    h.touchDown(kPad);
    EXPECT_TRUE(view->isDrag);
    EXPECT_TRUE(parked(view->hint->hand));
    // The finger's x, then the pad's x and the baby's rotation expected after the move.
    struct Slide {
        float x;
        float padX;
        float lean;
    };
    // The first slide is told from where the baby was picked up (x 1144).
    for (const Slide s : {Slide{800, 800, -45}, Slide{850, 850, 45}, Slide{850, 850, 45}, Slide{500, 500, -45}, Slide{280, 500, -45},
                          Slide{1086, 500, -45}, Slide{1085, 1085, 45}, Slide{281, 281, -45}}) {
        // The pad accepts x from 281 to 1085. At 280 and 1086 the move is ignored as a whole, so
        // pad and lean keep 500 and -45. Otherwise the lean follows the last accepted x: 800 to
        // 850 gives 45, 850 again changes nothing, and 500 gives -45.
        slideTo(s.x);
        EXPECT_EQ(view->pad->getPositionX(), s.padX) << "to " << s.x;
        EXPECT_EQ(baby()->getPositionX(), s.padX) << "to " << s.x;
        EXPECT_EQ(baby()->getRotation(), s.lean) << "to " << s.x;
    }
    h.touchUp({281, 168});
    h.stepSeconds(2.5);
    EXPECT_EQ(baby()->getRotation(), 0.0f) << "the next bounce stands it up";
    EXPECT_EQ(baby()->getPositionX(), 281.0f);
}

TEST_F(JumpingTest, NoLeanWhileTheBabyPressesThePad)
{
    onThePad();
    // Two frames into the bounce the baby is still pressing, which the ASSERT makes sure of.
    h.stepFrames(2);
    ASSERT_EQ(baby()->getTag(), PlayTime_Jumping::kPressing);
    h.touchDown(kPad);
    slideTo(600);
    EXPECT_EQ(baby()->getPositionX(), 600.0f);
    // Going left to 600 would give -45 in another phase; here the baby moves along but stays
    // upright.
    EXPECT_EQ(baby()->getRotation(), 0.0f);
    h.touchUp({600, 168});
}

TEST_F(JumpingTest, TheBabyStaysOverThePadForMinutesAndNothingPilesUp)
{
    onThePad();
    // A touch on the pad sends the pointer away, so its actions are not counted in the baseline.
    h.tap(kPad);  // the side-to-side pointer goes
    h.stepSeconds(1.0);
    const std::size_t nodes = playtest::nodeCount(h.scene());
    const std::size_t actions = playtest::runningActions(h.scene());
    for (int i = 0; i < 120; ++i) {
        h.touchDown(view->pad->getPosition());
        // Scatters the targets over 400 to 999, well inside the pad's range: i = 5 gives 685 % 600
        // = 85 and so x 485.
        const float x = 400.0f + static_cast<float>((i * 137) % 600);
        slideTo(x);
        EXPECT_EQ(baby()->getPositionX(), x) << "in the air or on the pad, the baby goes along";
        h.touchUp({x, 168});
        // Waits of 2.3 to 2.9 seconds let the slides fall into different phases of the bounce.
        h.stepSeconds(2.3 + 0.1 * (i % 7));
        EXPECT_EQ(playtest::nodeCount(h.scene()), nodes);
        EXPECT_LE(playtest::runningActions(h.scene()), actions);
    }
    h.stepSeconds(300.0);
    EXPECT_EQ(playtest::runningActions(h.scene()), actions);
    EXPECT_EQ(baby()->getPositionX(), view->pad->getPositionX());
    const float y = baby()->getPositionY();
    // The bounce spans 50 below to 200 above the resting height of 423, which is 373 to 623.
    EXPECT_TRUE(y >= 373.0f && y <= 623.0f) << y;
}

TEST_F(JumpingTest, TheExitPopUpLeadsBackToTheChoiceScreen)
{
    // The baby is bouncing when the scene is left.
    onThePad();
    leaveByExitPopup();
    EXPECT_EQ(h.sceneName(), "PlayTime_SelectScreen");
}

} // namespace
