/*
 * Runs a toy car as a chain of numbered steps that ends in free driving. The step counter decides
 * which touch counts: tapStep takes touches below kDriving, holdArrow those after it. Step 3 is a
 * drag instead of a tap, so it runs through all three touch handlers and moves on to step 4 from
 * onTouchesMoved. While driving, a touch on an arrow starts a wheel animation and a timer on
 * carRunFunc, and the end of the touch stops both. isDrag links the handlers in both phases.
 */
#include "playtime/PlayTime_CarToy.h"

#include "kit/ActivityKit.h"
#include "kit/Hint.h"
#include "kit/HitAreas.h"
#include "kit/PopupView.h"
#include "kit/Still.h"
#include "kit/setting_penal.h"
#include "platform/Actions.h"
#include "platform/Sprite.h"

namespace {

using pf::Vec2;

constexpr Vec2 kMatAt{1147, 379};
constexpr Vec2 kBabyAt{1144, 560};

constexpr const char* kCarAtRest = "PlayTime_Car_Stand.png";
constexpr Vec2 kCarAt{586, 357};
constexpr Vec2 kJoystickAt{1161, 206};
constexpr float kArrowScale = 0.3f;

struct Arrow {
    Vec2 at;
    const char* label;
};
// The order must follow Direction from Up on, because holdArrow turns index i into i + Up: index
// 2, "left", becomes 3, which is Left.
constexpr Arrow kArrows[] = {
    {{1162, 259}, "up"}, {{1162, 145}, "down"}, {{1098, 203}, "left"}, {{1225, 201}, "right"},
};

// The close-up of the car's underside.
constexpr Vec2 kViewBgAt{683, 384};
constexpr Vec2 kSwitchAt{486, 384};
constexpr Vec2 kBatteryAt{1195, 384};
constexpr Vec2 kCoverAt{701, 382};
constexpr Vec2 kBatteryPlace{691, 382};
// Applied once to open and negated to close, so the cover goes from x 701 to 501 and returns to
// where it began.
constexpr Vec2 kCoverOff{-200, 0};
constexpr float kCoverTime = 0.5f;
constexpr int kViewZ = 10;

constexpr const char* kLine = "Hold Joystick Arrows to more the car";
constexpr float kLineWait = 1.0f;
constexpr float kViewOpen = 0.5f;
constexpr float kSwitchedWait = 1.0f;  // the view closes and the joystick grows after this
constexpr float kGrow = 0.5f;

// Pointer delays.
constexpr float kFirstPointer = 1.0f;
constexpr float kCoverPointer = 1.5f;
constexpr float kNextPointer = 0.5f;
// Equals kSwitchedWait + kGrow, 1.0 + 0.5, so the pointer is due when the joystick has reached
// full size and holdArrow starts to answer.
constexpr float kJoystickPointer = 1.5f;

// Driving.
constexpr float kFrameTime = 0.3f;
// Serves as both the timer's interval and the length of each move, so that one move runs into the
// next. Change the two together.
constexpr float kStepEvery = 0.2f;
// In design units: 20 every 0.2 s makes 100 a second.
constexpr float kStep = 20.0f;
// The test comes before the move, so the car may end one step beyond.
constexpr float kTop = 551, kBottom = 112, kLeftEdge = 118, kRightEdge = 935;

} // namespace

pf::Scene* PlayTime_CarToy::createScene() { return kit::createScene<PlayTime_CarToy>(); }

PlayTime_CarToy* PlayTime_CarToy::create() { return kit::create<PlayTime_CarToy>(); }

