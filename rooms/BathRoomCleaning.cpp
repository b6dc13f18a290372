/*
 * Runs a step-by-step cleaning game: `step` walks through ten room steps, and the first three open
 * popup views with sub-step counters of their own. ShowNextTool() asks which view is open and
 * prepares its current step; touches are sent by the same question to that view's handlers, and
 * the drag handlers call a worker that changes sprite opacities. Progress lives in those opacities
 * and a few counters. When a worker finds its step finished, it clears the drag, moves the counter
 * on and books ShowNextTool() again after a delay, directly or from an action's callback.
 */
#include "rooms/BathRoomCleaning.h"

#include <cstdint>
#include <iterator>
#include <string>
#include <vector>

#include "game/Navigation.h"
#include "kit/ActivityKit.h"
#include "kit/Hint.h"
#include "kit/HitAreas.h"
#include "kit/Particle.h"
#include "kit/Picks.h"
#include "kit/setting_penal.h"
#include "platform/Actions.h"
#include "platform/Audio.h"
#include "platform/Layer.h"
#include "platform/Sprite.h"

namespace {

using pf::Vec2;
using Core = kit::StepListCore;
using Frame = kit::ToolSequence;

constexpr int kChore = 4;  // WhichMotherChroesLevel
// Far outside the screen, so the hit point starts out overlapping nothing: hitMeets() can succeed
// only after a drag has placed the point at a tool's working end.
constexpr Vec2 kParked{1.2345679e10f, 1.2345679e10f};
constexpr float kOffStage = 1000.0f;
constexpr float kRubReset = 0.28f;  // every rub sound of the scene
constexpr float kFirstTool = 0.2f;

// The views, in the scene's test order.
constexpr int kMirror = 0;
constexpr int kSink = 1;
constexpr int kToilet = 2;

// --- the room

constexpr Vec2 kMirrorAt{802, 650};
constexpr Vec2 kSinkWallAt{813, 335};
constexpr Vec2 kSinkAt{809, 462};
constexpr Vec2 kSeatAt{1249, 348};
constexpr Vec2 kSeatDirtAt{1244, 303};
constexpr Vec2 kBathtubAt{312, 378};

// Bottles and bath objects go from the floor to ghost slots on the shelves.
struct ItemSet {
    // The three arrays run in parallel: item i starts at homes[i] and belongs in slots[i], where a
    // transparent copy of pictures[i] waits. In pickedItem and the arrow numbers the same item is
    // i + 1, so that 0 can mean nothing is held.
    const char* pictures[BathRoomCleaning::kItems];
    Vec2 homes[BathRoomCleaning::kItems];
    Vec2 slots[BathRoomCleaning::kItems];
};
constexpr ItemSet kBottleSet{{"BRC_Showcase_Btl_1.png", "BRC_Showcase_Btl_2.png", "BRC_Showcase_Btl_3.png"},
                             {{1012, 137}, {591, 182}, {996, 273}},
                             {{186, 623}, {263, 618}, {342, 620}}};
constexpr ItemSet kObjectSet{{"BRC_Soap.png", "BRC_Sponge.png", "BRC_Shower.png"},
                             {{261, 177}, {682, 302}, {48, 238}},
                             {{182, 513}, {419, 515}, {96, 497}}};
constexpr float kItemHitScale = 0.3f;
constexpr float kItemHome = 0.5f;
constexpr float kArrangedNext = 0.5f;

constexpr Vec2 kPaperHomes[BathRoomCleaning::kItems] = {{1129, 280}, {1181, 202}, {1099, 133}};
constexpr Vec2 kBinHome{994, 220};
constexpr Vec2 kBinOpening{1000, 310};  // the drop marker during the papers
constexpr Vec2 kDropMarkerStart{1252, 121};
constexpr float kPaperSink = 70.0f;  // a binned paper lands this far below the opening
constexpr const char* kPapersLine = "Throw Toilet paper in dustbin";

constexpr Vec2 kTubFoamAt[BathRoomCleaning::kTubPatches] = {
    {151, 357}, {253, 345}, {142, 314}, {254, 292}, {255, 376}, {374, 368}, {486, 359}, {375, 313}, {486, 301}, {387, 280},
};
constexpr Vec2 kFloorDirtAt[BathRoomCleaning::kFloorSpots] = {
    {167, 161}, {438, 214}, {837, 162}, {1164, 158}, {612, 193}, {795, 213},
};
constexpr Vec2 kWallDirtAt[BathRoomCleaning::kWallSpots] = {
    {360, 678}, {938, 624}, {998, 673}, {1147, 505}, {79, 360}, {1295, 469}, {476, 473},
};
constexpr Vec2 kTubBurst{332, 328};

// The tools of steps 7 to 10. A hit scale of 0 means the tool's own box does the work.
struct RoomTool {
    const char* picture;
    Vec2 home;
    // Design-space distance from the finger to the part of the tool that works. For the third row,
    // {0, -240} puts the hit point 240 below the touch, so a touch at y 600 cleans at y 360.
    Vec2 hitOffset;
    float hitScale;
    const char* sound;  // nullptr: the tool is silent
};
constexpr int kFirstToolStep = 7;
// Row t serves step t + 7, so step 9 uses row 2. The same index picks the sprite in roomTools, so
// a row can't be moved without changing its step in movedRoom() and roomToolDone().
constexpr RoomTool kRoomTools[] = {
    {"BRC_MirrorDirtSprayBottle1.png", {1230, 211}, {-140, 80}, 0.4f, "Mirror Cleaning Spray.mp3"},
    {"BRC_BathTub_BrushFinal.png", {1230, 211}, {0, 0}, 0.0f, "tool3_brush.mp3"},
    {"BRC_FloorClean.png", {1235, 397}, {0, -240}, 0.4f, "mop.mp3"},
    {"BRC_WallCleaner.png", {1234, 210}, {0, 0}, 0.3f, nullptr},
};
constexpr Vec2 kRoomSprayMistAt{-95, 162};
constexpr float kRoomToolHome = 0.4f;
constexpr float kRoomToolNext = 0.6f;

// --- the mirror view

constexpr Vec2 kMirrorCentre{708, 417};
constexpr Vec2 kPieceAt{706, 402};
constexpr Vec2 kBoardAt{705, 416};
constexpr Vec2 kCutPath[] = {{1013, 578}, {1013, 105}, {590, 87}, {592, 570}};
constexpr Vec2 kCutMark{915, 648};
constexpr Vec2 kGluePlace{686, 400};
constexpr Vec2 kMirrorBurst{705, 415};
constexpr Vec2 kGlueSpotAt[BathRoomCleaning::kGlueSpots] = {{795, 505}, {789, 288}, {588, 524}, {592, 283}};
constexpr Vec2 kGlueProbeAt[BathRoomCleaning::kGlueSpots] = {{811, 562}, {816, 301}, {589, 518}, {578, 307}};
constexpr Vec2 kMirrorDropAt[BathRoomCleaning::kMirrorDrops] = {
    {585, 590}, {737, 571}, {860, 530}, {560, 454}, {655, 401}, {816, 383}, {548, 304}, {660, 252}, {797, 247}, {886, 209},
};

struct ViewTool {
    const char* picture;
    Vec2 home;
    float rotation = 0.0f;
    const char* mist = nullptr;  // a child sprite in the tool's own space
    Vec2 mistAt{};
};
constexpr ViewTool kMirrorToolSet[BathRoomCleaning::kMirrorTools] = {
    {"BRC_PopMirror_Spraybtl_1.png", {1160, 343}, 0.0f, "BRC_PopMirror_Spray.png", {-87, 255}},
    {"BRC_PopMirror_Napkin.png", {1158, 304}},
    {"BRC_PopMirror_Cutter.png", {1163, 235}, 200.0f},
    {"BRC_MirrorDirtSprayBottle1.png", {1160, 343}, 0.0f, "BRC_PopMirror_Spray.png", {-100, 169}},
    {"BRC_PopMirror_Napkin.png", {1168, 285}},
    {"BRC_PopMirrorGlueTube.png", {1175, 389}},
    {"BRC_PopMirror_Clean.png", {1251, 428}},
};
// Eight of the ten drops are enough to finish the wetting; sprayMirror() then sets them all to
// full opacity, so the last two don't have to be found.
constexpr int kMirrorDropsNeeded = 8;
// Seconds for each point of kCutPath: four points take 8 seconds. The waits of 9, 11.5 and 12
// seconds in cutMirror() have to fit this, so a change to the path or to this value means changing
// them too.
constexpr float kCutLeg = 2.0f;

// --- the sink view

constexpr Vec2 kSinkBurst{716, 476};
constexpr Vec2 kCleanSinkAt{714, 421};
constexpr Vec2 kPuddleAt[BathRoomCleaning::kPuddles] = {{720, 539}, {442, 494}, {717, 456}, {1038, 509}};
constexpr Vec2 kPourProbeAt[BathRoomCleaning::kPuddles] = {{720, 559}, {384, 526}, {731, 447}, {1066, 529}};
constexpr Vec2 kPourPointAt[BathRoomCleaning::kPuddles] = {{916, 538}, {535, 485}, {854, 419}, {1185, 494}};
constexpr Vec2 kSinkToolHomes[BathRoomCleaning::kSinkTools] = {
    {1207, 288}, {1222, 287}, {1199, 305}, {1207, 313}, {1220, 311}, {1200, 339},
};
constexpr Vec2 kSinkSprayMistAt{-87, 255};
constexpr Vec2 kSinkDropAt[BathRoomCleaning::kSinkDrops] = {
    {896, 575}, {823, 570}, {745, 566}, {674, 571}, {567, 571}, {558, 516}, {627, 525}, {702, 517},
    {784, 522}, {850, 518}, {903, 518}, {579, 462}, {643, 458}, {719, 449}, {805, 446}, {878, 457},
    {974, 525}, {1034, 524}, {1112, 518}, {1181, 512}, {969, 439}, {1044, 428}, {1143, 425}, {889, 399},
    {983, 373}, {1096, 365}, {1188, 334}, {805, 364}, {603, 387}, {553, 411}, {506, 458}, {444, 493},
    {371, 498}, {292, 495}, {330, 434}, {416, 423}, {478, 404}, {545, 348}, {622, 315}, {457, 331},
};
constexpr Vec2 kSinkFoamAt[BathRoomCleaning::kFoamSpots] = {
    {325, 516}, {485, 517}, {568, 586}, {684, 583}, {746, 650}, {874, 606}, {795, 539},
    {669, 486}, {1012, 585}, {1183, 551}, {982, 470}, {1159, 436}, {849, 377}, {1072, 346},
    {565, 368}, {396, 413}, {729, 339}, {716, 219}, {733, 281}, {722, 400},
};
constexpr int kSinkDropsNeeded = 30;
constexpr Vec2 kSideArrows[] = {{371, 600}, {1114, 600}};

// --- the toilet view

constexpr Vec2 kFlushAt{919, 629};
constexpr Vec2 kToiletBurst{682, 426};
constexpr Vec2 kBowlBurst{666, 342};
constexpr Vec2 kLidBurst{683, 345};
constexpr Vec2 kGelBlobAt[BathRoomCleaning::kGelBlobs] = {
    {692, 426}, {607, 379}, {734, 353}, {661, 270}, {714, 195},
    {683, 631}, {622, 547}, {736, 523}, {608, 411}, {771, 409},
};
// Where the bottle stands while it pours blob g. Blob 0 lies at {692, 426} and its bottle goes to
// {540, 415}, about 150 to the left, which goes with the 160 that movedToilet() adds to the
// finger's x to find the bottle's working end.
constexpr Vec2 kGelPourAt[BathRoomCleaning::kGelBlobs] = {
    {540, 415}, {454, 368}, {593, 340}, {520, 255}, {574, 177},
    {542, 618}, {473, 529}, {588, 507}, {462, 396}, {628, 392},
};
// Splits the blobs by pouring: 0 to 4 belong to sub-steps 1 and 2 on the closed toilet, 5 to 9 to
// sub-steps 4 and 5 on the open one.
constexpr int kBlobsPerGel = 5;
struct ToiletTool {
    const char* picture;
    Vec2 home;
    bool fromLeft;
};
constexpr ToiletTool kToiletToolSet[BathRoomCleaning::kToiletTools] = {
    {"BRC_Toilet_Cleaner_Btl1.png", {263, 256}, true},  {"BRC_PopToilet_Brush.png", {1050, 246}, false},
    {"BRC_PopToilet_Sponge.png", {1018, 233}, false},   {"BRC_Toilet_Cleaner_Btl1.png", {264, 257}, true},
    {"BRC_PopToilet_Brush.png", {1059, 245}, false},    {"BRC_PopToilet_Sponge.png", {1018, 233}, false},
    {"BRC_PopToilet_Scrubber.png", {1040, 238}, false},
};
// One past the seven tools: this sub-step has a button instead, so showToiletStep() and
// beganToilet() test for it before their range checks.
constexpr int kFlushStep = 8;

// How a view opens on its tap.
constexpr kit::PopupMotion kOpening{.seconds = 0.5f, .delay = 0.3f};

} // namespace

