/*
 * Runs a room-tidying activity as a chain of numbered stages: toys go on the shelf, some toys are
 * then handled in pop-up views, clothes are folded and put in a cupboard, and the notebooks and
 * school bag follow. A touch goes to the pop-up view that is not closed, and to the room when
 * there is none; the room's answer depends on the stage number. Sprite opacity doubles as state,
 * so values such as 255, 254, 253, 250 and 150 decide what may be picked and which slot is free.
 * Timers carry the game from one stage to the next and bring up the pointing arrows. The screen
 * factors must be known before the first sprite is built, because placing and scaling read them.
 */
#include "baby/BabyRoomBedCleaningActivity.h"

#include <string>

#include "game/GameApp.h"
#include "kit/ActivityKit.h"
#include "kit/HandLoop.h"
#include "kit/Hint.h"
#include "kit/HitAreas.h"
#include "kit/Particle.h"
#include "kit/Picks.h"
#include "kit/PopupView.h"
#include "kit/TextToSpeechController.h"
#include "kit/setting_penal.h"
#include "platform/Actions.h"
#include "platform/Audio.h"
#include "platform/Sprite.h"

namespace {

using pf::Vec2;
using View = BabyRoomBedCleaningActivity;
using Core = kit::StepListCore;

// Left of the screen, so the point meets no slot or door before the first drag moves it.
constexpr Vec2 kHitPointParked{-500, 71};
constexpr float kDragHitScale = 0.3f;
constexpr int kArrowZ = 35;
constexpr int kHitPointZ = 100;
constexpr int kDraggedToyZ = 3;
constexpr int kClothZ = 4;
constexpr int kDoorShutZ = 6;
constexpr float kArrowTurn = -90.0f;

// --- toys: toys 4, 5, 7 and 8 stand on their own slots already
constexpr Vec2 kToyHome[View::kToys] = {{140, 160}, {332, 170}, {593, 384}, {351, 497},
                                        {207, 396}, {1321, 189}, {205, 293}, {333, 303}};
// Same order as kToyHome. Toy 1, for example, starts at (140, 160) and belongs at (222, 594),
// while toy 4 has (351, 497) in both tables.
constexpr Vec2 kGhostSlot[View::kToys] = {{222, 594}, {350, 603}, {211, 494}, {351, 497},
                                          {207, 396}, {339, 399}, {205, 292}, {333, 303}};
// Also the mark of a free slot: placeToy accepts a toy while its slot has exactly this value and
// sets the slot to 0 once filled. A change of the look here changes that test too.
constexpr std::uint8_t kGhostOpacity = 150;
// Looks solid but fails the test for 255 in liveAndIdle, so a toy that has reached its slot cannot
// be dragged off again.
constexpr std::uint8_t kPlaced = 250;
constexpr float kToyToSlot = 0.5f;
constexpr float kHomeTime = 0.5f;

// The toy of each cleaning stage, and the line that brings it on.
struct ToyStage {
    // Counted from 1, so its sprite is toys[toy - 1].
    int toy;
    const char* line;  // said by the driver when the stage before it ends
};
// Entry 0 belongs to stage 2. While a stage runs, its entry is stage - 2; the driver, which holds
// the number of the stage that just ended, uses old - 1. When stage 1 ends, old - 1 = 0 gives toy
// 4, and stage 2 then finds the same entry.
constexpr ToyStage kToyStages[] = {{4, "Clean Rocket"}, {5, "Tap on the Toy"}, {7, "Tap on the Toy"}, {8, "Tap on the Toy"}};

// --- clothes
constexpr Vec2 kGirlHome[View::kGirlClothes] = {{520, 179}, {830, 285}, {769, 460}, {621, 469}, {713, 239}};
constexpr Vec2 kBoyHome[View::kBoyClothes] = {{920, 482}, {615, 302}};
// Places inside the cupboard, in the order of kGirlHome; the five nearly coincide, so the folded
// clothes lie as one pile.
constexpr Vec2 kRedPlace[View::kGirlClothes] = {{1015, 386}, {1015, 393}, {1015, 409}, {1015, 408}, {1015, 411}};
constexpr Vec2 kBluePlace[View::kBoyClothes] = {{1116, 294}, {1111, 301}};
constexpr const char* kGirlFolded[View::kGirlClothes] = {
    "BSA_GirlCloth_1_2.png", "BSA_GirlCloth_2_2.png", "BSA_GirlCloth_3_2.png", "BSA_GirlCloth_4_3.png",
    "BSA_GirlCloth_5_2.png"};
constexpr const char* kBoyFolded[View::kBoyClothes] = {"BSA_BoyCloth_1_2.png", "BSA_BoyCloth_2_3.png"};
constexpr std::uint8_t kWaiting = 254;  // shown, not yet live
// Below 255, so a cloth in the cupboard fails liveAndIdle; different from 254, so it is not taken
// for one still waiting either.
constexpr std::uint8_t kPutAway = 253;
constexpr Vec2 kRedDropAt{1024, 410};
constexpr Vec2 kBlueDropAt{1110, 316};
constexpr Vec2 kBlueDoorShut{1118, 317};
constexpr float kDropPointScale = 0.3f;
constexpr float kBurstAfterDrop = 0.3f;

// --- notebooks
constexpr Vec2 kNotebookAt[View::kNotebooks] = {{976, 122}, {908, 335}, {1012, 288}, {930, 227}, {1120, 175}};

// --- timings
constexpr float kArrowsAfterStart = 0.5f;
constexpr float kFirstLineAfter = 0.6f;
constexpr float kDriverAfterShelf = 0.5f;
constexpr float kArrowsAfterDriver = 0.3f;
constexpr float kArrowsAfterStage = 0.5f;
constexpr float kViewGrow = 0.5f;
constexpr float kToyViewDelay = 0.2f;
constexpr float kFoldViewDelay = 0.6f;
constexpr float kPaperViewPause = 0.4f;

void playOnce(const char* file) { pf::Audio::get().playEffect(file, false); }

// The filter for what a drag may pick up. The opacity tells whether the piece is in play now, and
// the idle test keeps a finger from catching one that is still gliding.
bool liveAndIdle(const pf::Sprite* s) { return s->getOpacity() == 255 && Core::isIdle(s); }

} // namespace

