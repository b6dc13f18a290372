/*
 * Plays the bedroom routine from a table: each row names a target sprite, a touch test, the method
 * to run and the pointer that invites the touch. init() builds the nodes and gives the step list
 * the address of step before the first pointer appears. An accepted touch runs its row's method,
 * and control goes back to the step list through followUp() or followUpAfter(), at once or after
 * an animation. Some rows need more input: the boy is dragged until the touch ends, the fold
 * pop-up takes its own taps, and the sheet row repeats until its counter runs out and the brushing
 * scene replaces this one.
 */
#include "baby/WakeupView.h"

#include <string>

#include "baby/BrushView.h"
#include "kit/ActivityKit.h"
#include "kit/Hint.h"
#include "kit/Particle.h"
#include "kit/PopupView.h"
#include "kit/setting_penal.h"
#include "platform/Actions.h"
#include "platform/Audio.h"
#include "platform/Director.h"
#include "platform/Ease.h"
#include "platform/Sprite.h"

namespace {

using View = WakeupView;

// --- the room, in the order it is built (darkness last: it covers the z-0 nodes before it)
struct Placed {
    // A pointer to member lets the table be constant before any sprite exists; init() stores each
    // new sprite through it.
    pf::Sprite* View::*member;
    const char* picture;
    pf::Vec2 at;
    int z;
};

// Nodes of equal z draw in the order they were added, so the row order is part of the picture:
// bedFront comes last to lie over sheet and blanket. The standing boy at z 1 and the flash at z 2
// stay above the darkness.
constexpr Placed kRoom[] = {
    {&View::background, "WakeupView_Bg.png", {683, 384}, 0},
    {&View::door, "WV_Door2.png", {1297, 456}, 0},
    {&View::lightSwitch, "WV_Switch1.png", {958, 570}, 0},
    {&View::lamp, "WV_Light.png", {350, 755}, 0},
    {&View::lightFlash, "WV_LightFlash.png", {372, 342}, 2},
    {&View::window, "WV_Window.png", {715, 586}, 0},
    {&View::curtainCord, "WV_WindowPull.png", {928, 672}, 0},
    {&View::curtain, "WV_Curtain1.png", {714, 590}, 0},
    {&View::bed, "WV_Bed1.png", {355, 331}, 0},
    {&View::pillow, "WV_Pillow.png", {358, 426}, 0},
    {&View::sleepingBoy, "WV_CharSleep.png", {350, 329}, 0},
    {&View::boyEyes, "WV_CharEB1.png", {348, 422}, 0},
    {&View::standingBoy, "WV_StandChar.png", {355, 325}, 1},
    {&View::bedSheet, "WV_Chaddar1.png", {358, 270}, 0},
    {&View::foldedBlanket, "WV_BlanketFolded.png", {370, 196}, 0},
    {&View::blanket, "WV_Blanket1.png", {367, 275}, 0},
    {&View::bedFront, "WV_Bed2.png", {350, 130}, 0},
};

constexpr const char* kClockPicture = "WV_Clock.png";
constexpr pf::Vec2 kClockAt{117, 511};
struct Hand {
    pf::Vec2 at;
    pf::Vec2 anchor;
    float rotation;
};
// An anchor y of 1 puts the pivot at the top edge, so each picture hangs from its point and the
// rotation turns it about that end.
constexpr Hand kClockHands[] = {
    {{117, 496}, {0.5f, 1.0f}, 0.0f},
    {{114, 502}, {0.1f, 1.0f}, 0.0f},
    {{118, 496}, {0.5f, 1.0f}, 120.0f},
};

constexpr pf::Vec2 kMotherStart{1631, 379};
constexpr pf::Vec2 kMotherAtDoor{1231, 379};
constexpr pf::Vec2 kMotherAtSwitch{1112, 358};
constexpr pf::Vec2 kMotherAtWindow{732, 366};
constexpr float kMotherScale = 0.6f;
constexpr pf::Vec2 kMotherEyesAt{145, 781};
constexpr float kMotherWalk = 1.0f;

constexpr std::uint8_t kShadeOpacity = 150;
// Looks almost the same as 255 but fails the Live test, so a finished target refuses a second tap
// while its animation or delay still runs.
constexpr std::uint8_t kDone = 250;

// --- the fold pop-up: each of its pictures at its first and second point
struct FoldPart {
    pf::Sprite* View::*member;
    const char* first;
    const char* second;
    pf::Vec2 at1, at2;
};
// The blanket must stay in row 0: tapFoldPopup() reads kFold[0].at2 to place the third picture.
constexpr FoldPart kFold[] = {
    {&View::popupBlanket, "WV_PopBlanket1.png", "WV_PopBlanket2.png", {657, 342}, {853, 373}},
    {&View::popupLine, "WV_PopLine1.png", "WV_PopLine2.png", {681, 366}, {847, 408}},
    {&View::popupArrow, "WV_PopArrow1.png", "WV_PopArrow2.png", {671, 613}, {608, 373}},
};
constexpr const char* kPopupBlanketFolded = "WV_PopBlanket3.png";
constexpr float kPopupSeconds = 0.5f;

// --- step 8: the sheet pointer walks over four points, one per tap
constexpr pf::Vec2 kSheetPoints[] = {{516, 336}, {550, 241}, {171, 229}, {203, 337}};
constexpr int kSheetLastCounter = 4;  // the tap that brings the counter to 5 ends the scene
constexpr const char* kSheetPicture = "WV_Chaddar";  // numbered by the sheet counter

// --- timings and pictures of the steps
constexpr float kFrame = 0.2f;  // every frame animation of this scene
constexpr float kAlarmDelay = 0.5f;
constexpr float kWakeLock = 1.0f;
constexpr float kClockDrop = 0.5f;
constexpr float kClockRock = 0.2f;
constexpr float kClockTilt = 2.0f;
constexpr pf::Vec2 kClockLowered{0, 5};
constexpr float kBoyMove = 0.5f;
constexpr pf::Rect kBoyDropArea{879, 107, 152, 420};  // tested with the touch point, not the boy
constexpr pf::Vec2 kBoyOutOfBed{946, 323};
constexpr float kWalkOutWait = 0.5f;
constexpr float kWalkOutSeconds = 1.0f;
constexpr pf::Vec2 kWalkOut{800, 0};
constexpr float kDoorCloseWait = 0.3f;

// --- the step list: instruction, target, test, what the touch does, pointer
enum class Test {
    Live,      // box holds the point, opacity 255
    Idle,      // box holds the point, the background runs no action
    IdlePick,  // ... and the standing boy runs none either
};

// One row serves both directions: onTouchesBegan() reads target, test and touched, while
// showHint() reads slide, offset and slideTo. init() copies the instruction into the step list.
struct Step {
    const char* instruction;
    pf::Sprite* View::*target;
    Test test;
    void (View::*touched)();
    bool slide;          // OneWayHint from the target, else pressHint at it
    pf::Vec2 offset;     // added to the target's position (step 8: to the sheet point)
    pf::Vec2 slideTo;
};

constexpr pf::Vec2 kPress{-5, 0};
constexpr Step kStepList[] = {
    {"Open the door", &View::door, Test::Live, &View::openDoor, false, kPress, {}},
    {"switch on the lights", &View::lightSwitch, Test::Live, &View::switchOnLight, false, kPress, {}},
    {"open the curtains", &View::curtainCord, Test::Live, &View::openCurtains, false, kPress, {}},
    {"switch off alarm", &View::clock, Test::Live, &View::stopAlarm, false, kPress, {}},
    {"remove the blanket", &View::blanket, Test::Live, &View::removeBlanket, false, kPress, {}},
    {"wake up him", &View::sleepingBoy, Test::Idle, &View::wakeBoy, false, kPress, {}},
    {"get him out of bed", &View::sleepingBoy, Test::IdlePick, &View::pickBoy, true, {20, -20}, {868, 287}},
    {"tap to fold blanket", &View::blanket, Test::Live, &View::openFoldPopup, false, kPress, {}},
    {"arrange bedsheet properly", &View::bedSheet, Test::Live, &View::smoothSheet, false, kPress, {}},
};
// stepAt() indexes the table with any step below kSteps, so a missing row must not compile.
static_assert(std::size(kStepList) == WakeupView::kSteps);

const Step* stepAt(int step)
{
    // Null for any step without a row. walkOut() sets step to 9, and both the touch handler and
    // showHint() then stop at this null.
    return step >= 0 && step < WakeupView::kSteps ? &kStepList[step] : nullptr;
}

// Plays the pictures once at 0.2 s each: the four blanket pictures take 0.8 s, the two curtain
// pictures 0.4 s.
pf::Animation frames(std::initializer_list<const char*> pictures)
{
    pf::Animation a;
    for (const char* p : pictures)
        a.frames.emplace_back(p);
    a.delayPerFrame = kFrame;
    a.loops = 1;
    return a;
}

} // namespace

