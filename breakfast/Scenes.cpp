#include "breakfast/Scenes.h"

namespace breakfast {

// One row a scene: {"ClassName", &ClassName::createScene}.
std::span<const nav::SceneEntry> scenes() { return {}; }

} // namespace breakfast
