// The monkey: a child tapping, dragging and rubbing at random, and now and
// then pressing back or waiting, from a seed. Most touches go to the running
// scene's live nodes (shown, fully opaque, on screen) and declared hit
// areas, and some follow the tutorial pointers (a press, a slide, an arrow),
// so that steps get done; the rest fall anywhere. The same seed and the same
// scene give the same events.
//
// The stuck detector watches an activity (a scene with the kit's panel)
// under that steady input: a long stretch of simulated time with no spoken
// text (each step says its instruction), level-complete status, scene change
// or pop-up (the level-complete one, or the exit pop-up of the panel's back
// button) means a stuck step: the scene no longer moves on, nor lets the
// child out.
//
// Started inside an activity (MonkeyFrom.h) the monkey stays in it: no back
// key, no touch on a back button or the chain's skip button; and only a
// step's own progress counts: a spoken line, a scene change, the
// level-complete pop-up or report, not the exit pop-up opening.
#pragma once

#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "harness/Script.h"
#include "platform/JavaBridge.h"
#include "platform/Types.h"

namespace pf {
class Node;
class Scene;
}

class setting_penal;

namespace harness {
class Harness;
}

namespace app {

// Five minutes of simulated time: far beyond the longest quiet stretch of a working activity.
inline constexpr double kStuckSeconds = 300.0;

// The scene's panel (the first, depth first), or null: a scene without one is no activity.
const setting_penal* panelOf(const pf::Scene* scene);

class Monkey {
public:
    // `asksToLeave`: now and then the back key or the panel's back button;
    // without it, no back key and no touch that starts on a way out.
    explicit Monkey(std::uint32_t seed, bool asksToLeave = true);

    // The next event, aimed at what the running scene shows now.
    harness::ScriptStep next(const pf::Scene* scene);

    // The points the events aim at: live nodes' and hit areas' boxes in design units.
    static std::vector<pf::Rect> targetsOf(const pf::Scene* scene);
    // What the pointers on screen show, in design units: a slide has from != to.
    struct Gesture {
        pf::Vec2 from, to;
    };
    static std::vector<Gesture> pointersOf(const pf::Scene* scene);
    // The boxes, in design units, of what leaves the scene: the back buttons, the chain's skip.
    static std::vector<pf::Rect> waysOutOf(const pf::Scene* scene);

private:
    std::uint32_t below(std::uint32_t n);  // uniform in [0, n)
    float between(float lo, float hi);
    pf::Vec2 pointIn(const pf::Rect& r);
    pf::Vec2 aim(const std::vector<pf::Rect>& targets);
    harness::ScriptStep wait(float lo, float hi);
    harness::ScriptStep follow(const Gesture& g, const std::vector<pf::Rect>& targets);
    float moves(const int (&range)[2]);
    harness::ScriptStep draw(const std::vector<pf::Rect>& targets, const std::vector<Gesture>& pointers);

    // Its own generator, not the engine's: the game's draws stay as they are
    // in a replay of the same events.
    std::mt19937 random_;
    bool asksToLeave_;
};

class StuckDetector {
public:
    enum class Progress {
        AnyAnswer,  // the exit pop-up too: the scene still answers
        StepsOnly,  // a spoken line (each step says its own once), a scene change, the level-complete pop-up or report
    };
    explicit StuckDetector(double limitSeconds = kStuckSeconds, Progress rule = Progress::AnyAnswer)
        : limit_(limitSeconds), rule_(rule)
    {
    }

    // Progress as the host hears it.
    void sceneChanged(double now);
    void javaCall(const pf::JavaCall& call);
    // The stretch starts again now: something outside the events showed the step alive.
    void restart(double now) { progress(now); }

    // After each event (its index): looks at the running scene; true when
    // an activity has gone `limitSeconds` without progress.
    bool stuckAfter(long event, const pf::Scene* scene, double now);

    long lastProgressEvent() const { return sinceEvent_; }
    double lastProgressTime() const { return since_; }
    double limit() const { return limit_; }

private:
    void progress(double now);

    double limit_;
    Progress rule_;
    double since_ = 0.0;
    long sinceEvent_ = 0;
    long lastEvent_ = 0;
    bool complete_ = false;  // the level-complete pop-up was open at the last look
    bool exit_ = false;      // ... and the exit pop-up
};

struct MonkeyOutcome {
    long sent = 0;      // events sent
    bool stuck = false;
    bool ended = false;  // the game ended (back on the title)
};

// Sends events `first` .. `last - 1` from the monkey; each goes to `sent`
// (to be written down) before it is played. Stops early at a stuck step or
// when the game ends.
MonkeyOutcome sendEvents(harness::Harness& h, Monkey& monkey, StuckDetector& detector, long first, long last,
                         const std::function<void(long, const harness::ScriptStep&)>& sent);

} // namespace app
