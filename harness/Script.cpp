/*
 * Turns script text into checked steps and plays them back as queued input, one frame at a time.
 * parseScript matches each line to a row of kForms, bounds its numbers through checkArg and stops
 * at the first bad line. ScriptPlayer spreads a step over framesOf frames, and queueInput picks
 * what each of them sends; the caller ticks the director after each queueFrame that returns true.
 * framesOf and queueInput must agree on the number of frames, or a release is lost.
 */
#include "harness/Script.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>

#include "harness/Harness.h"
#include "platform/Director.h"

namespace harness {

namespace {
using Kind = ScriptStep::Kind;
using Phase = pf::EventDispatcher::Phase;

// One command: its word and how many numbers may follow it.
struct Form {
    const char* word;
    Kind kind;
    std::size_t minArgs, maxArgs;
};
constexpr Form kForms[] = {
    {"wait", Kind::Wait, 1, 1}, {"tap", Kind::Tap, 2, 2},   {"drag", Kind::Drag, 4, 5},
    {"rub", Kind::Rub, 5, 5},   {"back", Kind::Back, 0, 0}, {"hold", Kind::Hold, 4, 5},
};

// For these kinds the fifth number, args[4], counts moves. A drag or hold may leave it out and
// gets the default; a rub must give it.
bool hasCount(Kind k) { return k == Kind::Drag || k == Kind::Rub || k == Kind::Hold; }

// The moves of a drag, rub or hold.
int movesOf(const ScriptStep& s) { return s.args.size() == 5 ? static_cast<int>(s.args[4]) : kDefaultDragMoves; }

const Form* formOf(Kind k)
{
    for (const Form& f : kForms)
        if (f.kind == k) return &f;
    return nullptr;
}

std::string lineError(int line, const std::string& what) { return "line " + std::to_string(line) + ": " + what; }

std::string plural(std::size_t n, const char* word)
{
    return std::to_string(n) + " " + word + (n == 1 ? "" : "s");
}

// What each argument may be; empty when it is fine.
std::string checkArg(Kind kind, std::size_t index, double v, const std::string& token)
{
    const std::string shown = printable(token);
    const bool isCount = hasCount(kind) && index == 4;
    if (kind == Kind::Wait) {
        if (v < 0 || v > kMaxWaitSeconds)
            return "wait takes 0 to " + std::to_string(static_cast<int>(kMaxWaitSeconds)) + " seconds, not " + shown;
    } else if (isCount) {
        // A fraction such as 2.5 is refused because movesOf casts the value to int and would drop
        // the rest unseen.
        if (v < 1 || v > kMaxMoves || v != std::floor(v))
            return std::string(formOf(kind)->word) + " takes a whole count of moves from 1 to " +
                   std::to_string(kMaxMoves) + ", not " + shown;
    } else if (std::fabs(v) > kMaxCoordinate) {
        return std::string(formOf(kind)->word) + " takes points within -" +
               std::to_string(static_cast<int>(kMaxCoordinate)) + " to " +
               std::to_string(static_cast<int>(kMaxCoordinate)) + ", not " + shown;
    }
    return {};
}

std::string number(float v)
{
    char buf[32];
    // Nine significant digits are enough for a float to read back as the same value, which
    // formatStep needs.
    std::snprintf(buf, sizeof buf, "%.9g", static_cast<double>(v));
    return buf;
}

// How many bytes the UTF-8 sequence at s[i] takes, or 0 when it is not one.
std::size_t utf8Length(const std::string& s, std::size_t i)
{
    const auto b = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char c = b(i);
    std::size_t n = 0;
    unsigned min = 0, cp = 0;
    // C0 and C1 could only begin overlong forms, and F5 upwards lies beyond U+10FFFF, so they are
    // no lead bytes. min is the smallest code point that needs n bytes.
    if (c >= 0xC2 && c <= 0xDF) n = 2, min = 0x80, cp = c & 0x1F;
    else if (c >= 0xE0 && c <= 0xEF) n = 3, min = 0x800, cp = c & 0x0F;
    else if (c >= 0xF0 && c <= 0xF4) n = 4, min = 0x10000, cp = c & 0x07;
    else return 0;
    if (i + n > s.size()) return 0;
    for (std::size_t k = 1; k < n; ++k) {
        if ((b(i + k) & 0xC0) != 0x80) return 0;
        // Each continuation byte adds six bits: E2 82 AC gives 0x2, then 0x82, then 0x20AC.
        cp = (cp << 6) | (b(i + k) & 0x3F);
    }
    // Refuses overlong forms, such as E0 80 80, which decodes to 0 and is under its min of 0x800,
    // and the surrogates.
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    return n;
}
} // namespace

std::string printable(const std::string& text)
{
    std::string out;
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c >= 0x20 && c < 0x7F) {
            out += text[i++];
            continue;
        }
        if (const std::size_t n = c >= 0x80 ? utf8Length(text, i) : 0) {
            out.append(text, i, n);
            i += n;
            continue;
        }
        // Only this one byte is escaped; the bytes after it are examined afresh and may still be
        // valid text.
        char buf[8];
        std::snprintf(buf, sizeof buf, "\\x%02X", c);
        out += buf;
        ++i;
    }
    return out;
}

