/*
 * Builds what activities have in common: the panel, particle and hint layers, sprites placed from
 * design coordinates, and blinking eyes. The sprite helpers all end in placeScaled, which scales
 * and positions the sprite, adds it to the parent and returns it for further set-up.
 */
#include "kit/ActivityKit.h"

#include "kit/Hint.h"
#include "kit/Particle.h"
#include "kit/Still.h"
#include "kit/setting_penal.h"
#include "platform/Actions.h"
#include "platform/Layer.h"
#include "platform/Sprite.h"

namespace kit {

namespace {
constexpr float kBlinkEvery = 3.0f;
constexpr float kBlinkShut = 0.6f;
} // namespace

// The three pointers are outputs: their old values are overwritten, not released.
void addKitLayers(pf::Layer* activity, setting_penal*& panel, Particle*& particle, Hint*& hint, KitLayerOrder z)
{
    panel = setting_penal::create();
    activity->addChild(panel, z.panel);
    particle = Particle::create();
    activity->addChild(particle, z.particle);
    hint = Hint::create();
    activity->addChild(hint, z.hint);
}

pf::Sprite* placeSprite(pf::Node* parent, const char* picture, pf::Vec2 designPoint, int z,
                        const DesignFactors& design)
{
    return placeScaled(parent, picture, designPoint, design.scaleX, design.scaleY, z, design);
}

pf::Sprite* placeScaled(pf::Node* parent, const std::string& picture, pf::Vec2 designPoint, float sx, float sy, int z,
                        const DesignFactors& design)
{
    pf::Sprite* sprite = pf::Sprite::create(picture);
    sprite->setScale(sx, sy);
    sprite->setPosition(design.at(designPoint.x, designPoint.y));
    parent->addChild(sprite, z);
    return sprite;
}

pf::Sprite* addSprite(pf::Node* parent, const std::string& picture, pf::Vec2 designAt, int z,
                      const DesignFactors& design, bool bothFactors)
{
    // With both factors each axis stretches by its own; otherwise one factor serves both and the
    // picture keeps its proportions.
    const float sx = bothFactors ? design.scaleX : design.scale;
    const float sy = bothFactors ? design.scaleY : design.scale;
    return placeScaled(parent, picture, designAt, sx, sy, z, design);
}

void blink(pf::Node* eyes)
{
    // Hidden at first, the node appears after 3 s, stays for 0.6 s and hides again, a cycle of 3.6
    // s that repeats without end.
    eyes->setVisible(false);
    // A blink is no move: the character who blinks can still be picked.
    catchTheEye(eyes, pf::RepeatForever::create(pf::Sequence::create(pf::DelayTime::create(kBlinkEvery), pf::Show::create(),
                                                                    pf::DelayTime::create(kBlinkShut), pf::Hide::create())));
}

} // namespace kit
