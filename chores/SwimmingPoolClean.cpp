/*
 * Runs a pool-cleaning scene of fourteen steps in which one integer, step, decides what is shown,
 * what a touch may pick up and what a drag does. ShowNextTool brings in the step's tool and
 * pointer, touch-began picks the tool up, touch-moved works on the targets, and finishing them
 * raises the step and schedules ShowNextTool again. Steps 1 and 2 are played in pop-up views with
 * sub-steps of their own, and an open view gets the driver and the touches first. Steps 9 to 11
 * repeat for each toy. Opacity doubles as state, telling live, used, clean and finished nodes
 * apart.
 */
#include "chores/SwimmingPoolClean.h"

#include <string>

#include "kit/ActivityKit.h"
#include "kit/AssetNames.h"
#include "kit/Hint.h"
#include "kit/HitAreas.h"
#include "kit/Particle.h"
#include "kit/setting_penal.h"
#include "platform/Actions.h"
#include "platform/Sprite.h"

namespace {

using pf::Vec2;
using kit::HitScale;
using kit::OutdoorChore;
using Core = kit::StepListCore;

// --- texts

const kit::InstructionTable kMainLines{
    {1, "Repair Crack Tiles"},
    {2, "Repair Broken Pool Handle"},
    {3, "Take all Garabage From the pool"},
    {4, "Clean Green Slumy From the pool"},
    {5, "Remove Green Liquid Dirt"},
    {6, "Clean water Stains"},
    {7, "Remove Floor Dirt"},
    {8, "Remove Swimming pool Dirt"},
    {9, "Put toy near the air pump"},
    {10, "Fill Air in the toy"},
    {11, "Put toy in the pool"},
    {12, "Repair Wooden"},
    {13, "Apply Shower on Fence Dirt"},
    {14, "Wipe WaterDrops and fence Dirt"},
};
// Keyed by crackSubStep, not by step; playVocal reads this table only while the crack view is
// open.
const kit::InstructionTable kCrackLines{{1, "Fill Cement in Crack"}, {2, "Hide cement with color"}};

constexpr float kVoice = 0.5f;
constexpr float kVoiceSoon = 0.1f;  // playVocal after the driver's pointer
constexpr float kVoiceInView = 0.2f;

// --- the main scene

struct Cloud {
    Vec2 from, to;
};
constexpr Cloud kClouds[] = {{{152, 732}, {1500, 732}}, {{1263, 664}, {-100, 664}}};

constexpr Vec2 kCrackTileAt{1314, 479};
constexpr Vec2 kHandleAt{1216, 441};
constexpr Vec2 kHandleSpotAt{1241, 410};
constexpr Vec2 kNetHome{1360, 393};
constexpr Vec2 kGarbageAt[SwimmingPoolClean::kGarbage] = {
    {381, 321}, {680, 289}, {832, 376}, {369, 385}, {649, 382}, {845, 457}, {919, 312}, {790, 460}, {627, 235},
};
// Where each caught piece shows in the net, in the net's own units.
constexpr Vec2 kInNetAt[SwimmingPoolClean::kGarbage] = {
    {99, 61}, {93, 74}, {92, 94}, {83, 100}, {96, 91}, {99, 63}, {85, 100}, {94, 72}, {78, 114},
};
constexpr Vec2 kSlimeAt[SwimmingPoolClean::kSlime] = {{299, 428}, {1061, 426}, {299, 221}, {1075, 220}, {710, 347}, {659, 336}};
constexpr Vec2 kGreenAt[SwimmingPoolClean::kGreenLiquid] = {{873, 482}, {506, 478}};
constexpr Vec2 kStainAt[SwimmingPoolClean::kStains] = {{68, 418}, {67, 204}, {1305, 191}, {1310, 351}};
constexpr Vec2 kFloorAt[SwimmingPoolClean::kFloorDirt] = {{71, 454}, {68, 213}, {1313, 324}, {382, 639}, {1108, 638}, {796, 563}};
constexpr Vec2 kCornerAt[SwimmingPoolClean::kCornerDirt] = {{208, 508}, {1165, 164}};
constexpr Vec2 kToyHome[SwimmingPoolClean::kToys] = {{878, 277}, {346, 287}, {554, 385}};
// Indexed like kToyHome by currentToy - 1, so the two lists must keep the same toy order.
constexpr Vec2 kToyAtPump[SwimmingPoolClean::kToys] = {{595, 588}, {667, 647}, {659, 641}};
constexpr Vec2 kPumpSpotAt{664, 640};
constexpr Vec2 kAirMachineHome{754, 656};
constexpr Vec2 kAirPipeHome{727, 634};
constexpr Vec2 kAirMachinePumps{754, 636};
constexpr Vec2 kBoardAt{278, 637};
constexpr Vec2 kBoardMended{281, 667};
constexpr Vec2 kFenceDirtAt[SwimmingPoolClean::kFenceDirt] = {{176, 665}, {950, 662}, {616, 669}};
constexpr Vec2 kDropSet1[] = {{153, 676}, {185, 695}, {214, 681}, {163, 653}, {182, 664},
                              {208, 656}, {182, 630}, {169, 683}, {195, 672}, {193, 639}};
// Repeated places are separate drops: the three at 1021, 702 are hit by the same contact and add
// three to the set's count.
constexpr Vec2 kDropSet2[] = {{863, 712}, {863, 712}, {899, 711}, {944, 713}, {928, 709},
                              {954, 701}, {971, 708}, {971, 708}, {996, 704}, {1012, 694},
                              {1021, 702}, {1021, 702}, {1021, 702}, {961, 667}, {979, 670}};
constexpr Vec2 kDropSet3[] = {{492, 704}, {544, 702}, {544, 703}, {544, 705}, {597, 706}, {654, 700}, {695, 703},
                              {730, 697}, {726, 654}, {670, 664}, {671, 657}, {626, 659}, {585, 659}, {536, 665},
                              {492, 656}, {517, 618}, {613, 622}, {656, 628}, {687, 623}, {726, 620}};
// Set i belongs to fenceDirt[i]. The sets hold 10, 15 and 20 drops, but the code takes the sizes
// from these lists, so adding a place here is enough to add a drop.
constexpr std::span<const Vec2> kDropSets[SwimmingPoolClean::kFenceDirt] = {kDropSet1, kDropSet2, kDropSet3};
constexpr Vec2 kShowerWaterAt{-43, 299};  // in the shower's own units

constexpr float kOffRight = 1000.0f;
constexpr float kShowerOffRight = 1500.0f;

// Tools by step: where each rests while its step runs.
constexpr Vec2 kToolHome[SwimmingPoolClean::kLastStep + 1] = {
    {}, {}, {}, kNetHome, {1281, 375}, {1290, 382}, {1300, 418}, {1300, 418}, {1313, 300}, {}, {}, {}, {345, 677},
    {1465, 466}, {1304, 378},
};
constexpr float kArrowDelayLate = 0.2f;  // the hammer, shower and fence wiper

// The rubbing steps 4 to 8 and 14: how the tool is held, the rub rule, its
// sound and burst, and how the step ends.
struct Rubbing {
    kit::ToolHold hold;
    int from, by;  // from this opacity up the spot loses `by`, below it is clean
    kit::RubSound sound;
    float burst;
    // How far to the right the tool slides off once its step is finished.
    float leaveDx;
    std::uint8_t endOpacity;  // 0: left as it is
    // Not read for the last step, which opens the completion pop-up instead of calling the driver.
    float next;               // the driver after
};
constexpr kit::RubSound kVacuum{"vacuum.mp3", false, 0.8f};
constexpr kit::ToolHold held(Vec2 hit) { return {{}, hit, 0.3f, HitScale::Plain}; }
// Indexed by step; the empty entries are steps without rubbing. In step 4 a spot at 255 loses 5
// per contact and stands at 5 after 50 contacts, so the 51st finds it below 6 and cleans it. In
// step 5 it loses 6 and stands at 3 after 42, and the 43rd cleans it. Keep from at least as large
// as by, or the subtraction could pass below zero.
constexpr Rubbing kRubbings[SwimmingPoolClean::kLastStep + 1] = {
    {}, {}, {}, {},
    {held({-108, -163}), 6, 5, kVacuum, 0.4f, 1500.0f, 254, 1.5f},
    {held({0, 0}), 7, 6, {}, 0.2f, 1000.0f, 250, 1.0f},
    {held({0, -188}), 6, 5, kVacuum, 0.5f, 1700.0f, 250, 1.0f},
    {held({0, -140}), 6, 5, {"mop sweep.mp3", false, 0.8f}, 0.2f, 1500.0f, 250, 1.0f},
    {held({-49, 30}), 4, 3, {"Cleaning Sponge.mp3", false, 0.8f}, 0.2f, 1500.0f, 0, 1.0f},
    {}, {}, {}, {}, {},
    {held({-56, 0}), 6, 3, {"wiper.mp3", true, 0.28f}, 0.2f, 1500.0f, 254, 0.0f},
};
constexpr kit::ToolHold kNetHold{{-200, -60}, {-394, 0}, 0.3f, HitScale::Plain};
constexpr kit::ToolHold kShowerHold{{220, 70}, {-180, 228}, 0.5f, HitScale::Factors};
constexpr kit::RubSound kShowerSound{"shower.mp3", false, 3.11f};
constexpr kit::ToolHold kToyHold{{}, {}, 0.3f, HitScale::Plain};

// --- the views

constexpr int kViewZ = 10;
constexpr float kOpenDelay = 0.1f;
constexpr float kAfterOpening = 0.2f;
constexpr float kCloseDelay = 1.0f;
constexpr float kAfterClosing = 0.2f;

constexpr Vec2 kCrackTarget{1068, 377};
constexpr Vec2 kBowlHome{690, 215};
constexpr Vec2 kTrowelHome{615, 326};
constexpr Vec2 kBrushHome{669, 310};
constexpr Vec2 kColourBoxHome{686, 236};
constexpr Vec2 kCementInHandleAt{105, 38};
constexpr kit::ToolHold kTrowelHold = held({70, -70});
constexpr kit::ToolHold kBrushHold = held({0, -100});
constexpr kit::RubSound kCementSound{"cement.mp3", true, 0.8f};
// The limits 4, 249 and 251 in crackDrag fit this step of 3. With a step of 5, for example, an
// opacity of 4 would still be lowered and wrap round in its byte to 255.
constexpr int kCementStep = 3;

// Four screws are drawn, but the first two, beside the lower pipe, are the ones the player turns.
constexpr Vec2 kScrewAt[SwimmingPoolClean::kScrews] = {{662, 186}, {643, 296}, {664, 451}, {652, 562}};
constexpr Vec2 kScrewdriverHome{1136, 357};
// Where the screwdriver is set down while it turns screw 0 or screw 1.
constexpr Vec2 kScrewdriverAt[2] = {{748, 323}, {727, 429}};
constexpr kit::ToolHold kScrewdriverHold = held({-90, -160});

constexpr float kFrame = 0.5f;

// Rubbed-off dirt stays in the scene at opacity zero, so this test is what keeps it from being
// rubbed or counted again.
bool isClean(const pf::Node* n) { return n->getOpacity() == 0; }
bool isDone(const pf::Node* n) { return n->getOpacity() == kit::kFinished; }

// The loops count is for one run of the action: the water passes 1 and is wrapped in
// RepeatForever, while the screwdriver passes 2, which with two frames of half a second lasts two
// seconds.
pf::Action* animation(std::vector<std::string> frames, float perFrame, unsigned loops)
{
    pf::Animation a;
    a.frames = std::move(frames);
    a.delayPerFrame = perFrame;
    a.loops = loops;
    return pf::Animate::create(a);
}

} // namespace