pf::Scene* WakeupView::createScene() { return kit::createScene<WakeupView>(); }

WakeupView* WakeupView::create() { return kit::create<WakeupView>(); }

pf::Sprite* WakeupView::add(const char* picture, pf::Vec2 at, int z, pf::Node* parent)
{
    return kit::placeSprite(parent ? parent : this, picture, at, z, design);
}

bool WakeupView::init()
{
    if (!pf::Layer::init())
        return false;
    // Has to come before the first add(), which places every sprite with these factors.
    design = kit::beginScreen(this, {.screenName = "WakeupView"});
    scaleX = design.scaleX;
    scaleY = design.scaleY;
    scale = design.scale;

    // frame.setup() below is given hint, so the kit layers have to be made first.
    kit::addKitLayers(this, panel, particle, hint);

    for (const Placed& n : kRoom)
        this->*n.member = add(n.picture, n.at, n.z);
    // Built now but shown later: the standing boy in pickBoy(), the sheet and the folded blanket
    // at the second fold tap.
    standingBoy->setVisible(false);
    bedSheet->setVisible(false);
    foldedBlanket->setVisible(false);

    // Clock and hands share a layer so that alarmEffect() can drop and rock them together. With
    // the layer at the origin, the clock's own position also serves as a scene position, which
    // pointerPoint() relies on.
    clockLayer = pf::Layer::create();
    clockLayer->setPosition(0, 0);
    addChild(clockLayer);
    clock = add(kClockPicture, kClockAt, 0, clockLayer);
    for (std::size_t i = 0; i < clockHands.size(); ++i) {
        clockHands[i] = add(kit::numbered("WV_ClockTick", i + 1).c_str(), kClockHands[i].at, 0, clockLayer);
        clockHands[i]->setAnchorPoint(kClockHands[i].anchor);
        clockHands[i]->setRotation(kClockHands[i].rotation);
    }

    foldPopup = pf::Layer::create();
    // Scale zero keeps the pop-up out of sight until step 7; the second fold tap shrinks it back
    // to this.
    foldPopup->setScale(0.0f);
    addChild(foldPopup, 5);
    popupShade = add("WakeupView_Bg.png", {683, 384}, 0, foldPopup);
    popupShade->setColor(pf::kBlack);
    popupShade->setOpacity(kShadeOpacity);
    for (const FoldPart& f : kFold)
        this->*f.member = add(f.first, f.at1, 0, foldPopup);

    // Added before the mother at the same z, so that it lies beneath her.
    motherShadow = add("WV_MotherShadow.png", kMotherStart, 0);
    mother = add("Common_MomChar.png", kMotherStart, 0);
    mother->setScale(kMotherScale * scaleX, kMotherScale * scaleY);
    motherEyes = pf::Sprite::create("Common_MomChar_eyeClose.png");
    // Given in the units of the mother's picture, not through design: as her child, the eyes scale
    // and walk with her.
    motherEyes->setPosition(kMotherEyesAt);
    mother->addChild(motherEyes);
    motherEyes->runAction(pf::RepeatForever::create(pf::Sequence::create(
        pf::DelayTime::create(3.0), pf::Show::create(), pf::DelayTime::create(1.0), pf::Hide::create())));

    darkness = add("WakeupView_Bg.png", {683, 384}, 0);
    darkness->setColor(pf::kBlack);
    darkness->setOpacity(kShadeOpacity);

    // The step list works on this scene's own step through the pointer, so walkOut() can end the
    // routine by writing the member directly.
    frame.setup({.scene = this,
                 .hint = hint,
                 .speaker = background,
                 .busy = background,
                 .step = &step,
                 .showHint = [this] { showHint(); },
                 .lastArrow = kit::kBabyArrows});
    // The texts must be in place before showHint() below, which has the step list speak.
    for (std::size_t i = 0; i < std::size(kStepList); ++i)
        frame.instruction[i] = kStepList[i].instruction;

    kit::declareHitArea(this, kBoyDropArea, "out of bed: drop the boy", design);

    step = 0;
    showHint();
    kit::listenForTouches(this);
    return true;
}

