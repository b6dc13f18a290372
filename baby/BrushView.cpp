/*
 * Plays a washing-up scene of 21 steps: a dark room is lit, a sink view grows over it, and for
 * step 4 a close-up of the teeth opens over the sink. The value of step picks a row in kDrags or
 * kTaps for the touches and in kPointers for the hints, so those tables have to agree. A touch
 * goes to the topmost open view; a drag that meets its target runs the row's landed method, whose
 * animation ends in frame.followUp(). Steps 4 and 20 count finished foam spots and wiped drops
 * instead. The tap steps share tapState, which a later pick must set back to 0.
 */
#include "baby/BrushView.h"

#include <string>

#include "baby/ToiletView.h"
#include "kit/ActivityKit.h"
#include "kit/Hint.h"
#include "kit/Particle.h"
#include "kit/PopupView.h"
#include "kit/setting_penal.h"
#include "platform/Actions.h"
#include "platform/Audio.h"
#include "platform/Director.h"
#include "platform/Ease.h"
#include "platform/Sprite.h"

namespace {

using View = BrushView;

// About 41 % of the picture still shows through (105 of 255). The unlit room and the dimming of
// the sink view both use it.
constexpr std::uint8_t kShadeOpacity = 150;
// Doubles as the "light is on" flag: touchRoom writes this opacity into lightSwitch and reads it
// back on later touches. 250 looks almost like 255, but fading the switch or resetting its opacity
// would lock the sink and the door again.
constexpr std::uint8_t kDone = 250;
// Far outside the screen, so the hidden hit point overlaps nothing before the first drag places
// it.
constexpr pf::Vec2 kParked{1.2345679e10f, 1.2345679e10f};
constexpr int kClosingTag = 7;  // a view's shrink: it counts as closed from its first frame

// --- the room
constexpr float kWalkInDelay = 1.0f;
constexpr float kWalkInSeconds = 2.0f;
constexpr float kWalkInFrom = 700.0f;
constexpr pf::Vec2 kBoyAt{461, 337};
constexpr float kBoyScale = 0.85f;
constexpr pf::Vec2 kMotherAt{285, 414};
constexpr pf::Rect kSinkArea{672, 332, 297, 239};
constexpr pf::Rect kDoorArea{1148, 260, 133, 314};
constexpr pf::Vec2 kSinkArrow{778, 462};
constexpr pf::Vec2 kDoorArrow{1208, 348};
constexpr float kSinkOpenSeconds = 0.3f;
constexpr float kViewCloseDelay = 1.0f;
constexpr float kViewCloseSeconds = 0.5f;
constexpr float kTeethOpenDelay = 0.2f;
constexpr float kTeethOpenSeconds = 0.5f;
constexpr float kDoorFade = 0.3f;
constexpr const char* kSwitchOnLights = "Switch on lights";

// --- the nodes, in the order they are built
enum class In { Room, Sink, Teeth };
// One row for each sprite that needs nothing but a picture and a place. The pointer to member lets
// one loop in init() create the sprite and store it in its field; extra settings follow after the
// loop.
struct Placed {
    pf::Sprite* View::*member;
    const char* picture;
    pf::Vec2 at;
    int z;
    In parent;
};

constexpr Placed kNodes[] = {
    {&View::background, "BrushView_Bg.png", {683, 384}, 0, In::Room},
    {&View::hitPoint, "DummyDot.png", {0, 0}, -1, In::Room},
    {&View::lightSwitch, "BV_Switch1.png", {189, 625}, 0, In::Room},
    {&View::door, "BV_Door1.png", {96, 457}, 0, In::Room},
    {&View::darkness, "WakeupView_Bg.png", {683, 384}, 1, In::Room},
    {&View::boy, "WV_StandChar.png", kBoyAt, 0, In::Room},
    {&View::mother, "WV_Mother.png", kMotherAt, 0, In::Room},

    {&View::backdrop, "BV_BrushBG.png", {683, 384}, 0, In::Sink},
    {&View::bigBoy, "BV_BigChar.png", {684, 280}, 0, In::Sink},
    {&View::eyelids, "BV_BigCharEB.png", {679, 475}, 0, In::Sink},
    {&View::wetFace, "BV_FaceWater.png", {682, 478}, 0, In::Sink},
};
// The drops stand apart from the two node tables because they are added between them. At equal
// depth the later sprite is drawn in front, so they lie over the face but behind the mouth, the
// table and the tools.
constexpr pf::Vec2 kDropsAt[BrushView::kDrops] = {{671, 546}, {776, 470}, {743, 427}, {625, 421},
                                                   {737, 566}, {618, 559}, {688, 485}};
constexpr Placed kSinkNodes[] = {
    {&View::mouth, "BV_BigCharMouth1.png", {681, 414}, 0, In::Sink},
    {&View::openMouth, "BV_BigCharMouth2.png", {681, 398}, 0, In::Sink},
    {&View::gargleMouth, "BV_GargleMouth1.png", {689, 430}, 0, In::Sink},
    {&View::spatWater, "BV_GargleWater.png", {690, 340}, 0, In::Sink},
    {&View::bigMother, "BV_BigMother.png", {225, 252}, 0, In::Sink},
    {&View::table, "BV_BrushTable.png", {683, 139}, 0, In::Sink},
    {&View::waterStream, "BV_BrushWater2.png", {849, 194}, 0, In::Sink},
    {&View::tap, "BV_BrushTap1.png", {892, 300}, 0, In::Sink},
    {&View::sink, "BV_BrushSink.png", {683, 138}, 1, In::Sink},
    {&View::brush, "BV_Brush1.png", {1106, 524}, 0, In::Sink},
    {&View::secondBrush, "BV_Brush2.png", {1119, 496}, 0, In::Sink},
    {&View::toothpaste, "BV_ToothPaste1.png", {1044, 208}, 0, In::Sink},
    {&View::secondTube, "BV_ToothPaste2.png", {289, 226}, 0, In::Sink},
    {&View::hangingNapkin, "BV_Napkin1.png", {458, 570}, 0, In::Sink},
    {&View::napkin, "BV_Napkin2.png", {458, 570}, 0, In::Sink},
    {&View::tongueCleaner, "BV_TongueCleaner.png", {1217, 155}, 0, In::Sink},
};
constexpr pf::Vec2 kBrushPasteAt{266, 44};    // in the brush
constexpr pf::Vec2 kCleanerDirtAt{228, 48};   // in the cleaner
constexpr pf::Vec2 kTongueDirtAt[2] = {{681, 392}, {684, 394}};
constexpr pf::Vec2 kGlassAt{162, 187};
constexpr pf::Vec2 kDimmingAt{683, 384};

constexpr pf::Vec2 kGermsAt[BrushView::kGerms] = {{975, 475}, {690, 228}, {506, 257}, {808, 224},
                                                   {822, 493}, {732, 470}, {889, 253}, {511, 472}};
constexpr pf::Vec2 kFoamAt[BrushView::kFoamSpots] = {
    {428, 443}, {481, 445}, {547, 451}, {620, 452}, {677, 456}, {742, 456}, {800, 455}, {843, 460}, {891, 456}, {948, 468},
    {980, 468}, {730, 235}, {626, 244}, {541, 262}, {468, 264}, {813, 234}, {883, 256}, {951, 278}, {987, 286}};
constexpr pf::Vec2 kZoomBrushHome{715, 192};
constexpr pf::Vec2 kZoomPasteAt{655, 131};    // in the close-up brush

// --- the instructions (slot = step)
constexpr const char* kInstructions[] = {
    "wet the brush",       "open the tap",     "take some toothpaste", "brush it on teeth", "rub the brush over teeth",
    "wash the brush",      "open the tap",     "put the brush back",   "fill the glass",    "open the tap",
    "rinse mouth",         "clean the tongue", "wash tongue cleaner",  "open the tap",      "clean the tongue",
    "wash tongue cleaner", "open the tap",     "add water in glass",   "open the tap",      "wash the face",
    "wipe the face",
};
// There are 21 texts, so the steps run from 0 to 20 and step == 21 means that the face is dry.
static_assert(std::size(kInstructions) == BrushView::kSteps);

// --- the pointers in the sink view (an item's point is its position + (20, -40))
enum class Tool { None, Brush, Toothpaste, ZoomBrush, Glass, Cleaner, Napkin };
enum class Pointer { None, Slide, Tap };
// A Slide row must name a tool in `from`, because showHint() uses that sprite without a null test.
struct StepPointer {
    Pointer kind;
    Tool from;
    Tool toTool;      // slide to that tool's point, else to `to`
    pf::Vec2 to;
    bool brushHome;   // the brush's position becomes its home position
};
constexpr pf::Vec2 kItemPoint{20, -40};
constexpr pf::Vec2 kUnderTap{835, 247};
// Indexed directly by step, so the order of the rows matters, unlike in kDrags and kTaps, which
// are searched by number.
constexpr StepPointer kPointers[BrushView::kSteps] = {
    {Pointer::Slide, Tool::Brush, Tool::None, kUnderTap, false},          // 0
    {Pointer::Tap, Tool::None, Tool::None, {}, false},                    // 1
    {Pointer::Slide, Tool::Toothpaste, Tool::Brush, {}, false},           // 2
    {Pointer::Slide, Tool::Brush, Tool::None, {689, 402}, true},          // 3
    {Pointer::None, Tool::None, Tool::None, {}, false},                   // 4: the close-up points
    {Pointer::Slide, Tool::Brush, Tool::None, kUnderTap, false},          // 5
    {Pointer::Tap, Tool::None, Tool::None, {}, false},                    // 6
    {Pointer::Slide, Tool::Brush, Tool::None, {1111, 510}, false},        // 7
    {Pointer::Slide, Tool::Glass, Tool::None, kUnderTap, false},          // 8
    {Pointer::Tap, Tool::None, Tool::None, {}, false},                    // 9
    {Pointer::Slide, Tool::Glass, Tool::None, {683, 403}, false},         // 10
    {Pointer::Slide, Tool::Cleaner, Tool::None, {684, 388}, false},       // 11
    {Pointer::Slide, Tool::Cleaner, Tool::None, kUnderTap, false},        // 12
    {Pointer::Tap, Tool::None, Tool::None, {}, false},                    // 13
    {Pointer::Slide, Tool::Cleaner, Tool::None, {684, 388}, false},       // 14
    {Pointer::Slide, Tool::Cleaner, Tool::None, kUnderTap, false},        // 15
    {Pointer::Tap, Tool::None, Tool::None, {}, false},                    // 16
    {Pointer::Slide, Tool::Glass, Tool::None, kUnderTap, false},          // 17
    {Pointer::Tap, Tool::None, Tool::None, {}, false},                    // 18
    {Pointer::Slide, Tool::Glass, Tool::None, {683, 461}, false},         // 19
    {Pointer::Slide, Tool::Napkin, Tool::None, {683, 461}, false},        // 20
};
constexpr pf::Vec2 kTapOpenPoint{893, 348};
constexpr pf::Vec2 kTapClosePoint{907, 382};
constexpr pf::Vec2 kTeethSlideFrom{1021, 199};
constexpr pf::Vec2 kTeethSlideTo{713, 458};

// --- the drag steps: the pick, the hit point, the target and what the drop starts
enum class Target { None, Stream, Brush, Mouth, Area };
// Describes one drag from pick to drop, so that touchSink(), dragSink() and onTouchesEnded() need
// no code of their own for each step. Areas and the hit offset are in design units and are scaled
// when used.
struct Drag {
    int step;
    Tool tool;
    const char* pickedPicture;  // while dragged; the normal picture comes back when it goes home
    const char* homePicture;
    // Closing the tap leaves tapState at 1, so a drag between two tap steps has to clear it. Steps
    // 5, 8, 11, 12, 14, 15 and 17 do; without that the next tap step would start with closeTap()
    // and end with no water run.
    bool closesTap;             // the pick sets the tap state back to 0
    pf::Vec2 toolOffset;        // the tool from the touch point
    pf::Vec2 hitOffset;         // the hit point from the touch point
    Target target;
    pf::Rect area;
    float busy;                 // busy marker after the drop (0: none)
    // 0 would mean a sound on the next tick, which is why "none" needs a negative value.
    float putAfter;             // "put.mp3" this long after the drop (< 0: none)
    const char* dropSound;      // looping, until resetSnd
    float dropSoundReset;
    // Gets the step in which the drop happened, so a method shared by two steps can tell them
    // apart even after the step has moved on. It is null where the target is None, as dragSink()
    // returns before the call there.
    void (View::*landed)(int);
};

constexpr pf::Rect kMouthArea{660, 412, 45, 31};
constexpr pf::Rect kHolderArea{987, 499, 276, 42};
constexpr pf::Rect kUnderTapArea{821, 282, 82, 48};
constexpr pf::Rect kTongueArea{665, 371, 48, 47};
constexpr pf::Vec2 kBrushHit{120, 10};
constexpr pf::Vec2 kGlassHit{0, 60};
constexpr pf::Vec2 kCleanerHit{100, 30};
constexpr pf::Vec2 kCleanerHeld{0, 10};
constexpr float kHitScale = 0.5f;
constexpr float kNoPut = -1.0f;

// These 15 rows and the 6 of kTaps cover the steps 0 to 20 once each. A step found in neither
// table would answer no touch, and the scene would stop there.
constexpr Drag kDrags[] = {
    {0, Tool::Brush, nullptr, nullptr, false, {}, kBrushHit, Target::Stream, {}, 1.0f, 0.4f, nullptr, 0, &View::wetBrush},
    {2, Tool::Toothpaste, "BV_ToothPaste1Use.png", "BV_ToothPaste1.png", false, {}, {100, -70}, Target::Brush, {}, 2.0f,
     kNoPut, "toothpaste.mp3", 1.2f, &View::pasteBrush},
    {3, Tool::Brush, nullptr, nullptr, false, {}, kBrushHit, Target::Area, kMouthArea, 0.5f, 0.1f, nullptr, 0,
     &View::brushTeeth},
    {4, Tool::ZoomBrush, nullptr, nullptr, false, {}, {280, 50}, Target::None, {}, 0, kNoPut, nullptr, 0, nullptr},
    {5, Tool::Brush, nullptr, nullptr, true, {}, kBrushHit, Target::Stream, {}, 1.0f, 0.4f, nullptr, 0, &View::wetBrush},
    {7, Tool::Brush, nullptr, nullptr, false, {}, kBrushHit, Target::Area, kHolderArea, 1.0f, 0.4f, nullptr, 0,
     &View::brushBack},
    {8, Tool::Glass, nullptr, nullptr, true, {}, kGlassHit, Target::Area, kUnderTapArea, 1.0f, 0.4f, nullptr, 0,
     &View::glassUnderTap},
    {10, Tool::Glass, nullptr, nullptr, false, {}, kGlassHit, Target::Mouth, {}, 1.0f, kNoPut, nullptr, 0, &View::gargle},
    {11, Tool::Cleaner, nullptr, nullptr, true, kCleanerHeld, kCleanerHit, Target::Area, kTongueArea, 0, kNoPut,
     "Tongue Clean.mp3", 0.5f, &View::scrapeTongue},
    {12, Tool::Cleaner, nullptr, nullptr, true, kCleanerHeld, kCleanerHit, Target::Area, kUnderTapArea, 1.0f, 0.4f,
     nullptr, 0, &View::cleanerUnderTap},
    {14, Tool::Cleaner, nullptr, nullptr, true, kCleanerHeld, kCleanerHit, Target::Area, kTongueArea, 0, kNoPut,
     "Tongue Clean.mp3", 0.5f, &View::scrapeTongue},
    {15, Tool::Cleaner, nullptr, nullptr, true, kCleanerHeld, kCleanerHit, Target::Area, kUnderTapArea, 1.0f, 0.4f,
     nullptr, 0, &View::cleanerUnderTap},
    {17, Tool::Glass, nullptr, nullptr, true, {}, kGlassHit, Target::Area, kUnderTapArea, 1.0f, 0.4f, nullptr, 0,
     &View::glassUnderTap},
    {19, Tool::Glass, nullptr, nullptr, false, {}, kGlassHit, Target::Mouth, {}, 1.0f, kNoPut, nullptr, 0, &View::washFace},
    {20, Tool::Napkin, "BV_NapkinUse.png", "BV_Napkin2.png", false, {}, {}, Target::None, {}, 0, kNoPut, nullptr, 0,
     nullptr},
};

// Returns null in the tap steps and once step has reached kSteps, so the callers test the result
// first.
const Drag* dragOf(int step)
{
    for (const Drag& d : kDrags)
        if (d.step == step)
            return &d;
    return nullptr;
}

// --- the tap steps: water sound, what the running water does, what closing adds
struct TapStep {
    int step;
    const char* water;
    void (View::*whileRunning)();
    void (View::*onClose)();
};
constexpr TapStep kTaps[] = {
    {1, "add_water.mp3", nullptr, &View::raiseBrushAndPaste},
    {6, "add_water.mp3", &View::washPaste, nullptr},
    {9, "pour_water.mp3", &View::fillGlass, nullptr},
    {13, "add_water.mp3", &View::rinseCleaner, nullptr},
    {16, "add_water.mp3", &View::rinseCleaner, &View::putCleanerAway},
    {18, "pour_water.mp3", &View::fillGlass, nullptr},
};
// Must equal pictures x kWaterFrame x kWaterLoops: 2 x 0.1 s x 20 = 4 s. Change one of them alone
// and sound and stream no longer stop together.
constexpr float kWaterSeconds = 4.0f;  // the sound's reset and the stream's animation
constexpr float kWaterFrame = 0.1f;
constexpr unsigned kWaterLoops = 20;
// Shorter than the 4 s of running water, so a fade has ended before the tap can be closed.
constexpr float kWaterWork = 2.0f;     // fades while the water runs

const TapStep* tapOf(int step)
{
    for (const TapStep& t : kTaps)
        if (t.step == step)
            return &t;
    return nullptr;
}

// --- step 4 and step 20
constexpr std::uint8_t kFoamStep = 5;
// From 0 in steps of 5, 50 contacts bring a spot to 250 and the 51st sets it to 255. Raise
// kFoamStep or this limit only while their sum stays within 255, or the 8-bit opacity could wrap
// around.
constexpr std::uint8_t kFoamCount = 250;  // from here the next contact completes the spot
constexpr int kFoamNewBrush = 4;          // the brush's paste is used up at the fourth spot
constexpr float kFoamFade = 0.2f;
constexpr float kZoomBrushBack = 0.3f;
constexpr float kRubTeethReset = 0.8f;
constexpr float kWipeReset = 0.5f;
constexpr pf::Vec2 kNapkinHome{458, 570};

constexpr float kGargleSoundReset = 1.2f;

// One loop shows each picture for perFrame seconds, so the whole lasts pictures x perFrame x
// loops. Other sequences are timed against that length, for example in gargle().
pf::Animation animation(std::initializer_list<const char*> pictures, float perFrame, unsigned loops)
{
    pf::Animation a;
    for (const char* p : pictures)
        a.frames.emplace_back(p);
    a.delayPerFrame = perFrame;
    a.loops = loops;
    return a;
}

pf::CallFunc* call(std::function<void()> fn) { return pf::CallFunc::create(std::move(fn)); }

// Reads the field at the moment of the call. The tables can therefore be constants, although the
// sprites exist only after init().
pf::Sprite* toolOf(const View& v, Tool t)
{
    switch (t) {
    case Tool::Brush: return v.brush;
    case Tool::Toothpaste: return v.toothpaste;
    case Tool::ZoomBrush: return v.zoomBrush;
    case Tool::Glass: return v.glass;
    case Tool::Cleaner: return v.tongueCleaner;
    case Tool::Napkin: return v.napkin;
    case Tool::None: break;
    }
    return nullptr;
}

// Open means fully grown. A view still growing from 0 is not taken as open, and a shrinking one is
// ruled out by its tag even in the first frame, when its scale is still 1. Touches and hints both
// choose their view by this test.
bool openAtOne(const pf::Layer* view)
{
    return view->getScaleX() == 1.0f && view->getScaleY() == 1.0f && !view->getActionByTag(kClosingTag);
}

} // namespace

