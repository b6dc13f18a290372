/*
 * Runs a seven-step toilet scene, from opening the seat to carrying the boy to the wash basin,
 * where HandwashView takes over. The step number selects the row of kPointers that showHint draws
 * and the branch that tapStep, onTouchesMoved and onTouchesEnded take. Tap steps finish in tapStep
 * or push, paper steps finish during the move, and carrying the boy is judged when the finger
 * lifts. The boy exists twice, as standingBoy and as the pictures in seatedLayer, and the code
 * swaps the two whenever he sits down or is lifted.
 */
#include "baby/ToiletView.h"

#include <cstdint>
#include <iterator>

#include "baby/HandwashView.h"
#include "kit/ActivityKit.h"
#include "kit/Hint.h"
#include "kit/Particle.h"
#include "kit/setting_penal.h"
#include "platform/Actions.h"
#include "platform/Audio.h"
#include "platform/Director.h"
#include "platform/Sprite.h"

namespace {

using pf::Vec2;
using Core = kit::StepListCore;

constexpr Vec2 kParked{1.2345679e10f, 1.2345679e10f};
// Opacity given to a sprite once its action is done. At 250 of 255 it still looks solid.
constexpr std::uint8_t kDone = 250;

struct Place {
    const char* picture;
    Vec2 at;
    int z;
};

// Pictures that only dress the room.
constexpr Place kDecorations[] = {
    {"TV_Soap1.png", {1039, 667}, 0},
    {"TV_Liquid.png", {1221, 587}, 0},
    {"TV_TissueRoll.png", {485, 508}, 0},
    {"TV_Tissue1.png", {500, 486}, 0},
};
constexpr Place kNapkin[] = {
    {"TV_NapkinStand.png", {916, 598}, 0},
    {"TV_Napkin1.png", {911, 527}, 0},
};

constexpr Vec2 kSweatAt[ToiletView::kSweatDrops] = {{670, 636}, {707, 616}, {740, 642},
                                                    {747, 559}, {661, 558}, {770, 598}};

constexpr const char* kInstructions[] = {
    "open the toilet seat",  "place boy on toilet seat", "tap to push",
    "clean with toilet paper", "throw toilet paper in bin", "tap to flush",
    "place boy near wash basin",
};

// The nodes a pointer starts from or points at.
enum Target { Toilet, StandingBoy, PushSpot, Paper, Bin, Flush, SeatedBoy, FixedPoint };

// Offsets from a node are added to its position as they stand, whereas a FixedPoint is in design
// units and goes through design.at.
struct StepPointer {
    bool press;        // a tap on `from`; otherwise a slide from `from` to `to`
    Target from;
    Vec2 fromOffset;
    Target to;
    Vec2 toOffset;     // the point itself for FixedPoint
};
// Indexed by step, so the rows must keep the order of kInstructions and of the switches below. Row
// 4, for example, slides from the paper to the bin. Press rows ignore `to`. `from` must name a
// real node, because showHint uses it without a null test.
constexpr StepPointer kPointers[] = {
    {true, Toilet, {20, -40}, FixedPoint, {}},
    {false, StandingBoy, {20, -40}, Toilet, {20, -40}},
    {true, PushSpot, {10, -30}, FixedPoint, {}},
    {false, Paper, {20, -40}, PushSpot, {20, -40}},
    {false, Paper, {20, -40}, Bin, {20, -40}},
    {true, Flush, {5, -20}, FixedPoint, {}},
    {false, SeatedBoy, {20, -40}, FixedPoint, {1164, 238}},
};

constexpr float kStandingScale = 0.85f;
constexpr float kSweatScale = 0.6f;

// Sitting down.
constexpr Vec2 kSeatPoint{713, 448};
constexpr float kSitSeconds = 0.5f;
// Counted from the drop on the seat. The boy needs 0.5 s to sit down, so he has been seated for
// 1.5 s when the push spot appears.
constexpr float kPushSpotAfter = 2.0f;

// Pushing.
constexpr float kUrinateReset = 1.99f;
constexpr float kPushReshow = 0.2f;
constexpr int kPushReshowTag = 21;  // only the last push brings the pointer back

// Cleaning: the spot starts at the done mark and fades by 5 a contact move;
// the paper looks used from 199 on.
constexpr int kRubStep = 5;
// From 250 in steps of 5 the spot reaches 5 after 49 contact moves, and the 50th finishes it.
// Subtracting only from 6 upwards keeps the eight-bit opacity from wrapping below zero.
constexpr std::uint8_t kSpotFinishBelow = 6;
// The tenth contact leaves the spot at 200 and the eleventh at 195, so the paper changes its
// picture on the eleventh.
constexpr std::uint8_t kPaperUsedAt = 199;
constexpr float kPaperSoundReset = 0.44f;
constexpr float kAfterClean = 1.0f;

// Binning.
constexpr Vec2 kBinDropFrom{933, 425};
constexpr Vec2 kBinDropTo{928, 300};
constexpr float kBinDropSeconds = 1.0f;
// Equal to kBinDropSeconds, so the burst comes as the paper lands.
constexpr float kBinBurstDelay = 1.0f;

// Flushing.
constexpr float kFlushSoundAfter = 0.1f;
constexpr float kFlushSeconds = 5.0f;

// To the basin.
constexpr pf::Rect kBasin{1115, 108, 133, 229};
constexpr Vec2 kBasinPoint{1134, 319};
constexpr float kToBasinSeconds = 0.5f;
constexpr float kBeforeHandwash = 1.0f;
constexpr float kHandwashFade = 0.3f;
constexpr int kCarriedZ = 2;

} // namespace

