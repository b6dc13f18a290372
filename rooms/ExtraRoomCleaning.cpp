/*
 * Runs a cleaning scene as a numbered sequence, step 0 to 11: items go to the shelves, dust into a
 * bin, covers over flour bags, eggs and window panes are handled in pop-up views, then wall and
 * floor are cleaned. init() builds the sprites and registers the views with frame, whose driver
 * calls ShowNextTool() to present the current step. Touches go to the handlers of the open view or
 * the room, which compare sprites with their targets. Finished work changes step or windowStep and
 * schedules the driver again. Sprite opacity doubles as state, so values such as 255, 254 and 150
 * are not mere looks.
 */
#include "rooms/ExtraRoomCleaning.h"

#include <cstdint>
#include <iterator>
#include <string>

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

// So far away that the hit point overlaps no target before a drag first places it.
constexpr Vec2 kParked{1.2345679e10f, 1.2345679e10f};
constexpr float kFirstTool = 0.2f;
constexpr float kRubReset = 0.28f;     // wall spray, cement brush, mop, window spray
constexpr float kSoftRubReset = 0.3f;  // sponge and wiper
// Tools are built this far to the side of their home and slide in when their step comes. The wall
// spray, home at x 130, waits at x -870.
constexpr float kOffStage = 1000.0f;

// --- the room

constexpr Vec2 kWindowAt{608, 690};
constexpr Vec2 kWallStainAt{655, 510};
constexpr Vec2 kWallDropAt[ExtraRoomCleaning::kWallDrops] = {
    {565, 621}, {643, 613}, {714, 612}, {796, 596}, {579, 550}, {678, 549}, {738, 520}, {496, 613}, {676, 461}, {592, 478},
};
constexpr Vec2 kFloorStainAt[ExtraRoomCleaning::kFloorStains] = {{955, 139}, {203, 178}};
constexpr Vec2 kDropMarkerStart{1252, 121};

// The shelves: where each copy of items 1..15 stands.
struct ShelfItem {
    int copies;
    // Only the first copies entries are used. Rows with one or two copies leave the rest at the
    // default, and the loops stop at copies.
    Vec2 at[3];
    int ghost;  // the copy (1-based) left empty for a loose item; 0 none
};
// The first rows also serve the loose items: looseItems[n] belongs on row n, in the gap named by
// ghost. Row 0 has ghost 3, so its gap is index 2 at (208, 583). Reordering rows means reordering
// kLooseAt and the numbered pictures with them.
constexpr ShelfItem kShelf[ExtraRoomCleaning::kShelfItems] = {
    {3, {{130, 583}, {171, 583}, {208, 583}}, 3},
    {3, {{369, 578}, {313, 580}, {268, 581}}, 3},
    {2, {{133, 438}, {195, 438}}, 2},
    {2, {{304, 445}, {390, 443}}, 1},
    {1, {{131, 334}}, 0},
    {1, {{254, 335}}, 0},
    {1, {{372, 334}}, 0},
    {3, {{988, 589}, {1032, 588}, {1074, 588}}, 0},
    {2, {{1139, 574}, {1227, 575}}, 0},
    {2, {{1034, 457}, {1176, 457}}, 0},
    {2, {{1051, 388}, {1181, 390}}, 0},
    {1, {{1038, 272}}, 0},
    {1, {{1178, 275}}, 0},
    {1, {{582, 304}}, 0},
    {1, {{810, 312}}, 0},
};
// Counted from 1 like the picture numbers. The second copy of this item gets its own picture and
// becomes the tray that opens the egg view.
constexpr int kEggTrayItem = 10;
constexpr const char* kEggTrayPicture = "ERC_Item10_1.png";
constexpr Vec2 kLooseAt[ExtraRoomCleaning::kLooseItems] = {{53, 182}, {1282, 152}, {240, 170}, {441, 182}};
constexpr float kCarryLift = 30.0f;  // a loose item rides this far above the finger
constexpr float kItemArrowLift = 10.0f;
constexpr float kPlacedBusy = 1.0f;

// Sweeping.
constexpr Vec2 kHeapAt[ExtraRoomCleaning::kHeaps] = {{1065, 142}, {590, 126}, {793, 145}};
constexpr Vec2 kBinPoint{326, 178};
constexpr Vec2 kBinStart{-674, 178};
constexpr Vec2 kBinGone{326, -322};
constexpr Vec2 kBinDirtAt[ExtraRoomCleaning::kHeaps] = {{398, 283}, {446, 264}, {402, 290}};
constexpr Vec2 kBinDirtFall[ExtraRoomCleaning::kHeaps] = {{329, 227}, {351, 195}, {337, 210}};
constexpr Vec2 kBroomStart{2208, 224};
constexpr Vec2 kBroomHome{1208, 224};
constexpr Vec2 kPanHome{1223, 164};
constexpr Vec2 kPanGone{2223, 164};
// Positions inside the broom, not on the screen: the loads are children of the broom and travel
// with it. The same holds for the dustpan's table below.
constexpr Vec2 kBroomLoadAt[ExtraRoomCleaning::kHeaps] = {{157, 55}, {176, 31}, {169, 56}};
constexpr Vec2 kPanLoadAt[ExtraRoomCleaning::kHeaps] = {{87, 69}, {112, 53}, {104, 68}};
constexpr Vec2 kPourPoint{405, 312};
constexpr Vec2 kBroomCarry{70, -80};
// Offset from the finger to the hit point, while kBroomCarry is the offset to the sprite itself.
// The two differ, so the spot that sweeps is not the centre of the picture. The dustpan pair works
// the same way.
constexpr Vec2 kBroomReach{120, -100};
constexpr Vec2 kPanCarry{-90, -50};
constexpr Vec2 kPanReach{-120, -100};
constexpr Vec2 kPanMark{1180, 130};
constexpr Vec2 kBinMark{331, 295};
constexpr Vec2 kBinArrow{331, 345};

// Flour bags.
constexpr Vec2 kSheetStart{2574, 364};
constexpr Vec2 kSheetHome{1074, 364};
constexpr Vec2 kSheetLaidAt[2] = {{805, 342}, {578, 364}};
// Where dropMarker waits for a dragged cover. kSheetLaidAt is where the cover then settles, so the
// two tables must be moved together.
constexpr Vec2 kSheetMark[2] = {{803, 340}, {575, 369}};
constexpr const char* kSheetOnBag = "ERC_PlasticonBag.png";

// Wall and floor tools.
constexpr Vec2 kWallSprayHome{130, 205};
constexpr Vec2 kBrushHome{133, 202};
constexpr Vec2 kBrushArrow{133, 255};
constexpr Vec2 kMopHome{117, 290};
constexpr Vec2 kMopArrow{217, 410};
constexpr Vec2 kWallSprayReach{100, 100};
constexpr Vec2 kBrushReach{80, 40};
// The mop works 130 units below the finger. Stains are tested there, not where the mop is held.
constexpr Vec2 kMopReach{0, -130};

// --- the egg view

constexpr Vec2 kLeftBackEggs[4] = {{327, 497}, {404, 499}, {479, 500}, {553, 500}};
constexpr Vec2 kLeftFrontEggs[4] = {{331, 469}, {411, 468}, {485, 474}, {564, 479}};
// The first three places of each row are the gaps to fill. The fourth holds an egg from the start,
// so the tray begins with two eggs in it.
constexpr Vec2 kBackPlaces[4] = {{832, 497}, {908, 497}, {982, 497}, {1058, 500}};
constexpr Vec2 kFrontPlaces[4] = {{831, 470}, {909, 463}, {985, 467}, {1064, 470}};
constexpr Vec2 kBowlEggAt[ExtraRoomCleaning::kEggs] = {{581, 296}, {691, 322}, {792, 319}, {643, 295}, {735, 290}, {832, 295}};
constexpr const char* kEggsLine = "Arrange the Eggs in Egg";

// --- the window view

