#include "chores/GardenCleaning.h"

#include <algorithm>
#include <string>
#include <vector>

#include "kit/ActivityKit.h"
#include "kit/AssetNames.h"
#include "kit/Hint.h"
#include "kit/HitAreas.h"
#include "kit/Particle.h"
#include "kit/setting_penal.h"
#include "platform/Actions.h"
#include "platform/Audio.h"
#include "platform/ParticleSystem.h"
#include "platform/ProgressBar.h"
#include "platform/Sprite.h"

namespace {

using pf::Vec2;
using kit::HitScale;
using kit::OutdoorChore;
using Core = kit::StepListCore;

// --- texts

const kit::InstructionTable kMainLines{
    {1, "Thorw Wastage in Dustbin"},
    {2, "Tap on Pot"},
    {3, "Tap To dig"},
    {4, "Cut the grass"},
    {5, "Cut the grass"},
    {6, "Tap on Fountain"},
    {8, "Clean the Road"},
    {9, "Tap on Mud"},
    {10, "Clean The Water Dirt"},
};
const kit::InstructionTable kPotLines{{1, "Put Seed in Pot"}, {2, "Feed the water to seed"}};
const kit::InstructionTable kGrassLines{
    {1, "Dig the mud"}, {2, "Apply Seed on mud"}, {3, "Put Mud on seeds"}, {4, "Grow the grass"}};
const kit::InstructionTable kFountainLines{{1, "Apply WaterSpray on Fountain"}, {2, "Clean the Fountain Dirt"}};

constexpr float kVoice = 0.5f;

// --- the main scene

constexpr Vec2 kGrassRowAt[2] = {{680, 437}, {680, 185}};
constexpr const char* kGrassRowPicture[2] = {"GC_ExtraGrass_Up.png", "GC_ExtraGrass_Down.png"};
constexpr Vec2 kMowerAt{1245, 526};
constexpr Vec2 kMowerStops[2] = {{1260, 526}, {1260, 267}};
constexpr float kMowerStep = 60.0f;
constexpr float kRowCut = 5.0f;
constexpr Vec2 kFenceAt{685, 622};
constexpr Vec2 kPlantAt[GardenCleaning::kPlants] = {
    {132, 543}, {451, 543}, {972, 530}, {1310, 528}, {316, 581}, {593, 570}, {866, 603}, {1219, 609}, {720, 553},
};
constexpr Vec2 kMudPatchAt{721, 180};
constexpr Vec2 kPotAt[2] = {{269, 280}, {1266, 280}};
constexpr Vec2 kRoadDirtAt[2] = {{688, 306}, {1191, 313}};
constexpr Vec2 kFountainAt{721, 360};
constexpr Vec2 kFountainWaterAt{721, 486};
constexpr Vec2 kBinStop{246, 399};
constexpr Vec2 kBinsGone{1800, 0};  // added to the stop, in screen units
constexpr Vec2 kWasteHome[GardenCleaning::kWaste] = {
    {74, 439}, {1018, 463}, {502, 486}, {1278, 425}, {292, 199}, {700, 199}, {99, 190},
};
constexpr Vec2 kWaste5Shift{30, 0};  // waste 5 sits at (292 sx + 30, 199 sy)
constexpr Vec2 kBinMarker{233, 501};
constexpr Vec2 kShovelHome{1190, 441};
constexpr Vec2 kShovelMudAt{31, 23};
constexpr Vec2 kCartStop{913, 450};
constexpr Vec2 kCartStart{1500, 450};
constexpr Vec2 kHeapAt[2] = {{966, 333}, {1147, 330}};
constexpr Vec2 kCartLoadAt[2] = {{937, 503}, {968, 496}};
constexpr Vec2 kMudObjectAt{243, 308};
constexpr Vec2 kBroomHome{1310, 448};
constexpr Vec2 kRoadBurst{900, 300};
constexpr float kOff = 1000.0f;

constexpr kit::ToolHold kShovelHold{{}, {-50, -10}, 0.4f, HitScale::Plain};
constexpr kit::ToolHold kBroomHold{{}, {0, -170}, 0.3f, HitScale::Plain};
constexpr kit::RubSound kBroomSound{"mop sweep.mp3", true, 0.28f};

// --- the views

constexpr int kPotViewZ = 25;
constexpr int kViewZ = 50;

constexpr Vec2 kSeedHome{1088, 288};
constexpr Vec2 kSeedLanding{672, 236};
constexpr Vec2 kPotMarker{676, 265};
constexpr Vec2 kCanHome{1093, 460};
constexpr Vec2 kCanDropsAt{-47, -37};
constexpr kit::ToolHold kPotCanHold{{}, {-270, -210}, 0.3f, HitScale::Plain};
constexpr kit::RubSound kWaterSound{"add_water.mp3", false, 4.0f};
constexpr float kGrowStage = 2.0f;

constexpr Vec2 kMudStainsAt{718, 359};
constexpr Vec2 kGrassSeedAt[GardenCleaning::kSeeds] = {
    {558, 484}, {665, 417}, {783, 455}, {529, 297}, {548, 370}, {799, 337}, {684, 270}, {922, 381}, {903, 253}, {914, 449},
};
constexpr Vec2 kMudAt{744, 352};
constexpr Vec2 kGrassToolHome[5] = {{}, {1206, 445}, {1253, 445}, {1246, 432}, {1195, 473}};
constexpr Vec2 kSeedFallAt{28, 133};
constexpr Vec2 kCollectorHome{1295, 500};
constexpr Vec2 kCollectorMudAt{42, 20};
constexpr Vec2 kFallingMudAt{787, 586};
constexpr Vec2 kFallingMudTo{744, 382};
constexpr Vec2 kPouringPoint{823, 617};
constexpr Vec2 kCoverMarker{784, 585};
constexpr kit::ToolHold kDiggerHold{{}, {0, -170}, 0.3f, HitScale::Mean};
constexpr kit::ToolHold kSeedBagHold{{}, {-150, 50}, 0.3f, HitScale::Plain};
constexpr kit::ToolHold kCollectorHold{{}, {-70, -20}, 0.3f, HitScale::Plain};
constexpr kit::ToolHold kGrassCanHold{{}, {-270, -210}, 0.3f, HitScale::Plain};
constexpr kit::RubSound kDigSound{"wallSocket_spin.mp3", false, 0.5f};
constexpr kit::RubSound kSeedSound{"pour_seeds.mp3", false, 0.5f};

constexpr Vec2 kFountainDirtAt{702, 306};
constexpr Vec2 kFountainDropAt[GardenCleaning::kFountainDrops] = {
    {429, 409}, {583, 394}, {685, 470}, {825, 447}, {554, 445}, {724, 376}, {900, 384}, {811, 292},
    {688, 284}, {565, 292}, {749, 202}, {650, 209}, {567, 126}, {694, 139}, {816, 127},
};
constexpr Vec2 kFountainToolHome[3] = {{}, {1197, 299}, {1194, 285}};
constexpr Vec2 kFountainSprayAt{-77, 212};
constexpr kit::ToolHold kFountainSprayHold{{}, {-100, 95}, 0.4f, HitScale::Factors};
constexpr kit::ToolHold kScrubberHold{};
constexpr kit::RubSound kSpraySound{"Mirror Cleaning Spray.mp3", true, 0.28f};

constexpr Vec2 kMudToolHome{233, 532};
constexpr Vec2 kMudHintTo{662, 383};
constexpr Vec2 kHeapsAt[GardenCleaning::kMudPieces] = {{433, 385}, {662, 383}, {899, 389}};
constexpr Vec2 kToolMudAt[GardenCleaning::kMudPieces] = {{107, 49}, {139, 41}, {165, 45}};
constexpr Vec2 kLandingAt[GardenCleaning::kMudPieces] = {{1175, 316}, {1194, 310}, {1213, 330}};
constexpr float kPieceRaise = 120.0f;
constexpr Vec2 kBucketAt{1190, 303};
constexpr kit::ToolHold kMudToolHold{{}, {40, -170}, 0.4f, HitScale::Plain};

constexpr Vec2 kGateAt{715, 468};
constexpr Vec2 kFenceSpotAt[GardenCleaning::kFenceSpots] = {{282, 467}, {1193, 470}};
constexpr Vec2 kFenceToolHome[3] = {{}, {98, 291}, {132, 280}};
constexpr Vec2 kFenceSprayAt{213, 161};
constexpr Vec2 kFenceDropAt[GardenCleaning::kFenceDrops] = {
    {571, 411}, {163, 554}, {231, 479}, {166, 430}, {298, 559}, {298, 439}, {371, 389}, {368, 475}, {369, 567},
    {436, 556}, {437, 452}, {437, 367}, {506, 550}, {505, 468}, {569, 576}, {579, 511}, {575, 425}, {641, 566},
    {631, 497}, {650, 455}, {632, 403}, {712, 575}, {698, 504}, {718, 463}, {700, 406}, {766, 576}, {759, 526},
    {822, 528}, {780, 489}, {764, 451}, {781, 411}, {837, 574}, {846, 496}, {827, 461}, {850, 420}, {831, 382},
    {917, 568}, {917, 489}, {910, 414}, {982, 553}, {976, 459}, {1047, 521}, {1048, 432}, {1112, 566}, {1116, 487},
    {1115, 412}, {1183, 554}, {1173, 442}, {1243, 509}, {1245, 410},
};
constexpr Vec2 kFenceBurst{686, 501};
constexpr kit::ToolHold kFenceSprayHold{{}, {130, 70}, 0.4f, HitScale::Factors};
constexpr kit::ToolHold kFenceBrushHold{{}, {100, 40}, 0.4f, HitScale::Factors};
constexpr kit::RubSound kFenceBrushSound{"Mirror Cleaning Spray.mp3", true, 0.3f};

constexpr float kFrame = 0.1f;

bool isClean(const pf::Node* n) { return n->getOpacity() == 0; }

// Cleaning by two: below 3 the spot is clean. True when it became clean.
bool scrub(pf::Node* spot) { return OutdoorChore::rubOff(spot, 3, 2); }

} // namespace

