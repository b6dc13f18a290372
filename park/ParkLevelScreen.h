// ParkLevelScreen: the park. One wide picture with ten game icons that the
// child drags sideways and taps; a tap opens the game, the back button drives
// the family home. No kit layers, no exit guard.
#pragma once

#include <array>

#include "kit/SceneSkeleton.h"
#include "platform/Events.h"
#include "platform/Layer.h"
#include "platform/Types.h"

namespace pf {
class Scene;
class Sprite;
} // namespace pf

class ParkLevelScreen : public pf::Layer {
public:
    static constexpr int kGames = 10;
    static constexpr float kTapTolerance = 5.0f;

    ParkLevelScreen() = default;
    static pf::Scene* createScene();
    bool init() override;

    void onTouchesBegan(const pf::Touches& touches, pf::Event* event);
    void onTouchesMoved(const pf::Touches& touches, pf::Event* event);
    void onTouchesEnded(const pf::Touches& touches, pf::Event* event);
    void onKeyReleased(int keyCode, pf::Event* event);

    void func_redirectLvls(float dt = 0.0f);

    // The class of park game `level` (1 to 10), or nullptr.
    static const char* gameOf(int level);

    float scaleX = 1.0f, scaleY = 1.0f, scale = 1.0f;
    pf::Layer* strip = nullptr;
    float stripWidth = 0.0f;  // the strip picture's unscaled width
    pf::Vec2 touchDown;
    pf::Vec2 lastTouch;
    pf::Sprite* backButton = nullptr;
    // icons[0] is icon 1.
    std::array<pf::Sprite*, kGames> icons{};

private:
    kit::DesignFactors design;
    bool opening = false;  // a game has been picked and opens shortly
};
