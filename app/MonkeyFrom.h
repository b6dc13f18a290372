// The monkey from inside a play: the play's own touches lead to one of its
// expectations (or to each in turn), then the monkey takes over, kept in the
// activity.
//
// The play's own run also says what a working step answers to. Its road is
// the run's progress lines (a spoken line, a scene change, a level-complete
// report), each with the script step it came in. When the monkey's steady
// input brings no progress for five minutes, the scene settles and the
// play's own lines from the road's last stop the run reached to the next
// one are sent (see askThePlay for the ways they are tried). Only when no
// way brings a stop of the scene is the step stuck: a child doing just what
// the play does gets no further. The run then writes a play that replays it
// and fails on that stop.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "app/Options.h"
#include "app/Play.h"
#include "harness/Script.h"
#include "platform/Types.h"

namespace harness {
class Harness;
}

namespace app {

class StuckDetector;

// Before the play's lines, for a tool on its way home to land; and after them, for their stop to come.
inline constexpr double kCheckSettleSeconds = 5.0;

// The output lines that tell a step's progress, in the monkey detector's terms.
struct ProgressLines {
    // The event line as printed, without its time: a spoken line, a scene
    // change, a level-complete report (not the exit pop-up's answers).
    static bool counts(const std::string& text);
    // Those and the exit pop-up's answers.
    static bool isOfProgressKind(const std::string& text);
};

// The play's own run: every event line and the step it came in, and what
// each touch took hold of.
struct PlayRun {
    struct Line {
        std::string text;     // without the time
        std::size_t step = 0; // index into the steps played (the play's, then a settle)
        int frame = 0;        // frames of that step played, the line's own included
    };
    // The picture drawn on top under a touch's first point as it came down
    // (no backdrop), known by its name and its place among the pictures of
    // that name but for a frame or state number.
    struct Grab {
        std::string picture;  // none: nothing but a backdrop there
        std::size_t index = 0;
        pf::Vec2 center;  // of its box, in design units
    };
    std::vector<harness::ScriptStep> steps;  // the play's steps and the settle after them
    std::vector<int> framesOf;               // frames each step took
    std::vector<Grab> grabs;                 // one a step
    std::vector<Line> lines;
};

// What lies under the point in the running scene, as PlayRun::Grab says it.
PlayRun::Grab grabAt(pf::Vec2 point);
// The step with its first point moved as far as the picture it took hold of
// in the play's own run has moved since: a child takes a tool where it lies.
harness::ScriptStep followGrab(const harness::ScriptStep& step, const PlayRun::Grab& grab);

// The play's steps with the settle a play's run ends with.
std::vector<harness::ScriptStep> stepsWithSettle(const Play& play);

// The road: the progress lines of the play's own run.
class Road {
public:
    explicit Road(const PlayRun& run);
    const PlayRun& run() const { return *run_; }
    const std::vector<PlayRun::Line>& stops() const { return stops_; }
    // The play's own lines from stop `from` to stop `to`: from the step the
    // first came in (what was left of it, for a wait; nothing, when it came
    // at the step's end) to the step the second came in.
    struct PlayLine {
        harness::ScriptStep step;
        std::size_t index = 0;  // into the run's steps
    };
    std::vector<PlayLine> linesTo(int from, int to) const;
    // The frames the play waits after step `index`.
    int restAfter(std::size_t index) const;

private:
    const PlayRun* run_;
    std::vector<PlayRun::Line> stops_;
};

// Where on the road a run is, from the event lines it prints.
class RoadFollower {
public:
    explicit RoadFollower(const Road& road) : road_(&road) {}
    void heard(const std::string& text);  // without the time
    int at() const { return at_; }        // the last stop reached; -1 before the first
    // The run entered a scene other than the road's next: the play has nothing more to say.
    const std::string& lostIn() const { return lostIn_; }
    // Since the last stop, the run said a line the play's run never says in
    // this scene (another way through it): the last such line, or "".
    const std::string& strayedWith() const { return strayedWith_; }

private:
    const Road* road_;
    int at_ = -1;
    std::string lostIn_;
    std::string strayedWith_;
};

// The stuck check: what the play's own lines did for a run at stop `at`.
struct PlayAnswer {
    bool road = false;      // a stop follows `at`, so the play has lines to send
    bool answered = false;  // ... and that stop came
    int attempts = 0;       // ways tried, of the four
    std::string stop;       // the stop's text
    std::string leftFor;    // the lines led into this scene instead: the play no longer fits, and nothing is said
    int firstLine = 0, lastLine = 0;  // the play's lines sent (its file's line numbers)
};
// Settles the scene, sends the play's lines to the stop after `at` and waits
// for it: from stop `at`, from the stop before it, then those with each touch
// moved to where the picture it took lies now, then their touches, each drag
// to where each of them lets go and then in any order, for as long as the
// stuck detector waits. `heard` holds the run's event lines (without time)
// as they come; `send` plays one step on the engine (and writes it down).
PlayAnswer askThePlay(const Road& road, int at, const std::vector<std::string>& heard,
                      const std::function<void(const harness::ScriptStep&)>& send);

// What the program lends the monkey from inside a play.
struct ProgramHooks {
    std::function<bool(StuckDetector*)> prepare;  // a fresh engine's set-up before the launch; false: a bad store
    std::function<void()> launch;
    std::function<void(const std::string&)> say;       // a "monkey: " line with the time, which no watch hears
    std::function<void(const std::string&)> complain;  // on standard error
    std::function<void(bool)> printEvents;             // the event lines shown or not (heard either way)
    std::function<void()> reportCheck;                 // says what the run checks found
};

// --monkey SEED --events N --from PLAY [--at K]. The play is read already;
// o.at is within its expectations.
int runMonkeyFrom(const Options& o, const Play& play, harness::Harness& h, const ProgramHooks& hooks);

} // namespace app
