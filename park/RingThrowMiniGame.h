// RingThrowMiniGame: the ring toss. Seven toys on a stall, seven rings in a
// row; a thought bubble above the baby shows the toy wanted next. A ring
// dragged onto that toy flies onto it. The toys are asked for in a random
// order, each once; the seventh throw ends the game.
#pragma once

#include <array>

#include "kit/SceneSkeleton.h"
#include "platform/Events.h"
#include "platform/Layer.h"
#include "platform/Types.h"

class Hint;
class Particle;
class setting_penal;

namespace pf {
class Label;
class Scene;
class Sprite;
} // namespace pf

class RingThrowMiniGame : public pf::Layer {
public:
    static constexpr int kRings = 7;
    static constexpr int kThrownTag = 100;

    RingThrowMiniGame() = default;
    static pf::Scene* createScene();
    bool init() override;

    void onTouchesBegan(const pf::Touches& touches, pf::Event* event);
    void onTouchesMoved(const pf::Touches& touches, pf::Event* event);
    void onTouchesEnded(const pf::Touches& touches, pf::Event* event);
    void onKeyReleased(int keyCode, pf::Event* event);

    // The toy wanted now: target order at the current target.
    int wantedToy() const { return targetOrder[static_cast<std::size_t>(currentTarget)]; }

    float scaleX = 1.0f, scaleY = 1.0f, scale = 1.0f;
    setting_penal* panel = nullptr;
    Particle* particle = nullptr;
    Hint* hint = nullptr;

    std::array<pf::Sprite*, kRings + 1> toys{};   // [1..7]
    std::array<pf::Sprite*, kRings + 1> rings{};  // [1..7]
    std::array<int, kRings + 1> ringColours{};
    std::array<int, kRings + 2> targetOrder{};    // [1..7]; [8] stays 0
    int currentTarget = 1;
    int thrownCount = 0;
    int pickedRing = 0;
    bool dragging = false;

    pf::Label* counter = nullptr;
    pf::Sprite* bubble = nullptr;
    pf::Sprite* wishedToy = nullptr;

private:
    void showCount();
    pf::Vec2 at(pf::Vec2 d) const { return design.at(d.x, d.y); }
    pf::Sprite* add(const char* picture, pf::Vec2 designAt, float sx, float sy, int z = 0);

    kit::DesignFactors design;
};
