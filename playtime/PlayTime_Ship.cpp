/*
 * Plays in two phases: first the boat is dragged from the floor into the tub, then it is steered
 * with the remote's buttons. PlayFunc opens each phase, bringing in the tub the first time and the
 * remote the second. The boat's tag holds the power state, which the arrows require. While an
 * arrow is held, a scheduled step function moves the boat bit by bit until the finger lifts.
 * isDrag serves both phases: on the floor it means the boat is in the hand, in the tub that an
 * arrow is pressed.
 */
#include "playtime/PlayTime_Ship.h"

#include "kit/ActivityKit.h"
#include "kit/Hint.h"
#include "kit/HitAreas.h"
#include "kit/setting_penal.h"
#include "platform/Actions.h"
#include "platform/Audio.h"
#include "platform/Sprite.h"

namespace {

using pf::Vec2;

constexpr Vec2 kMatAt{1147, 379};
constexpr Vec2 kBabyAt{1144, 560};

constexpr Vec2 kTubAt{481, 415};
constexpr float kWaterRaise = 56.0f;
constexpr float kTubSlide = 1366.0f;  // it waits this far left of its place
constexpr float kSlideTime = 1.0f;
constexpr int kFrontOverBoatZ = 5;

constexpr Vec2 kBoatAt{1129, 193};
constexpr Vec2 kFlagAt{137, 48};  // in the boat picture's own coordinates
constexpr float kAfloat = 105.0f;  // above the tub's middle

constexpr Vec2 kRemoteAt{1164, 320};
constexpr float kRemoteSlide = 500.0f;

struct ButtonSpot {
    const char* picture;
    Vec2 at;
    const char* label;
};
// The row order matters: buttons[i] is made from row i, and the code picks the buttons by their
// Button values, such as On or LeftArrow.
constexpr ButtonSpot kButtons[PlayTime_Ship::kButtonCount] = {
    {"PlayTime_Ship_Controller_Btn_2.png", {1110, 469}, "on"},
    {"PlayTime_Ship_Controller_Btn_2.png", {1224, 467}, "off"},
    {"PlayTime_Ship_Controller_Btn_3.png", {1098, 329}, "left"},
    {"PlayTime_Ship_Controller_Btn_3.png", {1235, 329}, "right"},
    {"PlayTime_Ship_Controller_Btn_1.png", {1059, 197}, "horn"},
    {"PlayTime_Ship_Controller_Btn_1.png", {1175, 197}, "horn"},
    {"PlayTime_Ship_Controller_Btn_1.png", {1284, 197}, "horn"},
};

constexpr const char* kLine = "Hold Joystick Arrows to more the Boat";
constexpr const char* kMoveSound = "PlayTimeBoatMove.mp3";
constexpr const char* kHornSound = "PlayTimeBoatSound.mp3";
constexpr float kFirstPlay = 1.0f;
constexpr float kPointerWait = 1.0f;
constexpr float kLineWait = 1.0f;
constexpr float kNextPointer = 0.5f;
constexpr float kStartUpSound = 0.5f;  // every effect is cut this long after switching on
constexpr int kPowerOff = 5;

constexpr float kStepEvery = 0.2f;
constexpr float kStep = 10.0f;
// The test comes before the step: the boat may end one step beyond.
constexpr float kLeftEnd = 250.0f;
constexpr float kRightEnd = 716.0f;

} // namespace

pf::Scene* PlayTime_Ship::createScene() { return kit::createScene<PlayTime_Ship>(); }

PlayTime_Ship* PlayTime_Ship::create() { return kit::create<PlayTime_Ship>(); }