pf::Scene* BrushView::createScene() { return kit::createScene<BrushView>(); }

BrushView* BrushView::create() { return kit::create<BrushView>(); }

bool BrushView::isSinkOpen() const { return openAtOne(sinkView); }

bool BrushView::isTeethOpen() const { return openAtOne(teethView); }

pf::Sprite* BrushView::add(const char* picture, pf::Vec2 where, int z, pf::Node* parent)
{
    return kit::placeSprite(parent, picture, where, z, design);
}

bool BrushView::init()
{
    if (!pf::Layer::init())
        return false;
    design = kit::beginScreen(this, {.screenName = "BrushView"});
    scaleX = design.scaleX;
    scaleY = design.scaleY;
    scale = design.scale;

    kit::addKitLayers(this, panel, particle, hint, {.particle = 99});

    frame.setInstructions(kInstructions);

    // The room.
    sinkView = pf::Layer::create();
    teethView = pf::Layer::create();
    for (const Placed& n : kNodes)
        this->*n.member = add(n.picture, n.at, n.z, n.parent == In::Room ? static_cast<pf::Node*>(this) : sinkView);
    hitPoint->setPosition(kParked);
    hitPoint->setVisible(false);
    darkness->setColor(pf::kBlack);
    darkness->setOpacity(kShadeOpacity);
    // The door picture changes after the same 1 s wait as the walkers, so it changes just as they
    // set off.
    door->runAction(pf::Sequence::create(pf::DelayTime::create(kWalkInDelay), call([this] { door->setTexture("BV_Door2.png"); })));
    boy->setScale(kBoyScale * scaleX, kBoyScale * scaleY);
    for (pf::Sprite* walker : {boy, mother}) {
        // The goal is read before the sprite is shifted. At scale 1 the boy starts at x = 461 -
        // 700 = -239, left of the screen, and walks back to 461.
        const pf::Vec2 to = walker->getPosition();
        walker->setPositionX(to.x - kWalkInFrom);
        walker->runAction(pf::Sequence::create(pf::DelayTime::create(kWalkInDelay), pf::MoveTo::create(kWalkInSeconds, to)));
    }
    // Scale 0 is the closed state of both views. They share depth 5, above the room and its
    // darkness; the close-up is added second and so covers the sink view.
    sinkView->setScale(0.0f);
    addChild(sinkView, 5);
    teethView->setScale(0.0f);
    addChild(teethView, 5);

    // The sink view.
    eyelids->setVisible(false);
    // A blink: 3 s with open eyes, then the lids show for 0.2 s, for as long as the scene lives.
    eyelids->runAction(pf::RepeatForever::create(pf::Sequence::create(pf::DelayTime::create(3.0), pf::Show::create(),
                                                                      pf::DelayTime::create(0.2), pf::Hide::create())));
    wetFace->setOpacity(0);
    for (std::size_t i = 0; i < drops.size(); ++i) {
        drops[i] = add("BV_Drop.png", kDropsAt[i], 0, sinkView);
        drops[i]->setVisible(false);
    }
    for (const Placed& n : kSinkNodes)
        this->*n.member = add(n.picture, n.at, n.z, sinkView);
    openMouth->setVisible(false);
    gargleMouth->setVisible(false);
    spatWater->setVisible(false);
    waterStream->setVisible(false);
    // The paste is a child of the brush, so it moves with every drag by itself. Its position is in
    // the brush picture's own coordinates and does not go through at(). The same holds for the
    // cleaner's dirt, the glass water and the close-up paste.
    brushPaste = pf::Sprite::create("BV_BrushPaste.png");
    brushPaste->setPosition(kBrushPasteAt);
    brushPaste->setOpacity(0);
    brush->addChild(brushPaste);
    cleanerDirt = pf::Sprite::create("BV_TongueCleanerDirt.png");
    cleanerDirt->setPosition(kCleanerDirtAt);
    cleanerDirt->setOpacity(0);
    tongueCleaner->addChild(cleanerDirt);
    // Added after the mouths, so the dirt is drawn over the open mouth. The second piece lies over
    // the first, which is why it is scraped off first.
    for (std::size_t i = 0; i < tongueDirt.size(); ++i) {
        tongueDirt[i] = add(kit::numbered("BV_TongueDirt", i + 1).c_str(), kTongueDirtAt[i], 0, sinkView);
        tongueDirt[i]->setVisible(false);
    }
    glass = add("BV_Glass.png", kGlassAt, 0, sinkView);
    glassWater = pf::Sprite::create("BV_GlassWater1.png");
    glassWater->setPosition({glass->getContentSize().width / 2, glass->getContentSize().height / 2});
    glassWater->setOpacity(0);
    glass->addChild(glassWater);
    // Depth 2 puts the dimming over the sink (1) and the other items (0). raiseBrushAndPaste()
    // lifts the two items in use to 3, so they alone stay bright.
    dimming = add("WakeupView_Bg.png", kDimmingAt, 2, sinkView);
    dimming->setColor(pf::kBlack);
    dimming->setOpacity(kShadeOpacity);
    dimming->setVisible(false);

    // The teeth close-up.
    zoomBackdrop = add("BV_ZoomBrushBG.png", {683, 384}, 0, teethView);
    zoomDirt = add("BV_ZoomBrushDirt.png", {702, 350}, 0, teethView);
    for (std::size_t i = 0; i < germs.size(); ++i) {
        germs[i] = add(kit::numbered("BV_ZoomBrushBacteria", i + 1).c_str(), kGermsAt[i], 0, teethView);
    }
    // Foam comes after dirt and germs and before the brush, so it builds up over the first two
    // while the brush stays in front. It starts at opacity 0, which rubTeeth() uses as its count.
    for (std::size_t i = 0; i < foam.size(); ++i) {
        foam[i] = add("BV_ZoomBrushFoam.png", kFoamAt[i], 0, teethView);
        foam[i]->setOpacity(0);
    }
    zoomBrush = add("BV_ZoomBrush1.png", kZoomBrushHome, 0, teethView);
    zoomPaste = pf::Sprite::create("BV_ZoomBrushPaste.png");
    zoomPaste->setPosition(kZoomPasteAt);
    zoomBrush->addChild(zoomPaste);

    // frame gets the address of step, and this class does not count the step up itself: a step
    // ends with frame.followUp(). The one exception is finishFace(), which writes kSteps.
    // background serves as the busy marker and the hidden hit point as the speaker.
    frame.setup({.scene = this,
                 .hint = hint,
                 .speaker = hitPoint,
                 .busy = background,
                 .step = &step,
                 .showHint = [this] { showHint(); },
                 .lastArrow = kit::kBabyArrows});

    kit::declareHitArea(this, kSinkArea, "sink: brush the teeth", design);
    kit::declareHitArea(this, kDoorArea, "door to the potty", design);
    // A bounding box is already in screen units, so no design factors are passed here; the
    // rectangles around it are in design units and need them.
    kit::declareHitArea(sinkView, waterStream->getBoundingBox(), "water");
    kit::declareHitArea(sinkView, kMouthArea, "teeth", design);
    kit::declareHitArea(sinkView, kHolderArea, "brush holder", design);
    kit::declareHitArea(sinkView, kUnderTapArea, "under the tap", design);
    kit::declareHitArea(sinkView, kTongueArea, "tongue", design);

    // Needs frame.setup() to have run. Both views are still at scale 0, so this first hint points
    // at the light switch.
    showHint();
    kit::listenForTouches(this);
    return true;
}

