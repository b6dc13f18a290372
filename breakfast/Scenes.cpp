#include "breakfast/Scenes.h"

#include "breakfast/BreakfastSelection.h"
#include "breakfast/Dishclean_Oats.h"
#include "breakfast/JuiceMaking.h"
#include "breakfast/JuiceSelecion.h"
#include "breakfast/OatsEating.h"
#include "breakfast/OatsMaking.h"

namespace breakfast {

namespace {
constexpr nav::SceneEntry kScenes[] = {
    {"BreakfastSelection", &BreakfastSelection::createScene},
    {"JuiceSelecion", &JuiceSelecion::createScene},
    {"OatsMaking", &OatsMaking::createScene},
    {"JuiceMaking", &JuiceMaking::createScene},
    {"OatsEating", &OatsEating::createScene},
    {"Dishclean_Oats", &Dishclean_Oats::createScene},
};
} // namespace

std::span<const nav::SceneEntry> scenes() { return kScenes; }

} // namespace breakfast
