#include "rooms/Scenes.h"

#include "rooms/MotherActivitySelect.h"
#include "rooms/Motherlevelselect.h"

namespace rooms {

namespace {
constexpr nav::SceneEntry kScenes[] = {
    {"MotherActivitySelect", &MotherActivitySelect::createScene},
    {"Motherlevelselect", &Motherlevelselect::createScene},
};
} // namespace

std::span<const nav::SceneEntry> scenes() { return kScenes; }

} // namespace rooms
