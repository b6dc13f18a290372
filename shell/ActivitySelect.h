// ActivitySelect: the side menu. One picture shows the two halves of the
// game; the left area picks the mother side, the right area the baby side.
// The back button and the back key return to the title screen.
#pragma once

#include "platform/Events.h"
#include "platform/Layer.h"

namespace pf {
class Scene;
class Sprite;
} // namespace pf

class ActivitySelect : public pf::Layer {
public:
    ActivitySelect() = default;
    static pf::Scene* createScene();
    static ActivitySelect* create();
    bool init() override;

    void onTouchesBegan(const pf::Touches& touches, pf::Event* event);
    void onTouchesMoved(const pf::Touches& touches, pf::Event* event);
    void onTouchesEnded(const pf::Touches& touches, pf::Event* event);
    void onKeyReleased(int keyCode, pf::Event* event);

    // Opens the menu of the side in WhichActivity.
    void func_RedirctScreen(float dt = 0.0f);

    float scaleX = 1.0f, scaleY = 1.0f, scale = 1.0f;
    pf::Sprite* background = nullptr;
    pf::Sprite* backButton = nullptr;
};
