/*
 * Describes the seesaw in one table of values for kit::RideFrame; init passes it to build, and the
 * startAnimation override leads through ShowUpDownAnimation to playRide.
 */
#include "park/ParkMiniGame_UpDown.h"

namespace {

// Child 2 waits this far right of its home, off the screen, until child 1 is seated.
constexpr float kOffRight = 1000.0f;

// Both children have their home at 1208, 368, so without the offset they would stand on top of
// each other; with it the second starts at x 2208. The frames alternate between two pictures and
// finish on the loadedRide one. Twenty pushes of 5.0 add up to 100, and the 20 is repeated in
// labelFormat.
const kit::RideValues kSeesaw = {
    .screenName = "Parkminigame_updown",
    .barAt = {1290, 379},
    .ride = "ParkGame_UpDown_Toy.png",
    .rideAt = {667, 437},
    .loadedRide = "ParkGame_UpDown_Toy_Anim_1.png",
    .frames = {"ParkGame_UpDown_Toy_Anim_1.png", "ParkGame_UpDown_Toy_Anim_2.png", "ParkGame_UpDown_Toy_Anim_1.png",
               "ParkGame_UpDown_Toy_Anim_2.png", "ParkGame_UpDown_Toy_Anim_1.png"},
    .rideSound = "jumpingscooter_sound.mp3",
    .pushes = 20,
    .labelFormat = "%d/20 Rounds",
    .fontSize = 23,
    .labelDx = 65,
    .barStep = 5.0,
    .pushButton = "ParkGame_Updown_playbtn.png",
    .buttonAt = {195, 245},
    .refadeWait = 0.1f,
    .pulseDelay = 0.1f,
    .first = {"ParkGame_Updown_Char_1_1.png", 1.0f, false, {1208, 368}, {0, 0}, {1208, 368}, {483, 609}, 255},
    .second = {"ParkGame_Updown_Char_2_1.png", 1.0f, false, {1208, 368}, {kOffRight, 0}, {1208, 368}, {895, 311}, 254},
    .seesaw = true,
};

} // namespace

pf::Scene* ParkMiniGame_UpDown::createScene() { return kit::createScene<ParkMiniGame_UpDown>(); }

bool ParkMiniGame_UpDown::init() { return build(kSeesaw); }

void ParkMiniGame_UpDown::ShowUpDownAnimation() { playRide(); }
