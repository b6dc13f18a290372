/*
 * Runs an ice-cream stall by touch: a cone of one flavour goes to one customer, a popsicle to the
 * other, and then coins are paid. init() draws the wishes, builds the scene and starts at
 * HoldCone; from then on step decides what a touch means. The began handler tests what may be
 * picked, the moved handler drags it and looks for a hit, and the ended handler sends a missed
 * item back. After init(), step moves on inside callbacks at the end of an animation, and the next
 * pointer follows a moment later through later().
 */
#include "park/FoodStall_IceCream.h"

#include <cstdio>
#include <string>

#include "kit/ActivityKit.h"
#include "kit/AssetNames.h"
#include "kit/Hint.h"
#include "kit/HitAreas.h"
#include "kit/Particle.h"
#include "kit/setting_penal.h"
#include "platform/Actions.h"
#include "platform/Random.h"
#include "platform/Sprite.h"

namespace {

using pf::Vec2;

constexpr Vec2 kBabyAt{287, 275};
constexpr Vec2 kMotherAt{108, 383};
// Indexed by Customer, whose values start at 1, so entry 0 is filler; kServingAt has the same
// shape. The popsicle, cream, nozzle, button and spot tables start at 0 and are read with an index
// minus one.
constexpr Vec2 kBubbleAt[] = {{0, 0}, {232, 658}, {313, 485}};
constexpr Vec2 kServingAt[] = {{0, 0}, {109, 435}, {290, 270}};
constexpr Vec2 kPopsicleAt[] = {{725, 310}, {780, 312}, {840, 312}, {895, 314}, {951, 319}, {1000, 318}};
constexpr float kConeColumns[] = {470, 520};
constexpr float kConeRows[] = {475, 490, 505, 520, 535};
constexpr Vec2 kHeldConeStart{499, 511};
constexpr Vec2 kCreamAt[] = {{808, 534}, {887, 535}, {967, 534}};
constexpr Vec2 kNozzleAt[] = {{812, 455}, {883, 451}, {962, 450}};
constexpr Vec2 kButtonAt[] = {{804, 574}, {885, 574}, {965, 574}};
constexpr Vec2 kSpotAt[] = {{806, 460}, {881, 460}, {961, 460}};
constexpr std::array<Vec2, kit::kStallCoins> kCoinHomes = {{{1307, 429}, {1307, 353}, {1307, 281}}};
constexpr Vec2 kCoinSlot{1117, 414};
constexpr Vec2 kParked{2000, 2000};

constexpr float kHitScale = 0.3f;
constexpr float kThoughtScale = 0.8f;
constexpr float kThoughtRaise = 5.0f;

// Casts for kit::numbered(), so n must not be negative: -1 would become a huge number in the asset
// name.
std::string numbered(const char* stem, int n) { return kit::numbered(stem, static_cast<std::size_t>(n)); }

} // namespace

pf::Scene* FoodStall_IceCream::createScene() { return kit::createScene<FoodStall_IceCream>(); }

// Where the held cone rests under the wished flavour's nozzle; flavour must be 1 to 3. Flavour 2
// reads kSpotAt[1], which is {881, 460}. The cone flies here after a hit on the nozzle and comes
// back here when a hand-over misses.
Vec2 FoodStall_IceCream::spot() const { return at(kSpotAt[flavour - 1]); }