pf::Scene* BabyRoomBedCleaningActivity::createScene() { return kit::createScene<BabyRoomBedCleaningActivity>(); }

BabyRoomBedCleaningActivity* BabyRoomBedCleaningActivity::create() { return kit::create<BabyRoomBedCleaningActivity>(); }

pf::Sprite* BabyRoomBedCleaningActivity::add(pf::Node* parent, const char* picture, Vec2 point, int z, bool byFactors)
{
    // With byFactors false, the uniform scale replaces the one given at placing, so the picture
    // keeps its proportions on a screen of another shape. The position stays as placed.
    pf::Sprite* sprite = kit::placeSprite(parent, picture, point, z, design);
    if (!byFactors)
        sprite->setScale(scale);
    return sprite;
}

void BabyRoomBedCleaningActivity::say(const char* line) const
{
    TextToSpeechController::text_To_Speech(line, strVocalLang);
}

void BabyRoomBedCleaningActivity::burst(Vec2 point, float delay) const { particle->showParticle(point, false, delay); }

bool BabyRoomBedCleaningActivity::init()
{
    if (!pf::Layer::init())
        return false;
    // Must come before the build steps: add() reads design and scale for the sprites it makes.
    design = kit::beginScreen(this, {.screenName = "BabyBedRoomCleaningActivity"});
    scaleX = design.scaleX;
    scaleY = design.scaleY;
    scale = design.scale;
    kit::addKitLayers(this, panel, particle, hint, {.panel = 100, .particle = 100, .hint = 90});
    kit::StepListSetup sound;
    sound.scene = this;  // owns the rub sound's reset
    frame.setup(sound);

    buildRoom();
    buildToyViews();
    buildClothes();
    buildFoldViews();

    // ShowArrow reads the stage and looks at the notebook and bag views without a null test. Its
    // timer fires in a later frame, so the views built further down exist by then; they must stay
    // within this method.
    stage = 1;
    background->runAction(pf::Sequence::create(pf::DelayTime::create(kFirstLineAfter),
                                               pf::CallFunc::create([this] { say("Arrange the Toys"); })));
    scheduleOnce(&View::ShowArrow, kArrowsAfterStart);

    schoolBag = add(this, "BSA_SchoolBag.png", {1000, 590}, 0, false);
    for (int i = 0; i < kNotebooks; ++i) {
        notebooks[i] = add(this, kit::numbered("BSA_NoteBook_", static_cast<std::size_t>(i + 1)).c_str(), kNotebookAt[i], 0, false);
        // Stage 8 answers to the first notebook alone; the others lie there as scenery at 250.
        notebooks[i]->setOpacity(i == 0 ? 255 : kPlaced);
    }
    buildNotebookView();
    buildBagView();

    kit::listenForTouches(this);
    return true;
}

