/*
 * Runs a five-step hand-washing scene in which one step number decides what a touch means. init
 * builds the sprites, wires up frame and shows the first pointer. After that onTouchesBegan works
 * the tap or picks up the current tool, and onTouchesMoved pours, rubs or wipes while
 * frame.dragging is set. Progress lives in the sprites, as tags on the dirt and opacity on foam
 * and water drops, with two counters that tell when rubbing and wiping are complete. Steps 0 to 3
 * end through frame.followUpAfter; step 4 ends in ending(), which opens the completion pop-up.
 */
#include "baby/HandwashView.h"

#include <cstdint>
#include <iterator>

#include "kit/ActivityKit.h"
#include "kit/Hint.h"
#include "kit/Particle.h"
#include "kit/setting_penal.h"
#include "platform/Actions.h"
#include "platform/Sprite.h"

namespace {

using pf::Vec2;
using Core = kit::StepListCore;

// Far outside the screen: hitPoint and fallingDrop wait here until a step gives them a real
// position.
constexpr Vec2 kParked{1.2345679e10f, 1.2345679e10f};

constexpr const char* kInstructions[] = {
    "open the tap", "add handwash drops", "rub on both hands", "open the tap", "wipe hands with napkin",
};

constexpr Vec2 kHandAt[HandwashView::kHands] = {{501, 250}, {868, 252}};
constexpr Vec2 kDirtAt[HandwashView::kHands] = {{558, 346}, {831, 354}};
constexpr Vec2 kLiquidAt[HandwashView::kHands] = {{548, 376}, {826, 380}};
// Where the bottle goes to pour on each hand. With kNozzle added, the drop for hand 0 starts at
// (525, 440) and falls to the liquid at (548, 376).
constexpr Vec2 kBottleOver[HandwashView::kHands] = {{406, 416}, {658, 408}};
constexpr Vec2 kNozzle{119, 24};  // from the bottle to where its drop falls

constexpr Vec2 kWaterDropAt[HandwashView::kWaterDrops] = {
    {536, 463}, {610, 444}, {550, 392}, {566, 332}, {489, 347}, {527, 302}, {438, 424}, {748, 469},
    {785, 373}, {842, 406}, {885, 344}, {827, 295}, {942, 425}, {835, 476}, {802, 443},
};
constexpr Vec2 kFoamAt[HandwashView::kFoamSpots] = {
    {581, 451}, {578, 398}, {481, 378}, {505, 361}, {572, 311}, {501, 312},
    {800, 434}, {804, 391}, {849, 390}, {850, 316}, {810, 322}, {818, 406},
};

// The three tools wait this far right of their places and slide in when their step comes.
constexpr float kOffStage = 1000.0f;
constexpr float kSlideSeconds = 1.0f;
// Resting places in design units. init adds kOffStage, so the bottle starts at x 2207 and a slide
// of -1000 brings it to 1207.
constexpr Vec2 kBottleAt{1207, 235};
constexpr Vec2 kRubbingToolAt{1254, 216};
constexpr Vec2 kNapkinAt{1235, 325};
// The napkin leaves from wherever the finger has it, so its way out is longer than a normal slide:
// from x 1300 it ends at -200.
constexpr float kNapkinExit = 1500.0f;

// Pointers.
constexpr Vec2 kTapOpenPoint{724, 640};
constexpr Vec2 kTapClosePoint{678, 618};
constexpr Vec2 kToolOffset{10, -30};
constexpr Vec2 kHandsPoint{551, 368};
constexpr Vec2 kRubFrom{513, 384};
constexpr Vec2 kRubTo{866, 384};
constexpr float kRubHintDelay = 0.2f;

// The running tap.
constexpr float kWaterFrame = 0.1f;
// Two frames of 0.1 s played 20 times give the 4 s. Changing the frame list or kWaterFrame changes
// how long the tap refuses touches.
constexpr unsigned kWaterLoops = 20;  // 4 s
constexpr float kTapSoundReset = 4.0f;
// Wait and fade add up to 4 s, the same as the water, so the drops or the foam have finished
// fading when the tap can be closed.
constexpr float kFadeWait = 2.0f;
constexpr float kFadeSeconds = 2.0f;

// Hand wash.
constexpr float kBottleMove = 0.5f;
// Equal to kBottleMove, so the drop appears just as the bottle arrives over the hand.
constexpr float kDropWait = 0.5f;
constexpr float kDropFall = 0.3f;
constexpr float kDropScale = 0.2f;
// kDropWait plus kDropFall, 0.5 + 0.3: the puddle appears on the hand at the moment the falling
// drop is hidden.
constexpr float kLiquidAfter = 0.8f;
constexpr float kBottleLeaves = 0.8f;
constexpr float kRubbingToolComes = 1.5f;

// Rubbing and wiping.
constexpr Vec2 kFoamHitOffset{0, 50};
constexpr float kHitScale = 0.5f;
constexpr int kFoamStep = 5;
constexpr std::uint8_t kFoamCountsAt = 250;
constexpr float kBrushSoundReset = 0.8f;
constexpr float kTowelSoundReset = 0.5f;

constexpr float kLock = 1.0f;

} // namespace

