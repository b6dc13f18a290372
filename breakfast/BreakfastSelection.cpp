/*
 * Shows a randomly drawn breakfast wish and leads from the accepted pick to that dish's making
 * scene. Setup builds the wish screen from the constant design; a touch goes to that screen along
 * with a callback, which stores the wish in a global, handles the ad and schedules the scene
 * change. The delayed method reads only that global, so it has to be set before the delay ends.
 */
#include "breakfast/BreakfastSelection.h"

#include "game/GameApp.h"
#include "game/Navigation.h"
#include "kit/ActivityKit.h"
#include "kit/ChainScene.h"
#include "platform/Random.h"

namespace {

constexpr breakfast::WishItem kDishes[BreakfastSelection::kDishes] = {
    {{295, 359}, {308, 176}},
    {{710, 317}, {672, 180}},
    {{1073, 309}, {1071, 175}},
};
constexpr const char* kTexts[] = {"", "OATS", "OMLET", "SANDWICH"};

constexpr breakfast::WishDesign kDesign{
    .count = BreakfastSelection::kDishes,
    .itemFormat = "Breakfast_Select_%d.png",
    .plateFormat = "Breakfast_SelectNm_%d.png",
    .items = kDishes,
    .texts = kTexts,
    .question = "What will you eat in breakfast?",
    .questionLabel = "What will you eat in breakfast?",
    .questionSize = 25.0f,
    .pointerDelay = 4.5f,
};

constexpr float kRedirectDelay = 0.6f;

// The making scene of each dish, by WhichBreakFastLevel.
constexpr const char* kMakingScenes[] = {nullptr, "OatsMaking", "OmletMaking", "SandwichMaking"};

} // namespace

pf::Scene* BreakfastSelection::createScene() { return kit::createScene<BreakfastSelection>(); }

bool BreakfastSelection::init()
{
    if (!pf::Layer::init())
        return false;
    const kit::DesignFactors design = kit::beginActivity(this, {.screenName = "BreakFastSelection"}, kit::kPointersAt90);
    WhichMotherActivity = 1;
    setTag(100);
    // Inside the class kDishes means the member constant 3, which hides the table of the same
    // name, so the wish is 1, 2 or 3.
    screen.build(this, hint, design, kDesign, pf::Random::intInRange(1, kDishes));
    kit::listenForTouches(this);
    return true;
}

void BreakfastSelection::onTouchesBegan(const pf::Touches& touches, pf::Event*)
{
    if (kit::exitGuard())
        return;
    screen.tap(kit::touchPoint(this, touches), [this] {
        WhichBreakFastLevel = screen.wish;
        // The first pick after installation goes without an ad.
        if (IsAdFirstTime)
            IsAdFirstTime = false;
        else
            GameApp::ShowInterstitial();
        scheduleOnce(&BreakfastSelection::func_redirectLvls, kRedirectDelay);
    });
}

void BreakfastSelection::func_redirectLvls(float)
{
    // Dishes count from 1 and slot 0 of the table is null. 2 opens OmletMaking, while 4 would read
    // past the end without this check and passes null instead.
    const bool dish = WhichBreakFastLevel >= 1 && WhichBreakFastLevel <= kDishes;
    kit::openChainScene(dish ? kMakingScenes[WhichBreakFastLevel] : nullptr);
}