void BabyRoomBedCleaningActivity::buildRoom()
{
    background = add(this, "BSA_Background.png", {683, 384}, 0);
    // Stands in for the finger in the drop tests. It follows the drag unseen, so a drop is judged
    // by where the finger was and not by how large the dragged picture is.
    hitPoint = add(this, "dot.png", kHitPointParked, kHitPointZ);
    hitPoint->setVisible(false);
    add(this, "BSA_CloseDoor.png", {1293, 454}, 0);
    add(this, "BSA_Bed.png", {685, 290}, 0);
    add(this, "BSA_Clock_1.png", {685, 659}, 0);
    for (pf::Sprite*& a : arrows) {
        a = add(this, "HandHint.png", {0, 0}, kArrowZ);
        a->setRotation(kArrowTurn);
        a->setVisible(false);
    }
    hand = add(this, "HandHint.png", {0, 0}, kArrowZ);
    hand->setVisible(false);
    toyShelf = add(this, "BSA_Toyshelf.png", {280, 464}, 0, false);
    for (int i = 0; i < kToys; ++i) {
        const std::string picture = "BSA_Toy_" + std::to_string(i + 1) + ".png";
        toys[i] = add(this, picture.c_str(), kToyHome[i], 0, false);
        // The toy's own picture, faint, shows where it goes. It appears while the toy is dragged
        // and hides again after a miss.
        ghostSlots[i] = add(this, picture.c_str(), kGhostSlot[i], 0, false);
        ghostSlots[i]->setVisible(false);
        ghostSlots[i]->setOpacity(kGhostOpacity);
    }
}

void BabyRoomBedCleaningActivity::buildClothes()
{
    for (int i = 0; i < kGirlClothes; ++i) {
        girlClothes[i] = add(this, ("BSA_GirlCloth_" + std::to_string(i + 1) + "_1.png").c_str(), kGirlHome[i], kClothZ, false);
        // At 254 a cloth cannot be dragged, but stage 6 looks for this very value to find the ones
        // that can be tapped.
        girlClothes[i]->setOpacity(kWaiting);
    }
    const char* boyShown[kBoyClothes] = {"BSA_BoyCloth_1_2.png", "BSA_BoyCloth_2_1.png"};
    for (int i = 0; i < kBoyClothes; ++i) {
        boyClothes[i] = add(this, ("BSA_BoyCloth_" + std::to_string(i + 1) + "_1.png").c_str(), kBoyHome[i], kClothZ, false);
        // Boy's cloth 1 already shows its folded picture, the same as kBoyFolded[0], so putting it
        // away does not change its look; cloth 2 starts unfolded.
        boyClothes[i]->setTexture(boyShown[i]);
        boyClothes[i]->setOpacity(kWaiting);
    }
    add(this, "BSA_Cloth_Cupboard.png", {1094, 347}, 0, false);
    redDoor = add(this, "BSA_Cloth_Cupboard_RedDoor_Close.png", {1019, 408}, 0, false);
    redDoor->setVisible(false);
    blueDoor = add(this, "BSA_Cloth_Cupboard_BlueDoor_Open.png", {1166, 317}, 0, false);
    blueDoor->setTexture("BSA_Cloth_Cupboard_BlueDoor_Close.png");
    redDropPoint = add(this, "dot.png", kRedDropAt, 0, false);
    blueDropPoint = add(this, "dot.png", kBlueDropAt, 0, false);
    // Small unseen targets at the two doors. putCloth compares the hit point with these and not
    // with the door pictures.
    for (pf::Sprite* p : {redDropPoint, blueDropPoint}) {
        p->setScale(kDropPointScale);
        p->setVisible(false);
    }
    kit::declareHitArea(redDropPoint, "red door");
    kit::declareHitArea(blueDropPoint, "blue door");
    redDoorArrow = add(this, "arrow1.png", {1020, 502}, 0, false);
    blueDoorArrow = add(this, "arrow1.png", {1124, 410}, 0, false);
    for (pf::Sprite* a : {redDoorArrow, blueDoorArrow}) {
        a->setVisible(false);
        // The bob starts while the arrow is still hidden, so a later setVisible is enough to show
        // it moving.
        kit::bobInPlace(a);
    }
}