// --- touches

void WakeupView::onTouchesBegan(const pf::Touches& touches, pf::Event*)
{
    if (kit::exitGuard())
        return;
    const pf::Vec2 p = kit::touchPoint(this, touches);
    // An open pop-up takes the whole touch, even a miss. The blanket in the room is still the
    // target of step 7 and must not be reached through it.
    if (kit::PopupView::isOpen(foldPopup)) {
        tapFoldPopup(kit::touchPoint(foldPopup, touches));
        return;
    }
    const Step* s = stepAt(step);
    if (!s)
        return;
    pf::Sprite* target = this->*s->target;
    // The clock lives in its own rocking layer.
    const pf::Vec2 at = target->getParent() == this ? p : kit::touchPoint(target->getParent(), touches);
    bool accepted = false;
    switch (s->test) {
    case Test::Live:
        accepted = kit::isLiveHit(target, at) && frame.takes(target, at);
        break;
    case Test::Idle:
        accepted = frame.canPick(target, at);
        break;
    case Test::IdlePick:
        // After a missed drop the standing boy is still moving back to the bed. Picking him up
        // then would set that move and its closing callback against the new drag.
        accepted = frame.canPick(target, at) && frame.isStill(standingBoy);
        break;
    }
    if (!accepted)
        return;
    // Must come before the step's method: smoothSheet() puts up the next pointer itself, and
    // hiding afterwards would take it away.
    hideHint();
    (this->*s->touched)();
}

