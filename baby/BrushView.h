// BrushView: the second scene of the morning chain. The mother and the boy
// walk into a dark bathroom; the light goes on, the sink opens in a close-up
// and the teeth are brushed in 21 steps (wet, paste, brush in a teeth
// close-up, rinse, tongue, face); then the sink closes and the door leads on
// to the potty. A step-list scene.
#pragma once

#include <array>
#include <functional>

#include "kit/SceneSkeleton.h"
#include "kit/StepList.h"
#include "platform/Events.h"
#include "platform/Layer.h"

class Hint;
class Particle;
class setting_penal;

namespace pf {
class Sprite;
}

class BrushView : public pf::Layer {
public:
    static constexpr int kSteps = 21;  // 0..20; 21 once the face is dry
    static constexpr int kDrops = 7;
    static constexpr int kGerms = 8;
    static constexpr int kFoamSpots = 19;

    BrushView() = default;
    static pf::Scene* createScene();
    static BrushView* create();
    bool init() override;

    void onTouchesBegan(const pf::Touches& touches, pf::Event* event);
    void onTouchesMoved(const pf::Touches& touches, pf::Event* event);
    void onTouchesEnded(const pf::Touches& touches, pf::Event* event);
    void onKeyReleased(int keyCode, pf::Event* event);

    void showHint();
    void hideHint();
    void resetSnd(float dt = 0.0f);
    void putSnd(float dt = 0.0f);
    void gargleSnd(float dt = 0.0f);
    void pukeSnd(float dt = 0.0f);

    // Open exactly while at scale 1.
    bool isSinkOpen() const;
    bool isTeethOpen() const;

    float scaleX = 1.0f, scaleY = 1.0f, scale = 1.0f;
    setting_penal* panel = nullptr;
    Particle* particle = nullptr;
    Hint* hint = nullptr;

    int step = 0;
    int tapState = 0;     // 0 closed, 1 open and waiting to be closed
    int foamCounter = 0;  // foam spots completed in the teeth close-up
    int dropCounter = 0;  // drops wiped off the face
    kit::StepList<50> frame;

    // The room.
    pf::Sprite* background = nullptr;  // busy marker
    pf::Sprite* hitPoint = nullptr;    // follows the tool; speaking node
    pf::Sprite* lightSwitch = nullptr;
    pf::Sprite* door = nullptr;
    pf::Sprite* darkness = nullptr;
    pf::Sprite* boy = nullptr;
    pf::Sprite* mother = nullptr;
    pf::Layer* sinkView = nullptr;
    pf::Layer* teethView = nullptr;

    // The sink view.
    pf::Sprite* backdrop = nullptr;
    pf::Sprite* bigBoy = nullptr;
    pf::Sprite* eyelids = nullptr;
    pf::Sprite* wetFace = nullptr;
    std::array<pf::Sprite*, kDrops> drops{};
    pf::Sprite* mouth = nullptr;
    pf::Sprite* openMouth = nullptr;
    pf::Sprite* gargleMouth = nullptr;
    pf::Sprite* spatWater = nullptr;
    pf::Sprite* bigMother = nullptr;
    pf::Sprite* table = nullptr;
    pf::Sprite* waterStream = nullptr;
    pf::Sprite* tap = nullptr;
    pf::Sprite* sink = nullptr;
    pf::Sprite* brush = nullptr;
    pf::Sprite* secondBrush = nullptr;
    pf::Sprite* toothpaste = nullptr;
    pf::Sprite* secondTube = nullptr;
    pf::Sprite* hangingNapkin = nullptr;
    pf::Sprite* napkin = nullptr;
    pf::Sprite* brushPaste = nullptr;
    pf::Sprite* tongueCleaner = nullptr;
    pf::Sprite* cleanerDirt = nullptr;
    std::array<pf::Sprite*, 2> tongueDirt{};
    pf::Sprite* glass = nullptr;
    pf::Sprite* glassWater = nullptr;
    pf::Sprite* dimming = nullptr;

    // The teeth close-up.
    pf::Sprite* zoomBackdrop = nullptr;
    pf::Sprite* zoomDirt = nullptr;
    std::array<pf::Sprite*, kGerms> germs{};
    std::array<pf::Sprite*, kFoamSpots> foam{};
    pf::Sprite* zoomBrush = nullptr;
    pf::Sprite* zoomPaste = nullptr;

    // What a drop starts, by kind of drop; `s` is the step it ends.
    void wetBrush(int s);
    void pasteBrush(int s);
    void brushTeeth(int s);
    void brushBack(int s);
    void glassUnderTap(int s);
    void gargle(int s);
    void scrapeTongue(int s);
    void cleanerUnderTap(int s);
    void washFace(int s);
    // What the running water does in a tap step, and what closing the tap adds.
    void washPaste();
    void fillGlass();
    void rinseCleaner();
    void raiseBrushAndPaste();
    void putCleanerAway();

private:
    void touchRoom(pf::Vec2 point);
    void touchSink(pf::Vec2 point);
    void touchTap();
    void openTap();
    void closeTap();
    void dragSink(pf::Vec2 point);
    void rubTeeth(pf::Vec2 point);
    void wipeFace(pf::Vec2 point);
    void finishTeeth();
    void finishFace();
    void closeView(pf::Layer* view, std::function<void()> then);

    pf::Sprite* add(const char* picture, pf::Vec2 at, int z, pf::Node* parent);
    pf::Vec2 at(pf::Vec2 designPoint) const { return design.at(designPoint.x, designPoint.y); }

    kit::DesignFactors design;
};