pf::Scene* HandwashView::createScene() { return kit::createScene<HandwashView>(); }

HandwashView* HandwashView::create() { return kit::create<HandwashView>(); }

pf::Sprite* HandwashView::add(const char* picture, Vec2 at, int z)
{
    return kit::placeSprite(this, picture, at, z, design);
}

bool HandwashView::init()
{
    if (!pf::Layer::init())
        return false;
    // The design factors must be filled before the first add(), which passes them on to place each
    // sprite.
    design = kit::beginScreen(this, {.screenName = "HandWashView"});
    scaleX = design.scaleX;
    scaleY = design.scaleY;
    scale = design.scale;

    kit::addKitLayers(this, panel, particle, hint);

    background = add("HandwashView_Bg.png", {683, 384}, 0);
    hitPoint = add("DummyDot.png", kParked, -1);
    hitPoint->setVisible(false);
    for (int i = 0; i < kHands; ++i)
        add(i == 0 ? "HV_Hand1.png" : "HV_Hand2.png", kHandAt[i], 0);
    for (int i = 0; i < kHands; ++i)
        dirt[i] = add(i == 0 ? "HV_Dirt1.png" : "HV_Dirt2.png", kDirtAt[i], 0);
    for (int i = 0; i < kWaterDrops; ++i) {
        waterDrops[i] = add("BV_Drop.png", kWaterDropAt[i], 0);
        // Drops and foam start at opacity 0 rather than invisible, because opacity is what the
        // fades, the rubbing and the wiping read and change.
        waterDrops[i]->setOpacity(0);
    }
    for (int i = 0; i < kHands; ++i) {
        liquid[i] = add("HV_LiquidDrop.png", kLiquidAt[i], 0);
        liquid[i]->setVisible(false);
    }
    for (int i = 0; i < kFoamSpots; ++i) {
        foam[i] = add("BV_ZoomBrushFoam.png", kFoamAt[i], 0);
        foam[i]->setOpacity(0);
    }
    tapWater = add("HV_TapWater1.png", {678, 509}, 0);
    tapWater->setVisible(false);
    tap = add("HV_Tap1.png", {707, 605}, 0);
    bottle = add("HV_Tool1.png", kBottleAt + Vec2(kOffStage, 0), 0);
    rubbingTool = add("HV_Tool2.png", kRubbingToolAt + Vec2(kOffStage, 0), 0);
    napkin = add("HV_Tool3.png", kNapkinAt + Vec2(kOffStage, 0), 0);
    fallingDrop = add("HV_LiquidDrop.png", kParked, 0);
    fallingDrop->setScale(kDropScale * scaleX, kDropScale * scaleY);
    fallingDrop->setVisible(false);

    // Needs hint, hitPoint and background to exist already. frame works on the same step variable
    // as this class through the pointer, so step must not be copied or kept elsewhere.
    frame.setup({.scene = this, .hint = hint, .speaker = hitPoint, .busy = background,
                 .step = &step, .showHint = [this] { showHint(); }});
    frame.setInstructions(kInstructions);

    step = 0;
    showHint();
    kit::listenForTouches(this);
    return true;
}

pf::Sprite* HandwashView::toolOf(int s) const
{
    // Besides the tap steps, step 5 gives nullptr too, so showHint draws no pointer once the scene
    // is finished.
    switch (s) {
    case 1: return bottle;
    case 2: return rubbingTool;
    case 4: return napkin;
    default: return nullptr;
    }
}

// --- pointers

void HandwashView::showHint()
{
    frame.speakOnce();
    if (step == 0 || step == 3) {
        frame.tapPointer(tapState, design.at(kTapOpenPoint.x, kTapOpenPoint.y),
                         design.at(kTapClosePoint.x, kTapClosePoint.y));
        return;
    }
    // The slide starts from the tool's present position, not its resting place, so after the first
    // pour it starts from the bottle over that hand.
    if (pf::Sprite* tool = toolOf(step))
        frame.slide(tool->getPosition() + kToolOffset, design.at(kHandsPoint.x, kHandsPoint.y));
}

void HandwashView::hideHint() { frame.hideHint(); }

void HandwashView::resetSnd(float) { frame.resetSnd(); }

void HandwashView::onKeyReleased(int keyCode, pf::Event*) { frame.onBackKey(keyCode); }

// --- touches

