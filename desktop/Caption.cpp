#include "desktop/Caption.h"

#include "platform/JavaBridge.h"

namespace desktop {

std::string spokenCaption(double now)
{
    const auto& calls = pf::JavaBridge::calls();
    // Newest first; the calls are in time order, so stop at the first one too old to matter.
    for (auto c = calls.rbegin(); c != calls.rend(); ++c) {
        if (now - c->time >= kCaptionSeconds) break;
        if (c->name == "StopTextToSpeech") break;
        if (c->name == "PlayTextToSpeech") return c->argument.value_or("");
    }
    return {};
}

} // namespace desktop