pf::Scene* SwimmingPoolClean::createScene() { return kit::createScene<SwimmingPoolClean>(); }

SwimmingPoolClean* SwimmingPoolClean::create() { return kit::create<SwimmingPoolClean>(); }

pf::Sprite* SwimmingPoolClean::add(pf::Node* parent, const char* picture, Vec2 at, int z, bool factors)
{
    return kit::addSprite(parent, picture, at, z, design, factors);
}

// Returns nullptr for steps 1, 2 and 9 to 11 and after the last step; mainTouch relies on that to
// ignore touches there. For step 3 it gives the back half of the net, and netFront has to be moved
// separately.
pf::Sprite* SwimmingPoolClean::toolOf(int s) const
{
    switch (s) {
    case 3: return net;
    case 4: return cleaner;
    case 5: return napkin;
    case 6: return wiper;
    case 7: return broom;
    case 8: return dustBrush;
    case 12: return hammer;
    case 13: return shower;
    case 14: return fenceWiper;
    default: return nullptr;
    }
}

// Meaningful only for steps that have a tool, since the other entries of kToolHome are zero.
Vec2 SwimmingPoolClean::homeOf(int s) const { return frame.at(kToolHome[s]); }

// The order matters: target i gets pointer i + 1 in arrowsOver, and the drag code hides the
// pointer by that same number. Step 13 is absent because its progress is counted in drops, and
// mainTouch places its pointers itself.
std::vector<pf::Sprite*> SwimmingPoolClean::targetsOf(int s) const
{
    switch (s) {
    case 3: return {garbage.begin(), garbage.end()};
    case 4: return {slime.begin(), slime.end()};
    case 5: return {greenLiquid.begin(), greenLiquid.end()};
    case 6: return {waterStains.begin(), waterStains.end()};
    case 7: return {floorDirt.begin(), floorDirt.end()};
    case 8: return {cornerDirt.begin(), cornerDirt.end()};
    case 14: return {fenceDirt.begin(), fenceDirt.end()};
    default: return {};
    }
}

