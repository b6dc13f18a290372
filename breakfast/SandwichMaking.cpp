/*
 * Runs sandwich making as a fifteen-step state machine kept in step: toast two slices, butter one,
 * then stack lettuce, cheese, three vegetables, sauce, the top slice and more sauce. ShowTool
 * brings in what the current step needs; the touch handlers then drag the sprite toolOf names, or
 * take a tap in steps 2 and 3. A drop clears the drag and calls the step's method, which later
 * sets the next step and schedules ShowTool. Opacity doubles as a lock: 254 marks a used item, and
 * one needed again has to go back to 255 first.
 */
#include "breakfast/SandwichMaking.h"

#include <cstdint>
#include <vector>

#include "game/GameApp.h"
#include "game/Navigation.h"
#include "kit/ActivityKit.h"
#include "kit/HitAreas.h"
#include "kit/Particle.h"
#include "kit/TextToSpeechController.h"
#include "kit/setting_penal.h"
#include "platform/Actions.h"
#include "platform/Sprite.h"

namespace {

using pf::Vec2;

// Design coordinates, which frame.at turns into screen points. A Home is where an item waits for
// the finger, a Marker is where the hit point has to arrive.
constexpr Vec2 kPlateHome{275, 272};
constexpr Vec2 kSliceHome[2] = {{304, 294}, {271, 302}};
constexpr Vec2 kToasterSlot[2] = {{748, 510}, {745, 493}};
constexpr Vec2 kSlotMarker{733, 483};
constexpr Vec2 kSwitchUp{901, 374};
constexpr Vec2 kSwitchDown{922, 250};
constexpr Vec2 kLightTap{831, 260};
constexpr Vec2 kToasterAt{740, 315};
constexpr Vec2 kBoardHome{788, 236};
constexpr Vec2 kSandwichPoint{770, 260};
constexpr Vec2 kTopSlicePoint{770, 276};
constexpr Vec2 kButterBottleHome{275, 271};
constexpr Vec2 kCapHome{275, 354};
constexpr Vec2 kCapRest{91, 215};
constexpr Vec2 kSpoonHome{447, 253};
// From step 7 on this replaces kSpoonHome as the place a released spoon goes back to.
constexpr Vec2 kSpoonRest{327, 395};
constexpr Vec2 kBowlHome{273, 265};
constexpr Vec2 kLettuceHome{279, 280};
constexpr Vec2 kLettucePoint{766, 245};
constexpr Vec2 kCheeseHome{272, 289};
constexpr Vec2 kCheesePoint{761, 250};
constexpr Vec2 kVegetableBowlHome{279, 288};
constexpr Vec2 kSaucePoint{769, 265};
constexpr Vec2 kSauceBottleHome{250, 280};
constexpr Vec2 kPourPoint{289, 544};
constexpr Vec2 kBoardMarker{781, 250};
constexpr Vec2 kCapMarker{90, 231};
constexpr Vec2 kKnifeMarker{274, 377};
constexpr Vec2 kLayMarker{773, 276};
constexpr Vec2 kSauceMarker{767, 294};
// Indexed by vegetable, then by drop order: the first tomato laid goes to {746, 296}, wherever the
// finger met the marker.
constexpr Vec2 kVegetableSlices[3][SandwichMaking::kPieces] = {
    {{746, 296}, {735, 264}, {798, 270}},
    {{746, 285}, {735, 254}, {798, 260}},
    {{714, 295}, {794, 295}, {753, 254}},
};
constexpr float kSlicesLower = 20.0f;  // taken off y after scaling
constexpr const char* kVegetablePictures[3] = {"Sandwich_Tomato.png", "Sandwich_Cucumber.png", "Sandwich_onion.png"};
constexpr const char* kVegetableBowlPictures[3] = {"Sandwich_Bowl_Toamto.png", "Sandwich_Bowl_Cucumber.png",
                                                   "Sandwich_Bowl_Onion.png"};
// Seconds from the fourth slice of a vegetable to the next ShowTool. Keep them above the 0.5 s
// that bowlOut takes, so that the bowl has left before it is called back.
constexpr float kVegetableNext[3] = {1.1f, 1.0f, 1.0f};

// Subtracted, it parks an item off to the left; added, off to the right. An entrance is then a
// plain move to the home point.
constexpr Vec2 kAway{kit::kParkedAway, 0};
constexpr float kHitSmall = 0.3f;
constexpr float kHitCap = 0.35f;
// Offsets from the finger to the hit point, in design units, for the spoon and the sauce bottle;
// the drop test follows the offset point and not the finger.
constexpr Vec2 kKnifeHit{-80, -90};
constexpr Vec2 kSauceHit{150, -30};
constexpr float kRubReset = 0.63f;
// The highest butter opacity that still grows by one; a rub that finds more than this completes
// the butter.
constexpr std::uint8_t kButterDone = 249;

// Indexed by step; the empty entry 0 lets step 1 sit at index 1. Steps 13 and 15 speak the same
// line.
constexpr const char* kLines[SandwichMaking::kSteps + 1] = {
    "",
    "Put Bread in toaster",        "Pull Switch of the toaster", "Turn on Toaster",
    "Put Bread on Chopping Board", "Open Lid of butter bottle",  "Take Butter on Knife",
    "Apply Butter on Bread",       "Put Lettuce on Bread",       "Put Cheesse on Bread ",
    "Put Tomatos on Bread",        "Put Cucumber on Bread",      "Put Onion on Bread",
    "Apply Tomato Catchup",        "Put Bread",                  "Apply Tomato Catchup",
};

using namespace kit::chain;

} // namespace

