// OmletMaking: the making scene of breakfast 2. Ten steps at the gas stove:
// the pan on the stove, oil, gas on, the egg, pepper, salt, stirring, gas
// off, the omelette into the dish, coriander on top; then the next button
// and the thought pop-up.
#pragma once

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

class OmletMaking : public pf::Layer {
public:
    static constexpr int kChainNumber = 6;
    static constexpr int kSteps = 10;

    OmletMaking() = default;
    static pf::Scene* createScene();
    static OmletMaking* create();
    bool init() override;

    void onTouchesBegan(const pf::Touches& touches, pf::Event* event);
    void onTouchesMoved(const pf::Touches& touches, pf::Event* event);
    void onTouchesEnded(const pf::Touches& touches, pf::Event* event);
    void onKeyReleased(int, pf::Event*) {}

    void ShowTool(float dt = 0.0f);
    void ShowArrow(float dt = 0.0f);
    void ShowHand(pf::Vec2 to, pf::Vec2 from) { frame.ShowHand(to, from); }
    void playvocal(float dt = 0.0f);

    float scaleX = 1.0f, scaleY = 1.0f, scale = 1.0f;
    setting_penal* panel = nullptr;
    Particle* particle = nullptr;
    Hint* hint = nullptr;
    int step = 0;
    kit::MakingFrame frame;

    pf::Sprite* stove = nullptr;
    pf::Sprite* stoveButton = nullptr;
    pf::Sprite* flame = nullptr;
    pf::Sprite* pan = nullptr;
    pf::Sprite* oilInPan = nullptr;
    pf::Sprite* oilShimmer = nullptr;
    pf::Sprite* oilBottle = nullptr;
    pf::Sprite* oilStream = nullptr;
    pf::Sprite* egg = nullptr;
    pf::Sprite* eggShell = nullptr;
    pf::Sprite* omelette = nullptr;
    pf::Sprite* pepperBottle = nullptr;
    pf::Sprite* pepperPowder = nullptr;
    pf::Sprite* saltBottle = nullptr;
    pf::Sprite* salt = nullptr;
    pf::Sprite* spoon = nullptr;
    pf::Sprite* dish = nullptr;
    pf::Sprite* corianderBowl = nullptr;
    pf::Sprite* coriander = nullptr;
    pf::Sprite* bowlFront = nullptr;

    // Step callbacks.
    void startCallback();
    void turnOnGas();
    void crackEgg();
    void turnOffGas();
    // The drops of the drag steps.
    void panOnStove();
    void pourOil();
    void addPepper();
    void addSalt();
    void stir();
    void toDish();
    void decorate();
    // Moves that carry more than the tool.
    void movePan(pf::Vec2 point);
    void moveCoriander(pf::Vec2 point);
    // Releases.
    void panBack();
    void corianderBack();

private:
    void shake(pf::Sprite* bottle, pf::Sprite* powder, const char* seasoned, float burstAfter);
};
