/*
 * Plays a fixed list of steps in which `step` decides what a touch may do, which tool can be held
 * and which hint is shown. Touch began opens a close-up or picks up the step's tool, touch moved
 * passes the drag to that step's work method, and touch ended releases the tool. A work method
 * that completes its step clears the drag flag, sends its tool away and has `frame` follow up,
 * usually once the next tool has slid in. This code sets `step` only in init; `frame` holds its
 * address. Glue spots, cotton and stitches mark progress by tag, other items by opacity.
 */
#include "rooms/MotherRoomCleaning.h"

#include <cstdint>
#include <iterator>
#include <vector>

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

// Far outside the screen, so the hit point touches no spot before a drag has moved it.
constexpr Vec2 kParked{1.2345679e10f, 1.2345679e10f};
constexpr Vec2 kCentre{683, 384};
constexpr float kSlide = kit::kRoomSlide;
constexpr float kLock = kit::kRoomStepLock;
constexpr int kViewZ = 5;
constexpr int kDone = 1;  // the tag of a glue spot, cotton piece or stitch that is done

// One entry per step in step order, 0 to kLastStep. "stick the painting" stands twice because
// steps 4 and 5 each fit one piece.
constexpr const char* kInstructions[] = {
    "tap on frame", "spray on frame", "clean with napkin", "apply glue", "stick the painting", "stick the painting",
    "tap on pillow", "remove all cotton", "suture it", "tap on lamp", "clean the dirt", "remove the webs",
    "clean floor dirt", "clean the bed", "clean the wall dirt", "clean the blue cupboard", "clean the dirt",
};

// --- the room

constexpr Vec2 kWallStainAt[MotherRoomCleaning::kWallStains] = {{165, 592}, {438, 626}, {945, 647}, {1044, 601}};
constexpr Vec2 kCobwebAt[MotherRoomCleaning::kCobwebs] = {{352, 424}, {657, 406}, {901, 432}};
// Tool i belongs to step 11 + i, so this order must match the pictures MRC_Tool1 to MRC_Tool6 and
// the rubs table in rubRoom.
constexpr Vec2 kRestPoints[MotherRoomCleaning::kTools] = {
    {1132, 338}, {1181, 366}, {1165, 252}, {1172, 268}, {1169, 325}, {1171, 275}};
constexpr pf::Rect kPillowRect{470, 382, 352, 86};

// --- the frame view

constexpr Vec2 kGlueSpotAt[2] = {{400, 386}, {914, 493}};
constexpr Vec2 kFrameSlotAt[3] = {{426, 418}, {661, 451}, {871, 451}};
constexpr Vec2 kSpraySpotAt[MotherRoomCleaning::kSpraySpots] = {
    {352, 581}, {402, 560}, {398, 480}, {402, 325}, {458, 427}, {544, 497}, {488, 563}, {576, 335}, {625, 428}, {683, 496},
    {742, 598}, {796, 516}, {729, 425}, {844, 286}, {737, 325}, {950, 419}, {851, 419}, {913, 545}, {848, 582}, {927, 329}};
constexpr Vec2 kPiece1Waits{141, 331};
constexpr Vec2 kPiece3Waits{152, 335};
// Both loose pieces come to this one point, one after the other. The two Waits points above only
// settle where each is parked off to the left.
constexpr Vec2 kPieceComesTo{141, 331};
constexpr Vec2 kSprayAt{1187, 348};
constexpr Vec2 kNapkinAt{1189, 342};
constexpr Vec2 kGlueAt{1204, 337};
constexpr Vec2 kSprayMistAt{14, 266};  // in the spray's own space
// The glue's way over each spot, then home: (point, seconds).
struct Leg {
    Vec2 to;
    float seconds;
};
// Each way adds up to 3.6 seconds: 0.1 + 1 + 1 + 1 + 0.5 for the first spot, 0.1 + 3 + 0.5 for the
// second. glueFrame passes the same 3.6 when it brings in the first loose piece, so change them
// together.
const std::vector<Leg> kGluePaths[2] = {
    {{{441, 452}, 0.1f}, {{457, 383}, 1.0f}, {{533, 413}, 1.0f}, {{449, 568}, 1.0f}, {kGlueAt, 0.5f}},
    {{{1041, 504}, 0.1f}, {{980, 672}, 3.0f}, {kGlueAt, 0.5f}},
};
// Equal to the first leg of both glue paths, so a spot starts to appear just as the glue reaches
// the start of its stroke.
constexpr float kGlueFadeWait = 0.1f;
constexpr float kGlueFade = 3.0f;
constexpr float kGlueLock = 3.0f;
constexpr float kPieceFits = 0.2f;
constexpr float kFrameViewCloses = 1.2f;

// --- the pillow view

