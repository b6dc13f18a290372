// Opacity as state: a sprite's opacity says what it is doing.
#pragma once

#include <cstdint>

namespace kit {

inline constexpr std::uint8_t kLive = 255;      // the only value a pick or tap accepts
inline constexpr std::uint8_t kUsedOnce = 254;  // visible, used or inactive
inline constexpr std::uint8_t kFinished = 250;  // done, put away
inline constexpr std::uint8_t kClean = 0;

} // namespace kit