bool parseScript(const std::string& text, std::vector<ScriptStep>& steps, std::string& error)
{
    std::istringstream in(text);
    std::string line;
    int lineNo = 0;
    // After a failure, steps holds the lines read before the bad one.
    steps.clear();
    while (std::getline(in, line)) {
        ++lineNo;
        // The numbers would end at the NUL and the rest of the token vanish unseen.
        if (line.find('\0') != std::string::npos) {
            error = lineError(lineNo, "a NUL byte inside the line");
            return false;
        }
        std::istringstream ls(line);
        std::string word;
        if (!(ls >> word) || word[0] == '#') continue;
        const Form* form = nullptr;
        for (const Form& f : kForms)
            if (word == f.word) form = &f;
        if (!form) {
            error = lineError(lineNo, "unknown command '" + printable(word) + "'");
            return false;
        }
        ScriptStep step{form->kind, {}, lineNo};
        std::vector<std::string> tokens;
        // A token that starts with '#' ends the line, so "tap 5 6 # door" has two numbers, while
        // "5#6" stays one token and is refused as a number.
        for (std::string tok; ls >> tok && tok[0] != '#';) tokens.push_back(tok);
        // queueInput and framesOf index args without checking, so they rely on this minimum.
        if (tokens.size() < form->minArgs || tokens.size() > form->maxArgs) {
            const std::string count = form->minArgs == form->maxArgs
                                          ? plural(form->minArgs, "number")
                                          : std::to_string(form->minArgs) + " to " + plural(form->maxArgs, "number");
            error = lineError(lineNo, "'" + word + "' takes " + count);
            return false;
        }
        for (const std::string& tok : tokens) {
            char* end = nullptr;
            const double v = std::strtod(tok.c_str(), &end);
            // strtod stops at the x of "5x", and it accepts "nan" and "inf", which isfinite turns
            // away.
            if (end == tok.c_str() || *end != '\0' || !std::isfinite(v)) {
                error = lineError(lineNo, "'" + printable(tok) + "' is not a number");
                return false;
            }
            if (const std::string bad = checkArg(form->kind, step.args.size(), v, tok); !bad.empty()) {
                error = lineError(lineNo, bad);
                return false;
            }
            step.args.push_back(static_cast<float>(v));
        }
        steps.push_back(step);
    }
    return true;
}

std::string formatStep(const ScriptStep& step)
{
    const Form* form = formOf(step.kind);
    std::string out = form ? form->word : "?";
    for (std::size_t i = 0; i < step.args.size(); ++i) {
        const bool isCount = hasCount(step.kind) && i == 4;
        out += ' ';
        out += isCount ? std::to_string(static_cast<int>(step.args[i])) : number(step.args[i]);
    }
    return out;
}

