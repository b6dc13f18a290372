/*
 * Holds a constant table that pairs scene names with the functions that build those scenes, and
 * hands it out as a read-only view.
 */
#include "playtime/Scenes.h"

#include "playtime/PlayTime_CarToy.h"
#include "playtime/PlayTime_ColorCorrection.h"
#include "playtime/PlayTime_ColorRingPuzzle.h"
#include "playtime/PlayTime_DrumPlay.h"
#include "playtime/PlayTime_Jumping.h"
#include "playtime/PlayTime_SameObjectMatch.h"
#include "playtime/PlayTime_SelectScreen.h"
#include "playtime/PlayTime_Ship.h"
#include "playtime/PlayTime_SizeMatch.h"
#include "playtime/PlayTime_Train.h"
#include "playtime/PlayTime_WhatComesNext.h"
#include "playtime/PlayTime_WordSpelling.h"

namespace playtime {

namespace {
// The rows hold names and function pointers, so no scene is built until its pointer is called. A
// new scene needs its header above and a row here.
constexpr nav::SceneEntry kScenes[] = {
    {"PlayTime_SelectScreen", &PlayTime_SelectScreen::createScene},
    {"PlayTime_ColorCorrection", &PlayTime_ColorCorrection::createScene},
    {"PlayTime_SameObjectMatch", &PlayTime_SameObjectMatch::createScene},
    {"PlayTime_SizeMatch", &PlayTime_SizeMatch::createScene},
    {"PlayTime_WhatComesNext", &PlayTime_WhatComesNext::createScene},
    {"PlayTime_ColorRingPuzzle", &PlayTime_ColorRingPuzzle::createScene},
    {"PlayTime_Ship", &PlayTime_Ship::createScene},
    {"PlayTime_DrumPlay", &PlayTime_DrumPlay::createScene},
    {"PlayTime_CarToy", &PlayTime_CarToy::createScene},
    {"PlayTime_Train", &PlayTime_Train::createScene},
    {"PlayTime_Jumping", &PlayTime_Jumping::createScene},
    {"PlayTime_WordSpelling", &PlayTime_WordSpelling::createScene},
};
} // namespace

// The span copies nothing; kScenes has static storage, so the view stays valid for the whole run.
std::span<const nav::SceneEntry> scenes() { return kScenes; }

} // namespace playtime
