// The echo check's cost: an accept play run alone against its echo check on
// one core (every variant forked from the play's own run), and the run
// checks' frame against the frame itself on the scene with the most nodes.
// Each run goes in a child process, as the program runs it. The closing
// summary gives medians over the repetitions (three unless
// --benchmark_repetitions says otherwise).
#include <benchmark/benchmark.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/Echo.h"
#include "app/Fork.h"
#include "app/GameLaunch.h"
#include "app/Options.h"
#include "app/Play.h"
#include "app/Program.h"
#include "app/RunChecks.h"
#include "bench/BusiestScene.h"
#include "bench/Run.h"
#include "game/GameApp.h"
#include "game/Navigation.h"
#include "game/SceneRegistry.h"
#include "harness/Harness.h"

namespace {

const char* const kPlays[] = {"tests/baby/plays/accept/WakeupView.play", "tests/rooms/plays/accept/KitchenCleaining.play"};

std::string path(const char* play) { return std::string(QUELLORY_SOURCE_DIR) + "/" + play; }

// The program with these arguments in a child, its output thrown away; its status.
int runChild(const std::vector<std::string>& args)
{
    const pid_t pid = app::forkFlushed();
    if (pid == 0) {
        app::redirect(1, "/dev/null");
        app::redirect(2, "/dev/null");
        std::vector<const char*> argv{"quellory"};
        for (const std::string& a : args) argv.push_back(a.c_str());
        app::Options o;
        std::string error;
        if (app::parseArgs(static_cast<int>(argv.size()), argv.data(), o, error) != app::Parsed::Run) ::_exit(99);
        ::_exit(app::runProgram(o, "quellory"));
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    return app::runStatusOf(status);
}

std::size_t variantsOf(const char* play)
{
    std::ifstream in(path(play));
    std::stringstream text;
    text << in.rdbuf();
    app::Play p;
    std::string error;
    app::parsePlay(text.str(), p, error);
    app::Options o;
    o.echo = play;
    app::EchoPlan plan;
    app::planEcho(p, text.str(), o, plan, error);
    return plan.variants.size();
}

void PlayAlone(benchmark::State& state)
{
    const std::string play = path(kPlays[state.range(0)]);
    for (auto _ : state)
        if (runChild({"--headless", "--play", play}) != 0) state.SkipWithError("the play fails");
    state.SetLabel(kPlays[state.range(0)]);
}

void EchoOneCore(benchmark::State& state)
{
    const std::string play = path(kPlays[state.range(0)]);
    for (auto _ : state)
        if (runChild({"--headless", "--echo", play, "--jobs", "1"}) > 1) state.SkipWithError("the echo check cannot run");
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(variantsOf(kPlays[state.range(0)])));
    state.SetLabel(kPlays[state.range(0)]);
}

// --- one frame, with and without the run checks

using bench::busiest;
using bench::startScene;

void Frame(benchmark::State& state)
{
    const bool checked = state.range(0) != 0;
    harness::Harness h;
    startScene(h, busiest().name);
    app::RunChecks checks;
    checks.sceneChanged(busiest().name);
    for (auto _ : state) {
        h.stepFrames(1);
        if (checked && !checks.afterFrame(h.scene())) state.SkipWithError(checks.failure().c_str());
    }
    state.SetLabel(busiest().label());
}

BENCHMARK(PlayAlone)->DenseRange(0, 1)->UseRealTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(EchoOneCore)->DenseRange(0, 1)->UseRealTime()->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(Frame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace

// After the usual table: each play alone against its echo check, and what the run checks add to a frame.
class Summary : public bench::SummaryReporter {
    void summary() override
    {
        for (int i = 0; i < 2; ++i) {
            const std::string arg = "/" + std::to_string(i);
            const double alone = at("PlayAlone" + arg), echo = at("EchoOneCore" + arg);
            if (alone <= 0.0 || echo <= 0.0) continue;
            const std::size_t n = variantsOf(kPlays[i]);
            std::printf("%s: alone %.0f ms; echo check on one core %.2f s, %zu variants, %.1f ms a variant (%.2f x the play)\n",
                        kPlays[i], alone, echo / 1000.0, n, echo / static_cast<double>(n), echo / static_cast<double>(n) / alone);
        }
        const double bare = at("Frame/0"), checked = at("Frame/1");
        if (bare > 0.0 && checked > 0.0)
            std::printf("a frame of %s: %.2f us, with the run checks %.2f us (+%.0f%%)\n", busiest().name.c_str(), bare,
                        checked, (checked / bare - 1.0) * 100.0);
    }
};

int main(int argc, char** argv)
{
    Summary reporter;
    return bench::runBenchmarks(argc, argv, 3, reporter);
}
