/*
 * Runs actions on nodes of a live scene and checks the nodes after a counted stretch of time. The
 * fixture starts one scene with one sprite; a test sets the sprite's state, hands it actions
 * through runAction, lets time pass with stepFrames or stepSeconds, and reads back position,
 * scale, opacity, rotation, picture or the number of running actions. Time passes only in those
 * steps, and a frame is a sixtieth of a second, so 30 frames are half of a 1.0 s action. Finished
 * actions are mostly compared exactly, actions under way mostly within a tolerance. Later tests
 * cover callbacks that change their own node, pausing, leaving the scene, and durations or periods
 * that are no usable number.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "harness/Harness.h"
#include "platform/Actions.h"
#include "platform/Ease.h"
#include "platform/ProgressBar.h"
#include "platform/Sprite.h"

namespace {

// A running scene with one sprite in it.
class ActionsTest : public ::testing::Test {
protected:
    // The sprite is in the scene before the scene starts, so an action run by a test acts on the
    // very next step. A node outside the running scene would hold its actions back until it
    // enters.
    void SetUp() override
    {
        h.setPictureSize("box.png", 10, 10);
        scene = pf::Scene::create();
        sprite = pf::Sprite::create("box.png");
        scene->addChild(sprite);
        h.start(scene);
    }
    harness::Harness h;
    // Borrowed pointers: the fixture neither retains nor releases them. A test that takes the
    // sprite out of the scene and goes on using it has to retain it first.
    pf::Scene* scene = nullptr;
    pf::Sprite* sprite = nullptr;
};

// The targets are values that start plus distance could miss by a rounding step, as from 0.1 to
// 123.456, so the exact comparisons hold only if the last step lands on the target itself. The
// four durations differ and all end inside the 1.0 s step.
TEST_F(ActionsTest, ToActionsEndOnTheExactValue)
{
    sprite->setPosition(0.1f, 0.7f);
    sprite->runAction(pf::MoveTo::create(0.7, {123.456f, 654.321f}));
    sprite->runAction(pf::ScaleTo::create(0.3, 0.37f, -1.3f));
    sprite->runAction(pf::FadeTo::create(0.5, 254));
    sprite->runAction(pf::RotateTo::create(0.4, 33.3f));
    h.stepSeconds(1.0);
    EXPECT_EQ(sprite->getPosition(), pf::Vec2(123.456f, 654.321f));
    EXPECT_EQ(sprite->getScaleX(), 0.37f);
    EXPECT_EQ(sprite->getScaleY(), -1.3f);
    EXPECT_EQ(sprite->getOpacity(), 254);
    EXPECT_EQ(sprite->getRotation(), 33.3f);
    // Finished actions leave the node by themselves; nothing here stops them.
    EXPECT_EQ(sprite->getNumberOfRunningActions(), 0u);
}

// Opacity is read as a state (255 live, 254 busy): the channel keeps the whole
// part, so a fade down leaves its start on its first frame and a fade up
// reaches its end only on its last.
TEST_F(ActionsTest, AFadeReadsAsAnEightBitChannel)
{
    struct Case {
        const char* name;
        std::uint8_t from;
        // A lambda without captures converts to this plain pointer, so each row builds a new
        // action only when its turn comes. The casts in the table give all the lambdas the one
        // return type the pointer asks for.
        pf::Action* (*make)();
        // Opacity after 1, 59 and 60 frames of a fade that lasts 60.
        int firstFrame, beforeTheEnd, atTheEnd;
    };
    // One frame of a full fade is 255 / 60 = 4.25. Fading in therefore reads 4 after one frame and
    // 250 after 59 (250.75); fading out reads the same numbers the other way round. From 250 to
    // 150 a frame is 1.67, which gives 248.33, read as 248, and 151.67, read as 151, before the
    // exact 150.
    const Case cases[] = {
        {"down by one", 255, [] { return static_cast<pf::Action*>(pf::FadeTo::create(1.0, 254)); }, 254, 254, 254},
        {"up by one", 254, [] { return static_cast<pf::Action*>(pf::FadeTo::create(1.0, 255)); }, 254, 254, 255},
        {"fade in", 0, [] { return static_cast<pf::Action*>(pf::FadeIn::create(1.0)); }, 4, 250, 255},
        {"fade out", 255, [] { return static_cast<pf::Action*>(pf::FadeOut::create(1.0)); }, 250, 4, 0},
        {"down from 250", 250, [] { return static_cast<pf::Action*>(pf::FadeTo::create(1.0, 150)); }, 248, 151, 150},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears what an earlier row may have left running, so that only this row's fade writes
        // the opacity.
        sprite->stopAllActions();
        sprite->setOpacity(c.from);
        sprite->runAction(c.make());
        h.stepFrames(1);
        EXPECT_EQ(sprite->getOpacity(), c.firstFrame);
        h.stepFrames(58);
        EXPECT_EQ(sprite->getOpacity(), c.beforeTheEnd);
        h.stepFrames(1);
        EXPECT_EQ(sprite->getOpacity(), c.atTheEnd);
    }
}

TEST_F(ActionsTest, HalfWayValues)
{
    struct Case {
        const char* name;
        pf::Action* (*make)();
        // Brings each property to a float, so that one comparison serves position, scale, opacity
        // and rotation alike.
        float (*read)(pf::Sprite*);
        float expected;
    };
    // Expected values follow from the reset state below: a scale going from 1 to 3 is at 2 half
    // way, and a single jump of height 100 is at its top there, although it starts and ends at 0.
    const Case cases[] = {
        {"move", [] { return static_cast<pf::Action*>(pf::MoveBy::create(1.0, {100, 0})); },
         [](pf::Sprite* s) { return s->getPositionX(); }, 50.0f},
        {"scale by", [] { return static_cast<pf::Action*>(pf::ScaleBy::create(1.0, 3.0f)); },
         [](pf::Sprite* s) { return s->getScale(); }, 2.0f},
        {"fade out", [] { return static_cast<pf::Action*>(pf::FadeOut::create(1.0)); },
         [](pf::Sprite* s) { return static_cast<float>(s->getOpacity()); }, 127.5f},
        {"rotate by", [] { return static_cast<pf::Action*>(pf::RotateBy::create(1.0, 90.0f)); },
         [](pf::Sprite* s) { return s->getRotation(); }, 45.0f},
        {"jump top", [] { return static_cast<pf::Action*>(pf::JumpBy::create(1.0, {0, 0}, 100.0f, 1)); },
         [](pf::Sprite* s) { return s->getPositionY(); }, 100.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sprite->stopAllActions();
        // The By actions work from the value they find, and the fade from the opacity it finds, so
        // each row needs the same start. The resets also undo the half-finished change of the row
        // before.
        sprite->setPosition(0, 0);
        sprite->setScale(1.0f);
        sprite->setOpacity(255);
        sprite->setRotation(0);
        sprite->runAction(c.make());
        h.stepFrames(30);
        // The width of 0.6 is there for the fade: half of 255 is 127.5, but the channel holds
        // whole numbers and reads 127, which is 0.5 away.
        EXPECT_NEAR(c.read(sprite), c.expected, 0.6f);
    }
}

// runAction registers the action at once and changes nothing: the count is 1 while the sprite
// still stands at 0. The first step then applies one whole frame, 60 units / 60 frames = 1 unit,
// so frame 60 is the last and no extra frame is needed to finish.
TEST_F(ActionsTest, ActionCountsAtOnceAndFirstActsOnTheNextTick)
{
    sprite->setPosition(0, 0);
    sprite->runAction(pf::MoveBy::create(1.0, {60, 0}));
    EXPECT_EQ(sprite->getNumberOfRunningActions(), 1u);
    EXPECT_EQ(sprite->getPositionX(), 0.0f);
    h.stepFrames(1);
    EXPECT_NEAR(sprite->getPositionX(), 1.0f, 1e-4);
    h.stepFrames(59);
    EXPECT_EQ(sprite->getPositionX(), 60.0f);
    EXPECT_EQ(sprite->getNumberOfRunningActions(), 0u);
}

// A paused action counts but takes in no time, so the 0.1 s delay is still there after a second.
// Once resumed, the delay ends and drops out, while the endless rotation does two rounds of 90
// degrees in 1.0 s.
TEST_F(ActionsTest, RepeatForeverAndPausedActionsCount)
{
    sprite->runAction(pf::RepeatForever::create(pf::RotateBy::create(0.5, 90)));
    sprite->runAction(pf::DelayTime::create(0.1));
    sprite->pause();
    h.stepSeconds(1.0);
    EXPECT_EQ(sprite->getNumberOfRunningActions(), 2u);
    EXPECT_EQ(sprite->getRotation(), 0.0f);
    sprite->resume();
    h.stepSeconds(1.0);
    EXPECT_EQ(sprite->getNumberOfRunningActions(), 1u);
    EXPECT_NEAR(sprite->getRotation(), 180.0f, 1e-3);
}

// The first delay ends on frame 30, and the two callbacks and the Hide behind it have no length,
// so all three run in that same tick. Frame 29 shows that none of them comes early. The second
// delay counts from there and ends on frame 60.
TEST_F(ActionsTest, InstantsWhoseTimeIsReachedFireInThatTickInOrder)
{
    std::vector<std::string> log;
    sprite->runAction(pf::Sequence::create(pf::DelayTime::create(0.5), pf::CallFunc::create([&] { log.push_back("a"); }),
                                           pf::Hide::create(), pf::CallFunc::create([&] { log.push_back("b"); }),
                                           pf::DelayTime::create(0.5), pf::CallFunc::create([&] { log.push_back("c"); })));
    h.stepFrames(29);
    EXPECT_TRUE(log.empty());
    h.stepFrames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b"}));
    EXPECT_FALSE(sprite->isVisible());
    h.stepFrames(30);
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "c"}));
}

// A lone callback does not run inside runAction, so the code that starts it can finish its own
// work first.
TEST_F(ActionsTest, CallbackAtStartFiresOnTheFirstTickNotAtRun)
{
    int calls = 0;
    sprite->runAction(pf::CallFunc::create([&] { ++calls; }));
    EXPECT_EQ(calls, 0);
    h.stepFrames(1);
    EXPECT_EQ(calls, 1);
}

TEST_F(ActionsTest, ToActionsInsideRepeatsCaptureTheirStartEachRound)
{
    // Each round starts from where the last round (and the move between) left the sprite.
    sprite->setPosition(0, 0);
    // A round is 0.5 s of moving and 0.5 s of scaling, so three rounds fill the 3.0 s step. Each
    // MoveBy adds 10 to what the last round left, giving 30. The callback puts the scale back to 1
    // after each ScaleTo, so every round has to scale from 1 to 2 anew.
    sprite->runAction(pf::Repeat::create(
        pf::Sequence::create(pf::MoveBy::create(0.5, {10, 0}), pf::ScaleTo::create(0.5, 2.0f),
                             pf::CallFunc::create([this] { sprite->setScale(1.0f); })),
        3));
    h.stepSeconds(3.0);
    EXPECT_EQ(sprite->getPositionX(), 30.0f);
    EXPECT_EQ(sprite->getScale(), 1.0f);
    EXPECT_EQ(sprite->getNumberOfRunningActions(), 0u);
}

// The count is the largest a 32-bit unsigned number holds. The length is compared as a double
// because a float cannot hold 4294967295 and would round it to 4294967296. Ten seconds then finish
// ten rounds of 1.0 s, and the action goes on.
TEST_F(ActionsTest, RepeatTakesTheLargestCount)
{
    auto* r = pf::Repeat::create(pf::DelayTime::create(1.0), 4294967295u);
    EXPECT_DOUBLE_EQ(r->getDuration(), 4294967295.0);
    sprite->runAction(r);
    h.stepSeconds(10.0);
    EXPECT_EQ(sprite->getNumberOfRunningActions(), 1u);
    EXPECT_EQ(r->getRoundsDone(), 10u);
}

TEST_F(ActionsTest, ARepeatRunAgainAfterSomeRoundsRunsAllItsRounds)
{
    auto* r = pf::Repeat::create(pf::MoveBy::create(0.1, {10, 0}), 3);
    // The test runs the same object twice, and stopAllActions in between drops the sprite's hold
    // on it. This reference keeps it alive until the release below.
    r->retain();
    sprite->setPosition(0, 0);
    sprite->runAction(r);
    // 0.25 s is two whole rounds of 0.1 s and half of the third, so the repeat is stopped in the
    // middle of a round.
    h.stepSeconds(0.25);
    ASSERT_EQ(r->getRoundsDone(), 2u);
    sprite->stopAllActions();
    // The half-done third round left the sprite near 25; the second run is measured from 0 again.
    sprite->setPosition(0, 0);
    sprite->runAction(r);
    h.stepSeconds(0.5);
    // All three rounds ran: 3 x 10 = 30. Had the two finished rounds been kept from the first run,
    // only one would be left and the sprite would stop at 10.
    EXPECT_EQ(sprite->getPositionX(), 30.0f);
    EXPECT_EQ(r->getRoundsDone(), 3u);
    r->release();

    // A repeat inside a repeat starts over each outer round.
    sprite->setPosition(0, 0);
    // The inner repeat moves 3 x 10 in each of the two outer rounds, 60 in all. An inner count
    // that was not reset would leave the second outer round nothing to do, and the sprite at 30.
    sprite->runAction(pf::Repeat::create(pf::Repeat::create(pf::MoveBy::create(0.1, {10, 0}), 3), 2));
    h.stepSeconds(1.0);
    EXPECT_EQ(sprite->getPositionX(), 60.0f);
}

// A callback repeated: one round a frame, so a long repeat gives the frame back.
TEST_F(ActionsTest, ARepeatedCallbackRunsOneRoundAFrame)
{
    int calls = 0;
    sprite->runAction(pf::Repeat::create(pf::CallFunc::create([&calls] { ++calls; }), 3));
    h.stepFrames(1);
    EXPECT_EQ(calls, 1);
    h.stepFrames(1);
    EXPECT_EQ(calls, 2);
    // Only one round is left for these five frames, so the count stops at 3 and the action is gone
    // well before they are over.
    h.stepFrames(5);
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(sprite->getNumberOfRunningActions(), 0u);
}

// The callback restarts its own repeat in its first round: the new run has all its rounds.
TEST_F(ActionsTest, ARepeatRunAgainByItsOwnCallbackRunsEveryRound)
{
    int calls = 0;
    // Declared ahead of its value because the callback captures it by reference. It is set by the
    // time the callback reads it, since the callback first runs in a step and not while the repeat
    // is built.
    pf::Action* repeat = nullptr;
    repeat = pf::Repeat::create(pf::CallFunc::create([&] {
                                    if (++calls == 1) {
                                        // Stops the very action that is executing this callback.
                                        // The count in the condition lets this happen once;
                                        // without it every call would restart the repeat and the
                                        // test would never see it end.
                                        sprite->stopAllActions();
                                        sprite->runAction(repeat);
                                    }
                                }),
                                3);
    sprite->runAction(repeat);
    h.stepFrames(10);
    // One call from the run that was cut short, then three from the new run. The rest of the old
    // round must not count towards the new one.
    EXPECT_EQ(calls, 4);
    EXPECT_EQ(sprite->getNumberOfRunningActions(), 0u);
}

// The fade is over after 0.5 s, but a spawn lasts as long as its longest part, and here one part
// has no end. The spawn counts as one action, whatever number of parts it holds.
TEST_F(ActionsTest, ASpawnWithAPartForEverRunsForEver)
{
    sprite->setPosition(0, 0);
    sprite->runAction(pf::Spawn::create(
        pf::RepeatForever::create(pf::Sequence::create(pf::MoveBy::create(0.1, {10, 0}), pf::MoveBy::create(0.1, {-10, 0}))),
        pf::FadeTo::create(0.5, 0)));
    // One swing out and back takes 0.2 s, so 2.0 s are ten whole swings and the last 0.05 s is
    // half of a 0.1 s move: 5 of 10 units.
    h.stepSeconds(2.05);
    EXPECT_EQ(sprite->getOpacity(), 0);
    EXPECT_EQ(sprite->getNumberOfRunningActions(), 1u);
    EXPECT_NEAR(sprite->getPositionX(), 5.0f, 0.01f) << "still swinging";
}

TEST_F(ActionsTest, SpawnRunsTogetherAndEndsWithTheLongest)
{
    sprite->setPosition(0, 0);
    sprite->runAction(pf::Spawn::create(pf::MoveTo::create(0.5, {50, 0}), pf::FadeTo::create(1.0, 0)));
    h.stepSeconds(0.5);
    EXPECT_EQ(sprite->getPositionX(), 50.0f);
    // The move is complete, but the spawn stays on the node until its 1.0 s fade is done too.
    EXPECT_EQ(sprite->getNumberOfRunningActions(), 1u);
    h.stepSeconds(0.5);
    EXPECT_EQ(sprite->getOpacity(), 0);
    EXPECT_EQ(sprite->getNumberOfRunningActions(), 0u);
}

// The callback runs as the first part of a sequence and stops everything on the node, its own
// sequence included. The rest of that sequence, the move to -100, must then never act, and the
// move started inside the callback must survive the clean-up of the old action.
TEST_F(ActionsTest, CallbackMayStopAndRestartItsOwnNode)
{
    sprite->setPosition(0, 0);
    sprite->runAction(pf::Sequence::create(pf::CallFunc::create([this] {
        sprite->stopAllActions();
        sprite->runAction(pf::MoveTo::create(0.5, {40, 0}));
    }),
                                           pf::MoveTo::create(0.5, {-100, 0})));
    sprite->runAction(pf::FadeOut::create(1.0));
    h.stepFrames(1);
    // What is counted is the new move; the old sequence and the fade are gone within the same
    // frame.
    EXPECT_EQ(sprite->getNumberOfRunningActions(), 1u);
    h.stepSeconds(0.5);
    EXPECT_EQ(sprite->getPositionX(), 40.0f);
    EXPECT_EQ(sprite->getOpacity(), 255);  // the fade was stopped too
}

// The same restart from a callback with no sequence around it. The callback's action is finished
// as soon as it returns, and taking it off the node must not take the newly started move with it.
TEST_F(ActionsTest, ABareCallbackMayStopItsNodeAndRunAnotherAction)
{
    sprite->setPosition(0, 0);
    sprite->runAction(pf::CallFunc::create([this] {
        sprite->stopAllActions();
        sprite->runAction(pf::MoveTo::create(0.5, {40, 0}));
    }));
    h.stepFrames(1);
    EXPECT_EQ(sprite->getNumberOfRunningActions(), 1u);
    // A few frames more than the move's 0.5 s, so that the count of 0 is read when it has surely
    // ended.
    h.stepSeconds(0.55);
    EXPECT_EQ(sprite->getPositionX(), 40.0f);
    EXPECT_EQ(sprite->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionsTest, NodeStaysAliveWhileItsOwnCallbackRunsAfterRemovingItself)
{
    bool after = false;
    sprite->runAction(pf::Sequence::create(pf::CallFunc::create([this, &after] {
        // The scene's reference goes here, and the test holds none of its own, so the lines below
        // depend on the running action keeping the node alive until the callback returns.
        sprite->removeFromParent();
        // Still usable here: the running action holds the node.
        sprite->setPosition(5, 5);
        after = true;
    })));
    h.stepFrames(1);
    EXPECT_TRUE(after);
    // Asks the scene and not the sprite: once the action has ended, nothing in this test keeps the
    // sprite, and its pointer must not be used again.
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

TEST_F(ActionsTest, RemoveSelfEndsTheRestOfTheSequence)
{
    int calls = 0;
    sprite->runAction(pf::Sequence::create(pf::RemoveSelf::create(), pf::CallFunc::create([&] { ++calls; })));
    // Two frames give the callback a chance both in the tick of the removal and in the one after
    // it.
    h.stepFrames(2);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

TEST_F(ActionsTest, ActionsOfANodeOutsideTheRunningSceneWaitUntilItEnters)
{
    pf::Sprite* later = pf::Sprite::create("box.png");
    // This node has no parent for the first second, so the test holds it with its own reference.
    later->retain();
    later->runAction(pf::MoveTo::create(0.5, {100, 0}));
    h.stepSeconds(1.0);
    // The second spent outside the scene does not count towards the move: it still needs its full
    // 0.5 s after entering.
    EXPECT_EQ(later->getPositionX(), 0.0f);
    scene->addChild(later);
    h.stepSeconds(0.5);
    EXPECT_EQ(later->getPositionX(), 100.0f);
    later->release();
}

TEST_F(ActionsTest, EasesOvershootAndStillEndExactly)
{
    sprite->setScale(0.0f);
    sprite->runAction(pf::EaseBackOut::create(pf::ScaleTo::create(1.0, 1.0f)));
    float peak = 0.0f;
    // Steps one frame at a time because the overshoot is seen only on the way; a single step of a
    // second would show just the end value of 1.
    for (int i = 0; i < 60; ++i) {
        h.stepFrames(1);
        peak = std::max(peak, sprite->getScale());
    }
    EXPECT_GT(peak, 1.05f);
    EXPECT_EQ(sprite->getScale(), 1.0f);

    sprite->setPosition(0, 0);
    sprite->runAction(pf::EaseElasticIn::create(pf::MoveTo::create(1.0, {200, 0}), 0.3f));
    h.stepSeconds(1.0);
    EXPECT_EQ(sprite->getPositionX(), 200.0f);
    // In between, these curves may leave the range from 0 to 1, but at both ends they must give
    // back 0 and 1 exactly, or an eased action would start or stop beside its target.
    for (float t : {0.0f, 1.0f}) {
        EXPECT_EQ(pf::ease::backIn(t), t);
        EXPECT_EQ(pf::ease::backInOut(t), t);
        EXPECT_EQ(pf::ease::elasticIn(t, 0.3f), t);
    }
}

TEST_F(ActionsTest, FrameAnimationKeepsLastOrRestores)
{
    // Three pictures of 0.1 s shown in two loops last 0.6 s; the final false keeps the last
    // picture instead of bringing back the one from before.
    sprite->runAction(pf::Animate::create({{"f1.png", "f2.png", "f3.png"}, 0.1f, 2, false}));
    h.stepFrames(7);  // 0.117 s: second picture of the first loop
    EXPECT_EQ(sprite->getPictureName(), "f2.png");
    // 0.717 s have passed in all, beyond the 0.6 s the animation lasts.
    h.stepSeconds(0.6);
    EXPECT_EQ(sprite->getPictureName(), "f3.png");

    // Sets the picture that the next animation, which restores, has to come back to.
    sprite->setTexture("box.png");
    sprite->runAction(pf::Animate::create({{"f1.png", "f2.png"}, 0.1f, 1, true}));
    h.stepFrames(3);
    EXPECT_EQ(sprite->getPictureName(), "f1.png");
    h.stepSeconds(0.5);
    EXPECT_EQ(sprite->getPictureName(), "box.png");
}

// ProgressTo starts from what the bar shows: from 20 to 60 is 40 half way. ProgressFromTo brings
// its own start, so the 60 left by the first action has no part in the second.
TEST_F(ActionsTest, ProgressToAndFromTo)
{
    pf::ProgressBar* bar = pf::ProgressBar::create(pf::Sprite::create("box.png"));
    scene->addChild(bar);
    bar->setPercentage(20);
    bar->runAction(pf::ProgressTo::create(1.0, 60));
    h.stepFrames(30);
    EXPECT_NEAR(bar->getPercentage(), 40.0f, 0.01f);
    h.stepFrames(30);
    EXPECT_EQ(bar->getPercentage(), 60.0f);
    bar->runAction(pf::ProgressFromTo::create(0.5, 0, 100));
    h.stepSeconds(0.5);
    EXPECT_EQ(bar->getPercentage(), 100.0f);
}

TEST_F(ActionsTest, PlaceFlipShowAndTint)
{
    sprite->setVisible(false);
    // Place, FlipX and Show take no time, so the whole sequence lasts only as long as the 0.5 s
    // tint. It also runs while the sprite is hidden; otherwise Show could never be reached.
    sprite->runAction(pf::Sequence::create(pf::Place::create({7, 8}), pf::FlipX::create(true), pf::Show::create(),
                                           pf::TintTo::create(0.5, 10, 20, 30)));
    h.stepSeconds(0.5);
    EXPECT_EQ(sprite->getPosition(), pf::Vec2(7, 8));
    EXPECT_TRUE(sprite->isFlippedX());
    EXPECT_TRUE(sprite->isVisible());
    EXPECT_EQ(sprite->getColor(), (pf::Color3{10, 20, 30}));
}

TEST_F(ActionsTest, StopActionByTagLeavesTheOthers)
{
    auto* a = pf::MoveBy::create(1.0, {10, 0});
    a->setTag(7);
    sprite->runAction(a);
    sprite->runAction(pf::FadeOut::create(1.0));
    // Only the tagged move goes, before either action has had a frame. A search for the same tag
    // afterwards gives null.
    sprite->stopActionByTag(7);
    EXPECT_EQ(sprite->getNumberOfRunningActions(), 1u);
    EXPECT_EQ(sprite->getActionByTag(7), nullptr);
}

// A repeat of 0 rounds never starts its inner action, and inside a sequence it lets the next part
// run in the same frame. A wrong call would add 1 and the right one adds 100, so a total of 100
// checks both at once.
TEST_F(ActionsTest, RepeatOfNoRoundsRunsNoneAndEndsAtOnce)
{
    int calls = 0;
    sprite->setPosition(0, 0);
    sprite->runAction(pf::Repeat::create(pf::CallFunc::create([&] { ++calls; }), 0));
    sprite->runAction(pf::Sequence::create(pf::Repeat::create(pf::MoveBy::create(0.5, {10, 0}), 0),
                                           pf::CallFunc::create([&] { calls += 100; })));
    h.stepFrames(1);
    EXPECT_EQ(calls, 100);
    EXPECT_EQ(sprite->getNumberOfRunningActions(), 0u);
    // A further second shows that neither the callbacks nor the skipped move come late.
    h.stepSeconds(1.0);
    EXPECT_EQ(calls, 100);
    EXPECT_EQ(sprite->getPositionX(), 0.0f);
}

TEST_F(ActionsTest, SequenceStoppedAndRunAgainByItsOwnCallbackStartsFromItsFirstAction)
{
    int calls = 0;
    sprite->setPosition(0, 0);
    pf::Sequence* seq = nullptr;
    // The callback stops and restarts the sequence it is part of, on its first call only. The
    // interrupted run must not carry on into its MoveBy, and must not push the new run past its
    // first part.
    seq = pf::Sequence::create(pf::CallFunc::create([&] {
        if (++calls == 1) {
            sprite->stopAllActions();
            sprite->runAction(seq);
        }
    }),
                               pf::MoveBy::create(0.5, {10, 0}));
    sprite->runAction(seq);
    h.stepFrames(1);
    EXPECT_EQ(calls, 1);
    // Still at 0: neither the old run nor the new one has moved the sprite in the frame of the
    // restart.
    EXPECT_EQ(sprite->getPositionX(), 0.0f);
    h.stepFrames(1);
    EXPECT_EQ(calls, 2);  // the new run begins with the callback again
    h.stepSeconds(0.5);
    EXPECT_EQ(sprite->getPositionX(), 10.0f);
    EXPECT_EQ(sprite->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionsTest, RepeatAndSpawnRunAgainByTheirOwnCallbackStartAfresh)
{
    int calls = 0;
    pf::Action* outer = nullptr;
    // Both containers are under way when this runs: it is called from a spawn inside the first
    // round of the repeat that it stops and runs again.
    auto again = [&] {
        if (++calls == 1) {
            sprite->stopAllActions();
            sprite->runAction(outer);
        }
    };
    outer = pf::Repeat::create(pf::Spawn::create(pf::CallFunc::create(again), pf::DelayTime::create(0.5)), 2);
    sprite->runAction(outer);
    h.stepFrames(1);
    EXPECT_EQ(calls, 1);
    // Two rounds of 0.5 s need 1.0 s, and the 0.1 s on top leaves room for the frame in which the
    // restart happens.
    h.stepSeconds(1.1);
    // The first run was cut short; the second ran both rounds.
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(sprite->getNumberOfRunningActions(), 0u);
}

// These eases give values below zero early on. An animation that works out its picture from the
// eased time must hold to the first one there, and not take a place before the start of the list.
TEST_F(ActionsTest, FrameAnimationUnderAnEaseThatDipsBelowZeroStaysOnItsFirstFrame)
{
    // Four pictures of 0.25 s last exactly 1.0 s. Without an ease, 0.3 s would already show the
    // second picture, so f1 at that time comes from the ease.
    const pf::Animation walk{{"f1.png", "f2.png", "f3.png", "f4.png"}, 0.25f, 1, false};
    struct Case {
        const char* name;
        pf::EaseAction* (*make)(pf::ActionInterval*);
    };
    const Case cases[] = {
        {"back in", [](pf::ActionInterval* a) { return pf::EaseBackIn::create(a); }},
        {"elastic in", [](pf::ActionInterval* a) { return pf::EaseElasticIn::create(a); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sprite->setTexture("box.png");
        sprite->runAction(c.make(pf::Animate::create(walk)));
        h.stepSeconds(0.3);  // deep in the dip
        EXPECT_EQ(sprite->getPictureName(), "f1.png");
        h.stepSeconds(0.7);
        EXPECT_EQ(sprite->getPictureName(), "f4.png");
    }
}

TEST_F(ActionsTest, RotateToTakesTheStartWithinOneTurnAndShortensByOneTurnOnly)
{
    struct Case {
        float from, to;
        float halfWay;  // as an angle within one turn
    };
    // The start is first brought within one turn, then a way longer than half a turn is changed by
    // one turn. From 350 to 10 is -340, which becomes 20, so half way is 360, the same as 0. From
    // 400 the start is 40, and half way to 30 is 35. From 0 to 720 one turn comes off, 360 are
    // left, and half way is 180.
    const Case cases[] = {
        {0, 90, 45},     {0, 720, 180},   {0, -720, 180}, {350, 10, 0},
        {-90, 0, 315},   {400, 30, 35},   {0, 270, 315},  {10, 180, 95},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << " -> " << c.to);
        sprite->setRotation(c.from);
        sprite->runAction(pf::RotateTo::create(1.0, c.to));
        h.stepFrames(30);
        // remainder measures the distance to the nearest multiple of 360, so -45 and 315 count as
        // the same angle.
        EXPECT_NEAR(std::remainder(sprite->getRotation() - c.halfWay, 360.0f), 0.0f, 0.6f);
        h.stepFrames(30);
        // The end is the number asked for, not its equal within one turn: 720 stays 720.
        EXPECT_EQ(sprite->getRotation(), c.to);
    }
}

TEST_F(ActionsTest, RotateToSevenTwentyTurnsOnceEveryRound)
{
    // The screws: to 720 degrees in 0.5 s, five times.
    sprite->setRotation(0);
    // Each round ends at 720, which the next one takes as a start of 0, so it again has 720 less
    // one turn to go: 360 degrees in 30 frames. If the start stayed at 720, rounds two to five
    // would stand still.
    sprite->runAction(pf::Repeat::create(pf::RotateTo::create(0.5, 720), 5));
    for (int round = 0; round < 5; ++round) {
        SCOPED_TRACE(round);
        h.stepFrames(15);
        EXPECT_NEAR(std::remainder(sprite->getRotation() - 180.0f, 360.0f), 0.0f, 0.6f);
        h.stepFrames(15);
        EXPECT_NEAR(std::remainder(sprite->getRotation(), 360.0f), 0.0f, 0.01f);
    }
    EXPECT_EQ(sprite->getRotation(), 720.0f);
    EXPECT_EQ(sprite->getNumberOfRunningActions(), 0u);
}

// A node can stand still for two separate reasons: it was paused itself, or it is outside the
// running scene. Entering the scene lifts only the second, and resume lifts only the first.
TEST_F(ActionsTest, OwnPauseAndTheWaitOutsideTheSceneAreApart)
{
    struct Case {
        const char* name;
        void (*before)(pf::Sprite*);  // on a node outside the scene
        void (*after)(pf::Sprite*);   // once it is in
        bool moves;
    };
    const Case cases[] = {
        {"paused before entering stays paused", [](pf::Sprite* s) { s->pause(); }, [](pf::Sprite*) {}, false},
        {"resumed outside waits for the scene", [](pf::Sprite* s) { s->resume(); }, [](pf::Sprite*) {}, true},
        {"paused, resumed once in", [](pf::Sprite* s) { s->pause(); }, [](pf::Sprite* s) { s->resume(); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        pf::Sprite* s = pf::Sprite::create("box.png");
        s->retain();
        int timers = 0;
        s->runAction(pf::MoveBy::create(0.5, {10, 0}));
        // A timer runs beside the action, as both have to follow the same two rules. It is due
        // after 0.25 s, well inside the second that is stepped.
        s->scheduleOnce([&timers](float) { ++timers; }, 0.25f, "t");
        c.before(s);
        h.stepSeconds(1.0);
        EXPECT_EQ(s->getPositionX(), 0.0f);  // nothing runs outside the scene
        EXPECT_EQ(timers, 0);
        scene->addChild(s);
        c.after(s);
        h.stepSeconds(1.0);
        EXPECT_EQ(s->getPositionX(), c.moves ? 10.0f : 0.0f);
        EXPECT_EQ(timers, c.moves ? 1 : 0);
        // isPaused tells of the node's own pause, so a node that was never paused, or was resumed,
        // answers false.
        EXPECT_EQ(s->isPaused(), !c.moves);
        // The timer refers to this row's counter, and in the paused row it has not fired yet. The
        // node is taken out and let go before that counter goes out of scope.
        s->removeFromParent();
        s->release();
    }
}

TEST_F(ActionsTest, PausedNodeStaysPausedWhenItLeavesAndComesBack)
{
    sprite->setPosition(0, 0);
    sprite->runAction(pf::MoveBy::create(0.5, {10, 0}));
    sprite->pause();
    sprite->retain();
    // false keeps the node's actions while it is out of the scene. The reference taken just before
    // keeps the node itself, and is given back once the scene holds it again.
    sprite->removeFromParentAndCleanup(false);
    scene->addChild(sprite);
    sprite->release();
    h.stepSeconds(1.0);
    EXPECT_EQ(sprite->getPositionX(), 0.0f);
    sprite->resume();
    h.stepSeconds(1.0);
    EXPECT_EQ(sprite->getPositionX(), 10.0f);
}

// Four nodes enter and leave the set of nodes being stepped at different times: one finishes early
// and returns, one is removed while moving, one is stopped. The others must not miss a frame or
// get one twice, which would show in their end positions.
TEST_F(ActionsTest, NodesComeAndGoFromTheActionListWithoutDisturbingTheOthers)
{
    std::vector<pf::Sprite*> sprites;
    for (int i = 0; i < 4; ++i) {
        pf::Sprite* s = pf::Sprite::create("box.png");
        s->setPosition(0, 0);
        scene->addChild(s);
        sprites.push_back(s);
    }
    sprites[0]->runAction(pf::MoveBy::create(0.1, {10, 0}));  // done early
    for (int i = 1; i < 4; ++i) sprites[static_cast<std::size_t>(i)]->runAction(pf::MoveBy::create(1.0, {60, 0}));
    h.stepSeconds(0.5);
    // Only the scene held this sprite, so its entry in the vector is not used after this line.
    sprites[2]->removeFromParent();   // gone from the list while the others run
    sprites[0]->runAction(pf::MoveBy::create(0.5, {10, 0}));  // back in, at a new place
    h.stepSeconds(0.5);
    // 10 from the early move and 10 from the second.
    EXPECT_EQ(sprites[0]->getPositionX(), 20.0f);
    EXPECT_EQ(sprites[1]->getPositionX(), 60.0f);
    EXPECT_EQ(sprites[3]->getPositionX(), 60.0f);
    // Its move is already over, so this is a stop on a node with nothing running; the move started
    // next on another node must still take place.
    sprites[3]->stopAllActions();
    sprites[1]->runAction(pf::MoveBy::create(0.5, {-60, 0}));
    h.stepSeconds(0.5);
    EXPECT_EQ(sprites[1]->getPositionX(), 0.0f);
}

// A node whose one action is well under way is changed by a callback of a
// node stepped before it in the same frame: the change holds from that frame.
TEST_F(ActionsTest, ChangeToANodeMidActionHoldsFromTheFrameItIsMade)
{
    struct Case {
        const char* name;
        void (*change)(pf::Node* n);
        void (*undo)(pf::Scene* scene, pf::Node* n);
        bool frozen;  // the move stands still until undone
    };
    const Case cases[] = {
        {"paused", [](pf::Node* n) { n->pause(); }, [](pf::Scene*, pf::Node* n) { n->resume(); }, true},
        {"taken out of the scene", [](pf::Node* n) { n->removeFromParentAndCleanup(false); },
         [](pf::Scene* s, pf::Node* n) { s->addChild(n); }, true},
        {"given a second action", [](pf::Node* n) { n->runAction(pf::RotateBy::create(0.5, 90)); },
         [](pf::Scene*, pf::Node*) {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        pf::Sprite* mover = pf::Sprite::create("box.png");
        mover->retain();
        mover->setPosition(0, 0);
        // Starts below zero, so the check for a value above 0 further down proves both that the
        // callback ran and that the move was under way.
        float atChange = -1.0f;
        // This action is run before the mover gets its own, which puts its node ahead in the
        // frame. The callback falls in frame 15, when the mover has done 14 frames and stands at
        // about 14. A change that took hold one frame late would let it reach 15.
        sprite->runAction(pf::Sequence::create(pf::DelayTime::create(0.25), pf::CallFunc::create([&] {
            atChange = mover->getPositionX();
            c.change(mover);
        })));
        scene->addChild(mover);
        mover->runAction(pf::MoveBy::create(1.0, {60, 0}));
        h.stepSeconds(0.5);
        ASSERT_GT(atChange, 0.0f);
        if (c.frozen) {
            EXPECT_EQ(mover->getPositionX(), atChange);
            c.undo(scene, mover);
        }
        // The rotation began at 0.25 s and lasts 0.5 s, so it is over by now; ending it must leave
        // the first move running.
        h.stepSeconds(0.5);  // a second action ends here, while the first still runs
        EXPECT_EQ(mover->getRotation(), c.frozen ? 0.0f : 90.0f);
        // Long enough for the frozen rows, which still had about 46 of their 60 frames to go when
        // they were undone.
        h.stepSeconds(2.0);
        EXPECT_EQ(mover->getPositionX(), 60.0f);
        EXPECT_EQ(mover->getNumberOfRunningActions(), 0u);
        mover->removeFromParent();
        mover->release();
    }
}

// --- numbers beyond reason

// A duration that is no finite number from 0 up is 0: the action ends on its
// first frame and its sequence goes on.
TEST_F(ActionsTest, ADurationThatIsNoNumberOrBelowZeroEndsAtOnce)
{
    const double nan = std::nan("");
    const double inf = HUGE_VAL;
    for (const double d : {nan, inf, -inf, -1.0}) {
        SCOPED_TRACE(d);
        sprite->setPosition(0, 0);
        sprite->setScale(1.0f);
        bool after = false;
        // Four timed parts and a callback have to pass in a single frame. Each part must still
        // reach its end state, so the animation is left on its last picture and the position and
        // scale on their targets.
        sprite->runAction(pf::Sequence::create(pf::MoveTo::create(d, {50, 60}), pf::ScaleTo::create(d, 2.0f),
                                               pf::DelayTime::create(d),
                                               pf::Animate::create({{"f1.png", "f2.png"}, static_cast<float>(d), 1, false}),
                                               pf::CallFunc::create([&] { after = true; })));
        h.stepFrames(1);
        EXPECT_EQ(sprite->getPosition(), pf::Vec2(50, 60));
        EXPECT_EQ(sprite->getScale(), 2.0f);
        EXPECT_EQ(sprite->getPictureName(), "f2.png");
        EXPECT_TRUE(after);
        EXPECT_EQ(sprite->getNumberOfRunningActions(), 0u);
    }
}

// An elastic period that is no finite number above 0 is the usual one, so
// no position on screen is NaN and no frame number comes from one.
TEST_F(ActionsTest, AnElasticPeriodThatIsNoNumberOrNotAboveZeroIsTheUsualOne)
{
    // Records position and picture for each of 60 frames under a given period, so that whole runs
    // can be compared and not just their ends. The actions of the run before are stopped and the
    // position reset, which gives each run the same start.
    const auto path = [&](float period) {
        sprite->stopAllActions();
        sprite->setPosition(0, 0);
        sprite->runAction(pf::EaseElasticIn::create(pf::MoveTo::create(1.0, {200, 0}), period));
        // The picture is picked from the eased time, so a bad period would reach the choice of
        // picture as well as the position.
        sprite->runAction(pf::EaseElasticIn::create(pf::Animate::create({{"f1.png", "f2.png", "f3.png"}, 0.1f, 3, false}),
                                                    period));
        std::vector<std::pair<float, std::string>> seen;
        for (int i = 0; i < 60; ++i) {
            h.stepFrames(1);
            seen.emplace_back(sprite->getPositionX(), sprite->getPictureName());
        }
        return seen;
    };
    const auto usual = path(pf::ease::kElasticPeriod);
    for (const float period : {0.0f, -0.3f, std::nanf(""), HUGE_VALF, -HUGE_VALF}) {
        SCOPED_TRACE(period);
        // Compared exactly, frame by frame. NaN equals nothing, itself included, so a single NaN
        // position would fail here.
        EXPECT_EQ(path(period), usual);
        for (const float t : {0.1f, 0.5f, 0.99f}) EXPECT_EQ(pf::ease::elasticIn(t, period), pf::ease::elasticIn(t, 0.3f));
    }
    // A tiny period still gives a number.
    for (const float t : {0.1f, 0.5f, 0.99f}) EXPECT_TRUE(std::isfinite(pf::ease::elasticIn(t, 1e-38f))) << t;
    // An ease asked for NaN starts, as at 0.
    EXPECT_EQ(pf::ease::elasticIn(std::nanf(""), 0.3f), 0.0f);
    EXPECT_EQ(pf::ease::backIn(std::nanf("")), 0.0f);
    EXPECT_EQ(pf::ease::backOut(std::nanf("")), 0.0f);
    EXPECT_EQ(pf::ease::backInOut(std::nanf("")), 0.0f);
}

} // namespace
