/*
 * Runs the covering overlay against a simulated clock and checks what it does at 6.0 s and 6.1 s.
 * skipTo leaves the globals as a chain skip leaves them and lays the overlay over the current
 * scene; the tests then step the clock and read the recorded Java calls, the flags and the scene.
 * The route at the end depends on WhichSubLevel together with a chain flag, so a test that expects
 * a new scene sets that flag before the overlay runs out.
 */
#include <gtest/gtest.h>

#include "game/SceneRegistry.h"
#include "kit/LoadingScreen.h"
#include "platform/Audio.h"
#include "platform/ProgressBar.h"
#include "tests/kit/KitProbe.h"
#include "tests/support/StandInScene.h"

using harness::Harness;
using kitprobe::ProbeActivity;

namespace {

constexpr const char* kOverlayAdsClass = "com/quenvale/Farrowdeen/AppActivity";

// Chain scenes for the overlay to open, whether or not their own folders
// have built them yet: a probe activity that goes by the chain scene's name.
template <const char* Name>
pf::Scene* standIn()
{
    pf::Scene* scene = ProbeActivity::createScene();
    scene->setName(Name);
    return scene;
}
// A const char* template argument must point to an object with static storage, and a string
// literal is not accepted, hence the named arrays.
constexpr char kOmletEating[] = "OmletEating";
constexpr char kClothsIron[] = "ClothsIron";


struct LoadingScreenTest : kitprobe::ProbeFixture, ::testing::Test {
    // What a chain skip does: the next number, sounds paused, covered, then the overlay.
    LoadingScreen* skipTo(int subLevel)
    {
        WhichSubLevel = subLevel;
        pf::Audio::get().pauseAllEffects();
        isExitShow = true;
        LoadingScreen* overlay = LoadingScreen::create();
        h.scene()->addChild(overlay, 100);
        return overlay;
    }
    LoadingScreen* overlayShown() const { return h.find<LoadingScreen>(); }
    int overlayInterstitials() const
    {
        // Name, class path and signature must all match, so comparing this count with
        // callsOf("showInterstitial") shows whether a request went to another class.
        int n = 0;
        for (const pf::JavaCall& c : Harness::bridgeCalls())
            if (c.name == "showInterstitial" && c.classPath == kOverlayAdsClass && c.signature == "()V")
                ++n;
        return n;
    }
};

TEST_F(LoadingScreenTest, InterstitialAtSixSecondsThenTheChainRouteAtSixPointOne)
{
    isCookingView = true;
    isLoadingScreen = true;
    Harness::store().setBool("rectads", true);
    LoadingScreen* overlay = skipTo(7);
    // 5.95 s is just short of the interstitial; the next steps bring the total to 6.0 s and then
    // to 6.1 s.
    h.stepSeconds(5.95);
    EXPECT_EQ(overlayInterstitials(), 0);
    EXPECT_LT(overlay->bar->getPercentage(), 100.0f);
    h.tap(kitprobe::kOpenFloor);
    EXPECT_EQ(probe->answered, 0) << "the overlay covers the chain scene";

    h.stepSeconds(0.05);
    EXPECT_EQ(overlayInterstitials(), 1);
    EXPECT_EQ(Harness::callsOf("showInterstitial"), 1) << "not on AndroidJniPackage";
    EXPECT_EQ(overlay->bar->getPercentage(), 100.0f);
    ASSERT_NE(overlayShown(), nullptr);
    EXPECT_TRUE(isExitShow);

    h.stepSeconds(0.1);
    EXPECT_EQ(overlayShown(), nullptr);
    EXPECT_FALSE(isLoadingScreen);
    EXPECT_FALSE(Harness::store().getBool("rectads", true));

    // This takes the total to 12.1 s, long enough for a timer that outlived the overlay to ask a
    // second time.
    h.stepSeconds(6.0);
    EXPECT_EQ(overlayInterstitials(), 1) << "its timers and actions went with it";
}

TEST_F(LoadingScreenTest, SixPointOneSecondsInTheOverlayOpensTheChainScene)
{
    struct Case {
        bool* chain;
        int subLevel;
        const char* scene;
        nav::SceneFactory factory;
    };
    const Case cases[] = {
        {&isCookingView, 7, kOmletEating, &standIn<kOmletEating>},
        {&isClothview, 13, kClothsIron, &standIn<kClothsIron>},
    };
    for (const Case& c : cases) {
        const StandInScene registered(c.scene, c.factory);
        h.start(ProbeActivity::createScene());
        h.stepFrames(1);
        // Both flags are cleared first so that exactly one is set, whatever the previous case left
        // behind.
        isCookingView = isClothview = false;
        *c.chain = true;
        pf::Scene* chainScene = h.scene();
        skipTo(c.subLevel);
        // 6.05 s and then 6.15 s lie on either side of the switch at 6.1 s.
        h.stepSeconds(6.05);
        EXPECT_EQ(h.scene(), chainScene) << "still the chain scene at 6 s";
        h.stepSeconds(0.1);
        EXPECT_EQ(h.sceneName(), c.scene);
        EXPECT_NE(h.scene(), chainScene);
        EXPECT_FALSE(isExitShow);
        h.tap(kitprobe::kOpenFloor);
        EXPECT_EQ(h.find<ProbeActivity>()->answered, 1) << c.scene << " answers";
    }
}

TEST_F(LoadingScreenTest, AnUnknownChainNumberLeavesTheSceneAnsweringAgain)
{
    isClothview = true;
    skipTo(11);  // the washing machine is never a chain-route target
    h.stepSeconds(6.2);
    EXPECT_EQ(overlayShown(), nullptr);
    // The fixture's own probe is tapped below, so its count of 1 also shows that the original
    // activity is still the one on screen.
    EXPECT_NE(h.find<ProbeActivity>(), nullptr);
    h.tap(kitprobe::kOpenFloor);
    EXPECT_EQ(probe->answered, 1);
}

TEST_F(LoadingScreenTest, OnlyTheFirstOverlayOfTheProcessLetsTheLabelBeDragged)
{
    LoadingScreen* first = skipTo(12);
    h.stepFrames(1);
    h.touchDown({600, 150});
    h.touchMove({300, 420});
    h.touchUp({300, 420});
    // The label lands on the touch point itself. Moving it by the finger's travel from (676, 150)
    // would have put it at (376, 420).
    EXPECT_EQ(first->loadingLabel->getPosition(), pf::Vec2(300, 420));
    // By 6.2 s the first overlay has run out, so the next drag meets only the second one.
    h.stepSeconds(6.2);

    LoadingScreen* second = skipTo(12);
    h.stepFrames(1);
    h.touchDown({600, 150});
    h.touchMove({300, 420});
    h.touchUp({300, 420});
    EXPECT_EQ(second->loadingLabel->getPosition(), pf::Vec2(676, 150));
}

TEST_F(LoadingScreenTest, DotsComeOneByOneAndGoTogether)
{
    LoadingScreen* overlay = skipTo(12);
    const double at[] = {0.5, 1.5, 2.5, 3.5, 4.3};
    const int shown[] = {0, 1, 2, 3, 0};
    double t = 0.0;
    for (std::size_t i = 0; i < std::size(at); ++i) {
        // The entries of at are times since the overlay opened, so only the difference is stepped:
        // 0.5, 1.0, 1.0, 1.0 and 0.8 s.
        h.stepSeconds(at[i] - t);
        t = at[i];
        int n = 0;
        for (pf::Sprite* dot : overlay->dots)
            n += dot->getScale() > 0.99f;
        EXPECT_EQ(n, shown[i]) << "at " << at[i] << " s";
    }
}

} // namespace
