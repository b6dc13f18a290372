#include "chores/Scenes.h"

#include "chores/ClothsHangAndDry.h"
#include "chores/ClothsIron.h"
#include "chores/GardenCleaning.h"
#include "chores/Garagecleaning.h"
#include "chores/SwimmingPoolClean.h"
#include "chores/WashingMachineClothCleaning.h"

namespace chores {

namespace {
constexpr nav::SceneEntry kScenes[] = {
    {"WashingMachineClothCleaning", &WashingMachineClothCleaning::createScene},
    {"ClothsHangAndDry", &ClothsHangAndDry::createScene},
    {"ClothsIron", &ClothsIron::createScene},
    {"Garagecleaning", &Garagecleaning::createScene},
    {"SwimmingPoolClean", &SwimmingPoolClean::createScene},
    // No menu opens the garden: only its factory, such as the program's --start.
    {"GardenCleaning", &GardenCleaning::createScene},
};
} // namespace

std::span<const nav::SceneEntry> scenes() { return kScenes; }

} // namespace chores
