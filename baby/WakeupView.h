// WakeupView: the first scene of the morning chain (baby level 1). In a dark
// bedroom the mother opens the door, switches on the light, opens the
// curtains, stops the alarm, uncovers and wakes the boy, lifts him out of
// bed, folds the blanket in a close-up and smooths the sheet; then everybody
// walks out and the tooth brushing begins. A step-list scene of nine steps.
#pragma once

#include <array>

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

class WakeupView : public pf::Layer {
public:
    static constexpr int kSteps = 9;  // 0..8; 9 only on the way out

    WakeupView() = default;
    static pf::Scene* createScene();
    static WakeupView* create();
    bool init() override;

    void onTouchesBegan(const pf::Touches& touches, pf::Event* event);
    void onTouchesMoved(const pf::Touches& touches, pf::Event* event);
    void onTouchesEnded(const pf::Touches& touches, pf::Event* event);
    void onKeyReleased(int keyCode, pf::Event* event);

    void showHint();
    void hideHint();
    // Step 3 begins: the alarm rings and the clock rocks.
    void alarmEffect(float dt = 0.0f);
    // The clock settles; step 4 follows.
    void stopAlarmEffect();

    float scaleX = 1.0f, scaleY = 1.0f, scale = 1.0f;
    setting_penal* panel = nullptr;
    Particle* particle = nullptr;
    Hint* hint = nullptr;

    int step = 0;
    int foldCounter = 0;   // taps on the blanket in the fold pop-up
    int sheetCounter = 1;  // taps on the sheet in step 8, plus one
    unsigned alarmSoundId = 0;
    kit::StepList<50> frame;

    pf::Sprite* background = nullptr;  // speaking node and busy marker
    pf::Sprite* door = nullptr;
    pf::Sprite* lightSwitch = nullptr;
    pf::Sprite* lamp = nullptr;
    pf::Sprite* lightFlash = nullptr;
    pf::Sprite* window = nullptr;
    pf::Sprite* curtainCord = nullptr;
    pf::Sprite* curtain = nullptr;
    pf::Sprite* bed = nullptr;
    pf::Sprite* pillow = nullptr;
    pf::Sprite* sleepingBoy = nullptr;
    pf::Sprite* boyEyes = nullptr;
    pf::Sprite* standingBoy = nullptr;
    pf::Sprite* bedSheet = nullptr;
    pf::Sprite* foldedBlanket = nullptr;
    pf::Sprite* blanket = nullptr;
    pf::Sprite* bedFront = nullptr;
    pf::Layer* clockLayer = nullptr;
    pf::Sprite* clock = nullptr;
    std::array<pf::Sprite*, 3> clockHands{};
    pf::Layer* foldPopup = nullptr;
    pf::Sprite* popupShade = nullptr;
    pf::Sprite* popupBlanket = nullptr;
    pf::Sprite* popupLine = nullptr;
    pf::Sprite* popupArrow = nullptr;
    pf::Sprite* motherShadow = nullptr;
    pf::Sprite* mother = nullptr;
    pf::Sprite* motherEyes = nullptr;
    pf::Sprite* darkness = nullptr;

    // The step's touch, after its target passed the step's test.
    void openDoor();
    void switchOnLight();
    void openCurtains();
    void stopAlarm();
    void removeBlanket();
    void wakeBoy();
    void pickBoy();
    void openFoldPopup();
    void smoothSheet();

private:
    void tapFoldPopup(pf::Vec2 point);
    void walkOut();
    void walkMother(pf::Vec2 to);
    pf::Node* stepTarget(int which) const;
    pf::Vec2 pointerPoint(int which) const;
    pf::Sprite* add(const char* picture, pf::Vec2 at, int z, pf::Node* parent = nullptr);

    kit::DesignFactors design;
};
