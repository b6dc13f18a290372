/*
 * Runs a cleaning chore as one ordered list of steps: a television, a wall, a bean bag and an
 * armchair are handled in close-up views, the rest in the room itself. showHint points at the
 * current step, onTouchesBegan opens a view or picks up that step's tool, and onTouchesMoved drags
 * it through the step's handler. A finished handler clears frame.dragging and gives a last motion
 * to frame.followUpAfter, whose end moves the step on. Progress is kept in sprite opacities, tags
 * and a few counters, which the handlers and the arrows both read. buildRoom must run before
 * buildViews, because it starts frame.
 */
#include "rooms/LivingRoomCleaning.h"

#include <cstdint>
#include <iterator>
#include <vector>

#include "kit/ActivityKit.h"
#include "kit/Hint.h"
#include "kit/HitAreas.h"
#include "kit/Particle.h"
#include "kit/Picks.h"
#include "kit/setting_penal.h"
#include "platform/Actions.h"
#include "platform/Audio.h"
#include "platform/Layer.h"
#include "platform/ParticleSystem.h"
#include "platform/Sprite.h"

namespace {

using pf::Vec2;
using Core = kit::StepListCore;

// Far outside the screen, so the hit point touches nothing until a tool's first follow moves it.
constexpr Vec2 kParked{1.2345679e10f, 1.2345679e10f};
constexpr Vec2 kCentre{683, 384};
constexpr float kOff = kit::kRoomOffStage;
constexpr float kSlide = kit::kRoomSlide;
constexpr float kLock = kit::kRoomStepLock;
// Above the bin front's 2 and kHeldZ's 3, so an open view covers the pieces of the room.
constexpr int kViewZ = 5;

// Indexed by step, from 0 for the television tap to 23 for the last sponging. The same numbers are
// written out in showHint, toolOf, the touch switches and kRoomRubs, so a step put in the middle
// means renumbering all of them.
constexpr const char* kInstructions[] = {
    "tap on tv", "spray on screen", "remove the dirt", "tap on wall to repair", "apply glue", "apply glue stick",
    "apply roller to stick wall", "place the book in shelf", "tap on chair to repair", "clean the dirt",
    "pill the dirt", "remove the dirt", "remove the webs", "put feathers in bin", "tap on chair to repair",
    "remove the cotton", "choose thread", "suture it", "clean the floor dirt", "clean the sofa",
    "remove wall stains", "clean table dirt", "spray some water", "clean the dirt",
};

// --- the room

constexpr Vec2 kFloorDirtAt[LivingRoomCleaning::kFloorDirt] = {{684, 372}, {1294, 257}};
constexpr Vec2 kWallDirtAt[LivingRoomCleaning::kWallDirt] = {{316, 514}, {1095, 523}, {214, 632}, {868, 637}};
constexpr Vec2 kTableDirtAt[LivingRoomCleaning::kTableDirt] = {{696, 517}, {907, 470}, {426, 442}};
constexpr Vec2 kWebAt[LivingRoomCleaning::kWebs] = {{547, 528}, {1182, 676}};
constexpr Vec2 kFeatherAt[LivingRoomCleaning::kFeathers] = {{234, 126}, {84, 133}, {155, 152}, {81, 204}, {71, 170}};
constexpr Vec2 kBinAt{108, 306};
constexpr Vec2 kRestPoints[LivingRoomCleaning::kTools] = {
    {1249, 328}, {1139, 383}, {1177, 312}, {1204, 256}, {1225, 200}, {1252, 325}, {1237, 293}};
constexpr const char* kToolPictures[LivingRoomCleaning::kTools] = {
    "LRC_Tool1.png", "LRC_Tool2.png", "LRC_Tool3.png", "LRC_Tool4.png", "LRC_Tool5.png", "LRC_TvPopTool1_1.png",
    "LRC_Tool7.png"};
constexpr Vec2 kSprayMistAt{171, 265};  // in the spray's own space, mirrored
constexpr pf::Rect kTvRect{479, 580, 329, 134};

// The room tools' steps: how the tool and the hit point follow the finger,
// and the tool's sound.
// A spot is rubbed from `from` up by `by` (the spray fills its spots instead).
struct RoomRub {
    // The key that roomRubOf searches for; the row's place in the table does not matter to the
    // lookup.
    int step;
    int tool;
    Vec2 toolOffset;
    Vec2 hitOffset;
    const char* sound;
    float reset;
    // For step 22 this is the opacity to fill up to rather than the one to rub down from, which is
    // why that row holds 250 where the others hold 3 or 6.
    int from;
    int by;
};
// Steps 18 to 23 use tools 1 to 6 in the same order. roomToolDone relies on this when it brings in
// tool + 1, so a row moved to another step needs its tool index to stay in sequence.
constexpr RoomRub kRoomRubs[] = {
    {12, 0, {50, 100}, {50, 170}, "spider-cleaning.mp3", 0.8f, 6, 5},
    {18, 1, {0, 40}, {0, 40}, "living_room_vacuum.mp3", 0.8f, 3, 2},
    {19, 2, {-40, -30}, {-170, -40}, "Handy Vacuum Cleaner.mp3", 0.4f, 3, 2},
    {20, 3, {90, 30}, {170, 40}, "LRC_tool3_brush.mp3", 0.8f, 3, 2},
    {21, 4, {0, 50}, {0, 70}, "LRC_napkin.mp3", 0.4f, 6, 5},
    {22, 5, {20, 0}, {50, 140}, "1_spray.mp3", 0.8f, 250, 5},
    {23, 6, {0, 0}, {0, 40}, "Cleaning Sponge.mp3", 0.4f, 6, 5},
};

// Returns null for a step without a room tool. toolOf, pickUp and rubRoom use that null to tell
// the view steps and tap steps from the rubbing ones.
const RoomRub* roomRubOf(int step)
{
    for (const RoomRub& r : kRoomRubs)
        if (r.step == step)
            return &r;
    return nullptr;
}

// The finished tool waits this long before it leaves, and the next one is given the longer 1.3, so
// the two do not cross at the edge of the screen.
constexpr float kToolLeaves = 0.3f;
constexpr float kNextToolComes = 1.3f;
constexpr float kPulseScale = 0.8f;
constexpr float kPulseSeconds = 0.8f;
constexpr pf::Rect kFeatherDrop{49, 343, 118, 27};
constexpr Vec2 kFeatherPlacedAt{114, 395};
constexpr Vec2 kFeatherLandsAt{94, 269};
// The bin's front picture is at 2. A held feather at 3 passes before it, and a dropped one at 1
// goes behind it, which makes the feather look as if it falls inside.
constexpr int kHeldZ = 3;
constexpr int kDroppedZ = 1;

// --- the television view

constexpr Vec2 kSprayAt{102, 386};
constexpr Vec2 kNapkinAt{106, 324};
// The same offsets as the step 22 row of kRoomRubs, so the television's spray and the room's spray
// sit alike under the finger.
constexpr kit::Hold kSprayHold{.tool = {20, 0}, .hit = {50, 140}};
constexpr kit::Hold kNapkinHold{.tool = {0, 0}, .hit = {0, 0}};

// --- the wall view

constexpr Vec2 kGlueAt[LivingRoomCleaning::kGlue] = {{577, 414}, {587, 416}, {578, 653}, {617, 469}};
constexpr Vec2 kBottleAt{1141, 390};
constexpr Vec2 kStickAt{1165, 390};
constexpr Vec2 kRollerAt{1140, 384};
// Tags that wallPiece wears as the work goes on. Each handler refuses only its own value, so
// glueWall's 2 lets stickWall in, and stickWall's 3 lets rollWall in.
constexpr int kGlued = 2, kStuck = 3, kRolled = 4;

// --- the bean bag view

constexpr Vec2 kBlowerAt{1157, 259};
// Where the scraper rests between gums. It first slides in to kScraperComesTo and goes to this
// point only after its first stroke.
constexpr Vec2 kScraperHome{1193, 235};
constexpr Vec2 kScraperComesTo{1140, 384};
constexpr Vec2 kCottonAt{1236, 230};
constexpr Vec2 kGumAt[LivingRoomCleaning::kGums] = {{518, 517}, {756, 293}};
// The scraper's stroke over each gum (x + 80 after scaling), then home.
constexpr Vec2 kScrapeFrom[LivingRoomCleaning::kGums] = {{278, 553}, {497, 288}};
constexpr Vec2 kScrapeTo[LivingRoomCleaning::kGums] = {{345, 470}, {604, 308}};
// Added in screen units, not design units. If at() halved x, the first stroke would start at 139 +
// 80 = 219, not at (278 + 80) / 2 = 179.
constexpr float kScrapeShift = 80.0f;
constexpr Vec2 kCottonOverGum[LivingRoomCleaning::kGums] = {{557, 536}, {784, 314}};
constexpr const char* kCottonWithGum[LivingRoomCleaning::kGums] = {"LRC_PopBBagTool3_Cut1.png",
                                                                    "LRC_PopBBagTool3_Cut2.png"};
// Opacities used as state marks: a gum goes from untouched to 250 when scraped and to 200 when
// taken. The two must differ from each other and from an untouched sprite's opacity, since
// scrapeGum skips 250 and takeGum skips 200. At 250 the gum still looks solid.
constexpr std::uint8_t kScraped = 250;
constexpr std::uint8_t kTaken = 200;
// Covers the 0.2 s approach and the 1.0 s stroke of the scraper, 1.2 s together.
constexpr float kPieceLock = 1.2f;

// --- the chair view

constexpr Vec2 kCottonAtChair[LivingRoomCleaning::kCottons] = {{581, 364}, {813, 455}, {786, 278}};
constexpr Vec2 kStitchAt[LivingRoomCleaning::kCottons] = {{580, 366}, {819, 451}, {788, 277}};
constexpr Vec2 kThreadAt[LivingRoomCleaning::kCottons] = {{90, 277}, {237, 272}, {386, 272}};
constexpr Vec2 kChairBinAt{251, 290};
constexpr Vec2 kTweezersAt{1178, 283};
constexpr Vec2 kNeedleAt{1160, 230};
constexpr Vec2 kCottonPoint[LivingRoomCleaning::kCottons] = {{689, 406}, {917, 497}, {891, 324}};
constexpr Vec2 kCottonPointShift{70, 20};  // added after scaling
// Start and end of the needle's move over each stitch, in the same order as kStitchAt.
constexpr Vec2 kStitchPath[LivingRoomCleaning::kCottons][2] = {
    {{409, 252}, {439, 305}}, {{634, 344}, {685, 374}}, {{588, 172}, {670, 200}}};

// --- pointers

constexpr Vec2 kTvPress{631, 641};
constexpr Vec2 kScreenPoint{706, 404};
constexpr Vec2 kWallPress{435, 700};
constexpr Vec2 kGluePoint{558, 403};
constexpr Vec2 kStickPoint{641, 455};
constexpr Vec2 kBeanBagPress{251, 392};
constexpr Vec2 kBeanBagPoint{641, 434};
constexpr Vec2 kArmchairPress{1071, 272};
constexpr Vec2 kChairPoint{709, 356};
constexpr Vec2 kThreadPress{239, 268};
constexpr Vec2 kToolPointer{10, -30};
constexpr Vec2 kBeside{30, 0};
constexpr Vec2 kOverFeather{0, 10};

} // namespace