pf::Scene* SandwichMaking::createScene() { return kit::createScene<SandwichMaking>(); }

SandwichMaking* SandwichMaking::create() { return kit::create<SandwichMaking>(); }

bool SandwichMaking::init()
{
    if (!pf::Layer::init())
        return false;
    WhichSubLevel = kChainNumber;
    const kit::DesignFactors design = kit::beginActivity(this, {.screenName = "Sandwichmaking"}, kit::kPointersAt90);
    setTag(100);

    frame.buildBack(this, design, {.nextOpacity = 255, .popupLabelSize = 25.0f, .markersHidden = true});
    const auto add = [this](const char* picture, Vec2 at, int z, bool both = false) {
        return frame.add(picture, at, z, both);
    };
    // A dot goes in at z -1, below the items, and serves as a touch or drop area.
    const auto dot = [this](Vec2 at) {
        pf::Sprite* d = pf::Sprite::create("dot.png");
        d->setScale(0.5f);
        d->setPosition(frame.at(at));
        addChild(d, -1);
        return d;
    };
    // The toaster, its slices and its switch share z 0, so the order of adding is the drawing
    // order. Slices and switch go in after the back parts and before the main and front parts,
    // which are therefore drawn over them.
    toaster[0] = add("Sadwich_Toaster_Back.png", kToasterAt, 0);
    toaster[1] = add("Sandwich_Toaster_Grill.png", kToasterAt, 0);
    toaster[2] = add("Sadwich_Toaster_Back.png", kToasterAt, 0);
    for (int i = 0; i < 2; ++i) {
        toasterSlices[i] = add("Sandwich_NonToastBread.png", kToasterSlot[i], 0);
        toasterSlices[i]->setVisible(false);
        slotMarkers[i] = dot(kSlotMarker);
        kit::declareHitArea(slotMarkers[i], "toaster slot");
    }
    toasterSwitch = add("Sandwich_Toaster_Switch.png", kSwitchUp, 0);
    toasterSwitch->setOpacity(254);
    toaster[3] = add("Sandwich_Toaster_Main.png", kToasterAt, 0);
    toaster[4] = add("Sandwich_Toaster_GrillFront.png", kToasterAt, 0);
    lightTapTarget = dot(kLightTap);
    kit::declareHitArea(lightTapTarget, "toaster on");
    toasterLight = add("Sandwich_ToasterGreen.png", {796, 259}, 0);
    plate = add("Sandwich_Breadplate.png", kPlateHome - kAway, 0);
    // Two slices, three pairs of sprites: plateSlices lie on the plate, toasterSlices stand in the
    // toaster, and toasts take over on the sandwich, [0] as the bottom slice and [1] as the top
    // one.
    for (int i = 0; i < 2; ++i) {
        plateSlices[i] = add("Sandwich_NonToastBread.png", kSliceHome[i] - kAway, 0);
        toasts[i] = add("Sandwich_ToastBread.png", kSliceHome[i] - kAway, 3);
        toasts[i]->setVisible(false);
    }
    board = add("Sandwich_WoodenBoard.png", kBoardHome + kAway, 5, true);
    butterOnBread = add("Sandwich_Butter_OnBread.png", {762, 262}, 7, true);
    butterOnBread->setOpacity(0);
    butterBottle = add("Sandwich_Butter_Bottle.png", kButterBottleHome - kAway, 3, true);
    butterCap = add("Sandwich_Butter_Cap.png", kCapHome - kAway, 4, true);
    butterSpoon = add("Sandwich_ButterSpoon.png", kSpoonHome - kAway, 5, true);
    butterOnSpoon = pf::Sprite::create("Sandwich_Butter.png");
    butterOnSpoon->setPosition(39, 24);
    butterOnSpoon->setVisible(false);
    butterSpoon->addChild(butterOnSpoon);
    // The bowl is built in layers: its back at 8, the contents at 9 and its front at 10, so that
    // what lies at 9 appears to be inside.
    bigBowl = add("Sandwich_Bowl.png", kBowlHome - kAway, 8);
    lettuce = add("Sadwich_Bowl_Cabbage.png", kLettuceHome - kAway, 9);
    lettuce->setTexture("Sandwich_Cabbage.png");
    cheese = add("Sandwich_Cheese.png", kCheeseHome - kAway, 9);
    // Creates the four slices that will appear on the bread, hidden in their final places from the
    // start, and then the vegetable's bowl. The movable piece comes from addPiece; a single one
    // per vegetable serves all four drops.
    const auto addVegetable = [&](int v) {
        for (int i = 0; i < kPieces; ++i) {
            pf::Sprite* slice = add(kVegetablePictures[v], kVegetableSlices[v][i], 9);
            slice->setPositionY(slice->getPositionY() - kSlicesLower);
            slice->setVisible(false);
            vegetableSlices[v][i] = slice;
        }
        vegetableBowls[v] = add(kVegetableBowlPictures[v], kVegetableBowlHome - kAway, 9);
    };
    const auto addPiece = [&](int v) { vegetablePieces[v] = add(kVegetablePictures[v], kVegetableBowlHome - kAway, 10); };
    addVegetable(0);
    addPiece(0);
    addVegetable(1);
    addVegetable(2);
    addPiece(2);
    addPiece(1);
    // The second sauce, at 12, has to stay above the top slice, which is raised to 10 when it is
    // picked in step 14.
    sauces[0] = add("Sandwich_Sauce_Anim_4.png", kSaucePoint, 10);
    sauces[1] = add("Sandwich_Sauce_Anim_4.png", kSaucePoint, 12);
    for (pf::Sprite* sauce : sauces)
        sauce->setVisible(false);
    bowlFront = add("Sandwich_BowlFront.png", kBowlHome - kAway, 10);
    sauceBottle = add("Sandwich_SauceBottle.png", kSauceBottleHome - kAway, 10);
    frame.buildFront();

    kit::StepListSetup sound;
    sound.scene = this;
    // Has to be done before step 7, where rubButter plays its sound through rub.
    rub.setup(sound);
    frame.start([this] { startCallback(); });
    kit::listenForTouches(this);
    return true;
}