void HandwashView::onTouchesBegan(const pf::Touches& touches, pf::Event*)
{
    if (kit::exitGuard())
        return;
    const Vec2 point = kit::touchPoint(this, touches);
    if (step == 0 || step == 3) {
        // Closing commits the step while the next tool slides in: a second close would send it twice.
        if (frame.takes(tap, point) && Core::isIdle(tapWater))
            touchTap();
        return;
    }
    pf::Sprite* tool = toolOf(step);
    // A tool on its way in or out is not there to be picked.
    if (!frame.canPick(tool, point))
        return;
    hideHint();
    setting_penal::TapSound();
    if (step == 1) {
        // Arrow numbers are the hand index plus one; pourOn hides an arrow by the same number. The
        // last argument tells whether this hand has already had its hand wash.
        for (int i = 0; i < kHands; ++i)
            frame.arrowOver(i + 1, liquid[i]->getPosition(), dirt[i]->getTag() == 1);
    } else {
        hint->TwoWayHint(kRubHintDelay, design.at(kRubFrom.x, kRubFrom.y), design.at(kRubTo.x, kRubTo.y));
        // closeTap leaves tapState at 1. Picking the rubbing tool clears it, so that the tap touch
        // in step 3 opens the tap; left at 1, it would go straight to closeTap and skip the rinse.
        tapState = 0;
    }
    frame.hold(tool);
}

void HandwashView::touchTap()
{
    hideHint();
    setting_penal::TapSound();
    if (tapState == 0)
        openTap();
    else
        closeTap();
}

void HandwashView::openTap()
{
    frame.rubSound("add_water.mp3", kTapSoundReset);
    tap->setTexture("HV_Tap2.png");
    tapWater->setVisible(true);
    pf::Animation water;
    water.frames = {"HV_TapWater1.png", "HV_TapWater2.png"};
    water.delayPerFrame = kWaterFrame;
    water.loops = kWaterLoops;
    // tapState turns to 1 only when the water animation ends. Until then tapWater is not idle and
    // onTouchesBegan ignores the tap, so openTap cannot run twice in one step.
    tapWater->runAction(pf::Sequence::create(pf::Animate::create(water), pf::CallFunc::create([this] {
                                                 tapState = 1;
                                                 showHint();
                                             })));
    // The first run wets the hands; the second rinses the foam off.
    if (step == 0) {
        for (pf::Sprite* drop : waterDrops)
            drop->runAction(pf::Sequence::create(pf::DelayTime::create(kFadeWait), pf::FadeIn::create(kFadeSeconds)));
    } else {
        for (pf::Sprite* spot : foam)
            spot->runAction(pf::Sequence::create(pf::DelayTime::create(kFadeWait), pf::FadeOut::create(kFadeSeconds)));
    }
}

void HandwashView::closeTap()
{
    tap->setTexture("HV_Tap1.png");
    tapWater->setVisible(false);
    // Only steps 0 and 3 get here, so anything other than step 0 means the rinse is over and the
    // napkin is next.
    pf::Sprite* next = step == 0 ? bottle : napkin;
    frame.followUpAfter(next, pf::MoveBy::create(kSlideSeconds, design.at(-kOffStage, 0)));
}

void HandwashView::onTouchesMoved(const pf::Touches& touches, pf::Event*)
{
    if (kit::exitGuard() || !frame.dragging)
        return;
    const Vec2 point = kit::touchPoint(this, touches);
    switch (step) {
    case 1: {
        bottle->setPosition(point);
        // One move serves one hand at most: pourOn ends the drag, and the return keeps a bottle
        // that touches both hands from pouring on the second.
        for (int i = 0; i < kHands; ++i) {
            if (Core::meets(bottle, dirt[i]) && dirt[i]->getTag() != 1) {
                pourOn(i);
                return;
            }
        }
        return;
    }
    case 2:
        rubFoam(point);
        return;
    case 4:
        wipeDrops(point);
        return;
    default:
        return;
    }
}

