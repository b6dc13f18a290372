// Tap and drop targets that have no picture of their own (a rectangle over a
// background, a door drawn into the room) are declared here, so that a
// person without the art can find them: the placeholder drawing outlines
// them with their label (a short name of what the target opens or does).
// Declaring changes no hit test; a screen still tests its own rectangles
// and boxes. Where the art is present nothing is drawn for them.
//
// The tests a held tool is put to are here too. Each is the plain box test
// and reports what it tests (pf::DragTests): the held tool's box, or the
// finger, and the target. While a finger drags, the window draws that box
// where the tool has no picture, so a person can see where its working end
// is, and a target's placeholder shows how far the work on it has come.
//
//   kit::declareHitArea(this, kDoorRect, "door");      // a fixed rectangle in this layer's space
//   kit::declareHitArea(curtainPuller, "curtain");       // a node's own box, wherever it moves
//   if (kit::heldMeets(hitPoint, spot)) ...              // the hit point rubs the spot
#pragma once

#include <string>

#include "platform/Types.h"

namespace pf {
class Node;
}

namespace kit {

struct DesignFactors;

// A rectangle in `space`'s own coordinates (origin at its lower left corner,
// as the screen's hit test has it). Returns the marker node added to
// `space` (it draws nothing), for a screen that moves the area with
// something. The outline is drawn over the space's pictures at z 0 and
// below, under the ones raised above them, and only while the space shows.
pf::Node* declareHitArea(pf::Node* space, const pf::Rect& rect, const std::string& label);
// A rectangle given at design points, scaled by the design factors as the
// screen's own hit test scales it.
pf::Node* declareHitArea(pf::Node* space, const pf::Rect& designRect, const std::string& label,
                         const DesignFactors& design);
// The box of `target`, followed as it moves.
void declareHitArea(pf::Node* target, const std::string& label);

// --- a held tool's tests (boxes in the parent's space, as getBoundingBox gives them)
// The held box (the tool's own, or a hit point riding with it) meets the target's box.
bool heldMeets(const pf::Node* held, const pf::Node* target);
bool heldMeets(const pf::Node* held, const pf::Rect& area);
// The held box holds a point of the target (its position, a spot of the design).
bool heldCovers(const pf::Node* held, pf::Vec2 point);
// The target's box holds the finger: picks, and tools that work at the finger.
bool fingerOn(const pf::Node* target, pf::Vec2 finger);

} // namespace kit
