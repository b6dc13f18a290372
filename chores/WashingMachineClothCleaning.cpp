/*
 * Runs a laundry scene as a chain of numbered steps, where the shared step number decides which
 * sprite answers a touch, which line is spoken and where the hint points. A tap or a finished drag
 * changes the step and then schedules PlayFunc, which speaks and in turn schedules Hintfunc. Drags
 * also share dragging, homePosition and pickedCloth, set when a finger lands and used to follow it
 * or to send the piece back. The wash in step 10 is started by PlayFunc, not by a touch, and the
 * last step replaces the scene with hanging and drying.
 */
#include "chores/WashingMachineClothCleaning.h"

#include "chores/ClothsHangAndDry.h"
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

// Voice line of each step, spoken as it begins (step 1's by init; 12 has none).
constexpr const char* kVoice[WashingMachineClothCleaning::kLastStep + 1] = {
    "",
    "its time to wash cloths , Connect the pipe",
    "open the powder box",
    "fill the powder",
    "close the powder box",
    "open the washing machine door",
    "pot cloths inside the washing machine",
    "Close the washing machine door",
    "turn on the power switch",
    "set the washing machine fuction",
    "open the washing machine door",
    "put cloths inside the basket",
    "",
};

// A picture and its place in design units; the design factors turn the place into screen units
// when the sprite is added.
struct Placed {
    const char* picture;
    Vec2 at;
};

constexpr Placed kBackground{"ClothCleaning_Bg.png", {683, 384}};
constexpr Placed kShelfItems[] = {
    {"ClothCleaning_Drops_Bottle_1.png", {746, 665}},
    {"ClothCleaning_Softnar_1.png", {596, 667}},
    {"ClothCleaning_Liquid_Tool.png", {677, 665}},
    {"ClothCleaning_Softnar_2.png", {319, 626}},
};
constexpr Placed kSwitch{"ClothCleaning_Switch_Off.png", {428, 563}};
constexpr const char* kSwitchOn = "ClothCleaning_Switch_On.png";
constexpr Placed kBody{"ClothCleaning_WM.png", {658, 350}};
constexpr Placed kKnob{"ClothCleaning_Button.png", {767, 500}};
constexpr Placed kDrum{"ClothCleaning_Barral.png", {659, 344}};
constexpr Placed kClosedDoor{"ClothCleaning_DoorClose.png", {658, 343}};
constexpr Placed kOpenDoor{"ClothCleaning_DoorOpenFull.png", {547, 343}};
constexpr Placed kDrawer{"ClothCleaning_LiquidBox.png", {566, 490}};
constexpr Placed kPowder{"ClothCleaning_powder_2.png", {566, 516}};
constexpr Placed kPipe{"ClothCleaning_Pipe_2.png", {423, 259}};
constexpr const char* kPipeConnected = "ClothCleaning_Pipe_1.png";
constexpr Placed kBasketBack{"ClothCleaning_Bucket_1.png", {1123, 272}};
constexpr Placed kBasketFront{"ClothCleaning_Bucket_2.png", {1123, 272}};
constexpr Placed kScoop{"ClothCleaning_powder_Tool_1.png", {204, 622}};
constexpr const char* kScoopFull = "ClothCleaning_powder_Tool_2.png";
constexpr Vec2 kBasket = kBasketBack.at;

// Draw order matters here: a cloth in the drum (4) lies behind the door (5), while one in or back
// in the basket (6 or 7) lies between the basket's back (5) and front (10).
constexpr int kDoorZ = 5;
constexpr int kClothZ = 7;
constexpr int kClothInDrumZ = 4;
constexpr int kClothOutZ = 6;
constexpr int kBasketBackZ = 5;
constexpr int kBasketFrontZ = 10;
constexpr int kScoopZ = 6;

// Pointers.
constexpr Vec2 kBasketPoint{1124, 340};
// 62 units left of the open door sprite's centre at 547, so the hand does not point at the middle
// of the picture.
constexpr Vec2 kOpenDoorPoint{485, 349};

// The powder.
constexpr Vec2 kPourOffset{60, 75};  // from the powder, in screen units
constexpr float kScoopMove = 0.5f;
constexpr float kScoopPours = 1.0f;
constexpr float kPowderWait = 0.5f;
constexpr float kPowderFade = 1.0f;
// Longer than the scoop's whole trip of 0.5 + 1.0 + 0.5 = 2.0 seconds, so the next line and hint
// come once it is home.
constexpr float kAfterPowder = 2.5f;