pf::Scene* GardenCleaning::createScene() { return kit::createScene<GardenCleaning>(); }

GardenCleaning* GardenCleaning::create() { return kit::create<GardenCleaning>(); }

pf::Sprite* GardenCleaning::add(pf::Node* parent, const char* picture, Vec2 at, int z, bool factors)
{
    return kit::addSprite(parent, picture, at, z, design, factors);
}

bool GardenCleaning::init()
{
    if (!pf::Layer::init())
        return false;
    design = kit::beginActivity(this, {.screenName = "GardenCleaning"});
    setTag(100);

    background = add(this, "GC_BG_Clean.png", {683, 384}, 0, true);
    frame.begin({.scene = this, .hint = hint, .busy = nullptr, .design = design,
                 .showNextTool = [this] { ShowNextTool(); }, .playVocal = [this] { playVocal(); }});
    buildMain();
    buildPotView();
    buildGrassView();
    buildFountainView();
    buildMudView();
    buildFenceView();

    step = 1;
    frame.driverAfter(0.4f);
    kit::listenForTouches(this);
    scheduleUpdate();
    return true;
}

void GardenCleaning::buildMain()
{
    for (int r = 0; r < 2; ++r) {
        grassRows[r] = pf::ProgressBar::create(pf::Sprite::create(kGrassRowPicture[r]));
        grassRows[r]->setType(pf::ProgressBar::Type::Bar);
        grassRows[r]->setBarChangeRate({1.0f, 0.0f});
        grassRows[r]->setMidpoint({0.0f, 1.0f});
        grassRows[r]->setPercentage(100.0f);
        grassRows[r]->setScale(scale);
        grassRows[r]->setPosition(frame.at(kGrassRowAt[r]));
        addChild(grassRows[r]);
    }
    mower = add(this, "GC_GrassMachine.png", kMowerAt, 4, true);
    add(this, "GC_MudPath.png", {684, 302}, 0, true);
    fence = add(this, "GC_Fence.png", kFenceAt, 0, true);
    add(this, "GC_Fence_Door_Dirt.png", {724, 622}, 0, true);
    fenceDirt = add(this, "GC_FenceDirt_Bg.png", kFenceAt, 0, true);
    for (int i = 0; i < kPlants; ++i)
        // Plants 1 to 4 share the first picture; 5 to 9 show pictures 2 to 6.
        add(this, kit::numbered("GC_plant_", static_cast<std::size_t>(i < 4 ? 1 : i - 2)).c_str(), kPlantAt[i], 0);
    mudPatch = add(this, "GC_PlainMudPart.png", kMudPatchAt, 0, true);
    add(this, "GC_Flower.png", {685, 50}, 0, true);
    pot = add(this, "GC_plantpot.png", kPotAt[0], 3);
    add(this, "GC_plantpot_Leaf.png", kPotAt[1], 3);
    for (int i = 0; i < 2; ++i)
        roadDirt[i] = add(this, kit::numbered("GC_PathDirt_", static_cast<std::size_t>(i + 1)).c_str(), kRoadDirtAt[i], 0);
    fountain = add(this, "GC_FountainWithDirt.png", kFountainAt, 5);
    fountainWater = add(this, "GC_FountainWateer1.png", kFountainWaterAt, 5);
    fountainWater->setVisible(false);
    pf::Animation water;
    water.frames = {"GC_FountainWateer1.png", "GC_FountainWater2.png"};
    water.delayPerFrame = kFrame;
    water.restoreOriginalFrame = true;
    fountainWater->runAction(pf::RepeatForever::create(pf::Animate::create(water)));
    for (int i = 0; i < 2; ++i) {
        bins[i] = add(this, kit::numbered("GC_Dustbin", static_cast<std::size_t>(i + 1)).c_str(), kBinStop, i == 0 ? 6 : 4);
        bins[i]->setPosition(frame.at(kBinStop) - Vec2(kOff, 0));
    }
    for (int i = 0; i < kWaste; ++i) {
        waste[i] = add(this, kit::numbered("GC_Dustbin_Dirt", static_cast<std::size_t>(i + 1)).c_str(), kWasteHome[i], 5);
        if (i == 4)
            waste[i]->setPosition(frame.at(kWasteHome[i]) + kWaste5Shift);
    }
    shovel = add(this, "GC_MudDhaglo_Tool.png", kShovelHome, 15);
    shovel->setPosition(frame.at(kShovelHome) + Vec2(kOff, 0));
    for (pf::Sprite*& m : shovelMud) {
        m = pf::Sprite::create("GC_MudDhaglo_1.png");
        m->setPosition(kShovelMudAt);
        m->setScale(scale);
        m->setVisible(false);
        shovel->addChild(m);
    }
    cart = add(this, "GC_MudDhaglo_cart.png", kCartStart, 10);
    for (int i = 0; i < 2; ++i)
        mudHeaps[i] = add(this, "GC_MudDhaglo_2.png", kHeapAt[i], 0);
    for (int i = 0; i < 2; ++i) {
        cartLoads[i] = add(this, "GC_MudDhaglo_2.png", kCartLoadAt[i], 11);
        cartLoads[i]->setVisible(false);
        cartLoads[i]->setOpacity(kit::kUsedOnce);
        kit::declareHitArea(cartLoads[i], "cart");
    }
    mudObject = add(this, "GC_MudCollectObj.png", kMudObjectAt, 0);
    broom = add(this, "GC_Broom.png", kBroomHome, 0);
    broom->setPosition(frame.at(kBroomHome) + Vec2(kOff, 0));
    kit::declareHitArea(frame.targetMarker, "drop here");
}

