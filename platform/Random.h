// Random: the engine's shared uniform integer draw in a closed range and a
// separate uniform 32-bit draw. Both are seedable, and tests can script the
// values drawn next.
#pragma once

#include <cstdint>
#include <vector>

namespace pf::Random {

void seed(std::uint32_t s);
// Uniform in [lo, hi], both included.
int intInRange(int lo, int hi);
std::uint32_t u32();

// The next draws return these values in order (clamped into the asked range).
void scriptInts(std::vector<int> values);
void scriptU32(std::vector<std::uint32_t> values);

void reset();  // seed 1, no script

} // namespace pf::Random
