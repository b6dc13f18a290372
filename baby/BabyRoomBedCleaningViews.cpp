// The close-ups of the bedroom tidy-up: the four toy views with their tool
// driver, the three fold views, the notebook view and the school-bag view.
#include "baby/BabyRoomBedCleaningActivity.h"

#include <cstdint>
#include <iterator>
#include <string>

#include "kit/AssetNames.h"
#include "kit/HandLoop.h"
#include "kit/HitAreas.h"
#include "kit/Particle.h"
#include "kit/Picks.h"
#include "kit/PopupView.h"
#include "kit/setting_penal.h"
#include "platform/Actions.h"
#include "platform/Sprite.h"

namespace {

using pf::Vec2;
using View = BabyRoomBedCleaningActivity;
using Core = kit::StepListCore;

// Opacity of a tool whose turn has not come or is over. toyBegan takes a tool at exactly 255, so
// 150 both dims it and keeps it from being picked.
constexpr std::uint8_t kUsed = 150;
// One step below 255: it looks the same on screen but fails an exact test for 255. Books stay at
// this value until the chain is opened, because bagBegan asks for 255 before it lets one be
// picked.
constexpr std::uint8_t kWaiting = 254;
// Opacity lost per touch move in contact, not per second. From 255, fifty contacts bring a spot
// down to 5 and the fifty-first finishes it. Subtracting after the check against kFadeDoneAt also
// keeps the unsigned value from wrapping below 0.
constexpr std::uint8_t kFadeStep = 5;
constexpr std::uint8_t kFadeDoneAt = 5;  // at or below: the next contact finishes the spot
constexpr int kToolZAboveDirt = 5;
constexpr int kViewZ = 30;
constexpr int kRocketViewZ = 25;
constexpr float kMove = 0.5f;
constexpr Vec2 kAway{2000, 2000};
constexpr const char* kRubSound = "2_wipe_cloth.mp3";
constexpr float kRubSoundReset = 0.63f;
constexpr float kArrowsAfterPick = 0.3f;

// --- toy views

struct ToyArt {
    const char* toy;
    Vec2 toyAt;
    const char* toolStem;  // tool k is toolStem + k + ".png"
    Vec2 toolAt[View::kToolCount];
    int z;
    // True puts the tools at z 5 against the dirt's 0. The rocket's tools stay at 0, level with
    // its dirt and drops.
    bool toolsAboveDirt;
};
constexpr ToyArt kToyArt[View::kToyViews] = {
    {"BSA_Popup_Rocket.png", {647, 403}, "BSA_Rocketpopup_Tool", {{1146, 588}, {1146, 413}, {1146, 218}}, kRocketViewZ, false},
    {"BSA_Popup_Duck.png", {647, 403}, "BSA_poup_Duck_Tool", {{1146, 588}, {1146, 413}, {1146, 218}}, kViewZ, true},
    {"BSA_Popup_Dragon.png", {647, 403}, "BSA_popup_Dragon_Tool_", {{1146, 588}, {1146, 413}, {1146, 218}}, kViewZ, true},
    {"BSA_Popup_Helicopter.png", {642, 381}, "BSA_Helicopter_Cleaning_Tool_", {{1142, 593}, {1146, 408}, {1149, 219}}, kViewZ, true},
};
constexpr Vec2 kDoneMarkAt[View::kToolCount] = {{1081, 666}, {1081, 470}, {1081, 290}};
constexpr float kRocketTool3Scale = 0.6f;

constexpr Vec2 kRocketDirt[] = {{470, 276}, {546, 456}, {657, 572}, {825, 290}};
// One sprite is made per point, and tools 2 and 3 both work on those same sprites. The array size
// is tied to kRocketDrops, and both counters must reach that number.
constexpr Vec2 kRocketDropAt[View::kRocketDrops] = {
    {649, 623}, {593, 584}, {663, 572}, {718, 577}, {570, 551}, {637, 538}, {698, 538}, {746, 540},
    {547, 509}, {605, 518}, {707, 500}, {756, 499}, {541, 462}, {724, 450}, {776, 458}, {507, 426},
    {561, 410}, {720, 403}, {781, 407}, {519, 376}, {579, 380}, {642, 359}, {711, 358}, {762, 352},
    {546, 344}, {487, 331}, {598, 325}, {666, 310}, {722, 317}, {792, 272}, {821, 349}, {460, 285},
    {460, 215}, {548, 303}, {610, 274}, {672, 263}, {729, 274}, {831, 220}, {861, 262}, {744, 374},
};
constexpr Vec2 kDuckWebs[] = {{745, 404}, {577, 388}};
constexpr Vec2 kDuckScratches[] = {{581, 552}, {798, 477}, {573, 318}};
constexpr Vec2 kDragonWebs[] = {{730, 571}, {561, 409}};
constexpr Vec2 kDragonScratches[] = {{684, 584}, {527, 239}, {751, 292}};
constexpr Vec2 kHeliBreaks[] = {{723, 272}, {524, 302}, {888, 535}};
constexpr Vec2 kHeliScratches[] = {{678, 375}, {711, 539}, {930, 367}, {313, 313}};

// How a tool is held and what it does to its dirt.
enum class Rub {
    Fade,   // -5 a contact move; done at the contact after it reached 5 or less
    Spray,  // a touched drop below 255 is set to 255 and counted
    Wipe,   // a touched drop loses 100 (and the stain 5); at 100 or less it is wiped and counted
};
enum class SpotArrow {
    ScaledOff,      // stopped, scaled 0 and hidden; the spot scaled 0 too
    Away,           // stopped, hidden, moved away
    AwayScaledOff,  // the same, scaled 0 as well
};
// One row per tool, read as kToolRules[kind][k - 1] because tools are numbered from 1. Both
// offsets are design units and pass through at() before they are added to the finger's position.
struct ToolRule {
    Vec2 onFinger;   // where the tool sits from the finger
    Vec2 hitOffset;  // where the hit point sits from the finger
    // Multiplied by scaleX and scaleY in toyMoved, so the hit point keeps its proportion to the
    // stretched room. A bigger value makes the tool reach further around its tip.
    float hitScale;
    const char* inUse;  // its picture while held (nullptr: keeps its own)
    bool arrowsOnPick;
    Rub rub;
    bool touchInSpot;  // contact is the spot's box holding the finger, not the hit point meeting it
    SpotArrow spotArrow;
    float spotBurst;  // burst at a finished spot after this delay; < 0: none
};
// Builds a row for a fading tool. With the defaults left out, the tool sits right on the finger
// and contact is judged by the hit point rather than by the finger.
constexpr ToolRule kFade(Vec2 hit, float scale, const char* inUse, bool arrows, SpotArrow mark, float spotBurst,
                         bool inSpot = false, Vec2 onFinger = {})
{
    return {onFinger, hit, scale, inUse, arrows, Rub::Fade, inSpot, mark, spotBurst};
}
// Rows follow ToyKind, columns follow the tool number. The duck's tool 1, for example, is drawn at
// (0, 35) from the finger, while its hit point lies at (130, 110) with scale 0.5, since the
// picture it takes on while held works at a distance from the finger.
constexpr ToolRule kToolRules[View::kToyViews][View::kToolCount] = {
    {kFade({}, 0.3f, nullptr, true, SpotArrow::ScaledOff, 0.0f),
     {{}, {140, 95}, 0.4f, "BSA_Rocketpopup_waterSpray_1.png", true, Rub::Spray, false, SpotArrow::Away, -1.0f},
     {{}, {}, 0.4f, nullptr, true, Rub::Wipe, false, SpotArrow::Away, -1.0f}},
    {kFade({130, 110}, 0.5f, "BSA_poup_Duck_use_Tool1.png", true, SpotArrow::ScaledOff, 0.0f, false, {0, 35}),
     kFade({}, 0.3f, nullptr, false, SpotArrow::Away, -1.0f),
     kFade({}, 0.3f, nullptr, true, SpotArrow::Away, 0.3f, true)},
    {kFade({70, 50}, 0.5f, "BSA_popup_Dragon_UseTool_1.png", true, SpotArrow::ScaledOff, 0.0f, false, {0, 35}),
     kFade({}, 0.3f, nullptr, false, SpotArrow::Away, -1.0f),
     kFade({}, 0.3f, nullptr, true, SpotArrow::Away, 0.3f, true)},
    {kFade({}, 0.3f, nullptr, true, SpotArrow::AwayScaledOff, 0.2f),
     kFade({}, 0.3f, nullptr, true, SpotArrow::AwayScaledOff, 0.2f),
     kFade({}, 0.3f, nullptr, false, SpotArrow::Away, -1.0f)},
};

// What follows a tool's finished work (the view's last tool closes it instead).
struct ToolEnd {
    bool hideArrows;
    bool stopSound;
    float markAfter;    // its tick shows this much later; < 0: none
    float toyBurst;     // burst at the toy's picture after this delay; < 0: none
    // Read for tools 1 and 2; the last tool closes the view instead, so the 0.0 in the third
    // column has no effect.
    float driverAfter;  // the next tool this much later
};
// Times count from the contact that finishes the work. Rocket tool 1: arrows and sound stop at
// once, the tool is home at 0.5 s, its tick shows at 1.0 s and tool 2 is presented at 1.2 s. A
// driver time shorter than the tick time would present the next tool before the tick.
constexpr ToolEnd kToolEnds[View::kToyViews][View::kToolCount] = {
    {{true, true, 1.0f, -1.0f, 1.2f}, {false, false, 0.6f, 0.3f, 1.2f}, {true, true, 1.0f, 1.1f, 0.0f}},
    {{true, true, 1.0f, -1.0f, 1.2f}, {false, false, 1.0f, 0.3f, 1.1f}, {true, false, 1.0f, -1.0f, 0.0f}},
    {{true, true, 1.0f, -1.0f, 1.2f}, {false, false, 1.0f, 0.3f, 1.1f}, {true, false, 1.0f, -1.0f, 0.0f}},
    {{false, false, 1.1f, -1.0f, 1.2f}, {false, false, 1.1f, -1.0f, 1.2f}, {false, false, -1.0f, 0.5f, 0.0f}},
};

struct ToyLines {
    const char* first;
    const char* second;
    const char* third;
};
constexpr ToyLines kToyLines[View::kToyViews] = {
    {"Clean the Dirt", "Wash Rocket", "Clean Dirt and Waterdrops"},
    {"Clean the Web", "Clean the Dirt", "Clean the Stains"},
    {"Clan the Web", "Clean the Dirt", "Clean the Stains"},
    {"Clean the Stains", "Clean the Scratches", "Clean the Dirt"},
};

// Leaves the tick, shown at 1.0 s, on screen for half a second before closing is due. The duck and
// dragon reach the same 1.5 s by another way: 1.0 s to the tick plus kScratchCloseAfterMark, then
// a close with no delay.
constexpr float kRocketCloseAfter = 1.5f;
constexpr float kScratchCloseAfterMark = 0.5f;
constexpr float kHeliCloseDelay = 0.3f;
// Counted from the close call, which itself asks for a 0.3 s delay and 0.5 s of closing. The
// arrows are thus due 0.2 s after those 0.8 s; keep it above that sum when changing either time.
constexpr float kArrowsAfterHeli = 1.0f;

// --- fold views

struct FoldArt {
    const char* frameStem;
    // Number of fold pictures and also of markers used. The blue dress has 5, so the sixth entry
    // of its marker array is left at its default and buildFoldViews does not read it.
    int frames;
    Vec2 markers[6];
    const char* line;
    const char* foldedCloth;
    // Number, from 1, of the arrow that foldBegan switches off once this dress is folded.
    int clothArrow;
};
constexpr FoldArt kFoldArt[View::kFoldViews] = {
    {"BSA_GreenDress_Fold_", 6, {{771, 420}, {593, 424}, {738, 247}, {630, 253}, {685, 374}, {685, 390}}, "Fold the cloth",
     "BSA_BoyCloth_2_2.png", 3},
    {"BSA_BlueDress_Fold_", 5, {{683, 190}, {767, 548}, {621, 550}, {686, 319}, {693, 392}}, "Fold The Cloth",
     "BSA_GirlCloth_3_1.png", 1},
    {"BSA_PinkDress_Fold_", 6, {{770, 563}, {520, 529}, {481, 282}, {890, 292}, {677, 184}, {665, 184}}, "Fold the Cloth",
     "BSA_GirlCloth_4_3.png", 2},
};
constexpr float kMarkerPulse = 1.1f;
constexpr float kMarkerPulseTime = 0.5f;
constexpr float kFoldBurst = 0.3f;
constexpr float kFoldCloseDelay = 0.5f;
constexpr float kArrowsAfterFold = 0.3f;
constexpr float kArrowsAfterLastFold = 0.5f;

// --- notebook and school bag

constexpr Vec2 kStainAt[View::kStains] = {{551, 469}, {434, 318}, {809, 502}, {721, 329}};
constexpr Vec2 kEraserHome{1154, 407};
constexpr Vec2 kEraserHitOffset{-20, 50};
constexpr float kStainBurst = 0.2f;
constexpr float kArrowsAfterEraser = 0.5f;
constexpr float kPaperClose = 0.4f;
constexpr float kArrowsAfterNotebook = 0.4f;
constexpr float kEraserHomeWait = 0.1f;

constexpr Vec2 kBookHome[View::kBooks] = {{753, 420}, {814, 218}, {893, 570}, {909, 367}};
constexpr Vec2 kBookInBag[View::kBooks] = {{489, 494}, {510, 460}, {494, 474}, {493, 476}};
constexpr float kBooksLiveAfter = 0.3f;
constexpr float kArrowsAfterBook = 0.2f;
constexpr float kBagBurst = 0.5f;
constexpr float kBagCloseDelay = 0.8f;
constexpr float kEndingAfterBag = 0.4f;

} // namespace

