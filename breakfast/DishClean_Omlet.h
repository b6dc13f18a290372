// DishClean_Omlet: the dish washing of the omelette breakfast: the dish
// (with its leftovers into the bin), the bowl, the pan and the spoon, in that
// order. How many are washed is drawn at the start: the wash length 1 ends
// after the bowl, 2 after the pan, 3 after the spoon.
#pragma once

#include <array>

#include "kit/DishWashFrame.h"
#include "platform/Events.h"
#include "platform/Layer.h"

class Hint;
class Particle;
class setting_penal;

namespace pf {
class Scene;
}

class DishClean_Omlet : public pf::Layer {
public:
    static constexpr int kChainNumber = 10;
    static constexpr int kSteps = 26;
    enum Utensils { kDish, kBowl, kPan, kSpoon };

    DishClean_Omlet() = default;
    static pf::Scene* createScene();
    static DishClean_Omlet* create();
    bool init() override;

    void onTouchesBegan(const pf::Touches& touches, pf::Event*) { frame.onTouchesBegan(touches); }
    void onTouchesMoved(const pf::Touches& touches, pf::Event*) { frame.onTouchesMoved(touches); }
    void onTouchesEnded(const pf::Touches& touches, pf::Event*) { frame.onTouchesEnded(touches); }
    void onKeyReleased(int, pf::Event*) {}

    void ShowTool() { frame.ShowTool(); }
    void playvocal() { frame.playvocal(); }
    void ShowArrow() { frame.ShowArrow(); }
    void resetSnd(float) { frame.resetSnd(); }

    float scaleX = 1.0f, scaleY = 1.0f, scale = 1.0f;
    setting_penal* panel = nullptr;
    Particle* particle = nullptr;
    Hint* hint = nullptr;
    int step = 0;
    int washLength = 0;
    std::array<kit::WashStep, kSteps> steps{};
    kit::DishWashFrame frame;
};