void GardenCleaning::buildPotView()
{
    potView = pf::Layer::create();
    potView->setScale(0.0f);
    addChild(potView, kPotViewZ);
    add(potView, "GC_PopPotBg.png", {683, 384}, 0);
    seed = add(potView, "GC_popPot_seed.png", kSeedHome, 0);
    seed->setPosition(frame.at(kSeedHome) + Vec2(kOff, 0));
    plant = add(potView, "GC_PopPot_plant_1.png", {684, 433}, 0);
    add(potView, "GC_PopPot.png", {670, 186}, 0);
    wateringCan = add(potView, "GC_PopPot_Watercan.png", kCanHome, 0);
    wateringCan->setPosition(frame.at(kCanHome) + Vec2(kOff, 0));
    pf::Sprite* drops = pf::Sprite::create("GC_PopPot_WaterDrops.png");
    drops->setPosition(kCanDropsAt);
    wateringCan->addChild(drops);
}

void GardenCleaning::buildGrassView()
{
    grassView = pf::Layer::create();
    grassView->setScale(0.0f);
    addChild(grassView, kViewZ);
    add(grassView, "GC_PopGrassBg.png", {683, 384}, 0);
    mudStains = add(grassView, "GC_PopGrass_MudStains.png", kMudStainsAt, 0);
    mudStains->setOpacity(0);
    for (int i = 0; i < kSeeds; ++i) {
        grassSeeds[i] = add(grassView, "GC_PopGrassSeed.png", kGrassSeedAt[i], 0);
        grassSeeds[i]->setOpacity(0);
    }
    mud = add(grassView, "GC_PopGrassMud.png", kMudAt, 0);
    wetMud = add(grassView, "GC_PopGrass_Water_onMud.png", kMudAt, 0);
    lawn = add(grassView, "GC_PopGrass.png", kMudAt, 0);
    for (pf::Sprite* s : {mud, wetMud, lawn})
        s->setOpacity(0);
    for (int k = 1; k <= 4; ++k) {
        grassTools[k] = add(grassView, kit::numbered("GC_PopGrass_Tool", static_cast<std::size_t>(k)).c_str(), kGrassToolHome[k], 0);
        grassTools[k]->setPosition(frame.at(kGrassToolHome[k]) + Vec2(kOff, 0));
    }
    seedFall = pf::ParticleSystem::create("seeds.plist");
    seedFall->setPosition(kSeedFallAt);
    seedFall->setDuration(-1.0f);
    seedFall->stopSystem();
    grassTools[2]->addChild(seedFall);
    grassCanDrops = pf::Sprite::create("GC_PopPot_WaterDrops.png");
    grassCanDrops->setPosition(kCanDropsAt);
    grassTools[4]->addChild(grassCanDrops);
    mudCollector = add(grassView, "GC_PopGrass_MudCollector.png", kCollectorHome, 0);
    mudCollector->setPosition(frame.at(kCollectorHome) + Vec2(500.0f * scaleX, 0));
    collectorMud = pf::Sprite::create("GC_PopGrassMudUse.png");
    collectorMud->setPosition(kCollectorMudAt);
    collectorMud->setVisible(false);
    mudCollector->addChild(collectorMud);
    fallingMud = add(grassView, "GC_PopGrassMudUse.png", kFallingMudAt, 0);
    fallingMud->setVisible(false);
}

void GardenCleaning::buildFountainView()
{
    fountainView = pf::Layer::create();
    fountainView->setScale(0.0f);
    addChild(fountainView, kViewZ);
    add(fountainView, "GC_PopFountain_Bg.png", {683, 384}, 0);
    fountainDirt = add(fountainView, "GC_PopFountainDirt.png", kFountainDirtAt, 0);
    for (int i = 0; i < kFountainDrops; ++i) {
        fountainDrops[i] = add(fountainView, "GC_WaterDrop.png", kFountainDropAt[i], 0);
        fountainDrops[i]->setOpacity(0);
    }
    for (int k = 1; k <= 2; ++k)
        fountainTools[k] = add(fountainView, kit::numbered("GC_PopFountain_Tool", static_cast<std::size_t>(k)).c_str(),
                               kFountainToolHome[k], 5);
    fountainTools[2]->setPosition(frame.at(kFountainToolHome[2]) + Vec2(kOff, 0));
    fountainSpray = pf::Sprite::create("GC_PopFountain_Tool2_spray.png");
    fountainSpray->setPosition(kFountainSprayAt);
    fountainTools[1]->addChild(fountainSpray);
}