pf::Scene* ToiletView::createScene() { return kit::createScene<ToiletView>(); }

ToiletView* ToiletView::create() { return kit::create<ToiletView>(); }

pf::Sprite* ToiletView::add(const char* picture, Vec2 at, int z, pf::Node* parent)
{
    return kit::placeSprite(parent, picture, at, z, design);
}

bool ToiletView::init()
{
    if (!pf::Layer::init())
        return false;
    design = kit::beginScreen(this, {.screenName = "ToiletView"});
    scaleX = design.scaleX;
    scaleY = design.scaleY;
    scale = design.scale;

    kit::addKitLayers(this, panel, particle, hint);

    background = add("ToiletView_Bg.png", {683, 384}, 0, this);
    hitPoint = add("DummyDot.png", kParked, -1, this);
    hitPoint->setVisible(false);
    toilet = add("TV_Toilet1.png", {706, 420}, 0, this);
    flushButton = add("TV_Flush.png", {563, 619}, 0, this);
    for (const Place& p : kDecorations)
        add(p.picture, p.at, p.z, this);
    // Lies exactly over the tissue in kDecorations with the same picture. It is shown when first
    // picked, so a sheet seems to come off while the roll keeps its own.
    paper = add("TV_Tissue1.png", {500, 486}, 1, this);
    paper->setVisible(false);
    binPaper = add("TV_Tissue2.png", {933, 295}, 1, this);
    binPaper->setVisible(false);
    // The bin is drawn in two halves at z 0 and z 2. Both papers have z 1, so they pass behind the
    // front half and before the back.
    bin = add("TV_Bin1.png", {934, 332}, 0, this);
    add("TV_Bin2.png", {934, 332}, 2, this);
    for (const Place& p : kNapkin)
        add(p.picture, p.at, p.z, this);
    standingBoy = add("WV_StandChar.png", {415, 313}, 0, this);
    standingBoy->setScale(kStandingScale * scaleX, kStandingScale * scaleY);
    add("WV_Mother.png", {231, 385}, 0, this);

    seatedLayer = pf::Layer::create();
    // With the layer at the origin and at scale 1, positions of its children can be used directly
    // beside those of sprites on the scene, as tapStep does when it puts standingBoy where
    // seatedBoy is.
    seatedLayer->setPosition(0, 0);
    // Scale 0 hides the whole seated group at once and leaves the visible flags of blink and
    // pushSpot to their own actions.
    seatedLayer->setScale(0.0f);
    addChild(seatedLayer, 0);
    seatedBoy = add("TV_Char.png", {707, 467}, 0, seatedLayer);
    add("TV_Mouth1.png", {703, 550}, 0, seatedLayer);
    blink = add("TV_EB.png", {703, 589}, 0, seatedLayer);
    blink->setVisible(false);
    // Hidden for 3 s, shown for 0.2 s, without end; it also runs while the seated layer is scaled
    // to nothing.
    blink->runAction(pf::RepeatForever::create(pf::Sequence::create(
        pf::DelayTime::create(3.0), pf::Show::create(), pf::DelayTime::create(0.2), pf::Hide::create())));
    pushSpot = add("BV_TummyHint2.png", {709, 431}, 0, seatedLayer);
    pushSpot->setVisible(false);

    for (int i = 0; i < kSweatDrops; ++i) {
        sweatDrops[i] = add("BV_Drop.png", kSweatAt[i], 0, this);
        sweatDrops[i]->setScale(kSweatScale * scaleX, kSweatScale * scaleY);
        sweatDrops[i]->setVisible(false);
    }

    // Comes after the sprites and kit layers because it takes their pointers, and before showHint,
    // which speaks and points through frame.
    frame.setup({.scene = this, .hint = hint, .speaker = hitPoint, .busy = background,
                 .step = &step, .showHint = [this] { showHint(); }});
    frame.setInstructions(kInstructions);

    kit::declareHitArea(this, seatedBoy->getBoundingBox(), "seat: drop the boy");
    // kBasin is still in design units, so design goes with it; the seat's box above comes from a
    // sprite that is already placed.
    kit::declareHitArea(this, kBasin, "wash basin: drop the boy", design);

    step = 0;
    showHint();
    kit::listenForTouches(this);
    return true;
}

