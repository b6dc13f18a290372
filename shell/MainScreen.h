// MainScreen: the title screen. An animated garden with the family, the
// title dropping in and spoken, one play button that opens the side menu,
// and the store-review schedule. The back key ends the program.
#pragma once

#include "kit/SceneSkeleton.h"
#include "platform/Layer.h"
#include "platform/Sprite.h"

class MainScreen : public pf::Layer {
public:
    static pf::Scene* createScene();
    static MainScreen* create();
    bool init() override;

    void func_imgAction(float dt = 0.0f);
    // At most one of the three review requests per visit, by the local date.
    void reviewSchedule();

    void onTouchesBegan(const pf::Touches& touches, pf::Event* event);
    void onTouchesMoved(const pf::Touches& touches, pf::Event* event);
    void onTouchesEnded(const pf::Touches& touches, pf::Event* event);
    void onKeyReleased(int keyCode, pf::Event* event);

    float scaleX = 1.0f;
    float scaleY = 1.0f;
    float scale = 1.0f;

    pf::Sprite* background = nullptr;
    pf::Sprite* dog = nullptr;
    pf::Sprite* cloud1 = nullptr;
    pf::Sprite* cloud2 = nullptr;
    pf::Sprite* playButton = nullptr;
    pf::Sprite* title = nullptr;
    pf::Sprite* family = nullptr;
    pf::Sprite* boyBlink = nullptr;
    pf::Sprite* motherBlink = nullptr;
    pf::Sprite* girlBlink = nullptr;
    pf::Sprite* sun = nullptr;
};