// --- touches

void BrushView::onTouchesBegan(const pf::Touches& touches, pf::Event*)
{
    if (kit::exitGuard())
        return;
    const pf::Vec2 p = kit::touchPoint(this, touches);
    // Tested from the top down: while the close-up is open the sink view below it is at scale 1
    // too, and would otherwise take the touch.
    if (isTeethOpen()) {
        if (step == 4 && frame.canPick(zoomBrush, p))
            frame.pick(zoomBrush);
        return;
    }
    if (isSinkOpen()) {
        touchSink(p);
        return;
    }
    touchRoom(p);
}

// The switch comes first, and until it has been used neither the sink nor the door answers. The
// two arrows it brings up, 1 for the sink and 2 for the door, are taken away as soon as either
// place is chosen.
void BrushView::touchRoom(pf::Vec2 p)
{
    if (kit::isLiveHit(lightSwitch, p)) {
        hideHint();
        pf::Audio::get().playEffect("light_on_off.mp3");
        lightSwitch->setOpacity(kDone);
        lightSwitch->setTexture("BV_Switch2.png");
        darkness->setVisible(false);
        hint->ShowMultiArrowHint(1, at(kSinkArrow));
        hint->ShowMultiArrowHint(2, at(kDoorArrow));
        return;
    }
    // The sink view covers the room while it grows or shrinks.
    if (lightSwitch->getOpacity() != kDone || kit::PopupView::isMoving(sinkView))
        return;
    const auto area = [this](const pf::Rect& r) {
        return pf::Rect{at(r.origin), {r.size.width * scaleX, r.size.height * scaleY}};
    };
    // Once the face is dry the sink stays shut, so the door can be reached.
    // While it grows, a second tap would start the hand's slide twice over.
    if (area(kSinkArea).contains(p)) {
        if (step >= kSteps || !kit::StepListCore::isIdle(sinkView))
            return;
        hint->HideMultiArrowHint(1);
        hint->HideMultiArrowHint(2);
        // The hint is called after the scaling, when the view is at exactly 1. Called earlier,
        // showHint() would find the sink closed and point at the light switch again.
        sinkView->runAction(pf::Sequence::create(pf::EaseBackOut::create(pf::ScaleTo::create(kSinkOpenSeconds, 1.0f)),
                                                 call([this] { showHint(); })));
        return;
    }
    // Needs the light but no finished step, so the player can leave for the next scene without
    // brushing.
    if (area(kDoorArea).contains(p)) {
        hint->HideMultiArrowHint(1);
        hint->HideMultiArrowHint(2);
        pf::Director::get().replaceScene(ToiletView::createScene(), kDoorFade);
    }
}

