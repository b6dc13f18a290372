#include "kit/ChainScene.h"

#include "game/Navigation.h"
#include "kit/ActivityKit.h"
#include "kit/HandLoop.h"
#include "kit/HitAreas.h"
#include "kit/LoadingScreen.h"
#include "kit/Still.h"
#include "kit/setting_penal.h"
#include "platform/Actions.h"
#include "platform/Audio.h"
#include "platform/Sprite.h"

namespace kit {

namespace {

constexpr pf::Vec2 kEyesInMother{142.0f, 782.0f};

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
    mother->addChild(eyes);
    blink(eyes);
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

void ChainPointers::ShowHand(pf::Vec2 to, pf::Vec2 from) { showHandLoop(hand, to, from, design); }

void ChainPointers::hideHand() { hideHandLoop(hand); }

void ChainPointers::bob(int i, pf::Vec2 target, bool shown)
{
    pf::Sprite* arrow = arrows[static_cast<std::size_t>(i)];
    bobArrowOver(arrow, target);
    arrow->setVisible(shown);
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
    // On its way out: the exit pop-up must not open over it in the meantime.
    isExitShow = true;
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
    // Whether or not a scene comes, nothing covers the screen any more.
    isExitShow = false;
    const nav::Route route{0, className ? className : "", nav::kNoFade};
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

bool DragFlag::release(const pf::Touches& touches)
{
    if (!isMine(touches))
        return false;
    on = false;
    return true;
}

// --- the frames' drag

bool ChainFrame::canPick(const pf::Node* tool, pf::Vec2 point) const
{
    return !drag.isSet() && isLiveHit(tool, point) && isStill(tool, scene);
}

void ChainFrame::picked(const pf::Touches& touches)
{
    setting_penal::TapSound();
    pointers.hideHand();
    drag.set(touches);
}

void ChainFrame::follow(pf::Vec2 point, pf::Vec2 offset) { hitPoint->setPosition(point + offset); }

bool ChainFrame::dropped() const
{
    return heldMeets(hitPoint, targetMarker);
}

bool ChainFrame::carry(pf::Node* tool, pf::Vec2 point, pf::Vec2 offset)
{
    if (tool)
        tool->setPosition(point);
    follow(point, offset);
    if (!dropped())
        return false;
    drag.clear();
    return true;
}

} // namespace kit