void WakeupView::onTouchesMoved(const pf::Touches& touches, pf::Event*)
{
    if (kit::exitGuard() || !frame.dragging)
        return;
    // The boy's position becomes the touch point itself; no grab offset is kept, so he jumps to
    // the finger on the first move.
    standingBoy->setPosition(kit::touchPoint(this, touches));
}

void WakeupView::onTouchesEnded(const pf::Touches& touches, pf::Event*)
{
    if (kit::exitGuard() || !frame.dragging)
        return;
    // Cleared before either outcome, so later moves cannot pull at him while he travels to the
    // floor or back to bed.
    frame.dragging = false;
    const pf::Vec2 p = kit::touchPoint(this, touches);
    // In design units the area spans x 879 to 1031 and y 107 to 527: a release at (950, 300)
    // counts, one at (800, 300) sends him back.
    const pf::Rect area{design.at(kBoyDropArea.minX(), kBoyDropArea.minY()),
                        {kBoyDropArea.size.width * scaleX, kBoyDropArea.size.height * scaleY}};
    if (area.contains(p)) {
        frame.followUpAfter(standingBoy, pf::MoveTo::create(kBoyMove, design.at(kBoyOutOfBed.x, kBoyOutOfBed.y)));
        return;
    }
    // Back to sleep; the pointer comes back, the instruction is not repeated.
    standingBoy->runAction(pf::Sequence::create(pf::MoveTo::create(kBoyMove, sleepingBoy->getPosition()), pf::Hide::create(),
                                                pf::CallFunc::create([this] {
                                                    // Shown only once the standing boy has arrived and
                                                    // been hidden, so two boys are not seen at once.
                                                    sleepingBoy->setVisible(true);
                                                    showHint();
                                                })));
}

void WakeupView::onKeyReleased(int keyCode, pf::Event*)
{
    frame.onBackKey(keyCode);
}

