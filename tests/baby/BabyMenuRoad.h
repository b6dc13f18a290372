// The road a child takes into a baby activity: the side choice, the baby
// menu's strip dragged until the activity's tile is on the screen, a tap on
// it; and the level-complete pop-up's two buttons at the end.
#pragma once

#include <functional>
#include <string>

#include "harness/Harness.h"
#include "platform/Types.h"
#include "shell/ActivitySelect.h"

namespace babyroad {

inline constexpr pf::Vec2 kBabySide{1084, 368};
inline constexpr pf::Vec2 kListButton{533, 212};
inline constexpr pf::Vec2 kReplayButton{833, 212};

// Frame by frame until `done`, for at most `seconds`.
inline bool waitFor(harness::Harness& h, const std::function<bool()>& done, double seconds = 10.0)
{
    for (int f = 0; f < static_cast<int>(seconds * 60.0) && !done(); ++f)
        h.stepFrames(1);
    return done();
}

inline bool sceneBecomes(harness::Harness& h, const std::string& name, double seconds = 3.0)
{
    return waitFor(h, [&h, name] { return h.sceneName() == name; }, seconds);
}

// The running scene has been replaced by another (a replay opens the same class again).
inline bool sceneReplaced(harness::Harness& h, const pf::Scene* before, double seconds = 3.0)
{
    return waitFor(h, [&h, before] { return h.scene() != before; }, seconds);
}

// From the side choice to the activity whose tile lies at `onStrip` (strip coordinates).
inline bool pickOnBabyMenu(harness::Harness& h, pf::Vec2 onStrip)
{
    h.start(ActivitySelect::createScene());
    h.stepSeconds(0.5);
    h.tap(kBabySide);
    if (!sceneBecomes(h, "BabyActivitySelect"))
        return false;
    h.stepSeconds(2.5);  // the strip glides in
    float shift = 0.0f;
    while (onStrip.x - shift > 1200.0f) {
        // A drag of 600 to the left, in moves of 50.
        h.touchDown({1000, 400});
        for (int i = 1; i <= 12; ++i)
            h.touchMove({1000.0f - 50.0f * static_cast<float>(i), 400});
        h.touchUp({400, 400});
        shift += 600.0f;
    }
    h.tap(onStrip.x - shift, onStrip.y);
    return true;
}

} // namespace babyroad
