// JuiceMaking: the juice of the chosen flavour (WhichJuice). Drag the bowl of
// fruit over the juicer, tap the juicer's button; the glass fills and the
// next button leads to the eating scene of the breakfast.
#pragma once

#include <string>

#include "kit/MakingFrame.h"
#include "platform/Events.h"
#include "platform/Layer.h"

class Hint;
class Particle;
class setting_penal;

namespace pf {
class Scene;
class Sprite;
} // namespace pf

class JuiceMaking : public pf::Layer {
public:
    JuiceMaking() = default;
    static pf::Scene* createScene();
    bool init() override;

    void onTouchesBegan(const pf::Touches& touches, pf::Event* event);
    void onTouchesMoved(const pf::Touches& touches, pf::Event* event);
    void onTouchesEnded(const pf::Touches& touches, pf::Event* event);
    void onKeyReleased(int, pf::Event*) {}

    void ShowTool(float dt = 0.0f);
    void ShowArrow(float dt = 0.0f);
    void ShowHand(pf::Vec2 to, pf::Vec2 from) { frame.ShowHand(to, from); }
    void playvocal(float dt = 0.0f);

    // The pictures of the chosen juice.
    static std::string fruitPicture(int juice);
    static std::string streamFrame(int juice, int frame);
    static std::string glassFrame(int juice, int frame);

    float scaleX = 1.0f, scaleY = 1.0f, scale = 1.0f;
    setting_penal* panel = nullptr;
    Particle* particle = nullptr;
    Hint* hint = nullptr;
    int step = 0;
    kit::MakingFrame frame;

    pf::Sprite* juiceStream = nullptr;
    pf::Sprite* juicer = nullptr;
    pf::Sprite* juicerButton = nullptr;
    pf::Sprite* glass = nullptr;
    pf::Sprite* glassJuice = nullptr;
    pf::Sprite* fruitBowl = nullptr;
    pf::Sprite* fruit = nullptr;
    pf::Sprite* bowlFront = nullptr;

    void startCallback();
    void dropFruit();
    void startJuicer();
    void skipCallback();
    void nextCallback();
};
