/*
 * Plays a popcorn stall in five steps: corn is poured into the machine, a spoon scoops popcorn,
 * two bowls are filled, coins are paid, and the bowls go to the mother and the baby. step picks
 * the branch in each touch handler, and a hit leads to pour(), fill() or serve(), or is handled in
 * place for the scoop. Callbacks at the end of the animations and of the payment move step on.
 * Opacity doubles as state: 255 means live, while 254 or 0 marks a sprite or target as used up.
 */
#include "park/FoodStall_Popcorn.h"

#include "kit/ActivityKit.h"
#include "kit/Hint.h"
#include "kit/HitAreas.h"
#include "kit/Particle.h"
#include "kit/setting_penal.h"
#include "platform/Actions.h"
#include "platform/Audio.h"
#include "platform/Sprite.h"

namespace {

using pf::Vec2;

constexpr Vec2 kPacketHome{1293, 466};
constexpr Vec2 kPouringAt{1170, 506};
// Places for one and the same target sprite: machinePoint starts here for pouring and is moved to
// kScoopPoint when the popping ends.
constexpr Vec2 kMachinePoint{1097, 517};
constexpr Vec2 kScoopPoint{845, 480};
constexpr Vec2 kSpoonStart{697, 467};
constexpr Vec2 kSpoonHome{698, 470};
constexpr Vec2 kBigBowlHome{582, 447};
constexpr Vec2 kSmallBowlHome{649, 438};
constexpr Vec2 kBigBowlServed{139, 442};
constexpr Vec2 kSmallBowlServed{309, 274};
constexpr Vec2 kMotherAt{139, 400};
constexpr Vec2 kCoinMachine{916, 349};
constexpr std::array<Vec2, kit::kStallCoins> kCoinHomes = {{{1303, 341}, {1301, 260}, {1300, 184}}};

constexpr float kPacketTilt = -40.0f;
constexpr float kSpoonTilt = -90.0f;
// Offsets handed to moveHitPoint() with the finger's position, one for each dragged sprite:
// sideways for the packet and the spoon, vertical for the bowls.
constexpr Vec2 kPacketHit{-80, 0};
constexpr Vec2 kSpoonHit{60, 0};
constexpr Vec2 kBigBowlHit{0, 40};
constexpr Vec2 kSmallBowlHit{0, 30};
constexpr float kHitScale = 0.3f;

constexpr float kBack = 0.5f;
constexpr float kServeMove = 0.5f;
constexpr float kServeFade = 0.2f;
constexpr float kEndingAfter = 0.5f;

constexpr const char* kPopcornSound = "pick_up_popcorn.mp3";

} // namespace

pf::Scene* FoodStall_Popcorn::createScene() { return kit::createScene<FoodStall_Popcorn>(); }

FoodStall_Popcorn* FoodStall_Popcorn::create() { return kit::create<FoodStall_Popcorn>(); }

