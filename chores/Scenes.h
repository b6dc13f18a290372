// The scenes of chores/ by class name, for the program to install at launch.
#pragma once

#include <span>

#include "game/SceneRegistry.h"

namespace chores {
std::span<const nav::SceneEntry> scenes();
}