bool SwimmingPoolClean::init()
{
    if (!pf::Layer::init())
        return false;
    // Comes before the first add, which places and scales its sprites by these factors.
    design = kit::beginActivity(this, {.screenName = "SwimmingPoolClean"});
    setTag(100);

    background = add(this, "SwimmingClean_Bg.png", {683, 384}, 0, true);
    for (std::size_t i = 0; i < clouds.size(); ++i) {
        const Cloud& c = kClouds[i];
        clouds[i] = add(this, "Parkgame_cloud.png", c.from, 0);
        // The cloud drifts for 40 seconds, then hides for the one-second trip back to its start,
        // so the jump back is not seen.
        clouds[i]->runAction(pf::RepeatForever::create(pf::Sequence::create(
            pf::MoveTo::create(40.0, design.at(c.to.x, c.to.y)), pf::Hide::create(),
            pf::MoveTo::create(1.0, design.at(c.from.x, c.from.y)), pf::Show::create())));
    }
    add(this, "SwimmingClean_bg_Fence.png", {694, 642}, 0, true);
    add(this, "SwimmingClean_bgtree.png", {639, 666}, 0, true);
    // Has to run before the builders, which place tools through frame.at. The two callbacks are
    // how the frame gets back into this scene when a driver or voice timer runs out.
    frame.begin({.scene = this, .hint = hint, .busy = nullptr, .design = design,
                 .showNextTool = [this] { ShowNextTool(); }, .playVocal = [this] { playVocal(); },
                 .viewScale = scale});
    kit::declareHitArea(frame.targetMarker, "toy's place");
    buildMain();
    buildCrackView();
    buildHandleView();

    // Set after the builders because the first driver call points at crackTile, which they create.
    step = 1;
    frame.driverAfter(0.4f);
    kit::listenForTouches(this);
    scheduleUpdate();
    return true;
}

void SwimmingPoolClean::buildMain()
{
    crackTile = add(this, "SwimmingPoolClean_Tiles_crack.png", kCrackTileAt, 0, true);
    poolHandle = add(this, "SwimmingPoolClean_Pool_Handle_2.png", kHandleAt, 0, true);
    // The tap target and pointer place of step 2 is this small dot, not the handle picture. It
    // lies at z -1, under the background at 0.
    handleSpot = add(this, "DummyDot.png", kHandleSpotAt, -1);
    handleSpot->setScale(0.5f);
    kit::declareHitArea(handleSpot, "pool handle");

    const Vec2 off{kOffRight, 0};
    net = add(this, "SwimmingPoolClean_Pool_Garbage_Net.png", kNetHome, 8);
    net->setPosition(homeOf(3) + off);
    for (int i = 0; i < kGarbage; ++i) {
        const std::string picture = kit::numbered("SwimmingPoolClean_Pool_Garbage_", static_cast<std::size_t>(i + 1), "_1.png");
        garbage[i] = add(this, picture.c_str(), kGarbageAt[i], 0);
        // Each piece has a hidden twin that is a child of the net. Catching a piece hides the
        // floating one and shows the twin, which then travels with the net without further code.
        garbageInNet[i] = pf::Sprite::create(picture);
        garbageInNet[i]->setPosition(kInNetAt[i]);
        garbageInNet[i]->setVisible(false);
        net->addChild(garbageInNet[i]);
    }
    // The net is two sprites, back and front. Wherever one is moved the other needs the same
    // position, or the net comes apart.
    netFront = add(this, "SwimmingPoolClean_Pool_Garbage_NetFront.png", kNetHome, 8);
    netFront->setPosition(net->getPosition());
    cleaner = add(this, "SwimmingPoolClean_GreenStuff_Cleaner.png", kToolHome[4], 8);
    for (int i = 0; i < kSlime; ++i)
        slime[i] = add(this, kit::numbered("SwimmingPoolClean_GreenSlimyStuff_", static_cast<std::size_t>(i + 1)).c_str(), kSlimeAt[i], 0);
    for (int i = 0; i < kGreenLiquid; ++i)
        greenLiquid[i] = add(this, "SwimmingPoolClean_GreenLiquid.png", kGreenAt[i], 0);
    napkin = add(this, "SwimmingClean_Napkin.png", kToolHome[5], 8);
    wiper = add(this, "SwimmingPoolClean_Wiper.png", kToolHome[6], 8);
    for (int i = 0; i < kStains; ++i)
        waterStains[i] = add(this, kit::numbered("SwimmingPoolClean_WaterStain_", static_cast<std::size_t>(i + 1)).c_str(), kStainAt[i], 0);
    for (int i = 0; i < kFloorDirt; ++i)
        floorDirt[i] = add(this, kit::numbered("SwimmingPoolClean_FloorDirt_", static_cast<std::size_t>(i + 1)).c_str(), kFloorAt[i], 0);
    broom = add(this, "SwimmingClean_Broom.png", kToolHome[7], 8);
    for (int i = 0; i < kCornerDirt; ++i)
        cornerDirt[i] = add(this, "SwimmingPoolClean_Corner_Dirt.png", kCornerAt[i], 0);
    dustBrush = add(this, "SwimmingClean_DustBrush.png", kToolHome[8], 6);
    for (int i = 0; i < kToys; ++i)
        toys[i] = add(this, kit::numbered("SwimmingClean_Toy_", static_cast<std::size_t>(i + 1), "_1.png").c_str(), kToyHome[i], 6);
    // The hit area a dragged toy must reach in step 9; it lies under the background like the
    // handle's dot.
    pumpSpot = add(this, "DummyDot.png", kPumpSpotAt, -1);
    pumpSpot->setScale(0.35f * scale);
    kit::declareHitArea(pumpSpot, "air pump");
    airMachine = add(this, "SwimmingClean_Airmachine.png", kAirMachineHome, 7);
    // The machine and its pipe wait off to the right until the first toy is dropped at the pump,
    // when toyDrag slides them in.
    airMachine->setPosition(frame.at(kAirMachineHome) + off);
    airPipe = add(this, "SwimmingClean_AirmachinePipe.png", kAirPipeHome, 8);
    airPipe->setPosition(frame.at(kAirPipeHome) + off);
    woodenBoard = add(this, "SwimmingPoolClean_Wooden1.png", kBoardAt, 0);
    hammer = add(this, "SwimmingPoolClean_Hammer.png", kToolHome[12], 8);
    for (int i = 0; i < kFenceDirt; ++i)
        fenceDirt[i] = add(this, kit::numbered("SwimmingPool_Fence_Dirt_", static_cast<std::size_t>(i + 1)).c_str(), kFenceDirtAt[i], 0);
    for (int set = 0; set < kFenceDirt; ++set)
        for (Vec2 at : kDropSets[set]) {
            pf::Sprite* drop = add(this, "Garageclean_WaterDrop.png", at, 0);
            // Drops are placed from the start but transparent. The shower shows them in step 13
            // and the fence wiper clears them in step 14.
            drop->setOpacity(0);
            dropSets[set].push_back(drop);
        }
    shower = add(this, "SwimmingPoolClean_Shower1.png", kToolHome[13], 6);
    pf::Sprite* showerWater = pf::Sprite::create("SwimmingPoolClean_FenceShowerwater.png");
    showerWater->setPosition(kShowerWaterAt);
    shower->addChild(showerWater);
    fenceWiper = add(this, "SwimmingClean_Pop_Wiper.png", kToolHome[14], 6);
    // Tools are created at their homes and then pushed aside, so the driver can slide each one in
    // when its step comes. The net and the shower are moved separately because the net has a
    // second half and the shower starts 1500 away instead of 1000.
    for (int s : {4, 5, 6, 7, 8, 12, 14})
        toolOf(s)->setPosition(homeOf(s) + off);
    shower->setPosition(homeOf(13) + Vec2(kShowerOffRight, 0));
}

