// KidsRoomCleaning: chore 1, the kids' room, a step-list scene of eighteen
// steps. Three taps open close-ups: the window (blow the curtain clean, open
// it, spray and wipe the glass), the colour table (papers into the bin,
// brush and pens into their box, box and colours into the bag) and the bed
// (chips into the bin, the bed wiped). Between them the room is cleaned with
// five tools that slide in one after another (webs, floor water, floor
// stains, the carpet, wall stains) and two toys go into their box. The last
// wipe of the bed opens the level-complete pop-up.
#pragma once

#include <array>
#include <span>

#include "kit/RoomSteps.h"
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

class KidsRoomCleaning : public pf::Layer {
public:
    static constexpr int kLastStep = 17;  // 18 after the ending
    static constexpr int kTools = 5;
    static constexpr int kWebs = 3;
    static constexpr int kWater = 3;
    static constexpr int kFloorStains = 2;
    static constexpr int kWallStains = 4;
    static constexpr int kToys = 2;
    static constexpr int kColorObjects = 9;
    static constexpr int kBedDirts = 3;
    static constexpr int kDrops = 25;
    static constexpr int kPens = 4;
    static constexpr int kChips = 2;
    static constexpr int kBedViewDirts = 2;
    static constexpr int kPenBox = 10;  // picked colour item: the pen box

    KidsRoomCleaning() = default;
    static pf::Scene* createScene();
    static KidsRoomCleaning* create();
    bool init() override;

    void onTouchesBegan(const pf::Touches& touches, pf::Event* event);
    void onTouchesMoved(const pf::Touches& touches, pf::Event* event);
    void onTouchesEnded(const pf::Touches& touches, pf::Event* event);
    void onKeyReleased(int keyCode, pf::Event* event);

    void showHint();
    void hideHint();
    void resetSnd(float dt = 0.0f);

    float scaleX = 1.0f, scaleY = 1.0f, scale = 1.0f;
    setting_penal* panel = nullptr;
    Particle* particle = nullptr;
    Hint* hint = nullptr;
    kit::RoomSteps frame;  // instruction table, spoken flags, drag flag, home position, rub sound

    int step = 0;
    int dropCount = 0;
    int webCount = 0, waterCount = 0, floorStainCount = 0, stainCount = 0;
    int pickedColorItem = 0;  // 1..9, or kPenBox
    int paperCount = 0, penCount = 0, bagCount = 0;
    int pickedItem = 0;  // 1..2: the toy of step 14 or the chip of step 16
    int toyCount = 0, chipCount = 0, bedDirtCount = 0;
    std::array<pf::Vec2, kTools> toolHomes{};

    // --- the room
    pf::Sprite* background = nullptr;  // busy marker
    pf::Sprite* hitPoint = nullptr;    // speaking node
    pf::Sprite* bed = nullptr;
    pf::Sprite* carpet = nullptr;
    pf::Sprite* curtainBack = nullptr;
    pf::Sprite* curtainFront = nullptr;
    std::array<pf::Sprite*, 2> toyBoxes{};
    std::array<pf::Sprite*, kToys> toys{};
    std::array<pf::Sprite*, kColorObjects> colorObjects{};
    std::array<pf::Sprite*, kBedDirts> bedDirts{};
    pf::Sprite* curtainDust = nullptr;
    pf::Sprite* carpetDirt = nullptr;
    std::array<pf::Sprite*, kWebs> webs{};
    std::array<pf::Sprite*, kWater> floorWater{};
    std::array<pf::Sprite*, kFloorStains> floorStains{};
    std::array<pf::Sprite*, kWallStains> wallStains{};
    std::array<pf::Sprite*, kTools> tools{};
    std::array<pf::Sprite*, 2> tubs{};
    pf::Sprite* tubWater = nullptr;
    pf::ParticleSystem* vacuumDust = nullptr;

    // --- the curtain view
    pf::Layer* curtainView = nullptr;
    pf::Sprite* windowDirt = nullptr;
    pf::Sprite* popCurtain = nullptr;
    pf::Sprite* popDust = nullptr;
    pf::Sprite* puller = nullptr;
    std::array<pf::Sprite*, kDrops> drops{};
    pf::Sprite* blower = nullptr;
    pf::Sprite* spray = nullptr;
    pf::Sprite* wiper = nullptr;
    pf::ParticleSystem* blowerSmoke = nullptr;
    pf::ParticleSystem* sprayMist = nullptr;

    // --- the colour view
    pf::Layer* colorView = nullptr;
    std::array<pf::Sprite*, kColorObjects> popColorObjects{};
    std::array<pf::Sprite*, 2> colorBins{};
    std::array<pf::Sprite*, 2> penBoxes{};
    std::array<pf::Sprite*, 2> bags{};
    std::array<pf::Sprite*, kPens> pensInBox{};  // copies of objects 3, 7, 8, 9

    // --- the bed view
    pf::Layer* bedView = nullptr;
    std::array<pf::Sprite*, kBedViewDirts> bedViewDirts{};
    std::array<pf::Sprite*, kChips> chips{};
    std::array<pf::Sprite*, 2> bedBins{};
    pf::Sprite* bedTool = nullptr;

private:
    pf::Sprite* add(pf::Node* parent, const char* picture, pf::Vec2 at, int z = 0);
    pf::Vec2 at(pf::Vec2 d) const { return design.at(d.x, d.y); }
    void buildRoom();
    void buildCurtainView();
    void buildColorView();
    void buildBedView();
    void burst(pf::Vec2 point);

    // --- the taps and picks
    void tapView(pf::Layer* view, std::array<pf::Sprite*, 2>& bins);
    void pickViewTool(pf::Vec2 p, pf::Sprite* tool, pf::ParticleSystem* particles);
    void openCurtains(pf::Vec2 p);
    void pickRoomTool(pf::Vec2 p);
    void pickColorItem(pf::Vec2 p);
    void pickItem(pf::Vec2 p, std::array<pf::Sprite*, 2>& items, const pf::Node* lockedBy, pf::Vec2 press);
    void takeUp(pf::Sprite* item, pf::Vec2 press);

    // --- the work while dragging
    void blowDust(pf::Vec2 p);
    void sprayWindow(pf::Vec2 p);
    void wipeWindow(pf::Vec2 p);
    void rubRoom(pf::Vec2 p);
    std::span<pf::Sprite* const> spotsOf(int s) const;
    int* countOf(int s);
    void roomStepDone();
    void putAway(pf::Sprite* item, const char* sound, pf::Vec2 placedAt);
    void dropPaper(pf::Sprite* item);
    void dropPen(pf::Sprite* item);
    void dropInBag(pf::Sprite* item);
    void dropToy(pf::Sprite* toy);
    void dropChip(pf::Sprite* chip);
    void wipeBed(pf::Vec2 p);
    void ending();

    pf::Sprite* draggedItem() const;

    kit::DesignFactors design;
};