// --- building

void BabyRoomBedCleaningActivity::buildToyViews()
{
    // The four tables are read together by [kind][tool - 1]. A tool with no points and a count of
    // 0 has just an overlay to clean, and rubSpots treats it separately.
    const Vec2* const spotPoints[kToyViews][kToolCount] = {
        {kRocketDirt, kRocketDropAt, kRocketDropAt},
        {kDuckWebs, nullptr, kDuckScratches},
        {kDragonWebs, nullptr, kDragonScratches},
        {kHeliBreaks, kHeliScratches, nullptr},
    };
    // The rocket's third count is 0 although it has points, because that tool borrows the sprites
    // made for tool 2 instead of making its own.
    const std::size_t spotCounts[kToyViews][kToolCount] = {
        {std::size(kRocketDirt), std::size(kRocketDropAt), 0},
        {std::size(kDuckWebs), 0, std::size(kDuckScratches)},
        {std::size(kDragonWebs), 0, std::size(kDragonScratches)},
        {std::size(kHeliBreaks), std::size(kHeliScratches), 0},
    };
    // With a count above 0, a missing stem means each spot uses the plain water-drop picture;
    // otherwise spot i takes the stem plus i + 1.
    const char* const spotStems[kToyViews][kToolCount] = {
        {"BSA_Rcket_Dirt_", nullptr, nullptr},
        {"BSA_poup_Duck_web_", nullptr, "BSA_poup_Duck_Scratch_"},
        {"BSA_popup_Dragon_Web_", nullptr, "BSA_popup_Dragon_Scratch_"},
        {"BSA_Helicopter_break_", "BSA_Helicopter_Scratch_", nullptr},
    };
    // An overlay without spots is the tool's whole job. The rocket's stain is the exception: it
    // fades along while drops are wiped, and has no say in when the tool is done.
    const char* const overlays[kToyViews][kToolCount] = {
        {nullptr, nullptr, "BSA_Rocket_Stain.png"},
        {nullptr, "BSA_popup_Duck_Dust.png", nullptr},
        {nullptr, "BSA_popup_Dragon_Dust.png", nullptr},
        {nullptr, nullptr, "BSA_Helicopter_Dust.png"},
    };
    for (int k = 0; k < kToyViews; ++k) {
        ToyView& v = toyViews[static_cast<std::size_t>(k)];
        const ToyArt& art = kToyArt[k];
        v.kind = static_cast<ToyKind>(k);
        v.layer = pf::Layer::create();
        // All views are built at start and kept at scale 0, which means shut. Opening and closing
        // change the scale, so sprites and counters keep their state in between.
        v.layer->setScale(0.0f);
        addChild(v.layer, art.z);
        add(v.layer, "BSA_Popup_BlackBg.png", {683, 384}, 0, false);
        add(v.layer, "BSA_Toyclean_popup.png", {736, 398}, 0, false);
        v.toy = add(v.layer, art.toy, art.toyAt, 0, false);
        const int toolZ = art.toolsAboveDirt ? kToolZAboveDirt : 0;
        for (int t = 0; t < kToolCount; ++t) {
            pf::Sprite* tool = add(v.layer, kit::numbered(art.toolStem, static_cast<std::size_t>(t + 1)).c_str(), art.toolAt[t], toolZ, false);
            tool->setOpacity(t == 0 ? 255 : kUsed);
            v.tools[static_cast<std::size_t>(t)] = tool;
        }
        if (v.kind == Rocket)
            v.tool(3)->setScale(kRocketTool3Scale * scale);
        for (int t = 0; t < kToolCount; ++t) {
            v.doneMarks[static_cast<std::size_t>(t)] = add(v.layer, "BSA_Popup_ToolDone.png", kDoneMarkAt[t], 0, false);
            v.doneMarks[static_cast<std::size_t>(t)]->setVisible(false);
        }
        // The dirt, tool by tool; the rocket's tools 2 and 3 share its 40 drops.
        for (int t = 0; t < kToolCount; ++t) {
            std::vector<pf::Sprite*>& spots = v.spots[static_cast<std::size_t>(t)];
            if (v.kind == Rocket && t == 2) {
                // Copies the pointers, not the sprites, so what the spray does to a drop is what
                // the wiping tool later finds. It relies on the loop having filled tool 2's list
                // first.
                spots = v.spots[1];
            } else {
                for (std::size_t i = 0; i < spotCounts[k][t]; ++i) {
                    const std::string picture = spotStems[k][t] ? kit::numbered(spotStems[k][t], i + 1)
                                                                : std::string("BSA_Rocket_WaterDrop.png");
                    pf::Sprite* spot = add(v.layer, picture.c_str(), spotPoints[k][t][i], 0, false);
                    // Opacity 0 means "not yet sprayed" to tool 2 and "already wiped" to tool 3.
                    // The two readings do not clash because tool 3 is presented after tool 2 has
                    // set all 40 drops to 255.
                    if (!spotStems[k][t])
                        spot->setOpacity(0);  // the drops come with the spray
                    spots.push_back(spot);
                }
            }
            if (overlays[k][t])
                v.overlays[static_cast<std::size_t>(t)] = add(v.layer, overlays[k][t], art.toyAt, 0, false);
        }
        if (v.kind == Rocket) {
            // A child of tool 2, so it follows the tool through the drag and needs no moving of
            // its own. toyBegan places it in the tool's own coordinates and shows it.
            v.spray = pf::Sprite::create("BSA_RocketSpray.png");
            v.spray->setVisible(false);
            v.tool(2)->addChild(v.spray);
        }
    }
}

