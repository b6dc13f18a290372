// What the chores' players share: waiting frame by frame for a state, and
// working a tool to and fro over one point.
#pragma once

#include <functional>

#include "harness/Harness.h"
#include "platform/Types.h"

namespace chore_play {

// Frame by frame until `done`, for at most `seconds`.
inline bool waitFor(harness::Harness& h, const std::function<bool()>& done, double seconds)
{
    for (int f = 0; f < static_cast<int>(seconds * 60.0) && !done(); ++f)
        h.stepFrames(1);
    return done();
}

// Moves of the held finger, one unit to and fro at `at`, until `done` or `cap` moves.
inline void workOn(harness::Harness& h, pf::Vec2 at, const std::function<bool()>& done, int cap)
{
    for (int i = 0; i < cap && !done(); ++i)
        h.touchMove(at + pf::Vec2(static_cast<float>(i % 2), 0));
}

} // namespace chore_play
