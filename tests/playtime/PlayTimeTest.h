// The frame of the play-time tests: fresh engine and globals, the Java part
// answering, the player on the baby side in play time (as the baby's menu
// leaves it), and a scene started with its random draws scripted.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "game/GameApp.h"
#include "game/Navigation.h"
#include "harness/Harness.h"
#include "kit/Hint.h"
#include "kit/PlayTimePopUp.h"
#include "platform/Director.h"
#include "platform/Node.h"

namespace playtest {

using pf::Vec2;

inline constexpr Vec2 kPanelBack{75, 683};
inline constexpr Vec2 kExitYes{919, 218};
inline constexpr Vec2 kExitNo{1098, 214};
inline constexpr Vec2 kPopUpYes{656, 555};
inline constexpr Vec2 kPopUpNo{902, 555};
inline constexpr double kPopUpOpens = 2.1;  // its buttons have grown past half

// What the baby's menu leaves behind when it opens play time.
inline void inPlayTime()
{
    WhichActivity = 2;
    isBabyActivity = true;
    WhichBabyLevel = 4;
    isBabyplaytime = 1;
}

struct PlayTimeTest : ::testing::Test {
    PlayTimeTest()
    {
        nav::resetGlobals();
        AndroidJniPackage = "com/quellory/care/AppActivity";
        harness::Harness::acceptJavaCalls();
        inPlayTime();
    }
    ~PlayTimeTest() override { nav::resetGlobals(); }

    // Starts a View with the random draws its start makes, then one frame.
    template <class View>
    View* open(std::vector<int> draws = {})
    {
        harness::Harness::scriptRandom(std::move(draws));
        h.start(View::createScene());
        h.stepFrames(1);
        return h.find<View>();
    }

    static std::vector<std::string> spoken() { return harness::Harness::argsOf("PlayTextToSpeech"); }

    // The continue pop-up over the running puzzle, or nullptr.
    PlayTimePopUp* popUp() const { return h.find<PlayTimePopUp>(); }

    // The panel's back button, then Yes of the exit pop-up.
    void leaveByExitPopup()
    {
        h.tap(kPanelBack);
        h.stepSeconds(0.6);
        h.tap(kExitYes);
        h.stepSeconds(1.2);
    }

    // Frames until the running scene has that name (at most `seconds`).
    bool waitForScene(const std::string& name, double seconds = 6.0)
    {
        for (int f = 0; f < static_cast<int>(seconds * 60.0) && h.sceneName() != name; ++f)
            h.stepFrames(1);
        return h.sceneName() == name;
    }

    harness::Harness h;
};

// The pointer's hand set out from `from` a frame or two ago, on its way to `to`.
inline bool setsOut(const Hint* hint, Vec2 from, Vec2 to)
{
    const Vec2 at = hint->convertToWorldSpace(hint->hand->getPosition());
    return at.distance(from) < 15.0f && at.distance(to) <= from.distance(to);
}

// Every action running in the node's tree, and the number of nodes in it.
inline std::size_t runningActions(const pf::Node* n)
{
    std::size_t count = n->getNumberOfRunningActions();
    for (const pf::Node* c : n->getChildren())
        count += runningActions(c);
    return count;
}
inline std::size_t nodeCount(const pf::Node* n)
{
    std::size_t count = 1;
    for (const pf::Node* c : n->getChildren())
        count += nodeCount(c);
    return count;
}

} // namespace playtest
