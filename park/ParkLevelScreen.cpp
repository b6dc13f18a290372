/*
 * Builds the park's strip of ten icons and turns touches into a drag, a pick or the way back. A
 * touch-down stores touchDown and lastTouch; each move shifts the strip by the step since the
 * previous event, and a release close to the touch-down point picks the icon there. The pick is
 * kept in WhichParkLevel, and func_redirectLvls reads it after a delay to create the scene by
 * class name. While opening is set, further picks are refused.
 */
#include "park/ParkLevelScreen.h"

#include <cstdio>

#include "game/Navigation.h"
#include "kit/ActivityKit.h"
#include "kit/AssetNames.h"
#include "kit/HitAreas.h"
#include "park/MotherCarDriveView.h"
#include "platform/Actions.h"
#include "platform/Audio.h"
#include "platform/Director.h"
#include "platform/Sprite.h"

namespace {

using pf::Vec2;

constexpr Vec2 kIconAt[ParkLevelScreen::kGames] = {
    {175, 548}, {225, 181}, {606, 545}, {588, 189}, {1133, 582},
    {1035, 190}, {1487, 583}, {1417, 203}, {1828, 580}, {1800, 231},
};

// Runs parallel to kIconAt: entry 0 belongs to the icon at 175, 548. Scenes are found by these
// strings, so the spelling, MiniGame or Minigame included, has to match the table in
// park/Scenes.cpp.
constexpr const char* kGameClass[ParkLevelScreen::kGames] = {
    "ParkMiniGame_UpDown", "ParkGame_SandCastle", "ParkMiniGame_JumpingScooter", "ParkMinigame_RoundToy",
    "FoodStall_Popcorn",   "ParkMinigame_Hichko", "FoodStall_CottonCandy",       "ParkMiniGame_SlideView",
    "FoodStall_IceCream",  "RingThrowMiniGame",
};

constexpr float kVisibleWidth = 1400.0f;  // the strip may scroll until this much of it is left in view
constexpr float kPulse = 1.1f;
constexpr float kPulseSeconds = 0.5f;
// Equal to the growing half of the pulse, so the park is left about when the icon is largest. The
// shrinking half matters when no scene opens.
constexpr float kOpenDelay = 0.5f;

} // namespace

pf::Scene* ParkLevelScreen::createScene() { return kit::createScene<ParkLevelScreen>(); }

const char* ParkLevelScreen::gameOf(int level)
{
    // Levels count from 1 and the table from 0, so level 3 reads entry 2. Level 0 or 11 gives
    // nullptr.
    return level >= 1 && level <= kGames ? kGameClass[level - 1] : nullptr;
}

bool ParkLevelScreen::init()
{
    if (!pf::Layer::init())
        return false;
    design = kit::beginScreen(this, {.screenName = "ParkLevelScreen"});
    kit::keepFactors(this, design);
    isParkGames = true;
    setTag(100);

    pf::Sprite* fixed = pf::Sprite::create("PS_LevelBg.png");
    fixed->setScale(scaleX, scaleY);
    fixed->setPosition(design.at(683, 384));
    addChild(fixed, 0);

    strip = pf::Layer::create();
    strip->setPosition(0, 0);
    addChild(strip, 0);
    pf::Sprite* picture = pf::Sprite::create("PS_LevelBg.png");
    // The width is kept unscaled and multiplied by scaleX where used. Centring the picture at half
    // its scaled width puts its left edge at x 0, so a strip position of 0 is the right-hand stop
    // of the scroll.
    stripWidth = picture->getContentSize().width;
    picture->setScale(scaleX, scaleY);
    picture->setPosition(stripWidth / 2 * scaleX, 384 * scaleY);
    strip->addChild(picture);
    for (int k = 0; k < kGames; ++k) {
        pf::Sprite* icon = pf::Sprite::create(kit::numbered("PS_Level_", static_cast<std::size_t>(k + 1)));
        icon->setScale(scale);
        icon->setPosition(design.at(kIconAt[k].x, kIconAt[k].y));
        strip->addChild(icon);
        kit::declareHitArea(icon, gameOf(k + 1));
        icons[static_cast<std::size_t>(k)] = icon;
    }

    pf::Sprite* characters = pf::Sprite::create("PS_Characters.png");
    characters->setScale(scaleX, scaleY);
    characters->setPosition(design.at(760, 472));
    addChild(characters, 10);
    backButton = pf::Sprite::create("Btn_Back.png");
    backButton->setScale(scaleX, scaleY);
    backButton->setPosition(design.at(75, 680));
    addChild(backButton, 10);

    kit::listenForTouches(this);
    return true;
}

