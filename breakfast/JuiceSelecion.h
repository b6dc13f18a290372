// JuiceSelecion: the child wishes one of four juices; a tap on the wished
// glass records it and opens JuiceMaking.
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

class JuiceSelecion : public pf::Layer {
public:
    static constexpr int kChainNumber = 2;
    static constexpr int kJuices = 4;

    JuiceSelecion() = default;
    static pf::Scene* createScene();
    bool init() override;

    void onTouchesBegan(const pf::Touches& touches, pf::Event* event);
    void onTouchesMoved(const pf::Touches&, pf::Event*) {}
    void onTouchesEnded(const pf::Touches&, pf::Event*) {}
    void onKeyReleased(int, pf::Event*) {}

    float scaleX = 1.0f, scaleY = 1.0f, scale = 1.0f;
    setting_penal* panel = nullptr;
    Particle* particle = nullptr;
    Hint* hint = nullptr;
    breakfast::WishScreen screen;
};
