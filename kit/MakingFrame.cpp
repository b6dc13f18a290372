/*
 * Builds the nodes the making scenes share in two halves, with the scene adding its own tools in
 * between so that they draw between table and pointers. buildBack has to come first: it stores the
 * scene and design factors that add and buildFront use, and the background that start waits on.
 * The static helpers need no built frame; they only run actions on the nodes they are given.
 */
#include "kit/MakingFrame.h"

#include "game/GameApp.h"
#include "kit/HitAreas.h"
#include "kit/TextToSpeechController.h"
#include "kit/setting_penal.h"
#include "platform/Actions.h"
#include "platform/Label.h"
#include "platform/Layer.h"
#include "platform/Sprite.h"

namespace kit {

pf::Animation frames(std::vector<std::string> pictures, float each)
{
    pf::Animation a;
    a.frames = std::move(pictures);
    a.delayPerFrame = each;
    return a;
}

namespace {

constexpr pf::Vec2 kBackground{683, 384};
constexpr pf::Vec2 kHitPointParked{-500, 71};
constexpr float kMarkerScale = 0.5f;
constexpr pf::Vec2 kMother{1132, 236};
constexpr pf::Vec2 kThoughtPopup{910, 656};
constexpr pf::Vec2 kSkip{189, 688};
constexpr const char* kFont = "KurriIslandPersonalBold-4ByvB.ttf";
constexpr float kLabelRaise = 15.0f;
constexpr float kPopupGrow = 0.5f;
constexpr int kNextZ = 20;

} // namespace

void MakingFrame::buildBack(pf::Layer* s, const DesignFactors& d, const MakingLayout& layout)
{
    scene = s;
    design = d;
    background = add(layout.background, kBackground, 0, true);

    nextButton = add("Btn_Next.png", layout.nextAt, kNextZ, true);
    // The pulse below starts now and runs while the button is hidden, so showNext only has to
    // reveal it.
    nextButton->setVisible(false);
    nextButton->setOpacity(layout.nextOpacity);
    pulseForever(nextButton, d.scale);

    hitPoint = add("dot.png", kHitPointParked, -1, true);
    // Scaled by a fixed 0.5 whatever the design factors are. It gets no position here, so a step
    // must call placeMarker before testing a drop against it.
    targetMarker = pf::Sprite::create("dot.png");
    targetMarker->setScale(kMarkerScale);
    scene->addChild(targetMarker, -1);
    hitPoint->setVisible(!layout.markersHidden);
    declareHitArea(targetMarker, "drop here");
    targetMarker->setVisible(!layout.markersHidden);

    mother = addBlinkingMother(scene, kMother, 0, d);

    thoughtPopup = pf::Sprite::create("BreakfastThinkinPopup.png");
    thoughtPopup->setPosition(at(kThoughtPopup));
    // Zero scale hides the pop-up together with its label, which is a child, until openReadyPopup
    // grows it.
    thoughtPopup->setScale(0.0f);
    scene->addChild(thoughtPopup);
    popupLabel = pf::Label::createWithTTF("Breakfast is Ready", kFont, layout.popupLabelSize);
    popupLabel->setColor({0, 0, 0});
    popupLabel->setScale(d.scale);
    const pf::Size box = thoughtPopup->getContentSize();
    // In the pop-up's own coordinates: a box of 200 by 100 puts the label at (100, 65).
    popupLabel->setPosition(box.width / 2, box.height / 2 + kLabelRaise);
    thoughtPopup->addChild(popupLabel);

    // Added last, so it draws over the earlier z 0 nodes, and tools the scene then adds at z 0
    // draw over it.
    table = add("BreakFast_Bg_Table.png", layout.tableAt, 0, true);
}

void MakingFrame::buildFront()
{
    pointers.build(scene, design);
    skipButton = add("Btn_Skip.png", kSkip, kChainPointerZ, true);
    // Needs both buttons, so buildBack must already have made nextButton.
    buttons.set(skipButton, nextButton, design.scale);
}

void MakingFrame::start(std::function<void()> callback) { after(background, kStartDelay, std::move(callback)); }

pf::Sprite* MakingFrame::add(const char* picture, pf::Vec2 designAt, int z, bool bothFactors)
{
    return addSprite(scene, picture, designAt, z, design, bothFactors);
}

GasStove MakingFrame::addGasStove(pf::Vec2 knobAt)
{
    GasStove gas;
    gas.stove = add("Oats_GasStove.png", {703, 304}, 0, true);
    gas.knob = add("Oats_GasStove_Btn_Off.png", knobAt, 0, true);
    gas.flame = add("Oats_GasStove_flame_1.png", {702, 373}, 0, true);
    gas.flame->setVisible(false);
    return gas;
}

void MakingFrame::lightGasStove(pf::Sprite* knob, pf::Sprite* flame, setting_penal* panel)
{
    knob->setTexture("Oats_GasStove_Btn_On.png");
    panel->PlaySound("P004_stove.mp3", true);
    flame->setVisible(true);
    // Two pictures at 0.3 s make a 0.6 s flicker. No earlier loop is stopped here, so light each
    // flame once.
    flame->runAction(
        pf::RepeatForever::create(pf::Animate::create(frames({"Oats_GasStove_flame_1.png", "Oats_GasStove_flame_2.png"}, 0.3f))));
}

// Takes the point as it is, without design scaling, unlike add; callers pass scene coordinates.
void MakingFrame::placeMarker(pf::Vec2 point) const { targetMarker->setPosition(point); }

void MakingFrame::slideIn(pf::Node* tool, pf::Vec2 home, float wait, std::function<void()> arrived)
{
    // Calling an empty std::function throws, so the callback step is only added when there is one.
    // With a wait of 0.2 the tool arrives, and `arrived` runs, at 0.7 s.
    if (arrived)
        tool->runAction(pf::Sequence::create(pf::DelayTime::create(wait), pf::MoveTo::create(kToolMoveTime, home),
                                             pf::CallFunc::create(std::move(arrived))));
    else
        tool->runAction(pf::Sequence::create(pf::DelayTime::create(wait), pf::MoveTo::create(kToolMoveTime, home)));
}

void MakingFrame::setHitScale(float sx, float sy) const { hitPoint->setScale(sx, sy); }

void MakingFrame::sendHome(pf::Node* tool, pf::Vec2 home, float seconds, float wait)
{
    // A wait of zero or less starts the move directly. With 0.5 s of travel and a wait of 0.3 the
    // tool is home after 0.8 s.
    if (wait > 0.0f)
        tool->runAction(pf::Sequence::create(pf::DelayTime::create(wait), pf::MoveTo::create(seconds, home)));
    else
        tool->runAction(pf::MoveTo::create(seconds, home));
}

void MakingFrame::openReadyPopup(float wait, std::function<void()> opened)
{
    // The callback is copied into the action, so it outlives this call. With a wait of 1 s the
    // line is requested at 1.5 s, and `opened` runs right after that request without waiting for
    // the speech to finish.
    thoughtPopup->runAction(pf::Sequence::create(
        pf::DelayTime::create(wait), pf::ScaleTo::create(kPopupGrow, 1.0f), pf::CallFunc::create([opened] {
            TextToSpeechController::text_To_Speech("Breakfast is ready", strVocalLang);
            if (opened)
                opened();
        })));
}

void MakingFrame::showNext() const
{
    // Replaces the layout's starting opacity, 254 by default.
    nextButton->setOpacity(255);
    nextButton->setVisible(true);
}

} // namespace kit
