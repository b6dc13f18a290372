// A play: a script of touches with the lines that say what its run must
// show, read from the comments at its head or anywhere in it:
//   # start: CLASS       the scene it starts at (the game's start without it)
//   # expect: TEXT       a text that must appear, after the previous one
//   # never: TEXT        no output line holds TEXT
//   # count: N TEXT      exactly N output lines hold TEXT
// PlayWatch follows a run's output line by line and gives the verdict, so
// the plays, the echo check and the monkey from inside a play all judge a
// run the same way.
#pragma once

#include <string>
#include <vector>

#include "harness/Script.h"

namespace app {

struct Play {
    struct Count {
        int times = 0;
        std::string text;
    };
    std::string path;
    std::string start;
    std::vector<std::string> expects;
    std::vector<std::string> nevers;
    std::vector<Count> counts;
    std::vector<harness::ScriptStep> steps;
};

enum class PlayRead { Ok, BadScript, BadPlay };
// Parses a play's text; on BadScript or BadPlay `error` says why ("line N:
// ...", or a play with no expectation).
PlayRead parsePlay(const std::string& text, Play& play, std::string& error);

class PlayWatch {
public:
    explicit PlayWatch(const Play& play) : play_(&play), seen_(play.counts.size(), 0) {}

    // The next output line of the run.
    void line(const std::string& text);
    // How many expectations have been met, in order, so far.
    int expectsMet() const { return met_; }
    // The output line (1-based) where expectation i (0-based) was met, or 0.
    int metAtLine(int i) const { return i < static_cast<int>(metAt_.size()) ? metAt_[i] : 0; }
    // Empty when every line of the play holds for the output so far, else
    // what failed first, as "expectation 2 'scene X' missing after output
    // line 7 (...)".
    std::string verdict() const;
    // The first never-line broken or count-line gone past its number, as the
    // lines came ("'X' appears more than 2 times, at ..."), or "": a run whose
    // timing moved is judged on it alone.
    const std::string& overrun() const { return overrun_; }

private:
    const Play* play_;
    int lines_ = 0;
    int met_ = 0;
    std::string lastMet_;  // the output line of the last met expectation
    std::vector<int> metAt_;
    std::string never_;  // the first never-line broken, with where
    std::string overrun_;
    std::vector<int> seen_;
};

} // namespace app
