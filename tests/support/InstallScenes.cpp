// Linked into every test program of the game: the scene registry is filled
// before the first test, as the launch does, so routes find their scenes.
#include "app/GameLaunch.h"

namespace {
const bool kInstalled = [] {
    installGameScenes();
    return true;
}();
} // namespace
