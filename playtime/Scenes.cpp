#include "playtime/Scenes.h"

namespace playtime {

// One row a scene: {"ClassName", &ClassName::createScene}.
std::span<const nav::SceneEntry> scenes() { return {}; }

} // namespace playtime
