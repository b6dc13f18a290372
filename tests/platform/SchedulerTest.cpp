/*
 * Drives the scheduler through the harness, frame by frame, and checks what ran and in which
 * frame. The fixture puts one logging node into a running scene; tests hang timers, updates and
 * actions on it, step time forward and compare the log. Seconds become frames at 60 to the second,
 * so 1.5 s is frame 90. Work scheduled between steps counts from the next frame, while work
 * scheduled inside a frame starts to count one frame later. Nodes belong to their scene, so a test
 * that reads a node after its removal holds a reference of its own.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "harness/Harness.h"
#include "platform/Actions.h"
#include "platform/Director.h"
#include "platform/Layer.h"

namespace {

// A layer that writes down what happens to it and when.
class Recorder : public pf::Layer {
public:
    std::vector<std::string> log;
    // Grows in step with log: frames[i] is the frame in which log[i] was noted.
    std::vector<std::uint64_t> frames;
    void step(float) { note("step"); }
    void other(float) { note("other"); }
    void again(float)
    {
        note("again");
        // Asks again from inside its own callback. One outside call gives three runs: rounds goes
        // 1, 2, 3 and the third does not ask again.
        if (++rounds < 3) scheduleOnce(&Recorder::again, 0.0f);
    }
    void update(float) override { note("update"); }
    void note(const std::string& what)
    {
        log.push_back(what);
        frames.push_back(pf::Director::get().getFrames());
    }
    int rounds = 0;
};

class SchedulerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        pf::Scene* scene = pf::Scene::create();
        rec = pf::create<Recorder>();
        scene->addChild(rec);
        h.start(scene);
    }
    harness::Harness h;
    // Borrowed: the scene holds the node, so the pointer may dangle once the node leaves the tree,
    // unless the test keeps a reference.
    Recorder* rec = nullptr;
};

// Scheduling the same pair again replaces the waiting timer instead of adding one. The first would
// have fired at 1.0 s; at 1.4 s the log is still empty, and the restarted wait ends at 1.5 s.
TEST_F(SchedulerTest, RescheduledPendingCallbackRestartsItsWaitAndRunsOnce)
{
    rec->scheduleOnce(&Recorder::step, 1.0f);
    h.stepSeconds(0.5);
    rec->scheduleOnce(&Recorder::step, 1.0f);  // again before it ran
    h.stepSeconds(0.9);
    EXPECT_TRUE(rec->log.empty());
    h.stepSeconds(0.2);
    ASSERT_EQ(rec->log, (std::vector<std::string>{"step"}));
    EXPECT_EQ(rec->frames[0], 90u);  // 0.5 s + 1.0 s
    h.stepSeconds(2.0);
    EXPECT_EQ(rec->log.size(), 1u);
}

// If the key were just the object or just the function, one of the three calls would replace
// another and a log would come up short. Timers due in the same frame run in the order they were
// scheduled.
TEST_F(SchedulerTest, KeyIsObjectAndMemberFunction)
{
    rec->scheduleOnce(&Recorder::step, 0.5f);
    rec->scheduleOnce(&Recorder::other, 0.5f);
    Recorder* second = pf::create<Recorder>();
    rec->addChild(second);
    second->scheduleOnce(&Recorder::step, 0.5f);
    h.stepSeconds(0.5);
    EXPECT_EQ(rec->log, (std::vector<std::string>{"step", "other"}));
    EXPECT_EQ(second->log, (std::vector<std::string>{"step"}));
}

TEST_F(SchedulerTest, DelayZeroFiresOnTheNextTickAndMayRescheduleItself)
{
    rec->scheduleOnce(&Recorder::again, 0.0f);
    EXPECT_TRUE(rec->log.empty());
    h.stepFrames(1);
    EXPECT_EQ(rec->log.size(), 1u);
    // A zero delay asked for inside a tick waits for the next one, so the reruns land in frames 2
    // and 3 and the remaining frames add nothing.
    h.stepFrames(5);
    EXPECT_EQ(rec->log.size(), 3u);
    EXPECT_EQ(rec->frames, (std::vector<std::uint64_t>{1, 2, 3}));
}

TEST_F(SchedulerTest, RepeatingScheduleFiresEveryInterval)
{
    int count = 0;
    // A lambda has no member function to serve as a key, so the string names it for unschedule.
    // 0.2 s is 12 frames, which gives 5 calls in 60.
    rec->schedule([&](float) { ++count; }, 0.2f, "banner");
    h.stepSeconds(1.0);
    EXPECT_EQ(count, 5);
    rec->unschedule("banner");
    h.stepSeconds(1.0);
    EXPECT_EQ(count, 5);
}

TEST_F(SchedulerTest, AnIntervalOfNoTimeFiresOnceAFrame)
{
    int count = 0;
    rec->schedule([&](float) { ++count; }, 0.0f, "every frame");
    h.stepFrames(3);
    EXPECT_EQ(count, 3);
}

TEST_F(SchedulerTest, OrderWithinATickIsInputActionsUpdateTimersSwitch)
{
    rec->scheduleUpdate();
    auto* listener = pf::TouchListener::create();
    listener->onTouchesBegan = [this](const pf::Touches&, pf::Event*) { rec->note("input"); };
    pf::Director::get().getEventDispatcher().addListener(listener, rec);
    h.stepFrames(1);
    // Drops what the warm-up frame logged, so the comparison below sees the order of a single
    // frame.
    rec->log.clear();

    rec->runAction(pf::CallFunc::create([this] { rec->note("action"); }));
    rec->scheduleOnce(&Recorder::step, 0.0f);
    rec->scheduleOnce(
        [this](float) {
            rec->note("timer->switch");
            pf::Director::get().replaceScene(pf::Scene::create());
        },
        0.0f, "switch");
    pf::Director::get().setSceneObserver([this](pf::Scene*) { rec->note("switch"); });
    pf::Director::get().queueTouches(pf::EventDispatcher::Phase::Began, {{0, {10, 10}}});
    // The scene observer and the final comparison still use rec after that release.
    pf::RefGuard<Recorder> keep(rec);  // the switch releases its scene
    h.stepFrames(1);
    EXPECT_EQ(rec->log, (std::vector<std::string>{"input", "action", "update", "step", "timer->switch", "switch"}));
    // The observer captures this and sits in a director reached through a static get(), so it is
    // taken off before the fixture goes.
    pf::Director::get().setSceneObserver({});
}

TEST_F(SchedulerTest, WorkStartedInATickFirstAdvancesInTheNext)
{
    // Started from a touch handler: one frame later than it would be from outside the frame.
    auto* listener = pf::TouchListener::create();
    listener->onTouchesBegan = [this](const pf::Touches&, pf::Event*) { rec->scheduleOnce(&Recorder::step, 0.5f); };
    pf::Director::get().getEventDispatcher().addListener(listener, rec);
    h.touchDown({5, 5});  // frame 1
    // The timer first advances in frame 2, so its 30 frames are 2 to 31. Frame 30 is still quiet;
    // scheduled before frame 1, the timer would have fired there.
    h.stepFrames(29);
    EXPECT_TRUE(rec->log.empty());
    h.stepFrames(1);
    ASSERT_EQ(rec->frames, (std::vector<std::uint64_t>{31}));
}

TEST_F(SchedulerTest, CancellingAllCallbacksLeavesRunningActions)
{
    rec->scheduleOnce(&Recorder::step, 0.5f);
    rec->scheduleUpdate();
    rec->runAction(pf::MoveBy::create(1.0, {100, 0}));
    rec->unscheduleAllCallbacks();
    h.stepSeconds(1.0);
    EXPECT_TRUE(rec->log.empty());
    EXPECT_EQ(rec->getPositionX(), 100.0f);
}

TEST_F(SchedulerTest, TimersAndActionsDieWithTheirNode)
{
    Recorder* child = pf::create<Recorder>();
    rec->addChild(child);
    child->scheduleOnce(&Recorder::step, 0.5f);
    child->runAction(pf::RepeatForever::create(pf::RotateBy::create(1.0, 10)));
    child->retain();  // keep it readable after removal
    child->removeFromParent();
    EXPECT_EQ(child->getNumberOfRunningActions(), 0u);
    EXPECT_FALSE(child->isScheduled(&Recorder::step));
    h.stepSeconds(1.0);
    EXPECT_TRUE(child->log.empty());
    // Balances the retain and may free the child, so its log is read before this.
    child->release();
}

TEST_F(SchedulerTest, TimersDieWithTheSceneAndTheNodeLivesThroughItsOwnCallback)
{
    // Lives outside the node, so it can be read when the node may be gone.
    bool ran = false;
    rec->scheduleOnce(
        [this, &ran](float) {
            pf::Director::get().replaceScene(pf::Scene::create());
            // Gives up the parent's hold while the node's own callback runs; the note that follows
            // needs the node to stay alive until the callback returns.
            rec->removeFromParent();
            rec->note("still here");
            ran = true;
        },
        0.1f, "leave");
    Recorder* survivor = rec;
    survivor->scheduleOnce(&Recorder::other, 0.5f);
    h.stepSeconds(1.0);
    EXPECT_TRUE(ran);
    EXPECT_EQ(pf::Director::get().getScheduler().timerCount(), 0u);
}

TEST_F(SchedulerTest, PausedNodeTimersWait)
{
    rec->scheduleOnce(&Recorder::step, 0.5f);
    rec->scheduleUpdate();
    rec->pause();
    // Twice the delay passes and none of it counts: after resume the timer still needs its 30
    // frames.
    h.stepSeconds(1.0);
    EXPECT_TRUE(rec->log.empty()) << "neither the timer nor the update";
    rec->resume();
    rec->unscheduleUpdate();
    h.stepSeconds(0.5);
    EXPECT_EQ(rec->log, std::vector<std::string>{"step"});
}

TEST_F(SchedulerTest, OtherNodesUpdatesAndTimersGoOnWhenOnesStop)
{
    std::vector<Recorder*> nodes;
    for (int i = 0; i < 4; ++i) {
        Recorder* r = pf::create<Recorder>();
        rec->addChild(r);
        r->scheduleUpdate();
        r->schedule(&Recorder::step, 0.25f);
        nodes.push_back(r);
    }
    h.stepFrames(1);
    nodes[1]->unscheduleUpdate();
    nodes[0]->removeFromParent();  // its update and timer go with it
    h.stepFrames(1);
    nodes[3]->unscheduleAllCallbacks();
    h.stepSeconds(1.0);
    auto count = [](const Recorder* r, const std::string& what) {
        return std::count(r->log.begin(), r->log.end(), what);
    };
    // 62 frames have run, 1 + 1 + 60, and a 0.25 s timer fires in frames 15, 30, 45 and 60.
    // nodes[1] lost just its update after frame 1, nodes[2] kept both, and nodes[3] lost both
    // after frame 2, before its first step was due. nodes[0] is not read, since its removal may
    // have freed it.
    EXPECT_EQ(count(nodes[1], "update"), 1);
    EXPECT_EQ(count(nodes[1], "step"), 4);
    EXPECT_EQ(count(nodes[2], "update"), 62);
    EXPECT_EQ(count(nodes[2], "step"), 4);
    EXPECT_EQ(count(nodes[3], "update"), 2);
    EXPECT_EQ(count(nodes[3], "step"), 0);
    // Scheduling again after everything was closed up.
    nodes[3]->scheduleUpdate();
    h.stepFrames(2);
    EXPECT_EQ(count(nodes[3], "update"), 4);
}

} // namespace