constexpr Vec2 kCutAt[MotherRoomCleaning::kPillowPieces] = {{357, 427}, {590, 510}, {813, 450}, {1083, 515}};
constexpr Vec2 kCottonAt[MotherRoomCleaning::kPillowPieces] = {{357, 426}, {584, 505}, {820, 450}, {1091, 508}};
constexpr Vec2 kStitchAt[MotherRoomCleaning::kPillowPieces] = {{356, 425}, {589, 510}, {810, 449}, {1081, 512}};
constexpr Vec2 kCottonToolAt{1217, 287};
constexpr Vec2 kNeedleAt{1181, 220};
// Start and end of the needle's stroke for each stitch, in the same order as kStitchAt. init turns
// them into screen points once.
constexpr Vec2 kNeedlePath[MotherRoomCleaning::kPillowPieces][2] = {
    {{73, 360}, {399, 373}}, {{309, 439}, {631, 460}}, {{538, 380}, {853, 397}}, {{796, 444}, {1123, 461}}};
constexpr Vec2 kNeedlePathShift{100, 40};  // added after scaling
constexpr Vec2 kCutterOverPiece{63, 58};
constexpr float kCottonFallsAfter = 1.5f;
constexpr float kCottonFalls = 2.0f;
// Used as it is, without design scaling; it only has to lie well below the bottom edge.
constexpr float kCottonFallsTo = -500.0f;
// Two frames of 0.2 seconds played 4 times make 1.6 seconds of cutting. The cutter arrives after
// 0.2 seconds and works until 1.8, so the cotton, which drops at 1.5, falls while the cutting
// still runs.
constexpr float kCutFrame = 0.2f;
constexpr unsigned kCutLoops = 4;
constexpr float kNextToolAfterPillow = 2.2f;
constexpr float kStitchLock = 1.2f;

// --- the lamp view

constexpr Vec2 kLampAt{232, 424};
constexpr Vec2 kLampClothAt{1243, 402};

// How a step's tool and the hit point follow the finger, and its sound.
struct StepHold {
    int step;
    kit::Hold hold;
    const char* sound;  // nullptr: silent
    bool loop;
    float reset;
    bool everyMove;  // else only when the step's work takes a piece
};
// Steps 0, 6 and 9 have no row because they are taps, not drags. The sounds of steps 3, 7 and 8
// are started by glueFrame, cutCotton and stitchPillow with values of their own, so a change to
// one of those sounds has to be made there too.
constexpr StepHold kHolds[] = {
    {1, {.tool = {-30, 30}, .hit = {-100, 140}, .hitScale = 1.5f}, "1_spray.mp3", false, 0.8f, true},
    {2, {.hitScale = 1.0f, .hitScaleByDesign = true}, "napkin.mp3", false, 0.5f, true},
    {3, {.hitScale = 0.5f, .hitScaleByDesign = true}, "glue.mp3", true, 3.0f, false},
    {4, {.hitScale = 0.5f, .hitScaleByDesign = true}, nullptr, false, 0.0f, false},
    {5, {.hitScale = 0.5f, .hitScaleByDesign = true}, nullptr, false, 0.0f, false},
    {7, {.tool = {-50, -30}, .hit = {-150, -100}, .hitScale = 0.5f, .hitScaleByDesign = true}, "use_scissors.mp3", true, 3.0f, false},
    {8, {.tool = {100, 40}, .hit = {200, 40}, .hitScale = 0.7f, .hitScaleByDesign = true}, "needle-sound.mp3", true, 1.0f, false},
    {10, {.hitScale = 0.5f, .hitScaleByDesign = true}, "napkin.mp3", false, 0.5f, true},
    {11, {.tool = {0, 20}, .hit = {-150, 70}, .hitScale = 0.5f}, "spider-cleaning.mp3", false, 0.8f, true},
    {12, {.tool = {40, 50}, .hit = {100, -60}, .hitScale = 0.5f}, "vacuum.mp3", false, 1.5f, true},
    {13, {.tool = {-90, 0}, .hit = {-150, 40}, .hitScale = 0.5f}, "Handy Vacuum Cleaner.mp3", false, 0.8f, true},
    {14, {.hitScale = 0.5f, .hitScaleByDesign = true}, "napkin.mp3", false, 0.5f, true},
    {15, {.tool = {0, 50}, .hit = {0, 160}, .hitScale = 0.5f}, "wallSocket_spin.mp3", false, 0.7f, true},
    {16, {.tool = {-40, 30}, .hit = {-70, 60}, .hitScale = 0.5f}, "LRC_tool3_brush.mp3", false, 0.5f, true},
};

// A linear search by step number, so rows may stand in any order. Null means that the step has
// nothing to drag.
const StepHold* holdOf(int step)
{
    for (const StepHold& h : kHolds)
        if (h.step == step)
            return &h;
    return nullptr;
}

