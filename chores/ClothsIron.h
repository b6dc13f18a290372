// ClothsIron: the last scene of the laundry chain (chain number 13). Eight
// clothes lie folded on the pile; the mother lays each of the other three
// on the ironing board, irons its crease away and puts it on the pile
// folded. The level-complete pop-up ends the chain. A play-function scene
// whose four steps run once per cloth.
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

class ClothsIron : public pf::Layer {
public:
    static constexpr int kChainNumber = 13;
    static constexpr int kClothes = chores::kClothes;
    static constexpr int kFoldedAtStart = 8;
    static constexpr int kDone = 5;  // the step after the last cloth

    ClothsIron() = default;
    static pf::Scene* createScene();
    static ClothsIron* create();
    bool init() override;

    void PlayFunc();
    void Hintfunc();

    void onTouchesBegan(const pf::Touches& touches, pf::Event* event);
    void onTouchesMoved(const pf::Touches& touches, pf::Event* event);
    void onTouchesEnded(const pf::Touches& touches, pf::Event* event);
    void onKeyReleased(int keyCode, pf::Event* event);

    float scaleX = 1.0f, scaleY = 1.0f, scale = 1.0f;
    setting_penal* panel = nullptr;
    Particle* particle = nullptr;
    Hint* hint = nullptr;

    int step = 0;
    int currentCloth = 1;  // the cloth being worked on
    bool dragging = false;
    pf::Vec2 homePosition;

    pf::Sprite* background = nullptr;
    pf::Sprite* basketBack = nullptr;
    pf::Sprite* basketFront = nullptr;
    pf::Sprite* iron = nullptr;
    // Indexed 1..11; [0] stays empty.
    std::array<pf::Sprite*, kClothes + 1> clothes{};
    std::array<pf::Sprite*, kClothes + 1> creases{};

private:
    void pickCloth(pf::Vec2 point);
    void pickIron(pf::Vec2 point);
    void ironOn(pf::Vec2 point);
    void onBoard();
    void onPile();
    void fold(int k);
    pf::Sprite* cloth() const { return clothes[static_cast<std::size_t>(currentCloth)]; }
    pf::Sprite* add(const char* picture, pf::Vec2 at, int z);

    chores::LaundryFrame frame;
    kit::DesignFactors design;
};
