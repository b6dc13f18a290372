// When nodes, listeners and timers are freed: never under a callback that
// still runs, never twice. Best read under the sanitizer build.
#include <gtest/gtest.h>

#include <pthread.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "harness/Harness.h"
#include "platform/Actions.h"
#include "platform/Director.h"
#include "platform/Layer.h"
#include "platform/Sprite.h"

namespace {

// A pop-up with one button; counts the pop-ups alive.
class Popup : public pf::Layer {
public:
    static inline int alive = 0;
    Popup() { ++alive; }
    ~Popup() override { --alive; }
    bool init() override
    {
        pf::Layer::init();
        button = pf::Sprite::create("button.png");
        button->setPosition(100, 100);
        addChild(button);
        return true;
    }
    // What a close button does: remove the pop-up, then go on using it.
    void closeAndNote()
    {
        removeFromParent();
        closes = closes + 1;
        aliveWhenNoted = alive;
    }
    pf::Sprite* button = nullptr;
    int closes = 0;
    static inline int aliveWhenNoted = -1;
};

class LifetimeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        h.setPictureSize("button.png", 80, 40);
        scene = pf::Scene::create();
        h.start(scene);
    }
    pf::Director& d() { return pf::Director::get(); }
    void walkADeepTree();
    harness::Harness h;
    pf::Scene* scene = nullptr;
};

