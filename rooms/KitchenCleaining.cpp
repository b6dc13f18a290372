/*
 * Runs the kitchen chore as a chain of numbered steps, 1 to 25, with the current one held in step.
 * PlayFunc stages a step: it slides tools in and out, grows or shrinks the three close-up views
 * over the room, and times the spoken line and the pointer from Hintfunc. The touch handlers do
 * the work: a press taps a target or picks up a tool or loose piece, a move rubs, sprays or drops
 * with it, and a release sends it home. When the work is finished, endStep or tap advances step
 * and schedules PlayFunc again. Progress lives in the sprites themselves, as opacity or kDoneTag,
 * while dragFlag, heldItem and homePosition describe what is in the hand.
 */
#include "rooms/KitchenCleaining.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <span>

#include "game/GameApp.h"
#include "game/Navigation.h"
#include "kit/ActivityKit.h"
#include "kit/Hint.h"
#include "kit/HitAreas.h"
#include "kit/Particle.h"
#include "kit/PopupView.h"
#include "kit/Still.h"
#include "kit/TextToSpeechController.h"
#include "kit/setting_penal.h"
#include "platform/Actions.h"
#include "platform/Audio.h"
#include "platform/Layer.h"
#include "platform/ParticleSystem.h"
#include "platform/Random.h"
#include "platform/Sprite.h"

namespace {

using pf::Vec2;

// Half of a 1366 by 768 layout, the space in which the positions below are given before at() turns
// them into screen positions.
constexpr Vec2 kCentre{683, 384};
constexpr int kHintZ = 90;
constexpr int kViewZ = 10;
constexpr int kSprayZ = 20;
constexpr float kParkedRight = 800.0f;  // a tool waits this far right of its home
constexpr float kSlide = 0.5f;
constexpr float kViewSeconds = 1.0f;
constexpr float kFirstPlay = 1.0f;
constexpr float kHintAfterRelease = 0.5f;
constexpr float kHomeSeconds = 0.5f;

// --- the room

constexpr Vec2 kRoomFridgeDirtAt{1221, 463};
// Spots 1, 3 and 5 sit high, at y 666 to 734, and vanish when the chimney is done. Spots 2 and 4
// sit at y 468 and 473 and vanish with the stove.
constexpr Vec2 kRoomChimneyDirtAt[KitchenCleaining::kRoomChimneyDirt] = {
    {675, 666}, {690, 468}, {689, 673}, {689, 473}, {687, 734}};
constexpr Vec2 kRoomDirtAt[KitchenCleaining::kRoomDirt] = {
    {290, 642}, {907, 559}, {201, 512}, {491, 312}, {901, 368}, {88, 272}, {1000, 656}};
constexpr Vec2 kFloorDirtAt[KitchenCleaining::kFloorDirt] = {{682, 152}, {329, 152}};
constexpr Vec2 kFloorWaterAt[KitchenCleaining::kFloorWater] = {{1164, 154}, {130, 148}, {816, 148}};
constexpr Vec2 kKitchenwareAt[KitchenCleaining::kKitchenware] = {{114, 475}, {969, 439}, {457, 463}, {255, 151}};
constexpr Vec2 kDustAt[KitchenCleaining::kDust] = {
    {658, 119}, {993, 176}, {1023, 462}, {649, 182}, {461, 181}, {955, 131}, {530, 134}, {766, 200}};
constexpr Vec2 kUtensilAt[KitchenCleaining::kUtensils] = {
    {36, 478}, {672, 570}, {564, 485}, {764, 571}, {873, 487}, {233, 481}};
// Indexed by the one-based utensil number, so entry 0 is a filler. Entries 2 and 4 are empty
// because those two utensils start in place, as the flags below say, and are never carried to a
// slot.
constexpr Vec2 kUtensilSlotAt[KitchenCleaining::kUtensils + 1] = {
    {}, {581, 566}, {}, {617, 565}, {}, {706, 570}, {798, 566}};
constexpr bool kUtensilStartsPlaced[KitchenCleaining::kUtensils] = {false, true, false, true, false, false};
constexpr Vec2 kBinHome{1184, 191};
// The front half of the bin and basket lies between a held piece at z 10 and a dropped one at z 1.
// That is what makes a piece pass in front on the way up and behind on the way down.
constexpr int kFrontZ = 7;
constexpr Vec2 kMopHome{1222, 349};

// --- the views

constexpr Vec2 kStoveDirtAt[KitchenCleaining::kStoveDirt] = {{723, 421}, {578, 488}, {849, 378}};
constexpr Vec2 kStoveDropAt[KitchenCleaining::kSprayDrops] = {
    {590, 504}, {679, 499}, {777, 457}, {673, 391}, {584, 400}, {523, 343}, {764, 302},
    {635, 292}, {875, 290}, {911, 366}, {824, 385}, {862, 475}, {813, 516}, {517, 428}};
constexpr Vec2 kStoveFoamAt[KitchenCleaining::kStoveFoam] = {
    {569, 479}, {693, 480}, {831, 478}, {522, 368}, {677, 352}, {809, 366},
    {901, 365}, {528, 308}, {689, 307}, {897, 316}, {765, 314}};
constexpr Vec2 kStoveToolHome{1176, 450};
constexpr Vec2 kLiquidFlowAt{3, 25};  // in the liquid tool's own space

constexpr Vec2 kFridgeToolHome{1204, 457};
constexpr Vec2 kInnerDirtAt[KitchenCleaining::kInnerDirt] = {{665, 529}, {690, 252}};
constexpr Vec2 kInnerIceAt[KitchenCleaining::kInnerIce] = {{879, 397}, {868, 605}, {970, 584}};
constexpr int kInnerIcePicture[KitchenCleaining::kInnerIce] = {4, 5, 6};
constexpr Vec2 kOuterIceAt[KitchenCleaining::kOuterIce] = {{740, 269}, {584, 656}, {744, 694}, {800, 539}, {779, 500}};
constexpr int kOuterIcePicture[KitchenCleaining::kOuterIce] = {4, 5, 6, 7, 8};

constexpr Vec2 kChimneyToolHome{1166, 289};
constexpr Vec2 kViewChimneyDirtAt[KitchenCleaining::kViewChimneyDirt] = {{676, 426}, {683, 445}, {685, 655}};
constexpr Vec2 kChimneyDropAt[KitchenCleaining::kSprayDrops] = {
    {334, 445}, {468, 436}, {583, 438}, {702, 439}, {807, 437}, {903, 438}, {1012, 446},
    {394, 383}, {523, 378}, {648, 383}, {756, 382}, {855, 384}, {960, 378}, {1056, 388}};
constexpr Vec2 kChimneyFoamAt[KitchenCleaining::kChimneyFoam] = {
    {345, 425}, {480, 418}, {626, 418}, {764, 413}, {901, 418}, {1032, 426}};

// --- the work

constexpr pf::Rect kChimneyRect{556, 638, 300, 150};
constexpr pf::Rect kStoveRect{611, 418, 150, 100};
constexpr Vec2 kChimneySprayHit{-140, 109};
constexpr Vec2 kStoveSprayHit{-70, 109};
constexpr Vec2 kStoveSprayMist{-70, 150};
constexpr Vec2 kMopHit{0, 200};
constexpr Vec2 kInnerIceHit{-70, -60};
constexpr int kApplyUpTo = 150;  // an apply rub raises a spot while it is at most this
constexpr int kApplyStep = 3;
// One step above kApplyUpTo, so a spot is either still rubbable or done. Steps of 3 from 0 reach
// 150, one more rub gives 153, and that counts as done.
constexpr int kApplyDone = 151;
constexpr float kApplyFade = 0.3f;
// The lock outlasts the half-second fade of the drops, so the drops of one spray are fully shown
// before the next spray looks for empty ones.
constexpr float kSprayLock = 2.0f;
// With fourteen drop positions in a view, two sprays fill it.
constexpr int kDropsPerSpray = 7;
constexpr float kDropFade = 0.5f;
constexpr float kTimedSound = 1.0f;
constexpr Vec2 kBinBurst{1174, 191};
constexpr float kDropAbove = 50.0f;
constexpr float kDropLeg = 0.5f;
constexpr int kHeldZ = 10;
constexpr int kBinnedZ = 1;
constexpr float kIceHop = 0.5f;
constexpr float kIceFall = 1.0f;
constexpr float kIceDrop = 900.0f;
constexpr float kPourGrow = 0.5f;
constexpr float kFloorWaterBurst = 0.2f;

constexpr Vec2 kChimneyBurst{979, 271};
constexpr Vec2 kHoodBurst{681, 420};
constexpr Vec2 kHoodDirtBurst{681, 660};
constexpr Vec2 kStoveBurst{695, 477};

// --- pointers

constexpr Vec2 kChimneyPress{690, 701};
constexpr Vec2 kHoodPoint{715, 420};
constexpr Vec2 kStovePress{681, 476};
constexpr Vec2 kStovePoint{691, 465};

} // namespace