void WakeupView::tapFoldPopup(pf::Vec2 point)
{
    // The count matters after the second tap: the pop-up needs half a second to close, and another
    // tap in that time must not start a second follow-up.
    if (!kit::StepListCore::holds(popupBlanket, point) || foldCounter >= 2)
        return;
    ++foldCounter;
    pf::Audio::get().playEffect("blanket Fold.mp3");
    if (foldCounter == 1) {
        // The first tap only swaps all three pictures to their second state and place; the pop-up
        // stays open for the second tap.
        for (const FoldPart& f : kFold) {
            (this->*f.member)->setTexture(f.second);
            (this->*f.member)->setPosition(design.at(f.at2.x, f.at2.y));
        }
        return;
    }
    popupBlanket->setTexture(kPopupBlanketFolded);
    popupBlanket->setPosition(design.at(kFold[0].at2.x, kFold[0].at2.y));
    popupLine->setVisible(false);
    popupArrow->setVisible(false);
    // The room is changed while the pop-up is still in front of it. The sheet has to be visible
    // from here on, as it is the target of step 8.
    blanket->setVisible(false);
    foldedBlanket->setVisible(true);
    bedSheet->setVisible(true);
    frame.followUpAfter(foldPopup, pf::EaseBackOut::create(pf::ScaleTo::create(kPopupSeconds, 0.0f)));
}

// --- pointers

pf::Vec2 WakeupView::pointerPoint(int which) const
{
    const Step& s = kStepList[which];
    if (s.target == &View::bedSheet) {
        // Turns the counter into an index from 0 to 3: counter 1 gives (516, 336), counter 4 gives
        // (203, 337), and values outside 1 to 4 are held at the nearest end.
        const int i = sheetCounter < 1 ? 0 : (sheetCounter > kSheetLastCounter ? kSheetLastCounter - 1 : sheetCounter - 1);
        return design.at(kSheetPoints[i].x, kSheetPoints[i].y) + s.offset;
    }
    return (this->*s.target)->getPosition() + s.offset;
}

void WakeupView::showHint()
{
    frame.speakOnce();
    const Step* s = stepAt(step);
    if (!s)
        return;
    if (s->slide)
        frame.slide(pointerPoint(step), design.at(s->slideTo.x, s->slideTo.y));
    else
        frame.pressAt(pointerPoint(step));
}

void WakeupView::hideHint()
{
    frame.hideHint();
}

// --- the steps

void WakeupView::walkMother(pf::Vec2 to)
{
    // Equal moves from the same start keep the shadow with her; the eyes are her child and need no
    // move of their own.
    for (pf::Sprite* n : {mother, motherShadow})
        n->runAction(pf::MoveTo::create(kMotherWalk, design.at(to.x, to.y)));
}

void WakeupView::openDoor()
{
    door->setOpacity(kDone);
    door->setTexture("WV_Door1.png");
    pf::Audio::get().playEffect("door.mp3");
    walkMother(kMotherAtDoor);
    frame.followUp();
}

void WakeupView::switchOnLight()
{
    lightSwitch->setOpacity(kDone);
    lightSwitch->setTexture("WV_Switch2.png");
    // The flash at z 2 lies above the darkness, so hiding the darkness alone would leave it on
    // screen.
    darkness->setVisible(false);
    lightFlash->setVisible(false);
    pf::Audio::get().playEffect("light_on_off.mp3");
    frame.followUp();
    walkMother(kMotherAtSwitch);
}

void WakeupView::openCurtains()
{
    curtainCord->setOpacity(kDone);
    pf::Audio::get().playEffect("Curtain Open.mp3");
    // Done after 0.4 s, just before the alarm starts at 0.5 s.
    curtain->runAction(pf::Animate::create(frames({"WV_Curtain2.png", "WV_Curtain3.png"})));
    walkMother(kMotherAtWindow);
    // An action, not a scene timer: the back key must not leave step 2 with nothing to tap.
    frame.commit();
    curtainCord->runAction(pf::Sequence::create(pf::DelayTime::create(kAlarmDelay),
                                                pf::CallFunc::create([this] { alarmEffect(); })));
}

void WakeupView::alarmEffect(float)
{
    frame.followUp();
    // The sound loops, so the id is kept: stopAlarm() needs it to silence this one effect.
    alarmSoundId = pf::Audio::get().playEffect("alarm.mp3", true);
    // The ringing clock drops a little and rocks to draw the eye; it answers all the while.
    kit::catchTheEye(clockLayer, pf::Sequence::create(
                                     pf::MoveTo::create(kClockDrop, design.at(kClockLowered.x, kClockLowered.y)),
                                     pf::RepeatForever::create(pf::Sequence::create(
                                         pf::RotateTo::create(kClockRock, -kClockTilt),
                                         pf::RotateTo::create(kClockRock, kClockTilt)))));
}

