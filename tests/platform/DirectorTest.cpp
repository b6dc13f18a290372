/*
 * Drives the director through scene changes, stopping and ending, and sends touches and keys
 * through its event dispatcher. Scene changes are asked for first and take place in a later step,
 * so the tests step the harness before they look for the new scene. The first fixture watches
 * which scene runs, which is shown and when the old one is destroyed; the second sets up three
 * stacked layers whose listeners write to a shared log, and the order of that log is what gets
 * checked. Both work on the one director that Director::get() returns.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "harness/Harness.h"
#include "platform/Actions.h"
#include "platform/Director.h"
#include "platform/Layer.h"
#include "platform/Sprite.h"

namespace {

class DirectorTest : public ::testing::Test {
protected:
    harness::Harness h;
    // Bound after the harness is built, since members are set up in the order they are declared.
    pf::Director& d = pf::Director::get();
};

// Counts its own destruction so tests can see a scene released.
class Watched : public pf::Layer {
public:
    // Shared by all objects of the class and so by all tests: a scene left alive in one test would
    // upset the counts of the next.
    static inline int alive = 0;
    Watched() { ++alive; }
    ~Watched() override { --alive; }
};

// replaceScene only notes the wish: the first scene is still the running one right after the call.
// The next tick makes the change and lets the old scene go, layer and all, so `first` must not be
// used after it.
TEST_F(DirectorTest, DirectReplaceReleasesTheOldSceneAtTheEndOfTheTick)
{
    pf::Scene* first = pf::Scene::create();
    first->addChild(pf::create<Watched>());
    h.start(first);
    h.stepFrames(1);
    ASSERT_EQ(Watched::alive, 1);
    pf::Scene* second = pf::Scene::create();
    d.replaceScene(second);
    EXPECT_EQ(d.getRunningScene(), first);
    h.stepFrames(1);
    EXPECT_EQ(d.getRunningScene(), second);
    EXPECT_EQ(Watched::alive, 0);
}

// The new scene counts as the running one from the first frame of the fade, while the old one is
// still shown and kept alive. It is shown itself from the middle of the fade on, and the old scene
// is released at the end.
TEST_F(DirectorTest, FadeBlocksInputAndReleasesTheOldSceneAtItsEnd)
{
    pf::Scene* first = pf::Scene::create();
    first->addChild(pf::create<Watched>());
    h.start(first);
    pf::Scene* second = pf::Scene::create();
    pf::Layer* layer = pf::Layer::create();
    second->addChild(layer);
    int touches = 0, keys = 0;
    auto* l = pf::TouchListener::create();
    l->onTouchesBegan = [&](const pf::Touches&, pf::Event*) { ++touches; };
    // The listeners sit in the new scene, which is already running during the fade, so their
    // silence comes from the fade and not from the scene waiting its turn.
    d.getEventDispatcher().addListener(l, layer);
    auto* k = pf::KeyListener::create();
    k->onKeyReleased = [&](int, pf::Event*) { ++keys; };
    d.getEventDispatcher().addListener(k, layer);

    d.replaceScene(second, 0.5f);
    h.stepFrames(1);
    EXPECT_EQ(d.getRunningScene(), second);
    EXPECT_TRUE(d.getFade().active);
    EXPECT_EQ(d.getSceneShown(), first);
    h.tap(100, 100);
    h.back();
    EXPECT_EQ(touches, 0);
    EXPECT_EQ(keys, 0) << "the back key waits for the fade too";
    EXPECT_EQ(Watched::alive, 1);
    // About 0.317 s of the 0.5 s have passed with the frame above, which is beyond the middle at
    // 0.25 s.
    h.stepSeconds(0.3);
    EXPECT_EQ(d.getSceneShown(), second);
    h.stepSeconds(0.2);
    EXPECT_FALSE(d.getFade().active);
    EXPECT_EQ(Watched::alive, 0);
    h.tap(100, 100);
    h.back();
    // One and not two: input that arrived during the fade was dropped, not kept for later.
    EXPECT_EQ(touches, 1);
    EXPECT_EQ(keys, 1);
}

// The 100 frames stepped while stopped add nothing to the clock, which stays at 0.5 s. After the
// restart one frame moves the sprite by 1, from 30 to 31; a clock that caught up would carry it to
// its end at 60.
TEST_F(DirectorTest, StoppedFrameLoopFreezesTimeAndResumesWithoutAJump)
{
    pf::Scene* scene = pf::Scene::create();
    pf::Sprite* s = pf::Sprite::create();
    scene->addChild(s);
    h.start(scene);
    s->runAction(pf::MoveBy::create(1.0, {60, 0}));
    h.stepFrames(30);
    d.stopAnimation();
    h.stepFrames(100);
    EXPECT_NEAR(d.getTime(), 0.5, 1e-9);
    EXPECT_NEAR(s->getPositionX(), 30.0f, 1e-3);
    d.startAnimation();
    h.stepFrames(1);
    EXPECT_NEAR(s->getPositionX(), 31.0f, 1e-3);
}

// end() comes before any step, so none of the five frames that follow is counted.
TEST_F(DirectorTest, EndStopsTheLoop)
{
    h.start(pf::Scene::create());
    d.end();
    h.stepFrames(5);
    EXPECT_TRUE(d.hasEnded());
    EXPECT_EQ(d.getFrames(), 0u);
}

TEST_F(DirectorTest, DesignSizeComesFromTheView)
{
    pf::View* v = pf::View::create("view");
    v->setFrameSize({2732, 1536});
    v->setDesignResolutionSize(1366, 768, pf::ResolutionPolicy::ExactFit);
    d.setOpenGLView(v);
    EXPECT_EQ(d.getWinSize(), pf::Size(1366, 768));
    // Exact fit stretches; screen y grows downwards.
    const pf::Vec2 p = v->screenToDesign({2732, 0});
    EXPECT_NEAR(p.x, 1366, 1e-3);
    EXPECT_NEAR(p.y, 768, 1e-3);
    // A new frame size must count for the next conversion. Half of the width gives 683, and a
    // quarter down from the top leaves three quarters of 768, which is 576.
    v->setFrameSize({1000, 1000});
    const pf::Vec2 q = v->screenToDesign({500, 250});
    EXPECT_NEAR(q.x, 683, 1e-3);
    EXPECT_NEAR(q.y, 576, 1e-3);
}

// --- events

class EventsTest : public ::testing::Test {
protected:
    // The layers are kept in the order they are made, not by height: layers[0] has z 1, layers[1]
    // has z 3 and is the top one, layers[2] has z 2.
    void SetUp() override
    {
        scene = pf::Scene::create();
        for (int z : {1, 3, 2}) {
            pf::Layer* l = pf::Layer::create();
            l->setTag(z);
            scene->addChild(l, z);
            layers.push_back(l);
        }
        h.start(scene);
    }
    // Logs "name:count" when touches begin and "name:end" when they end. The name is captured by
    // value because the listener outlives this call.
    pf::TouchListener* listen(pf::Node* node, std::string name)
    {
        auto* l = pf::TouchListener::create();
        l->onTouchesBegan = [this, name](const pf::Touches& t, pf::Event*) {
            heard.push_back(name + ":" + std::to_string(t.size()));
        };
        l->onTouchesEnded = [this, name](const pf::Touches&, pf::Event*) { heard.push_back(name + ":end"); };
        pf::Director::get().getEventDispatcher().addListener(l, node);
        return l;
    }
    harness::Harness h;
    pf::Scene* scene = nullptr;
    std::vector<pf::Layer*> layers;
    std::vector<std::string> heard;
};

TEST_F(EventsTest, EveryListeningLayerHearsEveryTouchTopMostFirst)
{
    listen(layers[0], "z1");
    listen(layers[1], "z3");
    listen(layers[2], "z2");
    listen(layers[2], "z2 again");  // one node's listeners in the order they were added
    h.tap(10, 10);
    EXPECT_EQ(heard, (std::vector<std::string>{"z3:1", "z2:1", "z2 again:1", "z1:1", "z3:end", "z2:end", "z2 again:end",
                                               "z1:end"}));
}

// Two fingers queued together arrive as one set of two in a single call. Queued touches wait for
// the next step. Finger 0 then moves from (10, 10) to (13, 6), a delta of (3, -4).
TEST_F(EventsTest, MultiTouchSetsAndDeltas)
{
    auto* l = pf::TouchListener::create();
    pf::Vec2 delta;
    std::size_t count = 0;
    l->onTouchesBegan = [&](const pf::Touches& t, pf::Event*) { count = t.size(); };
    l->onTouchesMoved = [&](const pf::Touches& t, pf::Event*) { delta = t[0]->getDelta(); };
    pf::Director::get().getEventDispatcher().addListener(l, layers[0]);
    pf::Director::get().queueTouches(pf::EventDispatcher::Phase::Began, {{0, {10, 10}}, {1, {50, 50}}});
    h.stepFrames(1);
    EXPECT_EQ(count, 2u);
    h.touchMove({13, 6}, 0);
    EXPECT_EQ(delta, pf::Vec2(3, -4));
}

// A host may report a finger down twice: it stays one touch, where it first came down.
TEST_F(EventsTest, ASecondDownForATouchAlreadyDownIsNoNewTouch)
{
    auto* l = pf::TouchListener::create();
    pf::Vec2 start;
    int ended = 0;
    l->onTouchesBegan = [this](const pf::Touches& t, pf::Event*) { heard.push_back("began:" + std::to_string(t.size())); };
    l->onTouchesMoved = [&](const pf::Touches& t, pf::Event*) { start = t[0]->getStartLocation(); };
    l->onTouchesEnded = [&](const pf::Touches&, pf::Event*) { ++ended; };
    pf::Director::get().getEventDispatcher().addListener(l, layers[0]);
    h.touchDown({10, 10});
    h.touchDown({50, 50});
    EXPECT_EQ(heard, std::vector<std::string>{"began:1"});
    h.touchMove({20, 20});
    // The start is the place of the first down; the second down at (50, 50) did not replace it.
    EXPECT_EQ(start, pf::Vec2(10, 10));
    h.touchUp({20, 20});
    h.touchUp({20, 20});
    EXPECT_EQ(ended, 1) << "one touch, one end";
    h.touchDown({30, 30});
    EXPECT_EQ(heard.size(), 2u) << "and down again after it";
}

TEST_F(EventsTest, ListenersAddedDuringADispatchMissItRemovedOnesStopAtOnce)
{
    auto* late = pf::TouchListener::create();
    late->onTouchesBegan = [this](const pf::Touches&, pf::Event*) { heard.push_back("late"); };
    pf::TouchListener* low = listen(layers[0], "z1");
    auto* top = pf::TouchListener::create();
    // Runs first, as its layer is on top. Both changes concern lower layers that this same touch
    // has not reached yet: the added listener has to wait for the next touch, the removed one must
    // not even hear this one.
    top->onTouchesBegan = [&](const pf::Touches&, pf::Event*) {
        heard.push_back("top");
        pf::Director::get().getEventDispatcher().addListener(late, layers[2]);
        pf::Director::get().getEventDispatcher().removeListener(low);
    };
    pf::Director::get().getEventDispatcher().addListener(top, layers[1]);
    h.touchDown({1, 1});
    EXPECT_EQ(heard, (std::vector<std::string>{"top"}));
    h.touchUp({1, 1});
    heard.clear();
    h.touchDown({1, 1});
    EXPECT_EQ(heard, (std::vector<std::string>{"top", "late"}));
}

// A layer taken out of the scene takes its listener with it, and the rest go on hearing. Switching
// the dispatcher off then silences those too, without removing them.
TEST_F(EventsTest, RemovedNodeHearsNothingAndTheSwitchSilencesAll)
{
    listen(layers[0], "z1");
    listen(layers[1], "z3");
    layers[1]->removeFromParent();
    h.tap(1, 1);
    EXPECT_EQ(heard, (std::vector<std::string>{"z1:1", "z1:end"}));
    heard.clear();
    pf::Director::get().getEventDispatcher().setEnabled(false);
    h.tap(1, 1);
    EXPECT_TRUE(heard.empty());
}

// One release of the back key goes to all three layers; the first listener to hear it does not
// keep it from the others.
TEST_F(EventsTest, KeyReleasedReachesEveryKeyListener)
{
    std::vector<int> codes;
    for (pf::Layer* layer : layers) {
        auto* k = pf::KeyListener::create();
        k->onKeyReleased = [&](int code, pf::Event*) { codes.push_back(code); };
        pf::Director::get().getEventDispatcher().addListener(k, layer);
    }
    h.back();
    EXPECT_EQ(codes, (std::vector<int>{pf::kKeyBack, pf::kKeyBack, pf::kKeyBack}));
}

TEST_F(EventsTest, TheOrderFollowsEveryChangeBetweenEvents)
{
    listen(layers[0], "z1");
    listen(layers[1], "z3");
    listen(layers[2], "z2");
    auto began = [this] {
        heard.clear();
        h.tap(1, 1);
        std::vector<std::string> order;
        // Keeps the entries for a touch that began and cuts off the last two characters, so "z3:1"
        // becomes "z3".
        for (const std::string& s : heard)
            if (s.ends_with(":1")) order.push_back(s.substr(0, s.size() - 2));
        return order;
    };
    ASSERT_EQ(began(), (std::vector<std::string>{"z3", "z2", "z1"}));

    // The order was already used by the tap above, so a change of z must be taken up by the very
    // next event.
    layers[0]->setLocalZOrder(9);  // the lowest goes on top
    EXPECT_EQ(began(), (std::vector<std::string>{"z1", "z3", "z2"}));

    pf::Layer* child = pf::Layer::create();
    layers[2]->addChild(child, -1);  // below its parent, above what is under the parent
    listen(child, "under z2");
    EXPECT_EQ(began(), (std::vector<std::string>{"z1", "z3", "z2", "under z2"}));

    child->setLocalZOrder(0);  // z 0 is above its parent too
    EXPECT_EQ(began(), (std::vector<std::string>{"z1", "z3", "under z2", "z2"}));
    // From 0 to 1 nothing changes: the child was above its parent already.
    child->setLocalZOrder(1);
    EXPECT_EQ(began(), (std::vector<std::string>{"z1", "z3", "under z2", "z2"}));

    // The scene's reference goes with the removal, so the test holds the layer until it has been
    // added again.
    layers[1]->retain();
    layers[1]->removeFromParent();
    EXPECT_EQ(began(), (std::vector<std::string>{"z1", "under z2", "z2"}));
    scene->addChild(layers[1], 20);  // back, with its listener gone with the cleanup
    listen(layers[1], "back");
    layers[1]->release();
    EXPECT_EQ(began(), (std::vector<std::string>{"back", "z1", "under z2", "z2"}));

    // A scene that takes over hears alone.
    pf::Scene* next = pf::Scene::create();
    listen(next, "next");
    pf::Director::get().replaceScene(next);
    // The change of scene needs a tick; only then do the listeners of the old scene fall silent.
    h.stepFrames(1);
    EXPECT_EQ(began(), (std::vector<std::string>{"next"}));
}

// Moves that follow one another keep the same order, layers 1, 2, 0 from the top down. The first
// move goes to the very place of the touch down and is still delivered, which makes three rounds
// of three.
TEST_F(EventsTest, MovesOfOneTouchReachTheListenersInOrderEveryFrame)
{
    std::vector<std::string> moves;
    for (std::size_t i = 0; i < layers.size(); ++i) {
        auto* l = pf::TouchListener::create();
        l->onTouchesMoved = [&moves, i](const pf::Touches&, pf::Event*) { moves.push_back(std::to_string(i)); };
        pf::Director::get().getEventDispatcher().addListener(l, layers[i]);
    }
    h.touchDown({5, 5});
    for (int i = 0; i < 3; ++i) h.touchMove({5.0f + static_cast<float>(i), 5});
    h.touchUp({8, 5});
    EXPECT_EQ(moves, (std::vector<std::string>{"1", "2", "0", "1", "2", "0", "1", "2", "0"}));
}

} // namespace
