/*
 * Carries the timing, speech, pointers, pile placement and skip button that laundry scenes share.
 * A scene hands over its two step functions once through setup, and the frame calls them back from
 * timers on that scene, so setup has to come before the other calls. ChainSkip works apart from
 * the frame: create, then tapped from touch-began, with leaving asked before the scene moves on by
 * itself.
 */
#include "chores/LaundryFrame.h"

#include <string>

#include "game/GameApp.h"
#include "kit/Hint.h"
#include "kit/LoadingScreen.h"
#include "kit/TextToSpeechController.h"
#include "platform/Actions.h"
#include "platform/Layer.h"
#include "platform/Random.h"
#include "platform/Sprite.h"

namespace chores {

namespace {
// One key per function keeps the two timers apart, so restarting one leaves the other pending.
const std::string kPlayFuncKey = "PlayFunc";
const std::string kHintfuncKey = "Hintfunc";

constexpr float kSkipLeft = 20.0f;
constexpr float kSkipY = 570.0f;
constexpr int kSkipZ = 100;
constexpr std::uint8_t kUsed = 254;  // shown, no longer answering
} // namespace

void LaundryFrame::playFuncAfter(float delay)
{
    // The timer holds its own copy of the function, so a later setup does not change a call
    // already pending.
    std::function<void()> fn = setup_.playFunc;
    setup_.scene->scheduleOnce([fn](float) { fn(); }, delay, kPlayFuncKey);
}

void LaundryFrame::hintfuncAfter(float delay)
{
    std::function<void()> fn = setup_.hintfunc;
    setup_.scene->scheduleOnce([fn](float) { fn(); }, delay, kHintfuncKey);
}

void LaundryFrame::say(const char* line, float delay)
{
    // Copied because the action speaks later, when the caller's pointer may no longer be valid.
    const std::string text = line;
    setup_.scene->runAction(pf::Sequence::create(
        pf::DelayTime::create(delay),
        pf::CallFunc::create([text] { TextToSpeechController::text_To_Speech(text.c_str(), strVocalLang); })));
}

void LaundryFrame::press(pf::Vec2 point)
{
    setup_.hint->HideAllHints();
    setup_.hint->pressHint(0.0f, point);
}

void LaundryFrame::slide(pf::Vec2 from, pf::Vec2 to)
{
    setup_.hint->HideAllHints();
    setup_.hint->OneWayHint(0.0f, from, to);
}

// --- clothes

pf::Vec2 pilePlace(const pf::Node* cloth, pf::Vec2 basket, const kit::DesignFactors& design)
{
    const float r = static_cast<float>(pf::Random::intInRange(-kPileSpread, kPileSpread));
    // With a basket at y 300, scale 1 and a cloth 80 high, the cloth's centre lands at 300 - 90 +
    // 40 = 250.
    return {basket.x * design.scaleX + r, basket.y * design.scaleY - kPileDrop + cloth->getContentSize().height / 2};
}

pf::Vec2 raisedPlace(const pf::Node* cloth, pf::Vec2 basket, const kit::DesignFactors& design)
{
    const float r = static_cast<float>(pf::Random::intInRange(-kPileSpread, kPileSpread));
    return {basket.x * design.scaleX + r, basket.y * design.scaleY + cloth->getContentSize().height / 2};
}

pf::Vec2 middleOf(const pf::Node* node)
{
    const pf::Size s = node->getContentSize();
    return {s.width / 2, s.height / 2};
}

// --- chain skip

void ChainSkip::create(pf::Layer* scene, setting_penal* panel, int next, const kit::DesignFactors& design)
{
    scene_ = scene;
    panel_ = panel;
    next_ = next;
    button = pf::Sprite::create("Btn_Skip.png");
    button->setScale(design.scaleX, design.scaleY);
    // Puts the button's left edge at 20: a button 100 wide is centred at 70 before scaling.
    button->setPosition((kSkipLeft + button->getContentSize().width / 2) * design.scaleX, kSkipY * design.scaleY);
    scene->addChild(button, kSkipZ);
    buttons_.set(button, nullptr, design.scale);
}

bool ChainSkip::tapped(pf::Vec2 point)
{
    // The first tap only: a double tap must not bring two overlays. From the
    // tap on the scene counts as covered, so no exit pop-up opens over it.
    return buttons_.tapSkip(point, [this] { addOverlay(); });
}

// Changes the opacity alone, so a skip already tapped still counts in leaving().
void ChainSkip::retire() { button->setOpacity(kUsed); }

bool ChainSkip::leaving() const
{
    if (!buttons_.isLeaving())
        return false;
    // Between the tap and the overlay there is nothing to look for yet, so the tap itself counts.
    if (!overlayAdded_)
        return true;
    // An overlay with no scene to open removes itself and leaves this one playing.
    for (const pf::Node* child : scene_->getChildren())
        if (dynamic_cast<const LoadingScreen*>(child))
            return true;
    return false;
}

void ChainSkip::addOverlay()
{
    kit::skipThroughOverlay(scene_, next_);
    overlayAdded_ = true;
}

} // namespace chores