// --- pointers

void BabyRoomBedCleaningActivity::hideAllArrows()
{
    // The scale is restored as well, because putCloth shrinks an arrow to 0 when its cloth is put
    // away. Arrow 1, used for girl's cloth 1, is needed again over the notebook and would
    // otherwise stay at nothing.
    for (pf::Sprite* a : arrows) {
        a->setScale(scale);
        a->setVisible(false);
        a->stopAllActions();
    }
}

void BabyRoomBedCleaningActivity::arrowOver(int i, Vec2 target) { kit::bobArrowOver(arrow(i), target); }

void BabyRoomBedCleaningActivity::ShowHand(Vec2 to, Vec2 from) { kit::showHandLoop(hand, to, from, design); }

void BabyRoomBedCleaningActivity::ShowArrow(float)
{
    // An open view comes before the stage: the stage number does not change when a view opens, so
    // the room's arrows would otherwise be placed.
    if (ToyView* v = openToyView()) {
        toyViewArrows(*v);
        return;
    }
    // A view at exactly the screen's uniform scale is fully grown. While it is still growing the
    // test fails and the stage below decides.
    if (notebookView->getScale() == scale) {
        for (int i = 1; i <= kStains; ++i) {
            arrowOver(i, stains[i - 1]->getPosition());
            arrow(i)->setScale(scale);
            // Opacity 0 means the stain is gone. The arrow was set going just above, so it has to
            // be stopped and hidden again.
            if (stains[i - 1]->getOpacity() == 0) {
                arrow(i)->stopAllActions();
                arrow(i)->setVisible(false);
            }
        }
        return;
    }
    if (bagView->getScale() == scale) {
        for (int i = 1; i <= kBooks; ++i) {
            arrowOver(i, books[i - 1]->getPosition());
            arrow(i)->setScale(scale);
            // A book below full opacity is no longer to be picked, so its arrow is stopped, hidden
            // and moved far off the screen.
            if (books[i - 1]->getOpacity() != 255) {
                arrow(i)->stopAllActions();
                arrow(i)->setVisible(false);
                arrow(i)->setPosition(2000, 2000);
            }
        }
        return;
    }
    switch (stage) {
    case 1:
        for (int i = 1; i <= kToys; ++i)
            arrowOver(i, toys[i - 1]->getPosition());
        for (int i : {4, 5, 7, 8})
            arrow(i)->setVisible(false);  // they stand on their slots; the bob runs on unseen
        return;
    case 2:
    case 3:
    case 4:
    // In stage 3, for example, entry 1 names toy 5, whose sprite is toys[4].
    case 5: arrowOver(1, toys[kToyStages[stage - 2].toy - 1]->getPosition()); return;
    case 6:
        // From stage 6 to 8 the spoken line comes with the arrows, so calling ShowArrow again
        // repeats it. The lines for stages 1 to 5 are said in init and stageDriver instead.
        say("Tap on Any Cloth");
        // These are the three clothes that open a fold view in stage 6; roomBegan hides arrows 1
        // to 3 to match.
        arrowOver(1, girlClothes[2]->getPosition());
        arrowOver(2, girlClothes[3]->getPosition());
        arrowOver(3, boyClothes[1]->getPosition());
        return;
    case 7:
        say("Arrange the cloth in the cupboard");
        for (int i = 1; i <= kGirlClothes; ++i)
            arrowOver(i, girlClothes[i - 1]->getPosition());
        // Arrows 1 to 5 belong to the girl's clothes, so boy's cloth b has arrow 5 + b.
        arrowOver(6, boyClothes[0]->getPosition());
        arrowOver(7, boyClothes[1]->getPosition());
        return;
    case 8:
        say("Tap on The Notebook");
        arrowOver(1, notebooks[0]->getPosition());
        return;
    case 9: arrowOver(1, schoolBag->getPosition()); return;
    default: return;
    }
}

