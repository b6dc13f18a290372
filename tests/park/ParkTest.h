// What the park's tests share: a fresh engine and globals, the Java part
// standing in, and a scene started by class name.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/GameApp.h"
#include "game/Navigation.h"
#include "game/SceneRegistry.h"
#include "harness/Harness.h"
#include "kit/setting_penal.h"
#include "platform/Layer.h"

struct ParkTest : ::testing::Test {
    ParkTest() { reset(); }
    // Fresh globals, as a new test has them.
    static void reset()
    {
        nav::resetGlobals();
        AndroidJniPackage = "com/quellory/care/AppActivity";
        harness::Harness::acceptJavaCalls();
    }
    // The globals as the baby's menu and the park menu leave them for a park game.
    static void inThePark(int level)
    {
        WhichActivity = 2;
        isBabyActivity = true;
        WhichBabyLevel = 5;
        isParkGames = true;
        WhichParkLevel = level;
    }
    ~ParkTest() override { nav::resetGlobals(); }

    // Starts the scene of that class and lets its first frame run.
    template <class View>
    View* start(const char* scene)
    {
        h.start(nav::createByName(scene));
        h.stepFrames(1);
        View* view = h.find<View>();
        EXPECT_NE(view, nullptr) << scene;
        return view;
    }

    static std::vector<std::string> spoken() { return harness::Harness::argsOf("PlayTextToSpeech"); }

    // The level-complete pop-up has grown (1 s wait, 0.5 s growth) and is open.
    static bool popupOpen(const setting_penal* panel)
    {
        return panel->completePopup->getScaleX() == 1.0f && isExitShow;
    }

    harness::Harness h;
};

// The pop-up's buttons once it is open: back to the list, play again.
inline constexpr pf::Vec2 kListButton{533, 212};
inline constexpr pf::Vec2 kReplayButton{833, 212};