bool FoodStall_Popcorn::init()
{
    if (!pf::Layer::init())
        return false;
    design = stall.begin(this, "FoodStallPopcorn", panel, particle, hint);
    // Copied before the first add() that passes scale; until then the member does not hold the
    // value begin() returned.
    scaleX = design.scaleX;
    scaleY = design.scaleY;
    scale = design.scale;

    stall.addBackgrounds(kHitScale);
    coinMachineBack = stall.add("FoodStall_CoinMachine_2.png", kCoinMachine, scale, scale, 0);
    coinMachineFront = stall.add("FoodStall_CoinMachine_1.png", kCoinMachine, scale, scale, 4);
    stall.addBaby({299, 312});
    stall.addMother(kMotherAt);
    machine = stall.addScaled("FoodStall_PopCorn_Machine.png", {980, 501}, 2);
    stall.addScaled("FoodStall_popcornstall.png", {763, 422}, 3);
    popping = stall.addScaled("FoodStall_PopCorn_Anim1.png", {800, 470}, 3);
    stall.addScaled("FoodStall_CoinPanel.png", {1296, 346}, 4);
    packet = stall.addScaled("FoodStall_PopCorPacket.png", kPacketHome, 4);
    packet->setRotation(kPacketTilt);
    // The loose corn and popcorn sprites are built hidden and shown by later steps. Those added
    // with addChildAt() belong to the packet, the spoon or a bowl and move with it.
    packetCorn = stall.addChildAt(packet, "FoodStall_PopCorBeans.png", {-13, 116});
    packetCorn->setVisible(false);
    machinePoint = stall.addPoint(kMachinePoint, 0.5f);
    stall.addCoins(kCoinHomes);
    machineCorn = stall.addScaled("FoodStall_PopCorBeans.png", {1053, 515}, 5);
    machineCorn->setVisible(false);
    machinePopcorn = stall.addScaled("FoodStall_PopCorn.png", {973, 561}, 5);
    machinePopcorn->setVisible(false);
    spoon = stall.addScaled("FoodStall_popcorn_spoon.png", kSpoonStart, 5);
    spoonPopcorn = stall.addChildAt(spoon, "FoodStall_PopCorninSmallBowl.png", {25, 23});
    spoonPopcorn->setRotation(90.0f);
    spoonPopcorn->setVisible(false);
    smallBowl = stall.addScaled("FoodStall_PopCorn_Bowl_Small.png", kSmallBowlHome, 5);
    bigBowl = stall.addScaled("FoodStall_PopCorn_Bowl_Big.png", kBigBowlHome, 5);
    smallBowlPopcorn = stall.addChildAt(smallBowl, "FoodStall_PopCorninSmallBowl.png", {23, 72});
    smallBowlPopcorn->setVisible(false);
    bigBowlPopcorn = stall.addChildAt(bigBowl, "FoodStall_PopCorninBigBowl.png", {27, 87});
    bigBowlPopcorn->setVisible(false);
    bigFillPoint = stall.addPoint({574, 501}, kHitScale);
    smallFillPoint = stall.addPoint({651, 480}, kHitScale);
    motherPoint = stall.addPoint({141, 424}, kHitScale);
    babyPoint = stall.addPoint({309, 258}, kHitScale);
    coinSlot = stall.addPoint({923, 383}, kHitScale);
    stall.addPointers();

    kit::declareHitArea(machinePoint, "machine");
    kit::declareHitArea(bigFillPoint, "big bowl");
    kit::declareHitArea(smallFillPoint, "small bowl");
    kit::declareHitArea(motherPoint, "mother");
    kit::declareHitArea(babyPoint, "baby");
    kit::declareHitArea(coinSlot, "coin slot");

    // The step and the first hint are in place before touches are listened for, so no touch meets
    // an unset step.
    step = PourCorn;
    ShowHand(machinePoint->getPosition(), packet->getPosition());
    kit::listenForTouches(this);
    return true;
}

void FoodStall_Popcorn::onKeyReleased(int, pf::Event*) {}

// Arrow 0 belongs to the big bowl and arrow 1 to the small one. fill() hides them by the same
// numbers, so the two places must agree.
void FoodStall_Popcorn::ShowArrow()
{
    if (step != FillBowls)
        return;
    stall.bobArrow(0, bigBowl->getPosition());
    stall.bobArrow(1, smallBowl->getPosition());
}

void FoodStall_Popcorn::onTouchesBegan(const pf::Touches& touches, pf::Event*)
{
    if (kit::exitGuard())
        return;
    const Vec2 p = kit::touchPoint(this, touches);
    switch (step) {
    case PourCorn:
        if (!kit::StallFrame::canPick(packet, p))
            return;
        // A release turns the packet back to 0 degrees, so the tilt is set again on each pick.
        packet->setRotation(kPacketTilt);
        stall.pick();
        return;
    case Scoop:
        if (!kit::StallFrame::canPick(spoon, p))
            return;
        spoon->setRotation(kSpoonTilt);
        stall.pick();
        return;
    case FillBowls:
        if (!kit::StallFrame::canPick(spoon, p))
            return;
        // fill() hides the popcorn on the spoon when it empties it, so the next pick has to load
        // the spoon again for the second bowl.
        spoonPopcorn->setVisible(true);
        stall.pick();
        return;
    case Pay:
        stall.pickCoin(p);
        return;
    case Serve: {
        // Where the bowls overlap the small one, tested last, is picked.
        const bool big = kit::StallFrame::canPick(bigBowl, p);
        const bool small = kit::StallFrame::canPick(smallBowl, p);
        if (!big && !small)
            return;
        // Both flags are written on each pick, so exactly one is true. The moved and ended
        // handlers test only bigBowlPicked and take the small bowl otherwise.
        smallBowlPicked = small;
        bigBowlPicked = !small;
        stall.pick();
        return;
    }
    default:
        return;
    }
}

