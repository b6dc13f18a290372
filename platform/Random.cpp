/*
 * Ranged integers and raw 32-bit words come from separate generators in one shared state, so
 * drawing from one never shifts the other's sequence. Each draw empties its own script queue
 * before it advances its generator.
 */
#include "platform/Random.h"

#include <algorithm>
#include <deque>
#include <random>

namespace pf::Random {

namespace {
struct State {
    std::mt19937 ints{1};
    std::mt19937 words{0x9e3779b9u};
    std::deque<int> scriptedInts;
    std::deque<std::uint32_t> scriptedWords;
};
State& state()
{
    static State s;
    return s;
}
} // namespace

// Scripted values still queued survive this and are drawn before the new sequence.
void seed(std::uint32_t s)
{
    state().ints.seed(s);
    state().words.seed(s ^ 0x9e3779b9u);
}

int intInRange(int lo, int hi)
{
    // Both clamp and the distribution need lo <= hi; (5, 2) draws from 2 to 5.
    if (hi < lo) std::swap(lo, hi);
    State& s = state();
    if (!s.scriptedInts.empty()) {
        const int v = s.scriptedInts.front();
        s.scriptedInts.pop_front();
        return std::clamp(v, lo, hi);
    }
    return std::uniform_int_distribution<int>(lo, hi)(s.ints);
}

std::uint32_t u32()
{
    State& s = state();
    if (!s.scriptedWords.empty()) {
        const std::uint32_t v = s.scriptedWords.front();
        s.scriptedWords.pop_front();
        return v;
    }
    return static_cast<std::uint32_t>(s.words());
}

void scriptInts(std::vector<int> values) { state().scriptedInts.assign(values.begin(), values.end()); }
void scriptU32(std::vector<std::uint32_t> values) { state().scriptedWords.assign(values.begin(), values.end()); }

void reset()
{
    state() = State{};
}

} // namespace pf::Random
