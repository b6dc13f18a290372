// Motherlevelselect: the chores strip. Three wide pictures with nine chores
// drawn on them; a drag scrolls the strip (its place is kept in
// SceneX[WhichActivity] while the player stays on the mother side), a tap
// picks a chore, which opens half a second later. The back button and the
// back key return to the mother's menu. A menu: no panel, pointers or voice.
#pragma once

#include <array>

#include "kit/MenuStrip.h"
#include "platform/Events.h"
#include "platform/Layer.h"
#include "platform/Types.h"

namespace pf {
class Scene;
class Sprite;
} // namespace pf

class Motherlevelselect : public pf::Layer {
public:
    static constexpr int kChoreCount = 9;
    static constexpr int kTileCount = 3;

    Motherlevelselect() = default;
    static pf::Scene* createScene();
    static Motherlevelselect* create();
    bool init() override;

    void onTouchesBegan(const pf::Touches& touches, pf::Event* event);
    void onTouchesMoved(const pf::Touches& touches, pf::Event* event);
    void onTouchesEnded(const pf::Touches& touches, pf::Event* event);
    void onKeyReleased(int keyCode, pf::Event* event);

    // Opens the chore of WhichMotherChroesLevel.
    void fun_RedirectLevels(float dt = 0.0f);

    float scaleX = 1.0f, scaleY = 1.0f, scale = 1.0f;
    pf::Sprite* backButton = nullptr;
    kit::MenuStrip menuStrip;  // the strip layer, its tiles, W and the down and last points
    pf::Layer* strip = nullptr;
    // In the strip's own coordinates; [0] is chore 1.
    std::array<pf::Rect, kChoreCount> hitRects{};
};