// Takes a design point and scales it; the MakingFrame function it calls wants a screen point.
void SandwichMaking::sendHome(pf::Sprite* item, Vec2 designHome, float wait)
{
    kit::MakingFrame::sendHome(item, frame.at(designHome), kit::kToolMoveTime, wait);
}

// --- presenting

void SandwichMaking::startCallback()
{
    step = 1;
    ShowTool();
}

// Sets the stage for the current step, so callers change step first and then call or schedule
// this; the ignored float gives it the signature scheduleOnce takes. For a tool that slides in,
// the spoken line and the hand usually wait for the end of the entrance.
void SandwichMaking::ShowTool(float)
{
    const auto at = [this](Vec2 p) { return frame.at(p); };
    const auto arriveThen = [this](pf::Sprite* item, Vec2 to, float before, std::function<void()> fn) {
        item->runAction(seq({wait(before), moveTo(kit::kToolMoveTime, frame.at(to)), then(std::move(fn))}));
    };
    // Builds a callback and runs nothing itself. Entrances hand it to arriveThen; step 6 calls it
    // at once because the spoon is already in place. ShowHand wants the target first, hence the
    // swapped order.
    const auto lineAndHand = [this, at](Vec2 from, Vec2 to) {
        return [this, at, from, to] {
            playvocal();
            ShowHand(at(to), at(from));
        };
    };
    switch (step) {
    case 1:
        for (int i = 0; i < 2; ++i)
            plateSlices[i]->runAction(moveTo(kit::kToolMoveTime, at(kSliceHome[i])));
        frame.placeMarker(slotMarkers[0]->getPosition());
        arriveThen(plate, kPlateHome, 0.0f, lineAndHand(kSliceHome[0], kSlotMarker));
        return;
    case 2:
        // init left the switch locked at 254; without this canPick would refuse it.
        toasterSwitch->setOpacity(255);
        playvocal();
        ShowArrow();
        return;
    case 3:
        playvocal();
        ShowArrow();
        return;
    case 4: {
        // The toaster leaves to the right while the empty plate leaves to the left. The plate is
        // back at 0.5 + 1.0 + 0.5 = 2.0 s, when the board also arrives.
        const Vec2 out = toaster[0]->getPosition() + kAway;
        for (pf::Sprite* part : toaster)
            part->runAction(moveTo(0.5, out));
        for (int i = 0; i < 2; ++i)
            toasterSlices[i]->runAction(moveTo(0.5, at(kToasterSlot[i]) + kAway));
        toasterSwitch->runAction(moveTo(0.5, at(kSwitchUp) + kAway));
        plate->runAction(seq({moveTo(0.5, at(kPlateHome) - kAway), wait(1.0), moveTo(0.5, at(kPlateHome))}));
        for (int i = 0; i < 2; ++i) {
            // The same two sprites come back as toast. dropSlice left them hidden, at 254 and over
            // the toaster, so they are placed off to the left, faded to 255 to unlock them, and
            // shown before they slide in.
            plateSlices[i]->setTexture("Sandwich_ToastBread.png");
            plateSlices[i]->setPosition(at(kSliceHome[i]) - kAway);
            plateSlices[i]->runAction(
                seq({wait(1.5), pf::FadeTo::create(0.5, 255), pf::Show::create(), moveTo(0.5, at(kSliceHome[i]))}));
        }
        board->runAction(seq({wait(1.5), moveTo(0.5, at(kBoardHome)), wait(0.2), then([this, at] {
                                  frame.placeMarker(at(kBoardMarker));
                                  // Forgets the slice held in step 1, so toolOf gives nullptr
                                  // until pickSlice chooses a new one.
                                  sliceInHand = 0;
                                  playvocal();
                                  ShowHand(at(kBoardHome), at(kPlateHome));
                              })}));
        return;
    }
    case 5:
        frame.placeMarker(at(kCapMarker));
        // The slice that was not used leaves with the plate; toasts[1] comes back in its stead in
        // step 14.
        plate->runAction(seq({wait(0.1), moveTo(0.5, at(kPlateHome) - kAway)}));
        for (int i = 0; i < 2; ++i)
            plateSlices[i]->runAction(seq({wait(0.1), moveTo(0.5, at(kSliceHome[i]) - kAway)}));
        butterBottle->runAction(seq({wait(1.0), moveTo(0.5, at(kButterBottleHome))}));
        butterCap->runAction(seq({wait(1.0), moveTo(0.5, at(kCapHome))}));
        arriveThen(butterSpoon, kSpoonHome, 1.0f, lineAndHand(kCapHome, kCapMarker));
        return;
    case 6:
        frame.placeMarker(at(kKnifeMarker));
        lineAndHand(kSpoonHome, kKnifeMarker)();
        return;
    case 7:
        // butterOnKnife left the spoon at 254, and it is needed a second time for spreading.
        butterSpoon->setOpacity(255);
        ShowHand(at(kSandwichPoint), at(kSpoonRest));
        playvocal();
        return;
    case 8:
        bowlIn();
        frame.placeMarker(at(kLayMarker));
        arriveThen(lettuce, kLettuceHome, 0.0f, lineAndHand(kLettuceHome, kLayMarker));
        return;
    case 9:
        bowlIn();
        frame.placeMarker(at(kLayMarker));
        arriveThen(cheese, kCheeseHome, 0.0f, lineAndHand(kCheeseHome, kLayMarker));
        return;
    case 10:
    case 11:
    case 12:
        bowlIn();
        frame.placeMarker(at(kLayMarker));
        arriveThen(vegetableBowls[vegetableOf(step)], kVegetableBowlHome, 0.0f,
                   lineAndHand(kVegetableBowlHome, kLayMarker));
        return;
    case 15:
        // Step 15 repeats step 13 with the same bottle, which the first pour left locked and
        // parked off to the left.
        sauceBottle->setOpacity(255);
        [[fallthrough]];
    case 13:
        frame.placeMarker(at(kSauceMarker));
        arriveThen(sauceBottle, kSauceBottleHome, 0.0f, lineAndHand(kSauceBottleHome, kSauceMarker));
        return;
    case 14:
        plate->runAction(seq({wait(0.2), moveTo(0.5, at(kPlateHome))}));
        // Hidden off to the left since init. It waits and moves for the same times as the plate,
        // so the two arrive together at 0.7 s.
        toasts[1]->runAction(seq({wait(0.2), pf::Show::create(), moveTo(0.5, at(kSliceHome[1])),
                                  then(lineAndHand(kPlateHome, kSandwichPoint))}));
        return;
    default:
        return;
    }
}