void GardenCleaning::buildMudView()
{
    mudView = pf::Layer::create();
    mudView->setScale(0.0f);
    addChild(mudView, kViewZ);
    add(mudView, "GC_PopMudColletct_Bg.png", {683, 384}, 0);
    mudTool = add(mudView, "GC_PopMudColletct_Tool.png", kMudToolHome, 8);
    for (int k = 0; k < kMudPieces; ++k) {
        const std::string picture = kit::numbered("GC_PopMudColletct_ToolMud", static_cast<std::size_t>(k + 1));
        heaps[k] = add(mudView, picture.c_str(), kHeapsAt[k], 0);
        toolMud[k] = pf::Sprite::create(picture);
        toolMud[k]->setPosition(kToolMudAt[k]);
        toolMud[k]->setVisible(false);
        mudTool->addChild(toolMud[k]);
        bucketPieces[k] = add(mudView, picture.c_str(), kLandingAt[k], 6);
        bucketPieces[k]->setScale(0.7f);
        bucketPieces[k]->setPosition(frame.at(kLandingAt[k]) + Vec2(0, kPieceRaise));
        bucketPieces[k]->setVisible(false);
        kit::declareHitArea(bucketPieces[k], "bucket");
    }
    for (int i = 0; i < 2; ++i)
        bucket[i] = add(mudView, kit::numbered("GC_PopMudColletct_Bucket", static_cast<std::size_t>(i + 1)).c_str(), kBucketAt,
                        i == 0 ? 5 : 7);
}

void GardenCleaning::buildFenceView()
{
    fenceView = pf::Layer::create();
    fenceView->setScale(0.0f);
    addChild(fenceView, kViewZ);
    add(fenceView, "GC_PopFence_Bg.png", {683, 384}, 0);
    add(fenceView, "GC_PopFence_Gate.png", kGateAt, 0);
    gateDirt = add(fenceView, "GC_PopFence_GateDirt.png", kGateAt, 0);
    const char* toolPictures[3] = {"", "GC_PopFence_Spray_Btl_1.png", "GC_PopFence_BrushTool.png"};
    for (int i = 0; i < kFenceSpots; ++i) {
        fenceSpots[i] = add(fenceView, kit::numbered("GC_PopFence_Dirt", static_cast<std::size_t>(i + 1)).c_str(), kFenceSpotAt[i], 0);
        // Each tool is added after its dirt spot.
        fenceTools[i + 1] = add(fenceView, toolPictures[i + 1], kFenceToolHome[i + 1], 0);
        fenceTools[i + 1]->setPosition(frame.at(kFenceToolHome[i + 1]) - Vec2(kOff, 0));
    }
    for (int i = 0; i < kFenceDrops; ++i) {
        fenceDrops[i] = add(fenceView, "GC_PopFence_Drop.png", kFenceDropAt[i], 0);
        fenceDrops[i]->setOpacity(0);
    }
    pf::Sprite* spray = pf::Sprite::create("GC_PopFence_Spray.png");
    spray->setPosition(kFenceSprayAt);
    fenceTools[1]->addChild(spray);
}

void GardenCleaning::update(float) {}

// --- driver and voice line

pf::Layer* GardenCleaning::openViewNow() const
{
    for (pf::Layer* v : {potView, grassView, fountainView, mudView, fenceView})
        if (frame.isOpen(v))
            return v;
    return nullptr;
}

void GardenCleaning::ShowNextTool()
{
    pf::Layer* open = openViewNow();
    if (open == potView)
        potDriver();
    else if (open == grassView)
        grassDriver();
    else if (open == fountainView)
        fountainDriver();
    else if (open == mudView)
        mudDriver();
    else if (open == fenceView)
        fenceDriver();
    else
        mainDriver();
}

void GardenCleaning::playVocal()
{
    // The voice's own order of the views; the mud and fence views have no lines.
    if (frame.isOpen(potView))
        frame.sayAfter(kVoice, kPotLines.at(potSubStep));
    else if (frame.isOpen(fountainView))
        frame.sayAfter(kVoice, kFountainLines.at(fountainSubStep));
    else if (frame.isOpen(grassView))
        frame.sayAfter(kVoice, kGrassLines.at(grassSubStep));
    else if (!frame.isOpen(mudView))
        frame.sayAfter(kVoice, kMainLines.at(step));
}

void GardenCleaning::resetSnd() { frame.resetSnd(); }

void GardenCleaning::onKeyReleased(int keyCode, pf::Event*) { frame.onBackKey(keyCode); }

void GardenCleaning::arrowsOverWaste()
{
    for (int i = 0; i < kWaste; ++i)
        frame.arrowOver(i + 1, frame.at(kWasteHome[i]) + (i == 4 ? kWaste5Shift : Vec2{}), waste[i]->getOpacity() == kit::kFinished);
}

void GardenCleaning::mainDriver()
{
    switch (step) {
    case 1:
        frame.targetMarker->setPosition(frame.at(kBinMarker));
        for (pf::Sprite* bin : bins)
            bin->runAction(pf::Sequence::create(pf::DelayTime::create(0.3), pf::MoveTo::create(0.5, frame.at(kBinStop))));
        frame.vocalAfter(0.5f);
        background->runAction(pf::Sequence::create(pf::DelayTime::create(1.0), pf::CallFunc::create([this] { arrowsOverWaste(); })));
        return;
    case 2:
    case 3:
        hint->HideAllMultiArrowHint();
        hint->ShowMultiArrowHint(1, step == 2 ? pot->getPosition() - Vec2(0, 30) : mudPatch->getPosition());
        frame.vocalAfter(0.3f);
        return;
    case 4:
    case 5: {
        const Vec2 stop = frame.at(kMowerStops[step - 4]);
        mower->runAction(pf::Sequence::create(pf::MoveTo::create(0.5, stop), pf::Place::create(stop), pf::CallFunc::create([this, stop] {
                                                  hint->HideAllHints();
                                                  hint->ShowArrowHint(0.3f, stop);
                                                  frame.vocalAfter(0.2f);
                                              })));
        return;
    }
    case 6:
        hint->HideAllHints();
        hint->ShowArrowHint(0.3f, fountain->getPosition());
        frame.vocalAfter(0.2f);
        return;
    case 7:
        cart->runAction(pf::Sequence::create(pf::DelayTime::create(0.1), pf::MoveTo::create(0.5, frame.at(kCartStop))));
        shovel->runAction(pf::Sequence::create(pf::MoveTo::create(0.4, frame.at(kShovelHome)), pf::CallFunc::create([this] {
                                                   hint->HideAllHints();
                                                   for (int i = 0; i < 2; ++i)
                                                       hint->ShowMultiArrowHint(i + 1, mudHeaps[i]->getPosition());
                                               })));
        return;
    case 8:
        frame.slideTo(broom, kBroomHome, [this] {
            hint->HideArrowHint();
            hint->ShowArrowHint(0.5f, frame.at(kBroomHome));
            frame.vocalAfter(0.2f);
        });
        return;
    case 9:
    case kLastStep:
        hint->HideArrowHint();
        hint->ShowArrowHint(0.5f, (step == 9 ? mudObject : fence)->getPosition());
        frame.vocalAfter(0.5f);
        return;
    default: return;
    }
}

