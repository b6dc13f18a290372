#include "park/Scenes.h"

namespace park {

// One row a scene: {"ClassName", &ClassName::createScene}.
std::span<const nav::SceneEntry> scenes() { return {}; }

} // namespace park
