/*
 * Shows the splash for a fixed time and then fades to the title screen. init places the pictures,
 * starts the clock, dot and bar actions together and schedules levelRedirect. The bar follows the
 * time and measures no real loading. The three dots share dotAction, which shrinks them together
 * at the end of a round, so their timings have to stay in step.
 */
#include "shell/StartScreen.h"

#include <string>

#include "kit/AssetNames.h"
#include "platform/Actions.h"
#include "platform/Director.h"
#include "shell/MainScreen.h"

namespace {

constexpr const char* kScreenName = "StartingScreen";

constexpr std::size_t kClockFrames = 10;
// Ten frames of 0.3 s make a 3 s turn, so the clock gets through almost two turns before the
// redirect.
constexpr float kClockFrameTime = 0.3f;

// Each dot: wait, grow, wait, then all three shrink; every round lasts 4.1 s.
struct DotStep {
    pf::Vec2 at;
    float before;
    float after;
};
// The two waits must add up to 4 s in each entry. The dots then appear at 1, 2 and 3 s and reach
// the end of the round together; with unequal sums, one dot's call would shrink the others in the
// middle of their rounds.
constexpr DotStep kDots[] = {
    {{783.0f, 538.0f}, 1.0f, 3.0f},
    {{803.0f, 538.0f}, 2.0f, 2.0f},
    {{823.0f, 538.0f}, 3.0f, 1.0f},
};
constexpr float kDotGrow = 0.1f;

constexpr pf::Vec2 kBarOffset{-3.0f, 7.0f};
constexpr int kBarZ = 3;
constexpr float kBarFill = 5.7f;
// 0.1 s more than the fill time, so the bar is seen full before the screen changes.
constexpr float kToTitle = 5.8f;
constexpr float kTitleFade = 0.5f;

} // namespace

pf::Scene* StartScreen::createScene() { return kit::createScene<StartScreen>(); }

StartScreen* StartScreen::create() { return kit::create<StartScreen>(); }

bool StartScreen::init()
{
    if (!pf::Layer::init())
        return false;
    // The splash lays out with factors of 1.0, whatever the window.
    const kit::DesignFactors design =
        kit::beginScreen(this, {.screenName = kScreenName, .bannerEvery = kit::kBannerEverySplash});
    // The window size is the one value kept from the design factors.
    winSize = design.winSize;
    scaleX = scaleY = scale = 1.0f;

    background = pf::Sprite::create("StartScreen_BG.png");
    background->setPosition(683.0f, 384.0f);
    background->setScale(1.0f);
    addChild(background);

    clock = pf::Sprite::create("StartScreen_Timer1.png");
    clock->setPosition(683.0f, 660.0f * scaleY);
    clock->setScale(scaleX, scaleY);
    addChild(clock);
    pf::Animation ticking;
    ticking.frames = kit::numberedFrames("StartScreen_Timer", kClockFrames);
    ticking.delayPerFrame = kClockFrameTime;
    clock->runAction(pf::RepeatForever::create(pf::Animate::create(ticking)));

    loadingLabel = pf::Sprite::create("startscreen_loading.png");
    loadingLabel->setPosition(683.0f * scaleX, 545.0f * scaleY);
    loadingLabel->setScale(scaleX, scaleY);
    addChild(loadingLabel);

    for (std::size_t i = 0; i < dots.size(); ++i) {
        dots[i] = pf::Sprite::create("Startscreen_dot.png");
        dots[i]->setPosition(kDots[i].at);
        // Invisible until its own grow step.
        dots[i]->setScale(0.0f);
        addChild(dots[i]);
    }

    icon = pf::Sprite::create("StartScreen_Icon.png");
    icon->setPosition(683.0f * scaleX, 365.0f * scaleY);
    icon->setScale(0.9f);
    addChild(icon);

    barBack = pf::Sprite::create("StartScreen_ProgressBack_1.png");
    barBack->setPosition(683.0f * scaleX, 160.0f * scaleY);
    barBack->setScale(scaleX, scaleY);
    addChild(barBack);

    bar = pf::ProgressBar::create(pf::Sprite::create("StartScreen_ProgressFront.png"));
    bar->setType(pf::ProgressBar::Type::Bar);
    // The bar is uncovered along x alone, and the midpoint's x of 0 fixes the left edge, so 50
    // percent shows the left half at full height.
    bar->setBarChangeRate({1.0f, 0.0f});
    bar->setMidpoint({0.0f, 1.0f});
    bar->setPercentage(0.0f);
    const pf::Size back = barBack->getContentSize();
    // Relative to barBack, its parent, so the bar moves and scales with it. For a back picture of
    // 600 by 40 the centre is (300, 20) and the bar goes to (297, 27).
    bar->setPosition(pf::Vec2(back.width / 2.0f, back.height / 2.0f) + kBarOffset);
    barBack->addChild(bar, kBarZ);

    for (std::size_t i = 0; i < dots.size(); ++i) {
        // Started in a loop of its own once every dot exists, as dotAction touches the whole
        // array.
        dots[i]->runAction(pf::RepeatForever::create(pf::Sequence::create(
            pf::DelayTime::create(kDots[i].before), pf::ScaleTo::create(kDotGrow, 1.0f),
            pf::DelayTime::create(kDots[i].after), pf::CallFunc::create([this] { dotAction(); }))));
    }

    bar->runAction(pf::ProgressFromTo::create(kBarFill, 0.0f, 100.0f));
    scheduleOnce(&StartScreen::levelRedirect, kToTitle);

    kit::listenForTouches(this);
    return true;
}

void StartScreen::levelRedirect(float)
{
    pf::Director::get().replaceScene(MainScreen::createScene(), kTitleFade);
}

void StartScreen::dotAction()
{
    // Each of the three dots calls this at the end of its round, so the shrink is started three
    // times at nearly the same moment. The target is an absolute scale of 0, which makes the
    // repeats harmless.
    for (pf::Sprite* dot : dots)
        dot->runAction(pf::ScaleTo::create(kDotGrow, 0.0f));
}

// The splash ignores every touch and key.
void StartScreen::onTouchesBegan(const pf::Touches&, pf::Event*) {}
void StartScreen::onTouchesMoved(const pf::Touches&, pf::Event*) {}
void StartScreen::onTouchesEnded(const pf::Touches&, pf::Event*) {}
void StartScreen::onKeyReleased(int, pf::Event*) {}
