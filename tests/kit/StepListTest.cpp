/*
 * Runs the step frame inside a small two-step scene and checks what a tap, a drag, a miss, the
 * back key and passing time do to it. TwoSteps hands its touches to the frame; the frame moves the
 * scene's step counter on through a pointer and calls back showHint for the new step. The fixture
 * starts that scene in a harness whose clock moves as a test steps it, so a wait of 0.6 s is
 * simulated time. Some later tests call the frame's static helpers or its instruction table
 * directly.
 */
#include "kit/StepList.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/GameApp.h"
#include "game/Navigation.h"
#include "harness/Harness.h"
#include "kit/Hint.h"
#include "kit/SceneSkeleton.h"
#include "platform/Actions.h"
#include "platform/Audio.h"
#include "platform/Ref.h"
#include "platform/Sprite.h"

namespace {

constexpr pf::Vec2 kBoxAt{300, 300};
constexpr pf::Vec2 kBallAt{900, 300};
// Spans x 550 to 750 and y 550 to 700. kInGoal (650, 600) lies inside, kOutside (650, 200) lies
// 350 below the lower edge, and as both share x 650 the height alone decides between hit and miss.
constexpr pf::Rect kGoal{550, 550, 200, 150};
constexpr pf::Vec2 kInGoal{650, 600};
constexpr pf::Vec2 kOutside{650, 200};
constexpr float kEnding = 1.0f;  // the drop's ending before step 2

// Two steps on the frame: tap the box, then drag the ball into the goal
// (dropped at release, rubbing a sound while it moves).
class TwoSteps : public pf::Layer {
public:
    // The nodes come first because setup below takes their pointers, and showHint comes after
    // setInstructions because it asks the frame to speak from that table. Returning false when the
    // base fails leaves the scene unbuilt.
    bool init() override
    {
        if (!pf::Layer::init())
            return false;
        kit::beginScreen(this, {.screenName = nullptr, .bannerEvery = 0.0f});
        hint = Hint::create();
        addChild(hint, 99);
        background = pf::Sprite::create("Bg.png");
        addChild(background);
        voice = pf::Sprite::create("Voice.png");
        addChild(voice);
        box = pf::Sprite::create("Box.png");
        box->setPosition(kBoxAt);
        addChild(box);
        ball = pf::Sprite::create("Ball.png");
        ball->setPosition(kBallAt);
        addChild(ball);
        // The frame gets the address of step, and nothing in this class writes step itself: a
        // follow-up advances it through that pointer. The background serves as busy marker, so an
        // action running on it makes the frame busy.
        frame.setup({.scene = this, .hint = hint, .speaker = voice, .busy = background, .step = &step,
                     .showHint = [this] { showHint(); }, .lastArrow = lastArrow});
        frame.setInstructions({"tap the box", "drag the ball"});
        showHint();
        kit::listenForTouches(this);
        return true;
    }
    // Runs once from init, then again by the frame's callback after a follow-up or a miss.
    // speakOnce keeps a repeated call for the same step from speaking again, while the pointer is
    // set up anew. From step 2 on there is no target left, so no pointer is asked for.
    void showHint()
    {
        // Lets tests tell a re-show from a first show: 1 after init, 2 once step 1 begins, 3 after
        // one missed drop.
        ++shown;
        frame.speakOnce();
        if (step == 0)
            frame.pressAt(box->getPosition());
        else if (step == 1)
            frame.slide(ball->getPosition(), {kGoal.midX(), kGoal.midY()});
    }
    void onTouchesBegan(const pf::Touches& t, pf::Event*)
    {
        if (kit::exitGuard())
            return;
        const pf::Vec2 p = kit::touchPoint(this, t);
        // Needs a live box under the finger and an idle marker. Without the step test a later tap
        // on the box could follow up again during the ball's step.
        if (step == 0 && kit::isLiveHit(box, p) && !frame.isBusy()) {
            frame.hideHint();
            // Opacity 250 is the mark for a finished target: isLiveHit refuses it, as the "done"
            // case further down checks with the same value.
            box->setOpacity(250);
            frame.followUp();
        } else if (step == 1 && frame.canPick(ball, p)) {
            // Sets frame.dragging, which is what lets the move and release handlers act. A refused
            // pick leaves it false, so the rest of that touch does nothing here.
            frame.pick(ball);
        }
    }
    void onTouchesMoved(const pf::Touches& t, pf::Event*)
    {
        if (kit::exitGuard() || !frame.dragging)
            return;
        ball->setPosition(kit::touchPoint(this, t));
        // Called on each accepted move, yet it starts a sound at most once per 0.5 s, because the
        // frame's sound flag blocks a new start until its reset.
        frame.rubSound("rub.mp3", 0.5f);
    }
    void onTouchesEnded(const pf::Touches& t, pf::Event*)
    {
        if (kit::exitGuard() || !frame.dragging)
            return;
        // The finger's point decides, not the ball's edges, so a ball that merely overlaps the
        // goal is still a miss.
        if (kGoal.contains(kit::touchPoint(this, t))) {
            // A hit has to end the drag here, while on a miss missedDrop does it. Left true, later
            // moves would go on pulling the ball out of the goal during the ending.
            frame.dragging = false;
            // The ball rests in the goal while the box plays the step's ending.
            frame.followUpAfter(box, pf::DelayTime::create(kEnding));
            return;
        }
        // Sends the ball home in 0.5 s, brings showHint back 0.5 s after the release and keeps the
        // busy marker running for about a second, as the first two tests measure.
        frame.missedDrop(ball);
    }
    void onKeyReleased(int key, pf::Event*) { frame.onBackKey(key); }