bool FoodStall_IceCream::init()
{
    if (!pf::Layer::init())
        return false;
    // Both draws come before the scene is built, because the nozzle loop compares f with flavour
    // and the closing lines choose a bubble by coneWisher. Nothing below changes coneWisher, so
    // popsicleWisher() keeps naming the other customer.
    coneWisher = pf::Random::intInRange(Mother, Baby);
    flavour = pf::Random::intInRange(1, kFlavours);
    design = stall.begin(this, "FoodStallIceCream");

    stall.addBackgrounds(scaleX);
    stall.addBaby(kBabyAt);
    stall.addMother(kMotherAt);
    for (int who : {Mother, Baby}) {
        bubbles[who] = stall.add("FS_Icecream_thinkingpopup.png", kBubbleAt[who], scale, scale, 0);
        bubbles[who]->setOpacity(0);
        // Only a first texture. The cone wisher's is replaced at the end of init() and the other
        // customer's in ShowNextTool(), each before its fade-in starts.
        thoughts[who] = pf::Sprite::create("FS_Icecream_Popsicle_5.png");
        thoughts[who]->setScale(kThoughtScale * scale);
        // Half the bubble's own size centres the thought, which becomes the bubble's child below.
        const pf::Size size = bubbles[who]->getContentSize();
        thoughts[who]->setPosition(size.width / 2, size.height / 2 + kThoughtRaise * scaleY);
        thoughts[who]->setOpacity(0);
        bubbles[who]->addChild(thoughts[who]);
    }
    stall.add("FS_IcecreamStall.png", {776, 402}, scale, scale, 0);
    for (int i = 1; i <= kPopsicles; ++i) {
        popsicles[i] = stall.add(numbered("FS_Icecream_Popsicle_", i).c_str(), kPopsicleAt[i - 1], scale, scale, 0);
        // Read back from the placed sprite, so a release can return the popsicle without
        // converting the table value through at() again.
        popsicleHomes[i] = popsicles[i]->getPosition();
    }
    for (int i = 1; i <= kStackCones; ++i) {
        // Fills one column of five before the next. Cone 7 gives (7 - 1) / 5 = 1 and (7 - 1) % 5 =
        // 1, so it stands at {520, 490}. Ten cones use up both tables, so a larger kStackCones
        // needs another column.
        const Vec2 place{kConeColumns[(i - 1) / 5], kConeRows[(i - 1) % 5]};
        stackCones[i] = stall.add("FS_Icecream_Cone.png", place, scale, scale, 0);
        stackCones[i]->setRotation(180.0f);
    }
    heldCone = stall.addScaled("FS_Icecream_Cone.png", kHeldConeStart, 4);
    heldCone->setVisible(false);
    // A child of the held cone, so it travels to the customer with it. It stays hidden until
    // pressButton() has set the flavour's texture.
    scoop = stall.addChildAt(heldCone, "FS_Icecream_1.png", {26, 104});
    scoop->setVisible(false);
    for (int f = 1; f <= kFlavours; ++f) {
        creams[f] = stall.add(numbered("FS_Icecream_cream_", f).c_str(), kCreamAt[f - 1], scale, scale, 0);
        nozzlePoints[f] = stall.add("dot.png", kParked, 0.4f * scale, 0.4f * scale, 0);
        buttons[f] = stall.add("FS_cream_Machine_Off.png", kParked, scale, scale, 0);
        nozzlePoints[f]->setPosition(at(kNozzleAt[f - 1]));
        nozzlePoints[f]->setVisible(false);
        nozzlePoints[f]->setOpacity(f == flavour ? 255 : 0);
        buttons[f]->setPosition(at(kButtonAt[f - 1]));
        // 254 looks the same as 255 but marks the button as not live, since onTouchesBegan() asks
        // for exactly 255. The button goes live once the cone is under the nozzle.
        buttons[f]->setOpacity(254);
        kit::declareHitArea(nozzlePoints[f], "nozzle");
    }
    stall.addScaled("FS_IcecreamPanel.png", {1300, 360}, 4);
    stall.addCoins(kCoinHomes);
    coneTick = stall.add("FS_Icecream_RightSign.png", {1297, 558}, scale, scale, 6);
    coneTick->setVisible(false);
    popsicleTick = stall.add("FS_Icecream_RightSign.png", {1298, 180}, scale, scale, 6);
    popsicleTick->setVisible(false);
    for (int who : {Mother, Baby})
        servingPoints[who] = stall.addPoint(kServingAt[who], kHitScale);
    coinSlot = stall.addPoint(kCoinSlot, kHitScale);
    stall.addPointers();
    kit::declareHitArea(servingPoints[Mother], "mother");
    kit::declareHitArea(servingPoints[Baby], "baby");
    kit::declareHitArea(coinSlot, "coin slot");

    // The wish.
    thoughts[coneWisher]->setRotation(-50.0f);
    thoughts[coneWisher]->setTexture(numbered("FS_ThinkingCone_", flavour));
    bubbles[coneWisher]->runAction(pf::FadeIn::create(0.3));
    thoughts[coneWisher]->runAction(pf::FadeIn::create(0.3));

    // Set before touches are listened for, so the first touch already finds a valid step.
    step = HoldCone;
    ShowHand(spot(), at(kHeldConeStart));
    kit::listenForTouches(this);
    return true;
}