void FoodStall_Popcorn::onTouchesMoved(const pf::Touches& touches, pf::Event*)
{
    if (!stall.dragging)
        return;
    const Vec2 p = kit::touchPoint(this, touches);
    switch (step) {
    case PourCorn:
        packet->setPosition(p);
        stall.moveHitPoint(p, kPacketHit, kHitScale);
        if (stall.hits(machinePoint))
            pour();
        return;
    case Scoop:
        spoon->setPosition(p);
        stall.moveHitPoint(p, kSpoonHit, kHitScale);
        if (!stall.hits(machinePoint))
            return;
        // Stops the drag, so the spoon stays where it scooped while the actions below run and a
        // release does not send it home.
        stall.dragging = false;
        spoonPopcorn->setVisible(true);
        // At 0.6 s the spoon has stopped at 254, its place is stored and the step changes; another
        // 0.6 s bring it back to 255. scoopPoint has to be stored before FillBowls begins, as
        // fill() and a missed drag return the spoon there.
        spoon->runAction(pf::Sequence::create(pf::DelayTime::create(0.1), pf::FadeTo::create(0.5, 254),
                                              pf::CallFunc::create([this] {
                                                  scoopPoint = spoon->getPosition();
                                                  step = FillBowls;
                                                  ShowArrow();
                                              }),
                                              pf::DelayTime::create(0.1), pf::FadeTo::create(0.5, 255)));
        return;
    case FillBowls:
        spoon->setPosition(p);
        stall.moveHitPoint(p, kSpoonHit, kHitScale);
        // A fill point at 255 stands for an empty bowl, as fill() sets it to 0. If the spoon
        // touches both points, the big bowl is filled first, and the cleared drag flag keeps it to
        // one bowl per drag.
        if (bigFillPoint->getOpacity() == 255 && stall.hits(bigFillPoint))
            fill(true);
        else if (smallFillPoint->getOpacity() == 255 && stall.hits(smallFillPoint))
            fill(false);
        return;
    case Pay:
        stall.moveCoin(p);
        return;
    case Serve:
        if (bigBowlPicked) {
            bigBowl->setPosition(p);
            stall.moveHitPoint(p, kBigBowlHit, kHitScale);
            if (stall.hits(motherPoint))
                serve(true);
        } else {
            smallBowl->setPosition(p);
            stall.moveHitPoint(p, kSmallBowlHit, kHitScale);
            if (stall.hits(babyPoint))
                serve(false);
        }
        return;
    default:
        return;
    }
}

// Runs the pour after the packet reaches the machine. step stays PourCorn until the popping has
// finished, so the packet is left at 254 to mark it as no longer live even after it is back home.
void FoodStall_Popcorn::pour()
{
    stall.dragging = false;
    // Called 0.6 s after the hit, when the packet has faded and moved into place. Corn leaves the
    // packet at 0.1 s, lies in the machine at 0.2 s, and at 0.3 s the popcorn shows and the
    // popping starts.
    const auto pouring = [this] {
        pf::Audio::get().playEffect(kPopcornSound, false);
        packetCorn->runAction(pf::Sequence::create(pf::DelayTime::create(0.1), pf::Show::create(),
                                                   pf::DelayTime::create(0.5), pf::Hide::create()));
        machineCorn->runAction(pf::Sequence::create(pf::DelayTime::create(0.2), pf::Show::create()));
        machinePopcorn->runAction(pf::Sequence::create(pf::DelayTime::create(0.3), pf::Show::create(),
                                                       pf::CallFunc::create([this] { func_popcornAnimation(); })));
    };
    // The 0.5 s wait holds the packet tilted while the corn falls. The whole sequence takes 0.1 +
    // 0.5 + 0.5 + 0.5 + 0.5 = 2.1 s.
    packet->runAction(pf::Sequence::create(pf::FadeTo::create(0.1, 254), pf::MoveTo::create(0.5, at(kPouringAt)),
                                           pf::CallFunc::create(pouring), pf::DelayTime::create(0.5),
                                           pf::RotateTo::create(0.5, 0.0f), pf::MoveTo::create(0.5, at(kPacketHome))));
}

void FoodStall_Popcorn::func_popcornAnimation()
{
    pf::Audio::get().playEffect("pour_popcorn.mp3", false);
    pf::Animation frames;
    frames.frames = {"FoodStall_PopCorn_Anim1.png", "FoodStall_PopCorn_Anim2.png", "FoodStall_PopCorn_Anim3.png",
                     "FoodStall_PopCorn_Anim4.png", "FoodStall_PopCorn_Anim5.png", "FoodStall_PopCorn_Anim6.png"};
    // Six frames of 0.5 s make 3 s of popping. With the 0.9 s before it, Scoop starts about 3.9 s
    // after the packet hits the machine.
    frames.delayPerFrame = 0.5f;
    popping->runAction(pf::Sequence::create(pf::Animate::create(frames), pf::CallFunc::create([this] {
                                                step = Scoop;
                                                // The drop target moves from the pouring place to
                                                // the scooping place, so the Scoop case can test the
                                                // same sprite as PourCorn.
                                                machinePoint->setPosition(at(kScoopPoint));
                                                ShowHand(popping->getPosition(), spoon->getPosition());
                                            })));
}

