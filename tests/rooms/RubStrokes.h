// Strokes of a room tool as the room tests give them: pressed at its home,
// the finger held on each point for a number of moves (a one-unit back and
// forth, so that every move is a move), let go where it ended.
//
//   roomplay::rub(h, kToolHome, roomplay::over(view->webs, 51, kReach));
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

#include "harness/Harness.h"
#include "platform/Node.h"
#include "platform/Types.h"

namespace roomplay {

using Path = std::vector<std::pair<pf::Vec2, int>>;

inline void rub(harness::Harness& h, pf::Vec2 pick, const Path& spots)
{
    h.touchDown(pick);
    pf::Vec2 last = pick;
    for (const auto& [at, moves] : spots)
        for (int k = 0; k < moves; ++k)
            h.touchMove(last = at + pf::Vec2(static_cast<float>(k % 2), 0));
    h.touchUp(last);
}

// Each node's place plus `reach` (from the spot back to the finger), `moves` times.
template <class Nodes>
Path over(const Nodes& spots, int moves, pf::Vec2 reach = {})
{
    Path path;
    for (const pf::Node* s : spots)
        path.emplace_back(s->getPosition() + reach, moves);
    return path;
}

// A room played step by step: plays[s - first] plays step s; each must move
// the step on by exactly one.
inline void playSteps(const std::vector<std::function<void()>>& plays, const int& step, int first, int target)
{
    for (int s = step; s < target; ++s) {
        plays[static_cast<std::size_t>(s - first)]();
        ASSERT_EQ(step, s + 1) << "step " << s;
    }
}

} // namespace roomplay
