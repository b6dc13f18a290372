// quellory: the game program. Headless it runs the game on simulated time,
// replays a script of touches and prints one line per event (scene changes,
// calls to the Java part, sounds started), stamped with the simulated time,
// and can end with a snapshot of the screen. Without --headless it opens the
// game in a window and prints the same lines while a person plays.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "app/GameLaunch.h"
#include "harness/Harness.h"
#include "platform/Director.h"
#include "platform/Log.h"
#include "platform/Pictures.h"
#include "platform/Random.h"

#ifdef QUELLORY_DESKTOP
#include "desktop/Snapshot.h"
#include "desktop/WindowHost.h"
#endif

namespace {

struct Options {
    bool headless = false;
    double seconds = 10.0;
    std::string script;
    std::string store;
    std::string assets;
    std::string snapshot;
    bool caption = false;  // the snapshot shows the caption of the last spoken text, as the window does
    bool verbose = false;
};

void usage()
{
    std::fprintf(stderr,
                 "usage: quellory [--headless] [--seconds N] [--script FILE] [--store FILE] [--assets DIR]\n"
                 "                [--snapshot FILE.png [--caption]] [--verbose]\n");
}

bool parseArgs(int argc, char** argv, Options& o)
{
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= argc) return false;
            out = argv[++i];
            return true;
        };
        std::string v;
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--verbose") {
            o.verbose = true;
        } else if (a == "--caption") {
            o.caption = true;
        } else if (a == "--seconds") {
            if (!value(v)) return false;
            char* end = nullptr;
            o.seconds = std::strtod(v.c_str(), &end);
            if (*end != '\0' || o.seconds < 0) return false;
        } else if (a == "--script") {
            if (!value(o.script)) return false;
        } else if (a == "--store") {
            if (!value(o.store)) return false;
        } else if (a == "--assets") {
            if (!value(o.assets)) return false;
        } else if (a == "--snapshot") {
            if (!value(o.snapshot)) return false;
        } else {
            return false;
        }
    }
    return true;
}

void stamp(const std::string& what)
{
    std::printf("[%8.3f] %s\n", pf::Director::get().getTime(), what.c_str());
    std::fflush(stdout);
}


// The Java part's stand-in: every method exists and each call is printed.
void standInJavaPart()
{
    pf::JavaBridge::acceptAll([](const pf::JavaCall& c) {
        std::string line = "java ";
        line += c.name;
        if (c.argument) {
            line += " \"";
            line += *c.argument;
            line += '"';
        }
        stamp(line);
    });
    pf::Audio::get().setObserver([](const pf::AudioCall& c) {
        if (c.op == pf::AudioCall::Op::PlayMusic) stamp("music " + c.file + (c.loop ? " (loop)" : ""));
        if (c.op == pf::AudioCall::Op::PlayEffect) stamp("sound " + c.file + (c.loop ? " (loop)" : ""));
    });
}

// The folder "assets" beside the program, when there is one.
std::string assetsBesideProgram(const char* argv0)
{
    std::error_code ec;
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) exe = std::filesystem::absolute(argv0, ec);
    const std::filesystem::path dir = exe.parent_path() / "assets";
    return std::filesystem::is_directory(dir, ec) ? dir.string() : std::string();
}

#ifdef QUELLORY_DESKTOP
int runWindow()
{
    // A person plays: the draws differ from game to game, as on a phone.
    pf::Random::seed(static_cast<std::uint32_t>(std::time(nullptr)));
    launchGame();
    desktop::WindowOptions w;
    if (const pf::View* v = pf::Director::get().getOpenGLView(); v && !v->getName().empty()) w.title = v->getName();
    w.hooks = {gameEnteredBackground, gameEntersForeground};
    std::string error;
    if (!desktop::runWindow(w, error)) {
        std::fprintf(stderr, "quellory: cannot open a window (%s); try --headless\n", error.c_str());
        return 3;
    }
    if (pf::Director::get().hasEnded()) stamp("end");
    return 0;
}
#endif

int run(const Options& o, const char* argv0)
{
    harness::Harness h;
    if (o.verbose) pf::Log::setSink([](const std::string& line) { std::fprintf(stderr, "log: %s\n", line.c_str()); });
    pf::Clock::setSource({});  // the real date, as on a phone
#ifdef QUELLORY_DESKTOP
    const bool window = !o.headless;
#else
    const bool window = false;
#endif
    const bool drawn = window || !o.snapshot.empty();
    if (!o.assets.empty())
        pf::Pictures::setAssetRoot(o.assets);
    else if (drawn)
        pf::Pictures::setAssetRoot(assetsBesideProgram(argv0));
    if (!o.store.empty())
        pf::Store::get().open(o.store);
    else if (window)
        pf::Store::get().open(pf::Store::defaultPath("quellory"));
    // The Java part writes its package path before the native part starts.
    if (pf::Store::get().getString("PackageNameCocos").empty())
        pf::Store::get().setString("PackageNameCocos", "com/quellory/care");

    std::vector<harness::ScriptStep> steps;
    if (!o.script.empty()) {
        std::ifstream in(o.script);
        if (!in) {
            std::fprintf(stderr, "quellory: cannot read script %s\n", o.script.c_str());
            return 2;
        }
        std::stringstream text;
        text << in.rdbuf();
        std::string error;
        if (!harness::parseScript(text.str(), steps, error)) {
            std::fprintf(stderr, "quellory: %s: %s\n", o.script.c_str(), error.c_str());
            return 2;
        }
    }

    standInJavaPart();
    pf::Director::get().setSceneObserver([&h](pf::Scene*) { stamp("scene " + h.sceneName()); });
#ifdef QUELLORY_DESKTOP
    if (window) return runWindow();
#endif
    launchGame();

    pf::Director& d = pf::Director::get();
    for (const harness::ScriptStep& s : steps) {
        if (d.getTime() >= o.seconds || d.hasEnded()) break;
        harness::runStep(h, s);
    }
    while (d.getTime() + 1e-9 < o.seconds && !d.hasEnded()) h.stepFrames(1);
    if (d.hasEnded()) stamp("end");
    if (!o.snapshot.empty()) {
#ifdef QUELLORY_DESKTOP
        std::string error;
        if (!desktop::writeSnapshot(o.snapshot, error, {.caption = o.caption})) {
            std::fprintf(stderr, "quellory: %s\n", error.c_str());
            return 1;
        }
        stamp("snapshot " + o.snapshot);
#else
        std::fprintf(stderr, "quellory: snapshots need the desktop build (SDL2)\n");
        return 2;
#endif
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    Options o;
    if (!parseArgs(argc, argv, o)) {
        usage();
        return 2;
    }
#ifndef QUELLORY_DESKTOP
    if (!o.headless) {
        std::fprintf(stderr, "quellory: built without a window (no SDL2); running headless\n");
    }
#endif
    return run(o, argv[0]);
}
