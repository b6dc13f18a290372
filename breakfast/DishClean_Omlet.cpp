/*
 * Washes up to four omelette utensils in a fixed order, with a random length deciding where the
 * wash stops. The utensil and step tables are constant; setup copies the steps into the layer,
 * marks an earlier drainer step as the end when the draw is short, and passes the copy to the
 * shared washing frame. The frame then works through the steps, using the layer's step counter by
 * pointer. The steps have to be adjusted before the frame gets them and starts.
 */
#include "breakfast/DishClean_Omlet.h"

#include "breakfast/DishSpots.h"
#include "game/Navigation.h"
#include "kit/ActivityKit.h"
#include "platform/Random.h"

namespace {

using kit::DrainerEnd;
using kit::WashPhase;
using pf::Vec2;

// Both small utensils use this marker although their sink points differ: the bowl goes to {709,
// 294} and the spoon to {717, 300}.
constexpr Vec2 kCupMarker{721, 300};  // the bowl's and the spoon's sink marker
constexpr Vec2 kDrainerMarker{1190, 334};

// Dirt, foam and drop tables are placed per utensil in the sink's coordinates, around that
// utensil's sink point. Moving a sink point means moving its tables too, or the spots no longer
// lie on the picture.
constexpr kit::WashPicture kDishDirt[] = {{"Dishclean_OmletDIrt1.png", {653, 343}, 6, true}};
constexpr Vec2 kBitHomes[] = {{610, 368}, {745, 346}};
constexpr kit::WashPicture kBowlDirt[] = {{"Dishclean_OmletBowlDirt.png", {708, 295}, 6, true}};
constexpr Vec2 kBowlFoam[] = {{779, 306}, {731, 317}, {731, 286}, {673, 327}, {678, 293}, {632, 321}, {633, 290}};
constexpr Vec2 kBowlDrops[] = {{789, 313}, {778, 288}, {730, 295}, {693, 284}, {748, 279}, {651, 292}, {711, 284}, {703, 303}};
constexpr kit::WashPicture kPanDirt[] = {{"Dishclean_Pan_Dirt1.png", {700, 397}, 9, false},
                                         {"Dishclean_Pan_Dirt2.png", {700, 331}, 9, false}};
// Table lengths differ by utensil and the design gives no separate count: the pan has 6 foam spots
// and 12 drops, the spoon 4 and 6. A spot can be added by extending its table alone.
constexpr Vec2 kPanFoam[] = {{718, 394}, {822, 348}, {606, 390}, {724, 310}, {596, 318}, {594, 374}};
constexpr Vec2 kPanDrops[] = {{673, 391}, {755, 382}, {806, 332}, {756, 290}, {600, 356}, {622, 291},
                              {708, 335}, {725, 281}, {757, 319}, {566, 306}, {591, 266}, {607, 410}};
constexpr kit::WashPicture kSpoonDirt[] = {{"OmletSpoon_Dirt.png", {722, 298}, 6, true}};
constexpr Vec2 kSpoonFoam[] = {{636, 305}, {701, 301}, {765, 298}, {811, 284}};
constexpr Vec2 kSpoonDrops[] = {{637, 315}, {660, 286}, {707, 291}, {764, 284}, {808, 282}, {620, 281}};

// The order must match the enum Utensils, because the steps name a utensil by that value and init
// adds them in array order. Swapping the bowl and the pan here alone would make the bowl's steps
// act on the pan. The pan's dirt, puddle, foam and drops all use z 9, one more than its picture's
// 8, while the bowl and spoon pictures sit at 5.
const kit::UtensilDesign kUtensils[] = {
    {.picture = "Dishclean_OmletDish.png", .cleanPicture = "Dishclean_OmletDish_plain.png", .z = 8, .start = {202, 314},
     .startAway = 1200.0f, .home = {202, 314}, .sinkPoint = breakfast::kDishSinkPoint, .drainerPoint = {1200, 364},
     .sinkMarker = {672, 333}, .drainerMarker = kDrainerMarker, .spongeHandTo = breakfast::kDishSinkPoint,
     .drainerScale = 0.6f, .sinkHandToSinkPoint = true, .overlays = kDishDirt, .puddleAt = {655, 348}, .puddleZ = 6,
     .foamPicture = "Dishclean_Foam.png", .foamZ = 6, .foam = breakfast::kDishFoam, .dropPicture = "BV_Drops.png",
     .dropZ = 6, .drops = breakfast::kDishDrops, .bitFormat = "Dishclean_Coriander%d.png", .bitHomes = kBitHomes},
    // The bowl's sponge hand runs to the dish's place in the sink, not to the bowl.
    {.picture = "Dishclean_OmletBowl_Dust.png", .cleanPicture = "Dishclean_OmletBowl.png", .z = 5, .start = {187, 303},
     .startAway = 1000.0f, .home = {187, 303}, .sinkPoint = {709, 294}, .drainerPoint = {1191, 375},
     .sinkMarker = kCupMarker, .drainerMarker = kDrainerMarker, .spongeHandTo = breakfast::kDishSinkPoint,
     .drainerScale = 0.9f, .raiseOnSinkPick = true, .overlays = kBowlDirt, .puddleAt = {697, 289}, .puddleZ = 6,
     .puddleScaleX = 0.0f, .puddleScaleY = 1.0f, .foamPicture = "Dishclean_omletFoam.png", .foamZ = 6,
     .foam = kBowlFoam, .dropZ = 6, .drops = kBowlDrops},
    {.picture = "Dishclean_Penwithdust.png", .cleanPicture = "Dishclean_OmletPan.png", .z = 8, .start = {198, 426},
     .startAway = 1000.0f, .home = {198, 426}, .sinkPoint = {706, 404}, .drainerPoint = {1213, 444},
     .sinkMarker = {721, 370}, .drainerMarker = {1206, 445}, .spongeHandTo = {706, 404}, .drainerScale = 0.75f,
     .overlays = kPanDirt, .puddleAt = {703, 324}, .puddleZ = 9, .foamPicture = "Dishclean_Foam.png", .foamZ = 9,
     .foam = kPanFoam, .dropZ = 9, .drops = kPanDrops},
    {.picture = "OmletSpoonwithoil.png", .cleanPicture = "OmletSpoon.png", .z = 5, .start = {170, 315},
     .startAway = 1000.0f, .home = {170, 315}, .sinkPoint = {717, 300}, .drainerPoint = {1198, 421},
     .sinkMarker = kCupMarker, .drainerMarker = {1198, 421}, .spongeHandTo = {717, 300}, .drainerScale = 0.9f,
     .raiseOnSinkPick = true, .overlays = kSpoonDirt, .puddleAt = {714, 300}, .puddleZ = 5,
     .foamPicture = "Dishclean_omletFoam.png", .foamZ = 6, .foam = kSpoonFoam, .dropZ = 6, .drops = kSpoonDrops},
};

using U = DishClean_Omlet::Utensils;
// The dish takes 7 rows because of its Waste step, the other three take 6 each, and the End row
// makes 7 + 18 + 1 = 26. A row too many fails to compile, but a missing one would leave a zeroed
// row at the end without an error.
constexpr kit::WashStep kAllSteps[DishClean_Omlet::kSteps] = {
    {U::kDish, WashPhase::Sink, "Put Dish in WashBesin"},
    {U::kDish, WashPhase::Waste, "Throw waste food in dustbin"},
    {U::kDish, WashPhase::Liquid, "Apply Liquid On Dish"},
    {U::kDish, WashPhase::Sponge, "Apply Sponge on Dish"},
    {U::kDish, WashPhase::Water, "Tap to start water"},
    {U::kDish, WashPhase::Napkin, "Wipe Water drop"},
    {U::kDish, WashPhase::Drainer, "Put The Dish in Drainer", 0.2f},
    {U::kBowl, WashPhase::Sink, "Put Bowl in Sink"},
    {U::kBowl, WashPhase::Liquid, "Apply Liquid On Bowl"},
    {U::kBowl, WashPhase::Sponge, "Apply Sponge on Dish"},
    {U::kBowl, WashPhase::Water, "Tap to start water"},
    {U::kBowl, WashPhase::Napkin, "Wipe Water drop"},
    {U::kBowl, WashPhase::Drainer, "Put The Bowl in Drainer", 0.2f},
    {U::kPan, WashPhase::Sink, "Put Pan in Sink"},
    {U::kPan, WashPhase::Liquid, "Apply Liquid On Pan"},
    {U::kPan, WashPhase::Sponge, "Apply Sponge on Pan"},
    {U::kPan, WashPhase::Water, "Tap to start water"},
    {U::kPan, WashPhase::Napkin, "Wipe Water drop"},
    {U::kPan, WashPhase::Drainer, "Put The Pan in Drainer", 0.2f},
    {U::kSpoon, WashPhase::Sink, "Put The Spoon in Sink"},
    {U::kSpoon, WashPhase::Liquid, "Apply Liquid On Spoon"},
    {U::kSpoon, WashPhase::Sponge, "Apply Sponge on Spoon"},
    {U::kSpoon, WashPhase::Water, "Tap to start water"},
    {U::kSpoon, WashPhase::Napkin, "Wipe Water drop"},
    {U::kSpoon, WashPhase::Drainer, "Put The Spoon in Drainer", 0.4f},
    {U::kSpoon, WashPhase::End, nullptr},
};
// These positions count from 1: the dish's 7 rows and the bowl's 6 put the bowl's drainer at 13,
// and the pan's 6 more give 19. Adding or removing a row before them means changing them as well.
constexpr int kBowlDrainerStep = 13;
constexpr int kPanDrainerStep = 19;

} // namespace

