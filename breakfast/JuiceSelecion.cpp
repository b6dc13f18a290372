/*
 * Describes a choice screen as data and leaves building it and judging taps to WishScreen. init
 * draws the wished juice at random and builds the screen from kDesign; a tap is passed on with two
 * callbacks, one that stores the wish in WhichJuice and one that opens JuiceMaking.
 */
#include "breakfast/JuiceSelecion.h"

#include "game/Navigation.h"
#include "kit/ActivityKit.h"
#include "kit/ChainScene.h"
#include "platform/Random.h"

namespace {

constexpr breakfast::WishItem kJuices[JuiceSelecion::kJuices] = {
    {{199, 325}, {}},
    {{549, 327}, {}},
    {{888, 329}, {}},
    {{1193, 337}, {}},
};
// Juices are numbered from 1, so entry 0 is a filler; keep the order in line with the numbered
// pictures and kJuices.
constexpr const char* kTexts[] = {"", "Watermelon", "Kiwi", "Pineapple", "orange"};

constexpr breakfast::WishDesign kDesign{
    .count = JuiceSelecion::kJuices,
    .itemFormat = "Juice_select_%d.png",
    .plateFormat = nullptr,
    .items = kJuices,
    .texts = kTexts,
    .question = "Choose your favourite Juice Flavour ",
    .questionLabel = "Choose your favourite Juice Flavour",
    .questionSize = 20.0f,
    .pointerDelay = 4.0f,
};

} // namespace

pf::Scene* JuiceSelecion::createScene() { return kit::createScene<JuiceSelecion>(); }

bool JuiceSelecion::init()
{
    if (!pf::Layer::init())
        return false;
    const kit::DesignFactors design = kit::beginActivity(this, {.screenName = "JuiceSelection"}, kit::kPointersAt90);
    WhichSubLevel = kChainNumber;
    setTag(100);
    // The wish is a number from 1 to 4, not an index from 0.
    screen.build(this, hint, design, kDesign, pf::Random::intInRange(1, kJuices));
    kit::listenForTouches(this);
    return true;
}

void JuiceSelecion::onTouchesBegan(const pf::Touches& touches, pf::Event*)
{
    if (kit::exitGuard())
        return;
    screen.tap(
        kit::touchPoint(this, touches), [this] { WhichJuice = screen.wish; },
        [] { kit::openChainScene("JuiceMaking"); });
}
