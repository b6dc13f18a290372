/*
 * Describes the swing in one table of values for kit::RideFrame; init passes it to build, and the
 * startAnimation override leads through ShowSwingAnimation to playRide.
 */
#include "park/ParkMinigame_Hichko.h"

namespace {

// The frames leave from the loadedRide picture and return to it, so one push ends where the next
// begins. No ride sound is named here. The 30 stands in both pushes and labelFormat, and the two
// have to agree.
const kit::RideValues kSwing = {
    .screenName = "ParkMiniGame_Hichko",
    .barAt = {1225, 379},
    .ride = "KV_Swim.png",
    .rideAt = {707, 376},
    .loadedRide = "KV_SwingAnim1.png",
    .frames = {"KV_SwingAnim1.png", "KV_SwingAnim2.png", "KV_SwingAnim3.png", "KV_SwingAnim1.png"},
    .rideSound = nullptr,
    .pushes = 30,
    .labelFormat = "%d/30 swings",
    .fontSize = 25,
    .labelDx = 60,
    .barStep = 3.2,
    .pushButton = "Parkgames_Char_Swing_Pushbtn.png",
    .buttonAt = {195, 245},
    .refadeWait = 0.2f,
    .pulseDelay = 0.2f,
    .first = {"Common_MomChar.png", 0.6f, true, {139, 396}, {0, 0}, {139, 402}, {1079, 392}, 255},
    .second = {"Parkgames_Char_Baby.png", 1.0f, false, {288, 309}, {0, 0}, {288, 309}, {648, 297}, 254},
};

} // namespace

pf::Scene* ParkMinigame_Hichko::createScene() { return kit::createScene<ParkMinigame_Hichko>(); }

bool ParkMinigame_Hichko::init() { return build(kSwing); }

void ParkMinigame_Hichko::ShowSwingAnimation() { playRide(); }
