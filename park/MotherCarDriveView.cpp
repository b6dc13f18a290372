/*
 * Each press on an arrow becomes one move along a table of road nodes. onTouchesBegan handles
 * boarding first and then matches touches against four invisible zones; CarMoveFunc looks up the
 * next node, CarAnimFunc dresses the car for its heading, and the move's last callback runs
 * arrive. currentNode is the node being driven to, not the one last left, because it changes
 * before the car starts moving. HomeToPlayTime is read at setup, at boarding and again at arrival,
 * so it has to keep one value while the scene lives.
 */
#include "park/MotherCarDriveView.h"

#include <cmath>
#include <cstdio>

#include "game/GameApp.h"
#include "game/Navigation.h"
#include "kit/ActivityKit.h"
#include "kit/Hint.h"
#include "kit/HitAreas.h"
#include "kit/Particle.h"
#include "kit/TextToSpeechController.h"
#include "kit/setting_penal.h"
#include "park/ParkLevelScreen.h"
#include "platform/Actions.h"
#include "platform/Director.h"
#include "platform/Sprite.h"

namespace {

using pf::Vec2;

// A road node: the forced next node (0 for none), then where up, down, left
// and right lead (0: no road).
struct Road {
    // With a forced node, the one accepted arrow is the one leading there. At node 18 the forced
    // node is 1, so right (1) is taken, while up, down and left (0) are refused.
    int forced;
    // Indexed by Direction minus 1, so the order must match the enum and the zones. The way 18, 1,
    // 7, 6, 5 to the park is right, down, down, right; the way 19, 6, 7, 1, 13 home is left, up,
    // up, left.
    int to[4];
};

// Index 0 is unused so that the nodes keep their numbers.
constexpr Road kRoads[MotherCarDriveView::kNodes + 1] = {
    {0, {0, 0, 0, 0}},
    {0, {8, 7, 13, 2}},  {0, {14, 0, 1, 3}}, {0, {17, 4, 2, 0}}, {0, {3, 5, 0, 0}},  {0, {4, 0, 6, 0}},
    {0, {7, 0, 0, 5}},   {0, {1, 6, 0, 0}},  {0, {9, 1, 0, 0}},  {0, {0, 8, 10, 0}}, {0, {0, 11, 0, 9}},
    {0, {10, 12, 0, 0}}, {0, {11, 0, 0, 13}}, {0, {12, 0, 0, 1}}, {0, {15, 2, 0, 0}}, {0, {0, 14, 0, 16}},
    {0, {0, 17, 15, 0}}, {0, {0, 3, 16, 0}}, {1, {0, 0, 0, 1}},  {6, {0, 0, 6, 0}},
};

// Shares its index with kRoads, so a new node needs an entry in both and a larger kNodes. Roads
// may slant: going up from node 6 to node 7 also shifts x from 528 to 426.
constexpr Vec2 kNodeAt[MotherCarDriveView::kNodes + 1] = {
    {0, 0},       {425, 435}, {687, 439},  {1200, 430}, {1212, 232}, {1142, 150}, {528, 139},
    {426, 216},   {424, 586}, {333, 687},  {177, 680},  {110, 597},  {122, 493},  {223, 434},
    {722, 543},   {809, 637}, {1091, 640}, {1205, 563}, {277, 428},  {1038, 140},
};

constexpr Vec2 kScenery[] = {{770, 299}, {700, 245}, {585, 235}, {586, 338},
                             {659, 355}, {860, 348}, {758, 350}, {829, 251}};
constexpr Vec2 kMotherHome{356, 531};
constexpr Vec2 kDaughterHome{321, 511};
constexpr Vec2 kJoystick{189, 229};

struct Zone {
    Vec2 at;
    float scaleX, scaleY;
    const char* label;
};
// Same order as Direction: entry i stands for direction i + 1, which is how a touched zone becomes
// the argument of CarMoveFunc.
constexpr Zone kZones[] = {
    {{187, 279}, 0.2f, 0.3f, "up"},
    {{187, 175}, 0.2f, 0.3f, "down"},
    {{130, 228}, 0.3f, 0.2f, "left"},
    {{247, 229}, 0.3f, 0.2f, "right"},
};

constexpr Vec2 kWheelAt[] = {{43, 33}, {157, 33}};
constexpr float kWheelNudgeRight[] = {2.0f, 3.0f};  // screen units, when the car faces right

constexpr float kSpeed = 100.0f;  // design units per second along the pressed axis
constexpr float kWheelTurn = 360.0f;
constexpr float kVoiceDelay = 1.0f;

// At the park the car backs into its place while the family gets out.
constexpr Vec2 kParkedAt{1047, 273};
constexpr float kParkingSeconds = 2.0f;
constexpr Vec2 kFamilyAtPark{922, 226};
constexpr float kFamilyApart = 17.0f;  // screen units either side

constexpr const char* kCar = "MotherCarView_Car.png";
constexpr const char* kCarBack = "MotherCarView_Car_Back_1.png";
constexpr const char* kCarFront = "MotherCarView_Car_Front_1.png";

} // namespace

