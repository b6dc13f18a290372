/*
 * Sets up the washing of the oats bowl and then the spoon as data for a shared washing frame. Two
 * utensil designs and one step table hold what differs from other washes; setup adds the utensils
 * in table order, hands over the steps with a pointer to the layer's counter, starts the frame and
 * then listens for touches. The sequence is fixed, so the constant step table is passed on
 * directly.
 */
#include "breakfast/Dishclean_Oats.h"

#include "game/Navigation.h"
#include "kit/ActivityKit.h"

namespace {

using kit::DrainerEnd;
using kit::WashPhase;
using pf::Vec2;

// Shared by the bowl and the spoon, while their sink points are {715, 313} and {707, 306}. A
// change here moves the marker for both.
constexpr Vec2 kSinkMarker{721, 300};
constexpr float kParked = 1000.0f;

constexpr kit::WashPicture kBowlDirt[] = {{"Dishclean_OatsDirt.png", {708, 295}, 6, true}};
constexpr Vec2 kBowlFoam[] = {{683, 342}, {715, 359}, {645, 344}, {677, 284}, {806, 286}};
constexpr Vec2 kBowlDrops[] = {{786, 368}, {710, 371}, {644, 334}, {808, 307},
                               {746, 294}, {661, 305}, {734, 306}, {685, 284}};
constexpr kit::WashPicture kSpoonDirt[] = {{"Dishclean_SpoonDirt.png", {713, 306}, 6, true}};
constexpr Vec2 kSpoonFoam[] = {{780, 334}, {735, 316}, {689, 299}, {640, 289}};
constexpr Vec2 kSpoonDrops[] = {{788, 347}, {756, 336}, {771, 314}, {718, 309}, {681, 291}, {638, 274}};

// The order has to match the enum Utensils, whose values the steps use to pick a utensil. Some z
// values have a second setting for one moment of the wash: the bowl's drops have 6 and 5 at the
// pour, the spoon's puddle 5 and 6 at the pour. Change such a pair together.
const kit::UtensilDesign kUtensils[] = {
    {.picture = "Dishclean_OatsBowlDirt.png", .cleanPicture = "Dishclean_OatsBowl.png", .z = 5,
     .start = {171, 337}, .startAway = kParked, .home = {171, 337}, .sinkPoint = {715, 313},
     .drainerPoint = {1191, 372}, .sinkMarker = kSinkMarker, .drainerMarker = {1191, 372},
     .spongeHandTo = {715, 313}, .drainerScale = 0.9f, .raiseOnSinkPick = true, .overlays = kBowlDirt,
     .puddleAt = {717, 346}, .puddleZ = 6, .foamPicture = "Dishclean_Foam.png", .foamZ = 6, .foam = kBowlFoam,
     .dropZ = 6, .drops = kBowlDrops, .dropZAtPour = 5},
    {.picture = "Dishclean_OatsSpoonDirt.png", .cleanPicture = "Dishclean_Spoon.png", .z = 5,
     .start = {185, 315}, .startAway = kParked, .home = {185, 315}, .sinkPoint = {707, 306},
     .drainerPoint = {1198, 354}, .sinkMarker = kSinkMarker, .drainerMarker = {1198, 354},
     .spongeHandTo = {707, 306}, .drainerScale = 0.9f, .raiseOnSinkPick = true, .sinkReleaseStops = true,
     .overlays = kSpoonDirt, .puddleAt = {770, 331}, .puddleZ = 5, .foamPicture = "Dishclean_omletFoam.png",
     .foamZ = 7, .foam = kSpoonFoam, .dropZ = 6, .drops = kSpoonDrops, .puddleZAtPour = 6, .bottleZOnRelease = 5},
};

using U = Dishclean_Oats::Utensils;
// Six rows for each utensil and the End row make 13. There is no Waste step, and init asks for no
// bin. The spoon's drainer uses Next like the bowl's, so the wash finishes through the End row,
// which must stay last and has no text to show.
constexpr kit::WashStep kSteps[] = {
    {U::kBowl, WashPhase::Sink, "Put Dish in WashBesin"},
    {U::kBowl, WashPhase::Liquid, "Apply Liquid On Dish"},
    {U::kBowl, WashPhase::Sponge, "Apply Sponge on Dish"},
    {U::kBowl, WashPhase::Water, "Tap to start water"},
    {U::kBowl, WashPhase::Napkin, "Wipe Water drop"},
    {U::kBowl, WashPhase::Drainer, "Put The Bowl in Drainer", 0.2f, DrainerEnd::Next},
    {U::kSpoon, WashPhase::Sink, "Put Spoon in Sink"},
    {U::kSpoon, WashPhase::Liquid, "Apply Liquid On Spoon"},
    {U::kSpoon, WashPhase::Sponge, "Apply Sponge on Spoon"},
    {U::kSpoon, WashPhase::Water, "Tap to start water"},
    {U::kSpoon, WashPhase::Napkin, "Wipe Water drop"},
    {U::kSpoon, WashPhase::Drainer, "Put The Spoon in Drainer", 0.4f, DrainerEnd::Next},
    {U::kSpoon, WashPhase::End, nullptr},
};

} // namespace

pf::Scene* Dishclean_Oats::createScene() { return kit::createScene<Dishclean_Oats>(); }

Dishclean_Oats* Dishclean_Oats::create() { return kit::create<Dishclean_Oats>(); }

bool Dishclean_Oats::init()
{
    if (!pf::Layer::init())
        return false;
    WhichSubLevel = kChainNumber;
    const kit::DesignFactors design = kit::beginActivity(this, {.screenName = "DishCleanOats"}, kit::kPointersAt90);
    kit::startBannerFollowUp(this, kit::kBannerEvery);
    setTag(100);

    // Only the sponge's home is set here; the other sink options keep their defaults.
    frame.buildSink(this, design, panel, particle, {.spongeHome = {732, 334}});
    for (const kit::UtensilDesign& u : kUtensils)
        frame.addUtensil(u);
    frame.buildTools();
    frame.setSteps(kSteps, &step);
    frame.start();
    kit::listenForTouches(this);
    return true;
}
