/*
 * Maps class names to factory functions, so that a menu can open a room by a string without
 * including its header.
 */
#include "rooms/Scenes.h"

#include "rooms/BathRoomCleaning.h"
#include "rooms/ExtraRoomCleaning.h"
#include "rooms/KidsRoomCleaning.h"
#include "rooms/KitchenCleaining.h"
#include "rooms/LivingRoomCleaning.h"
#include "rooms/MotherActivitySelect.h"
#include "rooms/MotherRoomCleaning.h"
#include "rooms/Motherlevelselect.h"

namespace rooms {

namespace {
// The strings must match the callers' spelling to the letter: the chores strip asks for
// "KitchenCleaining", spelled just so.
constexpr nav::SceneEntry kScenes[] = {
    {"MotherActivitySelect", &MotherActivitySelect::createScene},
    {"Motherlevelselect", &Motherlevelselect::createScene},
    {"BathRoomCleaning", &BathRoomCleaning::createScene},
    {"ExtraRoomCleaning", &ExtraRoomCleaning::createScene},
    {"KidsRoomCleaning", &KidsRoomCleaning::createScene},
    {"KitchenCleaining", &KitchenCleaining::createScene},
    {"LivingRoomCleaning", &LivingRoomCleaning::createScene},
    {"MotherRoomCleaning", &MotherRoomCleaning::createScene},
};
} // namespace

// The span points into a static table, so it stays valid for the whole run.
std::span<const nav::SceneEntry> scenes() { return kScenes; }

} // namespace rooms