pf::Scene* LivingRoomCleaning::createScene() { return kit::createScene<LivingRoomCleaning>(); }

LivingRoomCleaning* LivingRoomCleaning::create() { return kit::create<LivingRoomCleaning>(); }

pf::Sprite* LivingRoomCleaning::add(pf::Node* parent, const char* picture, Vec2 point, int z)
{
    return kit::placeSprite(parent, picture, point, z, design);
}

// Order matters here: design comes first because every placement scales by it, then the kit
// layers, because buildRoom hands hint and particle to frame. The first showHint comes after both
// builds, since it needs frame running and the sprites in place.
bool LivingRoomCleaning::init()
{
    if (!pf::Layer::init())
        return false;
    design = kit::beginScreen(this, {.screenName = "LivingRoomCleaning"});
    scaleX = design.scaleX;
    scaleY = design.scaleY;
    scale = design.scale;
    kit::addKitLayers(this, panel, particle, hint);
    setTag(100);

    buildRoom();
    buildViews();
    // Worked out once, as the scale does not change afterwards. The shift is added to the scaled
    // point, so it stays 70 by 20 on any screen.
    for (int i = 0; i < kCottons; ++i) {
        cottonPoints[i] = at(kCottonPoint[i]) + kCottonPointShift;
        stitchPaths[i] = {at(kStitchPath[i][0]), at(kStitchPath[i][1])};
    }

    step = 0;
    showHint();
    kit::listenForTouches(this);
    return true;
}