bool PlayTime_Ship::init()
{
    if (!pf::Layer::init())
        return false;
    design = kit::startPlayTimeGame(this, "PlaytimeShip", {.mat = kMatAt, .baby = kBabyAt});

    // Takes the position as it stands, so callers pass scaled coordinates; the tub and the remote
    // need this for their unscaled slides.
    auto add = [this](const char* picture, Vec2 at) {
        pf::Sprite* s = pf::Sprite::create(picture);
        s->setScale(scaleX, scaleY);
        s->setPosition(at);
        addChild(s, 0);
        return s;
    };
    // The slide distance is left unscaled here and in PlayFunc, so the two cancel out. At scaleX 1
    // the tub waits at 481 - 1366 = -885 and arrives at 481.
    const Vec2 tubAway{kTubAt.x * scaleX - kTubSlide, kTubAt.y * scaleY};
    tubBack = add("PlayTime_Tub_Back.png", tubAway);
    tubWater = add("PlayTime_Tub_Water.png", tubAway + Vec2(0, kWaterRaise));
    tubFront = add("PlayTime_Tub_Front.png", tubAway);

    boat = add("PlayTime_Ship.png", design.at(kBoatAt.x, kBoatAt.y));
    boat->setTag(0);
    kit::placeSprite(boat, "PlayTime_Ship_Obj_1.png", kFlagAt, 0, design);
    const pf::Size hull = boat->getContentSize();
    boatLight = pf::Sprite::create("PlayTime_Ship_Obj_2.png");
    boatLight->setScale(scaleX, scaleY);
    // The light sits in the middle of the hull picture as the boat's child, so it travels with the
    // boat without further care.
    boatLight->setPosition(hull.width / 2, hull.height / 2);
    boatLight->setVisible(false);
    boat->addChild(boatLight, 0);

    remote = add("PlayTime_Ship_Controller.png", {kRemoteAt.x * scaleX + kRemoteSlide, kRemoteAt.y * scaleY});
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        buttons[i] = add(kButtons[i].picture, design.at(kButtons[i].at.x, kButtons[i].at.y));
        // The buttons are only hit areas: hits reads their bounding boxes, and they stay put at
        // the remote's final place while the remote itself slides in.
        buttons[i]->setVisible(false);
        kit::declareHitArea(buttons[i], kButtons[i].label);
    }

    phase = kOnFloor;
    runAction(pf::Sequence::create(pf::DelayTime::create(kFirstPlay), pf::CallFunc::create([this] { PlayFunc(); })));

    kit::listenForTouches(this);
    return true;
}

bool PlayTime_Ship::isOn() const { return boat->getTag() == kPowerOn; }

bool PlayTime_Ship::hits(Button b, Vec2 p) const { return buttons[b]->getBoundingBox().contains(p); }

// Runs once for each phase, one second after the start and again when the boat has settled in the
// tub, and chooses its part by phase. The caller must therefore set phase first.
void PlayTime_Ship::PlayFunc()
{
    if (phase == kOnFloor) {
        for (pf::Sprite* part : {tubBack, tubWater, tubFront})
            part->runAction(pf::MoveBy::create(kSlideTime, {kTubSlide, 0.0f}));
        hint->OneWayHint(kPointerWait, boat->getPosition(), design.at(kTubAt.x, kTubAt.y));
        return;
    }
    boatLight->setVisible(true);
    // Until now the boat, added later at the same z order, was drawn over the tub's front. Raising
    // the front makes the boat sit inside the tub.
    tubFront->setLocalZOrder(kFrontOverBoatZ);
    remote->runAction(pf::Sequence::create(pf::MoveBy::create(kSlideTime, {-kRemoteSlide, 0.0f}),
                                           pf::CallFunc::create([this] { remoteIn = true; })));
    hint->pressHint(kPointerWait, buttons[On]->getPosition());
    kit::sayAfter(this, kLineWait, kLine);
}

void PlayTime_Ship::onKeyReleased(int, pf::Event*) {}

void PlayTime_Ship::onTouchesBegan(const pf::Touches& touches, pf::Event*)
{
    if (kit::exitGuard())
        return;
    const Vec2 p = kit::touchPoint(this, touches);
    if (phase == kOnFloor) {
        // A boat still gliding back cannot be caught, so returnPoint is always its resting place
        // and not some point on the way.
        if (!boat->getBoundingBox().contains(p) || boat->getNumberOfRunningActions() > 0)
            return;
        returnPoint = boat->getPosition();
        isDrag = true;
        hint->HideHandHint();
        return;
    }
    // The buttons lie over the remote: not before it has slid in.
    if (remoteIn)
        pressRemote(p);
}

