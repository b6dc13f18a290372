/*
 * Lets the player choose a side and opens that side's menu after a short wait. A tap in one of the
 * two areas stores its number in the global WhichActivity and schedules func_RedirctScreen, which
 * reads the number back, sets the pair of side flags and replaces the scene. An idle delay action
 * on the background serves as the lock against a second choice. The back button runs its own pulse
 * and then returns to the title.
 */
#include "shell/ActivitySelect.h"

#include "game/Navigation.h"
#include "kit/HitAreas.h"
#include "kit/SceneSkeleton.h"
#include "kit/setting_penal.h"
#include "platform/Actions.h"
#include "platform/Audio.h"
#include "platform/Director.h"
#include "platform/Sprite.h"
#include "shell/MainScreen.h"

namespace {

// Tap areas in design units (lower-left corner, size) and the side each picks.
struct SideArea {
    pf::Rect area;
    int side;  // WhichActivity
    const char* label;  // outlined where the art is absent
};
constexpr SideArea kSides[] = {
    {{135.0f, 135.0f, 520.0f, 415.0f}, 1, "mother's activities"},
    {{824.0f, 161.0f, 520.0f, 415.0f}, 2, "baby's activities"},
};
// Must equal the side numbers in kSides, because the redirect compares them with what the tap
// stored.
constexpr int kMotherSide = 1;
constexpr int kBabySide = 2;

constexpr float kRedirectDelay = 0.5f;
// Outlasts kRedirectDelay by 0.1 s, so the lock is still held when the redirect fires.
constexpr float kBusy = 0.6f;  // a second tap within this counts for nothing

constexpr float kBackMargin = 30.0f;
constexpr float kBackPulse = 0.9f;
constexpr float kBackPulseTime = 0.5f;

// The list return fades into the mother's menu; the side menu does not.
void openWithoutFade(const nav::Route& menu)
{
    // A name that yields no scene leaves the side menu on screen.
    if (pf::Scene* scene = nav::createByName(menu.scene))
        pf::Director::get().replaceScene(scene);
}

} // namespace

pf::Scene* ActivitySelect::createScene() { return kit::createScene<ActivitySelect>(); }

ActivitySelect* ActivitySelect::create() { return kit::create<ActivitySelect>(); }

bool ActivitySelect::init()
{
    if (!pf::Layer::init())
        return false;
    const kit::DesignFactors design = kit::beginScreen(this, {.screenName = "ActivitySelect"});
    scaleX = design.scaleX;
    scaleY = design.scaleY;
    scale = design.scale;
    // Both level strips open at their left end again.
    SceneX[1] = 0.0f;
    // The index is the side number, the same value that WhichActivity takes.
    SceneX[2] = 0.0f;

    background = pf::Sprite::create("ActivitySelectbg.png");
    background->setPosition(683.0f, 384.0f);
    background->setScale(scaleX, scaleY);
    addChild(background);
    for (const SideArea& side : kSides)
        kit::declareHitArea(this, side.area, side.label);

    backButton = pf::Sprite::create("levelback.png");
    backButton->setScale(scaleX, scaleY);
    const pf::Size back = backButton->getContentSize();
    // A sprite is placed by its centre, so half its scaled size is added to the margin. A picture
    // 100 wide at scaleX 1 gets x = 30 + 50 = 80, which leaves its left edge 30 from the screen's;
    // the top edge works the same way.
    backButton->setPosition(kBackMargin + back.width / 2 * scaleX,
                            kit::kDesignHeight - back.height / 2 * scaleY - kBackMargin);
    addChild(backButton);

    kit::listenForTouches(this);
    return true;
}

void ActivitySelect::onTouchesBegan(const pf::Touches& touches, pf::Event*)
{
    const pf::Vec2 p = kit::touchPoint(this, touches);
    for (const SideArea& side : kSides) {
        // Any action running on the background counts as busy, so animating the background for
        // another purpose would block the choice for as long as it runs.
        if (!side.area.contains(p) || background->getNumberOfRunningActions() > 0)
            continue;
        WhichActivity = side.side;
        setting_penal::TapSound();
        scheduleOnce(&ActivitySelect::func_RedirctScreen, kRedirectDelay);
        // Does nothing visible; it just keeps one action running on the background for the length
        // of the lock.
        background->runAction(pf::DelayTime::create(kBusy));
    }
    if (kit::isLiveHit(backButton, p)) {
        pf::Audio::get().playEffect("Button_Click.mp3", false, 1.0f, 0.0f, 1.0f);
        // The two pulse steps take half a second each, so the title screen replaces this one a
        // second after the press.
        backButton->runAction(pf::Sequence::create(
            pf::ScaleTo::create(kBackPulseTime, kBackPulse), pf::ScaleTo::create(kBackPulseTime, 1.0f),
            pf::CallFunc::create([] { pf::Director::get().replaceScene(MainScreen::createScene()); })));
    }
}

void ActivitySelect::onTouchesMoved(const pf::Touches&, pf::Event*) {}

void ActivitySelect::onTouchesEnded(const pf::Touches&, pf::Event*) {}

void ActivitySelect::onKeyReleased(int keyCode, pf::Event*)
{
    kit::handleBackKey(kit::BackKey::Menu, this, keyCode, &MainScreen::createScene);
}

void ActivitySelect::func_RedirctScreen(float)
{
    if (WhichActivity == kMotherSide) {
        // Both flags are written, since the other may still be set from an earlier choice, and
        // they are written before the menu scene is created.
        isMotherActivity = true;
        isBabyActivity = false;
        openWithoutFade(nav::motherMenu());
    } else if (WhichActivity == kBabySide) {
        isMotherActivity = false;
        isBabyActivity = true;
        openWithoutFade(nav::babyMenu());
    }
}
