// The frame of the desktop tests that run the game from its start, as the
// program runs it headless, and read its frames back from PNG files.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "app/GameLaunch.h"
#include "desktop/Snapshot.h"
#include "game/SceneRegistry.h"
#include "harness/Harness.h"
#include "platform/Store.h"
#include "tests/desktop/Pixels.h"

namespace desktop_test {

template <class Base = ::testing::Test>
class GameRun : public Base {
protected:
    void SetUp() override
    {
        // No display is needed to take a snapshot.
        ::unsetenv("DISPLAY");
        ::unsetenv("WAYLAND_DISPLAY");
        h.acceptJavaCalls();
        pf::Store::get().setString("PackageNameCocos", "com/quellory/care");
        if (const char* scene = startAt()) {
            installGameScenes();
            const nav::SceneFactory first = nav::factoryOf(scene);
            ASSERT_NE(first, nullptr) << scene;
            launchGame(first);
        } else {
            launchGame();
        }
    }

    // The scene to start at instead of the splash, as --start does; null for the start.
    virtual const char* startAt() const { return nullptr; }

    // The frame as the program writes it, read back.
    Frame snapshot(const std::string& name)
    {
        const std::string file = (dir.path() / name).string();
        std::string error;
        EXPECT_TRUE(desktop::writeSnapshot(file, error)) << error;
        return Frame(readPngSurface(file));
    }

    // A script of the program's touches and waits.
    void play(const std::string& script)
    {
        std::vector<harness::ScriptStep> steps;
        std::string error;
        ASSERT_TRUE(harness::parseScript(script, steps, error)) << error;
        for (const harness::ScriptStep& s : steps) harness::runStep(h, s);
    }

    harness::Harness h;
    AssetFolder dir;  // empty unless a test paints a picture: every picture is a placeholder
};

} // namespace desktop_test
