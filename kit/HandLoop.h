// The stage scenes' own pointers: a hand that repeats a drag from a tool to
// its target (the hand loop), and arrows that bob above a tap target.
#pragma once

#include "kit/SceneSkeleton.h"
#include "platform/Types.h"

namespace pf {
class Node;
}

namespace kit {

// ShowHand(to, from): shown, its old loop stopped, then for ever: placed at
// `from`, pressed (scale less 0.2 in 0.2 s), moved to `to` in 1 s, released
// (0.2 s), a rest of 0.3 s.
void showHandLoop(pf::Node* hand, pf::Vec2 to, pf::Vec2 from, const DesignFactors& design);
// A pick stops the hand and hides it.
void hideHandLoop(pf::Node* hand);

// An arrow placed 50 above the target, shown, bobbing for ever 30 up and back
// in 0.8 s each way.
void bobArrowOver(pf::Node* arrow, pf::Vec2 target);
// The bob of an arrow that stands where it is (the door and bag arrows).
void bobInPlace(pf::Node* arrow);

inline constexpr float kArrowAbove = 50.0f;

} // namespace kit
