/*
 * Runs a garage chore as a fixed chain of steps, where step selects what a touch, a drag, the hint
 * arrow and the voice line refer to. Finishing a step changes step and schedules the driver, which
 * brings in the next tool or arrow; touch-began then starts a drag, touch-moved works the targets,
 * and touch-ended sends the tool home. The first two steps open a tyre view and a desk view over
 * the scene, each with its own sub-step, and an open view takes touches first. Progress lives in
 * the opacities of the sprites plus counters, so a tool can be put down and picked up again
 * without losing work.
 */
#include "chores/Garagecleaning.h"

#include <algorithm>
#include <string>

#include "kit/ActivityKit.h"
#include "kit/AssetNames.h"
#include "kit/Hint.h"
#include "kit/HitAreas.h"
#include "kit/Particle.h"
#include "kit/setting_penal.h"
#include "platform/Actions.h"
#include "platform/Audio.h"
#include "platform/Sprite.h"

namespace {

using pf::Vec2;
using kit::HitScale;
using kit::OutdoorChore;
using Core = kit::StepListCore;

// --- texts

const kit::InstructionTable kMainLines{
    {1, "Tap on Tire"},
    {2, "Tap on Desk"},
    {3, "Remove Web"},
    {4, "Apply Detergent on oilstains"},
    {5, "Apply Water Spray on oilstains"},
    {6, "Spread Liquid On oilstains"},
    {7, "Remove OilStains"},
    {8, "Remove Floor Dirt"},
    {9, "Remove Wall Dirt"},
    {10, "Apply Car Liquid on Car"},
    {11, "Apply Sponge on Car Liquid"},
    {12, "Wash Car"},
    {13, "Remove Water Drops"},
    {14, "Tap on Petrol Cap"},
    {15, "Add Patrol in Water Tank"},
    {16, "Tap on Petrol Cap"},
};
// Looked up by tyreSubStep rather than step, so these keys are independent of the ones in
// kMainLines.
const kit::InstructionTable kTyreLines{{1, "Tap to Remove Tire"}, {4, "Set new Tire"}};
const kit::InstructionTable kDeskLines{{1, "Apply Water on Dirt"}, {2, "Remove Water Drops and Water Dirt"}};

// Inside a view the line follows almost at once; the main scene waits the longer kVoice.
constexpr float kVoiceInView = 0.1f;
constexpr float kVoice = 0.5f;

// --- the main scene

constexpr Vec2 kCobwebAt[Garagecleaning::kCobwebs] = {{745, 610}, {1108, 500}};
constexpr Vec2 kWallDirtAt{813, 564};
constexpr Vec2 kCanHome{1270, 403};
constexpr Vec2 kPetrolStreamAt{-27, 147};  // in the can, times (sx, sy)
constexpr Vec2 kWallOilDirtAt{290, 534};
constexpr Vec2 kShelfDirtAt{470, 497};
// Shares its index with floorDirt and with the arrow hints, whose numbers are the index plus one.
constexpr Vec2 kFloorDirtAt[Garagecleaning::kFloorDirt] = {{1121, 170}, {119, 254}};
constexpr Vec2 kOilStainAt[Garagecleaning::kOilStains] = {{119, 247}, {670, 144}, {1171, 151}};
constexpr Vec2 kCarAt{670, 349};
constexpr Vec2 kCapClosed{1020, 373};
constexpr Vec2 kTankMarkerAt{1138, 391};
// Index 0 is the wheel that step 1 listens to and that gets a new texture once the tyre is fitted;
// index 1 is scenery.
constexpr Vec2 kWheelAt[2] = {{1005, 244}, {386, 244}};
constexpr Vec2 kPowderStreamAt{58, 296};  // in tool 4, times (sx, sy)
constexpr Vec2 kPowderSpotAt[Garagecleaning::kPowderSpots] = {{104, 239}, {655, 138}, {1145, 152}};
// Where the tool itself stands while spot k fills. It is well to the right of the spot, for
// instance 316 against 104 for the first, because the tool is tipped over and its stream comes out
// to the side. Keep the order the same as in kPowderSpotAt.
constexpr Vec2 kPourPoint[Garagecleaning::kPowderSpots] = {{316, 247}, {871, 148}, {1314, 148}};
constexpr float kStreamAfter = 0.1f;
constexpr float kPour = 0.5f;  // a spot fills
// Local to the tool sprite and used as it stands, unlike kPowderStreamAt, which goes through
// design.at.
constexpr Vec2 kSprayStreamAt{-53, 99};
constexpr Vec2 kShowerWaterAt{-52, 472};

constexpr Vec2 kSprayDropAt[Garagecleaning::kSprayDrops] = {
    {120, 275}, {93, 249},   {111, 230},  {141, 222},  {648, 173},  {690, 166},  {705, 121}, {651, 121},
    {621, 151}, {1165, 202}, {1100, 169}, {1163, 156}, {1194, 162}, {1122, 109}, {1187, 124},
};
// Three in a row belong to one oil stain: entries 3*s to 3*s+2 surround stain s. Entries 3, 4 and
// 5, for example, lie around the stain at (670, 144). The foam step depends on this grouping, so
// reordering the list would mark the wrong stain as done.
constexpr Vec2 kStainFoamAt[Garagecleaning::kStainFoam] = {
    {118, 267}, {137, 232}, {124, 259}, {642, 153}, {678, 133}, {655, 153}, {1152, 173}, {1178, 140}, {1194, 128},
};
constexpr Vec2 kLiquidDropAt[Garagecleaning::kLiquidDrops] = {
    {425, 382}, {524, 264}, {697, 346}, {775, 477}, {904, 432}, {848, 270}, {1003, 316}, {727, 251}, {1031, 430}, {858, 343},
};
// One drop and one foam spot per index, but the two lists are placed independently; only their
// common length, kCarSpots, matters to the wash and dry steps.
constexpr Vec2 kCarDropAt[Garagecleaning::kCarSpots] = {
    {316, 348}, {435, 377}, {558, 425}, {697, 448}, {825, 480}, {943, 480}, {1021, 427}, {494, 310}, {613, 322},
    {639, 437}, {781, 409}, {689, 377}, {883, 415}, {933, 360}, {1080, 347}, {837, 344}, {749, 334}, {557, 339},
    {760, 481}, {673, 284}, {819, 270}, {270, 286}, {1004, 329}, {1099, 268}, {888, 277},
};
constexpr Vec2 kCarFoamAt[Garagecleaning::kCarSpots] = {
    {302, 337}, {315, 280}, {480, 405}, {486, 346}, {442, 248}, {544, 313}, {580, 240}, {640, 466}, {682, 400},
    {718, 330}, {728, 257}, {827, 459}, {780, 489}, {854, 391}, {866, 325}, {859, 250}, {921, 457}, {972, 405},
    {1024, 348}, {1073, 299}, {991, 243}, {1049, 212}, {351, 240}, {437, 218}, {725, 368},
};

// --- the views

constexpr Vec2 kTyreHome{1250, 261};
constexpr Vec2 kTyreMarker{740, 470};
constexpr float kTyreMarkerScale = 0.5f;
// Both shifts are added after the design point has been scaled, so they stay 60 and 40 screen
// units at any screen size.
constexpr Vec2 kFlatTyreShift{-60, 0};    // (789 sx - 60, 401 sy)
constexpr Vec2 kFittedTyreShift{-60, 40};  // (789 sx - 60, 401 sy + 40)
constexpr Vec2 kFlatTyreAt{789, 401};

constexpr Vec2 kDeskDirtAt[Garagecleaning::kDeskDirt] = {{608, 438}, {1010, 358}};
constexpr Vec2 kDeskDropAt[Garagecleaning::kDeskDrops] = {
    {483, 448}, {408, 465}, {555, 465}, {610, 432}, {666, 472},  {744, 471}, {822, 462},
    {757, 417}, {517, 404}, {930, 473}, {1024, 470}, {1099, 470}, {961, 399}, {1062, 398},
    {983, 325}, {1058, 300}, {1132, 390}, {906, 404}, {1013, 270}, {921, 324},
};
// Index 0 is filler so that deskSubStep, 1 or 2, can index the tools directly.
constexpr Vec2 kDeskToolHome[3] = {{0, 0}, {164, 384}, {161, 306}};
constexpr Vec2 kBottleSprayAt{228, 278};  // in the bottle, times (sx, sy)

// Higher than kToolZ, so an open view also covers the tools of the main scene.
constexpr int kViewZ = 50;
constexpr int kToolZ = 10;
constexpr float kOpenDelay = 0.5f;
constexpr float kAfterOpening = 0.5f;
constexpr float kCloseDelay = 1.0f;

// --- the tools of steps 3 to 13

enum class Sounds {
    None,
    OnContact,   // a move that works a target
    EveryMove,   // every move while dragged
};

// One row per tool step. The resting place is the scaled home plus the unscaled homeShift, and
// startDx is measured from that place. Tool 10 has a negative startDx and so waits off to the
// left, while the others wait to the right.
struct ToolStep {
    Vec2 home;       // design point
    Vec2 homeShift;  // added in screen units
    float startDx;   // where it waits before its step, from its home
    kit::ToolHold hold;
    kit::RubSound sound;
    Sounds when;
};

// Distance used both for tools waiting beside the screen and for some of the exits.
constexpr float kRight = 1000.0f;
constexpr kit::RubSound kSpider{"spider-cleaning.mp3", false, 0.8f};
constexpr kit::RubSound kNapkin{"napkin.mp3", false, 0.8f};

// Indexed by step; rows 0..2 unused.
constexpr ToolStep kTools[Garagecleaning::kLastTool + 1] = {
    {}, {}, {},
    {{1241, 294}, {}, kRight, {{0, 35}, {130, 110}, 0.5f, HitScale::Factors}, kSpider, Sounds::OnContact},
    {{1273, 312}, {}, kRight, {{}, {-150, 0}, 0.4f, HitScale::Factors}, {}, Sounds::None},
    {{1259, 308}, {}, kRight, {{}, {-150, 0}, 0.4f, HitScale::Factors}, {"Mirror Cleaning Spray.mp3", true, 0.28f},
     Sounds::OnContact},
    {{1266, 324}, {}, kRight, {{}, {0, -30}, 0.4f, HitScale::Factors}, kSpider, Sounds::OnContact},
    {{1245, 474}, {}, kRight, {{}, {0, -180}, 0.5f, HitScale::Factors}, kSpider, Sounds::EveryMove},
    {{1252, 305}, {}, kRight, {{}, {0, -180}, 0.5f, HitScale::Factors}, kNapkin, Sounds::OnContact},
    {{1267, 313}, {}, kRight, {}, kNapkin, Sounds::OnContact},  // its own box meets the wall
    {{139, 320}, {-30, 0}, -kRight, {{}, {110, 0}, 0.5f, HitScale::Factors}, {}, Sounds::None},
    {{1277, 318}, {}, kRight, {{}, {}, 0.2f, HitScale::Factors}, {"Cleaning Sponge.mp3", false, 0.8f}, Sounds::OnContact},
    {{1053, 350}, {600, 0}, kRight, {{350, -30}, {-200, 200}, 0.5f, HitScale::Factors}, {"GS_Water.mp3", true, 0.28f},
     Sounds::EveryMove},
    // The hit point keeps the shower's scale.
    {{1267, 313}, {}, kRight, {{}, {}, 0.0f, HitScale::Kept}, {"napkin.mp3", false, 1.0f}, Sounds::OnContact},
};
constexpr kit::ToolHold kCanHold{{}, {}, 0.3f, HitScale::Plain};
constexpr kit::ToolHold kTyreHold{{}, {}, 0.3f, HitScale::Plain};
constexpr kit::ToolHold kBottleHold{{}, {170, 110}, 0.4f, HitScale::Plain};
constexpr kit::ToolHold kWiperHold{{}, {0, 140}, 0.4f, HitScale::Plain};
constexpr kit::RubSound kBottleSound{"Mirror Cleaning Spray.mp3", true, 0.28f};

// Rub rules: from this opacity up the spot loses the step, below it is clean.
constexpr int kRubFrom = 6;
// Must stay below kRubFrom, so the subtraction cannot go under zero: the lowest opacity that still
// loses the step is 6, which becomes 1. A spot at 10 drops to 5, and the next contact cleans it.
// From 255 that makes 50 reductions and a 51st contact to finish.
constexpr int kRubStep = 5;
constexpr int kFoamCutoff = 250;
constexpr int kShowerFrom = 51;
// Much coarser than the normal rub: 255, 205, 155, 105, 55, 5, and the sixth contact washes the
// foam away.
constexpr int kShowerStep = 50;
constexpr int kDryFrom = 131;
// Two contacts dry a drop: 255 falls to 125, which is under kDryFrom, so the next contact clears
// it.
constexpr int kDryStep = 130;

// Exact comparisons on purpose: a half-rubbed spot is neither clean nor full, so it stays a valid
// target and keeps its arrow until the very last contact.
bool isClean(const pf::Node* n) { return n->getOpacity() == 0; }
bool isFull(const pf::Node* n) { return n->getOpacity() == 255; }

} // namespace