void BabyRoomBedCleaningActivity::ShowNextTool(float)
{
    // One timer serves both drivers. What moves on is decided when it fires, by whether a toy view
    // is open at that moment.
    if (ToyView* v = openToyView()) {
        toolDriver(*v);
        return;
    }
    stageDriver();
}

void BabyRoomBedCleaningActivity::stageDriver()
{
    // Keeps the number of the stage that ended and moves on at once. With old at 1 to 4 the next
    // toy is announced and made live; from 5 on just the number grows, and the caller has to see
    // to lines and arrows.
    const int old = stage++;
    if (old >= 1 && old <= 4) {
        const ToyStage& next = kToyStages[old - 1];
        say(next.line);
        // Full opacity puts the toy in play; the arrow follows 0.3 s later.
        toys[next.toy - 1]->setOpacity(255);
        scheduleOnce(&View::ShowArrow, kArrowsAfterDriver);
    }
}

void BabyRoomBedCleaningActivity::resetSnd(float) { frame.resetSnd(); }

void BabyRoomBedCleaningActivity::onKeyReleased(int, pf::Event*) {}

// --- touch routing

pf::Layer* BabyRoomBedCleaningActivity::activeView() const
{
    // Asked on every touch move, so it builds no list.
    for (const ToyView& v : toyViews)
        if (!kit::PopupView::isClosed(v.layer))
            return v.layer;
    for (const FoldView& v : foldViews)
        if (!kit::PopupView::isClosed(v.layer))
            return v.layer;
    for (pf::Layer* view : {notebookView, bagView})
        if (!kit::PopupView::isClosed(view))
            return view;
    // Null means that the room itself gets the touch. A view counts as active from the moment it
    // leaves the closed state until it is closed again, growing and shrinking included.
    return nullptr;
}

bool BabyRoomBedCleaningActivity::isOpen(const pf::Layer* view) const { return kit::PopupView::isOpen(view, scale); }

// Returns whether the view did open. Callers play the tap sound and hide the arrows after a true
// result, so a refused tap leaves the room unchanged.
bool BabyRoomBedCleaningActivity::openView(pf::Layer* view, float delay, float pause, std::function<void()> start)
{
    return kit::PopupView::open(view, {.seconds = kViewGrow, .delay = delay, .scale = scale},
                                [view, pause, start = std::move(start)] {
                                    // The view stays busy through the pause: nothing in it answers before it starts.
                                    view->runAction(pf::Sequence::create(pf::DelayTime::create(pause), pf::CallFunc::create(start)));
                                });
}

