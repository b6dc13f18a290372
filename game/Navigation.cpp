/*
 * Turns the game's global selection variables into the scene that opens next. The target functions
 * read those globals and look up a row in the route tables; listReturn, replayRoute and chainRoute
 * clear isExitShow and pass the row to open, which creates the scene by name and replaces the
 * running one. Without a row or a scene, the running scene stays. The globals are shared state, so
 * a screen must set its choice before it asks for a route.
 */
#include "game/Navigation.h"

#include <algorithm>
#include <array>

#include "game/GameApp.h"
#include "platform/Director.h"

// resetGlobals repeats these starting values by hand, so a new variable or a changed default has
// to be entered in both places. Most selections start at 0, which the lookup tables do not list,
// so they lead nowhere until a choice is made.
int WhichActivity = 1;
bool isMotherActivity = false;
bool isBabyActivity = false;
int WhichMotherActivity = 0;
int WhichBreakFastLevel = 0;
int WhichJuice = 0;
int WhichMotherChroesLevel = 0;
int WhichBabyLevel = 0;
int WhichParkLevel = 0;
int whichPlayTimeLevel = 0;
int WhichSubLevel = 0;
bool isCookingView = false;
bool isClothview = false;
bool isParkGames = false;
bool HomeToPlayTime = false;
int isBabyplaytime = 0;
bool isExitShow = false;
bool isLoadingScreen = false;
float SceneX[100] = {};
int adsCounter = 0;
bool isGameLoaded = false;
int WhichMainLevel = 0;