// Scales a design rectangle by the screen factors so it can be tested against a touch point. With
// sx and sy both 0.5, the chimney's 556, 638, 300 by 150 becomes 278, 319, 150 by 75.
pf::Rect KitchenCleaining::scaled(const pf::Rect& r) const
{
    return {r.origin.x * sx, r.origin.y * sy, r.size.width * sx, r.size.height * sy};
}

pf::Scene* KitchenCleaining::createScene() { return kit::createScene<KitchenCleaining>(); }

KitchenCleaining* KitchenCleaining::create() { return kit::create<KitchenCleaining>(); }

// Position always goes through at(), but size only follows the screen factors when designScale is
// set. Without it the sprite keeps the scale it was created with, so callers choose per picture.
pf::Sprite* KitchenCleaining::add(pf::Node* parent, const char* picture, Vec2 point, bool designScale, int z)
{
    pf::Sprite* sprite = pf::Sprite::create(picture);
    if (designScale)
        sprite->setScale(sx, sy);
    sprite->setPosition(at(point));
    parent->addChild(sprite, z);
    return sprite;
}

// The order matters. The factors from beginScreen must be stored before a sprite is added, because
// add and scaled read them, and buildRoom must precede the other builders because it creates the
// view layers they fill.
bool KitchenCleaining::init()
{
    if (!pf::Layer::init())
        return false;
    design = kit::beginScreen(this, {.screenName = "KitchenCleaning"});
    sx = design.scaleX;
    sy = design.scaleY;
    s = design.scale;
    setTag(kDoneTag);
    kit::addKitLayers(this, panel, particles, hints, {.hint = kHintZ});

    buildRoom();
    buildStoveView();
    buildFridgeView();
    buildChimneyView();
    // A view is closed when it is scaled to nothing. PlayFunc opens it by growing it to 1, and
    // roomCovered checks the views before the room may be touched.
    for (pf::Layer* view : {stoveView, fridgeView, chimneyView})
        view->setScale(0.0f);
    // One particle system serves both the chimney and the stove spray. It is created stopped,
    // sprayOn restarts it, and the 0.7 second duration ends each puff without further calls.
    sprayParticle = pf::ParticleSystem::create("WaterToolSpray.plist");
    sprayParticle->setScale(2.0f);
    sprayParticle->setDuration(0.7f);
    sprayParticle->setRotation(180.0f);
    sprayParticle->stopSystem();
    addChild(sprayParticle, kSprayZ);
    // An unseen probe. Steps whose tool works at its tip and not at the finger move this sprite to
    // the tip and test it against the dirt.
    hitPoint = add(this, "KC_Stove_LiquidTool_Drop.png", kCentre);
    hitPoint->setVisible(false);

    // The step is set before the timer fires, since PlayFunc has nothing to stage for a value
    // outside 1 to 25.
    step = 1;
    scheduleOnce(&KitchenCleaining::PlayFunc, kFirstPlay);
    kit::listenForTouches(this);
    return true;
}

void KitchenCleaining::buildRoom()
{
    background = add(this, "KC_Main_Bg.png", kCentre);
    roomFridgeDirt = add(this, "KC_Main_FridgeDirt.png", kRoomFridgeDirtAt);
    kit::declareHitArea(roomFridgeDirt, "fridge");
    for (int i = 0; i < kRoomChimneyDirt; ++i)
        roomChimneyDirt[i] = add(this, kit::numbered("KC_Main_ChimnyDirt_", i + 1).c_str(), kRoomChimneyDirtAt[i], false);
    for (int i = 0; i < kRoomDirt; ++i)
        roomDirt[i] = add(this, kit::numbered("KC_Main_Dirt_", i + 1).c_str(), kRoomDirtAt[i], false);
    for (int i = 0; i < kFloorDirt; ++i)
        floorDirt[i] = add(this, kit::numbered("KC_Main_FloorDirt_", i + 1).c_str(), kFloorDirtAt[i], false);
    for (int i = 0; i < kFloorWater; ++i)
        floorWater[i] = add(this, kit::numbered("KC_FloorWater_", i + 1).c_str(), kFloorWaterAt[i], false);
    for (int i = 0; i < kKitchenware; ++i)
        kitchenware[i] = add(this, kit::numbered("KC_Main_BasketItem_", i + 1).c_str(), kKitchenwareAt[i], false);
    for (int i = 0; i < kDust; ++i)
        dustPieces[i] = add(this, kit::numbered("KC_Main_BinDirt_", i + 1).c_str(), kDustAt[i], false);
    for (int i = 0; i < kUtensils; ++i) {
        utensils[i] = add(this, kit::numbered("KC_Main_Utincils_", i + 1).c_str(), kUtensilAt[i], false);
        // Tagging these two now makes the picking loop, the arrows and the finish test treat them
        // as done, so four utensils remain for the player.
        if (kUtensilStartsPlaced[i])
            utensils[i]->setTag(kDoneTag);
    }
    // The slots keep the one-based numbering, so heldItem can index them directly.
    for (std::size_t i = 0; i < utensilSlots.size(); ++i)
        utensilSlots[i] = at(kUtensilSlotAt[i]);
    // The 800 is added after at(), so the parking distance is the same number of units on every
    // screen. Back and front halves share one spot and move as a pair.
    const Vec2 binParked = at(kBinHome) + Vec2(kParkedRight, 0);
    bins[0] = add(this, "KC_Main_Bin_1.png", kBinHome, false);
    baskets[0] = add(this, "KC_Main_Basket_1.png", kBinHome, false);
    bins[1] = add(this, "KC_Main_Bin_2.png", kBinHome, false, kFrontZ);
    baskets[1] = add(this, "KC_Main_Basket_2.png", kBinHome, false, kFrontZ);
    for (pf::Sprite* b : {bins[0], baskets[0], bins[1], baskets[1]})
        b->setPosition(binParked);
    floorLiquidMop = add(this, "KC_MopTool_2.png", kMopHome, false);
    floorDustMop = add(this, "KC_MopTool_1.png", kMopHome, false);
    cloth = add(this, "KC_ClothTool.png", kMopHome, false);
    for (pf::Sprite* tool : {floorLiquidMop, floorDustMop, cloth})
        tool->setPosition(at(kMopHome) + Vec2(kParkedRight, 0));
    // The layers are made here, empty, so the builders that follow have a parent to add to.
    stoveView = pf::Layer::create();
    fridgeView = pf::Layer::create();
    chimneyView = pf::Layer::create();
    addChild(stoveView, kViewZ);
    addChild(fridgeView, kViewZ);
    addChild(chimneyView, kViewZ);
    // These are the same rectangles that steps 1 and 17 test in onTouchesBegan. Change the
    // constants and both uses follow.
    kit::declareHitArea(this, kChimneyRect, "chimney", design);
    kit::declareHitArea(this, kStoveRect, "stove", design);
}

