#include "chores/Scenes.h"

namespace chores {

// One row a scene: {"ClassName", &ClassName::createScene}.
std::span<const nav::SceneEntry> scenes() { return {}; }

} // namespace chores