// Empties the spoon into one bowl and closes that bowl's target and arrow. The first call returns
// the spoon for another load; the second sends it home and leads on to the payment.
void FoodStall_Popcorn::fill(bool big)
{
    pf::Audio::get().playEffect(kPopcornSound, false);
    (big ? bigFillPoint : smallFillPoint)->setOpacity(0);
    stall.hideArrow(big ? 0 : 1);
    spoonPopcorn->setVisible(false);
    (big ? bigBowlPopcorn : smallBowlPopcorn)->setVisible(true);
    stall.dragging = false;
    spoon->runAction(pf::MoveTo::create(kBack, scoopPoint));
    if (++fillCount < 2)
        return;
    // The move back to scoopPoint has just been started above. It is dropped here, or it would
    // pull the spoon against the trip home.
    spoon->stopAllActions();
    spoon->runAction(pf::Sequence::create(pf::RotateTo::create(0.5, 0.0f), pf::MoveTo::create(0.5, at(kSpoonHome)),
                                          pf::CallFunc::create([this] {
                                              step = Pay;
                                              // The payment's callback opens Serve, so here the
                                              // coins come before the hand-over and the stall's
                                              // ending is left to serve().
                                              stall.startPayment(at(kCoinMachine), coinSlot, [this] {
                                                  ShowHand(at(kMotherAt), bigBowl->getPosition());
                                                  step = Serve;
                                              });
                                          })));
}

// Delivers one bowl to its own customer, the big one to the mother and the small one to the baby.
// The second delivery, in whichever order, also schedules the ending.
void FoodStall_Popcorn::serve(bool big)
{
    pf::Sprite* bowl = big ? bigBowl : smallBowl;
    (big ? motherPoint : babyPoint)->setScale(0.0f);
    ++deliveryCount;
    // Cleared so that lifting the finger does not send the served bowl back to the counter.
    stall.dragging = false;
    // Served: no longer live, while it flies and after.
    bowl->setOpacity(254);
    bowl->runAction(pf::Sequence::create(pf::MoveTo::create(kServeMove, at(big ? kBigBowlServed : kSmallBowlServed)),
                                         pf::FadeTo::create(kServeFade, kit::kServed)));
    if (deliveryCount < 2)
        return;
    // The 0.5 s equal kServeMove, so the ending starts as the last bowl arrives, while its 0.2 s
    // fade is still to run. The wait runs on the layer, apart from the bowl's own actions.
    runAction(pf::Sequence::create(pf::DelayTime::create(kEndingAfter), pf::CallFunc::create([this] { stall.ending(); })));
}

void FoodStall_Popcorn::onTouchesEnded(const pf::Touches&, pf::Event*)
{
    if (!stall.dragging)
        return;
    switch (step) {
    case PourCorn:
        stall.dragging = false;
        // Undoes the tilt first and then moves, 1 s in all. The spoon does the same in Scoop, as
        // both were turned when picked.
        packet->runAction(pf::Sequence::create(pf::RotateTo::create(0.5, 0.0f), pf::MoveTo::create(0.5, at(kPacketHome))));
        return;
    case Scoop:
        stall.dragging = false;
        spoon->runAction(pf::Sequence::create(pf::RotateTo::create(0.5, 0.0f), pf::MoveTo::create(0.5, at(kSpoonHome))));
        return;
    case FillBowls:
        stall.dragging = false;
        // During filling the spoon goes back to where it scooped and not to its home, so it is
        // ready there for the bowls still empty.
        stall.sendBack(spoon, scoopPoint);
        return;
    case Pay:
        stall.releaseCoin();
        return;
    case Serve:
        stall.dragging = false;
        // The flags set when the bowl was picked choose both the sprite and its home, so the two
        // cannot get mixed up.
        stall.sendBack(bigBowlPicked ? bigBowl : smallBowl, at(bigBowlPicked ? kBigBowlHome : kSmallBowlHome));
        return;
    default:
        return;
    }
}