void WakeupView::stopAlarm()
{
    pf::Audio::get().stopEffect(alarmSoundId);
    pf::Audio::get().playEffect("clock_end.mp3");
    clock->setOpacity(kDone);
    stopAlarmEffect();
}

void WakeupView::stopAlarmEffect()
{
    // The rocking repeats for ever and would work against the turn back to upright, so it is
    // stopped first. The turn and the move home then run together for half a second before the
    // next step.
    clockLayer->stopAllActions();
    frame.followUpAfter(clockLayer, pf::Spawn::create(pf::RotateTo::create(kClockDrop, 0.0f),
                                                      pf::MoveTo::create(kClockDrop, pf::Vec2(0, 0))));
}

void WakeupView::removeBlanket()
{
    blanket->setOpacity(kDone);
    pf::Audio::get().playEffect("blanket_up_down.mp3");
    frame.followUpAfter(blanket, pf::Animate::create(frames(
                                     {"WV_Blanket2.png", "WV_Blanket3.png", "WV_Blanket4.png", "WV_Blanket5.png"})));
}

void WakeupView::wakeBoy()
{
    frame.lock(kWakeLock);
    setting_penal::TapSound();
    // The eyes are a sprite of their own. pickBoy() hides only the sleeping boy, so without the
    // Hide here they would stay behind on the empty bed.
    frame.followUpAfter(boyEyes, pf::Sequence::create(pf::Animate::create(frames({"WV_CharEB2.png", "WV_CharEB3.png"})),
                                                      pf::Hide::create()));
}

void WakeupView::pickBoy()
{
    setting_penal::TapSound();
    sleepingBoy->setVisible(false);
    standingBoy->setVisible(true);
    // removeBlanket() left the blanket at 250. Step 7 tests it as Live, so without this reset the
    // fold pop-up could not be opened.
    blanket->setOpacity(255);
    // The step does not advance here; onTouchesEnded() decides that by where the touch is
    // released.
    frame.hold(standingBoy);
}

// Leaves the step unfinished: further taps go to tapFoldPopup(), and its second accepted tap moves
// on.
void WakeupView::openFoldPopup()
{
    setting_penal::TapSound();
    blanket->setOpacity(kDone);
    kit::PopupView::open(foldPopup, {.seconds = kPopupSeconds, .backOut = true});
}

void WakeupView::smoothSheet()
{
    // The counter starts at 1, so the first tap makes it 2, points at the second spot and shows
    // sheet picture 2. The fourth tap makes it 5 and leaves. Opacity stays at 255 until then, so
    // the Live test can accept every one of these taps.
    ++sheetCounter;
    pf::Audio::get().playEffect("Badsheet.mp3");
    if (sheetCounter <= kSheetLastCounter) {
        showHint();
        bedSheet->setTexture(kit::numbered(kSheetPicture, static_cast<std::size_t>(sheetCounter)));
        return;
    }
    walkOut();
}

void WakeupView::walkOut()
{
    frame.commit();
    step = kSteps;  // no touch does anything from here
    bedSheet->setOpacity(kDone);
    bedSheet->setVisible(false);
    // The same wait, distance and time as the boy's below, so the three leave side by side.
    for (pf::Sprite* n : {mother, motherShadow})
        n->runAction(pf::Sequence::create(pf::DelayTime::create(kWalkOutWait), pf::MoveBy::create(kWalkOutSeconds, kWalkOut)));
    // Counted from the last tap, the door closes at 1.5 s and the brushing scene takes over at 1.8
    // s, which leaves the closed door in view for a moment.
    standingBoy->runAction(pf::Sequence::create(
        pf::DelayTime::create(kWalkOutWait), pf::MoveBy::create(kWalkOutSeconds, kWalkOut), pf::CallFunc::create([this] {
            pf::Audio::get().playEffect("door.mp3");
            door->setTexture("WV_Door2.png");
        }),
        pf::DelayTime::create(kDoorCloseWait),
        pf::CallFunc::create([] { pf::Director::get().replaceScene(BrushView::createScene()); })));
}
