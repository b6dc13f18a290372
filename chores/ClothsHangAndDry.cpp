/*
 * Runs the hanging and drying of the laundry as numbered steps: 1 drags clothes from the basket to
 * the line, 2 plays the clock while the creases fade in, 3 drags the clothes back, and the last
 * one fades into ClothsIron. A touch picks a cloth and carries it until peg() or intoBasket()
 * takes it over. The cloth's tag records where it landed, and once every cloth has the same tag
 * the step moves on. PlayFunc() then starts what the new step needs, and Hintfunc() points at the
 * next move.
 */
#include "chores/ClothsHangAndDry.h"

#include <string>

#include "chores/ClothsIron.h"
#include "game/Navigation.h"
#include "kit/ActivityKit.h"
#include "kit/Hint.h"
#include "kit/HitAreas.h"
#include "kit/LeaveScene.h"
#include "kit/Particle.h"
#include "kit/StepList.h"
#include "kit/setting_penal.h"
#include "platform/Actions.h"
#include "platform/Director.h"
#include "platform/Sprite.h"

namespace {

using pf::Vec2;

constexpr const char* kHangLine = "hang and dry the cloths";
constexpr const char* kTakeDownLine = "put cloths inside the basket";

// Indexed by cloth number, so row 0 is only a filler. A row serves as the drop target, the resting
// place and the base for the peg, so changing it moves all three together.
constexpr Vec2 kHangSpots[ClothsHangAndDry::kClothes + 1] = {
    {0, 0},     {301, 512}, {298, 629}, {467, 457}, {630, 465}, {772, 475}, {919, 474},
    {1089, 464}, {515, 602}, {725, 565}, {931, 564}, {1101, 517},
};

constexpr Vec2 kBasket{1121, 198};
constexpr Vec2 kRaisedBasket{1123, 198};  // cloth 2's pile is centred 2 units further right
constexpr Vec2 kBasketPoint{1127, 276};   // the pointer's press while nothing is carried

struct Cloud {
    Vec2 from, to;
};
// The first cloud drifts from left to right, the second from right to left and lower. Both start
// or end beyond the 1366 wide design, whose middle is at 683, or close to its edge.
constexpr Cloud kClouds[] = {{{152, 732}, {1500, 732}}, {{1263, 664}, {-100, 664}}};
constexpr float kCloudDrift = 40.0f;
constexpr float kCloudBack = 1.0f;

constexpr int kPegZ = 4;
// Layers around the basket, whose back is at 5 and front at 10: a cloth at 7 shows between them,
// as if lying inside. A carried cloth at 11 passes over the front, and a hung one at 4 stays
// behind the whole basket.
constexpr int kClothZ = 7;
constexpr int kCarriedZ = 11;
constexpr int kHungZ = 4;
constexpr int kBasketBackZ = 5;
constexpr int kBasketFrontZ = 10;
constexpr int kClockViewZ = 50;
constexpr int kPileZ = 5;
constexpr int kBackOnLineZ = 4;

constexpr float kOntoLine = 0.2f;
constexpr float kIntoBasket = 0.5f;
constexpr float kHomeSeconds = 0.5f;

// The drying: the clock opens, runs 5 s and closes; the creases come meanwhile.
constexpr float kClockOpens = 0.5f;
constexpr float kClockRuns = 5.0f;
constexpr float kCreaseWait = 0.5f;
constexpr float kCreaseFade = 5.0f;
constexpr float kHourTurn = -120.0f;
// Degrees per second of the hour, minute and second hands.
constexpr float kHandSpeed[3] = {30.0f, 360.0f, 21600.0f};
// The order must match kHandSpeed and the hands array. One second on screen stands for an hour:
// the minute hand turns 360 degrees, a full round, and the hour hand 30, a twelfth of one.
constexpr const char* kHandPictures[3] = {"DryCloths_TimerHour.png", "DryCloths_TimerMinutes.png",
                                          "DryCloths_TimerSeconds.png"};
constexpr float kSkyLift = 20.0f;  // screen units

constexpr float kFade = 0.5f;  // into the ironing

// Clothes 3 and 4 show their mended pictures.
std::string clothPicture(int k)
{
    return kit::numbered("ClothCleaning_Cloth_", static_cast<std::size_t>(k), k == 3 || k == 4 ? "_Fixed.png" : ".png");
}

} // namespace

