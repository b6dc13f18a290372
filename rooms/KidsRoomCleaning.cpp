/*
 * Plays one chore as eighteen steps, 0 to 17, in a room with three pop-up views over it: the
 * curtained window, the scattered colours and the bed. Touches are routed by `step`, so a touch
 * reaches just the tool or items of the current step. A pick starts a drag in `frame`; moving the
 * finger then rubs spots or drops the item at its target. A finished step hands a sprite's move to
 * frame.followUpAfter, whose end brings on the next step. Progress sits in sprite opacities and
 * counters, so lifting the finger keeps the work done so far.
 */
#include "rooms/KidsRoomCleaning.h"

#include <cstdint>
#include <iterator>
#include <span>

#include "game/Navigation.h"
#include "kit/ActivityKit.h"
#include "kit/Hint.h"
#include "kit/HitAreas.h"
#include "kit/Particle.h"
#include "kit/setting_penal.h"
#include "platform/Actions.h"
#include "platform/Layer.h"
#include "platform/ParticleSystem.h"
#include "platform/Sprite.h"

namespace {

using pf::Vec2;
using Core = kit::StepListCore;

constexpr int kChore = 1;  // WhichMotherChroesLevel
// Where the hit point starts, far outside the stage, so that it meets no spot before a tool takes
// it along.
constexpr Vec2 kParked{1.2345679e10f, 1.2345679e10f};
constexpr Vec2 kCentre{683, 384};
constexpr float kOff = kit::kRoomOffStage;
constexpr float kSlide = kit::kRoomSlide;
constexpr float kStepLock = kit::kRoomStepLock;
constexpr int kViewZ = 5;

// One line per step, in step order: entry 0 goes with the tap on the window, entry 17 with the
// dirt in the bed view. A step put in or taken out must change this list at the same place, or the
// later lines no longer fit their steps.
constexpr const char* kInstructions[] = {
    "Tap on window", "remove dirt from curtain", "open the curtains", "spray on window", "remove the dirt",
    "remove all webs", "tap on colors", "throw papers in bin", "put brush and pens in box",
    "put box and colors in bag", "wipe floor water", "wipe floor stains", "clean the carpet dirt",
    "clean the stains", "put items in box", "tap to clean mess", "throw chips in bin", "clean dirt of bed",
};

// --- the room

constexpr Vec2 kToolHomes[KidsRoomCleaning::kTools] = {{976, 304}, {985, 340}, {372, 306}, {1028, 302}, {988, 239}};
constexpr int kLeftTool = 2;  // tool 3 waits off the left edge
constexpr Vec2 kToyBoxAt{139, 214};
constexpr Vec2 kToyAt[KidsRoomCleaning::kToys] = {{345, 278}, {405, 217}};
constexpr Vec2 kColorObjAt[KidsRoomCleaning::kColorObjects] = {
    {1045, 233}, {1014, 164}, {853, 337}, {915, 269}, {921, 169}, {1027, 287}, {939, 212}, {884, 326}, {937, 312},
};
constexpr Vec2 kBedDirtAt[KidsRoomCleaning::kBedDirts] = {{715, 318}, {619, 313}, {658, 404}};
constexpr Vec2 kWebAt[KidsRoomCleaning::kWebs] = {{114, 528}, {1151, 638}, {427, 454}};
constexpr Vec2 kWaterAt[KidsRoomCleaning::kWater] = {{325, 122}, {126, 278}, {1162, 134}};
constexpr Vec2 kFloorStainAt[KidsRoomCleaning::kFloorStains] = {{1105, 211}, {208, 197}};
constexpr Vec2 kWallStainAt[KidsRoomCleaning::kWallStains] = {{57, 422}, {880, 421}, {1095, 410}, {348, 408}};
constexpr Vec2 kTubAt{384, 161};
constexpr Vec2 kTubWaterAt{384, 162};
constexpr Vec2 kVacuumDustAt{195, 79};  // in tool 4's own space

// Tap areas in design units, as x, y, width and height. Each is used twice, for the declared hit
// area and for the touch test through frame.rect(), so a change here moves both. The window's
// spans x 540 to 790 and y 528 to 732, which takes in its pointer at (667, 636).
constexpr pf::Rect kWindowRect{540, 528, 250, 204};
constexpr pf::Rect kColorsRect{881, 146, 181, 208};

// The room's rub steps: the tool, how it and the hit point follow the
// finger, its sound, and how a spot is rubbed (from `from` up it loses `by`;
// below, it is clean).
struct RoomRub {
    // `step` is the key that roomRubOf() looks for. `tool` counts from zero, so the row with tool
    // 3 drives tools[3], whose picture is number 4.
    int step;
    int tool;
    Vec2 toolOffset;
    Vec2 hitOffset;
    const char* sound;
    float reset;
    int from;
    int by;
};
// In each row `from` is one more than `by`, so a rub never takes the opacity below 1 and it cannot
// wrap around. With 6 and 5, a spot at 255 needs 50 rubs to get to 5, and the next one finds it
// below 6 and cleans it. With 4 and 3 it is 84 rubs down to 3, then the cleaning one.
constexpr RoomRub kRoomRubs[] = {
    {5, 0, {-90, 40}, {-150, 70}, "spider-cleaning.mp3", 0.8f, 6, 5},
    {10, 1, {-40, -50}, {-20, -200}, "mop sweep.mp3", 0.8f, 4, 3},
    {11, 2, {0, -50}, {0, -200}, "mop.mp3", 0.8f, 4, 3},
    {12, 3, {40, 50}, {100, -60}, "vacuum.mp3", 1.5f, 6, 5},
    {13, 4, {0, 0}, {0, 0}, "napkin.mp3", 0.8f, 4, 3},
};
constexpr float kRoomHitScale = 0.5f;

// Looks up the row for a step and returns a pointer into the constant table, so nobody has to free
// it. A step without a room tool gives null, and the callers use that to ignore touches that have
// nothing to rub.
const RoomRub* roomRubOf(int step)
{
    for (const RoomRub& r : kRoomRubs)
        if (r.step == step)
            return &r;
    return nullptr;
}

// Each drop area below contains the pointer that leads the finger to it. This one spans x 63 to
// 230 and y 246 to 280, and kToyPress at (138, 262) lies inside. If the two are moved apart, the
// player is sent to a place where nothing drops.
constexpr pf::Rect kToyDrop{63, 246, 167, 34};
constexpr Vec2 kToyPress{138, 262};
constexpr Vec2 kToyPlacedAt{147, 276};
constexpr Vec2 kToyLandsAt{152, 226};
constexpr float kPickPressDelay = 0.2f;
constexpr int kHeldZ = 3;
constexpr int kDroppedZ = 1;

// --- the curtain view

constexpr Vec2 kWindowDirtAt{768, 444};
constexpr Vec2 kGrilleAt{771, 434};
constexpr Vec2 kPopCurtainAt{765, 455};
constexpr Vec2 kPopCurtainFrontAt{770, 457};
constexpr Vec2 kPopDustAt{768, 456};
constexpr Vec2 kPullerAt{1205, 634};
constexpr Vec2 kDropAt[KidsRoomCleaning::kDrops] = {
    {604, 547}, {528, 596}, {632, 634}, {690, 551}, {626, 480}, {536, 475}, {480, 427}, {641, 380}, {558, 367},
    {513, 299}, {649, 257}, {580, 232}, {483, 227}, {711, 426}, {721, 258}, {868, 230}, {825, 334}, {962, 298},
    {911, 395}, {839, 484}, {962, 534}, {1024, 390}, {1028, 222}, {980, 610}, {878, 618},
};
constexpr Vec2 kBlowerAt{1234, 272};
constexpr Vec2 kSprayAt{1249, 239};
constexpr Vec2 kWiperAt{1246, 331};
constexpr Vec2 kSmokeAt{35, 109};  // in the blower's own space
constexpr Vec2 kMistAt{13, 180};   // in the spray's own space
constexpr Vec2 kWindowPointer{756, 434};
constexpr Vec2 kToolPointerOffset{10, -30};

// The tool's picture and its working point follow the finger at separate offsets. With the finger
// at (700, 400) in design units, the blower's picture is at (610, 440) and its hit point at (550,
// 470), so dust is met at the nozzle's side and not under the finger.
constexpr kit::Hold kBlowerHold{.tool = {-90, 40}, .hit = {-150, 70}, .hitScale = 0.5f};
constexpr kit::Hold kSprayHold{.tool = {-90, 40}, .hit = {-100, 130}, .hitScale = 1.5f};
constexpr kit::Hold kWiperHold{.tool = {0, 0}, .hit = {0, 0}, .hitScale = 0.5f, .hitScaleByDesign = true};
constexpr float kToolLeaves = 0.8f;
constexpr float kCurtainFrame = 0.2f;
constexpr float kCurtainCloses = 1.0f;
constexpr float kTool1Comes = 1.5f;

// --- the colour view

constexpr Vec2 kPopColorAt[KidsRoomCleaning::kColorObjects] = {
    {974, 355}, {902, 208}, {434, 577}, {504, 343}, {519, 144}, {839, 468}, {523, 239}, {493, 546}, {541, 461},
};
// Object numbers count from 1, so object n is popColorObjects[n - 1]. The three lists share out
// the numbers 1 to 9 with none left over and none twice. An object missing from the lists could
// not be picked, and one in two lists would already be put away in the later step, which would
// then never reach its count.
constexpr int kPaperItems[] = {1, 2, 4};
constexpr int kPenItems[KidsRoomCleaning::kPens] = {3, 7, 8, 9};
constexpr int kColourItems[] = {5, 6};
constexpr Vec2 kBinAt{204, 270};
constexpr Vec2 kPenBoxAt{162, 205};
constexpr Vec2 kBagAt{1114, 304};
constexpr Vec2 kBagsWait{814, 304};  // + 1000
struct PenCopy {
    Vec2 at;  // in pen box 1's space
    float rotation;
    bool mirrored;
};
// In the same order as kPenItems: object 7 is entry 1 there, so dropping it shows the copy at
// (118, 180), turned by -40 degrees. Reordering one list without the other shows the wrong pen in
// the box.
constexpr PenCopy kPenCopies[KidsRoomCleaning::kPens] = {
    {{116, 248}, 0.0f, false}, {{118, 180}, -40.0f, false}, {{64, 179}, 70.0f, true}, {{112, 221}, 0.0f, true},
};

constexpr pf::Rect kBinDrop{87, 305, 253, 72};
constexpr Vec2 kBinPress{204, 349};
constexpr Vec2 kBinPlacedAt{204, 391};
constexpr Vec2 kBinLandsAt{200, 180};
constexpr pf::Rect kPenBoxDrop{87, 296, 160, 44};
constexpr Vec2 kPenBoxPress{166, 320};
constexpr Vec2 kPenBoxPlacedAt{161, 320};
constexpr Vec2 kPenBoxLandsAt{159, 240};
constexpr pf::Rect kBagDrop{990, 353, 245, 59};
constexpr Vec2 kBagPress{1112, 374};
constexpr Vec2 kColourInBag[] = {{1070, 349}, {1152, 373}};  // objects 5 and 6
constexpr Vec2 kPenBoxInBag{1099, 281};
constexpr float kShrinkSeconds = 0.5f;
constexpr float kPenShows = 0.5f;
constexpr float kBinsLeave = 0.5f;
constexpr float kPenBoxesCome = 1.5f;
constexpr float kBagsCome = 1.0f;
constexpr float kColorViewCloses = 1.5f;
constexpr float kTool2Comes = 2.0f;

// --- the bed view

constexpr Vec2 kBedAt{667, 292};
constexpr Vec2 kBedViewDirtAt[KidsRoomCleaning::kBedViewDirts] = {{725, 227}, {708, 595}};
constexpr Vec2 kChipAt[KidsRoomCleaning::kChips] = {{804, 439}, {687, 439}};
constexpr float kChipRotation[KidsRoomCleaning::kChips] = {-60.0f, 298.0f};
constexpr Vec2 kBedToolAt{1130, 529};
constexpr float kBedToolComes = 1.5f;
constexpr float kBedViewCloses = 1.0f;

// --- pointers

constexpr Vec2 kWindowPress{667, 636};
constexpr Vec2 kPullerPress{1201, 467};
constexpr Vec2 kColorsPress{955, 253};
constexpr Vec2 kBedArrow{671, 391};
constexpr Vec2 kBeside{30, 0};
constexpr Vec2 kAbove{0, 30};
constexpr Vec2 kJustAbove{0, 20};

} // namespace