void SwimmingPoolClean::buildCrackView()
{
    crackView = pf::Layer::create();
    // Scale zero is the closed state; openView grows the view from here.
    crackView->setScale(0.0f);
    addChild(crackView, kViewZ);
    add(crackView, "SwimmingPool_CrackTile_pop_Bg.png", {683, 384}, 0);
    pf::Sprite* water = add(crackView, "SwimmingPool_CrackTile_pop_Water1.png", {325, 287}, 0);
    water->runAction(pf::RepeatForever::create(
        animation({"SwimmingPool_CrackTile_pop_Water1.png", "SwimmingPool_CrackTile_pop_Water2.png"}, kFrame, 1)));
    // Three pictures lie on the same spot and are cross-faded. Cementing fades this one out while
    // cementLayer fades in, and painting fades cementLayer out while colouredTile fades in.
    crackedTile = add(crackView, "SwimmingPool_CrackTile_pop_CrackWithCement.png", kCrackTarget, 0);
    cementLayer = add(crackView, "SwimmingPool_CrackTile_pop_Crack.png", kCrackTarget, 0);
    cementLayer->setOpacity(0);
    colouredTile = add(crackView, "SwimmingPool_CrackTile_pop_crackwithcolor.png", kCrackTarget, 0);
    colouredTile->setOpacity(0);
    const Vec2 off{kOffRight, 0};
    cementBowl = add(crackView, "SwimmingPool_CrackTile_pop_cementbowl.png", kBowlHome, 0);
    // The tools of this view wait on the left, unlike those of the main scene, and crackDrag sends
    // them back the same way.
    cementBowl->setPosition(frame.at(kBowlHome) - off);
    trowel = add(crackView, "SwimmingPool_CrackTile_pop_cementFill.png", kTrowelHome, 0);
    trowel->setPosition(frame.at(kTrowelHome) - off);
    pf::Sprite* cement = pf::Sprite::create("SwimmingPool_CrackTile_pop_cementinhandle.png");
    cement->setPosition(kCementInHandleAt);
    trowel->addChild(cement, 1);
    brush = add(crackView, "SwimmingPool_CrackTile_pop_brush.png", kBrushHome, 0);
    brush->setPosition(frame.at(kBrushHome) - off);
    colourBox = add(crackView, "SwimmingPool_CrackTile_pop_ColorBox.png", kColourBoxHome, 0);
    colourBox->setPosition(frame.at(kColourBoxHome) - off);
}

void SwimmingPoolClean::buildHandleView()
{
    handleView = pf::Layer::create();
    handleView->setScale(0.0f);
    addChild(handleView, kViewZ);
    add(handleView, "SwimmingClean_Pop_Handle_Bg.png", {683, 384}, 0);
    pf::Sprite* water = add(handleView, "SwimmingClean_Pop_Handle_Water1.png", {311, 347}, 0);
    water->runAction(pf::RepeatForever::create(
        animation({"SwimmingClean_Pop_Handle_Water1.png", "SwimmingClean_Pop_Handle_Water2.png"}, kFrame, 1)));
    for (int i = 0; i < kScrews; ++i)
        screws[i] = add(handleView, "SwimmingClean_Pop_Handle_Pipe_Screw.png", kScrewAt[i], 0);
    add(handleView, "SwimmingClean_Pop_Handle_Pipe1.png", {557, 580}, 0);
    lowerPipe = add(handleView, "SwimmingClean_Pop_Handle_Pipe2.png", {552, 313}, 0);
    screwdriver = add(handleView, "SwimmingClean_Pop_Handle_ScrewDriver_1.png", kScrewdriverHome, 5);
    // Stays out of sight until the lower pipe has been fitted and handleDriver slides it in for
    // sub-step 2.
    screwdriver->setPosition(frame.at(kScrewdriverHome) + Vec2(kShowerOffRight, 0));
}

void SwimmingPoolClean::update(float) {}

// --- driver and voice line

void SwimmingPoolClean::ShowNextTool()
{
    // The views are asked first because step keeps its value while their sub-steps advance, so the
    // switch below would show the main scene's pointer again.
    if (frame.isOpen(crackView)) {
        crackDriver();
        return;
    }
    if (frame.isOpen(handleView)) {
        handleDriver();
        return;
    }
    const int s = step;
    switch (s) {
    case 1:
    case 2:
        hint->HideAllHints();
        hint->ShowArrowHint(0.5f, (s == 1 ? crackTile : handleSpot)->getPosition());
        frame.vocalAfter(kVoiceSoon);
        return;
    case 3:
        // The front half of the net slides on its own, then the case falls through so that the
        // back half, which toolOf(3) returns, comes with it.
        frame.slideTo(netFront, kNetHome);
        [[fallthrough]];
    case 4: case 5: case 6: case 7: case 8: case 12: case 13: case 14:
        // The pointer and voice wait for the slide to end. The lambda holds s, a copy of the step,
        // so its arrow stays with the tool that was sent for.
        frame.slideTo(toolOf(s), kToolHome[s], [this, s] {
            hint->HideAllHints();
            hint->ShowArrowHint(s >= 12 ? kArrowDelayLate : 0.5f, homeOf(s));
            frame.vocalAfter(kVoiceSoon);
        });
        return;
    case 9:
        // Finished toys get no pointer, so on the second and third round just the remaining ones
        // are offered.
        for (int k = 0; k < kToys; ++k)
            frame.arrowOver(k + 1, toys[k]->getPosition(), isDone(toys[k]));
        frame.vocalAfter(kVoiceSoon);
        return;
    case 10:
        hint->ShowArrowHint(0.5f, frame.at(kAirMachineHome));
        frame.vocalAfter(kVoiceSoon);
        return;
    case 11:
        // Making the machine live again does two jobs: it lets mainTouch accept the toy in step
        // 11, and it makes the machine tappable for the next toy.
        airMachine->setOpacity(kit::kLive);
        // One marker serves all toys, so it must be moved to the current toy's home before the toy
        // can be dropped there.
        frame.targetMarker->setPosition(frame.at(kToyHome[currentToy - 1]));
        hint->ShowArrowHint(0.5f, frame.at(kToyAtPump[currentToy - 1]));
        frame.vocalAfter(kVoiceSoon);
        return;
    default: return;
    }
}

