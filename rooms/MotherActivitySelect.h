// MotherActivitySelect: the mother side's first screen. One picture with two
// cards, breakfast on the left and the chores on the right; a card opens its
// branch half a second after the tap. The back button and the back key
// return to the side menu. A menu: no panel, pointers or voice.
#pragma once

#include "platform/Events.h"
#include "platform/Layer.h"
#include "platform/Types.h"

namespace pf {
class Scene;
class Sprite;
} // namespace pf

class MotherActivitySelect : public pf::Layer {
public:
    MotherActivitySelect() = default;
    static pf::Scene* createScene();
    static MotherActivitySelect* create();
    bool init() override;

    void onTouchesBegan(const pf::Touches& touches, pf::Event* event);
    void onTouchesMoved(const pf::Touches& touches, pf::Event* event);
    void onTouchesEnded(const pf::Touches& touches, pf::Event* event);
    void onKeyReleased(int keyCode, pf::Event* event);

    // Opens the branch of WhichMotherActivity.
    void func_RedirctScreen(float dt = 0.0f);

    float scaleX = 1.0f, scaleY = 1.0f, scale = 1.0f;
    pf::Sprite* background = nullptr;  // also the busy marker's node
    pf::Rect breakfastRect;
    pf::Rect choresRect;
    pf::Sprite* backButton = nullptr;
};
