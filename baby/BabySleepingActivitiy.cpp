/*
 * Runs a bedtime scene as a chain of numbered stages. init builds the room and leaves stage at 1;
 * onTouchesBegan then switches on stage, and an accepted touch leads to nextStage, which moves the
 * number on and schedules the pointer and voice for it. Stages 2 and 9 are drags, handed from the
 * began handler to the moved and ended ones through the dragging flag. Sprite opacity doubles as
 * state, 255 for a target in play and kWaiting for one at rest, so fades here often change what
 * can be tapped rather than how things look. Stage 13 opens a layer with a toy search, which ends
 * in the completion pop-up.
 */
#include "baby/BabySleepingActivitiy.h"

#include <functional>
#include <string>

#include "game/GameApp.h"
#include "kit/ActivityKit.h"
#include "kit/HandLoop.h"
#include "kit/Hint.h"
#include "kit/HitAreas.h"
#include "kit/Particle.h"
#include "kit/Picks.h"
#include "kit/PopupView.h"
#include "kit/StepList.h"
#include "kit/TextToSpeechController.h"
#include "kit/setting_penal.h"
#include "platform/Actions.h"
#include "platform/Audio.h"
#include "platform/Random.h"
#include "platform/Sprite.h"

namespace {

using pf::Vec2;
using View = BabySleepingActivitiy;
using Core = kit::StepListCore;

constexpr Vec2 kHitPointParked{-500, 71};
constexpr Vec2 kMarkerParked{2000, 2000};
constexpr int kPointerZ = 35;
constexpr int kMarkerZ = 100;
// One step below full opacity: the eye sees no difference, but the code can tell a resting sprite
// from one in play. Setting it retires a target, and a later change to 255 brings the target back.
constexpr std::uint8_t kWaiting = 254;

constexpr Vec2 kWalkIn{1169, 343};
constexpr Vec2 kCupboardPoint{377, 356};
constexpr Vec2 kBedPoint{684, 332};
constexpr Vec2 kSheetDoorPoint{197, 464};
constexpr Vec2 kDressDoorPoint{350, 464};
constexpr float kBesideCupboard = 150.0f;  // the child steps this far left while the sheet door shuts

constexpr Vec2 kDressAt[View::kDresses] = {{372, 550}, {345, 550}, {312, 550}};
constexpr Vec2 kShoesAt[View::kDresses] = {{340, 271}, {344, 349}, {341, 421}};
constexpr Vec2 kSheetIconAt[View::kSheets] = {{190, 577}, {190, 505}, {187, 425}, {193, 348}, {187, 271}};

// The voice line of each stage, spoken as the stage comes (stage 1's by the start).
constexpr const char* kStageLines[View::kLastStage + 1] = {
    nullptr,
    "Open The Door",
    "Take Kid near the cupboard",
    "Open the cupboard",
    "Change your bedsheet",
    "close the bedsheet cupboard",
    "Open NightDress cupboard",
    "Change NightDress and Shoes",
    "close the Nightdress cupboard",
    "Take Your kid to the Bed",
    "Give the child a blanket",
    "Close the Door",
    "Switch on the Light",
    "Tap on the thinking popup",
};

constexpr float kTapWait = 0.1f;
constexpr float kFade = 0.5f;
constexpr float kMove = 0.5f;
constexpr float kWalkWait = 0.3f;
constexpr float kDoorBack = 0.2f;
constexpr float kPulse = 1.1f;
constexpr float kPulseTime = 0.5f;
constexpr float kBlanketFrame = 0.2f;
constexpr float kBubbleWait = 0.4f;
constexpr float kBubbleGone = 0.3f;
constexpr float kFindViewWait = 0.2f;
// For stages entered from the end of a door slide: the slide has already taken its time, so
// pointer and voice follow practically at once.
constexpr float kSoon = 0.001f;
constexpr float kDropBurst = 0.1f;
constexpr float kRoundScale = 0.3f;
constexpr float kRoundFirst = 0.5f;
constexpr float kRoundDoors = 0.3f;
constexpr float kRoundLate = 0.2f;
constexpr float kBlanketPointerUp = 30.0f;
constexpr const char* kCupboardSound = "open the cupboard.mp3";

// --- find the toy
constexpr Vec2 kToyPlace[View::kFindToys] = {{655, 524}, {888, 524}, {663, 300}, {886, 300}};
// Indexed by place, like kToyPlace: entry 0 of both is place 1, so a toy and the cupboard in front
// of it share one place number. Reorder both tables together.
constexpr Vec2 kCupboardAt[View::kFindToys] = {{687, 539}, {925, 539}, {699, 331}, {915, 329}};
constexpr int kToyTag = 100;
constexpr float kToyScale = 0.7f;
// Picture numbers for the four toys, one row per possible round. Every row starts with 1 because
// findToys[0] carries the wanted tag, so the wanted toy shows picture 1 whichever row is drawn;
// keep that in any new row.
constexpr int kToySets[4][View::kFindToys] = {{1, 2, 3, 4}, {1, 5, 6, 3}, {1, 4, 3, 5}, {1, 5, 2, 3}};
constexpr float kFoundBurst = 0.6f;
constexpr float kFoundClose = 1.3f;
constexpr float kPopupAfter = 0.4f;
constexpr float kWrongShut = 0.7f;

void playOnce(const char* file) { pf::Audio::get().playEffect(file, false); }

// Place 3 gives BsleepActvty_Toyfind_Cupboard_3_Open.png when open and the same name with _Close
// when shut. Places count from 1.
std::string cupboardPicture(int place, bool open)
{
    return "BsleepActvty_Toyfind_Cupboard_" + std::to_string(place) + (open ? "_Open.png" : "_Close.png");
}

} // namespace

