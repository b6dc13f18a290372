// Dishclean_Oats: the dish washing of the oats breakfast: the bowl (steps 1
// to 6), then the spoon (7 to 12); step 13 opens the level-complete pop-up.
#pragma once

#include "kit/DishWashFrame.h"
#include "platform/Events.h"
#include "platform/Layer.h"

class Hint;
class Particle;
class setting_penal;

namespace pf {
class Scene;
}

// Touch handling, pointers and speech are delegated to frame; the layer adds the entry points that
// the platform and the kit call.
class Dishclean_Oats : public pf::Layer {
public:
    static constexpr int kChainNumber = 9;
    enum Utensils { kBowl, kSpoon };

    Dishclean_Oats() = default;
    static pf::Scene* createScene();
    static Dishclean_Oats* create();
    bool init() override;

    // The three touch handlers drop the event and hand the touches on, so what a touch does is
    // decided in frame.
    void onTouchesBegan(const pf::Touches& touches, pf::Event*) { frame.onTouchesBegan(touches); }
    void onTouchesMoved(const pf::Touches& touches, pf::Event*) { frame.onTouchesMoved(touches); }
    void onTouchesEnded(const pf::Touches& touches, pf::Event*) { frame.onTouchesEnded(touches); }
    void onKeyReleased(int, pf::Event*) {}

    void ShowTool() { frame.ShowTool(); }
    void playvocal() { frame.playvocal(); }
    void ShowArrow() { frame.ShowArrow(); }
    // Has the float parameter of a scheduled callback and ignores it.
    void resetSnd(float) { frame.resetSnd(); }

    float scaleX = 1.0f, scaleY = 1.0f, scale = 1.0f;
    setting_penal* panel = nullptr;
    Particle* particle = nullptr;
    Hint* hint = nullptr;
    // Starts at 0, which lies before the first washing step.
    int step = 0;
    kit::DishWashFrame frame;
};
