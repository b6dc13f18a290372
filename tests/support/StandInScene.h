// A stand-in registered under a scene's class name for one test's length;
// the built scene of that name (or none) comes back after.
#pragma once

#include "game/SceneRegistry.h"

struct StandInScene {
    StandInScene(const char* sceneName, nav::SceneFactory factory) : name(sceneName), built(nav::factoryOf(sceneName))
    {
        const nav::SceneEntry entry{name, factory};
        nav::registerScenes({&entry, 1});
    }
    ~StandInScene()
    {
        const nav::SceneEntry entry{name, built};
        nav::registerScenes({&entry, 1});
    }
    StandInScene(const StandInScene&) = delete;
    StandInScene& operator=(const StandInScene&) = delete;

    const char* name;
    nav::SceneFactory built;
};