void LivingRoomCleaning::buildRoom()
{
    background = add(this, "LivingRoomCleaning_Bg.png", kCentre);
    for (int i = 0; i < kFloorDirt; ++i)
        floorDirt[i] = add(this, kit::numbered("LRC_FloorDirt", i + 1).c_str(), kFloorDirtAt[i]);
    // The invisible point that stands for the working end of a tool: frame.follow moves it with
    // the finger plus an offset, and the handlers then ask frame.hits what it touches.
    hitPoint = add(this, "DummyDot.png", kParked, -1);
    hitPoint->setPosition(kParked);
    hitPoint->setVisible(false);
    // frame gets the address of step, not its value, and a callback to showHint, so it can move
    // the step on and refresh the pointer by itself. Everything below that parks a sprite through
    // frame needs this call first.
    frame.begin({.scene = this, .hint = hint, .particle = particle, .hitPoint = hitPoint, .background = background,
                 .step = &step, .showHint = [this] { showHint(); }, .design = design});
    frame.setInstructions(kInstructions);

    wallCrack = add(this, "LRC_WallRepair.png", {429, 696});
    add(this, "LRC_Pillow.png", {204, 180});
    add(this, "LRC_Sofa.png", {655, 157});
    add(this, "LRC_Chair1.png", {966, 350});
    beanBag = add(this, "LRC_Chair2_1.png", {278, 335});
    armchair = add(this, "LRC_Chair3_1.png", {1070, 260});
    // One loop fills four arrays and is bounded by kWallDirt, so kTableDirt and kWebs must not
    // exceed it; otherwise their last entries would never be created. The water is added right
    // after its stain and at the same point, so it is drawn over it.
    for (int k = 0; k < kWallDirt; ++k) {
        wallDirt[k] = add(this, kit::numbered("LRC_WallDirt", k + 1).c_str(), kWallDirtAt[k]);
        wallWater[k] = add(this, "LRC_WallWater.png", kWallDirtAt[k]);
        wallWater[k]->setOpacity(0);
        if (k < kTableDirt)
            tableDirt[k] = add(this, kit::numbered("LRC_TableDirt", k + 1).c_str(), kTableDirtAt[k]);
        if (k < kWebs)
            webs[k] = add(this, kit::numbered("LRC_Web", k + 1).c_str(), kWebAt[k]);
    }
    sofaDirt = add(this, "LRC_SofaDirt.png", {666, 200});
    tvDirt = add(this, "LRC_TVDirt.png", {637, 660});
    wallStain = add(this, "LRC_GreenBrushDirt.png", {1302, 514});
    for (int i = 0; i < kFeathers; ++i)
        feathers[i] = add(this, kit::numbered("LRC_Feathers", i + 1).c_str(), kFeatherAt[i]);
    book = add(this, "LRC_Book1.png", {1140, 367});
    binBack = add(this, "LRC_Bin1.png", kBinAt);
    // The book as it looks once shelved. It stays hidden until shelveBook swaps it for the dragged
    // book, but its position already serves as the target for the hint and the drop.
    shelfSlot = add(this, "LRC_Book2.png", {1017, 593});
    shelfSlot->setVisible(false);
    binFront = add(this, "LRC_Bin2.png", kBinAt, 2);
    // Both halves of the bin wait off the left edge until the webs are gone; roomToolDone slides
    // them in for the feathers.
    binBack->setPosition(frame.parkedLeft(kBinAt));
    binFront->setPosition(frame.parkedLeft(kBinAt));
    // Each tool is made at its resting point and then parked off the right edge. restPoints keeps
    // the design coordinates, which the later slides scale themselves.
    for (int i = 0; i < kTools; ++i) {
        restPoints[i] = kRestPoints[i];
        roomTools[i] = add(this, kToolPictures[i], kRestPoints[i]);
        roomTools[i]->setPosition(frame.parkedRight(kRestPoints[i]));
    }
    // The mist is a child of tool 5, so it travels with the spray without code of its own. Its
    // duration of -1 means it has no end by itself: it is stopped here, started when the spray is
    // picked up and stopped again when the work is done.
    toolSpray = pf::ParticleSystem::create("spray (9).plist");
    toolSpray->setPosition(kSprayMistAt);
    toolSpray->setScale(-scaleX, scaleY);
    toolSpray->setDuration(-1.0f);
    toolSpray->stopSystem();
    roomTools[5]->addChild(toolSpray);

    kit::declareHitArea(this, kTvRect, "television", design);
    kit::declareHitArea(wallCrack, "wall");
    kit::declareHitArea(beanBag, "bean bag");
    kit::declareHitArea(armchair, "armchair");
    kit::declareHitArea(this, shelfSlot->getBoundingBox(), "shelf");  // the slot shows only once filled
    kit::declareHitArea(this, kFeatherDrop, "bin", design);
}

void LivingRoomCleaning::buildViews()
{
    // A view starts at scale 0, which keeps it out of sight while its sprites are already built.
    // tapView opens it and the last handler of its steps closes it.
    auto view = [this] {
        pf::Layer* v = pf::Layer::create();
        addChild(v, kViewZ);
        v->setScale(0.0f);
        return v;
    };
    tvView = view();
    add(tvView, "LRC_TvPopBG.png", kCentre);
    screenDirt = add(tvView, "LRC_TvPopDirt.png", {679, 439});
    // Starts fully transparent; sprayScreen raises it and wipeScreen lowers it together with the
    // dirt.
    waterDrops = add(tvView, "LRC_TvPopDrops.png", {652, 374});
    waterDrops->setOpacity(0);
    tvSpray = add(tvView, "LRC_TvPopTool1.png", kSprayAt);
    tvSpray->setPosition(frame.parkedLeft(kSprayAt));
    tvSprayMist = pf::ParticleSystem::create("spray (9).plist");
    tvSprayMist->setPosition(kSprayMistAt);
    tvSprayMist->setScale(-scaleX, scaleY);
    tvSprayMist->setDuration(-1.0f);
    tvSprayMist->stopSystem();
    tvSpray->addChild(tvSprayMist);
    tvNapkin = add(tvView, "LRC_TvPopTool2.png", kNapkinAt);
    tvNapkin->setPosition(frame.parkedLeft(kNapkinAt));

    wallView = view();
    add(wallView, "LRC_PopWallBG.png", kCentre);
    wallPiece = add(wallView, "LRC_PopWall1.png", {590, 421});
    // The four glue marks are there from the start but transparent. glueWall fades in the first
    // two, stickWall the other two, and rollWall hides them all.
    for (int i = 0; i < kGlue; ++i) {
        glue[i] = add(wallView, kit::numbered("LRC_PopWallGlue", i + 1).c_str(), kGlueAt[i]);
        glue[i]->setOpacity(0);
    }
    glueBottle = add(wallView, "LRC_PopWallTool1.png", kBottleAt);
    glueStick = add(wallView, "LRC_PopWallTool2.png", kStickAt);
    roller = add(wallView, "LRC_PopWallTool3.png", kRollerAt);
    glueBottle->setPosition(frame.parkedRight(kBottleAt));
    glueStick->setPosition(frame.parkedRight(kStickAt));
    roller->setPosition(frame.parkedRight(kRollerAt));

    beanBagView = view();
    add(beanBagView, "LRC_PopBBagBG.png", kCentre);
    beanBagDirt = add(beanBagView, "LRC_PopBBagDirt.png", {654, 456});
    for (int i = 0; i < kGums; ++i)
        gums[i] = add(beanBagView, kit::numbered("LRC_PopBBagCut", i + 1).c_str(), kGumAt[i]);
    blower = add(beanBagView, "LRC_PopBBagTool1.png", kBlowerAt);
    scraper = add(beanBagView, "LRC_PopBBagTool2.png", kScraperHome);
    cotton = add(beanBagView, "LRC_PopBBagTool3.png", kCottonAt);
    blower->setPosition(frame.parkedRight(kBlowerAt));
    scraper->setPosition(frame.parkedRight(kScraperHome));
    cotton->setPosition(frame.parkedRight(kCottonAt));

    chairView = view();
    add(chairView, "LRC_PopChairBG.png", kCentre);
    add(chairView, "LRC_PopChair.png", {717, 335});
    for (int i = 0; i < kCottons; ++i) {
        cottons[i] = add(chairView, kit::numbered("LRC_PopChairCotton", i + 1).c_str(), kCottonAtChair[i]);
        // The stitches lie ready over the chair at opacity 0, and stitch fades each one in as the
        // needle passes.
        stitches[i] = add(chairView, kit::numbered("LRC_PopChairStitches", i + 1).c_str(), kStitchAt[i]);
        stitches[i]->setOpacity(0);
        threads[i] = add(chairView, kit::numbered("LRC_PopChairThread", i + 1).c_str(), kThreadAt[i]);
        threads[i]->setPosition(frame.parkedLeft(kThreadAt[i]));
    }
    chairBins[0] = add(chairView, "LRC_PopChairBin1.png", kChairBinAt);
    tweezers = add(chairView, "LRC_PopChairTool1.png", kTweezersAt);
    chairBins[1] = add(chairView, "LRC_PopChairBin2.png", kChairBinAt);
    needle = add(chairView, "LRC_PopChairTool2.png", kNeedleAt);
    for (pf::Sprite* b : chairBins)
        b->setPosition(frame.parkedLeft(kChairBinAt));
    tweezers->setPosition(frame.parkedRight(kTweezersAt));
    needle->setPosition(frame.parkedRight(kNeedleAt));
}