// Prepares the stove with its later states already in place but invisible: puddles at scale 0,
// drops and foam at opacity 0. Steps 18 to 21 only grow, fade or rub what is created here.
void KitchenCleaining::buildStoveView()
{
    add(stoveView, "KC_Stove_Bg.png", kCentre);
    for (int i = 0; i < kStoveDirt; ++i) {
        stoveDirt[i] = add(stoveView, kit::numbered("KC_Stove_Dirt_", i + 1).c_str(), kStoveDirtAt[i], false);
        // Each puddle shares the position of a dirt spot, so the poured liquid comes up exactly
        // over the dirt it is meant for.
        stovePuddles[i] = add(stoveView, "KC_Stove_LiquidTool_Drop.png", kStoveDirtAt[i], false);
        stovePuddles[i]->setScale(0.0f);
    }
    for (int i = 0; i < kSprayDrops; ++i) {
        stoveDrops[i] = add(stoveView, "KC_ChimneyDirt_LiquidDrops.png", kStoveDropAt[i], false);
        stoveDrops[i]->setOpacity(0);
    }
    for (int i = 0; i < kStoveFoam; ++i) {
        stoveFoam[i] = add(stoveView, "KC_Stove_Foam.png", kStoveFoamAt[i], false);
        stoveFoam[i]->setOpacity(0);
    }
    stoveSponge2 = add(stoveView, "KC_Stove_SpongeTool_2.png", kStoveToolHome, false);
    stoveSponge1 = add(stoveView, "KC_Stove_SpongeTool_1.png", kStoveToolHome, false);
    liquidTool = add(stoveView, "KC_Stove_LiquidTool_1.png", kStoveToolHome, false);
    stoveSpray = add(stoveView, "KC_Stove_SprayTool_2.png", kStoveToolHome, false);
    // As a child of the liquid tool, the stream follows the drag by itself. It is shown when the
    // tool is picked in step 18 and hidden once the last puddle is poured.
    liquidFlow = pf::Sprite::create("KC_Stove_LiquidTool_Flow.png");
    liquidFlow->setPosition(kLiquidFlowAt);
    liquidFlow->setVisible(false);
    liquidTool->addChild(liquidFlow);
    for (pf::Sprite* tool : {stoveSponge2, stoveSponge1, liquidTool, stoveSpray}) {
        tool->setPosition(at(kStoveToolHome) + Vec2(kParkedRight, 0));
        tool->setScale(0.0f);
    }
    kit::declareHitArea(stoveView, kStoveRect, "stove", design);
}

// Holds the shut and the open fridge in one view. The closed picture stays visible throughout;
// opening means showing the eight nodes hidden below, and closing means hiding them again.
void KitchenCleaining::buildFridgeView()
{
    add(fridgeView, "KC_Fridge_Bg.png", kCentre);
    closedFridge = add(fridgeView, "KC_Fridge_Fridge.png", {691, 418});
    outerDirt = add(fridgeView, "KC_Fridge_OutDoor_Dirt.png", {744, 649});
    openTop = add(fridgeView, "KC_Fridge_Open_Top.png", {809, 425});
    openBottom = add(fridgeView, "KC_Fridge_Open_Bottom.png", {809, 425});
    for (int i = 0; i < kInnerDirt; ++i)
        innerDirt[i] = add(fridgeView, kit::numbered("KC_Fridge_Open_Dirt_", i + 1).c_str(), kInnerDirtAt[i], false);
    fridgeItems = add(fridgeView, "KC_Fridge_Items.png", {815, 529});
    // Inner and outer ice draw on one numbered picture set, so the picture number comes from a
    // table and not from the loop index: inner piece 1 uses picture 4.
    for (int i = 0; i < kInnerIce; ++i)
        innerIce[i] = add(fridgeView, kit::numbered("KC_Fridge_Ice_", static_cast<std::size_t>(kInnerIcePicture[i])).c_str(),
                          kInnerIceAt[i], false);
    for (pf::Sprite* hidden : {openTop, openBottom, innerDirt[0], innerDirt[1], fridgeItems, innerIce[0], innerIce[1],
                               innerIce[2]})
        hidden->setVisible(false);
    for (int i = 0; i < kOuterIce; ++i)
        outerIce[i] = add(fridgeView, kit::numbered("KC_Fridge_Ice_", static_cast<std::size_t>(kOuterIcePicture[i])).c_str(),
                          kOuterIceAt[i], false);
    iceTool = add(fridgeView, "KC_Fridge_Ice_Tool_1.png", kFridgeToolHome);
    napkin = add(fridgeView, "KC_Fridge_NapkinTool_1.png", kFridgeToolHome);
    fridgeSponge = add(fridgeView, "KC_Fridge_SpongeTool_1.png", kFridgeToolHome);
    for (pf::Sprite* tool : {iceTool, napkin, fridgeSponge}) {
        tool->setPosition(at(kFridgeToolHome) + Vec2(kParkedRight, 0));
        tool->setScale(0.0f);
    }
    kit::declareHitArea(openTop, "door");
}

// The three dirt pictures are not cleaned alike: the first two are hidden when step 4 starts, and
// the third is scrubbed away with the mop in step 6. Drops and foam start transparent for steps 2
// and 3 to bring in.
void KitchenCleaining::buildChimneyView()
{
    add(chimneyView, "KC_ChimneyCleaning_Bg.png", kCentre);
    for (int i = 0; i < kViewChimneyDirt; ++i)
        viewChimneyDirt[i] = add(chimneyView, kit::numbered("KC_ChimneyDirt_", i + 1).c_str(), kViewChimneyDirtAt[i], false);
    for (int i = 0; i < kSprayDrops; ++i) {
        chimneyDrops[i] = add(chimneyView, "KC_ChimneyDirt_SprayDrops.png", kChimneyDropAt[i], false);
        chimneyDrops[i]->setOpacity(0);
    }
    for (int i = 0; i < kChimneyFoam; ++i) {
        chimneyFoam[i] = add(chimneyView, "KC_ChimneyDirt_Foam.png", kChimneyFoamAt[i], false);
        chimneyFoam[i]->setOpacity(0);
    }
    chimneySpray = add(chimneyView, "KC_ChimneyDirt_SprayTool_2.png", kChimneyToolHome, false);
    brush = add(chimneyView, "KC_ChimneyDirt_BrushTool.png", kChimneyToolHome, false);
    chimneySponge = add(chimneyView, "KC_ChimneyDirt_SpongeTool.png", kChimneyToolHome, false);
    chimneyMop = add(chimneyView, "KC_ChimneyDirt_MopTool.png", kChimneyToolHome, false);
    waterTool = add(chimneyView, "KC_ChimneyDirt_WaterCleaningTool.png", kChimneyToolHome, false);
    for (pf::Sprite* tool : {chimneySpray, brush, chimneySponge, chimneyMop, waterTool}) {
        tool->setPosition(at(kChimneyToolHome) + Vec2(kParkedRight, 0));
        tool->setScale(0.0f);
    }
}

// --- the driver

