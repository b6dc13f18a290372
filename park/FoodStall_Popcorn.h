// FoodStall_Popcorn: the popcorn stall. The child pours corn into the
// machine, watches it pop, scoops popcorn into a big and a small bowl, pays
// three coins and serves the big bowl to the mother and the small one to the
// baby.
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

class FoodStall_Popcorn : public pf::Layer {
public:
    enum Step { PourCorn = 1, Scoop = 2, FillBowls = 3, Pay = 4, Serve = 5 };

    FoodStall_Popcorn() = default;
    static pf::Scene* createScene();
    static FoodStall_Popcorn* create();
    bool init() override;

    void onTouchesBegan(const pf::Touches& touches, pf::Event* event);
    void onTouchesMoved(const pf::Touches& touches, pf::Event* event);
    void onTouchesEnded(const pf::Touches& touches, pf::Event* event);
    void onKeyReleased(int keyCode, pf::Event* event);

    void ShowHand(pf::Vec2 to, pf::Vec2 from) { stall.ShowHand(to, from); }
    void ShowArrow();
    void func_popcornAnimation();

    float scaleX = 1.0f, scaleY = 1.0f, scale = 1.0f;
    setting_penal* panel = nullptr;
    Particle* particle = nullptr;
    Hint* hint = nullptr;
    kit::StallFrame stall;

    int step = 0;
    pf::Vec2 scoopPoint;
    int fillCount = 0;
    int deliveryCount = 0;
    bool bigBowlPicked = false;
    bool smallBowlPicked = false;

    pf::Sprite* coinMachineBack = nullptr;
    pf::Sprite* coinMachineFront = nullptr;
    pf::Sprite* machine = nullptr;
    pf::Sprite* popping = nullptr;
    pf::Sprite* packet = nullptr;
    pf::Sprite* packetCorn = nullptr;
    pf::Sprite* machinePoint = nullptr;
    pf::Sprite* machineCorn = nullptr;
    pf::Sprite* machinePopcorn = nullptr;
    pf::Sprite* spoon = nullptr;
    pf::Sprite* spoonPopcorn = nullptr;
    pf::Sprite* smallBowl = nullptr;
    pf::Sprite* bigBowl = nullptr;
    pf::Sprite* smallBowlPopcorn = nullptr;
    pf::Sprite* bigBowlPopcorn = nullptr;
    pf::Sprite* bigFillPoint = nullptr;
    pf::Sprite* smallFillPoint = nullptr;
    pf::Sprite* motherPoint = nullptr;
    pf::Sprite* babyPoint = nullptr;
    pf::Sprite* coinSlot = nullptr;

private:
    void pour();
    void fill(bool big);
    void serve(bool big);
    pf::Vec2 at(pf::Vec2 d) const { return stall.at(d); }

    kit::DesignFactors design;
};
