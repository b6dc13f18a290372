// ToiletView: the potty, third scene of the morning chain. The child opens
// the seat, sits the boy down, helps him push, cleans him with paper, bins
// the paper, flushes and carries him to the basin; then hand washing fades
// in. A step-list scene of seven steps.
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

class ToiletView : public pf::Layer {
public:
    static constexpr int kLastStep = 6;
    static constexpr int kPushes = 4;
    static constexpr int kSweatDrops = 6;

    ToiletView() = default;
    static pf::Scene* createScene();
    static ToiletView* create();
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
    int pushCounter = 0;  // accepted pushes of step 2
    kit::StepList<20> frame;

    pf::Sprite* background = nullptr;  // busy marker
    pf::Sprite* hitPoint = nullptr;    // parked; the speaking node
    pf::Sprite* toilet = nullptr;
    pf::Sprite* flushButton = nullptr;
    pf::Sprite* paper = nullptr;       // the one that is dragged
    pf::Sprite* binPaper = nullptr;
    pf::Sprite* bin = nullptr;
    pf::Sprite* standingBoy = nullptr;
    pf::Layer* seatedLayer = nullptr;  // at the origin, so its children's boxes are in scene units
    pf::Sprite* seatedBoy = nullptr;
    pf::Sprite* blink = nullptr;
    pf::Sprite* pushSpot = nullptr;
    std::array<pf::Sprite*, kSweatDrops> sweatDrops{};

private:
    void tapStep(pf::Vec2 point);
    void push();
    void rubSpot(pf::Vec2 point);
    void dropPaperInBin();
    void sitDown();
    void carryToBasin();
    void standUpMissed();
    pf::Node* pointerNode(int which) const;
    pf::Sprite* add(const char* picture, pf::Vec2 at, int z, pf::Node* parent);

    kit::DesignFactors design;
};
