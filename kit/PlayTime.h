// What the play-time games share: their start (the skeleton, the kit layers
// and event delivery switched back on), the play-time room every game but
// the word-spelling screen stands in, and the drag of an item onto its
// place, where it snaps, or back to where it was picked.
//
//   design = kit::startPlayTimeGame(this, "PlaytimeSizeMatch", {.mat = {1158, 344}, .baby = {1157, 536}});
//   kit::sayAfter(this, 0.5f, "Match the size of toys");
//   ...
//   began: if (drag.canPick(toy, p)) drag.pick(j, toy);
//   moved: drag.follow(toy, p); if (kit::PlaceDrag::covers(toy, target)) { drag.place(toy); ... }
//   ended: if (drag.dragging) drag.sendBack(toy, drag.returnPoint, [this] { drag.letGo(); });
#pragma once

#include <functional>

#include "kit/SceneSkeleton.h"
#include "platform/Types.h"

class Hint;
class Particle;
class setting_penal;

namespace pf {
class Layer;
class Node;
class Sprite;
} // namespace pf

namespace kit {

// The tag of an item on its place: it answers no more touches.
inline constexpr int kPlacedTag = 100;
// Picks glide home, and placed items onto their places, in this time.
inline constexpr float kPlayGlide = 0.5f;

// --- the start

struct PlayTimeLayers {
    setting_penal* panel = nullptr;  // none on the choice screen
    Particle* particle = nullptr;
    Hint* hint = nullptr;
};

// Panel and celebrations at z 100, pointers at z 90.
void addPlayTimeLayers(pf::Layer* game, PlayTimeLayers& layers, bool withPanel = true);

// The choice screen turns event delivery off when it hands a toy over; every
// play-time scene turns it on again at its start, or it would never hear a touch.
void switchEventDeliveryOn();
void switchEventDeliveryOff();

// A play-time game's start after its layer's own init: the skeleton's steps
// with its screen name, the kit layers, and event delivery on.
template <class T>
DesignFactors beginPlayTime(T* game, const char* screenName, PlayTimeLayers& layers, bool withPanel = true)
{
    const DesignFactors design = beginScreen(game, {.screenName = screenName});
    addPlayTimeLayers(game, layers, withPanel);
    switchEventDeliveryOn();
    return design;
}

// --- the play-time room: background, mat and the seated baby, all at z 0

inline constexpr float kSeatedBabyHeight = 390.0f;

struct RoomPlaces {
    bool hasMat = true;
    pf::Vec2 mat;   // design points
    pf::Vec2 baby;
    float babyRaise = 0.0f;  // unscaled, above the baby's design point (the drums)
    float babyHeight = kSeatedBabyHeight;
    int babyZ = 0;
};

struct PlayRoom {
    pf::Sprite* background = nullptr;
    pf::Sprite* mat = nullptr;  // nullptr without a mat
    pf::Sprite* baby = nullptr;
};

PlayRoom buildPlayRoom(pf::Node* game, const RoomPlaces& places, const DesignFactors& design);

// The whole start of a game with the members scaleX, scaleY, scale, panel,
// particle, hint and (with a room) room: beginPlayTime, then the room.
template <class T>
DesignFactors startPlayTimeGame(T* game, const char* screenName, const RoomPlaces* room)
{
    PlayTimeLayers layers;
    const DesignFactors design = beginPlayTime(game, screenName, layers);
    game->scaleX = design.scaleX;
    game->scaleY = design.scaleY;
    game->scale = design.scale;
    game->panel = layers.panel;
    game->particle = layers.particle;
    game->hint = layers.hint;
    if constexpr (requires { game->room = PlayRoom{}; }) {
        if (room)
            game->room = buildPlayRoom(game, *room, design);
    }
    return design;
}
template <class T>
DesignFactors startPlayTimeGame(T* game, const char* screenName, const RoomPlaces& room)
{
    return startPlayTimeGame(game, screenName, &room);
}

// A game's spoken line, `seconds` from now (an action on `speaker`).
void sayAfter(pf::Node* speaker, float seconds, const char* line);

// --- dragging an item onto its place

class PlaceDrag {
public:
    int held = 0;           // the held item's number, 0 when none
    bool dragging = false;  // the drag flag
    pf::Vec2 returnPoint;   // where the held item was picked

    // Nothing held, the item's box holds the point, it runs no action (not
    // gliding or growing) and it is not on its place yet.
    bool canPick(const pf::Node* item, pf::Vec2 point) const;
    // The item becomes the held one: drag flag, return point.
    void pick(int number, const pf::Node* item);
    static void follow(pf::Node* item, pf::Vec2 point);
    // The dragged item's box holds its place's point.
    static bool covers(const pf::Node* item, pf::Vec2 target);
    // On its place: the placed tag, the drag flag clear. The scene runs the
    // glide and lets the item go when its design says.
    void place(pf::Node* item);
    // Released short of its place: the drag flag clear, a glide to `to`, then `after`.
    void sendBack(pf::Node* item, pf::Vec2 to, std::function<void()> after = {});
    // Nothing held any more.
    void letGo() { held = 0; }
};

} // namespace kit