pf::Scene* BabySleepingActivitiy::createScene() { return kit::createScene<BabySleepingActivitiy>(); }

BabySleepingActivitiy* BabySleepingActivitiy::create() { return kit::create<BabySleepingActivitiy>(); }

// With byFactors false, the scale left by placeSprite is replaced by the uniform one. Anything
// later passed to pulse must be added that way, since pulse ends at exactly that scale.
pf::Sprite* BabySleepingActivitiy::add(const char* picture, Vec2 point, int z, bool byFactors)
{
    pf::Sprite* sprite = kit::placeSprite(this, picture, point, z, design);
    if (!byFactors)
        sprite->setScale(scale);
    return sprite;
}

bool BabySleepingActivitiy::init()
{
    if (!pf::Layer::init())
        return false;
    // Has to come before any add or at call, since the placing and scaling below work from design
    // and the factors copied out of it.
    design = kit::beginScreen(this, {.screenName = "BabySleepingActivity"});
    scaleX = design.scaleX;
    scaleY = design.scaleY;
    scale = design.scale;
    kit::addKitLayers(this, panel, particle, hint, {.panel = 100, .particle = 100, .hint = 90});
    walkInPoint = at(kWalkIn);
    cupboardPoint = at(kCupboardPoint);
    bedPoint = at(kBedPoint);
    sheetDoorPoint = at(kSheetDoorPoint);
    dressDoorPoint = at(kDressDoorPoint);

    background = add("BsleepActvty_Background.png", {683, 384}, 0);
    hitPoint = add("dot.png", kHitPointParked, kMarkerZ);
    hitPoint->setVisible(false);
    lightSwitch = add("BabySleepActvty_Switch1.png", {863, 593}, 5);
    roomDoor = add("BSA_CloseDoor.png", {1293, 454}, 0);
    add("BSleepActvty_Bed.png", {680, 305}, 0);
    bedSheet = add("BSleepActvty_BedSheet_2.png", {690, 251}, 0);
    blanket = add("BSleepActvty_Blanket_Anim_1.png", {699, 227}, 6);
    add("BSleepActvty_Bed_Back.png", {681, 142}, 7);
    bedToy = add("BSleepActvty_BedToy.png", {775, 332}, 0);
    bedToy->setVisible(false);
    add("BSleepActvty_Cupboard.png", {276, 449}, 0);
    for (int i = 0; i < kDresses; ++i) {
        nightDresses[i] = add(kit::numbered("BSleepActvty_nightdress_", static_cast<std::size_t>(i + 1)).c_str(), kDressAt[i], 2, false);
        nightShoes[i] = add(kit::numbered("BSleepActvty_nightshoes_", static_cast<std::size_t>(i + 1)).c_str(), kShoesAt[i], 0, false);
    }
    for (int i = 0; i < kSheets; ++i) {
        sheetIcons[i] = add(kit::numbered("BSleepActvty_BedSheet_Icon_", static_cast<std::size_t>(i + 1)).c_str(), kSheetIconAt[i], 2, false);
        // The icons rest until the sheet door has slid away in stage 3; its callback raises them
        // to 255.
        sheetIcons[i]->setOpacity(kWaiting);
    }
    sheetDoor = add("BSleepActvty_Cupboard_Door_1.png", kSheetDoorPoint, 3);
    dressDoor = add("BSleepActvty_Cupboard_Door_1.png", kDressDoorPoint, 3);
    for (pf::Sprite* door : {sheetDoor, dressDoor})
        door->setScale(1.0f, scaleY);
    add("BabySleepActvty_Lamp.png", {500, 692}, 0);
    lampLight = add("BabySleepActvty_LampLight.png", {599, 340}, 0);
    lampLight->setVisible(false);
    hand = add("HandHint.png", {0, 0}, kPointerZ);
    hand->setVisible(false);
    child = add("BabySleepActvty_Char_Face.png", {0, 0}, 5, false);
    // He starts 500 units right of the walk-in point so that stage 1 can walk him in. With scaleX
    // at 1 that is x 1669, while the walk-in point is at 1169.
    child->setPosition(kWalkIn.x * scaleX + 500.0f, 445.0f * scaleY);
    child->setOpacity(kWaiting);
    // Adds a piece as a child of the child sprite, at a point in that sprite's own space. Moving
    // him therefore carries glass, dress and shoes along, and a change of clothes is only a
    // texture swap.
    const auto part = [this](const char* picture, Vec2 point) {
        pf::Sprite* p = pf::Sprite::create(picture);
        p->setScale(scale);
        p->setPosition(point);
        child->addChild(p);
        return p;
    };
    part("BabySleepActvty_Char_Glass.png", {76, 292});
    childNightDress = part("BabySleepActvty_Char_NightDress_1.png", {86, 188});
    childShoes = part("BabySleepActvty_Char_Shoes_1.png", {86, 21});
    // The drag target starts at the cupboard, ready for stage 2. The drop parks it, and stage 9
    // sets it down again at the bed.
    targetMarker = add("dot.png", kCupboardPoint, kMarkerZ);
    targetMarker->setVisible(false);
    kit::declareHitArea(targetMarker, "child goes here");

    stage = 1;
    TextToSpeechController::text_To_Speech(kStageLines[1], strVocalLang);

    darkOverlay = add("BabySleepActvty_DarkBG.png", {683, 384}, 15);
    darkOverlay->setVisible(false);
    thoughtBubble = add("BsleepActvty_ThinkingPopup.png", {835, 475}, 15);
    thoughtBubble->setVisible(false);
    bubbleToy = add("BsleepActvty_ThinkingPopup_Toy.png", {842, 489}, 15);
    bubbleToy->setVisible(false);
    buildFindView();

    hint->roundHint->setScale(kRoundScale);
    hint->roundHint->setColor({255, 255, 255});
    hint->ShowRoundHint(kRoundFirst, roomDoor->getPosition());
    kit::listenForTouches(this);
    return true;
}