pf::Scene* Garagecleaning::createScene() { return kit::createScene<Garagecleaning>(); }

Garagecleaning* Garagecleaning::create() { return kit::create<Garagecleaning>(); }

// The flag is inverted on its way to kit::addSprite. Positions are design points, which the design
// factors convert.
pf::Sprite* Garagecleaning::add(pf::Node* parent, const char* picture, Vec2 at, int z, bool meanScale)
{
    return kit::addSprite(parent, picture, at, z, design, !meanScale);
}

// The single source for a tool's resting place: building, sliding in, the arrow and the return
// after a release all use it, so they agree. The shift is added after scaling; with factors of 1,
// tool 12 rests at x = 1053 + 600 = 1653.
Vec2 Garagecleaning::toolHome(int s) const
{
    const ToolStep& t = kTools[s];
    return design.at(t.home.x, t.home.y) + t.homeShift;
}

bool Garagecleaning::init()
{
    if (!pf::Layer::init())
        return false;
    // Has to come first, because every add call and frame.begin below read design.
    design = kit::beginActivity(this, {.screenName = "GarageCleaning"});
    setTag(100);

    background = add(this, "GarageCleaning_Bg.png", {683, 384}, 0, false);
    // Needs the background to exist already, since it is handed over as the busy node. The two
    // callbacks let the frame's timers come back to this class: driverAfter leads to ShowNextTool
    // and vocalAfter to playVocal.
    frame.begin({.scene = this, .hint = hint, .busy = background, .design = design,
                 .showNextTool = [this] { ShowNextTool(); }, .playVocal = [this] { playVocal(); }});
    // The marker is only a hit area for the new tyre; ShowNextTool places and scales it when the
    // tyre view needs it.
    frame.targetMarker->setVisible(false);
    kit::declareHitArea(frame.targetMarker, "new tyre");
    // Creates the layers that the two view builders fill, so it must run before them.
    buildMain();
    buildTyreView();
    buildDeskView();

    // Set before the driver is scheduled, because ShowNextTool chooses the first arrow from it.
    step = 1;
    frame.driverAfter(0.4f);
    kit::listenForTouches(this);
    scheduleUpdate();
    return true;
}

