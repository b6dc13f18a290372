// The echo check: a child repeats what it just did. For every tap, drag and
// rub of a play and each delay (1, 6 and 20 frames by default), the play
// runs with that gesture sent once more, by a second finger, that many
// frames after it ends; the play's own lines keep their times. A variant
// passes when the play's lines still hold, the run checks pass, no more
// level-complete pop-ups or interstitials come than in the play's own run,
// and no spoken line comes twice in a row more often than there.
//
// The play runs once; at each variant's first frame the process forks, the
// copy plays the variant, and up to --jobs copies run at once. A failing
// variant is printed with the command that replays it alone, which prints
// its whole output:
//   quellory --headless --echo PLAY --line N --delays D
//
// A repeat that is rightly the next step's own move (the next tool lies
// where the first one was) is marked on the line before the gesture, for
// every delay or for some:
//   # echo: next step: the lid lies where the jar was
//   # echo 20: next step: by then the next plate has slid in
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "app/Options.h"
#include "app/Play.h"
#include "game/SceneRegistry.h"

namespace app {

inline constexpr int kEchoTouch = 1;  // the repeat's finger; the play's is 0

struct EchoVariant {
    std::size_t step = 0;  // index into the play's steps
    int line = 0;
    int delay = 0;        // frames after the gesture's last frame
    long startFrame = 0;  // the repeat's first frame, counted from the launch
    // The play's own finger is down while the repeat's is: the two fight
    // for what they touch, and a tool held by one finger rightly ignores
    // the other, so the play may not get on as written. Such a variant is
    // judged on what must not come twice, not on the play's expectations.
    bool crowded = false;
};

struct EchoPlan {
    std::vector<EchoVariant> variants;  // by start frame
    int gestures = 0;
    int crowded = 0;
    int marked = 0;     // variants left out by a '# echo' line
    int unsampled = 0;  // variants left out by --sample
};

// The variants of a play under the options' delays, --line and --sample.
// False with `error` ("line N: ...") on a bad '# echo' line, or a --line
// that holds no gesture.
bool planEcho(const Play& play, const std::string& text, const Options& o, EchoPlan& plan, std::string& error);

// What one run showed that the variants are judged by.
struct EchoTally {
    std::string check;    // a run check that failed
    std::string verdict;  // the play's verdict (PlayWatch)
    std::string doubled;  // a never-line broken, or a count-line exceeded
    int openings = 0;     // level-complete pop-ups that opened
    int interstitials = 0;
    struct Repeat {
        int times = 0;         // a spoken line right after itself
        double firstAt = 0.0;  // simulated seconds
    };
    std::map<std::string, Repeat> repeats;  // by the spoken text
    bool ended = false;                     // the game ended (back on the title)

    // A run check, else the play's verdict; empty when both hold.
    std::string failure() const { return check.empty() ? verdict : check; }
    std::string write() const;
    static bool read(const std::string& text, EchoTally& out);
};

// Why a variant fails against the play's own run, or "".
std::string judgeEcho(const EchoTally& variant, const EchoTally& play, bool crowded);

// Runs the echo check of `play` (already read from `text`) on an engine
// that prepareEngine has set up; the game is launched here, at `first`.
// Status kOk when every variant passes, kFailed when one fails or the play
// itself does, kBadInput on a bad '# echo' line or --line.
int runEcho(const Options& o, const Play& play, const std::string& text, nav::SceneFactory first, const char* argv0);

} // namespace app