constexpr float kToolLeaves = 0.3f;
constexpr float kNextToolComes = 1.3f;

// --- pointers

constexpr Vec2 kFramePress{10, -10};
constexpr Vec2 kToolPointer{10, -30};
constexpr Vec2 kBeside{30, 0};
constexpr Vec2 kPillowArrow{641, 422};
constexpr Vec2 kLampArrow{262, 442};
constexpr Vec2 kFloorArrow{171, 216};
constexpr Vec2 kBedArrow{626, 240};
constexpr Vec2 kBlueCupboardArrow{1241, 553};
constexpr Vec2 kCupboardArrow{1031, 440};

// The tag is set the moment an item is hit. Opacity could not serve here: a glue spot or stitch is
// still fading in, and cotton stays opaque until it is hidden.
bool tagged(const pf::Sprite* s) { return s->getTag() == kDone; }
bool clean(const pf::Sprite* s) { return s->getOpacity() == 0; }

} // namespace

pf::Scene* MotherRoomCleaning::createScene() { return kit::createScene<MotherRoomCleaning>(); }

MotherRoomCleaning* MotherRoomCleaning::create() { return kit::create<MotherRoomCleaning>(); }

pf::Sprite* MotherRoomCleaning::add(pf::Node* parent, const char* picture, Vec2 point, int z)
{
    return kit::placeSprite(parent, picture, point, z, design);
}

bool MotherRoomCleaning::init()
{
    if (!pf::Layer::init())
        return false;
    // The order matters from here on: `design` is needed by each add(), the kit layers must exist
    // before buildRoom hands hint and particle to `frame`, and buildViews asks `frame` for parking
    // places.
    design = kit::beginScreen(this, {.screenName = "MotherRoomCleaning"});
    scaleX = design.scaleX;
    scaleY = design.scaleY;
    scale = design.scale;
    setTag(100);
    kit::addKitLayers(this, panel, particle, hint);

    buildRoom();
    buildViews();
    // The shift is added after scaling, so it stays 100 by 40 on any screen size.
    for (int k = 0; k < kPillowPieces; ++k)
        needlePath[k] = {at(kNeedlePath[k][0]) + kNeedlePathShift, at(kNeedlePath[k][1]) + kNeedlePathShift};

    step = 0;
    showHint();
    kit::listenForTouches(this);
    return true;
}

// Apart from the hit point, everything goes in at z 0, so the order of the add calls decides what
// covers what. A stain has to come after the thing it lies on.
void MotherRoomCleaning::buildRoom()
{
    background = add(this, "MotherRoomCleaning_Bg.png", kCentre);
    for (int i = 0; i < kWallStains; ++i)
        wallStains[i] = add(this, kit::numbered("MRC_WallDirt", i + 1).c_str(), kWallStainAt[i]);
    floorStain = add(this, "MRC_FloorDirt.png", {683, 197});
    add(this, "MRC_Stand.png", {161, 340});
    lamp = add(this, "MRC_Lamp1.png", kLampAt);
    add(this, "MRC_Calendar.png", {327, 570});
    add(this, "MRC_Clock.png", {1016, 520});
    pictureFrame = add(this, "MRC_Frame1.png", {636, 618});
    add(this, "MRC_Bed.png", {632, 307});
    frameStain = add(this, "MRC_FrameDirt.png", {632, 616});
    pillowStain = add(this, "MRC_PillowDirt.png", {658, 438});
    for (int i = 0; i < kCobwebs; ++i)
        cobwebs[i] = add(this, kit::numbered("MRC_Spider", i + 1).c_str(), kCobwebAt[i]);
    bedStain = add(this, "MRC_BedDirt.png", {632, 284});
    cupboard = add(this, "MRC_Cupboard.png", {1023, 398});
    blueCupboard = add(this, "MRC_BlueCupboard.png", {1225, 467});
    hitPoint = add(this, "DummyDot.png", kParked, -1);
    // add() runs the point through the design factors; this puts the raw parked value back.
    hitPoint->setPosition(kParked);
    hitPoint->setVisible(false);
    // Has to run before the first parkedRight or parkedLeft call, which starts in the loop below.
    // `frame` gets the address of `step` and a callback to showHint, so both must live as long as
    // this layer does.
    frame.begin({.scene = this, .hint = hint, .particle = particle, .hitPoint = hitPoint, .background = background,
                 .step = &step, .showHint = [this] { showHint(); }, .design = design});
    frame.setInstructions(kInstructions);
    for (int i = 0; i < kTools; ++i) {
        restPoints[i] = kRestPoints[i];
        tools[i] = add(this, kit::numbered("MRC_Tool", i + 1).c_str(), kRestPoints[i]);
        // Placed at its rest point first, then moved off to the right until its step comes.
        // parkedRight and slideTo take design points, while MoveTo and setPosition take points
        // already scaled, which is why restPoints holds the unscaled values.
        tools[i]->setPosition(frame.parkedRight(kRestPoints[i]));
    }
    kit::declareHitArea(pictureFrame, "frame");
    kit::declareHitArea(this, kPillowRect, "pillow", design);
    kit::declareHitArea(lamp, "lamp");
}

