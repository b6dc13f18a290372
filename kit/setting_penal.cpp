#include "kit/setting_penal.h"

#include <cstdio>
#include <string>

#include "game/GameApp.h"
#include "kit/ExitPopoupView.h"
#include "kit/SceneSkeleton.h"
#include "platform/Actions.h"
#include "platform/Audio.h"
#include "platform/ProgressBar.h"
#include "platform/Sprite.h"

namespace {

// The panel's own parking spot for the ride progress bar, above the screen.
constexpr pf::Vec2 kProgressPark{683.0f, 1200.0f};

// Back button: top-left corner 20 units in from the left, 30 down from the top.
constexpr float kBackLeft = 20.0f;
constexpr float kBackTop = 30.0f;
constexpr float kBackPulse = 0.9f;
constexpr float kBackPulseTime = 0.5f;
constexpr float kLevelPageDelay = 0.5f;

constexpr float kPopupWait = 1.0f;
constexpr float kPopupGrow = 0.5f;
constexpr float kButtonPulse = 1.1f;
constexpr float kButtonPulseTime = 0.5f;
constexpr float kRouteDelay = 0.2f;

struct CompleteButton {
    const char* picture;
    float dx;  // from the screen's centre line
    const char* status;
    void (setting_penal::*route)(float);
};

constexpr CompleteButton kCompleteButtons[] = {
    {"Completepopup_button_1.png", -150.0f, "CompleteLevelBtnY", &setting_penal::redirect_lvlscreen},
    {"Completepopup_button_2.png", +150.0f, "CompleteReplayBtnY", &setting_penal::redirect_levels},
};
constexpr float kCompleteButtonY = 212.0f;

long openings = 0;

unsigned playEffect(const std::string& name, bool loop)
{
    return pf::Audio::get().playEffect(name, loop, 1.0f, 0.0f, 1.0f);
}

} // namespace

setting_penal* setting_penal::create() { return kit::create<setting_penal>(); }

bool setting_penal::init()
{
    if (!pf::Layer::init())
        return false;
    const kit::DesignFactors design = kit::readDesignFactors();
    winSize = design.winSize;
    scaleX = design.scaleX;
    scaleY = design.scaleY;
    scale = design.scale;

    backButton = pf::Sprite::create("Btn_Back.png");
    backButton->setScale(scaleX, scaleY);
    const pf::Size back = backButton->getContentSize();
    backButton->setPosition(kBackLeft * scaleX + back.width / 2 * scaleX,
                            kit::kDesignHeight - back.height / 2 * scaleY - kBackTop * scaleY);
    addChild(backButton);

    progressBack = pf::Sprite::create("KV_Common_Prgsblack.png");
    progressBack->setScale(scaleX, scaleY);
    progressBack->setPosition(design.at(kProgressPark.x, kProgressPark.y));
    addChild(progressBack);

    progressBar = pf::ProgressBar::create(pf::Sprite::create("KV_Common_Prgsblue.png"));
    progressBar->setScale(scale);
    const pf::Size backSize = progressBack->getContentSize();
    progressBar->setPosition(backSize.width / 2, backSize.height / 2);
    progressBar->setType(pf::ProgressBar::Type::Bar);
    progressBar->setBarChangeRate({0.0f, 1.0f});
    progressBar->setMidpoint({0.0f, 0.0f});  // fills from the bottom up
    progressBar->setPercentage(0.0f);
    progressBack->addChild(progressBar, 1);

    progressFront = pf::Sprite::create("KV_Common_Prgsfront.png");
    progressFront->setScale(scaleX, scaleY);
    progressFront->setPosition(design.at(kProgressPark.x, kProgressPark.y));
    addChild(progressFront);

    // A new activity starts in silence, whatever the last one left playing.
    stopAllSound();

    completePopup = pf::Layer::create();
    completePopup->setScale(0.0f);
    addChild(completePopup, 10);
    pf::Sprite* popupBg = pf::Sprite::create("completepopup_bg.png");
    popupBg->setScale(scale);
    popupBg->setPosition(683.0f, 384.0f);
    completePopup->addChild(popupBg);
    for (std::size_t i = 0; i < completeButtons.size(); ++i) {
        pf::Sprite* button = pf::Sprite::create(kCompleteButtons[i].picture);
        button->setScale(scale);
        button->setPosition(683.0f * scaleX + kCompleteButtons[i].dx, kCompleteButtonY * scaleY);
        completePopup->addChild(button);
        completeButtons[i] = button;
    }

    kit::listenForTouches(this);
    return true;
}