// --- pointers

pf::Sprite* LivingRoomCleaning::toolOf(int s) const
{
    // Gives the node that the finger may hold in a step, and null when there is none: the tap
    // steps 0, 3, 8, 14 and 16 have no row in kRoomRubs and fall through to null. In step 13 the
    // answer depends on pickedFeather, which is 1-based with 0 for none.
    switch (s) {
    case 1: return tvSpray;
    case 2: return tvNapkin;
    case 4: return glueBottle;
    case 5: return glueStick;
    case 6: return roller;
    case 7: return book;
    case 9: return blower;
    case 10: return scraper;
    case 11: return cotton;
    case 13: return pickedFeather > 0 ? feathers[pickedFeather - 1] : nullptr;
    case 15: return tweezers;
    case 17: return needle;
    default: {
        const RoomRub* rub = roomRubOf(s);
        return rub ? roomTools[rub->tool] : nullptr;
    }
    }
}

// Starts from where the tool stands now rather than from its resting point, so the pointer is
// right even if the tool has been moved.
void LivingRoomCleaning::pointFrom(const pf::Node* tool, Vec2 to)
{
    frame.slide(tool->getPosition() + at(kToolPointer), at(to));
}

// Arrow numbers are 1-based, and the handlers hide arrow i + 1 for spot i by the same rule. The
// opacity that counts as done is passed in because it differs from step to step.
void LivingRoomCleaning::arrowsOver(std::span<pf::Sprite* const> spots, std::uint8_t done)
{
    for (std::size_t i = 0; i < spots.size(); ++i)
        frame.arrowOver(static_cast<int>(i) + 1, spots[i]->getPosition() + at(kBeside), spots[i]->getOpacity() == done);
}

// Must have a case for every step that needs a pointer. A step past the last one reaches default,
// so ending can call this without drawing anything.
void LivingRoomCleaning::showHint()
{
    frame.speakOnce();
    switch (step) {
    case 0: frame.pressAt(at(kTvPress)); break;
    case 1: pointFrom(tvSpray, kScreenPoint); break;
    case 2: pointFrom(tvNapkin, kScreenPoint); break;
    case 3: frame.pressAt(at(kWallPress)); break;
    case 4: pointFrom(glueBottle, kGluePoint); break;
    case 5: pointFrom(glueStick, kStickPoint); break;
    case 6: pointFrom(roller, kStickPoint); break;
    case 7: frame.slide(book->getPosition() + at({20, -20}), shelfSlot->getPosition() + at({10, -30})); break;
    case 8: frame.pressAt(at(kBeanBagPress)); break;
    case 9: pointFrom(blower, kBeanBagPoint); break;
    case 10: pointFrom(scraper, kBeanBagPoint); break;
    case 11: pointFrom(cotton, kBeanBagPoint); break;
    case 12: arrowsOver(webs, kit::kClean); break;
    case 13:
        for (int i = 0; i < kFeathers; ++i)
            frame.arrowOver(i + 1, feathers[i]->getPosition() + at(kOverFeather),
                            feathers[i]->getOpacity() == kit::kFinished);
        break;
    case 14: frame.pressAt(at(kArmchairPress)); break;
    case 15: pointFrom(tweezers, kChairPoint); break;
    case 16: frame.pressAt(at(kThreadPress)); break;
    case 17: pointFrom(needle, kChairPoint); break;
    case 18: arrowsOver(floorDirt, kit::kClean); break;
    case 19: frame.arrowOver(1, sofaDirt->getPosition() + at(kBeside), sofaDirt->getOpacity() == kit::kClean); break;
    case 20: frame.arrowOver(1, wallStain->getPosition() + at(kBeside), wallStain->getOpacity() == kit::kClean); break;
    case 21: arrowsOver(tableDirt, kit::kClean); break;
    // The same sprites are used in two steps with opposite ends: here a patch is done when its
    // water is fully shown, in step 23 when it is gone.
    case 22: arrowsOver(wallWater, kit::kLive); break;
    case 23: arrowsOver(wallWater, kit::kClean); break;
    default: break;
    }
}

void LivingRoomCleaning::hideHint() { frame.hideHint(); }

void LivingRoomCleaning::resetSnd(float) { frame.resetSnd(); }

void LivingRoomCleaning::onKeyReleased(int keyCode, pf::Event*) { frame.onBackKey(keyCode); }

// A working sound that plays only at the moment the work is done.
void LivingRoomCleaning::hitSound(const char* file, float resetAfter) { frame.rubSound(file, resetAfter); }

// --- touch began

void LivingRoomCleaning::onTouchesBegan(const pf::Touches& touches, pf::Event*)
{
    if (kit::exitGuard())
        return;
    const Vec2 p = kit::touchPoint(this, touches);
    // The tap steps test their own target and return. Every other step except the feathers goes to
    // pickUp, which finds the tool through toolOf.
    switch (step) {
    case 0:
        if (!frame.isBusy() && frame.rect(kTvRect).contains(p))
            tapView(tvView, tvSpray, kSprayAt);
        return;
    case 3:
        if (!frame.isBusy() && Core::holds(wallCrack, p))
            tapView(wallView, glueBottle, kBottleAt);
        return;
    case 8:
        if (!frame.isBusy() && Core::holds(beanBag, p))
            tapView(beanBagView, blower, kBlowerAt);
        return;
    case 13: pickFeather(p); return;
    case 14:
        if (!frame.isBusy() && Core::holds(armchair, p))
            tapView(chairView, tweezers, kTweezersAt);
        return;
    case 16:
        // The chosen thread sends all three back; the needle's arrival moves the step on.
        if (!frame.canPick(threads[1], p))
            return;
        // Only the middle thread, index 1, answers the touch, and it is the one the step 16
        // pointer presses.
        hideHint();
        for (int i = 0; i < kCottons; ++i)
            threads[i]->runAction(pf::MoveTo::create(0.5f, frame.parkedLeft(kThreadAt[i])));
        frame.followUpAfter(needle, frame.slideTo(kNeedleAt, 0.5f));
        return;
    default: pickUp(p); return;
    }
}