void MotherRoomCleaning::buildViews()
{
    auto view = [this] {
        pf::Layer* v = pf::Layer::create();
        addChild(v, kViewZ);
        // Scale zero keeps a view built but unseen until tapView has `frame` open it.
        v->setScale(0.0f);
        return v;
    };
    frameView = view();
    add(frameView, "MRC_FramePopBG.png", kCentre);
    frameBack = add(frameView, "MRC_FramePopBack.png", {665, 452});
    for (int i = 0; i < 2; ++i) {
        glueSpots[i] = add(frameView, kit::numbered("MRC_FramePopGlue", i + 1).c_str(), kGlueSpotAt[i]);
        // The spot is invisible but in place, so the glue can hit it; glueFrame fades it in. The
        // tag 0 marks it as not yet done.
        glueSpots[i]->setOpacity(0);
        glueSpots[i]->setTag(0);
    }
    for (int i = 0; i < 3; ++i) {
        frameSlots[i] = add(frameView, kit::numbered("MRC_FramePopParts", i + 1).c_str(), kFrameSlotAt[i]);
        frameSlots[i]->setVisible(i == 1);  // the middle piece is in place already
    }
    frameViewStain = add(frameView, "MRC_FramePopDirt.png", {666, 427});
    for (int i = 0; i < kSpraySpots; ++i) {
        spraySpots[i] = add(frameView, "MRC_FramePopDrop.png", kSpraySpotAt[i]);
        // Opacity zero means not sprayed yet. sprayFrame raises it and wipeFrame lowers it again.
        spraySpots[i]->setOpacity(0);
    }
    loosePiece1 = add(frameView, "MRC_FramePopParts1.png", kPiece1Waits);
    loosePiece1->setPosition(frame.parkedLeft(kPiece1Waits));
    spray = add(frameView, "MRC_FramePopTool1.png", kSprayAt);
    spray->setPosition(frame.parkedRight(kSprayAt));
    napkin = add(frameView, "MRC_FramePopTool2.png", kNapkinAt);
    napkin->setPosition(frame.parkedRight(kNapkinAt));
    loosePiece3 = add(frameView, "MRC_FramePopParts3.png", kPiece3Waits);
    loosePiece3->setPosition(frame.parkedLeft(kPiece3Waits));
    glue = add(frameView, "MRC_FramePopTool3.png", kGlueAt);
    glue->setPosition(frame.parkedRight(kGlueAt));
    sprayParticles = pf::ParticleSystem::create("spray (9).plist");
    sprayParticles->setPosition(kSprayMistAt);
    sprayParticles->setScale(scaleX, scaleY);
    // A duration of -1 lets the mist run until it is stopped. It is stopped straight away, so
    // nothing sprays until pickUp restarts it.
    sprayParticles->setDuration(-1.0f);
    sprayParticles->stopSystem();
    // As a child of the spray bottle the mist moves along with it, with no position updates during
    // the drag.
    spray->addChild(sprayParticles);
    // The gaps show their piece only once it is fitted.
    kit::declareHitArea(frameView, frameSlots[0]->getBoundingBox(), "gap");
    kit::declareHitArea(frameView, frameSlots[2]->getBoundingBox(), "gap");

    pillowView = view();
    add(pillowView, "MRC_BedPopBG.png", kCentre);
    for (int k = 0; k < kPillowPieces; ++k) {
        cuts[k] = add(pillowView, "MRC_BedPopCut2.png", kCutAt[k]);
        cottonPieces[k] = add(pillowView, "MRC_BedPopCotton.png", kCottonAt[k]);
        stitches[k] = add(pillowView, "MRC_BedPopStitch.png", kStitchAt[k]);
        stitches[k]->setOpacity(0);
        cottonPieces[k]->setTag(0);
        stitches[k]->setTag(0);
    }
    cottonTool = add(pillowView, "MRC_BedPopTool1.png", kCottonToolAt);
    cottonTool->setPosition(frame.parkedRight(kCottonToolAt));
    needle = add(pillowView, "MRC_BedPopTool2.png", kNeedleAt);
    needle->setPosition(frame.parkedRight(kNeedleAt));

    lampView = view();
    add(lampView, "MRC_PopLampBG.png", kCentre);
    lampStain = add(lampView, "MRC_PopLampDirt.png", {891, 492});
    lampCloth = add(lampView, "MRC_PopLampTool.png", kLampClothAt);
    lampCloth->setPosition(frame.parkedRight(kLampClothAt));
}