// A step is either a drag or a tap. Step 4 belongs to the close-up: its row is passed over here,
// and as kTaps has no row for it either, the sink view ignores the touch.
void BrushView::touchSink(pf::Vec2 p)
{
    if (const Drag* d = dragOf(step); d && d->tool != Tool::ZoomBrush) {
        pf::Sprite* tool = toolOf(*this, d->tool);
        if (!frame.canPick(tool, p))
            return;
        frame.pick(tool);
        if (d->closesTap)
            tapState = 0;
        if (d->pickedPicture)
            tool->setTexture(d->pickedPicture);
        return;
    }
    // The stream is busy for the 4 s of its animation. Asking for an idle stream refuses a second
    // tap in that time, when tapState is still 0 and openTap() would start all over again.
    if (tapOf(step) && frame.takes(tap, p) && kit::StepListCore::isIdle(waterStream))
        touchTap();
}

// One tap step takes two touches: the first opens the tap, the second closes it and ends the step.
void BrushView::touchTap()
{
    hideHint();
    setting_penal::TapSound();
    if (tapState == 0)
        openTap();
    else
        closeTap();
}

// tapState goes up only when the 4 s are over. Then showHint() moves the pointer to the closing
// point, while the stream stays visible until closeTap() hides it.
void BrushView::openTap()
{
    const TapStep* t = tapOf(step);
    frame.rubSound(t->water, kWaterSeconds, true);
    tap->setTexture("BV_BrushTap2.png");
    waterStream->setVisible(true);
    waterStream->runAction(pf::Sequence::create(
        pf::Animate::create(animation({"BV_BrushWater3.png", "BV_BrushWater2.png"}, kWaterFrame, kWaterLoops)), call([this] {
            ++tapState;
            showHint();
        })));
    if (t->whileRunning)
        (this->*t->whileRunning)();
}