void KitchenCleaining::slideIn(pf::Sprite* tool, Vec2 home, float delay)
{
    tool->runAction(pf::Sequence::create(pf::DelayTime::create(delay), pf::CallFunc::create([tool] { tool->setScale(1.0f); }),
                                         pf::MoveTo::create(kSlide, at(home))));
}

// The last argument is the length of the move, not a delay: passing 1.0 gives a slower exit that
// starts at once. The tool leaves from wherever the drag ended and shrinks to nothing only when it
// has arrived.
void KitchenCleaining::slideOut(pf::Sprite* tool, Vec2 home, float seconds)
{
    tool->runAction(pf::Sequence::create(pf::MoveTo::create(seconds, at(home) + Vec2(kParkedRight, 0)),
                                         pf::CallFunc::create([tool] { tool->setScale(0.0f); })));
}

// Pieces and container are sent to one and the same point. As the pieces already lie at the
// container's position, they travel with it and look as if they were inside.
void KitchenCleaining::carryOut(pf::Sprite* item, Vec2 setHome)
{
    item->runAction(pf::MoveTo::create(kSlide, at(setHome) + Vec2(kParkedRight, 0)));
}

// The text is kept as a bare pointer until the delay has run out, so pass a literal or something
// that lives as long.
void KitchenCleaining::voiceLine(const char* line, float delay, bool ending)
{
    runAction(pf::Sequence::create(pf::DelayTime::create(delay), pf::CallFunc::create([this, line, ending] {
                                       if (ending)
                                           panel->fun_OpenCompletepopup();
                                       TextToSpeechController::text_To_Speech(line, strVocalLang);
                                   })));
}

// Entered once per step, after endStep or tap has set the new number. A case usually clears away
// the last step's tool, brings in its own and speaks; Hintfunc is then scheduled for the moment
// the line is spoken. Cases rely on the delays adding up, so a change to one slide or view time
// means adjusting the line's delay too.
void KitchenCleaining::PlayFunc(float)
{
    float hintAfter = 1.0f;
    // Captures hintAfter by reference, so the pointer appears together with the instruction. A
    // case that never calls it keeps the default of 1 second.
    auto say = [&](const char* line, float delay) {
        voiceLine(line, delay);
        hintAfter = delay;
    };
    switch (step) {
    case 1: say("Tap On Chimney", 1.0f); break;
    case 2:
        // The view needs 1.0 second to open. The spray starts sliding then and is home at 1.5,
        // when the line is spoken.
        chimneyView->runAction(pf::ScaleTo::create(kViewSeconds, 1.0f));
        slideIn(chimneySpray, kChimneyToolHome, 1.0f);
        say("Use Spray", 1.5f);
        break;
    case 3:
        slideOut(chimneySpray, kChimneyToolHome);
        slideIn(brush, kChimneyToolHome, 0.5f);
        say("brush the Chimney", 1.0f);
        break;
    case 4:
        slideOut(brush, kChimneyToolHome);
        slideIn(chimneySponge, kChimneyToolHome, 0.5f);
        // The drops sprayed on in step 2 change from spray to liquid while the foam covers the
        // hood. They stay on screen until the water tool wipes them off in step 5.
        for (pf::Sprite* drop : chimneyDrops)
            drop->setTexture("KC_ChimneyDirt_LiquidDrops.png");
        viewChimneyDirt[0]->setVisible(false);
        viewChimneyDirt[1]->setVisible(false);
        say("Use Sponge tool to wash chimney", 1.0f);
        break;
    case 5:
        slideOut(chimneySponge, kChimneyToolHome);
        slideIn(waterTool, kChimneyToolHome, 0.5f);
        say("Dry up the water", 1.0f);
        break;
    case 6:
        slideOut(waterTool, kChimneyToolHome);
        slideIn(chimneyMop, kChimneyToolHome, 0.5f);
        say("Clean chimney Dirt", 1.0f);
        break;
    case 7:
        slideOut(chimneyMop, kChimneyToolHome);
        // The room's matching dirt is removed while the open view still covers it, so the room is
        // already clean when the view starts to shrink half a second later. The view is gone at
        // 1.5, when the line is spoken.
        for (int i : {0, 2, 4})
            roomChimneyDirt[i]->setVisible(false);
        chimneyView->runAction(pf::Sequence::create(pf::DelayTime::create(0.5f), pf::ScaleTo::create(kViewSeconds, 0.0f)));
        say("Arragne the Utenciles", 1.5f);
        break;
    case 8:
        slideIn(bins[0], kBinHome, 0.5f);
        slideIn(bins[1], kBinHome, 0.5f);
        say("Put dust into dustbin", 1.0f);
        break;
    case 9:
        // By now the last piece has landed, because step 8 delays this call by a second to cover
        // both halves of its fall.
        for (pf::Sprite* b : bins)
            carryOut(b, kBinHome);
        for (pf::Sprite* d : dustPieces)
            carryOut(d, kBinHome);
        slideIn(baskets[0], kBinHome, 0.5f);
        slideIn(baskets[1], kBinHome, 0.5f);
        say("Put Kitchenware into Basket", 1.0f);
        break;
    case 10:
        for (pf::Sprite* b : baskets)
            carryOut(b, kBinHome);
        for (pf::Sprite* k : kitchenware)
            carryOut(k, kBinHome);
        say("Tap on the Fridge", 0.5f);
        break;
    case 11:
        fridgeView->runAction(pf::ScaleTo::create(kViewSeconds, 1.0f));
        slideIn(iceTool, kFridgeToolHome, 1.0f);
        say("Remove the ice", 1.5f);
        break;
    case 12:
        slideOut(iceTool, kFridgeToolHome);
        slideIn(napkin, kFridgeToolHome, 0.5f);
        say("Clean the dirt", 1.0f);
        break;
    case 13:
        slideOut(napkin, kFridgeToolHome);
        say("Open the fridge", 0.5f);
        break;
    case 14:
        slideIn(iceTool, kFridgeToolHome, 0.5f);
        say("Remove the ice", 1.0f);
        break;
    case 15:
        slideIn(fridgeSponge, kFridgeToolHome, 0.5f);
        // Written out because slideOut can't wait before moving. The ice tool leaves only after
        // 1.0 second, just as the sponge has finished sliding in.
        iceTool->runAction(pf::Sequence::create(pf::DelayTime::create(1.0f),
                                                pf::MoveTo::create(kSlide, at(kFridgeToolHome) + Vec2(kParkedRight, 0)),
                                                pf::CallFunc::create([this] { iceTool->setScale(0.0f); })));
        say("Clean the dust", 1.5f);
        break;
    case 16:
        slideOut(fridgeSponge, kFridgeToolHome);
        // Hidden behind the fridge view, so the room shows a clean fridge once the view closes
        // after the next tap.
        roomFridgeDirt->setVisible(false);
        say("Close the fridge", 0.5f);
        break;
    case 17:
        fridgeView->runAction(pf::Sequence::create(pf::DelayTime::create(0.5f), pf::ScaleTo::create(kViewSeconds, 0.0f)));
        say("Let's clean the stove", 1.0f);
        break;
    case 18:
        stoveView->runAction(pf::ScaleTo::create(kViewSeconds, 1.0f));
        slideIn(liquidTool, kStoveToolHome, 1.0f);
        say("Apply liquid on the stove", 1.5f);
        break;
    case 19:
        slideOut(liquidTool, kStoveToolHome, 1.0f);
        slideIn(stoveSpray, kStoveToolHome, 1.0f);
        say("Use spray", 1.5f);
        break;
    case 20:
        slideOut(stoveSpray, kStoveToolHome, 1.0f);
        slideIn(stoveSponge2, kStoveToolHome, 1.0f);
        say("Use Sponge tool", 1.5f);
        break;
    case 21:
        slideOut(stoveSponge2, kStoveToolHome, 1.0f);
        slideIn(stoveSponge1, kStoveToolHome, 1.0f);
        say("Clean the stove", 1.5f);
        break;
    case 22:
        slideOut(stoveSponge1, kStoveToolHome, 1.0f);
        // Timed in a chain: the sponge is out after 1.0, the view is shut after 2.0, the mop
        // slides in until 2.5 and the line follows at 2.6.
        stoveView->runAction(pf::Sequence::create(pf::DelayTime::create(1.0f), pf::ScaleTo::create(kViewSeconds, 0.0f)));
        slideIn(floorLiquidMop, kMopHome, 2.0f);
        hints->HideAllHints();
        say("Clean the floor liquid", 2.6f);
        break;
    case 23:
        slideIn(floorDustMop, kMopHome, 0.5f);
        slideOut(floorLiquidMop, kMopHome);
        say("Clean the floor Dust", 1.0f);
        break;
    case 24:
        slideIn(cloth, kMopHome, 0.5f);
        slideOut(floorDustMop, kMopHome);
        say("Remove dust with cloth tool", 1.0f);
        break;
    case 25:
        slideOut(cloth, kMopHome);
        // Passes the ending flag, so the level-complete pop-up opens just before the praise is
        // spoken. No later step exists, and the Hintfunc call below then merely clears the
        // pointers.
        voiceLine("Nice job cleaning the kitchen", 1.0f, true);
        break;
    default: break;
    }
    scheduleOnce(&KitchenCleaining::Hintfunc, hintAfter);
}

