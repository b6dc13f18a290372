// The scenes by class name. Each activity folder keeps one table of its
// scenes' factories (baby/Scenes.cpp, rooms/Scenes.cpp, ...) and the program
// installs them all at launch (installGameScenes in app/). Routes, menus and
// the developer options then open a scene by its name, so shell/ needs no
// activity header and a new scene touches only its own folder.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace pf {
class Scene;
}

namespace nav {

using SceneFactory = pf::Scene* (*)();

struct SceneEntry {
    const char* name;  // the class name
    SceneFactory create;
};

// Adds the entries; a name given again takes the later factory, and a null
// factory takes the name out (tests that stand in for a scene put it back).
void registerScenes(std::span<const SceneEntry> entries);
// The factory of a class name, or nullptr when no such scene is built.
SceneFactory factoryOf(std::string_view name);
// A new scene of that class, or nullptr.
pf::Scene* createByName(std::string_view name);
// Every registered class name, sorted.
std::vector<std::string> registeredScenes();

} // namespace nav