pf::Scene* BathRoomCleaning::createScene() { return kit::createScene<BathRoomCleaning>(); }

BathRoomCleaning* BathRoomCleaning::create() { return kit::create<BathRoomCleaning>(); }

// Makes a sprite at a design-space point, which at() converts, and adds it to `parent`. It scales
// by the member `scale`, so that has to be set before the first call. The returned pointer is for
// the steps that move or fade the sprite later.
pf::Sprite* BathRoomCleaning::add(pf::Node* parent, const char* picture, Vec2 point, int z)
{
    pf::Sprite* sprite = pf::Sprite::create(picture);
    sprite->setScale(scale);
    sprite->setPosition(at(point));
    parent->addChild(sprite, z);
    return sprite;
}

// Takes a converted point in spite of the parameter's name: callers pass sprite positions or
// points that went through at(). The delay lets a burst be booked ahead, as cutMirror() does with
// 11.5 seconds.
void BathRoomCleaning::burst(Vec2 designPoint, float delay) { particle->showParticle(designPoint, false, delay); }

// Tests the small hidden hit point, not the tool's whole picture, so a tool works just with its
// tip. Workers that want the tool's full box call Core::meets() with the tool itself.
bool BathRoomCleaning::hitMeets(const pf::Node* target) const { return Core::meets(hitPoint, target); }

// The order matters. The design factors come first because add() scales by them, then the kit
// layers, whose hint is passed to the frame, then the room and the three views, because setup()
// and addView() take their sprites and layers. The first tool is booked when its sprites and lines
// exist.
bool BathRoomCleaning::init()
{
    if (!pf::Layer::init())
        return false;
    design = kit::beginScreen(this, {.screenName = "BathRoomCleaning"});
    scaleX = design.scaleX;
    scaleY = design.scaleY;
    scale = design.scale;
    WhichMotherChroesLevel = kChore;
    step = 1;
    kit::addKitLayers(this, panel, particle, hint);

    buildRoom();
    buildMirrorView();
    buildSinkView();
    buildToiletView();

    // The frame gets the address of `step`, and later of each sub-step, so it can read the same
    // counters that the workers change. `background` is its busy node; the bare DelayTime actions
    // run on that sprite elsewhere in the scene change nothing visible themselves.
    frame.setup({.scene = this, .hint = hint, .speaker = hitPoint, .busy = background, .step = &step,
                 .driver = [this] { ShowNextTool(); }, .scaleX = scaleX, .scaleY = scaleY});
    frame.setMainLines({{1, "Tap on Mirror"},
                        {2, "Tap on Sink"},
                        {3, "Tap on ToiletSeat"},
                        {4, "Arrange the Bottles"},
                        {5, "Arrange the Bathroom objects"},
                        {6, kPapersLine},
                        {7, "Clean the BathTub"},
                        {8, "Clean the FloorDirt"},
                        {9, "Clean The Water Dirt"},
                        {10, "Clean the Floor Dirt"}});
    // No index is passed, so the order of the three addView() calls gives a view its number: it
    // has to match kMirror, kSink and kToilet, by which the driver and the touch handlers branch.
    // Sub-step 7 of the mirror has no line here, and showMirrorStep() books no voice for it.
    frame.addView(mirrorView, &mirrorStep,
                  {{1, "Wet the Mirror"},
                   {2, "Wipe the water drops"},
                   {3, "Cut The Mirror"},
                   {4, "Wet the MirrorBoard"},
                   {5, "Wipe the water drops"},
                   {6, "Apply the glue"}},
                  scale);
    frame.addView(sinkView, &sinkStep,
                  {{1, "Apply Sink cleaner"},
                   {2, "Spread Sink cleaner in sink"},
                   {3, "Spread Sink cleaner in wall"},
                   {4, "Apply Water on sink and wall"},
                   {5, "Wash the sink and wall"},
                   {6, "Clean the wall"}},
                  scale);
    frame.addView(toiletView, &toiletStep,
                  {{1, "Apply Toilet Cleaner"},
                   {2, "Spread the Toilet Cleaner"},
                   {3, "Clean the toilet liquid"},
                   {4, "Apply Toilet Cleaner"},
                   {5, "Spread the Toilet Cleaner"},
                   {6, "Brush Toilet Cleaner"},
                   {7, "Clean Toilet Cleaner"},
                   {8, "Flush The Toilet"}},
                  scale);

    frame.showNextToolAfter(kFirstTool);
    kit::listenForTouches(this);
    return true;
}

// Adds the room's sprites from back to front, with explicit z values where something has to pass
// between others. Things that appear later are made here too, at opacity 0 or 1000 to the side, so
// later steps move or reveal them instead of creating them.
void BathRoomCleaning::buildRoom()
{
    background = kit::placeSprite(this, "BRC_Bg.png", {683, 384}, 0, design);
    roomMirror = add(this, "BRC_MirrorWithDirt.png", kMirrorAt);
    sinkWall = add(this, "BRC_SinkWall.png", kSinkWallAt);
    roomSink = add(this, "BRC_SinkWithDIrt.png", kSinkAt);
    toiletSeat = add(this, "BRC_ToiletSheet.png", kSeatAt);
    seatDirt = add(this, "BRC_ToiletSheet_Dirt.png", kSeatDirtAt);
    add(this, "BRC_Carpet.png", {792, 214});
    add(this, "BRC_RedTowel.png", {495, 610});
    bathtub = add(this, "BRC_BathTub.png", kBathtubAt);
    tubDirt = add(this, "BRC_BathTubDirt.png", {311, 314});
    tubMud = add(this, "BRC_BathMudDirt.png", {315, 302});
    oldFoam = add(this, "BRC_BathTub_Foam2.png", {332, 329});

    for (int i = 0; i < kItems; ++i) {
        bottles[i] = add(this, kBottleSet.pictures[i], kBottleSet.homes[i]);
        bottleSlots[i] = add(this, kBottleSet.pictures[i], kBottleSet.slots[i]);
        // The copy stays invisible until its item is picked up. An opacity of 150 then marks the
        // slot as the live target, and endedRoom() accepts a drop just at that value.
        bottleSlots[i]->setOpacity(0);
        bathObjects[i] = add(this, kObjectSet.pictures[i], kObjectSet.homes[i]);
        objectSlots[i] = add(this, kObjectSet.pictures[i], kObjectSet.slots[i]);
        objectSlots[i]->setOpacity(0);
        // z 6 lies between the bin's back at 5 and its front at 7, so a paper that drops in passes
        // behind the front and before the back.
        papers[i] = add(this, "BRC_Paper.png", kPaperHomes[i], 6);
    }
    const Vec2 binStart = kBinHome + Vec2(kOffStage, 0);
    binBack = add(this, "BRC_Dustbin_1.png", binStart, 5);
    binFront = add(this, "BRC_Dustbin_2.png", binStart, 7);
    for (int i = 0; i < kTubPatches; ++i) {
        tubFoam[i] = add(this, "BRC_BathTub_Foam1.png", kTubFoamAt[i]);
        tubFoam[i]->setOpacity(0);
    }
    for (int i = 0; i < kFloorSpots; ++i)
        floorDirt[i] = add(this, kit::numbered("BRC_FloorDirt_", static_cast<std::size_t>(i + 1)).c_str(),
                           kFloorDirtAt[i], i == kFloorSpots - 1 ? 5 : 0);
    for (int i = 0; i < kWallSpots; ++i)
        wallDirt[i] = add(this, kit::numbered("BRC_WallDirt", static_cast<std::size_t>(i + 1)).c_str(), kWallDirtAt[i]);

    for (std::size_t i = 0; i < roomTools.size(); ++i)
        roomTools[i] = add(this, kRoomTools[i].picture, kRoomTools[i].home + Vec2(kOffStage, 0), 10);
    pf::Sprite* mist = pf::Sprite::create("BRC_PopMirror_Spray.png");
    mist->setPosition(kRoomSprayMistAt);
    roomTools[0]->addChild(mist);

    hitPoint = kit::placeSprite(this, "DummyDot.png", kParked, -1, design);
    hitPoint->setVisible(false);
    // One hidden target, reused in turn: mirror sub-step 3 puts it on the cutting mark, sub-step 7
    // on the place for the new mirror, and room step 6 at the bin's opening. Each of those steps
    // has to set the position before anything can be dropped on it.
    dropMarker = add(this, "DummyDot.png", kDropMarkerStart, 100);
    dropMarker->setScale(0.5f * scale);
    dropMarker->setVisible(false);
    kit::declareHitArea(dropMarker, "drop");
}