void BabySleepingActivitiy::buildFindView()
{
    findView = pf::Layer::create();
    // Scale zero keeps the search out of sight until openFindView grows it, though its toys and
    // cupboards are already laid out.
    findView->setScale(0.0f);
    addChild(findView, 40);
    pf::Sprite* bg = pf::Sprite::create("BsleepActvty_Toyfind_Bg.png");
    bg->setScale(scale);
    bg->setPosition(683, 384);
    findView->addChild(bg);
    // Must run before the loop below, which reads placeNumbers to choose where each toy goes. It
    // yields a shuffle of 1 to 4, so no two toys share a place.
    Random_number(kFindToys, kFindToys);
    for (int i = 0; i < kFindToys; ++i) {
        pf::Sprite* toy = kit::placeSprite(findView, kit::numbered("BsleepActvty_Toyfind_Toy", static_cast<std::size_t>(i + 1)).c_str(),
                                           kToyPlace[placeNumbers[i] - 1], 0, design);
        toy->setScale(kToyScale * scale);
        toy->setTag(kToyTag);
        findToys[i] = toy;
    }
    // The tag marks the slot, not the picture or the place: findToys[0] is the answer wherever the
    // shuffle has put it.
    findToys[0]->setTag(kWantedTag);
    const int set = pf::Random::intInRange(1, 4);
    for (int i = 0; i < kFindToys; ++i)
        findToys[i]->setTexture(kit::numbered("BsleepActvty_Toyfind_Toy", static_cast<std::size_t>(kToySets[set - 1][i])));
    for (int place = 1; place <= kFindToys; ++place) {
        pf::Sprite* c = kit::placeSprite(findView, cupboardPicture(place, false).c_str(), kCupboardAt[place - 1], 0, design);
        c->setScale(scale);
        cupboards[static_cast<std::size_t>(place - 1)] = c;
    }
}