constexpr Vec2 kPanePlaces[ExtraRoomCleaning::kPanes] = {{165, 394}, {296, 395}, {435, 396}, {569, 395}, {706, 395}};
// Drop areas for the new panes, 10 to 12 units lower than the places in kPanePlaces where the
// panes finally rest.
constexpr Vec2 kPaneTargets[ExtraRoomCleaning::kPanes] = {{166, 382}, {297, 383}, {429, 385}, {568, 385}, {708, 384}};
constexpr Vec2 kPaneHandles[ExtraRoomCleaning::kPanes] = {{618, 206}, {710, 211}, {810, 214}, {682, 210}, {765, 190}};
// Shared by both trays: broken pane i comes to rest in slot i, and later new pane i is offered
// from the same slot.
constexpr Vec2 kTraySlots[ExtraRoomCleaning::kPanes] = {{624, 211}, {723, 210}, {820, 208}, {678, 213}, {761, 204}};
constexpr float kSplitX[] = {227, 364, 499, 636, 766, 908, 1046, 1183};
constexpr Vec2 kWindowDropAt[ExtraRoomCleaning::kWindowDrops] = {
    {1229, 462}, {1130, 427}, {967, 455}, {1014, 348}, {1189, 344}, {890, 317},
    {859, 420}, {796, 458}, {717, 427}, {695, 328}, {801, 336}, {1264, 379},
};
constexpr Vec2 kLiquidAt[ExtraRoomCleaning::kLiquidSpots] = {{709, 366}, {903, 385}, {1169, 413}};
constexpr Vec2 kFoamAt[ExtraRoomCleaning::kFoamSpots] = {{938, 394}, {936, 382}};
constexpr Vec2 kSprayHome{1285, 246};
constexpr Vec2 kLiquidBottleHome{231, 270};
constexpr Vec2 kSpongeHome{1284, 256};
constexpr Vec2 kWiperHome{1218, 226};
constexpr Vec2 kTrayPoint{717, 160};
// Exactly kOffStage to the right of kTrayPoint. Panes parked kOffStage beyond their slots
// therefore keep their place on the tray when both move for the same time.
constexpr Vec2 kTrayAway{1717, 160};
constexpr Vec2 kTrayMark{699, 220};
constexpr Vec2 kTrayArrow{717, 230};
constexpr Vec2 kGlassWipeTo{975, 355};
constexpr Vec2 kSprayTo{930, 386};
constexpr Vec2 kLiquidReach{200, 60};
constexpr Vec2 kWiperReach{0, 130};
constexpr float kPaneArrowLift = 50.0f;

} // namespace

pf::Scene* ExtraRoomCleaning::createScene() { return kit::createScene<ExtraRoomCleaning>(); }

ExtraRoomCleaning* ExtraRoomCleaning::create() { return kit::create<ExtraRoomCleaning>(); }

// Takes design coordinates and converts them through at(), and gives the sprite the screen's
// scale. Calls made before init() has filled design and the scales would place and size sprites
// wrongly. Siblings with equal z are drawn in the order they are added, so the order of the calls
// in the build methods matters.
pf::Sprite* ExtraRoomCleaning::add(pf::Node* parent, const char* picture, Vec2 point, int z)
{
    pf::Sprite* sprite = pf::Sprite::create(picture);
    sprite->setScale(scaleX, scaleY);
    sprite->setPosition(at(point));
    parent->addChild(sprite, z);
    return sprite;
}

// Expects a point that is already in screen coordinates, from getPosition() or at(). A raw design
// constant would put the particles in the wrong place on a scaled screen.
void ExtraRoomCleaning::burst(Vec2 point, float delay) { particle->showParticle(point, false, delay); }

// Tests the invisible hit point, not the dragged sprite. The moved handlers must place the hit
// point first, or the test uses its position from an earlier move.
bool ExtraRoomCleaning::hitMeets(const pf::Node* target) const { return Core::meets(hitPoint, target); }

// The order matters. The shelf counts and the design factors come before the build methods that
// read them, and the sprites and views must exist before frame is given pointers to them. The
// first step is scheduled only when all of that stands.
bool ExtraRoomCleaning::init()
{
    if (!pf::Layer::init())
        return false;
    // Later loops over shelfCopies run up to this count, which keeps them off the entries that
    // have no sprite.
    for (int i = 0; i < kShelfItems; ++i)
        copyCount[i] = kShelf[i].copies;
    design = kit::beginScreen(this, {.screenName = "ExtraRoomCleaning"});
    scaleX = design.scaleX;
    scaleY = design.scaleY;
    scale = design.scale;
    kit::addKitLayers(this, panel, particle, hint);

    buildRoom();
    buildShelves();
    hitPoint = add(this, "DummyDot.png", kParked, -1);
    hitPoint->setVisible(false);
    // One marker serves several steps. Steps 2 to 5 in the room and step 5 in the window view each
    // move and rescale it before it is used as a drop target.
    dropMarker = add(this, "DummyDot.png", kDropMarkerStart, -1);
    dropMarker->setScale(0.5f * scaleX, 0.5f * scaleY);
    dropMarker->setVisible(false);
    kit::declareHitArea(dropMarker, "drop");
    buildEggView();
    buildWindowView();
    buildSweeping();
    buildTools();

    // The step counter is handed over by address, so a change to step is seen by frame without
    // another call. The background sprite is the busy marker and must have been created by
    // buildRoom().
    frame.setup({.scene = this, .hint = hint, .speaker = hitPoint, .busy = background, .step = &step,
                 .driver = [this] { ShowNextTool(); }, .mainVoiceDelay = 0.5f, .viewVoiceDelay = 0.1f,
                 .scaleX = scaleX, .scaleY = scaleY});
    // The keys are the values of step and match the cases in showRoomStep(). Inserting or
    // renumbering a step means changing both places.
    frame.setMainLines({{0, "arrange the items to shelf"},
                        {1, "clean the floor dirt"},
                        {2, "take floor dirt into Dustpan"},
                        {3, "throw the Dust into dustbin"},
                        {4, "Cover Flour bag with plastic"},
                        {5, "Cover Flour bag with plastic"},
                        {6, "Arrange Eggs in Egg Tray"},
                        {7, "Clean the Window"},
                        {8, "Apply Water on Wall Dirt"},
                        {9, "Clean The Water Dirt"},
                        {10, "Clean the Floor Dirt"},
                        {11, "Take out Plastic Cover From Flour bag"}});
    // The driver and the voice follow the window view only; the egg view has no counter.
    frame.addView(windowView, &windowStep,
                  {{1, "spray on the window"},
                   {2, "apply Liquid on window"},
                   {3, "Wash the Window"},
                   {4, "Clean the Liquid Bubble using wiper"},
                   {5, "Take Broken Glass and put it into tray"},
                   {6, "Fix the New Glass in Window"}});
    frame.addTouchView(eggView);

    step = 0;
    // Step 0 has to be set before this, because the driver chooses what to show from its value.
    frame.showNextToolAfter(kFirstTool);
    kit::listenForTouches(this);
    return true;
}

void ExtraRoomCleaning::buildRoom()
{
    // Added first so that everything else in the room with the same z is drawn over it.
    background = add(this, "ExtraRoomCleaning_Bg.png", {683, 384});
    for (int k = 0; k < kHeaps; ++k)
        heaps[k] = add(this, kit::numbered("ERC_BroomFloorDirt", static_cast<std::size_t>(k + 1)).c_str(), kHeapAt[k]);
    for (int k = 0; k < kFloorStains; ++k)
        floorStains[k] = add(this, kit::numbered("ERC_FloorDirt", static_cast<std::size_t>(k + 1)).c_str(), kFloorStainAt[k]);
    window = add(this, "ERC_Window.png", kWindowAt);
    windowStain = add(this, "ERC_WindowDirt.png", {607, 690});
    wallStain = add(this, "ERC_WallDirt.png", kWallStainAt);
    for (int i = 0; i < kWallDrops; ++i) {
        wallDrops[i] = add(this, "ERC_PopWindowDrop.png", kWallDropAt[i]);
        // The drops are there from the start but fully transparent. Opacity 0 marks a drop that is
        // still dry, and spraying makes it visible.
        wallDrops[i]->setOpacity(0);
    }
}

// Fills the shelves from kShelf, hides the one copy per loose item that is missing, and then puts
// the loose items on the floor. The hidden copy remains a full sprite in shelfCopies, ready to be
// shown as a ghost and later as the placed item.
void ExtraRoomCleaning::buildShelves()
{
    for (int n = 0; n < kShelfItems; ++n) {
        const std::string picture = kit::numbered("ERC_Item", static_cast<std::size_t>(n + 1));
        for (int c = 0; c < copyCount[n]; ++c) {
            // n counts from 0 and the constant from 1, hence the + 1. With n = 9 and c = 1 the
            // second copy at (1176, 457) becomes eggTray.
            const bool tray = n + 1 == kEggTrayItem && c == 1;
            pf::Sprite* copy = add(this, tray ? kEggTrayPicture : picture.c_str(), kShelf[n].at[c]);
            // c + 1 is at least 1, so a row with ghost 0 hides nothing.
            if (kShelf[n].ghost == c + 1)
                copy->setVisible(false);  // the gap of a loose item
            shelfCopies[n][c] = copy;
            if (tray)
                eggTray = copy;
        }
    }
    for (int n = 0; n < kLooseItems; ++n)
        looseItems[n] = add(this, kit::numbered("ERC_Item", static_cast<std::size_t>(n + 1)).c_str(), kLooseAt[n]);
}