pf::Scene* KidsRoomCleaning::createScene() { return kit::createScene<KidsRoomCleaning>(); }

KidsRoomCleaning* KidsRoomCleaning::create() { return kit::create<KidsRoomCleaning>(); }

// Takes its point in design units and leaves the scaling to the kit. Code that later calls
// setPosition() gets no such help and has to scale first, through at() or the frame's parked
// positions.
pf::Sprite* KidsRoomCleaning::add(pf::Node* parent, const char* picture, Vec2 point, int z)
{
    return kit::placeSprite(parent, picture, point, z, design);
}

bool KidsRoomCleaning::init()
{
    if (!pf::Layer::init())
        return false;
    // `design` must be filled before anything is built, since add() and at() both scale with it.
    design = kit::beginScreen(this, {.screenName = "KidsRoomCleaning"});
    WhichMotherChroesLevel = kChore;
    scaleX = design.scaleX;
    scaleY = design.scaleY;
    scale = design.scale;
    // Comes before buildRoom(), because frame.begin() is handed the hint and particle layers
    // there.
    kit::addKitLayers(this, panel, particle, hint);

    // The room goes first: it starts `frame`, and the three views need the frame's parked
    // positions for the sprites that wait off stage.
    buildRoom();
    buildCurtainView();
    buildColorView();
    buildBedView();

    step = 0;
    // Shows the pointer for step 0, which needs the sprites in place. Touches are listened for
    // last, so no handler can run on a half-built room.
    showHint();
    kit::listenForTouches(this);
    return true;
}