// Makes one marker per fold picture. Just the first starts visible at 255; the others wait hidden
// at 254 until foldBegan brings them up in order.
void BabyRoomBedCleaningActivity::buildFoldViews()
{
    for (int k = 0; k < kFoldViews; ++k) {
        FoldView& v = foldViews[static_cast<std::size_t>(k)];
        const FoldArt& art = kFoldArt[k];
        v.kind = static_cast<DressKind>(k);
        v.layer = pf::Layer::create();
        v.layer->setScale(0.0f);
        addChild(v.layer, kViewZ);
        add(v.layer, "BSA_ClothPopup.png", {683, 384}, 0, false);
        v.dress = add(v.layer, kit::numbered(art.frameStem, 1).c_str(), {683, 384}, 0, false);
        for (int m = 0; m < art.frames; ++m) {
            pf::Sprite* marker = add(v.layer, "BSA_ClothFold_Hint.png", art.markers[m], 0, false);
            marker->setColor({255, 0, 0});
            marker->setOpacity(kWaiting);
            marker->setVisible(false);
            // The pulse starts here and keeps running while the marker is hidden, so revealing a
            // marker takes no more than visibility and opacity.
            marker->runAction(pf::RepeatForever::create(pf::Sequence::create(
                pf::ScaleTo::create(kMarkerPulseTime, kMarkerPulse * scale), pf::ScaleTo::create(kMarkerPulseTime, 1.0f))));
            v.markers.push_back(marker);
        }
        v.markers.front()->setOpacity(255);
        v.markers.front()->setVisible(true);
    }
}