// Clears what is shown and points again from the current state, so it can be called at any time:
// on a pick, after a drop, after a release. In most steps dragFlag decides between the two
// pointers, with the target shown while something is held and the tool or loose pieces otherwise.
void KitchenCleaining::Hintfunc(float)
{
    hints->HideAllHints();
    auto slideFrom = [this](const pf::Node* tool, Vec2 to) { hints->OneWayHint(0.0f, tool->getPosition(), to); };
    auto pressOn = [this](const pf::Node* node) { hints->pressHint(0.0f, node->getPosition()); };
    // Finished nodes are skipped but keep their number, so an arrow always belongs to index plus
    // one, the number HideMultiArrowHint is given later. At the start of step 7 utensils 2 and 4
    // are done, which leaves arrows 1, 3, 5 and 6.
    auto arrowsUnless = [this](auto& nodes, auto done) {
        for (std::size_t i = 0; i < nodes.size(); ++i)
            if (!done(nodes[i]))
                hints->ShowMultiArrowHint(static_cast<int>(i) + 1, nodes[i]->getPosition());
    };
    // Two measures of being finished: pieces that are moved, knocked off or poured carry a tag,
    // while rubbed dirt is judged by its opacity.
    auto placed = [](const pf::Node* n) { return n->getTag() == kDoneTag; };
    auto clean = [](const pf::Node* n) { return n->getOpacity() == 0; };
    switch (step) {
    case 1: hints->pressHint(0.0f, at(kChimneyPress)); break;
    case 2: case 3: case 4: case 5:
        if (!dragFlag)
            slideFrom(toolOf(step), at(kHoodPoint));
        break;
    case 6:
        if (!dragFlag)
            slideFrom(chimneyMop, viewChimneyDirt[2]->getPosition());
        break;
    case 7:
        if (dragFlag)
            hints->ShowArrowHint(0.0f, utensilSlots[static_cast<std::size_t>(heldItem)]);
        else
            arrowsUnless(utensils, placed);
        break;
    case 8:
        if (dragFlag)
            hints->ShowArrowHint(0.0f, bins[0]->getPosition());
        else
            arrowsUnless(dustPieces, placed);
        break;
    case 9:
        if (dragFlag)
            hints->ShowArrowHint(0.0f, baskets[0]->getPosition());
        else
            arrowsUnless(kitchenware, placed);
        break;
    case 10: pressOn(roomFridgeDirt); break;
    case 11:
        if (dragFlag)
            arrowsUnless(outerIce, placed);
        else
            pressOn(iceTool);
        break;
    case 12:
        if (!dragFlag)
            slideFrom(napkin, outerDirt->getPosition());
        break;
    // One target serves for both opening and closing, as the closed fridge never moves.
    case 13: case 16: pressOn(closedFridge); break;
    case 14:
        if (dragFlag)
            arrowsUnless(innerIce, placed);
        else
            pressOn(iceTool);
        break;
    case 15:
        if (dragFlag)
            arrowsUnless(innerDirt, clean);
        else
            pressOn(fridgeSponge);
        break;
    case 17: hints->pressHint(0.0f, at(kStovePress)); break;
    case 18:
        if (dragFlag)
            arrowsUnless(stovePuddles, placed);
        else
            pressOn(liquidTool);
        break;
    // The only tool steps that point whether or not something is held, which is why onTouchesBegan
    // picks these tools without calling this method.
    case 19: case 20: case 21: slideFrom(toolOf(step), at(kStovePoint)); break;
    case 22:
        if (dragFlag)
            arrowsUnless(floorWater, placed);
        else
            pressOn(floorLiquidMop);
        break;
    case 23:
        if (dragFlag)
            arrowsUnless(floorDirt, clean);
        else
            pressOn(floorDustMop);
        break;
    case 24:
        if (dragFlag)
            arrowsUnless(roomDirt, clean);
        else
            pressOn(cloth);
        break;
    default: break;
    }
}

void KitchenCleaining::onKeyReleased(int, pf::Event*) {}

// --- touch began

pf::Sprite* KitchenCleaining::toolOf(int st) const
{
    switch (st) {
    case 2: return chimneySpray;
    case 3: return brush;
    case 4: return chimneySponge;
    case 5: return waterTool;
    case 6: return chimneyMop;
    case 11: case 14: return iceTool;
    case 12: return napkin;
    case 15: return fridgeSponge;
    case 18: return liquidTool;
    case 19: return stoveSpray;
    case 20: return stoveSponge2;
    case 21: return stoveSponge1;
    case 22: return floorLiquidMop;
    case 23: return floorDustMop;
    case 24: return cloth;
    default: return nullptr;
    }
}

// Translates the one-based heldItem into a sprite of the current step: 3 in step 8 is
// dustPieces[2]. Zero, a number past the end or another step gives null.
pf::Sprite* KitchenCleaining::heldNode() const
{
    if (heldItem < 1)
        return nullptr;
    const std::size_t i = static_cast<std::size_t>(heldItem - 1);
    switch (step) {
    case 7: return i < utensils.size() ? utensils[i] : nullptr;
    case 8: return i < dustPieces.size() ? dustPieces[i] : nullptr;
    case 9: return i < kitchenware.size() ? kitchenware[i] : nullptr;
    default: return nullptr;
    }
}

// A node is picked only at rest: not sliding, going home, under the spray
// lock, nor in a view that grows or shrinks.
bool KitchenCleaining::canPick(const pf::Sprite* node, Vec2 p) const
{
    // The null test comes first, because toolOf may have no tool for the step.
    return node && node->getBoundingBox().contains(p) && kit::isStill(node, this);
}

// A view still open, or on its way open or shut, covers the room.
bool KitchenCleaining::roomCovered() const
{
    return !kit::PopupView::isClosed(chimneyView) || !kit::PopupView::isClosed(fridgeView) ||
           !kit::PopupView::isClosed(stoveView);
}