void SwimmingPoolClean::crackDriver()
{
    // The sub-step is 0 until the view has finished opening, and then there is no tool to bring.
    if (crackSubStep != 1 && crackSubStep != 2)
        return;
    pf::Sprite* tool = crackSubStep == 1 ? trowel : brush;
    pf::Sprite* holder = crackSubStep == 1 ? cementBowl : colourBox;
    const Vec2 toolHome = crackSubStep == 1 ? kTrowelHome : kBrushHome;
    frame.slideTo(tool, toolHome);
    // Tool and holder slide together, but the pointer hangs on the holder's slide alone so that it
    // is shown once.
    frame.slideTo(holder, crackSubStep == 1 ? kBowlHome : kColourBoxHome, [this, toolHome] {
        hint->HideAllHints();
        hint->OneWayHint(0.3f, frame.at(toolHome), crackedTile->getPosition());
        frame.vocalAfter(kVoiceInView);
    });
}

void SwimmingPoolClean::handleDriver()
{
    // Sub-step 1 asks for a tap on the loose lower pipe; sub-step 2 brings the screwdriver, whose
    // pointer appears after its slide.
    if (handleSubStep == 1) {
        hint->HideArrowHint();
        hint->ShowArrowHint(0.5f, lowerPipe->getPosition());
        frame.vocalAfter(kVoiceInView);
    } else if (handleSubStep == 2) {
        hint->HideAllHints();
        frame.slideTo(screwdriver, kScrewdriverHome, [this] {
            hint->ShowArrowHint(0.5f, frame.at(kScrewdriverHome));
            frame.vocalAfter(kVoiceInView);
        }, 0.1f);
    }
}

void SwimmingPoolClean::playVocal()
{
    // Only the crack view has lines of its own; the handle view speaks the step's.
    if (frame.isOpen(crackView))
        frame.sayAfter(kVoice, kCrackLines.at(crackSubStep));
    else
        frame.sayAfter(kVoice, kMainLines.at(step));
}

void SwimmingPoolClean::resetSnd() { frame.resetSnd(); }

void SwimmingPoolClean::onKeyReleased(int keyCode, pf::Event*) { frame.onBackKey(keyCode); }

// --- touch-began

void SwimmingPoolClean::onTouchesBegan(const pf::Touches& touches, pf::Event*)
{
    if (kit::exitGuard())
        return;
    const Vec2 point = kit::touchPoint(this, touches);
    if (frame.isOpen(crackView))
        crackTouch(point);
    else if (frame.isOpen(handleView))
        handleTouch(point);
    // Nothing of the scene answers while a view grows or shrinks over it.
    else if (!OutdoorChore::viewsMoving({crackView, handleView}))
        mainTouch(point);
}

void SwimmingPoolClean::crackTouch(Vec2 point)
{
    pf::Sprite* tool = crackSubStep == 1 ? trowel : crackSubStep == 2 ? brush : nullptr;
    if (!tool || !kit::isLiveHit(tool, point) || !Core::isIdle(tool))
        return;
    frame.pickUp();
    // Hides the crack in the main scene while the view covers it, so it is already gone when the
    // view closes.
    if (crackSubStep == 1)
        crackTile->setScale(0.0f);
    tool->setOpacity(kit::kUsedOnce);
}

void SwimmingPoolClean::handleTouch(Vec2 point)
{
    if (handleSubStep == 1 && kit::isLiveHit(lowerPipe, point)) {
        lowerPipe->setTexture("SwimmingClean_Pop_Handle_Pipe1.png");
        // No longer live, the pipe cannot be tapped twice, which would raise the sub-step past 2.
        lowerPipe->setOpacity(kit::kUsedOnce);
        setting_penal::TapSound();
        hint->HideArrowHint();
        ++handleSubStep;
        frame.driverAfter(0.5f);
        return;
    }
    if (handleSubStep != 2 || !kit::isLiveHit(screwdriver, point) || !Core::isIdle(screwdriver))
        return;
    frame.pickUp();
    // Pointers go to the two screws that can be turned; the last argument leaves out one that is
    // already tight.
    for (int k = 0; k < 2; ++k)
        frame.arrowOver(k + 1, screws[k]->getPosition(), screws[k]->getOpacity() != kit::kLive);
}