// Builds the view as a layer at scale 0, so it exists but has no size until openPopup() grows it.
// The board and its dirt go in before the broken piece, which lies over them until cutMirror()
// slides it away.
void BathRoomCleaning::buildMirrorView()
{
    mirrorView = pf::Layer::create();
    mirrorView->setScale(0.0f);
    addChild(mirrorView, 10);
    add(mirrorView, "BRC_PopMirror_Bg.png", {683, 384});
    add(mirrorView, "BRC_PopMirror_Board.png", kBoardAt);
    boardDirt = add(mirrorView, "BRC_PopMirrorDirt.png", kBoardAt);
    mirrorPiece = add(mirrorView, "BRC_PopMirror_Broken.png", kPieceAt);
    for (int i = 0; i < kGlueSpots; ++i) {
        glueSpots[i] = add(mirrorView, kit::numbered("BRC_PopMirrorGlue_", static_cast<std::size_t>(i + 1)).c_str(),
                           kGlueSpotAt[i]);
        glueSpots[i]->setOpacity(0);
    }
    for (int i = 0; i < kGlueSpots; ++i) {
        glueProbes[i] = add(mirrorView, "dot.png", kGlueProbeAt[i]);
        glueProbes[i]->setScale(0.4f * scale);
        glueProbes[i]->setVisible(false);
        kit::declareHitArea(glueProbes[i], "glue");
    }
    for (int i = 0; i < kMirrorDrops; ++i) {
        mirrorDrops[i] = add(mirrorView, "BRC_PopMirror_Drop.png", kMirrorDropAt[i]);
        mirrorDrops[i]->setOpacity(0);
    }
    for (int i = 0; i < kMirrorTools; ++i) {
        const ViewTool& t = kMirrorToolSet[i];
        mirrorTools[i] = add(mirrorView, t.picture, t.home + Vec2(kOffStage, 0));
        mirrorTools[i]->setRotation(t.rotation);
        if (t.mist) {
            pf::Sprite* mist = pf::Sprite::create(t.mist);
            mist->setPosition(t.mistAt);
            mirrorTools[i]->addChild(mist);
        }
    }
}

// Same scheme as the mirror view. The liquids, drops and foam start at opacity 0 because the
// workers keep their progress there: while something is being brought on, a value of 255 means
// it's finished and gets skipped.
void BathRoomCleaning::buildSinkView()
{
    sinkView = pf::Layer::create();
    sinkView->setScale(0.0f);
    addChild(sinkView, 10);
    add(sinkView, "BRC_PopSinkBg.png", {683, 384});
    blackDirt = add(sinkView, "BRC_PopSink_BlackDirt.png", {723, 370});
    wallLiquid = add(sinkView, "BRC_PopSink_GreenLiquid_part_5.png", {691, 445});
    wallLiquid->setOpacity(0);
    cleanSink = add(sinkView, "BRC_PopSinkClean.png", kCleanSinkAt, 1);
    sinkDirt = add(sinkView, "BRC_PopSinkDirt.png", kCleanSinkAt, 1);
    spreadCleaner = add(sinkView, "BRC_PopSink_CleanerLiquid.png", {712, 393}, 1);
    spreadCleaner->setOpacity(0);
    // The second and fourth puddles (i = 1 and 3) take z 0 and so lie behind the sink pictures at
    // z 1; the first and third share z 1 with the sink and are added after it.
    for (int i = 0; i < kPuddles; ++i) {
        puddles[i] = add(sinkView, kit::numbered("BRC_PopSink_GreenLiquid_part_", static_cast<std::size_t>(i + 1)).c_str(),
                         kPuddleAt[i], i % 2 == 1 ? 0 : 1);
        puddles[i]->setOpacity(0);
    }
    for (int i = 0; i < kSinkDrops; ++i) {
        sinkDrops[i] = add(sinkView, "BRC_PopSink_WaterDrop.png", kSinkDropAt[i], 1);
        sinkDrops[i]->setOpacity(0);
    }
    for (int i = 0; i < kFoamSpots; ++i) {
        sinkFoam[i] = add(sinkView, "BRC_PopSinkFoam.png", kSinkFoamAt[i], 1);
        sinkFoam[i]->setOpacity(0);
    }
    for (int i = 0; i < kPuddles; ++i) {
        pourProbes[i] = add(sinkView, "dot.png", kPourProbeAt[i], 5);
        pourProbes[i]->setScale(0.7f * scale);
        pourProbes[i]->setVisible(false);
        kit::declareHitArea(pourProbes[i], "pour");
    }
    for (int i = 0; i < kSinkTools; ++i)
        sinkTools[i] = add(sinkView, kit::numbered("BRC_PopSink_Tool", static_cast<std::size_t>(i + 1)).c_str(),
                           kSinkToolHomes[i] + Vec2(kOffStage, 0), 7);
    pf::Sprite* mist = pf::Sprite::create("BRC_PopMirror_Spray.png");
    mist->setPosition(kSinkSprayMistAt);
    sinkTools[3]->addChild(mist);
}

// Holds the closed and the open toilet at once. The open one is hidden until ShowOpenToilet()
// swaps it in for the lid and the seat, between sub-steps 3 and 4.
void BathRoomCleaning::buildToiletView()
{
    toiletView = pf::Layer::create();
    toiletView->setScale(0.0f);
    addChild(toiletView, 10);
    add(toiletView, "BRC_PopToilet_BG.png", {683, 384});
    flushButton = add(toiletView, "BRC_ToiletFlush.png", kFlushAt);
    popSeat = add(toiletView, "BRC_PopToilet_Sheet.png", {681, 308});
    popSeatDirt = add(toiletView, "BRC_PopToilet_SheetDirt.png", {679, 306});
    bowlLiquid = add(toiletView, "BRC_Greenliquid_inBowl.png", {684, 284});
    bowlLiquid->setOpacity(0);
    lid = add(toiletView, "BRC_ToiletCover.png", {683, 401});
    lidLiquid = add(toiletView, "BRC_PopToilet_COverLiquid.png", {683, 401});
    lidLiquid->setOpacity(0);
    lidDirt = add(toiletView, "BRC_PopToilet_COverDirt.png", {683, 401});
    seatGreenLiquid = add(toiletView, "BRC_PopToilet_SheetGreenLiquid.png", {678, 238});
    for (int i = 0; i < kBlobsPerGel; ++i) {
        gelBlobs[i] = add(toiletView, "BRC_Toilet_Cleaner_Gel.png", kGelBlobAt[i]);
        gelBlobs[i]->setOpacity(0);
    }
    openToilet = add(toiletView, "BRC_ToiletOpen.png", {681, 422});
    openToilet->setVisible(false);
    openSeatDirt = add(toiletView, "BRC_PopToilet_DirtonSeat.png", {679, 419});
    openSeatDirt->setOpacity(0);
    // The second five blobs are made after the open toilet, which keeps the add order: first
    // blobs, open toilet with its dirt, second blobs. Making all ten in one loop would put the
    // second five beneath the open toilet.
    for (int i = kBlobsPerGel; i < kGelBlobs; ++i) {
        gelBlobs[i] = add(toiletView, "BRC_Toilet_Cleaner_Gel.png", kGelBlobAt[i]);
        gelBlobs[i]->setOpacity(0);
    }
    waterSpread = add(toiletView, "BRC_PopToilet_OpenWaterspread.png", {680, 436});
    waterSpread->setOpacity(0);
    bowlCleaner = add(toiletView, "BRC_Toilet_Cleaner_inBowl.png", {680, 436});
    bowlCleaner->setOpacity(0);
    for (int i = 0; i < kToiletTools; ++i) {
        const ToiletTool& t = kToiletToolSet[i];
        toiletTools[i] = add(toiletView, t.picture, t.home + Vec2(t.fromLeft ? -kOffStage : kOffStage, 0));
    }
}

// --- the driver and the voice

