/*
 * Turns the command line into an Options and tells the caller whether to run, print the help or
 * report an error. parseArgs walks the words once, and the small parsers check each number and
 * store it only when it is good. Rules about which options go together wait until every word is
 * read, so the order of options on the command line does not matter. Those rules run in groups,
 * and a group that finds an error returns before the next one can overwrite it. A failed parse can
 * leave Options partly filled, so the result counts only when Parsed::Run comes back.
 */
#include "app/Options.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>

#include "harness/Script.h"

namespace app {

namespace {
// Puts a word the user typed into an error message, passed through harness::printable first.
std::string quoted(const std::string& s) { return "'" + harness::printable(s) + "'"; }

// Reads a decimal number of seconds from 0 to kMaxSeconds. On failure out keeps its old value.
bool parseSeconds(const std::string& v, double& out)
{
    char* end = nullptr;
    // strtod sets errno on a range error but does not clear it on success, so a value left by an
    // earlier call would make a good number fail.
    errno = 0;
    const double d = std::strtod(v.c_str(), &end);
    // The end pointer shows how much was read: for "abc" it stays at the start, for "10s" it stops
    // at the s, and both are refused. strtod also accepts "inf" and "nan". The isfinite test has
    // to catch nan here, because both comparisons on the next line are false for it.
    if (v.empty() || end == v.c_str() || *end != '\0' || errno == ERANGE || !std::isfinite(d)) return false;
    if (d < 0 || d > kMaxSeconds) return false;
    out = d;
    return true;
}

} // namespace

// Reads a comma-separated list of delays in frames, each from 1 to kMaxEchoDelay. The list is
// built aside and replaces out only when every item is good, so one bad item leaves the earlier
// delays, such as the defaults, as they were.
bool parseDelays(const std::string& v, std::vector<int>& out)
{
    std::vector<int> delays;
    std::size_t at = 0;
    // The test is <= so that the empty item after a trailing comma is still looked at and refused:
    // for "6," the second round starts at 2, the size, and finds "". An empty v fails in the first
    // round the same way.
    while (at <= v.size()) {
        // With no comma left, find gives npos and min turns it into the end of the text. For
        // "1,6,20" the items start at 0, 2 and 4, and the last one sets at to 7, past the size of
        // 6, which ends the loop.
        const std::size_t comma = std::min(v.find(',', at), v.size());
        const std::string item = v.substr(at, comma - at);
        // With one to three digits and nothing else, stoi below can neither throw nor overflow. It
        // also means that "0006" is refused for its length, although its value would be in range.
        if (item.empty() || item.size() > 3 || item.find_first_not_of("0123456789") != std::string::npos) return false;
        const int d = std::stoi(item);
        if (d < 1 || d > kMaxEchoDelay) return false;
        // A repeated delay is dropped and the first one keeps its place: "6,1,6" gives 6, 1.
        if (std::find(delays.begin(), delays.end(), d) == delays.end()) delays.push_back(d);
        at = comma + 1;
    }
    out = delays;
    return true;
}

namespace {

// Reads an unsigned whole number up to max, in plain digits only. It accepts 0, so callers that
// need at least 1 test for that themselves. On failure out is untouched.
bool parseWhole(const std::string& v, unsigned long long max, unsigned long long& out)
{
    if (v.empty() || v.size() > 20) return false;
    // strtoull would skip leading blanks and take a sign, turning "-1" into a huge number, so
    // anything but digits is refused before it is called.
    for (char c : v)
        if (c < '0' || c > '9') return false;
    char* end = nullptr;
    errno = 0;
    const unsigned long long n = std::strtoull(v.c_str(), &end, 10);
    // Twenty digits can still be too many for 64 bits, as in 99999999999999999999. strtoull then
    // reports ERANGE, which is why errno is cleared above.
    if (errno == ERANGE || *end != '\0' || n > max) return false;
    out = n;
    return true;
}
} // namespace

// The limits and defaults in this text are written out by hand, while the --delays and --events
// errors build theirs from the constants. When a constant changes, its number here has to be
// changed too.
const char* usageText()
{
    return "usage: quellory [--headless] [--seconds N] [--script FILE] [--start CLASS]\n"
           "                [--store FILE] [--assets DIR] [--snapshot FILE.png [--caption]]\n"
           "                [--verbose]\n"
           "       quellory --headless --play FILE.play\n"
           "       quellory --headless --monkey SEED --events N [--start CLASS] [--record FILE]\n"
           "       quellory --headless --echo FILE.play [--delays 1,6,20] [--jobs N] [--line N]\n"
           "                [--sample PERCENT [--seed S]]\n"
           "       quellory --headless --monkey SEED --events N --from FILE.play [--at K|FIRST-LAST]\n"
           "                [--record FILE]\n"
           "       quellory --scenes\n"
           "  --headless        run on simulated time without a window, printing one line per event\n"
           "  --seconds N       simulated seconds to run (0 to 86400); headless default: 10, or the\n"
           "                    script's length plus 2 s of settling\n"
           "  --script FILE     play a script of touches (wait, tap, drag, rub, hold, back)\n"
           "  --play FILE       play a script whose '# start:', '# expect:', '# never:' and '# count:'\n"
           "                    lines judge the run; it fails (status 1) when one does not hold\n"
           "  --start CLASS     start at the scene of that class name instead of the splash\n"
           "  --store FILE      the stored values' file (the window's default is\n"
           "                    $XDG_DATA_HOME/quellory/store.txt or ~/.local/share/quellory/store.txt)\n"
           "  --assets DIR      the folder of pictures and sounds (default: art/ beside the program,\n"
           "                    else the repository's art/)\n"
           "  --snapshot FILE   write the last frame as a PNG\n"
           "  --caption         draw the caption of the last spoken text into the snapshot\n"
           "  --monkey SEED     send N seeded random events (with --events N) and watch for stuck steps\n"
           "  --record FILE     write the monkey's events as a script that --script replays; with --from,\n"
           "                    a play that --play replays (FILE.atK.play for each K without --at)\n"
           "  --echo FILE       play the play once more for each tap, drag and rub with that gesture\n"
           "                    sent again a few frames after it ends; fails when a repeat breaks it\n"
           "  --delays LIST     the repeats' delays in frames, 1 to 600 (default 1,6,20)\n"
           "  --jobs N          variants played at once (default: one per core)\n"
           "  --line N          only the gesture at line N; with one delay it prints the variant's run\n"
           "  --sample PERCENT  only a seeded share of the variants (--seed S, default 1)\n"
           "  --from FILE.play  play it up to its expect K, then send the monkey, kept in the activity\n"
           "                    (no back key, no back button); when five minutes bring no step on, the\n"
           "                    play's own lines for that step are sent, and a step they do not move on\n"
           "                    is stuck (status 1)\n"
           "  --at K            the expect to start at (1 for the first); FIRST-LAST: from each of these\n"
           "                    in turn; without it, from each of the play's expects in turn\n"
           "  --scenes          print the class name of every scene --start knows, one a line\n"
           "  --verbose         print the engine's log on standard error\n"
           "  --help            print this and exit\n";
}

// The caller passes error in empty: the checks after the loop take any text in it as a failure, so
// leftover text would turn a good command line into Parsed::Error.
Parsed parseArgs(int argc, const char* const* argv, Options& o, std::string& error)
{
    // These record that an option was typed, which its stored value alone need not show: a --seed
    // equal to the default looks the same as none.
    bool eventsGiven = false, seedGiven = false;
    std::string echoOnly;  // the first option that goes with --echo only
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        std::string v;
        // Takes the next word as the option's value and moves i past it, so the loop does not read
        // it as an option. The word is taken whatever it looks like: "--store --headless" names a
        // file "--headless".
        const auto value = [&]() {
            if (i + 1 >= argc) {
                error = a + " needs a value";
                return false;
            }
            v = argv[++i];
            return true;
        };
        // Like value, but refuses an empty word, because an empty string in Options is what the
        // checks below read as "not given".
        const auto text = [&](std::string& out) {
            if (!value()) return false;
            if (v.empty()) {
                error = a + " needs a value, not ''";
                return false;
            }
            out = v;
            return true;
        };
        // Help wins as soon as it is met, so the words after it are not checked, but a bad option
        // before it is still reported as an error.
        if (a == "--help" || a == "-h") return Parsed::Help;
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--verbose") {
            o.verbose = true;
        } else if (a == "--scenes") {
            o.listScenes = true;
        } else if (a == "--caption") {
            o.caption = true;
        } else if (a == "--seconds") {
            if (!value()) return Parsed::Error;
            double s = 0;
            if (!parseSeconds(v, s)) {
                error = "--seconds takes a number of seconds from 0 to 86400, not " + quoted(v);
                return Parsed::Error;
            }
            o.seconds = s;
        } else if (a == "--script") {
            if (!text(o.script)) return Parsed::Error;
        } else if (a == "--play") {
            if (!text(o.play)) return Parsed::Error;
        } else if (a == "--store") {
            if (!text(o.store)) return Parsed::Error;
        } else if (a == "--assets") {
            if (!text(o.assets)) return Parsed::Error;
        } else if (a == "--snapshot") {
            if (!text(o.snapshot)) return Parsed::Error;
        } else if (a == "--start") {
            if (!text(o.start)) return Parsed::Error;
        } else if (a == "--record") {
            if (!text(o.record)) return Parsed::Error;
        } else if (a == "--echo") {
            if (!text(o.echo)) return Parsed::Error;
        } else if (a == "--delays") {
            if (!value()) return Parsed::Error;
            if (!parseDelays(v, o.delays)) {
                error = "--delays takes whole frames from 1 to " + std::to_string(kMaxEchoDelay) +
                        " separated by commas, not " + quoted(v);
                return Parsed::Error;
            }
            // Keeps the first such option only, as the one to name if --echo turns out to be
            // missing.
            echoOnly = echoOnly.empty() ? a : echoOnly;
        } else if (a == "--jobs" || a == "--line" || a == "--sample" || a == "--seed") {
            if (!value()) return Parsed::Error;
            // The bound is picked by option, so that the value fits the cast below: at most
            // 1000000 for the int fields and 32 bits for the seed.
            const unsigned long long max = a == "--jobs" ? 1024 : a == "--line" ? 1000000 : a == "--sample" ? 100 : 0xFFFFFFFFull;
            unsigned long long n = 0;
            // Zero is refused for all of these but --seed, where it is a seed like any other.
            if (!parseWhole(v, max, n) || (n == 0 && a != "--seed")) {
                error = a + " takes a whole number from " + (a == "--seed" ? "0" : "1") + " to " + std::to_string(max) +
                        ", not " + quoted(v);
                return Parsed::Error;
            }
            if (a == "--jobs") o.jobs = static_cast<int>(n);
            else if (a == "--line") o.echoLine = static_cast<int>(n);
            else if (a == "--sample") o.samplePercent = static_cast<int>(n);
            else o.sampleSeed = static_cast<std::uint32_t>(n), seedGiven = true;
            echoOnly = echoOnly.empty() ? a : echoOnly;
        } else if (a == "--from") {
            if (!text(o.from)) return Parsed::Error;
        } else if (a == "--at") {
            if (!value()) return Parsed::Error;
            const auto dash = v.find('-');
            unsigned long long k = 0, l = 0;
            // A word without a dash has to be one number from 1, and a word with one is split at
            // its first dash: "3-7" gives k 3 and l 7, and "5-5" is a range of one. "-3" and "3-"
            // leave an empty half, and "1-2-3" leaves "2-3" as the second half, so parseWhole
            // refuses them. Whether the play has that many expects cannot be told here, as only
            // the command line is read.
            const bool single = dash == std::string::npos && parseWhole(v, kMaxMonkeyEvents, k) && k > 0;
            const bool range = dash != std::string::npos && parseWhole(v.substr(0, dash), kMaxMonkeyEvents, k) &&
                               parseWhole(v.substr(dash + 1), kMaxMonkeyEvents, l) && k > 0 && l >= k;
            if (!single && !range) {
                error = "--at takes the number of one of the play's expects (from 1) or a range FIRST-LAST, not " + quoted(v);
                return Parsed::Error;
            }
            o.at = static_cast<int>(k);
            // atLast is set for a range only, so a single K leaves it alone.
            if (range) o.atLast = static_cast<int>(l);
        } else if (a == "--monkey") {
            if (!value()) return Parsed::Error;
            unsigned long long seed = 0;
            if (!parseWhole(v, 0xFFFFFFFFull, seed)) {
                error = "--monkey takes a seed from 0 to 4294967295, not " + quoted(v);
                return Parsed::Error;
            }
            o.monkey = static_cast<std::uint32_t>(seed);
        } else if (a == "--events") {
            if (!value()) return Parsed::Error;
            unsigned long long n = 0;
            if (!parseWhole(v, kMaxMonkeyEvents, n) || n == 0) {
                error = "--events takes a count from 1 to " + std::to_string(kMaxMonkeyEvents) + ", not " + quoted(v);
                return Parsed::Error;
            }
            o.events = static_cast<long>(n);
            eventsGiven = true;
        } else {
            error = "unknown option " + quoted(a);
            return Parsed::Error;
        }
    }
    // Each group is an else-if chain, so only the first conflict is reported, however many there
    // are.
    if (!o.play.empty()) {
        if (!o.headless) error = "--play runs headless: add --headless";
        else if (!o.script.empty()) error = "--play is a script itself: leave out --script";
        else if (!o.start.empty()) error = "--play starts where its '# start:' line says: leave out --start";
        else if (o.monkey) error = "--play and --monkey do not go together";
        if (!error.empty()) return Parsed::Error;
    }
    if (!o.echo.empty()) {
        if (!o.headless) error = "--echo runs headless: add --headless";
        else if (!o.play.empty() || !o.script.empty()) error = "--echo is the play itself: leave out --play and --script";
        else if (!o.start.empty()) error = "--echo starts where its '# start:' line says: leave out --start";
        else if (o.monkey) error = "--echo and --monkey do not go together";
        else if (o.seconds) error = "--echo runs for the play's length: leave out --seconds";
        else if (!o.store.empty()) error = "--echo keeps its store in memory: leave out --store";
        else if (!o.snapshot.empty()) error = "--echo writes no snapshot: leave out --snapshot";
        else if (seedGiven && !o.samplePercent) error = "--seed goes with --sample";
        if (!error.empty()) return Parsed::Error;
    } else if (!echoOnly.empty()) {
        error = echoOnly + " goes with --echo";
        return Parsed::Error;
    }
    if (o.monkey) {
        if (!o.headless) error = "--monkey runs headless: add --headless";
        else if (!eventsGiven) error = "--monkey needs --events N";
        else if (!o.script.empty()) error = "--monkey and --script do not go together";
        else if (o.seconds) error = "--monkey runs for its events: leave out --seconds";
        if (!error.empty()) return Parsed::Error;
    } else if (eventsGiven || !o.record.empty() || !o.from.empty()) {
        error = std::string(eventsGiven ? "--events" : !o.record.empty() ? "--record" : "--from") + " goes with --monkey";
        return Parsed::Error;
    }
    // This error and the ones below cannot overwrite each other, as this one needs an empty from
    // and they need a filled one.
    if (o.at && o.from.empty()) error = "--at goes with --from";
    if (!o.from.empty()) {
        if (!o.start.empty()) error = "--from starts where the play's '# start:' line says: leave out --start";
        else if (!o.store.empty()) error = "--from plays on a fresh store, as plays do: leave out --store";
        else if (!o.snapshot.empty()) error = "--from writes no snapshot: replay its record with --snapshot";
    }
    if (!error.empty()) return Parsed::Error;
    return Parsed::Run;
}

} // namespace app