void PlayTime_Ship::pressRemote(Vec2 p)
{
    if (hits(On, p) && !isOn()) {
        hint->HideHandHint();
        boat->setTag(kPowerOn);
        // The switching-on sound is cut with every other effect playing then.
        pf::Audio::get().playEffect(kMoveSound, false);
        runAction(pf::Sequence::create(pf::DelayTime::create(kStartUpSound),
                                       pf::CallFunc::create([] { pf::Audio::get().stopAllEffects(); })));
        hint->pressHint(kNextPointer, buttons[LeftArrow]->getPosition());
        return;
    }
    if (hits(Off, p) && isOn()) {
        boat->setTag(kPowerOff);
        // The hand may still press the left arrow: one pointer at a time.
        hint->HideHandHint();
        hint->pressHint(kNextPointer, buttons[On]->getPosition());
        return;
    }
    if (hits(LeftArrow, p) && isOn()) {
        steer(kSteerLeft);
        return;
    }
    if (hits(RightArrow, p) && isOn()) {
        steer(kSteerRight);
        return;
    }
    // The horns come last and do not ask for power, so they sound with the boat switched off as
    // well.
    for (Button horn : {Horn1, Horn2, Horn3})
        if (hits(horn, p))
            pf::Audio::get().playEffect(kHornSound, false);
}

void PlayTime_Ship::steer(int towards)
{
    hint->HideHandHint();
    // A second finger on an arrow turns the boat; the sound already loops.
    if (!isDrag)
        pf::Audio::get().playEffect(kMoveSound, true);
    // Marks the arrow as held, for the release to notice. The boat does not follow the finger,
    // since onTouchesMoved acts only in the floor phase.
    isDrag = true;
    direction = towards;
    schedule(&PlayTime_Ship::ShipRunFunc, kStepEvery);
}

// Each call starts a move that lasts exactly until the next call, so the steps of 10 join into an
// even run of 50 units a second at scaleX 1. Going left from 255 the boat still steps to 245 and
// then stops, as 245 is no longer above 250. At an end only the other arrow moves it again.
void PlayTime_Ship::ShipRunFunc(float)
{
    const float x = boat->getPositionX();
    if (direction == kSteerLeft && x > kLeftEnd * scaleX) {
        boat->setFlippedX(false);
        boat->runAction(pf::MoveBy::create(kStepEvery, {-kStep * scaleX, 0.0f}));
    } else if (direction == kSteerRight && x < kRightEnd * scaleX) {
        boat->setFlippedX(true);
        boat->runAction(pf::MoveBy::create(kStepEvery, {kStep * scaleX, 0.0f}));
    }
}

void PlayTime_Ship::onTouchesMoved(const pf::Touches& touches, pf::Event*)
{
    if (kit::exitGuard() || phase != kOnFloor || !isDrag)
        return;
    boat->setPosition(kit::touchPoint(this, touches));
    // The water counts once the tub has arrived.
    if (!kit::heldCovers(boat, tubWater->getPosition()) || tubWater->getNumberOfRunningActions() > 0)
        return;
    phase = kInTub;
    // Without this, lifting the finger that dropped the boat would count as letting go of an arrow
    // and stop the glide into the tub.
    isDrag = false;
    boat->runAction(pf::MoveTo::create(kit::kPlayGlide, {kTubAt.x * scaleX, kTubAt.y * scaleY + kAfloat}));
    // Waits exactly as long as the boat's glide, so the light and the remote come only when the
    // boat is in place. Until the remote has slid in, new touches do nothing.
    runAction(pf::Sequence::create(pf::DelayTime::create(kit::kPlayGlide), pf::CallFunc::create([this] { PlayFunc(); })));
}

void PlayTime_Ship::onTouchesEnded(const pf::Touches&, pf::Event*)
{
    if (kit::exitGuard())
        return;
    // Letting go of an arrow silences the looping sound along with every other effect, ends the
    // steps and halts the boat in the middle of a step. After a tap on a horn isDrag is false, so
    // the horn plays to its end.
    if (isDrag && phase == kInTub) {
        pf::Audio::get().stopAllEffects();
        unschedule(&PlayTime_Ship::ShipRunFunc);
        boat->stopAllActions();
    } else if (isDrag && phase == kOnFloor) {
        boat->runAction(pf::MoveTo::create(kit::kPlayGlide, returnPoint));
    }
    isDrag = false;
}
