#include "app/MonkeyFrom.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <random>
#include <sstream>

#include "app/Fork.h"
#include "app/Monkey.h"
#include "app/Program.h"
#include "app/RunChecks.h"
#include "harness/Harness.h"
#include "kit/Hint.h"
#include "kit/LoadingScreen.h"
#include "kit/Particle.h"
#include "kit/setting_penal.h"
#include "platform/Director.h"
#include "platform/Node.h"

namespace app {

namespace {
using Kind = harness::ScriptStep::Kind;

const std::string kSpoken = "java PlayTextToSpeech ";
const std::string kScene = "scene ";
const std::string kReport = "java sendLevelCompleteStatus ";
const std::string kExitAnswer = kReport + "\"Exit";

bool startsWith(const std::string& s, const std::string& head) { return s.compare(0, head.size(), head) == 0; }

// "[  12.345] scene X" is "scene X".
std::string withoutTime(const std::string& line)
{
    if (line.empty() || line[0] != '[') return line;
    const auto close = line.find("] ");
    return close == std::string::npos ? line : line.substr(close + 2);
}

int framesOfSeconds(double seconds)
{
    const double interval = pf::Director::get().getAnimationInterval();
    return interval > 0 ? static_cast<int>(std::lround(seconds / interval)) : 0;
}

harness::ScriptStep waitOf(int frames, int line = 0)
{
    const double interval = pf::Director::get().getAnimationInterval();
    return {Kind::Wait, {static_cast<float>(frames * interval)}, line};
}

// Plays steps frame by frame on the engine, knowing the step and the frame it is at.
class StepPlayer {
public:
    explicit StepPlayer(std::vector<harness::ScriptStep> steps) : player_(std::move(steps)) {}
    // Plays the next frame; false when every step is played. `starting`
    // hears a step's index before its first frame is played.
    bool frame(const std::function<void(std::size_t)>& starting = {})
    {
        if (!player_.queueFrame()) return false;
        const auto s = static_cast<std::size_t>(player_.current() - player_.steps().data());
        frame_ = s == step_ && frame_ > 0 ? frame_ + 1 : 1;
        if (frame_ == 1 && starting) starting(s);
        step_ = s;
        pf::Director::get().tick();
        return true;
    }
    std::size_t step() const { return step_; }
    int framesIn() const { return frame_; }
    const harness::ScriptStep* current() const { return player_.current(); }
    // No touch is down between two steps, nor in a wait: the monkey may start here.
    bool atRest() const
    {
        const harness::ScriptStep* c = player_.current();
        return !c || c->kind == Kind::Wait || player_.pending() != c;
    }
    // The steps played so far, a wait cut where it is.
    std::vector<harness::ScriptStep> played() const
    {
        const std::vector<harness::ScriptStep>& all = player_.steps();
        const harness::ScriptStep* c = player_.current();
        if (!c) return {};
        std::vector<harness::ScriptStep> out(all.begin(), all.begin() + static_cast<long>(step_));
        if (player_.pending() != c) out.push_back(*c);
        else if (frame_ > 0) out.push_back(waitOf(frame_, c->line));
        return out;
    }

private:
    harness::ScriptPlayer player_;
    std::size_t step_ = 0;
    int frame_ = 0;
};

// --- the play's own run, played in a child so the engine that runs the monkey starts fresh

void put(std::string& out, std::size_t step, int frame, const std::string& text)
{
    out += std::to_string(step) + ' ' + std::to_string(frame) + ' ' + std::to_string(text.size()) + '\n' + text + '\n';
}

bool readRun(const std::string& data, PlayRun& run)
{
    std::istringstream in(data);
    std::size_t count = 0;
    if (!(in >> count) || count != run.steps.size()) return false;
    run.framesOf.assign(count, 0);
    for (int& f : run.framesOf)
        if (!(in >> f)) return false;
    run.grabs.assign(count, {});
    for (PlayRun::Grab& g : run.grabs) {
        std::size_t size = 0;
        if (!(in >> g.index >> g.center.x >> g.center.y >> size)) return false;
        in.get();
        g.picture.assign(size, '\0');
        if (!in.read(g.picture.data(), static_cast<long>(size))) return false;
    }
    std::size_t step = 0, size = 0;
    int frame = 0;
    while (in >> step >> frame >> size) {
        in.get();
        std::string text(size, '\0');
        if (!in.read(text.data(), static_cast<long>(size))) return false;
        run.lines.push_back({std::move(text), step, frame});
    }
    return in.eof();
}

bool ownRun(const Play& play, const ProgramHooks& hooks, PlayRun& run, std::string& error)
{
    run.steps = stepsWithSettle(play);
    int fds[2];
    if (::pipe(fds) != 0) {
        error = "cannot open a pipe for the play's own run";
        return false;
    }
    const pid_t pid = forkFlushed();
    if (pid == 0) {
        ::close(fds[0]);
        hooks.printEvents(false);
        StepPlayer player(run.steps);
        std::string lines;
        observeOutput([&](const std::string& line) { put(lines, player.step(), player.framesIn(), withoutTime(line)); });
        if (!hooks.prepare(nullptr)) ::_exit(kBadInput);
        hooks.launch();
        std::vector<int> frames(run.steps.size(), 0);
        std::vector<PlayRun::Grab> grabs(run.steps.size());
        const auto starting = [&](std::size_t s) {
            const harness::ScriptStep& step = run.steps[s];
            if (step.kind != Kind::Wait && step.kind != Kind::Back) grabs[s] = grabAt({step.args[0], step.args[1]});
        };
        while (!pf::Director::get().hasEnded() && player.frame(starting)) frames[player.step()] = player.framesIn();
        std::string data = std::to_string(frames.size());
        for (int f : frames) data += ' ' + std::to_string(f);
        data += '\n';
        char center[64];
        for (const PlayRun::Grab& g : grabs) {
            std::snprintf(center, sizeof center, " %.9g %.9g ", static_cast<double>(g.center.x), static_cast<double>(g.center.y));
            data += std::to_string(g.index) + center + std::to_string(g.picture.size()) + '\n' + g.picture + '\n';
        }
        data += lines;
        ::_exit(writeAll(fds[1], data) ? kOk : kFailed);
    }
    ::close(fds[1]);
    if (pid < 0) {
        ::close(fds[0]);
        error = "cannot start the play's own run";
        return false;
    }
    const std::string data = readAll(fds[0]);
    ::close(fds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (runStatusOf(status) != kOk || !readRun(data, run)) {
        error = "the play's own run failed";
        return false;
    }
    return true;
}

// --- the replay: the play's lines, the monkey's events and the checks, as a play that fails where the step is stuck

class Replay {
public:
    bool open(const std::string& path, const Play& play, const Options& o, int k)
    {
        path_ = path;
        if (path_.empty()) return true;
        out_.open(path_, std::ios::trunc);
        if (!play.start.empty()) out_ << "# start: " << play.start << '\n';
        out_ << "# The monkey (seed " << *o.monkey << ") from " << harness::printable(o.from) << " at its expect " << k
             << ".\n# quellory --headless --play THIS replays it; where the last expect is missing, the step is stuck.\n";
        for (int i = 0; i < k; ++i) out_ << "# expect: " << play.expects[static_cast<std::size_t>(i)] << '\n';
        out_.flush();
        return static_cast<bool>(out_);
    }
    void note(const std::string& what)
    {
        if (path_.empty()) return;
        out_ << "# " << what << '\n';
        out_.flush();
    }
    void step(const harness::ScriptStep& s)
    {
        if (path_.empty()) return;
        out_ << harness::formatStep(s) << '\n';
        out_.flush();
    }
    void expect(const std::string& text) { note("expect: " + text); }
    void remove()
    {
        if (path_.empty()) return;
        out_.close();
        std::remove(path_.c_str());
    }
    const std::string& path() const { return path_; }

private:
    std::string path_;
    std::ofstream out_;
};

// "runs/x.play" at 7 is "runs/x.at7.play".
std::string recordFor(const std::string& record, int k)
{
    if (record.empty()) return {};
    const auto slash = record.find_last_of('/');
    const auto dot = record.find_last_of('.');
    const bool ext = dot != std::string::npos && (slash == std::string::npos || dot > slash);
    const std::string tag = ".at" + std::to_string(k);
    return ext ? record.substr(0, dot) + tag + record.substr(dot) : record + tag + ".play";
}

// A child's run is over: its status, carried out of the play's loop.
struct ChildEnd {
    int status;
};

// One run from the play: its own run's road, what the run has said, the detector.
class FromRun {
public:
    FromRun(const Options& o, const Play& play, const PlayRun& own, harness::Harness& h, const ProgramHooks& hooks)
        : o_(o), play_(play), road_(own), follower_(road_), watch_(play), h_(h), hooks_(hooks),
          detector_(kStuckSeconds, StuckDetector::Progress::StepsOnly)
    {
    }

    // Plays the play and sends the monkey from expect `only` in this process,
    // or (only 0) from each of the expects `first` to `last`, each in a child.
    int run(int only, int first, int last)
    {
        observeOutput([this](const std::string& line) {
            watch_.line(line);
            const std::string text = withoutTime(line);
            follower_.heard(text);
            heard_.push_back(text);
        });
        if (only == 0) hooks_.printEvents(false);
        if (!hooks_.prepare(&detector_)) return kBadInput;
        hooks_.launch();
        StepPlayer player(road_.run().steps);
        if (only != 0) first = last = only;
        int next = first;  // the first expect not yet started from
        int failed = 0, sent = 0;
        const auto startHere = [&] {
            // Expects met in one step share the point the monkey starts at.
            const int upTo = std::min(watch_.expectsMet(), last);
            if (upTo < next) return;
            const int k = next;
            next = upTo + 1;
            if (upTo == k + 1) hooks_.say("expect " + std::to_string(upTo) + " starts where expect " + std::to_string(k) + " does");
            if (upTo > k + 1)
                hooks_.say("expects " + std::to_string(k + 1) + " to " + std::to_string(upTo) + " start where expect " +
                           std::to_string(k) + " does");
            ++sent;
            if (only != 0) result_ = monkey(k, player.played(), o_.record);
            else if (!inChild(k, player.played())) ++failed;
        };
        for (;;) {
            if (player.atRest()) startHere();
            if (result_ || next > last || pf::Director::get().hasEnded() || !player.frame()) break;
            if (!runChecks().afterFrame(pf::Director::get().getRunningScene())) {
                hooks_.reportCheck();
                observeOutput({});
                return kFailed;
            }
        }
        observeOutput({});
        if (only != 0) {
            if (result_) return *result_;
            hooks_.complain(harness::printable(o_.from) + " does not reach its expect " + std::to_string(only));
            return kFailed;
        }
        const std::string range = first == 1 && last == static_cast<int>(play_.expects.size())
                                      ? std::to_string(last) + " expects"
                                      : "expects " + std::to_string(first) + " to " + std::to_string(last);
        std::string line = harness::printable(o_.from) + ": the monkey from " + std::to_string(sent) + " points of its " +
                           range + ", " + std::to_string(failed) + " failed";
        if (next <= last) line += "; the play reaches only " + std::to_string(next - 1) + " of its expects";
        hooks_.say(line);
        return failed == 0 && next > last ? kOk : kFailed;
    }

private:
    // The monkey from expect k in a child of its own: a crash there ends that run alone.
    bool inChild(int k, const std::vector<harness::ScriptStep>& played)
    {
        const std::string record = recordFor(o_.record, k);
        int fds[2];
        if (::pipe(fds) != 0) return false;
        const pid_t pid = forkFlushed();
        if (pid == 0) {
            ::close(fds[0]);
            const int status = monkey(k, played, record, true);
            // Its status before the program's end, where a sanitizer's report or a leak may still change it.
            const char v = static_cast<char>(status);
            [[maybe_unused]] const ssize_t told = ::write(fds[1], &v, 1);  // none: the parent takes it for a crash
            ::close(fds[1]);
            // Out through the program's own ending, so the leak check finds what a run leaves.
            throw ChildEnd{status};
        }
        ::close(fds[1]);
        if (pid < 0) {
            ::close(fds[0]);
            hooks_.complain("cannot start the monkey from expect " + std::to_string(k));
            return false;
        }
        char v = 0;
        const bool told = ::read(fds[0], &v, 1) == 1;
        ::close(fds[0]);
        int status = 0;
        ::waitpid(pid, &status, 0);
        const bool clean = runStatusOf(status) == kOk;
        if (told && v == kOk && clean) return true;
        if (told && v != kOk) return false;  // it said why itself
        const std::string how = WIFSIGNALED(status) ? "signal " + std::to_string(WTERMSIG(status))
                                                    : "status " + std::to_string(WEXITSTATUS(status));
        std::string line = "the run from expect " + std::to_string(k) + " died (" + how + ")";
        line += record.empty() ? "; run it again with --at " + std::to_string(k) + " --record FILE for its replay"
                               : "; replay: quellory --headless --play " + record;
        hooks_.say(line);
        hooks_.complain(line);
        return false;
    }

    // The play that replays a failed run from expect k, or how to get one.
    void tellReplay(const Replay& replay, int k)
    {
        if (!replay.path().empty()) hooks_.complain("replay: quellory --headless --play " + replay.path());
        else hooks_.complain("run it again with --at " + std::to_string(k) + " --record FILE for a play that replays it");
    }

    // A run check failed: said, with the replay, whose run fails the same way.
    int checkFailed(const Replay& replay, int k)
    {
        hooks_.reportCheck();
        tellReplay(replay, k);
        return kFailed;
    }

    std::string where(int k) const
    {
        return "seed " + std::to_string(*o_.monkey) + ", from " + harness::printable(o_.from) + " at its expect " +
               std::to_string(k);
    }

    // The monkey's events from here, with the stuck check; the run's status.
    int monkey(int k, const std::vector<harness::ScriptStep>& played, const std::string& record, bool dropIfFine = false)
    {
        Replay replay;
        if (!replay.open(record, play_, o_, k)) {
            hooks_.complain("cannot write " + harness::printable(record));
            return kBadInput;
        }
        replay.note("The play's lines up to its expect " + std::to_string(k) + ".");
        for (const harness::ScriptStep& s : played) replay.step(s);
        replay.note("The monkey's events.");
        const std::size_t sinceExpect = static_cast<std::size_t>(watch_.metAtLine(k - 1));
        Monkey monkey(*o_.monkey, false);
        detector_.restart(h_.now());
        const auto write = [&](long, const harness::ScriptStep& s) { replay.step(s); };
        int answered = 0;
        long i = 0;
        std::string end;
        for (; i < o_.events; ++i) {
            const MonkeyOutcome out = sendEvents(h_, monkey, detector_, i, i + 1, write);
            if (runChecks().failed()) return checkFailed(replay, k);
            if (out.ended) {
                end = ", the game ended at event " + std::to_string(i);
                break;
            }
            if (h_.find<LoadingScreen>()) {
                end = ", into the chain's loading overlay at event " + std::to_string(i) + " (a skip)";
                break;
            }
            if (!follower_.lostIn().empty()) {
                end = ", into " + follower_.lostIn() + " at event " + std::to_string(i) + ", off the play's road";
                break;
            }
            if (!out.stuck) continue;
            const int at = follower_.at();
            if (at + 1 < static_cast<int>(road_.stops().size()) && !follower_.strayedWith().empty()) {
                end = ", at event " + std::to_string(i) + " quiet after '" + follower_.strayedWith() +
                      "', which the play's run never says here";
                break;
            }
            const double quiet = h_.now() - detector_.lastProgressTime();
            const long fromEvent = detector_.lastProgressEvent();
            replay.note("The check: the play's own lines after its stop " + std::to_string(at + 1) + ".");
            const PlayAnswer a = askThePlay(road_, at, heard_, [&](const harness::ScriptStep& s) {
                replay.step(s);
                if (!runChecks().failed()) playCheckedStep(h_, s);
            });
            if (runChecks().failed()) return checkFailed(replay, k);
            if (!a.road) {
                end = ", past the last stop of the play's road at event " + std::to_string(i);
                break;
            }
            if (!a.leftFor.empty()) {
                end = ", at event " + std::to_string(i) + " the play's own lines led into " + a.leftFor + ", off its road";
                break;
            }
            if (a.answered) {
                ++answered;
                detector_.restart(h_.now());
                replay.note("The monkey's events.");
                continue;
            }
            char span[200];
            std::snprintf(span, sizeof span, "no progress for %.0f s of steady input (events %ld to %ld)", quiet,
                          fromEvent, i);
            const std::string after = at >= 0 ? road_.stops()[static_cast<std::size_t>(at)].text : "the start";
            const std::string line = "stuck step in " + h_.sceneName() + " after '" + after + "': " + span +
                                     ", and neither the play's own lines " + std::to_string(a.firstLine) + " to " +
                                     std::to_string(a.lastLine) +
                                     " (as they are, and where their tools lie) nor their touches in any order"
                                     " bring '" + a.stop + "' (" + where(k) + ")";
            hooks_.say(line);
            hooks_.complain(line);
            // The replay's watch follows the run's own progress lines up to the stop that does not come.
            for (std::size_t l = sinceExpect; l < heard_.size(); ++l)
                if (ProgressLines::isOfProgressKind(heard_[l])) replay.expect(heard_[l]);
            replay.expect(a.stop);
            tellReplay(replay, k);
            return kFailed;
        }
        const long sent = std::min<long>(i + 1, o_.events);
        std::string line = std::to_string(sent) + " events sent (" + where(k) + ")" + end + ", no stuck step";
        if (answered > 0) line += "; the play's own lines moved " + std::to_string(answered) + " quiet step" +
                                  (answered == 1 ? "" : "s") + " on";
        hooks_.say(line);
        if (dropIfFine) replay.remove();
        return kOk;
    }

    const Options& o_;
    const Play& play_;
    Road road_;
    RoadFollower follower_;
    PlayWatch watch_;
    harness::Harness& h_;
    const ProgramHooks& hooks_;
    StuckDetector detector_;
    std::vector<std::string> heard_;  // every event line of the run, without its time
    std::optional<int> result_;
};
} // namespace

// --- progress lines

bool ProgressLines::isOfProgressKind(const std::string& text)
{
    return startsWith(text, kSpoken) || startsWith(text, kScene) || startsWith(text, kReport);
}

bool ProgressLines::counts(const std::string& text)
{
    // Each step says its instruction once, so each spoken line is a step's;
    // two steps in a row may say the same words.
    return startsWith(text, kScene) || startsWith(text, kSpoken) ||
           (startsWith(text, kReport) && !startsWith(text, kExitAnswer));
}

std::vector<harness::ScriptStep> stepsWithSettle(const Play& play)
{
    std::vector<harness::ScriptStep> steps = play.steps;
    steps.push_back({Kind::Wait, {static_cast<float>(kSettleSeconds)}, 0});
    return steps;
}

// --- what a touch takes hold of

namespace {
// A node covering more of the screen than this is a backdrop.
constexpr float kBackdropShare = 0.5f;
// Nearer than this, a picture has not moved.
constexpr float kMovedBy = 1.0f;

// The last picture drawn under the point: children below z 0 come before their parent, the rest after it.
void topPictureUnder(const pf::Node* n, pf::Vec2 p, const pf::Node*& top)
{
    const auto self = [&] {
        if (!harness::Harness::pictureOf(n).empty() && harness::Harness::worldBoxOf(n).contains(p)) top = n;
    };
    bool drawn = false;
    for (const pf::Node* c : n->getChildren()) {
        if (!drawn && c->getLocalZOrder() >= 0) {
            self();
            drawn = true;
        }
        // A pointer or a sparkle over the tool is not what the finger takes.
        if (c->isVisible() && !dynamic_cast<const Hint*>(c) && !dynamic_cast<const Particle*>(c)) topPictureUnder(c, p, top);
    }
    if (!drawn) self();
}

// A picture's name without its frame or state number: "Toy_2_1.png" and "Toy_2_2.png" are one toy.
std::string stemOf(const std::string& picture)
{
    std::string s = picture.substr(0, picture.rfind('.'));
    while (!s.empty() && std::isdigit(static_cast<unsigned char>(s.back()))) s.pop_back();
    return s;
}

void picturesNamed(const pf::Node* n, const std::string& stem, std::vector<const pf::Node*>& out)
{
    for (const pf::Node* c : n->getChildren()) {
        if (const std::string p = harness::Harness::pictureOf(c); !p.empty() && stemOf(p) == stem) out.push_back(c);
        picturesNamed(c, stem, out);
    }
}
} // namespace

PlayRun::Grab grabAt(pf::Vec2 point)
{
    PlayRun::Grab g;
    const pf::Scene* scene = pf::Director::get().getRunningScene();
    if (!scene) return g;
    const pf::Node* best = nullptr;
    topPictureUnder(scene, point, best);
    // Under a backdrop (a view's own background) the finger takes nothing.
    const pf::Size s = pf::Director::get().getWinSize();
    const pf::Rect box = best ? harness::Harness::worldBoxOf(best) : pf::Rect{};
    if (!best || box.size.width * box.size.height >= kBackdropShare * s.width * s.height) return g;
    g.picture = harness::Harness::pictureOf(best);
    std::vector<const pf::Node*> same;
    picturesNamed(scene, stemOf(g.picture), same);
    g.index = static_cast<std::size_t>(std::find(same.begin(), same.end(), best) - same.begin());
    g.center = harness::Harness::centerOf(best);
    return g;
}

harness::ScriptStep followGrab(const harness::ScriptStep& step, const PlayRun::Grab& grab)
{
    const pf::Scene* scene = pf::Director::get().getRunningScene();
    if (step.kind == Kind::Wait || step.kind == Kind::Back || grab.picture.empty() || !scene) return step;
    std::vector<const pf::Node*> same;
    picturesNamed(scene, stemOf(grab.picture), same);
    if (grab.index >= same.size() || !harness::Harness::shownOf(same[grab.index])) return step;
    const pf::Vec2 by = harness::Harness::centerOf(same[grab.index]) - grab.center;
    if (std::fabs(by.x) < kMovedBy && std::fabs(by.y) < kMovedBy) return step;
    harness::ScriptStep moved = step;
    moved.args[0] = std::round(step.args[0] + by.x);
    moved.args[1] = std::round(step.args[1] + by.y);
    // A picture parked off screen is not to be taken there.
    const pf::Size screen = pf::Director::get().getWinSize();
    if (!pf::Rect{0, 0, screen.width, screen.height}.contains({moved.args[0], moved.args[1]})) return step;
    return moved;
}

// --- the road

namespace {
constexpr double kTouchRest[2] = {0.3, 6.0};  // the scene's touches tried in any order: the wait after each
constexpr int kAround = 9;  // the stops on either side whose touches the check tries too: three toys of three
} // namespace

Road::Road(const PlayRun& run) : run_(&run)
{
    for (const PlayRun::Line& l : run.lines)
        if (ProgressLines::counts(l.text)) stops_.push_back(l);
}

std::vector<Road::PlayLine> Road::linesTo(int from, int to) const
{
    if (from < 0 || from >= to || to >= static_cast<int>(stops_.size())) return {};
    const PlayRun::Line& a = stops_[static_cast<std::size_t>(from)];
    const PlayRun::Line& b = stops_[static_cast<std::size_t>(to)];
    const std::vector<harness::ScriptStep>& steps = run_->steps;
    std::vector<PlayLine> out;
    // A line at frame 0 came before the first frame of its step: at the launch.
    const std::size_t last = b.frame > 0 ? b.step + 1 : b.step;
    for (std::size_t s = a.step; s < last && s < steps.size(); ++s) {
        const int frames = run_->framesOf[s];
        if (s == a.step && a.frame >= frames) continue;  // the stop came as its step ended
        if (s == a.step && a.frame > 0 && steps[s].kind == Kind::Wait) {
            out.push_back({waitOf(frames - a.frame, steps[s].line), s});
            continue;
        }
        out.push_back({steps[s], s});
    }
    return out;
}

int Road::restAfter(std::size_t index) const
{
    int frames = 0;
    for (std::size_t s = index + 1; s < run_->steps.size() && run_->steps[s].kind == Kind::Wait; ++s) frames += run_->framesOf[s];
    return frames;
}

void RoadFollower::heard(const std::string& text)
{
    if (!ProgressLines::counts(text)) return;
    const std::vector<PlayRun::Line>& stops = road_->stops();
    const bool scene = startsWith(text, kScene);
    for (std::size_t q = static_cast<std::size_t>(at_ + 1); q < stops.size(); ++q) {
        if (stops[q].text == text) {
            at_ = static_cast<int>(q);
            strayedWith_.clear();
            return;
        }
        // A step's lines are looked for in its own scene's stretch of the road, and a scene is the next one or none.
        if (startsWith(stops[q].text, kScene)) break;
    }
    // Any other scene (the same one again, a menu's own way back, a skip past
    // the next) may stand otherwise than the play's run had it.
    if (scene) lostIn_ = text.substr(kScene.size());
    else strayedWith_ = text;
}

// --- the check

namespace {
bool completeOpen()
{
    const setting_penal* panel = panelOf(pf::Director::get().getRunningScene());
    return panel && panel->isCompletePopupOpened();
}
} // namespace

PlayAnswer askThePlay(const Road& road, int at, const std::vector<std::string>& heard,
                      const std::function<void(const harness::ScriptStep&)>& send)
{
    PlayAnswer a;
    const std::vector<PlayRun::Line>& stops = road.stops();
    if (at < 0 || at + 1 >= static_cast<int>(stops.size())) return a;
    a.road = true;
    a.stop = stops[static_cast<std::size_t>(at) + 1].text;
    // A step's voice may come after the play has already done it: the lines
    // from the stop before take that touch in, within the scene.
    const bool sceneStop = startsWith(stops[static_cast<std::size_t>(at)].text, kScene);
    const int before = at > 0 && !sceneStop ? at - 1 : at;
    const std::vector<Road::PlayLine> lines = road.linesTo(at, at + 1);
    const std::vector<Road::PlayLine> wider = road.linesTo(before, at + 1);
    for (const Road::PlayLine& l : wider) {
        if (l.step.line == 0) continue;
        a.firstLine = a.firstLine == 0 ? l.step.line : std::min(a.firstLine, l.step.line);
        a.lastLine = std::max(a.lastLine, l.step.line);
    }
    // The scene's stretch of the road: its own stop, and the next scene's (or the last stop).
    int first = at, next = at + 1;
    while (first > 0 && !startsWith(stops[static_cast<std::size_t>(first)].text, kScene)) --first;
    while (next + 1 < static_cast<int>(stops.size()) && !startsWith(stops[static_cast<std::size_t>(next)].text, kScene))
        ++next;
    // Any other stop of the scene shows it moving on: where a child picks the
    // order (toys, eggs), the monkey may have done the play's later ones first.
    std::vector<std::string> onward;
    for (int q = first + 1; q <= next; ++q)
        if (q != at) onward.push_back(stops[static_cast<std::size_t>(q)].text);
    const std::size_t from = heard.size();
    // The level-complete pop-up opening says no line of its own: the activity is over.
    const bool completeBefore = completeOpen();
    const auto came = [&] {
        if (!completeBefore && completeOpen()) return true;
        for (std::size_t i = from; i < heard.size(); ++i)
            if (ProgressLines::counts(heard[i]) && std::find(onward.begin(), onward.end(), heard[i]) != onward.end())
                return true;
        return false;
    };
    // Lines that no longer fit may lead out of the scene another way (the exit pop-up's yes, a menu's own button).
    const std::string nextScene = stops[static_cast<std::size_t>(next)].text;
    const auto gone = [&] {
        for (std::size_t i = from; i < heard.size() && a.leftFor.empty(); ++i)
            if (startsWith(heard[i], kScene) && heard[i] != nextScene) a.leftFor = heard[i].substr(kScene.size());
        return !a.leftFor.empty();
    };
    const auto over = [&] { return came() || gone(); };
    const int settle = framesOfSeconds(kCheckSettleSeconds);
    const auto play = [&](const std::vector<Road::PlayLine>& these, bool followGrabs) {
        ++a.attempts;
        send(waitOf(settle));
        for (const Road::PlayLine& l : these) {
            if (gone()) return false;
            send(followGrabs ? followGrab(l.step, road.run().grabs[l.index]) : l.step);
        }
        send(waitOf(settle));
        return came();
    };
    // As the play has them, from this stop and from the one before; then with
    // each touch where the tool it took now lies.
    if (play(lines, false) || (!gone() && before < at && play(wider, false)) || (!gone() && play(wider, true))) {
        a.answered = true;
        return a;
    }
    if (gone()) return a;
    // Where the monkey left the step in a state the play never passed (a car
    // driven elsewhere, an egg in the place the play's next one goes, a toy
    // the play takes later, a draw of the game's own that came out
    // otherwise), a child who knows the scene's touches tries them: each drag
    // to where each of them lets go, each tap and rub, then any of them in
    // any order.
    // First this step's own lines, then those of the stops around it in the scene.
    const std::vector<Road::PlayLine> around =
        road.linesTo(std::max(first, before - kAround), std::min(next, at + 1 + kAround));
    const auto touchesOf = [](const std::vector<Road::PlayLine>& these, std::vector<Road::PlayLine>& touches,
                              std::vector<pf::Vec2>& ends) {
        for (const Road::PlayLine& l : these) {
            if (l.step.kind == Kind::Wait || l.step.kind == Kind::Back) continue;
            touches.push_back(l);
            if (l.step.kind == Kind::Drag) ends.push_back({l.step.args[2], l.step.args[3]});
        }
    };
    std::vector<Road::PlayLine> near, touches;
    std::vector<pf::Vec2> nearEnds, ends;
    touchesOf(wider, near, nearEnds);
    touchesOf(around, touches, ends);
    if (touches.empty()) return a;
    // A try: a touch of the play's, from where the play touched or where what it took lies now, to an end of the play's.
    struct Try {
        const Road::PlayLine* line = nullptr;
        bool follow = false;
        std::optional<pf::Vec2> end;
    };
    std::vector<Try> sweep;
    const auto sweepOver = [&](const std::vector<Road::PlayLine>& these, const std::vector<pf::Vec2>& to) {
        for (const Road::PlayLine& t : these)
            for (const bool follow : {false, true}) {
                if (t.step.kind != Kind::Drag) sweep.push_back({&t, follow, {}});
                else
                    for (const pf::Vec2 e : to) sweep.push_back({&t, follow, e});
            }
    };
    sweepOver(near, nearEnds);
    // The scene's other touches as the play makes them, then from where their tools lie, then to every end.
    for (const bool follow : {false, true})
        for (const Road::PlayLine& t : touches) sweep.push_back({&t, follow, {}});
    sweepOver(touches, ends);
    ++a.attempts;
    std::mt19937 random(static_cast<std::uint32_t>(at));
    const int limit = framesOfSeconds(kStuckSeconds);
    send(waitOf(settle));
    for (std::size_t n = 0, spent = 0; spent < static_cast<std::size_t>(limit) && !over(); ++n) {
        Try t = n < sweep.size() ? sweep[n] : Try{};
        if (n >= sweep.size()) {
            t.line = &touches[random() % touches.size()];
            t.follow = random() % 2 == 0;
            if (!ends.empty()) t.end = ends[random() % ends.size()];
        }
        harness::ScriptStep touch = t.follow ? followGrab(t.line->step, road.run().grabs[t.line->index]) : t.line->step;
        if (touch.kind == Kind::Drag && t.end) {
            touch.args[2] = t.end->x;
            touch.args[3] = t.end->y;
        }
        send(touch);
        const int rest =
            std::clamp(road.restAfter(t.line->index), framesOfSeconds(kTouchRest[0]), framesOfSeconds(kTouchRest[1]));
        send(waitOf(rest));
        spent += static_cast<std::size_t>(rest) + 2;
    }
    send(waitOf(settle));
    a.answered = came();
    return a;
}

// --- the run

int runMonkeyFrom(const Options& o, const Play& play, harness::Harness& h, const ProgramHooks& hooks)
{
    PlayRun own;
    std::string error;
    if (!ownRun(play, hooks, own, error)) {
        hooks.complain(harness::printable(o.from) + ": " + error);
        return kFailed;
    }
    try {
        FromRun run(o, play, own, h, hooks);
        const int expects = static_cast<int>(play.expects.size());
        if (o.at && !o.atLast) return run.run(*o.at, 0, 0);
        return run.run(0, o.at.value_or(1), o.atLast.value_or(expects));
    } catch (const ChildEnd& end) {
        observeOutput({});
        return end.status;
    }
}

} // namespace app