void BabyRoomBedCleaningActivity::buildNotebookView()
{
    notebookView = pf::Layer::create();
    notebookView->setScale(0.0f);
    addChild(notebookView, kViewZ);
    add(notebookView, "BSA_NoteBook_Clean_Popup.png", {683, 384}, 0, false);
    openNotebook = add(notebookView, "BSA_Notebook_Open.png", {630, 396}, 0, false);
    // Held at 254 while there are stains; notebookMoved raises it to 255 when the fourth is gone,
    // and that is the signal that the notebook may be tapped shut.
    openNotebook->setOpacity(kWaiting);
    for (int i = 0; i < kStains; ++i)
        stains[i] = add(notebookView, "BSA_Notebook_Stains.png", kStainAt[i], 0, false);
    eraser = add(notebookView, "BSA_Notebook_Popup_Eraser.png", kEraserHome, 0, false);
}

void BabyRoomBedCleaningActivity::buildBagView()
{
    bagView = pf::Layer::create();
    bagView->setScale(0.0f);
    addChild(bagView, kViewZ);
    add(bagView, "BSA_NoteBookPopup_Bg.png", {683, 384}, 0, false);
    bag = add(bagView, "BSA_Popup_SchoolBag.png", {487, 385}, 0, false);
    bagDropPoint = add(bagView, "dot.png", {490, 513}, 0, false);
    bagDropPoint->setVisible(false);
    kit::declareHitArea(bagDropPoint, "into the bag");
    for (int i = 0; i < kBooks; ++i) {
        books[i] = add(bagView, kit::numbered("BSA_School_Popup_Book", static_cast<std::size_t>(i + 1)).c_str(), kBookHome[i], 0, false);
        books[i]->setOpacity(kWaiting);
    }
    chain = add(bagView, "BSA_Popup_SchoolBag_Chain.png", {348, 411}, 0, false);
    bagFront = add(bagView, "BSA_Popup_SchoolBag_1.png", {487, 385}, 0, false);
    bagFront->setVisible(false);
    // Added to the room rather than to the bag view, so the view's scaling does not touch it and
    // it has to be hidden by hand: bagBegan shows it with a picked book, bagEnded hides it when
    // the book goes in.
    bagArrow = add(this, "arrow1.png", {485, 502}, 0, false);
    bagArrow->setVisible(false);
    kit::bobInPlace(bagArrow);
}

