// ClothsHangAndDry: the second scene of the laundry chain (chain number 12).
// The mother pegs the eleven washed clothes on the line, a clock shows the
// time they take to dry (and crease), and she takes them down into the
// basket; then the scene fades into the ironing. A play-function scene of
// four steps with a chain skip.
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

class ClothsHangAndDry : public pf::Layer {
public:
    static constexpr int kChainNumber = 12;
    static constexpr int kLastStep = 4;
    static constexpr int kClothes = chores::kClothes;
    static constexpr int kPegged = 100;    // tag of a cloth on the line
    static constexpr int kInBasket = 200;  // tag of a cloth back in the basket

    ClothsHangAndDry() = default;
    static pf::Scene* createScene();
    static ClothsHangAndDry* create();
    bool init() override;

    void PlayFunc();
    void Hintfunc();

    void onTouchesBegan(const pf::Touches& touches, pf::Event* event);
    void onTouchesMoved(const pf::Touches& touches, pf::Event* event);
    void onTouchesEnded(const pf::Touches& touches, pf::Event* event);
    void onKeyReleased(int keyCode, pf::Event* event);

    // The design point cloth k (1..11) hangs on.
    static pf::Vec2 hangSpot(int k);

    float scaleX = 1.0f, scaleY = 1.0f, scale = 1.0f;
    setting_penal* panel = nullptr;
    Particle* particle = nullptr;
    Hint* hint = nullptr;

    int step = 0;
    bool dragging = false;
    int pickedCloth = 0;  // the last cloth picked
    pf::Vec2 homePosition;

    chores::ChainSkip skip;
    std::array<pf::Sprite*, 2> clouds{};
    pf::Sprite* basketBack = nullptr;
    pf::Sprite* basketFront = nullptr;
    // Indexed 1..11; [0] stays empty.
    std::array<pf::Sprite*, kClothes + 1> clothes{};
    std::array<pf::Sprite*, kClothes + 1> creases{};
    std::array<pf::Sprite*, kClothes + 1> pegs{};
    pf::Layer* clockView = nullptr;
    std::array<pf::Sprite*, 3> hands{};  // hour, minute, second

private:
    void pick(pf::Vec2 point, int notTagged);
    void peg();
    void intoBasket();
    void startDrying();
    bool allTagged(int tag) const;
    pf::Sprite* add(const char* picture, pf::Vec2 at, int z);

    chores::LaundryFrame frame;
    kit::DesignFactors design;
};
