/*
 * Builds the props of a stall game and runs its picking, hit testing and coin payment. setup has
 * to come first, since the add methods place sprites in its scene with its design factors. A
 * payment starts with startPayment, which opens a slot and shows the hand; pickCoin, moveCoin and
 * releaseCoin then follow the finger. Coins that reach the slot are counted, and the last one
 * triggers the stored callback after a short wait. Dragging and pickedCoin carry the state between
 * these calls.
 */
#include "kit/StallFrame.h"

#include "kit/ActivityKit.h"
#include "kit/Hint.h"
#include "kit/HitAreas.h"
#include "kit/ParkProps.h"
#include "kit/Still.h"
#include "kit/setting_penal.h"
#include "platform/Actions.h"
#include "platform/Audio.h"
#include "platform/Layer.h"
#include "platform/Random.h"
#include "platform/Sprite.h"

namespace kit {

namespace {

using pf::Vec2;

constexpr Vec2 kCentre{683, 384};
constexpr Vec2 kHitPointParked{-500, 71};
constexpr float kMotherScale = 0.6f;
constexpr Vec2 kEyesAt{142, 782};

constexpr float kBack = 0.5f;
constexpr float kCoinShrink = 0.5f;
constexpr float kPaidDelay = 0.2f;

} // namespace

void StallFrame::setupPointers(Hint* hint)
{
    hint->roundHint->setScale(0.3f);
    hint->roundHint->setColor({255, 255, 255});
}

void StallFrame::setup(pf::Layer* s, setting_penal* p, const DesignFactors& design)
{
    scene = s;
    panel = p;
    design_ = design;
}

pf::Sprite* StallFrame::add(const char* picture, Vec2 designAt, float sx, float sy, int z)
{
    return placeScaled(scene, picture, designAt, sx, sy, z, design_);
}

pf::Sprite* StallFrame::addScaled(const char* picture, Vec2 designAt, int z)
{
    return add(picture, designAt, design_.scaleX, design_.scaleY, z);
}

pf::Sprite* StallFrame::addChildAt(pf::Node* parent, const char* picture, Vec2 designAt)
{
    return placeSprite(parent, picture, designAt, 0, design_);
}

void StallFrame::addBackgrounds(float hitScale)
{
    backBackground = addScaled("Parkgame_Bg_2.png", kCentre);
    frontBackground = addScaled("Parkgame_Bg_1.png", kCentre);
    // The hit point starts off the left edge, so it meets nothing on stage until moveHitPoint
    // brings it to the finger.
    hitPoint = add("dot.png", kHitPointParked, hitScale, hitScale, -1);
}

pf::Sprite* StallFrame::addBaby(Vec2 designAt)
{
    baby = add("Parkgames_Char_Baby.png", designAt, design_.scale, design_.scale, 0);
    return baby;
}

pf::Sprite* StallFrame::addMother(Vec2 designAt)
{
    // The mother has a fixed scale, unlike the baby, whose scale follows the design. Her closed
    // eyes are a child sprite, so their position is in her own picture's units, takes no design
    // factors, and moves and scales with her.
    mother = add("Common_MomChar.png", designAt, kMotherScale, kMotherScale, 0);
    motherEyes = pf::Sprite::create("Common_MomChar_eyeClose.png");
    motherEyes->setPosition(kEyesAt);
    mother->addChild(motherEyes);
    blink(motherEyes);
    return mother;
}

pf::Sprite* StallFrame::addPoint(Vec2 designAt, float s)
{
    return add("dot.png", designAt, s, s, -1);
}

void StallFrame::addCoins(const std::array<Vec2, kStallCoins>& homes)
{
    // Coins are numbered from 1 while homes starts at 0, so coin 3 rests at homes[2]. Number 0
    // stays free to mean that no coin is picked. coinHomes holds scaled positions, which
    // releaseCoin can pass straight to sendBack.
    for (int i = 1; i <= kStallCoins; ++i) {
        coinHomes[i] = at(homes[i - 1]);
        coins[i] = add("FoodStall_Coin.png", homes[i - 1], design_.scale, design_.scale, 5);
    }
}

void StallFrame::addPointers()
{
    for (pf::Sprite*& arrow : arrows) {
        arrow = add("arrow1.png", {0, 0}, design_.scaleX, design_.scaleY, 35);
        arrow->setVisible(false);
    }
    hand = add("HandHint.png", {0, 0}, design_.scaleX, design_.scaleY, 35);
    hand->setVisible(false);
}

void StallFrame::ShowHand(Vec2 to, Vec2 from)
{
    // The destination comes first and the starting point second, here and in showHandLoop;
    // swapping them would make the hand point the wrong way.
    showHandLoop(hand, to, from, design_);
}

void StallFrame::hideHand() { kit::hideHandLoop(hand); }

void StallFrame::bobArrow(int i, Vec2 over) { kit::bobArrow(arrows[static_cast<std::size_t>(i)], over, design_); }

void StallFrame::hideArrow(int i)
{
    pf::Sprite* arrow = arrows[static_cast<std::size_t>(i)];
    arrow->stopAllActions();
    arrow->setVisible(false);
}

void StallFrame::hideAllArrows()
{
    // Unlike hideArrow, this also resets the scale, so an arrow caught in the middle of a scaling
    // action does not keep that size.
    for (pf::Sprite* arrow : arrows) {
        arrow->setScale(design_.scale);
        arrow->setVisible(false);
        arrow->stopAllActions();
    }
}

bool StallFrame::canPick(const pf::Node* item, Vec2 p, std::uint8_t opacity)
{
    // The opacity must match exactly, which lets callers tell items in different states apart by
    // opacity alone. The null test has to stay first, because the later tests use the item.
    return item && item->getOpacity() == opacity && fingerOn(item, p) && isStill(item);
}

bool StallFrame::isStill(const pf::Node* item) { return kit::isStill(item); }

int StallFrame::topPick(std::span<pf::Sprite* const> items, Vec2 p, std::uint8_t opacity)
{
    // The loop does not stop at a match, so the highest index wins: if items 2 and 4 are both
    // under the finger, the result is 4. Index 0 is skipped and doubles as the answer for no
    // match.
    int picked = 0;
    for (std::size_t i = 1; i < items.size(); ++i)
        if (canPick(items[i], p, opacity))
            picked = static_cast<int>(i);
    return picked;
}

void StallFrame::pick()
{
    hideHand();
    setting_penal::TapSound();
    dragging = true;
}

void StallFrame::moveHitPoint(Vec2 p, Vec2 offset, float hitScale)
{
    hitPoint->setScale(hitScale);
    hitPoint->setPosition(p + at(offset));
}

bool StallFrame::hits(const pf::Node* target) const
{
    return heldMeets(hitPoint, target);
}

void StallFrame::sendBack(pf::Node* item, Vec2 to) const { item->runAction(pf::MoveTo::create(kBack, to)); }

void StallFrame::openSlot(pf::Sprite* slot, std::function<void()> paid)
{
    slot_ = slot;
    paid_ = std::move(paid);
}

void StallFrame::startPayment(Vec2 handTo, pf::Sprite* slot, std::function<void()> paid)
{
    // A coin already on its way keeps its pick.
    if (!dragging)
        pickedCoin = 0;
    openSlot(slot, std::move(paid));
    // The hand starts from a randomly chosen coin, but this is only a suggestion: pickCoin accepts
    // whichever coin is under the finger.
    handCoin = pf::Random::intInRange(1, kStallCoins);
    ShowHand(handTo, coins[static_cast<std::size_t>(handCoin)]->getPosition());
}

bool StallFrame::pickCoin(Vec2 p)
{
    // A miss returns before pickedCoin is written, so a failed touch changes neither the pick nor
    // the drag flag.
    const int picked = topPick(coins, p);
    if (picked == 0)
        return false;
    pickedCoin = picked;
    pick();
    return true;
}

void StallFrame::moveCoin(Vec2 p)
{
    // A coin must have been picked before this call, as the index is not checked here. Without an
    // open slot the coin just follows the finger.
    pf::Sprite* coin = coins[static_cast<std::size_t>(pickedCoin)];
    coin->setPosition(p);
    if (!slot_ || !heldMeets(coin, slot_))
        return;
    // The drag ends at contact with the slot, not when the finger lifts, and the coin then snaps
    // to the slot's position to shrink there.
    dragging = false;
    pf::Audio::get().playEffect("Coin_Sound2.mp3", false);
    // In the machine the coin is paid: it is never picked again.
    coin->setOpacity(kServed);
    coin->setPosition(slot_->getPosition());
    coin->runAction(pf::Sequence::create(pf::ScaleTo::create(kCoinShrink, 0.0f), pf::CallFunc::create([this] {
                                             // The count rises when a coin has finished shrinking,
                                             // so the callback comes 0.5 + 0.2 = 0.7 seconds after
                                             // the last coin touches the slot. paid_ is read at
                                             // that moment, so an openSlot call in between
                                             // replaces what runs. Both steps capture this object,
                                             // which must outlive the actions.
                                             if (++coinCount < kStallCoins)
                                                 return;
                                             frontBackground->runAction(pf::Sequence::create(
                                                 pf::DelayTime::create(kPaidDelay), pf::CallFunc::create([this] {
                                                     if (paid_)
                                                         paid_();
                                                 })));
                                         })));
}

void StallFrame::releaseCoin()
{
    // Without this test, a release that belongs to some other drag would send a coin home and
    // clear the flag.
    if (!payingCoin())
        return;
    dragging = false;
    sendBack(coins[static_cast<std::size_t>(pickedCoin)], coinHomes[static_cast<std::size_t>(pickedCoin)]);
}

void StallFrame::ending()
{
    // The flag is set before the panel is called, so repeated calls open the completion popup
    // once.
    if (ended_)
        return;
    ended_ = true;
    panel->fun_OpenCompletepopup();
}

} // namespace kit