void BabyRoomBedCleaningActivity::onTouchesBegan(const pf::Touches& touches, pf::Event*)
{
    if (kit::exitGuard())
        return;
    const Vec2 point = kit::touchPoint(this, touches);
    // A view on its way open or shut takes the touch and does nothing with it.
    if (pf::Layer* view = activeView()) {
        if (!isOpen(view))
            return;
        for (ToyView& v : toyViews)
            if (v.layer == view)
                return toyBegan(v, point);
        if (FoldView* f = foldViewOf(view))
            return foldBegan(*f, point);
        if (view == notebookView)
            return notebookBegan(point);
        // activeView returns a toy view, a fold view, the notebook view or the bag view, so after
        // the tests above it is the bag. A new kind of view needs its own test before this line.
        return bagBegan(point);
    }
    roomBegan(point);
}

void BabyRoomBedCleaningActivity::onTouchesMoved(const pf::Touches& touches, pf::Event*)
{
    const Vec2 point = kit::touchPoint(this, touches);
    if (pf::Layer* view = activeView()) {
        for (ToyView& v : toyViews)
            if (v.layer == view)
                return toyMoved(v, point);
        if (view == notebookView)
            return notebookMoved(point);
        if (view == bagView)
            return bagMoved(point);
        // Fold views take no drags: a move over one is dropped here and does not reach the room
        // behind.
        return;
    }
    roomMoved(point);
}

void BabyRoomBedCleaningActivity::onTouchesEnded(const pf::Touches&, pf::Event*)
{
    // The release point is not read. For the room, the drop is judged by the hit point as the last
    // move left it.
    if (pf::Layer* view = activeView()) {
        for (ToyView& v : toyViews)
            if (v.layer == view)
                return toyEnded(v);
        if (view == notebookView)
            return notebookEnded();
        if (view == bagView)
            return bagEnded();
        return;
    }
    roomEnded();
}

// --- the room's stages

void BabyRoomBedCleaningActivity::roomBegan(Vec2 point)
{
    switch (stage) {
    case 1: {
        // One touch picks one toy, the later where two overlap, and not one on its way home or to the shelf.
        const int i = kit::lastHit(toys, point, liveAndIdle);
        // Hits are counted from 1, and 0 means that nothing was hit.
        if (i == 0)
            return;
        setting_penal::TapSound();
        arrow(i)->setVisible(false);
        pickedToy = i;
        dragging = true;
        ghostSlots[i - 1]->setVisible(true);
        return;
    }
    case 2:
    case 3:
    case 4:
    case 5: {
        const int toy = kToyStages[stage - 2].toy;
        if (!kit::isLiveHit(toys[toy - 1], point))
            return;
        ToyView& v = toyViews[stage - 2];
        // The lambda runs after this method has returned and refers to the element of toyViews
        // itself, so those elements must stay where they are while the view opens.
        if (!openView(v.layer, kToyViewDelay, 0.0f, [this, &v] { startToyView(v); }))
            return;
        setting_penal::TapSound();
        hideAllArrows();
        return;
    }
    case 6: {
        // Boy's cloth 2, then girl's clothes 3 and 4: the green, blue and pink dresses.
        pf::Sprite* const folds[kFoldViews] = {boyClothes[1], girlClothes[2], girlClothes[3]};
        // The search is for opacity 254, not 255. The order of folds must match foldViews, since
        // the result picks the view: tapping girl's cloth 3 gives 2 and opens foldViews[1].
        const int i = kit::firstHitAt(folds, point, kWaiting);
        if (i == 0)
            return;
        FoldView& v = foldViews[i - 1];
        if (!openView(v.layer, kFoldViewDelay, 0.0f, [this, &v] { startFoldView(v); }))
            return;
        for (int a = 1; a <= 3; ++a)
            arrow(a)->setVisible(false);
        setting_penal::TapSound();
        return;
    }
    case 7: {
        // The girl's clothes are tested first, then the boy's: a boy's cloth over a girl's is the one taken.
        const int b = kit::lastHit(boyClothes, point, liveAndIdle);
        // Girl's clothes are searched when no boy's cloth was hit, so one touch never picks two
        // pieces.
        if (const int g = b == 0 ? kit::lastHit(girlClothes, point, liveAndIdle) : 0) {
            redDoorArrow->setVisible(true);
            cupboardChoice = 1;
            setting_penal::TapSound();
            arrow(g)->setVisible(false);
            pickedGirlCloth = g;
            dragging = true;
            return;
        }
        if (b != 0) {
            blueDoorArrow->setVisible(true);
            cupboardChoice = 2;
            setting_penal::TapSound();
            arrow(5 + b)->setVisible(false);
            pickedBoyCloth = b;
            dragging = true;
        }
        return;
    }
    case 8:
        // The hit is tested first and the view opens as part of the condition; a touch elsewhere
        // opens nothing.
        if (kit::isLiveHit(notebooks[0], point) &&
            openView(notebookView, kToyViewDelay, kPaperViewPause, [this] { startNotebookView(); })) {
            setting_penal::TapSound();
            hideAllArrows();
        }
        return;
    case 9:
        if (kit::isLiveHit(schoolBag, point) &&
            openView(bagView, kToyViewDelay, kPaperViewPause, [this] { startBagView(); })) {
            setting_penal::TapSound();
            hideAllArrows();
        }
        return;
    default: return;
    }
}