// tapState is left at 1 on purpose of the tables: the next pick whose row has closesTap clears it.
void BrushView::closeTap()
{
    const TapStep* t = tapOf(step);
    tap->setTexture("BV_BrushTap1.png");
    waterStream->setVisible(false);
    if (t->onClose)
        (this->*t->onClose)();
    frame.followUp();
}

void BrushView::washPaste() { brushPaste->runAction(pf::FadeOut::create(kWaterWork)); }

void BrushView::fillGlass() { glassWater->runAction(pf::FadeIn::create(kWaterWork)); }

void BrushView::rinseCleaner() { cleanerDirt->runAction(pf::FadeOut::create(kWaterWork)); }

// Runs as step 1 ends, to show which two items step 2 needs. pasteBrush() removes the dimming and
// lowers the tube; the brush stays at depth 3 until brushBack().
void BrushView::raiseBrushAndPaste()
{
    brush->setLocalZOrder(3);
    toothpaste->setLocalZOrder(3);
    dimming->setVisible(true);
}

void BrushView::putCleanerAway() { tongueCleaner->runAction(pf::MoveTo::create(0.5, at({1217, 155}))); }

void BrushView::onTouchesMoved(const pf::Touches& touches, pf::Event*)
{
    if (kit::exitGuard() || !frame.dragging)
        return;
    const pf::Vec2 p = kit::touchPoint(this, touches);
    if (isTeethOpen()) {
        if (step == 4)
            rubTeeth(p);
        return;
    }
    if (isSinkOpen())
        dragSink(p);
}

