// SceneRenderer: draws what the director shows (the running scene, or the
// scene of a fade under its black cover) onto an SDL renderer, with the
// design frame stretched to the output as the view's resolution policy says.
//
// Pictures come from the asset folder. A missing picture is drawn as a frame
// of the sprite's size in a colour of its own, with the picture's name in
// it, so every screen can be followed without the art. Labels use their
// font from the asset folder, else the system font. Particle systems draw a
// simple burst. The same code draws the window and the snapshots.
//
//   desktop::SceneRenderer draw(sdlRenderer);
//   draw.drawFrame();
//   SDL_RenderPresent(sdlRenderer);
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/Types.h"

struct SDL_Renderer;

namespace pf {
class Node;
}

namespace desktop {

class SceneRenderer {
public:
    // The renderer must outlive this object; textures are made for it.
    explicit SceneRenderer(SDL_Renderer* renderer);
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    // Clears the output to black and draws the director's current frame.
    void drawFrame();

    // The colour of a missing picture's placeholder: the frame is drawn in it,
    // the inside in it at kPlaceholderFillAlpha, both tinted like the sprite.
    static pf::Color3 placeholderColor(const std::string& picture);
    static constexpr std::uint8_t kPlaceholderFillAlpha = 96;
    // Width of the placeholder frame in output pixels.
    static constexpr float kPlaceholderFrame = 2.0f;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// The TrueType font used where a label's own font is not in the asset
// folder; "" when none is installed.
const std::string& systemFontPath();

} // namespace desktop
