// OatsMaking: the making scene of breakfast 1. Ten steps at a gas stove
// (lid off, oats in, water in, lid on, stove on, lid off, oats into the
// serving bowl, sugar, dry fruits, stir), then the thought pop-up and the
// next button. Skip and next both open JuiceSelecion directly.
#pragma once

#include "kit/MakingFrame.h"
#include "platform/Events.h"
#include "platform/Layer.h"

class Hint;
class Particle;
class setting_penal;

namespace pf {
class Scene;
class Sprite;
} // namespace pf

class OatsMaking : public pf::Layer {
public:
    static constexpr int kChainNumber = 4;
    static constexpr int kSteps = 10;

    OatsMaking() = default;
    static pf::Scene* createScene();
    static OatsMaking* create();
    bool init() override;

    void onTouchesBegan(const pf::Touches& touches, pf::Event* event);
    void onTouchesMoved(const pf::Touches& touches, pf::Event* event);
    void onTouchesEnded(const pf::Touches& touches, pf::Event* event);
    void onKeyReleased(int, pf::Event*) {}

    void ShowTool(float dt = 0.0f);
    void ShowHand(pf::Vec2 to, pf::Vec2 from) { frame.ShowHand(to, from); }
    void playvocal(float dt = 0.0f);

    float scaleX = 1.0f, scaleY = 1.0f, scale = 1.0f;
    setting_penal* panel = nullptr;
    Particle* particle = nullptr;
    Hint* hint = nullptr;
    int step = 0;
    kit::MakingFrame frame;

    pf::Sprite* stove = nullptr;
    pf::Sprite* knob = nullptr;
    pf::Sprite* flame = nullptr;
    pf::Sprite* pot = nullptr;
    pf::Sprite* lid = nullptr;
    pf::Sprite* oatBowl = nullptr;
    pf::Sprite* oatStream = nullptr;
    pf::Sprite* oatsInPot = nullptr;
    pf::Sprite* waterJug = nullptr;
    pf::Sprite* waterStream = nullptr;
    pf::Sprite* oatsInWater = nullptr;
    pf::Sprite* potFront = nullptr;
    pf::Sprite* servingSpoon = nullptr;
    pf::Sprite* spoonOats = nullptr;
    pf::Sprite* servingBowl = nullptr;
    pf::Sprite* bowlOats = nullptr;
    pf::Sprite* bowlSugar = nullptr;
    pf::Sprite* sugarBowl = nullptr;
    pf::Sprite* sugarSpoon = nullptr;
    pf::Sprite* spoonSugar = nullptr;
    pf::Sprite* dryFruitBowl = nullptr;
    pf::Sprite* dryFruits = nullptr;
    pf::Sprite* dryFruitFront = nullptr;
    pf::Sprite* stirringSpoon = nullptr;

    // Step callbacks.
    void startCallback();
    void switchOnStove();
    // The drops of the drag steps.
    void lidOff();
    void pourOats();
    void pourWater();
    void lidOn();
    void lidOffAgain();
    void spoonOut();
    void addSugar();
    void addDryFruits();
    void stir();
    // Releases that bring more than the tool home.
    void sugarHome();
    void dryFruitsHome();
    void moveDryFruits(pf::Vec2 point);
};