// --- pointers

pf::Sprite* MotherRoomCleaning::toolOf(int s) const
{
    switch (s) {
    case 1: return spray;
    case 2: return napkin;
    case 3: return glue;
    case 4: return loosePiece1;
    case 5: return loosePiece3;
    case 7: return cottonTool;
    case 8: return needle;
    case 10: return lampCloth;
    default: return s >= 11 && s <= kLastStep ? tools[static_cast<std::size_t>(s - 11)] : nullptr;
    }
}

// Arrow numbers start at 1, so item i has arrow i + 1. The work methods hide an arrow by the same
// number, so the two must stay in step. Passing the done state lets a repeated hint tell finished
// items from open ones.
void MotherRoomCleaning::arrowsOver(std::span<pf::Sprite* const> items, bool (*done)(const pf::Sprite*))
{
    for (std::size_t i = 0; i < items.size(); ++i)
        frame.arrowOver(static_cast<int>(i) + 1, items[i]->getPosition() + at(kBeside), done(items[i]));
}

void MotherRoomCleaning::showHint()
{
    frame.speakOnce();
    // Reads the tool's position at the moment of the call, so the pointer starts from wherever the
    // tool then is.
    auto from = [this](const pf::Node* tool, const pf::Node* target) {
        frame.slide(tool->getPosition() + at(kToolPointer), target->getPosition() + at(kToolPointer));
    };
    switch (step) {
    case 0: frame.pressAt(pictureFrame->getPosition() + at(kFramePress)); break;
    case 1: from(spray, frameBack); break;
    case 2: from(napkin, frameBack); break;
    case 3: arrowsOver(glueSpots, tagged); break;
    case 4: frame.arrowOver(1, frameSlots[0]->getPosition() + at(kBeside), false); break;
    case 5: frame.arrowOver(1, frameSlots[2]->getPosition() + at(kBeside), false); break;
    case 6: frame.arrowOver(1, at(kPillowArrow), false); break;
    case 7: arrowsOver(cottonPieces, tagged); break;
    case 8: arrowsOver(stitches, tagged); break;
    case 9: frame.arrowOver(1, at(kLampArrow), false); break;
    case 10: from(lampCloth, lampStain); break;
    case 11: arrowsOver(cobwebs, clean); break;
    case 12: frame.arrowOver(1, at(kFloorArrow), false); break;
    case 13: frame.arrowOver(1, at(kBedArrow), false); break;
    case 14: arrowsOver(wallStains, clean); break;
    case 15: frame.arrowOver(1, at(kBlueCupboardArrow), false); break;
    case 16: frame.arrowOver(1, at(kCupboardArrow), false); break;
    default: break;
    }
}

void MotherRoomCleaning::hideHint() { frame.hideHint(); }

void MotherRoomCleaning::resetSnd(float) { frame.resetSnd(); }

void MotherRoomCleaning::onKeyReleased(int keyCode, pf::Event*) { frame.onBackKey(keyCode); }

// --- touch began

void MotherRoomCleaning::onTouchesBegan(const pf::Touches& touches, pf::Event*)
{
    if (kit::exitGuard())
        return;
    const Vec2 p = kit::touchPoint(this, touches);
    // While a lock runs, touches are dropped before any step sees them.
    if (frame.isBusy())
        return;
    switch (step) {
    case 0:
        if (Core::holds(pictureFrame, p))
            tapView(frameView, spray, kSprayAt, {});
        return;
    case 6:
        // The pillow has no sprite of its own, so the tap is tested against a design rectangle.
        // This view asks for no tap sound and a lock of zero, so repeated taps rest on the checks
        // in tapView.
        if (frame.rect(kPillowRect).contains(p))
            tapView(pillowView, cottonTool, kCottonToolAt, {.tapSound = false, .lock = 0.0f});
        return;
    case 9:
        if (Core::holds(lamp, p))
            tapView(lampView, lampCloth, kLampClothAt, {});
        return;
    default: pickUp(p); return;
    }
}

// A view's tap counts once: the view refuses to open again and the step
// waits for its first tool to arrive.
void MotherRoomCleaning::tapView(pf::Layer* view, pf::Sprite* tool, Vec2 to, const kit::ViewTap& how)
{
    // The committed test comes first because openView acts as well as answers: once the step is
    // committed, the view must not be opened at all.
    if (frame.isCommitted() || !frame.openView(view, how))
        return;
    frame.followUpAfter(tool, frame.slideTo(to, 0.5f));
}