// The clothes.
constexpr float kToDrum = 0.5f;
constexpr float kShrink = 0.5f;
constexpr float kInDrumScale = 0.5f;
constexpr float kHomeSeconds = 0.5f;
constexpr float kToBasket = 0.5f;
constexpr float kBurstDelay = 1.0f;
constexpr float kAfterUnload = 2.0f;

// The wash.
constexpr float kKnobTurn = 0.5f;
constexpr float kAfterKnob = 0.5f;
constexpr float kWashSeconds = 5.0f;
constexpr float kSpinSeconds = 1.0f;
// Five turns of one second fill kWashSeconds exactly; change the three values together, or the
// clothes stop before or after the knob and the sound.
constexpr unsigned kSpins = 5;

constexpr float kFade = 0.5f;  // into hanging and drying

} // namespace

pf::Scene* WashingMachineClothCleaning::createScene() { return kit::createScene<WashingMachineClothCleaning>(); }

WashingMachineClothCleaning* WashingMachineClothCleaning::create() { return kit::create<WashingMachineClothCleaning>(); }

pf::Sprite* WashingMachineClothCleaning::add(const char* picture, Vec2 at, int z)
{
    return kit::placeSprite(this, picture, at, z, design);
}

bool WashingMachineClothCleaning::init()
{
    if (!pf::Layer::init())
        return false;
    // Must come before the first add(), which places and scales by these factors.
    design = kit::beginActivity(this, {.screenName = "WashingMachineClothCleaning"}, kit::kPointersAt90);
    WhichSubLevel = kChainNumber;

    background = add(kBackground.picture, kBackground.at, 0);
    skip.create(this, panel, ClothsHangAndDry::kChainNumber, design);
    for (const Placed& item : kShelfItems) {
        // Created empty, then given their picture.
        pf::Sprite* shelf = pf::Sprite::create();
        shelf->setTexture(item.picture);
        shelf->setScale(scaleX, scaleY);
        shelf->setPosition(design.at(item.at.x, item.at.y));
        addChild(shelf, 0);
    }
    powerSwitch = add(kSwitch.picture, kSwitch.at, 0);
    add(kBody.picture, kBody.at, 0);
    knob = add(kKnob.picture, kKnob.at, 0);
    drum = add(kDrum.picture, kDrum.at, 0);
    closedDoor = add(kClosedDoor.picture, kClosedDoor.at, kDoorZ);
    openDoor = add(kOpenDoor.picture, kOpenDoor.at, kDoorZ);
    openDoor->setVisible(false);
    drawer = add(kDrawer.picture, kDrawer.at, 0);
    // Hidden but already in place: step 2's tap is tested against this sprite's box although it is
    // not yet drawn, and the tap then reveals it.
    drawer->setVisible(false);
    kit::declareHitArea(drawer, "powder box");
    powder = add(kPowder.picture, kPowder.at, 0);
    // Transparent rather than absent, because its position is the target of the scoop's drag
    // before the powder shows.
    powder->setOpacity(0);
    pipe = add(kPipe.picture, kPipe.at, 0);

    // Cloths count from 1, which leaves 0 free in pickedCloth to mean that none is held.
    for (int k = 1; k <= kClothes; ++k) {
        clothes[k] = add(kit::numbered("ClothCleaning_Cloth_", static_cast<std::size_t>(k)).c_str(), kBasket, kClothZ);
        // The place is worked out from the sprite itself, so the cloth is first created at the
        // basket's centre and then moved.
        clothes[k]->setPosition(chores::pilePlace(clothes[k], kBasket, design));
        dirt[k] = pf::Sprite::create(kit::numbered("ClothCleaning_Cloth_", static_cast<std::size_t>(k), "_Dirt.png"));
        dirt[k]->setPosition(chores::middleOf(clothes[k]));
        // As a child of its cloth the dirt follows each move, turn and change of size, yet it can
        // fade on its own during the wash.
        clothes[k]->addChild(dirt[k]);
    }
    // Overrides the pile place the loop has just given this one cloth.
    clothes[chores::kRaisedCloth]->setPosition(chores::raisedPlace(clothes[chores::kRaisedCloth], kBasket, design));
    basketBack = add(kBasketBack.picture, kBasketBack.at, kBasketBackZ);
    basketFront = add(kBasketFront.picture, kBasketFront.at, kBasketFrontZ);
    scoop = add(kScoop.picture, kScoop.at, kScoopZ);

    // Hands over the two callbacks, so it has to precede the first playFuncAfter below.
    frame.setup({.scene = this, .hint = hint, .panel = panel,
                 .playFunc = [this] { PlayFunc(); }, .hintfunc = [this] { Hintfunc(); }});
    frame.say(kVoice[1], 0.5f);
    step = 1;
    // For step 1 PlayFunc speaks nothing and only brings up the hint, half a second after the line
    // starts.
    frame.playFuncAfter(1.0f);
    kit::listenForTouches(this);
    scheduleUpdate();
    return true;
}

