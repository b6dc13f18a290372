// The chores strip as the mother's side leaves it: a chore picked by a tap on
// its picture, the strip scrolled to bring it to the middle of the screen.
#pragma once

#include "game/Navigation.h"
#include "harness/Harness.h"
#include "rooms/Motherlevelselect.h"

namespace chores_strip {

// The middle of chores 7, 8 and 9 on the strip, in its own units.
inline pf::Vec2 pickOnStrip(int chore)
{
    switch (chore) {
    case 7: return {3700, 383};
    case 8: return {4207, 329};
    default: return {4940, 315};
    }
}

// Opens the chores strip scrolled to the chore, taps it and waits until the chore has opened.
inline void openChore(harness::Harness& h, int chore)
{
    isMotherActivity = true;
    WhichActivity = 1;
    WhichMotherActivity = 2;
    const pf::Vec2 onStrip = pickOnStrip(chore);
    SceneX[1] = 683.0f - onStrip.x;
    h.start(Motherlevelselect::createScene());
    h.stepSeconds(4.5);  // the strip's glide from its right end
    h.tap(683, onStrip.y);
    h.stepSeconds(0.55);
}

} // namespace chores_strip