// Layers are built by z and by order of adding. Tray part 1 and the back eggs share z 0, part 2
// and the front eggs z 1, and part 3 has z 2. The eggs are added after the tray parts of their z,
// so each row lies in front of one part and behind the next. The bowl does the same with its two
// halves and the loose eggs between them.
void ExtraRoomCleaning::buildEggView()
{
    eggView = pf::Layer::create();
    // Scale 0 is the closed state; openEggView() has frame open it. The z of 10 keeps the view
    // above the dustbin front, which has z 9.
    eggView->setScale(0.0f);
    addChild(eggView, 10);
    add(eggView, "ERC_EggPopBG.png", {683, 384});
    for (int t = 0; t < 3; ++t)
        add(eggView, kit::numbered("ERC_EggPopTray", static_cast<std::size_t>(t + 1)).c_str(), {445, 475}, t);
    for (int t = 0; t < 3; ++t)
        add(eggView, kit::numbered("ERC_EggPopTray", static_cast<std::size_t>(t + 1)).c_str(), {944, 479}, t);
    for (int k = 0; k < 4; ++k) {
        add(eggView, "ERC_EggPopEggs.png", kLeftBackEggs[k], 0);
        add(eggView, "ERC_EggPopEggs.png", kLeftFrontEggs[k], 1);
        pf::Sprite* back = add(eggView, "ERC_EggPopEggs.png", kBackPlaces[k], 0);
        // The first kEggRow places are empty: the egg there is hidden and serves as the slot. Its
        // opacity stays 255, which endedEggs() reads as free. The half-size dot beside it is the
        // area an egg must meet.
        if (k < kEggRow) {
            back->setVisible(false);
            backSlots[k] = back;
            backDots[k] = add(eggView, "dot.png", kBackPlaces[k], 0);
            backDots[k]->setScale(0.5f * scaleX, 0.5f * scaleY);
            backDots[k]->setVisible(false);
            kit::declareHitArea(backDots[k], "egg");
        }
        pf::Sprite* front = add(eggView, "ERC_EggPopEggs.png", kFrontPlaces[k], 1);
        if (k < kEggRow) {
            front->setVisible(false);
            frontSlots[k] = front;
            frontDots[k] = add(eggView, "dot.png", kFrontPlaces[k], -1);
            frontDots[k]->setScale(0.5f * scaleX, 0.5f * scaleY);
            frontDots[k]->setVisible(false);
            kit::declareHitArea(frontDots[k], "egg");
        }
    }
    bowl = add(eggView, "ERC_EggPopBowl1.png", {706, 244}, 0);
    add(eggView, "ERC_EggPopBowl2.png", {705, 245}, 1);
    for (int i = 0; i < kEggs; ++i)
        bowlEggs[i] = add(eggView, "ERC_EggPopEggs.png", kBowlEggAt[i], 0);
}

// Builds all that the six window steps need at once, with tools, new panes and trays parked
// outside the picture. The panes have z 5, so they stay above the trays even though the trays are
// added later.
void ExtraRoomCleaning::buildWindowView()
{
    windowView = pf::Layer::create();
    windowView->setScale(0.0f);
    addChild(windowView, 10);
    add(windowView, "ERC_PopWindowBG.png", {683, 384});
    for (int i = 0; i < kPanes; ++i) {
        const auto n = static_cast<std::size_t>(i + 1);
        brokenPanes[i] = add(windowView, kit::numbered("ERC_PopWindowBreakGlass", n).c_str(), kPanePlaces[i], 5);
        // Starts kOffStage to the right of its tray slot, the same shift as the tray, so step 6
        // can bring both in side by side.
        newPanes[i] = add(windowView, kit::numbered("ERC_PopWindowNewGlass", n).c_str(),
                          kTraySlots[i] + Vec2(kOffStage, 0), 5);
    }
    for (int i = 0; i < kPanes; ++i) {
        // Two hidden areas per pane: the target is where a new pane must be dropped, the handle is
        // where the finger picks it up in the tray. Neither is tied to the pane's own sprite, and
        // neither moves when the pane is dragged.
        paneTargets[i] = add(windowView, "dot.png", kPaneTargets[i], -1);
        paneTargets[i]->setScale(0.6f * scaleX, 0.6f * scaleY);
        paneTargets[i]->setVisible(false);
        kit::declareHitArea(paneTargets[i], "pane");
        paneHandles[i] = add(windowView, "dot.png", kPaneHandles[i], -1);
        paneHandles[i]->setScale(0.85f * scaleX, 0.85f * scaleY);
        paneHandles[i]->setVisible(false);
        kit::declareHitArea(paneHandles[i], "new pane");
    }
    glass = add(windowView, "ERC_PopWindowGlass.png", {1032, 395});
    viewDirt = add(windowView, "ERC_PopWindowDirt.png", {974, 385});
    for (float x : kSplitX)
        add(windowView, "ERC_PopWindowSplitSingle.png", {x, 394});
    for (int i = 0; i < kWindowDrops; ++i) {
        windowDrops[i] = add(windowView, "ERC_PopWindowDrop.png", kWindowDropAt[i]);
        windowDrops[i]->setOpacity(0);
    }
    for (int i = 0; i < kLiquidSpots; ++i) {
        liquidSpots[i] = add(windowView, "ERC_PopWindowLiquid.png", kLiquidAt[i]);
        liquidSpots[i]->setOpacity(0);
    }
    for (int i = 0; i < kFoamSpots; ++i) {
        foamSpots[i] = add(windowView, kit::numbered("ERC_PopWindowFoam", static_cast<std::size_t>(i + 1)).c_str(), kFoamAt[i]);
        foamSpots[i]->setOpacity(0);
    }
    sprayBottle = add(windowView, "ERC_PopWindow_Spray_btl_1.png", kSprayHome + Vec2(kOffStage, 0));
    pf::Sprite* mist = pf::Sprite::create("ERC_PopWindow_Spray.png");
    // Given in the bottle's own coordinates, without at() or a screen scale, because the mist is a
    // child of the bottle and follows it.
    mist->setPosition({-108, 283});
    sprayBottle->addChild(mist);
    liquidBottle = add(windowView, "ERC_PopWindowLiquidBtl.png", kLiquidBottleHome - Vec2(kOffStage, 0), 5);
    sponge = add(windowView, "ERC_PopWindow_Sponge.png", kLiquidBottleHome - Vec2(kOffStage, 0));
    wiper = add(windowView, "ERC_PopWIndowWiper.png", kWiperHome + Vec2(kOffStage, 0));
    // The first tray collects the broken panes in step 5 and the second brings the new ones in
    // step 6. Both wait at the same point.
    for (pf::Sprite*& tray : glassTrays)
        tray = add(windowView, "ERC_PopGlassTray.png", kTrayAway);
}

// The bin is split so that dirt can fall into it: back at z 7, dirt at 8, front at 9. The broom
// and dustpan start at z 0 and go to 5 when held, which still leaves them behind the bin. Loads
// for all heaps are made here, hidden, and sweeping just switches them on and off.
void ExtraRoomCleaning::buildSweeping()
{
    binBack = add(this, "ERC_DustBinBack.png", kBinStart, 7);
    for (int k = 0; k < kHeaps; ++k) {
        binDirt[k] = add(this, kit::numbered("ERC_BroomFloorDirt", static_cast<std::size_t>(k + 1)).c_str(), kBinDirtAt[k], 8);
        binDirt[k]->setVisible(false);
    }
    binFront = add(this, "ERC_DustBinFront.png", kBinStart, 9);
    broom = add(this, "ERC_BroomBrush.png", kBroomStart, 0);
    dustpan = add(this, "ERC_BroomPan.png", kBroomStart, 0);
    for (int k = 0; k < kHeaps; ++k) {
        const std::string load = kit::numbered("ERC_BroomFloorDirt", static_cast<std::size_t>(k + 1));
        broomLoads[k] = pf::Sprite::create(load);
        broomLoads[k]->setPosition(kBroomLoadAt[k]);
        broomLoads[k]->setVisible(false);
        broom->addChild(broomLoads[k]);
        panLoads[k] = pf::Sprite::create(load);
        panLoads[k]->setPosition(kPanLoadAt[k]);
        panLoads[k]->setVisible(false);
        dustpan->addChild(panLoads[k]);
    }
}

void ExtraRoomCleaning::buildTools()
{
    // Only the first cover has the loose picture. The second already shows the picture of a cover
    // lying on a bag, the one laySheet() gives to both.
    sheets[0] = add(this, "ERC_plastic.png", kSheetStart, 2);
    sheets[1] = add(this, kSheetOnBag, kSheetStart, 2);
    wallSpray = add(this, "ERC_WallWaterSpray_btl_1.png", kWallSprayHome - Vec2(kOffStage, 0));
    pf::Sprite* mist = pf::Sprite::create("ERC_WallWaterSpray.png");
    mist->setPosition({160, 225});
    wallSpray->addChild(mist);
    cementBrush = add(this, "ERC_Cement_Brush.png", kBrushHome - Vec2(kOffStage, 0));
    mop = add(this, "ERC_Mop.png", kMopHome - Vec2(kOffStage, 0));
}

// --- the driver and the voice