// Fills placeNumbers with distinct random numbers from 1 to range by redrawing clashes until none
// is left. count must not exceed range, or the loop cannot end. Drawing 3, 1, 3, 2 clears the
// third slot and keeps the rest; later passes redraw that slot alone until it gets 4. A slot whose
// flag is already set on entry keeps its number.
void BabySleepingActivitiy::Random_number(int count, int range)
{
    do {
        clashCount = 0;
        for (int i = 0; i < count; ++i) {
            const int r = static_cast<int>(pf::Random::u32() % static_cast<std::uint32_t>(range)) + 1;
            if (!takenFlags[static_cast<std::size_t>(i)]) {
                placeNumbers[static_cast<std::size_t>(i)] = r;
                takenFlags[static_cast<std::size_t>(i)] = true;
            }
        }
        for (int i = 1; i < count; ++i) {
            for (int j = 0; j < i; ++j) {
                if (placeNumbers[static_cast<std::size_t>(i)] == placeNumbers[static_cast<std::size_t>(j)]) {
                    // Zero is never drawn, so a cleared slot cannot clash with a real number. Two
                    // cleared slots may match each other and raise the count again, which is
                    // harmless: only zero or not zero matters.
                    placeNumbers[static_cast<std::size_t>(i)] = 0;
                    takenFlags[static_cast<std::size_t>(i)] = false;
                    ++clashCount;
                }
            }
        }
    } while (clashCount != 0);
}

// --- pointers and voice

void BabySleepingActivitiy::nextStage(int next, float delay)
{
    // The stage changes at once and only the pointer and voice wait for the delay. A touch during
    // that delay is already judged by the new stage's rules.
    stage = next;
    scheduleOnce(&View::ShowArrow, delay);
    scheduleOnce(&View::PlayVocal, delay);
}

void BabySleepingActivitiy::ShowHand(Vec2 to, Vec2 from) { kit::showHandLoop(hand, to, from, design); }

// Reads stage when the timer fires, not when it was set. Drags get the moving hand and taps the
// round hint; where any sheet or dress will do, a random one is pointed at.
void BabySleepingActivitiy::ShowArrow(float)
{
    switch (stage) {
    case 2: ShowHand(cupboardPoint, walkInPoint); return;
    case 9: ShowHand(bedPoint, child->getPosition()); return;
    case 3:
    case 5: hint->ShowRoundHint(kRoundDoors, sheetDoor->getPosition()); return;
    case 4: hint->ShowRoundHint(kRoundDoors, sheetIcons[static_cast<std::size_t>(pf::Random::intInRange(1, kSheets) - 1)]->getPosition()); return;
    case 6:
    case 8: hint->ShowRoundHint(kRoundDoors, dressDoor->getPosition()); return;
    case 7: hint->ShowRoundHint(kRoundDoors, nightDresses[static_cast<std::size_t>(pf::Random::intInRange(1, kDresses) - 1)]->getPosition()); return;
    case 10: hint->ShowRoundHint(kRoundLate, blanket->getPosition() + Vec2(0, kBlanketPointerUp * scaleY)); return;
    case 11: hint->ShowRoundHint(kRoundLate, roomDoor->getPosition()); return;
    case 12: hint->ShowRoundHint(kRoundLate, lightSwitch->getPosition()); return;
    case 13: hint->ShowRoundHint(kRoundLate, thoughtBubble->getPosition()); return;
    default: return;
    }
}

