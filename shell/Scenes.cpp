/*
 * Lists the shell screens by class name with the function that creates each, so that they can be
 * opened by a string.
 */
#include "shell/Scenes.h"

#include "shell/ActivitySelect.h"
#include "shell/DummyLevelScreen.h"
#include "shell/MainScreen.h"
#include "shell/StartScreen.h"

namespace shell {

namespace {
constexpr nav::SceneEntry kScenes[] = {
    {"StartScreen", &StartScreen::createScene},
    {"MainScreen", &MainScreen::createScene},
    {"ActivitySelect", &ActivitySelect::createScene},
    {"DummyLevelScreen", &DummyLevelScreen::createScene},
};
} // namespace

// A view of the static table: nothing is copied, and it remains valid throughout the run.
std::span<const nav::SceneEntry> scenes() { return kScenes; }

} // namespace shell
