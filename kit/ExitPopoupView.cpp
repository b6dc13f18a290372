/*
 * Shows the yes/no question over the running activity and carries out the answer. init builds the
 * pictures on one inner layer and raises isExitShow, which is no member and so outlives the
 * pop-up; each way out has to leave it right. A touch released on No clears the flag and goes
 * straight to close, while Yes locks the pop-up, plays the button's press and then calls leave,
 * which returns to the list and falls back on close if there is none.
 */
#include "kit/ExitPopoupView.h"

#include "game/GameApp.h"
#include "game/Navigation.h"
#include "kit/SceneSkeleton.h"
#include "kit/setting_penal.h"
#include "platform/Actions.h"
#include "platform/Audio.h"
#include "platform/Ease.h"
#include "platform/Sprite.h"

namespace {

struct Picture {
    const char* name;
    float x, y;
};

constexpr Picture kBackdrop{"loading_LandScape_background.png", 683.0f, 384.0f};
constexpr float kBackdropScale = 2.0f;
constexpr Picture kPopup{"ExitPopup.png", 1003.0f, 420.0f};
constexpr Picture kNo{"exit_no.png", 1098.0f, 214.0f};
constexpr Picture kYes{"exit_yes.png", 919.0f, 218.0f};

// Each eye shows for a moment, waiting `before` and `after` around it.
struct Blink {
    Picture picture;
    float before, shown, after;
};

// The blank before ".png" is in the file names.
constexpr Blink kBlinks[] = {
    {{"ExitPop_BoyEyeBlink .png", 1165.0f, 533.0f}, 1.5f, 0.15f, 0.0f},
    {{"ExitPop_GirlEyeBlink .png", 802.0f, 542.0f}, 1.8f, 0.15f, 0.0f},
    {{"ExitPop_MomEyeBlink .png", 992.0f, 592.0f}, 0.1f, 0.15f, 1.0f},
};

constexpr float kYesPress = 0.7f;
constexpr float kYesRelease = 0.8f;
constexpr float kYesStep = 0.1f;
constexpr float kYesWait = 0.8f;

} // namespace

ExitPopoupView* ExitPopoupView::create() { return kit::create<ExitPopoupView>(); }

bool ExitPopoupView::init()
{
    if (!pf::Layer::init())
        return false;
    kit::listenForKeys(this);
    const kit::DesignFactors design = kit::readDesignFactors();
    scaleX = design.scaleX;
    scaleY = design.scaleY;
    scale = design.scale;
    kit::listenForTouches(this);

    // Everything hangs on this layer, so the buttons' bounding boxes and the touch point can be
    // compared in its coordinates.
    popupLayer = pf::Layer::create();
    addChild(popupLayer, 10);

    backdrop = pf::Sprite::create(kBackdrop.name);
    backdrop->setScale(kBackdropScale);
    backdrop->setPosition(kBackdrop.x, kBackdrop.y);
    popupLayer->addChild(backdrop);

    popupPicture = pf::Sprite::create(kPopup.name);
    popupPicture->setPosition(kPopup.x, kPopup.y * scaleY);
    popupLayer->addChild(popupPicture);

    noButton = pf::Sprite::create(kNo.name);
    noButton->setPosition(design.at(kNo.x, kNo.y));
    popupLayer->addChild(noButton);

    yesButton = pf::Sprite::create(kYes.name);
    yesButton->setPosition(design.at(kYes.x, kYes.y));
    popupLayer->addChild(yesButton);

    // Runs over eyeBlinks but reads kBlinks by the same index, so both need the same length. The
    // cycles last 1.65, 1.95 and 1.25 s, which keeps the three from blinking in step.
    for (std::size_t i = 0; i < eyeBlinks.size(); ++i) {
        const Blink& blink = kBlinks[i];
        pf::Sprite* eyes = pf::Sprite::create(blink.picture.name);
        eyes->setScale(scale);
        eyes->setPosition(design.at(blink.picture.x, blink.picture.y));
        // Hidden first, because the sequence begins with a wait and the closed eyes would
        // otherwise show during it.
        eyes->setVisible(false);
        popupLayer->addChild(eyes);
        eyes->runAction(pf::RepeatForever::create(pf::Sequence::create(
            pf::DelayTime::create(blink.before), pf::Show::create(), pf::DelayTime::create(blink.shown),
            pf::Hide::create(), pf::DelayTime::create(blink.after))));
        eyeBlinks[i] = eyes;
    }

    isExitShow = true;
    return true;
}

// Only the release counts, so a finger that slides onto a button and lifts there presses it.
void ExitPopoupView::onTouchesBegan(const pf::Touches&, pf::Event*) {}

void ExitPopoupView::onTouchesMoved(const pf::Touches&, pf::Event*) {}

void ExitPopoupView::onTouchesEnded(const pf::Touches& touches, pf::Event*)
{
    // Once Yes is taken, further taps are ignored; a second one would start another press and call
    // leave twice.
    if (!isExitShow || leaving)
        return;
    const pf::Vec2 p = kit::touchPoint(popupLayer, touches);
    if (yesButton->getBoundingBox().contains(p)) {
        GameApp::sendLevelCompleteStatus("ExitYes");
        // The cover stays until the list return clears it, so the activity
        // below cannot be played during the button's last second.
        leaving = true;
        // Press 0.1 s, release 0.1 s and wait 0.8 s: leave runs 1.0 s after the tap.
        yesButton->runAction(pf::Sequence::create(pf::ScaleTo::create(kYesStep, kYesPress),
                                                  pf::EaseBackOut::create(pf::ScaleTo::create(kYesStep, kYesRelease)),
                                                  pf::DelayTime::create(kYesWait),
                                                  pf::CallFunc::create([this] { leave(); })));
        return;
    }
    if (noButton->getBoundingBox().contains(p)) {
        GameApp::sendLevelCompleteStatus("ExitNo");
        pf::Audio::get().resumeAllEffects();
        // Cleared before close, which may have to raise it again.
        isExitShow = false;
        kit::storeRectAdsOff();
        close();
    }
}

// Raises isExitShow when needed but never clears it; that is up to the caller.
void ExitPopoupView::close()
{
    // A level-complete pop-up that opened underneath still covers the activity.
    if (const auto* panel = dynamic_cast<const setting_penal*>(getParent()); panel && panel->isCompletePopupOpened())
        isExitShow = true;
    // Has to come last: the parent is needed for the check above, and removal may destroy this
    // object.
    removeFromParent();
}

void ExitPopoupView::leave()
{
    pf::Audio::get().stopAllEffects();
    kit::storeRectAdsOff();
    // The target is fetched before the return is tried, and tested only afterwards to see whether
    // the list is really there.
    const nav::Route* target = nav::listReturnTarget();
    nav::listReturn(nav::ListReturnForm::Exit);
    // A list that is not there to go back to leaves the activity playable,
    // so the pop-up must not stay over it.
    if (!nav::isBuilt(target))
        close();
}

// Keys give no answer here; the question is settled by touch alone.
void ExitPopoupView::onKeyReleased(int, pf::Event*) {}
