// Snapshots: the director's current frame as a picture, drawn by the same
// code as the window on a software renderer, so no display is needed.
#pragma once

#include <string>

struct SDL_Surface;

namespace desktop {

inline constexpr int kSnapshotWidth = 1366;
inline constexpr int kSnapshotHeight = 768;

struct SnapshotOptions {
    int width = kSnapshotWidth;
    int height = kSnapshotHeight;
    // The caption of the last spoken text, as the window shows it; left out by default.
    bool caption = false;
};

// The frame in an RGBA surface the caller frees with SDL_FreeSurface; null on failure.
SDL_Surface* renderFrame(const SnapshotOptions& options = {});

// Writes the frame to a PNG file; false with the reason in error when it could not.
bool writeSnapshot(const std::string& pngFile, std::string& error, const SnapshotOptions& options = {});

} // namespace desktop
