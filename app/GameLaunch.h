// The game's start: creates the one application object and runs its launch
// hook, which starts the first scene. The program calls it once.
#pragma once

#include "game/SceneRegistry.h"

// Puts every folder's scenes into the scene registry; launchGame does it
// first, tests that open scenes by name call it themselves.
void installGameScenes();

// The launch hook's set-up, then the splash, or the scene `first` makes in
// its place (a developer starting at one scene).
void launchGame(nav::SceneFactory first = nullptr);
// Hooks the host calls when the app goes to the background and comes back.
void gameEnteredBackground();
void gameEntersForeground();
