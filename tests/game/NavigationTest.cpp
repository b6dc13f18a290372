/*
 * Checks the routing between scenes: from global flags and level numbers, which scene a list
 * return, a replay or a chain step leads to, and with what fade. Tables of cases set the globals,
 * and one shared check compares the looked-up route, takes it and watches which scene runs.
 * Numbers just outside the valid ranges are included and must lead nowhere. Since the routes read
 * nothing but shared globals here, each case starts from a reset, and a flag left over from
 * another case would change the result.
 */
#include "game/Navigation.h"

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/GameApp.h"
#include "harness/Harness.h"
#include "platform/Director.h"
#include "platform/Layer.h"
#include "tests/support/StandInScene.h"

namespace {

// The two list forms share one lookup and differ in how the return is carried out.
enum class Way { ListPanel, ListExit, Replay, Chain };

// One row of a table. The setter runs later, inside check and after the globals are reset, so
// building the table changes nothing.
struct Case {
    std::string what;
    Way way;
    std::function<void()> set;
    const char* scene;  // nullptr: the route opens nothing
    float fade;
};

// Sets both flags, because the lookups test them in a fixed order and a leftover flag of the other
// side could win.
void babySide()
{
    isBabyActivity = true;
    isMotherActivity = false;
}

void motherSide()
{
    isMotherActivity = true;
    isBabyActivity = false;
}

// Looks the route up without taking it. A null result means that the present globals lead nowhere.
const nav::Route* targetOf(Way way)
{
    return way == Way::Replay ? nav::replayTarget() : way == Way::Chain ? nav::chainTarget() : nav::listReturnTarget();
}

void take(Way way)
{
    switch (way) {
    case Way::ListPanel: nav::listReturn(nav::ListReturnForm::Panel); break;
    case Way::ListExit: nav::listReturn(nav::ListReturnForm::Exit); break;
    case Way::Replay: nav::replayRoute(); break;
    case Way::Chain: nav::chainRoute(); break;
    }
}

std::vector<Case> listReturnCases()
{
    std::vector<Case> cases;
    for (Way way : {Way::ListPanel, Way::ListExit}) {
        const std::string form = way == Way::ListPanel ? "panel: " : "exit: ";
        cases.push_back({form + "mother, breakfast", way, [] { motherSide(); WhichMotherActivity = 1; },
                         "MotherActivitySelect", 0.5f});
        cases.push_back({form + "mother, chores", way, [] { motherSide(); WhichMotherActivity = 2; },
                         "Motherlevelselect", 0.5f});
        cases.push_back({form + "mother, no branch", way, [] { motherSide(); WhichMotherActivity = 0; }, nullptr, 0});
        cases.push_back({form + "mother, unknown branch", way, [] { motherSide(); WhichMotherActivity = 3; }, nullptr, 0});
        // Both flags are set, so this row fixes the order of the tests: play time before the park.
        cases.push_back({form + "play time wins over the park", way,
                         [] { babySide(); isBabyplaytime = 1; isParkGames = true; }, "PlayTime_SelectScreen", 0});
        cases.push_back({form + "park", way, [] { babySide(); isParkGames = true; }, "ParkLevelScreen", 0});
        cases.push_back({form + "play time only when exactly 1", way,
                         [] { babySide(); isBabyplaytime = 2; }, "BabyActivitySelect", 0});
        cases.push_back({form + "baby's menu", way, [] { babySide(); }, "BabyActivitySelect", 0});
        // With both sides set, a list return follows the mother's branch. Replay does the opposite
        // and reads the baby's side first, so the two lookups can't share one order.
        cases.push_back({form + "mother side is read first", way,
                         [] { isMotherActivity = isBabyActivity = true; WhichMotherActivity = 2; },
                         "Motherlevelselect", 0.5f});
        cases.push_back({form + "no side", way, [] {}, nullptr, 0});
    }
    return cases;
}

std::vector<Case> replayCases()
{
    std::vector<Case> cases;
    // Levels 4 and 5 are absent here because they lead on to a second number, the toy or the park
    // game, and have tables of their own below. Levels 0 and 7 lie just outside the range.
    const std::pair<int, const char*> baby[] = {
        {1, "WakeupView"}, {2, "BathView"}, {3, "BabyRoomBedCleaningActivity"}, {6, "BabySleepingActivitiy"},
        {0, nullptr}, {7, nullptr}};
    for (auto [level, scene] : baby)
        cases.push_back({"baby level " + std::to_string(level), Way::Replay,
                         [level] { babySide(); WhichBabyLevel = level; }, scene, 0});

    // The position is the toy's number less one: toy 1 is PlayTime_ColorCorrection and toy 11
    // PlayTime_WordSpelling. Reordering the list changes what is expected.
    const char* toys[] = {"PlayTime_ColorCorrection", "PlayTime_SameObjectMatch", "PlayTime_SizeMatch",
                          "PlayTime_WhatComesNext", "PlayTime_ColorRingPuzzle", "PlayTime_Ship",
                          "PlayTime_DrumPlay", "PlayTime_CarToy", "PlayTime_Train", "PlayTime_Jumping",
                          "PlayTime_WordSpelling"};
    // Runs one past each end. Toys 0 and 12 expect no route, and the test on the range also keeps
    // toys[toy - 1] within the array. Toys are the replays that fade, for 0.5 s.
    for (int toy = 0; toy <= 12; ++toy)
        cases.push_back({"toy " + std::to_string(toy), Way::Replay,
                         [toy] { babySide(); WhichBabyLevel = 4; whichPlayTimeLevel = toy; },
                         toy >= 1 && toy <= 11 ? toys[toy - 1] : nullptr, toy >= 1 && toy <= 11 ? 0.5f : 0.0f});

    const char* games[] = {"ParkMiniGame_UpDown", "ParkGame_SandCastle", "ParkMiniGame_JumpingScooter",
                           "ParkMinigame_RoundToy", "FoodStall_Popcorn", "ParkMinigame_Hichko",
                           "FoodStall_CottonCandy", "ParkMiniGame_SlideView", "FoodStall_IceCream",
                           "RingThrowMiniGame"};
    // The number is captured by value, since the setter runs long after this loop has ended.
    for (int game = 0; game <= 11; ++game)
        cases.push_back({"park game " + std::to_string(game), Way::Replay,
                         [game] { babySide(); WhichBabyLevel = 5; WhichParkLevel = game; },
                         game >= 1 && game <= 10 ? games[game - 1] : nullptr, 0});

    const char* chores[] = {"KidsRoomCleaning", "LivingRoomCleaning", "MotherRoomCleaning",
                            "BathRoomCleaning", "ExtraRoomCleaning", "KitchenCleaining",
                            "WashingMachineClothCleaning", "Garagecleaning", "SwimmingPoolClean"};
    // The branch number 2 makes replay read the chore, and 1 in the table below makes it read the
    // dish. Chore 9 is SwimmingPoolClean, while 0 and 10 give nothing.
    for (int chore = 0; chore <= 10; ++chore)
        cases.push_back({"chore " + std::to_string(chore), Way::Replay,
                         [chore] { motherSide(); WhichMotherActivity = 2; WhichMotherChroesLevel = chore; },
                         chore >= 1 && chore <= 9 ? chores[chore - 1] : nullptr, 0});

    const char* dishes[] = {"OatsMaking", "OmletMaking", "SandwichMaking"};
    for (int dish = 0; dish <= 4; ++dish)
        cases.push_back({"breakfast " + std::to_string(dish), Way::Replay,
                         [dish] { motherSide(); WhichMotherActivity = 1; WhichBreakFastLevel = dish; },
                         dish >= 1 && dish <= 3 ? dishes[dish - 1] : nullptr, 0});

    // The chore number is valid on purpose, so it is the branch alone that stops the route.
    cases.push_back({"mother, unknown branch", Way::Replay,
                     [] { motherSide(); WhichMotherActivity = 3; WhichMotherChroesLevel = 1; }, nullptr, 0});
    cases.push_back({"baby side is read first", Way::Replay,
                     [] { isMotherActivity = isBabyActivity = true; WhichBabyLevel = 2; WhichMotherActivity = 2;
                          WhichMotherChroesLevel = 1; },
                     "BathView", 0});
    cases.push_back({"no side", Way::Replay, [] { WhichBabyLevel = 1; }, nullptr, 0});
    return cases;
}

std::vector<Case> chainCases()
{
    std::vector<Case> cases;
    // Empty braces make all 14 entries null, so the numbers not filled in below, such as 4 or 6,
    // expect no route.
    const char* breakfast[14] = {};
    breakfast[2] = "JuiceSelecion";
    breakfast[3] = "SandwichEating";
    breakfast[5] = "OatsEating";
    breakfast[7] = "OmletEating";
    breakfast[8] = "DishCleanView";
    breakfast[9] = "Dishclean_Oats";
    breakfast[10] = "DishClean_Omlet";
    for (int number = 0; number <= 13; ++number)
        cases.push_back({"breakfast chain " + std::to_string(number), Way::Chain,
                         [number] { isCookingView = true; WhichSubLevel = number; }, breakfast[number], 0});

    const char* laundry[14] = {};
    laundry[12] = "ClothsHangAndDry";
    laundry[13] = "ClothsIron";
    // 14 is one past the end of the array, so it is turned into null before any indexing. Number 2
    // is a valid breakfast step but not a laundry one, which shows that the two chains don't mix.
    for (int number : {2, 11, 12, 13, 14})
        cases.push_back({"laundry chain " + std::to_string(number), Way::Chain,
                         [number] { isClothview = true; WhichSubLevel = number; },
                         number < 14 ? laundry[number] : nullptr, 0});

    // Number 12 would open ClothsHangAndDry in the laundry chain. With both flags set the
    // breakfast chain decides, has no step 12, and the search doesn't fall through to the laundry.
    cases.push_back({"breakfast is read first", Way::Chain,
                     [] { isCookingView = isClothview = true; WhichSubLevel = 12; }, nullptr, 0});
    cases.push_back({"no chain", Way::Chain, [] { WhichSubLevel = 12; }, nullptr, 0});
    return cases;
}

class NavigationTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        nav::resetGlobals();
        h.acceptJavaCalls();
        AndroidJniPackage = "com/quellory/AppActivity";
    }
    void TearDown() override { nav::resetGlobals(); }

    void check(const Case& c)
    {
        SCOPED_TRACE(c.what);
        // Each case gets a harness of its own, so the scene and fade of the case before can't be
        // taken for the result of this one.
        harness::Harness run;
        run.acceptJavaCalls();
        nav::resetGlobals();
        AndroidJniPackage = "com/quellory/AppActivity";
        // A plain scene runs first, so there is something to stay on when a route opens nothing.
        run.start(pf::Scene::create());
        run.stepFrames(1);
        pf::Scene* before = run.scene();

        c.set();
        // Set so that the check after the route can see it cleared, which must happen even when no
        // scene opens.
        isExitShow = true;
        // The route is looked up before it is taken, because taking it can change the globals it
        // depends on: the panel's list return clears the park flag.
        const nav::Route* row = targetOf(c.way);
        if (!c.scene) {
            EXPECT_EQ(row, nullptr);
        } else {
            ASSERT_NE(row, nullptr);
            EXPECT_STREQ(row->scene, c.scene);
            EXPECT_FLOAT_EQ(row->fade, c.fade);
        }

        take(c.way);
        EXPECT_FALSE(isExitShow);
        run.stepFrames(1);
        // The row may be null here, and the last branch then expects the scene to stay. A route in
        // the table whose scene isn't built behaves the same way.
        if (nav::isBuilt(row)) {
            // A scene that exists opens, through its fade.
            EXPECT_EQ(pf::Director::get().getFade().active, c.fade > 0.0f);
            if (c.fade > 0.0f) {
                EXPECT_NEAR(pf::Director::get().getFade().duration, c.fade, 1e-6);
            }
            // One second outlasts the longest fade in the tables, 0.5 s, so the new scene has
            // fully taken over.
            run.stepSeconds(1.0);
            EXPECT_EQ(run.sceneName(), c.scene);
        } else {
            // Outside the table, or not built yet: the scene stays.
            run.stepSeconds(1.0);
            // The pointers are compared, so a new scene opened in place of the old one would not
            // pass.
            EXPECT_EQ(run.scene(), before);
        }
    }

    harness::Harness h;
};

