// The window's stand-in for the Java part's voice: what the game last asked
// it to speak ("PlayTextToSpeech"), shown as a caption for a few seconds of
// game time. A "StopTextToSpeech" after it ends the caption at once (the
// game stops the voice before each new text, so that pair shows the new one).
#pragma once

#include <string>

namespace desktop {

inline constexpr double kCaptionSeconds = 4.0;

// The caption at game time `now`, read from the Java calls made so far; "" for none.
std::string spokenCaption(double now);

} // namespace desktop