// Compares for exact equality with the room's scale, so a view still growing or shrinking does not
// count as open. Callers must expect nullptr.
BabyRoomBedCleaningActivity::ToyView* BabyRoomBedCleaningActivity::openToyView()
{
    for (ToyView& v : toyViews)
        if (v.layer->getScale() == scale)
            return &v;
    return nullptr;
}

BabyRoomBedCleaningActivity::FoldView* BabyRoomBedCleaningActivity::foldViewOf(const pf::Layer* layer)
{
    for (FoldView& v : foldViews)
        if (v.layer == layer)
            return &v;
    return nullptr;
}

// --- toy views

void BabyRoomBedCleaningActivity::startToyView(ToyView& v)
{
    // Step 1 is presented here and not by toolDriver, which acts on steps 2 and 3 alone. Tool 1
    // has had opacity 255 since it was built, so it needs no enabling.
    v.subStep = 1;
    ShowHand(v.toy->getPosition(), v.tool(1)->getPosition());
    say(kToyLines[v.kind].first);
}

// Presents the tool that toolWorkDone stored in subStep: the hand shows the way from the tool to
// the toy, and opacity 255 makes the tool pickable. Steps 0 and 1 are ignored, so a call before
// any tool is finished changes nothing.
void BabyRoomBedCleaningActivity::toolDriver(ToyView& v)
{
    if (v.subStep != 2 && v.subStep != 3)
        return;
    const int k = v.subStep;
    // The rocket's tool 3 has to count the same 40 drops afresh. Tool 2 is set back to 150 so that
    // toyBegan finds tool 3 as the one at 255.
    if (k == 3 && (v.kind == Rocket || v.kind == Helicopter)) {
        v.counters[2] = 0;
        v.tool(2)->setOpacity(kUsed);
    }
    ShowHand(v.toy->getPosition(), v.tool(k)->getPosition());
    v.tool(k)->setOpacity(255);
    say(k == 2 ? kToyLines[v.kind].second : kToyLines[v.kind].third);
}

// Puts arrow i + 1 over spot i of the picked tool. rubSpots uses the same numbering to take away
// the arrow of a finished spot, so the two must stay in step. Tools that clean just an overlay
// have no spots and get no arrows.
void BabyRoomBedCleaningActivity::toyViewArrows(ToyView& v)
{
    if (v.pickedTool < 1 || !kToolRules[v.kind][v.pickedTool - 1].arrowsOnPick)
        return;
    const std::vector<pf::Sprite*>& spots = v.spots[static_cast<std::size_t>(v.pickedTool - 1)];
    // The rocket's drops get no arrows; the dirt of every other tool does.
    if (v.kind == Rocket && v.pickedTool != 1)
        return;
    for (std::size_t i = 0; i < spots.size() && static_cast<int>(i) < kArrows; ++i) {
        pf::Sprite* a = arrow(static_cast<int>(i) + 1);
        arrowOver(static_cast<int>(i) + 1, spots[i]->getPosition());
        if (v.kind != Rocket)
            a->setScale(scale);
        // After a tool is put down halfway and picked up again, arrows are laid over the whole
        // list; those over finished spots are taken off again here.
        if (spots[i]->getOpacity() == 0) {
            a->stopAllActions();
            a->setVisible(false);
        }
    }
}

// Starts a drag if the finger is on the tool whose turn it is. firstHit counts from 1 and gives 0
// for no hit. Opacity alone is not enough: a tool put back unfinished keeps 255 on its way home,
// hence the isIdle test beside it.
void BabyRoomBedCleaningActivity::toyBegan(ToyView& v, Vec2 point)
{
    const int k = kit::firstHit(v.tools, point, [](const pf::Sprite* t) { return t->getOpacity() == 255 && Core::isIdle(t); });
    if (k == 0)
        return;
    v.pickedTool = k;
    setting_penal::TapSound();
    v.dragging = true;
    kit::hideHandLoop(hand);
    hideAllArrows();
    const ToolRule& rule = kToolRules[v.kind][k - 1];
    if (rule.inUse)
        v.tool(k)->setTexture(rule.inUse);
    if (v.spray && k == 2) {
        // Size is read after the texture swap above, so the offset is taken from the picture the
        // tool has while held. 120 and 110 are measured from the tool's middle.
        const pf::Size size = v.tool(2)->getContentSize();
        v.spray->setPosition(120 + size.width / 2, 110 + size.height / 2);
        v.spray->setVisible(true);
    }
    if (rule.arrowsOnPick)
        scheduleOnce(&View::ShowArrow, kArrowsAfterPick);
}

// Moves the tool and the shared hit point first and rubs afterwards, because rubSpots tests
// contact against the hit point's new place. Once toolWorkDone has cleared dragging, further moves
// of the same finger do nothing.
void BabyRoomBedCleaningActivity::toyMoved(ToyView& v, Vec2 point)
{
    if (!v.dragging || v.pickedTool < 1)
        return;
    const ToolRule& rule = kToolRules[v.kind][v.pickedTool - 1];
    v.tool(v.pickedTool)->setPosition(point + at(rule.onFinger));
    hitPoint->setPosition(point + at(rule.hitOffset));
    hitPoint->setScale(rule.hitScale * scaleX, rule.hitScale * scaleY);
    rubSpots(v, point);
}