void KidsRoomCleaning::buildRoom()
{
    background = add(this, "KidsRoomCleaning_Bg.png", kCentre);
    // An invisible marker that stands for the working end of the tool in hand. The position is set
    // again after add() because kParked is meant as it is, without design scaling.
    hitPoint = add(this, "DummyDot.png", kParked, -1);
    hitPoint->setPosition(kParked);
    hitPoint->setVisible(false);
    // The frame keeps the address of `step` and a way back to showHint(). That is how a follow-up
    // can move the chore on and renew the pointers: apart from ending(), no method here changes
    // `step` after init().
    frame.begin({.scene = this, .hint = hint, .particle = particle, .hitPoint = hitPoint, .background = background, .step = &step,
                 .showHint = [this] { showHint(); }, .design = design});
    frame.setInstructions(kInstructions);
    bed = add(this, "KRC_Bed.png", kBedAt);
    kit::declareHitArea(bed, "bed");
    add(this, "KRC_Cupboard.png", {266, 493});
    add(this, "KRC_Light.png", {464, 677});
    carpet = add(this, "KRC_Carpet.png", {1170, 218});
    curtainBack = add(this, "KRC_CurtainBack1.png", {664, 641});
    curtainFront = add(this, "KRC_CurtainFront.png", {663, 643});
    // A container is two pictures at the same point, with z 0 for the first and 2 for the second.
    // A held item has z 3 and passes in front of both; once dropped it has z 1 and lies between
    // them, so it looks as if it were inside. The bins and the pen box work the same way.
    for (int i = 0; i < 2; ++i) {
        toyBoxes[i] = add(this, kit::numbered("KRC_BottleBox", i + 1).c_str(), kToyBoxAt, i == 1 ? 2 : 0);
        toyBoxes[i]->setPosition(frame.parkedLeft(kToyBoxAt));
    }
    for (int i = 0; i < kToys; ++i)
        toys[i] = add(this, kit::numbered("KRC_BoxItem", i + 1).c_str(), kToyAt[i]);
    for (int i = 0; i < kColorObjects; ++i)
        colorObjects[i] = add(this, kit::numbered("KRC_ColorObj", i + 1).c_str(), kColorObjAt[i]);
    for (int i = 0; i < kBedDirts; ++i)
        bedDirts[i] = add(this, kit::numbered("KRC_BedDirts", i + 1).c_str(), kBedDirtAt[i]);
    add(this, "KRC_CurtainDust.png", {665, 641});
    carpetDirt = add(this, "KRC_VacummDirt.png", {1170, 216});
    for (int i = 0; i < kWebs; ++i)
        webs[i] = add(this, kit::numbered("KRC_Web", i + 1).c_str(), kWebAt[i]);
    for (int i = 0; i < kWater; ++i)
        floorWater[i] = add(this, kit::numbered("KRC_Water", i + 1).c_str(), kWaterAt[i]);
    for (int i = 0; i < kFloorStains; ++i)
        floorStains[i] = add(this, kit::numbered("KRC_FloorStains", i + 1).c_str(), kFloorStainAt[i]);
    for (int i = 0; i < kWallStains; ++i)
        wallStains[i] = add(this, kit::numbered("KRC_Stain", i + 1).c_str(), kWallStainAt[i]);
    // Every tool is built at its home, then moved off stage until its step comes: tools[2] to the
    // left, the others to the right. They slide back to the same kToolHomes entry later.
    for (int i = 0; i < kTools; ++i) {
        toolHomes[i] = kToolHomes[i];
        tools[i] = add(this, kit::numbered("KRC_Tool", i + 1).c_str(), kToolHomes[i], i == kLeftTool ? 1 : 0);
        tools[i]->setPosition(i == kLeftTool ? frame.parkedLeft(kToolHomes[i]) : frame.parkedRight(kToolHomes[i]));
    }
    for (int i = 0; i < 2; ++i)
        tubs[i] = add(this, kit::numbered("KRC_Tool3_Tub", i + 1).c_str(), kTubAt, i == 1 ? 1 : 0);
    tubWater = add(this, "KRC_Tool3_Water2.png", kTubWaterAt, 1);
    // The two tub pieces and the water wait off the left edge together and come in with tools[2]
    // when step 10 is done.
    for (pf::Sprite* s : {tubs[0], tubs[1], tubWater})
        s->setPosition(s->getPosition() - Vec2(kOff, 0));
    // A duration of -1 makes the dust run with no end of its own, so it is stopped here and
    // started by pickRoomTool(). As a child of tools[3] it travels with the tool and needs no
    // position updates.
    vacuumDust = pf::ParticleSystem::create("vacuumParticles.plist");
    vacuumDust->setPosition(kVacuumDustAt);
    vacuumDust->setDuration(-1.0f);
    vacuumDust->stopSystem();
    tools[3]->addChild(vacuumDust);
    kit::declareHitArea(this, kWindowRect, "window", design);
    kit::declareHitArea(this, kColorsRect, "colours", design);
}

