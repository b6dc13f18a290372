// BabyActivitySelect: the baby side's list, a strip of two wide pictures
// with six activities drawn on it. A drag scrolls the strip (its place is
// kept in SceneX[WhichActivity]); a tap picks an activity, which opens half
// a second later. The back button and the back key return to the side menu.
#pragma once

#include <array>

#include "platform/Events.h"
#include "platform/Layer.h"
#include "platform/Types.h"

namespace pf {
class Scene;
class Sprite;
} // namespace pf

class BabyActivitySelect : public pf::Layer {
public:
    static constexpr int kActivityCount = 6;

    BabyActivitySelect() = default;
    ~BabyActivitySelect() override = default;
    static pf::Scene* createScene();
    static BabyActivitySelect* create();
    bool init() override;

    void onTouchesBegan(const pf::Touches& touches, pf::Event* event);
    void onTouchesMoved(const pf::Touches& touches, pf::Event* event);
    void onTouchesEnded(const pf::Touches& touches, pf::Event* event);
    void onKeyReleased(int keyCode, pf::Event* event);

    // Opens the activity of WhichBabyLevel.
    void fun_RedirectLevels(float dt = 0.0f);

    float scaleX = 1.0f, scaleY = 1.0f, scale = 1.0f;
    pf::Layer* strip = nullptr;
    std::array<pf::Sprite*, 2> tiles{};
    pf::Sprite* backButton = nullptr;
    float stripWidth = 0.0f;  // W: the two tiles' content widths together
    pf::Vec2 touchDown;
    pf::Vec2 lastPoint;
    float tapDistance = 0.0f;
    // In the strip's own coordinates; [0] is activity 1.
    std::array<pf::Rect, kActivityCount> hitRects{};

private:
    // The leftmost x the strip may take.
    float stripMinX() const;
};
