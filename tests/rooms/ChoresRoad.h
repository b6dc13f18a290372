// The way into a room as a player takes it: the mother side chosen, the
// chores strip opened with the chore's picture in the middle of the screen,
// and a tap on it.
#pragma once

#include "game/GameApp.h"
#include "game/Navigation.h"
#include "harness/Harness.h"
#include "rooms/Motherlevelselect.h"

namespace choresroad {

// `choreX` is the middle of the chore's rectangle on the strip; the strip
// glides in from its far end, so the first chores need a longer glide.
inline void pickChore(harness::Harness& h, float choreX, double glideSeconds = 3.0)
{
    nav::resetGlobals();
    AndroidJniPackage = "com/quellory/care/AppActivity";
    isMotherActivity = true;
    WhichActivity = 1;
    WhichMotherActivity = 2;
    SceneX[1] = 683.0f - choreX;
    h.start(Motherlevelselect::createScene());
    h.stepSeconds(glideSeconds);
    h.tap(683, 384);
    h.stepSeconds(0.6);  // the chore opens half a second after the tap
}

} // namespace choresroad