void SwimmingPoolClean::mainTouch(Vec2 point)
{
    switch (step) {
    case 1:
    case 2: {
        pf::Sprite* target = step == 1 ? crackTile : handleSpot;
        if (!kit::isLiveHit(target, point))
            return;
        // The opening callback writes through this pointer, so steps 1 and 2 share one path. The
        // sub-step becomes 1 only when the view has grown, and the driver follows 0.2 seconds
        // later.
        int* subStep = step == 1 ? &crackSubStep : &handleSubStep;
        // Opened once: a second tap while it grows is no new opening.
        if (!frame.openView(step == 1 ? crackView : handleView, kOpenDelay, [this, subStep] {
                *subStep = 1;
                frame.driverAfter(kAfterOpening);
            }))
            return;
        setting_penal::TapSound();
        hint->HideArrowHint();
        return;
    }
    case 9: {
        int picked = 0;
        for (int k = 0; k < kToys; ++k)
            if (kit::isLiveHit(toys[k], point) && Core::isIdle(toys[k]))
                picked = k + 1;  // the last one under the finger
        if (picked == 0)
            return;
        currentToy = picked;
        setting_penal::TapSound();
        hint->HideAllHints();
        hint->ShowArrowHint(0.5f, pumpSpot->getPosition());
        // The toy keeps its live opacity while it is carried; toyDrag checks that opacity before
        // it accepts the drop at the pump.
        frame.dragging = true;
        return;
    }
    case 10:
        if (!kit::isLiveHit(airMachine, point) || !Core::isIdle(airMachine))
            return;
        // Blocks a second tap and also holds back step 11, because the toy may not be picked up
        // until the driver makes the machine live again.
        airMachine->setOpacity(kit::kUsedOnce);
        setting_penal::TapSound();
        hint->HideArrowHint();
        // The machine dips by 20 design units, from y 656 to 636, and comes back within one
        // second.
        airMachine->runAction(pf::Sequence::create(pf::MoveTo::create(0.5, frame.at(kAirMachinePumps)),
                                                   pf::MoveTo::create(0.5, frame.at(kAirMachineHome))));
        step = 11;
        frame.driverAfter(0.7f);
        // Swaps in the second picture of this toy: toy 3 changes from SwimmingClean_Toy_3_1.png to
        // SwimmingClean_Toy_3_2.png.
        toys[currentToy - 1]->setTexture(kit::numbered("SwimmingClean_Toy_", static_cast<std::size_t>(currentToy), "_2.png"));
        return;
    case 11: {
        // The toy waits for its step: until the driver has brought the air
        // machine back and moved the marker onto this toy's home, a drop
        // would count on the last toy's place.
        pf::Sprite* toy = toys[currentToy - 1];
        if (airMachine->getOpacity() != kit::kLive || toy->getOpacity() != kit::kUsedOnce || !Core::holds(toy, point) ||
            !Core::isIdle(toy))
            return;
        setting_penal::TapSound();
        hint->ShowArrowHint(0.5f, frame.at(kToyHome[currentToy - 1]));
        frame.dragging = true;
        return;
    }
    case 12:
        if (!kit::isLiveHit(hammer, point) || !Core::isIdle(hammer))
            return;
        // Set at once so that a second tap cannot start another swing and raise the step twice.
        hammer->setOpacity(kit::kFinished);
        setting_penal::TapSound();
        hint->HideAllHints();
        hammer->runAction(pf::Sequence::create(pf::RotateTo::create(0.5, -20.0f), pf::RotateTo::create(0.5, 0.0f),
                                               pf::DelayTime::create(0.2),
                                               pf::MoveTo::create(0.5, homeOf(12) + Vec2(kOffRight, 0))));
        // Timed apart from the hammer's own sequence: the board moves at 0.5 seconds, when the
        // hammer reaches the end of its swing. The step is raised here too, so the driver call at
        // 1.2 seconds already finds step 13.
        background->runAction(pf::Sequence::create(pf::DelayTime::create(0.5), pf::CallFunc::create([this] {
                                                       woodenBoard->runAction(pf::MoveTo::create(0.5, frame.at(kBoardMended)));
                                                       woodenBoard->setTexture("SwimmingPoolClean_Wodden.png");
                                                       ++step;
                                                   })));
        frame.driverAfter(1.2f);
        return;
    default: break;
    }
    // Reached by steps 3 to 8, 13 and 14, whose tools are carried. The finished scene also gets
    // here, but has no tool.
    pf::Sprite* tool = toolOf(step);
    if (!tool || !kit::isLiveHit(tool, point) || !Core::isIdle(tool))
        return;
    frame.pickUp();
    // Steps 3 to 8 dim the tool here and release() fades it back to live. The shower and the fence
    // wiper stay live throughout, so their release is just a move home.
    if (step <= 8)
        tool->setOpacity(kit::kUsedOnce);
    if (step == 13) {
        // A fence patch counts as done when its whole set of drops is showing, not by the opacity
        // of the dirt, which the shower leaves unchanged.
        for (int set = 0; set < kFenceDirt; ++set)
            frame.arrowOver(set + 1, fenceDirt[set]->getPosition(),
                            dropCounts[set] == static_cast<int>(dropSets[set].size()));
        return;
    }
    frame.arrowsOver(targetsOf(step), isClean);
}

// --- touch-moved

void SwimmingPoolClean::onTouchesMoved(const pf::Touches& touches, pf::Event*)
{
    // Drag code can assume a valid tool or toy because dragging is set only when touch-began has
    // accepted one. Finishing a task clears it, so the rest of the same finger movement does
    // nothing.
    if (kit::exitGuard() || !frame.dragging)
        return;
    const Vec2 point = kit::touchPoint(this, touches);
    if (frame.isOpen(crackView))
        crackDrag(point);
    else if (frame.isOpen(handleView))
        handleDrag(point);
    else
        mainDrag(point);
}

void SwimmingPoolClean::crackDrag(Vec2 point)
{
    if (crackSubStep == 1) {
        // The tool is moved first, since the hit tests that follow are made for its new place.
        frame.follow(trowel, point, kTrowelHold);
        if (isClean(crackedTile) || !frame.hits(crackedTile))
            return;
        frame.rub(kCementSound);
        // From 255, 84 contacts bring the tile down to 3, and the 85th finds it below 4 and
        // finishes. Meanwhile cementLayer climbs from 0 to 252, and that last contact sets it to
        // 255.
        const bool done = crackedTile->getOpacity() < 4;
        if (!done)
            crackedTile->setOpacity(static_cast<std::uint8_t>(crackedTile->getOpacity() - kCementStep));
        cementLayer->setOpacity(cementLayer->getOpacity() > 251 ? 255 : static_cast<std::uint8_t>(cementLayer->getOpacity() + kCementStep));
        if (!done)
            return;
        crackedTile->setOpacity(0);
        // Dropped before the leaving actions start: otherwise lifting the finger would reach
        // release(), which stops a tool's actions and brings it home again.
        frame.dragging = false;
        trowel->setOpacity(kit::kFinished);
        trowel->runAction(pf::Sequence::create(pf::MoveTo::create(0.5, frame.at(kTrowelHome)), pf::DelayTime::create(0.1),
                                               pf::MoveTo::create(0.5, frame.at(kTrowelHome) - Vec2(kOffRight, 0))));
        // The 0.6 second wait equals the trowel's half second home plus its 0.1 pause, so bowl and
        // trowel slide out together.
        cementBowl->runAction(pf::Sequence::create(pf::DelayTime::create(0.6),
                                                   pf::MoveTo::create(0.5, frame.at(kBowlHome) - Vec2(kOffRight, 0))));
        particle->showParticle(crackedTile->getPosition(), false, 0.2f);
        ++crackSubStep;
        // Runs while the trowel and bowl are sliding out; with the sub-step now 2, the driver
        // brings the brush and the colour box.
        frame.driverAfter(0.7f);
        return;
    }
    if (crackSubStep != 2)
        return;
    frame.follow(brush, point, kBrushHold);
    if (colouredTile->getOpacity() == 255 || !frame.hits(colouredTile))
        return;
    frame.rub(kCementSound);
    // The mirror of the cement step: colouredTile rises from 0 to 252 in 84 contacts while
    // cementLayer falls from 255 to 3, and the 85th contact sets them to 255 and 0.
    const bool done = colouredTile->getOpacity() > 249;
    if (!done)
        colouredTile->setOpacity(static_cast<std::uint8_t>(colouredTile->getOpacity() + kCementStep));
    cementLayer->setOpacity(cementLayer->getOpacity() < 4 ? 0 : static_cast<std::uint8_t>(cementLayer->getOpacity() - kCementStep));
    if (!done)
        return;
    colouredTile->setOpacity(255);
    frame.dragging = false;
    particle->showParticle(colouredTile->getPosition(), false, 0.2f);
    brush->setOpacity(kit::kFinished);
    brush->runAction(pf::Sequence::create(pf::MoveTo::create(0.5, frame.at(kBrushHome)), pf::DelayTime::create(0.1),
                                          pf::MoveTo::create(0.5, frame.at(kBrushHome) - Vec2(kOffRight, 0))));
    colourBox->runAction(pf::Sequence::create(pf::DelayTime::create(0.6),
                                              pf::MoveTo::create(0.5, frame.at(kColourBoxHome) - Vec2(kOffRight, 0))));
    // The step is raised in the closing callback, so the scene stays on step 1 until the view is
    // gone and the driver then goes to the handle.
    frame.closeView(crackView, kCloseDelay, [this] {
        ++step;
        frame.driverAfter(kAfterClosing);
    });
}

