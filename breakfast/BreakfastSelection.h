// BreakfastSelection: the child wishes oats, an omelette or a sandwich; a
// tap on the wished dish records it and opens its making scene.
#pragma once

#include "breakfast/WishScreen.h"
#include "platform/Events.h"
#include "platform/Layer.h"

class Hint;
class Particle;
class setting_penal;

namespace pf {
class Scene;
}

class BreakfastSelection : public pf::Layer {
public:
    static constexpr int kDishes = 3;

    BreakfastSelection() = default;
    static pf::Scene* createScene();
    bool init() override;

    void onTouchesBegan(const pf::Touches& touches, pf::Event* event);
    void onTouchesMoved(const pf::Touches&, pf::Event*) {}
    void onTouchesEnded(const pf::Touches&, pf::Event*) {}
    void onKeyReleased(int, pf::Event*) {}

    // Opens the making scene of WhichBreakFastLevel; any other value leaves the scene.
    void func_redirectLvls(float dt = 0.0f);

    float scaleX = 1.0f, scaleY = 1.0f, scale = 1.0f;
    setting_penal* panel = nullptr;
    Particle* particle = nullptr;
    Hint* hint = nullptr;
    breakfast::WishScreen screen;
};
