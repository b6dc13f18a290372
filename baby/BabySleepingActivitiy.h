// BabySleepingActivitiy: bedtime, the sixth pick of the baby menu. A stage
// scene of thirteen stages in the child's room at night: the door, the walk
// to the cupboard, a bed sheet, night dress and shoes, into bed, the blanket,
// the door again and the lamp; then the child thinks of a toy, and the
// find-the-toy view hides four toys behind cupboards at shuffled places.
// Finding the wanted toy opens the level-complete pop-up.
#pragma once

#include <array>
#include <functional>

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

class BabySleepingActivitiy : public pf::Layer {
public:
    static constexpr int kLastStage = 13;
    static constexpr int kSheets = 5;
    static constexpr int kDresses = 3;
    static constexpr int kTapsEach = 5;  // sheet taps, and dress and shoe taps each
    static constexpr int kFindToys = 4;
    static constexpr int kWantedTag = 10;

    BabySleepingActivitiy() = default;
    static pf::Scene* createScene();
    static BabySleepingActivitiy* create();
    bool init() override;

    void onTouchesBegan(const pf::Touches& touches, pf::Event* event);
    void onTouchesMoved(const pf::Touches& touches, pf::Event* event);
    void onTouchesEnded(const pf::Touches& touches, pf::Event* event);
    // The back key does nothing here.
    void onKeyReleased(int keyCode, pf::Event* event);

    void ShowArrow(float dt = 0.0f);
    void PlayVocal(float dt = 0.0f);
    void ShowHand(pf::Vec2 to, pf::Vec2 from);
    // The place shuffle: place numbers 1..range for toys 1..count, all different.
    void Random_number(int count, int range);

    bool isFindViewOpen() const;
    pf::Sprite* findToy(int i) const { return findToys[static_cast<std::size_t>(i - 1)]; }
    pf::Sprite* cupboard(int place) const { return cupboards[static_cast<std::size_t>(place - 1)]; }

    float scaleX = 1.0f, scaleY = 1.0f, scale = 1.0f;
    setting_penal* panel = nullptr;
    Particle* particle = nullptr;
    Hint* hint = nullptr;

    int stage = 0;
    int sheetTaps = 0;
    int dressTaps = 0;
    int shoeTaps = 0;
    bool dragging = false;
    pf::Vec2 walkInPoint, cupboardPoint, bedPoint, sheetDoorPoint, dressDoorPoint;
    pf::Sprite* hitPoint = nullptr;
    pf::Sprite* targetMarker = nullptr;
    pf::Sprite* hand = nullptr;

    pf::Sprite* background = nullptr;
    pf::Sprite* lightSwitch = nullptr;
    pf::Sprite* roomDoor = nullptr;
    pf::Sprite* bedSheet = nullptr;
    pf::Sprite* blanket = nullptr;
    pf::Sprite* bedToy = nullptr;
    std::array<pf::Sprite*, kDresses> nightDresses{};
    std::array<pf::Sprite*, kDresses> nightShoes{};
    std::array<pf::Sprite*, kSheets> sheetIcons{};
    pf::Sprite* sheetDoor = nullptr;
    pf::Sprite* dressDoor = nullptr;
    pf::Sprite* lampLight = nullptr;
    pf::Sprite* child = nullptr;
    pf::Sprite* childNightDress = nullptr;
    pf::Sprite* childShoes = nullptr;
    pf::Sprite* darkOverlay = nullptr;
    pf::Sprite* thoughtBubble = nullptr;
    pf::Sprite* bubbleToy = nullptr;

    pf::Layer* findView = nullptr;
    std::array<pf::Sprite*, kFindToys> findToys{};
    std::array<pf::Sprite*, kFindToys> cupboards{};
    std::array<int, kFindToys> placeNumbers{};
    std::array<bool, kFindToys> takenFlags{};
    int clashCount = 0;
    int pickedToy = 0;

private:
    pf::Sprite* add(const char* picture, pf::Vec2 at, int z, bool byFactors = true);
    pf::Vec2 at(pf::Vec2 designPoint) const { return design.at(designPoint.x, designPoint.y); }
    // The stage moves on; its pointer and voice line come `delay` later.
    void nextStage(int next, float delay);
    bool canTap(const pf::Sprite* target, pf::Vec2 point) const;
    void slideDoor(pf::Sprite* door, pf::Vec2 to, std::function<void()> then);
    void pulse(pf::Sprite* item) const;
    void tapClothes(pf::Vec2 point);
    void openFindView();
    void findViewOpened();
    void tapFindToy(pf::Vec2 point);
    void buildFindView();

    kit::DesignFactors design;
};
