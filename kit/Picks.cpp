/*
 * Finds which sprite lies under a touch, searching from the front or the back of the list. The
 * opacity variants only supply a test to firstHit or lastHit, and the result is the index plus one
 * so that 0 can mean none.
 */
#include "kit/Picks.h"

#include "kit/HitAreas.h"
#include "platform/Sprite.h"

namespace kit {

int firstHit(std::span<pf::Sprite* const> items, pf::Vec2 point, const std::function<bool(const pf::Sprite*)>& accepts)
{
    for (std::size_t i = 0; i < items.size(); ++i) {
        const pf::Sprite* item = items[i];
        // The null test must come before fingerOn; an empty accepts takes any item under the
        // point.
        if (item && fingerOn(item, point) && (!accepts || accepts(item)))
            return static_cast<int>(i) + 1;
    }
    return 0;
}

int lastHit(std::span<pf::Sprite* const> items, pf::Vec2 point, const std::function<bool(const pf::Sprite*)>& accepts)
{
    // Tests, then decrements: three items give 2, 1, 0, and an empty list skips the body although
    // i is unsigned.
    for (std::size_t i = items.size(); i-- > 0;) {
        const pf::Sprite* item = items[i];
        if (item && fingerOn(item, point) && (!accepts || accepts(item)))
            return static_cast<int>(i) + 1;
    }
    return 0;
}

int firstLiveHit(std::span<pf::Sprite* const> items, pf::Vec2 point) { return firstHitAt(items, point, 255); }

int firstHitAt(std::span<pf::Sprite* const> items, pf::Vec2 point, int opacity)
{
    return firstHit(items, point, [opacity](const pf::Sprite* s) { return s->getOpacity() == opacity; });
}

int lastLiveHit(std::span<pf::Sprite* const> items, pf::Vec2 point)
{
    return lastHit(items, point, [](const pf::Sprite* s) { return s->getOpacity() == 255; });
}

} // namespace kit
