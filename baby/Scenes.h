// The scenes of baby/ by class name, for the program to install at launch.
#pragma once

#include <span>

#include "game/SceneRegistry.h"

namespace baby {
std::span<const nav::SceneEntry> scenes();
}