// Creates everything at the start and hides what comes later through opacity 0, visibility or a
// position off to the side, so the steps only change existing sprites. Most pieces share z 0,
// which leaves the order of the add calls to decide what covers what: the car goes over the oil
// stains, and the car dirt over car and wheels.
void Garagecleaning::buildMain()
{
    add(this, "Garagecleaning_Wheels.png", {118, 421}, 0);
    for (int i = 0; i < kCobwebs; ++i)
        cobwebs[i] = add(this, kit::numbered("Garagecleaning_Spider_", static_cast<std::size_t>(i + 1)).c_str(), kCobwebAt[i], 0);
    wallDirt = add(this, "GarageCleaning_WallDirt.png", kWallDirtAt, 0);
    petrolCan = add(this, "GarageCleaning_PetrolCan.png", kCanHome, kToolZ);
    petrolStream = pf::Sprite::create("GarageCleaning_Petrol.png");
    petrolStream->setPosition(design.at(kPetrolStreamAt.x, kPetrolStreamAt.y));
    // Turned against the -90 degrees that the can is tipped by while pouring, so the two cancel
    // and the stream hangs straight down.
    petrolStream->setRotation(90.0f);
    petrolStream->setVisible(false);
    petrolCan->addChild(petrolStream, kToolZ);
    wallOilDirt = add(this, "Garagecleaning_Wall_oilDirt.png", kWallOilDirtAt, 0);
    shelfDirt = add(this, "Garagecleaning_ShelfDirt.png", kShelfDirtAt, 0);
    for (int i = 0; i < kFloorDirt; ++i)
        floorDirt[i] = add(this, kit::numbered("GarageCleaning_Floor_Dirt", static_cast<std::size_t>(i + 1)).c_str(), kFloorDirtAt[i], 0);
    for (int i = 0; i < kOilStains; ++i)
        oilStains[i] = add(this, kit::numbered("GarageCleaning_OilStain_", static_cast<std::size_t>(i + 1)).c_str(), kOilStainAt[i], 0);
    car = add(this, "GarageCleaning_Car.png", kCarAt, 0);
    petrolCap = add(this, "GarageCleaning_PetrolCap.png", kCapClosed, 0);
    // At z -1 and scaled to 0.3, this sits behind the scene and serves as the spot the petrol can
    // has to reach.
    tankMarker = add(this, "DummyDot.png", kTankMarkerAt, -1, false);
    tankMarker->setScale(0.3f);
    kit::declareHitArea(tankMarker, "petrol tank");
    for (int i = 0; i < 2; ++i)
        carWheels[i] = add(this, kit::numbered("GarageCleaning_Car_Wheel", static_cast<std::size_t>(i + 1)).c_str(), kWheelAt[i], 0);
    carDirt = add(this, "GarageCleaning_CarDirt.png", kCarAt, 0);

    tyreView = pf::Layer::create();
    // A view at scale 0 is closed; frame.openView grows it when its step is tapped.
    tyreView->setScale(0.0f);
    addChild(tyreView, kViewZ);
    deskView = pf::Layer::create();
    deskView->setScale(0.0f);
    addChild(deskView, kViewZ);

    for (int s = kFirstTool; s <= kLastTool; ++s) {
        tools[s] = add(this, kit::numbered("GarageClean_Tool_", static_cast<std::size_t>(s)).c_str(), kTools[s].home, kToolZ);
        // Overrides the place that add gave it, because add knows neither the homeShift nor the
        // waiting distance.
        tools[s]->setPosition(toolHome(s) + Vec2(kTools[s].startDx, 0));
    }
    powderStream = pf::Sprite::create("GarageClean_Powder.png");
    powderStream->setPosition(design.at(kPowderStreamAt.x, kPowderStreamAt.y));
    // Cancels the -90 degrees that pickTool gives tool 4, as with the petrol stream.
    powderStream->setRotation(90.0f);
    powderStream->setScale(scale);
    powderStream->setVisible(false);
    tools[4]->addChild(powderStream);
    for (int i = 0; i < kPowderSpots; ++i) {
        powderSpots[i] = add(this, "GarageClean_Powder.png", kPowderSpotAt[i], 0);
        // Opacity 0 means not yet applied for powder, drops and foam. The steps raise it to 255,
        // and later steps use the same value as dirt to be removed.
        powderSpots[i]->setOpacity(0);
    }
    for (int i = 0; i < kSprayDrops; ++i) {
        sprayDrops[i] = add(this, "Garageclean_WaterDrop.png", kSprayDropAt[i], 0);
        sprayDrops[i]->setOpacity(0);
    }
    sprayStream = pf::Sprite::create("GarageClean_Spray.png");
    sprayStream->setPosition(kSprayStreamAt);
    sprayStream->setScale(scale);
    tools[5]->addChild(sprayStream);
    for (int i = 0; i < kStainFoam; ++i) {
        stainFoam[i] = add(this, "GarageClean_Foam.png", kStainFoamAt[i], 0);
        stainFoam[i]->setOpacity(0);
    }
    for (int i = 0; i < kLiquidDrops; ++i) {
        liquidDrops[i] = add(this, "GarageClean_Car_LiquidDrop.png", kLiquidDropAt[i], 0);
        liquidDrops[i]->setOpacity(0);
    }
    for (int i = 0; i < kCarSpots; ++i) {
        carFoam[i] = add(this, "GarageClean_Foam.png", kCarFoamAt[i], 0);
        carFoam[i]->setOpacity(0);
        carDrops[i] = add(this, "GC_WaterDrop.png", kCarDropAt[i], 0);
        carDrops[i]->setOpacity(0);
    }
    showerWater = pf::Sprite::create("GarageCleaning_Shower_Water1.png");
    showerWater->setPosition(kShowerWaterAt);
    showerWater->setScale(scale);
    showerWater->setVisible(false);
    tools[12]->addChild(showerWater);
}