void ExtraRoomCleaning::ShowNextTool(float)
{
    // View 0 is the window view, the one registered with a counter. While it is open the driver
    // follows windowStep. With the egg view or no view open it follows step.
    if (frame.openView() == 0)
        showWindowStep();
    else
        showRoomStep();
}

void ExtraRoomCleaning::playVocal(float) { frame.playVocal(); }

void ExtraRoomCleaning::resetSnd(float) { frame.resetSnd(); }

void ExtraRoomCleaning::onKeyReleased(int keyCode, pf::Event*) { frame.onBackKey(keyCode); }

// Presents the current room step: slides its tool in, sets the hints and schedules the voice. It
// does not change step, so it can run again for the same step, as happens with step 1 after a
// tipped load.
void ExtraRoomCleaning::showRoomStep()
{
    switch (step) {
    case 0:
        frame.playVocalAfter(0.1f);
        frame.hideAllArrows();
        for (int n = 0; n < kLooseItems; ++n)
            hint->ShowMultiArrowHint(n + 1, looseItems[n]->getPosition() + at({0, kItemArrowLift}));
        return;
    case 1:
        // Step 1 is shown again for each heap that remains. The bin and dustpan are then already
        // in place, and moving them to the same point changes nothing.
        for (pf::Sprite* part : {binBack, binFront})
            part->runAction(pf::MoveTo::create(0.5f, at(kBinPoint)));
        dustpan->runAction(pf::MoveTo::create(0.5f, at(kPanHome)));
        broom->runAction(pf::Sequence::create(pf::MoveTo::create(0.5f, at(kBroomHome)), pf::CallFunc::create([this] {
                                                  hint->ShowArrowHint(0.2f, broom->getPosition());
                                              })));
        frame.playVocalAfter(0.5f);
        return;
    case 2:
    case 3:
        // Step 2 looks for the broom over the dustpan, step 3 for the dustpan over the bin. The
        // marker is twice as large on each axis for the bin.
        dropMarker->setPosition(at(step == 2 ? kPanMark : kBinMark));
        dropMarker->setScale(step == 2 ? 0.5f * scaleX : scaleX, step == 2 ? 0.5f * scaleY : scaleY);
        frame.playVocalAfter(0.1f);
        hint->ShowArrowHint(0.2f, dustpan->getPosition());
        return;
    case 4:
    case 5: {
        const int i = step - 4;
        dropMarker->setScale(0.5f * scaleX, 0.5f * scaleY);
        dropMarker->setPosition(at(kSheetMark[i]));
        frame.slideIn(sheets[i], at(kSheetHome), 0.02f, 0.5f);
        hint->OneWayHint(0.7f, at(kSheetHome), dropMarker->getPosition());
        frame.playVocalAfter(0.5f);
        return;
    }
    case 6:
        // Nothing is spoken here. openEggView() speaks its own line once the tray has been tapped.
        hint->ShowArrowHint(0.7f, eggTray->getPosition());
        return;
    case 7:
        hint->ShowArrowHint(0.7f, at(kWindowAt));
        playVocal();
        return;
    case 8:
        frame.slideIn(wallSpray, at(kWallSprayHome), 0.2f, 0.5f);
        hint->ShowArrowHint(0.8f, at(kWallSprayHome));
        frame.playVocalAfter(0.6f);
        return;
    case 9:
        frame.slideIn(cementBrush, at(kBrushHome), 0.2f, 0.5f);
        hint->ShowArrowHint(0.8f, at(kBrushArrow));
        frame.playVocalAfter(0.6f);
        return;
    case 10:
        frame.slideIn(mop, at(kMopHome), 0.2f, 0.5f);
        hint->ShowArrowHint(1.0f, at(kMopArrow));
        frame.playVocalAfter(0.7f);
        return;
    case 11:
        // Laying the covers left them at opacity 254. They go back to 255, so that they count as
        // untouched again and can be taken off.
        for (pf::Sprite* sheet : sheets)
            sheet->setOpacity(255);
        frame.hideAllArrows();
        hint->ShowMultiArrowHint(1, sheets[1]->getPosition());
        hint->ShowMultiArrowHint(2, sheets[0]->getPosition());
        frame.playVocalAfter(0.1f);
        return;
    default: return;
    }
}

// The counterpart of showRoomStep() for the six steps inside the window view. In steps 1 to 3 the
// hints wait for the slide to finish, so that they point at a tool that has arrived.
void ExtraRoomCleaning::showWindowStep()
{
    switch (windowStep) {
    case 1:
        frame.slideIn(sprayBottle, at(kSprayHome), 0.2f, 0.5f, [this] {
            hint->OneWayHint(0.7f, at(kSprayHome), at(kSprayTo));
            frame.playVocalAfter(0.1f);
        });
        return;
    case 2:
        frame.slideIn(liquidBottle, at(kLiquidBottleHome), 0.1f, 0.5f, [this] {
            frame.playVocalAfter(0.1f);
            frame.arrowAt(0.2f, liquidBottle->getPosition());
        });
        return;
    case 3:
        frame.slideIn(sponge, at(kSpongeHome), 0.1f, 0.5f, [this] {
            frame.playVocalAfter(0.1f);
            hint->OneWayHint(0.5f, at(kSpongeHome), at(kGlassWipeTo));
        });
        return;
    case 4:
        frame.slideIn(wiper, at(kWiperHome), 0.1f, 0.5f,
                      [this] { hint->OneWayHint(0.5f, at(kWiperHome), at(kGlassWipeTo)); });
        frame.playVocalAfter(0.1f);
        return;
    case 5:
        // The marker belongs to the scene and not to the view, and the room steps have left it
        // elsewhere, so both position and size are set again.
        dropMarker->setPosition(at(kTrayMark));
        dropMarker->setScale(0.5f * scaleX, 0.5f * scaleY);
        glassTrays[0]->runAction(pf::MoveTo::create(0.5f, at(kTrayPoint)));
        frame.playVocalAfter(0.4f);
        // Passes for each pane whether it has left opacity 255, the sign that it was already put
        // on the tray.
        for (int i = 0; i < kPanes; ++i)
            frame.arrowOver(i + 1, at(kPanePlaces[i] + Vec2(0, kPaneArrowLift)), brokenPanes[i]->getOpacity() != 255);
        return;
    case 6:
        glassTrays[1]->runAction(pf::MoveTo::create(0.5f, at(kTrayPoint)));
        // Same duration and same distance as the tray above, so the panes seem to lie on it while
        // it comes in.
        for (int i = 0; i < kPanes; ++i)
            newPanes[i]->runAction(pf::MoveTo::create(0.5f, at(kTraySlots[i])));
        frame.playVocalAfter(0.4f);
        hint->ShowArrowHint(0.9f, at(kTrayArrow));
        return;
    default: return;
    }
}

// --- touches

void ExtraRoomCleaning::onTouchesBegan(const pf::Touches& touches, pf::Event*)
{
    if (!frame.acceptBegan())
        return;
    const Vec2 p = kit::touchPoint(this, touches);
    // The views lie over the room, so an open view takes the touch and the room beneath does not
    // see it.
    if (Frame::isOpenAt(windowView))
        beganWindow(p);
    else if (Frame::isOpenAt(eggView))
        beganEggs(p);
    else
        beganRoom(p);
}

void ExtraRoomCleaning::onTouchesMoved(const pf::Touches& touches, pf::Event*)
{
    // Methods that finish a job set dragging to false. From then on the moves of a finger that is
    // still down are ignored, which stops the same job from being finished twice.
    if (!frame.acceptMoved() || !frame.dragging)
        return;
    const Vec2 p = kit::touchPoint(this, touches);
    if (Frame::isOpenAt(windowView)) {
        movedWindow(p);
    } else if (Frame::isOpenAt(eggView)) {
        if (selectedEgg < 1)
            return;
        bowlEggs[selectedEgg - 1]->setPosition(p);
        frame.placeHitPoint(p, 0.35f);
    } else {
        movedRoom(p);
    }
}

void ExtraRoomCleaning::onTouchesEnded(const pf::Touches&, pf::Event*)
{
    if (!frame.acceptEnded())
        return;
    if (Frame::isOpenAt(windowView)) {
        // If the job ended during the drag, dragging is already false and endedWindow() is
        // skipped. Otherwise the tool would be sent home while it is leaving the stage.
        if (!frame.dragging)
            return;
        frame.resetSnd();  // the rub sound ends with the finger
        frame.dragging = false;
        endedWindow();
    } else if (Frame::isOpenAt(eggView)) {
        // dragging is not cleared here because each path through endedEggs() does it.
        if (frame.dragging)
            endedEggs();
    } else {
        // A job finished in mid-drag has already cleared dragging, so no tool is sent home against
        // its exit.
        if (frame.dragging)
            endedRoom();
        frame.dragging = false;
    }
}

// --- the room

