// The frame of the scene tests: fresh engine and navigation globals, the
// Java part standing in, and one scene of class View running.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/GameApp.h"
#include "game/Navigation.h"
#include "harness/Harness.h"
#include "kit/Hint.h"
#include "platform/Node.h"

template <class View>
class SceneTest : public ::testing::Test {
protected:
    SceneTest()
    {
        nav::resetGlobals();
        AndroidJniPackage = "com/quellory/care/AppActivity";
        harness::Harness::acceptJavaCalls();
        h.start(View::createScene());
        view = h.find<View>();
    }
    ~SceneTest() override { nav::resetGlobals(); }

    static std::vector<std::string> spoken() { return harness::Harness::argsOf("PlayTextToSpeech"); }

    harness::Harness h;
    View* view = nullptr;
};

// Pointers wait far off screen when they are not shown.
inline bool parked(const pf::Node* pointer) { return pointer->getPositionX() > 10000.0f; }

// The point the hand presses or slides to now, in design units (its top-left corner sits on it).
inline pf::Vec2 handPoint(const Hint* hint) { return hint->convertToWorldSpace(hint->hand->getPosition()); }

inline int countOf(const std::vector<std::string>& all, const std::string& s)
{
    return static_cast<int>(std::count(all.begin(), all.end(), s));
}