// A view's tap: the view opens and its first tool slides in; the tool's
// arrival moves the step on. The tap counts once: the view refuses to open
// again, and the step waits for the tool.
void LivingRoomCleaning::tapView(pf::Layer* view, pf::Sprite* tool, Vec2 to, bool tapSound)
{
    // The committed test comes first, so a second tap made while the tool is still sliding in
    // never reaches openView.
    if (frame.isCommitted() || !frame.openView(view, {.tapSound = tapSound}))
        return;
    frame.followUpAfter(tool, frame.slideTo(to, 0.5f));
}

// Shared by every step that drags one fixed tool. The first switch-free part decides whether the
// tool may be taken; the switch then adds what only some steps need, such as starting the mist or
// showing the arrows over the pieces still to do.
void LivingRoomCleaning::pickUp(Vec2 p)
{
    pf::Sprite* tool = toolOf(step);
    if (!tool || !frame.canPick(tool, p))
        return;
    // The book is marked finished the moment it meets the slot, but the step moves on only 0.2 s
    // later. This keeps it from being picked up again in between.
    if (step == 7 && book->getOpacity() != kit::kLive)
        return;
    // The room tools keep their arrows while they work.
    if (roomRubOf(step)) {
        setting_penal::TapSound();
        frame.hold(tool);
    } else {
        frame.pick(tool);
    }
    switch (step) {
    case 1: tvSprayMist->resetSystem(); break;
    case 10:
        // These arrows appear at each pick, not once a step, because the tool is picked up anew
        // for every gum. A gum already scraped is reported as done.
        for (int i = 0; i < kGums; ++i)
            frame.arrowOver(i + 1, gums[i]->getPosition() + at(kBeside), gums[i]->getOpacity() == kScraped);
        break;
    case 11:
        for (int i = 0; i < kGums; ++i)
            frame.arrowOver(i + 1, gums[i]->getPosition() + at(kBeside), gums[i]->getOpacity() == kTaken);
        break;
    case 15:
        for (int i = 0; i < kCottons; ++i)
            frame.arrowOver(i + 1, cottons[i]->getPosition() + at(kBeside), cottons[i]->getOpacity() == kTaken);
        break;
    case 17:
        for (int i = 0; i < kCottons; ++i)
            frame.arrowOver(i + 1, stitches[i]->getPosition() + at(kBeside), stitches[i]->getOpacity() == kit::kLive);
        break;
    case 18:
        // The pulse may be stopped at any size between 0.8 and 1, so the scale is set back by
        // hand; without that the tool would keep the size it had when touched.
        tool->stopActionByTag(kit::kEyeCatcherTag);
        tool->setScale(scaleX, scaleY);
        break;
    case 22: toolSpray->resetSystem(); break;
    default: break;
    }
}

// Feathers: only a live one is taken (one in the bin or on its way there is
// not); of feathers lying over each other, the later one in the order.
void LivingRoomCleaning::pickFeather(Vec2 p)
{
    // lastHit gives a 1-based index and a value below 1 when nothing fits, which is also how
    // pickedFeather counts.
    const int i = kit::lastHit(feathers, p, [&](const pf::Sprite* f) {
        return f->getOpacity() == kit::kLive && frame.takes(f, p);
    });
    if (i < 1)
        return;
    pickedFeather = i;
    pf::Sprite* f = feathers[i - 1];
    frame.pick(f);
    f->setLocalZOrder(kHeldZ);
}

// --- touch moved

void LivingRoomCleaning::onTouchesMoved(const pf::Touches& touches, pf::Event*)
{
    // Moves count only while something is held. The handlers clear dragging when their work is
    // done, so the rest of the same finger stroke does nothing until a new pick.
    if (kit::exitGuard() || !frame.dragging || step < 1 || step > kLastStep)
        return;
    const Vec2 p = kit::touchPoint(this, touches);
    switch (step) {
    case 1: sprayScreen(p); return;
    case 2: wipeScreen(p); return;
    case 4: glueWall(p); return;
    case 5: stickWall(p); return;
    case 6: rollWall(p); return;
    case 7: shelveBook(p); return;
    case 9: blowBeanBag(p); return;
    case 10: scrapeGum(p); return;
    case 11: takeGum(p); return;
    case 13: binFeather(p); return;
    case 15: takeCotton(p); return;
    case 17: stitch(p); return;
    default: rubRoom(p); return;
    }
}

// follow must come before hits, because it puts the hit point where the finger is now. Each move
// that touches the drops makes them a little more visible; once they are full, the spray leaves
// and the napkin's arrival starts the next step.
void LivingRoomCleaning::sprayScreen(Vec2 p)
{
    frame.follow(tvSpray, p, kSprayHold);
    frame.rubSound("1_spray.mp3", 0.8f);
    if (!frame.hits(waterDrops) || !kit::RoomSteps::rubOn(waterDrops, 250, 2))
        return;
    frame.burst(waterDrops->getPosition());
    frame.dragging = false;
    frame.stopRubSound();
    tvSprayMist->stopSystem();
    tvSpray->runAction(frame.slideBy(-1500.0f, 0.0f));
    frame.followUpAfter(tvNapkin, frame.slideTo(kNapkinAt, 0.8f));
    frame.lock(kLock);
}

// Lowers the dirt by 2 a move while it is at least 3. From 255 that is 127 moves down to 1, and
// the next touch finishes the job, so how fast the screen clears depends on the number of move
// events and not on time.
void LivingRoomCleaning::wipeScreen(Vec2 p)
{
    frame.follow(tvNapkin, p, kNapkinHold);
    frame.rubSound("napkin.mp3", 0.5f);
    if (!frame.hits(screenDirt) || screenDirt->getOpacity() == 0)
        return;
    // The drops run off with the dirt.
    if (screenDirt->getOpacity() >= 3) {
        screenDirt->setOpacity(static_cast<std::uint8_t>(screenDirt->getOpacity() - 2));
        // Opacity is an unsigned byte, so taking 2 from 1 would wrap round to 255 and bring the
        // drops back at full strength. Below 2 it goes straight to 0.
        waterDrops->setOpacity(static_cast<std::uint8_t>(waterDrops->getOpacity() >= 2 ? waterDrops->getOpacity() - 2 : 0));
        return;
    }
    screenDirt->setOpacity(0);
    waterDrops->setOpacity(0);
    frame.burst(screenDirt->getPosition());
    frame.dragging = false;
    frame.followUpAfter(tvNapkin, frame.slideBy(-1500.0f, 0.0f));
    frame.closeView(tvView, 1.0f);
    // The room behind the view has its own dirt picture, which has to go too, or the television
    // would look dirty again once the view closes.
    tvDirt->setVisible(false);
    frame.lock(kLock);
}