void BathRoomCleaning::ShowNextTool(float)
{
    // The frame's driver: a booked next tool ends up here, and by then the counter has to name the
    // new step. With no view open the default branch runs, so the room's `step` decides again.
    switch (frame.openView()) {
    case kMirror: showMirrorStep(); return;
    case kSink: showSinkStep(); return;
    case kToilet: showToiletStep(); return;
    default: showRoomStep(); return;
    }
}

void BathRoomCleaning::playVocal(float) { frame.playVocal(); }

void BathRoomCleaning::resetSnd(float) { frame.resetSnd(); }

void BathRoomCleaning::onKeyReleased(int keyCode, pf::Event*) { frame.onBackKey(keyCode); }

void BathRoomCleaning::showRoomStep()
{
    switch (step) {
    case 1: case 2: case 3: {
        const pf::Sprite* target = step == 1 ? roomMirror : step == 2 ? roomSink : toiletSeat;
        frame.arrowAt(0.2f, target->getPosition());
        frame.playVocalAfter(0.3f);
        return;
    }
    case 4: case 5: {
        const auto& items = step == 4 ? bottles : bathObjects;
        frame.hideAllArrows();
        for (int i = 0; i < kItems; ++i)
            hint->ShowMultiArrowHint(i + 1, items[i]->getPosition());
        frame.playVocalAfter(0.1f);
        return;
    }
    case 6: {
        dropMarker->setPosition(at(kBinOpening));
        for (pf::Sprite* part : {binBack, binFront})
            part->runAction(pf::Sequence::create(pf::DelayTime::create(0.2f), pf::MoveTo::create(0.5f, at(kBinHome))));
        frame.hideAllArrows();
        frame.sayAfter(0.5f, kPapersLine);
        for (int i = 0; i < kItems; ++i)
            hint->ShowMultiArrowHint(i + 1, at(kPaperHomes[i]));
        return;
    }
    case 7: case 8: case 9: case 10: {
        const int t = step - kFirstToolStep;
        const Vec2 home = at(kRoomTools[t].home);
        // The lambda runs after this function has returned, so it copies `home`; a reference would
        // point at a dead local.
        frame.slideIn(roomTools[t], home, 0.1f, 0.5f, [this, home] { frame.arrowAt(0.2f, home); });
        frame.playVocalAfter(0.3f);
        return;
    }
    default: return;
    }
}

void BathRoomCleaning::showMirrorStep()
{
    const int s = mirrorStep;
    if (s < 1 || s > kMirrorTools)
        return;
    if (s == 3)
        dropMarker->setPosition(at(kCutMark));
    if (s == 4 || s == 5)
        mirrorDropCount = 0;
    if (s == 7) {
        mirrorPiece->setTexture("BRC_PopMirror_Clean.png");
        dropMarker->setPosition(at(kGluePlace));
    }
    const Vec2 home = at(kMirrorToolSet[s - 1].home);
    frame.slideIn(mirrorTools[s - 1], home, 0.1f, 0.5f, [this, home] { frame.arrowAt(0.2f, home); });
    if (s < 7)  // the new mirror has no line of its own
        frame.playVocalAfter(0.2f);
}

void BathRoomCleaning::showSinkStep()
{
    const int s = sinkStep;
    if (s < 1 || s > kSinkTools)
        return;
    const Vec2 home = at(kSinkToolHomes[s - 1]);
    frame.slideIn(sinkTools[s - 1], home, 0.0f, 0.5f, [this, home] { frame.arrowAt(0.1f, home); });
    frame.playVocalAfter(0.2f);
}

void BathRoomCleaning::showToiletStep()
{
    const int s = toiletStep;
    if (s == kFlushStep) {
        frame.arrowAt(0.5f, flushButton->getPosition());
        frame.playVocalAfter(0.5f);
        return;
    }
    if (s < 1 || s > kToiletTools)
        return;
    const Vec2 home = at(kToiletToolSet[s - 1].home);
    frame.slideIn(toiletTools[s - 1], home, 0.1f, 0.5f, [this, home] { frame.arrowAt(0.1f, home); });
    frame.playVocalAfter(0.3f);
}

// Swaps the closed toilet for the open one, 0.6 seconds after the sponge has finished. Because the
// call is delayed, it first checks that the view is still open. The zero in gelCount lets the
// second gel count its five blobs afresh.
void BathRoomCleaning::ShowOpenToilet(float)
{
    if (!Frame::isOpenAt(toiletView, scale))
        return;
    gelCount = 0;
    lid->setVisible(false);
    popSeat->setVisible(false);
    openToilet->setVisible(true);
    openSeatDirt->setOpacity(255);
}

// --- touches

void BathRoomCleaning::onTouchesBegan(const pf::Touches& touches, pf::Event*)
{
    if (!frame.acceptBegan())
        return;
    const Vec2 p = kit::touchPoint(this, touches);
    switch (frame.openView()) {
    case kMirror: beganMirror(p); return;
    case kSink: beganSink(p); return;
    case kToilet: beganToilet(p); return;
    default: beganRoom(p); return;
    }
}

void BathRoomCleaning::onTouchesMoved(const pf::Touches& touches, pf::Event*)
{
    // Workers end or pause a drag by clearing frame.dragging. From then on moves are dropped here,
    // though the finger may still be down, until the drag is taken up again.
    if (!frame.acceptMoved() || !frame.dragging)
        return;
    const Vec2 p = kit::touchPoint(this, touches);
    switch (frame.openView()) {
    case kMirror: movedMirror(p); return;
    case kSink: movedSink(p); return;
    case kToilet: movedToilet(p); return;
    default: movedRoom(p); return;
    }
}

void BathRoomCleaning::onTouchesEnded(const pf::Touches&, pf::Event*)
{
    // A finished step has already cleared the drag, so its release stops here and the tool isn't
    // sent home while it's sliding out.
    if (!frame.acceptEnded() || !frame.dragging)
        return;
    switch (frame.openView()) {
    case kMirror:
        if (mirrorStep >= 1 && mirrorStep <= kMirrorTools) {
            frame.hideAllArrows();
            frame.sendHome(mirrorTools[mirrorStep - 1], at(kMirrorToolSet[mirrorStep - 1].home), 0.5f, 0.2f);
        }
        break;
    case kSink:
        if (sinkStep >= 1 && sinkStep <= kSinkTools) {
            frame.hideAllArrows();
            frame.sendHome(sinkTools[sinkStep - 1], at(kSinkToolHomes[sinkStep - 1]), 0.5f, 0.2f);
        }
        break;
    case kToilet:
        if (toiletStep >= 1 && toiletStep <= kToiletTools)
            frame.sendHome(toiletTools[toiletStep - 1], at(kToiletToolSet[toiletStep - 1].home), 0.5f);
        break;
    default:
        endedRoom();
        break;
    }
    frame.dragging = false;
}

// --- the room

void BathRoomCleaning::openView(pf::Sprite* target, pf::Layer* view, int* subStep)
{
    // `subStep` becomes 1 only in the popup's callback, and ShowNextTool() follows right after, so
    // the first tool finds both the view and its counter ready. If openPopup() refuses, nothing
    // else happens: there's no tap sound and the arrow stays.
    kit::PopupMotion motion = kOpening;
    motion.scale = scale;
    if (!frame.openPopup(view, motion, [this, subStep] {
            *subStep = 1;
            ShowNextTool();
        }))
        return;
    // 250 instead of 255 is the same mark that flush() leaves on its button to refuse a second
    // tap; the eye hardly sees the difference.
    if (target == roomMirror)
        roomMirror->setOpacity(250);
    setting_penal::TapSound();
    hint->HideArrowHint();
}

// Starts what the current room step allows: a tap opens a view, otherwise an item or a tool is
// picked up. `pickedItem` counts from 1 and is below 1 when nothing was hit, which has to be
// tested before it's used as an index.
void BathRoomCleaning::beganRoom(Vec2 p)
{
    switch (step) {
    case 1:
        if (kit::isLiveHit(roomMirror, p))
            openView(roomMirror, mirrorView, &mirrorStep);
        return;
    case 2:
        if (kit::isLiveHit(roomSink, p))
            openView(roomSink, sinkView, &sinkStep);
        return;
    case 3:
        if (kit::isLiveHit(toiletSeat, p))
            openView(toiletSeat, toiletView, &toiletStep);
        return;
    case 4: case 5: {
        const auto& items = step == 4 ? bottles : bathObjects;
        const auto& slots = step == 4 ? bottleSlots : objectSlots;
        // Of overlapping items the later one in the order is taken.
        pickedItem = kit::lastHit(items, p, [&](const pf::Sprite* item) { return frame.canPick(item, p); });
        if (pickedItem < 1)
            return;
        setting_penal::TapSound();
        slots[pickedItem - 1]->setOpacity(150);  // the ghost shows where it goes
        hint->HideMultiArrowHint(pickedItem);
        frame.dragging = true;
        return;
    }
    case 6:
        pickedItem = kit::lastHit(papers, p, [&](const pf::Sprite* paper) { return frame.canPick(paper, p); });
        if (pickedItem < 1)
            return;
        setting_penal::TapSound();
        hint->HideMultiArrowHint(pickedItem);
        hint->ShowArrowHint(0.1f, dropMarker->getPosition());
        frame.dragging = true;
        return;
    case 7: case 8: case 9: case 10: {
        pf::Sprite* tool = roomTools[step - kFirstToolStep];
        if (!frame.canPick(tool, p))
            return;
        frame.grab();
        hint->HideArrowHint();
        frame.hideAllArrows();
        // Steps 7 and 8 both work on the tub, so one arrow is enough. For the floor and the wall,
        // the third argument tells arrowOver() whether the spot is gone already, since a tool can
        // be picked up again halfway.
        if (step <= 8) {
            hint->ShowMultiArrowHint(1, bathtub->getPosition());
        } else if (step == 9) {
            for (int i = 0; i < kFloorSpots; ++i)
                frame.arrowOver(i + 1, floorDirt[i]->getPosition(), floorDirt[i]->getOpacity() == 0);
        } else {
            for (int i = 0; i < kWallSpots; ++i)
                frame.arrowOver(i + 1, wallDirt[i]->getPosition(), wallDirt[i]->getOpacity() == 0);
        }
        return;
    }
    default: return;
    }
}