void Garagecleaning::buildTyreView()
{
    add(tyreView, "Garage_carPuncture_BG.png", {683, 384}, 0);
    add(tyreView, "Garage_CarPuncPop_car.png", {-300, 800}, 0);
    tyre = add(tyreView, "Garage_CarPuncPop_tire2.png", kFlatTyreAt, 0);
    // Replaces the position from add, since the shift must not be scaled.
    tyre->setPosition(design.at(kFlatTyreAt.x, kFlatTyreAt.y) + kFlatTyreShift);
}

void Garagecleaning::buildDeskView()
{
    add(deskView, "Garage_BottleDesk_Bg.png", {683, 384}, 0);
    for (int i = 0; i < kDeskDirt; ++i)
        deskDirt[i] = add(deskView, kit::numbered("Garage_BottleDesk_Pop_Dirt", static_cast<std::size_t>(i + 1)).c_str(), kDeskDirtAt[i], 0);
    for (int i = 0; i < kDeskDrops; ++i) {
        deskDrops[i] = add(deskView, "Garage_BottleDesk_Pop_Drop.png", kDeskDropAt[i], 0);
        deskDrops[i]->setOpacity(0);
    }
    const char* pictures[3] = {"", "Garage_BottleDesk_Pop_SprayBottle1.png", "Garage_BottleDesk_Pop_wiper.png"};
    for (int k = 1; k <= 2; ++k) {
        deskTools[k] = add(deskView, pictures[k], kDeskToolHome[k], 0);
        // Both tools wait 1000 units left of their homes until ShowNextTool slides in the one for
        // the current sub-step.
        deskTools[k]->setPosition(frame.at(kDeskToolHome[k]) - Vec2(kRight, 0));
    }
    bottleSpray = pf::Sprite::create("Garage_BottleDesk_Pop_Spray.png");
    bottleSpray->setPosition(design.at(kBottleSprayAt.x, kBottleSprayAt.y));
    bottleSpray->setVisible(false);
    deskTools[1]->addChild(bottleSpray);
}

void Garagecleaning::update(float) {}

// --- driver and voice line

void Garagecleaning::ShowNextTool()
{
    if (frame.isOpen(tyreView)) {
        if (tyreSubStep == 1) {
            hint->HideArrowHint();
            hint->ShowArrowHint(0.5f, tyre->getPosition());
            frame.vocalAfter(kVoice);
        } else if (tyreSubStep == kTyreFitted) {
            // The flat tyre and the new one are the same sprite. It has been sent off to the right
            // by the tap, gets the new picture here and then slides back in to its waiting place.
            tyre->setTexture("Garage_CarPunc_tire.png");
            frame.targetMarker->setPosition(frame.at(kTyreMarker));
            frame.targetMarker->setScale(kTyreMarkerScale);
            tyre->runAction(pf::Sequence::create(pf::DelayTime::create(0.5), pf::MoveTo::create(0.5, frame.at(kTyreHome)),
                                                 pf::CallFunc::create([this] {
                                                     hint->HideAllHints();
                                                     // Hints from the waiting place to where the tyre
                                                     // must go, and only once the slide is over, so the
                                                     // hint starts where the tyre really is.
                                                     hint->OneWayHint(0.5f, frame.at(kTyreHome),
                                                                      frame.at(kFlatTyreAt) + kFittedTyreShift);
                                                     playVocal();
                                                 })));
        }
        return;
    }
    if (frame.isOpen(deskView)) {
        // The view can be open before its opening callback has set the sub-step, and there is no
        // tool to bring in then.
        if (deskSubStep != 1 && deskSubStep != 2)
            return;
        const int k = deskSubStep;
        frame.slideTo(deskTools[k], kDeskToolHome[k], [this, k] {
            hint->HideAllHints();
            hint->ShowArrowHint(0.4f, frame.at(kDeskToolHome[k]));
            playVocal();
        });
        return;
    }
    switch (step) {
    case 1:
        hint->ShowArrowHint(0.1f, carWheels[0]->getPosition());
        frame.vocalAfter(kVoice);
        return;
    case 2:
        hint->ShowArrowHint(0.1f, wallOilDirt->getPosition());
        frame.vocalAfter(kVoice);
        return;
    case 14:
        frame.vocalAfter(kVoice);
        hint->ShowArrowHint(0.5f, frame.at(kCapClosed));
        return;
    case 15:
        frame.vocalAfter(kVoice);
        hint->ShowArrowHint(0.5f, frame.at(kCanHome));
        return;
    case kLastStep:
        // Step 14 left the cap at kUsedOnce, which isLiveHit would refuse; without this reset the
        // closing tap would not register.
        petrolCap->setOpacity(kit::kLive);
        frame.vocalAfter(kVoice);
        hint->ShowArrowHint(0.5f, petrolCap->getPosition());
        return;
    default: break;
    }
    // Guards the table and the tools array, which have no usable rows outside this range.
    if (step < kFirstTool || step > kLastTool)
        return;
    const int s = step;
    // The arrow and the voice wait for the slide to end. s is captured by value, so the callback
    // keeps pointing at the tool that was sent, whatever happens to step meanwhile.
    tools[s]->runAction(pf::Sequence::create(pf::MoveTo::create(kit::kToolSlide, toolHome(s)), pf::CallFunc::create([this, s] {
                                                 hint->HideAllHints();
                                                 hint->ShowArrowHint(0.5f, toolHome(s));
                                                 playVocal();
                                             })));
}

// Picks the text from the state at the moment it runs, using the same view-before-step order as
// ShowNextTool, so the voice and the arrow refer to the same task.
void Garagecleaning::playVocal()
{
    if (frame.isOpen(tyreView))
        frame.sayAfter(kVoiceInView, kTyreLines.at(tyreSubStep));
    else if (frame.isOpen(deskView))
        frame.sayAfter(kVoiceInView, kDeskLines.at(deskSubStep));
    else
        frame.sayAfter(kVoice, kMainLines.at(step));
}

void Garagecleaning::resetSnd() { frame.resetSnd(); }

void Garagecleaning::onKeyReleased(int keyCode, pf::Event*) { frame.onBackKey(keyCode); }

// Advances step at once and delays only the driver. During the gap touches already belong to the
// next step, whose tool is still waiting at the side.
void Garagecleaning::nextStepAfter(float delay)
{
    ++step;
    frame.driverAfter(delay);
}