// Moves the tool and tests the hit point on each move, so the drop happens on contact and not when
// the finger lifts. Step 20 has its own way of counting and leaves for wipeFace() first.
void BrushView::dragSink(pf::Vec2 p)
{
    const Drag* d = dragOf(step);
    if (!d || d->tool == Tool::ZoomBrush)
        return;
    if (d->tool == Tool::Napkin) {
        wipeFace(p);
        return;
    }
    pf::Sprite* tool = toolOf(*this, d->tool);
    tool->setPosition(p + d->toolOffset);
    // The tool's working end is tested, not the finger. For the brush at scale 1, a touch at (500,
    // 300) puts the hit point at (620, 310).
    hitPoint->setPosition(p + pf::Vec2(d->hitOffset.x * scaleX, d->hitOffset.y * scaleY));
    hitPoint->setScale(kHitScale * scaleX, kHitScale * scaleY);
    bool met = false;
    switch (d->target) {
    // At steps 0 and 5 the water is not running: the hidden stream sprite merely marks the place
    // under the tap. In the same way the mouth is still the target in step 19, although step 15
    // has hidden it.
    case Target::Stream: met = kit::StepListCore::meets(hitPoint, waterStream); break;
    case Target::Brush: met = kit::StepListCore::meets(hitPoint, brush); break;
    case Target::Mouth: met = kit::StepListCore::meets(hitPoint, mouth); break;
    case Target::Area:
        met = kit::StepListCore::meets(hitPoint, pf::Rect{at(d->area.origin), {d->area.size.width * scaleX, d->area.size.height * scaleY}});
        break;
    case Target::None: break;
    }
    if (!met)
        return;
    // Dropped while moving: the release no longer sends it home, and nothing
    // answers until the drop's animation has moved the step on.
    frame.dragging = false;
    frame.commit();
    if (d->busy > 0.0f)
        frame.lock(d->busy);
    if (d->putAfter >= 0.0f)
        scheduleOnce(&BrushView::putSnd, d->putAfter);
    if (d->dropSound)
        frame.rubSound(d->dropSound, d->dropSoundReset, true);
    (this->*d->landed)(step);
}

// Gets past the guard only when no drop was made. In steps 4 and 20 that is also the way to let go
// halfway: foam opacity, wiped drops and both counters stay as they are, so the next drag carries
// on from there.
void BrushView::onTouchesEnded(const pf::Touches&, pf::Event*)
{
    if (kit::exitGuard() || !frame.dragging)
        return;
    const Drag* d = dragOf(step);
    pf::Sprite* tool = d ? toolOf(*this, d->tool) : nullptr;
    // The close-up brush belongs to the close-up alone, so it is not handed on when that view is
    // no longer open.
    if (tool == zoomBrush && !isTeethOpen())
        tool = nullptr;
    if (tool && d->homePicture)
        tool->setTexture(d->homePicture);
    frame.missedDrop(tool);
}

void BrushView::onKeyReleased(int keyCode, pf::Event*)
{
    frame.onBackKey(keyCode);
}

// --- pointers and sounds

void BrushView::showHint()
{
    // The open view decides which hint is given: the switch in the room, the rubbing slide in the
    // close-up, otherwise the row of kPointers.
    const bool teeth = isTeethOpen();
    if (!teeth && !isSinkOpen()) {
        frame.sayLater(kSwitchOnLights);
        frame.pressAt(lightSwitch->getPosition() + pf::Vec2(-5, 0));
        return;
    }
    frame.speakOnce();
    if (teeth) {
        if (step == 4)
            frame.slide(at(kTeethSlideFrom), at(kTeethSlideTo));
        return;
    }
    // finishFace() sets step to kSteps, one past the last row, so the index has to be checked.
    if (step < 0 || step >= kSteps)
        return;
    const StepPointer& sp = kPointers[step];
    switch (sp.kind) {
    case Pointer::Tap:
        frame.tapPointer(tapState, at(kTapOpenPoint), at(kTapClosePoint));
        break;
    case Pointer::Slide: {
        // Starts from where the tool lies now, not from its first place. In step 5, for example,
        // the brush is still at (557, 402), where brushTeeth() left it.
        const pf::Vec2 from = toolOf(*this, sp.from)->getPosition() + kItemPoint;
        const pf::Vec2 to = sp.toTool != Tool::None ? toolOf(*this, sp.toTool)->getPosition() + kItemPoint : at(sp.to);
        // By step 3 the brush lies under the tap at (721, 232), where wetBrush() moved it, so that
        // place becomes its home instead of the holder.
        if (sp.brushHome)
            frame.home = brush->getPosition();
        frame.slide(from, to);
        break;
    }
    case Pointer::None: break;
    }
}