void FoodStall_IceCream::onKeyReleased(int, pf::Event*) {}

// Runs on the layer and not on a sprite, so stopping a sprite's actions does not cancel the call.
// fn gets 0.0f because the methods passed here ignore their time argument.
void FoodStall_IceCream::later(float seconds, void (FoodStall_IceCream::*fn)(float))
{
    runAction(pf::Sequence::create(pf::DelayTime::create(seconds), pf::CallFunc::create([this, fn] { (this->*fn)(0.0f); })));
}

void FoodStall_IceCream::ShowArrow(float)
{
    if (step == PressButton)
        stall.bobArrow(0, buttons[flavour]->getPosition());
}

// Sets up the steps that are entered through later(). HoldCone and PressButton fall to the
// default, as init() and ShowArrow() do the pointing for them.
void FoodStall_IceCream::ShowNextTool(float)
{
    switch (step) {
    case HandCone:
        // The flight to the nozzle left the cone at 254; full opacity marks it as live again for
        // the hand-over.
        heldCone->setOpacity(255);
        ShowHand(servingPoints[coneWisher]->getPosition(), heldCone->getPosition());
        return;
    case HandPopsicle: {
        // Until this line popsicleWish is 0 while a picked index is at least 1, so a popsicle
        // dragged in the 0.2 s before the wish is drawn matches nothing.
        popsicleWish = pf::Random::intInRange(1, kPopsicles);
        const int who = popsicleWisher();
        thoughts[who]->setTexture(numbered("FS_Icecream_Popsicle_", popsicleWish));
        thoughts[who]->runAction(pf::FadeIn::create(0.2));
        // The hand waits until the bubble has faded in. who is captured by value because the
        // callback runs after this function has returned.
        bubbles[who]->runAction(pf::Sequence::create(pf::FadeIn::create(0.2), pf::CallFunc::create([this, who] {
                                                         ShowHand(servingPoints[who]->getPosition(),
                                                                  popsicles[popsicleWish]->getPosition());
                                                     })));
        return;
    }
    case Pay:
        stall.startPayment(coinSlot->getPosition(), coinSlot, [this] { stall.ending(); });
        return;
    default:
        return;
    }
}

void FoodStall_IceCream::onTouchesBegan(const pf::Touches& touches, pf::Event*)
{
    if (kit::exitGuard())
        return;
    const Vec2 p = kit::touchPoint(this, touches);
    switch (step) {
    case HoldCone: {
        // One held cone: a cone on its way under the nozzle is not taken again.
        if (heldCone->getOpacity() != 255 || !kit::StallFrame::isStill(heldCone))
            return;
        // Any cone of the pile will do, and none is taken from it: the single held cone appears
        // under the finger instead.
        bool any = false;
        for (int i = 1; i <= kStackCones; ++i)
            any = any || kit::StallFrame::canPick(stackCones[i], p);
        if (!any)
            return;
        stall.pick();
        heldCone->setPosition(p);
        heldCone->setVisible(true);
        return;
    }
    case PressButton:
        if (buttons[flavour]->getBoundingBox().contains(p) && buttons[flavour]->getOpacity() == 255)
            pressButton();
        return;
    case HandCone:
        if (kit::StallFrame::canPick(heldCone, p))
            stall.pick();
        return;
    case HandPopsicle: {
        // Popsicles are numbered from 1, so 0 can stand for no hit. The index is kept for the
        // moved and ended handlers.
        const int picked = kit::StallFrame::topPick(popsicles, p);
        if (picked == 0)
            return;
        pickedPopsicle = picked;
        stall.pick();
        return;
    }
    case Pay:
        stall.pickCoin(p);
        return;
    default:
        return;
    }
}