// Moves the held thing to the finger, then does the step's work. Items and papers are judged at
// the release, while the tools of steps 7 to 10 work during the drag, once for each move event; a
// finger at rest cleans nothing.
void BathRoomCleaning::movedRoom(Vec2 p)
{
    switch (step) {
    case 4: case 5:
        if (pickedItem < 1)
            return;
        (step == 4 ? bottles : bathObjects)[pickedItem - 1]->setPosition(p);
        frame.placeHitPoint(p, kItemHitScale);
        return;
    case 6:
        if (pickedItem >= 1)
            papers[pickedItem - 1]->setPosition(p);
        return;
    case 7: case 8: case 9: case 10: {
        const int t = step - kFirstToolStep;
        roomTools[t]->setPosition(p);
        if (kRoomTools[t].hitScale > 0.0f)
            frame.placeHitPoint(p + at(kRoomTools[t].hitOffset), kRoomTools[t].hitScale);
        if (step == 7)
            sprayTub();
        else if (step == 8)
            brushTub();
        else if (step == 9)
            rubSpots(floorDirt.data(), kFloorSpots, floorDone, kRoomTools[t].sound);
        else
            rubSpots(wallDirt.data(), kWallSpots, wallDone, kRoomTools[t].sound);
        return;
    }
    default: return;
    }
}

// Settles a release in the room. A thing let go on its target counts; one let go elsewhere glides
// home and gets its arrow back. `pickedItem` is copied and cleared before the test, so neither
// outcome leaves an old pick behind.
void BathRoomCleaning::endedRoom()
{
    switch (step) {
    case 4: case 5: {
        if (pickedItem < 1)
            return;
        const int i = pickedItem - 1;
        pf::Sprite* item = (step == 4 ? bottles : bathObjects)[i];
        pf::Sprite* slot = (step == 4 ? bottleSlots : objectSlots)[i];
        pickedItem = 0;
        // Recognised at the release: carried over the slot and away again, it goes home.
        if (slot->getOpacity() == 150 && hitMeets(slot)) {
            dropItem(item, slot, step == 4 ? bottlesPlaced : objectsPlaced);
            return;
        }
        const Vec2 home = at((step == 4 ? kBottleSet : kObjectSet).homes[i]);
        item->runAction(pf::MoveTo::create(kItemHome, home));
        hint->ShowMultiArrowHint(i + 1, home);
        slot->setOpacity(0);
        return;
    }
    case 6: {
        if (pickedItem < 1)
            return;
        const int i = pickedItem - 1;
        pickedItem = 0;
        if (Core::meets(papers[i], dropMarker)) {
            binPaper(i);
            return;
        }
        papers[i]->runAction(pf::MoveTo::create(kItemHome, at(kPaperHomes[i])));
        hint->ShowMultiArrowHint(i + 1, at(kPaperHomes[i]));
        hint->HideArrowHint();
        return;
    }
    case 7: case 8: case 9: case 10: {
        const int t = step - kFirstToolStep;
        if (step >= 9)
            frame.hideAllArrows();
        frame.sendHome(roomTools[t], at(kRoomTools[t].home), kRoomToolHome);
        return;
    }
    default: return;
    }
}

// Sends the item to its slot in one jump while the ghost fades out, and counts it in `placed`, a
// reference to either the bottle or the object counter. The item ends at opacity 250, the value
// that also takes the flush button out of play. The third item moves the room on, and the next
// step shows half a second later.
void BathRoomCleaning::dropItem(pf::Sprite* item, pf::Sprite* slot, int& placed)
{
    pf::Audio::get().playEffect("put.mp3", false);
    frame.dragging = false;
    item->runAction(pf::Sequence::create(pf::JumpTo::create(0.5f, slot->getPosition(), 100.0f, 1),
                                         pf::FadeTo::create(0.5f, 250)));
    slot->runAction(pf::FadeTo::create(0.5f, 0));
    if (++placed < kItems)
        return;
    frame.hideAllArrows();
    ++step;
    frame.showNextToolAfter(kArrangedNext);
}

// Fade, jump and shrink take half a second each, so a paper is counted 1.5 seconds after the drop.
// The counting sits in the callback, which keeps the bin from leaving before the last paper is in.
// The landing point is 70 below the marker: {1000, 310} gives {1000, 240} in design units.
void BathRoomCleaning::binPaper(int i)
{
    hint->HideArrowHint();
    frame.dragging = false;
    burst(dropMarker->getPosition(), 0.2f);
    papers[i]->runAction(pf::Sequence::create(
        pf::FadeTo::create(0.5f, 250),
        pf::JumpTo::create(0.5f, dropMarker->getPosition() - at({0, kPaperSink}), 100.0f, 1),
        pf::ScaleTo::create(0.5f, 0.0f), pf::CallFunc::create([this] {
            if (++papersBinned < kItems)
                return;
            frame.hideAllArrows();
            for (pf::Sprite* part : {binBack, binFront})
                part->runAction(pf::MoveTo::create(1.0f, at(kBinHome + Vec2(kOffStage, 0))));
            papersBinned = 0;
            ++step;
            frame.showNextToolAfter(0.7f);
        })));
}

// Runs on each move of the spray, with sound and mist even where no patch is met. Foam grows on a
// patch while the hit point touches it; the patch is counted when rubIn() returns true, and at 255
// it's skipped.
void BathRoomCleaning::sprayTub()
{
    pf::Sprite* spray = roomTools[0];
    frame.rubSound(kRoomTools[0].sound, kRubReset, true);
    Frame::puff(spray, {"BRC_MirrorDirtSprayBottle1.png", "BRC_MirrorDirtSprayBottle1.png"}, 0.1f, 2);
    for (pf::Sprite* patch : tubFoam) {
        if (patch->getOpacity() == 255 || !hitMeets(patch))
            continue;
        if (Frame::rubIn(patch, 5, 250))
            ++foamDone;
    }
    if (foamDone >= kTubPatches)
        roomToolDone();
}

// Undoes sprayTub() patch by patch, counting from 0 again in the same foamDone. Here a patch at 0
// is skipped, where the spray skips one at 255, and the sound needs contact with foam.
void BathRoomCleaning::brushTub()
{
    pf::Sprite* brush = roomTools[1];
    for (pf::Sprite* patch : tubFoam) {
        if (patch->getOpacity() == 0 || !Core::meets(brush, patch))
            continue;
        frame.rubSound(kRoomTools[1].sound, kRubReset, true);
        if (Frame::rubOut(patch, 5, 5))
            ++foamDone;
    }
    // The old dirt of the tub fades with every stroke, wherever it goes.
    for (pf::Sprite* layer : {tubDirt, tubMud, oldFoam})
        Frame::lower(layer, 5, 6);
    if (foamDone >= kTubPatches)
        roomToolDone();
}

// Shared by the floor and wall steps, which pass their own array, length and counter. `done` is a
// reference to a count that outlasts the drag, so a tool put down halfway goes on with the spots
// that are left. A null `sound`, as for the wall cleaner, means working silently.
void BathRoomCleaning::rubSpots(pf::Sprite* const* spots, int count, int& done, const char* sound)
{
    for (int k = 0; k < count; ++k) {
        pf::Sprite* spot = spots[k];
        if (spot->getOpacity() == 0 || !hitMeets(spot))
            continue;
        if (sound)
            frame.rubSound(sound, kRubReset, true);
        if (!Frame::rubOut(spot, 5, 5))
            continue;
        hint->HideMultiArrowHint(k + 1);
        burst(spot->getPosition(), 0.2f);
        ++done;
    }
    if (done >= count)
        roomToolDone();
}

// Ends one of steps 7 to 10 from inside a move event. The tool is looked up before `step` is
// raised, since afterwards the index would name the next one. Clearing the drag makes the coming
// release do nothing, so no move back home crosses the exit.
void BathRoomCleaning::roomToolDone()
{
    const int t = step - kFirstToolStep;
    pf::Sprite* tool = roomTools[t];
    frame.hideAllArrows();
    frame.dragging = false;
    switch (step) {
    case 7: case 8:
        foamDone = 0;
        frame.toolExit(tool, {.by = {1500, 0}, .seconds = 0.5f, .delay = 0.1f, .fadeSeconds = 0.1f});
        burst(at(kTubBurst), 0.2f);
        ++step;
        frame.showNextToolAfter(kRoomToolNext);
        return;
    case 9:
        frame.toolExit(tool, {.by = {1500, 0}, .seconds = 0.5f, .delay = 0.2f});
        ++step;
        frame.showNextToolAfter(kRoomToolNext);
        return;
    // Step 10 is the last: `step` stays as it is, and the completion popup is opened from the
    // exit's callback instead of booking another tool.
    default:
        frame.toolExit(tool, {.by = {2000, 0}, .seconds = 0.5f, .fadeSeconds = 0.5f},
                       [this] { panel->fun_OpenCompletepopup(); });
        return;
    }
}

// --- the mirror

void BathRoomCleaning::beganMirror(Vec2 p)
{
    const int s = mirrorStep;
    if (s < 1 || s > kMirrorTools || !frame.canPick(mirrorTools[s - 1], p, true))
        return;
    frame.grab();
    hint->HideArrowHint();
    if (s == 3)
        return;
    frame.hideAllArrows();
    if (s == 6) {
        for (int k = 0; k < kGlueSpots; ++k)
            frame.arrowOver(k + 1, glueProbes[k]->getPosition(), glueSpots[k]->getOpacity() == 255);
        return;
    }
    hint->ShowMultiArrowHint(1, at(kMirrorCentre));
}