void ParkLevelScreen::onKeyReleased(int, pf::Event*) {}

void ParkLevelScreen::onTouchesBegan(const pf::Touches& touches, pf::Event*)
{
    const Vec2 p = kit::touchPoint(this, touches);
    touchDown = p;
    lastTouch = p;
    // Opacity doubles as the enabled flag: the 254 set below looks the same as 255 but makes a
    // second touch fail this test.
    if (backButton->getBoundingBox().contains(p) && backButton->getOpacity() == 255) {
        isParkGames = false;
        HomeToPlayTime = false;
        backButton->setOpacity(254);  // one way home
        pf::Director::get().replaceScene(MotherCarDriveView::createScene());
    }
}

void ParkLevelScreen::onTouchesMoved(const pf::Touches& touches, pf::Event*)
{
    const Vec2 p = kit::touchPoint(this, touches);
    const Vec2 delta = p - lastTouch;
    // Updated before the bounds test, so a refused move is dropped and does not turn into a jump
    // when scrolling resumes.
    lastTouch = p;
    // The candidate carries the whole drag since touch-down, so one long drag
    // goes about half way; the next drag goes on from there.
    const float candidate = strip->getPositionX() + (p.x - touchDown.x);
    // With a picture 2000 wide and scaleX 0.5 the bound is -(2000 - 1400) * 0.5 = -300. A picture
    // narrower than 1400 gives a positive bound, and then no candidate passes both tests.
    const float leftBound = -(stripWidth - kVisibleWidth) * scaleX;
    if (strip->getNumberOfRunningActions() != 0 || candidate < leftBound || candidate > 0.0f)
        return;
    strip->setPosition(strip->getPosition() + delta);
    strip->setPositionY(0.0f);
}

void ParkLevelScreen::onTouchesEnded(const pf::Touches& touches, pf::Event*)
{
    const Vec2 p = kit::touchPoint(this, touches);
    // Only the two end points are compared, so a finger that wanders and comes back within 5 units
    // still counts as a tap.
    if (p.distance(touchDown) >= kTapTolerance || strip->getNumberOfRunningActions() != 0 || opening)
        return;
    // The icons' boxes are in the strip's space, wherever it has scrolled to.
    const Vec2 onStrip = strip->convertToNodeSpace(convertToWorldSpace(p));
    // Icons are tried in index order and the first hit returns, so one tap opens one game even
    // where boxes overlap.
    for (int k = 0; k < kGames; ++k) {
        pf::Sprite* icon = icons[static_cast<std::size_t>(k)];
        if (!icon->getBoundingBox().contains(onStrip) || icon->getOpacity() != 255)
            continue;
        opening = true;
        pf::Audio::get().playEffect("item_selection.mp3", false);
        WhichParkLevel = k + 1;
        // After a pick that opened nothing, its pulse may still be running; it is stopped so that
        // two scalings do not work on one icon.
        icon->stopAllActions();
        icon->runAction(pf::Sequence::create(pf::ScaleTo::create(kPulseSeconds, kPulse * scale),
                                             pf::ScaleTo::create(kPulseSeconds, scale)));
        scheduleOnce(&ParkLevelScreen::func_redirectLvls, kOpenDelay);
        return;
    }
}

void ParkLevelScreen::func_redirectLvls(float)
{
    isParkGames = true;
    const char* game = gameOf(WhichParkLevel);
    pf::Scene* scene = game ? nav::createByName(game) : nullptr;
    if (!scene) {
        opening = false;  // a game not built yet opens nothing; the park stays usable
        return;
    }
    pf::Director::get().replaceScene(scene);
}
