// Navigation state: the plain globals a menu sets before it opens an
// activity, and the routes that read them to decide where going back to the
// list, playing again and the loading overlay's chain lead. Each route is a
// table from values to scenes; a value outside a table, or a scene that is
// not built yet (no factory in its row), opens nothing.
#pragma once

#include <span>

#include "game/SceneRegistry.h"

// --- the chosen side and the pick on each list
extern int WhichActivity;           // 1 mother side, 2 baby side; also the index into SceneX
extern bool isMotherActivity;
extern bool isBabyActivity;
extern int WhichMotherActivity;     // 1 breakfast chain, 2 chores list
extern int WhichBreakFastLevel;     // 1 oats, 2 omelette, 3 sandwich
extern int WhichJuice;              // 1 to 4
extern int WhichMotherChroesLevel;  // chore 1 to 9
extern int WhichBabyLevel;          // baby activity 1 to 6
extern int WhichParkLevel;          // park game 1 to 10
extern int whichPlayTimeLevel;      // toy 1 to 11
extern int WhichSubLevel;           // chain number of the current or next chain scene

// --- where the lists are and what covers the screen
extern bool isCookingView;          // the loading overlay routes within the breakfast chain
extern bool isClothview;            // ... within the laundry chain
extern bool isParkGames;            // the list return leads to the park menu
extern bool HomeToPlayTime;         // car drive: true home to park, false park to home
extern int isBabyplaytime;          // == 1: the list return leads to the play-time choice
extern bool isExitShow;             // a pop-up or overlay covers the screen (the exit guard)
extern bool isLoadingScreen;        // the menus' touch guard; only ever cleared
extern float SceneX[100];           // saved scroll of the level strips: 1 chores list, 2 baby's menu

// --- kept by the kit and the developer list
extern int adsCounter;              // level-complete pop-ups opened in this process
extern bool isGameLoaded;           // the first loading overlay has registered its touch listener
extern int WhichMainLevel;          // the developer list's last tapped label

namespace nav {

inline constexpr float kNoFade = 0.0f;

// One row of a route table: the value that selects it, the scene it opens
// (by class name, found in the scene registry) and the fade.
struct Route {
    int value;
    const char* scene;
    float fade;
};

enum class ListReturnForm {
    Panel,  // level-complete pop-up's left button: clears isParkGames before the park menu
    Exit,   // exit pop-up's Yes: leaves isParkGames set
};

// The routes: each clears isExitShow first, then opens the row's scene (if any).
void listReturn(ListReturnForm form);
void replayRoute();
void chainRoute();

// The rows the routes would take with the globals as they are now; nullptr for none.
const Route* listReturnTarget();
const Route* replayTarget();
const Route* chainTarget();
// The play-time game of a whichPlayTimeLevel value (the replay route's toy table); nullptr outside it.
const Route* playTimeToy(int level);

// Scenes of the menu road that screens open by name (title's play button, the menus' back).
const Route& sideMenu();      // ActivitySelect
const Route& babyMenu();      // BabyActivitySelect
const Route& motherMenu();    // MotherActivitySelect

// Whether the row's scene is built (registered).
bool isBuilt(const Route* route);
// Replaces the running scene by the row's scene through its fade; nothing for
// nullptr or a scene not built. True when a scene change was asked for.
bool open(const Route* route);

// Every table, for tests and the README's list of scenes not built yet.
struct Table {
    const char* name;
    std::span<const Route> rows;
};
std::span<const Table> tables();

// Sets every global of the shell (these and GameApp's) back to its value at load.
void resetGlobals();

} // namespace nav