// One touch on the wall is enough. From there the bottle leaves the finger and plays a fixed path,
// while the first two glue marks fade in.
void LivingRoomCleaning::glueWall(Vec2 p)
{
    frame.follow(glueBottle, p, {});
    if (!frame.hits(wallPiece) || wallPiece->getTag() == kGlued)
        return;
    wallPiece->setTag(kGlued);
    frame.dragging = false;
    hitSound("glue.mp3", 2.0f);
    for (int i : {0, 1})
        glue[i]->runAction(pf::Sequence::create(pf::DelayTime::create(0.3f), pf::FadeIn::create(1.8f)));
    glueBottle->setPosition(at({689, 737}));
    // The stroke takes 0.3 + 0.5 + 0.5 + 0.5 = 1.8 s before the bottle slides off, the same 1.8 s
    // that the glue marks take to fade in after their 0.3 s wait.
    glueBottle->runAction(pf::Sequence::create(
        pf::MoveTo::create(0.3f, at({689, 728})), pf::MoveTo::create(0.5f, at({718, 572})),
        pf::MoveTo::create(0.5f, at({767, 438})), pf::MoveTo::create(0.5f, at({831, 301})), frame.slideBy(-1500.0f, 0.0f)));
    frame.followUpAfter(glueStick, frame.slideTo(kStickAt, 2.8f));
}

void LivingRoomCleaning::stickWall(Vec2 p)
{
    frame.follow(glueStick, p, {.tool = {-60, 40}, .hit = {-180, 60}});
    if (!frame.hits(wallPiece) || wallPiece->getTag() == kStuck)
        return;
    wallPiece->setTag(kStuck);
    frame.dragging = false;
    hitSound("Glue Rub.mp3", 4.3f);
    glue[2]->runAction(pf::FadeIn::create(2.0f));
    // Waits 2.3 s, the stick's first pass of 2.0 s plus its 0.3 s turn, so this mark appears
    // during the second pass. Both passes end at 4.3 s, which is also the length given to the
    // sound.
    glue[3]->runAction(pf::Sequence::create(pf::DelayTime::create(2.3f), pf::FadeIn::create(2.0f)));
    glueStick->setPosition(at({652, 676}));
    glueStick->runAction(pf::Sequence::create(pf::MoveTo::create(2.0f, at({746, 674})), pf::MoveTo::create(0.3f, at({726, 642})),
                                              pf::MoveTo::create(2.0f, at({782, 304})), frame.slideBy(-1500.0f, 0.0f)));
    frame.followUpAfter(roller, frame.slideTo(kRollerAt, 4.8f));
}

void LivingRoomCleaning::rollWall(Vec2 p)
{
    frame.follow(roller, p, {.hit = {140, 0}});
    if (!frame.hits(wallPiece) || wallPiece->getTag() == kRolled)
        return;
    wallPiece->setTag(kRolled);
    frame.dragging = false;
    // No tool arrives here to move the step on, so the step is committed by hand and the followUp
    // call passed to closeView advances it.
    frame.commit();
    for (pf::Sprite* g : glue)
        g->setVisible(false);
    pf::Animation setting;
    // Two pictures of 1.0 s each make 2.0 s, the same figure that closeView gets below; shortening
    // one without the other would cut the animation or leave a pause.
    setting.frames = {"LRC_PopWall2.png", "LRC_PopWall3.png"};
    setting.delayPerFrame = 1.0f;
    wallPiece->runAction(pf::Sequence::create(pf::Animate::create(setting), pf::Hide::create()));
    // The crack in the room is hidden now, while the view still covers it, so the wall is already
    // whole when the room comes back.
    wallCrack->setVisible(false);
    hitSound("wallSocket_spin.mp3", 1.8f);
    roller->setPosition(at({375, 438}));
    roller->runAction(pf::Sequence::create(pf::MoveTo::create(1.8f, at({560, 449})), frame.slideBy(1500.0f, 0.0f)));
    frame.closeView(wallView, 2.0f, false, [this] { frame.followUp(); });
}

void LivingRoomCleaning::shelveBook(Vec2 p)
{
    frame.follow(book, p, {.tool = {0, 40}, .hit = {0, 60}});
    if (!frame.hits(shelfSlot) || book->getOpacity() != kit::kLive)
        return;
    frame.dragging = false;
    panel->PlaySound("put.mp3");
    // Marks the book as used at once. Both this handler and pickUp test the opacity, so the drop
    // cannot run twice during the short flight.
    book->setOpacity(kit::kFinished);
    book->runAction(pf::Sequence::create(pf::MoveTo::create(0.2f, shelfSlot->getPosition()),
                                         pf::CallFunc::create([this] { book->setScale(0.0f); })));
    // The slot's picture appears after the same 0.2 s that the book needs to fly there and shrink
    // to nothing, so one replaces the other in place.
    frame.followUpAfter(shelfSlot, pf::Sequence::create(pf::DelayTime::create(0.2f), pf::Show::create()));
}

// The dirt has to be blown off completely before the scraper comes in. beanBagDirt keeps its
// position afterwards, and the gum steps still use it as the place for their bursts.
void LivingRoomCleaning::blowBeanBag(Vec2 p)
{
    frame.follow(blower, p, {.tool = {80, 0}, .hit = {190, -40}});
    frame.rubSound("blower.mp3", 0.8f);
    if (!frame.hits(beanBagDirt) || !kit::RoomSteps::rubOff(beanBagDirt, 3, 2))
        return;
    frame.burst(beanBagDirt->getPosition());
    frame.dragging = false;
    frame.stopRubSound();
    blower->runAction(frame.slideBy(-1500.0f, 0.0f));
    frame.followUpAfter(scraper, frame.slideTo(kScraperComesTo, 1.0f));
    frame.lock(kLock);
}

// Handles one gum for each pick: the first untouched gum under the hit point is marked, the finger
// loses the scraper and a fixed stroke plays. The step stays at 10 until both gums are scraped, so
// the scraper must come home and be picked again in between.
void LivingRoomCleaning::scrapeGum(Vec2 p)
{
    frame.follow(scraper, p, {.tool = {80, 0}, .hit = {190, -10}});
    for (int i = 0; i < kGums; ++i) {
        pf::Sprite* gum = gums[i];
        if (gum->getOpacity() == kScraped || !frame.hits(gum))
            continue;
        frame.dragging = false;
        gum->setOpacity(kScraped);
        // The gum is drawn over the scraper during the stroke. The callback at the end of the path
        // lifts the scraper to 3, above both gums again.
        gum->setLocalZOrder(2);
        scraper->setLocalZOrder(1);
        hint->HideMultiArrowHint(i + 1);
        hitSound("Sit chingam .mp3", 1.2f);
        const bool last = gums[0]->getOpacity() == kScraped && gums[1]->getOpacity() == kScraped;
        // The scraper's stroke over the gum, then home; after the last gum it
        // leaves instead, once its stroke is over.
        std::vector<pf::Action*> path = {
            pf::MoveTo::create(0.2f, at(kScrapeFrom[i]) + Vec2(kScrapeShift, 0)),
            pf::MoveTo::create(1.0f, at(kScrapeTo[i]) + Vec2(kScrapeShift, 0)),
            pf::MoveTo::create(0.5f, at(kScraperHome)),
            pf::CallFunc::create([this] { scraper->setLocalZOrder(3); }),
        };
        // The slide off is appended to the same sequence, so it starts only after the 0.2 + 1.0 +
        // 0.5 = 1.7 s of stroke and return.
        if (last)
            path.push_back(pf::MoveBy::create(kSlide, {-1500.0f * scaleX, 0.0f}));
        scraper->runAction(pf::Sequence::create(path));
        frame.lock(kPieceLock);
        if (!last)
            return;
        frame.burst(beanBagDirt->getPosition(), kPieceLock);
        frame.stopRubSound();
        frame.followUpAfter(cotton, frame.slideTo(kCottonAt, 2.2f));
        return;
    }
}

