#include "kit/AssetNames.h"

namespace kit {

std::string numbered(const char* stem, std::size_t n, const char* extension)
{
    return std::string(stem) + std::to_string(n) + extension;
}

std::vector<std::string> numberedFrames(const char* stem, std::size_t count)
{
    std::vector<std::string> frames;
    for (std::size_t i = 1; i <= count; ++i)
        frames.push_back(numbered(stem, i));
    return frames;
}

} // namespace kit