// --- the play-function frame

void WashingMachineClothCleaning::PlayFunc()
{
    // Each call in this step starts a wash, so it must be reached once only. Voice and hint are
    // both held back five seconds, until the drum has stopped.
    if (step == 10) {
        startWash();
        frame.say(kVoice[10], kWashSeconds);
        frame.hintfuncAfter(kWashSeconds);
        return;
    }
    if (step >= 2 && step <= 11)
        frame.say(kVoice[step]);
    frame.hintfuncAfter(0.0f);
}

void WashingMachineClothCleaning::Hintfunc()
{
    hint->HideAllHints();
    switch (step) {
    case 1: frame.press(pipe->getPosition()); break;
    case 2: case 4: frame.press(drawer->getPosition()); break;
    case 3: frame.slide(scoop->getPosition(), drawer->getPosition()); break;
    case 5: case 10: frame.press(closedDoor->getPosition()); break;
    case 6: frame.slide(design.at(kBasketPoint.x, kBasketPoint.y), drum->getPosition()); break;
    case 7: frame.press(design.at(kOpenDoorPoint.x, kOpenDoorPoint.y)); break;
    case 8: frame.press(powerSwitch->getPosition()); break;
    case 9: frame.press(knob->getPosition()); break;
    case 11: frame.slide(drum->getPosition(), design.at(kBasketPoint.x, kBasketPoint.y)); break;
    case kLastStep:
        // The skip's overlay, once asked for, takes the chain on instead.
        if (!skip.leaving())
            kit::whenUncovered(this, panel, [] {
                pf::Director::get().replaceScene(ClothsHangAndDry::createScene(), kFade);
            });
        break;
    default: break;
    }
}

// --- touches

void WashingMachineClothCleaning::onKeyReleased(int, pf::Event*) {}

// Returns null for the drag steps 3, 6 and 11 and for the last step, which makes tapStep ignore a
// touch there.
pf::Sprite* WashingMachineClothCleaning::tapTargetOf(int s) const
{
    switch (s) {
    case 1: return pipe;
    case 2: case 4: return drawer;
    case 5: case 10: return closedDoor;
    case 7: return openDoor;
    case 8: return powerSwitch;
    case 9: return knob;
    default: return nullptr;
    }
}

void WashingMachineClothCleaning::onTouchesBegan(const pf::Touches& touches, pf::Event*)
{
    if (kit::exitGuard())
        return;
    const Vec2 point = kit::touchPoint(this, touches);
    // The skip gets each touch first, but the touch still goes on to the current step.
    skip.tapped(point);
    switch (step) {
    case 3: pickScoop(point); return;
    case 6: pickCloth(point); return;
    case 11: takeBundle(point); return;
    default: tapStep(point); return;
    }
}

void WashingMachineClothCleaning::tapStep(Vec2 point)
{
    pf::Sprite* target = tapTargetOf(step);
    if (!target || !target->getBoundingBox().contains(point) || !kit::StepListCore::isIdle(target))
        return;
    // The drawer shuts only once the scoop is home; the door opens only after the wash.
    if ((step == 4 && !kit::StepListCore::isIdle(scoop)) || (step == 10 && !kit::StepListCore::isIdle(knob)))
        return;
    float next = 0.0f;
    switch (step) {
    case 1:
        panel->PlaySound("laundery_on_off.mp3");
        pipe->setTexture(kPipeConnected);
        break;
    case 2:
        panel->PlaySound("WM_door_close.mp3");
        drawer->setVisible(true);
        break;
    case 4:
        panel->PlaySound("WM_door_close.mp3");
        // The powder is a sprite of its own, not a child of the drawer, so it has to be hidden
        // along with it.
        drawer->setVisible(false);
        powder->setVisible(false);
        break;
    case 5: case 10:
        panel->PlaySound("WM_door_close.mp3");
        openDoor->setVisible(true);
        closedDoor->setVisible(false);
        break;
    case 7:
        panel->PlaySound("WM_door_close.mp3");
        openDoor->setVisible(false);
        closedDoor->setVisible(true);
        break;
    case 8:
        panel->PlaySound("laundery_on_off.mp3");
        powerSwitch->setTexture(kSwitchOn);
        break;
    case 9:
        panel->PlaySound("laundery_on_off.mp3");
        knob->runAction(pf::RotateBy::create(kKnobTurn, 90.0f));
        // Hidden here because PlayFunc comes only after half a second; otherwise the hand would
        // linger over the turning knob.
        hint->HideAllHints();
        next = kAfterKnob;
        break;
    default: return;
    }
    // The step moves on at once, while voice and hint follow after the delay. A quick second tap
    // is therefore judged by the next step and cannot repeat this one.
    ++step;
    frame.playFuncAfter(next);
}

