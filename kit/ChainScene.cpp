#include "kit/ChainScene.h"

#include "kit/setting_penal.h"
#include "platform/Actions.h"
#include "platform/Audio.h"
#include "platform/Sprite.h"
#include "shell/LoadingScreen.h"
#include "shell/Navigation.h"

namespace kit {

namespace {

constexpr pf::Vec2 kEyesInMother{142.0f, 782.0f};
constexpr float kBlinkWait = 3.0f;
constexpr float kBlinkShut = 0.6f;

constexpr float kHandPress = 0.2f;  // the hand shrinks by this much while it drags
constexpr float kHandPressTime = 0.2f;
constexpr float kHandMoveTime = 1.0f;
constexpr float kHandRest = 0.3f;

constexpr float kArrowAbove = 50.0f;
constexpr float kArrowBob = 30.0f;
constexpr float kArrowBobTime = 0.8f;

constexpr float kPulse = 1.1f;
constexpr float kPulseTime = 0.5f;
constexpr int kOverlayZ = 100;

} // namespace

pf::Sprite* addBlinkingMother(pf::Node* scene, pf::Vec2 designAt, int z, const DesignFactors& design)
{
    pf::Sprite* mother = pf::Sprite::create("Common_MomChar.png");
    mother->setScale(design.scaleX, design.scaleY);
    mother->setPosition(design.at(designAt.x, designAt.y));
    scene->addChild(mother, z);
    pf::Sprite* eyes = pf::Sprite::create("Common_MomChar_eyeClose.png");
    eyes->setPosition(design.at(kEyesInMother.x, kEyesInMother.y));
    eyes->setVisible(false);
    mother->addChild(eyes);
    eyes->runAction(pf::RepeatForever::create(pf::Sequence::create(pf::DelayTime::create(kBlinkWait), pf::Show::create(),
                                                                   pf::DelayTime::create(kBlinkShut), pf::Hide::create())));
    return mother;
}

void after(pf::Node* node, float seconds, std::function<void()> fn)
{
    node->runAction(pf::Sequence::create(pf::DelayTime::create(seconds), pf::CallFunc::create(std::move(fn))));
}

// --- pointers

void ChainPointers::build(pf::Node* scene, const DesignFactors& d, int z, bool withArrows)
{
    design = d;
    for (pf::Sprite*& arrow : arrows) {
        if (!withArrows)
            break;
        arrow = pf::Sprite::create("BreakFast_Common_Arrow.png");
        arrow->setScale(d.scaleX, d.scaleY);
        arrow->setVisible(false);
        scene->addChild(arrow, z);
    }
    hand = pf::Sprite::create("HandHint.png");
    hand->setScale(d.scaleX, d.scaleY);
    hand->setVisible(false);
    scene->addChild(hand, z);
}

void ChainPointers::ShowHand(pf::Vec2 to, pf::Vec2 from)
{
    hand->setVisible(true);
    hand->stopAllActions();
    hand->setPosition(from);
    hand->runAction(pf::RepeatForever::create(pf::Sequence::create(
        pf::Place::create(from),
        pf::ScaleTo::create(kHandPressTime, design.scaleX - kHandPress, design.scaleY - kHandPress),
        pf::MoveTo::create(kHandMoveTime, to), pf::ScaleTo::create(kHandPressTime, design.scaleX, design.scaleY),
        pf::DelayTime::create(kHandRest))));
}

void ChainPointers::hideHand()
{
    hand->stopAllActions();
    hand->setVisible(false);
}

void ChainPointers::bob(int i, pf::Vec2 target, bool shown)
{
    pf::Sprite* arrow = arrows[static_cast<std::size_t>(i)];
    arrow->stopAllActions();
    const pf::Vec2 low = target + pf::Vec2(0.0f, kArrowAbove);
    const pf::Vec2 high = low + pf::Vec2(0.0f, kArrowBob);
    arrow->setPosition(low);
    arrow->setVisible(shown);
    arrow->runAction(pf::RepeatForever::create(
        pf::Sequence::create(pf::MoveTo::create(kArrowBobTime, high), pf::MoveTo::create(kArrowBobTime, low))));
}

void ChainPointers::hideArrow(int i) { arrows[static_cast<std::size_t>(i)]->setVisible(false); }

void ChainPointers::resetArrows()
{
    for (pf::Sprite* arrow : arrows) {
        if (!arrow)
            continue;
        arrow->setScale(design.scale);
        arrow->setVisible(false);
        arrow->stopAllActions();
    }
}

// --- buttons

void ChainButtons::set(pf::Sprite* skipButton, pf::Sprite* nextButton, float meanScale)
{
    skip = skipButton;
    next = nextButton;
    scale = meanScale;
}

bool ChainButtons::tapSkip(pf::Vec2 point, std::function<void()> act)
{
    return tap(skip, point, false, std::move(act));
}

bool ChainButtons::tapNext(pf::Vec2 point, std::function<void()> act)
{
    return tap(next, point, true, std::move(act));
}

bool ChainButtons::tap(pf::Sprite* button, pf::Vec2 point, bool mustBeShown, std::function<void()> act)
{
    if (leaving || !button || (mustBeShown && !button->isVisible()) || !isLiveHit(button, point))
        return false;
    leaving = true;
    setting_penal::TapSound();
    button->runAction(pf::Sequence::create(pf::ScaleTo::create(kPulseTime, kPulse * scale),
                                           pf::ScaleTo::create(kPulseTime, scale), pf::CallFunc::create(std::move(act))));
    return true;
}

void pulseForever(pf::Node* button, float meanScale)
{
    button->runAction(pf::RepeatForever::create(pf::Sequence::create(pf::ScaleTo::create(kPulseTime, kPulse * meanScale),
                                                                     pf::ScaleTo::create(kPulseTime, meanScale))));
}

void skipThroughOverlay(pf::Node* scene, int nextSubLevel)
{
    WhichSubLevel = nextSubLevel;
    pf::Audio::get().pauseAllEffects();
    isExitShow = true;
    if (LoadingScreen* overlay = LoadingScreen::create())
        scene->addChild(overlay, kOverlayZ);
}

bool openChainScene(const char* className)
{
    const nav::Route route{0, className, nav::kNoFade};
    if (!nav::isBuilt(&route))
        return false;
    isExitShow = false;
    return nav::open(&route);
}

// --- drag flag

void DragFlag::set(const pf::Touches& touches)
{
    on = true;
    touchId = touches.empty() || !touches.front() ? -1 : touches.front()->getId();
}

bool DragFlag::isMine(const pf::Touches& touches) const
{
    return on && !touches.empty() && touches.front() && touches.front()->getId() == touchId;
}

} // namespace kit
