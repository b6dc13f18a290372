#include "playtime/Scenes.h"

#include "playtime/PlayTime_ColorCorrection.h"
#include "playtime/PlayTime_ColorRingPuzzle.h"
#include "playtime/PlayTime_SameObjectMatch.h"
#include "playtime/PlayTime_SelectScreen.h"
#include "playtime/PlayTime_SizeMatch.h"
#include "playtime/PlayTime_WhatComesNext.h"

namespace playtime {

namespace {
constexpr nav::SceneEntry kScenes[] = {
    {"PlayTime_SelectScreen", &PlayTime_SelectScreen::createScene},
    {"PlayTime_ColorCorrection", &PlayTime_ColorCorrection::createScene},
    {"PlayTime_SameObjectMatch", &PlayTime_SameObjectMatch::createScene},
    {"PlayTime_SizeMatch", &PlayTime_SizeMatch::createScene},
    {"PlayTime_WhatComesNext", &PlayTime_WhatComesNext::createScene},
    {"PlayTime_ColorRingPuzzle", &PlayTime_ColorRingPuzzle::createScene},
};
} // namespace

std::span<const nav::SceneEntry> scenes() { return kScenes; }

} // namespace playtime