void BabyRoomBedCleaningActivity::roomMoved(Vec2 point)
{
    if (!dragging)
        return;
    pf::Sprite* item = nullptr;
    // The picked numbers keep their values after a drop, so the stage and cupboardChoice must tell
    // which of them is current.
    if (stage == 1 && pickedToy > 0) {
        item = toys[pickedToy - 1];
        // Above the shelf and the resting toys at 0, below the clothes at 4.
        item->setLocalZOrder(kDraggedToyZ);
    } else if (stage == 7 && cupboardChoice == 1 && pickedGirlCloth > 0) {
        item = girlClothes[pickedGirlCloth - 1];
    } else if (stage == 7 && cupboardChoice == 2 && pickedBoyCloth > 0) {
        item = boyClothes[pickedBoyCloth - 1];
    }
    if (!item)
        return;
    item->setPosition(point);
    hitPoint->setPosition(point);
    // A smaller point means the finger has to come closer to the target before the two meet.
    hitPoint->setScale(kDragHitScale);
}

void BabyRoomBedCleaningActivity::roomEnded()
{
    if (!dragging)
        return;
    if (stage == 1 && pickedToy > 0)
        placeToy();
    else if (stage == 7)
        putCloth();
}

void BabyRoomBedCleaningActivity::placeToy()
{
    const int i = pickedToy;
    pf::Sprite* toy = toys[i - 1];
    pf::Sprite* slot = ghostSlots[i - 1];
    dragging = false;
    // A toy fits its own slot alone, and just while that slot is still free.
    if (!Core::meets(hitPoint, slot) || slot->getOpacity() != kGhostOpacity) {
        slot->setVisible(false);
        arrow(i)->setVisible(true);
        // The tables hold design coordinates, so at() is needed here, while getPosition values are
        // used as they are. During the half second home the toy is not idle and cannot be picked.
        toy->runAction(pf::Sequence::create(pf::DelayTime::create(0.0), pf::MoveTo::create(kHomeTime, at(kToyHome[i - 1]))));
        return;
    }
    playOnce("put.mp3");
    ++placedToys;
    // Marks the slot as filled; the real toy takes the place of its faint picture.
    slot->setOpacity(0);
    arrow(i)->stopAllActions();
    arrow(i)->setVisible(false);
    // The toy fades to 250 for 0.5 s where it was dropped, then glides for 0.5 s. The driver below
    // is due after 0.5 s, so the next stage starts while the last toy is still on its way.
    toy->runAction(pf::Sequence::create(pf::FadeTo::create(kToyToSlot, kPlaced), pf::MoveTo::create(kToyToSlot, slot->getPosition())));
    if (placedToys == kToysToPlace) {
        burst(toyShelf->getPosition(), kBurstAfterDrop);
        scheduleOnce(&View::ShowNextTool, kDriverAfterShelf);
    }
}