// Applies one touch move to the picked tool's dirt. Each unfinished spot in contact is worked on,
// so overlapping spots fade together. Progress lives in the sprites' opacity and in the counter,
// which is why it survives letting go of the tool.
void BabyRoomBedCleaningActivity::rubSpots(ToyView& v, Vec2 point)
{
    const int k = v.pickedTool;
    const ToolRule& rule = kToolRules[v.kind][k - 1];
    std::vector<pf::Sprite*>& spots = v.spots[static_cast<std::size_t>(k - 1)];
    pf::Sprite* overlay = v.overlays[static_cast<std::size_t>(k - 1)];
    int& counter = v.counters[static_cast<std::size_t>(k - 1)];
    const auto touches = [&](const pf::Sprite* s) { return rule.touchInSpot ? Core::holds(s, point) : Core::meets(hitPoint, s); };

    // A fading tool sounds on every move while it is held, touching dirt or not. Spray and wipe
    // sound just when they change a drop.
    if (rule.rub == Rub::Fade)
        frame.rubSound(kRubSound, kRubSoundReset);
    if (rule.rub == Rub::Fade && spots.empty()) {
        // A dust overlay fades as a whole.
        if (overlay && overlay->getOpacity() != 0 && touches(overlay)) {
            if (overlay->getOpacity() > kFadeDoneAt)
                overlay->setOpacity(static_cast<std::uint8_t>(overlay->getOpacity() - kFadeStep));
            else
                overlay->setOpacity(0);
        }
        if (overlay && overlay->getOpacity() == 0)
            toolWorkDone(v);
        // Leaves before the counter test at the end: with no spots that test would read 0 >= 0 and
        // finish the tool on its first move.
        return;
    }
    for (std::size_t i = 0; i < spots.size(); ++i) {
        pf::Sprite* spot = spots[i];
        // The spray sets a drop from any opacity below 255 (they all start at 0); every
        // other tool skips a spot that is gone.
        if (rule.rub == Rub::Spray ? spot->getOpacity() == 255 : spot->getOpacity() == 0)
            continue;
        if (!touches(spot))
            continue;
        switch (rule.rub) {
        case Rub::Spray:
            frame.rubSound(kRubSound, kRubSoundReset);
            spot->setOpacity(255);
            ++counter;
            break;
        case Rub::Wipe:
            frame.rubSound(kRubSound, kRubSoundReset);
            // The stain loses 5 for each contact with a drop. Forty drops at three contacts each
            // give 120, while a stain starting at 255 is gone after 51, so it disappears well
            // before the last drop.
            if (overlay)
                overlay->setOpacity(overlay->getOpacity() > kFadeDoneAt ? static_cast<std::uint8_t>(overlay->getOpacity() - kFadeStep) : 0);
            // A sprayed drop goes 255, 155, 55 and then 0, so the third contact wipes and counts
            // it. The test for more than 100 keeps the subtraction from going below 0.
            if (spot->getOpacity() > 100) {
                spot->setOpacity(static_cast<std::uint8_t>(spot->getOpacity() - 100));
            } else {
                spot->setOpacity(0);
                ++counter;
            }
            break;
        case Rub::Fade: {
            if (spot->getOpacity() > kFadeDoneAt) {
                spot->setOpacity(static_cast<std::uint8_t>(spot->getOpacity() - kFadeStep));
                break;
            }
            pf::Sprite* a = static_cast<int>(i) < kArrows ? arrow(static_cast<int>(i) + 1) : nullptr;
            if (a) {
                a->stopAllActions();
                a->setVisible(false);
                if (rule.spotArrow != SpotArrow::ScaledOff)
                    a->setPosition(kAway);
                if (rule.spotArrow != SpotArrow::Away)
                    a->setScale(0.0f);
            }
            spot->setOpacity(0);
            if (rule.spotArrow == SpotArrow::ScaledOff)
                spot->setScale(0.0f);
            if (rule.spotBurst >= 0.0f)
                burst(spot->getPosition(), rule.spotBurst);
            // Counted once per spot: its opacity is now 0, and the check at the top of the loop
            // skips it from here on.
            ++counter;
            break;
        }
        }
    }
    // Tested after the loop, so several spots finished by one move are all counted and the tool
    // still ends a single time.
    if (counter >= static_cast<int>(spots.size()))
        toolWorkDone(v);
}

// Ends the picked tool's work, then either books the next tool or closes the view. Tools 1 and 2
// go through subStep and the delayed ShowNextTool; the third takes a path of its own for each toy.
void BabyRoomBedCleaningActivity::toolWorkDone(ToyView& v)
{
    const int k = v.pickedTool;
    const ToolEnd& end = kToolEnds[v.kind][k - 1];
    pf::Sprite* tool = v.tool(k);
    // Ends the drag while the finger may still be down. toyEnded then returns early and does not
    // start a second glide home on top of the one below.
    v.dragging = false;
    if (end.hideArrows)
        hideAllArrows();
    if (end.stopSound)
        frame.resetSnd();
    if (kToolRules[v.kind][k - 1].inUse)
        tool->setTexture(kit::numbered(kToyArt[v.kind].toolStem, static_cast<std::size_t>(k)));
    if (v.spray && k == 2)
        v.spray->setVisible(false);
    pf::Action* home = pf::Spawn::create(pf::FadeTo::create(kMove, kUsed), pf::MoveTo::create(kMove, at(kToyArt[v.kind].toolAt[k - 1])));
    if (end.toyBurst >= 0.0f)
        burst(v.toy->getPosition(), end.toyBurst);
    pf::Sprite* mark = v.doneMarks[static_cast<std::size_t>(k - 1)];
    if (k < kToolCount) {
        tool->runAction(home);
        mark->runAction(pf::Sequence::create(pf::DelayTime::create(end.markAfter), pf::Show::create()));
        // Stored at once but acted on when ShowNextTool fires. Until then no tool is at rest with
        // opacity 255, so the child cannot start the next one early.
        v.subStep = k + 1;
        scheduleOnce(&View::ShowNextTool, end.driverAfter);
        return;
    }
    // The last tool closes the view; the room goes on once it is shut.
    switch (v.kind) {
    case Rocket:
        tool->runAction(home);
        mark->runAction(pf::Sequence::create(pf::DelayTime::create(end.markAfter), pf::Show::create()));
        toys[3]->setTexture("BSA_Toy_4_clean.png");
        closeToyView(v, kRocketCloseAfter);
        return;
    case Duck:
    case Dragon:
        tool->runAction(home);
        // One sequence on the tick: wait 1.0 s, show, wait 0.5 s, close. Capturing v by reference
        // holds because it is an element of the activity's own toyViews array.
        mark->runAction(pf::Sequence::create(pf::DelayTime::create(end.markAfter), pf::Show::create(),
                                             pf::DelayTime::create(kScratchCloseAfterMark),
                                             pf::CallFunc::create([this, &v] { closeToyView(v, 0.0f); })));
        return;
    case Helicopter:
    default:
        // The helicopter shows no tick for its last tool and does not use closeToyView. After the
        // 0.5 s glide home the view is told to close, the stage moves to 6 and the room's arrows
        // are booked directly.
        tool->runAction(pf::Sequence::create(home, pf::CallFunc::create([this, &v] {
            kit::PopupView::close(v.layer, {.seconds = kMove, .delay = kHeliCloseDelay, .scale = scale});
            stage = 6;
            scheduleOnce(&View::ShowArrow, kArrowsAfterHeli);
        })));
        return;
    }
}

