/*
 * Reads a play's text into steps and judging lines, then measures a run's output against them.
 * parsePlay fills the Play; PlayWatch keeps only a pointer to it, so the Play must outlive the
 * watch and stay unchanged meanwhile. line() gathers what was seen, and verdict() reads that
 * without changing it, so it may be asked at any point of the run.
 */
#include "app/Play.h"

#include <cctype>
#include <sstream>

namespace app {

namespace {

// A line shorter than `head` compares unequal, so no length check is needed. `rest` is written
// only on a match.
bool after(const std::string& line, const char* head, std::string& rest)
{
    const std::string h = head;
    if (line.compare(0, h.size(), h) != 0) return false;
    rest = line.substr(h.size());
    return true;
}

bool isClassName(const std::string& s)
{
    if (s.empty() || std::isdigit(static_cast<unsigned char>(s[0]))) return false;
    for (char c : s)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') return false;
    return true;
}

std::string trimmed(const std::string& s)
{
    const auto b = s.find_first_not_of(' ');
    if (b == std::string::npos) return {};
    return s.substr(b, s.find_last_not_of(' ') - b + 1);
}

} // namespace

PlayRead parsePlay(const std::string& text, Play& play, std::string& error)
{
    // The lists are cleared only once the script parses, so after BadScript they still hold what
    // they held before.
    if (!harness::parseScript(text, play.steps, error)) return PlayRead::BadScript;
    play.start.clear();
    play.expects.clear();
    play.nevers.clear();
    play.counts.clear();
    std::istringstream in(text);
    std::string line, rest;
    for (int n = 1; std::getline(in, line); ++n) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // A start counts on the first line alone. A value that is no class name is passed over
        // without an error.
        if (n == 1 && after(line, "# start:", rest) && isClassName(trimmed(rest))) {
            play.start = trimmed(rest);
        } else if (after(line, "# expect: ", rest)) {
            play.expects.push_back(rest);
        } else if (after(line, "# never: ", rest)) {
            play.nevers.push_back(rest);
        } else if (after(line, "# count: ", rest)) {
            // "2 java x" splits into "2" and "java x". Fewer than 7 digits keeps stoi in range:
            // 999999 at most.
            const auto space = rest.find(' ');
            const std::string times = rest.substr(0, space);
            const bool whole = !times.empty() && times.size() < 7 &&
                               times.find_first_not_of("0123456789") == std::string::npos;
            if (!whole || space == std::string::npos || space + 1 >= rest.size()) {
                error = "line " + std::to_string(n) + ": '# count: " + rest + "' wants a number and a text";
                return PlayRead::BadPlay;
            }
            play.counts.push_back({std::stoi(times), rest.substr(space + 1)});
        }
    }
    if (play.expects.empty()) {
        error = "has no '# expect:' line";
        return PlayRead::BadPlay;
    }
    return PlayRead::Ok;
}

void PlayWatch::line(const std::string& text)
{
    ++lines_;
    const Play& p = *play_;
    // One output line meets at most one expectation, so two equal expects need two lines.
    if (met_ < static_cast<int>(p.expects.size()) && text.find(p.expects[met_]) != std::string::npos) {
        ++met_;
        metAt_.push_back(lines_);
        lastMet_ = text;
    }
    // A line counts once however often it holds the text. Counting goes on after an overrun, as
    // verdict() needs the full number.
    for (std::size_t i = 0; i < p.counts.size(); ++i)
        if (text.find(p.counts[i].text) != std::string::npos && ++seen_[i] > p.counts[i].times && overrun_.empty())
            overrun_ = "'" + p.counts[i].text + "' appears more than " + std::to_string(p.counts[i].times) +
                       " times, at " + text;
    if (never_.empty())
        for (const std::string& n : p.nevers)
            if (text.find(n) != std::string::npos) {
                never_ = "'" + n + "' appears at output line " + std::to_string(lines_) + " (" + text +
                         "), where it must never";
                if (overrun_.empty()) overrun_ = "'" + n + "' appears, where it must never: " + text;
                break;
            }
}

std::string PlayWatch::verdict() const
{
    const Play& p = *play_;
    if (met_ < static_cast<int>(p.expects.size())) {
        std::string v = "expectation " + std::to_string(met_ + 1) + " '" + p.expects[met_] + "' missing";
        if (met_ > 0) v += " after output line " + std::to_string(metAt_.back()) + " (" + lastMet_ + ")";
        return v;
    }
    if (!never_.empty()) return never_;
    // Too few fails as well as too many: one line seen for a count of 2 gives "appears 1 times,
    // not 2".
    for (std::size_t i = 0; i < p.counts.size(); ++i)
        if (seen_[i] != p.counts[i].times)
            return "'" + p.counts[i].text + "' appears " + std::to_string(seen_[i]) + " times, not " +
                   std::to_string(p.counts[i].times);
    return {};
}

} // namespace app
