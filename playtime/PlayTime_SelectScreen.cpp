/*
 * Lets the player drag one toy into the basket and opens the game that belongs to it. A touch
 * picks a toy, moving carries it, and once it covers the basket deliver takes over with a timed
 * sequence that runs through handOver to RedirectToLevel. A toy let go earlier glides back to
 * where it was picked. isDrag, delivered and leaving decide which touches still count, and
 * whichPlayTimeLevel carries the chosen toy's number to the scene change. The wish only steers the
 * bubble and the pointer; it does not limit which toy is accepted.
 */
#include "playtime/PlayTime_SelectScreen.h"

#include "game/Navigation.h"
#include "kit/ActivityKit.h"
#include "kit/Hint.h"
#include "kit/HitAreas.h"
#include "kit/MenuStrip.h"
#include "kit/setting_penal.h"
#include "platform/Actions.h"
#include "platform/Director.h"
#include "platform/Random.h"
#include "platform/Sprite.h"

namespace {

using pf::Vec2;

constexpr Vec2 kToyHome[PlayTime_SelectScreen::kToyCount] = {
    {388, 283}, {566, 285}, {738, 290}, {895, 286}, {427, 651}, {639, 647},
    {850, 654}, {407, 538}, {764, 540}, {500, 435}, {783, 420},
};
constexpr int kHiddenToy = 11;

constexpr Vec2 kKidAt{1107, 261};
constexpr Vec2 kThinkPopAt{1055, 507};
constexpr float kWishScale = 0.5f;
constexpr float kWishRaise = 18.0f;  // above the bubble's middle

constexpr Vec2 kMotherAt{174, 365};
constexpr float kMotherScale = 0.6f;
constexpr Vec2 kEyesAt{142, 782};  // in the mother picture's own coordinates
constexpr Vec2 kBasketAt{174, 365};

constexpr float kBackLeft = 20.0f;
constexpr float kBackTop = 30.0f;

constexpr float kBubbleWait = 1.0f;
constexpr float kBubbleGrow = 0.5f;
constexpr const char* kWishLine = "Select the game baby want's to play";
constexpr float kLineWait = 1.0f;
constexpr float kFirstPointer = 1.5f;
constexpr float kAgainPointer = 0.5f;

constexpr int kPickedZ = 11;
constexpr int kRestZ = 1;
constexpr int kInBasketZ = 4;  // between the basket's back (3) and front (10)
constexpr float kGlide = 0.5f;

// The delivery: over the basket, then in, then away with the mother.
constexpr float kOverBasket = 100.0f;   // above the front's top edge
constexpr float kHighInBasket = 100.0f;  // toys 1 to 4 sit this high in it
constexpr int kLastHighToy = 4;
constexpr float kInBasketScale = 0.8f;
constexpr float kKidWait = 1.5f;
constexpr float kKidTime = 1.0f;
constexpr Vec2 kKidStep{180, 75};
constexpr float kAwayTime = 3.0f;
constexpr Vec2 kAway{950, 0};
constexpr float kBeforeGame = 3.0f;

} // namespace

pf::Scene* PlayTime_SelectScreen::createScene() { return kit::createScene<PlayTime_SelectScreen>(); }

PlayTime_SelectScreen* PlayTime_SelectScreen::create() { return kit::create<PlayTime_SelectScreen>(); }