void SwimmingPoolClean::handleDrag(Vec2 point)
{
    if (handleSubStep != 2)
        return;
    frame.follow(screwdriver, point, kScrewdriverHold);
    for (int k = 0; k < 2; ++k) {
        // A screw takes part while it is live; one already turned is passed over, so the tool can
        // be dragged across it to the other.
        if (screws[k]->getOpacity() != kit::kLive || !frame.hits(screws[k]))
            continue;
        hint->HideAllHints();
        // The screw stays live for the two seconds of turning. What prevents a second hit in that
        // time is the ended drag together with the finished, moving screwdriver.
        frame.dragging = false;
        currentScrew = k + 1;
        screwdriver->setOpacity(kit::kFinished);
        screwdriver->setPosition(frame.at(kScrewdriverAt[k]));
        screws[k]->runAction(pf::Repeat::create(pf::RotateTo::create(0.5, 720.0f), 5));
        // After the first screw the sequence runs to its end: the tool goes home and fades back to
        // live, ready for the second. After the second screw, screwTurned cuts it short.
        screwdriver->runAction(pf::Sequence::create(
            animation({"SwimmingClean_Pop_Handle_ScrewDriver_1.png", "SwimmingClean_Pop_Handle_ScrewDriver_2.png"}, kFrame, 2),
            pf::CallFunc::create([this] { screwTurned(); }), pf::MoveTo::create(0.5, frame.at(kScrewdriverHome)),
            pf::FadeTo::create(0.5, kit::kLive)));
        return;
    }
}

void SwimmingPoolClean::screwTurned()
{
    // Marked here, after the turning, so the check below passes only when both screws have really
    // been tightened.
    screws[currentScrew - 1]->setOpacity(kit::kFinished);
    if (screws[0]->getOpacity() != kit::kFinished || screws[1]->getOpacity() != kit::kFinished)
        return;
    // Cancels the rest of the sequence this call came from, the trip home and the fade to live,
    // which would work against sliding the tool out.
    screwdriver->stopAllActions();
    OutdoorChore::leave(screwdriver, kOffRight);
    particle->showParticle(lowerPipe->getPosition(), false, 0.2f);
    // Raised before the view closes, unlike in the crack view. The driver still waits for the
    // closing callback, because while the view is open ShowNextTool would turn to handleDriver.
    ++step;
    poolHandle->setTexture("SwimmingPoolClean_Pool_Handle_1ß.png");
    frame.closeView(handleView, kCloseDelay, [this] { frame.driverAfter(kAfterClosing); });
}

void SwimmingPoolClean::mainDrag(Vec2 point)
{
    switch (step) {
    case 3:
        frame.follow(net, point, kNetHold);
        netFront->setPosition(net->getPosition());
        catchGarbage();
        return;
    case 9:
    case 11: toyDrag(point); return;
    case 13: frame.follow(shower, point, kShowerHold); showerFence(); return;
    case 4: case 5: case 6: case 7: case 8: case 14:
        frame.follow(toolOf(step), point, kRubbings[step].hold);
        if (step == 14)
            wipeFence();
        else
            rubStep();
        return;
    default: return;
    }
}

void SwimmingPoolClean::catchGarbage()
{
    // One movement may catch several pieces. The live test makes each piece count once, and caught
    // pieces stay in the net when the finger lifts, since workCount is kept between drags.
    for (int i = 0; i < kGarbage; ++i) {
        if (garbage[i]->getOpacity() != kit::kLive || !frame.hits(garbage[i]))
            continue;
        garbage[i]->setOpacity(0);
        garbageInNet[i]->setVisible(true);
        hint->HideMultiArrowHint(i + 1);
        ++workCount;
    }
    if (workCount < kGarbage)
        return;
    frame.dragging = false;
    net->setOpacity(kit::kFinished);
    // The rubbing steps count their cleaned spots in the same variable, so it must be back at zero
    // before step 4 begins.
    workCount = 0;
    particle->showParticle(background->getPosition(), false, 0.3f);
    ++step;
    frame.driverAfter(1.0f);
    hint->HideAllHints();
    // Both halves leave by the same distance from wherever the finger had them, which keeps the
    // net in one piece.
    for (pf::Sprite* part : {net, netFront})
        part->runAction(pf::MoveTo::create(0.5, part->getPosition() + Vec2(1500.0f, 0)));
}

void SwimmingPoolClean::rubStep()
{
    const Rubbing& r = kRubbings[step];
    const std::vector<pf::Sprite*> spots = targetsOf(step);
    for (std::size_t i = 0; i < spots.size(); ++i) {
        pf::Sprite* spot = spots[i];
        if (isClean(spot) || !frame.hits(spot))
            continue;
        frame.rub(r.sound);
        // True on the contact that cleans the spot. From then on isClean skips it, so each spot
        // adds one to workCount, plays one burst and hides its own pointer.
        if (!OutdoorChore::rubOff(spot, r.from, r.by))
            continue;
        ++workCount;
        particle->showParticle(spot->getPosition(), false, r.burst);
        hint->HideMultiArrowHint(static_cast<int>(i) + 1);
    }
    // The end is checked after the loop because endToolStep raises step, and the loop still works
    // with the spots and settings of the current one.
    if (workCount == static_cast<int>(spots.size()))
        endToolStep();
}

void SwimmingPoolClean::endToolStep()
{
    // Bound before the step is raised, so the leaving distance and the delay below are still those
    // of the step that just ended.
    const Rubbing& r = kRubbings[step];
    pf::Sprite* tool = toolOf(step);
    frame.dragging = false;
    workCount = 0;
    hint->HideAllHints();
    // Step 8 has 0 here, and its brush keeps the dimmed opacity it got when it was picked up.
    if (r.endOpacity != 0)
        tool->setOpacity(r.endOpacity);
    // The pop-up waits until the wiper has slid out. Step then becomes 15, which has no tool and
    // no driver case, so later touches find nothing to do.
    if (step == kLastStep) {
        tool->runAction(pf::Sequence::create(pf::MoveBy::create(kit::kToolSlide, {r.leaveDx, 0}), pf::CallFunc::create([this] {
                                                 step = kLastStep + 1;
                                                 panel->fun_OpenCompletepopup();
                                             })));
        return;
    }
    OutdoorChore::leave(tool, r.leaveDx);
    ++step;
    frame.driverAfter(r.next);
}