void GardenCleaning::potDriver()
{
    if (potSubStep != 1 && potSubStep != 2)
        return;
    frame.targetMarker->setPosition(frame.at(kPotMarker));
    pf::Sprite* tool = potSubStep == 1 ? seed : wateringCan;
    const Vec2 home = potSubStep == 1 ? kSeedHome : kCanHome;
    frame.slideTo(tool, home, [this, home] {
        hint->HideAllMultiArrowHint();
        hint->ShowMultiArrowHint(1, frame.at(home));
        frame.vocalAfter(0.5f);
    }, 0.3f);
}

void GardenCleaning::grassDriver()
{
    const int k = grassSubStep;
    if (k < 1 || k > 4)
        return;
    Vec2 from = kGrassToolHome[k];
    if (k == 3) {
        frame.targetMarker->setPosition(frame.at(kCoverMarker));
        frame.slideTo(mudCollector, kCollectorHome);
        from = kCollectorHome;
    }
    frame.slideTo(grassTools[k], kGrassToolHome[k], [this, from] {
        hint->HideAllMultiArrowHint();
        hint->OneWayHint(0.5f, frame.at(from), mud->getPosition());
        frame.vocalAfter(0.5f);
    });
}

void GardenCleaning::fountainDriver()
{
    const int k = fountainSubStep;
    if (k != 1 && k != 2)
        return;
    frame.slideTo(fountainTools[k], kFountainToolHome[k], [this, k] {
        hint->HideAllMultiArrowHint();
        hint->OneWayHint(0.5f, frame.at(kFountainToolHome[k]), fountainDirt->getPosition());
        frame.vocalAfter(0.5f);
    });
}

void GardenCleaning::mudDriver()
{
    mudToolEmpty = true;
    frame.slideTo(mudTool, kMudToolHome, [this] { hint->OneWayHint(0.5f, frame.at(kMudToolHome), frame.at(kMudHintTo)); },
                  0.3f);
}

void GardenCleaning::fenceDriver()
{
    const int k = fenceSubStep;
    if (k != 1 && k != 2)
        return;
    frame.slideTo(fenceTools[k], kFenceToolHome[k], [this, k] {
        hint->HideAllHints();
        hint->OneWayHint(0.5f, frame.at(kFenceToolHome[k]), fenceSpots[0]->getPosition());
    });
}

// --- touch-began

void GardenCleaning::onTouchesBegan(const pf::Touches& touches, pf::Event*)
{
    if (kit::exitGuard())
        return;
    const Vec2 point = kit::touchPoint(this, touches);
    if (openViewNow())
        viewTouch(point);
    // Nothing of the scene answers while a view grows or shrinks over it.
    else if (!OutdoorChore::viewsMoving({potView, grassView, fountainView, mudView, fenceView}))
        mainTouch(point);
}

void GardenCleaning::openView(pf::Layer* view, float delay, std::function<void()> opened)
{
    // Opened once: a second tap while it grows is no new opening.
    if (!frame.openView(view, delay, std::move(opened)))
        return;
    setting_penal::TapSound();
}

void GardenCleaning::mainTouch(Vec2 point)
{
    switch (step) {
    case 1: pickWaste(point); return;
    case 2:
        if (!kit::isLiveHit(pot, point))
            return;
        hint->HideAllMultiArrowHint();
        openView(potView, 1.0f, [this] {
            potSubStep = 1;
            frame.driverAfter(0.4f);
        });
        return;
    case 3:
        if (!kit::isLiveHit(mudPatch, point))
            return;
        hint->HideAllMultiArrowHint();
        openView(grassView, 1.0f, [this] {
            mudPatch->setOpacity(0);
            grassSubStep = 1;
            frame.driverAfter(0.4f);
        });
        return;
    case 4:
    case 5:
        if (kit::isLiveHit(mower, point) && Core::isIdle(mower))
            mow(step - 4);
        return;
    case 6:
        // Only a touch on the fountain opens its view.
        if (!kit::isLiveHit(fountain, point))
            return;
        hint->HideAllMultiArrowHint();
        openView(fountainView, 1.0f, [this] {
            fountainSubStep = 1;
            frame.driverAfter(0.4f);
        });
        return;
    case 7: {
        // A loaded shovel let go keeps its load and can be taken up again.
        const bool loaded = pickedHeap != 0;
        const std::uint8_t wanted = loaded ? kit::kUsedOnce : kit::kLive;
        if (shovel->getOpacity() != wanted || !Core::holds(shovel, point) || !Core::isIdle(shovel))
            return;
        frame.pickUp();
        if (!loaded)
            shovelEmpty = true;
        return;
    }
    case 8:
        if (!kit::isLiveHit(broom, point) || !Core::isIdle(broom))
            return;
        setting_penal::TapSound();
        frame.dragging = true;
        hint->HideArrowHint();
        frame.arrowsOver(roadDirt, isClean);
        return;
    case 9:
        if (!kit::isLiveHit(mudObject, point))
            return;
        hint->HideAllHints();
        openView(mudView, 0.5f, [this] { frame.driverAfter(0.1f); });
        return;
    case kLastStep:
        if (!kit::isLiveHit(fence, point))
            return;
        hint->HideAllHints();
        if (!frame.openView(fenceView, 0.5f, [this] {
                fenceSubStep = 1;
                frame.driverAfter(0.2f);
            }))
            return;
        setting_penal::TapSound();
        // The fence answers once: its view is not opened again after the chore.
        fence->setOpacity(kit::kUsedOnce);
        return;
    default: return;
    }
}

void GardenCleaning::pickWaste(Vec2 point)
{
    int picked = 0;
    for (int i = 0; i < kWaste; ++i)
        if (kit::isLiveHit(waste[i], point) && Core::isIdle(waste[i]))
            picked = i + 1;  // the last one under the finger
    if (picked == 0)
        return;
    setting_penal::TapSound();
    frame.dragging = true;
    hint->HideArrowHint();
    hint->ShowArrowHint(0.5f, frame.targetMarker->getPosition());
    pickedWaste = picked;
    waste[picked - 1]->setLocalZOrder(5);
    hint->HideMultiArrowHint(picked);
}

