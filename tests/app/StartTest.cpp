/*
 * Runs the game as a separate program with command-line options and judges it by its exit status,
 * output and error text. The scene registry supplies the expected names, so a newly registered
 * scene is covered without a change here.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/SceneRegistry.h"
#include "tests/app/ProgramRun.h"

namespace {

using app_test::quellory;

// The first scene line of a run's output.
std::string firstScene(const std::string& out)
{
    // The marker is 8 characters long, so at + 8 is the first letter of the name. With no newline
    // after it, end is npos, the count stays huge and substr takes the rest of the text.
    const auto at = out.find("] scene ");
    if (at == std::string::npos) return {};
    const auto end = out.find('\n', at);
    return out.substr(at + 8, end - at - 8);
}

TEST(StartOption, EveryRegisteredSceneStartsInPlaceOfTheSplash)
{
    const auto scenes = nav::registeredScenes();
    // With an empty registry the loop would run no check and still pass.
    ASSERT_FALSE(scenes.empty());
    for (const std::string& name : scenes) {
        const auto run = quellory({"--headless", "--start", name, "--seconds", "0.5"});
        EXPECT_EQ(run.status, 0) << name << ": " << run.err;
        EXPECT_EQ(firstScene(run.out), name) << run.out;
        // The launch's own set-up still ran: its music starts before the scene.
        EXPECT_LT(run.out.find("music MotheBGMusic.mp3"), run.out.find("] scene ")) << name << ": " << run.out;
    }
}

TEST(StartOption, ScenesListsEveryRegisteredScene)
{
    const auto run = quellory({"--scenes"});
    EXPECT_EQ(run.status, 0) << run.err;
    std::string expected;
    for (const std::string& name : nav::registeredScenes()) expected += name + "\n";
    EXPECT_EQ(run.out, expected);
}

TEST(StartOption, WithoutItTheGameStartsAtTheSplash)
{
    const auto run = quellory({"--headless", "--seconds", "0.5"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(firstScene(run.out), "StartScreen");
}

TEST(StartOption, AnUnknownNameIsAnErrorThatListsTheKnownOnes)
{
    // Differs from the baby menu's WakeupView only in the capital U, so names must match in case
    // too.
    const auto run = quellory({"--headless", "--start", "WakeUpView", "--seconds", "1"});
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "") << "nothing may start";
    EXPECT_NE(run.err.find("no scene 'WakeUpView'"), std::string::npos) << run.err;
    for (const std::string& name : nav::registeredScenes())
        EXPECT_NE(run.err.find(name), std::string::npos) << name << " is not listed: " << run.err;
}

} // namespace
