// SceneRenderer: draws what the director shows (the running scene, or the
// scene of a fade under its black cover) onto an SDL renderer, with the
// design frame stretched to the output as the view's resolution policy says.
//
// Pictures come from the asset folder. A missing picture is drawn as a frame
// of the sprite's size in a colour of its own, with the picture's name in
// it, so every screen can be followed without the art; a missing marker
// (pf::Pictures::isMarker: a hit point, a drop target) is a small cross
// instead, not a box that looks like an object. Labels use their font from
// the asset folder, else the system font. Particle systems draw a simple
// burst. The same code draws the window and the snapshots.
//
// Names are light text on a dark plate, never smaller than a minimum size,
// broken into lines at the name's own breaks (after '_', before the
// extension, between words) and clipped to their box; a hit area's label
// that does not fit is left out, as cut short it would say something else.
// No two names overlap: the box drawn later (on top) gets its name first, a
// name below moves to another spot of its box, preferably one no other
// picture covers, or is left out.
//
// Hit areas (nodes with an outline label, see kit/HitAreas.h) are outlined
// in kHitAreaColor with their label, dark on a plate of that colour, but only
// where the art is absent: an area is outlined when the picture shown at its
// middle is a placeholder, or nothing is shown there; a labelled sprite only
// when its own picture is missing. A hit area at z 0 or below is outlined
// after the other children of its space at z 0 and below, so it lies over
// the pictures it stands on and under anything raised above them (a pop-up,
// a close-up view, the panel). Once a full-frame placeholder at full opacity
// (a view's backdrop) is drawn, the names and outlines below it are left
// out: its art would hide them, though its stand-in lets their boxes show.
//
// While a finger drags, the boxes the game's hit tests used on the latest
// move (pf::DragTests) are ringed in kHeldBoxColor with a plus at their
// middle, over everything, unless art is shown under the finger (where the
// tool is); names keep clear of them. A placeholder the held tool has
// worked on part way (a spot of dirt or foam) is filled from the bottom as
// high as its opacity gives, at kWorkedFillAlpha, under a whole frame: it
// shows what is left, and full is filled.
//
//   desktop::SceneRenderer draw(sdlRenderer);
//   draw.drawFrame();
//   draw.drawCaption("Open the door");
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
    // A caption across the bottom of the output, over what is drawn: light
    // text on a dark plate. Nothing for "".
    void drawCaption(const std::string& text);

    // The colour of a missing picture's placeholder: the frame is drawn in it,
    // the inside in it at kPlaceholderFillAlpha, both tinted like the sprite.
    static pf::Color3 placeholderColor(const std::string& picture);
    static constexpr std::uint8_t kPlaceholderFillAlpha = 96;
    // A spot a held tool works on is filled at this up to the height its opacity gives.
    static constexpr std::uint8_t kWorkedFillAlpha = 200;
    // Width of the placeholder frame in output pixels.
    static constexpr float kPlaceholderFrame = 2.0f;

    // A hit area's outline: this colour, this wide in output pixels, just
    // inside the area's edges, with a thin dark line inside it for contrast.
    static constexpr pf::Color3 kHitAreaColor{255, 210, 0};
    static constexpr float kHitAreaFrame = 3.0f;

    // The held tool's test box, drawn while a finger drags it.
    static constexpr pf::Color3 kHeldBoxColor{0, 230, 255};

    // Names and labels are set at this many output pixels, shrunk to at most
    // kSmallestName to fit; what still does not fit is clipped to its box.
    static constexpr int kNamePixels = 14;
    static constexpr int kLabelPixels = 16;
    static constexpr int kSmallestName = 11;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// The TrueType font used where a label's own font is not in the asset
// folder; "" when none is installed.
const std::string& systemFontPath();

} // namespace desktop
