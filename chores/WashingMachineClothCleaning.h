// WashingMachineClothCleaning: the first scene of the laundry chain (chores
// pick 7, chain number 11). The mother connects the pipe, fills powder into
// the drawer, loads eleven dirty clothes into the drum, closes the door,
// switches the machine on, sets the knob, watches the wash and carries the
// clean clothes back into the basket; then the scene fades into hanging and
// drying. A play-function scene of twelve steps with a chain skip.
#pragma once

#include <array>

#include "chores/LaundryFrame.h"
#include "kit/SceneSkeleton.h"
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

class WashingMachineClothCleaning : public pf::Layer {
public:
    static constexpr int kChainNumber = 11;
    static constexpr int kLastStep = 12;
    static constexpr int kClothes = chores::kClothes;
    static constexpr int kInDrum = 100;  // tag of a cloth put into the drum

    WashingMachineClothCleaning() = default;
    static pf::Scene* createScene();
    static WashingMachineClothCleaning* create();
    bool init() override;

    void PlayFunc();
    void Hintfunc();

    void onTouchesBegan(const pf::Touches& touches, pf::Event* event);
    void onTouchesMoved(const pf::Touches& touches, pf::Event* event);
    void onTouchesEnded(const pf::Touches& touches, pf::Event* event);
    // The back key has no effect here.
    void onKeyReleased(int keyCode, pf::Event* event);

    float scaleX = 1.0f, scaleY = 1.0f, scale = 1.0f;
    setting_penal* panel = nullptr;
    Particle* particle = nullptr;
    Hint* hint = nullptr;

    int step = 0;
    bool dragging = false;
    int pickedCloth = 0;  // 1..11 while one is carried, else 0
    pf::Vec2 homePosition;

    pf::Sprite* background = nullptr;
    chores::ChainSkip skip;
    pf::Sprite* powerSwitch = nullptr;
    pf::Sprite* knob = nullptr;
    pf::Sprite* drum = nullptr;
    pf::Sprite* closedDoor = nullptr;
    pf::Sprite* openDoor = nullptr;
    pf::Sprite* drawer = nullptr;
    pf::Sprite* powder = nullptr;
    pf::Sprite* pipe = nullptr;
    pf::Sprite* basketBack = nullptr;
    pf::Sprite* basketFront = nullptr;
    pf::Sprite* scoop = nullptr;
    // Indexed 1..11; [0] stays empty.
    std::array<pf::Sprite*, kClothes + 1> clothes{};
    std::array<pf::Sprite*, kClothes + 1> dirt{};

private:
    void tapStep(pf::Vec2 point);
    void pickScoop(pf::Vec2 point);
    void pourPowder();
    void pickCloth(pf::Vec2 point);
    void dropInDrum();
    void startWash();
    void takeBundle(pf::Vec2 point);
    void bundleInBasket();
    bool allInDrum() const;
    // The step's tap target, or nullptr for a step that is no tap.
    pf::Sprite* tapTargetOf(int s) const;
    pf::Sprite* add(const char* picture, pf::Vec2 at, int z);

    chores::LaundryFrame frame;
    kit::DesignFactors design;
};