void MotherRoomCleaning::pickUp(Vec2 p)
{
    pf::Sprite* tool = toolOf(step);
    // A tool still on its way (sliding in, cutting, going home) is not picked.
    if (!tool || !frame.canPick(tool, p))
        return;
    // These steps show one pointer sliding from the tool to its target, which is cleared as soon
    // as the tool is taken. The other steps keep their arrows until a piece or the whole step is
    // done.
    if (step == 1 || step == 2 || step == 10)
        hideHint();
    if (step == 1)
        sprayParticles->resetSystem();
    setting_penal::TapSound();
    frame.hold(tool);
}

// --- touch moved

void MotherRoomCleaning::onTouchesMoved(const pf::Touches& touches, pf::Event*)
{
    // A work method clears `dragging` when it is finished, so the rest of that same finger
    // movement does nothing until a tool is picked up again.
    if (kit::exitGuard() || !frame.dragging)
        return;
    const StepHold* h = holdOf(step);
    pf::Sprite* tool = toolOf(step);
    if (!h || !tool)
        return;
    // The tool and the hit point must move before the step's work runs, because the work methods
    // test spots against the hit point's new place.
    frame.follow(tool, kit::touchPoint(this, touches), h->hold);
    if (h->sound && h->everyMove)
        frame.rubSound(h->sound, h->reset, h->loop);
    switch (step) {
    case 1: sprayFrame(); return;
    case 2: wipeFrame(); return;
    case 3: glueFrame(); return;
    case 4: fitPiece(loosePiece1, frameSlots[0], false); return;
    case 5: fitPiece(loosePiece3, frameSlots[2], true); return;
    case 7: cutCotton(); return;
    case 8: stitchPillow(); return;
    case 10: cleanLamp(); return;
    default: rubRoom(); return;
    }
}

// A spot counts once, as it turns from clear to fully visible, so going over it again adds
// nothing. The step ends when all 20 spots have been reached.
void MotherRoomCleaning::sprayFrame()
{
    for (pf::Sprite* spot : spraySpots) {
        if (spot->getOpacity() == kit::kLive || !frame.hits(spot))
            continue;
        spot->setOpacity(kit::kLive);
        ++sprayCount;
    }
    if (sprayCount < kSpraySpots)
        return;
    frame.burst(background->getPosition());
    frame.dragging = false;
    // With `dragging` cleared, onTouchesEnded returns before it calls release, so the sound and
    // the mist have to be stopped here.
    frame.stopRubSound();
    sprayParticles->stopSystem();
    spray->runAction(frame.slideBy(-1500.0f, 0.0f));
    frame.followUpAfter(napkin, frame.slideTo(kNapkinAt, 0.8f));
    frame.lock(kLock);
}

// The drops vanish at a touch, while the stain wears off bit by bit. Only the stain decides when
// the step is done, so drops the napkin missed are cleared at the end.
void MotherRoomCleaning::wipeFrame()
{
    for (pf::Sprite* spot : spraySpots)
        if (spot->getOpacity() != 0 && frame.hits(spot))
            spot->setOpacity(0);
    if (!frame.hits(frameViewStain) || !kit::RoomSteps::rubOff(frameViewStain, 5, 4))
        return;
    frame.burst(frameViewStain->getPosition());
    frame.dragging = false;
    for (pf::Sprite* spot : spraySpots)
        spot->setOpacity(0);
    napkin->runAction(frame.slideBy(-1500.0f, 0.0f));
    frame.followUpAfter(glue, frame.slideTo(kGlueAt, 0.8f));
    frame.lock(kLock);
}

// Does one spot per pick-up: the drag ends at the first hit and the glue moves by itself, so the
// player has to take it again for the other spot. The spots can be done in either order.
void MotherRoomCleaning::glueFrame()
{
    for (int k = 0; k < 2; ++k) {
        pf::Sprite* spot = glueSpots[k];
        if (tagged(spot) || !frame.hits(spot))
            continue;
        hint->HideMultiArrowHint(k + 1);
        spot->setTag(kDone);
        frame.dragging = false;
        spot->runAction(pf::Sequence::create(pf::DelayTime::create(kGlueFadeWait), pf::FadeIn::create(kGlueFade)));
        frame.rubSound("glue.mp3", 3.0f, true);
        // Read after the current spot was tagged, so it is already true during the second hit.
        const bool both = tagged(glueSpots[0]) && tagged(glueSpots[1]);
        // The glue runs its way over the spot and home, or, with both done, off the screen.
        std::vector<pf::Action*> path;
        for (const Leg& leg : kGluePaths[k])
            path.push_back(pf::MoveTo::create(leg.seconds, at(leg.to)));
        if (both)
            path.push_back(pf::MoveTo::create(kSlide, frame.parkedRight(kGlueAt)));
        glue->runAction(pf::Sequence::create(path));
        // The lock lasts 3 seconds but the glue is under way for 3.6; for the remaining 0.6 it is
        // pickUp's canPick test that keeps it out of reach.
        frame.lock(kGlueLock);
        if (both)
            frame.followUpAfter(loosePiece1, frame.slideTo(kPieceComesTo, 3.6f));
        return;
    }
}