void KidsRoomCleaning::buildCurtainView()
{
    curtainView = pf::Layer::create();
    addChild(curtainView, kViewZ);
    add(curtainView, "KRC_CPopBG.png", kCentre);
    windowDirt = add(curtainView, "KRC_CPopDirt.png", kWindowDirtAt);
    add(curtainView, "KRC_CPopGrills.png", kGrilleAt);
    popCurtain = add(curtainView, "KRC_CPopCurtain1.png", kPopCurtainAt);
    add(curtainView, "KRC_CPopCurtainFront.png", kPopCurtainFrontAt);
    popDust = add(curtainView, "KRC_CPopDust.png", kPopDustAt);
    puller = add(curtainView, "KRC_CPopPuller.png", kPullerAt);
    // Opacity records a drop's state: 0 before spraying, kLive once sprayed, kClean once wiped.
    // sprayWindow() and wipeWindow() read it to skip drops they have already dealt with.
    for (int i = 0; i < kDrops; ++i) {
        drops[i] = add(curtainView, "BV_Drop.png", kDropAt[i]);
        drops[i]->setOpacity(0);
    }
    blower = add(curtainView, "KRC_CPopTool1.png", kBlowerAt);
    spray = add(curtainView, "KRC_CPopTool2.png", kSprayAt);
    wiper = add(curtainView, "KRC_CPopTool3.png", kWiperAt);
    blower->setPosition(frame.parkedRight(kBlowerAt));
    spray->setPosition(frame.parkedRight(kSprayAt));
    wiper->setPosition(frame.parkedRight(kWiperAt));
    blowerSmoke = pf::ParticleSystem::create("carSmoke1.plist");
    sprayMist = pf::ParticleSystem::create("spray (9).plist");
    blowerSmoke->setPosition(kSmokeAt);
    sprayMist->setPosition(kMistAt);
    for (pf::ParticleSystem* p : {blowerSmoke, sprayMist}) {
        p->setDuration(-1.0f);
        p->stopSystem();
    }
    blower->addChild(blowerSmoke);
    spray->addChild(sprayMist);
    // At scale 0 the whole view is out of sight while the room is played; frame.openView() brings
    // it up on the tap. The other two views wait in the same way.
    curtainView->setScale(0.0f);
}

void KidsRoomCleaning::buildColorView()
{
    colorView = pf::Layer::create();
    addChild(colorView, kViewZ);
    add(colorView, "KRC_ColorPopBG.png", kCentre);
    for (int i = 0; i < kColorObjects; ++i)
        popColorObjects[i] = add(colorView, kit::numbered("KRC_PopColorObj", i + 1).c_str(), kPopColorAt[i]);
    for (int i = 0; i < 2; ++i) {
        colorBins[i] = add(colorView, kit::numbered("KRC_PopColorbin", i + 1).c_str(), kBinAt, i == 1 ? 2 : 0);
        colorBins[i]->setPosition(frame.parkedLeft(kBinAt));
    }
    for (int i = 0; i < 2; ++i) {
        penBoxes[i] = add(colorView, kit::numbered("KRC_ColorPopBox", i + 1).c_str(), kPenBoxAt, i == 1 ? 2 : 0);
        penBoxes[i]->setPosition(frame.parkedLeft(kPenBoxAt));
    }
    // The second bag piece has z 3, above the 0 of the first, so the colours and the pen box,
    // dropped at z 1, end up between the two.
    for (int i = 0; i < 2; ++i) {
        bags[i] = add(colorView, kit::numbered("KRC_ColorPopBag", i + 1).c_str(), kBagsWait, i == 1 ? 3 : 0);
        bags[i]->setPosition(frame.parkedRight(kBagsWait));
    }
    // The pens shown in the box as each goes in, in the box's own space.
    for (int i = 0; i < kPens; ++i) {
        // The copies are children of the first pen box piece, so they ride along when the box is
        // dragged and dropped into the bag. Their positions are in the box's own space and
        // therefore skip the design scaling that add() would apply.
        pf::Sprite* copy = pf::Sprite::create(kit::numbered("KRC_PopColorObj", static_cast<std::size_t>(kPenItems[i])));
        copy->setPosition(kPenCopies[i].at);
        copy->setRotation(kPenCopies[i].rotation);
        copy->setFlippedX(kPenCopies[i].mirrored);
        copy->setVisible(false);
        penBoxes[0]->addChild(copy);
        pensInBox[i] = copy;
    }
    kit::declareHitArea(colorView, kBinDrop, "bin", design);
    kit::declareHitArea(colorView, kPenBoxDrop, "pen box", design);
    kit::declareHitArea(colorView, kBagDrop, "bag", design);
    colorView->setScale(0.0f);
}

void KidsRoomCleaning::buildBedView()
{
    bedView = pf::Layer::create();
    addChild(bedView, kViewZ);
    add(bedView, "KRC_BedPopBG.png", kCentre);
    for (int i = 0; i < kBedViewDirts; ++i)
        bedViewDirts[i] = add(bedView, kit::numbered("KRC_BedPopDirt", i + 1).c_str(), kBedViewDirtAt[i]);
    for (int i = 0; i < kChips; ++i) {
        chips[i] = add(bedView, kit::numbered("KRC_BedPopChips", i + 1).c_str(), kChipAt[i]);
        chips[i]->setRotation(kChipRotation[i]);
    }
    // The same pictures and resting point as the bin of the colour view, but separate sprites,
    // because each view scales and hides its own children.
    for (int i = 0; i < 2; ++i) {
        bedBins[i] = add(bedView, kit::numbered("KRC_PopColorbin", i + 1).c_str(), kBinAt, i == 1 ? 2 : 0);
        bedBins[i]->setPosition(frame.parkedLeft(kBinAt));
    }
    bedTool = add(bedView, "KRC_BedPopTool1.png", kBedToolAt);
    bedTool->setPosition(frame.parkedRight(kBedToolAt));
    kit::declareHitArea(bedView, kBinDrop, "bin", design);
    bedView->setScale(0.0f);
}

void KidsRoomCleaning::burst(Vec2 point) { frame.burst(point); }

// --- pointers