void GardenCleaning::mow(int row)
{
    setting_penal::TapSound();
    pf::ProgressBar* grass = grassRows[row];
    // Each tap cuts 5 % of what is left after the taps before it, even while
    // the row still shrinks from the last one: it reaches 0 however fast the taps come.
    const float before = rowLeft[static_cast<std::size_t>(row)];
    rowLeft[static_cast<std::size_t>(row)] = std::max(0.0f, before - kRowCut);
    grass->stopAllActions();
    grass->runAction(pf::ProgressFromTo::create(1.0, grass->getPercentage(), rowLeft[static_cast<std::size_t>(row)]));
    mower->runAction(pf::MoveTo::create(0.5, mower->getPosition() - Vec2(kMowerStep, 0)));
    if (before != 0.0f)
        return;
    mower->stopAllActions();
    if (row == 0) {
        mower->runAction(pf::Sequence::create(pf::MoveTo::create(0.5, mower->getPosition()),
                                              pf::Place::create({kMowerStops[1].x * scaleX + kOff, kMowerStops[1].y * scaleY})));
    } else {
        mower->runAction(pf::MoveTo::create(0.5, mower->getPosition() - Vec2(kOff, 0)));
    }
    ++step;
    frame.driverAfter(0.7f);
}

void GardenCleaning::viewTouch(Vec2 point)
{
    pf::Layer* open = openViewNow();
    pf::Sprite* tool = nullptr;
    if (open == potView)
        tool = potSubStep == 1 ? seed : potSubStep == 2 ? wateringCan : nullptr;
    else if (open == grassView)
        tool = grassSubStep >= 1 && grassSubStep <= 4 ? grassTools[grassSubStep] : nullptr;
    else if (open == fountainView)
        tool = fountainSubStep == 1 || fountainSubStep == 2 ? fountainTools[fountainSubStep] : nullptr;
    else if (open == mudView)
        tool = mudTool;
    else if (open == fenceView)
        tool = fenceSubStep == 1 || fenceSubStep == 2 ? fenceTools[fenceSubStep] : nullptr;
    // The view counts too: the mud tool is home again while its view waits to shrink.
    if (!tool || !kit::isLiveHit(tool, point) || !frame.isStill(tool))
        return;
    if (open == potView) {
        setting_penal::TapSound();
        frame.dragging = true;
        hint->HideAllMultiArrowHint();
        hint->ShowArrowHint(0.5f, frame.at(kSeedLanding));
        return;
    }
    frame.pickUp();
    if (open == grassView && grassSubStep == 2)
        seedFall->resetSystem();
    if (open == grassView && grassSubStep == 3)
        collectorMud->setVisible(true);
    if (open == fountainView && fountainSubStep == 1)
        fountainSpray->setVisible(true);
}

// --- touch-moved

void GardenCleaning::onTouchesMoved(const pf::Touches& touches, pf::Event*)
{
    if (kit::exitGuard() || !frame.dragging)
        return;
    const Vec2 point = kit::touchPoint(this, touches);
    pf::Layer* open = openViewNow();
    if (open == potView)
        potDrag(point);
    else if (open == grassView)
        grassDrag(point);
    else if (open == fountainView)
        fountainDrag(point);
    else if (open == mudView)
        mudDrag(point);
    else if (open == fenceView)
        fenceDrag(point);
    else if (step == 1)
        waste[pickedWaste - 1]->setPosition(point);
    else if (step == 7)
        shovelDrag(point);
    else if (step == 8)
        sweep(point);
}

void GardenCleaning::potDrag(Vec2 point)
{
    if (potSubStep == 1) {
        seed->setPosition(point);
        if (!Core::meets(seed, frame.targetMarker) || seed->getOpacity() != kit::kLive)
            return;
        pf::Audio::get().playEffect("put.mp3");
        frame.dragging = false;
        seed->setOpacity(kit::kFinished);
        seed->runAction(pf::JumpTo::create(0.5, frame.at(kSeedLanding), 50.0f, 1));
        hint->HideArrowHint();
        particle->showParticle(frame.at(kSeedLanding), false, 0.5f);
        potSubStep = 2;
        frame.driverAfter(0.7f);
        return;
    }
    if (potSubStep != 2)
        return;
    frame.follow(wateringCan, point, kPotCanHold);
    if (!frame.hits(seed) || seed->getOpacity() != kit::kFinished)
        return;
    frame.rub(kWaterSound);
    if (!Core::isIdle(plant))
        return;
    // One contact grows the plant, in four stages.
    plant->runAction(pf::Sequence::create(
        pf::DelayTime::create(kGrowStage), pf::Show::create(), pf::DelayTime::create(kGrowStage),
        pf::CallFunc::create([this] { plant->setTexture("GC_PopPot_plant_2.png"); }), pf::DelayTime::create(kGrowStage),
        pf::CallFunc::create([this] { plant->setTexture("GC_PopPot_plant_3.png"); }), pf::DelayTime::create(kGrowStage),
        pf::CallFunc::create([this] { plantGrown(); })));
}

void GardenCleaning::plantGrown()
{
    plant->setTexture("GC_PopPot_plant_4.png");
    frame.dragging = false;
    wateringCan->setOpacity(kit::kFinished);
    wateringCan->runAction(pf::Sequence::create(pf::DelayTime::create(0.1),
                                                pf::MoveTo::create(0.5, plant->getPosition() + Vec2(kOff, 0))));
    hint->HideArrowHint();
    particle->showParticle(frame.at(kSeedLanding), false, 0.5f);
    step = 3;
    pot->setTexture("GC_plantpot_Leaf.png");
    frame.closeView(potView, 1.5f);
    frame.driverAfter(1.8f);
}

