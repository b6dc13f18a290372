// The scenes of park/ by class name, for the program to install at launch.
#pragma once

#include <span>

#include "game/SceneRegistry.h"

namespace park {
std::span<const nav::SceneEntry> scenes();
}