void BrushView::hideHint() { frame.hideHint(); }

void BrushView::resetSnd(float) { frame.resetSnd(); }

// The unused float is the elapsed time that a scheduled method receives; gargleSnd() and pukeSnd()
// are scheduled the same way.
void BrushView::putSnd(float) { pf::Audio::get().playEffect("put.mp3"); }

void BrushView::gargleSnd(float) { frame.rubSound("p002_gargle.mp3", kGargleSoundReset, true); }

void BrushView::pukeSnd(float) { frame.rubSound("gargle.mp3", kGargleSoundReset, false); }

// --- what the drops start

void BrushView::wetBrush(int)
{
    // Used in steps 0 and 5. The step ends only when the brush has settled under the tap, so the
    // tap cannot be opened before it is there.
    brush->runAction(pf::Sequence::create(pf::MoveTo::create(0.5, at({721, 232})), call([this] { frame.followUp(); })));
}

// The three moves take 0.2 + 1.0 + 0.5 = 1.7 s, within the row's 2 s of busy time. The row's sound
// resets after 1.2 s, just as the tube leaves the brush. Picture, dimming and depth are put back
// before the step ends, so the next hint finds the view in order.
void BrushView::pasteBrush(int)
{
    toothpaste->runAction(pf::Sequence::create(pf::MoveTo::create(0.2, at({767, 322})), pf::MoveTo::create(1.0, at({720, 337})),
                                               pf::MoveTo::create(0.5, at({1044, 208})), call([this] {
                                                   toothpaste->setTexture("BV_ToothPaste1.png");
                                                   dimming->setVisible(false);
                                                   toothpaste->setLocalZOrder(1);
                                                   frame.followUp();
                                               })));
}

// The close-up starts to grow once the brush has reached the mouth, after 0.2 s, and the step ends
// at 0.7 s. By then the view is at scale 1, so the hint of step 4 is the one for the close-up.
void BrushView::brushTeeth(int)
{
    brush->runAction(pf::MoveTo::create(0.2, at({557, 402})));
    teethView->runAction(pf::Sequence::create(pf::DelayTime::create(kTeethOpenDelay),
                                              pf::EaseBackOut::create(pf::ScaleTo::create(kTeethOpenSeconds, 1.0f)),
                                              call([this] { frame.followUp(); })));
}

// Returns the brush to the place it was built at. Both brushes get depth 1, so they end on one
// level again after the first was raised to 3.
void BrushView::brushBack(int)
{
    brush->setLocalZOrder(1);
    secondBrush->setLocalZOrder(1);
    brush->runAction(pf::Sequence::create(pf::MoveTo::create(0.5, at({1106, 524})), call([this] { frame.followUp(); })));
}

void BrushView::glassUnderTap(int)
{
    glass->runAction(pf::Sequence::create(pf::MoveTo::create(0.5, at({822, 204})), call([this] { frame.followUp(); })));
}

// Five sequences run side by side and are matched by their times. The glass arrives at 0.5 s and
// is empty at 1 s; the mouth gargles from 1 s to 7 s (2 pictures x 0.3 s x 10); the water is spat
// out at 7 s and the step ends at 8 s. Changing one length means changing the others.
void BrushView::gargle(int)
{
    glass->runAction(pf::Sequence::create(pf::MoveTo::create(0.5, at({682, 341})), pf::DelayTime::create(0.5),
                                          pf::MoveTo::create(0.5, at(kGlassAt))));
    glassWater->runAction(pf::Sequence::create(pf::DelayTime::create(0.5), pf::FadeOut::create(0.5)));
    mouth->runAction(pf::Sequence::create(pf::DelayTime::create(1.0), pf::Hide::create()));
    gargleMouth->runAction(pf::Sequence::create(
        pf::DelayTime::create(1.0), pf::Show::create(),
        pf::Animate::create(animation({"BV_GargleMouth1.png", "BV_GargleMouth2.png"}, 0.3f, 10)), pf::Hide::create(), call([this] {
            mouth->setVisible(true);
            spatWater->setVisible(true);
        })));
    // The 7 s must match the end of the gargling. That sequence shows the closed mouth again, and
    // this one hides it at 8 s; if the gargling ran longer, the closed mouth would come back
    // together with the open one.
    spatWater->runAction(pf::Sequence::create(pf::DelayTime::create(7.0), pf::FadeOut::create(0.5), pf::DelayTime::create(0.5),
                                              call([this] {
                                                  mouth->setVisible(false);
                                                  openMouth->setVisible(true);
                                                  for (pf::Sprite* d : tongueDirt)
                                                      d->setVisible(true);
                                                  frame.followUp();
                                              })));
    scheduleOnce(&BrushView::gargleSnd, 1.0f);
    scheduleOnce(&BrushView::pukeSnd, 7.0f);
}

void BrushView::scrapeTongue(int s)
{
    // Step 11 scrapes the second dirt, step 14 the first.
    pf::Sprite* dirt = s == 11 ? tongueDirt[1] : tongueDirt[0];
    // The cleaner takes over the dirt as the piece on the tongue disappears. rinseCleaner() fades
    // it out again in the tap step that follows the next drag.
    tongueCleaner->runAction(pf::Sequence::create(pf::MoveTo::create(0.5, at({586, 384})), pf::MoveTo::create(0.5, at({586, 332})),
                                                  call([this, dirt] {
                                                      dirt->setVisible(false);
                                                      cleanerDirt->setOpacity(255);
                                                      tapState = 0;
                                                      frame.followUp();
                                                  })));
}

