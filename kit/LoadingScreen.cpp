/*
 * Builds the overlay in init and leaves the rest to fixed clocks: the bar, spinner and dots run as
 * actions, and two one-shot timers request the ad and then leave. The bar measures no real
 * loading; it just fills in the same six seconds. init raises isExitShow for the overlay's
 * lifetime and levelRedirect lowers it again, so the two must stay paired.
 */
#include "kit/LoadingScreen.h"

#include <string>
#include <vector>

#include "game/GameApp.h"
#include "game/Navigation.h"
#include "kit/AssetNames.h"
#include "kit/SceneSkeleton.h"
#include "platform/Actions.h"
#include "platform/ProgressBar.h"
#include "platform/Sprite.h"

namespace {

// The overlay's interstitial goes to a class of its own, not AndroidJniPackage.
constexpr const char* kAdsClass = "com/quenvale/Farrowdeen/AppActivity";

constexpr float kAdsAt = 6.0f;
// Has to stay later than kAdsAt, because levelRedirect cancels every timer still waiting on this
// layer.
constexpr float kRedirectAt = 6.1f;
constexpr float kFillTime = 6.0f;

constexpr std::size_t kSpinnerFrames = 23;
constexpr float kSpinnerFrameTime = 0.1f;
constexpr float kSpinnerTurn = 180.0f;
constexpr float kSpinnerTurnTime = 0.5f;

// Dots appear one by one at 1, 2 and 3 s and vanish together at 4.1 s.
struct Dot {
    float dx;  // from the first dot
    // Waits before and after growing. In each row they add up to 4 s, and with the 0.1 s growth
    // each loop lasts 4.1 s, which keeps the three dots in step.
    float before, after;
};
constexpr Dot kDots[] = {
    {0.0f, 1.0f, 3.0f},
    {-15.0f, 2.0f, 2.0f},
    {-30.0f, 3.0f, 1.0f},
};
constexpr pf::Vec2 kFirstDot{750.0f, 150.0f};
constexpr float kDotGrow = 0.1f;

} // namespace

LoadingScreen* LoadingScreen::create() { return kit::create<LoadingScreen>(); }

bool LoadingScreen::init()
{
    if (!pf::Layer::init())
        return false;
    // kit::isCovered reads this flag, so a scene move waiting in whenUncovered holds back while
    // the overlay is up.
    isExitShow = true;
    const kit::DesignFactors design = kit::readDesignFactors();
    winSize = design.winSize;
    scaleX = design.scaleX;
    scaleY = design.scaleY;
    scale = design.scale;
    if (!isGameLoaded) {
        isGameLoaded = true;
        kit::listenForTouches(this, kit::Cancelled::Unbound);
    }

    background = pf::Sprite::create("loading_LandScape_background.png");
    background->setPosition(683.0f, 384.0f);
    background->setScale(2 * scaleX, 2 * scaleY);
    addChild(background);

    spinner = pf::Sprite::create("LoadingAnim1.png");
    spinner->setPosition(683.0f, 660.0f * scaleY - 450.0f);
    spinner->setScale(scaleX, scaleY);
    addChild(spinner);
    pf::Animation spin;
    spin.frames = kit::numberedFrames("LoadingAnim", kSpinnerFrames);
    spin.delayPerFrame = kSpinnerFrameTime;
    // A round is 23 frames at 0.1 s, then a half turn in 0.5 s, 2.8 s in all. The zero-length
    // RotateTo sets the angle back to 0; without it every second round would play upside down.
    spinner->runAction(pf::RepeatForever::create(
        pf::Sequence::create(pf::Animate::create(spin), pf::RotateBy::create(kSpinnerTurnTime, kSpinnerTurn),
                             pf::RotateTo::create(0.0, 0.0f))));

    loadingLabel = pf::Sprite::create("Loading_loading.png");
    loadingLabel->setPosition(design.at(676.0f, 150.0f));
    loadingLabel->setScale(scaleX, scaleY);
    addChild(loadingLabel);

    for (std::size_t i = 0; i < dots.size(); ++i) {
        pf::Sprite* dot = pf::Sprite::create("Loading_dot_animation.png");
        dot->setPosition(kFirstDot.x * scaleX + kDots[i].dx, kFirstDot.y * scaleY);
        // Zero scale keeps the dot unseen until its own loop grows it.
        dot->setScale(0.0f);
        addChild(dot);
        dots[i] = dot;
    }

    barBack = pf::Sprite::create("LoadingScreen_ProgressBack.png");
    barBack->setPosition(683.0f, 100.0f * scaleY);
    barBack->setScale(scaleX, scaleY);
    addChild(barBack);
    bar = pf::ProgressBar::create(pf::Sprite::create("LoadingScreen_ProgressFront.png"));
    bar->setType(pf::ProgressBar::Type::Bar);
    bar->setAnchorPoint({1.0f, 0.0f});
    // Only the width follows the percentage; the height stays full.
    bar->setBarChangeRate({1.0f, 0.0f});
    bar->setMidpoint({0.0f, 1.0f});  // fills from the left
    bar->setPercentage(0.0f);
    // Counted from barBack's lower left corner, not the screen's, since the bar is its child.
    bar->setPosition(485.0f * scaleX, scaleY);
    barBack->addChild(bar, 3);

    // Each dot's loop ends by calling dotAction, which shrinks all three, so it runs three times
    // around 4.1 s. That is harmless as the target is always 0, and the 0.1 s shrink is over well
    // before the first dot grows again 1 s later.
    for (std::size_t i = 0; i < dots.size(); ++i)
        dots[i]->runAction(pf::RepeatForever::create(pf::Sequence::create(
            pf::DelayTime::create(kDots[i].before), pf::ScaleTo::create(kDotGrow, 1.0f),
            pf::DelayTime::create(kDots[i].after), pf::CallFunc::create([this] { dotAction(); }))));

    bar->runAction(pf::ProgressFromTo::create(kFillTime, 0.0f, 100.0f));

    scheduleOnce(&LoadingScreen::ads_show, kAdsAt);
    scheduleOnce(&LoadingScreen::levelRedirect, kRedirectAt);
    return true;
}

void LoadingScreen::dotAction()
{
    for (pf::Sprite* dot : dots)
        dot->runAction(pf::ScaleTo::create(kDotGrow, 0.0f));
}

void LoadingScreen::ads_show(float) { GameApp::callJava(kAdsClass, "showInterstitial", "()V"); }

void LoadingScreen::levelRedirect(float)
{
    unscheduleAllCallbacks();
    // Left set, this would make isCovered report a cover in the next scene as well.
    isExitShow = false;
    isLoadingScreen = false;
    kit::storeRectAdsOff();
    // May drop the last hold on this layer, so no member is used afterwards; chainRoute is a free
    // function.
    removeFromParent();
    nav::chainRoute();
}

void LoadingScreen::onTouchesBegan(const pf::Touches&, pf::Event*) {}

void LoadingScreen::onTouchesMoved(const pf::Touches& touches, pf::Event*)
{
    // The label's anchor point jumps straight to the finger, with no grab offset kept.
    loadingLabel->setPosition(kit::touchPoint(this, touches));
}

void LoadingScreen::onTouchesEnded(const pf::Touches&, pf::Event*) {}
