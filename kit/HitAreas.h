// Tap and drop targets that have no picture of their own (a rectangle over a
// background, a door drawn into the room) are declared here, so that a
// person without the art can find them: the placeholder drawing outlines
// them with their label. Declaring changes no hit test; a screen still tests
// its own rectangles and boxes.
//
//   kit::declareHitArea(this, kDoorRect, "door");      // a fixed rectangle in this layer's space
//   kit::declareHitArea(curtainPuller, "curtain");       // a node's own box, wherever it moves
#pragma once

#include <string>

#include "platform/Types.h"

namespace pf {
class Node;
}

namespace kit {

// A rectangle in `space`'s own coordinates (origin at its lower left corner,
// as the screen's hit test has it). Returns the invisible marker node added
// to `space`, for a screen that moves the area with something.
pf::Node* declareHitArea(pf::Node* space, const pf::Rect& rect, const std::string& label);
// The box of `target`, followed as it moves.
void declareHitArea(pf::Node* target, const std::string& label);

} // namespace kit
