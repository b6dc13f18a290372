// A bare activity for the kit tests: the skeleton, a panel on top, and a
// touch handler behind the exit guard that counts the touches it answers.
#pragma once

#include "game/GameApp.h"
#include "game/Navigation.h"
#include "harness/Harness.h"
#include "kit/SceneSkeleton.h"
#include "kit/setting_penal.h"

namespace kitprobe {

class ProbeActivity : public pf::Layer {
public:
    static pf::Scene* createScene() { return kit::createScene<ProbeActivity>(); }
    bool init() override
    {
        if (!pf::Layer::init())
            return false;
        kit::beginScreen(this, {.screenName = "ProbeActivity"});
        panel = setting_penal::create();
        addChild(panel, 100);
        kit::listenForTouches(this);
        return true;
    }
    void onTouchesBegan(const pf::Touches&, pf::Event*)
    {
        if (kit::exitGuard())
            return;
        ++answered;
    }
    void onTouchesMoved(const pf::Touches&, pf::Event*) {}
    void onTouchesEnded(const pf::Touches&, pf::Event*) {}

    setting_penal* panel = nullptr;
    int answered = 0;
};

// Where the panel's pictures sit (design units, from the placeholder sizes).
inline constexpr pf::Vec2 kBackButton{75.0f, 683.0f};
inline constexpr pf::Vec2 kLeftButton{533.0f, 212.0f};
inline constexpr pf::Vec2 kRightButton{833.0f, 212.0f};
inline constexpr pf::Vec2 kExitYes{919.0f, 218.0f};
inline constexpr pf::Vec2 kExitNo{1098.0f, 214.0f};
inline constexpr pf::Vec2 kOpenFloor{683.0f, 500.0f};  // nothing of the kit there

// A fresh engine and fresh globals, the Java part answering, a probe running.
struct ProbeFixture {
    ProbeFixture()
    {
        nav::resetGlobals();
        AndroidJniPackage = "com/quellory/AppActivity";
        harness::Harness::acceptJavaCalls();
        h.start(ProbeActivity::createScene());
        h.stepFrames(1);
        probe = h.find<ProbeActivity>();
    }
    ~ProbeFixture() { nav::resetGlobals(); }

    harness::Harness h;
    ProbeActivity* probe = nullptr;
};

} // namespace kitprobe