// Opacity is the piece's done mark: it has to be kLive to be fitted and is changed at once, before
// the piece has finished moving.
void MotherRoomCleaning::fitPiece(pf::Sprite* piece, pf::Sprite* slot, bool last)
{
    if (!frame.hits(slot) || piece->getOpacity() != kit::kLive)
        return;
    hint->HideMultiArrowHint(1);
    frame.dragging = false;
    panel->PlaySound("put.mp3");
    piece->setOpacity(kit::kFinished);
    // The loose piece takes 0.2 seconds to reach the gap and then shrinks to nothing, just as the
    // slot's own picture is shown. The equal times make the two look like one piece.
    piece->runAction(pf::Sequence::create(pf::MoveTo::create(kPieceFits, slot->getPosition()),
                                          pf::CallFunc::create([piece] { piece->setScale(0.0f); })));
    slot->runAction(pf::Sequence::create(pf::DelayTime::create(kPieceFits), pf::Show::create()));
    if (!last) {
        frame.followUpAfter(loosePiece3, frame.slideTo(kPieceComesTo, kPieceFits));
        return;
    }
    // After the second piece the room's picture is changed while the close-up still covers it. The
    // next step is a tap on the pillow, so there is no tool to wait for and the follow-up runs
    // from closeView's callback.
    frame.commit();
    pictureFrame->setTexture("MRC_Frame2.png");
    frameStain->setVisible(false);
    frame.closeView(frameView, kFrameViewCloses, false, [this] { frame.followUp(); });
}

// Takes one piece per pick-up. The tag set at the hit keeps a falling piece from being cut and
// counted twice, so cottonCount reaches kPillowPieces exactly when the last one is cut.
void MotherRoomCleaning::cutCotton()
{
    for (int k = 0; k < kPillowPieces; ++k) {
        pf::Sprite* piece = cottonPieces[k];
        if (tagged(piece) || !frame.hits(piece))
            continue;
        frame.dragging = false;
        frame.rubSound("use_scissors.mp3", 3.0f, true);
        hint->HideMultiArrowHint(k + 1);
        piece->setTag(kDone);
        // Raised above its neighbours at z 0, so it falls in front of the other pieces and the
        // cuts.
        piece->setLocalZOrder(1);
        piece->runAction(pf::Sequence::create(pf::DelayTime::create(kCottonFallsAfter),
                                              pf::MoveTo::create(kCottonFalls, {piece->getPositionX(), kCottonFallsTo}),
                                              pf::Hide::create()));
        pf::Animation cutting;
        cutting.frames = {"MRC_BedPopTool1_1.png", "MRC_BedPopTool1.png"};
        cutting.delayPerFrame = kCutFrame;
        cutting.loops = kCutLoops;
        const bool all = ++cottonCount == kPillowPieces;
        // The cutter's way to the piece and back; after the last piece it leaves once back.
        std::vector<pf::Action*> path = {
            pf::MoveTo::create(0.2f, piece->getPosition() + at(kCutterOverPiece)),
            pf::Animate::create(cutting),
            pf::MoveTo::create(0.5f, at(kCottonToolAt)),
        };
        if (all)
            path.push_back(pf::MoveTo::create(kSlide, frame.parkedRight(kCottonToolAt)));
        cottonTool->runAction(pf::Sequence::create(path));
        if (all)
            frame.followUpAfter(needle, frame.slideTo(kNeedleAt, kNextToolAfterPillow));
        return;
    }
}

// Works one stitch per pick-up, in any order. The needle jumps to the start of its stroke and
// crosses in one second, the same time the stitch takes to fade in.
void MotherRoomCleaning::stitchPillow()
{
    for (int k = 0; k < kPillowPieces; ++k) {
        pf::Sprite* st = stitches[k];
        if (tagged(st) || !frame.hits(st))
            continue;
        frame.dragging = false;
        st->setTag(kDone);
        hint->HideMultiArrowHint(k + 1);
        frame.rubSound("needle-sound.mp3", 1.0f, true);
        st->runAction(pf::FadeIn::create(1.0f));
        const bool all = tagged(stitches[0]) && tagged(stitches[1]) && tagged(stitches[2]) && tagged(stitches[3]);
        needle->setPosition(needlePath[k][0]);
        // After its stroke the needle goes home in half a second or, after the last stitch, waits
        // a second and leaves to the right. The casts give both arms of the choice the same type.
        needle->runAction(pf::Sequence::create(
            pf::MoveTo::create(1.0f, needlePath[k][1]),
            all ? static_cast<pf::Action*>(pf::Sequence::create(pf::DelayTime::create(1.0f),
                                                                pf::MoveTo::create(kSlide, frame.parkedRight(kNeedleAt))))
                : static_cast<pf::Action*>(pf::MoveTo::create(0.5f, at(kNeedleAt)))));
        frame.lock(kStitchLock);
        if (!all)
            return;
        // The view closes with a time of 1.2 seconds, longer than the one-second fade, so the last
        // stitch can be seen complete. The lamp step that follows is a tap, so again the callback
        // does the follow-up.
        frame.commit();
        frame.burst(background->getPosition(), kStitchLock);
        frame.stopRubSound();
        pillowStain->setVisible(false);
        frame.closeView(pillowView, kStitchLock, false, [this] { frame.followUp(); });
        return;
    }
}

