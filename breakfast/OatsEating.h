// OatsEating: the child eats eleven spoonfuls of oats, then drinks the
// juice; the next button leads to the dish washing (Dishclean_Oats).
#pragma once

#include "kit/EatingFrame.h"
#include "platform/Events.h"
#include "platform/Layer.h"

class Hint;
class Particle;
class setting_penal;

namespace pf {
class Scene;
class Sprite;
} // namespace pf

class OatsEating : public pf::Layer {
public:
    static constexpr int kChainNumber = 5;
    static constexpr int kBites = 11;
    static constexpr int kLastCounter = 1 + kBites;  // the bite counter ends the eating here

    OatsEating() = default;
    static pf::Scene* createScene();
    bool init() override;

    void onTouchesBegan(const pf::Touches& touches, pf::Event* event);
    void onTouchesMoved(const pf::Touches& touches, pf::Event* event);
    void onTouchesEnded(const pf::Touches& touches, pf::Event* event);
    void onKeyReleased(int, pf::Event*) {}

    void ShowTool(float dt = 0.0f);
    void ShowHand(pf::Vec2 to, pf::Vec2 from) { frame.ShowHand(to, from); }
    void func_PlayAnimation();

    float scaleX = 1.0f, scaleY = 1.0f, scale = 1.0f;
    setting_penal* panel = nullptr;
    Particle* particle = nullptr;
    Hint* hint = nullptr;
    int step = 0;
    int biteCounter = 0;
    kit::EatingFrame frame;

    pf::Sprite* bowl = nullptr;
    pf::Sprite* spoon = nullptr;
    pf::Sprite* oats = nullptr;  // the oats left in the bowl, numbered by the bite counter
    pf::Sprite* bite = nullptr;

    void startCallback();
    void biteFed();
    void chewEnded();
};
