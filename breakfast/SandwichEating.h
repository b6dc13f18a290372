// SandwichEating: the child eats the four pieces of the sandwich, in any
// order, then drinks the juice; the next button leads to the sandwich dish
// (DishCleanView).
#pragma once

#include <array>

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

class SandwichEating : public pf::Layer {
public:
    static constexpr int kChainNumber = 3;
    static constexpr int kPieces = 4;

    SandwichEating() = default;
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
    int heldPiece = 1;
    int biteCounter = 0;
    kit::EatingFrame frame;

    pf::Sprite* dish = nullptr;
    std::array<pf::Sprite*, kPieces> pieces{};
    std::array<pf::Vec2, kPieces> dishPlaces{};
    std::array<pf::Vec2, kPieces> mouthPlaces{};

    void startCallback();
    void pieceFed();
    void chewEnded();
};