void ExtraRoomCleaning::beganRoom(Vec2 p)
{
    switch (step) {
    case 0:
        for (int n = 0; n < kLooseItems; ++n) {
            pf::Sprite* item = looseItems[n];
            if (!Core::holds(item, p))
                continue;
            // Opacity is not tested here; the busy marker and the item's own moves are.
            if (frame.isBusy() || !Core::isIdle(item))
                return;
            frame.dragging = true;
            pickedItem = n + 1;
            setting_penal::TapSound();
            itemHome = item->getPosition();
            hint->HideMultiArrowHint(n + 1);
            // Makes the gap visible as a ghost. For the first item that is copy index 2, shown at
            // 150. The exact value matters: endedRoom() finds the ghost by comparing with 150.
            for (int c = 0; c < copyCount[n]; ++c) {
                pf::Sprite* copy = shelfCopies[n][c];
                if (!copy->isVisible()) {
                    copy->setOpacity(150);
                    copy->setVisible(true);
                }
            }
            return;
        }
        return;
    case 1:
    case 2:
        pickBroom(p);
        return;
    case 3:
        if (!frame.canPick(dustpan, p, true))
            return;
        dustpan->setLocalZOrder(5);
        setting_penal::TapSound();
        frame.hideAllArrows();
        frame.dragging = true;
        hint->ShowMultiArrowHint(1, at(kBinArrow));
        return;
    case 4:
    case 5: {
        pf::Sprite* sheet = sheets[step - 4];
        if (!frame.canPick(sheet, p, true))
            return;
        hint->HideHandHint();
        frame.grab();
        return;
    }
    case 6:
        if (kit::isLiveHit(eggTray, p))
            openEggView();
        return;
    case 7:
        if (kit::isLiveHit(window, p))
            openWindowView();
        return;
    case 8:
    case 9:
        if (!frame.canPick(step == 8 ? wallSpray : cementBrush, p))
            return;
        frame.grab();
        hint->HideArrowHint();
        hint->ShowArrowHint(0.3f, wallStain->getPosition());
        return;
    case 10:
        if (!frame.canPick(mop, p))
            return;
        frame.grab();
        hint->HideArrowHint();
        // Passes for each stain whether it is already mopped up, which is the case at opacity 0.
        // The arrows stand 50 units above the stains.
        for (int k = 0; k < kFloorStains; ++k)
            frame.arrowOver(k + 1, floorStains[k]->getPosition() + at({0, 50}), floorStains[k]->getOpacity() == 0);
        return;
    case 11:
        // Sheet 2 first: it lies over the bag on the left, under arrow 1.
        for (int i : {1, 0}) {
            if (kit::isLiveHit(sheets[i], p)) {
                takeSheet(i);
                return;
            }
        }
        return;
    default: return;
    }
}

// Used in steps 1 and 2, since the player lifts the same broom once to sweep a heap and again to
// carry the load to the dustpan. Only step 1 goes on to mark the heaps.
void ExtraRoomCleaning::pickBroom(Vec2 p)
{
    if (!frame.canPick(broom, p, true))
        return;
    broom->setLocalZOrder(5);
    setting_penal::TapSound();
    frame.dragging = true;
    hint->HideArrowHint();
    if (step != 1)
        return;
    frame.hideAllArrows();
    // A swept heap was faded to 254, which looks like 255 but tells it apart from the heaps that
    // remain.
    for (int k = 0; k < kHeaps; ++k)
        frame.arrowOver(k + 1, heaps[k]->getPosition() + at({0, 50}), heaps[k]->getOpacity() == 254);
}

void ExtraRoomCleaning::movedRoom(Vec2 p)
{
    switch (step) {
    case 0:
        if (pickedItem >= 1)
            looseItems[pickedItem - 1]->setPosition(p + at({0, kCarryLift}));
        return;
    case 1:
    case 2:
        broom->setPosition(p + at(kBroomCarry));
        frame.placeHitPoint(p + at(kBroomReach), 0.4f);
        if (step == 2) {
            // All three conditions are needed: a heap was swept, the broom end is over the dustpan
            // mark, and its load is still on the broom.
            if (selectedHeap >= 1 && hitMeets(dropMarker) && broomLoads[selectedHeap - 1]->isVisible())
                tipLoad();
            return;
        }
        // Stops at the first untouched heap, so one stroke across two heaps picks up just one. The
        // broom can carry a single load at a time.
        for (int k = 0; k < kHeaps; ++k) {
            if (heaps[k]->getOpacity() == 255 && hitMeets(heaps[k])) {
                sweepHeap(k);
                return;
            }
        }
        return;
    case 3:
        dustpan->setPosition(p + at(kPanCarry));
        frame.placeHitPoint(p + at(kPanReach), 0.4f);
        return;
    case 4:
    case 5:
        sheets[step - 4]->setPosition(p);
        frame.placeHitPoint(p, 0.4f);
        // The cover is laid as soon as it reaches the mark, without waiting for the finger to
        // lift. laySheet() ends the drag, so further moves do not start it again.
        if (hitMeets(dropMarker))
            laySheet(step - 4);
        return;
    case 8:
        wallSpray->setPosition(p);
        frame.placeHitPoint(p + at(kWallSprayReach), 0.3f);
        sprayWall();
        return;
    case 9:
        cementBrush->setPosition(p);
        frame.placeHitPoint(p + at(kBrushReach), 0.4f);
        scrubWall();
        return;
    case 10:
        mop->setPosition(p);
        frame.placeHitPoint(p + at(kMopReach), 0.9f);
        mopStains();
        return;
    default: return;
    }
}

// Reached only if the drag was not ended by finished work. Steps 0 and 3 decide here whether the
// drop counts; in the other steps the job is done while moving, and a release simply sends the
// tool back.
void ExtraRoomCleaning::endedRoom()
{
    switch (step) {
    case 0: {
        if (pickedItem < 1)
            return;
        const int n = pickedItem - 1;
        pf::Sprite* item = looseItems[n];
        pickedItem = 0;
        // Recognised at the release only: the gap of this item, shown as a ghost.
        for (int c = 0; c < copyCount[n]; ++c) {
            pf::Sprite* copy = shelfCopies[n][c];
            if (copy->getOpacity() == 150 && Core::meets(item, copy)) {
                placeItem(n, c);
                return;
            }
        }
        // A miss: the item glides back to where it was picked up and its ghost is hidden again.
        // The ghost keeps opacity 150, and the next pick shows it once more.
        item->runAction(pf::MoveTo::create(0.5f, itemHome));
        for (int c = 0; c < copyCount[n]; ++c)
            if (shelfCopies[n][c]->getOpacity() == 150)
                shelfCopies[n][c]->setVisible(false);
        hint->ShowMultiArrowHint(n + 1, itemHome);
        return;
    }
    case 1:
        frame.hideAllArrows();
        broom->runAction(pf::Sequence::create(pf::DelayTime::create(0.1f), pf::MoveTo::create(0.4f, at(kBroomHome))));
        return;
    case 2:
        broom->runAction(pf::Sequence::create(pf::DelayTime::create(0.1f), pf::MoveTo::create(0.4f, at(kBroomHome))));
        return;
    case 3:
        // The dustpan counts only when released over the bin. The test uses the hit point from the
        // last move.
        if (hitMeets(dropMarker)) {
            emptyDustpan();
            return;
        }
        dustpan->runAction(pf::Sequence::create(pf::DelayTime::create(0.1f), pf::MoveTo::create(0.5f, at(kPanHome))));
        frame.hideAllArrows();
        hint->HideArrowHint();
        return;
    case 4:
        frame.sendHome(sheets[0], at(kSheetHome), 0.5f, 0.1f);
        return;
    case 5:
        frame.sendHome(sheets[1], at(kSheetHome), 0.5f);
        return;
    case 8:
    case 9:
        frame.sendHome(step == 8 ? wallSpray : cementBrush, at(step == 8 ? kWallSprayHome : kBrushHome), 0.5f);
        hint->HideArrowHint();
        return;
    case 10:
        frame.sendHome(mop, at(kMopHome), 0.5f);
        frame.hideAllArrows();
        return;
    default: return;
    }
}

// Swaps the loose item for the copy on the shelf. The item jumps for 0.5 s and is then scaled to
// 0, while the copy waits the same 0.5 s and fades from 150 to 255. At 255 it is no longer
// recognised as a ghost. The last item moves the scene on to step 1.
void ExtraRoomCleaning::placeItem(int n, int c)
{
    pf::Sprite* item = looseItems[n];
    pf::Sprite* copy = shelfCopies[n][c];
    pf::Audio::get().playEffect("put.mp3", false);
    ++placedItems;
    frame.dragging = false;
    item->runAction(pf::Sequence::create(pf::JumpTo::create(0.5f, copy->getPosition(), 100.0f, 1),
                                         pf::CallFunc::create([item] { item->setScale(0.0f); })));
    copy->runAction(pf::Sequence::create(pf::DelayTime::create(0.5f), pf::FadeTo::create(0.1f, 255), pf::Show::create()));
    burst(copy->getPosition(), 0.2f);
    // Holds for longer than the 0.6 s the swap takes, so that another item is not picked up in the
    // middle of it.
    frame.lock(kPlacedBusy);
    if (placedItems < kLooseItems)
        return;
    step = 1;
    frame.hideAllArrows();
    frame.showNextToolAfter(0.2f);
}