bool PlayTime_CarToy::init()
{
    if (!pf::Layer::init())
        return false;
    design = kit::startPlayTimeGame(this, "PlayTimeCartoy", {.mat = kMatAt, .baby = kBabyAt});

    car = kit::placeSprite(this, kCarAtRest, kCarAt, 0, design);
    joystick = pf::Sprite::create("PlayTime_Car_Controller.png");
    joystick->setPosition(design.at(kJoystickAt.x, kJoystickAt.y));
    joystick->setScale(0.0f);
    addChild(joystick, 0);
    // The areas are children of this layer, not of the joystick, so their boxes have full size
    // from the start. That is why holdArrow has to check the joystick's own scale.
    for (std::size_t i = 0; i < arrowAreas.size(); ++i) {
        pf::Sprite* area = pf::Sprite::create("PlayTime_Car_Controller.png");
        area->setScale(kArrowScale);
        area->setPosition(design.at(kArrows[i].at.x, kArrows[i].at.y));
        area->setVisible(false);
        addChild(area, 0);
        kit::declareHitArea(area, kArrows[i].label);
        arrowAreas[i] = area;
    }

    closeUp = pf::Layer::create();
    closeUp->setScale(0.0f);
    addChild(closeUp, kViewZ);
    kit::placeSprite(closeUp, "PlayTime_Transp_Bg.png", kViewBgAt, 0, design);
    kit::placeSprite(closeUp, "PlayTime_CarPop.png", kViewBgAt, 0, design);
    carSwitch = kit::placeSprite(closeUp, "PlayTime_Car_Off.png", kSwitchAt, 0, design);
    battery = kit::placeSprite(closeUp, "PlayTime_Car_Battery.png", kBatteryAt, 0, design);
    cover = kit::placeSprite(closeUp, "PlayTime_Car_Battery_Cover.png", kCoverAt, 0, design);
    // A box of 20 by 20 centred on the battery place: x 681 to 701, y 372 to 392.
    kit::declareHitArea(closeUp, {kBatteryPlace.x - 10, kBatteryPlace.y - 10, 20, 20}, "battery place", design);

    step = 1;
    hint->pressHint(kFirstPointer, car->getPosition());

    kit::listenForTouches(this);
    return true;
}

void PlayTime_CarToy::onKeyReleased(int, pf::Event*) {}

// Steps 2 to 5 ask this before they accept a touch, so the cover's slide or the battery's glide
// has to finish first. The cover moves by relative offsets, and would end in the wrong place if it
// were sent back halfway.
bool PlayTime_CarToy::viewAtRest() const
{
    // Open, and nothing in it still on its way.
    return kit::PopupView::isOpen(closeUp) && kit::restsWithChildren(closeUp);
}

void PlayTime_CarToy::onTouchesBegan(const pf::Touches& touches, pf::Event*)
{
    if (kit::exitGuard())
        return;
    if (step < kDriving)
        tapStep(kit::touchPoint(this, touches));
    else
        holdArrow(kit::touchPoint(this, touches));
}

// Accepts only the touch that the current step waits for; a miss returns early and leaves step and
// hint as they were.
void PlayTime_CarToy::tapStep(Vec2 p)
{
    // The cover, battery and switch are children of the close-up, so their boxes are tested in its
    // space. The car is a child of this layer, so step 1 tests p itself.
    const Vec2 inView = closeUp->convertToNodeSpace(p);
    auto accept = [this] {
        setting_penal::TapSound();
        hint->HideHandHint();
    };
    switch (step) {
    case 1:
        if (!car->getBoundingBox().contains(p) || !kit::PopupView::isClosed(closeUp))
            return;
        accept();
        kit::PopupView::open(closeUp, {.seconds = kViewOpen});
        hint->pressHint(kCoverPointer, design.at(kCoverAt.x, kCoverAt.y));
        step = 2;
        return;
    case 2:
        if (!viewAtRest() || !cover->getBoundingBox().contains(inView))
            return;
        accept();
        cover->runAction(pf::MoveBy::create(kCoverTime, design.at(kCoverOff.x, kCoverOff.y)));
        hint->OneWayHint(kNextPointer, design.at(kBatteryAt.x, kBatteryAt.y), design.at(kBatteryPlace.x, kBatteryPlace.y));
        step = 3;
        return;
    case 3:
        if (!viewAtRest() || !battery->getBoundingBox().contains(inView))
            return;
        accept();
        // The step stays at 3 here: only reaching the battery place advances it, so a battery
        // dropped short can be picked up again.
        isDrag = true;
        return;
    case 4:
        if (!viewAtRest() || !cover->getBoundingBox().contains(inView))
            return;
        accept();
        cover->runAction(pf::MoveBy::create(kCoverTime, design.at(-kCoverOff.x, -kCoverOff.y)));
        hint->pressHint(kNextPointer, design.at(kSwitchAt.x, kSwitchAt.y));
        step = 5;
        return;
    case 5:
        if (!viewAtRest() || !carSwitch->getBoundingBox().contains(inView))
            return;
        accept();
        carSwitch->setTexture("PlayTime_Car_On.png");
        closeUp->runAction(pf::Sequence::create(pf::DelayTime::create(kSwitchedWait), pf::ScaleTo::create(kGrow, 0.0f)));
        joystick->runAction(pf::Sequence::create(pf::DelayTime::create(kSwitchedWait), pf::ScaleTo::create(kGrow, 1.0f)));
        kit::sayAfter(this, kLineWait, kLine);
        hint->pressHint(kJoystickPointer, arrowAreas[0]->getPosition());
        // Set at once, while the joystick is still at scale 0; until it has grown, holdArrow turns
        // touches away.
        step = kDriving;
        return;
    default:
        return;
    }
}