pf::Scene* ClothsHangAndDry::createScene() { return kit::createScene<ClothsHangAndDry>(); }

ClothsHangAndDry* ClothsHangAndDry::create() { return kit::create<ClothsHangAndDry>(); }

// No range check: k must be 1 to 11.
Vec2 ClothsHangAndDry::hangSpot(int k) { return kHangSpots[k]; }

pf::Sprite* ClothsHangAndDry::add(const char* picture, Vec2 at, int z)
{
    return kit::placeSprite(this, picture, at, z, design);
}

bool ClothsHangAndDry::init()
{
    if (!pf::Layer::init())
        return false;
    // Must come before the first add(), which places its sprite through design.
    design = kit::beginActivity(this, {.screenName = "ClothsHangAndDry"}, kit::kPointersAt90);
    WhichSubLevel = kChainNumber;

    pf::Sprite* sky = add("DryCloths_Bg_1.png", {683, 384}, 0);
    // Replaces the height that add() gave. The lift is added after scaling, so it stays 20 units
    // on every screen: with scaleY 0.5 the sky sits at 192 + 20 = 212.
    sky->setPositionY(384.0f * scaleY + kSkyLift);
    skip.create(this, panel, ClothsIron::kChainNumber, design);
    for (std::size_t i = 0; i < clouds.size(); ++i) {
        const Cloud& c = kClouds[i];
        clouds[i] = add("Parkgame_cloud.png", c.from, 0);
        clouds[i]->setScale(scale);
        // The cloud is hidden for the 1 s trip back to its start, so it is never seen flying
        // backwards. One round takes 41 s.
        clouds[i]->runAction(pf::RepeatForever::create(pf::Sequence::create(
            pf::MoveTo::create(kCloudDrift, design.at(c.to.x, c.to.y)), pf::Hide::create(),
            pf::MoveTo::create(kCloudBack, design.at(c.from.x, c.from.y)), pf::Show::create())));
    }
    add("DryCloths_Bg_2.png", {683, 384}, 0);
    add("DryCloths_Pots.png", {671, 437}, 0);
    add("DryCloths_Stand.png", {701, 430}, 0);

    // Clothes are added from 11 down to 1, the reverse of the order in which pick() tries them, so
    // the cloth added last is the first to answer where several overlap in the basket.
    for (int k = kClothes; k >= 1; --k) {
        clothes[k] = add(clothPicture(k).c_str(), kHangSpots[k], kClothZ);
        // pilePlace() takes the sprite itself, so the cloth has to exist first; the hang spot
        // passed to add() is replaced at once.
        clothes[k]->setPosition(chores::pilePlace(clothes[k], kBasket, design));
        // The crease is a child of its cloth, so it follows every drag without code of its own. It
        // starts at opacity 0 and startDrying() brings it out.
        creases[k] = pf::Sprite::create(kit::numbered("ClothCleaning_Cloth_", static_cast<std::size_t>(k), "_Wrinkle.png"));
        creases[k]->setPosition(chores::middleOf(clothes[k]));
        creases[k]->setOpacity(0);
        clothes[k]->addChild(creases[k]);
        const float h = clothes[k]->getContentSize().height;
        pegs[k] = add("DryCloths_ClothsPin.png", kHangSpots[k], kPegZ);
        pegs[k]->setPositionY(kHangSpots[k].y * scaleY + h / 2);
    }
    // Has to follow the loop, which has just put this cloth on the ordinary pile place.
    clothes[chores::kRaisedCloth]->setPosition(
        chores::raisedPlace(clothes[chores::kRaisedCloth], kRaisedBasket, design));
    basketBack = add("ClothCleaning_Bucket_1.png", kBasket, kBasketBackZ);
    basketFront = add("ClothCleaning_Bucket_2.png", kBasket, kBasketFrontZ);

    // The whole clock hangs on this layer, so scaling the layer from 0 opens and closes everything
    // at once.
    clockView = pf::Layer::create();
    clockView->setScale(0.0f);
    addChild(clockView, kClockViewZ);
    pf::Sprite* backdrop = pf::Sprite::create("loading_LandScape_background.png");
    backdrop->setPosition(design.at(683, 384));
    backdrop->setScale(2.0f);
    clockView->addChild(backdrop);
    const Vec2 face{683.0f * scaleX, 384.0f * scaleY + kSkyLift};
    pf::Sprite* clockFace = kit::placeSprite(clockView, "DryCloths_PopupTimer.png", {683, 384}, 0, design);
    clockFace->setPosition(face);
    for (std::size_t i = 0; i < hands.size(); ++i) {
        hands[i] = kit::placeSprite(clockView, kHandPictures[i], {683, 384}, 0, design);
        hands[i]->setPosition(face);
        // Anchored at the middle of the lower edge, so each hand turns about the centre of the
        // face and not about its own middle.
        hands[i]->setAnchorPoint({0.5f, 0.0f});
    }
    hands[0]->setRotation(kHourTurn);

    frame.setup({.scene = this, .hint = hint, .panel = panel,
                 .playFunc = [this] { PlayFunc(); }, .hintfunc = [this] { Hintfunc(); }});
    frame.say(kHangLine, 0.5f);
    // Set before PlayFunc() is due: step 1 has no case there, so that first call only brings up
    // the hint.
    step = 1;
    frame.playFuncAfter(1.0f);
    kit::listenForTouches(this);
    scheduleUpdate();
    return true;
}

