/*
 * Runs a play once and forks the process at each frame where a repeated gesture is due, so a copy
 * carries on from the same state with a second finger. planEcho makes the variants, sorted by
 * start frame as the loop in runEcho needs them. During a run, Listener and the run checks supply
 * what goes into an EchoTally; a copy writes its tally to a file, the parent reads it back on
 * reaping, and judgeEcho compares it with the play's own. In a replay the roles swap: this process
 * plays the variant, the copy the play.
 */
#include "app/Echo.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <thread>

#include "app/Fork.h"
#include "app/GameLaunch.h"
#include "app/Program.h"
#include "app/RunChecks.h"
#include "platform/Director.h"

namespace app {

namespace {
namespace fs = std::filesystem;
using Kind = harness::ScriptStep::Kind;

bool isGesture(const harness::ScriptStep& s) { return s.kind == Kind::Tap || s.kind == Kind::Drag || s.kind == Kind::Rub; }

// "# echo: why" or "# echo 6,20: why" on the line before a gesture: the
// delays it leaves out (all when the list is empty).
struct Mark {
    int line = 0;  // the marked gesture's line
    std::vector<int> delays;
    bool covers(int delay) const
    {
        return delays.empty() || std::find(delays.begin(), delays.end(), delay) != delays.end();
    }
};

// A mark belongs to the line right after it, counted from 1, so a blank line or a second comment
// in between leaves it pointing at no gesture and planEcho refuses the play. False on the first
// malformed mark, with `error` naming its line.
bool readMarks(const std::string& text, std::vector<Mark>& marks, std::string& error)
{
    std::istringstream in(text);
    std::string line;
    for (int n = 1; std::getline(in, line); ++n) {
        // Without this, the lone '\r' of a CRLF file would pass below for a reason.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // "# echo:" or "# echo " and a delay; any other comment is only a comment.
        const bool mark = line.rfind("# echo:", 0) == 0 ||
                          (line.rfind("# echo ", 0) == 0 && line.size() > 7 && line[7] >= '0' && line[7] <= '9');
        if (!mark) continue;
        // For "# echo 6,20: why" the rest is " 6,20: why", the head " 6,20", and the delays are
        // read from "6,20"; for "# echo: why" the head is empty and so is the list.
        const std::string rest = line.substr(6);
        const auto colon = rest.find(':');
        Mark m{n + 1, {}};
        const std::string head = colon == std::string::npos ? rest : rest.substr(0, colon);
        const bool delaysOk = head.empty() || (head[0] == ' ' && parseDelays(head.substr(1), m.delays));
        const std::string why = colon == std::string::npos ? "" : rest.substr(colon + 1);
        if (colon == std::string::npos || !delaysOk || why.find_first_not_of(' ') == std::string::npos) {
            error = "line " + std::to_string(n) + ": '" + harness::printable(line) +
                    "' wants '# echo: why' or '# echo 6,20: why' (delays of 1 to " + std::to_string(kMaxEchoDelay) +
                    " frames)";
            return false;
        }
        marks.push_back(m);
    }
    return true;
}

// Whether a variant is in a sample of `percent`: the same variants for the same seed, whatever else is run.
bool sampled(const std::string& play, int line, int delay, std::uint32_t seed, int percent)
{
    std::uint64_t h = 1469598103934665603ull ^ seed;
    const std::string key = fs::path(play).filename().string() + ":" + std::to_string(line) + ":" + std::to_string(delay);
    for (unsigned char c : key) h = (h ^ c) * 1099511628211ull;
    h ^= h >> 29;
    h *= 0xbf58476d1ce4e5b9ull;
    h ^= h >> 32;
    // The residue is 0 to 99: 0 percent takes nothing, 100 takes everything, and with one seed a
    // larger sample contains the smaller one.
    return static_cast<int>(h % 100) < percent;
}

std::string playName(const Options& o) { return harness::printable(o.echo); }

// Makes `s` one word for a POSIX shell. Plain text stays as it is; the rest, the empty string
// included, goes into single quotes, and a quote inside closes, escapes and reopens them: it's
// becomes 'it'\''s'.
std::string quoteArg(const std::string& s)
{
    if (!s.empty() && s.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_-./,=+:") ==
                          std::string::npos)
        return s;
    std::string out = "'";
    for (char c : s) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

// --- what a run showed

// Hears the run's lines: the play's watch and the spoken lines.
class Listener {
public:
    Listener(const Play& play, EchoTally& tally) : watch_(play), tally_(tally) {}

    void line(const std::string& line)
    {
        watch_.line(line);
        hear(line);
    }
    std::string verdict() const { return watch_.verdict(); }
    // A never-line broken or a count-line exceeded: a crowded variant is judged on it.
    const std::string& doubled() const { return watch_.overrun(); }

private:
    // Counts a text that comes right after itself: A A A gives 2 repeats, A B A none. Other output
    // between two spoken lines does not break the pair, since last_ changes only on a spoken line.
    void hear(const std::string& line)
    {
        static const std::string kSpoken = "java PlayTextToSpeech \"";
        const auto at = line.find(kSpoken);
        if (at == std::string::npos) return;
        std::string text = line.substr(at + kSpoken.size());
        if (!text.empty() && text.back() == '"') text.pop_back();
        text = harness::printable(text);  // one line in the tally a copy hands over
        // spoken_ keeps a first, empty text from matching the empty last_ it starts with.
        if (spoken_ && text == last_) {
            EchoTally::Repeat& r = tally_.repeats[text];
            if (r.times++ == 0) r.firstAt = pf::Director::get().getTime();
        }
        last_ = text;
        spoken_ = true;
    }

    PlayWatch watch_;
    EchoTally& tally_;
    std::string last_;
    bool spoken_ = false;
};

bool writeFile(const std::string& path, const std::string& text)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    return static_cast<bool>(out);
}

std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The lines of a dead variant's standard error worth showing: the sanitizer's verdict first.
std::string whatItSaid(const std::string& err)
{
    std::istringstream in(err);
    std::string first, line;
    while (std::getline(in, line)) {
        const bool sanitizer = line.find("Sanitizer") != std::string::npos || line.find("runtime error") != std::string::npos;
        if (sanitizer) return harness::printable(line);
        if (first.empty() && !line.empty()) first = harness::printable(line);
    }
    return first;
}

struct Outcome {
    int status = -1;  // the copy's exit status, 128 + signal when killed
    std::optional<EchoTally> tally;
    std::string err;  // its standard error
};

// A copy has ended: its status, the tally it wrote and its standard error.
void collect(Outcome& out, int raw, const std::string& result, const std::string& err)
{
    out.status = runStatusOf(raw);
    EchoTally t;
    if (EchoTally::read(readFile(result), t)) out.tally = t;
    out.err = readFile(err);
}

// runEcho returns kOk in a copy whatever its tally says, so another status or an unreadable tally
// means the run itself broke off; only then is its standard error quoted. Status 139 reads as
// signal 11. Otherwise judgeEcho decides.
std::string variantFailure(const Outcome& out, const EchoTally& play, bool crowded)
{
    if (out.status != 0 || !out.tally) {
        std::string why = "the run ended with status " + std::to_string(out.status);
        if (out.status > 128) why = "the run was killed by signal " + std::to_string(out.status - 128);
        const std::string said = whatItSaid(out.err);
        return said.empty() ? why : why + ": " + said;
    }
    return judgeEcho(*out.tally, play, crowded);
}

} // namespace

// --- the plan

bool planEcho(const Play& play, const std::string& text, const Options& o, EchoPlan& plan, std::string& error)
{
    // runEcho may plan twice with the same object, so the old variants and counts must go.
    plan = {};
    std::vector<Mark> marks;
    if (!readMarks(text, marks, error)) return false;
    const auto gestureAt = [&](int line) {
        return std::any_of(play.steps.begin(), play.steps.end(),
                           [&](const harness::ScriptStep& s) { return s.line == line && isGesture(s); });
    };
    for (const Mark& m : marks) {
        if (!gestureAt(m.line)) {
            error = "line " + std::to_string(m.line - 1) + ": its '# echo' line stands before line " +
                    std::to_string(m.line) + ", which is no tap, drag or rub";
            return false;
        }
    }
    if (o.echoLine > 0 && !gestureAt(o.echoLine)) {
        error = "--line " + std::to_string(o.echoLine) + " holds no tap, drag or rub";
        return false;
    }
    // Each step's first and last frame.
    std::vector<std::pair<long, long>> span;
    // Spans are inclusive and counted from the launch: a wait of 30 frames and then a tap of 5
    // take 0 to 29 and 30 to 34.
    long frame = 0;
    for (const harness::ScriptStep& s : play.steps) {
        const long frames = harness::ScriptPlayer::framesOf(s);
        span.emplace_back(frame, frame + frames - 1);
        frame += frames;
    }
    // Inclusive overlap of [from, to] with any gesture. The repeated gesture itself cannot match,
    // since its last frame lies before `from` when the delay is at least 1.
    const auto crowds = [&](long from, long to) {
        for (std::size_t j = 0; j < play.steps.size(); ++j)
            if (isGesture(play.steps[j]) && span[j].first <= to && span[j].second >= from) return true;
        return false;
    };
    for (std::size_t i = 0; i < play.steps.size(); ++i) {
        const harness::ScriptStep& s = play.steps[i];
        if (!isGesture(s) || (o.echoLine > 0 && s.line != o.echoLine)) continue;
        ++plan.gestures;
        for (int d : o.delays) {
            const bool marked = std::any_of(marks.begin(), marks.end(), [&](const Mark& m) {
                return m.line == s.line && m.covers(d);
            });
            // A line asked for by --line runs even where it is marked.
            if (marked && o.echoLine == 0) {
                ++plan.marked;
                continue;
            }
            if (o.samplePercent && !sampled(o.echo, s.line, d, o.sampleSeed, *o.samplePercent)) {
                ++plan.unsampled;
                continue;
            }
            // The repeat takes as many frames as its gesture: a tap in frames 30 to 34 with delay
            // 6 is repeated in 40 to 44, crowded when another gesture holds, say, frame 42 and not
            // when the next starts at 45.
            const long start = span[i].second + d;
            const bool crowded = crowds(start, start + (span[i].second - span[i].first));
            plan.crowded += crowded;
            plan.variants.push_back({i, s.line, d, start, crowded});
        }
    }
    // runEcho looks only at the next variant and forks when its start frame equals the current
    // one, so one out of order would be missed and hold up those after it. Variants with the same
    // start keep the play's order.
    std::stable_sort(plan.variants.begin(), plan.variants.end(),
                     [](const EchoVariant& a, const EchoVariant& b) { return a.startFrame < b.startFrame; });
    return true;
}

// --- tallies

std::string EchoTally::write() const
{
    std::ostringstream out;
    using harness::printable;
    out << "check " << printable(check) << '\n' << "verdict " << printable(verdict) << '\n' << "doubled "
        << printable(doubled) << '\n' << "openings " << openings << '\n' << "interstitials " << interstitials
        << '\n' << "ended " << (ended ? 1 : 0) << '\n';
    char at[32];
    for (const auto& [text, r] : repeats) {
        std::snprintf(at, sizeof at, "%.6f", r.firstAt);
        out << "repeat " << r.times << ' ' << at << ' ' << text << '\n';
    }
    return out.str();
}

// Takes only what write gives: an unknown key, a bad repeat or any count of fields other than six
// fails, so the empty text of a missing file is no tally. Repeats are not counted among the six,
// as a run may have none.
bool EchoTally::read(const std::string& text, EchoTally& t)
{
    t = {};
    std::istringstream in(text);
    std::string line;
    int fields = 0;
    while (std::getline(in, line)) {
        const auto space = line.find(' ');
        const std::string key = line.substr(0, space), value = space == std::string::npos ? "" : line.substr(space + 1);
        if (key == "check") t.check = value, ++fields;
        else if (key == "verdict") t.verdict = value, ++fields;
        else if (key == "doubled") t.doubled = value, ++fields;
        else if (key == "openings") t.openings = std::atoi(value.c_str()), ++fields;
        else if (key == "interstitials") t.interstitials = std::atoi(value.c_str()), ++fields;
        else if (key == "ended") t.ended = value == "1", ++fields;
        else if (key == "repeat") {
            std::istringstream r(value);
            Repeat rep;
            std::string rest;
            if (!(r >> rep.times >> rep.firstAt)) return false;
            // Drops the one space after the time and keeps the text's own: "2 3.250000 Well done"
            // gives 2, 3.25 and "Well done".
            r.get();
            std::getline(r, rest);
            t.repeats[rest] = rep;
        } else {
            return false;
        }
    }
    return fields == 6;
}

// The first reason found is returned, a failed run check before all others. Counts fail only when
// above the play's; fewer openings or repeats pass here. A crowded variant skips the verdict and
// the ending, and is held to `doubled` and the counts.
std::string judgeEcho(const EchoTally& v, const EchoTally& p, bool crowded)
{
    if (!v.check.empty()) return v.check;
    if (!crowded && !v.verdict.empty()) return v.verdict;
    if (crowded && !v.doubled.empty()) return v.doubled;
    const auto more = [](int n, int base, const char* what) {
        return std::to_string(n) + " " + what + ", where the play's own run has " + std::to_string(base);
    };
    if (v.openings > p.openings) return more(v.openings, p.openings, "level-complete pop-ups opened");
    if (v.interstitials > p.interstitials) return more(v.interstitials, p.interstitials, "interstitials asked for");
    for (const auto& [text, r] : v.repeats) {
        const auto base = p.repeats.find(text);
        const int times = base == p.repeats.end() ? 0 : base->second.times;
        if (r.times <= times) continue;
        char at[48];
        std::snprintf(at, sizeof at, " (first at %.3f s)", r.firstAt);
        // The time is given only when the play has no such repeat: otherwise the first one may be
        // the play's own.
        return "\"" + text + "\" spoken twice in a row " + std::to_string(r.times) + " times, where the play's own run has " +
               std::to_string(times) + (times == 0 ? at : "");
    }
    if (p.ended && !v.ended && !crowded) return "the game did not end, where the play's own run ends it";
    return {};
}

// --- the run

int runEcho(const Options& o, const Play& play, const std::string& text, nav::SceneFactory first, const char* argv0)
{
    EchoPlan plan;
    std::string error;
    if (!planEcho(play, text, o, plan, error)) {
        std::fprintf(stderr, "quellory: %s: %s\n", playName(o).c_str(), error.c_str());
        return kBadInput;
    }
    // One variant asked for by its line: this process plays it, printing every line, and a copy plays the play.
    const bool replay = o.echoLine > 0 && plan.variants.size() == 1;
    // hardware_concurrency may return 0, and with 0 jobs the wait for a free place below would
    // never end.
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    const std::size_t jobs = o.jobs > 0 ? static_cast<std::size_t>(o.jobs) : cores;

    std::string dirTemplate = (fs::temp_directory_path() / "quellory-echo-XXXXXX").string();
    if (!::mkdtemp(dirTemplate.data())) {
        std::fprintf(stderr, "quellory: cannot make a folder for the echo check's results in %s\n",
                     fs::temp_directory_path().string().c_str());
        return kFailed;
    }
    const fs::path dir = dirTemplate;
    const auto resultOf = [&](std::size_t v) { return (dir / ("v" + std::to_string(v))).string(); };
    const auto errOf = [&](std::size_t v) { return (dir / ("v" + std::to_string(v) + ".err")).string(); };
    const std::string playResult = (dir / "play").string(), playErr = (dir / "play.err").string();

    // Copies print nothing; the parent's own report comes at the end.
    std::fflush(stdout);
    int savedOut = -1;
    if (!replay) {
        savedOut = ::dup(1);
        redirect(1, "/dev/null");
    }

    EchoTally tally;
    Listener listener(play, tally);
    observeOutput([&](const std::string& line) { listener.line(line); });
    const double planned = pf::Director::get().getAnimationInterval();
    launchGame(first);
    // The start frames were counted under the interval before the launch. If the launch changed
    // it, they are counted again, before `outcomes` takes its size from the plan and the loop
    // compares frames.
    if (pf::Director::get().getAnimationInterval() != planned) planEcho(play, text, o, plan, error);

    enum class Role { Parent, Variant, PlayCopy } role = Role::Parent;
    std::optional<harness::ScriptPlayer> echo;
    std::size_t mine = 0;  // a variant copy's variant
    std::vector<Outcome> outcomes(plan.variants.size());
    std::vector<std::pair<pid_t, std::size_t>> running;
    pid_t playCopy = -1;
    // Collects any child that has ended. False when there was none to collect; a child that is not
    // in `running` is consumed and ignored. The files go at once, so they do not pile up in the
    // folder over a long plan.
    const auto reap = [&](bool block) {
        int raw = 0;
        const pid_t pid = ::waitpid(-1, &raw, block ? 0 : WNOHANG);
        if (pid <= 0) return false;
        const auto it = std::find_if(running.begin(), running.end(), [&](const auto& r) { return r.first == pid; });
        if (it == running.end()) return true;
        collect(outcomes[it->second], raw, resultOf(it->second), errOf(it->second));
        fs::remove(resultOf(it->second));
        fs::remove(errOf(it->second));
        running.erase(it);
        return true;
    };

    pf::Director& d = pf::Director::get();
    harness::ScriptPlayer player(play.steps);
    std::optional<double> settleEnd;
    long frame = 0;
    std::size_t next = 0;
    for (;;) {
        // Forks come before this frame's input is queued, so the repeat's player starts exactly on
        // startFrame. Several variants may share a frame. Only the parent branches: a role change
        // ends this loop, and the copy does not enter it again.
        while (role == Role::Parent && next < plan.variants.size() && plan.variants[next].startFrame == frame) {
            const std::size_t v = next++;
            while (!replay && running.size() >= jobs) reap(true);
            const pid_t pid = forkFlushed();
            if (pid < 0) {
                outcomes[v].status = -1;
                outcomes[v].err = "fork failed";
                continue;
            }
            const bool child = pid == 0;
            // Normally the child plays the variant; in a replay this process does, which keeps its
            // output on the real standard output.
            if (replay ? !child : child) {
                role = Role::Variant;
                mine = v;
                echo.emplace(std::vector<harness::ScriptStep>{play.steps[plan.variants[v].step]}, kEchoTouch);
                if (!replay) redirect(2, errOf(v));
            } else if (replay) {
                role = Role::PlayCopy;
                redirect(1, "/dev/null");
                redirect(2, playErr);
            } else {
                running.emplace_back(pid, v);
            }
            if (replay && !child) playCopy = pid;
            // The children in the list belong to the parent; a copy cannot wait for them.
            if (role != Role::Parent) running.clear();
        }
        if (d.hasEnded()) break;
        const bool playOn = player.queueFrame();
        // Both players must advance on every frame; joined in one || expression, the echo would
        // stand still while the play still sends input.
        const bool echoOn = echo && echo->queueFrame();
        if (playOn || echoOn) {
            settleEnd.reset();
        } else {
            // The settling time starts at the first frame without input, and a repeat that starts
            // within it resets it. The 1e-9 absorbs rounding in the floating-point time.
            if (!settleEnd) settleEnd = d.getTime() + kSettleSeconds;
            if (d.getTime() + 1e-9 >= *settleEnd) break;
        }
        d.tick();
        ++frame;
        if (!runChecks().afterFrame(d.getRunningScene())) break;
    }
    if (d.hasEnded()) {
        printEvent("end");
        tally.ended = true;
    }
    if (runChecks().failed()) printEvent("check: " + runChecks().failure());
    tally.check = runChecks().failure();
    tally.verdict = listener.verdict();
    tally.doubled = listener.doubled();
    tally.openings = runChecks().completeOpenings();
    tally.interstitials = runChecks().interstitials();
    // The observer holds a reference to the local listener and must not outlive it.
    observeOutput({});

    // The copies hand their tally over and are done.
    if (role == Role::PlayCopy || (role == Role::Variant && !replay)) {
        writeFile(role == Role::PlayCopy ? playResult : resultOf(mine), tally.write());
        std::fflush(stdout);
        // kOk even when the tally holds a failure: the parent judges by the file and takes any
        // other status for a run that broke off.
        return kOk;
    }

    const std::string name = playName(o);
    const auto describe = [&](const EchoVariant& v) {
        return "line " + std::to_string(v.line) + " (" + harness::formatStep(play.steps[v.step]) + "), delay " +
               std::to_string(v.delay) + (v.delay == 1 ? " frame" : " frames");
    };
    // Takes the path as given, not its printable form, so the command names the same file. One
    // line with one delay plans one variant, which sets `replay`; --sample is left out, so it
    // cannot drop that variant.
    const auto replayCommand = [&](const EchoVariant& v) {
        return quoteArg(argv0) + " --headless --echo " + quoteArg(o.echo) + " --line " + std::to_string(v.line) +
               " --delays " + std::to_string(v.delay);
    };

    if (replay) {
        const EchoVariant& v = plan.variants.front();
        Outcome base;
        if (playCopy > 0) {
            int raw = 0;
            ::waitpid(playCopy, &raw, 0);
            collect(base, raw, playResult, playErr);
        }
        fs::remove_all(dir);
        // The play's run is tested first, since a variant cannot be judged against a failed one.
        // The empty tally passed to variantFailure is never compared: that branch has a non-zero
        // status or no tally, which returns earlier.
        if (playCopy <= 0 || base.status != 0 || !base.tally || !base.tally->failure().empty()) {
            const std::string why = playCopy <= 0 ? "its run was over before the repeat"
                                    : base.tally && base.status == 0 ? base.tally->failure()
                                                                     : variantFailure(base, {}, false);
            std::printf("FAIL: %s: the play itself fails: %s\n", name.c_str(), why.c_str());
            return kFailed;
        }
        Outcome me;
        me.status = 0;
        me.tally = tally;
        if (const std::string why = variantFailure(me, *base.tally, v.crowded); !why.empty()) {
            std::printf("FAIL: %s: %s: %s\n", name.c_str(), describe(v).c_str(), why.c_str());
            return kFailed;
        }
        std::printf("%s: %s: the echo passes\n", name.c_str(), describe(v).c_str());
        return kOk;
    }

    while (!running.empty()) reap(true);
    fs::remove_all(dir);
    // Game lines still buffered must go to /dev/null before descriptor 1 points back to the real
    // output, or they would appear in the report.
    std::fflush(stdout);
    ::dup2(savedOut, 1);
    ::close(savedOut);

    if (!tally.failure().empty()) {
        std::printf("FAIL: %s: the play itself fails: %s\n", name.c_str(), tally.failure().c_str());
        return kFailed;
    }
    // The variants from `next` on would have branched after the run was over.
    const std::size_t ran = next;
    // `next` moved past a variant only at its start frame, so the outcomes from `next` on were
    // never filled in.
    const int unreached = static_cast<int>(plan.variants.size() - ran);
    int failed = 0;
    for (std::size_t i = 0; i < ran; ++i) {
        const EchoVariant& v = plan.variants[i];
        if (const std::string why = variantFailure(outcomes[i], tally, v.crowded); !why.empty()) {
            ++failed;
            std::printf("FAIL: %s: %s: %s\n  replay: %s\n", name.c_str(), describe(v).c_str(), why.c_str(),
                        replayCommand(v).c_str());
        }
    }
    std::printf("%s: echo: %zu variants of %d gestures, %zu passed, %d failed", name.c_str(), ran, plan.gestures,
                ran - static_cast<std::size_t>(failed), failed);
    if (plan.crowded) std::printf(" (%d crowded by the play's next touch)", plan.crowded);
    if (plan.marked) std::printf(", %d marked as the next step's own", plan.marked);
    if (plan.unsampled) std::printf(", %d left out of the sample", plan.unsampled);
    if (unreached) std::printf(", %d after the run was over", unreached);
    std::printf("\n");
    return failed ? kFailed : kOk;
}

} // namespace app
