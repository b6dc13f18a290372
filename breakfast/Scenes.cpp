/*
 * Ties the class names of the breakfast scenes to the functions that create them, in one constant
 * table that scenes() hands out as a view without copying it.
 */
#include "breakfast/Scenes.h"

#include "breakfast/BreakfastSelection.h"
#include "breakfast/DishCleanView.h"
#include "breakfast/DishClean_Omlet.h"
#include "breakfast/Dishclean_Oats.h"
#include "breakfast/JuiceMaking.h"
#include "breakfast/JuiceSelecion.h"
#include "breakfast/OatsEating.h"
#include "breakfast/OatsMaking.h"
#include "breakfast/OmletEating.h"
#include "breakfast/OmletMaking.h"
#include "breakfast/SandwichEating.h"
#include "breakfast/SandwichMaking.h"

namespace breakfast {

namespace {
// The names are plain strings that the compiler does not compare with the classes. A spelling
// changed here, even an odd one such as JuiceSelecion, must change wherever the name is looked up.
constexpr nav::SceneEntry kScenes[] = {
    {"BreakfastSelection", &BreakfastSelection::createScene},
    {"JuiceSelecion", &JuiceSelecion::createScene},
    {"OatsMaking", &OatsMaking::createScene},
    {"JuiceMaking", &JuiceMaking::createScene},
    {"OatsEating", &OatsEating::createScene},
    {"Dishclean_Oats", &Dishclean_Oats::createScene},
    {"OmletMaking", &OmletMaking::createScene},
    {"OmletEating", &OmletEating::createScene},
    {"DishClean_Omlet", &DishClean_Omlet::createScene},
    {"SandwichMaking", &SandwichMaking::createScene},
    {"SandwichEating", &SandwichEating::createScene},
    {"DishCleanView", &DishCleanView::createScene},
};
} // namespace

// The span stays valid for the whole run, because kScenes has static storage.
std::span<const nav::SceneEntry> scenes() { return kScenes; }

} // namespace breakfast
