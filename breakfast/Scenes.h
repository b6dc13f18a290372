// The scenes of breakfast/ by class name, for the program to install at launch.
#pragma once

#include <span>

#include "game/SceneRegistry.h"

namespace breakfast {
std::span<const nav::SceneEntry> scenes();
}
