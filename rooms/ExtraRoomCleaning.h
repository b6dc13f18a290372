// ExtraRoomCleaning: chore 5, the store room, a tool-sequence scene of
// twelve main steps (0 to 11). Four items go back into their gaps on the
// shelves; three heaps of dirt are swept onto the broom, into the dustpan and
// into the bin; two flour bags get plastic sheets; a tap on the shelf's egg
// tray opens the egg close-up (six eggs into a tray); a tap on the window
// opens the window close-up (spray, liquid, sponge, wiper, broken panes out,
// new panes in); a wall stain is wetted and scrubbed, two floor stains are
// mopped, and taking the sheets off the bags opens the level-complete pop-up.
#pragma once

#include <array>

#include "kit/SceneSkeleton.h"
#include "kit/ToolSequence.h"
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

class ExtraRoomCleaning : public pf::Layer {
public:
    static constexpr int kLastStep = 11;
    static constexpr int kShelfItems = 15;
    static constexpr int kMaxCopies = 10;  // room for copies of one item on the shelves
    static constexpr int kLooseItems = 4;
    static constexpr int kHeaps = 3;
    static constexpr int kWallDrops = 10;
    static constexpr int kFloorStains = 2;
    static constexpr int kEggs = 6;
    static constexpr int kEggRow = 3;  // empty places in each row of the right tray
    static constexpr int kPanes = 5;
    static constexpr int kWindowDrops = 12;
    static constexpr int kLiquidSpots = 3;
    static constexpr int kFoamSpots = 2;

    ExtraRoomCleaning() = default;
    static pf::Scene* createScene();
    static ExtraRoomCleaning* create();
    bool init() override;

    void ShowNextTool(float dt = 0.0f);
    void playVocal(float dt = 0.0f);
    void resetSnd(float dt = 0.0f);

    void onTouchesBegan(const pf::Touches& touches, pf::Event* event);
    void onTouchesMoved(const pf::Touches& touches, pf::Event* event);
    void onTouchesEnded(const pf::Touches& touches, pf::Event* event);
    void onKeyReleased(int keyCode, pf::Event* event);

    float scaleX = 1.0f, scaleY = 1.0f, scale = 1.0f;
    setting_penal* panel = nullptr;
    Particle* particle = nullptr;
    Hint* hint = nullptr;
    kit::ToolSequence frame;  // views, voice, timers, drag and rub sound

    int step = 0;        // 0..11
    int windowStep = 0;  // 0 until the window view opens, then 1..6

    // --- the room
    pf::Sprite* background = nullptr;  // busy marker
    pf::Sprite* window = nullptr;
    pf::Sprite* windowStain = nullptr;
    pf::Sprite* wallStain = nullptr;
    std::array<pf::Sprite*, kWallDrops> wallDrops{};
    std::array<std::array<pf::Sprite*, kMaxCopies>, kShelfItems> shelfCopies{};  // [item][copy]
    std::array<int, kShelfItems> copyCount{};  // the item copy table
    pf::Sprite* eggTray = nullptr;  // item 10's second copy: opens the egg view
    std::array<pf::Sprite*, kLooseItems> looseItems{};
    std::array<pf::Sprite*, kHeaps> heaps{};
    std::array<pf::Sprite*, kFloorStains> floorStains{};
    pf::Sprite* hitPoint = nullptr;
    pf::Sprite* dropMarker = nullptr;
    pf::Sprite* binBack = nullptr;
    pf::Sprite* binFront = nullptr;
    std::array<pf::Sprite*, kHeaps> binDirt{};
    pf::Sprite* broom = nullptr;
    std::array<pf::Sprite*, kHeaps> broomLoads{};
    pf::Sprite* dustpan = nullptr;
    std::array<pf::Sprite*, kHeaps> panLoads{};
    std::array<pf::Sprite*, 2> sheets{};  // [0] sheet 1, [1] sheet 2
    pf::Sprite* wallSpray = nullptr;
    pf::Sprite* cementBrush = nullptr;
    pf::Sprite* mop = nullptr;

    int pickedItem = 0;  // 0 none, else 1..4
    int placedItems = 0;
    pf::Vec2 itemHome;
    int selectedHeap = 0;  // 1..3
    int panLoadCount = 0;
    int wallDropCount = 0;
    int mopCount = 0;

    // --- the egg view
    pf::Layer* eggView = nullptr;
    pf::Sprite* bowl = nullptr;
    std::array<pf::Sprite*, kEggs> bowlEggs{};
    std::array<pf::Sprite*, kEggRow> backSlots{}, backDots{}, frontSlots{}, frontDots{};
    int selectedEgg = 0;  // 0 none, else 1..6
    int eggCount = 0;

    // --- the window view
    pf::Layer* windowView = nullptr;
    std::array<pf::Sprite*, kPanes> brokenPanes{}, newPanes{}, paneTargets{}, paneHandles{};
    pf::Sprite* glass = nullptr;
    pf::Sprite* viewDirt = nullptr;
    std::array<pf::Sprite*, kWindowDrops> windowDrops{};
    std::array<pf::Sprite*, kLiquidSpots> liquidSpots{};
    std::array<pf::Sprite*, kFoamSpots> foamSpots{};
    pf::Sprite* sprayBottle = nullptr;
    pf::Sprite* liquidBottle = nullptr;
    pf::Sprite* sponge = nullptr;
    pf::Sprite* wiper = nullptr;
    std::array<pf::Sprite*, 2> glassTrays{};
    int sprayCount = 0, liquidCount = 0, foamCount = 0, brokenCount = 0, newCount = 0;
    int liquidStarted = 0;  // spots that began to fill
    int selectedBroken = 0, selectedNew = 0;  // 1..5

private:
    pf::Sprite* add(pf::Node* parent, const char* picture, pf::Vec2 at, int z = 0);
    pf::Vec2 at(pf::Vec2 d) const { return design.at(d.x, d.y); }
    void buildRoom();
    void buildShelves();
    void buildEggView();
    void buildWindowView();
    void buildSweeping();
    void buildTools();
    void burst(pf::Vec2 point, float delay);
    bool hitMeets(const pf::Node* target) const;

    // --- driver cases
    void showRoomStep();
    void showWindowStep();

    // --- the room
    void beganRoom(pf::Vec2 p);
    void movedRoom(pf::Vec2 p);
    void endedRoom();
    void pickBroom(pf::Vec2 p);
    void placeItem(int item, int copy);
    void sweepHeap(int k);
    void tipLoad();
    void emptyDustpan();
    void laySheet(int i);
    void sprayWall();
    void scrubWall();
    void mopStains();
    void takeSheet(int i);

    // --- the egg view
    void openEggView();
    void beganEggs(pf::Vec2 p);
    void endedEggs();
    void fillSlot(pf::Sprite* slot, int arrow);

    // --- the window view
    void openWindowView();
    void beganWindow(pf::Vec2 p);
    void movedWindow(pf::Vec2 p);
    void endedWindow();
    void sprayWindow();
    void pourLiquid();
    void spongeFoam();
    void wipeWindow();
    void takeBrokenPane();
    void fixNewPane();

    kit::DesignFactors design;
};