void SandwichMaking::bowlIn()
{
    for (pf::Sprite* part : {bigBowl, bowlFront}) {
        // Ends a slide-out that may still be running, which would otherwise pull against the new
        // move.
        part->stopAllActions();
        part->runAction(moveTo(0.5, frame.at(kBowlHome)));
    }
}

void SandwichMaking::bowlOut()
{
    for (pf::Sprite* part : {bigBowl, bowlFront})
        part->runAction(moveTo(0.5, frame.at(kBowlHome) - kAway));
}

void SandwichMaking::ShowArrow(float)
{
    if (step == 2)
        frame.ShowArrow(toasterSwitch->getPosition());
    else if (step == 3)
        frame.ShowArrow(lightTapTarget->getPosition());
}

void SandwichMaking::playvocal(float)
{
    if (step >= 1 && step <= kSteps)
        TextToSpeechController::text_To_Speech(kLines[step], strVocalLang);
}

// --- touches

pf::Sprite* SandwichMaking::toolOf(int s) const
{
    // Steps 2 and 3 are taps and give nullptr, so a moving finger does nothing there. sliceInHand
    // counts from 1, with 0 meaning no slice.
    switch (s) {
    case 1:
    case 4: return sliceInHand >= 1 ? plateSlices[sliceInHand - 1] : nullptr;
    case 5: return butterCap;
    case 6:
    case 7: return butterSpoon;
    case 8: return lettuce;
    case 9: return cheese;
    case 10:
    case 11:
    case 12: return vegetablePieces[vegetableOf(s)];
    case 13:
    case 15: return sauceBottle;
    case 14: return toasts[1];
    default: return nullptr;
    }
}

