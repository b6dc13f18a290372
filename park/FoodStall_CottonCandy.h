// FoodStall_CottonCandy: the cotton-candy stall. The child pours sugar into
// the spinning bowl, dips two sticks into it one after the other, hands each
// cotton candy to the mother or the baby, and pays three coins.
#pragma once

#include <array>

#include "kit/StallFrame.h"
#include "platform/Events.h"
#include "platform/Layer.h"
#include "platform/Types.h"

class Hint;
class Particle;
class setting_penal;

namespace pf {
class Scene;
class Sprite;
} // namespace pf

class FoodStall_CottonCandy : public pf::Layer {
public:
    enum Step { PourSugar = 1, Spin = 2, HandOut = 3, Pay = 4 };
    static constexpr int kSticks = 2;

    FoodStall_CottonCandy() = default;
    static pf::Scene* createScene();
    bool init() override;

    void onTouchesBegan(const pf::Touches& touches, pf::Event* event);
    void onTouchesMoved(const pf::Touches& touches, pf::Event* event);
    void onTouchesEnded(const pf::Touches& touches, pf::Event* event);
    void onKeyReleased(int keyCode, pf::Event* event);

    void ShowHand(pf::Vec2 to, pf::Vec2 from) { stall.ShowHand(to, from); }
    void ShowNextTool(float dt = 0.0f);

    float scaleX = 1.0f, scaleY = 1.0f, scale = 1.0f;
    setting_penal* panel = nullptr;
    Particle* particle = nullptr;
    Hint* hint = nullptr;
    kit::StallFrame stall;

    int step = 0;
    int pickedStick = 0;
    int servedCount = 0;

    pf::Sprite* bowl = nullptr;
    pf::Sprite* packet = nullptr;
    pf::Sprite* packetSugar = nullptr;
    pf::Sprite* bowlPoint = nullptr;
    pf::Sprite* motherPoint = nullptr;
    pf::Sprite* babyPoint = nullptr;
    pf::Sprite* coinSlot = nullptr;
    std::array<pf::Sprite*, kSticks + 1> sticks{};  // sticks[1..2]
    std::array<pf::Sprite*, kSticks + 1> candies{};
    std::array<pf::Vec2, kSticks + 1> stickHomes{};

private:
    void pour();
    void spun(int stick);
    void served(int stick);
    void nextLater(float seconds);
    pf::Vec2 at(pf::Vec2 d) const { return stall.at(d); }
    pf::Vec2 overBowl() const;

    kit::DesignFactors design;
};
