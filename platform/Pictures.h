// Pictures: where picture sizes come from. The art lives outside the repo
// and may be absent: a picture's size is read from its PNG file in the asset
// folder when it is there, else taken from a size set by name (the
// placeholder catalogue, a test), else a default. A PNG whose header claims
// a size beyond kMaxSide (or nothing) is a broken picture: it gets the
// placeholder size and is not drawn. Each missing or broken name is logged
// once.
#pragma once

#include <string>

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

// Forgets every size, every marker and the asset folder.
void reset();

} // namespace pf::Pictures
