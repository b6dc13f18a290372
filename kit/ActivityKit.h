// What every activity puts on top of itself and how it places its pictures:
// the three kit layers (panel, celebrations, pointers) and sprites at design
// points scaled like the background.
#pragma once

#include "kit/AssetNames.h"
#include "kit/HitAreas.h"
#include "kit/SceneSkeleton.h"

namespace pf {
class Layer;
class Node;
class Sprite;
} // namespace pf

class Hint;
class Particle;
class setting_penal;

namespace kit {

struct KitLayerOrder {
    int panel = 100;
    int particle = 100;
    int hint = 99;
};

// Adds setting_penal, Particle and Hint to the activity at their z orders and hands back the pointers.
void addKitLayers(pf::Layer* activity, setting_penal*& panel, Particle*& particle, Hint*& hint,
                  KitLayerOrder z = {});

// A sprite at a design point, scaled by (scaleX, scaleY), added to parent at z.
pf::Sprite* placeSprite(pf::Node* parent, const char* picture, pf::Vec2 designPoint, int z,
                        const DesignFactors& design);

} // namespace kit