pf::Scene* DishClean_Omlet::createScene() { return kit::createScene<DishClean_Omlet>(); }

DishClean_Omlet* DishClean_Omlet::create() { return kit::create<DishClean_Omlet>(); }

bool DishClean_Omlet::init()
{
    if (!pf::Layer::init())
        return false;
    WhichSubLevel = kChainNumber;
    const kit::DesignFactors design = kit::beginActivity(this, {.screenName = "DishCleanOmlet"}, kit::kPointersAt90);
    setTag(100);
    washLength = pf::Random::intInRange(1, 3);
    kit::startBannerFollowUp(this, kit::kBannerEvery);

    // The bowl's drainer ends a wash of length 1, the pan's one of length 2.
    for (int i = 0; i < kSteps; ++i)
        steps[static_cast<std::size_t>(i)] = kAllSteps[i];
    // The constants count from 1 and the array from 0, so length 1 changes index 12 and length 2
    // index 18. Length 3 changes nothing and runs on to the End row. The rows after an early end
    // stay in the array.
    if (washLength == 1)
        steps[kBowlDrainerStep - 1].drainerEnd = DrainerEnd::EndNow;
    if (washLength == 2)
        steps[kPanDrainerStep - 1].drainerEnd = DrainerEnd::EndNow;

    // The basket's place {1200, 364} is the dish's drainer point, so the two belong together. The
    // bin is needed for the dish's Waste step.
    frame.buildSink(this, design, panel, particle, {.basketMovedTo = {1200, 364}, .hasBin = true});
    for (const kit::UtensilDesign& u : kUtensils)
        frame.addUtensil(u);
    frame.buildTools();
    // The frame gets this layer's own copy, not the constant table, as the end differs from one
    // wash to the next. Both steps and step are declared before frame, so they are destroyed after
    // it.
    frame.setSteps(steps, &step);
    frame.start();
    kit::listenForTouches(this);
    return true;
}