void SwimmingPoolClean::showerFence()
{
    // The water sounds on each drag movement, whether or not it reaches a drop.
    frame.rub(kShowerSound);
    for (int set = 0; set < kFenceDirt; ++set) {
        const int size = static_cast<int>(dropSets[set].size());
        // Skipping a full set keeps its burst and the hiding of its pointer to the one time it
        // fills up.
        if (dropCounts[set] == size)
            continue;
        for (pf::Sprite* drop : dropSets[set]) {
            if (drop->getOpacity() == 255 || !frame.hits(drop))
                continue;
            drop->setOpacity(255);
            // Drops stay visible and counted when the finger lifts, so the player can wet the
            // fence in several goes.
            ++dropCounts[set];
        }
        if (dropCounts[set] < size)
            continue;
        hint->HideMultiArrowHint(set + 1);
        particle->showParticle(fenceDirt[set]->getPosition(), false, 0.2f);
    }
    // The step ends when the three sets are full: 10, 15 and 20 drops, 45 in total.
    for (int set = 0; set < kFenceDirt; ++set)
        if (dropCounts[set] < static_cast<int>(dropSets[set].size()))
            return;
    hint->HideAllHints();
    frame.dragging = false;
    shower->setOpacity(kit::kUsedOnce);
    OutdoorChore::leave(shower, 1500.0f);
    ++step;
    frame.driverAfter(0.8f);
}

void SwimmingPoolClean::wipeFence()
{
    const Rubbing& r = kRubbings[kLastStep];
    for (int i = 0; i < kFenceDirt; ++i) {
        if (isClean(fenceDirt[i]) || !frame.hits(fenceDirt[i]))
            continue;
        frame.rub(r.sound);
        if (!OutdoorChore::rubOff(fenceDirt[i], r.from, r.by))
            continue;
        ++workCount;
        particle->showParticle(fenceDirt[i]->getPosition(), false, r.burst);
        hint->HideMultiArrowHint(i + 1);
    }
    // A drop vanishes at its first contact, while the dirt needs many. Drops do not count towards
    // the end of the step; the three dirt patches alone decide it.
    for (const auto& set : dropSets)
        for (pf::Sprite* drop : set)
            if (!isClean(drop) && frame.hits(drop))
                drop->setOpacity(0);
    if (workCount == kFenceDirt)
        endToolStep();
}

void SwimmingPoolClean::toyDrag(Vec2 point)
{
    pf::Sprite* toy = toys[currentToy - 1];
    frame.follow(toy, point, kToyHold);
    if (step == 9) {
        // The toy's live opacity marks that it has not yet been to the pump.
        if (!frame.hits(pumpSpot) || toy->getOpacity() != kit::kLive)
            return;
        hint->HideArrowHint();
        frame.dragging = false;
        // From here this opacity means waiting at the pump; step 11 looks for exactly this value,
        // both when the toy is picked up and when it is dropped.
        toy->setOpacity(kit::kUsedOnce);
        toy->runAction(pf::MoveTo::create(0.5, frame.at(kToyAtPump[currentToy - 1])));
        // Brings the machine and pipe in for the first toy. For later toys they already stand at
        // their homes, so these moves change nothing.
        airMachine->runAction(pf::MoveTo::create(0.5, frame.at(kAirMachineHome)));
        airPipe->runAction(pf::MoveTo::create(0.5, frame.at(kAirPipeHome)));
        step = 10;
        frame.driverAfter(1.0f);
        return;
    }
    if (!frame.hits(frame.targetMarker) || toy->getOpacity() != kit::kUsedOnce)
        return;
    hint->HideArrowHint();
    frame.dragging = false;
    toy->setOpacity(kit::kFinished);
    toy->stopAllActions();
    toy->runAction(pf::MoveTo::create(0.5, frame.at(kToyHome[currentToy - 1])));
    particle->showParticle(frame.at(kToyHome[currentToy - 1]), false, 0.2f);
    // The first two toys lead back to step 9 for another round. The third sends the machine and
    // pipe away and goes on to the hammer in step 12.
    if (++toysDone == kToys) {
        for (pf::Sprite* part : {airMachine, airPipe})
            part->runAction(pf::Sequence::create(pf::DelayTime::create(0.1), pf::MoveBy::create(0.5, {kOffRight, 0})));
        step = 12;
    } else {
        step = 9;
    }
    frame.driverAfter(1.0f);
}

// --- touch-ended

void SwimmingPoolClean::onTouchesEnded(const pf::Touches&, pf::Event*)
{
    if (kit::exitGuard() || !frame.dragging)
        return;
    // Every release lets go of the tool, wherever it is.
    frame.dragging = false;
    release();
}

void SwimmingPoolClean::release()
{
    // The tool can be picked up again about a second after release, half a second for the way home
    // and half for the fade, because touch-began wants it live and idle.
    const auto homeAndLive = [](pf::Sprite* tool, Vec2 home) {
        tool->stopAllActions();
        tool->runAction(pf::Sequence::create(pf::MoveTo::create(0.5, home), pf::FadeTo::create(0.5, kit::kLive)));
    };
    if (frame.isOpen(crackView)) {
        if (crackSubStep == 1)
            homeAndLive(trowel, frame.at(kTrowelHome));
        else if (crackSubStep == 2)
            homeAndLive(brush, frame.at(kBrushHome));
        return;
    }
    // With the handle view open the step is 2, which has no case here, so the screwdriver stays
    // where the finger left it.
    switch (step) {
    case 3:
        net->stopAllActions();
        netFront->stopAllActions();
        // Both halves get the same half-second move so that they arrive together; only the back
        // half is faded, because its opacity is the one tested on a touch.
        net->runAction(pf::Sequence::create(pf::MoveTo::create(0.5, homeOf(3)), pf::FadeTo::create(0.2, kit::kLive)));
        netFront->runAction(pf::MoveTo::create(0.5, homeOf(3)));
        return;
    case 4: case 5: case 6: case 7: case 8: homeAndLive(toolOf(step), homeOf(step)); return;
    // A toy released short of its goal goes back to where this step began: its home in step 9, its
    // place at the pump in step 11.
    case 9: toys[currentToy - 1]->runAction(pf::MoveTo::create(0.5, frame.at(kToyHome[currentToy - 1]))); return;
    case 11: toys[currentToy - 1]->runAction(pf::MoveTo::create(0.5, frame.at(kToyAtPump[currentToy - 1]))); return;
    case 13:
    case 14:
        frame.resetSnd();
        toolOf(step)->stopAllActions();
        toolOf(step)->runAction(pf::MoveTo::create(0.5, homeOf(step)));
        return;
    default: return;
    }
}
