// FoodStall_IceCream: the ice-cream stall. One customer wishes a cone of one
// of three flavours: the child holds a cone under that flavour's nozzle,
// presses its button and hands the cone over. The other customer then wishes
// one of six popsicles. Three coins pay for it all.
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

class FoodStall_IceCream : public pf::Layer {
public:
    enum Step { HoldCone = 1, PressButton = 2, HandCone = 3, HandPopsicle = 4, Pay = 5 };
    enum Customer { Mother = 1, Baby = 2 };
    static constexpr int kStackCones = 10;
    static constexpr int kPopsicles = 6;
    static constexpr int kFlavours = 3;

    FoodStall_IceCream() = default;
    static pf::Scene* createScene();
    bool init() override;

    void onTouchesBegan(const pf::Touches& touches, pf::Event* event);
    void onTouchesMoved(const pf::Touches& touches, pf::Event* event);
    void onTouchesEnded(const pf::Touches& touches, pf::Event* event);
    void onKeyReleased(int keyCode, pf::Event* event);

    void ShowHand(pf::Vec2 to, pf::Vec2 from) { stall.ShowHand(to, from); }
    void ShowArrow(float dt = 0.0f);
    void ShowNextTool(float dt = 0.0f);

    float scaleX = 1.0f, scaleY = 1.0f, scale = 1.0f;
    setting_penal* panel = nullptr;
    Particle* particle = nullptr;
    Hint* hint = nullptr;
    kit::StallFrame stall;

    int step = 0;
    int coneWisher = Mother;
    int flavour = 1;
    int popsicleWish = 0;
    int pickedPopsicle = 0;

    std::array<pf::Sprite*, 3> bubbles{};   // [Mother], [Baby]
    std::array<pf::Sprite*, 3> thoughts{};
    std::array<pf::Sprite*, 3> servingPoints{};
    std::array<pf::Sprite*, kPopsicles + 1> popsicles{};
    std::array<pf::Vec2, kPopsicles + 1> popsicleHomes{};
    std::array<pf::Sprite*, kStackCones + 1> stackCones{};
    std::array<pf::Sprite*, kFlavours + 1> creams{};
    std::array<pf::Sprite*, kFlavours + 1> nozzlePoints{};
    std::array<pf::Sprite*, kFlavours + 1> buttons{};
    pf::Sprite* heldCone = nullptr;
    pf::Sprite* scoop = nullptr;
    pf::Sprite* coneTick = nullptr;
    pf::Sprite* popsicleTick = nullptr;
    pf::Sprite* coinSlot = nullptr;

    int popsicleWisher() const { return coneWisher == Mother ? Baby : Mother; }

private:
    void later(float seconds, void (FoodStall_IceCream::*fn)(float));
    void pressButton();
    pf::Vec2 spot() const;
    pf::Vec2 at(pf::Vec2 d) const { return stall.at(d); }

    kit::DesignFactors design;
};
