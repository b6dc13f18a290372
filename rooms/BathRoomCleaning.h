// BathRoomCleaning: chore 4, the bathroom, a tool-sequence scene of ten main
// steps. Steps 1 to 3 are taps on the mirror, the sink and the toilet seat,
// each opening a close-up: the mirror is sprayed, wiped, cut out and a new
// one glued on (7 sub-steps); the sink and its wall are cleaned (6); the
// toilet is gelled, brushed, scrubbed and flushed (8). Steps 4 to 10 happen
// in the room: bottles and bath objects back on the shelves, toilet papers
// into a bin, the tub foamed and brushed, the floor mopped and the wall
// wiped; the last wipe opens the level-complete pop-up.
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

class BathRoomCleaning : public pf::Layer {
public:
    static constexpr int kLastStep = 10;
    static constexpr int kItems = 3;  // bottles, bath objects, papers
    static constexpr int kTubPatches = 10;
    static constexpr int kFloorSpots = 6;
    static constexpr int kWallSpots = 7;
    static constexpr int kMirrorTools = 7;
    static constexpr int kMirrorDrops = 10;
    static constexpr int kGlueSpots = 4;
    static constexpr int kSinkTools = 6;
    static constexpr int kPuddles = 4;
    static constexpr int kSinkDrops = 40;
    static constexpr int kFoamSpots = 20;
    static constexpr int kToiletTools = 7;
    static constexpr int kGelBlobs = 10;

    BathRoomCleaning() = default;
    static pf::Scene* createScene();
    static BathRoomCleaning* create();
    bool init() override;

    void ShowNextTool(float dt = 0.0f);
    void playVocal(float dt = 0.0f);
    void resetSnd(float dt = 0.0f);
    // The closed toilet shows open between the sponge and the second gel.
    void ShowOpenToilet(float dt = 0.0f);

    void onTouchesBegan(const pf::Touches& touches, pf::Event* event);
    void onTouchesMoved(const pf::Touches& touches, pf::Event* event);
    void onTouchesEnded(const pf::Touches& touches, pf::Event* event);
    void onKeyReleased(int keyCode, pf::Event* event);

    float scaleX = 1.0f, scaleY = 1.0f, scale = 1.0f;
    setting_penal* panel = nullptr;
    Particle* particle = nullptr;
    Hint* hint = nullptr;
    kit::ToolSequence frame;  // views, voice, timers, drag and rub sound

    int step = 0;  // 1..10
    int mirrorStep = 0, sinkStep = 0, toiletStep = 0;

    // --- the room
    pf::Sprite* background = nullptr;  // busy marker
    pf::Sprite* roomMirror = nullptr;
    pf::Sprite* sinkWall = nullptr;
    pf::Sprite* roomSink = nullptr;
    pf::Sprite* toiletSeat = nullptr;
    pf::Sprite* seatDirt = nullptr;
    pf::Sprite* bathtub = nullptr;
    pf::Sprite* tubDirt = nullptr;
    pf::Sprite* tubMud = nullptr;
    pf::Sprite* oldFoam = nullptr;
    std::array<pf::Sprite*, kItems> bottles{}, bottleSlots{};
    std::array<pf::Sprite*, kItems> bathObjects{}, objectSlots{};
    std::array<pf::Sprite*, kItems> papers{};
    pf::Sprite* binBack = nullptr;
    pf::Sprite* binFront = nullptr;
    std::array<pf::Sprite*, kTubPatches> tubFoam{};
    std::array<pf::Sprite*, kFloorSpots> floorDirt{};
    std::array<pf::Sprite*, kWallSpots> wallDirt{};
    // The tools of steps 7 to 10: spray, brush, mop, wall cleaner.
    std::array<pf::Sprite*, 4> roomTools{};
    pf::Sprite* hitPoint = nullptr;
    pf::Sprite* dropMarker = nullptr;

    int pickedItem = 0;  // 1..3 while a bottle, object or paper is held
    int bottlesPlaced = 0, objectsPlaced = 0, papersBinned = 0;
    int foamDone = 0;  // tub patches, steps 7 and 8
    int floorDone = 0, wallDone = 0;

