// The scenes of shell/ by class name, for the program to install at launch.
#pragma once

#include <span>

#include "game/SceneRegistry.h"

namespace shell {
std::span<const nav::SceneEntry> scenes();
}