// --- pointers

pf::Node* ToiletView::pointerNode(int which) const
{
    switch (which) {
    case Toilet: return toilet;
    case StandingBoy: return standingBoy;
    case PushSpot: return pushSpot;
    case Paper: return paper;
    case Bin: return bin;
    case Flush: return flushButton;
    case SeatedBoy: return seatedBoy;
    // FixedPoint ends here, and showHint reads the nullptr as a sign to use the offset as the
    // point itself.
    default: return nullptr;
    }
}

void ToiletView::showHint()
{
    frame.speakOnce();
    // kPointers has no row outside the steps, so this test must come before the lookup.
    if (step < 0 || step > kLastStep)
        return;
    const StepPointer& p = kPointers[step];
    const Vec2 from = pointerNode(p.from)->getPosition() + p.fromOffset;
    if (p.press) {
        frame.pressAt(from);
        return;
    }
    const pf::Node* to = pointerNode(p.to);
    frame.slide(from, to ? to->getPosition() + p.toOffset : design.at(p.toOffset.x, p.toOffset.y));
}

void ToiletView::hideHint() { frame.hideHint(); }

void ToiletView::resetSnd(float) { frame.resetSnd(); }

void ToiletView::onKeyReleased(int keyCode, pf::Event*) { frame.onBackKey(keyCode); }

// --- touches

void ToiletView::onTouchesBegan(const pf::Touches& touches, pf::Event*)
{
    if (kit::exitGuard())
        return;
    tapStep(kit::touchPoint(this, touches));
}

void ToiletView::tapStep(Vec2 point)
{
    switch (step) {
    case 0:
        if (!kit::isLiveHit(toilet, point) || !frame.takes(toilet, point))
            return;
        hideHint();
        toilet->setOpacity(kDone);
        toilet->setTexture("TV_Toilet2.png");
        pf::Audio::get().playEffect("open.mp3");
        frame.followUp();
        return;
    case 1:
        if (!kit::isLiveHit(standingBoy, point) || !frame.canPick(standingBoy, point))
            return;
        frame.pick(standingBoy);
        return;
    case 2:
        // The spot shows up only 2 s after the boy is dropped on the seat, and the counter test
        // refuses further pushes once the last one has been made.
        if (pushSpot->isVisible() && pushCounter < kPushes && kit::isLiveHit(pushSpot, point) &&
            frame.takes(pushSpot, point))
            push();
        return;
    case 3:
    case 4:
        // The paper must also be at rest: a pick on its way into the bin would drop it twice.
        if (!kit::isLiveHit(paper, point) || !frame.canPick(paper, point))
            return;
        frame.pick(paper);
        // Needed for the first pick, as the paper has been hidden since init.
        paper->setVisible(true);
        return;
    case 5:
        if (!kit::isLiveHit(flushButton, point) || !frame.takes(flushButton, point))
            return;
        hideHint();
        flushButton->setOpacity(kDone);
        setting_penal::TapSound();
        // The background only serves as a timer here: the sound starts after 0.1 s and the
        // sequence lasts 5.1 s in all before the step is over.
        frame.followUpAfter(background, pf::Sequence::create(
                                            pf::DelayTime::create(kFlushSoundAfter),
                                            pf::CallFunc::create([] { pf::Audio::get().playEffect("toilet_flush.mp3"); }),
                                            pf::DelayTime::create(kFlushSeconds)));
        return;
    case 6:
        if (!kit::isLiveHit(seatedBoy, point) || !frame.canPick(seatedBoy, point))
            return;
        hideHint();
        setting_penal::TapSound();
        // The child touches the seated boy but drags the standing one. The standing figure is put
        // at the seat before hold, so the swap happens on the spot and the drag starts from there.
        seatedLayer->setScale(0.0f);
        standingBoy->setPosition(seatedBoy->getPosition());
        standingBoy->setVisible(true);
        frame.hold(standingBoy);
        return;
    default:
        return;
    }
}