// s is used instead of step because followUp() comes first in the callback. After the second
// cleaning, in step 15, both mouth sprites go, which leaves the face of bigBoy as it was drawn.
void BrushView::cleanerUnderTap(int s)
{
    tongueCleaner->runAction(pf::Sequence::create(pf::MoveTo::create(0.5, at({736, 238})), call([this, s] {
                                                      frame.followUp();
                                                      if (s == 15) {
                                                          mouth->setVisible(false);
                                                          openMouth->setVisible(false);
                                                      }
                                                  })));
}

// The water is gone at 1 s, and the face gets wet at 1.5 s, when the glass is back. The drops have
// to be visible by then, as the next step wipes them.
void BrushView::washFace(int)
{
    glass->runAction(pf::Sequence::create(pf::MoveTo::create(0.5, at({683, 390})), pf::DelayTime::create(0.5),
                                          pf::MoveTo::create(0.5, at(kGlassAt)), call([this] {
                                              wetFace->setOpacity(255);
                                              for (pf::Sprite* d : drops)
                                                  d->setVisible(true);
                                              frame.followUp();
                                          })));
    glassWater->runAction(pf::Sequence::create(pf::DelayTime::create(0.5), pf::FadeOut::create(0.5)));
}

// --- step 4: foam over the teeth

void BrushView::rubTeeth(pf::Vec2 p)
{
    zoomBrush->setPosition(p);
    hitPoint->setPosition(p + pf::Vec2(280 * scaleX, 50 * scaleY));
    hitPoint->setScale(kHitScale * scaleX, kHitScale * scaleY);
    frame.rubSound("tooth_brush.mp3", kRubTeethReset);
    // One move can reach several spots, and each gains its own share. A spot at 255 is finished
    // and is skipped, so it is counted once.
    for (pf::Sprite* spot : foam) {
        if (spot->getOpacity() == 255 || !kit::StepListCore::meets(hitPoint, spot))
            continue;
        if (spot->getOpacity() < kFoamCount) {
            spot->setOpacity(static_cast<std::uint8_t>(spot->getOpacity() + kFoamStep));
            continue;
        }
        spot->setOpacity(255);
        ++foamCounter;
        if (foamCounter == kFoamNewBrush) {
            zoomBrush->setTexture("BV_ZoomBrush2.png");
            zoomPaste->setVisible(false);
        }
        if (foamCounter == kFoamSpots) {
            finishTeeth();
            // Leaves the loop at once, since finishTeeth() has started to fade the very spots it
            // walks over.
            return;
        }
    }
}

// Waits 1 s, then shrinks the view for 0.5 s and calls then, which may be null. The shrink is an
// action of its own, started after the wait, so that its tag marks the view as closed from that
// point and not during the wait. The function is captured by value because it outlives this call.
void BrushView::closeView(pf::Layer* view, std::function<void()> then)
{
    view->runAction(pf::Sequence::create(pf::DelayTime::create(kViewCloseDelay), call([this, view, then] {
        pf::Action* shrink = pf::Sequence::create(pf::EaseBackIn::create(pf::ScaleTo::create(kViewCloseSeconds, 0.0f)),
                                                  call([then] { if (then) then(); }));
        shrink->setTag(kClosingTag);
        view->runAction(shrink);
    })));
}

void BrushView::finishTeeth()
{
    frame.commit();
    hideHint();
    zoomDirt->setVisible(false);
    for (pf::Sprite* g : germs)
        g->setVisible(false);
    // Each spot is scaled to 0 after its fade, so nothing of the foam is left while the view is
    // still open.
    for (pf::Sprite* spot : foam)
        spot->runAction(pf::Sequence::create(pf::FadeOut::create(kFoamFade), call([spot] { spot->setScale(0.0f); })));
    particle->showParticle(background->getPosition(), false, 0.0f);
    frame.dragging = false;
    zoomBrush->runAction(pf::MoveTo::create(kZoomBrushBack, at(kZoomBrushHome)));
    // The follow-up comes as the close-up starts to shrink, so step 5's pointer is the sink's.
    closeView(teethView, nullptr);
    frame.lock(kViewCloseDelay);
    // Both sequences on teethView wait the same 1 s, so closeView() is called first: its tagged
    // shrink should be running when followUp() comes. The other way round, isTeethOpen() could
    // still be true and the sink's pointer would be missing.
    teethView->runAction(pf::Sequence::create(pf::DelayTime::create(kViewCloseDelay), call([this] { frame.followUp(); })));
}

// --- step 20: wiping the face

void BrushView::wipeFace(pf::Vec2 p)
{
    napkin->setPosition(p);
    hitPoint->setPosition(p);
    hitPoint->setScale(kHitScale * scaleX, kHitScale * scaleY);
    frame.rubSound("towel_rub.mp3", kWipeReset);
    // Unlike the foam, a drop needs one contact. Opacity 0 marks it as wiped, so it cannot be
    // counted twice.
    for (pf::Sprite* d : drops) {
        if (d->getOpacity() == 0 || !kit::StepListCore::meets(hitPoint, d))
            continue;
        d->setOpacity(0);
        ++dropCounter;
        // The wet look goes with the first drop wiped, not with the last; repeating this for the
        // others changes nothing.
        wetFace->setScale(0.0f);
        if (dropCounter == kDrops) {
            finishFace();
            return;
        }
    }
}

// The times overlap: the napkin is home at 0.5 s, the sink view starts to shrink at 1 s and is
// gone at 1.5 s. The lock covers the first second, while the view still counts as open.
void BrushView::finishFace()
{
    frame.commit();
    particle->showParticle(background->getPosition(), false, 0.0f);
    frame.dragging = false;
    frame.resetSnd();
    napkin->runAction(pf::Sequence::create(pf::MoveTo::create(0.5, at(kNapkinHome)), call([this] {
                                               napkin->setTexture("BV_Napkin2.png");
                                               // Written directly instead of through followUp(), as
                                               // there is no next step. It has to happen before the
                                               // view has closed, because touchRoom() uses it to
                                               // keep the sink shut.
                                               step = kSteps;
                                           })));
    // The arrow waits for the end of the shrink, when the room is in view again and the door is
    // the place left to go.
    closeView(sinkView, [this] { hint->ShowMultiArrowHint(1, at(kDoorArrow)); });
    frame.lock(kViewCloseDelay);
}
