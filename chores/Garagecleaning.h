// Garagecleaning: the garage chore (chores pick 8). The mother swaps a flat
// tyre in a close-up, cleans the shelf in a second close-up, brushes off the
// cobwebs, treats and wipes the oil stains, wipes the floor and the wall,
// washes and dries the car and fills it with petrol. An outdoor chore scene
// of sixteen steps and two views, ending in the level-complete pop-up.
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
class Scene;
class Sprite;
} // namespace pf

class Garagecleaning : public pf::Layer {
public:
    static constexpr int kLastStep = 16;
    static constexpr int kFirstTool = 3;
    static constexpr int kLastTool = 13;
    static constexpr int kCobwebs = 2;
    static constexpr int kPowderSpots = 3;
    static constexpr int kSprayDrops = 15;
    static constexpr int kOilStains = 3;
    static constexpr int kStainFoam = 9;  // three a stain
    static constexpr int kFloorDirt = 2;
    static constexpr int kLiquidDrops = 10;
    static constexpr int kCarSpots = 25;
    static constexpr int kDeskDrops = 20;
    static constexpr int kDeskDirt = 2;
    static constexpr int kTyreFitted = 4;  // the tyre view's second sub-step

    Garagecleaning() = default;
    static pf::Scene* createScene();
    static Garagecleaning* create();
    bool init() override;

    void ShowNextTool();
    void playVocal();
    void resetSnd();

    void onTouchesBegan(const pf::Touches& touches, pf::Event* event);
    void onTouchesMoved(const pf::Touches& touches, pf::Event* event);
    void onTouchesEnded(const pf::Touches& touches, pf::Event* event);
    void onKeyReleased(int keyCode, pf::Event* event);
    void update(float dt) override;

    // The home of the tool of a main step (3 to 13), in the scene's units.
    pf::Vec2 toolHome(int step) const;

    float scaleX = 1.0f, scaleY = 1.0f, scale = 1.0f;
    setting_penal* panel = nullptr;
    Particle* particle = nullptr;
    Hint* hint = nullptr;
    kit::OutdoorChore frame;

    int step = 0;
    int tyreSubStep = 0;
    int deskSubStep = 0;
    int cobwebCount = 0;
    int powderCount = 0;
    int sprayCount = 0;
    int stainFoamCount = 0;
    int stainCount = 0;
    int floorCount = 0;
    int liquidCount = 0;
    int carFoamCount = 0;
    int carDropCount = 0;
    int deskDropCount = 0;
    int deskDirtCount = 0;

    pf::Sprite* background = nullptr;  // the busy marker
    std::array<pf::Sprite*, kCobwebs> cobwebs{};
    pf::Sprite* wallDirt = nullptr;
    pf::Sprite* petrolCan = nullptr;
    pf::Sprite* petrolStream = nullptr;
    pf::Sprite* wallOilDirt = nullptr;
    pf::Sprite* shelfDirt = nullptr;
    std::array<pf::Sprite*, kFloorDirt> floorDirt{};
    std::array<pf::Sprite*, kOilStains> oilStains{};
    pf::Sprite* car = nullptr;
    pf::Sprite* petrolCap = nullptr;
    pf::Sprite* tankMarker = nullptr;
    std::array<pf::Sprite*, 2> carWheels{};
    pf::Sprite* carDirt = nullptr;
    pf::Layer* tyreView = nullptr;
    pf::Layer* deskView = nullptr;
    // Indexed by step, 3..13.
    std::array<pf::Sprite*, kLastTool + 1> tools{};
    pf::Sprite* powderStream = nullptr;
    std::array<pf::Sprite*, kPowderSpots> powderSpots{};
    std::array<pf::Sprite*, kSprayDrops> sprayDrops{};
    pf::Sprite* sprayStream = nullptr;
    std::array<pf::Sprite*, kStainFoam> stainFoam{};
    std::array<pf::Sprite*, kLiquidDrops> liquidDrops{};
    std::array<pf::Sprite*, kCarSpots> carFoam{};
    std::array<pf::Sprite*, kCarSpots> carDrops{};
    pf::Sprite* showerWater = nullptr;
    // The tyre view.
    pf::Sprite* tyre = nullptr;
    // The desk view; its tools are [1] the spray bottle and [2] the wiper.
    std::array<pf::Sprite*, kDeskDirt> deskDirt{};
    std::array<pf::Sprite*, kDeskDrops> deskDrops{};
    std::array<pf::Sprite*, 3> deskTools{};
    pf::Sprite* bottleSpray = nullptr;

private:
    void buildMain();
    void buildTyreView();
    void buildDeskView();
    void tyreViewTouch(pf::Vec2 point);
    void deskViewTouch(pf::Vec2 point);
    void mainTouch(pf::Vec2 point);
    void pickTool(pf::Vec2 point);
    void tyreDrag(pf::Vec2 point);
    void deskDrag(pf::Vec2 point);
    void toolDrag(pf::Vec2 point);
    void brushCobwebs();
    void pourPowder();
    void sprayStains();
    void foamStains();
    void wipeStains();
    void wipeFloor();
    void wipeWall();
    void dropLiquid(pf::Vec2 point);
    void spongeCar();
    void showerCar();
    void dryCar();
    void pourPetrol();
    // The tool of a main step goes off to the right, its work done.
    void toolLeaves(int s, float dx, bool fadeFirst = false);
    void nextStepAfter(float delay);
    pf::Sprite* add(pf::Node* parent, const char* picture, pf::Vec2 at, int z, bool meanScale = true);

    kit::DesignFactors design;
};
