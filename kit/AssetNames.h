// Names of numbered assets: a picture set, a frame animation, sound variants.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace kit {

// numbered("WV_ClockTick", 3) is "WV_ClockTick3.png".
std::string numbered(const char* stem, std::size_t n, const char* extension = ".png");

// The pictures stem1.png .. stemN.png, in order: the frames of an animation.
std::vector<std::string> numberedFrames(const char* stem, std::size_t count);

} // namespace kit
