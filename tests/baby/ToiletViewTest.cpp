/*
 * Drives the potty scene with simulated touches and stepped time, and checks its steps 0 to 6 and
 * the way out to the hand washing. The fixture's helpers play one step each, and playTo() chains
 * them so that a test can begin at the step it is about. Order and waits matter: touches meant for
 * another step, or made while the scene is busy, are ignored. Results are read from the live view
 * (step, opacity, position, running actions) and from the lines and sounds the harness has
 * recorded.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "baby/HandwashView.h"
#include "baby/ToiletView.h"
#include "game/GameApp.h"
#include "game/Navigation.h"
#include "harness/Harness.h"
#include "kit/Hint.h"
#include "platform/Audio.h"
#include "platform/Director.h"
#include "platform/Sprite.h"
#include "tests/support/SceneTest.h"

using harness::Harness;
using pf::Vec2;

namespace {

// Design points of the potty.
constexpr Vec2 kToilet{706, 420};
constexpr Vec2 kStandingBoy{415, 313};
// Used twice: step 1 drops the boy here, and step 6 picks him up from the same point.
constexpr Vec2 kSeatedBoy{707, 467};
// Step 2 taps this point and step 3 rubs it with the paper; both act on `pushSpot`.
constexpr Vec2 kPushSpot{709, 431};
constexpr Vec2 kRollPaper{500, 486};
constexpr Vec2 kBin{934, 332};
constexpr Vec2 kFlush{563, 619};
// Only the release point: the boy then settles at x 1134, not at 1180.
constexpr Vec2 kBasin{1180, 250};
constexpr Vec2 kNowhere{150, 650};  // far from every target

// The index is the step: kLines[3] is the instruction of step 3. The full run compares the whole
// list for equality, so a line spoken twice fails just as a missing one does.
const std::vector<std::string> kLines = {
    "open the toilet seat",    "place boy on toilet seat",  "tap to push", "clean with toilet paper",
    "throw toilet paper in bin", "tap to flush", "place boy near wash basin",
};


struct ToiletViewTest : SceneTest<ToiletView> {
    // A test that starts a scene of its own has to repeat this frame and fetch `view` again, as
    // the missed-drop test does.
    ToiletViewTest() { h.stepFrames(1); }

    // --- the steps, played as a child would
    void openSeat() { h.tap(kToilet); }
    // The drop alone leaves the step at 1. The boy sits down first, and step 2 is reached within
    // the 2.1 s.
    void seatBoy()
    {
        h.drag({kStandingBoy, kSeatedBoy});
        h.stepSeconds(2.1);
    }
    // Returns right after the fourth tap, which ends the step, so the pushing sound may still hold
    // the sound flag. Callers wait 2.0 s before they use the paper.
    void pushFourTimes()
    {
        for (int i = 0; i < 4; ++i)
            h.tap(kPushSpot);
    }
    // Presses the paper on the roll and rubs the spot `moves` times without lifting.
    void rubSpot(int moves)
    {
        // Alternates x between 709 and 712, both close enough to count as contact. Each move takes
        // 5 off the spot's opacity.
        for (int i = 0; i < moves; ++i)
            h.touchMove(kPushSpot + Vec2(i % 2 == 0 ? 0.0f : 3.0f, 0));
    }
    // Fifty moves are exactly enough for an untouched spot: 250 - 50 * 5 = 0. Step 4 follows
    // between 0.9 and 1.1 s after the release.
    void cleanWithPaper()
    {
        h.touchDown(kRollPaper);
        rubSpot(50);
        h.touchUp(kPushSpot);
        h.stepSeconds(1.1);
    }
    // The start is read from the sprite because the paper lies where the cleaning left it, not on
    // the roll.
    void binPaper()
    {
        h.drag({view->paper->getPosition(), kBin});
        h.stepSeconds(1.1);
    }
    // The step is still 5 after 5.0 s and becomes 6 by 5.2 s, so a shorter wait would return
    // during the flush.
    void flush()
    {
        h.tap(kFlush);
        h.stepSeconds(5.2);
    }
    // Plays steps 0 to `step` - 1 from a fresh scene; playTo(3) opens the seat, seats the boy and
    // pushes. There are six plays, so `step` may be at most 6, and 0 plays nothing.
    void playTo(int step)
    {
        const std::function<void()> plays[] = {[this] { openSeat(); },       [this] { seatBoy(); },
                                               [this] { pushFourTimes(); },  [this] { cleanWithPaper(); },
                                               [this] { binPaper(); },       [this] { flush(); }};
        // Each step waits for its line, and the pushing sound runs out before the paper's.
        for (int s = 0; s < step; ++s) {
            plays[s]();
            h.stepSeconds(2.0);
        }
        ASSERT_EQ(view->step, step);
    }

};

TEST_F(ToiletViewTest, PlaysFromTheSeatToTheBasinAndFadesIntoHandWashing)
{
    EXPECT_EQ(Harness::argsOf("storeScreenName"), std::vector<std::string>{"ToiletView"});
    h.stepSeconds(0.6);
    EXPECT_EQ(spoken(), std::vector<std::string>(kLines.begin(), kLines.begin() + 1));

    openSeat();
    EXPECT_EQ(view->step, 1);
    EXPECT_EQ(Harness::pictureOf(view->toilet), "TV_Toilet2.png");

    h.drag({kStandingBoy, kSeatedBoy});
    EXPECT_EQ(view->step, 1) << "the boy sits down first";
    h.stepSeconds(0.6);
    EXPECT_EQ(view->seatedLayer->getScale(), 1.0f);
    EXPECT_FALSE(view->standingBoy->isVisible());
    h.stepSeconds(1.5);
    EXPECT_EQ(view->step, 2);
    EXPECT_TRUE(Harness::shownOf(view->pushSpot));
    EXPECT_TRUE(std::all_of(view->sweatDrops.begin(), view->sweatDrops.end(), Harness::shownOf));
    h.stepSeconds(0.6);

    pushFourTimes();
    EXPECT_EQ(view->step, 3);
    EXPECT_EQ(view->pushCounter, 4);
    EXPECT_FALSE(view->pushSpot->isVisible());
    EXPECT_TRUE(std::none_of(view->sweatDrops.begin(), view->sweatDrops.end(), Harness::shownOf));
    h.stepSeconds(2.0);  // the pushing sound holds the sound flag for 1.99 s

    h.touchDown(kRollPaper);
    EXPECT_TRUE(view->paper->isVisible());
    // 49 moves leave 250 - 49 * 5 = 5, one move short of done.
    rubSpot(49);
    EXPECT_EQ(view->pushSpot->getOpacity(), 5);
    EXPECT_EQ(Harness::pictureOf(view->paper), "TV_Tissue2.png");
    // The 49th move also ended at this point, so a contact move counts even when the finger has
    // not shifted.
    h.touchMove(kPushSpot);
    EXPECT_EQ(view->pushSpot->getOpacity(), 0) << "the fiftieth contact move finishes it";
    h.touchUp(kPushSpot);
    EXPECT_NEAR(view->paper->getPositionX(), kPushSpot.x, 4.0f) << "the paper stays where it was left";
    h.stepSeconds(0.9);
    EXPECT_EQ(view->step, 3);
    h.stepSeconds(0.2);
    EXPECT_EQ(view->step, 4);

    // The drop is recognised while moving: the finger need not lift.
    h.touchDown(view->paper->getPosition());
    h.touchMove({800, 400});
    h.touchMove(kBin);
    EXPECT_GT(view->paper->getNumberOfRunningActions(), 0u) << "falling into the bin";
    // The finger is still down while the paper falls; the step must advance without waiting for
    // the release below.
    h.stepSeconds(1.1);
    EXPECT_EQ(view->step, 5);
    EXPECT_TRUE(view->binPaper->isVisible());
    EXPECT_FALSE(view->paper->isVisible());
    h.touchUp(kBin);

    h.tap(kFlush);
    h.stepSeconds(5.0);
    EXPECT_EQ(view->step, 5);
    h.stepSeconds(0.2);
    EXPECT_EQ(view->step, 6);
    h.stepSeconds(0.6);

    h.drag({kSeatedBoy, kBasin});
    // Step 6 has no successor: the drop leads to a scene change instead of a step 7.
    EXPECT_EQ(view->step, 6) << "the last step is not advanced";
    EXPECT_EQ(spoken(), kLines) << "every instruction once, in order";
    h.stepSeconds(0.6);
    EXPECT_NEAR(view->standingBoy->getPositionX(), 1134.0f, 0.5f);
    h.stepSeconds(0.9);
    EXPECT_EQ(h.sceneName(), "HandwashView");

    // Checks only that each sound was started at least once; the tests below check exact counts.
    const std::vector<std::string> sounds = Harness::effectsStarted();
    for (const char* s : {"open.mp3", "sit_on_toilet.mp3", "urinate.mp3", "change_toilet_paper.mp3",
                          "throw_tissue_in_dustbin.mp3", "toilet_flush.mp3", "put.mp3"})
        EXPECT_GT(countOf(sounds, s), 0) << s;
}

TEST_F(ToiletViewTest, TheHandWashingFadeTakesAThirdOfASecond)
{
    playTo(6);
    h.drag({kSeatedBoy, kBasin});
    h.stepSeconds(0.9);
    EXPECT_EQ(h.sceneName(), "ToiletView");
    h.stepSeconds(0.15);
    EXPECT_EQ(h.sceneName(), "HandwashView");
    EXPECT_TRUE(pf::Director::get().getFade().active);
    EXPECT_NEAR(pf::Director::get().getFade().duration, 0.3, 1e-6);
}

// A release away from the target: home in 0.5 s, the pointer back 0.5 s
// later, the instruction not spoken again, and the background busy for 1 s.
TEST_F(ToiletViewTest, MissedDropsGoHomeAndBringThePointerBack)
{
    // The item is a pointer to member because each case builds a new scene; it is resolved against
    // the new `view` after playTo().
    struct Case {
        int step;
        Vec2 pick;
        pf::Sprite* ToiletView::*item;
    };
    const Case cases[] = {
        {1, kStandingBoy, &ToiletView::standingBoy},
        {3, kRollPaper, &ToiletView::paper},
        {6, kSeatedBoy, &ToiletView::standingBoy},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.step);
        h.start(ToiletView::createScene());
        h.stepFrames(1);
        view = h.find<ToiletView>();
        playTo(c.step);
        pf::Sprite* item = view->*c.item;
        // Taken after playTo() has waited for the step's own line, so any increase would be a
        // repeated instruction.
        const std::size_t linesBefore = spoken().size();

        h.drag({c.pick, kNowhere});
        EXPECT_TRUE(parked(view->hint->hand)) << "the pick took the pointer away";
        // 0.55 s is just past the 0.5 s way home; the further 0.5 s below passes the pointer's
        // return at 1 s.
        h.stepSeconds(0.55);
        EXPECT_NEAR(item->getPositionX(), c.pick.x, 0.5f);
        EXPECT_NEAR(item->getPositionY(), c.pick.y, 0.5f);
        h.stepSeconds(0.5);
        EXPECT_FALSE(parked(view->hint->hand)) << "the pointer is back";
        EXPECT_EQ(spoken().size(), linesBefore) << "no second instruction";

        // Home again while the background is still busy: the pick is refused.
        h.drag({c.pick, kNowhere});
        // Past the 0.5 s way home but inside the 1 s busy time, so the refusal comes from the busy
        // background and not from an item still on its way.
        h.stepSeconds(0.55);
        h.touchDown(c.pick);
        h.touchMove(kNowhere);
        EXPECT_FALSE(view->frame.dragging);
        EXPECT_NEAR(item->getPositionX(), c.pick.x, 0.5f) << "it does not follow the finger";
        h.touchUp(kNowhere);
        EXPECT_EQ(view->step, c.step);
    }
}

// While he is carried, the seated layer is scaled to 0 and `standingBoy` is what moves. A missed
// drop has to swap them back, or he could not be picked up for the second try.
TEST_F(ToiletViewTest, TheBoyReleasedAwayFromTheBasinSitsOnTheToiletAgain)
{
    playTo(6);
    h.drag({kSeatedBoy, {700, 250}});
    EXPECT_EQ(view->seatedLayer->getScale(), 0.0f);
    h.stepSeconds(0.55);
    EXPECT_EQ(view->seatedLayer->getScale(), 1.0f);
    EXPECT_FALSE(view->standingBoy->isVisible());
    EXPECT_EQ(view->seatedBoy->getOpacity(), 255);
    // Completes the 1 s busy time; an earlier pick would be refused.
    h.stepSeconds(0.5);
    h.drag({kSeatedBoy, kBasin});
    h.stepSeconds(1.5);
    EXPECT_EQ(h.sceneName(), "HandwashView");
}

TEST_F(ToiletViewTest, PushingCountsFourTapsAndStartsItsSoundOnce)
{
    playTo(2);
    for (int i = 0; i < 3; ++i)
        h.tap(kPushSpot);
    EXPECT_EQ(countOf(Harness::effectsStarted(), "urinate.mp3"), 1) << "held for 1.99 s";
    // Outlasts the 1.99 s hold, so the fourth tap starts the sound a second time while the first
    // three shared one start.
    h.stepSeconds(2.0);
    h.tap(kPushSpot);
    EXPECT_EQ(countOf(Harness::effectsStarted(), "urinate.mp3"), 2);
    EXPECT_EQ(view->step, 3);
    // The fourth tap ended the step at once: a fifth one lands in step 3,
    // where the spot is hidden and done and only the paper on the roll answers.
    const auto effects = Harness::effectsStarted().size();
    h.tap(kPushSpot);
    EXPECT_EQ(view->pushCounter, 4);
    EXPECT_EQ(view->step, 3);
    EXPECT_EQ(Harness::effectsStarted().size(), effects) << "no tap sound, no push sound";
    EXPECT_FALSE(view->frame.dragging);
}

// Quick pushes once queued a pointer each, which all came back after the
// fourth and stacked their loops on the next step's hand.
TEST_F(ToiletViewTest, QuickPushesLeaveOnePointerOnTheNextStep)
{
    playTo(2);
    pushFourTimes();
    h.stepSeconds(0.6);
    EXPECT_EQ(view->step, 3);
    // One running action means a single pointer loop; stacked loops would raise this count.
    EXPECT_EQ(view->hint->hand->getNumberOfRunningActions(), 1u);
}

// The fifty contact moves may be spread over several drags: 10 take the spot from 250 to 200, and
// 40 more in the second drag bring it to 0.
TEST_F(ToiletViewTest, PaperSoundsWhileDraggedAnywhereAndCleansOnlyOnContact)
{
    playTo(3);
    h.touchDown(kRollPaper);
    h.touchMove(kNowhere);
    EXPECT_EQ(countOf(Harness::effectsStarted(), "change_toilet_paper.mp3"), 1);
    EXPECT_EQ(view->pushSpot->getOpacity(), 250);
    rubSpot(10);
    EXPECT_EQ(view->pushSpot->getOpacity(), 200);
    EXPECT_EQ(Harness::pictureOf(view->paper), "TV_Tissue1.png") << "fresh until 199";
    // Released on the spot, but the spot is not finished, so the paper still goes home.
    h.touchUp(kPushSpot);
    h.stepSeconds(1.1);
    EXPECT_NEAR(view->paper->getPositionX(), kRollPaper.x, 0.5f) << "back on the roll";
    EXPECT_EQ(view->pushSpot->getOpacity(), 200) << "the spot keeps what it reached";

    h.touchDown(kRollPaper);
    rubSpot(40);
    h.touchUp(kPushSpot);
    EXPECT_EQ(view->pushSpot->getOpacity(), 0);
    EXPECT_EQ(view->frame.soundFlag, false) << "the last rub stops the sound itself";
    h.stepSeconds(1.1);
    EXPECT_EQ(view->step, 4);
}

// A touch on the paper while it falls into the bin used to pick it again,
// drop it again and skip the flush.
TEST_F(ToiletViewTest, PaperFallingIntoTheBinCannotBePickedAgain)
{
    playTo(4);
    h.drag({view->paper->getPosition(), kBin});
    // Short enough that the paper is still falling when the second drag reaches for it.
    h.stepSeconds(0.3);
    h.drag({view->paper->getPosition(), kBin});
    h.stepSeconds(1.5);
    EXPECT_EQ(view->step, 5);
    EXPECT_EQ(countOf(Harness::effectsStarted(), "throw_tissue_in_dustbin.mp3"), 1);
}

// Home is where the paper lay when it was picked, which after cleaning is near the push spot and
// no longer the roll.
TEST_F(ToiletViewTest, PaperReleasedBeforeTheBinGoesBackWhereItWasLeft)
{
    playTo(4);
    const Vec2 left = view->paper->getPosition();
    h.drag({left, kNowhere});
    h.stepSeconds(0.55);
    EXPECT_NEAR(view->paper->getPositionX(), left.x, 0.5f);
    EXPECT_EQ(view->step, 4);
}

TEST_F(ToiletViewTest, NothingAnswersWhileTheToiletFlushes)
{
    playTo(5);
    h.tap(kFlush);
    h.stepSeconds(2.0);
    // Tries the next step's drag and then a second flush, both well inside the 5 s. The boy's full
    // opacity shows that he was not picked up, and the single flush sound that the tap was
    // refused.
    h.drag({kSeatedBoy, kBasin});
    h.tap(kFlush);
    h.stepSeconds(1.5);
    EXPECT_EQ(view->step, 5);
    EXPECT_EQ(view->seatedBoy->getOpacity(), 255);
    EXPECT_EQ(countOf(Harness::effectsStarted(), "toilet_flush.mp3"), 1);
    h.stepSeconds(1.7);
    EXPECT_EQ(view->step, 6);
}

TEST_F(ToiletViewTest, TapsOnDoneOrWrongTargetsDoNothing)
{
    h.tap(kFlush);
    h.tap(kStandingBoy);
    EXPECT_EQ(view->step, 0);
    // One below full opacity is enough to make the toilet refuse the tap.
    view->toilet->setOpacity(254);
    h.tap(kToilet);
    EXPECT_EQ(view->step, 0) << "254 is visible but not live";
    view->toilet->setOpacity(255);
    isExitShow = true;
    h.tap(kToilet);
    EXPECT_EQ(view->step, 0) << "covered by a pop-up";
    // The flag is global and blocks touches while set, so it must be cleared before the taps that
    // should work.
    isExitShow = false;
    h.tap(kToilet);
    h.tap(kToilet);
    EXPECT_EQ(view->step, 1);
    EXPECT_EQ(countOf(Harness::effectsStarted(), "open.mp3"), 1);
}

// The back key stops sounds and timers but does not leave the scene. The rub goes on under the
// same touch: 4 + 1 + 45 moves make the fifty that finish the spot.
TEST_F(ToiletViewTest, BackKeySilencesButTheSceneStaysPlayable)
{
    playTo(3);
    h.touchDown(kRollPaper);
    rubSpot(4);
    ASSERT_TRUE(view->frame.soundFlag);
    h.back();
    EXPECT_EQ(h.sceneName(), "ToiletView");
    EXPECT_TRUE(pf::Audio::get().activeEffects().empty());
    rubSpot(1);
    // A second start is possible only if the back key also released the sound flag; otherwise the
    // count would stay at 1.
    EXPECT_EQ(countOf(Harness::effectsStarted(), "change_toilet_paper.mp3"), 2) << "the rub sound is not stuck";
    rubSpot(45);
    h.touchUp(kPushSpot);
    h.stepSeconds(1.1);
    EXPECT_EQ(view->step, 4);

    // A missed drop's pointer is lost with the other timers; the step still plays.
    h.drag({view->paper->getPosition(), kNowhere});
    h.back();
    h.stepSeconds(1.2);
    EXPECT_TRUE(parked(view->hint->hand));
    binPaper();
    EXPECT_EQ(view->step, 5);
    flush();
    h.drag({kSeatedBoy, kBasin});
    h.back();
    h.stepSeconds(1.5);
    EXPECT_EQ(h.sceneName(), "HandwashView") << "the way out is an action, not a timer";
}

// A child taps where the hand presses: the toilet, the push spot four times, the flush.
TEST_F(ToiletViewTest, TappingWhereTheHandPressesDoesTheStep)
{
    h.stepSeconds(0.6);
    h.tap(handPoint(view->hint));
    ASSERT_EQ(view->step, 1);
    seatBoy();
    for (int push = 0; push < 4; ++push) {
        // Gives the pointer time to return after the previous push before its point is read.
        h.stepSeconds(0.8);
        h.tap(handPoint(view->hint));
        EXPECT_EQ(view->pushCounter, push + 1);
    }
    ASSERT_EQ(view->step, 3);
    // The fourth push may have started the sound again, so the full 1.99 s hold has to pass before
    // the paper is used.
    h.stepSeconds(2.0);
    cleanWithPaper();
    binPaper();
    h.stepSeconds(0.6);
    ASSERT_EQ(view->step, 5);
    h.tap(handPoint(view->hint));
    h.stepSeconds(5.2);
    EXPECT_EQ(view->step, 6);
}

} // namespace