void BabySleepingActivitiy::PlayVocal(float)
{
    // Stage 1 is left out because init speaks its line directly, and entry 0 of the table is null.
    if (stage >= 2 && stage <= kLastStage)
        TextToSpeechController::text_To_Speech(kStageLines[stage], strVocalLang);
}

void BabySleepingActivitiy::onKeyReleased(int, pf::Event*) {}

// --- touches

// A stage target answers when live and still: a door on its way does not open twice.
bool BabySleepingActivitiy::canTap(const pf::Sprite* target, Vec2 point) const
{
    return kit::isLiveHit(target, point) && Core::isIdle(target);
}

// Waits 0.1 s, fades to kWaiting over 0.5 s, slides for 0.5 s and then calls then, about 1.1 s
// after the tap. Callers advance the stage in that callback, so nothing behind the door can be
// tapped while it still moves. The door ends at rest and needs a fade to 255 before it can be
// tapped again.
void BabySleepingActivitiy::slideDoor(pf::Sprite* door, Vec2 to, std::function<void()> then)
{
    playOnce(kCupboardSound);
    door->runAction(pf::Sequence::create(pf::DelayTime::create(kTapWait), pf::FadeTo::create(kFade, kWaiting),
                                         pf::MoveTo::create(kMove, to), pf::CallFunc::create(std::move(then))));
}

// Swells to 1.1 times the normal size and back in one second. With scale 0.5 that is 0.55 and then
// 0.5, so the item must normally stand at scale.
void BabySleepingActivitiy::pulse(pf::Sprite* item) const
{
    item->runAction(pf::Sequence::create(pf::ScaleTo::create(kPulseTime, kPulse * scale), pf::ScaleTo::create(kPulseTime, scale)));
}