void BabyRoomBedCleaningActivity::closeToyView(ToyView& v, float after)
{
    kit::PopupView::close(v.layer, {.seconds = kMove, .delay = after, .scale = scale}, [this] { ShowNextTool(); });
}

// The tool was let go before its work was done. It glides home with opacity still 255, so it can
// be picked again, and the spots keep what has been rubbed off so far.
void BabyRoomBedCleaningActivity::toyEnded(ToyView& v)
{
    if (!v.dragging || v.pickedTool < 1)
        return;
    const int k = v.pickedTool;
    v.dragging = false;
    v.tool(k)->runAction(pf::MoveTo::create(kMove, at(kToyArt[v.kind].toolAt[k - 1])));
    if (v.kind != Rocket || k == 1)
        hideAllArrows();
    if (kToolRules[v.kind][k - 1].inUse)
        v.tool(k)->setTexture(kit::numbered(kToyArt[v.kind].toolStem, static_cast<std::size_t>(k)));
    if (v.spray && k == 2)
        v.spray->setVisible(false);
}

// --- fold views

void BabyRoomBedCleaningActivity::startFoldView(FoldView& v) { say(kFoldArt[v.kind].line); }

// counter is both the picture shown and the number of the live marker. For the blue dress, four
// taps lead from picture 1 to picture 5; the fifth tap finds counter equal to frames and finishes
// the dress. On the green dress the last two markers lie 16 units apart, so handling both in one
// touch would skip a fold.
void BabyRoomBedCleaningActivity::foldBegan(FoldView& v, Vec2 point)
{
    // One marker a touch: the next one may lie under the same finger.
    const int m = kit::firstLiveHit(v.markers, point);
    if (m == 0)
        return;
    const FoldArt& art = kFoldArt[v.kind];
    pf::Sprite* marker = v.markers[static_cast<std::size_t>(m - 1)];
    setting_penal::TapSound();
    marker->setVisible(false);
    marker->setOpacity(0);
    if (v.counter < art.frames) {
        ++v.counter;
        pf::Sprite* next = v.markers[static_cast<std::size_t>(v.counter - 1)];
        next->setVisible(true);
        next->setOpacity(255);
        v.dress->setTexture(kit::numbered(art.frameStem, static_cast<std::size_t>(v.counter)));
        return;
    }
    burst(v.dress->getPosition(), kFoldBurst);
    // Picks the room's cloth that matches the dress. The arrays count from 0, so girlClothes[2] is
    // the cloth whose picture is numbered 3.
    pf::Sprite* cloth = v.kind == Green ? boyClothes[1] : v.kind == Blue ? girlClothes[2] : girlClothes[3];
    // A folded cloth rests at 250 until the last dress is done; then the loops below bring all
    // seven clothes to 255 together with stage 7.
    cloth->setOpacity(250);
    cloth->setTexture(art.foldedCloth);
    pf::Sprite* a = arrow(art.clothArrow);
    a->stopAllActions();
    a->setScale(0.0f);
    a->setVisible(false);
    kit::PopupView::close(v.layer, {.seconds = kMove, .delay = kFoldCloseDelay, .scale = scale});
    const bool allFolded = foldViews[Green].counter == kFoldArt[Green].frames &&
                           foldViews[Pink].counter == kFoldArt[Pink].frames &&
                           foldViews[Blue].counter == kFoldArt[Blue].frames;
    if (!allFolded) {
        scheduleOnce(&View::ShowArrow, kArrowsAfterFold);
        return;
    }
    hideAllArrows();
    stage = 7;
    for (pf::Sprite* c : girlClothes)
        c->setOpacity(255);
    for (pf::Sprite* c : boyClothes)
        c->setOpacity(255);
    scheduleOnce(&View::ShowArrow, kArrowsAfterLastFold);
}

// --- notebook view

void BabyRoomBedCleaningActivity::startNotebookView()
{
    ShowHand(openNotebook->getPosition(), eraser->getPosition());
    say("Erase the Lines from notebook");
}

// The eraser is tested first and returns, so a touch where it overlaps the notebook picks it up
// instead of closing the page.
void BabyRoomBedCleaningActivity::notebookBegan(Vec2 point)
{
    if (kit::isLiveHit(eraser, point) && Core::isIdle(eraser)) {
        kit::hideHandLoop(hand);
        setting_penal::TapSound();
        scheduleOnce(&View::ShowArrow, kArrowsAfterEraser);
        eraserDragging = true;
        return;
    }
    if (!kit::isLiveHit(openNotebook, point))
        return;
    hideAllArrows();
    setting_penal::TapSound();
    openNotebook->setTexture("BSA_Notebook_Close.png");
    // The stage moves to 9 in the closing callback, so the room does not go on to the school bag
    // while the notebook is still on screen.
    kit::PopupView::close(notebookView, {.seconds = kMove, .delay = kPaperClose, .scale = scale}, [this] {
        stage = 9;
        scheduleOnce(&View::ShowArrow, kArrowsAfterNotebook);
    });
}

