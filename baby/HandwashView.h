// HandwashView: the last scene of the morning chain. Two small hands over a
// basin: the child opens and closes the tap, puts hand wash on each hand,
// rubs up a foam, rinses it off and dries the hands with a napkin; then the
// level-complete pop-up ends the chain. A step-list scene of five steps.
#pragma once

#include <array>

#include "kit/SceneSkeleton.h"
#include "kit/StepList.h"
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

class HandwashView : public pf::Layer {
public:
    static constexpr int kLastStep = 4;  // 5 once the napkin has gone
    static constexpr int kHands = 2;
    static constexpr int kWaterDrops = 15;
    static constexpr int kFoamSpots = 12;

    HandwashView() = default;
    static pf::Scene* createScene();
    static HandwashView* create();
    bool init() override;

    void onTouchesBegan(const pf::Touches& touches, pf::Event* event);
    void onTouchesMoved(const pf::Touches& touches, pf::Event* event);
    void onTouchesEnded(const pf::Touches& touches, pf::Event* event);
    void onKeyReleased(int keyCode, pf::Event* event);

    void showHint();
    void hideHint();
    void resetSnd(float dt = 0.0f);

    float scaleX = 1.0f, scaleY = 1.0f, scale = 1.0f;
    setting_penal* panel = nullptr;
    Particle* particle = nullptr;
    Hint* hint = nullptr;

    int step = 0;
    int tapState = 0;     // 0 closed, 1 the water has run and the tap waits to be closed
    int foamCounter = 0;  // foam spots completed in step 2
    int dropCounter = 0;  // water drops wiped in step 4
    kit::StepList<20> frame;

    pf::Sprite* background = nullptr;  // busy marker
    pf::Sprite* hitPoint = nullptr;    // follows the rubbing tool and the napkin; speaking node
    std::array<pf::Sprite*, kHands> dirt{};    // tag 1 once its hand has had hand wash
    std::array<pf::Sprite*, kHands> liquid{};
    std::array<pf::Sprite*, kWaterDrops> waterDrops{};
    std::array<pf::Sprite*, kFoamSpots> foam{};
    pf::Sprite* tapWater = nullptr;
    pf::Sprite* tap = nullptr;
    pf::Sprite* bottle = nullptr;
    pf::Sprite* rubbingTool = nullptr;
    pf::Sprite* napkin = nullptr;
    pf::Sprite* fallingDrop = nullptr;

private:
    void touchTap();
    void openTap();
    void closeTap();
    void pourOn(int hand);
    void rubFoam(pf::Vec2 point);
    void wipeDrops(pf::Vec2 point);
    void ending();
    // The tool of a step: the bottle, the rubbing tool or the napkin (nullptr for the tap steps).
    pf::Sprite* toolOf(int s) const;
    pf::Sprite* add(const char* picture, pf::Vec2 at, int z);

    kit::DesignFactors design;
};