void SandwichMaking::onTouchesBegan(const pf::Touches& touches, pf::Event*)
{
    if (kit::exitGuard())
        return;
    const Vec2 point = kit::touchPoint(this, touches);
    if (frame.buttons.tapSkip(point, [this] { kit::skipThroughOverlay(this, 2); }))
        WhichSubLevel = 2;

    switch (step) {
    case 1:
    case 4: pickSlice(touches, point); break;
    case 2:
        if (frame.canPick(toasterSwitch, point))
            pullSwitch();
        break;
    case 3:
        if (frame.canPick(lightTapTarget, point))
            turnOn();
        break;
    case 10:
    case 11:
    case 12: {
        // The bowl is the touch area, not the piece. The vegetable's single piece is put under the
        // finger, shown, and set back to 255 because the previous drop faded it to 254 and hid it.
        pf::Sprite* piece = vegetablePieces[vegetableOf(step)];
        // The piece still on its way back into the bowl is not there to be taken.
        if (!frame.canPick(bigBowl, point) || piece->getNumberOfRunningActions() > 0)
            break;
        frame.picked(touches);
        piece->setLocalZOrder(10);
        piece->setPosition(point);
        piece->setOpacity(255);
        piece->setVisible(true);
        break;
    }
    default:
        if (pf::Sprite* tool = toolOf(step); tool && frame.canPick(tool, point)) {
            frame.picked(touches);
            // Lifts the held tool over what it passes: 10 is above the butter at 7, and 15 is
            // above the second sauce at 12.
            if (step == 5 || step == 7 || step == 14)
                tool->setLocalZOrder(10);
            else if (step == 15)
                tool->setLocalZOrder(15);
            if (step == 7)
                butterOnSpoon->setVisible(true);
        }
        break;
    }

    frame.buttons.tapNext(point, [] { kit::openChainScene("JuiceSelecion"); });
}

void SandwichMaking::pickSlice(const pf::Touches& touches, Vec2 point)
{
    // The first slice on the board ends step 4: the other stays on the plate.
    if (step == 4 && sliceOnBoard)
        return;
    // One touch takes one slice: the second, drawn over the first, where both lie under the finger.
    for (int i = 2; i >= 1; --i) {
        if (!frame.canPick(plateSlices[i - 1], point))
            continue;
        // Stays set after the touch ends, because onTouchesEnded and the drop methods use it to
        // find the slice.
        sliceInHand = i;
        frame.picked(touches);
        if (step == 4)
            plateSlices[i - 1]->setLocalZOrder(10);
        return;
    }
}

