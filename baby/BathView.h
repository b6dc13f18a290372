// BathView: the baby's bath, the second pick of the baby menu. The mother
// fills the tub from the two taps, puts the boy in, adds shower gel and two
// toys, wets, shampoos and rinses his hair, soaps, showers and brushes him,
// washes his leg, throws a ball in, pops five bubbles, lifts him out, dries
// him and dusts him with powder. A step-list scene of 18 steps that ends in
// the level-complete pop-up.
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
class ParticleSystem;
class Scene;
class Sprite;
} // namespace pf

class BathView : public pf::Layer {
public:
    static constexpr int kLastStep = 17;
    static constexpr int kTools = 8;
    static constexpr int kToys = 3;  // 1 duck, 2 ball, 3 boat
    static constexpr int kHairDrops = 9;
    static constexpr int kShampooFoam = 10;
    static constexpr int kSoapFoam = 16;
    static constexpr int kBodyDrops = 13;
    static constexpr int kLegDrops = 6;
    static constexpr int kTowelDrops = 32;
    static constexpr int kBoyDrops = 32;
    static constexpr int kBubbles = 5;
    static constexpr int kPowderSpots = 2;
    static constexpr int kBrushMoves = 150;

    BathView() = default;
    static pf::Scene* createScene();
    static BathView* create();
    bool init() override;

    void onTouchesBegan(const pf::Touches& touches, pf::Event* event);
    void onTouchesMoved(const pf::Touches& touches, pf::Event* event);
    void onTouchesEnded(const pf::Touches& touches, pf::Event* event);
    void onKeyReleased(int keyCode, pf::Event* event);

    void showHint();
    void hideHint();
    void resetSnd(float dt = 0.0f);
    void hideAllDrops();
    void showAllDrops();
    void brushCmp(float dt = 0.0f);
    void bubbleComeEffect();
    void bubbleMoveEffect(float dt = 0.0f);

    // Tool k (1 to 8): 1 gel, 2 shampoo, 3 powder, 4 soap, 5 shower, 6 sponge, 7 towel, 8 brush.
    pf::Sprite* tool(int k) const { return tools[static_cast<std::size_t>(k - 1)]; }
    static pf::Vec2 toolHome(int k);

    float scaleX = 1.0f, scaleY = 1.0f, scale = 1.0f;
    setting_penal* panel = nullptr;
    Particle* particle = nullptr;
    Hint* hint = nullptr;

    int step = 0;
    kit::StepList<50> frame;  // drag flag, home position, sound flag and id
    int coldTapState = 0;
    int hotTapState = 0;
    int draggedToyIndex = 0;
    bool bubblesReady = false;
    int hairDropCounter = 0;
    int shampooCounter = 0;
    int soapCounter = 0;
    int brushCounter = 0;
    int bubbleCounter = 0;
    int towelCounter = 0;
    int powderCounter = 0;

    pf::Sprite* background = nullptr;  // speaking node and busy marker
    pf::Sprite* ballShadow = nullptr;
    std::array<pf::Sprite*, kToys> toys{};
    std::array<pf::Sprite*, kToys> toysInTub{};
    pf::ParticleSystem* splash = nullptr;
    pf::Sprite* coldTap = nullptr;
    pf::Sprite* hotTap = nullptr;
    pf::Sprite* boyInTub = nullptr;
    std::array<pf::Sprite*, kHairDrops> hairDrops{};
    pf::Sprite* shampooBlob = nullptr;
    std::array<pf::Sprite*, kShampooFoam> shampooFoam{};
    std::array<pf::Sprite*, kSoapFoam> soapFoam{};
    std::array<pf::Sprite*, kBodyDrops> bodyDrops{};
    pf::Sprite* tubWater = nullptr;
    pf::Sprite* tapStream = nullptr;
    pf::Sprite* hotWater = nullptr;
    pf::Sprite* waterFoam = nullptr;
    pf::Sprite* leg = nullptr;
    pf::Sprite* legDirt = nullptr;
    pf::Sprite* legFoam = nullptr;
    std::array<pf::Sprite*, kLegDrops> legDrops{};
    std::array<pf::Sprite*, kTools> tools{};
    pf::Sprite* boyOutside = nullptr;
    std::array<pf::Sprite*, kPowderSpots> powderSpots{};
    std::array<pf::Sprite*, kTowelDrops> towelDrops{};
    std::array<pf::Sprite*, kBoyDrops> boyDrops{};
    pf::Sprite* gelDrop = nullptr;
    pf::Sprite* hitPoint = nullptr;
    pf::ParticleSystem* showerWater = nullptr;
    std::array<pf::Sprite*, kBubbles> bubbles{};

private:
    pf::Sprite* add(const char* picture, pf::Vec2 at, int z);
    pf::Vec2 at(pf::Vec2 designPoint) const { return design.at(designPoint.x, designPoint.y); }

    // What every pick asks: the box holds the point, the background is idle
    // and the item is not on its way somewhere.
    bool canPick(const pf::Sprite* item, pf::Vec2 point) const;
    bool canPickTool(int k, pf::Vec2 point) const;
    void pickTool(int k);

    void touchTap(bool hot);
    void pickToy(int index, pf::Vec2 point);
    void dropToy();
    void pourGel();
    void pourShampoo();
    void rubShampoo(pf::Vec2 point);
    void rubSoap(pf::Vec2 point);
    void showerDrag(pf::Vec2 point);
    void rinse(pf::Vec2 point);
    void brush(pf::Vec2 point);
    void sponge(pf::Vec2 point);
    void popBubble(pf::Vec2 point);
    void towel(pf::Vec2 point);
    void dust(pf::Vec2 point);
    void dustSpot(int i);

    // The rub sound of the current step, on every move of its tool.
    void stepSound();
    void stopRubSound();
    // A finished tool: home in 0.5 s, no turn, then its picture and depth back.
    void toolDone(int k);
    // The step ends 1 s later, on the background.
    void endStepLater();
    void releaseHome();

    kit::DesignFactors design;
};
