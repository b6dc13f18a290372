// Still: the one test every frame asks before a tool, item or target takes
// a touch. A child taps twice and drags fast, so only what rests answers:
// not a node on its way, not one whose step still animates on it or on any
// of its children (a load fading in on a broom), not one inside a view or on
// a tray that moves. A pulse or bob that only draws the eye is no move: run
// it with catchTheEye and its node stays pickable.
//
//   if (!kit::isStill(broom, this)) return;   // this: the scene layer
//   kit::catchTheEye(arrow, pulse);           // the arrow stays pickable
//
// It runs on touches only and walks the tree without allocating.
#pragma once

namespace pf {
class Action;
class Node;
} // namespace pf

namespace kit {

// The tag of a pulse or bob that only draws the eye: it is no move.
inline constexpr int kEyeCatcherTag = 0x0E7E;
// Runs `action` on the node as its eye-catcher; a node has one at a time, so
// a new one replaces the old.
void catchTheEye(pf::Node* node, pf::Action* action);

// The node runs nothing but its eye-catcher.
bool runsNoMove(const pf::Node* node);
// The node and every child, all the way down, run nothing but eye-catchers.
bool restsWithChildren(const pf::Node* node);
// restsWithChildren, and so does every parent below `top` (the scene layer).
// Without a top the walk stops under the layer the scene holds, whose own
// timers (the banner follow-up) are no move of anything it holds.
bool isStill(const pf::Node* node, const pf::Node* top = nullptr);

} // namespace kit
