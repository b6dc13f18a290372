// Leaving a scene by itself (a chain scene fading into the next one, a skip
// adding the loading overlay) must not happen under the exit pop-up, nor in
// the half second between a tap on the back button and the pop-up: the pop-up
// would open over a scene that is going, and its cover would stay set in the
// next one. whenUncovered runs the move at once when nothing covers the
// scene, else as soon as the cover is gone (the exit pop-up's No); its Yes
// replaces the scene and the waiting move with it.
//
//   kit::whenUncovered(this, panel, [] { pf::Director::get().replaceScene(Next::createScene(), 0.5f); });
#pragma once

#include <functional>

namespace pf {
class Node;
}
class setting_penal;

namespace kit {

// A pop-up or overlay covers the scene, or the back button's pop-up is on its way.
bool isCovered(const setting_penal* panel);

// Runs `move` now or once the scene is uncovered; the waiting is an action on
// `runner`. Nothing runs once `runner`'s scene has been replaced or is about to be.
void whenUncovered(pf::Node* runner, const setting_penal* panel, std::function<void()> move);

} // namespace kit
