#include "app/GameLaunch.h"

#include "shell/GameApp.h"

namespace {
// The one application object, made on the first call as the host does at load.
GameApp& application()
{
    static GameApp app;
    return app;
}
} // namespace

void launchGame() { application().run(); }
void gameEnteredBackground() { application().applicationDidEnterBackground(); }
void gameEntersForeground() { application().applicationWillEnterForeground(); }
