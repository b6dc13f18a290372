// The scenes of rooms/ by class name, for the program to install at launch.
#pragma once

#include <span>

#include "game/SceneRegistry.h"

namespace rooms {
std::span<const nav::SceneEntry> scenes();
}
