/*
 * Runs a candy stall from pouring sugar to taking payment, with the order held in `step`:
 * PourSugar, then Spin and HandOut for one stick after the other, then Pay. Touches drag the
 * current tool, and a hit point carried along with it is tested against fixed target points; a hit
 * clears the drag flag and starts an action sequence whose last callback moves `step` on. A
 * stick's opacity doubles as its state: 255 is fresh, 254 is filled. The shared stall frame holds
 * the drag flag, the coins and the ending.
 */
#include "park/FoodStall_CottonCandy.h"

#include "kit/ActivityKit.h"
#include "kit/Hint.h"
#include "kit/HitAreas.h"
#include "kit/Particle.h"
#include "kit/Still.h"
#include "kit/setting_penal.h"
#include "platform/Actions.h"
#include "platform/Audio.h"
#include "platform/Sprite.h"

namespace {

using pf::Vec2;

constexpr Vec2 kPacketHome{1293, 466};
// Used twice: the bowl's hit point starts here, and the packet slides here to pour.
constexpr Vec2 kPouringAt{959, 458};
constexpr Vec2 kBowlPointLater{838, 428};
constexpr Vec2 kBabyAt{299, 312};
constexpr Vec2 kMotherAt{139, 400};
constexpr Vec2 kServedAtMother{133, 456};
constexpr Vec2 kServedAtBaby{311, 250};
constexpr Vec2 kStickHomes[] = {{568, 395}, {607, 396}};
// Offsets within the stick, with y negative, so the candy hangs at the lower end until spun()
// turns the stick by 180 degrees.
constexpr Vec2 kCandyAt[] = {{11, -35}, {15, -27}};
constexpr std::array<Vec2, kit::kStallCoins> kCoinHomes = {{{1303, 341}, {1301, 260}, {1300, 184}}};
constexpr Vec2 kCoinSlot{1020, 337};
// Over the bowl: x 836 and y 444 scaled, then 50 units up unscaled.
constexpr Vec2 kOverBowl{836, 444};
constexpr float kOverBowlRaise = 50.0f;

constexpr float kPacketTilt = -40.0f;
// The packet is tested 80 units to the left of the finger, the side it pours from.
constexpr Vec2 kPacketHit{-80, 0};
constexpr float kStickHitAbove = 20.0f;
constexpr float kHitScale = 0.3f;

} // namespace

pf::Scene* FoodStall_CottonCandy::createScene() { return kit::createScene<FoodStall_CottonCandy>(); }

// With a vertical factor of 0.5, y is 444 * 0.5 + 50 = 272. Both spun() and a failed hand-out use
// this point, so a filled stick returns to where it was placed.
Vec2 FoodStall_CottonCandy::overBowl() const { return at(kOverBowl) + Vec2(0, kOverBowlRaise); }

bool FoodStall_CottonCandy::init()
{
    if (!pf::Layer::init())
        return false;
    design = stall.begin(this, "FoodStallCottonCandy");

    stall.addBackgrounds(scaleX);
    stall.addBaby(kBabyAt);
    stall.addMother(kMotherAt);
    stall.addScaled("FS_CandyStall.png", {754, 419});
    // Sticks count from 1 because topPick returns 0 for no hit; the position tables count from 0,
    // hence i - 1.
    for (int i = 1; i <= kSticks; ++i) {
        stickHomes[i] = at(kStickHomes[i - 1]);
        sticks[i] = stall.add("FS_CandyStall_CandyStick.png", kStickHomes[i - 1], scale, scale, 0);
        candies[i] = pf::Sprite::create("FS_CandyStall_Candy.png");
        candies[i]->setScale(scale);
        candies[i]->setPosition(at(kCandyAt[i - 1]));
        candies[i]->setOpacity(0);
        sticks[i]->addChild(candies[i]);
    }
    bowl = stall.addScaled("FS_CandyStall_Bowl.png", {836, 386}, 4);
    stall.addScaled("FoodStall_CoinPanel.png", {1296, 346}, 4);
    packet = stall.addScaled("FS_CandyStall_Packet.png", kPacketHome, 4);
    packet->setRotation(kPacketTilt);
    packetSugar = stall.addChildAt(packet, "FS_CandySugar_2.png", {-13, 109});
    // Offsets the packet's tilt of -40, so the sugar stands upright while the packet pours.
    packetSugar->setRotation(40.0f);
    bowlPoint = stall.addPoint(kPouringAt, kHitScale);
    stall.addCoins(kCoinHomes);
    motherPoint = stall.addPoint({141, 424}, kHitScale);
    babyPoint = stall.addPoint({309, 258}, kHitScale);
    coinSlot = stall.addPoint(kCoinSlot, kHitScale);
    stall.addPointers();

    kit::declareHitArea(bowlPoint, "bowl");
    kit::declareHitArea(motherPoint, "mother");
    kit::declareHitArea(babyPoint, "baby");
    kit::declareHitArea(coinSlot, "coin slot");

    ShowHand(bowlPoint->getPosition(), packet->getPosition());
    step = PourSugar;
    kit::listenForTouches(this);
    return true;
}