TEST_F(NavigationTest, ListReturnTable)
{
    for (const Case& c : listReturnCases())
        check(c);
}

TEST_F(NavigationTest, ReplayTable)
{
    for (const Case& c : replayCases())
        check(c);
}

TEST_F(NavigationTest, ChainTable)
{
    for (const Case& c : chainCases())
        check(c);
}

TEST_F(NavigationTest, OnlyThePanelsListReturnForgetsThePark)
{
    struct Form {
        nav::ListReturnForm form;
        bool parkAfter;
    };
    // The park menu marks the park again as it starts: read the flag it is opened with.
    static bool parkWhenOpened;
    // Registers a maker for the park menu that notes the flag at the moment the scene is created.
    // The variable is static so that the lambda can reach it without a capture.
    const StandInScene parkMenu("ParkLevelScreen", [] {
        parkWhenOpened = isParkGames;
        return pf::Scene::create();
    });
    for (Form f : {Form{nav::ListReturnForm::Panel, false}, Form{nav::ListReturnForm::Exit, true}}) {
        babySide();
        isParkGames = true;
        isBabyplaytime = 0;
        // Starts as the opposite of the expected value, so the check fails if the maker never
        // runs.
        parkWhenOpened = !f.parkAfter;
        nav::listReturn(f.form);
        EXPECT_EQ(parkWhenOpened, f.parkAfter);

        // Play time leads elsewhere: the park flag is left alone by both forms.
        isParkGames = true;
        isBabyplaytime = 1;
        nav::listReturn(f.form);
        EXPECT_TRUE(isParkGames);
    }
}

TEST_F(NavigationTest, RoutesReadTheLastPickOnEachList)
{
    // Leaving the park by the exit pop-up, then replaying: the globals are never reset as a whole.
    babySide();
    // Level 5 leads to the park games, and game 8 is ParkMiniGame_SlideView.
    WhichBabyLevel = 5;
    WhichParkLevel = 8;
    isParkGames = true;
    nav::listReturn(nav::ListReturnForm::Exit);
    // Leaving by the exit form clears neither the level numbers nor the park flag, so replay still
    // finds the game and a list return still leads to the park menu.
    ASSERT_NE(nav::replayTarget(), nullptr);
    EXPECT_STREQ(nav::replayTarget()->scene, "ParkMiniGame_SlideView");
    EXPECT_STREQ(nav::listReturnTarget()->scene, "ParkLevelScreen");

    // A chain skip from juice making after the omelette: chain number 7.
    isCookingView = true;
    // The baby's flags from above are still set, but the chain lookup goes by its own flag and
    // WhichSubLevel.
    WhichSubLevel = 7;
    EXPECT_STREQ(nav::chainTarget()->scene, "OmletEating");
}

} // namespace
