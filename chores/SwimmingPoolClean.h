// SwimmingPoolClean: the pool chore (chores pick 9). The mother repairs a
// cracked tile and the pool's handle in two close-ups, fishes out the
// garbage with a net, cleans slime, green liquid, water stains, floor and
// corner dirt, takes three toys to the air machine and back into the pool,
// mends a board with a hammer, showers the fence and wipes it. An outdoor
// chore scene of fourteen steps and two views, ending in the level-complete
// pop-up.
#pragma once

#include <array>
#include <vector>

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

class SwimmingPoolClean : public pf::Layer {
public:
    static constexpr int kLastStep = 14;
    static constexpr int kGarbage = 9;
    static constexpr int kSlime = 6;
    static constexpr int kGreenLiquid = 2;
    static constexpr int kStains = 4;
    static constexpr int kFloorDirt = 6;
    static constexpr int kCornerDirt = 2;
    static constexpr int kToys = 3;
    static constexpr int kFenceDirt = 3;
    static constexpr int kScrews = 4;  // two to turn, two that only show

    SwimmingPoolClean() = default;
    static pf::Scene* createScene();
    static SwimmingPoolClean* create();
    bool init() override;

    void ShowNextTool();
    void playVocal();
    void resetSnd();

    void onTouchesBegan(const pf::Touches& touches, pf::Event* event);
    void onTouchesMoved(const pf::Touches& touches, pf::Event* event);
    void onTouchesEnded(const pf::Touches& touches, pf::Event* event);
    void onKeyReleased(int keyCode, pf::Event* event);
    void update(float dt) override;

    // The tool of a main step (3 to 8, 12 to 14; 3 is the net), and where it rests.
    pf::Sprite* toolOf(int step) const;
    pf::Vec2 homeOf(int step) const;
    // The targets a main step works (3 to 8 and 14).
    std::vector<pf::Sprite*> targetsOf(int step) const;

    float scaleX = 1.0f, scaleY = 1.0f, scale = 1.0f;
    setting_penal* panel = nullptr;
    Particle* particle = nullptr;
    Hint* hint = nullptr;
    kit::OutdoorChore frame;

    int step = 0;
    int crackSubStep = 0;
    int handleSubStep = 0;
    int currentToy = 1;
    int currentScrew = 1;
    int toysDone = 0;
    int workCount = 0;  // targets finished in the current tool step
    std::array<int, 3> dropCounts{};

    pf::Sprite* background = nullptr;  // runs the board's repair
    std::array<pf::Sprite*, 2> clouds{};
    pf::Sprite* crackTile = nullptr;
    pf::Sprite* poolHandle = nullptr;
    pf::Sprite* handleSpot = nullptr;
    pf::Sprite* net = nullptr;
    pf::Sprite* netFront = nullptr;
    std::array<pf::Sprite*, kGarbage> garbage{};
    std::array<pf::Sprite*, kGarbage> garbageInNet{};
    pf::Sprite* cleaner = nullptr;
    std::array<pf::Sprite*, kSlime> slime{};
    std::array<pf::Sprite*, kGreenLiquid> greenLiquid{};
    pf::Sprite* napkin = nullptr;
    pf::Sprite* wiper = nullptr;
    std::array<pf::Sprite*, kStains> waterStains{};
    std::array<pf::Sprite*, kFloorDirt> floorDirt{};
    pf::Sprite* broom = nullptr;
    std::array<pf::Sprite*, kCornerDirt> cornerDirt{};
    pf::Sprite* dustBrush = nullptr;
    std::array<pf::Sprite*, kToys> toys{};
    pf::Sprite* pumpSpot = nullptr;
    pf::Sprite* airMachine = nullptr;
    pf::Sprite* airPipe = nullptr;
    pf::Sprite* woodenBoard = nullptr;
    pf::Sprite* hammer = nullptr;
    std::array<pf::Sprite*, kFenceDirt> fenceDirt{};
    std::array<std::vector<pf::Sprite*>, kFenceDirt> dropSets{};  // 10, 15 and 20 drops
    pf::Sprite* shower = nullptr;
    pf::Sprite* fenceWiper = nullptr;

    // The crack view.
    pf::Layer* crackView = nullptr;
    pf::Sprite* crackedTile = nullptr;  // the cement target
    pf::Sprite* cementLayer = nullptr;
    pf::Sprite* colouredTile = nullptr;  // the colour target
    pf::Sprite* cementBowl = nullptr;
    pf::Sprite* trowel = nullptr;
    pf::Sprite* brush = nullptr;
    pf::Sprite* colourBox = nullptr;
    // The handle view.
    pf::Layer* handleView = nullptr;
    std::array<pf::Sprite*, kScrews> screws{};
    pf::Sprite* lowerPipe = nullptr;
    pf::Sprite* screwdriver = nullptr;

private:
    void buildMain();
    void buildCrackView();
    void buildHandleView();
    void crackDriver();
    void handleDriver();
    void crackTouch(pf::Vec2 point);
    void handleTouch(pf::Vec2 point);
    void mainTouch(pf::Vec2 point);
    void crackDrag(pf::Vec2 point);
    void handleDrag(pf::Vec2 point);
    void mainDrag(pf::Vec2 point);
    void catchGarbage();
    void rubStep();
    void endToolStep();
    void showerFence();
    void wipeFence();
    void toyDrag(pf::Vec2 point);
    void screwTurned();
    void release();
    pf::Sprite* add(pf::Node* parent, const char* picture, pf::Vec2 at, int z, bool factors = false);

    kit::DesignFactors design;
};
