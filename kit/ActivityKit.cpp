#include "kit/ActivityKit.h"

#include "kit/Hint.h"
#include "kit/Particle.h"
#include "kit/setting_penal.h"
#include "platform/Layer.h"
#include "platform/Sprite.h"

namespace kit {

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
    pf::Sprite* sprite = pf::Sprite::create(picture);
    sprite->setScale(design.scaleX, design.scaleY);
    sprite->setPosition(design.at(designPoint.x, designPoint.y));
    parent->addChild(sprite, z);
    return sprite;
}

} // namespace kit