void SandwichMaking::onTouchesMoved(const pf::Touches& touches, pf::Event*)
{
    if (!frame.drag.isMine(touches))
        return;
    pf::Sprite* tool = toolOf(step);
    if (!tool)
        return;
    const Vec2 point = kit::touchPoint(this, touches);
    tool->setPosition(point);
    Vec2 offset{};
    float hitScale = kHitSmall;
    if (step == 5)
        hitScale = kHitCap;
    else if (step == 6 || step == 7)
        offset = frame.at(kKnifeHit);
    else if (step == 13 || step == 15)
        offset = frame.at(kSauceHit);
    frame.setHitScale(hitScale, hitScale);
    frame.follow(point, offset);

    // Spreading has no drop point: step 7 goes on with each move until rubButter ends it.
    if (step == 7) {
        rubButter();
        return;
    }
    // In step 1 a slice is tested against the dot of its own slot; the later steps use the shared
    // target marker that ShowTool has placed.
    const bool dropped = step == 1 ? kit::heldMeets(frame.hitPoint, slotMarkers[sliceInHand - 1]) : frame.dropped();
    if (!dropped)
        return;
    // Cleared before the step's method runs. Further moves of this touch then stop at isMine, so a
    // drop starts its sequence once, and the release does not send the tool home against it.
    frame.drag.clear();
    switch (step) {
    case 1: dropSlice(); return;
    case 4: slicesToBoard(); return;
    case 5: capOff(); return;
    case 6: butterOnKnife(); return;
    case 8: layOn(lettuce, kLettucePoint, 9); return;
    case 9: layOn(cheese, kCheesePoint, 10); return;
    case 10:
    case 11:
    case 12: layVegetable(); return;
    case 13: pourSauce(0); return;
    case 14: topSlice(); return;
    case 15: pourSauce(1); return;
    default: return;
    }
}

void SandwichMaking::onTouchesEnded(const pf::Touches& touches, pf::Event*)
{
    if (!frame.drag.release(touches))
        return;
    switch (step) {
    case 1:
    case 4:
        if (step == 4)
            plateSlices[sliceInHand - 1]->setLocalZOrder(1);
        sendHome(plateSlices[sliceInHand - 1], kSliceHome[sliceInHand - 1], step == 1 ? 0.1f : 0.0f);
        return;
    case 5: sendHome(butterCap, kCapHome); return;
    case 6: sendHome(butterSpoon, kSpoonHome); return;
    case 7:
        // Undoes the lift to 10 made when the spoon was picked; it then returns to its rest point,
        // not to kSpoonHome.
        butterSpoon->setLocalZOrder(5);
        sendHome(butterSpoon, kSpoonRest);
        return;
    case 8: sendHome(lettuce, kLettuceHome); return;
    case 9: sendHome(cheese, kCheeseHome); return;
    case 10:
    case 11:
    case 12: {
        pf::Sprite* piece = vegetablePieces[vegetableOf(step)];
        // The piece goes back into the bowl and vanishes there. Until this has finished,
        // onTouchesBegan refuses a new pick.
        piece->runAction(seq({moveTo(0.5, frame.at(kBowlHome)), pf::Hide::create()}));
        return;
    }
    case 13:
    case 15: sendHome(sauceBottle, kSauceBottleHome); return;
    case 14: sendHome(toasts[1], kSliceHome[1]); return;
    default: return;
    }
}

// --- the steps

void SandwichMaking::dropSlice()
{
    panel->PlaySound("put.mp3");
    ++toasterCount;
    const int i = sliceInHand - 1;
    // Fade and move take 0.5 s each, so the plate slice hides at 1.0 s, just as its double in the
    // toaster is shown.
    plateSlices[i]->runAction(seq({pf::FadeTo::create(0.5, 254), moveTo(0.5, frame.at(kToasterSlot[i])), pf::Hide::create()}));
    toasterSlices[i]->runAction(seq({wait(1.0), pf::Show::create()}));
    // Each drop brings its own check one second later. If the slices are dropped 0.4 s apart, the
    // first check already finds a count of 2 and moves to step 2; the second then finds step 2 and
    // stops, so ShowTool is scheduled once. With a single slice in, the count is 1 and the step
    // stays.
    kit::after(frame.background, 1.0f, [this] {
        if (toasterCount != 2 || step != 1)
            return;
        step = 2;
        particle->showParticle(frame.at(kToasterSlot[0]), false, 0.2f);
        scheduleOnce(&SandwichMaking::ShowTool, 0.3f);
    });
}

void SandwichMaking::pullSwitch()
{
    frame.pointers.resetArrows();
    panel->PlaySound("toaster_close.mp3");
    // The switch is down after 0.5 + 0.3 + 0.5 = 1.3 s, which is the delay before step 3 below;
    // change the two together.
    toasterSwitch->runAction(seq({pf::FadeTo::create(0.5, 254), wait(0.3), moveTo(0.5, frame.at(kSwitchDown))}));
    for (pf::Sprite* slice : toasterSlices)
        slice->runAction(seq({wait(0.4), pf::MoveBy::create(0.5, {0, -135})}));
    kit::after(frame.background, 1.3f, [this] {
        step = 3;
        ShowTool();
    });
}