void BabySleepingActivitiy::onTouchesBegan(const pf::Touches& touches, pf::Event*)
{
    if (kit::exitGuard())
        return;
    const Vec2 point = kit::touchPoint(this, touches);
    // There is no return after this: the touch goes on into the switch, where stage 13 asks for a
    // live bubbleToy, which openFindView has set to fade out.
    if (isFindViewOpen())
        tapFindToy(point);
    switch (stage) {
    case 1:
        if (!canTap(roomDoor, point))
            return;
        hint->HideRoundHint();
        playOnce("door.mp3");
        // The door stays hidden from here until stage 11 shows it again; the fade after Hide only
        // puts its opacity to rest.
        roomDoor->runAction(pf::Sequence::create(pf::DelayTime::create(kTapWait), pf::Hide::create(), pf::FadeTo::create(kFade, kWaiting)));
        // The walk-in takes 1.3 s in all, while the hand appears after 0.8 s. He cannot be picked
        // up before the whole sequence ends, since stage 2 wants him idle.
        child->runAction(pf::Sequence::create(pf::DelayTime::create(kWalkWait), pf::MoveTo::create(kMove, walkInPoint),
                                              pf::FadeTo::create(kFade, 255)));
        nextStage(2, 0.8f);
        return;
    case 2:
    case 9:
        // Anywhere picks the child up, once he stands still; a press on the
        // panel's back button is the panel's, and its exit pop-up comes next.
        if (!Core::isIdle(child) || panel->backButton->getBoundingBox().contains(kit::touchPoint(panel, touches)))
            return;
        if (stage == 9)
            targetMarker->setPosition(bedPoint);
        kit::hideHandLoop(hand);
        setting_penal::TapSound();
        dragging = true;
        return;
    case 3:
        if (!canTap(sheetDoor, point))
            return;
        hint->HideRoundHint();
        // The sheet door slides over to the dress door's place, uncovering the icons, which lie
        // beneath it at a lower z. Only then are they put in play.
        slideDoor(sheetDoor, dressDoor->getPosition(), [this] {
            for (pf::Sprite* icon : sheetIcons)
                icon->setOpacity(255);
            nextStage(4, kSoon);
        });
        return;
    case 4: {
        // Where icons overlap, the later one: its sheet is the one the bed keeps.
        const int i = kit::lastLiveHit(sheetIcons, point);
        if (i == 0)
            return;
        hint->HideRoundHint();
        setting_penal::TapSound();
        // Counts taps, not different sheets: tapping the same icon again also brings the stage
        // nearer its end.
        ++sheetTaps;
        pulse(sheetIcons[static_cast<std::size_t>(i - 1)]);
        bedSheet->setTexture(kit::numbered("BSleepActvty_BedSheet_", static_cast<std::size_t>(i)));
        if (sheetTaps < kTapsEach)
            return;
        for (pf::Sprite* icon : sheetIcons)
            icon->setOpacity(kWaiting);
        // Puts the door back in play for stage 5. The fade ends 0.7 s after the last tap, and
        // canTap refuses the door until then although its hint comes at 0.2 s.
        sheetDoor->runAction(pf::Sequence::create(pf::DelayTime::create(kDoorBack), pf::FadeTo::create(kFade, 255)));
        nextStage(5, kDoorBack);
        return;
    }
    case 5:
        if (!canTap(sheetDoor, point))
            return;
        hint->HideRoundHint();
        slideDoor(sheetDoor, sheetDoorPoint, [this] { nextStage(6, kSoon); });
        // He moves aside while the door closes, done after 0.8 s against the door's 1.1 s.
        // onTouchesEnded sends him back to this same spot in stage 9, so change both together.
        child->runAction(pf::Sequence::create(pf::DelayTime::create(kWalkWait),
                                              pf::MoveTo::create(kMove, {cupboardPoint.x - kBesideCupboard, cupboardPoint.y})));
        return;
    case 6:
        if (!canTap(dressDoor, point))
            return;
        hint->HideRoundHint();
        slideDoor(dressDoor, sheetDoorPoint, [this] { nextStage(7, kSoon); });
        return;
    case 7: tapClothes(point); return;
    case 8:
        if (!canTap(dressDoor, point))
            return;
        hint->HideRoundHint();
        slideDoor(dressDoor, dressDoorPoint, [this] {
            child->setOpacity(255);
            nextStage(9, kSoon);
        });
        return;
    case 10: {
        if (!canTap(blanket, point))
            return;
        hint->HideRoundHint();
        playOnce("blanket_up_down.mp3");
        // The open door is hidden, so this fade is not seen; it raises the opacity to 255 so that
        // stage 11 can accept a tap where the door belongs. Without it the door would still be at
        // rest from stage 1.
        roomDoor->runAction(pf::Sequence::create(pf::DelayTime::create(kTapWait), pf::Hide::create(), pf::FadeTo::create(kFade, 255)));
        pf::Animation cover;
        cover.frames = kit::numberedFrames("BSleepActvty_Blanket_Anim_", 5);
        cover.delayPerFrame = kBlanketFrame;
        blanket->runAction(pf::Animate::create(cover));
        // Stage 11 begins while the blanket is still moving: five frames at 0.2 s make one second.
        nextStage(11, kRoundLate);
        return;
    }
    case 11:
        if (!canTap(roomDoor, point))
            return;
        hint->HideRoundHint();
        playOnce("door.mp3");
        // Show brings the closed door back into view, and the fade then retires it, as no later
        // stage taps it.
        roomDoor->runAction(pf::Sequence::create(pf::DelayTime::create(kTapWait), pf::Show::create(), pf::FadeTo::create(kFade, kWaiting)));
        nextStage(12, kRoundLate);
        return;
    case 12:
        if (!kit::isLiveHit(lightSwitch, point))
            return;
        hint->HideRoundHint();
        lightSwitch->setOpacity(kWaiting);
        playOnce("light_bulb_lights.mp3");
        lightSwitch->setTexture("BabySleepActvty_Switch2.png");
        lampLight->setVisible(true);
        darkOverlay->setVisible(true);
        for (pf::Sprite* s : {thoughtBubble, bubbleToy})
            s->runAction(pf::Sequence::create(pf::DelayTime::create(kBubbleWait), pf::Show::create(), pf::FadeTo::create(kFade, 255)));
        nextStage(13, 0.6f);
        return;
    case 13:
        // Live from the switch on, though still fading in; the view opens once.
        if (!kit::isLiveHit(bubbleToy, point))
            return;
        openFindView();
        return;
    default: return;
    }
}