void BabyRoomBedCleaningActivity::putCloth()
{
    dragging = false;
    if (cupboardChoice == 1 && pickedGirlCloth > 0) {
        const int g = pickedGirlCloth;
        pf::Sprite* cloth = girlClothes[g - 1];
        // A miss returns from the method, so the check for a full cupboard at the end runs after a
        // successful drop alone.
        if (!Core::meets(hitPoint, redDropPoint) || cloth->getOpacity() != 255) {
            cloth->runAction(pf::MoveTo::create(kHomeTime, at(kGirlHome[g - 1])));
            arrow(g)->setVisible(true);
            return;
        }
        playOnce("put.mp3");
        redDoorArrow->setVisible(false);
        cloth->setTexture(kGirlFolded[g - 1]);
        ++redCount;
        cloth->stopAllActions();
        // Fade, resize and glide run one after another, 1.5 s together. The value 253 then keeps
        // the cloth from being picked again.
        cloth->runAction(pf::Sequence::create(pf::FadeTo::create(kHomeTime, kPutAway), pf::ScaleTo::create(kHomeTime, 1.0f),
                                              pf::MoveTo::create(kHomeTime, at(kRedPlace[g - 1]))));
        arrow(g)->stopAllActions();
        arrow(g)->setScale(0.0f);
        if (redCount == kGirlClothes) {
            // The red side's own burst, at its own door.
            burst(redDropPoint->getPosition(), kBurstAfterDrop);
            redDoor->setVisible(true);
            redDoor->setTexture("BSA_Cloth_Cupboard_RedDoor_Close.png");
            // At 6 the shut door covers the clothes at 4. It closes at once, while the last cloth
            // is still moving.
            redDoor->setLocalZOrder(kDoorShutZ);
        }
    } else if (cupboardChoice == 2 && pickedBoyCloth > 0) {
        const int b = pickedBoyCloth;
        pf::Sprite* cloth = boyClothes[b - 1];
        if (!Core::meets(hitPoint, blueDropPoint) || cloth->getOpacity() != 255) {
            cloth->runAction(pf::MoveTo::create(kHomeTime, at(kBoyHome[b - 1])));
            arrow(5 + b)->setVisible(true);
            return;
        }
        playOnce("put.mp3");
        ++blueCount;
        blueDoorArrow->setVisible(false);
        cloth->runAction(pf::Sequence::create(pf::FadeTo::create(kHomeTime, kPutAway), pf::MoveTo::create(kHomeTime, at(kBluePlace[b - 1]))));
        arrow(5 + b)->stopAllActions();
        arrow(5 + b)->setScale(0.0f);
        cloth->setTexture(kBoyFolded[b - 1]);
        if (blueCount == kBoyClothes) {
            burst(blueDropPoint->getPosition(), kBurstAfterDrop);
            // The shut door needs a place of its own, 48 design units left of where it was built.
            blueDoor->setPosition(at(kBlueDoorShut));
            blueDoor->setTexture("BSA_Cloth_Cupboard_BlueDoor_Close.png");
            blueDoor->setLocalZOrder(kDoorShutZ);
        }
    } else {
        return;
    }
    // The sides may be finished in either order: this holds at the drop that brings the counts to
    // 5 and 2. Moving to stage 8 ends cloth drags.
    if (redCount == kGirlClothes && blueCount == kBoyClothes) {
        notebooks[0]->setOpacity(255);
        stage = 8;
        scheduleOnce(&View::ShowArrow, kArrowsAfterStage);
        // The timer has not fired yet, so this clears the cloth arrows and restores their scale
        // before ShowArrow places arrow 1 over the notebook.
        hideAllArrows();
        for (pf::Sprite* a : {redDoorArrow, blueDoorArrow}) {
            a->stopAllActions();
            a->setScale(0.0f);
            a->setVisible(false);
        }
    }
}

void BabyRoomBedCleaningActivity::ending()
{
    // The background is centred on the design screen, so this burst comes from the middle. It
    // passes true where burst() passes false.
    particle->showParticle(background->getPosition(), true, 0.0f);
    panel->fun_OpenCompletepopup();
}
