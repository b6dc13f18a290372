#include "app/GameLaunch.h"

#include "platform/Director.h"
#include "platform/Layer.h"

// Until the application object exists: an empty first scene.
void launchGame() { pf::Director::get().runWithScene(pf::Scene::create()); }
void gameEnteredBackground() { pf::Director::get().stopAnimation(); }
void gameEntersForeground() { pf::Director::get().startAnimation(); }
