// The checks every headless run makes, whatever drives it (a play, a
// script, an echo variant, the monkey), after every frame:
//   - a scene visit opens at most one level-complete pop-up and asks for at
//     most one interstitial;
//   - every node on screen (it and its parents visible) stands at a finite
//     place.
// The first failure is kept, said in one line, and the run stops with
// status 1. A sanitizer report needs nothing here: the sanitizer build
// halts at the first one, and the run's status says so.
//
//   RunChecks& c = runChecks();
//   c.sceneChanged(name);          // from the director's scene observer
//   c.javaCall(call);              // from the Java stand-in
//   d.tick();
//   if (!c.afterFrame(d.getRunningScene())) fail(c.failure());
#pragma once

#include <string>

#include "harness/Script.h"
#include "platform/JavaBridge.h"

namespace pf {
class Scene;
}

namespace harness {
class Harness;
}

namespace app {

class RunChecks {
public:
    RunChecks();

    // A fresh run: nothing seen, nothing failed.
    void reset();
    // A new scene visit starts (`scene`: its name, for the messages).
    void sceneChanged(const std::string& scene);
    void javaCall(const pf::JavaCall& call);
    // After a frame, with the running scene; false once a check has failed.
    bool afterFrame(const pf::Scene* scene);

    bool failed() const { return !failure_.empty(); }
    // What failed first, in a line: "a second level-complete pop-up opened in one visit of BathView at 12.500 s".
    const std::string& failure() const { return failure_; }

    // Over the whole run: what the echo check compares with the play's own run.
    int completeOpenings() const { return openingsInRun_; }
    int interstitials() const { return interstitialsInRun_; }

private:
    void countOpenings();
    void fail(const std::string& what);

    std::string scene_;
    long openingsSeen_ = 0;  // the panel's process-wide count at the last look
    int openingsInVisit_ = 0, openingsInRun_ = 0;
    int interstitialsInVisit_ = 0, interstitialsInRun_ = 0;
    std::string failure_;
};

// The process's own checks, which the program's loops share.
RunChecks& runChecks();

// Plays one step frame by frame, checking after each frame; false as soon
// as a check fails.
bool playCheckedStep(harness::Harness& h, const harness::ScriptStep& step);

} // namespace app
