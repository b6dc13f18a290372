// SandwichMaking: the making scene of breakfast 3. Fifteen steps on the
// kitchen table: toast two slices, butter one, lay lettuce, cheese, tomato,
// cucumber and onion on it, sauce, the top slice, sauce again; then the
// next button (no thought pop-up).
#pragma once

#include <array>

#include "kit/MakingFrame.h"
#include "kit/StepList.h"
#include "platform/Events.h"
#include "platform/Layer.h"

class Hint;
class Particle;
class setting_penal;

namespace pf {
class Scene;
class Sprite;
} // namespace pf

class SandwichMaking : public pf::Layer {
public:
    static constexpr int kChainNumber = 1;
    static constexpr int kSteps = 15;
    static constexpr int kPieces = 3;  // of each vegetable

    SandwichMaking() = default;
    static pf::Scene* createScene();
    static SandwichMaking* create();
    bool init() override;

    void onTouchesBegan(const pf::Touches& touches, pf::Event* event);
    void onTouchesMoved(const pf::Touches& touches, pf::Event* event);
    void onTouchesEnded(const pf::Touches& touches, pf::Event* event);
    void onKeyReleased(int, pf::Event*) {}

    void ShowTool(float dt = 0.0f);
    void ShowArrow(float dt = 0.0f);
    void ShowHand(pf::Vec2 to, pf::Vec2 from) { frame.ShowHand(to, from); }
    void playvocal(float dt = 0.0f);
    void resetSnd(float = 0.0f) { rub.resetSnd(); }

    // The vegetable of steps 10 to 12 (0 tomato, 1 cucumber, 2 onion), or -1.
    int vegetableOf(int s) const { return s >= 10 && s <= 12 ? s - 10 : -1; }

    float scaleX = 1.0f, scaleY = 1.0f, scale = 1.0f;
    setting_penal* panel = nullptr;
    Particle* particle = nullptr;
    Hint* hint = nullptr;
    int step = 0;
    int sliceInHand = 0;
    int toasterCount = 0;
    bool sliceOnBoard = false;
    std::array<int, 3> vegetableCount{};  // tomato, cucumber, onion
    kit::MakingFrame frame;
    kit::StepListCore rub;  // the butter's rub sound

    std::array<pf::Sprite*, 5> toaster{};  // back, grill, second back, body, grill front
    std::array<pf::Sprite*, 2> toasterSlices{};
    std::array<pf::Sprite*, 2> slotMarkers{};
    pf::Sprite* toasterSwitch = nullptr;
    pf::Sprite* lightTapTarget = nullptr;
    pf::Sprite* toasterLight = nullptr;
    pf::Sprite* plate = nullptr;
    std::array<pf::Sprite*, 2> plateSlices{};
    std::array<pf::Sprite*, 2> toasts{};  // bottom, top
    pf::Sprite* board = nullptr;
    pf::Sprite* butterOnBread = nullptr;
    pf::Sprite* butterBottle = nullptr;
    pf::Sprite* butterCap = nullptr;
    pf::Sprite* butterSpoon = nullptr;
    pf::Sprite* butterOnSpoon = nullptr;
    pf::Sprite* bigBowl = nullptr;
    pf::Sprite* bowlFront = nullptr;
    pf::Sprite* lettuce = nullptr;
    pf::Sprite* cheese = nullptr;
    std::array<pf::Sprite*, 3> vegetableBowls{};
    std::array<pf::Sprite*, 3> vegetablePieces{};
    std::array<std::array<pf::Sprite*, kPieces>, 3> vegetableSlices{};
    std::array<pf::Sprite*, 2> sauces{};
    pf::Sprite* sauceBottle = nullptr;

    void startCallback();

private:
    pf::Sprite* toolOf(int s) const;
    void pickSlice(const pf::Touches& touches, pf::Vec2 point);
    void dropSlice();
    void pullSwitch();
    void turnOn();
    void slicesToBoard();
    void capOff();
    void butterOnKnife();
    void rubButter();
    void layOn(pf::Sprite* item, pf::Vec2 at, int nextStep);
    void layVegetable();
    void pourSauce(int which);
    void topSlice();
    void bowlIn();
    void bowlOut();
    void sendHome(pf::Sprite* item, pf::Vec2 designHome, float wait = 0.0f);
};