void ToiletView::push()
{
    hideHint();
    ++pushCounter;
    setting_penal::TapSound();
    frame.rubSound("urinate.mp3", kUrinateReset);
    // Each push cancels the pointer still waiting from the push before. With taps 0.1 s apart the
    // 0.2 s wait never runs out, and after the last push none is left to show a pointer for a
    // finished step.
    background->stopActionByTag(kPushReshowTag);
    if (pushCounter < kPushes) {
        pf::Action* reshow = pf::Sequence::create(pf::DelayTime::create(kPushReshow),
                                                  pf::CallFunc::create([this] { showHint(); }));
        reshow->setTag(kPushReshowTag);
        background->runAction(reshow);
        return;
    }
    // Sets the starting value for step 3. The spot stays hidden from here on, but rubSpot still
    // uses its place for contact and its opacity as the count of rubs.
    pushSpot->setOpacity(kDone);
    pushSpot->setVisible(false);
    for (pf::Sprite* drop : sweatDrops)
        drop->setVisible(false);
    frame.followUp();
}

void ToiletView::onTouchesMoved(const pf::Touches& touches, pf::Event*)
{
    if (kit::exitGuard() || !frame.dragging)
        return;
    const Vec2 point = kit::touchPoint(this, touches);
    switch (step) {
    case 1:
        standingBoy->setPosition(point);
        return;
    case 3:
        rubSpot(point);
        return;
    case 4:
        paper->setPosition(point);
        // The paper falls as soon as it touches the bin; the finger need not lift. dropPaperInBin
        // ends the drag, so this runs once.
        if (Core::meets(paper, bin))
            dropPaperInBin();
        return;
    case 6:
        standingBoy->setPosition(point);
        // Lifts the boy above the scene's other sprites, which have z 2 at most, while he is
        // carried across them.
        standingBoy->setLocalZOrder(kCarriedZ);
        return;
    default:
        return;
    }
}

void ToiletView::rubSpot(Vec2 point)
{
    paper->setPosition(point);
    frame.rubSound("change_toilet_paper.mp3", kPaperSoundReset);
    // The sound plays for any movement of the paper, but only contact with the spot counts as
    // cleaning.
    if (!Core::meets(paper, pushSpot) || pushSpot->getOpacity() == 0)
        return;
    if (pushSpot->getOpacity() >= kSpotFinishBelow) {
        pushSpot->setOpacity(static_cast<std::uint8_t>(pushSpot->getOpacity() - kRubStep));
        if (pushSpot->getOpacity() <= kPaperUsedAt)
            paper->setTexture("TV_Tissue2.png");
        return;
    }
    pushSpot->setOpacity(0);
    frame.resetSnd();
    pushSpot->setScale(0.0f);
    particle->showParticle(pushSpot->getPosition(), false, 0.0f);
    // Ending the drag leaves the paper where it is, and the pointer of step 4 then starts from
    // that place.
    frame.dragging = false;
    frame.followUpAfter(background, pf::DelayTime::create(kAfterClean));
}