void HandwashView::pourOn(int hand)
{
    // Ending the drag here stops later moves from pulling the bottle away from its pouring move,
    // and makes the coming finger lift do nothing.
    frame.dragging = false;
    dirt[hand]->setTag(1);
    hint->HideMultiArrowHint(hand + 1);
    const Vec2 over = design.at(kBottleOver[hand].x, kBottleOver[hand].y);
    bottle->runAction(pf::MoveTo::create(kBottleMove, over));
    fallingDrop->setPosition(over + design.at(kNozzle.x, kNozzle.y));
    // The drop grows from a fifth of its size while it falls. The last callback shrinks it again
    // after hiding, so the pour on the other hand starts small as well.
    fallingDrop->runAction(pf::Sequence::create(
        pf::DelayTime::create(kDropWait), pf::Show::create(),
        pf::Spawn::create(pf::MoveTo::create(kDropFall, liquid[hand]->getPosition()), pf::ScaleTo::create(kDropFall, scale)),
        pf::Hide::create(), pf::CallFunc::create([this] { fallingDrop->setScale(kDropScale * scaleX, kDropScale * scaleY); })));
    liquid[hand]->runAction(pf::Sequence::create(pf::DelayTime::create(kLiquidAfter), pf::Show::create()));

    frame.lock(kLock);
    // The hands may be served in either order; the step goes on only when both tags are set.
    if (dirt[0]->getTag() != 1 || dirt[1]->getTag() != 1)
        return;  // the bottle stays over this hand, to be picked again for the other
    // Starts at 0.8 s, after the 0.5 s move over the hand is done, so the two moves do not
    // overlap.
    bottle->runAction(pf::Sequence::create(pf::DelayTime::create(kBottleLeaves),
                                           pf::MoveBy::create(kSlideSeconds, design.at(-kOffStage, 0))));
    frame.followUpAfter(rubbingTool, pf::Sequence::create(pf::DelayTime::create(kRubbingToolComes),
                                                          pf::MoveBy::create(kSlideSeconds, design.at(-kOffStage, 0))));
}

void HandwashView::rubFoam(Vec2 point)
{
    rubbingTool->setPosition(point);
    // The contact point lies 50 design units above the finger, so foam grows there and not under
    // the touch itself.
    hitPoint->setPosition(point + design.at(kFoamHitOffset.x, kFoamHitOffset.y));
    hitPoint->setScale(kHitScale * scaleX, kHitScale * scaleY);
    frame.rubSound("tooth_brush.mp3", kBrushSoundReset);
    for (pf::Sprite* spot : foam) {
        if (spot->getOpacity() == 255 || !Core::meets(hitPoint, spot))
            continue;
        // Each contact move adds 5, so a spot needs 50 moves to reach 250 and one more to be set
        // to 255 and counted. The largest sum is 249 + 5 = 254, which still fits in eight bits.
        if (spot->getOpacity() < kFoamCountsAt) {
            spot->setOpacity(static_cast<std::uint8_t>(spot->getOpacity() + kFoamStep));
            continue;
        }
        spot->setOpacity(255);
        ++foamCounter;
    }
    if (foamCounter < kFoamSpots)
        return;
    hideHint();
    // The foam is fully opaque now, so dirt and liquid can go from under it; the rinse in step 3
    // then fades the foam off bare hands.
    for (int i = 0; i < kHands; ++i) {
        dirt[i]->setVisible(false);
        liquid[i]->setVisible(false);
    }
    particle->showParticle(background->getPosition(), false, 0.0f);
    frame.dragging = false;
    frame.followUpAfter(rubbingTool, pf::MoveBy::create(kSlideSeconds, design.at(-kOffStage, 0)));
    frame.lock(kLock);
}

void HandwashView::wipeDrops(Vec2 point)
{
    napkin->setPosition(point);
    hitPoint->setPosition(point);
    hitPoint->setScale(kHitScale * scaleX, kHitScale * scaleY);
    frame.rubSound("towel_rub.mp3", kTowelSoundReset);
    for (pf::Sprite* drop : waterDrops) {
        // Opacity 0 marks a drop as wiped, which keeps it from being counted again while the
        // napkin passes over it.
        if (drop->getOpacity() == 0 || !Core::meets(hitPoint, drop))
            continue;
        drop->setOpacity(0);
        drop->setScale(0.0f);
        ++dropCounter;
    }
    if (dropCounter < kWaterDrops)
        return;
    hideHint();
    particle->showParticle(background->getPosition(), false, 0.0f);
    frame.dragging = false;
    // There is no sixth step to follow, so the step is committed by hand and the napkin's own exit
    // leads to ending() instead of frame.followUpAfter.
    frame.commit();
    frame.resetSnd();
    napkin->runAction(pf::Sequence::create(pf::MoveBy::create(kSlideSeconds, design.at(-kNapkinExit, 0)),
                                           pf::CallFunc::create([this] { ending(); })));
    frame.lock(kLock);
}

void HandwashView::ending()
{
    // Moves step to 5, past kLastStep, where neither the tap branch nor toolOf has anything to
    // offer.
    ++step;
    particle->showParticle(background->getPosition(), true, 0.0f);
    panel->fun_OpenCompletepopup();
}

void HandwashView::onTouchesEnded(const pf::Touches&, pf::Event*)
{
    if (kit::exitGuard() || !frame.dragging)
        return;
    hideHint();
    // A lift that still finds dragging set is always a miss here, since pouring, rubbing and
    // wiping complete inside onTouchesMoved and clear the flag themselves.
    frame.missedDrop(toolOf(step));
}
