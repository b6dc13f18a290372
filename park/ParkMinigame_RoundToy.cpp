/*
 * Describes the merry-go-round in one table of values for kit::RideFrame; init passes it to build,
 * and the startAnimation override leads through ShowSwingAnimation to playRide.
 */
#include "park/ParkMinigame_RoundToy.h"

namespace {

// The frames run from nim2 to nim9 and close with nim2, the loadedRide picture, so each push makes
// a full turn; nim1 serves only as the ride picture. Fifteen pushes of 6.65 add up to 99.75. The
// 15 is repeated in labelFormat and changes together with pushes.
const kit::RideValues kMerryGoRound = {
    .screenName = "Parkminigame_RoundToy",
    .barAt = {1225, 379},
    .ride = "ParkGame_RoundToy_nim1.png",
    .rideAt = {707, 376},
    .loadedRide = "ParkGame_RoundToy_nim2.png",
    .frames = {"ParkGame_RoundToy_nim2.png", "ParkGame_RoundToy_nim3.png", "ParkGame_RoundToy_nim4.png",
               "ParkGame_RoundToy_nim5.png", "ParkGame_RoundToy_nim6.png", "ParkGame_RoundToy_nim7.png",
               "ParkGame_RoundToy_nim8.png", "ParkGame_RoundToy_nim9.png", "ParkGame_RoundToy_nim2.png"},
    .rideSound = nullptr,
    .pushes = 15,
    .labelFormat = "%d/15 Rounds",
    .fontSize = 25,
    .labelDx = 60,
    .barStep = 6.65,
    .pushButton = "ParkGame_RoundToy_PlayBtn.png",
    .buttonAt = {195, 245},
    .refadeWait = 0.1f,
    .pulseDelay = 0.1f,
    .first = {"Common_MomChar.png", 0.6f, true, {139, 396}, {0, 0}, {139, 402}, {1079, 392}, 255},
    .second = {"Parkgames_Char_Baby.png", 1.0f, false, {288, 309}, {0, 0}, {288, 309}, {648, 297}, 254},
};

} // namespace

pf::Scene* ParkMinigame_RoundToy::createScene() { return kit::createScene<ParkMinigame_RoundToy>(); }

bool ParkMinigame_RoundToy::init() { return build(kMerryGoRound); }

void ParkMinigame_RoundToy::ShowSwingAnimation() { playRide(); }
