// The monkey tests' small activity: the kit's layers, a ball at (300, 300)
// and a box at (1000, 400), their pictures named after the screen
// ("TwoSteps_Ball.png", "TwoSteps_Box.png"). A test's layer takes it in
// beside pf::Layer and builds it in its init; the steps are the test's own.
#pragma once

#include <string>

#include "kit/ActivityKit.h"
#include "kit/Hint.h"
#include "kit/Particle.h"
#include "kit/SceneSkeleton.h"
#include "kit/setting_penal.h"
#include "platform/Sprite.h"

namespace app_test {

struct BallAndBox {
    setting_penal* panel = nullptr;
    Particle* particle = nullptr;
    Hint* hint = nullptr;
    pf::Sprite* ball = nullptr;
    pf::Sprite* box = nullptr;

    // After the layer's own init: the screen begun, the kit's layers, the ball, the box, the touches heard.
    template <class T>
    void buildBallAndBox(T* layer, const char* screen)
    {
        const kit::DesignFactors design = kit::beginScreen(layer, {.screenName = screen});
        kit::addKitLayers(layer, panel, particle, hint);
        ball = kit::placeSprite(layer, (std::string(screen) + "_Ball.png").c_str(), {300, 300}, 1, design);
        box = kit::placeSprite(layer, (std::string(screen) + "_Box.png").c_str(), {1000, 400}, 1, design);
        kit::listenForTouches(layer);
    }
};

} // namespace app_test
