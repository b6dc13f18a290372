// PlayTime_Ship: the toy boat. A bath tub slides in, the child drags the
// boat into the water, a remote control slides in, and the child switches
// the boat on and steers it left and right with the held arrow buttons;
// three more buttons sound the horn. Free play without an end: the panel's
// back button leads out.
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

class PlayTime_Ship : public pf::Layer {
public:
    enum Button { On, Off, LeftArrow, RightArrow, Horn1, Horn2, Horn3, kButtonCount };
    static constexpr int kOnFloor = 1;
    static constexpr int kInTub = 2;
    static constexpr int kPowerOn = 100;  // the boat's tag while it is on
    static constexpr int kSteerLeft = 3;
    static constexpr int kSteerRight = 4;

    PlayTime_Ship() = default;
    static pf::Scene* createScene();
    static PlayTime_Ship* create();
    bool init() override;

    // The phase's entry: the tub slides in, or the remote does.
    void PlayFunc();
    // One steering step, every 0.2 s while an arrow is held.
    void ShipRunFunc(float dt = 0.0f);

    void onTouchesBegan(const pf::Touches& touches, pf::Event* event);
    void onTouchesMoved(const pf::Touches& touches, pf::Event* event);
    void onTouchesEnded(const pf::Touches& touches, pf::Event* event);
    void onKeyReleased(int keyCode, pf::Event* event);

    bool isOn() const;

    float scaleX = 1.0f, scaleY = 1.0f, scale = 1.0f;
    setting_penal* panel = nullptr;
    Particle* particle = nullptr;
    Hint* hint = nullptr;
    kit::PlayRoom room;

    pf::Sprite* tubBack = nullptr;
    pf::Sprite* tubWater = nullptr;
    pf::Sprite* tubFront = nullptr;
    pf::Sprite* boat = nullptr;     // tag: its power
    pf::Sprite* boatLight = nullptr;  // shown once it is in the water
    pf::Sprite* remote = nullptr;
    std::array<pf::Sprite*, kButtonCount> buttons{};  // only their boxes count

    int phase = kOnFloor;
    bool isDrag = false;  // the boat dragged, or an arrow held
    pf::Vec2 returnPoint;
    int direction = 0;
    bool remoteIn = false;  // the remote has slid in: its buttons answer

private:
    bool hits(Button b, pf::Vec2 p) const;
    void pressRemote(pf::Vec2 p);
    void steer(int towards);

    kit::DesignFactors design;
};