// Takes a finished tool out. Its opacity becomes kFinished either at once or, with fadeFirst, over
// 0.1 s before it moves. That value is also the sign that the tool is no longer live for a
// pick-up.
void Garagecleaning::toolLeaves(int s, float dx, bool fadeFirst)
{
    pf::Sprite* tool = tools[s];
    if (fadeFirst) {
        tool->runAction(pf::Sequence::create(pf::FadeTo::create(0.1, kit::kFinished), pf::MoveBy::create(kit::kToolSlide, {dx, 0})));
        return;
    }
    tool->setOpacity(kit::kFinished);
    OutdoorChore::leave(tool, dx);
}

// --- touch-began

void Garagecleaning::onTouchesBegan(const pf::Touches& touches, pf::Event*)
{
    if (kit::exitGuard())
        return;
    const Vec2 point = kit::touchPoint(this, touches);
    // An open view takes the touch even if nothing in it is hit, so a tap cannot fall through to
    // the scene below.
    if (frame.isOpen(tyreView)) {
        tyreViewTouch(point);
        return;
    }
    if (frame.isOpen(deskView)) {
        deskViewTouch(point);
        return;
    }
    // Nothing of the scene answers while a view grows or shrinks over it.
    if (!OutdoorChore::viewsMoving({tyreView, deskView}))
        mainTouch(point);
}

// Two phases on one sprite: a tap sends the flat tyre away, and a later touch starts dragging the
// new one.
void Garagecleaning::tyreViewTouch(Vec2 point)
{
    if (tyreSubStep == 1 && kit::isLiveHit(tyre, point)) {
        // Makes a second tap fail the live test, and is also the value that the fitting phase
        // looks for.
        tyre->setOpacity(kit::kUsedOnce);
        setting_penal::TapSound();
        OutdoorChore::leave(tyre, kRight);
        tyreSubStep = kTyreFitted;
        frame.driverAfter(0.7f);
        return;
    }
    // isLiveHit would not do here, because the tyre stays at kUsedOnce from the first tap on.
    // Demanding exactly that value also refuses a tyre that is already fitted and set to
    // kFinished; the idle test refuses one that is still sliding.
    if (tyreSubStep == kTyreFitted && tyre->getOpacity() == kit::kUsedOnce && Core::holds(tyre, point) &&
        Core::isIdle(tyre)) {
        setting_penal::TapSound();
        hint->HideAllHints();
        frame.dragging = true;
    }
}

void Garagecleaning::deskViewTouch(Vec2 point)
{
    if (deskSubStep != 1 && deskSubStep != 2)
        return;
    pf::Sprite* tool = deskTools[deskSubStep];
    if (!kit::isLiveHit(tool, point) || !Core::isIdle(tool))
        return;
    // Starts the drag that onTouchesMoved checks for, so it comes after all the refusals above.
    frame.pickUp();
    if (deskSubStep == 1)
        bottleSpray->setVisible(true);
    // The predicate tells which targets are done, so picking the tool up again points only at the
    // dirt that is left.
    frame.arrowsOver(deskDirt, isClean);
}

// Handles the steps solved by a tap on a fixed object, plus the petrol can; everything else goes
// to pickTool.
void Garagecleaning::mainTouch(Vec2 point)
{
    switch (step) {
    case 1:
    case 2: {
        pf::Sprite* target = step == 1 ? carWheels[0] : wallOilDirt;
        if (!kit::isLiveHit(target, point))
            return;
        pf::Layer* view = step == 1 ? tyreView : deskView;
        // A pointer to a member, so one callback serves both views. The sub-step becomes 1 only
        // when the view has opened, and until then the view's touch handlers find nothing to do.
        int* subStep = step == 1 ? &tyreSubStep : &deskSubStep;
        // Opened once: a second tap while it grows is no new opening.
        if (!frame.openView(view, kOpenDelay, [this, subStep] {
                *subStep = 1;
                frame.driverAfter(kAfterOpening);
            }))
            return;
        hint->HideAllHints();
        setting_penal::TapSound();
        return;
    }
    case 14:
        if (!kit::isLiveHit(petrolCap, point))
            return;
        // Blocks a second tap, which would push the cap another 30 units aside.
        petrolCap->setOpacity(kit::kUsedOnce);
        hint->HideAllHints();
        setting_penal::TapSound();
        petrolCap->runAction(pf::MoveBy::create(0.5, {30, 0}));
        step = 15;
        // Longer than the 0.5 s the cap needs to move, so the arrow for the can appears after it
        // has come to rest.
        frame.driverAfter(0.9f);
        return;
    case 15:
        // The idle test keeps the can from being taken while it is tipping or on its way back, as
        // step is still 15 for much of that time.
        if (kit::isLiveHit(petrolCan, point) && Core::isIdle(petrolCan))
            frame.pickUp();
        return;
    case kLastStep:
        if (!kit::isLiveHit(petrolCap, point))
            return;
        // One tap closes the cap and ends the chore.
        petrolCap->setOpacity(kit::kUsedOnce);
        hint->HideAllHints();
        setting_penal::TapSound();
        petrolCap->runAction(pf::MoveTo::create(0.5, frame.at(kCapClosed)));
        panel->fun_OpenCompletepopup();
        return;
    default: pickTool(point); return;
    }
}

// Starts a drag of the current step's tool if it is live, at rest and the frame is not busy, then
// does the preparation the step needs. Arrow numbers start at 1 and follow the target's index, so
// the drag handlers can hide the right one with i + 1.
void Garagecleaning::pickTool(Vec2 point)
{
    if (step < kFirstTool || step > kLastTool)
        return;
    pf::Sprite* tool = tools[step];
    if (!kit::isLiveHit(tool, point) || !frame.isStill(tool) || frame.isBusy())
        return;
    frame.pickUp();
    switch (step) {
    case 3: frame.arrowsOver(cobwebs, isClean); break;
    case 4:
        tool->setRotation(-90.0f);
        frame.arrowsOver(powderSpots, isFull);
        break;
    // The drops are not tied to a single stain, and spraying leaves the stains' opacity alone, so
    // there is no sign of a finished stain and all three keep their arrows.
    case 5: frame.arrowsOver(oilStains, [](const pf::Node*) { return false; }); break;
    case 6:
        for (int s = 0; s < kOilStains; ++s) {
            // Stain s is done when its three foam spots are full; for s = 2 these are spots 6, 7
            // and 8.
            const bool foamed = std::all_of(stainFoam.begin() + 3 * s, stainFoam.begin() + 3 * s + 3, isFull);
            frame.arrowOver(s + 1, oilStains[s]->getPosition(), foamed);
        }
        break;
    case 7: frame.arrowsOver(oilStains, isClean); break;
    case 8: frame.arrowsOver(floorDirt, isClean); break;
    case 9: frame.arrowOver(1, wallDirt->getPosition(), isClean(wallDirt)); break;
    case 10: frame.arrowsOver(liquidDrops, isFull); break;
    case 11: frame.arrowOver(1, tankMarker->getPosition(), false); break;
    case 12: showerWater->setVisible(true); break;
    default: break;
    }
}

// --- touch-moved