namespace nav {

namespace {

constexpr float kListFade = 0.5f;
constexpr float kToyFade = 0.5f;

// A row whose scene is not in the registry is not built yet: the route opens
// nothing for it.

// --- list return

// Mother side, by WhichMotherActivity.
constexpr Route kMotherLists[] = {
    {1, "MotherActivitySelect", kListFade},
    {2, "Motherlevelselect", kListFade},
};

// Baby side: play time first, then the park, else the baby's menu.
constexpr Route kPlayTimeList = {0, "PlayTime_SelectScreen", kNoFade};
// listReturn recognises the park by this object's address, so the route must be returned by
// pointer to it, not as a copy. The value 0 in these single rows is not looked up.
constexpr Route kParkList = {0, "ParkLevelScreen", kNoFade};
constexpr Route kBabyList = {0, "BabyActivitySelect", kNoFade};

// --- replay route

// Baby side, by WhichBabyLevel (4 and 5 go on by the toy and the park game).
constexpr int kBabyPlayTime = 4;
constexpr int kBabyPark = 5;
constexpr Route kBabyActivities[] = {
    {1, "WakeupView", kNoFade},
    {2, "BathView", kNoFade},
    {3, "BabyRoomBedCleaningActivity", kNoFade},
    {6, "BabySleepingActivitiy", kNoFade},
};

// By whichPlayTimeLevel.
constexpr Route kPlayTimeToys[] = {
    {1, "PlayTime_ColorCorrection", kToyFade},
    {2, "PlayTime_SameObjectMatch", kToyFade},
    {3, "PlayTime_SizeMatch", kToyFade},
    {4, "PlayTime_WhatComesNext", kToyFade},
    {5, "PlayTime_ColorRingPuzzle", kToyFade},
    {6, "PlayTime_Ship", kToyFade},
    {7, "PlayTime_DrumPlay", kToyFade},
    {8, "PlayTime_CarToy", kToyFade},
    {9, "PlayTime_Train", kToyFade},
    {10, "PlayTime_Jumping", kToyFade},
    {11, "PlayTime_WordSpelling", kToyFade},
};

// By WhichParkLevel.
constexpr Route kParkGames[] = {
    {1, "ParkMiniGame_UpDown", kNoFade},
    {2, "ParkGame_SandCastle", kNoFade},
    {3, "ParkMiniGame_JumpingScooter", kNoFade},
    {4, "ParkMinigame_RoundToy", kNoFade},
    {5, "FoodStall_Popcorn", kNoFade},
    {6, "ParkMinigame_Hichko", kNoFade},
    {7, "FoodStall_CottonCandy", kNoFade},
    {8, "ParkMiniGame_SlideView", kNoFade},
    {9, "FoodStall_IceCream", kNoFade},
    {10, "RingThrowMiniGame", kNoFade},
};

// Mother side with WhichMotherActivity 2, by WhichMotherChroesLevel.
constexpr int kMotherChores = 2;
constexpr Route kChores[] = {
    {1, "KidsRoomCleaning", kNoFade},
    {2, "LivingRoomCleaning", kNoFade},
    {3, "MotherRoomCleaning", kNoFade},
    {4, "BathRoomCleaning", kNoFade},
    {5, "ExtraRoomCleaning", kNoFade},
    {6, "KitchenCleaining", kNoFade},
    {7, "WashingMachineClothCleaning", kNoFade},
    {8, "Garagecleaning", kNoFade},
    {9, "SwimmingPoolClean", kNoFade},
};

// Mother side with WhichMotherActivity 1, by WhichBreakFastLevel: the chain
// starts again from its making scene.
constexpr int kMotherBreakfast = 1;
constexpr Route kBreakfasts[] = {
    {1, "OatsMaking", kNoFade},
    {2, "OmletMaking", kNoFade},
    {3, "SandwichMaking", kNoFade},
};

// --- chain route, by WhichSubLevel

constexpr Route kBreakfastChain[] = {
    {2, "JuiceSelecion", kNoFade},
    {3, "SandwichEating", kNoFade},
    {5, "OatsEating", kNoFade},
    {7, "OmletEating", kNoFade},
    {8, "DishCleanView", kNoFade},
    {9, "Dishclean_Oats", kNoFade},
    {10, "DishClean_Omlet", kNoFade},
};

// Both chains read WhichSubLevel, with separate numbers: 2 to 10 for breakfast, 12 and 13 here.
// The flag still picks the table, so 12 while isCookingView is set finds nothing.
constexpr Route kLaundryChain[] = {
    {12, "ClothsHangAndDry", kNoFade},
    {13, "ClothsIron", kNoFade},
};

// --- the menu road

constexpr Route kSideMenu = {0, "ActivitySelect", kNoFade};

// The size is written out and must follow the rows: too many do not compile, too few leave empty
// tables at the end. A lone route is wrapped as a span of length 1. The spans point at the
// constants above, which live as long as the program.
const std::array<Table, 12> kTables = {{
    {"list return, mother side", kMotherLists},
    {"list return, play time", {&kPlayTimeList, 1}},
    {"list return, park", {&kParkList, 1}},
    {"list return, baby side", {&kBabyList, 1}},
    {"replay, baby activities", kBabyActivities},
    {"replay, play-time toys", kPlayTimeToys},
    {"replay, park games", kParkGames},
    {"replay, chores", kChores},
    {"replay, breakfasts", kBreakfasts},
    {"chain, breakfast", kBreakfastChain},
    {"chain, laundry", kLaundryChain},
    {"menu road, side menu", {&kSideMenu, 1}},
}};

// Gives the first row with this value, so a duplicate further down would not be reached, or null
// when there is none. The pointer leads into a constant table and stays valid.
const Route* find(std::span<const Route> table, int value)
{
    const auto row = std::find_if(table.begin(), table.end(), [value](const Route& r) { return r.value == value; });
    return row == table.end() ? nullptr : &*row;
}

} // namespace

// The mother's flag is tested first here, whereas replayTarget tests the baby's first. With both
// flags set the two would answer for different sides, so a screen that sets one should clear the
// other.
const Route* listReturnTarget()
{
    if (isMotherActivity)
        return find(kMotherLists, WhichMotherActivity);
    if (isBabyActivity) {
        // Compared with 1 because this is an int: another nonzero value does not count as play
        // time. Play time also wins over the park when both are marked.
        if (isBabyplaytime == 1)
            return &kPlayTimeList;
        if (isParkGames)
            return &kParkList;
        return &kBabyList;
    }
    return nullptr;
}

// Picks the side, then the activity, then the level within it: with isBabyActivity set,
// WhichBabyLevel 5 and WhichParkLevel 9, the row is FoodStall_IceCream. A mother activity other
// than 1 or 2 gives null.
const Route* replayTarget()
{
    if (isBabyActivity) {
        if (WhichBabyLevel == kBabyPlayTime)
            return playTimeToy(whichPlayTimeLevel);
        if (WhichBabyLevel == kBabyPark)
            return find(kParkGames, WhichParkLevel);
        return find(kBabyActivities, WhichBabyLevel);
    }
    if (isMotherActivity) {
        if (WhichMotherActivity == kMotherChores)
            return find(kChores, WhichMotherChroesLevel);
        if (WhichMotherActivity == kMotherBreakfast)
            return find(kBreakfasts, WhichBreakFastLevel);
    }
    return nullptr;
}

const Route* playTimeToy(int level) { return find(kPlayTimeToys, level); }

// Cooking is tested first, and a miss in its table returns null without trying the laundry.
const Route* chainTarget()
{
    if (isCookingView)
        return find(kBreakfastChain, WhichSubLevel);
    if (isClothview)
        return find(kLaundryChain, WhichSubLevel);
    return nullptr;
}

void listReturn(ListReturnForm form)
{
    isExitShow = false;
    // The target is settled before isParkGames is cleared below; the other way round,
    // listReturnTarget would pass over the park and give the baby's menu.
    const Route* target = listReturnTarget();
    // The panel's button forgets the park before the park menu marks it again.
    if (target == &kParkList && form == ListReturnForm::Panel)
        isParkGames = false;
    open(target);
}

void replayRoute()
{
    isExitShow = false;
    open(replayTarget());
}

void chainRoute()
{
    isExitShow = false;
    open(chainTarget());
}

const Route& sideMenu() { return kSideMenu; }
const Route& babyMenu() { return kBabyList; }
// Depends on the order of kMotherLists: its first row has to stay the mother's activity menu.
const Route& motherMenu() { return kMotherLists[0]; }

// Asks the registry for a factory without creating a scene, so it can be called just to test a
// row; null counts as not built.
bool isBuilt(const Route* route) { return route && factoryOf(route->scene); }

bool open(const Route* route)
{
    // A null route and a name that yields no scene end the same way: false, with nothing replaced.
    pf::Scene* scene = route ? createByName(route->scene) : nullptr;
    if (!scene)
        return false;
    // The toys' 0.5 goes to the overload with a fade; a fade of zero swaps the scenes directly.
    if (route->fade > 0.0f)
        pf::Director::get().replaceScene(scene, route->fade);
    else
        pf::Director::get().replaceScene(scene);
    return true;
}

std::span<const Table> tables() { return kTables; }

// Restores the variables of this unit and the four that GameApp defines. The saved store and the
// chosen first scene are not touched. AndroidJniPackage stays empty until launch fills it again,
// so Java calls made before that have no class path.
void resetGlobals()
{
    WhichActivity = 1;
    isMotherActivity = false;
    isBabyActivity = false;
    WhichMotherActivity = 0;
    WhichBreakFastLevel = 0;
    WhichJuice = 0;
    WhichMotherChroesLevel = 0;
    WhichBabyLevel = 0;
    WhichParkLevel = 0;
    whichPlayTimeLevel = 0;
    WhichSubLevel = 0;
    isCookingView = false;
    isClothview = false;
    isParkGames = false;
    HomeToPlayTime = false;
    isBabyplaytime = 0;
    isExitShow = false;
    isLoadingScreen = false;
    std::fill(std::begin(SceneX), std::end(SceneX), 0.0f);
    adsCounter = 0;
    isGameLoaded = false;
    WhichMainLevel = 0;
    AndroidJniPackage.clear();
    strVocalLang.clear();
    IsAdFirstTime = false;
    viewScaleY = 1.0f;
}

} // namespace nav
