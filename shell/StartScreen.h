// StartScreen: the splash. A ticking clock, a loading label with three dots
// and a bar that fills in 5.7 s; it ignores all input and fades into the
// title screen 5.8 s after its start.
#pragma once

#include <array>

#include "kit/SceneSkeleton.h"
#include "platform/Layer.h"
#include "platform/ProgressBar.h"
#include "platform/Sprite.h"

class StartScreen : public pf::Layer {
public:
    static pf::Scene* createScene();
    static StartScreen* create();
    bool init() override;

    void levelRedirect(float dt = 0.0f);
    void dotAction();

    void onTouchesBegan(const pf::Touches& touches, pf::Event* event);
    void onTouchesMoved(const pf::Touches& touches, pf::Event* event);
    void onTouchesEnded(const pf::Touches& touches, pf::Event* event);
    void onKeyReleased(int keyCode, pf::Event* event);

    pf::Size winSize;
    float scaleX = 1.0f;
    float scaleY = 1.0f;
    float scale = 1.0f;

    pf::Sprite* background = nullptr;
    pf::Sprite* clock = nullptr;
    pf::Sprite* icon = nullptr;
    pf::Sprite* loadingLabel = nullptr;
    std::array<pf::Sprite*, 3> dots{};
    pf::Sprite* barBack = nullptr;
    pf::ProgressBar* bar = nullptr;
};