// The resting place is recorded before the first move, as onTouchesEnded sends the node back
// there. dragFlag, and heldItem for loose pieces, must be set before Hintfunc reads them.
void KitchenCleaining::pick(pf::Sprite* node)
{
    dragFlag = true;
    panel->PlaySound("tap.mp3");
    homePosition = node->getPosition();
    Hintfunc();
}

// The step changes at once, even when its staging is delayed. A second tap on the same target then
// meets the next step's rules and can't start this one twice.
void KitchenCleaining::tap(int next, float playAfter)
{
    hints->HideAllHints();
    panel->PlaySound("tap.mp3");
    step = next;
    scheduleOnce(&KitchenCleaining::PlayFunc, playAfter);
}

// Ignores further presses while something is held, so a second finger can't swap the tool. Tap
// steps and loose pieces are handled in the switch; the remaining steps fall through to the single
// tool from toolOf.
void KitchenCleaining::onTouchesBegan(const pf::Touches& touches, pf::Event*)
{
    if (kit::exitGuard() || dragFlag)
        return;
    const Vec2 p = kit::touchPoint(this, touches);
    auto pickFirst = [&](auto& items, bool skipPlaced) {
        // A piece on its way home or into the bin still counts as held, so the next one can't be
        // picked until the animation has cleared heldItem.
        if (heldItem != 0)
            return;
        // Where pieces overlap, the lowest index wins and the loop stops, so a press lifts one
        // piece at most.
        for (std::size_t i = 0; i < items.size(); ++i) {
            if ((skipPlaced && items[i]->getTag() == kDoneTag) || !canPick(items[i], p))
                continue;
            heldItem = static_cast<int>(i) + 1;
            // Dust and kitchenware are raised above the container's front half; dropInto lowers
            // them again. Utensils go to a rack without a front half and keep their order.
            if (!skipPlaced)
                items[i]->setLocalZOrder(kHeldZ);
            pick(items[i]);
            return;
        }
    };
    // The door box is the open door's, shown or not.
    auto doorTapped = [&] { return openTop->getBoundingBox().contains(p); };
    // What lies in the room waits for the view over it to have closed.
    if (roomStep(step) && roomCovered())
        return;
    switch (step) {
    case 1:
        if (scaled(kChimneyRect).contains(p))
            tap(2, 0.0f);
        return;
    case 7: pickFirst(utensils, true); return;
    case 8: pickFirst(dustPieces, false); return;
    case 9: pickFirst(kitchenware, false); return;
    case 10:
        if (roomFridgeDirt->getBoundingBox().contains(p))
            tap(11, 1.0f);
        return;
    case 13:
        if (doorTapped()) {
            tap(14, 0.0f);
            // These are the eight nodes buildFridgeView hid. Step 16 hides the same set again, so
            // a node added to the open fridge belongs in all three lists.
            for (pf::Sprite* n : {innerDirt[0], innerDirt[1], innerIce[0], innerIce[1], innerIce[2], openTop, openBottom,
                                  fridgeItems})
                n->setVisible(true);
        }
        return;
    case 16:
        if (doorTapped()) {
            tap(17, 0.0f);
            for (pf::Sprite* n : {innerDirt[0], innerDirt[1], innerIce[0], innerIce[1], innerIce[2], openTop, openBottom,
                                  fridgeItems})
                n->setVisible(false);
        }
        return;
    case 17:
        // The stove lies under the door's box: while the open fridge still
        // covers it, a second tap on the door is no tap on the stove. Once the
        // fridge shrinks the stove answers (its pointer shows by then).
        if (fridgeView->getScale() < 1.0f && scaled(kStoveRect).contains(p))
            tap(18, 1.0f);
        return;
    default: break;
    }
    pf::Sprite* tool = toolOf(step);
    if (!canPick(tool, p))
        return;
    if (step == 11)
        hints->HideAllHints();
    // The pick is repeated here without Hintfunc, since for these steps it would put the pointer
    // back while the tool is being dragged.
    if (step >= 19 && step <= 21) {
        dragFlag = true;
        panel->PlaySound("tap.mp3");
        homePosition = tool->getPosition();
        hints->HideAllHints();
        return;
    }
    pick(tool);
    if (step == 18)
        liquidFlow->setVisible(true);
}

// --- touch moved

void KitchenCleaining::burst(Vec2 point, float delay) { particles->showParticle(point, false, delay); }

// Ends the drag in software while the finger may still be down. With dragFlag cleared, further
// moves do nothing and the release doesn't send the tool home, leaving PlayFunc free to slide it
// out. Hints go last, which also removes any that place or dropInto has just drawn.
void KitchenCleaining::endStep(int next, float playAfter)
{
    dragFlag = false;
    step = next;
    scheduleOnce(&KitchenCleaining::PlayFunc, playAfter);
    hints->HideAllHints();
}

// Brings in foam: each move raises a touched spot by 3 until it passes 150, then a fade completes
// it. From 0 that takes 51 moves, ending at 153. Returns true on the move that leaves no spot
// below 151, so the caller can end the step.
template <std::size_t N>
bool KitchenCleaining::applyRub(pf::Node* probe, std::array<pf::Sprite*, N>& spots, const char* sound)
{
    for (pf::Sprite* spot : spots) {
        // Skipping spots above the limit keeps the value from climbing past 153 by rubbing and
        // leaves a running fade undisturbed.
        if (!kit::heldMeets(probe, spot) || spot->getOpacity() > kApplyUpTo)
            continue;
        spot->setOpacity(static_cast<std::uint8_t>(spot->getOpacity() + kApplyStep));
        panel->PlaySound(sound, static_cast<double>(kTimedSound));
        // The fade takes 0.3 seconds and so is over before the next sponge, which needs at least a
        // second to slide in, can start rubbing the spot down.
        if (spot->getOpacity() >= kApplyDone)
            spot->runAction(pf::FadeTo::create(kApplyFade, 255));
        if (std::all_of(spots.begin(), spots.end(), [](const pf::Sprite* x) { return x->getOpacity() >= kApplyDone; }))
            return true;
    }
    return false;
}

// The counterpart of applyRub: takes a touched spot down until it is clear, and returns true on
// the move that clears the last one. A null sound rubs silently.
template <std::size_t N>
bool KitchenCleaining::cleanRub(pf::Node* probe, std::array<pf::Sprite*, N>& spots, const char* sound, int by)
{
    for (pf::Sprite* spot : spots) {
        if (!kit::heldMeets(probe, spot) || spot->getOpacity() == 0)
            continue;
        // The floor at 0 matters because opacity is an unsigned byte. Going down by 4 from 255
        // reaches 3, and the next rub would otherwise wrap round to 255.
        spot->setOpacity(static_cast<std::uint8_t>(std::max(0, spot->getOpacity() - by)));
        if (sound)
            panel->PlaySound(sound, static_cast<double>(kTimedSound));
        if (std::all_of(spots.begin(), spots.end(), [](const pf::Sprite* x) { return x->getOpacity() == 0; }))
            return true;
    }
    return false;
}

// A clean rub whose spots each burst once, with their arrow hidden, as they come clean.
template <std::size_t N>
bool KitchenCleaining::cleanAndMark(pf::Node* probe, std::array<pf::Sprite*, N>& spots, const char* sound, float burstDelay)
{
    for (std::size_t i = 0; i < spots.size(); ++i) {
        pf::Sprite* spot = spots[i];
        if (!kit::heldMeets(probe, spot) || spot->getOpacity() == 0)
            continue;
        // From 255 this takes exactly 85 touching moves to reach 0.
        spot->setOpacity(static_cast<std::uint8_t>(std::max(0, spot->getOpacity() - 3)));
        if (sound)
            panel->PlaySound(sound, static_cast<double>(kTimedSound));
        // The tag is more than a guard for the burst: in step 22 Hintfunc reads it to decide which
        // puddles still need an arrow.
        if (spot->getOpacity() == 0 && spot->getTag() != kDoneTag) {
            spot->setTag(kDoneTag);
            burst(spot->getPosition(), burstDelay);
            hints->HideMultiArrowHint(static_cast<int>(i) + 1);
        }
        if (std::all_of(spots.begin(), spots.end(), [](const pf::Sprite* x) { return x->getOpacity() == 0; }))
            return true;
    }
    return false;
}