bool PlayTime_SelectScreen::init()
{
    if (!pf::Layer::init())
        return false;
    kit::PlayTimeLayers layers;
    design = kit::beginPlayTime(this, "PlaytimeSelectScreen", layers, false);
    kit::keepFactors(this, design);
    particle = layers.particle;
    hint = layers.hint;

    background = kit::placeSprite(this, "PlayTime_SelectScreen_Bg.png", {683, 384}, 0, design);
    for (int i = 1; i <= kToyCount; ++i) {
        const Vec2 home = kToyHome[i - 1];
        toyHome[static_cast<std::size_t>(i - 1)] = design.at(home.x, home.y);
        toys[static_cast<std::size_t>(i - 1)] =
            kit::placeSprite(this, kit::numbered("PLayTime_Game_", static_cast<std::size_t>(i)).c_str(), home, 0, design);
    }
    // The toy keeps its slot so that numbers and array places stay in step, but at scale 0 nothing
    // of it is drawn.
    toy(kHiddenToy)->setScale(0.0f);
    kid = kit::placeSprite(this, "PlayTime_SelectScreen_Kid.png", kKidAt, 2, design);
    thinkPop = kit::placeSprite(this, "PlayTime_SelectScreen_ThinkPop.png", kThinkPopAt, 0, design);
    thinkPop->setScale(0.0f);

    wish = pf::Random::intInRange(1, kWishedToys);
    // Only a starting value: deliver overwrites it with the toy that really goes in.
    whichPlayTimeLevel = wish;
    const pf::Size bubble = thinkPop->getContentSize();
    wishedToy = pf::Sprite::create(kit::numbered("PLayTime_Game_", static_cast<std::size_t>(wish)));
    wishedToy->setScale(kWishScale * scaleX, kWishScale * scaleY);
    // Measured from the bubble's lower left corner, as the picture is the bubble's child. It
    // therefore shrinks and grows with the bubble and needs no action of its own.
    wishedToy->setPosition(bubble.width / 2, bubble.height / 2 + kWishRaise);
    thinkPop->addChild(wishedToy);

    mother = pf::Sprite::create("Common_MomChar.png");
    mother->setScale(kMotherScale);
    mother->setPosition(design.at(kMotherAt.x, kMotherAt.y));
    addChild(mother, 2);
    motherEyes = kit::placeSprite(mother, "Common_MomChar_eyeClose.png", kEyesAt, 0, design);
    kit::blink(motherEyes);
    basketBack = kit::placeSprite(this, "PlayTime_SelectScreen_Basker_Back.png", kBasketAt, 3, design);
    basketFront = kit::placeSprite(this, "PlayTime_SelectScreen_Basker_Front.png", kBasketAt, 10, design);

    backButton = pf::Sprite::create("levelback.png");
    backButton->setScale(scaleX, scaleY);
    const pf::Size back = backButton->getContentSize();
    // Sets the picture's middle so that its left edge is 20 from the left and its top edge 30
    // below the design height. A picture 100 wide at scaleX 1 gets its middle at x 20 + 50 = 70.
    // The two margins are not scaled.
    backButton->setPosition(kBackLeft + back.width / 2 * scaleX, kit::kDesignHeight - back.height / 2 * scaleY - kBackTop);
    addChild(backButton, 0);

    thinkPop->runAction(pf::Sequence::create(pf::DelayTime::create(kBubbleWait), pf::ScaleTo::create(kBubbleGrow, 1.0f)));
    kit::sayAfter(this, kLineWait, kWishLine);
    showPointer(kFirstPointer, toy(wish)->getPosition());

    kit::listenForTouches(this);
    return true;
}

void PlayTime_SelectScreen::showPointer(float delay, Vec2 from)
{
    hint->OneWayHint(delay, from, basketBack->getPosition());
}

void PlayTime_SelectScreen::onKeyReleased(int, pf::Event*) {}

void PlayTime_SelectScreen::onTouchesBegan(const pf::Touches& touches, pf::Event*)
{
    if (kit::exitGuard() || delivered || leaving)
        return;
    const Vec2 p = kit::touchPoint(this, touches);
    if (kit::pressMenuBackButton(backButton, p, nav::factoryOf("BabyActivitySelect"))) {
        // The toys stay where they are: a toy delivered during the pulse would
        // open its game over the way back.
        leaving = true;
        return;
    }
    // One toy at a time; where toys overlap, the one of the highest number is picked, and only that one.
    if (isDrag)
        return;
    for (int i = kToyCount; i >= 1; --i) {
        pf::Sprite* candidate = toy(i);
        if (!candidate->getBoundingBox().contains(p))
            continue;
        // Caught on its glide home: it stops where the finger took it, which
        // becomes its new return point.
        candidate->stopAllActions();
        pickedToy = i;
        isDrag = true;
        hint->HideAllHints();
        setting_penal::TapSound();
        candidate->setLocalZOrder(kPickedZ);
        returnPoint = candidate->getPosition();
        return;
    }
}

void PlayTime_SelectScreen::onTouchesMoved(const pf::Touches& touches, pf::Event*)
{
    if (kit::exitGuard() || !isDrag || pickedToy == 0)
        return;
    pf::Sprite* picked = toy(pickedToy);
    picked->setPosition(kit::touchPoint(this, touches));
    // A second finger can tap the back button while a toy is held. The toy then still follows its
    // finger, but leaving keeps it from being delivered.
    if (!leaving && kit::heldCovers(picked, basketFront->getPosition()))
        deliver(pickedToy);
}