// Works like scrapeGum, but looks for gums that are not yet at kTaken, so the scraped ones at 250
// qualify. The gum is hidden and the cotton takes on a picture that shows it stuck there.
void LivingRoomCleaning::takeGum(Vec2 p)
{
    frame.follow(cotton, p, {.tool = {-70, -20}, .hit = {-100, -30}});
    for (int i = 0; i < kGums; ++i) {
        pf::Sprite* gum = gums[i];
        if (gum->getOpacity() == kTaken || !frame.hits(gum))
            continue;
        frame.dragging = false;
        gum->setOpacity(kTaken);
        gum->setVisible(false);
        cotton->setLocalZOrder(1);
        hint->HideMultiArrowHint(i + 1);
        panel->PlaySound("Cotten in dust bin.mp3");
        const bool last = gums[0]->getOpacity() == kTaken && gums[1]->getOpacity() == kTaken;
        cotton->setPosition(at(kCottonOverGum[i]));
        cotton->setTexture(kCottonWithGum[i]);
        // With the last gum it stays off the screen.
        std::vector<pf::Action*> path = {
            pf::MoveTo::create(1.0f, frame.parkedRight(kCottonAt)),
            pf::CallFunc::create([this] { cotton->setTexture("LRC_PopBBagTool3_1.png"); }),
        };
        // The picture is changed back while the cotton is off the right edge, where the change
        // cannot be seen. Only then does it return for the next gum.
        if (!last)
            path.push_back(pf::MoveTo::create(0.5f, at(kCottonAt)));
        cotton->runAction(pf::Sequence::create(path));
        frame.lock(kPieceLock);
        if (!last)
            return;
        frame.burst(beanBagDirt->getPosition(), kPieceLock);
        frame.stopRubSound();
        // Swaps the bean bag in the room for its clean picture before the view closes over it.
        beanBag->setTexture("LRC_Chair2.png");
        frame.closeView(beanBagView, kPieceLock);
        frame.followUpAfter(roomTools[0], frame.slideTo(restPoints[0], 1.8f));
        return;
    }
}

void LivingRoomCleaning::binFeather(Vec2 p)
{
    // pickedFeather is at least 1 here, because in this step a drag can begin only in pickFeather,
    // which sets it first.
    pf::Sprite* f = feathers[pickedFeather - 1];
    f->setPosition(p);
    if (!frame.meetsRect(f, kFeatherDrop))
        return;
    hideHint();
    frame.dragging = false;
    panel->PlaySound("throw_tissue_in_dustbin.mp3");
    f->setLocalZOrder(kDroppedZ);
    f->setOpacity(kit::kFinished);
    // Puts the feather above the bin wherever it met the drop area, so each one falls along the
    // same line from y 395 to 269.
    f->setPosition(at(kFeatherPlacedAt));
    f->runAction(frame.jumpLanding(kFeatherLandsAt, true));
    // Until the last feather lands the step does not change, so the pointer has to be asked for
    // again by hand.
    if (++featherCounter < kFeathers) {
        frame.pointerAgain();
        return;
    }
    // Both halves leave with the same motion, but only the back one carries the follow-up, so the
    // step moves on once and not twice.
    binFront->runAction(frame.slideBy(-1500.0f, 1.5f));
    frame.followUpAfter(binBack, frame.slideBy(-1500.0f, 1.5f));
}

// The chair's version of takeGum: one piece of cotton for each pick, carried off to the right and
// shown by a change of the tweezers' picture. The marking is done before the allAt test, so the
// piece just taken is counted.
void LivingRoomCleaning::takeCotton(Vec2 p)
{
    frame.follow(tweezers, p, {.tool = {-70, -20}, .hit = {-100, -30}});
    for (int i = 0; i < kCottons; ++i) {
        pf::Sprite* c = cottons[i];
        if (c->getOpacity() == kTaken || !frame.hits(c))
            continue;
        frame.dragging = false;
        c->setOpacity(kTaken);
        c->setVisible(false);
        tweezers->setLocalZOrder(1);
        hint->HideMultiArrowHint(i + 1);
        panel->PlaySound("Cotten in dust bin.mp3");
        const bool last = kit::RoomSteps::allAt(cottons, kTaken);
        tweezers->setPosition(cottonPoints[i]);
        tweezers->setTexture("LRC_PopChairTool1Cotton.png");
        std::vector<pf::Action*> path = {
            pf::MoveTo::create(1.0f, frame.parkedRight(kTweezersAt)),
            pf::CallFunc::create([this] { tweezers->setTexture("LRC_PopChairTool1.png"); }),
        };
        if (!last)
            path.push_back(pf::MoveTo::create(0.5f, at(kTweezersAt)));
        tweezers->runAction(pf::Sequence::create(path));
        frame.lock(kPieceLock);
        if (!last)
            return;
        frame.burst(background->getPosition(), kPieceLock);
        frame.stopRubSound();
        // The outer threads only slide in. The middle one goes through followUpAfter, so three
        // arrivals still advance the step a single time.
        for (int t : {0, 2})
            threads[t]->runAction(frame.slideTo(kThreadAt[t], 1.0f, 0.5f));
        frame.followUpAfter(threads[1], frame.slideTo(kThreadAt[1], 1.0f, 0.5f));
        return;
    }
}

// One stitch for each pick. Done stitches are told by tag and not by opacity, because the opacity
// needs a full second to fade in and could not stop the same stitch from starting again at once.
void LivingRoomCleaning::stitch(Vec2 p)
{
    frame.follow(needle, p, {.tool = {0, -30}, .hit = {100, 90}});
    for (int j = 0; j < kCottons; ++j) {
        pf::Sprite* st = stitches[j];
        if (st->getTag() == 1 || !frame.hits(st))
            continue;
        frame.dragging = false;
        st->setTag(1);
        hint->HideMultiArrowHint(j + 1);
        hitSound("needle-sound.mp3", 1.0f);
        st->runAction(pf::FadeIn::create(1.0f));
        const bool last = stitches[0]->getTag() == 1 && stitches[1]->getTag() == 1 && stitches[2]->getTag() == 1;
        needle->setPosition(stitchPaths[j][0]);
        // After the last stitch the needle waits 1.0 s and then leaves to the right; otherwise it
        // returns in 0.5 s to be picked again. The casts are needed because the two branches are
        // different action types, and the conditional operator requires a common one.
        needle->runAction(pf::Sequence::create(
            pf::MoveTo::create(1.0f, stitchPaths[j][1]),
            last ? static_cast<pf::Action*>(pf::Sequence::create(pf::DelayTime::create(1.0f),
                                                                 pf::MoveTo::create(1.0f, frame.parkedRight(kNeedleAt))))
                 : static_cast<pf::Action*>(pf::MoveTo::create(0.5f, at(kNeedleAt)))));
        frame.lock(kPieceLock);
        if (!last)
            return;
        frame.burst(background->getPosition(), kPieceLock);
        frame.stopRubSound();
        armchair->setTexture("LRC_Chair3.png");
        frame.closeView(chairView, kPieceLock);
        // Tool 2 then pulses to draw the eye until it is picked.
        pf::Sprite* tool2 = roomTools[1];
        // The endless pulse is started from a callback once the slide is over, since an action
        // that never ends cannot serve as a link in a sequence. pickUp stops it through
        // kEyeCatcherTag when step 18's tool is taken.
        frame.followUpAfter(tool2, pf::Sequence::create(frame.slideTo(restPoints[1], 1.8f), pf::CallFunc::create([this, tool2] {
                                                            kit::catchTheEye(
                                                                tool2, pf::RepeatForever::create(pf::Sequence::create(
                                                                           pf::ScaleTo::create(kPulseSeconds, kPulseScale * scaleX,
                                                                                               kPulseScale * scaleY),
                                                                           pf::ScaleTo::create(kPulseSeconds, scaleX, scaleY))));
                                                        })));
        return;
    }
}