void FoodStall_IceCream::pressButton()
{
    stall.hideAllArrows();
    // Closed at once, because step stays PressButton for another 0.6 s and a second tap in that
    // time would start the pouring again.
    buttons[flavour]->setOpacity(254);
    buttons[flavour]->setTexture("FS_cream_Machine_On.png");
    setting_penal::TapSound();
    creams[flavour]->setVisible(true);
    creams[flavour]->runAction(pf::Sequence::create(pf::MoveBy::create(0.5, at({0, -10})), pf::FadeOut::create(0.1)));
    scoop->setTexture(numbered("FS_Icecream_", flavour));
    // The 0.6 s match the cream's 0.5 s slide plus its 0.1 s fade, so the scoop shows up as the
    // cream is gone. The texture is set before that, while the scoop is still hidden.
    scoop->runAction(pf::Sequence::create(pf::DelayTime::create(0.6), pf::Show::create(), pf::CallFunc::create([this] {
                                              step = HandCone;
                                              later(0.2f, &FoodStall_IceCream::ShowNextTool);
                                          })));
}

void FoodStall_IceCream::onTouchesMoved(const pf::Touches& touches, pf::Event*)
{
    if (!stall.dragging)
        return;
    const Vec2 p = kit::touchPoint(this, touches);
    switch (step) {
    case HoldCone:
        heldCone->setPosition(p);
        stall.moveHitPoint(p, {0, 0}, kHitScale);
        if (!stall.hits(nozzlePoints[flavour]))
            return;
        // step is still HoldCone during the flight below. Without clearing the flag, lifting the
        // finger would reach that case in onTouchesEnded() and send the cone back to its start.
        stall.dragging = false;
        // The fade and the move take 0.5 s each, so the button goes live 1 s after the hit and the
        // arrow is asked for 0.3 s later. The cone ends at 254 and stays so until ShowNextTool()
        // restores it.
        heldCone->runAction(pf::Sequence::create(pf::FadeTo::create(0.5, 254), pf::MoveTo::create(0.5, spot()),
                                                 pf::CallFunc::create([this] {
                                                     buttons[flavour]->setOpacity(255);
                                                     step = PressButton;
                                                     later(0.3f, &FoodStall_IceCream::ShowArrow);
                                                 })));
        return;
    case HandCone:
        heldCone->setPosition(p);
        stall.moveHitPoint(p, {0, 0}, kHitScale);
        // Only the customer who wished the cone counts; over the other one the drag simply goes
        // on.
        if (!stall.hits(servingPoints[coneWisher]))
            return;
        stall.dragging = false;
        heldCone->runAction(pf::Sequence::create(
            pf::FadeTo::create(0.5, 254), pf::MoveTo::create(0.5, servingPoints[coneWisher]->getPosition()),
            pf::CallFunc::create([this] {
                bubbles[coneWisher]->setVisible(false);
                coneTick->setVisible(true);
                step = HandPopsicle;
                later(0.2f, &FoodStall_IceCream::ShowNextTool);
            })));
        return;
    case HandPopsicle: {
        pf::Sprite* popsicle = popsicles[pickedPopsicle];
        popsicle->setPosition(p);
        stall.hitPoint->setPosition(p);
        // Only the wished popsicle is taken; another one stays under the finger.
        if (pickedPopsicle != popsicleWish || !stall.hits(servingPoints[popsicleWisher()]))
            return;
        stall.dragging = false;
        popsicle->runAction(pf::Sequence::create(
            pf::FadeTo::create(0.5, 254), pf::MoveTo::create(0.5, servingPoints[popsicleWisher()]->getPosition()),
            pf::CallFunc::create([this] {
                bubbles[popsicleWisher()]->setVisible(false);
                popsicleTick->setVisible(true);
                step = Pay;
                stall.openSlot(coinSlot, [this] { stall.ending(); });
                stall.hideHand();
                later(0.2f, &FoodStall_IceCream::ShowNextTool);
            })));
        return;
    }
    case Pay:
        stall.moveCoin(p);
        return;
    default:
        return;
    }
}

void FoodStall_IceCream::onTouchesEnded(const pf::Touches&, pf::Event*)
{
    // After a hit the flag is already cleared, so what follows handles items let go before
    // reaching their goal.
    if (!stall.dragging)
        return;
    switch (step) {
    case HoldCone:
        stall.dragging = false;
        stall.sendBack(heldCone, at(kHeldConeStart));
        return;
    case HandCone:
        stall.dragging = false;
        stall.sendBack(heldCone, spot());
        return;
    case HandPopsicle:
        stall.dragging = false;
        stall.sendBack(popsicles[pickedPopsicle], popsicleHomes[pickedPopsicle]);
        return;
    case Pay:
        stall.releaseCoin();
        return;
    default:
        return;
    }
}