// One spot rubbed down by 1 a move; done on a move that finds it clean already.
bool KitchenCleaining::scrubDown(pf::Node* probe, pf::Sprite* spot, const char* sound)
{
    // A full spot needs 255 touching moves, then one more move anywhere to finish. Testing for 0
    // first also means the subtraction below can't go under it.
    if (spot->getOpacity() == 0)
        return true;
    if (kit::heldMeets(probe, spot)) {
        spot->setOpacity(static_cast<std::uint8_t>(spot->getOpacity() - 1));
        panel->PlaySound(sound, static_cast<double>(kTimedSound));
    }
    return false;
}

// Called for each move while the nozzle is on target, but acts only when the tool has no running
// action. The do-nothing delay put on the tool is the lock that spaces sprays two seconds apart.
void KitchenCleaining::sprayOn(pf::Sprite* tool, std::array<pf::Sprite*, kSprayDrops>& drops)
{
    if (tool->getNumberOfRunningActions() > 0)
        return;
    panel->PlaySound("Cleaning_Spray_1.mp3");
    tool->runAction(pf::DelayTime::create(kSprayLock));
    sprayParticle->resetSystem();
    int started = 0;
    for (pf::Sprite* drop : drops) {
        if (started == kDropsPerSpray)
            break;
        // Skips drops that are shown or already fading in, so the first spray takes drops 1 to 7
        // and the second 8 to 14.
        if (drop->getOpacity() != 0 || drop->getNumberOfRunningActions() > 0)
            continue;
        drop->runAction(pf::FadeTo::create(kDropFade, 255));
        ++started;
    }
}

// Takes the one-based number: utensil 3 is utensils[2] and goes to utensilSlots[3], design point
// 617, 565. It snaps into place during the drag, without waiting for a release.
void KitchenCleaining::place(int utensil)
{
    pf::Sprite* u = utensils[static_cast<std::size_t>(utensil - 1)];
    const Vec2 slot = utensilSlots[static_cast<std::size_t>(utensil)];
    u->setTag(kDoneTag);
    u->runAction(pf::MoveTo::create(kSlide, slot));
    burst(slot);
    // The hand is emptied before the hints are redrawn, so they show arrows on the remaining
    // utensils and not one on the slot just filled.
    dragFlag = false;
    heldItem = 0;
    Hintfunc();
    if (std::all_of(utensils.begin(), utensils.end(), [](const pf::Sprite* x) { return x->getTag() == kDoneTag; }))
        endStep(8);
}

// Takes the piece from the finger and drops it in two half-second moves: up over the rim, then
// down to the container's position. Used for the bin and the basket, which differ only in where
// the burst appears.
void KitchenCleaining::dropInto(pf::Sprite* piece, pf::Sprite* back, bool intoBin)
{
    dragFlag = false;
    // Half the container's height plus 50 above its position. For a picture 200 high, with scales
    // of 1, that is 150 up.
    const Vec2 over{back->getPositionX(), back->getPositionY() + back->getContentSize().height * back->getScaleY() / 2.0f +
                                              kDropAbove * sy};
    const Vec2 burstAt = intoBin ? at(kBinBurst) : back->getPosition();
    // At the top of the path the piece goes behind the front half, so it seems to fall inside.
    // Only here is heldItem cleared, which lets the next piece be picked during the second half of
    // the fall.
    piece->runAction(pf::Sequence::create(pf::MoveTo::create(kDropLeg, over), pf::CallFunc::create([this, piece, burstAt] {
                                              burst(burstAt);
                                              piece->setLocalZOrder(kBinnedZ);
                                              heldItem = 0;
                                              panel->PlaySound("Dustbin_Drop.mp3");
                                          }),
                                          pf::MoveTo::create(kDropLeg, back->getPosition())));
    // Tagged at once and not on landing, because the caller counts the finished pieces right after
    // this call.
    piece->setTag(kDoneTag);
    Hintfunc();
}

// Expects the one-based arrow number. The early tag keeps later moves from hitting the same piece
// again while it hops up to 20 sideways and 50 to 80 up, then falls 900 and fades out.
void KitchenCleaining::knockOff(pf::Sprite* ice, int index)
{
    ice->setTag(kDoneTag);
    const int dx = pf::Random::intInRange(-20, 20);
    const int dy = pf::Random::intInRange(50, 80);
    ice->runAction(pf::Sequence::create(
        pf::MoveBy::create(kIceHop, {static_cast<float>(dx), static_cast<float>(dy)}),
        pf::Spawn::create(pf::MoveBy::create(kIceFall, {0.0f, -kIceDrop}), pf::FadeTo::create(kIceFall, 0))));
    hints->HideMultiArrowHint(index);
    pf::Audio::get().playEffect("iceBreak.mp3", false);
}

// Expects a zero-based index, unlike place and knockOff, and adds the one for the arrow itself.
// The tag set here is what ends step 18, even while the puddle is still growing.
void KitchenCleaining::pour(int puddle)
{
    pf::Sprite* p = stovePuddles[static_cast<std::size_t>(puddle)];
    p->setTag(kDoneTag);
    panel->PlaySound("KCLiquidDrop.mp3");
    p->runAction(pf::ScaleTo::create(kPourGrow, 1.0f));
    burst(p->getPosition());
    hints->HideMultiArrowHint(puddle + 1);
}

