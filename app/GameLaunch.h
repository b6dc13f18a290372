// The game's start: creates the one application object and runs its launch
// hook, which starts the first scene. The program calls it once.
#pragma once

void launchGame();
// Hooks the host calls when the app goes to the background and comes back.
void gameEnteredBackground();
void gameEntersForeground();