// Ends the drag at once, so the broom stays at the heap and the player must lift it again for step
// 2. The heap disappears and its load appears on the broom after the same 0.5 s, and only then
// does step become 2.
void ExtraRoomCleaning::sweepHeap(int k)
{
    frame.dragging = false;
    selectedHeap = k + 1;
    hint->HideMultiArrowHint(k + 1);
    // A fade of one level cannot be seen. It serves as a 0.5 s pause and leaves the heap at 254,
    // the mark for swept.
    heaps[k]->runAction(pf::Sequence::create(pf::FadeTo::create(0.5f, 254), pf::Hide::create()));
    broomLoads[k]->runAction(pf::Sequence::create(pf::FadeTo::create(0.5f, 254), pf::Show::create(),
                                                  pf::CallFunc::create([this] {
                                                      step = 2;
                                                      frame.showNextToolAfter(0.3f);
                                                  })));
}

// Moves the load from the broom to the dustpan and decides where the sequence goes. With three
// heaps the first and second load lead back to step 1, and the third leads to step 3 and sends the
// broom off the stage.
void ExtraRoomCleaning::tipLoad()
{
    const int k = selectedHeap - 1;
    frame.dragging = false;
    ++panLoadCount;
    broomLoads[k]->runAction(pf::Sequence::create(pf::FadeTo::create(0.5f, 254), pf::Hide::create()));
    panLoads[k]->runAction(pf::Sequence::create(pf::FadeTo::create(0.5f, 254), pf::Show::create(),
                                                pf::CallFunc::create([this] {
                                                    if (panLoadCount == kHeaps) {
                                                        step = 3;
                                                        broom->runAction(pf::Sequence::create(
                                                            pf::DelayTime::create(0.2f),
                                                            pf::MoveTo::create(0.4f, at(kBroomStart))));
                                                    } else {
                                                        broom->runAction(pf::MoveTo::create(0.5f, at(kBroomHome)));
                                                        // Set before the driver runs, so step 1 is presented
                                                        // again with the heaps that are left.
                                                        step = 1;  // the next heap
                                                    }
                                                    frame.showNextToolAfter(0.3f);
                                                })));
}

// Several sequences are timed against each other. The pan reaches the bin at 0.9 s and stays until
// 2.6 s. The loads vanish from it at 0.8 s, just as the dirt appears above the bin; that dirt
// falls from 1.0 to 1.5 s and hides at 1.8 s. The bin leaves at 2.1 s. Changing one delay means
// checking the others.
void ExtraRoomCleaning::emptyDustpan()
{
    frame.dragging = false;
    frame.hideAllArrows();
    dustpan->runAction(pf::Sequence::create(pf::DelayTime::create(0.1f), pf::FadeTo::create(0.3f, 250),
                                            pf::MoveTo::create(0.5f, at(kPourPoint)), pf::DelayTime::create(1.7f),
                                            pf::MoveTo::create(0.5f, at(kPanGone))));
    for (pf::Sprite* load : panLoads)
        load->runAction(pf::Sequence::create(pf::DelayTime::create(0.8f), pf::Hide::create()));
    for (int k = 0; k < kHeaps; ++k)
        binDirt[k]->runAction(pf::Sequence::create(pf::DelayTime::create(0.8f), pf::Show::create(),
                                                   pf::DelayTime::create(0.2f), pf::MoveTo::create(0.5f, at(kBinDirtFall[k])),
                                                   pf::DelayTime::create(0.3f), pf::Hide::create()));
    for (pf::Sprite* part : {binBack, binFront})
        part->runAction(pf::Sequence::create(pf::DelayTime::create(2.1f), pf::MoveTo::create(0.5f, at(kBinGone))));
    step = 4;
    frame.showNextToolAfter(2.2f);
}

// The cover pauses 0.5 s, moves for 0.5 s, and after that one second its callback changes the
// picture and the step. Until then step keeps its old value, and the cleared dragging flag keeps
// the release from sending the cover home.
void ExtraRoomCleaning::laySheet(int i)
{
    pf::Sprite* sheet = sheets[i];
    frame.dragging = false;
    const Vec2 laidAt = at(kSheetLaidAt[i]);
    sheet->runAction(pf::Sequence::create(pf::FadeTo::create(0.5f, 254), pf::MoveTo::create(0.5f, laidAt),
                                          pf::CallFunc::create([this, sheet, i, laidAt] {
                                              burst(laidAt, 0.2f);
                                              // Needed for the first cover, which has been a loose
                                              // sheet up to now. The second already has this
                                              // picture.
                                              sheet->setTexture(kSheetOnBag);
                                              step = i == 0 ? 5 : 6;
                                              frame.showNextToolAfter(i == 0 ? 0.3f : 0.2f);
                                          })));
}

// Counts the drops newly wetted by this move and leaves early if there were none, so sound and
// mist run only when something changes. With ten drops, moves that wet 3 and then 7 finish the
// job.
void ExtraRoomCleaning::sprayWall()
{
    const int wetted = Frame::touchWipe(wallDrops, 0, 255, [this](const pf::Node* d) { return hitMeets(d); });
    if (wetted == 0)
        return;
    frame.rubSound("1_spray.mp3", kRubReset, true);
    Frame::puff(wallSpray, {"ERC_WallWaterSpray_btl_1.png", "ERC_WallWaterSpray_btl_2.png"}, 0.3f);
    wallDropCount += wetted;
    if (wallDropCount < kWallDrops)
        return;
    // The burst goes where the water went: the stain on the wall.
    burst(wallStain->getPosition(), 0.2f);
    hint->HideArrowHint();
    // Cleared before the bottle leaves, because a release would otherwise send it home during its
    // exit.
    frame.dragging = false;
    step = 9;
    frame.showNextToolAfter(0.5f);
    frame.toolExit(wallSpray, {.delay = 0.1f, .fadeSeconds = 0.5f, .fadeTo = 254});
}

// Works only while the brush is over the stain. Each such move lowers the drops and the stain
// together, but the stain alone decides when the job is done.
void ExtraRoomCleaning::scrubWall()
{
    if (!hitMeets(wallStain))
        return;
    frame.rubSound("1_spray.mp3", kRubReset, true);
    for (pf::Sprite* drop : wallDrops)
        Frame::lower(drop, 5, 6);
    // Below 6 the stain counts as gone and is set to 0 further down, so the last faint levels need
    // no extra strokes.
    if (wallStain->getOpacity() >= 6) {
        Frame::lower(wallStain, 3, 0);
        return;
    }
    burst(cementBrush->getPosition(), 0.2f);
    wallStain->setOpacity(0);
    frame.dragging = false;
    frame.toolExit(cementBrush, {.delay = 0.2f}, [this] {
        hint->HideArrowHint();
        // Set when the brush has left, not at once as in sprayWall(). Until then the room is still
        // in step 9, with the brush already out of the player's hand.
        step = 10;
        frame.showNextToolAfter(0.3f);
    });
}

// Each move can rub more than one stain. A stain is counted in the move that finishes it, and
// being at opacity 0 excludes it from later moves, so mopCount rises once per stain.
void ExtraRoomCleaning::mopStains()
{
    for (int k = 0; k < kFloorStains; ++k) {
        pf::Sprite* stain = floorStains[k];
        if (stain->getOpacity() == 0 || !hitMeets(stain))
            continue;
        frame.rubSound("1_spray.mp3", kRubReset, true);
        if (!Frame::rubOut(stain, 4, 4))
            continue;
        burst(stain->getPosition(), 0.2f);
        hint->HideMultiArrowHint(k + 1);
        if (++mopCount < kFloorStains)
            continue;
        frame.dragging = false;
        frame.hideAllArrows();
        // The mop leaves 2000 units to the right, far enough to clear the stage from wherever the
        // player last held it.
        frame.toolExit(mop, {.by = {2000, 0}, .delay = 0.1f, .fadeSeconds = 0.5f});
        step = 11;
        frame.showNextToolAfter(1.0f);
        return;
    }
}

// The cover is hidden first, and the fade to 0 that follows is unseen: it records that this cover
// is off. The callback of the first cover finds the other one above 0 and stops. The second finds
// both at 0 and opens the level-complete pop-up 0.3 s later.
void ExtraRoomCleaning::takeSheet(int i)
{
    pf::Sprite* sheet = sheets[i];
    sheet->setOpacity(254);
    // Must match the numbering in showRoomStep(), where arrow 1 points at sheets[1] and arrow 2 at
    // sheets[0].
    hint->HideMultiArrowHint(i == 1 ? 1 : 2);
    frame.dragging = true;
    setting_penal::TapSound();
    sheet->runAction(pf::Sequence::create(pf::Hide::create(), pf::FadeTo::create(0.2f, 0), pf::CallFunc::create([this] {
                                              if (sheets[0]->getOpacity() != 0 || sheets[1]->getOpacity() != 0)
                                                  return;
                                              frame.later("ending", 0.3f, [this] { panel->fun_OpenCompletepopup(); });
                                          })));
}

