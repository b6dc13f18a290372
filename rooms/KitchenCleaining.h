// KitchenCleaining: chore 6, the kitchen, cleaned in 25 steps. The chimney
// hood in a close-up (spray, brush, sponge, dry, mop), the utensils put on
// the counter, the dust carried into a bin and the kitchenware into a
// basket, the fridge in a close-up (ice knocked off, door wiped, opened, ice
// inside, inside sponged, closed), the stove in a close-up (liquid, spray,
// foam, clean), then the floor liquid, the floor dust and the wall dirt.
//
// One step drives everything: PlayFunc is a step's entry (views, tools in
// and out, the voice line, the pointer's time), Hintfunc its pointer, and
// the touch handlers do the work and set the next step.
#pragma once

#include <array>

#include "kit/SceneSkeleton.h"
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

class KitchenCleaining : public pf::Layer {
public:
    static constexpr int kLastStep = 25;
    static constexpr int kDust = 8;
    static constexpr int kKitchenware = 4;
    static constexpr int kRoomChimneyDirt = 5;
    static constexpr int kRoomDirt = 7;
    static constexpr int kFloorDirt = 2;
    static constexpr int kUtensils = 6;
    static constexpr int kFloorWater = 3;
    static constexpr int kStoveDirt = 3;
    static constexpr int kSprayDrops = 14;
    static constexpr int kStoveFoam = 11;
    static constexpr int kInnerDirt = 2;
    static constexpr int kInnerIce = 3;
    static constexpr int kOuterIce = 5;
    static constexpr int kViewChimneyDirt = 3;
    static constexpr int kChimneyFoam = 6;
    static constexpr int kDoneTag = 100;

    KitchenCleaining() = default;
    static pf::Scene* createScene();
    static KitchenCleaining* create();
    bool init() override;

    void onTouchesBegan(const pf::Touches& touches, pf::Event* event);
    void onTouchesMoved(const pf::Touches& touches, pf::Event* event);
    void onTouchesEnded(const pf::Touches& touches, pf::Event* event);
    // The back key does nothing here.
    void onKeyReleased(int keyCode, pf::Event* event);

    void PlayFunc(float dt = 0.0f);
    void Hintfunc(float dt = 0.0f);

    pf::Vec2 homePosition;
    float sx = 1.0f, sy = 1.0f, s = 1.0f;
    setting_penal* panel = nullptr;
    Particle* particles = nullptr;
    pf::Sprite* background = nullptr;
    Hint* hints = nullptr;
    pf::Sprite* hitPoint = nullptr;
    std::array<pf::Sprite*, 2> baskets{}, bins{};  // back and front
    std::array<pf::Sprite*, kDust> dustPieces{};
    std::array<pf::Sprite*, kKitchenware> kitchenware{};
    std::array<pf::Sprite*, kRoomChimneyDirt> roomChimneyDirt{};
    std::array<pf::Sprite*, kRoomDirt> roomDirt{};
    std::array<pf::Sprite*, kFloorDirt> floorDirt{};
    pf::Sprite* roomFridgeDirt = nullptr;
    std::array<pf::Sprite*, kUtensils> utensils{};
    std::array<pf::Vec2, kUtensils + 1> utensilSlots{};  // [1..6]
    std::array<pf::Sprite*, kFloorWater> floorWater{};
    pf::Sprite* floorLiquidMop = nullptr;
    pf::Sprite* floorDustMop = nullptr;
    pf::Sprite* cloth = nullptr;

    // --- the stove view
    pf::Layer* stoveView = nullptr;
    std::array<pf::Sprite*, kStoveDirt> stoveDirt{}, stovePuddles{};
    std::array<pf::Sprite*, kSprayDrops> stoveDrops{};
    std::array<pf::Sprite*, kStoveFoam> stoveFoam{};
    pf::Sprite* stoveSponge2 = nullptr;
    pf::Sprite* stoveSponge1 = nullptr;
    pf::Sprite* liquidTool = nullptr;
    pf::Sprite* liquidFlow = nullptr;
    pf::Sprite* stoveSpray = nullptr;