void SandwichMaking::turnOn()
{
    frame.pointers.resetArrows();
    setting_penal::TapSound();
    // Locked at once and not by a fade, so that a second tap cannot restart the toasting.
    lightTapTarget->setOpacity(254);
    toasterLight->setTexture("Sandwich_ToasterRed.png");
    toasterLight->setVisible(true);
    // The switch is up again at 0.5 + 2.0 + 0.5 = 3.0 s, and the slices below at 1.5 + 1.0 + 0.5 =
    // 3.0 s, so they rise together. ShowTool follows 0.7 s later.
    toasterSwitch->runAction(seq({pf::FadeTo::create(0.5, 254), wait(2.0), moveTo(0.5, frame.at(kSwitchUp)), then([this] {
                                      step = 4;
                                      scheduleOnce(&SandwichMaking::ShowTool, 0.7f);
                                  })}));
    for (int i = 0; i < 2; ++i)
        toasterSlices[i]->runAction(seq({wait(1.5), then([this] {
                                             // Runs once for each slice and repaints both; the
                                             // second run sets the same pictures again.
                                             for (pf::Sprite* slice : toasterSlices)
                                                 slice->setTexture("Sandwich_ToastBread.png");
                                             toasterLight->setTexture("Sandwich_ToasterGreen.png");
                                         }),
                                         wait(1.0), moveTo(0.5, frame.at(kToasterSlot[i]))}));
}

void SandwichMaking::slicesToBoard()
{
    panel->PlaySound("put.mp3");
    // Set at the drop and not on arrival: step stays 4 for another second, and pickSlice has to
    // refuse the other slice during that time.
    sliceOnBoard = true;
    plateSlices[sliceInHand - 1]->runAction(
        seq({pf::FadeTo::create(0.5, 254), moveTo(0.5, frame.at(kSandwichPoint)), pf::Hide::create()}));
    kit::after(frame.background, 1.0f, [this] {
        // At its z of 3 from init the toast would lie behind the board at 5. One above the board
        // is 6, still under the butter at 7.
        toasts[0]->setLocalZOrder(board->getLocalZOrder() + 1);
        toasts[0]->setPosition(frame.at(kSandwichPoint));
        toasts[0]->setVisible(true);
        particle->showParticle(frame.at(kSandwichPoint), false, 0.3f);
        step = 5;
        scheduleOnce(&SandwichMaking::ShowTool, 0.3f);
    });
}

void SandwichMaking::capOff()
{
    panel->PlaySound("put.mp3");
    // Step stays 5 until the cap lies at its rest point; only then does the spoon become the tool.
    butterCap->runAction(seq({pf::FadeTo::create(0.5, 254), moveTo(0.5, frame.at(kCapRest)), then([this] {
                                  particle->showParticle(frame.at(kCapRest), false, 0.3f);
                                  step = 6;
                                  scheduleOnce(&SandwichMaking::ShowTool, 0.1f);
                              })}));
}

void SandwichMaking::butterOnKnife()
{
    panel->PlaySound("put.mp3");
    // The bottle is at 3, so the spoon goes to 2 and passes behind it.
    butterSpoon->setLocalZOrder(butterBottle->getLocalZOrder() - 1);
    butterSpoon->runAction(seq({pf::FadeTo::create(0.5, 254), moveTo(0.4, frame.at(kSpoonRest)), then([this] {
                                    step = 7;
                                    particle->showParticle(frame.at(kSpoonRest), false, 0.3f);
                                    scheduleOnce(&SandwichMaking::ShowTool, 0.7f);
                                })}));
}

// The butter's opacity is the progress counter. Each move that meets the bread's butter adds 1, so
// 250 of them take it from 0 to 250; the next finds it above kButterDone, sets 255 and ends the
// step. At 255 further calls return early.
void SandwichMaking::rubButter()
{
    if (butterOnBread->getOpacity() == 255 ||
        !kit::heldMeets(frame.hitPoint, butterOnBread))
        return;
    rub.rubSound("sfx_buttered.mp3", kRubReset);
    if (butterOnBread->getOpacity() <= kButterDone) {
        butterOnBread->setOpacity(static_cast<std::uint8_t>(butterOnBread->getOpacity() + 1));
        return;
    }
    frame.drag.clear();
    butterOnBread->setOpacity(255);
    butterSpoon->runAction(seq({pf::FadeTo::create(0.5, 254), moveTo(0.5, butterSpoon->getPosition() + kAway)}));
    butterBottle->runAction(moveTo(0.5, frame.at(kButterBottleHome) - kAway));
    // The step change hangs on the cap, which is gone in 0.5 s. ShowTool therefore runs at about
    // 0.9 s, slightly before the spoon has finished its 1.0 s of fading and leaving.
    butterCap->runAction(seq({moveTo(0.5, frame.at(kCapRest) - kAway), then([this] {
                                  particle->showParticle(frame.at(kSandwichPoint), false, 0.3f);
                                  step = 8;
                                  scheduleOnce(&SandwichMaking::ShowTool, 0.4f);
                              })}));
}