// --- the egg view

void ExtraRoomCleaning::openEggView()
{
    if (!frame.openPopup(eggView, {.seconds = 0.5f, .delay = 0.2f}))
        return;
    setting_penal::TapSound();
    hint->HideArrowHint();
    // The hit point serves as a timer here; being invisible does not stop its actions. One second
    // covers the opening, 0.2 s delay and 0.5 s growth, so the arrow appears over a bowl that is
    // in place.
    hitPoint->runAction(pf::Sequence::create(pf::DelayTime::create(1.0f), pf::CallFunc::create([this] {
                                                 hint->HideArrowHint();
                                                 hint->ShowArrowHint(0.1f, bowl->getPosition());
                                             })));
    frame.sayAfter(1.0f, kEggsLine);
}

void ExtraRoomCleaning::beganEggs(Vec2 p)
{
    // Of eggs lying over each other the later one in the order is taken.
    const int egg = kit::lastHit(bowlEggs, p, [&](const pf::Sprite* e) { return frame.canPick(e, p); });
    if (egg < 1)
        return;
    setting_penal::TapSound();
    selectedEgg = egg;
    frame.dragging = true;
    hint->HideArrowHint();
    frame.hideAllArrows();
    // Front gaps use arrows 1 to 3 and back gaps 4 to 6. fillSlot() is given the same numbers to
    // hide the right arrow. A gap whose opacity is no longer 255 is passed as filled.
    for (int s = 0; s < kEggRow; ++s) {
        frame.arrowOver(s + 1, frontSlots[s]->getPosition(), frontSlots[s]->getOpacity() != 255);
        frame.arrowOver(s + 4, backSlots[s]->getPosition(), backSlots[s]->getOpacity() != 255);
    }
}

// Places the egg on release. Columns are tried from left to right, the back gap before the front
// one, so an egg touching both goes to the back. An egg that meets no free gap returns to its own
// place in the bowl.
void ExtraRoomCleaning::endedEggs()
{
    if (selectedEgg < 1) {
        frame.dragging = false;
        return;
    }
    for (int s = 0; s < kEggRow; ++s) {
        if (backSlots[s]->getOpacity() == 255 && hitMeets(backDots[s])) {
            fillSlot(backSlots[s], s + 4);
            return;
        }
        if (frontSlots[s]->getOpacity() == 255 && hitMeets(frontDots[s])) {
            fillSlot(frontSlots[s], s + 1);
            return;
        }
    }
    frame.dragging = false;
    frame.hideAllArrows();
    bowlEggs[selectedEgg - 1]->runAction(pf::MoveTo::create(0.5f, at(kBowlEggAt[selectedEgg - 1])));
    selectedEgg = 0;
}

// Fills a gap by showing the hidden egg there. The dragged egg jumps to it for 0.5 s and is scaled
// to 0, and the slot shows itself after 0.6 s. selectedEgg is cleared at the start, so the egg is
// no longer held by anything.
void ExtraRoomCleaning::fillSlot(pf::Sprite* slot, int arrow)
{
    pf::Sprite* egg = bowlEggs[selectedEgg - 1];
    selectedEgg = 0;
    hint->HideMultiArrowHint(arrow);
    pf::Audio::get().playEffect("put.mp3", false);
    ++eggCount;
    frame.dragging = false;
    egg->runAction(pf::Sequence::create(pf::JumpTo::create(0.5f, slot->getPosition(), 100.0f, 1),
                                        pf::CallFunc::create([egg] { egg->setScale(0.0f); })));
    burst(egg->getPosition(), 0.2f);
    // Taken at once: a second egg must not land in a place still waiting to show its first.
    slot->setOpacity(254);
    // The fade ends at 250 and not 255, so the slot stays marked as taken for good.
    slot->runAction(pf::Sequence::create(pf::DelayTime::create(0.5f), pf::FadeTo::create(0.1f, 250), pf::Show::create()));
    if (eggCount < kEggs)
        return;
    frame.hideAllArrows();
    step = 7;
    frame.closePopup(eggView, {.seconds = 0.5f, .delay = 1.5f});
    // The view closes after 1.5 s and needs 0.5 s, so step 7 is presented 0.1 s after it is gone.
    frame.showNextToolAfter(2.1f);
}

// --- the window view

void ExtraRoomCleaning::openWindowView()
{
    // windowStep is set in the callback and not right away, so the tools of the view come into
    // play with its opening. If the pop-up cannot be opened, nothing below runs.
    if (!frame.openPopup(windowView, {.seconds = 0.5f, .delay = 0.2f}, [this] {
            windowStep = 1;
            frame.showNextToolAfter(0.5f);
        }))
        return;
    window->setOpacity(254);
    setting_penal::TapSound();
    hint->HideArrowHint();
}

// Decides by windowStep what may be lifted. selectedBroken and selectedNew count from 1, so 0 can
// mean that no pane is held.
void ExtraRoomCleaning::beganWindow(Vec2 p)
{
    switch (windowStep) {
    case 1:
        if (!frame.canPick(sprayBottle, p))
            return;
        hint->HideHandHint();
        frame.grab();
        return;
    case 2:
        // Its work is done once the third spot fills: it leaves from where it stands.
        if (liquidStarted == kLiquidSpots || !frame.canPick(liquidBottle, p))
            return;
        frame.grab();
        hint->HideArrowHint();
        for (int i = 0; i < kLiquidSpots; ++i)
            frame.arrowOver(i + 1, liquidSpots[i]->getPosition(), liquidSpots[i]->getOpacity() == 255);
        return;
    case 3:
    case 4:
        if (!frame.canPick(windowStep == 3 ? sponge : wiper, p))
            return;
        frame.grab();
        hint->HideArrowHint();
        hint->HideHandHint();
        return;
    case 5: {
        // Of panes lying over each other the later one in the order is taken.
        const int pane = kit::lastHit(brokenPanes, p, [&](const pf::Sprite* b) { return frame.canPick(b, p); });
        if (pane < 1)
            return;
        frame.grab();
        selectedBroken = pane;
        hint->HideMultiArrowHint(pane);
        hint->ShowArrowHint(0.2f, glassTrays[0]->getPosition() + at({0, 70}));
        return;
    }
    case 6:
        for (int c = 0; c < kPanes; ++c) {
            // The finger must be on the handle in the tray, but the pane itself must also be at
            // 255 and at rest. That leaves out panes already fitted, which end at 250, and panes
            // still sliding.
            if (!Core::holds(paneHandles[c], p) || newPanes[c]->getOpacity() != 255 || !Core::isIdle(newPanes[c]))
                continue;
            frame.grab();
            selectedNew = c + 1;
            hint->ShowMultiArrowHint(c + 1, at(kPanePlaces[c] + Vec2(0, kPaneArrowLift)));
            return;
        }
        return;
    default: return;
    }
}

// Moves the held tool, places the hit point where the tool works, and then runs the job of the
// step. The spray of step 1 is the exception and sets no hit point.
void ExtraRoomCleaning::movedWindow(Vec2 p)
{
    switch (windowStep) {
    case 1:
        sprayBottle->setPosition(p);
        sprayWindow();
        return;
    case 2:
        liquidBottle->setPosition(p);
        frame.placeHitPoint(p + at(kLiquidReach), 0.3f);
        pourLiquid();
        return;
    case 3:
        sponge->setPosition(p);
        // At the finger: the sponge works where it is held.
        frame.placeHitPoint(p, 0.3f);
        spongeFoam();
        return;
    case 4:
        wiper->setPosition(p);
        frame.placeHitPoint(p + at(kWiperReach), 0.3f);
        wipeWindow();
        return;
    case 5:
        if (selectedBroken < 1)
            return;
        brokenPanes[selectedBroken - 1]->setPosition(p);
        frame.placeHitPoint(p, 0.3f);
        if (hitMeets(dropMarker))
            takeBrokenPane();
        return;
    case 6:
        if (selectedNew < 1)
            return;
        newPanes[selectedNew - 1]->setPosition(p);
        frame.placeHitPoint(p, 0.3f);
        // Compared with the target of this pane alone, so a pane held over a neighbour's gap does
        // not snap in.
        if (hitMeets(paneTargets[selectedNew - 1]))
            fixNewPane();
        return;
    default: return;
    }
}