void runStep(Harness& h, const ScriptStep& step)
{
    // Uses the same player as a host that ticks the engine itself, so both give a step the same
    // frames.
    ScriptPlayer player({step});
    while (player.queueFrame()) h.stepFrames(1);
}

// --- player

ScriptPlayer::ScriptPlayer(std::vector<ScriptStep> steps, int touchId) : steps_(std::move(steps)), touchId_(touchId) {}

bool ScriptPlayer::finished() const { return pending() == nullptr; }

const ScriptStep* ScriptPlayer::pending() const
{
    // frame_ belongs to the step at next_ only, so later steps count from 0. Steps with no frames
    // left, including waits that round to none, are passed over without moving next_.
    int done = frame_;
    for (std::size_t i = next_; i < steps_.size(); ++i, done = 0)
        if (done < framesOf(steps_[i])) return &steps_[i];
    return nullptr;
}

const ScriptStep* ScriptPlayer::current() const { return current_; }

int ScriptPlayer::framesOf(const ScriptStep& s)
{
    switch (s.kind) {
    case Kind::Wait: {
        const double interval = pf::Director::get().getAnimationInterval();
        // At an interval of 1/60, a wait of 0.5 s is 30 frames, and one of 0.005 s rounds to none.
        return interval > 0 ? static_cast<int>(std::lround(s.args[0] / interval)) : 0;
    }
    case Kind::Tap: return 2;
    case Kind::Drag:
    // A press and a release around the moves: the default 8 moves take 10 frames, and a hold,
    // without the release, takes 9.
    case Kind::Rub: return movesOf(s) + 2;
    case Kind::Hold: return movesOf(s) + 1;
    case Kind::Back: return 1;
    }
    return 0;
}

void ScriptPlayer::queueInput(const ScriptStep& s, int frame) const
{
    pf::Director& d = pf::Director::get();
    const auto& a = s.args;
    const auto touch = [&](Phase phase, pf::Vec2 p) { d.queueTouches(phase, {{touchId_, p}}); };
    const int last = framesOf(s) - 1;
    switch (s.kind) {
    case Kind::Wait: break;
    case Kind::Tap: touch(frame == 0 ? Phase::Began : Phase::Ended, {a[0], a[1]}); break;
    case Kind::Drag:
    case Kind::Hold: {
        // A hold is a drag that is never let go: the finger stays down at its end.
        const pf::Vec2 from{a[0], a[1]}, to{a[2], a[3]};
        const int moves = movesOf(s);
        // With 8 moves, frame 0 presses, frames 1 to 8 go from 1/8 of the way to the end, and
        // frame 9 releases. A hold has no frame 9, so it never reaches the release.
        if (frame == 0) touch(Phase::Began, from);
        else if (frame > moves) touch(Phase::Ended, to);
        else touch(Phase::Moved, from + (to - from) * (static_cast<float>(frame) / static_cast<float>(moves)));
        break;
    }
    case Kind::Rub: {
        const pf::Vec2 at{a[0], a[1]}, by{a[2], a[3]};
        if (frame == 0) touch(Phase::Began, at);
        else if (frame == last) touch(Phase::Ended, at);
        else touch(Phase::Moved, frame % 2 == 1 ? at + by : at);
        break;
    }
    case Kind::Back:
        d.queueKey(pf::kKeyBack, true);
        d.queueKey(pf::kKeyBack, false);
        break;
    }
}

bool ScriptPlayer::queueFrame()
{
    // A loop and not a single test, since several waits of no frames can follow each other.
    while (next_ < steps_.size() && frame_ >= framesOf(steps_[next_])) {
        ++next_;
        frame_ = 0;
    }
    if (next_ >= steps_.size()) return false;
    // Stays on the last step played once the script has ended.
    current_ = &steps_[next_];
    queueInput(*current_, frame_++);
    return true;
}

} // namespace harness
