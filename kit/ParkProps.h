// What the park's games put on their scenes alike: the arrow that bobs above
// a target and the two clouds drifting over the park's sky. Their hand loop
// is kit/HandLoop.h's, the mother's blink kit/ActivityKit.h's.
#pragma once

#include "kit/ActivityKit.h"
#include "kit/HandLoop.h"
#include "kit/SceneSkeleton.h"
#include "platform/Types.h"

namespace pf {
class Node;
class Sprite;
} // namespace pf

namespace kit {

// The arrow stands 50 units above the point and bobs 30 units up and back, 0.8 s each way.
void bobArrow(pf::Sprite* arrow, pf::Vec2 over, const DesignFactors& design);

// The park's two clouds on `scene`: one drifts right, one left, 40 s a crossing.
void driftClouds(pf::Node* scene, const DesignFactors& design);

} // namespace kit