void setting_penal::fun_OpenCompletepopup()
{
    // Over a scene on its way out it would cover the next one for good. An
    // activity ends once a visit: a second ending would count a second
    // opening and ask for a second interstitial.
    if (completeOpened || kit::isLeaving(this))
        return;
    isExitShow = true;
    completeOpened = true;
    ++openings;
    ++adsCounter;
    completePopup->runAction(pf::Sequence::create(pf::DelayTime::create(kPopupWait),
                                                  pf::ScaleTo::create(kPopupGrow, 1.0f),
                                                  pf::CallFunc::create([] {
                                                      if (adsCounter % 2 == 0)
                                                          GameApp::ShowInterstitial();
                                                  })));
}

long setting_penal::completeOpenings() { return openings; }

bool setting_penal::isExitPopupShown() const
{
    for (const pf::Node* child : getChildren())
        if (dynamic_cast<const ExitPopoupView*>(child))
            return true;
    return false;
}

void setting_penal::onTouchesBegan(const pf::Touches& touches, pf::Event*)
{
    // Only a fully open pop-up answers, and not while the exit pop-up lies over it.
    if (completePopup->getScaleX() == 1.0f && completePopup->getScaleY() == 1.0f && !isExitPopupShown()) {
        const pf::Vec2 p = kit::touchPoint(completePopup, touches);
        for (std::size_t i = 0; i < completeButtons.size() && !routeTaken; ++i) {
            pf::Sprite* button = completeButtons[i];
            if (!button->getBoundingBox().contains(p) || button->getNumberOfRunningActions() > 0 ||
                button->getOpacity() != 255)
                continue;
            // One button, once: the other must not send the scene a second way.
            routeTaken = true;
            TapSound();
            button->runAction(pf::Sequence::create(pf::ScaleTo::create(kButtonPulseTime, kButtonPulse * scale),
                                                   pf::ScaleTo::create(kButtonPulseTime, scale)));
            GameApp::sendLevelCompleteStatus(kCompleteButtons[i].status);
            scheduleOnce(kCompleteButtons[i].route, kRouteDelay);
        }
    }
    if (isExitShow)
        return;
    const pf::Vec2 p = kit::touchPoint(this, touches);
    if (backButton->getBoundingBox().contains(p)) {
        PlaySound("put.mp3");
        backButton->runAction(pf::Sequence::create(pf::ScaleTo::create(kBackPulseTime, kBackPulse),
                                                   pf::ScaleTo::create(kBackPulseTime, 1.0f)));
        // A second tap before the pop-up opens plays and pulses again but must
        // not push the opening back: the scene would answer in between.
        if (!isScheduled(&setting_penal::Level_page))
            scheduleOnce(&setting_penal::Level_page, kLevelPageDelay);
    }
}

void setting_penal::onTouchesMoved(const pf::Touches&, pf::Event*) {}

void setting_penal::onTouchesEnded(const pf::Touches&, pf::Event*) {}

void setting_penal::redirect_lvlscreen(float)
{
    nav::listReturn(nav::ListReturnForm::Panel);
    routeTaken = kit::isLeaving(this);  // a route that leads nowhere leaves the buttons open
}

void setting_penal::redirect_levels(float)
{
    nav::replayRoute();
    routeTaken = kit::isLeaving(this);
}

void setting_penal::Level_page(float)
{
    // The tap was 0.5 s ago: if the level-complete pop-up or an overlay has
    // covered the scene since, or the scene has begun to hand over to the
    // next, the exit pop-up must not open over it.
    if (isExitShow || kit::isLeaving(this))
        return;
    pf::Audio::get().pauseAllEffects();
    if (ExitPopoupView* popup = ExitPopoupView::create())
        addChild(popup, 100);
    isExitShow = true;
}

void setting_penal::TapSound() { playEffect("tap.mp3", false); }

void setting_penal::PlaySound(const std::string& name) { playEffect(name, false); }

void setting_penal::PlaySound(const std::string& name, bool loop) { soundId = playEffect(name, loop); }

void setting_penal::PlaySound(const std::string& name, double seconds)
{
    if (timedSoundFlag)
        return;
    timedSoundFlag = true;
    soundId = playEffect(name, false);
    timedSoundId = soundId;
    // Bound to this sound: a looped sound kept in soundId since must not be cut.
    const unsigned id = soundId;
    scheduleOnce([this, id](float) { endTimedSound(id); }, static_cast<float>(seconds),
                 "timedSound" + std::to_string(id));
}

void setting_penal::endTimedSound(unsigned id)
{
    pf::Audio::get().stopEffect(id);
    if (id == timedSoundId)
        timedSoundFlag = false;
}

void setting_penal::stopSound(float)
{
    pf::Audio::get().stopEffect(soundId);
    timedSoundFlag = false;
}

void setting_penal::stopAllSound()
{
    pf::Audio::get().stopAllEffects();
    timedSoundFlag = false;
}