void PlayTime_SelectScreen::deliver(int toyIndex)
{
    whichPlayTimeLevel = toyIndex;
    // No touch until the game's own start switches delivery on again.
    kit::switchEventDeliveryOff();
    // With the drag ended here, lifting the finger no longer sends the toy home in the middle of
    // its way into the basket.
    isDrag = false;
    delivered = true;

    pf::Sprite* given = toy(toyIndex);
    const Vec2 basket = basketFront->getPosition();
    const float frontHalf = basketFront->getContentSize().height / 2 * scaleY;
    // The first stop lies above the front's upper edge. With the basket at y 365, a front 200 high
    // and scaleY 1, that is 365 + 100 + 100 = 565; toys 1 to 4 then come to rest at 465 and the
    // others at 365.
    const Vec2 over{basket.x, basket.y + frontHalf + kOverBasket * scaleY};
    const Vec2 in = toyIndex <= kLastHighToy ? Vec2(basket.x, basket.y + kHighInBasket * scaleY) : basket;
    // The z order changes between the two moves, while the toy is above the rim, so it sinks
    // behind the basket's front instead of sliding over it. The steps take 0.5 + 0.5 + 3 seconds,
    // which gives the four seconds from the delivery to the new scene.
    given->runAction(pf::Sequence::create(
        pf::MoveTo::create(kGlide, over), pf::CallFunc::create([given] { given->setLocalZOrder(kInBasketZ); }),
        pf::Spawn::create(pf::MoveTo::create(kGlide, in), pf::ScaleTo::create(kGlide, kInBasketScale)),
        pf::CallFunc::create([this, given] { handOver(given); }), pf::DelayTime::create(kBeforeGame),
        pf::CallFunc::create([this] { RedirectToLevel(); })));
}

void PlayTime_SelectScreen::handOver(pf::Sprite* given)
{
    // The bubble grows from 1.0 to 1.5 seconds after the start. A very quick delivery can get here
    // before that is over, and the pending growth would open the bubble again.
    thinkPop->stopAllActions();
    thinkPop->setScale(0.0f);
    // The wait and the step take 1.5 + 1.0 = 2.5 seconds and so end before the 3 second delay that
    // leads to the game.
    kid->runAction(pf::Sequence::create(pf::DelayTime::create(kKidWait),
                                        pf::MoveBy::create(kKidTime, design.at(kKidStep.x, kKidStep.y))));
    // Each node gets a MoveBy of its own because an action serves one target. The eyes are the
    // mother's child and go along with her, while the toy belongs to the layer and has to be moved
    // by itself. The move lasts as long as the delay before the game.
    for (pf::Node* n : {static_cast<pf::Node*>(mother), static_cast<pf::Node*>(basketBack),
                        static_cast<pf::Node*>(basketFront), static_cast<pf::Node*>(given)})
        n->runAction(pf::MoveBy::create(kAwayTime, design.at(kAway.x, kAway.y)));
}

void PlayTime_SelectScreen::onTouchesEnded(const pf::Touches&, pf::Event*)
{
    if (kit::exitGuard())
        return;
    if (isDrag && pickedToy != 0) {
        pf::Sprite* picked = toy(pickedToy);
        picked->runAction(pf::MoveTo::create(kGlide, returnPoint));
        picked->setLocalZOrder(kRestZ);
        // Whichever toy was dropped, the pointer starts again from the wished one, at its first
        // place on the floor.
        showPointer(kAgainPointer, toyHome[static_cast<std::size_t>(wish - 1)]);
    }
    // pickedToy keeps its number after the release, so isDrag alone tells whether a toy is being
    // held.
    isDrag = false;
}

void PlayTime_SelectScreen::RedirectToLevel()
{
    const nav::Route* game = nav::playTimeToy(whichPlayTimeLevel);
    // Without a route, or if no scene comes of it, nothing is replaced and this screen stays.
    if (pf::Scene* scene = game ? nav::createByName(game->scene) : nullptr)
        pf::Director::get().replaceScene(scene, game->fade);
}