void PlayTime_CarToy::holdArrow(Vec2 p)
{
    // Not before the joystick has fully grown.
    if (joystick->getScaleX() != 1.0f || joystick->getNumberOfRunningActions() > 0)
        return;
    hint->HideHandHint();
    for (std::size_t i = 0; i < arrowAreas.size(); ++i) {
        if (!arrowAreas[i]->getBoundingBox().contains(p))
            continue;
        isDrag = true;
        direction = static_cast<int>(i) + Up;
        // A new arrow takes over the drive: one animation at a time.
        car->stopAllActions();
        pf::Animation frames;
        frames.frames = kit::numberedFrames("PlayTimeCar_", 3);
        frames.delayPerFrame = kFrameTime;
        car->runAction(pf::RepeatForever::create(pf::Animate::create(frames)));
        schedule(&PlayTime_CarToy::carRunFunc, kStepEvery);
        return;
    }
}

// Each tick adds one move beside the running wheel animation, so it must not stop the car's
// actions. At scale 1 a car at x 934 still goes right to 954, and further ticks to the right then
// do nothing. The picture is flipped only when a sideways step is made; Up and Down keep the last
// facing.
void PlayTime_CarToy::carRunFunc(float)
{
    const Vec2 at = car->getPosition();
    switch (direction) {
    case Up:
        if (at.y < kTop * scaleY)
            car->runAction(pf::MoveBy::create(kStepEvery, {0.0f, kStep * scaleY}));
        return;
    case Down:
        if (at.y > kBottom * scaleY)
            car->runAction(pf::MoveBy::create(kStepEvery, {0.0f, -kStep * scaleY}));
        return;
    case Left:
        if (at.x > kLeftEdge * scaleX) {
            car->setFlippedX(false);
            car->runAction(pf::MoveBy::create(kStepEvery, {-kStep * scaleX, 0.0f}));
        }
        return;
    case Right:
        if (at.x < kRightEdge * scaleX) {
            car->setFlippedX(true);
            car->runAction(pf::MoveBy::create(kStepEvery, {kStep * scaleX, 0.0f}));
        }
        return;
    default:
        return;
    }
}

void PlayTime_CarToy::onTouchesMoved(const pf::Touches& touches, pf::Event*)
{
    if (kit::exitGuard() || step != 3 || !isDrag)
        return;
    battery->setPosition(kit::touchPoint(closeUp, touches));
    const Vec2 place = design.at(kBatteryPlace.x, kBatteryPlace.y);
    if (!kit::heldCovers(battery, place))
        return;
    // Leaving step 3 makes later moves of the same touch return early, so the finger no longer
    // pulls at the battery while it glides into place.
    step = 4;
    hint->HideHandHint();
    hint->pressHint(kNextPointer, design.at(kCoverAt.x, kCoverAt.y));
    battery->runAction(pf::MoveTo::create(kit::kPlayGlide, place));
}

void PlayTime_CarToy::onTouchesEnded(const pf::Touches&, pf::Event*)
{
    if (kit::exitGuard())
        return;
    if (isDrag && step == kDriving) {
        // This also cuts off a step in progress, so the car halts where it is. The animation may
        // have left any of its frames showing, hence the texture set next.
        car->stopAllActions();
        car->setTexture(kCarAtRest);
        direction = None;
        unschedule(&PlayTime_CarToy::carRunFunc);
    } else if (isDrag && step == 3) {
        battery->runAction(pf::MoveTo::create(kit::kPlayGlide, design.at(kBatteryAt.x, kBatteryAt.y)));
    }
    isDrag = false;
}
