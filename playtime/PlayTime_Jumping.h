// PlayTime_Jumping: the jumping pad. The child drags the seated baby onto
// the pad; from then on the baby bounces without end, the pad squeezed and a
// sound at every bounce, and the child slides the pad (the baby with it) left
// and right, the baby leaning the way it goes. Free play: the panel's back
// button leads out.
#pragma once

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

class PlayTime_Jumping : public pf::Layer {
public:
    static constexpr int kWaiting = 1;   // the baby waits to be put on the pad
    static constexpr int kOnThePad = 2;
    static constexpr int kPressing = 100;  // the baby's tag while it presses the pad down

    PlayTime_Jumping() = default;
    static pf::Scene* createScene();
    static PlayTime_Jumping* create();
    bool init() override;

    // One bounce on the baby (2.5 s); it calls itself again at its end.
    void JumpFunc();

    void onTouchesBegan(const pf::Touches& touches, pf::Event* event);
    void onTouchesMoved(const pf::Touches& touches, pf::Event* event);
    void onTouchesEnded(const pf::Touches& touches, pf::Event* event);
    void onKeyReleased(int keyCode, pf::Event* event);

    float scaleX = 1.0f, scaleY = 1.0f, scale = 1.0f;
    setting_penal* panel = nullptr;
    Particle* particle = nullptr;
    Hint* hint = nullptr;
    kit::PlayRoom room;  // the baby is the one that jumps
    pf::Sprite* pad = nullptr;

    int state = kWaiting;
    bool isDrag = false;
    // State 1: where the baby was picked; state 2: the finger's last accepted place.
    pf::Vec2 lastPoint;

private:
    pf::Vec2 overThePad() const;

    kit::DesignFactors design;
};
