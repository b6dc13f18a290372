#include "app/Program.h"

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "app/GameLaunch.h"
#include "app/Playback.h"
#include "harness/Harness.h"
#include "platform/Director.h"
#include "platform/Log.h"
#include "platform/Pictures.h"
#include "platform/Random.h"
#include "shell/SceneRegistry.h"

#ifdef QUELLORY_DESKTOP
#include "desktop/Snapshot.h"
#include "desktop/WindowHost.h"
#endif

namespace app {

namespace {
namespace fs = std::filesystem;

void stamp(const std::string& what)
{
    std::printf("[%8.3f] %s\n", pf::Director::get().getTime(), what.c_str());
    std::fflush(stdout);
}

void complain(const std::string& what) { std::fprintf(stderr, "quellory: %s\n", what.c_str()); }

} // namespace

void printCallsAndSounds()
{
    constexpr std::size_t kRecentJavaCalls = 64;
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
    // The window's caption reads the last spoken text from the recent calls.
    pf::JavaBridge::setRecordLimit(kRecentJavaCalls);
    pf::Audio::get().setRecording(false);
}

namespace {

bool readScript(const std::string& path, std::vector<harness::ScriptStep>& steps)
{
    std::error_code ec;
    if (fs::is_directory(path, ec)) {
        complain("script " + harness::printable(path) + " is a folder, not a file");
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    if (in) text << in.rdbuf();
    if (!in || in.bad()) {
        complain("cannot read script " + harness::printable(path));
        return false;
    }
    std::string error;
    if (!harness::parseScript(text.str(), steps, error)) {
        complain(harness::printable(path) + ": " + error);
        return false;
    }
    return true;
}

// The factory of --start, or null; an unknown name lists the known ones.
bool startScene(const std::string& name, nav::SceneFactory& out)
{
    out = nullptr;
    if (name.empty()) return true;
    installGameScenes();
    out = nav::factoryOf(name);
    if (out) return true;
    std::string known;
    for (const std::string& n : nav::registeredScenes()) known += (known.empty() ? "" : ", ") + n;
    complain("no scene '" + harness::printable(name) + "' to start at; the scenes are: " + known);
    return false;
}

std::string describeCut(const Playback& p, const Options& o)
{
    const harness::ScriptStep* s = p.cutAt();
    std::string where = s ? "line " + std::to_string(s->line) + " (" + harness::formatStep(*s) + ")" : "its end";
    char limit[32];
    std::snprintf(limit, sizeof limit, "%g", p.limit().value_or(0.0));
    if (o.seconds) return std::string("--seconds ") + limit + " ended the run before the script's " + where;
    return std::string("the run reached its bound of ") + limit + " simulated seconds before the script's " + where;
}

bool writeSnapshot(const std::string& file, bool caption)
{
#ifdef QUELLORY_DESKTOP
    std::string error;
    if (!desktop::writeSnapshot(file, error, {.caption = caption})) {
        complain(error);
        return false;
    }
    stamp("snapshot " + file);
    return true;
#else
    (void)file;
    (void)caption;
    complain("snapshots need the desktop build (SDL2)");
    return false;
#endif
}

#ifdef QUELLORY_DESKTOP
int runWindow(const Options& o, std::vector<harness::ScriptStep> steps, nav::SceneFactory first)
{
    // A person plays: the draws differ from game to game, as on a phone.
    pf::Random::seed(static_cast<std::uint32_t>(std::time(nullptr)));
    launchGame(first);
    // A script plays as in a headless run, then the person goes on, unless --seconds ends the run.
    Playback playback(std::move(steps), o.seconds, false);
    desktop::WindowOptions w;
    if (const pf::View* v = pf::Director::get().getOpenGLView(); v && !v->getName().empty()) w.title = v->getName();
    w.hooks = {gameEnteredBackground, gameEntersForeground};
    w.beforeTick = [&playback] { return playback.nextFrame(); };
    std::string error;
    if (!desktop::runWindow(w, error)) {
        complain("cannot open a window (" + error + "); try --headless");
        return kNoWindow;
    }
    if (pf::Director::get().hasEnded()) stamp("end");
    if (!o.snapshot.empty() && !writeSnapshot(o.snapshot, o.caption)) return kFailed;
    return kOk;
}
#endif
} // namespace

std::string defaultArtFolder(const char* argv0)
{
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec) exe = fs::absolute(argv0 ? argv0 : "", ec);
    if (const fs::path beside = exe.parent_path() / "art"; fs::is_directory(beside, ec)) return beside.string();
#ifdef QUELLORY_SOURCE_ART
    if (fs::is_directory(QUELLORY_SOURCE_ART, ec)) return QUELLORY_SOURCE_ART;
#endif
    return {};
}

int runProgram(const Options& o, const char* argv0)
{
    harness::Harness h;
    if (o.verbose) pf::Log::setSink([](const std::string& line) { std::fprintf(stderr, "log: %s\n", line.c_str()); });
    pf::Clock::setSource({});  // the real date, as on a phone
#ifdef QUELLORY_DESKTOP
    const bool window = !o.headless;
#else
    const bool window = false;
    if (!o.headless) complain("built without a window (no SDL2); running headless");
#endif
    // Headless runs, snapshots and the window all take picture sizes from the same art.
    pf::Pictures::setAssetRoot(o.assets.empty() ? defaultArtFolder(argv0) : o.assets);
    if (!o.store.empty() || window) {
        pf::Store& store = pf::Store::get();
        const pf::Store::LoadResult r = store.open(o.store.empty() ? pf::Store::defaultPath("quellory") : o.store);
        // Said without --verbose: a person must know when the saved game is not what it was.
        if (!store.problem().empty()) complain(harness::printable(store.problem()));
        if (r == pf::Store::LoadResult::NotAFile) return kBadInput;
    }
    // The Java part writes its package path before the native part starts.
    if (pf::Store::get().getString("PackageNameCocos").empty())
        pf::Store::get().setString("PackageNameCocos", "com/quellory/care");

    std::vector<harness::ScriptStep> steps;
    if (!o.script.empty() && !readScript(o.script, steps)) return kBadInput;
    nav::SceneFactory first = nullptr;
    if (!startScene(o.start, first)) return kBadInput;

    printCallsAndSounds();
    pf::Director::get().setSceneObserver([&h](pf::Scene*) { stamp("scene " + h.sceneName()); });
#ifdef QUELLORY_DESKTOP
    if (window) return runWindow(o, std::move(steps), first);
#endif
    launchGame(first);

    const bool scripted = !o.script.empty();
    Playback playback(std::move(steps), o.seconds ? *o.seconds : scripted ? kMaxSeconds : kDefaultSeconds,
                      scripted && !o.seconds);
    pf::Director& d = pf::Director::get();
    while (!d.hasEnded() && playback.nextFrame()) d.tick();
    int status = kOk;
    if (d.hasEnded()) {
        stamp("end");
    } else if (playback.cutAt()) {
        complain(describeCut(playback, o));
        status = kFailed;
    }
    if (!o.snapshot.empty() && !writeSnapshot(o.snapshot, o.caption)) return kFailed;
    return status;
}

} // namespace app
