// The breakfast tests' frame: fresh engine and globals with the mother's
// breakfast chosen, the Java part standing in, and plays of each scene of
// the chain as a child would do them (drag a tool onto its marker, tap,
// rub, wipe), waiting frame by frame for what each step needs.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/GameApp.h"
#include "game/Navigation.h"
#include "harness/Harness.h"
#include "kit/LoadingScreen.h"
#include "kit/setting_penal.h"
#include "platform/Audio.h"
#include "platform/Node.h"
#include "platform/Sprite.h"
#include "tests/support/SceneTest.h"

namespace breakfasttest {

using harness::Harness;
using pf::Vec2;

struct BreakfastFixture : ::testing::Test {
    BreakfastFixture()
    {
        nav::resetGlobals();
        AndroidJniPackage = "com/quellory/care/AppActivity";
        Harness::acceptJavaCalls();
        // What the side choice and the mother's breakfast card set.
        WhichActivity = 1;
        isMotherActivity = true;
        isCookingView = true;
        isClothview = false;
    }
    ~BreakfastFixture() override { nav::resetGlobals(); }

    template <class View>
    View* startScene()
    {
        h.start(View::createScene());
        h.stepFrames(1);
        return h.find<View>();
    }

    // Frame by frame until `done`, for at most `seconds`.
    bool until(const std::function<bool()>& done, double seconds = 20.0)
    {
        for (int f = 0; f < static_cast<int>(seconds * 60.0); ++f) {
            if (done())
                return true;
            h.stepFrames(1);
        }
        return done();
    }
    bool sceneIs(const std::string& name, double seconds = 20.0)
    {
        return until([this, name] { return h.sceneName() == name; }, seconds);
    }
    static bool still(const pf::Node* n) { return n->getNumberOfRunningActions() == 0; }
    static bool live(const pf::Node* n) { return n->getOpacity() == 255 && still(n); }

    // A drag of `tool` that brings the finger to `marker - offset` (the hit point then lies on the marker).
    void dropOn(const pf::Node* tool, const pf::Node* marker, Vec2 offset = {}, int moves = 8)
    {
        h.drag({tool->getPosition(), marker->getPosition() - offset}, moves);
    }
    // Touch `tool`, then `moves` moves at each point (1 unit back and forth), then lift.
    void rubAt(const pf::Node* tool, const std::vector<Vec2>& points, int moves, Vec2 offset = {})
    {
        h.touchDown(tool->getPosition());
        for (Vec2 p : points)
            for (int i = 0; i < moves; ++i)
                h.touchMove(p - offset + Vec2(static_cast<float>(i % 2), 0));
        h.touchUp({683, 740});
    }
    template <class Sprites>
    static std::vector<Vec2> positionsOf(const Sprites& sprites)
    {
        std::vector<Vec2> out;
        for (const pf::Node* s : sprites)
            out.push_back(s->getPosition());
        return out;
    }
    bool overlayShown() const { return h.find<LoadingScreen>() != nullptr; }
    bool popupOpen(const setting_penal* panel) const { return panel->completePopup->getScale() == 1.0f; }

    static std::vector<std::string> spoken() { return Harness::argsOf("PlayTextToSpeech"); }
    static int spokenCount(const std::string& line)
    {
        int n = 0;
        for (const std::string& s : spoken())
            n += s == line;
        return n;
    }
    // An effect of that file started and not stopped.
    static bool playing(const std::string& file)
    {
        for (unsigned id : pf::Audio::get().activeEffects())
            for (const pf::AudioCall& c : pf::Audio::get().calls())
                if (c.op == pf::AudioCall::Op::PlayEffect && c.id == id && c.file == file)
                    return true;
        return false;
    }
    static int soundsOf(const std::string& file)
    {
        int n = 0;
        for (const std::string& s : Harness::effectsStarted())
            n += s == file;
        return n;
    }

    Harness h;
};

} // namespace breakfasttest
