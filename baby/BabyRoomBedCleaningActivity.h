// BabyRoomBedCleaningActivity: the tidy-up of the baby's bedroom, the third
// pick of the baby menu. A stage scene of nine stages: toys onto the shelf;
// four toys cleaned in their close-ups (rocket, duck, dragon, helicopter);
// three dresses folded; seven clothes into the two cupboard doors; a notebook
// erased; four books packed into the school bag; then the level-complete
// pop-up. Its pointers are its own: 50 bobbing arrows and a hand loop.
//
// The room lives in BabyRoomBedCleaningActivity.cpp, the close-up views in
// BabyRoomBedCleaningViews.cpp.
#pragma once

#include <array>
#include <functional>
#include <vector>

#include "kit/SceneSkeleton.h"
#include "kit/StepList.h"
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

class BabyRoomBedCleaningActivity : public pf::Layer {
public:
    static constexpr int kArrows = 50;
    static constexpr int kToys = 8;
    static constexpr int kToysToPlace = 4;
    static constexpr int kGirlClothes = 5;
    static constexpr int kBoyClothes = 2;
    static constexpr int kNotebooks = 5;
    static constexpr int kStains = 4;
    static constexpr int kBooks = 4;
    static constexpr int kToolCount = 3;
    static constexpr int kRocketDrops = 40;

    enum ToyKind { Rocket, Duck, Dragon, Helicopter, kToyViews };
    enum DressKind { Green, Blue, Pink, kFoldViews };

    // A toy's close-up: three tools used in turn on their own dirt.
    struct ToyView {
        ToyKind kind = Rocket;
        pf::Layer* layer = nullptr;
        pf::Sprite* toy = nullptr;
        std::array<pf::Sprite*, kToolCount> tools{};
        std::array<pf::Sprite*, kToolCount> doneMarks{};
        // The spots each tool works on (the rocket's tools 2 and 3 share its drops).
        std::array<std::vector<pf::Sprite*>, kToolCount> spots;
        // A dust or stain overlay a tool fades as a whole (nullptr for none).
        std::array<pf::Sprite*, kToolCount> overlays{};
        pf::Sprite* spray = nullptr;  // the rocket's spray, on tool 2
        int subStep = 0;              // the tool presented, 1..3; 0 until open
        int pickedTool = 0;
        bool dragging = false;
        // Spots cleaned per tool; the rocket's drops are counted again from 0 for tool 3.
        std::array<int, kToolCount> counters{};
        pf::Sprite* tool(int k) const { return tools[static_cast<std::size_t>(k - 1)]; }
    };

    // A dress folded by tapping its markers one after another.
    struct FoldView {
        DressKind kind = Green;
        pf::Layer* layer = nullptr;
        pf::Sprite* dress = nullptr;
        std::vector<pf::Sprite*> markers;
        int counter = 1;  // the frame shown, 1..markers
    };

    BabyRoomBedCleaningActivity() = default;
    static pf::Scene* createScene();
    static BabyRoomBedCleaningActivity* create();
    bool init() override;

    void onTouchesBegan(const pf::Touches& touches, pf::Event* event);
    void onTouchesMoved(const pf::Touches& touches, pf::Event* event);
    void onTouchesEnded(const pf::Touches& touches, pf::Event* event);
    // The back key does nothing here; the panel's back button is the way out.
    void onKeyReleased(int keyCode, pf::Event* event);

    void ShowArrow(float dt = 0.0f);
    void ShowNextTool(float dt = 0.0f);
    void ShowHand(pf::Vec2 to, pf::Vec2 from);
    void resetSnd(float dt = 0.0f);

    pf::Sprite* arrow(int i) const { return arrows[static_cast<std::size_t>(i - 1)]; }
    // The first view that is not shut: open, opening or closing (nullptr: the room decides).
    pf::Layer* activeView() const;
    bool isOpen(const pf::Layer* view) const;

    float scaleX = 1.0f, scaleY = 1.0f, scale = 1.0f;
    setting_penal* panel = nullptr;
    Particle* particle = nullptr;
    Hint* hint = nullptr;

