// MotherRoomCleaning: chore 3, the mother's own bedroom, a step-list scene of
// seventeen steps. Three taps open close-ups: the picture frame above the
// bed (spray, napkin, glue, two missing pieces fitted), the torn pillow
// (cotton pulled out, four stitches) and the lamp (one stain). Then six
// tools come one after another for the cobwebs, the floor, the bed, the
// wall, the blue cupboard and the other cupboard; the last rub opens the
// level-complete pop-up a second later.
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

class MotherRoomCleaning : public pf::Layer {
public:
    static constexpr int kLastStep = 16;
    static constexpr int kTools = 6;
    static constexpr int kWallStains = 4;
    static constexpr int kCobwebs = 3;
    static constexpr int kSpraySpots = 20;
    static constexpr int kPillowPieces = 4;

    MotherRoomCleaning() = default;
    static pf::Scene* createScene();
    static MotherRoomCleaning* create();
    bool init() override;

    void onTouchesBegan(const pf::Touches& touches, pf::Event* event);
    void onTouchesMoved(const pf::Touches& touches, pf::Event* event);
    void onTouchesEnded(const pf::Touches& touches, pf::Event* event);
    void onKeyReleased(int keyCode, pf::Event* event);

    void showHint();
    void hideHint();
    void resetSnd(float dt = 0.0f);

    float scaleX = 1.0f, scaleY = 1.0f, scale = 1.0f;
    int step = 0;
    int sprayCount = 0, cottonCount = 0, webCount = 0, wallCount = 0;
    kit::RoomSteps frame;  // instruction table, spoken flags, drag flag, rub sound, home position
    setting_penal* panel = nullptr;
    Particle* particle = nullptr;
    Hint* hint = nullptr;

    // --- the room
    pf::Sprite* background = nullptr;  // busy marker
    std::array<pf::Sprite*, kWallStains> wallStains{};
    pf::Sprite* floorStain = nullptr;
    pf::Sprite* lamp = nullptr;
    pf::Sprite* pictureFrame = nullptr;
    pf::Sprite* frameStain = nullptr;
    pf::Sprite* pillowStain = nullptr;
    std::array<pf::Sprite*, kCobwebs> cobwebs{};
    pf::Sprite* bedStain = nullptr;
    pf::Sprite* cupboard = nullptr;
    pf::Sprite* blueCupboard = nullptr;
    pf::Sprite* hitPoint = nullptr;  // speaking node
    std::array<pf::Sprite*, kTools> tools{};
    std::array<pf::Vec2, kTools> restPoints{};

    // --- the frame view
    pf::Layer* frameView = nullptr;
    pf::Sprite* frameBack = nullptr;
    std::array<pf::Sprite*, 2> glueSpots{};  // tag 1 once glued
    std::array<pf::Sprite*, 3> frameSlots{};
    pf::Sprite* frameViewStain = nullptr;
    std::array<pf::Sprite*, kSpraySpots> spraySpots{};
    pf::Sprite* loosePiece1 = nullptr;
    pf::Sprite* loosePiece3 = nullptr;
    pf::Sprite* spray = nullptr;
    pf::Sprite* napkin = nullptr;
    pf::Sprite* glue = nullptr;
    pf::ParticleSystem* sprayParticles = nullptr;

    // --- the pillow view
    pf::Layer* pillowView = nullptr;
    std::array<pf::Sprite*, kPillowPieces> cuts{}, cottonPieces{}, stitches{};  // tag 1 once done
    pf::Sprite* cottonTool = nullptr;
    pf::Sprite* needle = nullptr;
    std::array<std::array<pf::Vec2, 2>, kPillowPieces> needlePath{};

    // --- the lamp view
    pf::Layer* lampView = nullptr;
    pf::Sprite* lampStain = nullptr;
    pf::Sprite* lampCloth = nullptr;

private:
    pf::Sprite* add(pf::Node* parent, const char* picture, pf::Vec2 at, int z = 0);
    pf::Vec2 at(pf::Vec2 d) const { return design.at(d.x, d.y); }
    void buildRoom();
    void buildViews();

    pf::Sprite* toolOf(int s) const;
    void arrowsOver(std::span<pf::Sprite* const> items, bool (*done)(const pf::Sprite*));
    void tapView(pf::Layer* view, pf::Sprite* tool, pf::Vec2 to, const kit::ViewTap& how);
    void pickUp(pf::Vec2 p);

    // --- the work while dragging
    void sprayFrame();
    void wipeFrame();
    void glueFrame();
    void fitPiece(pf::Sprite* piece, pf::Sprite* slot, bool last);
    void cutCotton();
    void stitchPillow();
    void cleanLamp();
    void rubRoom();
    void roomToolDone();

    kit::DesignFactors design;
};
