// PlayTime_CarToy: a remote-control car on the mat. The child opens its
// close-up, takes the battery cover off, puts the battery in, closes the
// cover and switches the car on; then a joystick grows in and the car drives
// about while an arrow is held. Free play without an end: the panel's back
// button leads out.
#pragma once

#include <array>

#include "kit/PlayTime.h"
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

class PlayTime_CarToy : public pf::Layer {
public:
    enum Direction { None = 0, Up = 1, Down = 2, Left = 3, Right = 4 };
    static constexpr int kDriving = 6;  // the step of free play

    PlayTime_CarToy() = default;
    static pf::Scene* createScene();
    static PlayTime_CarToy* create();
    bool init() override;

    void onTouchesBegan(const pf::Touches& touches, pf::Event* event);
    void onTouchesMoved(const pf::Touches& touches, pf::Event* event);
    void onTouchesEnded(const pf::Touches& touches, pf::Event* event);
    void onKeyReleased(int keyCode, pf::Event* event);

    // One driving step in the held direction, every 0.2 s while an arrow is held.
    void carRunFunc(float dt = 0.0f);

    float scaleX = 1.0f, scaleY = 1.0f, scale = 1.0f;
    setting_penal* panel = nullptr;
    Particle* particle = nullptr;
    Hint* hint = nullptr;
    kit::PlayRoom room;

    pf::Sprite* car = nullptr;
    pf::Sprite* joystick = nullptr;
    std::array<pf::Sprite*, 4> arrowAreas{};  // up, down, left, right: only their boxes count
    pf::Layer* closeUp = nullptr;             // the battery view, at scale 0 until the car is tapped
    pf::Sprite* carSwitch = nullptr;
    pf::Sprite* battery = nullptr;
    pf::Sprite* cover = nullptr;

    int step = 1;
    bool isDrag = false;  // the battery dragged, or an arrow held
    int direction = None;

private:
    void tapStep(pf::Vec2 p);
    void holdArrow(pf::Vec2 p);
    bool viewAtRest() const;

    kit::DesignFactors design;
};
