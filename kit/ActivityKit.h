// What every activity puts on top of itself and how it places its pictures:
// the three kit layers (panel, celebrations, pointers) and sprites at design
// points scaled like the background.
#pragma once

#include <string>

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

// The breakfast chain's, the laundry's and the park's order: the pointers under the rest.
inline constexpr KitLayerOrder kPointersAt90{.panel = 100, .particle = 100, .hint = 90};

// Adds setting_penal, Particle and Hint to the activity at their z orders and hands back the pointers.
void addKitLayers(pf::Layer* activity, setting_penal*& panel, Particle*& particle, Hint*& hint,
                  KitLayerOrder z = {});

// The factors kept in the activity's own scaleX, scaleY and scale.
template <class T>
void keepFactors(T* activity, const DesignFactors& design)
{
    activity->scaleX = design.scaleX;
    activity->scaleY = design.scaleY;
    activity->scale = design.scale;
}

// The start of an activity with the members scaleX, scaleY, scale, panel,
// particle and hint, after its layer's own init: the skeleton's steps
// (kit::beginScreen), the factors kept, the kit layers added. Returns the factors.
template <class T>
DesignFactors beginActivity(T* activity, const ScreenStart& how, KitLayerOrder z = {})
{
    const DesignFactors design = beginScreen(activity, how);
    keepFactors(activity, design);
    addKitLayers(activity, activity->panel, activity->particle, activity->hint, z);
    return design;
}

// A sprite at a design point, scaled by (scaleX, scaleY), added to parent at z.
pf::Sprite* placeSprite(pf::Node* parent, const char* picture, pf::Vec2 designPoint, int z,
                        const DesignFactors& design);
// The same with a scale of its own.
pf::Sprite* placeScaled(pf::Node* parent, const std::string& picture, pf::Vec2 designPoint, float sx, float sy, int z,
                        const DesignFactors& design);
// The same scaled by (scaleX, scaleY), or by the mean factor.
pf::Sprite* addSprite(pf::Node* parent, const std::string& picture, pf::Vec2 designAt, int z,
                      const DesignFactors& design, bool bothFactors);

// The closed eyes of a character (the mother's): hidden, then shut 0.6 s every 3.6 s, for ever.
void blink(pf::Node* eyes);

} // namespace kit