void KidsRoomCleaning::showHint()
{
    frame.speakOnce();
    // Numbers the arrows from `first` in list order and tells the frame which targets are
    // finished. The opacity that means finished differs: rubbed spots end at kClean, items put
    // away at kFinished, hence the `done` argument.
    auto arrows = [this](std::span<pf::Sprite* const> items, Vec2 offset, std::uint8_t done, int first = 1) {
        for (std::size_t i = 0; i < items.size(); ++i)
            frame.arrowOver(first + static_cast<int>(i), items[i]->getPosition() + at(offset),
                            items[i]->getOpacity() == done);
    };
    // The lists here hold object numbers with gaps, such as 1, 2 and 4, so the arrow takes the
    // object's own number instead of its place in the list.
    auto colourArrows = [this](std::span<const int> numbers, Vec2 offset) {
        for (int n : numbers) {
            const pf::Sprite* o = popColorObjects[n - 1];
            frame.arrowOver(n, o->getPosition() + at(offset), o->getOpacity() == kit::kFinished);
        }
    };
    switch (step) {
    case 0: frame.pressAt(at(kWindowPress)); break;
    case 1: frame.slide(blower->getPosition() + at(kToolPointerOffset), at(kWindowPointer)); break;
    case 2: frame.pressAt(at(kPullerPress)); break;
    case 3: frame.slide(spray->getPosition() + at(kToolPointerOffset), at(kWindowPointer)); break;
    case 4: frame.slide(wiper->getPosition() + at(kToolPointerOffset), at(kWindowPointer)); break;
    case 5: arrows(webs, kBeside, kit::kClean); break;
    case 6: frame.pressAt(at(kColorsPress)); break;
    case 7: colourArrows(kPaperItems, kAbove); break;
    case 8: colourArrows(kPenItems, kJustAbove); break;
    // The bag takes three things: two colours from the list, and the pen box, which gets an arrow
    // under its own number because it is not one of the colour objects.
    case 9:
        colourArrows(kColourItems, kAbove);
        frame.arrowOver(kPenBox, penBoxes[0]->getPosition() + at(kAbove), penBoxes[0]->getOpacity() == kit::kFinished);
        break;
    case 10: arrows(floorWater, kBeside, kit::kClean); break;
    case 11: arrows(floorStains, kBeside, kit::kClean); break;
    case 12: frame.arrowOver(1, carpetDirt->getPosition() + at(kBeside), carpetDirt->getOpacity() == kit::kClean); break;
    case 13: arrows(wallStains, kBeside, kit::kClean); break;
    case 14: arrows(toys, kBeside, kit::kFinished); break;
    case 15: frame.arrowOver(1, at(kBedArrow), false); break;
    case 16: arrows(chips, kAbove, kit::kFinished); break;
    case 17: arrows(bedViewDirts, kAbove, kit::kClean); break;
    default: break;
    }
}

void KidsRoomCleaning::hideHint() { frame.hideHint(); }

void KidsRoomCleaning::resetSnd(float) { frame.resetSnd(); }

void KidsRoomCleaning::onKeyReleased(int keyCode, pf::Event*) { frame.onBackKey(keyCode); }

// --- touch began

void KidsRoomCleaning::onTouchesBegan(const pf::Touches& touches, pf::Event*)
{
    if (kit::exitGuard())
        return;
    const Vec2 p = kit::touchPoint(this, touches);
    switch (step) {
    case 0:
        // openView() stands last in the condition because it acts as well as answers: it may only
        // run once the other checks have passed. The step moves on when the blower has come in,
        // not at the tap.
        if (!frame.isBusy() && frame.rect(kWindowRect).contains(p) && !frame.isCommitted() && frame.openView(curtainView))
            frame.followUpAfter(blower, frame.slideBy(-kOff, 0.5f));
        return;
    case 1: pickViewTool(p, blower, blowerSmoke); return;
    case 2: openCurtains(p); return;
    case 3: pickViewTool(p, spray, sprayMist); return;
    case 4: pickViewTool(p, wiper, nullptr); return;
    case 6:
        if (!frame.isBusy() && frame.rect(kColorsRect).contains(p))
            tapView(colorView, colorBins);
        return;
    case 7: case 8: case 9: pickColorItem(p); return;
    // No container is passed to wait for, so a toy can be taken even while the toy box is moving.
    // The chips of step 16 do wait for their bin.
    case 14: pickItem(p, toys, nullptr, kToyPress); return;
    case 15:
        if (!frame.isBusy() && Core::holds(bed, p))
            tapView(bedView, bedBins);
        return;
    case 16: pickItem(p, chips, bedBins[0], kBinPress); return;
    case 17:
        // The arrows over the dirts stay while the tool works.
        if (frame.canPick(bedTool, p)) {
            setting_penal::TapSound();
            frame.hold(bedTool);
        }
        return;
    default: pickRoomTool(p); return;
    }
}

// A view's tap: it opens, and the two bin pieces come in; the first one's
// arrival moves the step on.
void KidsRoomCleaning::tapView(pf::Layer* view, std::array<pf::Sprite*, 2>& bins)
{
    if (frame.isCommitted() || !frame.openView(view))
        return;
    // Both pieces make the same move, but just one of them goes through followUpAfter. Giving it
    // both would move the step on twice.
    bins[1]->runAction(frame.slideTo(kBinAt, 0.5f));
    frame.followUpAfter(bins[0], frame.slideTo(kBinAt, 0.5f));
}

// Serves the blower, the spray and the wiper. The first two bring a particle system that starts
// with the pick; the wiper has none and passes null. A touch that misses the tool leaves the
// pointer showing.
void KidsRoomCleaning::pickViewTool(Vec2 p, pf::Sprite* tool, pf::ParticleSystem* particles)
{
    if (!frame.canPick(tool, p))
        return;
    hideHint();
    if (particles)
        particles->resetSystem();
    setting_penal::TapSound();
    frame.hold(tool);
}

void KidsRoomCleaning::openCurtains(Vec2 p)
{
    // The puller goes to 250 at once, so a second tap finds it used.
    if (!frame.takes(puller, p) || puller->getOpacity() != kit::kLive)
        return;
    hideHint();
    setting_penal::TapSound();
    puller->setOpacity(kit::kFinished);
    panel->PlaySound("Curtain Open.mp3");
    // Three pictures at 0.2 seconds each, so the curtain takes 0.6 seconds to open. The step hangs
    // on the spray coming in, not on this animation.
    pf::Animation opening;
    opening.frames = {"KRC_CPopCurtain2.png", "KRC_CPopCurtain3.png", "KRC_CPopCurtain4.png"};
    opening.delayPerFrame = kCurtainFrame;
    popCurtain->runAction(pf::Animate::create(opening));
    frame.followUpAfter(spray, frame.slideTo(kSprayAt, kToolLeaves));
}

void KidsRoomCleaning::pickRoomTool(Vec2 p)
{
    // This is the handler for steps with no case of their own, so it also gets touches after the
    // last step. There is no row for step 18, and the touch ends here.
    const RoomRub* rub = roomRubOf(step);
    if (!rub || !frame.canPick(tools[rub->tool], p))
        return;
    // The arrows over the spots stay while the tool works.
    setting_penal::TapSound();
    frame.hold(tools[rub->tool]);
    if (step == 12)
        vacuumDust->resetSystem();
}