// --- step 3: the powder

void WashingMachineClothCleaning::pickScoop(Vec2 point)
{
    // The current position becomes the home to return to, so a scoop still gliding back must be
    // refused, or a point halfway would be saved as its home.
    if (!scoop->getBoundingBox().contains(point) || !kit::StepListCore::isIdle(scoop))
        return;
    panel->PlaySound("tap.mp3");
    dragging = true;
    homePosition = scoop->getPosition();
    hint->HideAllHints();
}

// Called from the drag once the scoop covers the powder's place. Ending the drag first keeps later
// finger moves from pulling the scoop off its path or pouring twice.
void WashingMachineClothCleaning::pourPowder()
{
    dragging = false;
    scoop->setTexture(kScoopFull);
    panel->PlaySound("PowderSound.mp3");
    scoop->runAction(pf::Sequence::create(pf::MoveTo::create(kScoopMove, powder->getPosition() + kPourOffset),
                                          pf::DelayTime::create(kScoopPours),
                                          pf::MoveTo::create(kScoopMove, homePosition),
                                          pf::CallFunc::create([this] { scoop->setTexture(kScoop.picture); })));
    // The wait equals the scoop's flight of 0.5 seconds, so the powder starts to appear as the
    // scoop arrives.
    powder->runAction(pf::Sequence::create(pf::DelayTime::create(kPowderWait), pf::FadeTo::create(kPowderFade, 255)));
    // Set before the scoop is home; tapStep keeps the drawer from closing until the scoop is idle
    // again.
    step = 4;
    frame.playFuncAfter(kAfterPowder);
}

// --- step 6: loading the drum

void WashingMachineClothCleaning::pickCloth(Vec2 point)
{
    if (pickedCloth != 0)
        return;
    for (int k = 1; k <= kClothes; ++k) {
        if (!clothes[k]->getBoundingBox().contains(point))
            continue;
        // The first cloth under the finger answers, and only once it lies still.
        if (!kit::StepListCore::isIdle(clothes[k]))
            return;
        panel->PlaySound("tap.mp3");
        dragging = true;
        homePosition = clothes[k]->getPosition();
        pickedCloth = k;
        hint->HideHandHint();
        return;
    }
}

// Relies on the tags set by dropInDrum, not on positions, so a cloth counts as loaded while it is
// still flying in.
bool WashingMachineClothCleaning::allInDrum() const
{
    for (int k = 1; k <= kClothes; ++k)
        if (clothes[k]->getTag() != kInDrum)
            return false;
    return true;
}

void WashingMachineClothCleaning::dropInDrum()
{
    dragging = false;
    pf::Sprite* cloth = clothes[pickedCloth];
    // The cloth flies in and then shrinks, one second in all. The tag and draw order change at
    // once, so with the last cloth step 7 begins before that motion ends.
    cloth->runAction(pf::Sequence::create(pf::MoveTo::create(kToDrum, drum->getPosition()),
                                          pf::ScaleTo::create(kShrink, kInDrumScale)));
    cloth->setTag(kInDrum);
    cloth->setLocalZOrder(kClothInDrumZ);
    pickedCloth = 0;
    if (!allInDrum())
        return;
    step = 7;
    frame.playFuncAfter(0.0f);
    hint->HideAllHints();
}

// --- step 10: the wash