// Handles stage 7, which ends when both counters, dresses and shoes, have reached kTapsEach. Extra
// taps on one kind do not make up for the other.
void BabySleepingActivitiy::tapClothes(Vec2 point)
{
    // Dress 1, shoes 1, dress 2, ...: the last live one under the finger, one a touch.
    pf::Sprite* const order[] = {nightDresses[0], nightShoes[0], nightDresses[1], nightShoes[1], nightDresses[2], nightShoes[2]};
    const int hit = kit::lastLiveHit(order, point);
    if (hit == 0)
        return;
    // Hits count from 1 through the alternating list, so odd ones are dresses and even ones shoes.
    // Hit 4 gives i = 2 and isDress false, the second pair of shoes; hit 5 gives i = 3, the third
    // dress.
    const int i = (hit + 1) / 2;
    const bool isDress = hit % 2 == 1;
    hint->HideRoundHint();
    setting_penal::TapSound();
    pulse(order[hit - 1]);
    if (isDress) {
        ++dressTaps;
        childNightDress->setTexture(kit::numbered("BabySleepActvty_Char_NightDress_", static_cast<std::size_t>(i)));
    } else {
        ++shoeTaps;
        childShoes->setTexture(kit::numbered("BabySleepActvty_Char_Shoes_", static_cast<std::size_t>(i)));
    }
    if (dressTaps < kTapsEach || shoeTaps < kTapsEach)
        return;
    for (pf::Sprite* s : order)
        s->setOpacity(kWaiting);
    // The dress door has been at rest since it slid open in stage 6; this fade lets stage 8 close
    // it.
    dressDoor->runAction(pf::Sequence::create(pf::DelayTime::create(kDoorBack), pf::FadeTo::create(kFade, 255)));
    nextStage(8, kDoorBack);
}

// Keeps the child under the finger and tests hitPoint, not his whole picture, against the target.
// The drop happens as soon as the two meet, without waiting for the finger to lift.
void BabySleepingActivitiy::onTouchesMoved(const pf::Touches& touches, pf::Event*)
{
    if (kit::exitGuard() || !dragging || (stage != 2 && stage != 9))
        return;
    const Vec2 point = kit::touchPoint(this, touches);
    child->setPosition(point);
    hitPoint->setPosition(point);
    if (!Core::meets(hitPoint, targetMarker))
        return;
    // Ending the drag here keeps later moves from pulling him out of his glide, and makes the lift
    // of the finger skip the walk home.
    dragging = false;
    targetMarker->setPosition(kMarkerParked);
    // Chosen before nextStage changes the number both drags depend on: stage 2 drops at the
    // cupboard and leads to 3, stage 9 drops at the bed and leads to 10.
    const Vec2 drop = stage == 2 ? cupboardPoint : bedPoint;
    child->runAction(pf::Sequence::create(pf::DelayTime::create(0.0),
                                          pf::Spawn::create(pf::MoveTo::create(kMove, drop), pf::FadeTo::create(kFade, kWaiting))));
    playOnce("put.mp3");
    particle->showParticle(drop, false, kDropBurst);
    nextStage(stage == 2 ? 3 : 10, kWalkWait);
}