void Garagecleaning::onTouchesMoved(const pf::Touches& touches, pf::Event*)
{
    // dragging is the gate for all drag code. Each step's end clears it, which is what keeps
    // further finger moves from ending the same step twice.
    if (kit::exitGuard() || !frame.dragging)
        return;
    const Vec2 point = kit::touchPoint(this, touches);
    if (frame.isOpen(tyreView)) {
        tyreDrag(point);
        return;
    }
    if (frame.isOpen(deskView)) {
        deskDrag(point);
        return;
    }
    if (step == 15) {
        frame.follow(petrolCan, point, kCanHold);
        // pourPetrol clears dragging, so the pouring starts once even though the finger may still
        // be moving over the tank.
        if (frame.hits(tankMarker))
            pourPetrol();
        return;
    }
    if (step >= kFirstTool && step <= kLastTool)
        toolDrag(point);
}

void Garagecleaning::tyreDrag(Vec2 point)
{
    if (tyreSubStep != kTyreFitted)
        return;
    frame.follow(tyre, point, kTyreHold);
    if (!frame.hits(frame.targetMarker) || tyre->getOpacity() != kit::kUsedOnce)
        return;
    // Dropped from the finger first, so the move to its final place is not disturbed by later
    // touches.
    frame.dragging = false;
    tyre->setOpacity(kit::kFinished);
    const Vec2 fitted = frame.at(kFlatTyreAt) + kFittedTyreShift;
    tyre->runAction(pf::MoveTo::create(0.5, fitted));
    particle->showParticle(fitted, false, 1.0f);
    // Already the desk step while this view is still closing; its arrow appears only after the
    // close callback schedules the driver.
    ++step;
    frame.closeView(tyreView, kCloseDelay, [this] {
        // Swapped in the close callback, so the wheel on the car matches the one just fitted when
        // the player is back in the main scene.
        carWheels[0]->setTexture("GarageCleaning_Car_Wheel2.png");
        frame.driverAfter(0.5f);
    });
}

// Sub-step 1 wets the desk until all the drops show; sub-step 2 wipes it until all the dirt is
// gone. The counters outlast a release, so the work can be split over several drags.
void Garagecleaning::deskDrag(Vec2 point)
{
    if (deskSubStep == 1) {
        pf::Sprite* bottle = deskTools[1];
        frame.follow(bottle, point, kBottleHold);
        for (pf::Sprite* drop : deskDrops) {
            if (isFull(drop) || !frame.hits(drop))
                continue;
            frame.rub(kBottleSound);
            OutdoorChore::puff(bottle, "Garage_BottleDesk_Pop_SprayBottle1.png", "Garage_BottleDesk_Pop_SprayBottle2.png");
            // One contact fills the drop, and the isFull test above then skips it, so each drop is
            // counted once.
            drop->setOpacity(255);
            ++deskDropCount;
        }
        if (deskDropCount < kDeskDrops)
            return;
        deskDropCount = 0;
        for (pf::Sprite* d : deskDirt)
            particle->showParticle(d->getPosition(), false, 0.2f);
        hint->HideAllHints();
        frame.dragging = false;
        bottleSpray->setVisible(false);
        bottle->runAction(pf::Sequence::create(pf::FadeTo::create(0.1, kit::kFinished), pf::MoveBy::create(0.5, {kRight, 0})));
        // Set right away, while the driver waits 1 s, enough for the bottle's 0.1 s fade and 0.5 s
        // exit before the wiper comes in.
        deskSubStep = 2;
        frame.driverAfter(1.0f);
        return;
    }
    if (deskSubStep != 2)
        return;
    pf::Sprite* wiper = deskTools[2];
    frame.follow(wiper, point, kWiperHold);
    for (int i = 0; i < kDeskDirt; ++i) {
        // The count depends on rubOff answering true only on the contact that finishes a spot,
        // since there is no isClean test before it.
        if (!frame.hits(deskDirt[i]) || !OutdoorChore::rubOff(deskDirt[i], kRubFrom, kRubStep))
            continue;
        hint->HideMultiArrowHint(i + 1);
        ++deskDirtCount;
        particle->showParticle(deskDirt[i]->getPosition(), false, 0.2f);
    }
    // Drops vanish on first contact and are not counted: the two dirt spots alone decide when
    // wiping is over.
    for (pf::Sprite* drop : deskDrops)
        if (!isClean(drop) && frame.hits(drop))
            drop->setOpacity(0);
    if (deskDirtCount < kDeskDirt)
        return;
    deskDirtCount = kDeskDirt + 1;  // the end runs once
    frame.dragging = false;
    wiper->setOpacity(kit::kFinished);
    OutdoorChore::leave(wiper, kRight);
    // The desk dirt seen from the main scene goes while the view still covers it, so it is already
    // gone when the view closes.
    wallOilDirt->setOpacity(0);
    shelfDirt->setOpacity(0);
    frame.closeView(deskView, kCloseDelay, [this] {
        // Step stays 2 until the view has closed, and only then moves on to the first tool step.
        step = 3;
        frame.driverAfter(0.9f);
    });
}

// Moves the tool before any handler runs, because frame.hits takes only the target and so relies
// on where follow has just put the tool. Sounds marked EveryMove are played here; the OnContact
// ones belong to the handlers, which know whether something was touched.
void Garagecleaning::toolDrag(Vec2 point)
{
    const ToolStep& t = kTools[step];
    frame.follow(tools[step], point, t.hold);
    if (t.when == Sounds::EveryMove)
        frame.rub(t.sound);
    switch (step) {
    case 3: brushCobwebs(); return;
    case 4: pourPowder(); return;
    case 5: sprayStains(); return;
    case 6: foamStains(); return;
    case 7: wipeStains(); return;
    case 8: wipeFloor(); return;
    case 9: wipeWall(); return;
    case 10: dropLiquid(point); return;
    case 11: spongeCar(); return;
    case 12: showerCar(); return;
    case 13: dryCar(); return;
    default: return;
    }
}

void Garagecleaning::brushCobwebs()
{
    for (int i = 0; i < kCobwebs; ++i) {
        if (isClean(cobwebs[i]) || !frame.hits(cobwebs[i]))
            continue;
        frame.rub(kTools[3].sound);
        if (!OutdoorChore::rubOff(cobwebs[i], kRubFrom, kRubStep))
            continue;
        hint->HideMultiArrowHint(i + 1);
        particle->showParticle(cobwebs[i]->getPosition(), false, 0.0f);
        ++cobwebCount;
    }
    if (cobwebCount < kCobwebs)
        return;
    cobwebCount = kCobwebs + 1;
    frame.dragging = false;
    // Unlike most steps, the advance waits for the brush to leave: 0.3 s pause, 1 s slide, then
    // nextStepAfter.
    tools[3]->runAction(pf::Sequence::create(pf::DelayTime::create(0.3), pf::MoveTo::create(1.0, toolHome(3) + Vec2(kRight, 0)),
                                             pf::CallFunc::create([this] { nextStepAfter(0.3f); })));
    frame.lock(1.0f);
}

