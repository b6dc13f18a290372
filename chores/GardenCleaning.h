// GardenCleaning: the garden chore, which no menu opens (only its scene
// factory, such as the program's --start option). The mother bins seven
// pieces of waste, plants a seed in a pot, turns a mud patch into lawn, mows
// two rows of grass, cleans the fountain, shovels two heaps of mud into a
// cart, sweeps the path, collects mud into a bucket and cleans the fence.
// An outdoor chore scene of ten steps and five views; the level burst and
// the level-complete pop-up end it.
#pragma once

#include <array>

#include "kit/OutdoorChore.h"
#include "kit/SceneSkeleton.h"
#include "platform/Events.h"
#include "platform/Layer.h"
#include "platform/Types.h"

class Hint;
class Particle;
class setting_penal;

namespace pf {
class ParticleSystem;
class ProgressBar;
class Scene;
class Sprite;
} // namespace pf

class GardenCleaning : public pf::Layer {
public:
    static constexpr int kLastStep = 10;
    static constexpr int kWaste = 7;
    static constexpr int kPlants = 9;
    static constexpr int kSeeds = 10;
    static constexpr int kFountainDrops = 15;
    static constexpr int kMudPieces = 3;
    static constexpr int kFenceDrops = 50;
    static constexpr int kFenceSpots = 2;

    GardenCleaning() = default;
    static pf::Scene* createScene();
    static GardenCleaning* create();
    bool init() override;

    void ShowNextTool();
    void playVocal();
    void resetSnd();

    void onTouchesBegan(const pf::Touches& touches, pf::Event* event);
    void onTouchesMoved(const pf::Touches& touches, pf::Event* event);
    void onTouchesEnded(const pf::Touches& touches, pf::Event* event);
    void onKeyReleased(int keyCode, pf::Event* event);
    void update(float dt) override;

    float scaleX = 1.0f, scaleY = 1.0f, scale = 1.0f;
    setting_penal* panel = nullptr;
    Particle* particle = nullptr;
    Hint* hint = nullptr;
    kit::OutdoorChore frame;

    int step = 0;
    int pickedWaste = 0;
    int binnedCount = 0;
    int roadCount = 0;
    bool shovelEmpty = false;
    int pickedHeap = 0;
    int cartCount = 0;
    int potSubStep = 0;
    int grassSubStep = 0;
    int fountainSubStep = 0;
    int fenceSubStep = 0;
    int seedCount = 0;
    int fountainDropCount = 0;
    bool mudToolEmpty = false;
    bool mudToolLoaded = false;
    int pickedPiece = 0;
    int bucketCount = 0;
    int fenceDropCount = 0;
    int fenceSpotCount = 0;

    // --- the main scene
    pf::Sprite* background = nullptr;
    std::array<pf::ProgressBar*, 2> grassRows{};
    std::array<float, 2> rowLeft{100.0f, 100.0f};  // each row's percentage once its cuts so far have run
    pf::Sprite* mower = nullptr;
    pf::Sprite* fence = nullptr;
    pf::Sprite* fenceDirt = nullptr;
    pf::Sprite* mudPatch = nullptr;
    pf::Sprite* pot = nullptr;  // pot 1, the one planted
    std::array<pf::Sprite*, 2> roadDirt{};
    pf::Sprite* fountain = nullptr;
    pf::Sprite* fountainWater = nullptr;
    std::array<pf::Sprite*, 2> bins{};
    std::array<pf::Sprite*, kWaste> waste{};
    pf::Sprite* shovel = nullptr;
    std::array<pf::Sprite*, 2> shovelMud{};
    pf::Sprite* cart = nullptr;
    std::array<pf::Sprite*, 2> mudHeaps{};
    std::array<pf::Sprite*, 2> cartLoads{};
    pf::Sprite* mudObject = nullptr;
    pf::Sprite* broom = nullptr;

    // --- the views
    pf::Layer* potView = nullptr;
    pf::Sprite* seed = nullptr;
    pf::Sprite* plant = nullptr;
    pf::Sprite* wateringCan = nullptr;

    pf::Layer* grassView = nullptr;
    pf::Sprite* mudStains = nullptr;
    std::array<pf::Sprite*, kSeeds> grassSeeds{};
    pf::Sprite* mud = nullptr;
    pf::Sprite* wetMud = nullptr;
    pf::Sprite* lawn = nullptr;
    std::array<pf::Sprite*, 5> grassTools{};  // [1] digger .. [4] watering can
    pf::ParticleSystem* seedFall = nullptr;
    pf::Sprite* grassCanDrops = nullptr;
    pf::Sprite* mudCollector = nullptr;
    pf::Sprite* collectorMud = nullptr;
    pf::Sprite* fallingMud = nullptr;

    pf::Layer* fountainView = nullptr;
    pf::Sprite* fountainDirt = nullptr;
    std::array<pf::Sprite*, kFountainDrops> fountainDrops{};
    std::array<pf::Sprite*, 3> fountainTools{};  // [1] spray, [2] scrubber
    pf::Sprite* fountainSpray = nullptr;

    pf::Layer* mudView = nullptr;
    pf::Sprite* mudTool = nullptr;
    std::array<pf::Sprite*, kMudPieces> heaps{};
    std::array<pf::Sprite*, kMudPieces> toolMud{};
    std::array<pf::Sprite*, kMudPieces> bucketPieces{};
    std::array<pf::Sprite*, 2> bucket{};

    pf::Layer* fenceView = nullptr;
    pf::Sprite* gateDirt = nullptr;
    std::array<pf::Sprite*, kFenceSpots> fenceSpots{};
    std::array<pf::Sprite*, 3> fenceTools{};  // [1] spray bottle, [2] brush
    std::array<pf::Sprite*, kFenceDrops> fenceDrops{};

private:
    void buildMain();
    void buildPotView();
    void buildGrassView();
    void buildFountainView();
    void buildMudView();
    void buildFenceView();
    void mainDriver();
    void potDriver();
    void grassDriver();
    void fountainDriver();
    void mudDriver();
    void fenceDriver();
    void mainTouch(pf::Vec2 point);
    void viewTouch(pf::Vec2 point);
    void pickWaste(pf::Vec2 point);
    void mow(int row);
    void openView(pf::Layer* view, float delay, std::function<void()> opened);
    void binWaste(pf::Vec2 point);
    void potDrag(pf::Vec2 point);
    void grassDrag(pf::Vec2 point);
    void fountainDrag(pf::Vec2 point);
    void mudDrag(pf::Vec2 point);
    void fenceDrag(pf::Vec2 point);
    void shovelDrag(pf::Vec2 point);
    void sweep(pf::Vec2 point);
    void plantGrown();
    void ending();
    void arrowsOverWaste();
    // The view open now, in the driver's order, or nullptr.
    pf::Layer* openViewNow() const;
    pf::Sprite* add(pf::Node* parent, const char* picture, pf::Vec2 at, int z, bool factors = false);

    kit::DesignFactors design;
};
