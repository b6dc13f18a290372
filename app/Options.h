// The program's command line. Every value is checked here, with a message
// that names the argument, so the run itself starts from sane input.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace app {

inline constexpr double kMaxSeconds = 86400.0;       // one simulated day
inline constexpr double kDefaultSeconds = 10.0;      // a headless run with no script
inline constexpr double kSettleSeconds = 2.0;        // after a script's last step
inline constexpr long kMaxMonkeyEvents = 10000000;
inline constexpr int kMaxEchoDelay = 600;  // frames

struct Options {
    bool headless = false;
    std::optional<double> seconds;  // --seconds, when given
    std::string script;
    std::string play;  // --play: a script with the lines that judge its run
    std::string store;
    std::string assets;
    std::string snapshot;
    bool caption = false;  // --caption: the snapshot shows the caption of the last spoken text, as the window does
    std::string start;  // --start: a scene's class name
    std::optional<std::uint32_t> monkey;  // --monkey: the seed
    long events = 0;
    std::string record;  // --record: the monkey's events as a script
    std::string echo;    // --echo: the play whose gestures are repeated
    std::vector<int> delays{1, 6, 20};  // --delays: frames after a gesture's end
    int jobs = 0;        // --jobs: copies at once (0: one per core)
    int echoLine = 0;    // --line: only the gesture at that line
    std::optional<int> samplePercent;  // --sample
    std::uint32_t sampleSeed = 1;      // --seed
    std::string from;    // --from: a play the monkey starts inside
    std::optional<int> at;      // --at: the expect of that play it starts at (each in turn without it)
    std::optional<int> atLast;  // --at FIRST-LAST: from each of these in turn
    bool verbose = false;
    bool listScenes = false;  // --scenes: print the registered scenes' class names
};

enum class Parsed { Run, Help, Error };

// On Error, `error` says what was wrong, naming the argument.
Parsed parseArgs(int argc, const char* const* argv, Options& options, std::string& error);
// "1,6,20": whole frames from 1 to kMaxEchoDelay; a delay given twice counts once.
bool parseDelays(const std::string& list, std::vector<int>& out);
// The usage text, ending in a newline.
const char* usageText();

} // namespace app
