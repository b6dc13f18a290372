/*
 * Pairs the park's class names with their createScene functions and hands the table out as a span,
 * so that a scene can be created from its name alone.
 */
#include "park/Scenes.h"

#include "park/FoodStall_CottonCandy.h"
#include "park/FoodStall_IceCream.h"
#include "park/FoodStall_Popcorn.h"
#include "park/MotherCarDriveView.h"
#include "park/ParkGame_SandCastle.h"
#include "park/ParkLevelScreen.h"
#include "park/ParkMiniGame_JumpingScooter.h"
#include "park/ParkMiniGame_SlideView.h"
#include "park/ParkMiniGame_UpDown.h"
#include "park/ParkMinigame_Hichko.h"
#include "park/ParkMinigame_RoundToy.h"
#include "park/RingThrowMiniGame.h"

namespace park {

namespace {
// The ten names in kGameClass of park/ParkLevelScreen.cpp have to appear here letter for letter;
// the other two entries are the drive and the park screen. A new park game needs an entry in both
// tables.
constexpr nav::SceneEntry kScenes[] = {
    {"MotherCarDriveView", &MotherCarDriveView::createScene},
    {"ParkLevelScreen", &ParkLevelScreen::createScene},
    {"ParkMinigame_Hichko", &ParkMinigame_Hichko::createScene},
    {"ParkMiniGame_JumpingScooter", &ParkMiniGame_JumpingScooter::createScene},
    {"ParkMinigame_RoundToy", &ParkMinigame_RoundToy::createScene},
    {"ParkMiniGame_UpDown", &ParkMiniGame_UpDown::createScene},
    {"ParkMiniGame_SlideView", &ParkMiniGame_SlideView::createScene},
    {"FoodStall_Popcorn", &FoodStall_Popcorn::createScene},
    {"FoodStall_CottonCandy", &FoodStall_CottonCandy::createScene},
    {"FoodStall_IceCream", &FoodStall_IceCream::createScene},
    {"ParkGame_SandCastle", &ParkGame_SandCastle::createScene},
    {"RingThrowMiniGame", &RingThrowMiniGame::createScene},
};
} // namespace

// The span only points at kScenes, which has static storage, so it stays valid after the return.
std::span<const nav::SceneEntry> scenes() { return kScenes; }

} // namespace park