void BabyRoomBedCleaningActivity::notebookMoved(Vec2 point)
{
    if (!eraserDragging)
        return;
    eraser->setPosition(point);
    // The hit point is shared with the toy and bag views, each of which gives it another scale, so
    // it is set anew before the contact test.
    hitPoint->setScale(0.3f);
    hitPoint->setPosition(point + at(kEraserHitOffset));
    for (int i = 0; i < kStains; ++i) {
        pf::Sprite* stain = stains[i];
        if (stain->getOpacity() == 0 || !Core::meets(hitPoint, stain))
            continue;
        // Same arithmetic as a fading toy spot: 5 per contact, and the contact that finds 5 or
        // less finishes the stain, which is then skipped as gone.
        if (stain->getOpacity() > kFadeDoneAt) {
            stain->setOpacity(static_cast<std::uint8_t>(stain->getOpacity() - kFadeStep));
            continue;
        }
        arrow(i + 1)->stopAllActions();
        arrow(i + 1)->setScale(0.0f);
        burst(stain->getPosition(), kStainBurst);
        ++erasedStains;
        stain->setOpacity(0);
    }
    if (erasedStains < kStains)
        return;
    // Cleared so that notebookEnded leaves the eraser alone; it fades to 150 while gliding home
    // and stays out of use.
    eraserDragging = false;
    eraser->runAction(pf::Spawn::create(pf::FadeTo::create(kMove, kUsed), pf::MoveTo::create(kMove, at(kEraserHome))));
    openNotebook->setOpacity(255);
    arrowOver(1, openNotebook->getPosition());
    // Arrow 1 was scaled to 0 when the first stain was finished, so it needs its size back before
    // it can point at the notebook.
    arrow(1)->setScale(scale);
}

void BabyRoomBedCleaningActivity::notebookEnded()
{
    if (!eraserDragging)
        return;
    eraserDragging = false;
    eraser->runAction(pf::Sequence::create(pf::DelayTime::create(kEraserHomeWait), pf::MoveTo::create(kMove, at(kEraserHome))));
    for (int i = 1; i <= kStains; ++i)
        arrow(i)->setVisible(false);
}

// --- school-bag view

void BabyRoomBedCleaningActivity::startBagView()
{
    // The chain has to be tapped before anything else, since the books are not yet pickable.
    arrowOver(1, chain->getPosition());
}

// Handles two kinds of touch: opening the chain, which hides it for good and readies the books,
// and picking up a book. The chain is tested first and returns, so one touch cannot do both.
void BabyRoomBedCleaningActivity::bagBegan(Vec2 point)
{
    if (kit::isLiveHit(chain, point)) {
        chain->setVisible(false);
        chain->setOpacity(kWaiting);
        setting_penal::TapSound();
        hideAllArrows();
        bag->setTexture("BSA_Popup_SchoolBag_2.png");
        bagFront->setVisible(true);
        // Books turn pickable 0.3 s after the chain is tapped, at the same moment as the hand
        // shows the way from the first book to the bag.
        runAction(pf::Sequence::create(pf::DelayTime::create(kBooksLiveAfter), pf::CallFunc::create([this] {
                                           ShowHand(bagDropPoint->getPosition(), books[0]->getPosition());
                                           for (pf::Sprite* b : books)
                                               b->setOpacity(255);
                                       })));
        return;
    }
    // Where books overlap, the later one.
    const int i = kit::lastHit(books, point, [](const pf::Sprite* b) { return b->getOpacity() == 255 && Core::isIdle(b); });
    if (i == 0)
        return;
    kit::hideHandLoop(hand);
    setting_penal::TapSound();
    scheduleOnce(&View::ShowArrow, kArrowsAfterBook);
    bagArrow->setVisible(true);
    pickedBook = i;
    bookDragging = true;
}

void BabyRoomBedCleaningActivity::bagMoved(Vec2 point)
{
    if (!bookDragging || pickedBook < 1)
        return;
    books[pickedBook - 1]->setPosition(point);
    hitPoint->setPosition(point);
    hitPoint->setScale(0.3f);
}

// Drops the book. It goes in if the hit point, which bagMoved keeps under the finger, meets the
// invisible point in the bag; otherwise it glides home at 255 and can be tried again.
void BabyRoomBedCleaningActivity::bagEnded()
{
    if (!bookDragging || pickedBook < 1)
        return;
    const int i = pickedBook;
    pf::Sprite* book = books[i - 1];
    bookDragging = false;
    if (!Core::meets(hitPoint, bagDropPoint) || book->getOpacity() != 255) {
        hideAllArrows();
        book->runAction(pf::Spawn::create(pf::FadeTo::create(kMove, 255), pf::MoveTo::create(kMove, at(kBookHome[i - 1]))));
        return;
    }
    ++packedBooks;
    bagArrow->setVisible(false);
    arrow(i)->stopAllActions();
    arrow(i)->setVisible(false);
    // Ending at 250 rather than 255 marks the book as packed: bagBegan no longer accepts it, so it
    // cannot be taken out or counted twice.
    book->runAction(pf::Spawn::create(pf::FadeTo::create(kMove, 250), pf::MoveTo::create(kMove, at(kBookInBag[i - 1]))));
    if (packedBooks < kBooks)
        return;
    burst(bagArrow->getPosition(), kBagBurst);
    // After the fourth book: 0.8 s of delay, 0.5 s of closing and 0.4 s more before ending() runs,
    // about 1.7 s in all, which leaves time for the burst due at 0.5 s.
    kit::PopupView::close(bagView, {.seconds = kMove, .delay = kBagCloseDelay, .scale = scale}, [this] {
        bagView->runAction(pf::Sequence::create(pf::DelayTime::create(kEndingAfterBag), pf::CallFunc::create([this] { ending(); })));
    });
}
