#include "rooms/Scenes.h"

namespace rooms {

// One row a scene: {"ClassName", &ClassName::createScene}.
std::span<const nav::SceneEntry> scenes() { return {}; }

} // namespace rooms