    // Static because createScene builds the scene without arguments: a test that wants another
    // range must set this before the scene is created. It outlives the scene, so it has to be put
    // back afterwards.
    static inline int lastArrow = kit::kBabyArrows;
    int step = 0;
    int shown = 0;
    // Room for 20 steps, of which init fills two; the other slots give an empty instruction.
    kit::StepList<20> frame;
    Hint* hint = nullptr;
    pf::Sprite* background = nullptr;  // busy marker
    pf::Sprite* voice = nullptr;       // speaking node
    pf::Sprite* box = nullptr;
    pf::Sprite* ball = nullptr;
};

// Starts from clean globals and puts them back, along with the static arrow range, so that one
// test's settings do not reach the next.
class StepListTest : public ::testing::Test {
protected:
    StepListTest()
    {
        nav::resetGlobals();
        // Speech goes out as a call to this Java class. Both the path and the accepting harness
        // are needed for spoken() to have anything to read.
        AndroidJniPackage = "com/quellory/care/AppActivity";
        harness::Harness::acceptJavaCalls();
    }
    ~StepListTest() override
    {
        nav::resetGlobals();
        TwoSteps::lastArrow = kit::kBabyArrows;
    }
    // Must run before a test touches s, which stays null until the scene exists.
    void start()
    {
        h.start(kit::createScene<TwoSteps>());
        s = h.find<TwoSteps>();
    }
    std::vector<std::string> spoken() const { return harness::Harness::argsOf("PlayTextToSpeech"); }
    // Counts starts in the harness's log, not sounds still playing, so a burst that was stopped
    // still counts.
    int rubs() const
    {
        int n = 0;
        for (const std::string& f : harness::Harness::effectsStarted())
            n += f == "rub.mp3";
        return n;
    }
    // A hidden pointer is parked at x 10000 or beyond instead of being made invisible, so its
    // position is what tells.
    bool handShown() const { return s->hint->hand->getPositionX() < 10000.0f; }
    // The first 0.6 s lets step 0's line be spoken before the tap; a tap earlier than that makes
    // the late line speak step 1's text instead. The second wait covers step 1's own line.
    void toStepOne()
    {
        h.stepSeconds(0.6);
        h.tap(kBoxAt);
        h.stepSeconds(0.6);
        ASSERT_EQ(s->step, 1);
    }

