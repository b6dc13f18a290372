// Pictures: where picture sizes come from. The art lives outside the repo
// and may be absent: a picture's size is read from its PNG file in the asset
// folder when it is there, else taken from a size set by name (the
// placeholder catalogue, a test), else a default. A PNG whose header claims
// a size beyond kMaxSide (or nothing) is a broken picture: it gets the
// placeholder size and is not drawn. Each missing or broken name is logged
// once.
//
// Pictures are read and written as PNG here too, so what the PNG library
// has to say goes to the engine's log rather than to standard error.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/Types.h"

namespace pf::Pictures {

inline constexpr Size kDefaultSize{100.0f, 100.0f};
inline constexpr unsigned kMaxSide = 8192;  // pixels; no picture of the game comes near it

void setAssetRoot(const std::string& folder);  // empty: no asset folder
const std::string& assetRoot();
// Full path of an asset file by name, or "" when it is not in the asset folder.
std::string pathOf(const std::string& name);

void setSize(const std::string& name, Size size);
// Lines of "name width height"; '#' starts a comment. Returns the number of sizes read.
int loadCatalogue(const std::string& text);
Size sizeOf(const std::string& name);
// A marker is a picture used only for its box (a hit point, a drop target):
// where it is absent a host draws a small cross, not an object's stand-in.
void setMarker(const std::string& name);
bool isMarker(const std::string& name);
bool hasFile(const std::string& name);
// The file to draw a picture from: "" when it is absent or broken.
std::string pictureFile(const std::string& name);

// Pixels in 8-bit RGBA, rows from the top, width * 4 bytes a row.
struct Pixels {
    unsigned width = 0, height = 0;
    std::vector<std::uint8_t> rgba;
};
// False in a build without the PNG library (one without a window).
bool readsPng();
// Reads a PNG file (at most kMaxSide a side); false with the reason in
// `error` when it cannot. Warnings go to the log.
bool readPng(const std::string& path, Pixels& out, std::string& error);
// The pixels as a PNG file's bytes; false with the reason in `error`.
bool encodePng(const Pixels& in, std::vector<std::uint8_t>& out, std::string& error);

// Forgets every size, every marker and the asset folder.
void reset();

} // namespace pf::Pictures
