// The scenes of playtime/ by class name, for the program to install at launch.
#pragma once

#include <span>

#include "game/SceneRegistry.h"

namespace playtime {
std::span<const nav::SceneEntry> scenes();
}
