#include "park/Scenes.h"

#include "park/MotherCarDriveView.h"
#include "park/ParkLevelScreen.h"
#include "park/ParkMiniGame_JumpingScooter.h"
#include "park/ParkMiniGame_SlideView.h"
#include "park/ParkMiniGame_UpDown.h"
#include "park/ParkMinigame_Hichko.h"
#include "park/ParkMinigame_RoundToy.h"

namespace park {

namespace {
constexpr nav::SceneEntry kScenes[] = {
    {"MotherCarDriveView", &MotherCarDriveView::createScene},
    {"ParkLevelScreen", &ParkLevelScreen::createScene},
    {"ParkMinigame_Hichko", &ParkMinigame_Hichko::createScene},
    {"ParkMiniGame_JumpingScooter", &ParkMiniGame_JumpingScooter::createScene},
    {"ParkMinigame_RoundToy", &ParkMinigame_RoundToy::createScene},
    {"ParkMiniGame_UpDown", &ParkMiniGame_UpDown::createScene},
    {"ParkMiniGame_SlideView", &ParkMiniGame_SlideView::createScene},
};
} // namespace

std::span<const nav::SceneEntry> scenes() { return kScenes; }

} // namespace park
