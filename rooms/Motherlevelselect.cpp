/*
 * Lays out the chores strip and turns a tap on it into a scene change. init copies each rectangle
 * of the chore table into hitRects, and onTouchesEnded tests the tap against them. A hit stores
 * the chore's level in the global WhichMotherChroesLevel, and the scheduled fun_RedirectLevels
 * looks that level up in the same table to find the scene. The global is the sole link between
 * these two steps, so changing it during the wait would open a different chore.
 */
#include "rooms/Motherlevelselect.h"

#include <algorithm>
#include <iterator>

#include "game/GameApp.h"
#include "game/Navigation.h"
#include "kit/HitAreas.h"
#include "kit/SceneSkeleton.h"
#include "kit/setting_penal.h"
#include "platform/Director.h"
#include "platform/Layer.h"
#include "platform/Sprite.h"
#include "rooms/MotherActivitySelect.h"

namespace {

// The nine picks: the rectangle on the strip (unscaled) and the scene a tap
// opens, by class name. A chore not built yet is not in the scene registry
// and opens nothing.
struct Chore {
    int level;  // WhichMotherChroesLevel
    pf::Rect hit;
    void (*prepare)();  // globals its scene reads, or nullptr
    const char* scene;
};

constexpr Chore kChores[] = {
    {1, {686.0f, 251.0f, 322.0f, 256.0f}, nullptr, "KidsRoomCleaning"},
    {2, {1115.0f, 242.0f, 362.0f, 254.0f}, nullptr, "LivingRoomCleaning"},
    {3, {1605.0f, 250.0f, 348.0f, 261.0f}, nullptr, "MotherRoomCleaning"},
    {4, {2064.0f, 250.0f, 366.0f, 260.0f}, nullptr, "BathRoomCleaning"},
    {5, {2559.0f, 254.0f, 362.0f, 260.0f}, nullptr, "ExtraRoomCleaning"},
    {6, {3032.0f, 234.0f, 381.0f, 272.0f}, nullptr, "KitchenCleaining"},
    // The loading overlay routes within the laundry chain from here on.
    {7, {3538.0f, 254.0f, 324.0f, 258.0f}, [] { isCookingView = false; isClothview = true; },
     "WashingMachineClothCleaning"},
    {8, {3997.0f, 170.0f, 421.0f, 318.0f}, nullptr, "Garagecleaning"},
    {9, {4656.0f, 194.0f, 568.0f, 242.0f}, nullptr, "SwimmingPoolClean"},
};
// init walks hitRects and reads kChores at the same index, so the two sizes must agree. A tenth
// chore needs kChoreCount raised too, or the build stops here.
static_assert(std::size(kChores) == Motherlevelselect::kChoreCount);

// Matched to kChores by index: entry 6, "laundry", labels the area of level 7. A new chore needs
// its name at the same place.
constexpr const char* kChoreNames[] = {"kids' room", "living room", "mother's room", "bathroom", "store room",
                                       "kitchen", "laundry", "garage", "pool"};

// Equal to the redirect delay, so the strip stays busy while the picked scene is pending. A
// shorter time would let a second tap schedule another redirect.
constexpr float kPickBusy = 0.5f;
constexpr float kRedirectDelay = 0.5f;

} // namespace

pf::Scene* Motherlevelselect::createScene() { return kit::createScene<Motherlevelselect>(); }

Motherlevelselect* Motherlevelselect::create() { return kit::create<Motherlevelselect>(); }

bool Motherlevelselect::init()
{
    if (!pf::Layer::init())
        return false;
    const kit::DesignFactors design = kit::beginScreen(this, {.screenName = "MotherLevelselect"});
    scaleX = design.scaleX;
    scaleY = design.scaleY;
    scale = design.scale;
    setTag(100);

    backButton = kit::placeMenuBackButton(this, "levelback.png", 15, design);
    menuStrip.build(this, 10, "Motherlvl_Bg", kTileCount, design);
    strip = menuStrip.layer;
    for (std::size_t i = 0; i < hitRects.size(); ++i) {
        hitRects[i] = kChores[i].hit;
        kit::declareHitArea(strip, hitRects[i], kChoreNames[i]);
    }
    menuStrip.glide(WhichActivity);

    kit::listenForTouches(this);
    return true;
}

void Motherlevelselect::onTouchesBegan(const pf::Touches& touches, pf::Event*)
{
    if (isLoadingScreen)
        return;
    const pf::Vec2 p = kit::touchPoint(this, touches);
    menuStrip.touchBegan(p);
    // An accepted press on the back button clears the saved x of this side, so the strip does not
    // reopen where it was left.
    const int side = WhichActivity;
    if (kit::pressMenuBackButton(backButton, p, &MotherActivitySelect::createScene))
        kit::setSavedStripX(side, 0.0f);
}

void Motherlevelselect::onTouchesMoved(const pf::Touches& touches, pf::Event*)
{
    menuStrip.touchMoved(this, touches, WhichActivity);
}

void Motherlevelselect::onTouchesEnded(const pf::Touches& touches, pf::Event*)
{
    // A drag ends here too, and must not open the chore under the finger.
    if (!menuStrip.isTap(kit::touchPoint(this, touches)))
        return;
    // Converted by the strip layer, because the rectangles are in its coordinates and must hold at
    // any scroll position. A tap at (1200, 300) there lies in the second rectangle, x 1115 to 1477
    // and y 242 to 496, and picks level 2.
    const pf::Vec2 onStrip = kit::touchPoint(strip, touches);
    for (std::size_t i = 0; i < hitRects.size(); ++i) {
        // The busy marker run below makes every later rectangle fail: one pick per tap.
        if (!hitRects[i].contains(onStrip) || !menuStrip.isStill())
            continue;
        menuStrip.lock(kPickBusy);
        setting_penal::TapSound();
        WhichMotherChroesLevel = kChores[i].level;
        // While IsAdFirstTime is set, a pick goes ahead without an interstitial and clears the
        // flag; the next pick shows one.
        if (IsAdFirstTime)
            IsAdFirstTime = false;
        else
            GameApp::ShowInterstitial();
        scheduleOnce(&Motherlevelselect::fun_RedirectLevels, kRedirectDelay);
    }
}

void Motherlevelselect::onKeyReleased(int keyCode, pf::Event*)
{
    kit::handleBackKey(kit::BackKey::Menu, this, keyCode, &MotherActivitySelect::createScene);
}

void Motherlevelselect::fun_RedirectLevels(float)
{
    // Searched by level, not used as an index, so a value outside the table, such as 0, changes
    // nothing.
    const auto chore = std::find_if(std::begin(kChores), std::end(kChores),
                                    [](const Chore& c) { return c.level == WhichMotherChroesLevel; });
    if (chore == std::end(kChores))
        return;
    // Must come before the scene is created, so that the globals are already in place while it is
    // being built.
    if (chore->prepare)
        chore->prepare();
    if (pf::Scene* scene = nav::createByName(chore->scene))
        pf::Director::get().replaceScene(scene);
}