// Filling is timed rather than rubbed. A hit takes the tool from the finger, parks it at the pour
// point and fades the spot in; the callback then counts the spot and gives the drag back.
void Garagecleaning::pourPowder()
{
    for (int k = 0; k < kPowderSpots; ++k) {
        pf::Sprite* spot = powderSpots[k];
        // The idle test matters because a spot that is still fading in is not full yet and would
        // otherwise be started a second time.
        if (isFull(spot) || !frame.hits(spot) || !Core::isIdle(spot))
            continue;
        // With the drag off, finger moves cannot pull the tool away and a release does not send it
        // home in the middle of a pour.
        frame.dragging = false;
        hint->HideMultiArrowHint(k + 1);
        tools[4]->setPosition(frame.at(kPourPoint[k]));
        // The stream runs as long as the spot fills: a pouring tool is not still, so a touch cannot take it up.
        powderStream->runAction(pf::Sequence::create(pf::DelayTime::create(kStreamAfter), pf::Show::create(),
                                                     pf::DelayTime::create(kPour - kStreamAfter)));
        particle->showParticle(spot->getPosition(), false, 0.1f);
        spot->runAction(pf::Sequence::create(pf::FadeTo::create(kPour, 255), pf::CallFunc::create([this] {
                                                 frame.dragging = true;
                                                 powderStream->setVisible(false);
                                                 // The third spot ends the step. The drag was
                                                 // switched back on just above, so it has to be
                                                 // cleared again here.
                                                 if (++powderCount < kPowderSpots)
                                                     return;
                                                 frame.dragging = false;
                                                 hint->HideAllMultiArrowHint();
                                                 toolLeaves(4, 1500.0f);
                                                 nextStepAfter(0.5f);
                                             })));
        return;
    }
}

void Garagecleaning::sprayStains()
{
    for (pf::Sprite* drop : sprayDrops) {
        if (isFull(drop) || !frame.hits(drop))
            continue;
        frame.rub(kTools[5].sound);
        OutdoorChore::puff(tools[5], "GarageClean_Tool_5.png", "GarageClean_Tool_5_1.png");
        // Wets the spot in one contact; the stains themselves do not change in this step.
        drop->setOpacity(255);
        ++sprayCount;
    }
    if (sprayCount < kSprayDrops)
        return;
    sprayCount = kSprayDrops + 1;
    hint->HideAllHints();
    frame.dragging = false;
    sprayStream->setVisible(false);
    toolLeaves(5, 2000.0f, true);
    nextStepAfter(1.0f);
}

// Rubs foam on gradually. The loop stops at the first unfinished spot under the tool, so
// overlapping spots fill one after another rather than together.
void Garagecleaning::foamStains()
{
    // One foam spot a move.
    for (pf::Sprite* foam : stainFoam) {
        if (isFull(foam) || !frame.hits(foam))
            continue;
        frame.rub(kTools[6].sound);
        if (OutdoorChore::rubOn(foam, kFoamCutoff, kRubStep)) {
            ++stainFoamCount;
            for (int s = 0; s < kOilStains; ++s) {
                const bool foamed = std::all_of(stainFoam.begin() + 3 * s, stainFoam.begin() + 3 * s + 3, isFull);
                // Only a live stain is marked, so its arrow and particles are handled once, though
                // the check runs again each time another foam spot fills up.
                if (!foamed || oilStains[s]->getOpacity() != kit::kLive)
                    continue;
                oilStains[s]->setOpacity(kit::kUsedOnce);
                hint->HideMultiArrowHint(s + 1);
                particle->showParticle(oilStains[s]->getPosition(), false, 0.2f);
            }
        }
        break;
    }
    if (stainFoamCount != kStainFoam)
        return;
    // Moves the counter past the value tested above, so the ending cannot match again.
    stainFoamCount = kStainFoam + 1;
    hint->HideAllMultiArrowHint();
    frame.dragging = false;
    toolLeaves(6, 1500.0f);
    nextStepAfter(0.9f);
}

// Wipes stain and powder together; the stains alone are counted. This writes the rub rule out by
// hand because the powder spot has to fade in step with its stain.
void Garagecleaning::wipeStains()
{
    for (int i = 0; i < kOilStains; ++i) {
        pf::Sprite* stain = oilStains[i];
        if (isClean(stain) || !frame.hits(stain))
            continue;
        if (stain->getOpacity() >= kRubFrom) {
            stain->setOpacity(static_cast<std::uint8_t>(stain->getOpacity() - kRubStep));
            // Stain and powder need not have the same opacity, so the powder may reach zero first;
            // clamping stops the cast to an 8-bit value from wrapping round to nearly opaque.
            powderSpots[i]->setOpacity(static_cast<std::uint8_t>(std::max(0, powderSpots[i]->getOpacity() - kRubStep)));
            continue;
        }
        particle->showParticle(stain->getPosition(), false, 0.2f);
        particle->showParticle(stain->getPosition(), false, 0.1f);
        hint->HideMultiArrowHint(i + 1);
        ++stainCount;
        stain->setOpacity(0);
        powderSpots[i]->setOpacity(0);
    }
    // Foam and spray drops go whenever the cloth passes over them, but they do not hold up the end
    // of the step.
    for (pf::Sprite* foam : stainFoam)
        if (frame.hits(foam))
            OutdoorChore::rubOff(foam, kRubFrom, kRubStep);
    for (pf::Sprite* drop : sprayDrops)
        if (frame.hits(drop))
            drop->setOpacity(0);
    if (stainCount < kOilStains)
        return;
    stainCount = kOilStains + 1;
    ++step;
    frame.dragging = false;
    // Clears drops the cloth never touched, as they were not part of the count.
    for (pf::Sprite* drop : sprayDrops)
        drop->setOpacity(0);
    frame.driverAfter(1.2f);
    toolLeaves(7, 2000.0f);
}

void Garagecleaning::wipeFloor()
{
    for (int i = 0; i < kFloorDirt; ++i) {
        if (isClean(floorDirt[i]) || !frame.hits(floorDirt[i]))
            continue;
        frame.rub(kTools[8].sound);
        if (!OutdoorChore::rubOff(floorDirt[i], kRubFrom, kRubStep))
            continue;
        particle->showParticle(floorDirt[i]->getPosition(), false, 0.2f);
        hint->HideMultiArrowHint(i + 1);
        ++floorCount;
    }
    if (floorCount < kFloorDirt)
        return;
    floorCount = kFloorDirt + 1;
    frame.dragging = false;
    toolLeaves(8, 1500.0f);
    nextStepAfter(1.2f);
}

void Garagecleaning::wipeWall()
{
    // Compares the sprites themselves instead of the point set by frame.follow. With a single
    // target no counter is needed: the first true from rubOff ends the step.
    if (isClean(wallDirt) || !Core::meets(tools[9], wallDirt))
        return;
    frame.rub(kTools[9].sound);
    if (!OutdoorChore::rubOff(wallDirt, kRubFrom, kRubStep))
        return;
    particle->showParticle(wallDirt->getPosition(), false, 0.2f);
    hint->HideMultiArrowHint(1);
    frame.dragging = false;
    toolLeaves(9, 1500.0f);
    nextStepAfter(1.2f);
}

