// The engine's frame costs: the tick of a busy scene against the same
// interpolations on a flat array and against a tween stepper that steps only
// each object's current tween; touch dispatch on the busiest built scene;
// the release of a scene. The closing summary gives medians over the
// repetitions (five unless --benchmark_repetitions says otherwise).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "app/GameLaunch.h"
#include "bench/BusiestScene.h"
#include "bench/Run.h"
#include "bench/CountAllocations.h"
#include "game/GameApp.h"
#include "game/Navigation.h"
#include "game/SceneRegistry.h"
#include "harness/Harness.h"
#include "platform/Actions.h"
#include "platform/Director.h"
#include "platform/Ease.h"
#include "platform/Layer.h"
#include "platform/Sprite.h"

namespace {

constexpr double kDt = 1.0 / 60.0;

// --- the tick

pf::Action* busyAction()
{
    // Long enough that no sequence ends while measuring.
    return pf::RepeatForever::create(pf::Sequence::create(
        pf::EaseBackOut::create(pf::MoveTo::create(2.0, {900, 500})), pf::ScaleTo::create(2.0, 1.5f),
        pf::FadeTo::create(2.0, 40), pf::EaseBackIn::create(pf::MoveTo::create(2.0, {100, 100}))));
}

pf::Vec2 startOf(int i) { return {static_cast<float>(i % 100) * 10.0f, static_cast<float>(i / 100 % 100) * 5.0f}; }

void SceneTick(benchmark::State& state)
{
    const int sprites = static_cast<int>(state.range(0));
    pf::Director& d = pf::Director::get();
    d.reset();
    pf::Scene* scene = pf::Scene::create();
    pf::Layer* layer = pf::Layer::create();
    scene->addChild(layer);
    for (int i = 0; i < sprites; ++i) {
        pf::Sprite* s = pf::Sprite::create();
        s->setPosition(startOf(i));
        layer->addChild(s);
        s->runAction(busyAction());
    }
    d.runWithScene(scene);
    d.tick();
    for (auto _ : state) d.tick();
    state.SetItemsProcessed(state.iterations() * sprites);
    d.reset();
}

// The same work without a scene graph: eased position, then scale, then opacity per element.
void FlatArray(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    struct Item {
        float x, y, fromX, fromY, scale, opacity;
        double elapsed;
    };
    std::vector<Item> items(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        const pf::Vec2 p = startOf(i);
        items[static_cast<std::size_t>(i)] = {p.x, p.y, p.x, p.y, 1.0f, 255.0f, 0.0};
    }
    for (auto _ : state) {
        for (Item& it : items) {
            it.elapsed += kDt;
            const double cycle = it.elapsed - 8.0 * static_cast<long>(it.elapsed / 8.0);
            const float t = static_cast<float>((cycle - 2.0 * static_cast<long>(cycle / 2.0)) / 2.0);
            const int phase = static_cast<int>(cycle / 2.0);
            if (phase == 0) {
                const float e = pf::ease::backOut(t);
                it.x = it.fromX + (900.0f - it.fromX) * e;
                it.y = it.fromY + (500.0f - it.fromY) * e;
            } else if (phase == 1) {
                it.scale = 1.0f + 0.5f * t;
            } else if (phase == 2) {
                it.opacity = 255.0f + (40.0f - 255.0f) * t;
            } else {
                const float e = pf::ease::backIn(t);
                it.x = 900.0f + (100.0f - 900.0f) * e;
                it.y = 500.0f + (100.0f - 500.0f) * e;
            }
        }
        benchmark::DoNotOptimize(items.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * count);
}

// What a generic tween library does: each object owns a timeline of tweens
// and only the current one is stepped. A tween reads its start when it
// begins, eases through a callable and hands its values to a step callback
// (the way such libraries take any lambda).
struct TweenObject {
    float x = 0, y = 0, scale = 1, opacity = 255;
};
struct Tween {
    float to[2];
    int channels;
    double duration;
    std::function<float(float)> ease;
    std::function<void(TweenObject&, float*)> read;
    std::function<void(TweenObject&, const float*)> onStep;
};
struct Timeline {
    TweenObject object;
    std::vector<Tween> tweens;
    std::size_t current = 0;
    double elapsed = 0.0;
    float from[2] = {0, 0};

    void begin()
    {
        elapsed = 0.0;
        tweens[current].read(object, from);
    }
    void step(double dt)
    {
        elapsed += dt;
        const Tween& tw = tweens[current];
        if (elapsed >= tw.duration) {
            tw.onStep(object, tw.to);
            const double left = elapsed - tw.duration;
            current = (current + 1) % tweens.size();
            begin();
            elapsed = left;
            return;
        }
        const float e = tw.ease(static_cast<float>(elapsed / tw.duration));
        float v[2];
        for (int c = 0; c < tw.channels; ++c) v[c] = from[c] + (tw.to[c] - from[c]) * e;
        tw.onStep(object, v);
    }
};

void TweenBaseline(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    const auto readPos = [](TweenObject& o, float* v) { v[0] = o.x; v[1] = o.y; };
    const auto setPos = [](TweenObject& o, const float* v) { o.x = v[0]; o.y = v[1]; };
    const auto readScale = [](TweenObject& o, float* v) { v[0] = o.scale; };
    const auto setScale = [](TweenObject& o, const float* v) { o.scale = v[0]; };
    const auto readOpacity = [](TweenObject& o, float* v) { v[0] = o.opacity; };
    const auto setOpacity = [](TweenObject& o, const float* v) { o.opacity = v[0]; };
    const auto linear = [](float t) { return t; };
    std::vector<Timeline> objects(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        Timeline& tl = objects[static_cast<std::size_t>(i)];
        tl.object.x = startOf(i).x;
        tl.object.y = startOf(i).y;
        tl.tweens = {{{900, 500}, 2, 2.0, &pf::ease::backOut, readPos, setPos},
                     {{1.5f, 0}, 1, 2.0, linear, readScale, setScale},
                     {{40, 0}, 1, 2.0, linear, readOpacity, setOpacity},
                     {{100, 100}, 2, 2.0, &pf::ease::backIn, readPos, setPos}};
        tl.begin();
    }
    for (auto _ : state) {
        for (Timeline& tl : objects) tl.step(kDt);
        benchmark::DoNotOptimize(objects.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * count);
}

// --- touch dispatch on the busiest built scene

using bench::busiest;
using bench::startScene;

// A quiet corner, so the handlers do no more than look at the touch.
constexpr pf::Vec2 kCorner{4, 4};

void TouchIdle(benchmark::State& state)
{
    harness::Harness h;
    startScene(h, busiest().name);
    pf::Director& d = pf::Director::get();
    for (auto _ : state) d.tick();
    state.SetLabel(busiest().label());
}

// With a touch held at the corner: a few moves to settle, then one move a frame
// for the measure, with the allocations they make.
void measureMoves(benchmark::State& state)
{
    pf::Director& d = pf::Director::get();
    d.queueTouch(pf::EventDispatcher::Phase::Began, {0, kCorner});
    d.tick();
    float dx = 1.0f;
    auto move = [&] {
        d.queueTouch(pf::EventDispatcher::Phase::Moved, {0, {kCorner.x + dx, kCorner.y}});
        d.tick();
        dx = -dx;
    };
    for (int i = 0; i < 10; ++i) move();
    const std::size_t before = allocationsSoFar();
    for (auto _ : state) move();
    const std::size_t allocations = allocationsSoFar() - before;
    state.counters["allocs"] = benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
    d.queueTouch(pf::EventDispatcher::Phase::Ended, {0, kCorner});
    d.tick();
}

void TouchMove(benchmark::State& state)
{
    harness::Harness h;
    startScene(h, busiest().name);
    measureMoves(state);
    state.SetLabel(busiest().label());
}

// The same on a tree of the engine alone: 300 nodes under three layers, twenty of
// them listening with handlers that do nothing, so only the dispatch counts.
void startListeningTree()
{
    pf::Director& d = pf::Director::get();
    d.reset();
    pf::Scene* scene = pf::Scene::create();
    for (int l = 0; l < 3; ++l) {
        pf::Layer* layer = pf::Layer::create();
        scene->addChild(layer, l);
        for (int i = 0; i < 100; ++i) {
            pf::Sprite* s = pf::Sprite::create();
            s->setPosition(startOf(i));
            layer->addChild(s, i % 7);
            if (i % 15 == 0) {
                auto* listener = pf::TouchListener::create();
                listener->onTouchesBegan = [](const pf::Touches&, pf::Event*) {};
                listener->onTouchesMoved = [](const pf::Touches&, pf::Event*) {};
                listener->onTouchesEnded = [](const pf::Touches&, pf::Event*) {};
                d.getEventDispatcher().addListener(listener, s);
            }
        }
    }
    d.runWithScene(scene);
    d.tick();
}

void TreeIdle(benchmark::State& state)
{
    startListeningTree();
    pf::Director& d = pf::Director::get();
    for (auto _ : state) d.tick();
    d.reset();
}

void TreeMove(benchmark::State& state)
{
    startListeningTree();
    measureMoves(state);
    pf::Director::get().reset();
}

// --- releasing a scene

void Teardown(benchmark::State& state)
{
    const int sprites = static_cast<int>(state.range(0));
    pf::Director& d = pf::Director::get();
    d.reset();
    d.runWithScene(pf::Scene::create());
    d.tick();
    for (auto _ : state) {
        state.PauseTiming();
        // Sprites under a few layers, each with an action; every tenth also waits on a timer.
        pf::Scene* scene = pf::Scene::create();
        pf::Layer* layer = nullptr;
        for (int i = 0; i < sprites; ++i) {
            if (i % 1000 == 0) {
                layer = pf::Layer::create();
                scene->addChild(layer);
            }
            pf::Sprite* s = pf::Sprite::create();
            s->setPosition(startOf(i));
            layer->addChild(s);
            s->runAction(busyAction());
            if (i % 10 == 0) s->scheduleOnce([](float) {}, 100.0f, "later");
        }
        d.replaceScene(scene);
        d.tick();
        d.replaceScene(pf::Scene::create());
        state.ResumeTiming();
        d.tick();  // the switch releases the scene and everything under it
    }
    state.SetItemsProcessed(state.iterations() * sprites);
    d.reset();
}

void sizes(benchmark::internal::Benchmark* b)
{
    for (int n : {100, 1000, 10000, 100000}) b->Arg(n);
    b->Unit(benchmark::kMicrosecond);
}

BENCHMARK(SceneTick)->Apply(sizes);
BENCHMARK(FlatArray)->Apply(sizes);
BENCHMARK(TweenBaseline)->Apply(sizes);
BENCHMARK(TouchIdle)->Unit(benchmark::kMicrosecond);
BENCHMARK(TouchMove)->Unit(benchmark::kMicrosecond);
BENCHMARK(TreeIdle)->Unit(benchmark::kMicrosecond);
BENCHMARK(TreeMove)->Unit(benchmark::kMicrosecond);
BENCHMARK(Teardown)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond)->Iterations(10);

} // namespace

// After the usual table: the ratios the engine is held to, from the medians.
class Summary : public bench::SummaryReporter {
    void summary() override
    {
        for (int n : {100, 1000, 10000, 100000}) {
            const std::string arg = "/" + std::to_string(n);
            const double scene = at("SceneTick" + arg), flat = at("FlatArray" + arg), tween = at("TweenBaseline" + arg);
            if (scene <= 0.0) continue;
            std::printf("tick %6d sprites: %9.1f us (%5.1f ns a sprite), %4.1f x flat array, %4.2f x tween stepper\n", n,
                        scene, scene * 1000.0 / n, flat > 0 ? scene / flat : 0.0, tween > 0 ? scene / tween : 0.0);
        }
        const double idle = at("TouchIdle"), move = at("TouchMove");
        if (idle > 0.0 && move > 0.0)
            std::printf("busiest scene: touch-move frame %.2f us, idle frame %.2f us: %.2f x, %.1f allocations a move\n",
                        move, idle, move / idle, counter("TouchMove", "allocs"));
        const double treeIdle = at("TreeIdle"), treeMove = at("TreeMove");
        if (treeIdle > 0.0 && treeMove > 0.0)
            std::printf("engine tree:   touch-move frame %.2f us, idle frame %.2f us: %.2f x, %.1f allocations a move\n",
                        treeMove, treeIdle, treeMove / treeIdle, counter("TreeMove", "allocs"));
        for (int n : {1000, 10000, 100000}) {
            if (const double t = at("Teardown/" + std::to_string(n)); t > 0.0)
                std::printf("release %6d sprites: %9.1f us (%5.1f ns a sprite)\n", n, t, t * 1000.0 / n);
        }
    }
};

int main(int argc, char** argv)
{
    Summary reporter;
    return bench::runBenchmarks(argc, argv, 5, reporter);
}