// --- the play-function frame

void ClothsHangAndDry::PlayFunc()
{
    // Only the last step returns early; the others go on to refresh the hint. In step 2 that
    // refresh shows nothing, as Hintfunc() has no pointer for the drying.
    switch (step) {
    case 2: startDrying(); break;
    case 3: frame.say(kTakeDownLine); break;
    case kLastStep:
        // The skip's overlay, once asked for, takes the chain on instead.
        if (!skip.leaving())
            kit::whenUncovered(this, panel, [] { pf::Director::get().replaceScene(ClothsIron::createScene(), kFade); });
        return;
    default: break;
    }
    frame.hintfuncAfter(0.0f);
}

// Clears the old pointers, then chooses by step and by whether a cloth is held. In step 1 the
// arrow marks the held cloth's own spot on the line, or the basket is pressed if the hand is
// empty. In step 3 the pointer shows only while nothing is carried.
void ClothsHangAndDry::Hintfunc()
{
    hint->HideAllHints();
    if (step == 1) {
        if (dragging)
            hint->ShowArrowHint(0.0f, design.at(kHangSpots[pickedCloth].x, kHangSpots[pickedCloth].y));
        else
            hint->pressHint(0.0f, design.at(kBasketPoint.x, kBasketPoint.y));
        return;
    }
    if (step != 3 || dragging)
        return;
    // Takes the lowest numbered cloth still on the line; once all are in the basket, the hints
    // stay hidden.
    for (int k = 1; k <= kClothes; ++k) {
        if (clothes[k]->getTag() != kInBasket) {
            hint->OneWayHint(0.0f, clothes[k]->getPosition(), basketFront->getPosition());
            return;
        }
    }
}

// Starts clock, hands and creases together. The hands repeat without end, so the clock's sequence
// has to stop them when it has closed, along with the ticking. It is the creases and not the clock
// that move the step on.
void ClothsHangAndDry::startDrying()
{
    clockView->runAction(pf::Sequence::create(pf::ScaleTo::create(kClockOpens, 1.0f), pf::DelayTime::create(kClockRuns),
                                              pf::ScaleTo::create(kClockOpens, 0.0f), pf::CallFunc::create([this] {
                                                  for (pf::Sprite* hand : hands)
                                                      hand->stopAllActions();
                                                  panel->stopAllSound();
                                              })));
    panel->PlaySound("Time clock.mp3", true);
    for (std::size_t i = 0; i < hands.size(); ++i)
        hands[i]->runAction(pf::RepeatForever::create(pf::RotateBy::create(1.0, kHandSpeed[i])));
    for (int k = 1; k <= kClothes; ++k)
        creases[k]->runAction(pf::Sequence::create(pf::DelayTime::create(kCreaseWait), pf::FadeTo::create(kCreaseFade, 255),
                                                   pf::CallFunc::create([this] {
                                                       // Eleven creases end in one frame: the first moves the step on.
                                                       if (step != 2)
                                                           return;
                                                       step = 3;
                                                       PlayFunc();
                                                   })));
}

// --- touches

void ClothsHangAndDry::onKeyReleased(int, pf::Event*) {}

bool ClothsHangAndDry::allTagged(int tag) const
{
    for (int k = 1; k <= kClothes; ++k)
        if (clothes[k]->getTag() != tag)
            return false;
    return true;
}

