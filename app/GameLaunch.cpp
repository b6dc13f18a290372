/*
 * Registers the scene tables of seven folders, hands GameApp the first scene and runs the one
 * application object; the background and foreground hooks reach that same object.
 */
#include "app/GameLaunch.h"

#include "baby/Scenes.h"
#include "breakfast/Scenes.h"
#include "chores/Scenes.h"
#include "game/GameApp.h"
#include "park/Scenes.h"
#include "playtime/Scenes.h"
#include "rooms/Scenes.h"
#include "shell/Scenes.h"

namespace {
// The one application object, made on the first call as the host does at load.
GameApp& application()
{
    static GameApp app;
    return app;
}
} // namespace

void installGameScenes()
{
    for (auto table : {shell::scenes(), baby::scenes(), rooms::scenes(), breakfast::scenes(), chores::scenes(),
                       park::scenes(), playtime::scenes()})
        nav::registerScenes(table);
}

void launchGame(nav::SceneFactory first)
{
    // The scenes and the first scene are set before run(), because the launch hook starts the
    // first scene.
    installGameScenes();
    GameApp::setFirstScene(first);
    application().run();
}
void gameEnteredBackground() { application().applicationDidEnterBackground(); }
void gameEntersForeground() { application().applicationWillEnterForeground(); }
