#include "baby/BabyActivitySelect.h"

#include <algorithm>
#include <string>

#include "game/GameApp.h"
#include "game/Navigation.h"
#include "kit/AssetNames.h"
#include "kit/HitAreas.h"
#include "kit/SceneSkeleton.h"
#include "kit/setting_penal.h"
#include "platform/Actions.h"
#include "platform/Audio.h"
#include "platform/Director.h"
#include "platform/Sprite.h"
#include "shell/ActivitySelect.h"

namespace {

// The six picks: what a tap in the rectangle (strip coordinates, not
// scaled) sets and opens, by class name. An activity not built yet is not in
// the scene registry and opens nothing.
struct Pick {
    int level;  // WhichBabyLevel
    pf::Rect hit;
    void (*prepare)();  // globals its scene reads, or nullptr
    const char* scene;
    const char* label;  // outlined where the art is absent
};

constexpr Pick kPicks[] = {
    {1, {641.0f, 257.0f, 370.0f, 256.0f}, nullptr, "WakeupView", "wake up: the morning"},
    {2, {1110.0f, 258.0f, 362.0f, 254.0f}, nullptr, "BathView", "bath"},
    {3, {1620.0f, 264.0f, 354.0f, 247.0f}, nullptr, "BabyRoomBedCleaningActivity", "tidy the bed"},
    {4, {2125.0f, 250.0f, 375.0f, 265.0f}, [] { isBabyplaytime = 1; }, "PlayTime_SelectScreen", "play time"},
    {5, {2720.0f, 219.0f, 192.0f, 265.0f}, [] { HomeToPlayTime = true; }, "MotherCarDriveView", "drive to the park"},
    {6, {3424.0f, 229.0f, 350.0f, 263.0f}, nullptr, "BabySleepingActivitiy", "bedtime"},
};
static_assert(std::size(kPicks) == BabyActivitySelect::kActivityCount);

constexpr int kBabySide = 2;
constexpr float kGlideSpeed = 1000.0f;  // units per second
constexpr float kTapTolerance = 15.0f;
constexpr float kPickBusy = 0.5f;
constexpr float kRedirectDelay = 0.5f;

constexpr float kBackMargin = 30.0f;
constexpr float kBackPulse = 0.9f;
constexpr float kBackPulseTime = 0.5f;

// SceneX has room for 100 lists; an index outside it is read as 0 and never written.
float* savedX(int index)
{
    return index >= 0 && index < static_cast<int>(std::size(SceneX)) ? &SceneX[index] : nullptr;
}

void setSavedX(int index, float x)
{
    if (float* slot = savedX(index))
        *slot = x;
}

} // namespace

pf::Scene* BabyActivitySelect::createScene() { return kit::createScene<BabyActivitySelect>(); }

BabyActivitySelect* BabyActivitySelect::create() { return kit::create<BabyActivitySelect>(); }

float BabyActivitySelect::stripMinX() const { return std::min(0.0f, -(stripWidth - kit::kDesignWidth)); }

bool BabyActivitySelect::init()
{
    if (!pf::Layer::init())
        return false;
    // The side is set before the skeleton's start rather than inside it; the order shows nowhere.
    WhichActivity = kBabySide;
    const kit::DesignFactors design = kit::beginScreen(this, {.screenName = "BabyActivitySelect"});
    scaleX = design.scaleX;
    scaleY = design.scaleY;
    scale = design.scale;

    backButton = pf::Sprite::create("Btn_Back.png");
    backButton->setScale(scaleX, scaleY);
    const pf::Size back = backButton->getContentSize();
    backButton->setPosition(kBackMargin + back.width / 2 * scaleX,
                            kit::kDesignHeight - back.height / 2 * scaleY - kBackMargin);
    addChild(backButton, 15);

    strip = pf::Layer::create();
    addChild(strip, 10);

    for (std::size_t i = 0; i < hitRects.size(); ++i) {
        hitRects[i] = kPicks[i].hit;
        kit::declareHitArea(strip, kPicks[i].hit, kPicks[i].label);
    }

    stripWidth = 0.0f;
    float x1 = 0.0f, w1 = 0.0f;
    for (std::size_t i = 0; i < tiles.size(); ++i) {
        pf::Sprite* tile = pf::Sprite::create(kit::numbered("BabyActivity_Bg_", i + 1));
        tile->setScale(scaleX, scaleY);
        strip->addChild(tile);
        const float w = tile->getContentSize().width;
        stripWidth += w;
        if (i == 0) {
            w1 = w;
            x1 = w1 / 2 * scaleX;
            tile->setPosition(x1, 384.0f * scaleY);
        } else {
            tile->setPosition((x1 + w1 / 2 + w / 2) * scaleX, 384.0f * scaleY);  // abuts tile 1
        }
        tiles[i] = tile;
    }

    // Entry glide: from the right end to the saved place.
    const float minX = stripMinX();
    const float* slot = savedX(WhichActivity);
    const float saved = std::clamp(slot ? *slot : 0.0f, minX, 0.0f);
    setSavedX(WhichActivity, saved);
    strip->setPosition(minX, 0.0f);
    strip->runAction(pf::MoveTo::create((saved - minX) / kGlideSpeed, {saved, 0.0f}));

    kit::listenForTouches(this);
    return true;
}