    // --- the mirror view
    pf::Layer* mirrorView = nullptr;
    pf::Sprite* boardDirt = nullptr;
    pf::Sprite* mirrorPiece = nullptr;
    std::array<pf::Sprite*, kGlueSpots> glueSpots{}, glueProbes{};
    std::array<pf::Sprite*, kMirrorDrops> mirrorDrops{};
    std::array<pf::Sprite*, kMirrorTools> mirrorTools{};
    int mirrorDropCount = 0;
    int glueCount = 0;

    // --- the sink view
    pf::Layer* sinkView = nullptr;
    pf::Sprite* blackDirt = nullptr;
    pf::Sprite* wallLiquid = nullptr;
    pf::Sprite* cleanSink = nullptr;
    pf::Sprite* sinkDirt = nullptr;
    pf::Sprite* spreadCleaner = nullptr;
    std::array<pf::Sprite*, kPuddles> puddles{}, pourProbes{};
    std::array<pf::Sprite*, kSinkDrops> sinkDrops{};
    std::array<pf::Sprite*, kFoamSpots> sinkFoam{};
    std::array<pf::Sprite*, kSinkTools> sinkTools{};
    int pourCount = 0, sinkDropCount = 0, sinkFoamCount = 0;

    // --- the toilet view
    pf::Layer* toiletView = nullptr;
    pf::Sprite* flushButton = nullptr;
    pf::Sprite* popSeat = nullptr;
    pf::Sprite* popSeatDirt = nullptr;
    pf::Sprite* bowlLiquid = nullptr;
    pf::Sprite* lid = nullptr;
    pf::Sprite* lidLiquid = nullptr;
    pf::Sprite* lidDirt = nullptr;
    pf::Sprite* seatGreenLiquid = nullptr;
    pf::Sprite* openToilet = nullptr;
    pf::Sprite* openSeatDirt = nullptr;
    pf::Sprite* waterSpread = nullptr;
    pf::Sprite* bowlCleaner = nullptr;
    std::array<pf::Sprite*, kGelBlobs> gelBlobs{};
    std::array<pf::Sprite*, kToiletTools> toiletTools{};
    int gelCount = 0;

private:
    pf::Sprite* add(pf::Node* parent, const char* picture, pf::Vec2 at, int z = 0);
    pf::Vec2 at(pf::Vec2 d) const { return design.at(d.x, d.y); }
    void buildRoom();
    void buildMirrorView();
    void buildSinkView();
    void buildToiletView();
    void burst(pf::Vec2 designPoint, float delay);
    bool hitMeets(const pf::Node* target) const;

    // --- driver cases
    void showRoomStep();
    void showMirrorStep();
    void showSinkStep();
    void showToiletStep();

    // --- the room
    void beganRoom(pf::Vec2 p);
    void movedRoom(pf::Vec2 p);
    void endedRoom();
    void openView(pf::Sprite* target, pf::Layer* view, int* subStep);
    void dropItem(pf::Sprite* item, pf::Sprite* slot, int& placed);
    void binPaper(int i);
    void sprayTub();
    void brushTub();
    void rubSpots(pf::Sprite* const* spots, int count, int& done, const char* sound);
    void roomToolDone();

    // --- the mirror
    void beganMirror(pf::Vec2 p);
    void movedMirror(pf::Vec2 p);
    void sprayMirror(pf::Vec2 p);
    void napkinDrops();
    void napkinBoard();
    void cutMirror();
    void glueProbe();
    void fitNewMirror();

    // --- the sink
    void beganSink(pf::Vec2 p);
    void movedSink(pf::Vec2 p);
    void pourCleaner();
    void spreadOn(pf::Sprite* target, pf::Sprite* liquid, bool ownBox);
    void spraySink();
    void foamSink();
    void wipeSink();

    // --- the toilet
    void beganToilet(pf::Vec2 p);
    void movedToilet(pf::Vec2 p);
    void pourGel(int first);
    void brushLidAndBowl();
    void spongeLidAndSeat();
    void flush();

    kit::DesignFactors design;
};
