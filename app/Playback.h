// Playback: a script played frame by frame under the run's time limit. The
// headless loop and the window both ask it before each frame, so a script
// replays the same in both.
#pragma once

#include <optional>
#include <vector>

#include "harness/Script.h"

namespace app {

class Playback {
public:
    // `limit`: simulated seconds the run may last (none: no limit).
    // `endAfterScript`: the run ends once the script is over and has settled.
    Playback(std::vector<harness::ScriptStep> steps, std::optional<double> limit, bool endAfterScript);

    // Queues the next frame's input and returns true, or false when the run is over.
    bool nextFrame();
    // The limit came while the script still had frames to play: the step it stopped in.
    const harness::ScriptStep* cutAt() const;
    std::optional<double> limit() const { return limit_; }

private:
    harness::ScriptPlayer player_;
    std::optional<double> limit_;
    bool endAfterScript_;
    bool scriptOver_ = false;
    bool over_ = false;
};

} // namespace app
