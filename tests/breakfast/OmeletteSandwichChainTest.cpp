// The omelette and the sandwich breakfasts from the wish to the
// level-complete pop-up, and the skip path of each of their scenes.
#include "breakfast/BreakfastSelection.h"
#include "breakfast/JuiceSelecion.h"
#include "platform/Random.h"
#include "tests/breakfast/ChainPlays.h"

namespace breakfasttest {
namespace {

// The replay button is tapped by its place on the screen, once the pop-up is fully open.
constexpr Vec2 kReplayButton{833, 212};

// Drives whole breakfasts through the real scene changes: the wish, the making, the juice, the
// eating and the washing, with each scene awaited by name before it is played. The globals and the
// recorded calls outlive a scene, so the tests that loop reset what the next round depends on.
struct OmeletteSandwichChainTest : OatsFixture {
    // One number serves both as the breakfast card and as the item tapped on the wish screen. The
    // 5.2 s let the question and the wish pass before the tap.
    void wish(int dish)
    {
        ASSERT_NO_FATAL_FAILURE(fromTheBreakfastCard(dish));
        h.stepSeconds(5.2);
        h.tap(h.find<BreakfastSelection>()->screen.item(dish)->getPosition());
    }
    // The juice wished, whatever it is (every juice is played in the juice tests).
    void juiceWish()
    {
        ASSERT_TRUE(sceneIs("JuiceSelecion"));
        h.stepSeconds(5.2);
        const breakfast::WishScreen& screen = h.find<JuiceSelecion>()->screen;
        h.tap(screen.item(screen.wish)->getPosition());
        ASSERT_TRUE(sceneIs("JuiceMaking"));
        ASSERT_NO_FATAL_FAILURE(makeJuice());
    }
};

TEST_F(OmeletteSandwichChainTest, TheOmeletteBreakfastForEveryWashLength)
{
    for (int washLength = 1; washLength <= 3; ++washLength) {
        SCOPED_TRACE(washLength);
        // While this flag is set the making scenes ignore picks, so each round starts with it
        // cleared.
        isExitShow = false;
        wish(2);
        ASSERT_TRUE(sceneIs("OmletMaking"));
        ASSERT_NO_FATAL_FAILURE(makeOmelette());
        ASSERT_NO_FATAL_FAILURE(juiceWish());
        ASSERT_TRUE(sceneIs("OmletEating"));
        ASSERT_NO_FATAL_FAILURE(eatOmelette());
        // The wash length is drawn at random by the washing scene. The value is scripted after the
        // eating, so that no earlier scene uses it up, and before the washing scene is awaited.
        Harness::scriptRandom({washLength});
        ASSERT_TRUE(sceneIs("DishClean_Omlet"));
        DishClean_Omlet* v = h.find<DishClean_Omlet>();
        EXPECT_EQ(v->washLength, washLength);
        ASSERT_NO_FATAL_FAILURE(washOmeletDishes());
        // Length 1 washes neither pan nor spoon, length 2 adds the pan, and length 3 adds both;
        // the first two end at step 100, the longest at step 26.
        EXPECT_EQ(v->step, washLength == 3 ? 26 : 100);
        const int pansShown = countOf(spoken(), "Put Pan in Sink");
        EXPECT_EQ(pansShown, washLength >= 2 ? 1 : 0);
        EXPECT_EQ(countOf(spoken(), "Put The Spoon in Sink"), washLength == 3 ? 1 : 0);
        ASSERT_TRUE(until([&] { return popupOpen(v->panel); }));
        EXPECT_EQ(WhichBreakFastLevel, 2);
        h.tap(kReplayButton);
        ASSERT_TRUE(sceneIs("OmletMaking")) << "the replay makes the omelette again";
        // Drops the recorded lines of this round. Otherwise the pan line of length 2 would be
        // counted again with length 3, giving 2 instead of 1.
        pf::JavaBridge::clearCalls();
    }
}

TEST_F(OmeletteSandwichChainTest, TheSandwichBreakfast)
{
    wish(3);
    ASSERT_TRUE(sceneIs("SandwichMaking"));
    ASSERT_NO_FATAL_FAILURE(makeSandwich());
    ASSERT_NO_FATAL_FAILURE(juiceWish());
    ASSERT_TRUE(sceneIs("SandwichEating"));
    ASSERT_NO_FATAL_FAILURE(eatSandwich());
    ASSERT_TRUE(sceneIs("DishCleanView"));
    ASSERT_NO_FATAL_FAILURE(washSandwichDish());
    DishCleanView* v = h.find<DishCleanView>();
    ASSERT_TRUE(until([&] { return popupOpen(v->panel); }));
    // Compares the whole list, so a scene that is repeated, left out or out of order fails here.
    EXPECT_EQ(Harness::argsOf("storeScreenName"),
              (std::vector<std::string>{"MotherActivitySelect", "BreakFastSelection", "Sandwichmaking", "JuiceSelection", "JuiceMaking",
                                        "Sandwicheating", "DishCleanview"}));
    EXPECT_EQ(countOf(spoken(), "Breakfast is ready"), 0) << "the sandwich ends without the thought pop-up";
    h.tap(kReplayButton);
    ASSERT_TRUE(sceneIs("SandwichMaking"));
}

// One skip to follow: the scene it starts in, the breakfast set beforehand, the WhichSubLevel it
// must write and the scene it must reach.
struct Hop {
    const char* from;
    int breakfast;
    int subLevel;
    const char* to;
};

TEST_F(OmeletteSandwichChainTest, EverySkipGoesThroughTheOverlayToTheNextScene)
{
    // JuiceMaking appears twice because its target depends on the breakfast: 2 gives sub-level 7
    // and the omelette, 3 gives sub-level 3 and the sandwich.
    const Hop hops[] = {
        {"OmletMaking", 2, 2, "JuiceSelecion"},     {"JuiceMaking", 2, 7, "OmletEating"},
        {"OmletEating", 2, 10, "DishClean_Omlet"},  {"SandwichMaking", 3, 2, "JuiceSelecion"},
        {"JuiceMaking", 3, 3, "SandwichEating"},    {"SandwichEating", 3, 8, "DishCleanView"},
    };
    for (const Hop& hop : hops) {
        SCOPED_TRACE(hop.from);
        WhichBreakFastLevel = hop.breakfast;
        isExitShow = false;
        // Each scene is created directly by name, so the breakfast must be set before this call
        // instead of by an earlier scene.
        h.start(nav::createByName(hop.from));
        h.stepSeconds(0.7);
        pf::Node* skip = h.findByPicture("Btn_Skip.png");
        ASSERT_NE(skip, nullptr);
        h.tap(Harness::centerOf(skip));
        h.stepSeconds(0.5);
        h.tap(Harness::centerOf(skip));
        // 0.5 + 0.55 = 1.05 s after the first tap, when the overlay has just come.
        h.stepSeconds(0.55);
        EXPECT_TRUE(overlayShown());
        EXPECT_EQ(WhichSubLevel, hop.subLevel);
        EXPECT_TRUE(isExitShow);
        int overlays = 0;
        // The scene's first child is the view that holds the overlay, whichever scene the row
        // names.
        for (const pf::Node* n : h.scene()->getChildren().front()->getChildren())
            overlays += dynamic_cast<const LoadingScreen*>(n) != nullptr;
        EXPECT_EQ(overlays, 1) << "the second tap adds no second overlay";
        // 6.85 s after the first tap: the overlay came at about 1 s and waits 6.1 s, so the switch
        // is due at about 7.1 s, within the 0.5 s allowed next.
        h.stepSeconds(5.8);
        EXPECT_EQ(h.sceneName(), hop.from) << "the overlay waits 6.1 s";
        ASSERT_TRUE(sceneIs(hop.to, 0.5));
        EXPECT_FALSE(isExitShow);
    }
}

} // namespace
} // namespace breakfasttest