TEST_F(LifetimeTest, PopupRemovedByItsButtonsCallbackLivesUntilTheCallbackHasReturned)
{
    struct Case {
        const char* name;
        std::function<void(Popup*)> arm;  // makes the button close the pop-up on the next frame
    };
    const Case cases[] = {
        {"action on the button",
         [](Popup* p) { p->button->runAction(pf::CallFunc::create([p] { p->closeAndNote(); })); }},
        {"timer of the button", [](Popup* p) { p->button->scheduleOnce([p](float) { p->closeAndNote(); }, 0.0f, "close"); }},
        {"touch on the button",
         [this](Popup* p) {
             auto* l = pf::TouchListener::create();
             l->onTouchesBegan = [p](const pf::Touches&, pf::Event*) { p->closeAndNote(); };
             d().getEventDispatcher().addListener(l, p->button);
             d().queueTouches(pf::EventDispatcher::Phase::Began, {{0, {100, 100}}});
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* popup = pf::create<Popup>();
        scene->addChild(popup);
        h.stepFrames(1);
        ASSERT_EQ(Popup::alive, 1);
        Popup::aliveWhenNoted = -1;
        c.arm(popup);
        h.stepFrames(1);
        EXPECT_EQ(Popup::aliveWhenNoted, 1);
        EXPECT_EQ(scene->getChildrenCount(), 0u);
        EXPECT_EQ(Popup::alive, 0);  // gone by the end of that frame
        h.touchUp({100, 100});
    }
}

// A node that runs a hook on its sibling when it enters, leaves or is cleaned up.
class Hooked : public pf::Node {
public:
    std::function<void()> onExitHook, onCleanupHook;
    void onExit() override
    {
        pf::Node::onExit();
        if (onExitHook) onExitHook();
    }
    void cleanup() override
    {
        pf::Node::cleanup();
        if (onCleanupHook) onCleanupHook();
    }
};

TEST_F(LifetimeTest, ChildHookMayRemoveALaterSiblingDuringAWalk)
{
    pf::Node* parent = pf::Node::create();
    scene->addChild(parent);
    auto* first = pf::create<Hooked>();
    pf::Node* second = pf::Node::create();
    parent->addChild(first);
    parent->addChild(second);
    first->onExitHook = [second] { second->removeFromParent(); };
    h.stepFrames(1);
    // Leaving takes the first child out, whose hook takes the second out too.
    parent->removeAllChildren();
    EXPECT_EQ(parent->getChildrenCount(), 0u);
    EXPECT_FALSE(second->isRunning());
    h.stepFrames(1);
}

TEST_F(LifetimeTest, CleanupLeavesAChildMovedElsewhereByASiblingsHook)
{
    pf::Node* leaving = pf::Node::create();
    pf::Node* staying = pf::Node::create();
    scene->addChild(leaving);
    scene->addChild(staying);
    auto* first = pf::create<Hooked>();
    pf::Sprite* moved = pf::Sprite::create("button.png");
    leaving->addChild(first);
    leaving->addChild(moved);
    moved->runAction(pf::MoveBy::create(1.0, {60, 0}));
    first->onCleanupHook = [moved, staying] {
        moved->retain();
        moved->removeFromParentAndCleanup(false);
        staying->addChild(moved);
        moved->release();
    };
    h.stepFrames(1);
    leaving->removeFromParent();
    EXPECT_EQ(moved->getParent(), staying);
    EXPECT_EQ(moved->getNumberOfRunningActions(), 1u);
    h.stepSeconds(1.0);
    EXPECT_NEAR(moved->getPositionX(), 60.0f, 1e-3);
}

// Releases a node when the last copy of the callable that holds it goes.
std::shared_ptr<pf::Node> holding(pf::Node* node)
{
    node->retain();
    return {node, [](pf::Node* n) { n->release(); }};
}

TEST_F(LifetimeTest, FreeingAListenerThatFreesANodeWithListenersOfItsOwn)
{
    pf::Node* other = pf::Node::create();
    auto* otherListener = pf::TouchListener::create();
    otherListener->onTouchesBegan = [](const pf::Touches&, pf::Event*) {};
    d().getEventDispatcher().addListener(otherListener, other);
    auto* l = pf::TouchListener::create();
    l->onTouchesBegan = [held = holding(other)](const pf::Touches&, pf::Event*) {};
    pf::Layer* layer = pf::Layer::create();
    scene->addChild(layer);
    d().getEventDispatcher().addListener(l, layer);
    h.stepFrames(1);  // `other` is held by the handler alone now
    d().getEventDispatcher().removeListener(l);
    EXPECT_EQ(d().getEventDispatcher().listenerCount(), 0u);
}

TEST_F(LifetimeTest, FreeingATimerThatFreesANodeWithTimersOfItsOwn)
{
    pf::Node* other = pf::Node::create();
    other->scheduleOnce([](float) {}, 5.0f, "own");
    pf::Layer* layer = pf::Layer::create();
    scene->addChild(layer);
    layer->scheduleOnce([held = holding(other)](float) {}, 5.0f, "holder");
    h.stepFrames(1);
    layer->unschedule("holder");
    EXPECT_EQ(d().getScheduler().timerCount(), 0u);
}

TEST_F(LifetimeTest, RepeatedTouchIdInOneEventIsOneTouch)
{
    pf::Layer* layer = pf::Layer::create();
    scene->addChild(layer);
    std::vector<std::string> heard;
    auto* l = pf::TouchListener::create();
    auto note = [&heard](const char* phase) {
        return [&heard, phase](const pf::Touches& t, pf::Event*) {
            heard.push_back(std::string(phase) + ":" + std::to_string(t.size()));
        };
    };
    l->onTouchesBegan = note("began");
    l->onTouchesMoved = note("moved");
    l->onTouchesEnded = note("ended");
    l->onTouchesCancelled = note("cancelled");
    d().getEventDispatcher().addListener(l, layer);
    h.stepFrames(1);
    using Phase = pf::EventDispatcher::Phase;
    for (Phase last : {Phase::Ended, Phase::Cancelled}) {
        for (Phase phase : {Phase::Began, Phase::Moved, last}) {
            d().queueTouches(phase, {{3, {10, 10}}, {3, {20, 20}}});
            h.stepFrames(1);
        }
    }
    EXPECT_EQ(heard, (std::vector<std::string>{"began:1", "moved:1", "ended:1", "began:1", "moved:1", "cancelled:1"}));
    // The touch is gone: a move of that id reaches nobody.
    d().queueTouches(Phase::Moved, {{3, {30, 30}}});
    h.stepFrames(1);
    EXPECT_EQ(heard.size(), 6u);
}

// Counts the nodes alive and the hooks each one heard.
class Counted : public pf::Node {
public:
    static inline int alive = 0, entered = 0, exited = 0, cleaned = 0;
    Counted() { ++alive; }
    ~Counted() override { --alive; }
    void onEnter() override
    {
        pf::Node::onEnter();
        ++entered;
    }
    void onExit() override
    {
        pf::Node::onExit();
        ++exited;
    }
    void cleanup() override
    {
        pf::Node::cleanup();
        ++cleaned;
    }
};

// Runs `body` on a thread with a stack of 1 MB, a tenth of the usual: a
// walk that recurses once a level runs out of it whatever its frames.
void onSmallStack(const std::function<void()>& body)
{
    pthread_attr_t attr;
    pthread_attr_init(&attr);
    pthread_attr_setstacksize(&attr, std::size_t{1} << 20);
    pthread_t thread;
    auto run = [](void* b) -> void* {
        (*static_cast<const std::function<void()>*>(b))();
        return nullptr;
    };
    ASSERT_EQ(pthread_create(&thread, &attr, run, const_cast<std::function<void()>*>(&body)), 0);
    pthread_join(thread, nullptr);
    pthread_attr_destroy(&attr);
}

// A tree far deeper than any screen enters, hears touches, leaves and goes
// without running out of stack, and every hook runs once a node.
TEST_F(LifetimeTest, ATreeNinetyThousandDeepWalksWithoutOverflowingTheStack)
{
    onSmallStack([&] { walkADeepTree(); });
}

void LifetimeTest::walkADeepTree()
{
    constexpr int kDepth = 90000;
    Counted::alive = Counted::entered = Counted::exited = Counted::cleaned = 0;
    auto* top = pf::create<Counted>();
    pf::Node* deepest = top;
    for (int i = 1; i < kDepth; ++i) {
        auto* c = pf::create<Counted>();
        deepest->addChild(c, i % 2 == 0 ? -1 : 1);  // below and above each parent, for the touch order
        deepest = c;
    }
    int heard = 0;
    for (pf::Node* n : {static_cast<pf::Node*>(top), deepest}) {
        auto* l = pf::TouchListener::create();
        l->onTouchesBegan = [&heard](const pf::Touches&, pf::Event*) { ++heard; };
        d().getEventDispatcher().addListener(l, n);
    }
    scene->addChild(top);
    EXPECT_TRUE(deepest->isRunning());
    EXPECT_EQ(Counted::entered, kDepth);
    h.tap(10, 10);
    EXPECT_EQ(heard, 2);

    top->removeFromParent();
    EXPECT_FALSE(deepest->isRunning());
    EXPECT_EQ(Counted::exited, kDepth);
    EXPECT_EQ(Counted::cleaned, kDepth);
    h.stepFrames(1);
    EXPECT_EQ(Counted::alive, 0);
}

// A handler that ends its own touch by dispatching again: the inner
// dispatch waits for the outer one to finish, which ends the touch once.
TEST_F(LifetimeTest, ADispatchFromInsideAHandlerWaitsForTheOuterOne)
{
    using Phase = pf::EventDispatcher::Phase;
    pf::EventDispatcher& events = d().getEventDispatcher();
    std::vector<std::string> heard;
    const auto listen = [&](const std::string& name, bool redispatch) {
        pf::Layer* layer = pf::Layer::create();
        scene->addChild(layer);
        auto* l = pf::TouchListener::create();
        l->onTouchesBegan = [&heard, &events, name, redispatch](const pf::Touches& t, pf::Event*) {
            heard.push_back(name + " began " + std::to_string(t[0]->getId()));
            if (redispatch) events.dispatchTouches(Phase::Moved, {{t[0]->getId(), {20, 20}}});
        };
        l->onTouchesMoved = [&heard, name](const pf::Touches& t, pf::Event*) {
            heard.push_back(name + " moved " + std::to_string(static_cast<int>(t[0]->getLocation().x)));
        };
        l->onTouchesEnded = [&heard, &events, name, redispatch](const pf::Touches& t, pf::Event*) {
            heard.push_back(name + " ended");
            if (redispatch) events.dispatchTouches(Phase::Ended, {{t[0]->getId(), {30, 30}}});
        };
        events.addListener(l, layer);
    };
    listen("low", false);
    listen("top", true);
    h.stepFrames(1);
    h.touchDown({10, 10});
    h.touchUp({10, 10});
    EXPECT_EQ(heard, (std::vector<std::string>{"top began 0", "low began 0", "top moved 20", "low moved 20",
                                               "top ended", "low ended"}));
    // The touch is gone: a move of its id reaches nobody.
    heard.clear();
    h.touchMove({40, 40});
    EXPECT_TRUE(heard.empty());
}

} // namespace