// Each hit parks the bottle at the finger and lets one drop appear over 0.7 s before the drag
// resumes. The loop does not stop at the first hit, so one move can start several drops, each of
// which counts itself.
void Garagecleaning::dropLiquid(Vec2 point)
{
    pf::Sprite* bottle = tools[10];
    for (int k = 0; k < kLiquidDrops; ++k) {
        pf::Sprite* drop = liquidDrops[k];
        if (isFull(drop) || !frame.hits(drop) || !Core::isIdle(drop))
            continue;
        pf::Audio::get().playEffect("shampoo_pour.mp3");
        hint->HideMultiArrowHint(k + 1);
        frame.dragging = false;
        // Not live while the drop appears, so a new touch cannot pick the bottle up. The 0.1 s
        // fade is over well before the callback restores kLive.
        bottle->runAction(pf::FadeTo::create(0.1, kit::kUsedOnce));
        bottle->setPosition(point);
        drop->runAction(pf::Sequence::create(pf::DelayTime::create(0.2), pf::FadeTo::create(0.5, 255), pf::CallFunc::create([this] {
                                                 tools[10]->setOpacity(kit::kLive);
                                                 frame.dragging = true;
                                                 // Counts finished drops rather than started ones, so
                                                 // the step ends only with the last fade. toolLeaves
                                                 // must come after the kLive reset, or the bottle
                                                 // would end up live again.
                                                 if (++liquidCount != kLiquidDrops)
                                                     return;
                                                 particle->showParticle(car->getPosition(), false, 0.2f);
                                                 frame.dragging = false;
                                                 toolLeaves(10, 2000.0f);
                                                 nextStepAfter(1.0f);
                                             })));
    }
}

void Garagecleaning::spongeCar()
{
    for (pf::Sprite* foam : carFoam) {
        if (isFull(foam) || !frame.hits(foam))
            continue;
        frame.rub(kTools[11].sound);
        foam->setOpacity(255);
        ++carFoamCount;
    }
    if (carFoamCount < kCarSpots)
        return;
    // Back to zero rather than past the limit, because showerCar uses the same counter for the
    // foam it washes off.
    carFoamCount = 0;
    toolLeaves(11, 1500.0f);
    frame.dragging = false;
    particle->showParticle(car->getPosition(), false, 0.1f);
    nextStepAfter(1.0f);
}

// Washes foam away and leaves water in its place. Only foam that is completely gone counts towards
// the end; the liquid drops and the car dirt fade along the way without being counted.
void Garagecleaning::showerCar()
{
    OutdoorChore::puff(showerWater, "GarageCleaning_Shower_Water1.png", "GarageCleaning_Shower_Water2.png");
    for (int k = 0; k < kCarSpots; ++k) {
        if (!isClean(carFoam[k]) && frame.hits(carFoam[k]) && OutdoorChore::rubOff(carFoam[k], kShowerFrom, kShowerStep))
            ++carFoamCount;
        if (!isFull(carDrops[k]) && frame.hits(carDrops[k]))
            carDrops[k]->setOpacity(255);
    }
    for (pf::Sprite* drop : liquidDrops)
        if (frame.hits(drop))
            drop->setOpacity(0);
    if (frame.hits(carDirt))
        OutdoorChore::rubOff(carDirt, kRubFrom, kRubStep);
    if (carFoamCount < kCarSpots)
        return;
    carFoamCount = 0;
    particle->showParticle(car->getPosition(), false, 0.5f);
    frame.dragging = false;
    nextStepAfter(0.7f);
    showerWater->setVisible(false);
    OutdoorChore::leave(tools[12], 1500.0f);
    for (pf::Sprite* drop : liquidDrops)
        drop->setOpacity(0);
    // Shows every drop, including those the shower missed. dryCar skips clean drops and waits for
    // all kCarSpots of them, so a hidden one would keep that step from ending.
    for (pf::Sprite* drop : carDrops)
        drop->setOpacity(255);
}

// Each drop needs two contacts, and the 25 drops may be dried in any order and over several drags.
void Garagecleaning::dryCar()
{
    for (pf::Sprite* drop : carDrops) {
        if (isClean(drop) || !frame.hits(drop))
            continue;
        frame.rub(kTools[13].sound);
        if (OutdoorChore::rubOff(drop, kDryFrom, kDryStep))
            ++carDropCount;
    }
    if (carDropCount < kCarSpots)
        return;
    frame.dragging = false;
    carDropCount = 0;
    particle->showParticle(car->getPosition(), false, 0.3f);
    OutdoorChore::leave(tools[13], 1500.0f);
    nextStepAfter(1.0f);
}

// Runs without the finger: 0.5 s to tip the can over the tank, 2 s of pouring, 0.5 s back home.
void Garagecleaning::pourPetrol()
{
    hint->HideAllHints();
    frame.dragging = false;
    petrolCan->runAction(pf::Sequence::create(
        pf::Spawn::create(pf::RotateTo::create(0.5, -90.0f), pf::MoveTo::create(0.5, frame.at({1117, 500}))),
        pf::DelayTime::create(2.0),
        pf::Spawn::create(pf::RotateTo::create(0.5, 0.0f), pf::MoveTo::create(0.5, frame.at(kCanHome)),
                          pf::CallFunc::create([this] {
                              // Shares the last Spawn with the move home instead of following it
                              // in the Sequence, so the driver's 0.5 s delay overlaps the can's
                              // return.
                              step = kLastStep;
                              frame.driverAfter(0.5f);
                          }))));
    // Timed to match the can: hidden for the 0.5 s of tipping, then visible for the 2 s it stands
    // still.
    petrolStream->runAction(pf::Sequence::create(pf::DelayTime::create(0.5), pf::Show::create(), pf::DelayTime::create(2.0),
                                                 pf::Hide::create()));
}

// --- touch-ended

void Garagecleaning::onTouchesEnded(const pf::Touches&, pf::Event*)
{
    if (kit::exitGuard() || !frame.dragging)
        return;
    if (frame.isOpen(tyreView)) {
        if (tyreSubStep == kTyreFitted) {
            frame.dragging = false;
            tyre->runAction(pf::MoveTo::create(0.5, frame.at(kTyreHome)));
        }
        return;
    }
    if (frame.isOpen(deskView)) {
        if (deskSubStep == 1 || deskSubStep == 2) {
            frame.dragging = false;
            deskTools[deskSubStep]->runAction(pf::MoveTo::create(0.5, frame.at(kDeskToolHome[deskSubStep])));
        }
        return;
    }
    // The petrol can stays where it was let go, still held: the next move brings it back.
    if (step < kFirstTool || step > kLastTool)
        return;
    frame.dragging = false;
    tools[step]->runAction(pf::MoveTo::create(0.5, toolHome(step)));
}