void MotherRoomCleaning::cleanLamp()
{
    if (!frame.hits(lampStain) || !kit::RoomSteps::rubOff(lampStain, 3, 2))
        return;
    frame.burst(lampStain->getPosition());
    frame.dragging = false;
    lampCloth->runAction(pf::MoveTo::create(kSlide, frame.parkedRight(kLampClothAt)));
    // Swapped while the close-up is still in front, so the room already shows the clean lamp when
    // the view goes.
    lamp->setTexture("MRC_Lamp2.png");
    frame.closeView(lampView, 1.0f);
    frame.followUpAfter(tools[0], frame.slideTo(restPoints[0], 1.5f));
    frame.lock(kLock);
}

// --- the room tools

void MotherRoomCleaning::rubRoom()
{
    // How each room tool's spots are rubbed: from `from` up they lose `by`.
    struct SpotRub {
        // In each pair `from` is one more than `by`, so a rub leaves at least 1 and can't take the
        // opacity below zero. From 255, a web needs 50 rubs to drop under 6, the bed 127 to drop
        // under 3 and the floor 254 to drop under 2.
        int from, by;
        std::span<pf::Sprite* const> spots;
        int* count;
    };
    // Row i serves step 11 + i, in the order of `tools`. A single stain is passed as a span of one
    // over its member pointer and needs no counter.
    const SpotRub rubs[] = {
        {6, 5, cobwebs, &webCount},    {2, 1, {&floorStain, 1}, nullptr},   {3, 2, {&bedStain, 1}, nullptr},
        {3, 2, wallStains, &wallCount}, {6, 5, {&blueCupboard, 1}, nullptr}, {6, 5, {&cupboard, 1}, nullptr},
    };
    if (step < 11 || step > kLastStep)
        return;
    const SpotRub& r = rubs[step - 11];
    if (frame.rubStep(r.spots, r.from, r.by, r.count))
        roomToolDone();
}

// A room tool's work is done: it leaves and the next one comes in; after
// the cupboard the level-complete pop-up opens a second later.
void MotherRoomCleaning::roomToolDone()
{
    const int t = step - 11;
    frame.dragging = false;
    if (step != 11 && step != 14) {
        frame.stopRubSound();
        hideHint();
    }
    // Builds a new sequence at each call, using the rest point of the tool that has just finished.
    auto leaves = [this, t] {
        return pf::Sequence::create(pf::DelayTime::create(kToolLeaves),
                                    pf::MoveTo::create(kSlide, frame.parkedRight(restPoints[t])));
    };
    if (step == kLastStep) {
        frame.commit();
        tools[t]->runAction(pf::Sequence::create(leaves(), pf::CallFunc::create([this] {
                                                     particle->showParticle(background->getPosition(), true, 0.0f);
                                                 })));
        // The second is counted from the last rub, not from the moment the tool has gone. The wait
        // runs on the background, which is the busy marker.
        background->runAction(pf::Sequence::create(pf::DelayTime::create(1.0f),
                                                   pf::CallFunc::create([this] { panel->fun_OpenCompletepopup(); })));
        return;
    }
    tools[t]->runAction(leaves());
    const float comes = step == 11 ? kToolLeaves : kNextToolComes;
    // t + 1 stays within the array because the last step has returned above: t is at most 4 here.
    // After the cobwebs the next tool is given 0.3 seconds, after the others 1.3.
    frame.followUpAfter(tools[t + 1], frame.slideTo(restPoints[t + 1], comes));
    frame.lock(kLock);
}

// --- touch ended

void MotherRoomCleaning::onTouchesEnded(const pf::Touches&, pf::Event*)
{
    // When the work ended the drag itself, the tool is already moving on its own, and a release
    // here would interfere with that.
    if (kit::exitGuard() || !frame.dragging)
        return;
    frame.release(toolOf(step), {sprayParticles});
}
