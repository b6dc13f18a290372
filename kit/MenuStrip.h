// MenuStrip: the scrolling picture strip of the level menus (the baby's list,
// the chores strip). Numbered tile pictures abut left to right on a layer
// that the player drags sideways; its place is kept in an entry of SceneX,
// so the menu comes back where it was left. A touch counts as a tap only if
// the finger moved less than 15 units and the strip is still; the strip also
// carries the menu's busy marker.
//
//   menuStrip.build(this, 10, "Motherlvl_Bg", 3, design);
//   menuStrip.glide(WhichActivity);                       // end of init
//   began: menuStrip.touchBegan(p);
//   moved: menuStrip.touchMoved(this, touches, WhichActivity);
//   ended: if (menuStrip.isTap(p)) { ... menuStrip.lock(0.5f) ... }
//
// The menus' back button lives here too: placed at the top-left corner and
// answering one tap with a click and a pulse that ends in the previous menu.
#pragma once

#include <vector>

#include "game/SceneRegistry.h"
#include "kit/SceneSkeleton.h"
#include "platform/Events.h"
#include "platform/Types.h"

namespace pf {
class Layer;
class Node;
class Sprite;
} // namespace pf

namespace kit {

inline constexpr float kStripGlideSpeed = 1000.0f;  // units per second
inline constexpr float kTapTolerance = 15.0f;

// Entries of SceneX by index; an index outside the array reads 0 and is never written.
float savedStripX(int index);
void setSavedStripX(int index, float x);

class MenuStrip {
public:
    // The strip layer on `menu` at z, with tiles stem1.png .. stemN.png.
    void build(pf::Node* menu, int z, const char* tileStem, int count, const DesignFactors& design);

    // The entry glide: clamps the saved x into the strip's range (and stores it
    // back), starts at the right end and glides there at 1000 units a second.
    void glide(int savedIndex);

    void touchBegan(pf::Vec2 p);
    // Every move writes the candidate x into the saved entry; the strip follows
    // the finger only while it is still, and a move that would cross an end is
    // refused whole.
    void touchMoved(const pf::Node* menu, const pf::Touches& touches, int savedIndex);
    // A tap: less than 15 units from the touch-down point while the strip is still.
    bool isTap(pf::Vec2 p);

    bool isStill() const;
    // The busy marker: a bare delay on the strip (it also holds drags).
    void lock(float seconds);
    // The leftmost x the strip may take: the right end in view.
    float minX() const;

    pf::Layer* layer = nullptr;
    std::vector<pf::Sprite*> tiles;
    float width = 0.0f;  // the tiles' picture widths together, unscaled
    float scaleX = 1.0f;
    pf::Vec2 touchDown;
    pf::Vec2 lastPoint;
    float tapDistance = 0.0f;
};

// The menus' back button: `picture` with its top-left corner 30 units in from
// the left and top edges, scaled by the design factors.
pf::Sprite* placeMenuBackButton(pf::Node* menu, const char* picture, int z, const DesignFactors& design);

// A tap on the live back button plays "Button_Click.mp3" and pulses it (0.9
// and back, 0.5 s each); then `previous` replaces the running scene. A button
// that pulses already ignores the tap, so it acts once. True when it acted.
bool pressMenuBackButton(pf::Sprite* button, pf::Vec2 p, nav::SceneFactory previous);

} // namespace kit
