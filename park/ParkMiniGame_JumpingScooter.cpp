/*
 * Describes the jumping scooter in one table of values for kit::RideFrame; init passes it to
 * build, and the startAnimation override leads through ShowSwingAnimation to playRide.
 */
#include "park/ParkMiniGame_JumpingScooter.h"

namespace {

// The bar gains 20 * 5.0 = 100 over the ride. The 20 is also written into labelFormat, so both
// change together. The frames start and end on the loadedRide picture, which leaves the scooter as
// it was before the push.
const kit::RideValues kScooter = {
    .screenName = "Parkminigame_jumpingScooter",
    .barAt = {1225, 379},
    .ride = "ParkGames_jumpToy_Anim_1.png",
    .rideAt = {655, 334},
    .loadedRide = "ParkGames_jumpToy_Anim_2.png",
    .frames = {"ParkGames_jumpToy_Anim_2.png", "ParkGames_jumpToy_Anim_3.png", "ParkGames_jumpToy_Anim_4.png",
               "ParkGames_jumpToy_Anim_5.png", "ParkGames_jumpToy_Anim_2.png"},
    .rideSound = "jumpingscooter_sound.mp3",
    .pushes = 20,
    .labelFormat = "%d/20 Round",
    .fontSize = 25,
    .labelDx = 45,
    .barStep = 5.0,
    .pushButton = "ParkGame_RoundToy_PlayBtn.png",
    .buttonAt = {195, 245},
    .refadeWait = 0.1f,
    .pulseDelay = 0.1f,
    .first = {"Common_MomChar.png", 0.6f, true, {139, 396}, {0, 0}, {139, 402}, {1079, 392}, 255},
    .second = {"Parkgames_Char_Baby.png", 1.0f, false, {288, 309}, {0, 0}, {288, 309}, {701, 408}, 254},
};

} // namespace

pf::Scene* ParkMiniGame_JumpingScooter::createScene() { return kit::createScene<ParkMiniGame_JumpingScooter>(); }

bool ParkMiniGame_JumpingScooter::init() { return build(kScooter); }

void ParkMiniGame_JumpingScooter::ShowSwingAnimation() { playRide(); }