// Sends the tool or pane back after a release without a result. When a pane is dropped on its
// target, dragging has been cleared and this is not reached.
void ExtraRoomCleaning::endedWindow()
{
    switch (windowStep) {
    case 1: sprayBottle->runAction(pf::MoveTo::create(0.5f, at(kSprayHome))); return;
    case 2:
        liquidBottle->runAction(pf::MoveTo::create(0.5f, at(kLiquidBottleHome)));
        frame.hideAllArrows();
        return;
    case 3: sponge->runAction(pf::MoveTo::create(0.5f, at(kSpongeHome))); return;
    case 4: wiper->runAction(pf::MoveTo::create(0.5f, at(kWiperHome))); return;
    case 5:
        if (selectedBroken < 1)
            return;
        brokenPanes[selectedBroken - 1]->runAction(pf::MoveTo::create(0.5f, at(kPanePlaces[selectedBroken - 1])));
        hint->HideArrowHint();
        hint->ShowMultiArrowHint(selectedBroken, at(kPanePlaces[selectedBroken - 1] + Vec2(0, kPaneArrowLift)));
        return;
    case 6:
        if (selectedNew >= 1)
            newPanes[selectedNew - 1]->runAction(pf::MoveTo::create(0.5f, at(kTraySlots[selectedNew - 1])));
        return;
    default: return;
    }
}

// Works like sprayWall(), but windowStep changes at once while the bottle is still leaving. The
// driver follows 0.5 s later with the liquid bottle.
void ExtraRoomCleaning::sprayWindow()
{
    // The bottle's own box does the work here, not the hit point.
    const int wetted =
        Frame::touchWipe(windowDrops, 0, 255, [this](const pf::Node* d) { return Core::meets(sprayBottle, d); });
    if (wetted == 0)
        return;
    frame.rubSound("Mirror Cleaning Spray.mp3", kRubReset, true);
    Frame::puff(sprayBottle, {"ERC_PopWindow_Spray_btl_1.png", "ERC_PopWindow_Spray_btl_2.png"}, 0.1f);
    sprayCount += wetted;
    if (sprayCount < kWindowDrops)
        return;
    frame.dragging = false;
    windowStep = 2;
    burst(glass->getPosition(), 0.2f);
    frame.showNextToolAfter(0.5f);
    frame.toolExit(sprayBottle, {.delay = 0.1f, .fadeSeconds = 0.5f, .fadeTo = 254});
}

// Uses two counters. liquidStarted rises when a spot is hit and blocks further picks at the last
// one; liquidCount rises 0.2 s later when the spot is full and moves on to the sponge. In between,
// the view is still in step 2.
void ExtraRoomCleaning::pourLiquid()
{
    for (int i = 0; i < kLiquidSpots; ++i) {
        pf::Sprite* spot = liquidSpots[i];
        // A spot that has just begun to fill may still be at opacity 0. Asking that it be idle
        // keeps it from being started and counted a second time.
        if (spot->getOpacity() != 0 || !Core::isIdle(spot) || !hitMeets(spot))
            continue;
        hint->HideMultiArrowHint(i + 1);
        pf::Audio::get().playEffect("drop3.mp3", false);
        // The third spot ends the bottle's work: a release while it fills must not send it home.
        if (++liquidStarted == kLiquidSpots)
            frame.dragging = false;
        spot->runAction(pf::Sequence::create(pf::FadeTo::create(0.2f, 255), pf::CallFunc::create([this] {
                                                 if (++liquidCount < kLiquidSpots)
                                                     return;
                                                 frame.dragging = false;
                                                 frame.toolExit(liquidBottle, {.delay = 0.1f});
                                                 burst(glass->getPosition(), 0.2f);
                                                 windowStep = 3;
                                                 frame.showNextToolAfter(0.3f);
                                             })));
    }
}

// Raises the foam and lowers the liquid in the same strokes. The job ends when the foam spots are
// full, whatever is left of the liquid.
void ExtraRoomCleaning::spongeFoam()
{
    for (pf::Sprite* spot : foamSpots) {
        if (!hitMeets(spot))
            continue;
        frame.rubSound("Mirror Cleaning Sponge.mp3", kSoftRubReset, true);
        if (spot->getOpacity() > 249) {
            // A spot that arrives at 250 is counted and set to 255. The next stroke finds 255 and
            // does not count it again.
            if (spot->getOpacity() != 255)
                ++foamCount;  // counted the first time it is full
            spot->setOpacity(255);
        } else {
            Frame::raise(spot, 5);
        }
        // Runs once for each foam spot touched, so a stroke over both spots lowers the liquid
        // twice.
        for (pf::Sprite* liquid : liquidSpots)
            Frame::lower(liquid, 5, 6);
        if (foamCount < kFoamSpots)
            continue;
        frame.dragging = false;
        frame.toolExit(sponge, {});
        burst(glass->getPosition(), 0.2f);
        windowStep = 4;
        frame.showNextToolAfter(0.2f);
        return;
    }
}

// Three things fade at different rules: the dirt when the wiper meets it, the drops with each
// move, and each foam spot when it is met. The dirt alone ends the step.
void ExtraRoomCleaning::wipeWindow()
{
    bool done = false;
    if (hitMeets(viewDirt)) {
        frame.rubSound("2_glass-wipe.mp3", kSoftRubReset, true);
        // The same cut-off as in scrubWall(): under 6 it counts as clean and is set to 0 in one
        // go.
        if (viewDirt->getOpacity() < 6) {
            viewDirt->setOpacity(0);
            frame.dragging = false;
            frame.toolExit(wiper, {.fadeSeconds = 0.2f, .fadeTo = 254});
            burst(glass->getPosition(), 0.2f);
            windowStep = 5;
            frame.showNextToolAfter(0.5f);
            done = true;
        } else {
            Frame::lower(viewDirt, 5, 0);
        }
    }
    // The drops run off with every stroke, wherever the wiper goes.
    for (pf::Sprite* drop : windowDrops)
        Frame::lower(drop, 5, 6);
    if (done)
        return;
    for (pf::Sprite* spot : foamSpots)
        if (hitMeets(spot))
            Frame::lower(spot, 5, 6);
}

// Started as soon as the held pane meets the tray mark. The pane rests 0.5 s, moves to its own
// slot in 0.5 s, and is counted on arrival, so the tray does not leave before the last pane lies
// on it. Ending at opacity 250 marks it as removed.
void ExtraRoomCleaning::takeBrokenPane()
{
    const int i = selectedBroken - 1;
    pf::Sprite* pane = brokenPanes[i];
    pf::Audio::get().playEffect("1.glass.mp3", false);
    hint->HideArrowHint();
    frame.dragging = false;
    selectedBroken = 0;
    pane->runAction(pf::Sequence::create(
        pf::FadeTo::create(0.5f, 250), pf::MoveTo::create(0.5f, at(kTraySlots[i])), pf::CallFunc::create([this, i] {
            burst(at(kTraySlots[i]), 0.2f);
            if (++brokenCount < kPanes)
                return;
            // The panes are not children of the tray. They and the tray get the same delay,
            // duration and shift of 1000 units, which makes them leave together.
            for (int b = 0; b < kPanes; ++b)
                brokenPanes[b]->runAction(pf::Sequence::create(
                    pf::DelayTime::create(0.3f), pf::MoveTo::create(0.5f, at(kTraySlots[b] + Vec2(kOffStage, 0)))));
            glassTrays[0]->runAction(pf::Sequence::create(pf::DelayTime::create(0.3f), pf::MoveTo::create(0.5f, at(kTrayAway))));
            windowStep = 6;
            // The old tray is gone after 0.8 s, so the new one comes in 0.2 s later without
            // crossing it.
            frame.showNextToolAfter(1.0f);
        })));
}

// The mirror of takeBrokenPane(): the pane settles in its frame and is counted on arrival. The
// last one sends the tray off, closes the view and sets step to 8, the wall spray.
void ExtraRoomCleaning::fixNewPane()
{
    const int c = selectedNew - 1;
    pf::Sprite* pane = newPanes[c];
    pf::Audio::get().playEffect("1.glass.mp3", false);
    frame.dragging = false;
    selectedNew = 0;
    hint->HideMultiArrowHint(c + 1);
    pane->runAction(pf::Sequence::create(
        pf::FadeTo::create(0.5f, 250), pf::MoveTo::create(0.5f, at(kPanePlaces[c])), pf::CallFunc::create([this, c] {
            burst(at(kTraySlots[c]), 0.2f);
            if (++newCount < kPanes)
                return;
            glassTrays[1]->runAction(pf::MoveTo::create(0.5f, at(kTrayAway)));
            // This is the stain on the window in the room, not the dirt in the view. It is cleared
            // while the view still covers it, so the room shows a clean window when the view
            // closes.
            windowStain->setOpacity(0);
            step = 8;
            frame.closePopup(windowView, {.seconds = 0.5f, .delay = 2.0f});
            // The view is closed after 2.5 s. The driver must run later than that: with the window
            // view still open, ShowNextTool() would present window step 6 again instead of room
            // step 8.
            frame.showNextToolAfter(3.5f);
        })));
}