// One routine for steps 7, 8 and 9: the step picks the set of objects, the container they wait for
// and the point the pointer moves to, namely the bin, the pen box or the bag. The first object
// that can be taken wins and ends the search, so one touch never lifts two.
void KidsRoomCleaning::pickColorItem(Vec2 p)
{
    std::span<const int> set = step == 7 ? std::span<const int>(kPaperItems)
                               : step == 8 ? std::span<const int>(kPenItems)
                                           : std::span<const int>(kColourItems);
    const pf::Node* lockedBy = step == 7 ? colorBins[0] : step == 8 ? penBoxes[0] : bags[0];
    const Vec2 press = step == 7 ? kBinPress : step == 8 ? kPenBoxPress : kBagPress;
    // An object waits for the place it goes to to stand still, a pen showing in the box too.
    for (int n : set) {
        pf::Sprite* item = popColorObjects[n - 1];
        // An object already put away is at kFinished, not kLive, so it cannot be taken out again
        // and counted twice.
        if (!frame.isStill(lockedBy) || item->getOpacity() != kit::kLive || !frame.canPick(item, p))
            continue;
        pickedColorItem = n;
        takeUp(item, press);
        return;
    }
    // The pen box is the bag's third item; it waits for no bag, only the room.
    if (step == 9 && penBoxes[0]->getOpacity() == kit::kLive && frame.canPick(penBoxes[0], p)) {
        // The frame drags one sprite, and for the pen box that is the first piece. The second is
        // raised here, moved along in onTouchesMoved() and sent home in onTouchesEnded(); leaving
        // out one of these would pull the box apart.
        pickedColorItem = kPenBox;
        takeUp(penBoxes[0], press);
        penBoxes[1]->setLocalZOrder(kHeldZ);
    }
}

// Shared by the toys and the chips, which is possible because both come as arrays of two.
// `lockedBy` may be null; otherwise nothing can be picked until that container stands still.
void KidsRoomCleaning::pickItem(Vec2 p, std::array<pf::Sprite*, 2>& items, const pf::Node* lockedBy, Vec2 press)
{
    if (lockedBy && !frame.isStill(lockedBy))
        return;
    for (int i = 0; i < 2; ++i) {
        if (items[i]->getOpacity() != kit::kLive || !frame.canPick(items[i], p))
            continue;
        // Counted from 1, so that 0 can mean that nothing has been picked; draggedItem() relies on
        // it.
        pickedItem = i + 1;
        takeUp(items[i], press);
        return;
    }
}

// The pick of an item to put away: the pointer moves to where it goes.
void KidsRoomCleaning::takeUp(pf::Sprite* item, Vec2 press)
{
    frame.pick(item);
    hint->pressHint(kPickPressDelay, at(press));
    item->setLocalZOrder(kHeldZ);
}

// --- touch moved

void KidsRoomCleaning::onTouchesMoved(const pf::Touches& touches, pf::Event*)
{
    // Everything below needs a running drag, which means that the pick has already stored the
    // item's number. The lookups by pickedItem - 1 depend on that.
    if (kit::exitGuard() || !frame.dragging)
        return;
    const Vec2 p = kit::touchPoint(this, touches);
    switch (step) {
    case 1: blowDust(p); return;
    case 3: sprayWindow(p); return;
    case 4: wipeWindow(p); return;
    case 7: case 8: case 9: {
        pf::Sprite* item = draggedItem();
        item->setPosition(p);
        if (pickedColorItem == kPenBox)
            penBoxes[1]->setPosition(p);
        // Items drop as soon as they meet their target during the move, without waiting for the
        // finger to lift. The drop clears frame.dragging, so the rest of the same touch is ignored
        // and the item cannot drop again.
        if (step == 7 && frame.meetsRect(item, kBinDrop))
            dropPaper(item);
        else if (step == 8 && frame.meetsRect(item, kPenBoxDrop))
            dropPen(item);
        else if (step == 9 && frame.meetsRect(item, kBagDrop))
            dropInBag(item);
        return;
    }
    case 14:
        toys[pickedItem - 1]->setPosition(p);
        if (frame.meetsRect(toys[pickedItem - 1], kToyDrop))
            dropToy(toys[pickedItem - 1]);
        return;
    case 16:
        chips[pickedItem - 1]->setPosition(p);
        if (frame.meetsRect(chips[pickedItem - 1], kBinDrop))
            dropChip(chips[pickedItem - 1]);
        return;
    case 17: wipeBed(p); return;
    default: rubRoom(p); return;
    }
}

void KidsRoomCleaning::blowDust(Vec2 p)
{
    frame.follow(blower, p, kBlowerHold);
    frame.rubSound("blower.mp3", 0.8f);
    // rubOff() is reached only when the hit point meets the dust. It fades the dust a little on
    // each call, and its true result, on the rub that finishes the job, lets the code below run.
    if (!frame.hits(popDust) || !kit::RoomSteps::rubOff(popDust, 3, 2))
        return;
    burst(popDust->getPosition());
    frame.dragging = false;
    frame.stopRubSound();
    blowerSmoke->stopSystem();
    frame.followUpAfter(blower, pf::Sequence::create(pf::DelayTime::create(kToolLeaves),
                                                     pf::MoveBy::create(kSlide, at({-1500, 0}))));
    frame.lock(kStepLock);
}

void KidsRoomCleaning::sprayWindow(Vec2 p)
{
    frame.follow(spray, p, kSprayHold);
    frame.rubSound("1_spray.mp3", 0.8f);
    // A drop at kLive has been sprayed before and is skipped, so dropCount goes up once per drop,
    // however often the spray passes over it. The count survives a lifted finger, so the window
    // may be sprayed in several goes.
    for (pf::Sprite* drop : drops) {
        if (drop->getOpacity() == kit::kLive || !frame.hits(drop))
            continue;
        drop->setOpacity(kit::kLive);
        ++dropCount;
    }
    if (dropCount < kDrops)
        return;
    hideHint();
    frame.stopRubSound();
    sprayMist->stopSystem();
    burst(background->getPosition());
    frame.dragging = false;
    spray->runAction(frame.slideBy(-kOff, 0.0f));
    frame.followUpAfter(wiper, frame.slideBy(-kOff, kToolLeaves));
    frame.lock(kStepLock);
}

void KidsRoomCleaning::wipeWindow(Vec2 p)
{
    frame.follow(wiper, p, kWiperHold);
    frame.rubSound("napkin.mp3", 0.5f);
    for (pf::Sprite* drop : drops) {
        if (drop->getOpacity() == kit::kClean || !frame.hits(drop))
            continue;
        drop->setOpacity(kit::kClean);
        drop->setScale(0.0f);
    }
    // The step depends on the dirt alone. Wiping drops removes them on the way, but none of them
    // has to be met for the window to count as clean.
    if (!frame.hits(windowDirt) || !kit::RoomSteps::rubOff(windowDirt, 3, 2))
        return;
    burst(windowDirt->getPosition());
    frame.dragging = false;
    // The window is clean: every drop goes, wiped or not.
    for (pf::Sprite* drop : drops) {
        drop->setOpacity(kit::kClean);
        drop->setScale(0.0f);
    }
    wiper->runAction(frame.slideBy(-1500.0f, 0.0f));
    frame.closeView(curtainView, kCurtainCloses, true);
    // Changed while the view closes, so the room behind it already shows the new curtain.
    curtainBack->setTexture("KRC_CurtainBack2.png");
    frame.followUpAfter(tools[0], frame.slideTo(kToolHomes[0], kTool1Comes));
    frame.lock(kStepLock);
}

