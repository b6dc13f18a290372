// One frame of a busy scene against the same interpolations on a flat array.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "platform/Actions.h"
#include "platform/Director.h"
#include "platform/Ease.h"
#include "platform/Layer.h"
#include "platform/Sprite.h"

namespace {

constexpr int kSprites = 1000;

pf::Action* busyAction()
{
    // Long enough that no sequence ends while measuring.
    return pf::RepeatForever::create(pf::Sequence::create(
        pf::EaseBackOut::create(pf::MoveTo::create(2.0, {900, 500})), pf::ScaleTo::create(2.0, 1.5f),
        pf::FadeTo::create(2.0, 40), pf::EaseBackIn::create(pf::MoveTo::create(2.0, {100, 100}))));
}

void SceneTick(benchmark::State& state)
{
    pf::Director& d = pf::Director::get();
    d.reset();
    pf::Scene* scene = pf::Scene::create();
    pf::Layer* layer = pf::Layer::create();
    scene->addChild(layer);
    for (int i = 0; i < kSprites; ++i) {
        pf::Sprite* s = pf::Sprite::create();
        s->setPosition(static_cast<float>(i % 100) * 10.0f, static_cast<float>(i / 100) * 50.0f);
        layer->addChild(s);
        s->runAction(busyAction());
    }
    d.runWithScene(scene);
    for (auto _ : state) d.tick();
    d.reset();
}
BENCHMARK(SceneTick)->Unit(benchmark::kMicrosecond);

// The same work without a scene graph: eased position, then scale, then opacity per element.
void FlatArray(benchmark::State& state)
{
    struct Item {
        float x, y, fromX, fromY, scale, opacity;
        double elapsed;
    };
    std::vector<Item> items(kSprites);
    for (int i = 0; i < kSprites; ++i)
        items[i] = {static_cast<float>(i % 100) * 10.0f, static_cast<float>(i / 100) * 50.0f,
                    static_cast<float>(i % 100) * 10.0f, static_cast<float>(i / 100) * 50.0f, 1.0f, 255.0f, 0.0};
    const double dt = 1.0 / 60.0;
    for (auto _ : state) {
        for (Item& it : items) {
            it.elapsed += dt;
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
}
BENCHMARK(FlatArray)->Unit(benchmark::kMicrosecond);

} // namespace

// Prints the two times side by side with their ratio after the usual table.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs) times_[r.benchmark_name()] = r.GetAdjustedRealTime();
    }
    void Finalize() override
    {
        ConsoleReporter::Finalize();
        const auto scene = times_.find("SceneTick"), flat = times_.find("FlatArray");
        if (scene == times_.end() || flat == times_.end() || flat->second <= 0.0) return;
        const double frameShare = scene->second / 16667.0 * 100.0;  // microseconds of a 60 Hz frame
        std::printf("scene tick %.1f us, flat array %.1f us, ratio %.1f; a tick is %.2f%% of a frame\n",
                    scene->second, flat->second, scene->second / flat->second, frameShare);
    }

private:
    std::map<std::string, double> times_;
};

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