void FoodStall_CottonCandy::onKeyReleased(int, pf::Event*) {}

// ShowNextTool reads `step` when the wait ends, so callers set the new step first.
void FoodStall_CottonCandy::nextLater(float seconds)
{
    runAction(pf::Sequence::create(pf::DelayTime::create(seconds), pf::CallFunc::create([this] { ShowNextTool(); })));
}

// Handles only Spin after the pour and Pay; the hand for the other changes of step is shown by
// spun() and served().
void FoodStall_CottonCandy::ShowNextTool(float)
{
    if (step == Spin) {
        // Sugar was poured from the side; sticks have to reach the bowl itself, so the target
        // moves from x 959 to 838.
        bowlPoint->setPosition(at(kBowlPointLater));
        ShowHand(bowl->getPosition(), sticks[1]->getPosition());
    } else if (step == Pay) {
        stall.startPayment(coinSlot->getPosition(), coinSlot, [this] { stall.ending(); });
    }
}

void FoodStall_CottonCandy::onTouchesBegan(const pf::Touches& touches, pf::Event*)
{
    if (kit::exitGuard())
        return;
    const Vec2 p = kit::touchPoint(this, touches);
    switch (step) {
    case PourSugar:
        if (!kit::StallFrame::canPick(packet, p))
            return;
        // A release or a pour turns the packet upright, so a new pick has to tilt it again.
        packet->setRotation(kPacketTilt);
        stall.pick();
        return;
    case Spin:
    case HandOut: {
        // A fresh stick to spin, or the filled one to hand out; a stick in
        // the bowl still spinning leaves the other one alone.
        const std::uint8_t wanted = step == Spin ? 255 : 254;
        for (int i = 1; i <= kSticks; ++i)
            if (!kit::StallFrame::isStill(sticks[i]))
                return;
        const int picked = kit::StallFrame::topPick(sticks, p, wanted);
        if (picked == 0)
            return;
        pickedStick = picked;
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

void FoodStall_CottonCandy::onTouchesMoved(const pf::Touches& touches, pf::Event*)
{
    if (!stall.dragging)
        return;
    const Vec2 p = kit::touchPoint(this, touches);
    switch (step) {
    case PourSugar:
        packet->setPosition(p);
        stall.moveHitPoint(p, kPacketHit, kHitScale);
        if (stall.hits(bowlPoint))
            pour();
        return;
    case Spin:
        sticks[pickedStick]->setPosition(p);
        stall.moveHitPoint(p, {0, kStickHitAbove}, kHitScale);
        if (stall.hits(bowlPoint))
            spun(pickedStick);
        return;
    case HandOut:
        sticks[pickedStick]->setPosition(p);
        stall.moveHitPoint(p, {0, kStickHitAbove}, kHitScale);
        if (stall.hits(motherPoint) || stall.hits(babyPoint)) {
            // The mother is tested first, so a stick touching both targets goes to her.
            const bool atMother = stall.hits(motherPoint);
            stall.dragging = false;
            // Copied because pickedStick may name another stick by the time the callback runs.
            const int stick = pickedStick;
            // `step` stays HandOut until served() runs, 0.5 + 0.5 = 1 second after the hit.
            sticks[stick]->runAction(pf::Sequence::create(
                pf::FadeTo::create(0.5, kit::kServed), pf::MoveTo::create(0.5, at(atMother ? kServedAtMother : kServedAtBaby)),
                pf::CallFunc::create([this, stick] { served(stick); })));
        }
        return;
    case Pay:
        stall.moveCoin(p);
        return;
    default:
        return;
    }
}

void FoodStall_CottonCandy::pour()
{
    // Cleared first, so further moves of the same finger cannot start a second pour and lifting it
    // does not send the packet home midway.
    stall.dragging = false;
    const auto pouring = [this] {
        pf::Audio::get().playEffect("pick_up_popcorn.mp3", false);
        pf::Audio::get().playEffect("pour_popcorn.mp3", false);
        pf::Animation sugar;
        sugar.frames = {"FS_CandySugar_1.png", "FS_CandySugar_2.png", "FS_CandySugar_3.png"};
        sugar.delayPerFrame = 0.3f;
        // Lasts 0.1 + 3 * 0.3 = 1 second, which matches the packet's wait of 0.5 and its 0.5 turn
        // upright: the sugar hides just as the packet stands straight.
        packetSugar->runAction(pf::Sequence::create(pf::DelayTime::create(0.1), pf::Show::create(),
                                                    pf::Animate::create(sugar), pf::Hide::create()));
    };
    packet->runAction(pf::Sequence::create(pf::FadeTo::create(0.1, 254), pf::MoveTo::create(0.5, at(kPouringAt)),
                                           pf::CallFunc::create(pouring), pf::DelayTime::create(0.5),
                                           pf::RotateTo::create(0.5, 0.0f), pf::MoveTo::create(0.5, at(kPacketHome)),
                                           pf::CallFunc::create([this] {
                                               // Changes only once the packet is home, about 2.1
                                               // seconds after the hit, so no stick can be picked
                                               // during the pour.
                                               step = Spin;
                                               nextLater(0.1f);
                                           })));
}

void FoodStall_CottonCandy::spun(int stick)
{
    stall.dragging = false;
    pf::Sprite* candy = candies[stick];
    // The fade to 254 marks the stick as filled, the value a HandOut pick asks for. `step` stays
    // Spin for the whole second of fade and turn, and the stick's running action blocks picks
    // meanwhile.
    sticks[stick]->runAction(pf::Sequence::create(
        pf::FadeTo::create(0.5, 254), pf::Place::create(overBowl()),
        // The candy only fills in to the eye: the stick may be handed out while it does.
        pf::CallFunc::create([candy] { kit::catchTheEye(candy, pf::FadeTo::create(1.0, 255)); }),
        pf::RotateTo::create(0.5, 180.0f), pf::CallFunc::create([this, stick] {
            step = HandOut;
            ShowHand(at(kBabyAt), sticks[stick]->getPosition());
        })));
}

void FoodStall_CottonCandy::served(int stick)
{
    ++servedCount;
    // With two sticks, the first serving leads back to Spin and the second to Pay.
    if (servedCount >= kSticks) {
        step = Pay;
        stall.openSlot(coinSlot, [this] { stall.ending(); });
        stall.hideHand();
        nextLater(0.3f);
        return;
    }
    const int other = stick == 1 ? 2 : 1;
    // The other stick is fresh as a rule; should it be filled already, it
    // is handed out next rather than left where nothing can pick it.
    if (sticks[other]->getOpacity() == 254) {
        step = HandOut;
        ShowHand(at(kBabyAt), sticks[other]->getPosition());
        return;
    }
    step = Spin;
    ShowHand(bowl->getPosition(), sticks[other]->getPosition());
}

void FoodStall_CottonCandy::onTouchesEnded(const pf::Touches&, pf::Event*)
{
    // A hit has already cleared the flag, so lifting the finger afterwards leaves the running
    // sequence alone.
    if (!stall.dragging)
        return;
    switch (step) {
    case PourSugar:
        stall.dragging = false;
        packet->runAction(pf::Sequence::create(pf::RotateTo::create(0.5, 0.0f), pf::MoveTo::create(0.5, at(kPacketHome))));
        return;
    case Spin:
        stall.dragging = false;
        stall.sendBack(sticks[pickedStick], stickHomes[pickedStick]);
        return;
    case HandOut:
        stall.dragging = false;
        // A filled stick goes back above the bowl, not to its first home, and keeps opacity 254,
        // so it can be handed out again.
        stall.sendBack(sticks[pickedStick], overBowl());
        return;
    case Pay:
        stall.releaseCoin();
        return;
    default:
        return;
    }
}