void ToiletView::dropPaperInBin()
{
    frame.dragging = false;
    pf::Audio::get().playEffect("throw_tissue_in_dustbin.mp3");
    // The paper jumps to a point above the bin, wherever it touched it, then falls 125 units from
    // y 425 to 300 and gives way to binPaper, which lies at y 295.
    paper->setPosition(design.at(kBinDropFrom.x, kBinDropFrom.y));
    frame.followUpAfter(paper, pf::Sequence::create(
                                   pf::MoveTo::create(kBinDropSeconds, design.at(kBinDropTo.x, kBinDropTo.y)),
                                   pf::Hide::create(), pf::CallFunc::create([this] { binPaper->setVisible(true); })));
    particle->showParticle(bin->getPosition(), false, kBinBurstDelay);
}

void ToiletView::onTouchesEnded(const pf::Touches&, pf::Event*)
{
    if (kit::exitGuard() || !frame.dragging)
        return;
    switch (step) {
    case 1:
        // seatedBoy marks the seat here: its layer is still at scale 0, so the child sees only the
        // toilet.
        if (Core::meets(standingBoy, seatedBoy))
            sitDown();
        else
            frame.missedDrop(standingBoy);
        return;
    case 3:
    case 4:
        frame.missedDrop(paper);
        return;
    case 6:
        // The corner goes through design.at and the size is multiplied by the scale factors, which
        // brings the design rectangle into the same units as the sprite.
        if (Core::meets(standingBoy, pf::Rect{design.at(kBasin.minX(), kBasin.minY()),
                                              {kBasin.size.width * scaleX, kBasin.size.height * scaleY}}))
            carryToBasin();
        else
            standUpMissed();
        return;
    default:
        frame.dragging = false;
        return;
    }
}

void ToiletView::sitDown()
{
    frame.dragging = false;
    standingBoy->setOpacity(kDone);
    // The standing figure is hidden and the seated layer shown in one go after the move, so the
    // two are not seen together.
    standingBoy->runAction(pf::Sequence::create(pf::MoveTo::create(kSitSeconds, design.at(kSeatPoint.x, kSeatPoint.y)),
                                                pf::Hide::create(), pf::CallFunc::create([this] {
                                                    pf::Audio::get().playEffect("sit_on_toilet.mp3");
                                                    seatedLayer->setScale(1.0f);
                                                })));
    // pushSpot is a child of seatedLayer, so it can be seen only once that layer is back at scale
    // 1. The 2 s wait is longer than the 0.5 s move that leads to it.
    frame.followUpAfter(pushSpot, pf::Sequence::create(pf::DelayTime::create(kPushSpotAfter), pf::Show::create(),
                                                       pf::CallFunc::create([this] {
                                                           for (pf::Sprite* drop : sweatDrops)
                                                               drop->setVisible(true);
                                                       })));
}

void ToiletView::carryToBasin()
{
    frame.dragging = false;
    // The step is committed without a follow-up, since no further step exists and the scene itself
    // is replaced.
    frame.commit();
    seatedBoy->setOpacity(kDone);
    standingBoy->runAction(pf::Sequence::create(pf::MoveTo::create(kToBasinSeconds, design.at(kBasinPoint.x, kBasinPoint.y)),
                                                pf::CallFunc::create([this] {
                                                    pf::Audio::get().playEffect("put.mp3");
                                                    seatedLayer->setScale(0.0f);
                                                })));
    // The change of scene comes 1 s after the drop, half a second after the boy arrives at the
    // basin. The callback captures nothing, so it does not depend on this object.
    background->runAction(pf::Sequence::create(pf::DelayTime::create(kBeforeHandwash), pf::CallFunc::create([] {
                                                   pf::Director::get().replaceScene(HandwashView::createScene(),
                                                                                    kHandwashFade);
                                               })));
}

void ToiletView::standUpMissed()
{
    frame.lock(kit::kMissLock);
    frame.reshowLater(kit::kReshowDelay);
    // The seated picture comes back only when the standing boy has arrived. Without this swap
    // seatedLayer would stay at scale 0, and the boy on the seat could not be seen for another
    // try.
    frame.returnHome(standingBoy, kit::kHomeSeconds, [this] {
        seatedLayer->setScale(1.0f);
        standingBoy->setVisible(false);
    });
}