    int stage = 0;
    kit::StepListCore frame;  // sound flag and id of the toy views' rub sound
    std::array<pf::Sprite*, kArrows> arrows{};
    pf::Sprite* hand = nullptr;
    pf::Sprite* hitPoint = nullptr;
    bool dragging = false;  // a toy or a cloth in the finger
    int pickedToy = 0;
    int placedToys = 0;
    int cupboardChoice = 0;  // 1 red door (girl's clothes), 2 blue door (boy's)
    int pickedGirlCloth = 0;
    int pickedBoyCloth = 0;
    int redCount = 0;
    int blueCount = 0;

    pf::Sprite* background = nullptr;
    pf::Sprite* toyShelf = nullptr;
    std::array<pf::Sprite*, kToys> toys{};
    std::array<pf::Sprite*, kToys> ghostSlots{};
    std::array<pf::Sprite*, kGirlClothes> girlClothes{};
    std::array<pf::Sprite*, kBoyClothes> boyClothes{};
    pf::Sprite* redDoor = nullptr;
    pf::Sprite* blueDoor = nullptr;
    pf::Sprite* redDropPoint = nullptr;
    pf::Sprite* blueDropPoint = nullptr;
    pf::Sprite* redDoorArrow = nullptr;
    pf::Sprite* blueDoorArrow = nullptr;
    pf::Sprite* schoolBag = nullptr;
    std::array<pf::Sprite*, kNotebooks> notebooks{};
    pf::Sprite* bagArrow = nullptr;

    std::array<ToyView, kToyViews> toyViews;
    std::array<FoldView, kFoldViews> foldViews;

    pf::Layer* notebookView = nullptr;
    pf::Sprite* openNotebook = nullptr;
    std::array<pf::Sprite*, kStains> stains{};
    pf::Sprite* eraser = nullptr;
    bool eraserDragging = false;
    int erasedStains = 0;

    pf::Layer* bagView = nullptr;
    pf::Sprite* bag = nullptr;
    pf::Sprite* bagDropPoint = nullptr;
    std::array<pf::Sprite*, kBooks> books{};
    pf::Sprite* chain = nullptr;
    pf::Sprite* bagFront = nullptr;
    int pickedBook = 0;
    bool bookDragging = false;
    int packedBooks = 0;

private:
    pf::Sprite* add(pf::Node* parent, const char* picture, pf::Vec2 at, int z, bool byFactors = true);
    pf::Vec2 at(pf::Vec2 designPoint) const { return design.at(designPoint.x, designPoint.y); }
    void hideAllArrows();
    void arrowOver(int i, pf::Vec2 target);
    void stageDriver();
    void say(const char* line) const;
    void burst(pf::Vec2 point, float delay) const;

    // --- the room (BabyRoomBedCleaningActivity.cpp)
    void buildRoom();
    void buildClothes();
    void roomBegan(pf::Vec2 point);
    void roomMoved(pf::Vec2 point);
    void roomEnded();
    void placeToy();
    void putCloth();
    // Opens a shut view: `delay`, the scale to s in 0.5 s, `pause`, then `start`. False when it was not shut.
    bool openView(pf::Layer* view, float delay, float pause, std::function<void()> start);
    void ending();

    // --- the close-ups (BabyRoomBedCleaningViews.cpp)
    void buildToyViews();
    void buildFoldViews();
    void buildNotebookView();
    void buildBagView();
    ToyView* openToyView();
    FoldView* foldViewOf(const pf::Layer* layer);
    void startToyView(ToyView& v);
    void toolDriver(ToyView& v);
    void toyViewArrows(ToyView& v);
    void toyBegan(ToyView& v, pf::Vec2 point);
    void toyMoved(ToyView& v, pf::Vec2 point);
    void toyEnded(ToyView& v);
    void rubSpots(ToyView& v, pf::Vec2 point);
    void toolWorkDone(ToyView& v);
    void closeToyView(ToyView& v, float after);
    void startFoldView(FoldView& v);
    void foldBegan(FoldView& v, pf::Vec2 point);
    void startNotebookView();
    void notebookBegan(pf::Vec2 point);
    void notebookMoved(pf::Vec2 point);
    void notebookEnded();
    void startBagView();
    void bagBegan(pf::Vec2 point);
    void bagMoved(pf::Vec2 point);
    void bagEnded();

    kit::DesignFactors design;
};