void BabyActivitySelect::onTouchesBegan(const pf::Touches& touches, pf::Event*)
{
    const pf::Vec2 p = kit::touchPoint(this, touches);
    touchDown = p;
    lastPoint = p;
    // The back button leads out once: a second tap during its pulse does nothing.
    if (kit::isLiveHit(backButton, p) && backButton->getNumberOfRunningActions() == 0) {
        setSavedX(WhichMotherActivity, 0.0f);
        setSavedX(WhichActivity, 0.0f);
        pf::Audio::get().playEffect("Button_Click.mp3", false, 1.0f, 0.0f, 1.0f);
        backButton->runAction(pf::Sequence::create(
            pf::ScaleTo::create(kBackPulseTime, kBackPulse), pf::ScaleTo::create(kBackPulseTime, 1.0f),
            pf::CallFunc::create([] { pf::Director::get().replaceScene(ActivitySelect::createScene()); })));
    }
}

void BabyActivitySelect::onTouchesMoved(const pf::Touches& touches, pf::Event*)
{
    if (touches.empty() || !touches.front())
        return;
    const pf::Vec2 p = kit::touchPoint(this, touches);
    const float candidate = strip->getPositionX() + (p.x - lastPoint.x);
    // Saved at once, even when the step below is dropped; the next visit clamps it.
    setSavedX(WhichActivity, candidate);
    if (strip->getNumberOfRunningActions() > 0)
        return;
    if (candidate >= stripMinX() * scaleX && candidate <= 0.0f) {
        const pf::Vec2 moved = p - convertToNodeSpace(touches.front()->getPreviousLocation());
        strip->setPosition(strip->getPosition() + moved);
        strip->setPositionY(0.0f);
    }
    lastPoint = p;
}

void BabyActivitySelect::onTouchesEnded(const pf::Touches& touches, pf::Event*)
{
    const pf::Vec2 p = kit::touchPoint(this, touches);
    tapDistance = p.distance(touchDown);
    if (tapDistance >= kTapTolerance || strip->getNumberOfRunningActions() > 0)
        return;
    const pf::Vec2 onStrip = kit::touchPoint(strip, touches);
    for (const Pick& pick : kPicks) {
        // The busy marker run below makes every later rectangle fail: one pick per tap.
        if (!pick.hit.contains(onStrip) || strip->getNumberOfRunningActions() > 0)
            continue;
        strip->runAction(pf::DelayTime::create(kPickBusy));
        setting_penal::TapSound();
        WhichBabyLevel = pick.level;
        if (IsAdFirstTime)
            IsAdFirstTime = false;
        else
            GameApp::ShowInterstitial();
        scheduleOnce(&BabyActivitySelect::fun_RedirectLevels, kRedirectDelay);
    }
}

void BabyActivitySelect::onKeyReleased(int keyCode, pf::Event*)
{
    kit::handleBackKey(kit::BackKey::Menu, this, keyCode, &ActivitySelect::createScene);
}

void BabyActivitySelect::fun_RedirectLevels(float)
{
    isBabyplaytime = 0;
    const auto pick = std::find_if(std::begin(kPicks), std::end(kPicks),
                                   [](const Pick& p) { return p.level == WhichBabyLevel; });
    if (pick == std::end(kPicks))
        return;
    if (pick->prepare)
        pick->prepare();
    if (pf::Scene* scene = nav::createByName(pick->scene))
        pf::Director::get().replaceScene(scene);
}