// The spots a room tool can rub in a given step, as a view of the members and not a copy. The
// carpet has a single dirt, so its span covers just that one pointer, which is fine as long as it
// points at the member itself. Other steps give an empty span.
std::span<pf::Sprite* const> KidsRoomCleaning::spotsOf(int s) const
{
    switch (s) {
    case 5: return webs;
    case 10: return floorWater;
    case 11: return floorStains;
    case 12: return {&carpetDirt, 1};
    case 13: return wallStains;
    default: return {};
    }
}

// The counter that goes with spotsOf(), handed out as a pointer so that rubStep() can update it.
// Step 12 has one spot and no counter, so it gets null here, which rubStep() must be able to take.
int* KidsRoomCleaning::countOf(int s)
{
    switch (s) {
    case 5: return &webCount;
    case 10: return &waterCount;
    case 11: return &floorStainCount;
    case 13: return &stainCount;
    default: return nullptr;
    }
}

void KidsRoomCleaning::rubRoom(Vec2 p)
{
    const RoomRub* rub = roomRubOf(step);
    if (!rub)
        return;
    frame.follow(tools[rub->tool], p, {.tool = rub->toolOffset, .hit = rub->hitOffset, .hitScale = kRoomHitScale});
    frame.rubSound(rub->sound, rub->reset);
    // Rubs the spots under the hit point and reports true when the step's last one is clean; until
    // then the drag simply goes on.
    if (frame.rubStep(spotsOf(step), rub->from, rub->by, countOf(step)))
        roomStepDone();
}

// A room tool's work is done: it leaves and the next one comes in.
void KidsRoomCleaning::roomStepDone()
{
    frame.dragging = false;
    auto leaveTo = [this](int tool, Vec2 to) {
        tools[tool]->runAction(pf::Sequence::create(pf::DelayTime::create(0.3f), pf::MoveTo::create(kSlide, to)));
    };
    // The arriving tool carries the follow-up, while the leaving one in leaveTo() just moves. So
    // the next step starts when its tool is there to be picked up.
    auto comes = [this](int tool) { frame.followUpAfter(tools[tool], frame.slideTo(kToolHomes[tool], 1.3f)); };
    switch (step) {
    case 5:
        // Step 6 is a tap on the colours and has no tool to bring in, so here the leaving tool
        // itself carries the follow-up.
        frame.followUpAfter(tools[0], pf::Sequence::create(pf::DelayTime::create(0.3f),
                                                           pf::MoveTo::create(kSlide, frame.parkedRight(kToolHomes[0]))));
        break;
    case 10:
        frame.stopRubSound();
        leaveTo(1, frame.parkedRight(kToolHomes[1]));
        comes(2);
        tubs[0]->runAction(frame.slideTo(kTubAt, 1.3f));
        tubs[1]->runAction(frame.slideTo(kTubAt, 1.3f));
        tubWater->runAction(frame.slideTo(kTubWaterAt, 1.3f));
        break;
    case 11:
        frame.stopRubSound();
        leaveTo(2, frame.parkedLeft(kToolHomes[2]));
        comes(3);
        // The water stands one unit higher than the tub pieces, so it gets its own parked point
        // and keeps its place between them as all three leave.
        for (pf::Sprite* s : {tubs[0], tubs[1], tubWater})
            s->runAction(pf::Sequence::create(
                pf::DelayTime::create(0.3f),
                pf::MoveTo::create(kSlide, frame.parkedLeft(s == tubWater ? kTubWaterAt : kTubAt))));
        break;
    case 12:
        vacuumDust->stopSystem();
        frame.stopRubSound();
        hideHint();
        leaveTo(3, frame.parkedRight(kToolHomes[3]));
        comes(4);
        break;
    case 13:
        // The second at the end of the sequence moves nothing; it holds back the next step while
        // the toy boxes come in.
        frame.followUpAfter(tools[4],
                            pf::Sequence::create(pf::DelayTime::create(0.3f),
                                                 pf::MoveTo::create(kSlide, at(kToolHomes[4]) - Vec2(1500.0f, 0)),
                                                 pf::DelayTime::create(1.0f)));
        toyBoxes[0]->runAction(frame.slideTo(kToyBoxAt, 1.3f));
        toyBoxes[1]->runAction(frame.slideTo(kToyBoxAt, 1.3f));
        break;
    default: break;
    }
    frame.lock(kStepLock);
}

// Put away: the item drops out of the finger and lands where it goes.
void KidsRoomCleaning::putAway(pf::Sprite* item, const char* sound, Vec2 placedAt)
{
    hideHint();
    frame.dragging = false;
    panel->PlaySound(sound);
    item->setLocalZOrder(kDroppedZ);
    // Marks the item as done: the pick routines skip it from now on, and showHint() counts its
    // arrow as finished.
    item->setOpacity(kit::kFinished);
    // The item snaps from the finger to a fixed point over the container, so the landing jump that
    // the caller starts next looks the same wherever the drop area was touched.
    item->setPosition(at(placedAt));
}

void KidsRoomCleaning::dropPaper(pf::Sprite* item)
{
    putAway(item, "throw_tissue_in_dustbin.mp3", kBinPlacedAt);
    item->runAction(frame.jumpLanding(kBinLandsAt, true));
    // The first two papers only bring the pointer back for the next one. The third sends the bin
    // away and brings in the pen box, whose arrival opens step 8.
    if (++paperCount < static_cast<int>(std::size(kPaperItems))) {
        frame.pointerAgain();
        return;
    }
    for (pf::Sprite* bin : colorBins)
        bin->runAction(pf::Sequence::create(pf::DelayTime::create(kBinsLeave), pf::MoveTo::create(kSlide, frame.parkedLeft(kBinAt))));
    penBoxes[1]->runAction(frame.slideTo(kPenBoxAt, kPenBoxesCome));
    frame.followUpAfter(penBoxes[0], frame.slideTo(kPenBoxAt, kPenBoxesCome));
}

void KidsRoomCleaning::dropPen(pf::Sprite* item)
{
    putAway(item, "Put in Toy Box.mp3", kPenBoxPlacedAt);
    // The dragged pen lands and then shrinks to nothing, while its copy inside the box is shown
    // after half a second. The copy is what later goes into the bag with the box.
    item->runAction(pf::Sequence::create(frame.jumpLanding(kPenBoxLandsAt, false), pf::ScaleTo::create(kShrinkSeconds, 0.0f)));
    for (int i = 0; i < kPens; ++i)
        if (kPenItems[i] == pickedColorItem)
            pensInBox[i]->runAction(pf::Sequence::create(pf::DelayTime::create(kPenShows), pf::Show::create()));
    if (++penCount < kPens) {
        frame.pointerAgain();
        return;
    }
    bags[1]->runAction(frame.slideTo(kBagAt, kBagsCome));
    frame.followUpAfter(bags[0], frame.slideTo(kBagAt, kBagsCome));
}

