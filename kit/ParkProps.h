// What the park's games put on their scenes alike: the hand loop that shows
// a drag, the arrow that bobs above a target, the mother's blink and the two
// clouds drifting over the park's sky.
#pragma once

#include "kit/SceneSkeleton.h"
#include "platform/Types.h"

namespace pf {
class Node;
class Sprite;
} // namespace pf

namespace kit {

// The hand shows, stops what it did and repeats a drag from `from` to `to`
// for ever (press 0.2 s, move 1 s, lift 0.2 s, rest 0.3 s). A new loop replaces the old.
void handLoop(pf::Sprite* hand, pf::Vec2 to, pf::Vec2 from, const DesignFactors& design);
void hideHand(pf::Sprite* hand);

// The arrow stands 50 units above the point and bobs 30 units up and back, 0.8 s each way.
void bobArrow(pf::Sprite* arrow, pf::Vec2 over, const DesignFactors& design);

// The closed eyes: shut 0.6 s every 3.6 s, for ever.
void blink(pf::Node* eyes);

// The park's two clouds on `scene`: one drifts right, one left, 40 s a crossing.
void driftClouds(pf::Node* scene, const DesignFactors& design);

} // namespace kit