// First the held piece or tool follows the finger, then the step's own test decides whether it
// works on something. Each case that completes calls endStep, which stops the drag, so the cases
// must not rely on the tool still being held afterwards.
void KitchenCleaining::onTouchesMoved(const pf::Touches& touches, pf::Event*)
{
    if (kit::exitGuard() || !dragFlag)
        return;
    const Vec2 p = kit::touchPoint(this, touches);
    if (pf::Sprite* held = heldNode(); held && step >= 7 && step <= 9)
        held->setPosition(p);
    else if (pf::Sprite* tool = toolOf(step))
        tool->setPosition(p);
    auto tagged = [](const auto& nodes) {
        return std::all_of(nodes.begin(), nodes.end(), [](const pf::Sprite* x) { return x->getTag() == kDoneTag; });
    };
    auto meets = [](const pf::Node* a, const pf::Node* b) { return kit::heldMeets(a, b); };
    switch (step) {
    case 2: case 19: {
        const bool chimney = step == 2;
        // The point that must hit the dirt lies up and to the left of the finger, where the nozzle
        // is, so the probe is tested instead of the tool's whole picture.
        hitPoint->setPosition(p + at(chimney ? kChimneySprayHit : kStoveSprayHit));
        sprayParticle->setPosition(chimney ? hitPoint->getPosition() : p + at(kStoveSprayMist));
        auto& drops = chimney ? chimneyDrops : stoveDrops;
        // The stove is sprayed at the chimney dirt's box, which lies among its spots.
        if (!meets(hitPoint, viewChimneyDirt[0]))
            return;
        sprayOn(chimney ? chimneySpray : stoveSpray, drops);
        // Drops are filled in index order, so once the last one begins to show, the others have
        // been started as well. Their fades run on by themselves into the next step.
        if (drops[kSprayDrops - 1]->getOpacity() > 0) {
            burst(at(chimney ? kChimneyBurst : kStoveBurst));
            endStep(chimney ? 3 : 20);
        }
        return;
    }
    case 3:
        if (applyRub(brush, chimneyFoam, "sponge paper.mp3")) {
            burst(at(kHoodBurst));
            endStep(4);
        }
        return;
    case 4:
        if (cleanRub(chimneySponge, chimneyFoam, "sponge rub.mp3")) {
            burst(at(kHoodBurst));
            endStep(5);
        }
        return;
    case 5:
        if (cleanRub(waterTool, chimneyDrops, "iron_steam.mp3")) {
            burst(at(kHoodBurst));
            endStep(6);
        }
        return;
    case 6:
        // The scrubbing end lies 200 design units above the finger.
        hitPoint->setPosition(p + at(kMopHit));
        if (scrubDown(hitPoint, viewChimneyDirt[2], "blanket_up_down.mp3")) {
            burst(at(kHoodDirtBurst));
            endStep(7);
        }
        return;
    case 7:
        if (heldItem > 0 && kit::heldCovers(utensils[static_cast<std::size_t>(heldItem - 1)],
                                            utensilSlots[static_cast<std::size_t>(heldItem)]))
            place(heldItem);
        return;
    case 8: case 9: {
        pf::Sprite* held = heldNode();
        pf::Sprite* back = step == 8 ? bins[0] : baskets[0];
        // A bin or basket on its way in takes nothing: the piece would land where it was.
        if (!held || !meets(held, back) || !kit::isStill(back, this))
            return;
        dropInto(held, back, step == 8);
        // The extra second equals the two half-second moves in dropInto. Without it PlayFunc would
        // carry the container off before the last piece had landed.
        if (step == 8 ? tagged(dustPieces) : tagged(kitchenware))
            endStep(step + 1, 1.0f);
        return;
    }
    case 11: case 14: {
        pf::Node* probe = iceTool;
        // Outside, the whole tool knocks the ice off; inside the open fridge only the tip does, 70
        // left of the finger and 60 below it.
        if (step == 14) {
            hitPoint->setPosition(p + at(kInnerIceHit));
            probe = hitPoint;
        }
        // Both ice arrays have their own length, so a span lets one loop serve them.
        const std::span<pf::Sprite*> ice = step == 11 ? std::span<pf::Sprite*>(outerIce) : std::span<pf::Sprite*>(innerIce);
        for (std::size_t i = 0; i < ice.size(); ++i)
            if (ice[i]->getTag() != kDoneTag && meets(probe, ice[i]))
                knockOff(ice[i], static_cast<int>(i) + 1);
        if (std::all_of(ice.begin(), ice.end(), [](const pf::Sprite* x) { return x->getTag() == kDoneTag; }))
            endStep(step + 1);
        return;
    }
    case 12:
        if (scrubDown(napkin, outerDirt, "blanket_up_down.mp3")) {
            burst(outerDirt->getPosition());
            endStep(13);
        }
        return;
    case 15:
        // Two passes: the first rubs down what the sponge touches, the second looks at both spots
        // and gives each clean one its single burst. The tag prevents a repeat, while hiding the
        // arrow again does no harm.
        for (std::size_t i = 0; i < innerDirt.size(); ++i) {
            pf::Sprite* d = innerDirt[i];
            if (meets(fridgeSponge, d) && d->getOpacity() > 0) {
                d->setOpacity(static_cast<std::uint8_t>(std::max(0, d->getOpacity() - 3)));
                panel->PlaySound("sponge rub.mp3", static_cast<double>(kTimedSound));
            }
        }
        for (std::size_t i = 0; i < innerDirt.size(); ++i) {
            pf::Sprite* d = innerDirt[i];
            if (d->getOpacity() != 0)
                continue;
            if (d->getTag() != kDoneTag) {
                burst(d->getPosition());
                d->setTag(kDoneTag);
            }
            hints->HideMultiArrowHint(static_cast<int>(i) + 1);
        }
        if (innerDirt[0]->getOpacity() == 0 && innerDirt[1]->getOpacity() == 0)
            endStep(16);
        return;
    case 18: {
        const pf::Size tool = liquidTool->getContentSize();
        // Puts the probe at the tool's lower left corner: for a 200 by 120 picture at unit scale,
        // 100 left of the finger and 60 below it.
        hitPoint->setPosition(p - Vec2(tool.width * sx / 2.0f, tool.height * sy / 2.0f));
        for (std::size_t i = 0; i < stovePuddles.size(); ++i)
            if (stovePuddles[i]->getTag() != kDoneTag &&
                kit::heldCovers(hitPoint, stovePuddles[i]->getPosition()))
                pour(static_cast<int>(i));
        if (tagged(stovePuddles)) {
            liquidFlow->setVisible(false);
            endStep(19);
        }
        return;
    }
    case 20:
        if (applyRub(stoveSponge2, stoveFoam, "sponge paper.mp3")) {
            // With the foam complete, everything under it is removed: drops fade, dirt and puddles
            // shrink to nothing, and the room's two stove spots are hidden behind the view. Step
            // 21 then only wipes the foam to reveal a finished stove.
            for (pf::Sprite* d : stoveDrops)
                d->runAction(pf::FadeTo::create(0.5f, 0));
            for (int i = 0; i < kStoveDirt; ++i) {
                stoveDirt[i]->setScale(0.0f);
                stovePuddles[i]->setScale(0.0f);
            }
            roomChimneyDirt[1]->setVisible(false);
            roomChimneyDirt[3]->setVisible(false);
            burst(at(kStoveBurst));
            endStep(21);
        }
        return;
    case 21:
        if (cleanRub(stoveSponge1, stoveFoam, "sponge rub.mp3")) {
            burst(at(kStoveBurst));
            endStep(22);
        }
        return;
    case 22: case 23: {
        pf::Sprite* mop = step == 22 ? floorLiquidMop : floorDustMop;
        // Half the mop's height below the finger, so its lower edge does the cleaning and not the
        // handle.
        hitPoint->setPosition(p - Vec2(0.0f, mop->getContentSize().height * mop->getScaleY() / 2.0f));
        const bool done = step == 22 ? cleanAndMark(hitPoint, floorWater, "blanket_up_down.mp3", kFloorWaterBurst)
                                     : cleanAndMark(hitPoint, floorDirt, "blanket_up_down.mp3", 0.1f);
        if (done)
            endStep(step + 1);
        return;
    }
    case 24:
        // The cloth itself is the probe here, and the null makes it rub without a sound.
        if (cleanAndMark(cloth, roomDirt, nullptr, 0.1f))
            endStep(25);
        return;
    default: return;
    }
}

// --- touch ended

void KitchenCleaining::onTouchesEnded(const pf::Touches&, pf::Event*)
{
    if (kit::exitGuard())
        return;
    if (dragFlag) {
        if (step >= 7 && step <= 9) {
            // heldItem is cleared only on arrival, so no other piece can be picked during the half
            // second of the flight home.
            if (pf::Sprite* held = heldNode())
                held->runAction(pf::Sequence::create(pf::MoveTo::create(kHomeSeconds, homePosition),
                                                     pf::CallFunc::create([this] { heldItem = 0; })));
        } else if (pf::Sprite* tool = toolOf(step)) {
            tool->runAction(pf::MoveTo::create(kHomeSeconds, homePosition));
        }
        // The wait matches the flight home. Hintfunc reads the tool's position, so calling it
        // earlier would start the pointer from somewhere along the way.
        scheduleOnce(&KitchenCleaining::Hintfunc, kHintAfterRelease);
    }
    dragFlag = false;
}