pf::Scene* MotherCarDriveView::createScene() { return kit::createScene<MotherCarDriveView>(); }

// dx is added after scaling, so the mother at +17 and the daughter at -17 stand 34 screen units
// apart at whatever scale is in use.
void MotherCarDriveView::placeAtPark(pf::Sprite* who, float dx)
{
    who->setPosition(kFamilyAtPark.x * scaleX + dx, kFamilyAtPark.y * scaleY);
}

bool MotherCarDriveView::init()
{
    if (!pf::Layer::init())
        return false;
    // Has to come before anything is placed: design, the scale fields and hint are used below, and
    // nothing else in init sets them.
    design = kit::beginActivity(this, {.screenName = "MotherCardrive"}, kit::kPointersAt90);
    setTag(100);

    background = kit::placeSprite(this, "MotherCarView_Bg.png", {683, 384}, 0, design);
    for (std::size_t k = 0; k < std::size(kScenery); ++k) {
        char name[48];
        std::snprintf(name, sizeof name, "MotherCarView_Obj_%zu_1.png", k + 1);
        kit::placeSprite(this, name, kScenery[k], 0, design);
    }
    mother = kit::placeSprite(this, "MotherCarView_Mom.png", kMotherHome, 0, design);
    daughter = kit::placeSprite(this, "MotherCarView_Girl.png", kDaughterHome, 0, design);
    joystick = kit::placeSprite(this, "MotherCarView_Controller.png", kJoystick, 0, design);
    // The zones reuse the joystick picture only for its size. They stay hidden, and touches are
    // tested against their bounding boxes.
    for (std::size_t i = 0; i < zones.size(); ++i) {
        pf::Sprite* zone = pf::Sprite::create("MotherCarView_Controller.png");
        zone->setScale(kZones[i].scaleX, kZones[i].scaleY);
        zone->setPosition(design.at(kZones[i].at.x, kZones[i].at.y));
        zone->setVisible(false);
        addChild(zone);
        kit::declareHitArea(zone, kZones[i].label);
        zones[i] = zone;
    }

    car = kit::placeSprite(this, kCar, {0, 0}, 0, design);
    // The wheels are children of the car, so they travel with it and their positions are relative
    // to it.
    for (std::size_t i = 0; i < wheels.size(); ++i) {
        wheels[i] = pf::Sprite::create("MotherCarView_Car_wheel.png");
        wheels[i]->setScale(scaleX, scaleY);
        wheels[i]->setPosition(kWheelAt[i].x * scaleX, kWheelAt[i].y * scaleY);
        car->addChild(wheels[i]);
    }

    // Both starts are nodes with a forced first move, and no road in the table leads back to
    // either of them.
    const int start = HomeToPlayTime ? kHomeStart : kParkStart;
    currentNode = start;
    car->setPosition(design.at(kNodeAt[start].x, kNodeAt[start].y));
    car->setFlippedX(HomeToPlayTime);
    direction = HomeToPlayTime ? Right : Left;
    // The family was placed at the home above; a drive that starts at the park moves them beside
    // the car there.
    if (!HomeToPlayTime) {
        placeAtPark(mother, +kFamilyApart);
        placeAtPark(daughter, -kFamilyApart);
    }

    state = Boarding;
    hint->pressHint(0.0f, mother->getPosition());
    kit::listenForTouches(this);
    return true;
}

void MotherCarDriveView::onKeyReleased(int, pf::Event*) {}

void MotherCarDriveView::onTouchesMoved(const pf::Touches&, pf::Event*) {}

void MotherCarDriveView::onTouchesEnded(const pf::Touches&, pf::Event*) {}

void MotherCarDriveView::onTouchesBegan(const pf::Touches& touches, pf::Event*)
{
    if (kit::exitGuard())
        return;
    const Vec2 p = kit::touchPoint(this, touches);
    if (state == Boarding) {
        if (!mother->getBoundingBox().contains(p))
            return;
        hint->HideAllHints();
        mother->setVisible(false);
        daughter->setVisible(false);
        state = Driving;
        runAction(pf::Sequence::create(pf::DelayTime::create(kVoiceDelay), pf::CallFunc::create([] {
                                           TextToSpeechController::text_To_Speech("Top Joystick Arrows to more the Car",
                                                                                  strVocalLang);
                                       })));
        // Points at the one arrow the start node accepts: zones[3], right, from node 18 or
        // zones[2], left, from node 19.
        hint->pressHint(0.0f, zones[HomeToPlayTime ? Right - 1 : Left - 1]->getPosition());
        return;
    }
    if (state != Driving)
        return;
    // Any touch while driving clears the hint, even one that misses all four arrows.
    hint->HideAllHints();
    for (std::size_t i = 0; i < zones.size(); ++i) {
        if (!zones[i]->getBoundingBox().contains(p))
            continue;
        // A running action on the background means the car is still on a road section. A press
        // during that time is dropped, not queued, so currentNode can't run ahead of the car.
        if (background->getNumberOfRunningActions() == 0)
            CarMoveFunc(static_cast<int>(i) + 1);
        return;
    }
}

