// One touch picks one item: the pick loops of the activities go through
// their items in order and stop at the first one that takes the touch, or,
// where a loop runs through them all and holds the last it found, take that
// one alone (one tap sound, one arrow hidden).
#pragma once

#include <functional>
#include <span>

#include "platform/Types.h"

namespace pf {
class Node;
class Sprite;
} // namespace pf

namespace kit {

// The number (counted from 1) of the first item whose box holds the point and
// that `accepts` it; 0 when none does. Empty slots are skipped.
int firstHit(std::span<pf::Sprite* const> items, pf::Vec2 point,
             const std::function<bool(const pf::Sprite*)>& accepts);
// The number of the last such item, the one a loop over all of them ends on; 0 when none.
int lastHit(std::span<pf::Sprite* const> items, pf::Vec2 point,
            const std::function<bool(const pf::Sprite*)>& accepts);
// The same with the usual test: opacity exactly 255.
int firstLiveHit(std::span<pf::Sprite* const> items, pf::Vec2 point);
// Opacity exactly `opacity` (254 for the items that wait to be opened).
int firstHitAt(std::span<pf::Sprite* const> items, pf::Vec2 point, int opacity);
// The last live one: where overlapping items all match, the one a loop ends on.
int lastLiveHit(std::span<pf::Sprite* const> items, pf::Vec2 point);

} // namespace kit
