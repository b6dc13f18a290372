/*
 * Hands out a script's input one frame at a time until the limit, then keeps answering false, as
 * over_ is never taken back.
 */
#include "app/Playback.h"

#include <algorithm>

#include "app/Options.h"
#include "platform/Director.h"

namespace app {

Playback::Playback(std::vector<harness::ScriptStep> steps, std::optional<double> limit, bool endAfterScript)
    : player_(std::move(steps)), limit_(limit), endAfterScript_(endAfterScript)
{
}

bool Playback::nextFrame()
{
    if (over_) return false;
    const double now = pf::Director::get().getTime();
    // The clock may stop a hair short: 9.9999999999 counts as 10.
    const auto reached = [&] { return limit_ && now + 1e-9 >= *limit_; };
    if (reached()) {
        over_ = true;
        return false;
    }
    if (!scriptOver_) {
        if (player_.queueFrame()) return true;
        scriptOver_ = true;
        // A script over at 4 s ends the run at 6, or at 5 under a limit of 5.
        if (endAfterScript_) limit_ = std::min(limit_.value_or(now + kSettleSeconds), now + kSettleSeconds);
        if (reached()) {
            over_ = true;
            return false;
        }
    }
    return true;
}

const harness::ScriptStep* Playback::cutAt() const { return player_.pending(); }

} // namespace app
