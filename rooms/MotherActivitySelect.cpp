/*
 * Shows two cards and turns a tap on one into a delayed change of scene. The tap stores its choice
 * in the shared WhichMotherActivity and schedules func_RedirctScreen, which reads that value back
 * half a second later, so nothing may change it in between. A short delay action on the background
 * blocks a second card tap for that time. The back button and the back key both lead to
 * ActivitySelect.
 */
#include "rooms/MotherActivitySelect.h"

#include "game/Navigation.h"
#include "kit/HitAreas.h"
#include "kit/MenuStrip.h"
#include "kit/SceneSkeleton.h"
#include "kit/setting_penal.h"
#include "platform/Actions.h"
#include "platform/Director.h"
#include "platform/Sprite.h"
#include "shell/ActivitySelect.h"

namespace {

constexpr pf::Rect kBreakfastCard{135.0f, 135.0f, 520.0f, 415.0f};
constexpr pf::Rect kChoresCard{824.0f, 161.0f, 520.0f, 415.0f};
constexpr int kBreakfast = 1;  // WhichMotherActivity
constexpr int kChores = 2;

// Must stay below kBusy: at 0.5 against 0.6 the scene change fires while card taps are still
// blocked, so a late tap can't swap the choice.
constexpr float kRedirectDelay = 0.5f;
constexpr float kBusy = 0.6f;  // a second card tap within this counts for nothing

void openByName(const char* scene)
{
    // With no scene for the name, the current screen simply stays.
    if (pf::Scene* next = nav::createByName(scene))
        pf::Director::get().replaceScene(next);
}

} // namespace

pf::Scene* MotherActivitySelect::createScene() { return kit::createScene<MotherActivitySelect>(); }

MotherActivitySelect* MotherActivitySelect::create() { return kit::create<MotherActivitySelect>(); }

bool MotherActivitySelect::init()
{
    if (!pf::Layer::init())
        return false;
    isClothview = false;
    isCookingView = false;
    const kit::DesignFactors design = kit::beginScreen(this, {.screenName = "MotherActivitySelect"});
    scaleX = design.scaleX;
    scaleY = design.scaleY;
    scale = design.scale;
    setTag(100);

    background = pf::Sprite::create("MotherActivitySelectScreenBg.png");
    background->setPosition(design.at(683.0f, 384.0f));
    background->setScale(scaleX, scaleY);
    addChild(background, 0);

    breakfastRect = kBreakfastCard;
    choresRect = kChoresCard;
    kit::declareHitArea(this, breakfastRect, "breakfast");
    kit::declareHitArea(this, choresRect, "chores");

    backButton = kit::placeMenuBackButton(this, "levelback.png", 0, design);

    kit::listenForTouches(this);
    return true;
}

void MotherActivitySelect::onTouchesBegan(const pf::Touches& touches, pf::Event*)
{
    if (isLoadingScreen)
        return;
    const pf::Vec2 p = kit::touchPoint(this, touches);
    const struct {
        const pf::Rect& card;
        int activity;
    } cards[] = {{breakfastRect, kBreakfast}, {choresRect, kChores}};
    // The busy test sits inside the loop, so the delay action started for one card also rules out
    // the other within the same touch.
    for (const auto& c : cards) {
        if (!c.card.contains(p) || background->getNumberOfRunningActions() > 0)
            continue;
        WhichMotherActivity = c.activity;
        setting_penal::TapSound();
        scheduleOnce(&MotherActivitySelect::func_RedirctScreen, kRedirectDelay);
        background->runAction(pf::DelayTime::create(kBusy));
    }
    // Tested on each touch, even while a card's redirect is pending, because the busy marker
    // guards just the cards.
    kit::pressMenuBackButton(backButton, p, &ActivitySelect::createScene);
}

void MotherActivitySelect::onTouchesMoved(const pf::Touches&, pf::Event*) {}

void MotherActivitySelect::onTouchesEnded(const pf::Touches&, pf::Event*) {}

void MotherActivitySelect::onKeyReleased(int keyCode, pf::Event*)
{
    kit::handleBackKey(kit::BackKey::Menu, this, keyCode, &ActivitySelect::createScene);
}

void MotherActivitySelect::func_RedirctScreen(float)
{
    // The chores branch leaves both view flags as init set them, false. Any value other than the
    // two cards' numbers opens nothing.
    if (WhichMotherActivity == kChores) {
        openByName("Motherlevelselect");
    } else if (WhichMotherActivity == kBreakfast) {
        isClothview = false;
        isCookingView = true;
        openByName("BreakfastSelection");
    }
}