// Shared by lettuce and cheese. The step changes after the 1.0 s of fade and flight; ShowTool then
// waits 0.6 s, enough for the bowl to finish its 0.5 s exit before bowlIn brings it back.
void SandwichMaking::layOn(pf::Sprite* item, Vec2 at, int nextStep)
{
    item->runAction(seq({pf::FadeTo::create(0.5, 254), moveTo(0.5, frame.at(at)), then([this, nextStep] {
                             step = nextStep;
                             bowlOut();
                             particle->showParticle(frame.at(kLettucePoint), false, 0.5f);
                             scheduleOnce(&SandwichMaking::ShowTool, 0.6f);
                         })}));
}

void SandwichMaking::layVegetable()
{
    const int v = vegetableOf(step);
    int& count = vegetableCount[static_cast<std::size_t>(v)];
    // Keeps the index n - 1 below within 0 to 3.
    if (count == kPieces)
        return;
    const int n = ++count;
    pf::Sprite* piece = vegetablePieces[v];
    pf::Sprite* slice = vegetableSlices[v][n - 1];
    // The piece flies to the hidden slice and hides at 1.0 s, when the slice appears in the same
    // place; the piece is then free for another pick.
    piece->runAction(seq({pf::FadeTo::create(0.5, 254), moveTo(0.5, slice->getPosition()), pf::Hide::create()}));
    // n is fixed at the drop, so slices 1 to 3 bring the hand back and the fourth moves on. v is
    // captured as well, because after ++step vegetableOf(step) would no longer give this
    // vegetable.
    slice->runAction(seq({wait(1.0), pf::Show::create(), then([this, v, n] {
                              if (n < kPieces) {
                                  ShowHand(frame.targetMarker->getPosition(), frame.at(kBowlHome));
                                  return;
                              }
                              frame.pointers.hideHand();
                              particle->showParticle(board->getPosition(), false, 1.0f);
                              bowlOut();
                              vegetableBowls[v]->runAction(moveTo(0.5, frame.at(kVegetableBowlHome) - kAway));
                              ++step;
                              scheduleOnce(&SandwichMaking::ShowTool, kVegetableNext[v]);
                          })}));
}

void SandwichMaking::pourSauce(int which)
{
    panel->PlaySound("Pouring sauce.mp3");
    const Vec2 pour = frame.at(kPourPoint);
    sauceBottle->runAction(seq({pf::FadeTo::create(0.5, 254), moveTo(0.5, pour)}));
    // Runs beside the sequence above: the bottle reaches the pour point at 1.0 s, stays there
    // until 1.7 s and is off to the left at 2.2 s. The sauce starts at 1.0 s, and its four frames
    // of 0.3 s also end at 2.2 s, when the check below goes on.
    sauceBottle->runAction(seq({wait(1.7), moveTo(0.5, {pour.x - kit::kParkedAway, frame.at(kSauceBottleHome).y})}));
    pf::Animation sauce;
    sauce.frames = kit::numberedFrames("Sandwich_Sauce_Anim_", 4);
    sauce.delayPerFrame = 0.3f;
    sauces[which]->runAction(seq({wait(1.0), pf::Show::create(), pf::Animate::create(sauce)}));
    kit::after(frame.background, 2.2f, [this, which] {
        if (which == 0) {
            particle->showParticle(board->getPosition(), false, 0.5f);
            step = 14;
            scheduleOnce(&SandwichMaking::ShowTool, 0.3f);
        } else {
            // The second pour ends the making: step stays at 15 and the next button appears.
            particle->showParticle(frame.at(kTopSlicePoint), false, 0.2f);
            frame.showNext();
        }
    });
}

void SandwichMaking::topSlice()
{
    panel->PlaySound("put.mp3");
    // The slice stops at kTopSlicePoint, 16 design units above the bottom slice at kSandwichPoint,
    // so the filling stays visible between them.
    toasts[1]->runAction(seq({pf::FadeTo::create(0.5, 254), moveTo(0.5, frame.at(kTopSlicePoint)), then([this] {
                                  plate->runAction(moveTo(0.5, frame.at(kPlateHome) - kAway));
                                  particle->showParticle(board->getPosition(), false, 0.6f);
                                  step = 15;
                                  scheduleOnce(&SandwichMaking::ShowTool, 0.3f);
                              })}));
}