// --- the room tools

void LivingRoomCleaning::rubRoom(Vec2 p)
{
    // Null for a step with no room tool, which leaves the move without effect.
    const RoomRub* rub = roomRubOf(step);
    if (!rub)
        return;
    frame.follow(roomTools[rub->tool], p, {.tool = rub->toolOffset, .hit = rub->hitOffset});
    frame.rubSound(rub->sound, rub->reset);
    switch (step) {
    case 12: case 19: case 20: case 21: {
        // Lets one branch serve arrays and single sprites: the address of sofaDirt or wallStain
        // becomes a span of length 1. Nothing is copied, so rubStep works on the members
        // themselves.
        const std::span<pf::Sprite* const> spots = step == 12 ? std::span<pf::Sprite* const>(webs)
                                                  : step == 19 ? std::span<pf::Sprite* const>(&sofaDirt, 1)
                                                  : step == 20 ? std::span<pf::Sprite* const>(&wallStain, 1)
                                                               : std::span<pf::Sprite* const>(tableDirt);
        // Only webs and table dirt keep a running count in a member. The sofa and the wall stain
        // are one spot each, so they pass null.
        int* count = step == 12 ? &webCounter : step == 21 ? &tableCounter : nullptr;
        if (frame.rubStep(spots, rub->from, rub->by, count))
            roomToolDone();
        return;
    }
    case 18: {
        // Each patch of floor that comes clean silences the vacuum.
        const int before = floorCounter;
        const bool done = frame.rubStep(floorDirt, rub->from, rub->by, &floorCounter);
        // The count is compared with its value from before the rub, since rubStep itself tells
        // only whether the whole step is over.
        if (floorCounter != before)
            frame.stopRubSound();
        if (done)
            roomToolDone();
        return;
    }
    case 22:
        // rubFill's result is added to the count, and the step ends when all the wall patches have
        // been filled.
        waterCounter += frame.rubFill(wallWater, rub->from, rub->by);
        if (waterCounter == kWallDirt)
            roomToolDone();
        return;
    case 23:
        // The sponge takes the water and the stain under it together.
        for (int r = 0; r < kWallDirt; ++r) {
            // Each patch under the hit point is handled in the same move, so the sponge can clean
            // two at once. Patches already at 0 are skipped, which keeps spongeCounter from
            // counting one twice.
            pf::Sprite* water = wallWater[r];
            if (water->getOpacity() == 0 || !frame.hits(water))
                continue;
            // From 255, fifty moves bring the water down to 5 and the next one clears it. The
            // stain loses the same 5 each time, is held at 0 rather than wrapping round, and is
            // set to 0 with the water in any case.
            if (water->getOpacity() > 5) {
                water->setOpacity(static_cast<std::uint8_t>(water->getOpacity() - 5));
                wallDirt[r]->setOpacity(static_cast<std::uint8_t>(wallDirt[r]->getOpacity() > 5 ? wallDirt[r]->getOpacity() - 5 : 0));
                continue;
            }
            water->setOpacity(0);
            wallDirt[r]->setOpacity(0);
            hint->HideMultiArrowHint(r + 1);
            frame.burst(water->getPosition());
            ++spongeCounter;
        }
        if (spongeCounter == kWallDirt)
            roomToolDone();
        return;
    default: return;
    }
}

// A room tool's work is done: it leaves and the next one comes in.
void LivingRoomCleaning::roomToolDone()
{
    // Not tested for null: rubRoom is the only caller and has already found the row for this step.
    const RoomRub* rub = roomRubOf(step);
    pf::Sprite* tool = roomTools[rub->tool];
    frame.dragging = false;
    auto outRight = [this, rub] {
        return pf::Sequence::create(pf::DelayTime::create(kToolLeaves),
                                    pf::MoveTo::create(kSlide, frame.parkedRight(restPoints[rub->tool])));
    };
    switch (step) {
    case 12:
        // The feather step has no tool to wait for, so here the leaving web tool moves the step on
        // while the two bin halves slide in.
        frame.followUpAfter(tool, outRight());
        binBack->runAction(frame.slideTo(kBinAt, kNextToolComes));
        binFront->runAction(frame.slideTo(kBinAt, kNextToolComes));
        break;
    case 22:
        frame.stopRubSound();
        toolSpray->stopSystem();
        tool->runAction(frame.slideBy(-1500.0f, 0.0f));
        // The spray leaves to the left instead of the right, and its mist is stopped first so that
        // it does not go on spraying on the way out.
        frame.followUpAfter(roomTools[6], frame.slideTo(restPoints[6], 0.8f));
        break;
    case 23:
        frame.stopRubSound();
        // The step does not advance while the sponge slides away, so it is committed here; ending
        // then sets the step itself.
        frame.commit();
        tool->runAction(pf::Sequence::create(frame.slideBy(-1500.0f, 0.0f), pf::CallFunc::create([this] { ending(); })));
        break;
    default:
        tool->runAction(outRight());
        // Reached by steps 18 to 21, whose tools are 1 to 4, so tool + 1 is at most 5 and stays
        // inside the array. In step 19, for example, tool 2 leaves and tool 3 comes in.
        frame.followUpAfter(roomTools[rub->tool + 1], frame.slideTo(restPoints[rub->tool + 1], kNextToolComes));
        break;
    }
    frame.lock(kLock);
}

// Moving the step past the last one makes onTouchesMoved ignore later drags and leaves showHint
// with nothing to point at. The celebration and the popup come after that.
void LivingRoomCleaning::ending()
{
    step = kLastStep + 1;
    showHint();
    particle->showParticle(background->getPosition(), true, 0.0f);
    panel->fun_OpenCompletepopup();
}

// --- touch ended

void LivingRoomCleaning::onTouchesEnded(const pf::Touches&, pf::Event*)
{
    if (kit::exitGuard() || !frame.dragging)
        return;
    // toolOf finds what was held, in step 13 the picked feather. Both mists are passed on every
    // release, so this place need not know whether a spray was in use.
    frame.release(toolOf(step), {tvSprayMist, toolSpray});
}