// Moves the tool with the finger and hands over to the sub-step's worker. The offsets give the
// tool's working end: the cutter's {-100, 70} turns a touch at {1015, 578} into {915, 648},
// exactly on kCutMark.
void BathRoomCleaning::movedMirror(Vec2 p)
{
    const int s = mirrorStep;
    if (s < 1 || s > kMirrorTools)
        return;
    mirrorTools[s - 1]->setPosition(p);
    switch (s) {
    case 1: case 4: sprayMirror(p); return;
    case 2: napkinDrops(); return;
    case 3:
        frame.placeHitPoint(p + at({-100, 70}), 0.3f);
        if (hitMeets(dropMarker))
            cutMirror();
        return;
    case 5: napkinBoard(); return;
    case 6:
        frame.placeHitPoint(p + at({-180, -100}), 0.3f);
        glueProbe();
        return;
    case 7:
        frame.placeHitPoint(p, 0.3f);
        if (hitMeets(dropMarker))
            fitNewMirror();
        return;
    default: return;
    }
}

// Serves sub-steps 1 and 4, which differ in the bottle's pictures and the wait for the next tool.
// touchWipe() returns what this move adds to the count, and the total has to reach 8.
void BathRoomCleaning::sprayMirror(Vec2 p)
{
    const int s = mirrorStep;
    pf::Sprite* spray = mirrorTools[s - 1];
    frame.placeHitPoint(p + at({-140, 140}), 0.3f);
    frame.rubSound("Mirror Cleaning Spray.mp3", kRubReset, true);
    if (s == 1)
        Frame::puff(spray, {"BRC_PopMirror_Spraybtl_1.png", "BRC_PopMirror_Spraybtl_2.png"}, 0.1f);
    else
        Frame::puff(spray, {"BRC_MirrorDirtSprayBottle1.png", "BRC_MirrorDirtSprayBottle1.png"}, 0.1f);
    mirrorDropCount += Frame::touchWipe(mirrorDrops, 0, 255, [this](const pf::Node* d) { return hitMeets(d); });
    if (mirrorDropCount < kMirrorDropsNeeded)
        return;
    frame.hideAllArrows();
    if (s == 4)
        hint->HideAllHints();
    frame.dragging = false;
    mirrorStep = s + 1;
    mirrorDropCount = 0;
    // Shows the drops that were missed as well, because after sub-step 1 napkinDrops() waits until
    // it has wiped the full ten.
    for (pf::Sprite* drop : mirrorDrops)
        drop->setOpacity(255);
    // At the mirror's place: after the cut the piece itself has slid off screen.
    burst(at(kPieceAt), 0.2f);
    frame.showNextToolAfter(s == 1 ? 0.5f : 1.0f);
    frame.toolExit(spray, {.delay = 0.1f, .fadeSeconds = 0.5f, .fadeTo = 254});
}

// Counts a drop when rubOut() reports it done and ends after all of kMirrorDrops, not at 8 as the
// spraying does. It compares the napkin's own box, so no hit point is placed for this sub-step.
void BathRoomCleaning::napkinDrops()
{
    pf::Sprite* napkin = mirrorTools[1];
    for (pf::Sprite* drop : mirrorDrops) {
        if (drop->getOpacity() == 0 || !Core::meets(napkin, drop))
            continue;
        frame.rubSound("LRC_napkin.mp3", kRubReset, true);
        if (Frame::rubOut(drop, 5, 5))
            ++mirrorDropCount;
    }
    if (mirrorDropCount < kMirrorDrops)
        return;
    frame.hideAllArrows();
    mirrorDropCount = 0;
    burst(at(kPieceAt), 0.2f);
    mirrorStep = 3;
    frame.dragging = false;
    frame.toolExit(napkin, {});
    frame.showNextToolAfter(1.1f);
}

// Takes the cutter out of the child's hand and lets it cut by itself. After 0.4 + 0.5 seconds it
// follows four legs of 2 seconds, so the cut ends at 8.9. The piece starts to move at 9.0 and is
// gone at 11.5 (1.0 + 0.5 + 1.0 more), when the burst comes; the next tool follows at 12.0.
void BathRoomCleaning::cutMirror()
{
    pf::Sprite* cutter = mirrorTools[2];
    frame.dragging = false;
    pf::Audio::get().playEffect("mirror cutter.mp3", true);
    frame.hideAllArrows();
    const Vec2 droppedAt = cutter->getPosition();
    std::vector<pf::Action*> cut = {pf::FadeTo::create(0.4f, 254), pf::DelayTime::create(0.5f)};
    for (Vec2 point : kCutPath)
        cut.push_back(pf::MoveTo::create(kCutLeg, at(point)));
    // mirrorStep changes only now, at the end of the cut. stopAllEffects() ends the cutting sound,
    // which was started as a loop, and silences any other effect that is playing as well.
    cut.push_back(pf::CallFunc::create([this] {
        mirrorStep = 4;
        pf::Audio::get().stopAllEffects();
    }));
    cut.push_back(pf::DelayTime::create(0.2f));
    cut.push_back(pf::MoveTo::create(0.5f, droppedAt + at({kOffStage, 0})));
    cutter->runAction(pf::Sequence::create(cut));
    mirrorPiece->runAction(pf::Sequence::create(pf::DelayTime::create(9.0f), pf::MoveBy::create(1.0f, at({100, 0})),
                                                pf::DelayTime::create(0.5f),
                                                pf::MoveTo::create(1.0f, at(kPieceAt + Vec2(kOffStage, 0)))));
    burst(at(kPieceAt), 11.5f);
    frame.showNextToolAfter(12.0f);
}

// The drops and the board's dirt fade together, but the dirt decides the end. If lower() takes off
// 2 a time, an opacity of 255 needs 125 touching moves to reach 5, the first value below 6; the
// dirt is then set to 0 at once.
void BathRoomCleaning::napkinBoard()
{
    pf::Sprite* napkin = mirrorTools[4];
    if (!Core::meets(napkin, boardDirt))
        return;
    frame.rubSound("napkin.mp3", kRubReset, true);
    for (pf::Sprite* drop : mirrorDrops)
        Frame::lower(drop, 5, 6);
    Frame::lower(boardDirt, 2, 0);
    if (boardDirt->getOpacity() >= 6)
        return;
    hint->HideArrowHint();
    hint->HideAllHints();
    boardDirt->setOpacity(0);
    frame.dragging = false;
    mirrorStep = 6;
    frame.toolExit(napkin, {});
    burst(at(kMirrorBurst), 0.1f);
    frame.showNextToolAfter(0.5f);
}

// Glues at most one spot per call and clears the drag until that spot has faded in. glueCount goes
// up at the contact, so a value of 4 in the callback means that the spot just shown was the last.
void BathRoomCleaning::glueProbe()
{
    pf::Sprite* tube = mirrorTools[5];
    for (int k = 0; k < kGlueSpots; ++k) {
        if (glueSpots[k]->getOpacity() == 255 || !hitMeets(glueProbes[k]))
            continue;
        // One probe a contact: the next one waits for this glue's callback.
        frame.dragging = false;
        ++glueCount;
        hint->HideMultiArrowHint(k + 1);
        tube->setOpacity(250);
        tube->runAction(pf::Sequence::create(pf::FadeTo::create(0.5f, 254), pf::DelayTime::create(1.0f),
                                             pf::FadeTo::create(0.5f, 255)));
        background->runAction(pf::Sequence::create(pf::DelayTime::create(0.3f), pf::CallFunc::create([] {
                                                       pf::Audio::get().playEffect("glue.mp3", false);
                                                   })));
        glueSpots[k]->runAction(pf::Sequence::create(pf::DelayTime::create(0.1f), pf::FadeIn::create(0.5f),
                                                     pf::CallFunc::create([this, tube] {
                                                         if (glueCount < kGlueSpots) {
                                                             frame.rearm();
                                                             return;
                                                         }
                                                         // The tube's own fades last 2 seconds (0.5 + 1.0 +
                                                         // 0.5), but this callback comes after 0.6, so
                                                         // they're still running. Stopping them keeps the
                                                         // late fades from changing the tube's opacity during
                                                         // its exit.
                                                         tube->stopAllActions();
                                                         frame.dragging = false;
                                                         tube->setOpacity(250);
                                                         frame.toolExit(tube, {.delay = 0.5f}, [this] {
                                                             burst(at(kPieceAt), 0.2f);
                                                             mirrorStep = 7;
                                                             frame.showNextToolAfter(0.9f);
                                                         });
                                                     })));
        return;
    }
}

// Ends the mirror view. The room's mirror is changed and `step` set to 2 while the popup is still
// open. The view closes at 0.5 + 1.0 + 0.5 = 2.0 seconds and the next tool is due at 2.1, so the
// driver finds the room again and shows step 2.
void BathRoomCleaning::fitNewMirror()
{
    pf::Sprite* newMirror = mirrorTools[6];
    roomMirror->setTexture("BRC_Mirror.png");
    frame.hideAllArrows();
    burst(at(kMirrorBurst), 0.1f);
    background->runAction(pf::DelayTime::create(1.0f));
    step = 2;
    frame.dragging = false;
    newMirror->runAction(pf::Sequence::create(
        pf::Spawn::create(pf::MoveTo::create(0.5f, at(kMirrorCentre)), pf::FadeTo::create(0.5f, 254)),
        pf::CallFunc::create([this] {
            frame.closePopup(mirrorView, {.seconds = 0.5f, .delay = 1.0f, .scale = scale});
            frame.showNextToolAfter(1.6f);
        })));
}

// --- the sink