    harness::Harness h;
    TwoSteps* s = nullptr;
};

TEST_F(StepListTest, AMissedDropGoesHomeAndBringsThePointerBackButNotTheInstruction)
{
    start();
    toStepOne();
    // drag follows a path: finger down on the first point, moves through the rest, up on the last.
    h.drag({kBallAt, kOutside});
    EXPECT_FALSE(s->frame.dragging);
    EXPECT_FALSE(handShown()) << "the pick hid the pointer";
    h.stepSeconds(0.5);
    EXPECT_EQ(s->ball->getPosition(), kBallAt) << "home in 0.5 s";
    // The three calls are init, the follow-up into step 1 and this return after the miss.
    EXPECT_EQ(s->shown, 3) << "showHint again 0.5 s after the release";
    // Brings the time since the release to 1.05 s: 0.5 s until showHint, 0.5 s for the pointer's
    // own delay, and a little over.
    h.stepSeconds(0.55);
    EXPECT_TRUE(handShown()) << "and its pointer after its own 0.5 s";
    EXPECT_EQ(spoken(), (std::vector<std::string>{"tap the box", "drag the ball"}));
    // The busy marker has run out by now: the second try counts.
    h.drag({kBallAt, kInGoal});
    h.stepSeconds(kEnding);
    EXPECT_EQ(s->step, 2);
}

TEST_F(StepListTest, TheBusyMarkerRefusesPicksForASecondAfterAMiss)
{
    start();
    toStepOne();
    h.drag({kBallAt, kOutside});
    // At 0.6 s the ball has been home for 0.1 s, so the refusal below comes from the marker and
    // not from the ball's flight. The next try at 1.05 s is just past the marker's second.
    h.stepSeconds(0.6);
    h.touchDown(kBallAt);
    EXPECT_FALSE(s->frame.dragging);
    // Ends the refused touch, so the next touchDown begins a fresh one.
    h.touchUp(kBallAt);
    h.stepSeconds(0.45);
    h.touchDown(kBallAt);
    EXPECT_TRUE(s->frame.dragging);
}

TEST_F(StepListTest, ATapCountsOnlyOnALiveTargetWhileTheMarkerIsIdle)
{
    struct Case {
        const char* what;
        std::uint8_t opacity;
        bool busy;
        bool counts;
    };
    // The counting case has to come last: it moves the step to 1, and the refused cases before it
    // expect to find step 0.
    const Case cases[] = {
        {"visible but inactive", 254, false, false},
        {"done", 250, false, false},
        {"busy marker running", 255, true, false},
        {"live and idle", 255, false, true},
    };
    start();
    h.stepSeconds(0.6);
    for (const Case& c : cases) {
        s->box->setOpacity(c.opacity);
        if (c.busy)
            s->frame.lock(1.0f);
        h.tap(kBoxAt);
        EXPECT_EQ(s->step, c.counts ? 1 : 0) << c.what;
        // Outlasts the 1.0 s lock, so a busy case does not leak into the next one.
        h.stepSeconds(1.1);
    }
}

// The delayed line looks up the step when it speaks, not when it was asked for. Step 0's request
// therefore says "drag the ball", step 1's own request says it again, and both steps end up marked
// as spoken.
TEST_F(StepListTest, ALateVoiceLineSpeaksTheStepCurrentByThen)
{
    start();
    h.tap(kBoxAt);  // before step 0's line was spoken
    h.stepSeconds(0.6);
    EXPECT_EQ(spoken(), (std::vector<std::string>{"drag the ball", "drag the ball"}));
    EXPECT_TRUE(s->frame.isSpoken(0));
    EXPECT_TRUE(s->frame.isSpoken(1));
}

TEST_F(StepListTest, TheBackKeySilencesAndCancelsTimersButTheSceneStaysPlayable)
{
    start();
    toStepOne();
    h.touchDown(kBallAt);
    h.touchMove(kOutside);
    ASSERT_EQ(rubs(), 1);
    ASSERT_TRUE(s->frame.soundFlag);

    // Stops the sound and cancels the timer that would have cleared soundFlag, so the key must
    // clear the flag too; otherwise rubSound would stay blocked.
    h.back();
    EXPECT_TRUE(pf::Audio::get().activeEffects().empty());
    EXPECT_FALSE(s->frame.soundFlag) << "the cancelled reset would have left it set for ever";
    h.touchMove(kOutside + pf::Vec2(10, 0));
    EXPECT_EQ(rubs(), 2) << "rubbing sounds again";

    // A missed drop's re-show is a timer: the back key loses it, the step stays playable.
    h.touchUp(kOutside);
    h.back();
    // Long enough for both the 0.5 s re-show, which must not come, and the marker's second, after
    // which the drag below can pick the ball again.
    h.stepSeconds(1.2);
    // Still the calls from init and from the step change; the one the miss had scheduled is gone.
    EXPECT_EQ(s->shown, 2);
    EXPECT_FALSE(handShown());
    EXPECT_EQ(s->ball->getPosition(), kBallAt) << "the way home is an action and goes on";
    h.drag({kBallAt, kInGoal});
    h.stepSeconds(kEnding);
    EXPECT_EQ(s->step, 2);
    EXPECT_EQ(h.find<TwoSteps>(), s) << "still the same scene";
}

TEST_F(StepListTest, OtherKeysChangeNothing)
{
    start();
    toStepOne();
    h.touchDown(kBallAt);
    h.touchMove(kOutside);
    // The return value tells whether the key was taken as the back key. For another key it is
    // false, and sound and flag stay as they were.
    EXPECT_FALSE(s->frame.onBackKey(pf::kKeyBack + 1));
    EXPECT_TRUE(s->frame.soundFlag);
    EXPECT_FALSE(pf::Audio::get().activeEffects().empty());
}

TEST_F(StepListTest, TheRubSoundComesInBursts)
{
    start();
    toStepOne();
    h.touchDown(kBallAt);
    // A move takes one frame, so 60 moves at 60 frames a second fill the second. The first burst
    // starts on the first move, the 0.5 s reset falls near the thirtieth, and a third burst would
    // need a second reset.
    for (int i = 0; i < 60; ++i)  // one second of moves
        h.touchMove(kOutside + pf::Vec2(static_cast<float>(i % 2), 0));
    EXPECT_EQ(rubs(), 2) << "one at the first move, one after the 0.5 s reset";
}

// Builds scene layer, view, tool, load and speck, each the child of the one before. Stillness of
// the tool depends on the view above it and on what it carries two levels down, while a pulse
// started through catchTheEye is left out of the count.
TEST_F(StepListTest, OnlyWhatIsStillAnswers)
{
    start();
    h.stepSeconds(0.6);
    pf::Layer* view = pf::Layer::create();
    s->addChild(view);
    pf::Sprite* tool = pf::Sprite::create("Tool.png");
    view->addChild(tool);
    pf::Sprite* load = pf::Sprite::create("Load.png");  // a broom's load, say
    tool->addChild(load);
    pf::Sprite* speck = pf::Sprite::create("Speck.png");
    load->addChild(speck);
    // Makes a new action on each call, since a case may run two pulses, and each run needs an
    // action of its own.
    const auto pulse = [] {
        return pf::RepeatForever::create(
            pf::Sequence::create(pf::ScaleTo::create(0.3, 1.1f), pf::ScaleTo::create(0.3, 1.0f)));
    };
    struct Case {
        const char* what;
        std::function<void()> arrange;
        bool still;
    };
    const Case cases[] = {
        {"at rest", [] {}, true},
        {"pulsing to draw the eye", [&] { kit::catchTheEye(tool, pulse()); }, true},
        {"a new pulse replaces the old", [&] { kit::catchTheEye(tool, pulse()); kit::catchTheEye(tool, pulse()); }, true},
        {"on its way home", [&] { tool->runAction(pf::MoveBy::create(0.5, {100, 0})); }, false},
        {"pulsing and moving", [&] {
             kit::catchTheEye(tool, pulse());
             tool->runAction(pf::MoveBy::create(0.5, {100, 0}));
         }, false},
        {"in a view that opens", [&] { view->runAction(pf::ScaleTo::create(0.5, 1.0f)); }, false},
        {"in a view waiting to close", [&] { view->runAction(pf::DelayTime::create(1.0)); }, false},
        {"its load fading in", [&] { load->runAction(pf::FadeTo::create(0.5, 254)); }, false},
        {"something on its load still moving", [&] { speck->runAction(pf::MoveBy::create(0.5, {10, 0})); }, false},
        {"its load pulsing to draw the eye", [&] { kit::catchTheEye(load, pulse()); }, true},
        {"its load pulsing and fading", [&] {
             kit::catchTheEye(load, pulse());
             load->runAction(pf::FadeTo::create(0.5, 254));
         }, false},
    };
    // The scene layer's own actions (the banner follow-up) never count.
    s->runAction(pf::RepeatForever::create(pf::DelayTime::create(0.2)));
    for (const Case& c : cases) {
        // Puts the four nodes back to rest before a case is arranged. The scene layer is left out
        // on purpose, so its endless delay keeps running through all cases.
        for (pf::Node* n : {static_cast<pf::Node*>(view), static_cast<pf::Node*>(tool), static_cast<pf::Node*>(load),
                            static_cast<pf::Node*>(speck)})
            n->stopAllActions();
        c.arrange();
        // One frame gets the actions going, and the shortest finite move or fade lasts 0.5 s, so
        // it is still running when the checks below look.
        h.stepFrames(1);
        // The four checks must agree: for a tool touched at its own position, answering and being
        // taken come down to being still.
        EXPECT_EQ(s->frame.isStill(tool), c.still) << c.what;
        EXPECT_EQ(s->frame.answers(tool), c.still) << c.what;
        EXPECT_EQ(s->frame.takes(tool, tool->getPosition()), c.still) << c.what;
        EXPECT_EQ(kit::isStill(tool), c.still) << c.what << ", the frames' test without a scene layer given";
    }
    EXPECT_FALSE(s->frame.takes(tool, tool->getPosition() + pf::Vec2(500, 0))) << "not under the finger";
}

TEST_F(StepListTest, ADroppedStepMovesOnOnceWhateverIsTouchedDuringItsEnding)
{
    start();
    toStepOne();
    // The drop commits the step at once, but the counter moves on after the ending, which leaves
    // kEnding seconds in which a second drop could count twice.
    h.drag({kBallAt, kInGoal});
    ASSERT_TRUE(s->frame.isCommitted());
    EXPECT_TRUE(s->frame.isStill(s->ball)) << "the ball rests: only the commit refuses it";
    EXPECT_FALSE(s->frame.canPick(s->ball, kInGoal));
    h.drag({kInGoal, kOutside, kInGoal});  // caught again and dropped a second time
    EXPECT_FALSE(s->frame.dragging);
    h.stepSeconds(kEnding);
    EXPECT_EQ(s->step, 2);
    EXPECT_FALSE(s->frame.isCommitted()) << "the follow-up opens the next step";
    // Waits well past another ending, so a second follow-up from the repeated drop would have
    // shown up as step 3.
    h.stepSeconds(2.0);
    EXPECT_EQ(s->step, 2) << "no second follow-up";
}

// Unlike the re-show after a miss, which the back key cancels, the follow-up of a committed step
// has to survive it. If it were lost, the step would stay committed and refuse further picks.
TEST_F(StepListTest, TheBackKeyCannotLoseACommittedStepsFollowUp)
{
    start();
    toStepOne();
    h.drag({kBallAt, kInGoal});
    h.back();
    h.stepSeconds(kEnding);
    EXPECT_EQ(s->step, 2);
}

TEST_F(StepListTest, AStaleResetEndsOnlyTheSoundItWasMeantFor)
{
    // The first burst's reset is still due when the release stopped it and a
    // new sound took the flag; it must not cut the new one short.
    struct Case {
        const char* what;
        std::function<void(kit::StepListCore&)> newer;
    };
    // Both cases hold the same flag and sound id for 3 s, once through rubSound and once set by
    // hand, so the old reset meets either kind of owner.
    const Case cases[] = {
        {"a new rub burst", [](kit::StepListCore& f) { f.rubSound("b.mp3", 3.0f); }},
        {"a sound the scene keeps itself", [](kit::StepListCore& f) {
             f.soundFlag = true;
             f.soundId = pf::Audio::get().playEffect("b.mp3", true);
             f.resetSndLater(3.0f);
         }},
    };
    for (const Case& c : cases) {
        harness::Harness fresh;
        nav::resetGlobals();
        fresh.start(kit::createScene<TwoSteps>());
        kit::StepListCore& frame = fresh.find<TwoSteps>()->frame;
        ASSERT_TRUE(frame.rubSound("a.mp3", 1.0f, true));
        // Copied now because the newer sound replaces frame.soundId.
        const unsigned first = frame.soundId;
        fresh.stepSeconds(0.2);
        frame.resetSnd();  // the step's release stops it at once
        fresh.stepSeconds(0.3);
        c.newer(frame);
        const unsigned newer = frame.soundId;
        // The clock reaches 0.2 + 0.3 + 0.6 = 1.1 s, just past the first reset due at 1.0 s. The
        // newer sound began at 0.5 s and is due to end at 3.5 s, so it must still play.
        fresh.stepSeconds(0.6);  // past the first burst's reset
        EXPECT_FALSE(pf::Audio::get().isEffectActive(first)) << c.what;
        EXPECT_TRUE(pf::Audio::get().isEffectActive(newer)) << c.what;
        EXPECT_TRUE(frame.soundFlag) << c.what;
        // Reaches 3.6 s, past the newer sound's end at 3.5 s.
        fresh.stepSeconds(2.5);  // past the newer sound's own reset
        EXPECT_FALSE(pf::Audio::get().isEffectActive(newer)) << c.what;
        EXPECT_FALSE(frame.soundFlag) << c.what;
    }
}

TEST(StepListArrows, HideHintParksTheArrowsOfTheScenesRange)
{
    struct Case {
        int lastArrow;
        int firstKept;  // first arrow still showing after hideHint (arrow 15 always goes)
    };
    // With the baby range arrows 1 to 9 and 15 are parked and 10 to 14 stay. With the room range
    // the first kept index equals the count, so none stay.
    for (const Case c : {Case{kit::kBabyArrows, 10}, Case{kit::kRoomArrows, Hint::kArrowCount}}) {
        // Has to precede createScene, because init hands the value to the frame.
        TwoSteps::lastArrow = c.lastArrow;
        harness::Harness fresh;
        nav::resetGlobals();
        fresh.start(kit::createScene<TwoSteps>());
        TwoSteps* t = fresh.find<TwoSteps>();
        // Puts the arrows at x 150 to 850, far below the 10000 that marks a parked one, so a later
        // large x comes from hideHint.
        for (int i = 1; i <= Hint::kArrowCount; ++i)
            t->hint->ShowMultiArrowHint(i, {100.0f + 50.0f * i, 400});
        fresh.stepFrames(2);
        t->frame.hideHint();
        for (int i = 1; i <= Hint::kArrowCount; ++i)
            EXPECT_EQ(t->hint->arrow(i)->getPositionX() < 10000.0f, i >= c.firstKept && i != Hint::kArrowCount)
                << "arrow " << i << " with range 1.." << c.lastArrow;
    }
    // There is no fixture here to restore the static, so the test does it itself.
    TwoSteps::lastArrow = kit::kBabyArrows;
}

TEST(StepListTable, StepsOutsideTheTableHaveNoInstruction)
{
    kit::StepList<20> frame;
    frame.setInstructions({"one", "two"});
    // Covers a negative step, the first slot without text, the last slot of 20, the first index
    // past it and one far beyond. None may read outside the table.
    for (int step : {-1, 2, 19, 20, 50})
        EXPECT_STREQ(frame.instructionAt(step), "") << step;
    EXPECT_STREQ(frame.instructionAt(1), "two");
    EXPECT_FALSE(frame.isSpoken(20));
}

// A spray asked to puff again while it puffs lets the puff that plays finish.
TEST_F(StepListTest, APuffThatPlaysIsLeftToFinish)
{
    start();
    pf::Sprite* spray = pf::Sprite::create("Spray.png");
    s->addChild(spray);
    kit::StepListCore::puff(spray, {"Spray_1.png", "Spray_2.png"}, 0.1f, 1, true);
    h.stepSeconds(0.15);
    ASSERT_EQ(harness::Harness::pictureOf(spray), "Spray_2.png");
    // Asked at 0.15 s, in the middle of the second picture. A restart would show Spray_1.png one
    // frame later, which the next check would catch.
    kit::StepListCore::puff(spray, {"Spray_1.png", "Spray_2.png"}, 0.1f, 1, true);
    h.stepFrames(1);
    EXPECT_EQ(harness::Harness::pictureOf(spray), "Spray_2.png");
    // Takes the first puff past its full length of two pictures at 0.1 s each, so its own picture
    // must be back and no action may be left.
    h.stepSeconds(0.1);
    EXPECT_EQ(harness::Harness::pictureOf(spray), "Spray.png") << "over, and back to its own picture";
    EXPECT_EQ(spray->getNumberOfRunningActions(), 0u);
}

TEST(StepListSpots, ASpotCountsOnceOnTheStrokeThatFinishesIt)
{
    struct Case {
        const char* what;
        bool cleaning;
        int start, limit, by;  // limit: `from` when cleaning, `cutoff` when filling
        int finishingStroke;   // 1-based
    };
    // Cleaning takes off `by` while opacity is at least the limit, then sets 0: 255 - 50 * 5 = 5
    // is under 6, so stroke 51 finishes. Landing on 0 directly also finishes, as 5 - 5 does.
    // Filling mirrors this up to 255: 250 + 10 is capped there, and 250 + 5 lands on it.
    const Case cases[] = {
        {"clean 6/5 from full", true, 255, 6, 5, 51},        // 255 .. 5 in 50 strokes, then 0
        {"clean 3/2, odd start", true, 255, 3, 2, 128},      // 255 .. 3 .. 1, then 0
        {"clean, by as large as what is left", true, 5, 5, 5, 1},
        {"fill 250/2 from clear", false, 0, 250, 2, 126},    // 0 .. 250 in 125 strokes, then 255
        {"fill, cutoff above what a stroke can reach", false, 250, 255, 10, 1},
        {"fill, a stroke that lands on full", false, 250, 255, 5, 1},
    };
    for (const Case& c : cases) {
        pf::Sprite* spot = pf::Sprite::create("Spot.png");
        spot->setOpacity(static_cast<std::uint8_t>(c.start));
        int finishedAt = 0, counted = 0;
        // The slowest case needs 128 strokes; going on to 300 shows that strokes on a finished
        // spot do not count again.
        for (int stroke = 1; stroke <= 300; ++stroke) {
            const bool done = c.cleaning ? kit::StepListCore::rubOff(spot, c.limit, c.by)
                                         : kit::StepListCore::rubOn(spot, c.limit, c.by);
            if (done && ++counted == 1)
                finishedAt = stroke;
        }
        EXPECT_EQ(finishedAt, c.finishingStroke) << c.what;
        EXPECT_EQ(counted, 1) << c.what;
        EXPECT_EQ(spot->getOpacity(), c.cleaning ? 0 : 255) << c.what;
    }
    pf::AutoreleasePool::drain();  // the spots belong to no scene
}

} // namespace