void GardenCleaning::grassDrag(Vec2 point)
{
    pf::Sprite* tool = grassTools[grassSubStep];
    switch (grassSubStep) {
    case 1:
        frame.follow(tool, point, kDiggerHold);
        if (mudStains->getOpacity() == 255 || !frame.hits(mudStains))
            return;
        frame.rub(kDigSound);
        if (!OutdoorChore::rubOn(mudStains, 250, 2))
            return;
        frame.dragging = false;
        tool->runAction(pf::Sequence::create(pf::FadeTo::create(0.1, kit::kFinished), pf::MoveBy::create(0.5, {1500.0f, 0})));
        grassSubStep = 2;
        particle->showParticle(mudStains->getPosition(), false, 0.3f);
        frame.driverAfter(0.4f);
        return;
    case 2:
        frame.follow(tool, point, kSeedBagHold);
        for (pf::Sprite* s : grassSeeds) {
            if (!isClean(s) || !frame.hits(s))
                continue;
            frame.rub(kSeedSound);
            s->setOpacity(255);
            ++seedCount;
            break;  // one seed a move
        }
        if (seedCount < kSeeds)
            return;
        seedCount = 0;
        frame.dragging = false;
        tool->runAction(pf::Sequence::create(pf::DelayTime::create(0.4), pf::MoveBy::create(0.5, {1500.0f, 0})));
        seedFall->stopSystem();
        grassSubStep = 3;
        frame.driverAfter(0.8f);
        particle->showParticle(mudStains->getPosition(), false, 0.3f);
        return;
    case 3:
        frame.follow(mudCollector, point, kCollectorHold);
        if (!frame.hits(frame.targetMarker))
            return;
        pf::Audio::get().playEffect("Kheda.mp3");
        frame.dragging = false;
        tool->setOpacity(kit::kFinished);
        mudCollector->setOpacity(kit::kFinished);
        mudCollector->runAction(pf::Sequence::create(pf::DelayTime::create(0.1), pf::MoveTo::create(0.5, frame.at(kPouringPoint))));
        collectorMud->setVisible(false);
        fallingMud->runAction(pf::Sequence::create(pf::DelayTime::create(0.6), pf::Show::create(),
                                                   pf::MoveTo::create(0.5, frame.at(kFallingMudTo))));
        mud->runAction(pf::Sequence::create(pf::DelayTime::create(1.2), pf::FadeTo::create(1.0, 255), pf::CallFunc::create([this] {
                                                grassSubStep = 4;
                                                mudCollector->runAction(pf::Sequence::create(
                                                    pf::DelayTime::create(0.1),
                                                    pf::MoveTo::create(0.5, {kPouringPoint.x * scaleX + 1200.0f, kPouringPoint.y * scaleY})));
                                                grassTools[3]->runAction(pf::MoveTo::create(
                                                    0.5, frame.at(kGrassToolHome[3]) + Vec2(1500.0f, 0)));
                                                frame.driverAfter(1.2f);
                                                particle->showParticle(mudStains->getPosition(), false, 0.3f);
                                            })));
        return;
    case 4: {
        frame.follow(tool, point, kGrassCanHold);
        if (lawn->getOpacity() == 255 || !frame.hits(lawn))
            return;
        frame.rub(kWaterSound);
        wetMud->setOpacity(wetMud->getOpacity() > 249 ? 255 : static_cast<std::uint8_t>(wetMud->getOpacity() + 2));
        if (lawn->getOpacity() <= 249) {
            lawn->setOpacity(static_cast<std::uint8_t>(std::min(255, wetMud->getOpacity() + 2)));
            return;
        }
        lawn->setOpacity(255);
        grassCanDrops->setVisible(false);
        frame.dragging = false;
        OutdoorChore::leave(tool, kOff);
        particle->showParticle(mud->getPosition(), false, 0.5f);
        frame.closeView(grassView, 1.5f);
        step = 4;
        frame.driverAfter(2.3f);
        return;
    }
    default: return;
    }
}

void GardenCleaning::fountainDrag(Vec2 point)
{
    pf::Sprite* tool = fountainTools[fountainSubStep];
    if (fountainSubStep == 1) {
        frame.follow(tool, point, kFountainSprayHold);
        frame.rub(kSpraySound);
        OutdoorChore::puff(tool, "GC_PopFountain_Tool1.png", "GC_PopFountain_Tool1_1.png");
        for (pf::Sprite* drop : fountainDrops) {
            if (!isClean(drop) || !frame.hits(drop))
                continue;
            drop->setOpacity(255);
            ++fountainDropCount;
        }
        if (fountainDropCount < kFountainDrops)
            return;
        fountainDropCount = kFountainDrops + 1;  // the end runs once
        frame.dragging = false;
        tool->setOpacity(kit::kFinished);
        OutdoorChore::leave(tool, 1500.0f);
        particle->showParticle(fountainDirt->getPosition(), false, 0.5f);
        fountainSubStep = 2;
        frame.driverAfter(0.7f);
        return;
    }
    if (fountainSubStep != 2)
        return;
    frame.follow(tool, point, kScrubberHold);
    // One scrub a rub-sound burst.
    if (isClean(fountainDirt) || !Core::meets(tool, fountainDirt) || frame.soundFlag)
        return;
    frame.rub(kSpraySound);
    for (pf::Sprite* drop : fountainDrops)
        OutdoorChore::rubOff(drop, 6, 5);
    if (!scrub(fountainDirt))
        return;
    frame.dragging = false;
    particle->showParticle(fountainDirt->getPosition(), false, 0.5f);
    OutdoorChore::leave(tool, 1500.0f);
    frame.closeView(fountainView, 1.5f);
    fountain->setTexture("GC_FountainClean.png");
    fountainWater->setVisible(true);
    step = 7;
    frame.driverAfter(2.1f);
}

void GardenCleaning::shovelDrag(Vec2 point)
{
    frame.follow(shovel, point, kShovelHold);
    for (int i = 0; i < 2; ++i) {
        // Only a heap still lying there can be taken.
        if (!shovelEmpty || !mudHeaps[i]->isVisible() || !frame.hits(mudHeaps[i]))
            continue;
        shovel->setOpacity(kit::kUsedOnce);
        pickedHeap = i + 1;
        shovelEmpty = false;
        mudHeaps[i]->setVisible(false);
        shovelMud[i]->setVisible(true);
        cartLoads[i]->setOpacity(kit::kLive);
    }
    if (pickedHeap == 0)
        return;
    pf::Sprite* load = cartLoads[pickedHeap - 1];
    if (!frame.hits(load) || load->getOpacity() != kit::kLive)
        return;
    frame.dragging = false;
    shovel->runAction(pf::MoveTo::create(0.5, frame.at(kShovelHome)));
    load->setOpacity(kit::kUsedOnce);
    load->setVisible(true);
    shovel->setOpacity(kit::kLive);
    shovelMud[pickedHeap - 1]->setVisible(false);
    pickedHeap = 0;
    if (++cartCount < 2)
        return;
    shovel->runAction(pf::Sequence::create(pf::DelayTime::create(0.5), pf::MoveBy::create(0.5, {kOff, 0})));
    for (pf::Sprite* n : {cart, cartLoads[0], cartLoads[1]})
        n->runAction(pf::Sequence::create(pf::DelayTime::create(0.5), pf::MoveBy::create(0.5, {-1500.0f, 0})));
    step = 8;
    frame.driverAfter(1.0f);
}

void GardenCleaning::sweep(Vec2 point)
{
    frame.follow(broom, point, kBroomHold);
    for (pf::Sprite* spot : roadDirt) {
        if (isClean(spot) || !frame.hits(spot))
            continue;
        frame.rub(kBroomSound);
        if (OutdoorChore::rubOff(spot, 6, 1))
            ++roadCount;
    }
    if (roadCount < 2)
        return;
    roadCount = 3;  // the end runs once
    particle->showParticle(frame.at(kRoadBurst), false, 0.3f);
    frame.dragging = false;
    OutdoorChore::leave(broom, kOff);
    step = 9;
    frame.driverAfter(0.3f);
}