void BathRoomCleaning::beganSink(Vec2 p)
{
    const int s = sinkStep;
    if (s < 1 || s > kSinkTools || !frame.canPick(sinkTools[s - 1], p, true))
        return;
    frame.grab();
    hint->HideArrowHint();
    frame.hideAllArrows();
    const Vec2 basin = cleanSink->getPosition();
    if (s == 1) {
        for (int e = 0; e < kPuddles; ++e)
            frame.arrowOver(e + 1, pourProbes[e]->getPosition(), puddles[e]->getOpacity() == 255);
    } else if (s == 2) {
        hint->ShowMultiArrowHint(1, basin + at({0, 70}));
    } else {
        hint->ShowMultiArrowHint(1, basin + at({0, 100}));
        hint->ShowMultiArrowHint(2, at(kSideArrows[0]));
        hint->ShowMultiArrowHint(3, at(kSideArrows[1]));
    }
}

void BathRoomCleaning::movedSink(Vec2 p)
{
    const int s = sinkStep;
    if (s < 1 || s > kSinkTools)
        return;
    sinkTools[s - 1]->setPosition(p);
    switch (s) {
    case 1:
        frame.placeHitPoint(p + at({-110, 90}), 0.4f);
        pourCleaner();
        return;
    case 2: spreadOn(sinkDirt, spreadCleaner, true); return;
    case 3:
        frame.placeHitPoint(p + at({-140, 70}), 0.4f);
        spreadOn(wallLiquid, wallLiquid, false);
        return;
    case 4:
        frame.placeHitPoint(p + at({-140, 140}), 0.3f);
        spraySink();
        return;
    case 5:
        frame.placeHitPoint(p + at({0, -40}), 0.3f);
        foamSink();
        return;
    case 6:
        frame.placeHitPoint(p + at({0, -100}), 0.3f);
        wipeSink();
        return;
    default: return;
    }
}

// Starts one pour per call. The bottle is in place after 1.0 second, just when the puddle begins
// its fade of 0.2, and the pour is counted in the callback at 1.2. The fourth one clears the drag
// again after rearm() and moves on to sub-step 2.
void BathRoomCleaning::pourCleaner()
{
    pf::Sprite* bottle = sinkTools[0];
    for (int e = 0; e < kPuddles; ++e) {
        if (puddles[e]->getOpacity() == 255 || !hitMeets(pourProbes[e]) || !Core::isIdle(bottle))
            continue;
        hint->HideMultiArrowHint(e + 1);
        // Shrunk to nothing so that this probe can't start a second pour: the other test, an
        // opacity of 255, doesn't hold until the puddle's fade is over.
        pourProbes[e]->setScale(0.0f);
        frame.dragging = false;
        bottle->runAction(pf::Sequence::create(pf::FadeTo::create(0.5f, 250), pf::MoveTo::create(0.5f, at(kPourPointAt[e])),
                                               pf::DelayTime::create(0.3f), pf::FadeTo::create(0.5f, 255)));
        puddles[e]->runAction(pf::Sequence::create(
            pf::DelayTime::create(1.0f), pf::FadeIn::create(0.2f), pf::CallFunc::create([this, bottle] {
                frame.rearm();
                if (++pourCount < kPuddles)
                    return;
                frame.hideAllArrows();
                frame.dragging = false;
                sinkStep = 2;
                burst(at(kSinkBurst), 0.2f);
                frame.toolExit(bottle, {});
                frame.showNextToolAfter(0.6f);
            })));
        return;
    }
}

// Sub-steps 2 and 3: the tool brings `liquid` up while it touches `target`.
void BathRoomCleaning::spreadOn(pf::Sprite* target, pf::Sprite* liquid, bool ownBox)
{
    pf::Sprite* tool = sinkTools[sinkStep - 1];
    const bool touching = ownBox ? Core::meets(tool, target) : hitMeets(target);
    if (!touching || liquid->getOpacity() == 255)
        return;
    frame.rubSound("LRC_tool3_brush.mp3", kRubReset, true);
    // Up to 249 a touch raises the liquid and returns. From 250 the next touch sets it to 255 and
    // ends the sub-step; the test for 255 above then keeps a finished liquid from ending it twice.
    if (liquid->getOpacity() <= 249) {
        Frame::raise(liquid, 5);
        return;
    }
    burst(at(kSinkBurst), 0.2f);
    frame.hideAllArrows();
    liquid->setOpacity(255);
    frame.dragging = false;
    ++sinkStep;
    frame.toolExit(tool, {});
    frame.showNextToolAfter(1.0f);
}

void BathRoomCleaning::spraySink()
{
    pf::Sprite* spray = sinkTools[3];
    frame.rubSound("Mirror Cleaning Spray.mp3", kRubReset, true);
    Frame::puff(spray, {"BRC_PopMirror_Spraybtl_1.png", "BRC_PopMirror_Spraybtl_2.png"}, 0.1f);
    sinkDropCount += Frame::touchWipe(sinkDrops, 0, 255, [this](const pf::Node* d) { return hitMeets(d); });
    if (sinkDropCount < kSinkDropsNeeded)
        return;
    for (pf::Sprite* drop : sinkDrops)
        drop->setOpacity(255);
    burst(at(kSinkBurst), 0.2f);
    frame.hideAllArrows();
    frame.dragging = false;
    sinkDropCount = 0;
    sinkStep = 5;
    frame.showNextToolAfter(0.5f);
    frame.toolExit(spray, {.delay = 0.1f, .fadeSeconds = 0.5f, .fadeTo = 254});
}

// Raises the foam spot by spot and leaves sinkFoamCount at 0, since wipeSink() counts the same
// twenty spots again as they go.
void BathRoomCleaning::foamSink()
{
    for (pf::Sprite* spot : sinkFoam) {
        if (spot->getOpacity() == 255 || !hitMeets(spot))
            continue;
        frame.rubSound("LRC_tool3_brush.mp3", kRubReset, true);
        if (Frame::rubIn(spot, 10, 245))
            ++sinkFoamCount;
    }
    if (sinkFoamCount < kFoamSpots)
        return;
    burst(at(kSinkBurst), 0.2f);
    frame.hideAllArrows();
    frame.dragging = false;
    sinkStep = 6;
    frame.toolExit(sinkTools[4], {.fadeSeconds = 0.5f, .fadeTo = 254});
    sinkFoamCount = 0;
    frame.showNextToolAfter(1.0f);
}

// Foam drives this sub-step: a stroke that meets none changes nothing, and the view ends when
// twenty spots are gone. Two spots met in one move wash the sink twice, because the fading sits
// inside the loop.
void BathRoomCleaning::wipeSink()
{
    for (pf::Sprite* spot : sinkFoam) {
        if (spot->getOpacity() == 0 || !hitMeets(spot))
            continue;
        frame.rubSound("wiper.mp3", kRubReset, true);
        // Each stroke over foam washes the whole sink and wall a little.
        for (pf::Sprite* drop : sinkDrops)
            Frame::lower(drop, 5, 6);
        for (pf::Sprite* puddle : puddles)
            Frame::lower(puddle, 5, 6);
        Frame::lower(sinkDirt, 5, 6);
        Frame::lower(spreadCleaner, 5, 6);
        // The liquid's value stands for both layers: below 6, the wall liquid and the black dirt
        // go to 0 together, so neither is left as a faint trace.
        if (wallLiquid->getOpacity() < 6) {
            wallLiquid->setOpacity(0);
            blackDirt->setOpacity(0);
        } else {
            Frame::lower(wallLiquid, 5, 0);
            Frame::lower(blackDirt, 5, 0);
        }
        if (Frame::rubOut(spot, 25, 25))
            ++sinkFoamCount;
    }
    if (sinkFoamCount < kFoamSpots)
        return;
    burst(at(kSinkBurst), 0.2f);
    step = 3;
    frame.dragging = false;
    // With 0 here the sink's step and touch functions return at their range checks, so nothing
    // more happens in the view while it waits to close.
    sinkStep = 0;
    frame.toolExit(sinkTools[5], {.fadeSeconds = 0.0f});
    frame.hideAllArrows();
    roomSink->setTexture("BRC_SinkClean.png");
    sinkWall->setOpacity(0);
    background->runAction(pf::DelayTime::create(2.6f));
    frame.closePopup(sinkView, {.seconds = 0.5f, .delay = 2.6f, .scale = scale});
    frame.showNextToolAfter(2.9f);
}

// --- the toilet

void BathRoomCleaning::beganToilet(Vec2 p)
{
    // The last sub-step is a tap on the button and starts no drag. In the two gel sub-steps
    // `first` picks blobs 0 to 4 or 5 to 9, while the arrow numbers stay 1 to 5, as pourGel()
    // expects when it hides them.
    const int s = toiletStep;
    if (s == kFlushStep) {
        if (kit::isLiveHit(flushButton, p))
            flush();
        return;
    }
    if (s < 1 || s > kToiletTools || !frame.canPick(toiletTools[s - 1], p))
        return;
    frame.grab();
    hint->HideArrowHint();
    switch (s) {
    case 1: case 4: {
        frame.hideAllArrows();
        const int first = s == 1 ? 0 : kBlobsPerGel;
        for (int g = 0; g < kBlobsPerGel; ++g)
            frame.arrowOver(g + 1, gelBlobs[first + g]->getPosition(), gelBlobs[first + g]->getOpacity() == 255);
        return;
    }
    case 2: case 3:
        frame.hideAllArrows();
        hint->ShowMultiArrowHint(1, lidLiquid->getPosition());
        hint->ShowMultiArrowHint(2, seatGreenLiquid->getPosition());
        return;
    case 5: hint->ShowMultiArrowHint(1, waterSpread->getPosition()); return;
    default: hint->ShowMultiArrowHint(1, openSeatDirt->getPosition()); return;
    }
}