void WashingMachineClothCleaning::startWash()
{
    for (int k = 1; k <= kClothes; ++k) {
        clothes[k]->runAction(pf::Repeat::create(pf::RotateBy::create(kSpinSeconds, -360.0f), kSpins));
        dirt[k]->runAction(pf::FadeTo::create(kWashSeconds, 0));
    }
    panel->PlaySound("laundery_washing_machine.mp3", true);
    // The knob also serves as the wash timer. Its turn of -90 over five seconds undoes the +90 of
    // step 9, its end silences the machine, and the door in step 10 stays shut until the knob is
    // idle.
    knob->runAction(pf::Sequence::create(pf::RotateBy::create(kWashSeconds, -90.0f),
                                         pf::CallFunc::create([this] { panel->stopAllSound(); })));
}

// --- step 11: unloading

void WashingMachineClothCleaning::takeBundle(Vec2 point)
{
    if (pickedCloth != 0)
        return;
    for (int k = 1; k <= kClothes; ++k) {
        if (!clothes[k]->getBoundingBox().contains(point))
            continue;
        panel->PlaySound("tap.mp3");
        dragging = true;
        homePosition = clothes[k]->getPosition();
        pickedCloth = k;
        // Undoes the shrinking from the drum while the bundle is carried; a release short of the
        // basket shrinks it again.
        for (int c = 1; c <= kClothes; ++c)
            clothes[c]->setScale(1.0f);
        return;
    }
}

// Spreads the bundle from the finger to separate pile places. pickedCloth is left set, which does
// no harm, since the last step no longer handles cloths.
void WashingMachineClothCleaning::bundleInBasket()
{
    dragging = false;
    for (int k = 1; k <= kClothes; ++k) {
        clothes[k]->setLocalZOrder(kClothOutZ);
        clothes[k]->runAction(pf::MoveTo::create(kToBasket, chores::pilePlace(clothes[k], kBasket, design)));
    }
    particle->showParticle(background->getPosition(), false, kBurstDelay);
    step = kLastStep;
    // From here the scene moves on by itself.
    skip.retire();
    // PlayFunc has no line for the last step and passes straight to Hintfunc, which changes the
    // scene.
    frame.playFuncAfter(kAfterUnload);
    hint->HideAllHints();
}

void WashingMachineClothCleaning::onTouchesMoved(const pf::Touches& touches, pf::Event*)
{
    if (kit::exitGuard() || !dragging)
        return;
    const Vec2 point = kit::touchPoint(this, touches);
    switch (step) {
    case 3:
        scoop->setPosition(point);
        if (kit::heldCovers(scoop, powder->getPosition()))
            pourPowder();
        return;
    case 6:
        clothes[pickedCloth]->setPosition(point);
        if (kit::heldCovers(clothes[pickedCloth], drum->getPosition()))
            dropInDrum();
        return;
    case 11:
        for (int k = 1; k <= kClothes; ++k)
            clothes[k]->setPosition(point);
        // One cloth can stand for the bundle because the loop above has put them all at the same
        // point.
        if (kit::heldMeets(clothes[1], basketBack))
            bundleInBasket();
        return;
    default: return;
    }
}

void WashingMachineClothCleaning::onTouchesEnded(const pf::Touches&, pf::Event*)
{
    // A drag that reached its goal has already cleared dragging, so what follows deals only with
    // pieces let go too early.
    if (kit::exitGuard() || !dragging)
        return;
    dragging = false;
    switch (step) {
    case 3:
        scoop->runAction(pf::MoveTo::create(kHomeSeconds, homePosition));
        // Only the hint is scheduled, not PlayFunc, so the voice line is not repeated after a
        // failed try.
        frame.hintfuncAfter(kHomeSeconds);
        return;
    case 6: {
        pf::Sprite* cloth = clothes[pickedCloth];
        // pickedCloth stays set until the cloth is home: no other is picked meanwhile.
        cloth->runAction(pf::Sequence::create(pf::MoveTo::create(kHomeSeconds, homePosition), pf::CallFunc::create([this, cloth] {
                                                  // A returned cloth gets 6 instead of its first 7, so
                                                  // it lies under the untouched ones but still between
                                                  // the two basket halves.
                                                  cloth->setLocalZOrder(kClothOutZ);
                                                  pickedCloth = 0;
                                              })));
        frame.hintfuncAfter(kHomeSeconds);
        return;
    }
    case 11:
        for (int k = 1; k <= kClothes; ++k) {
            // The bundle jumps back without an action, so it can be taken again at once. Its hint
            // was not hidden on pick-up, so none is scheduled here.
            clothes[k]->setScale(kInDrumScale);
            clothes[k]->setPosition(homePosition);
        }
        pickedCloth = 0;
        return;
    default: return;
    }
}