void ClothsHangAndDry::onTouchesBegan(const pf::Touches& touches, pf::Event*)
{
    if (kit::exitGuard())
        return;
    const Vec2 point = kit::touchPoint(this, touches);
    skip.tapped(point);
    if (step == 1)
        pick(point, kPegged);
    else if (step == 3)
        pick(point, kInBasket);
}

// Takes the first cloth under the point that is idle and not yet where this step wants it;
// notTagged is the tag of the finished ones. The idle test matters for homePosition: a cloth
// caught in mid-glide would save a halfway point as its home.
void ClothsHangAndDry::pick(Vec2 point, int notTagged)
{
    for (int k = 1; k <= kClothes; ++k) {
        pf::Sprite* cloth = clothes[k];
        if (!cloth->getBoundingBox().contains(point) || !kit::StepListCore::isIdle(cloth) || cloth->getTag() == notTagged)
            continue;
        dragging = true;
        pickedCloth = k;
        panel->PlaySound("tap.mp3");
        homePosition = cloth->getPosition();
        cloth->setLocalZOrder(kCarriedZ);
        Hintfunc();
        return;
    }
}

// Hands the cloth over from the finger to an action. dragging and the tag must change before
// Hintfunc() and allTagged() read them. After the last cloth the step becomes 2, and the basket
// pointer that Hintfunc() has just shown is hidden again.
void ClothsHangAndDry::peg()
{
    pf::Sprite* cloth = clothes[pickedCloth];
    panel->PlaySound("cloth-on-wire.mp3");
    dragging = false;
    cloth->runAction(pf::MoveTo::create(kOntoLine, design.at(kHangSpots[pickedCloth].x, kHangSpots[pickedCloth].y)));
    cloth->setLocalZOrder(kHungZ);
    cloth->setTag(kPegged);
    Hintfunc();
    if (!allTagged(kPegged))
        return;
    step = 2;
    frame.playFuncAfter(0.0f);
    hint->HideAllHints();
}

// The counterpart of peg() for step 3. The tag is set before Hintfunc(), so the pointer moves on
// to the next cloth while this one is still gliding.
void ClothsHangAndDry::intoBasket()
{
    pf::Sprite* cloth = clothes[pickedCloth];
    dragging = false;
    cloth->runAction(pf::MoveTo::create(kIntoBasket, chores::pilePlace(cloth, kBasket, design)));
    cloth->setLocalZOrder(kPileZ);
    cloth->setTag(kInBasket);
    Hintfunc();
    if (!allTagged(kInBasket))
        return;
    step = kLastStep;
    // From here the scene moves on by itself.
    skip.retire();
    frame.playFuncAfter(0.0f);
    hint->HideAllHints();
}

void ClothsHangAndDry::onTouchesMoved(const pf::Touches& touches, pf::Event*)
{
    if (kit::exitGuard() || !dragging)
        return;
    const Vec2 point = kit::touchPoint(this, touches);
    pf::Sprite* cloth = clothes[pickedCloth];
    // The cloth is centred on the finger before the test, so the target is checked against its new
    // place. When peg() or intoBasket() takes it, dragging turns false and the rest of the same
    // stroke is ignored.
    cloth->setPosition(point);
    if (step == 1 && kit::heldCovers(cloth, design.at(kHangSpots[pickedCloth].x, kHangSpots[pickedCloth].y)))
        peg();
    else if (step == 3 && kit::heldCovers(cloth, basketFront->getPosition()))
        intoBasket();
}

void ClothsHangAndDry::onTouchesEnded(const pf::Touches&, pf::Event*)
{
    if (kit::exitGuard())
        return;
    // Still true only if the cloth was let go short of its target, since a successful drop has
    // already cleared the flag.
    const bool carried = dragging;
    dragging = false;
    if (!carried || (step != 1 && step != 3))
        return;
    pf::Sprite* cloth = clothes[pickedCloth];
    // The layer is lowered only on arrival, so the cloth glides home in front of the others. Cloth
    // and layer are captured by value, because pickedCloth may change before then.
    const int z = step == 1 ? kPileZ : kBackOnLineZ;
    cloth->runAction(pf::Sequence::create(pf::MoveTo::create(kHomeSeconds, homePosition),
                                          pf::CallFunc::create([cloth, z] { cloth->setLocalZOrder(z); })));
    // Waits as long as the glide, because in step 3 the pointer starts from the cloth's current
    // position.
    frame.hintfuncAfter(kHomeSeconds);
}
