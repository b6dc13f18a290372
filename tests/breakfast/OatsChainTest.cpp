// The whole oats breakfast: the wish, oats making, the juice wish and
// making, eating and dish washing to the level-complete pop-up and its two
// buttons; and the skip path of each scene.
#include "breakfast/BreakfastSelection.h"
#include "breakfast/JuiceSelecion.h"
#include "platform/Random.h"
#include "tests/breakfast/ChainPlays.h"

namespace breakfasttest {
namespace {

constexpr Vec2 kReplayButton{833, 212};
constexpr Vec2 kListButton{533, 212};

struct OatsChainTest : OatsFixture {
    // From the wish screen with oats wished and `juice` wished next, to the dish washing's pop-up.
    void playToThePopup()
    {
        ASSERT_NO_FATAL_FAILURE(fromTheBreakfastCard(1));
        h.stepSeconds(5.2);  // the question, then the wish
        h.tap(h.find<BreakfastSelection>()->screen.item(1)->getPosition());
        ASSERT_TRUE(sceneIs("OatsMaking"));
        ASSERT_NO_FATAL_FAILURE(makeOats());
        // The juice the child wishes, whatever it is (every juice is played in the juice tests).
        ASSERT_TRUE(sceneIs("JuiceSelecion"));
        h.stepSeconds(5.2);
        const breakfast::WishScreen& screen = h.find<JuiceSelecion>()->screen;
        juiceWished = screen.text(screen.wish);
        h.tap(screen.item(screen.wish)->getPosition());
        ASSERT_TRUE(sceneIs("JuiceMaking"));
        ASSERT_NO_FATAL_FAILURE(makeJuice());
        ASSERT_TRUE(sceneIs("OatsEating"));
        ASSERT_NO_FATAL_FAILURE(eatOats());
        ASSERT_TRUE(sceneIs("Dishclean_Oats"));
        ASSERT_NO_FATAL_FAILURE(washOatsDishes());
        Dishclean_Oats* v = h.find<Dishclean_Oats>();
        ASSERT_TRUE(until([&] { return popupOpen(v->panel); }));
    }
    std::string juiceWished;
};

TEST_F(OatsChainTest, FromTheWishToThePopupWhoseReplayMakesOatsAgain)
{
    ASSERT_NO_FATAL_FAILURE(playToThePopup());
    EXPECT_EQ(WhichBreakFastLevel, 1);
    EXPECT_GE(WhichJuice, 1);
    EXPECT_EQ(WhichSubLevel, 9);
    EXPECT_TRUE(isExitShow);
    EXPECT_EQ(Harness::argsOf("storeScreenName"),
              (std::vector<std::string>{"MotherActivitySelect", "BreakFastSelection", "OatsMaking", "JuiceSelection", "JuiceMaking", "OatsEating",
                                        "DishCleanOats"}));
    const std::vector<std::string> lines = spoken();
    const std::vector<std::string> inOrder = {
        "What will you eat in breakfast?", "OATS", "Open Bowl Lid", "Stir the mixture", "Breakfast is ready",
        "Choose your favourite Juice Flavour ", juiceWished, "Insert Fruit into juicer", "Start the juicer",
        "Eat Oats to kid", "Drink Juice", "Put Dish in WashBesin", "Put The Spoon in Drainer"};
    auto at = lines.begin();
    for (const std::string& line : inOrder) {
        at = std::find(at, lines.end(), line);
        ASSERT_NE(at, lines.end()) << "not spoken in order: " << line;
    }

    h.tap(kReplayButton);
    ASSERT_TRUE(sceneIs("OatsMaking")) << "the replay route makes the oats again";
    EXPECT_FALSE(isExitShow);
    EXPECT_EQ(h.find<OatsMaking>()->step, 0);
}

TEST_F(OatsChainTest, ThePopupsLeftButtonReturnsToTheMothersMenu)
{
    ASSERT_NO_FATAL_FAILURE(playToThePopup());
    h.tap(kListButton);
    h.stepSeconds(1.0);
    EXPECT_EQ(Harness::argsOf("sendLevelCompleteStatus"), std::vector<std::string>{"CompleteLevelBtnY"});
    EXPECT_EQ(WhichMotherActivity, 1);
    EXPECT_EQ(nav::listReturnTarget()->scene, std::string("MotherActivitySelect"));
    EXPECT_FALSE(isExitShow);
    EXPECT_EQ(h.sceneName(), "MotherActivitySelect");
}

// The skip of each scene leads to the next chain scene: through the loading
// overlay, which switches 6.1 s after it came; the oats making goes straight on.
TEST_F(OatsChainTest, EverySkipLeadsToTheNextSceneOfTheChain)
{
    WhichBreakFastLevel = 1;
    OatsMaking* making = startScene<OatsMaking>();
    h.tap(making->frame.skipButton->getPosition());
    h.stepSeconds(0.9);
    EXPECT_EQ(h.sceneName(), "OatsMaking");
    h.stepSeconds(0.2);
    EXPECT_EQ(h.sceneName(), "JuiceSelecion");
    EXPECT_FALSE(overlayShown());

    h.stepSeconds(0.5);
    h.tap(h.find<JuiceSelecion>()->screen.item(h.find<JuiceSelecion>()->screen.wish)->getPosition());
    ASSERT_TRUE(sceneIs("JuiceMaking"));
    const struct {
        const char* from;
        int subLevel;
        const char* to;
    } hops[] = {{"JuiceMaking", 5, "OatsEating"}, {"OatsEating", 9, "Dishclean_Oats"}};
    for (const auto& hop : hops) {
        SCOPED_TRACE(hop.from);
        ASSERT_EQ(h.sceneName(), hop.from);
        h.stepSeconds(0.3);
        pf::Node* skip = h.findByPicture("Btn_Skip.png");
        ASSERT_NE(skip, nullptr);
        h.tap(Harness::centerOf(skip));
        h.stepSeconds(1.05);
        ASSERT_TRUE(overlayShown());
        EXPECT_EQ(WhichSubLevel, hop.subLevel);
        EXPECT_TRUE(isExitShow);
        h.stepSeconds(5.9);
        EXPECT_EQ(h.sceneName(), hop.from) << "the overlay waits 6.1 s";
        h.stepSeconds(0.3);
        EXPECT_GE(Harness::callsOf("showInterstitial"), 1) << "the overlay's ad";
        EXPECT_EQ(h.sceneName(), hop.to);
        EXPECT_FALSE(isExitShow);
    }
}

} // namespace
} // namespace breakfasttest