void BabySleepingActivitiy::onTouchesEnded(const pf::Touches&, pf::Event*)
{
    if (kit::exitGuard() || !dragging || (stage != 2 && stage != 9))
        return;
    // The next touch picks him up again; let go, he walks back first.
    dragging = false;
    const Vec2 home = stage == 2 ? walkInPoint : Vec2(cupboardPoint.x - kBesideCupboard, cupboardPoint.y);
    // While this half-second walk runs he is not idle, so a new touch cannot pick him up until he
    // is home. The stage and the target stay as they are, and the drag can be tried again.
    child->runAction(pf::Spawn::create(pf::MoveTo::create(kMove, home), pf::FadeTo::create(kFade, kWaiting)));
}

// --- find the toy

bool BabySleepingActivitiy::isFindViewOpen() const { return kit::PopupView::isOpen(findView); }

void BabySleepingActivitiy::openFindView()
{
    // When open refuses, nothing below runs: the hint stays and the bubble keeps its fade.
    // findViewOpened is handed over as the callback, so voice and pointer belong to the opened
    // view.
    if (!kit::PopupView::open(findView, {.seconds = kMove, .delay = kFindViewWait}, [this] { findViewOpened(); }))
        return;
    hint->HideRoundHint();
    setting_penal::TapSound();
    // Tapped before it has faded in, the bubble's fade-in must not bring it back.
    for (pf::Sprite* s : {bubbleToy, thoughtBubble}) {
        s->stopAllActions();
        s->runAction(pf::Sequence::create(pf::DelayTime::create(kBubbleGone), pf::FadeTo::create(0.0, 0)));
    }
}

void BabySleepingActivitiy::findViewOpened()
{
    TextToSpeechController::text_To_Speech("Find the Toy", strVocalLang);
    // The hint goes to a random cupboard, so it shows where to tap without being a clue to the
    // wanted toy.
    const int n = pf::Random::intInRange(1, kFindToys);
    hint->ShowRoundHint(kRoundLate, cupboard(n)->getPosition());
}

// Hits are tested on the toys rather than the cupboards. The picked toy's place number then
// selects the cupboard to open, and its tag decides between finishing the search and shutting the
// door for another try.
void BabySleepingActivitiy::tapFindToy(Vec2 point)
{
    const int i = kit::firstLiveHit(findToys, point);
    if (i == 0)
        return;
    hint->HideRoundHint();
    // All toys rest at once, so a second pick cannot start while a cupboard stands open. A wrong
    // pick raises them again after 0.7 s; the right one leaves them resting.
    for (pf::Sprite* t : findToys)
        t->setOpacity(kWaiting);
    pickedToy = i;
    setting_penal::TapSound();
    pf::Sprite* toy = findToy(i);
    toy->runAction(pf::Sequence::create(pf::ScaleTo::create(kPulseTime, kPulse * scale), pf::ScaleTo::create(kPulseTime, 1.0f)));
    // Toys are indexed by slot and cupboards by place, so the shuffle has to be looked up. If toy
    // 2 was given place 4, i is 2 and cupboard 4 opens.
    const int place = placeNumbers[static_cast<std::size_t>(i - 1)];
    cupboard(place)->setTexture(cupboardPicture(place, true));
    if (toy->getTag() == kWantedTag) {
        particle->showParticle(point, false, kFoundBurst);
        // The found toy appears in the bed behind the search view, ready to be seen when that
        // closes.
        bedToy->setVisible(true);
        kit::PopupView::close(findView, {.seconds = kMove, .delay = kFoundClose}, [this] {
            findView->runAction(pf::Sequence::create(pf::DelayTime::create(kPopupAfter),
                                                     pf::CallFunc::create([this] { panel->fun_OpenCompletepopup(); })));
        });
        return;
    }
    // The wait runs on background, apart from the toy's own pulse. place is captured by value
    // because the callback runs after this method has returned.
    background->runAction(pf::Sequence::create(pf::DelayTime::create(kWrongShut), pf::CallFunc::create([this, place] {
                                                   cupboard(place)->setTexture(cupboardPicture(place, false));
                                                   for (pf::Sprite* t : findToys)
                                                       t->setOpacity(255);
                                               })));
}
