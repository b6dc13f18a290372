/*
 * Keeps one process-wide map from class name to factory function, which the calls here fill,
 * search and list; looking up a name that is not registered gives a null pointer, not an error.
 */
#include "game/SceneRegistry.h"

#include <algorithm>
#include <map>

namespace nav {

namespace {
std::map<std::string, SceneFactory, std::less<>>& registry()
{
    // Built on first use, so a registration made during static initialisation also finds it ready.
    static std::map<std::string, SceneFactory, std::less<>> r;
    return r;
}
} // namespace

void registerScenes(std::span<const SceneEntry> entries)
{
    for (const SceneEntry& e : entries) {
        if (!e.name)
            continue;
        if (e.create)
            registry()[e.name] = e.create;
        else
            registry().erase(e.name);
    }
}

SceneFactory factoryOf(std::string_view name)
{
    const auto it = registry().find(name);
    return it == registry().end() ? nullptr : it->second;
}

pf::Scene* createByName(std::string_view name)
{
    const SceneFactory f = factoryOf(name);
    return f ? f() : nullptr;
}

std::vector<std::string> registeredScenes()
{
    std::vector<std::string> names;
    for (const auto& [name, f] : registry())
        names.push_back(name);
    return names;
}

} // namespace nav
