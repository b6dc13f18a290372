/*
 * Sets up a play-time game and handles dragging its pieces into place. addPlayTimeLayers and
 * buildPlayRoom create the nodes and add them to the game. A drag goes through canPick, pick,
 * follow as the finger moves, covers to test the target, then place or sendBack. Both endings
 * clear dragging but leave held set, so canPick refuses a new item until held is back at 0.
 */
#include "kit/PlayTime.h"

#include "kit/ActivityKit.h"
#include "kit/Hint.h"
#include "kit/HitAreas.h"
#include "kit/Particle.h"
#include "kit/Still.h"
#include "kit/setting_penal.h"
#include "platform/Actions.h"
#include "platform/Director.h"
#include "platform/Layer.h"
#include "platform/Sprite.h"

namespace kit {

namespace {

constexpr int kPanelZ = 100;
constexpr int kParticleZ = 100;
constexpr int kHintZ = 90;

constexpr pf::Vec2 kBackgroundAt{683, 384};
// In the baby picture's own coordinates.
constexpr pf::Vec2 kFaceAt{354, 1114};
constexpr pf::Vec2 kGlassesAt{356, 1244};

} // namespace

void addPlayTimeLayers(pf::Layer* game, PlayTimeLayers& layers, bool withPanel)
{
    // Without a panel, layers.panel keeps the value it had.
    if (withPanel) {
        layers.panel = setting_penal::create();
        game->addChild(layers.panel, kPanelZ);
    }
    layers.particle = Particle::create();
    game->addChild(layers.particle, kParticleZ);
    layers.hint = Hint::create();
    game->addChild(layers.hint, kHintZ);
}

// The dispatcher is the director's, not the game layer's, so the switch is not limited to one
// layer.
void switchEventDeliveryOn() { pf::Director::get().getEventDispatcher().setEnabled(true); }

void switchEventDeliveryOff() { pf::Director::get().getEventDispatcher().setEnabled(false); }

PlayRoom buildPlayRoom(pf::Node* game, const RoomPlaces& places, const DesignFactors& design)
{
    PlayRoom room;
    room.background = placeSprite(game, "PlayTimeCommon_Bg.png", kBackgroundAt, 0, design);
    if (places.hasMat) {
        room.mat = pf::Sprite::create("PlayTimeCommon_Matt.png");
        room.mat->setScale(design.scaleX, design.scaleY);
        room.mat->setPosition(design.at(places.mat.x, places.mat.y));
        game->addChild(room.mat, 0);
    }
    room.baby = addSeatedBaby(game, places.baby, places.babyHeight, places.babyZ, design, places.babyRaise);
    return room;
}

pf::Sprite* addSeatedBaby(pf::Node* parent, pf::Vec2 at, float height, int z, const DesignFactors& design, float raise)
{
    pf::Sprite* baby = pf::Sprite::create("PlayTime_Char_Body.png");
    const float pictureHeight = baby->getContentSize().height;
    // The picture is scaled evenly to the wanted height: 500 at scaleY 0.8 with a picture 1000
    // high gives 400 / 1000 = 0.4. A picture height of 0 falls back to scale 1 instead of dividing
    // by zero.
    baby->setScale(pictureHeight > 0.0f ? height * design.scaleY / pictureHeight : 1.0f);
    // raise is added after the conversion, so the design factors do not scale it.
    baby->setPosition(design.at(at.x, at.y) + pf::Vec2(0.0f, raise));
    parent->addChild(baby, z);
    // Face and glasses are children of the baby, so they move and scale with it.
    placeSprite(baby, "PlayTime_Char_Exp_2.png", kFaceAt, 0, design);
    placeSprite(baby, "PlayTime_Char_Glases.png", kGlassesAt, 0, design);
    return baby;
}

bool PlaceDrag::canPick(const pf::Node* item, pf::Vec2 point) const
{
    // The stillness test keeps an item that is gliding back from being caught midway, and the tag
    // keeps placed items where they are.
    return held == 0 && item && fingerOn(item, point) && isStill(item) &&
           item->getTag() != kPlacedTag;
}

void PlaceDrag::pick(int number, const pf::Node* item)
{
    held = number;
    dragging = true;
    // Must be read before follow moves the item off its place.
    returnPoint = item->getPosition();
}

void PlaceDrag::follow(pf::Node* item, pf::Vec2 point) { item->setPosition(point); }

bool PlaceDrag::covers(const pf::Node* item, pf::Vec2 target) { return heldCovers(item, target); }

void PlaceDrag::place(pf::Node* item)
{
    item->setTag(kPlacedTag);
    dragging = false;
}

void PlaceDrag::sendBack(pf::Node* item, pf::Vec2 to, std::function<void()> after)
{
    dragging = false;
    if (after)
        item->runAction(pf::Sequence::create(pf::MoveTo::create(kPlayGlide, to), pf::CallFunc::create(std::move(after))));
    else
        item->runAction(pf::MoveTo::create(kPlayGlide, to));
}

} // namespace kit
