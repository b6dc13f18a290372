/*
 * Sets up the washing of the sandwich dish as data for a shared washing frame. The constant tables
 * describe one utensil and the phases it goes through, from the sink to the drainer; setup hands
 * them to the frame, starts it and only then listens for touches. The frame shares the step
 * counter with this layer through a pointer.
 */
#include "breakfast/DishCleanView.h"

#include "breakfast/DishSpots.h"
#include "game/Navigation.h"
#include "kit/ActivityKit.h"

namespace {

using kit::DrainerEnd;
using kit::WashPhase;
using pf::Vec2;

constexpr kit::WashPicture kStain[] = {{"Dishclean_Sandwich_Stain.png", {666, 356}, 6, true}};
constexpr Vec2 kBitHomes[] = {{514, 310}, {769, 388}, {795, 332}};

// The dish starts on its sink point with startAway 0, although its home is elsewhere. Foam and
// drops come from the tables shared with the omelette's dish, so moving the sink point there
// shifts both washes.
const kit::UtensilDesign kDish = {
    .picture = "Dishclean_Sandwich_WithDirt.png", .cleanPicture = "Dishclean_Sandwich_Dish.png", .z = 8,
    .start = breakfast::kDishSinkPoint, .startAway = 0.0f, .home = {202, 314}, .sinkPoint = breakfast::kDishSinkPoint,
    .drainerPoint = {1200, 364}, .sinkMarker = {672, 333}, .drainerMarker = {1190, 334},
    .spongeHandTo = breakfast::kDishSinkPoint, .drainerScale = 0.6f, .sinkHandToSinkPoint = true, .overlays = kStain,
    .puddleAt = {655, 348}, .puddleZ = 6, .foamPicture = "Dishclean_Foam.png", .foamZ = 6, .foam = breakfast::kDishFoam,
    .dropPicture = "BV_Drops.png", .dropZ = 6, .drops = breakfast::kDishDrops,
    .bitFormat = "Dishclean_SandwichDish_Dirt_%d.png", .bitHomes = kBitHomes};

// The 0 in each row is the only utensil added. The drainer row ends the wash itself through
// EndAfterMove, so no End row follows; its 0.0f is written out just to reach that later field.
constexpr kit::WashStep kSteps[] = {
    {0, WashPhase::Sink, "Put Dish in WashBesin"},
    {0, WashPhase::Waste, "Throw waste food in dustbin"},
    {0, WashPhase::Liquid, "Apply Liquid On Dish"},
    {0, WashPhase::Sponge, "Apply Sponge on Dish"},
    {0, WashPhase::Water, "Tap to start water"},
    {0, WashPhase::Napkin, "Wipe Water drop"},
    {0, WashPhase::Drainer, "Put The Dish in Drainer", 0.0f, DrainerEnd::EndAfterMove},
};

} // namespace

pf::Scene* DishCleanView::createScene() { return kit::createScene<DishCleanView>(); }

DishCleanView* DishCleanView::create() { return kit::create<DishCleanView>(); }

bool DishCleanView::init()
{
    if (!pf::Layer::init())
        return false;
    WhichSubLevel = kChainNumber;
    const kit::DesignFactors design = kit::beginActivity(this, {.screenName = "DishCleanview"}, kit::kPointersAt90);
    kit::startBannerFollowUp(this, kit::kBannerEvery);
    setTag(100);

    frame.buildSink(this, design, panel, particle, {.hasBin = true, .dropsFade = true});
    frame.addUtensil(kDish);
    frame.buildTools();
    frame.setSteps(kSteps, &step);
    frame.start();
    kit::listenForTouches(this);
    return true;
}
