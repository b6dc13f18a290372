/*
 * Carries out one command line: reads the script or play, sets up the engine, launches the game,
 * drives it, and turns what happened into an exit status. Scene changes, Java calls and sounds go
 * through stamp, which prints them and hands the same line to a single observer, such as the watch
 * that judges a play. prepareEngine has to run before launchGame, since it opens the store and
 * installs those printers. Events and verdicts go to standard output, complaints to standard
 * error.
 */
#include "app/Program.h"

#include <cerrno>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <vector>

#include "app/Echo.h"
#include "app/GameLaunch.h"
#include "app/Monkey.h"
#include "app/MonkeyFrom.h"
#include "app/Play.h"
#include "app/Playback.h"
#include "app/RunChecks.h"
#include "game/Navigation.h"
#include "game/SceneRegistry.h"
#include "harness/Harness.h"
#include "platform/Director.h"
#include "platform/Log.h"
#include "platform/Pictures.h"
#include "platform/Random.h"
#include "platform/Store.h"

#ifdef QUELLORY_DESKTOP
#include "desktop/Snapshot.h"
#include "desktop/WindowHost.h"
#endif

namespace app {

namespace {
namespace fs = std::filesystem;

// Holds one observer at a time: setting another replaces it, and an empty function takes it off.
// It hears the lines even while printingEvents is false.
std::function<void(const std::string&)> outputObserver;
bool printingEvents = true;  // the monkey from every step of a play hears the lines but shows only its own

std::string stamped(const std::string& what)
{
    char time[24];
    // The time is the Director's, padded to eight places so the lines align: 12.5 gives "[
    // 12.500] ".
    std::snprintf(time, sizeof time, "[%8.3f] ", pf::Director::get().getTime());
    return time + what;
}

void stamp(const std::string& what)
{
    const std::string line = stamped(what);
    if (printingEvents) {
        std::printf("%s\n", line.c_str());
        // Flushed line by line, so the events up to a crash still reach a pipe or a file.
        std::fflush(stdout);
    }
    if (outputObserver) outputObserver(line);
}

void complain(const std::string& what) { std::fprintf(stderr, "quellory: %s\n", what.c_str()); }

} // namespace

void observeOutput(std::function<void(const std::string&)> observer) { outputObserver = std::move(observer); }

void printEvent(const std::string& what) { stamp(what); }

void printCallsAndSounds(std::function<void(const pf::JavaCall&)> alsoTell)
{
    constexpr std::size_t kRecentJavaCalls = 64;
    pf::JavaBridge::acceptAll([alsoTell = std::move(alsoTell)](const pf::JavaCall& c) {
        // The listener hears of the call before its line is printed, so a check has already taken
        // it in when the observer sees the line.
        if (alsoTell) alsoTell(c);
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

// `out` changes only on success; each failure has been told on standard error by the time false
// comes back.
bool readText(const std::string& path, std::string& out)
{
    std::error_code ec;
    if (fs::is_directory(path, ec)) {
        complain("script " + harness::printable(path) + " is a folder, not a file");
        return false;
    }
    const auto tooLarge = [&] {
        complain("script " + harness::printable(path) + " is larger than " +
                 std::to_string(harness::kMaxScriptBytes >> 20) + " MB");
        return false;
    };
    // Only a regular file has a size to ask for beforehand. When the size cannot be read, the loop
    // below still enforces the limit.
    if (fs::is_regular_file(path, ec))
        if (const auto size = fs::file_size(path, ec); !ec && size > harness::kMaxScriptBytes) return tooLarge();
    std::ifstream in(path, std::ios::binary);
    std::string text;
    // Read in pieces up to the limit: a script may be a pipe or a device that never ends.
    char piece[1 << 16];
    while (in && text.size() <= harness::kMaxScriptBytes) {
        in.read(piece, sizeof piece);
        // The last read usually comes up short and fails the stream, yet its bytes count, so they
        // are appended before the loop tests the stream again. The text can pass the limit by less
        // than one piece.
        text.append(piece, static_cast<std::size_t>(in.gcount()));
    }
    // Stopping within the limit without reaching the end means the file did not open or a read
    // failed.
    if (!in.eof() && text.size() <= harness::kMaxScriptBytes) {
        complain("cannot read script " + harness::printable(path));
        return false;
    }
    if (text.size() > harness::kMaxScriptBytes) return tooLarge();
    out = std::move(text);
    return true;
}

bool readScript(const std::string& path, std::vector<harness::ScriptStep>& steps)
{
    std::string text, error;
    if (!readText(path, text)) return false;
    if (!harness::parseScript(text, steps, error)) {
        complain(harness::printable(path) + ": " + error);
        return false;
    }
    return true;
}

// The factory of --start, or null; an unknown name lists the known ones.
bool startScene(const std::string& name, nav::SceneFactory& out)
{
    // Null with a true result means no scene was asked for, and the game begins at its own start.
    out = nullptr;
    if (name.empty()) return true;
    // The scenes are installed before the lookup, which goes by registered name.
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

// The run's values written one last time: a run that could not save them fails.
int savedStore(int status)
{
    pf::Store& store = pf::Store::get();
    // With no path there is no file to write, and the status passes through. A failed flush turns
    // kOk into kFailed but leaves another status as it is, so the first reason for failing is
    // kept.
    if (store.path().empty() || store.flush()) return status;
    return status == kOk ? kFailed : status;
}

// An --assets that is no folder is said once; the run goes on with placeholders.
void checkArtFolder(const std::string& folder)
{
    if (folder.empty()) return;
    std::error_code ec;
    const fs::file_status st = fs::status(folder, ec);
    const std::string shown = "--assets " + harness::printable(folder);
    // The order matters: a loop of links and a missing name can both come with an error code, so
    // they are picked out before the general "cannot be read". Links are followed, so a link to a
    // folder passes.
    if (ec && ec.value() == ELOOP)
        complain(shown + " is a loop of links; no art is read");
    else if (st.type() == fs::file_type::not_found)
        complain(shown + " names nothing; no art is read");
    else if (ec)
        complain(shown + " cannot be read (" + ec.message() + "); no art is read");
    else if (st.type() != fs::file_type::directory)
        complain(shown + " is a file, not a folder; no art is read");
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
    // Read after the launch, so a name the game gave its view becomes the title. Without a view or
    // a name the default title stays.
    if (const pf::View* v = pf::Director::get().getOpenGLView(); v && !v->getName().empty()) w.title = v->getName();
    w.hooks = {gameEnteredBackground, gameEntersForeground};
    // The hook refers to the local playback, which therefore has to live until desktop::runWindow
    // returns.
    w.beforeTick = [&playback] { return playback.nextFrame(); };
    std::string error;
    if (!desktop::runWindow(w, error)) {
        complain("cannot open a window (" + error + "); try --headless");
        return kNoWindow;
    }
    if (pf::Director::get().hasEnded()) stamp("end");
    // The store is still flushed when the snapshot fails, so a missing picture does not cost the
    // person the saved game.
    if (!o.snapshot.empty() && !writeSnapshot(o.snapshot, o.caption)) return savedStore(kFailed);
    return savedStore(kOk);
}
#endif
} // namespace

std::string defaultArtFolder(const char* argv0)
{
    std::error_code ec;
    // The link names the running executable whatever the working directory is: /opt/q/quellory
    // leads to /opt/q/art. Where it cannot be read, argv0 is taken relative to the working
    // directory. An empty result means no art folder was found.
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec) exe = fs::absolute(argv0 ? argv0 : "", ec);
    if (const fs::path beside = exe.parent_path() / "art"; fs::is_directory(beside, ec)) return beside.string();
#ifdef QUELLORY_SOURCE_ART
    if (fs::is_directory(QUELLORY_SOURCE_ART, ec)) return QUELLORY_SOURCE_ART;
#endif
    return {};
}

namespace {
// Everything a run sets up on a fresh engine before the launch: log, date,
// art, store, the printers and the scene line. False on a store that is no
// file. The monkey calls it again when the game ends and starts over.
bool prepareEngine(const Options& o, const char* argv0, bool window, StuckDetector* detector)
{
    if (o.verbose) pf::Log::setSink([](const std::string& line) { std::fprintf(stderr, "log: %s\n", line.c_str()); });
    pf::Clock::setSource({});  // the real date, as on a phone
    // Headless runs, snapshots and the window all take picture sizes from the same art.
    pf::Pictures::setAssetRoot(o.assets.empty() ? defaultArtFolder(argv0) : o.assets);
    // A headless run without --store opens no file, so it neither reads nor changes a person's
    // saved game. A window opens the default path when none is given.
    if (!o.store.empty() || window) {
        pf::Store& store = pf::Store::get();
        store.setReporter([](const std::string& line) { complain(harness::printable(line)); });
        const pf::Store::LoadResult r = store.open(o.store.empty() ? pf::Store::defaultPath("quellory") : o.store);
        // Said without --verbose: a person must know when the saved game is not what it was.
        if (!store.problem().empty()) complain(harness::printable(store.problem()));
        // Only a path that is no file stops the run; after any other problem it goes on, once the
        // problem is told.
        if (r == pf::Store::LoadResult::NotAFile) return false;
    }
    // The Java part writes its package path before the native part starts.
    if (pf::Store::get().getString("PackageNameCocos").empty())
        pf::Store::get().setString("PackageNameCocos", "com/quellory/care");
    // The checks start afresh with each game, before any observer can report to them.
    runChecks().reset();
    // `detector` may be null, when nobody looks for stuck steps. Both observers keep the bare
    // pointer, so it must stay valid as long as calls and scene changes can arrive.
    printCallsAndSounds([detector](const pf::JavaCall& c) {
        if (detector) detector->javaCall(c);
        runChecks().javaCall(c);
    });
    pf::Director::get().setSceneObserver([detector](pf::Scene*) {
        if (detector) detector->sceneChanged(pf::Director::get().getTime());
        const std::string name = harness::Harness::nameOf(pf::Director::get().getRunningScene());
        runChecks().sceneChanged(name);
        stamp("scene " + name);
    });
    return true;
}

// A run check failed: said once among the events and once on standard error.
void reportCheck()
{
    stamp("check: " + runChecks().failure());
    complain(runChecks().failure());
}

// The events written as a script, line by line as they are sent, so even a
// crash leaves a script that replays the run up to it.
class Recorder {
public:
    // An empty path means no record: begin, write and finish then do nothing and count as
    // successful.
    explicit Recorder(std::string path) : path_(std::move(path)) {}
    bool begin(const Options& o, long fromEvent)
    {
        if (path_.empty()) return true;
        // Closing a stream that is not open, as on the first call, sets its fail bit, and clear
        // removes it. Each game truncates the file, so the record holds the latest game alone and
        // replays from that game's launch.
        out_.close();
        out_.clear();
        out_.open(path_, std::ios::trunc);
        if (!out_) return false;
        // The start has to be the first line, the only place parsePlay looks for it.
        if (!o.start.empty()) out_ << "# start: " << o.start << '\n';
        out_ << "# monkey seed " << *o.monkey << ", events from " << fromEvent << '\n';
        out_.flush();
        return static_cast<bool>(out_);
    }
    void write(const harness::ScriptStep& s)
    {
        // After one failure nothing more is written, which also keeps the complaint to a single
        // time.
        if (path_.empty() || failed_) return;
        // Zeroed first, so that fail() does not report an older error as the reason; if it stays 0
        // the message says "write error".
        errno = 0;
        out_ << harness::formatStep(s) << '\n';
        out_.flush();
        if (!out_) fail();
    }
    // False, said once, when some of the record could not be written.
    bool finish()
    {
        if (path_.empty()) return true;
        if (!failed_) {
            errno = 0;
            // Closing can itself fail, so it is checked like a write. Call finish once: a second
            // close would set the fail bit and turn a complete record into a failed one.
            out_.close();
            if (out_.fail()) fail();
        }
        return !failed_;
    }
    const std::string& path() const { return path_; }

private:
    void fail()
    {
        failed_ = true;
        const std::string why = errno != 0 ? std::strerror(errno) : "write error";
        complain("the record " + harness::printable(path_) + " could not be written in full (" + why +
                 "); it does not replay this run");
    }
    std::string path_;
    std::ofstream out_;
    bool failed_ = false;
};

// Plays game after game until o.events events are sent. The harness comes as an optional by
// reference because each new game needs a fresh one in its place. The monkey is built once,
// outside the loop, so it carries its state from game to game.
int runMonkey(const Options& o, const char* argv0, std::optional<harness::Harness>& h, nav::SceneFactory first)
{
    StuckDetector detector;
    Monkey monkey(*o.monkey);
    Recorder record(o.record);
    const std::string where = o.start.empty() ? "the start" : o.start;
    const auto say = [&](const std::string& what) { stamp("monkey: " + what); };
    const auto tellReplay = [&] {
        complain("replay: quellory --headless" + (o.start.empty() ? std::string() : " --start " + o.start) +
                 " --script " + record.path());
    };
    long begun = 0;  // the event the current game began at
    long next = 0;
    bool unsaved = false;  // a game's values that could not be written
    for (;;) {
        // The record is opened first, so a path that cannot be written ends the run before the
        // engine is prepared.
        if (!record.begin(o, begun)) {
            complain("cannot write " + harness::printable(record.path()));
            return kBadInput;
        }
        if (!prepareEngine(o, argv0, false, &detector)) return kBadInput;
        launchGame(first);
        const MonkeyOutcome out = sendEvents(*h, monkey, detector, next, o.events,
                                             [&](long, const harness::ScriptStep& s) { record.write(s); });
        // `next` counts over all games. If the first game ends after 500 events, next is 500, the
        // last event sent is 499, and the second record says "events from 500".
        next += out.sent;
        // Tested before `stuck`, so a run that is both is reported as a failed check.
        if (runChecks().failed()) {
            reportCheck();
            if (!record.path().empty()) tellReplay();
            return kFailed;
        }
        if (out.stuck) {
            const std::string scene = h->sceneName();
            char span[160];
            std::snprintf(span, sizeof span, "for %.0f s of steady input, events %ld to %ld", h->now() - detector.lastProgressTime(),
                          detector.lastProgressEvent(), next - 1);
            const std::string line = "stuck step in " + scene +
                                     ": no spoken text, pop-up or scene change " + span + " (seed " +
                                     std::to_string(*o.monkey) + ", from " + where + ")";
            say(line);
            complain(line);
            if (!record.path().empty())
                tellReplay();
            else
                complain("run it again with --record FILE for a script that replays it");
            // A picture of the stuck scene, when one was asked for.
            if (!o.snapshot.empty()) writeSnapshot(o.snapshot, o.caption);
            record.finish();
            return savedStore(kFailed);
        }
        // Another game begins only if this one ended with events still to send.
        if (next >= o.events || !out.ended) break;
        stamp("end");
        say("the game ended at event " + std::to_string(next - 1) + "; starting again");
        begun = next;
        // The next game opens the store again: this one's values go first.
        if (savedStore(kOk) != kOk) unsaved = true;
        nav::resetGlobals();
        // The old harness is gone before the new one is built, so the two never exist together.
        h.reset();
        h.emplace();
    }
    say(std::to_string(next) + " events sent (seed " + std::to_string(*o.monkey) + ", from " + where +
        "), no stuck step");
    // finish() stands first so that it runs, and tells of a broken record, even when `unsaved` is
    // already set.
    int status = record.finish() && !unsaved ? kOk : kFailed;
    if (!o.snapshot.empty() && !writeSnapshot(o.snapshot, o.caption)) status = kFailed;
    return savedStore(status);
}
} // namespace

int runProgram(const Options& o, const char* argv0)
{
    if (o.listScenes) {
        installGameScenes();
        for (const std::string& name : nav::registeredScenes()) std::printf("%s\n", name.c_str());
        return kOk;
    }
    // Built at once; it is optional only so that runMonkey can replace it between games.
    std::optional<harness::Harness> h(std::in_place);
#ifdef QUELLORY_DESKTOP
    const bool window = !o.headless;
#else
    const bool window = false;
    if (!o.headless) complain("built without a window (no SDL2); running headless");
#endif
    std::vector<harness::ScriptStep> steps;
    if (!o.script.empty() && !readScript(o.script, steps)) return kBadInput;
    Play play;
    std::string playText;
    // One play file is read at most: --echo goes before --from, and --from before --play.
    const std::string& playFile = !o.echo.empty() ? o.echo : !o.from.empty() ? o.from : o.play;
    if (!playFile.empty()) {
        std::string error;
        if (!readText(playFile, playText)) return kBadInput;
        const PlayRead r = parsePlay(playText, play, error);
        // For --from, a play without expects is bad input, as the monkey starts at one of them.
        // For --play and --echo it is a failed play, told as a FAIL line on standard output.
        if (r == PlayRead::BadScript || (r == PlayRead::BadPlay && !o.from.empty())) {
            complain(harness::printable(playFile) + ": " + error);
            return kBadInput;
        }
        if (r == PlayRead::BadPlay) {
            std::printf("FAIL: %s: %s\n", harness::printable(playFile).c_str(), harness::printable(error).c_str());
            return kFailed;
        }
        // A play's steps replace those of --script. With --from they stay in `play`, which
        // runMonkeyFrom receives whole.
        if (o.from.empty()) steps = play.steps;
    }
    nav::SceneFactory first = nullptr;
    // With a play file, its own start line decides and --start is not looked at.
    if (!startScene(playFile.empty() ? o.start : play.start, first)) return kBadInput;
    checkArtFolder(o.assets);
    if (!o.echo.empty()) {
        if (!prepareEngine(o, argv0, false, nullptr)) return kBadInput;
        return runEcho(o, play, playText, first, argv0);
    }
    if (o.monkey && !o.from.empty()) {
        const int expects = static_cast<int>(play.expects.size());
        // A missing value counts as 0 and passes. With 5 expects, --at 3-7 gives 7 and is refused.
        if (const int beyond = std::max(o.at.value_or(0), o.atLast.value_or(0)); beyond > expects) {
            complain("--at takes one of the " + std::to_string(expects) + " expects of " + harness::printable(o.from) +
                     " (1 to " + std::to_string(expects) + "), not " + std::to_string(beyond));
            return kBadInput;
        }
        ProgramHooks hooks;
        hooks.prepare = [&](StuckDetector* d) { return prepareEngine(o, argv0, false, d); };
        hooks.launch = [first] { launchGame(first); };
        // Printed directly and not through stamp, so the monkey's own lines show while event
        // printing is off, and the observer does not hear them.
        hooks.say = [](const std::string& what) {
            std::printf("%s\n", stamped("monkey: " + what).c_str());
            std::fflush(stdout);
        };
        hooks.complain = complain;
        hooks.printEvents = [](bool on) { printingEvents = on; };
        hooks.reportCheck = reportCheck;
        return runMonkeyFrom(o, play, *h, hooks);
    }
    if (o.monkey) return runMonkey(o, argv0, h, first);
    if (!prepareEngine(o, argv0, window, nullptr)) return kBadInput;
#ifdef QUELLORY_DESKTOP
    if (window) return runWindow(o, std::move(steps), first);
#endif
    std::optional<PlayWatch> watch;
    if (!o.play.empty()) {
        watch.emplace(play);
        // Installed before the launch, so the lines of the first scene are judged too.
        observeOutput([&watch](const std::string& line) { watch->line(line); });
    }
    launchGame(first);

    // Worked out before `steps` is moved away. A script file without steps still counts as
    // scripted; a play without steps does not and gets the default 10 seconds.
    const bool scripted = !steps.empty() || !o.script.empty();
    // --seconds 5 gives a limit of 5 and no early end. A script without it may run to kMaxSeconds
    // but ends once it has settled.
    Playback playback(std::move(steps), o.seconds ? *o.seconds : scripted ? kMaxSeconds : kDefaultSeconds,
                      scripted && !o.seconds);
    pf::Director& d = pf::Director::get();
    // nextFrame queues the input that the following tick plays, so the two must stay in this
    // order. An ended game is noticed before more input is queued.
    while (!d.hasEnded() && playback.nextFrame()) {
        d.tick();
        if (!runChecks().afterFrame(d.getRunningScene())) break;
    }
    int status = kOk;
    // A failed check outranks the rest. A game that ended by itself is no cut, even with script
    // steps left, so hasEnded is tested before cutAt.
    if (runChecks().failed()) {
        reportCheck();
        if (watch) std::printf("FAIL: %s: %s\n", harness::printable(o.play).c_str(), runChecks().failure().c_str());
        status = kFailed;
    } else if (d.hasEnded()) {
        stamp("end");
    } else if (playback.cutAt()) {
        complain(describeCut(playback, o));
        status = kFailed;
    }
    // Written before the verdict, so a play's lines can also match the "snapshot" line, as they
    // can the "end" line above.
    if (!o.snapshot.empty() && !writeSnapshot(o.snapshot, o.caption)) return savedStore(kFailed);
    // The verdict is asked only of a run that came through; one that failed above has already
    // given its reason.
    if (watch && status == kOk) {
        const std::string name = harness::printable(o.play);
        if (const std::string v = watch->verdict(); !v.empty()) {
            std::printf("FAIL: %s: %s\n", name.c_str(), v.c_str());
            status = kFailed;
        } else {
            std::printf("%s: %zu expectations met\n", name.c_str(), play.expects.size());
        }
    }
    observeOutput({});
    return savedStore(status);
}

} // namespace app
