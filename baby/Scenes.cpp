/*
 * Lists the scenes of this folder as pairs of a name and a createScene function, so that a scene
 * can be made without including its header.
 */
#include "baby/Scenes.h"

#include "baby/BabyActivitySelect.h"
#include "baby/BabyRoomBedCleaningActivity.h"
#include "baby/BabySleepingActivitiy.h"
#include "baby/BathView.h"
#include "baby/BrushView.h"
#include "baby/HandwashView.h"
#include "baby/ToiletView.h"
#include "baby/WakeupView.h"

namespace baby {

namespace {
constexpr nav::SceneEntry kScenes[] = {
    {"BabyActivitySelect", &BabyActivitySelect::createScene},
    {"WakeupView", &WakeupView::createScene},
    {"BrushView", &BrushView::createScene},
    {"ToiletView", &ToiletView::createScene},
    {"HandwashView", &HandwashView::createScene},
    {"BathView", &BathView::createScene},
    {"BabyRoomBedCleaningActivity", &BabyRoomBedCleaningActivity::createScene},
    {"BabySleepingActivitiy", &BabySleepingActivitiy::createScene},
};
} // namespace

// The span only points at kScenes, which has static storage, so it stays valid for the whole run.
std::span<const nav::SceneEntry> scenes() { return kScenes; }

} // namespace baby