// A refused press still goes through the move below, but towards the node the car already stands
// on. It takes zero seconds, keeps the car's picture and calls arrive again.
void MotherCarDriveView::CarMoveFunc(int d)
{
    const Road& row = kRoads[currentNode];
    const int to = row.to[d - 1];
    const bool accepted = row.forced == 0 ? to != 0 : row.forced == to;
    if (accepted) {
        direction = d;
        currentNode = to;
        // Must come before the move is started, because CarAnimFunc stops every action on the car.
        CarAnimFunc();
    }
    const Vec2 target = design.at(kNodeAt[currentNode].x, kNodeAt[currentNode].y);
    const bool sideways = d == Left || d == Right;
    // Only the distance along the pressed axis counts, turned back into design units. From node 18
    // to node 1 that is 425 - 277 = 148 units, or 1.48 seconds; a slanted road takes no longer for
    // its sideways part.
    const float along = sideways ? std::fabs(target.x - car->getPositionX()) / scaleX
                                 : std::fabs(target.y - car->getPositionY()) / scaleY;
    const double seconds = along / kSpeed;
    car->runAction(pf::Sequence::create(pf::MoveTo::create(seconds, target), pf::CallFunc::create([this] {
                                            // The wheels turn in an endless action, so the end of
                                            // the move has to stop them.
                                            for (pf::Sprite* wheel : wheels)
                                                wheel->stopAllActions();
                                            // Frees the busy marker before arrive runs, so the
                                            // next press doesn't depend on which of the two
                                            // equally long actions ends first.
                                            background->stopAllActions();
                                        }),
                                        pf::CallFunc::create([this] { arrive(); })));
    // The delay does nothing by itself; its presence is what onTouchesBegan checks.
    background->runAction(pf::DelayTime::create(seconds));
}

void MotherCarDriveView::CarAnimFunc()
{
    car->stopAllActions();
    for (pf::Sprite* wheel : wheels)
        wheel->stopAllActions();
    switch (direction) {
    case Up:
    case Down:
        car->setTexture(direction == Up ? kCarBack : kCarFront);
        car->setFlippedX(false);
        for (pf::Sprite* wheel : wheels)
            wheel->setVisible(false);
        return;
    default: {
        const bool right = direction == Right;
        car->setTexture(kCar);
        car->setFlippedX(right);
        for (std::size_t i = 0; i < wheels.size(); ++i) {
            // The position is computed from the table each time, so the nudge for facing right
            // doesn't add up over several moves.
            wheels[i]->setPosition(kWheelAt[i].x * scaleX + (right ? kWheelNudgeRight[i] : 0.0f),
                                   kWheelAt[i].y * scaleY);
            wheels[i]->setVisible(true);
            // One full turn per second, with the sign following the heading.
            wheels[i]->runAction(pf::RepeatForever::create(pf::RotateBy::create(1.0, right ? kWheelTurn : -kWheelTurn)));
        }
        return;
    }
    }
}

void MotherCarDriveView::arrive()
{
    // Passing the other end on the way does not end the drive, and the
    // destination opens its scene once however often the car comes back to it.
    const int destination = HomeToPlayTime ? kPark : kHome;
    // leaving is needed because a refused press at the destination, or a second visit, calls this
    // method again.
    if (currentNode != destination || leaving)
        return;
    leaving = true;
    if (HomeToPlayTime) {
        car->setTexture(kCarBack);
        car->setFlippedX(false);
        // The car glides from node 5 to its parking place, and the family's delays last the same
        // two seconds, so they appear when it stands still.
        car->runAction(pf::MoveTo::create(kParkingSeconds, design.at(kParkedAt.x, kParkedAt.y)));
        mother->runAction(pf::Sequence::create(pf::DelayTime::create(kParkingSeconds), pf::Show::create(),
                                               pf::CallFunc::create([this] { placeAtPark(mother, +kFamilyApart); })));
        daughter->runAction(pf::Sequence::create(pf::DelayTime::create(kParkingSeconds), pf::Show::create(),
                                                 pf::CallFunc::create([this] {
                                                     placeAtPark(daughter, -kFamilyApart);
                                                     // The daughter's sequence also ends the scene, so
                                                     // the switch to the park menu waits for the parking
                                                     // to finish.
                                                     state = Arrived;
                                                     pf::Director::get().replaceScene(ParkLevelScreen::createScene());
                                                 })));
        return;
    }
    // At home there is no parking: the family reappears at the house and the menu opens at once.
    mother->setPosition(design.at(kMotherHome.x, kMotherHome.y));
    mother->setVisible(true);
    daughter->setPosition(design.at(kDaughterHome.x, kDaughterHome.y));
    daughter->setVisible(true);
    state = Arrived;
    nav::open(&nav::babyMenu());
}