// Moves the tool and works the sub-step. Sub-steps 5 to 7 test no contact and keep one pattern:
// change the opacity while it's short of the limit, read it again, and finish in the same move
// once the limit is reached.
void BathRoomCleaning::movedToilet(Vec2 p)
{
    const int s = toiletStep;
    if (s < 1 || s > kToiletTools)
        return;
    pf::Sprite* tool = toiletTools[s - 1];
    tool->setPosition(p);
    switch (s) {
    case 1: case 4:
        frame.placeHitPoint(p + at({160, 30}), 0.4f);
        pourGel(s == 1 ? 0 : kBlobsPerGel);
        return;
    case 2:
        frame.placeHitPoint(p + at({-50, -50}), 0.4f);
        brushLidAndBowl();
        return;
    case 3:
        frame.placeHitPoint(p, 0.4f);
        spongeLidAndSeat();
        return;
    case 5:
        // Every stroke counts, wherever the brush goes.
        frame.rubSound("tool3_brush.mp3", kRubReset, true);
        for (int g = kBlobsPerGel; g < kGelBlobs; ++g)
            Frame::lower(gelBlobs[g], 5, 6);
        if (waterSpread->getOpacity() < 250)
            Frame::raise(waterSpread, 5);
        if (waterSpread->getOpacity() < 250)
            return;
        hint->HideMultiArrowHint(1);
        frame.dragging = false;
        waterSpread->setOpacity(255);
        burst(at(kToiletBurst), 0.2f);
        frame.toolExit(tool, {});
        toiletStep = 6;
        frame.showNextToolAfter(0.8f);
        return;
    case 6:
        frame.rubSound("tool3_brush.mp3", kRubReset, true);
        // If lower() takes off 5 a time, 255 comes down to 5 in fifty moves, and the fiftieth also
        // ends the sub-step, because 5 is no longer above the limit.
        if (openSeatDirt->getOpacity() > 5)
            Frame::lower(openSeatDirt, 5, 0);
        if (openSeatDirt->getOpacity() > 5)
            return;
        hint->HideMultiArrowHint(1);
        openSeatDirt->setOpacity(0);
        frame.dragging = false;
        frame.toolExit(tool, {.fadeSeconds = 0.4f});
        burst(at(kToiletBurst), 0.2f);
        toiletStep = 7;
        frame.showNextToolAfter(0.7f);
        return;
    case 7:
        frame.rubSound("Toilet Cleaning Brush.mp3", kRubReset, true);
        // The water fades while the cleaner comes up, so one turns into the other. Both are then
        // set to their end values, since the water may stop at 5 and the cleaner short of 255.
        if (waterSpread->getOpacity() > 5) {
            Frame::lower(waterSpread, 5, 0);
            Frame::raise(bowlCleaner, 5);
        }
        if (waterSpread->getOpacity() > 5)
            return;
        waterSpread->setOpacity(0);
        bowlCleaner->setOpacity(255);
        frame.dragging = false;
        hint->HideMultiArrowHint(1);
        frame.toolExit(tool, {.fadeSeconds = 0.4f});
        toiletStep = kFlushStep;
        burst(at(kToiletBurst), 0.2f);
        frame.showNextToolAfter(0.7f);
        return;
    default: return;
    }
}

void BathRoomCleaning::pourGel(int first)
{
    pf::Sprite* bottle = toiletTools[toiletStep - 1];
    for (int g = 0; g < kBlobsPerGel; ++g) {
        pf::Sprite* blob = gelBlobs[first + g];
        if (blob->getOpacity() == 255 || !hitMeets(blob))
            continue;
        hint->HideMultiArrowHint(g + 1);
        frame.dragging = false;
        background->runAction(pf::Sequence::create(pf::DelayTime::create(0.5f), pf::CallFunc::create([] {
                                                       pf::Audio::get().playEffect("Toilet Cleaner Liquid Drop.mp3", false);
                                                   })));
        bottle->runAction(pf::Sequence::create(pf::FadeTo::create(0.5f, 250),
                                               pf::MoveTo::create(0.5f, at(kGelPourAt[first + g])),
                                               pf::DelayTime::create(0.1f), pf::FadeTo::create(0.5f, 255)));
        burst(blob->getPosition(), first == 0 ? 0.1f : 0.2f);
        blob->runAction(pf::Sequence::create(
            pf::DelayTime::create(1.0f), pf::FadeTo::create(0.5f, 255), pf::CallFunc::create([this, bottle] {
                frame.rearm();
                if (++gelCount < kBlobsPerGel)
                    return;
                frame.hideAllArrows();
                frame.dragging = false;
                gelCount = 0;
                frame.toolExit(bottle, {.by = {-kOffStage, 0}});
                background->runAction(pf::DelayTime::create(0.7f));
                ++toiletStep;
                frame.showNextToolAfter(0.7f);
            })));
        return;
    }
}

// Brushes lid and bowl separately, in whichever order the child goes: blobs 0 to 2 give way to the
// lid's liquid, blobs 3 and 4 to the bowl's. Each half ends on the contact that finds its liquid
// at 250 or more, and the sub-step ends when both stand at 255.
void BathRoomCleaning::brushLidAndBowl()
{
    bool lidFinished = false, bowlFinished = false;
    if (hitMeets(lidLiquid) && lidLiquid->getOpacity() != 255) {
        frame.rubSound("Toilet Cleaning Brush.mp3", kRubReset, true);
        for (int g = 0; g < 3; ++g)
            Frame::lower(gelBlobs[g], 5, 6);
        if (lidLiquid->getOpacity() > 249) {
            lidLiquid->setOpacity(255);
            for (int g = 0; g < 3; ++g)
                gelBlobs[g]->setOpacity(0);
            hint->HideMultiArrowHint(1);
            lidFinished = true;
        } else {
            Frame::raise(lidLiquid, 5);
        }
    }
    if (hitMeets(bowlLiquid) && bowlLiquid->getOpacity() != 255) {
        for (int g = 3; g < kBlobsPerGel; ++g)
            Frame::lower(gelBlobs[g], 5, 6);
        if (bowlLiquid->getOpacity() < 250) {
            Frame::lower(seatGreenLiquid, 5, 0);
            Frame::raise(bowlLiquid, 5);
        } else {
            hint->HideMultiArrowHint(2);
            for (int g = 3; g < kBlobsPerGel; ++g)
                gelBlobs[g]->setOpacity(0);
            seatGreenLiquid->setOpacity(0);
            bowlLiquid->setOpacity(255);
            bowlFinished = true;
        }
    }
    if (lidLiquid->getOpacity() != 255 || bowlLiquid->getOpacity() != 255)
        return;
    frame.dragging = false;
    toiletStep = 3;
    frame.toolExit(toiletTools[1], {.delay = 0.1f});
    frame.showNextToolAfter(0.8f);
    if (lidFinished)
        background->runAction(pf::DelayTime::create(0.5f));
    if (bowlFinished)
        burst(at(kBowlBurst), 0.2f);
}

// The reverse of the brushing: the lid's liquid fades with the lid's dirt, the bowl's liquid with
// the seat's dirt. Once the tested one of a pair is below 6, the next contact sets both to 0.
void BathRoomCleaning::spongeLidAndSeat()
{
    frame.rubSound("tool3_brush.mp3", kRubReset, true);
    bool lidFinished = false, seatFinished = false;
    if (hitMeets(lidLiquid) && lidLiquid->getOpacity() != 0) {
        if (lidLiquid->getOpacity() < 6) {
            lidLiquid->setOpacity(0);
            lidDirt->setOpacity(0);
            hint->HideMultiArrowHint(1);
            lidFinished = true;
        } else {
            Frame::lower(lidLiquid, 5, 0);
            Frame::lower(lidDirt, 5, 0);
        }
    }
    if (hitMeets(popSeatDirt) && popSeatDirt->getOpacity() != 0) {
        if (popSeatDirt->getOpacity() < 6) {
            popSeatDirt->setOpacity(0);
            bowlLiquid->setOpacity(0);
            hint->HideMultiArrowHint(2);
            seatFinished = true;
        } else {
            Frame::lower(popSeatDirt, 5, 0);
            Frame::lower(bowlLiquid, 5, 0);
        }
    }
    if (lidLiquid->getOpacity() != 0 || popSeatDirt->getOpacity() != 0)
        return;
    frame.dragging = false;
    frame.hideAllArrows();
    frame.toolExit(toiletTools[2], {.seconds = 0.4f});
    toiletStep = 4;
    // Comes before the next tool, booked for 0.7 or 0.9 seconds, so the gel bottle slides in with
    // the toilet already open. At least one of the two flags is set here, since the call that gets
    // this far has just cleared the lid or the seat.
    frame.later("ShowOpenToilet", 0.6f, [this] { ShowOpenToilet(); });
    if (lidFinished) {
        burst(at(kLidBurst), 0.2f);
        frame.showNextToolAfter(0.7f);
    }
    if (seatFinished) {
        burst(at(kBowlBurst), 0.2f);
        frame.showNextToolAfter(0.9f);
    }
}

// Drains the bowl for 1.2 seconds, then cleans the toilet in the room behind the view, cuts off
// the flush sound and closes the popup. The close takes 0.5 + 0.5 = 1.0 second and the next tool
// is due after 1.2, so the driver is back in the room and shows step 4.
void BathRoomCleaning::flush()
{
    flushButton->setOpacity(250);  // pressed: a second tap must not flush again
    pf::Audio::get().playEffect("Toilet Flush.mp3", false);
    setting_penal::TapSound();
    hint->HideArrowHint();
    bowlCleaner->runAction(pf::Sequence::create(pf::FadeOut::create(1.2f), pf::CallFunc::create([this] {
                                                    toiletSeat->setTexture("BRC_ToiletClean.png");
                                                    seatDirt->setOpacity(0);
                                                    pf::Audio::get().stopAllEffects();
                                                    background->runAction(pf::DelayTime::create(0.5f));
                                                    frame.closePopup(toiletView,
                                                                     {.seconds = 0.5f, .delay = 0.5f, .scale = scale});
                                                    burst(at(kToiletBurst), 0.2f);
                                                    step = 4;
                                                    frame.showNextToolAfter(1.2f);
                                                })));
}