void GardenCleaning::mudDrag(Vec2 point)
{
    frame.follow(mudTool, point, kMudToolHold);
    for (int k = 0; k < kMudPieces; ++k) {
        if (frame.hits(heaps[k]) && heaps[k]->isVisible() && mudToolEmpty) {
            mudToolLoaded = true;
            mudToolEmpty = false;
            pickedPiece = k + 1;
            heaps[k]->setVisible(false);
            toolMud[k]->setVisible(true);
            hint->HideAllHints();
            hint->ShowArrowHint(0.5f, bucketPieces[k]->getPosition());
            continue;
        }
        if (!frame.hits(bucketPieces[k]) || !mudToolLoaded || pickedPiece == 0)
            continue;
        hint->HideArrowHint();
        frame.dragging = false;
        mudTool->runAction(pf::MoveTo::create(0.5, frame.at(kMudToolHome)));
        const int p = pickedPiece - 1;
        toolMud[p]->setVisible(false);
        bucketPieces[p]->setVisible(true);
        bucketPieces[p]->runAction(pf::Sequence::create(pf::DelayTime::create(0.1), pf::MoveTo::create(0.5, frame.at(kLandingAt[p]))));
        mudToolEmpty = true;
        mudToolLoaded = false;
        pickedPiece = 0;
        if (++bucketCount < kMudPieces)
            return;
        particle->showParticle(bucket[0]->getPosition(), false, 0.5f);
        bucketCount = 0;
        frame.closeView(mudView, 1.0f);
        mudObject->setOpacity(0);
        mudObject->setScale(0.0f);
        step = kLastStep;
        frame.driverAfter(1.5f);
        return;
    }
}

void GardenCleaning::fenceDrag(Vec2 point)
{
    pf::Sprite* tool = fenceTools[fenceSubStep];
    if (fenceSubStep == 1) {
        frame.follow(tool, point, kFenceSprayHold);
        frame.rub(kSpraySound);
        OutdoorChore::puff(tool, "GC_PopFence_Spray_Btl_1.png", "GC_PopFence_Spray_Btl_2.png");
        for (pf::Sprite* drop : fenceDrops) {
            if (!isClean(drop) || !frame.hits(drop))
                continue;
            drop->setOpacity(255);
            ++fenceDropCount;
        }
        if (fenceDropCount < kFenceDrops)
            return;
        frame.dragging = false;
        fenceDropCount = 0;
        particle->showParticle(frame.at(kFenceBurst), false, 0.4f);
        tool->setOpacity(kit::kFinished);
        tool->runAction(pf::Sequence::create(pf::FadeTo::create(0.5, kit::kFinished), pf::MoveBy::create(0.5, {1500.0f, 0})));
        fenceSubStep = 2;
        frame.driverAfter(0.5f);
        return;
    }
    if (fenceSubStep != 2)
        return;
    frame.follow(tool, point, kFenceBrushHold);
    for (pf::Sprite* drop : fenceDrops) {
        if (isClean(drop) || !frame.hits(drop))
            continue;
        frame.rub(kFenceBrushSound);
        drop->setOpacity(0);
        ++fenceDropCount;
    }
    for (pf::Sprite* spot : fenceSpots) {
        if (isClean(spot) || !frame.hits(spot))
            continue;
        frame.rub(kFenceBrushSound);
        if (scrub(spot))
            ++fenceSpotCount;
    }
    gateDirt->setOpacity(gateDirt->getOpacity() <= 5 ? 0 : static_cast<std::uint8_t>(gateDirt->getOpacity() - 5));
    if (fenceDropCount != kFenceDrops || fenceSpotCount != kFenceSpots)
        return;
    ending();
}

void GardenCleaning::ending()
{
    particle->showParticle(frame.at(kFenceBurst), false, 0.4f);
    fenceDropCount = 0;
    fenceSpotCount = 0;
    frame.dragging = false;
    OutdoorChore::leave(fenceTools[2], 1500.0f);
    fenceDirt->setOpacity(0);
    fenceView->runAction(pf::Sequence::create(
        pf::DelayTime::create(1.2), pf::ScaleTo::create(kit::kViewGrow, 0.0f), pf::DelayTime::create(0.5),
        pf::CallFunc::create([this] { particle->showParticle(background->getPosition(), true, 0.5f); }),
        // The level-complete pop-up follows the level burst.
        pf::DelayTime::create(0.5), pf::CallFunc::create([this] { panel->fun_OpenCompletepopup(); })));
}

// --- touch-ended

void GardenCleaning::onTouchesEnded(const pf::Touches&, pf::Event*)
{
    if (kit::exitGuard() || !frame.dragging)
        return;
    frame.dragging = false;
    pf::Layer* open = openViewNow();
    const auto home = [this](pf::Sprite* tool, Vec2 at, float seconds) {
        tool->runAction(pf::MoveTo::create(seconds, frame.at(at)));
    };
    if (open == potView)
        return;  // the seed and the can stay where they were let go
    if (open == grassView) {
        home(grassTools[grassSubStep], kGrassToolHome[grassSubStep], 0.3f);
        if (grassSubStep == 2)
            seedFall->stopSystem();
        if (grassSubStep == 3)
            home(mudCollector, kCollectorHome, 0.3f);
        return;
    }
    if (open == fountainView) {
        home(fountainTools[fountainSubStep], kFountainToolHome[fountainSubStep], 0.5f);
        return;
    }
    if (open == mudView) {
        home(mudTool, kMudToolHome, 0.4f);
        return;
    }
    if (open == fenceView) {
        home(fenceTools[fenceSubStep], kFenceToolHome[fenceSubStep], 0.5f);
        return;
    }
    if (step == 1)
        binWaste(frame.targetMarker->getPosition());
    else if (step == 8)
        home(broom, kBroomHome, 0.5f);
    // Step 7: the shovel stays where it was let go.
}

void GardenCleaning::binWaste(Vec2 marker)
{
    pf::Sprite* item = waste[pickedWaste - 1];
    // Waste counts only in a bin that has come: not where the bins are still on their way.
    const bool binsIn = bins[0]->getPosition() == frame.at(kBinStop) && Core::isIdle(bins[0]);
    if (!binsIn || !Core::meets(item, frame.targetMarker) || item->getOpacity() != kit::kLive) {
        const Vec2 at = frame.at(kWasteHome[pickedWaste - 1]) + (pickedWaste == 5 ? kWaste5Shift : Vec2{});
        item->runAction(pf::Sequence::create(pf::DelayTime::create(0.1), pf::MoveTo::create(0.5, at),
                                             pf::CallFunc::create([this] { arrowsOverWaste(); })));
        return;
    }
    hint->HideArrowHint();
    item->runAction(pf::Spawn::create(pf::FadeTo::create(0.5, kit::kFinished),
                                      pf::JumpTo::create(0.5, marker - Vec2(0, 90), 100.0f, 1), pf::ScaleTo::create(0.5, 0.0f)));
    if (++binnedCount < kWaste)
        return;
    hint->HideAllMultiArrowHint();
    for (pf::Sprite* bin : bins)
        bin->runAction(pf::Sequence::create(pf::DelayTime::create(1.0), pf::MoveTo::create(0.5, frame.at(kBinStop) + kBinsGone)));
    binnedCount = 0;
    step = 2;
    frame.driverAfter(0.7f);
}