// Does by hand what putAway() does for the others, except for the snap to a fixed point: a colour
// or the pen box jumps into the bag from where the finger held it.
void KidsRoomCleaning::dropInBag(pf::Sprite* item)
{
    const bool box = pickedColorItem == kPenBox;
    hideHint();
    frame.dragging = false;
    panel->PlaySound("Put in Toy Box.mp3");
    item->setLocalZOrder(kDroppedZ);
    item->setOpacity(kit::kFinished);
    const Vec2 to = box ? kPenBoxInBag : kColourInBag[pickedColorItem == 5 ? 0 : 1];
    item->runAction(frame.jumpLanding(to, false));
    // The second piece gets the same depth and the same jump as the first, so the box stays whole
    // on its way into the bag.
    if (box) {
        penBoxes[1]->setLocalZOrder(kDroppedZ);
        penBoxes[1]->runAction(frame.jumpLanding(to, false));
    }
    // Three is the number of kColourItems plus the pen box. A longer list of colours has to raise
    // it too.
    if (++bagCount < 3) {
        frame.pointerAgain();
        return;
    }
    frame.closeView(colorView, kColorViewCloses, true);
    // The room has its own small pictures of these objects; they vanish now, so they are gone when
    // the closing view uncovers the room.
    for (pf::Sprite* o : colorObjects)
        o->setScale(0.0f);
    frame.followUpAfter(tools[1], frame.slideTo(kToolHomes[1], kTool2Comes));
}

void KidsRoomCleaning::dropToy(pf::Sprite* toy)
{
    putAway(toy, "throw_tissue_in_dustbin.mp3", kToyPlacedAt);
    toy->runAction(frame.jumpLanding(kToyLandsAt, false));
    if (++toyCount < kToys) {
        frame.pointerAgain();
        return;
    }
    // Builds a new action on each call, as every sprite needs one of its own. The wait of 1.5
    // seconds leaves time for the last toy's landing before box and toys go off together.
    auto away = [] { return pf::Sequence::create(pf::DelayTime::create(1.5f), pf::MoveBy::create(kSlide, {-1500.0f, 0.0f})); };
    toyBoxes[1]->runAction(away());
    for (pf::Sprite* t : toys)
        t->runAction(away());
    frame.followUpAfter(toyBoxes[0], away());
}

void KidsRoomCleaning::dropChip(pf::Sprite* chip)
{
    putAway(chip, "throw_tissue_in_dustbin.mp3", kBinPlacedAt);
    chip->runAction(frame.jumpLanding(kBinLandsAt, true));
    if (++chipCount < kChips) {
        frame.pointerAgain();
        return;
    }
    for (pf::Sprite* bin : bedBins)
        bin->runAction(pf::Sequence::create(pf::DelayTime::create(kBinsLeave), pf::MoveTo::create(kSlide, frame.parkedLeft(kBinAt))));
    // The bed tool's arrival starts step 17; the bin is sent off alongside it and has no say in
    // the step.
    frame.followUpAfter(bedTool, frame.slideTo(kBedToolAt, kBedToolComes));
}

void KidsRoomCleaning::wipeBed(Vec2 p)
{
    frame.follow(bedTool, p, {.hitScale = 0.5f});
    frame.rubSound("napkin.mp3", 0.8f);
    // rubClean() gives the number of dirts finished by this move, often 0, so the results are
    // added up over all moves and drags until both dirts are clean.
    bedDirtCount += frame.rubClean(bedViewDirts, 4, 3);
    if (bedDirtCount < kBedViewDirts)
        return;
    frame.dragging = false;
    // The last step has no followUpAfter, so the commit is made here by hand, and ending() raises
    // `step` itself.
    frame.commit();
    // The room's bed and its dirts are changed before the view closes, so the player comes back to
    // a tidy bed.
    bed->setTexture("KRC_Bed2.png");
    for (pf::Sprite* d : bedDirts)
        d->setScale(0.0f);
    frame.closeView(bedView, kBedViewCloses, true);
    // The tool goes back to its resting place, and a second later the completion pop-up opens.
    bedTool->runAction(pf::Sequence::create(pf::DelayTime::create(0.3f), pf::MoveTo::create(kSlide, at(kBedToolAt)),
                                            pf::DelayTime::create(1.0f), pf::CallFunc::create([this] { ending(); })));
}

void KidsRoomCleaning::ending()
{
    // Takes `step` to 18, for which no handler has a case or a table row, so further touches in
    // the room do nothing.
    ++step;
    particle->showParticle(background->getPosition(), true, 0.0f);
    panel->fun_OpenCompletepopup();
}

// --- touch ended

pf::Sprite* KidsRoomCleaning::draggedItem() const
{
    // Must name the same sprite that the pick of this step took up, since onTouchesEnded() passes
    // it to the frame for release. A new drag step needs an entry here as well as in the two touch
    // handlers.
    switch (step) {
    case 1: return blower;
    case 3: return spray;
    case 4: return wiper;
    case 7: case 8: case 9:
        if (pickedColorItem == kPenBox)
            return penBoxes[0];
        return pickedColorItem > 0 ? popColorObjects[pickedColorItem - 1] : nullptr;
    case 14: return pickedItem > 0 ? toys[pickedItem - 1] : nullptr;
    case 16: return pickedItem > 0 ? chips[pickedItem - 1] : nullptr;
    case 17: return bedTool;
    default: {
        const RoomRub* rub = roomRubOf(step);
        return rub ? tools[rub->tool] : nullptr;
    }
    }
}

void KidsRoomCleaning::onTouchesEnded(const pf::Touches&, pf::Event*)
{
    if (kit::exitGuard() || !frame.dragging)
        return;
    // The frame's release deals with the first pen box piece only. Both pieces rest at the same
    // point, so the home stored for the first is right for the second too.
    if ((step >= 7 && step <= 9) && pickedColorItem == kPenBox)
        penBoxes[1]->runAction(pf::MoveTo::create(kit::kHomeSeconds, frame.home));
    // Reached only when nothing was dropped, as a drop has already cleared frame.dragging. All
    // three particle systems are handed over whatever the step, which spares a lookup of the one
    // in use.
    frame.release(draggedItem(), {blowerSmoke, sprayMist, vacuumDust});
}