    // --- the fridge view
    pf::Layer* fridgeView = nullptr;
    pf::Sprite* closedFridge = nullptr;
    pf::Sprite* outerDirt = nullptr;
    pf::Sprite* openTop = nullptr;
    pf::Sprite* openBottom = nullptr;
    std::array<pf::Sprite*, kInnerDirt> innerDirt{};
    pf::Sprite* fridgeItems = nullptr;
    std::array<pf::Sprite*, kInnerIce> innerIce{};
    std::array<pf::Sprite*, kOuterIce> outerIce{};
    pf::Sprite* iceTool = nullptr;
    pf::Sprite* napkin = nullptr;
    pf::Sprite* fridgeSponge = nullptr;

    // --- the chimney view
    pf::Layer* chimneyView = nullptr;
    std::array<pf::Sprite*, kViewChimneyDirt> viewChimneyDirt{};
    std::array<pf::Sprite*, kSprayDrops> chimneyDrops{};
    std::array<pf::Sprite*, kChimneyFoam> chimneyFoam{};
    pf::Sprite* chimneySpray = nullptr;
    pf::Sprite* brush = nullptr;
    pf::Sprite* chimneySponge = nullptr;
    pf::Sprite* chimneyMop = nullptr;
    pf::Sprite* waterTool = nullptr;

    pf::ParticleSystem* sprayParticle = nullptr;
    bool dragFlag = false;
    int step = 1;
    int heldItem = 0;  // 1-based utensil, dust piece or kitchenware piece; 0 when none

private:
    pf::Sprite* add(pf::Node* parent, const char* picture, pf::Vec2 at, bool designScale = true, int z = 0);
    pf::Vec2 at(pf::Vec2 d) const { return design.at(d.x, d.y); }
    pf::Rect scaled(const pf::Rect& designRect) const;
    void buildRoom();
    void buildStoveView();
    void buildFridgeView();
    void buildChimneyView();

    // --- PlayFunc's motions
    void slideIn(pf::Sprite* tool, pf::Vec2 home, float delay);
    void slideOut(pf::Sprite* tool, pf::Vec2 home, float seconds = 0.5f);
    void carryOut(pf::Sprite* item, pf::Vec2 setHome);
    void voiceLine(const char* line, float delay, bool ending = false);

    // --- the touches
    pf::Sprite* toolOf(int s) const;
    pf::Sprite* heldNode() const;
    bool canPick(const pf::Sprite* node, pf::Vec2 p) const;
    bool roomCovered() const;
    // The steps whose taps and picks lie in the room itself (the stove's tap
    // of step 17 has its own test).
    static constexpr bool roomStep(int s) { return s == 1 || (s >= 7 && s <= 10) || s >= 22; }
    void pick(pf::Sprite* node);
    void tap(int next, float playAfter);
    void endStep(int next, float playAfter = 0.0f);
    void burst(pf::Vec2 point, float delay = 0.1f);
    void sprayOn(pf::Sprite* tool, std::array<pf::Sprite*, kSprayDrops>& drops);
    void place(int utensil);
    void dropInto(pf::Sprite* piece, pf::Sprite* back, bool intoBin);
    void knockOff(pf::Sprite* ice, int index);
    void pour(int puddle);
    template <std::size_t N>
    bool applyRub(pf::Node* probe, std::array<pf::Sprite*, N>& spots, const char* sound);
    template <std::size_t N>
    bool cleanRub(pf::Node* probe, std::array<pf::Sprite*, N>& spots, const char* sound, int by = 3);
    template <std::size_t N>
    bool cleanAndMark(pf::Node* probe, std::array<pf::Sprite*, N>& spots, const char* sound, float burstDelay);
    bool scrubDown(pf::Node* probe, pf::Sprite* spot, const char* sound);

    kit::DesignFactors design;
};
