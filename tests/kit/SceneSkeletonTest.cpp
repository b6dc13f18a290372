/*
 * Builds a small probe screen from the kit's helpers and checks the behaviour that screens get
 * from them: the start-up reports, touch binding, the exit guard, the banner squeeze and the back
 * key. The static members of SkeletonProbe configure the next screen, so a test sets them before
 * startProbe builds it. The probe records what its handlers receive, and the tests compare that
 * with the touches and keys they send. The store, the navigation globals and those statics outlive
 * a single screen, which is why SetUp puts the globals and statics back.
 */
#include "kit/SceneSkeleton.h"

#include <gtest/gtest.h>

#include "game/GameApp.h"
#include "game/Navigation.h"
#include "harness/Harness.h"
#include "platform/Actions.h"
#include "platform/Audio.h"
#include "platform/Director.h"
#include "platform/Sprite.h"

// A screen built the way every screen is: it records what its handlers saw.
class SkeletonProbe : public pf::Layer {
public:
    // These are static because the kit creates the layer without arguments, which leaves no other
    // way to reach init().
    static inline kit::ScreenStart start{.screenName = "ProbeScreen"};
    static inline kit::BackKey backKey = kit::BackKey::None;
    static inline bool failInit = false;

    bool init() override
    {
        // failInit is tested first, so a forced failure leaves the base layer uninitialised and
        // adds no child.
        if (failInit || !pf::Layer::init())
            return false;
        // beginScreen supplies the design factors, so it has to run before design.at places the
        // target.
        design = kit::beginScreen(this, start);
        target = pf::Sprite::create("ProbeTarget.png");
        target->setPosition(design.at(683.0f, 384.0f));
        addChild(target);
        kit::listenForTouches(this);
        return true;
    }

    void onTouchesBegan(const pf::Touches& touches, pf::Event*)
    {
        // The guard comes before any recording, so an empty began list proves that the touch was
        // ignored.
        if (kit::exitGuard())
            return;
        began.push_back(kit::touchPoint(this, touches));
        // The hit test takes the point already converted by touchPoint, so it stays correct when
        // the layer is squeezed.
        if (kit::isLiveHit(target, began.back()))
            ++hits;
    }
    void onTouchesMoved(const pf::Touches& touches, pf::Event*) { moved.push_back(kit::touchPoint(this, touches)); }
    void onTouchesEnded(const pf::Touches& touches, pf::Event*) { ended.push_back(kit::touchPoint(this, touches)); }
    void onKeyReleased(int keyCode, pf::Event*) { kit::handleBackKey(backKey, this, keyCode, &createMenu); }

    void pendingStep(float) { stepRan = true; }

    // Defined below SkeletonMenuProbe, because createScene needs that type to be complete.
    static pf::Scene* createMenu();

    kit::DesignFactors design;
    pf::Sprite* target = nullptr;
    std::vector<pf::Vec2> began, moved, ended;
    int hits = 0;
    bool stepRan = false;
};

// An empty screen with a type of its own, so that the scene name shows whether the back key led
// here.
class SkeletonMenuProbe : public pf::Layer {};

pf::Scene* SkeletonProbe::createMenu() { return kit::createScene<SkeletonMenuProbe>(); }

namespace {

class SceneSkeletonTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        nav::resetGlobals();
        SkeletonProbe::start = {.screenName = "ProbeScreen"};
        SkeletonProbe::backKey = kit::BackKey::None;
        SkeletonProbe::failInit = false;
        harness::Harness::acceptJavaCalls();
        AndroidJniPackage = "com/test/AppActivity";
        // The target spans 60 by 60 around (683, 384), that is x 653 to 713 and y 354 to 414
        // without a squeeze.
        harness::Harness::setPictureSize("ProbeTarget.png", 60.0f, 60.0f);
    }
    void TearDown() override { nav::resetGlobals(); }

    SkeletonProbe* startProbe()
    {
        h.start(kit::createScene<SkeletonProbe>());
        h.stepFrames(1);
        return h.find<SkeletonProbe>();
    }

    harness::Harness h;
};

TEST_F(SceneSkeletonTest, StartStoresRectadsFalseReportsTheNameOnceAndSetsFactors)
{
    // Stored as true beforehand, so the false read later can only come from the screen's start.
    h.store().setBool("rectads", true);
    const int flushesBefore = h.store().flushCount();
    SkeletonProbe* probe = startProbe();
    ASSERT_NE(probe, nullptr);
    // Two seconds leave time for a repeated report; the one-element argument list below shows
    // there was none.
    h.stepSeconds(2.0);

    EXPECT_TRUE(h.store().has("rectads"));
    EXPECT_FALSE(h.store().getBool("rectads"));
    EXPECT_GT(h.store().flushCount(), flushesBefore);
    EXPECT_EQ(h.argsOf("storeScreenName"), std::vector<std::string>{"ProbeScreen"});
    EXPECT_EQ(h.store().getString("CLASSNAME"), "ProbeScreen");
    EXPECT_FLOAT_EQ(probe->design.scaleX, 1.0f);
    EXPECT_FLOAT_EQ(probe->design.scaleY, 1.0f);
    EXPECT_FLOAT_EQ(probe->design.scale, 1.0f);
}

TEST_F(SceneSkeletonTest, AFailedInitLeavesTheSceneWithoutALayer)
{
    SkeletonProbe::failInit = true;
    EXPECT_EQ(kit::create<SkeletonProbe>(), nullptr);
    pf::Scene* scene = kit::createScene<SkeletonProbe>();
    // A scene comes back even when its layer failed, so a non-null scene does not prove that the
    // screen was built.
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

TEST_F(SceneSkeletonTest, ACancelledTouchRunsTheEndedHandler)
{
    SkeletonProbe* probe = startProbe();
    h.touchDown({100.0f, 100.0f});
    h.touchMove({120.0f, 110.0f});
    h.touchCancel({130.0f, 115.0f});
    ASSERT_EQ(probe->ended.size(), 1u);
    EXPECT_EQ(probe->ended[0], pf::Vec2(130.0f, 115.0f));
    // Only the real move is counted: the cancel went to the ended handler and did not pass through
    // the moved one.
    EXPECT_EQ(probe->moved.size(), 1u);
}

TEST_F(SceneSkeletonTest, OnlyTheFirstTouchOfASetCounts)
{
    SkeletonProbe* probe = startProbe();
    // Both touches arrive in one set, so the handler runs once and touchPoint picks the first of
    // them.
    pf::Director::get().queueTouches(pf::EventDispatcher::Phase::Began, {{0, {200.0f, 300.0f}}, {1, {900.0f, 500.0f}}});
    h.stepFrames(1);
    ASSERT_EQ(probe->began.size(), 1u);
    EXPECT_EQ(probe->began[0], pf::Vec2(200.0f, 300.0f));
}

TEST_F(SceneSkeletonTest, TheExitGuardIgnoresTouchesWhileAPopupIsUp)
{
    SkeletonProbe* probe = startProbe();
    isExitShow = true;
    h.tap(683.0f, 384.0f);
    EXPECT_TRUE(probe->began.empty());
    isExitShow = false;
    h.tap(683.0f, 384.0f);
    EXPECT_EQ(probe->hits, 1);
}

// The squeeze: "scaleRate" and "banner_pos_top" -> the layer's vertical scale and the edge it keeps.
TEST_F(SceneSkeletonTest, BannerSqueezeTable)
{
    struct Case {
        bool rateStored;
        float rate;
        bool top;
        float scaleY;
        pf::Vec2 anchor;
    };
    // Only a rate above 0 and up to 1 is applied; 1.2, 0, -0.5 and a missing rate leave the scale
    // at 1. The anchor depends on the banner's position alone: y 1 for a banner at the bottom, y 0
    // for one on top.
    const Case cases[] = {
        {true, 0.85f, false, 0.85f, {0.5f, 1.0f}},
        {true, 1.0f, false, 1.0f, {0.5f, 1.0f}},
        {true, 1.2f, false, 1.0f, {0.5f, 1.0f}},
        {true, 0.0f, false, 1.0f, {0.5f, 1.0f}},
        {true, -0.5f, false, 1.0f, {0.5f, 1.0f}},
        {false, 0.0f, false, 1.0f, {0.5f, 1.0f}},
        {true, 0.85f, true, 0.85f, {0.5f, 0.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "scaleRate " << c.rate << " top " << c.top);
        // Without the reset, the row with no stored rate would read the rate of the row before it.
        h.store().reset();
        if (c.rateStored)
            h.store().setFloat("scaleRate", c.rate);
        h.store().setBool("banner_pos_top", c.top);
        pf::Layer* layer = pf::Layer::create();
        GameApp::GetBannerHeight(layer);
        EXPECT_FLOAT_EQ(layer->getScaleY(), c.scaleY);
        EXPECT_FLOAT_EQ(layer->getScaleX(), 1.0f);
        // The applied scale is also published in this global, so the two must agree, including
        // when a rate is rejected.
        EXPECT_FLOAT_EQ(viewScaleY, c.scaleY);
        EXPECT_EQ(layer->getAnchorPoint(), c.anchor);
    }
}

TEST_F(SceneSkeletonTest, TheSqueezedScreenKeepsTheEdgeAwayFromTheBanner)
{
    h.store().setFloat("scaleRate", 0.5f);
    for (bool top : {true, false}) {
        SCOPED_TRACE(top ? "banner on top" : "banner at the bottom");
        h.store().setBool("banner_pos_top", top);
        pf::Layer* layer = pf::Layer::create();
        GameApp::GetBannerHeight(layer);
        const pf::Rect box = harness::Harness::worldBoxOf(layer);
        // Half of 768 is 384. With the banner on top the layer covers y 0 to 384, otherwise 384 to
        // 768.
        EXPECT_FLOAT_EQ(box.size.height, 384.0f);
        EXPECT_FLOAT_EQ(top ? box.minY() : box.maxY(), top ? 0.0f : 768.0f);
    }
}

TEST_F(SceneSkeletonTest, ATapOnTheSpriteStillHitsItInALayerSqueezedTo08)
{
    h.store().setFloat("scaleRate", 0.8f);
    h.store().setBool("banner_pos_top", false);
    SkeletonProbe* probe = startProbe();
    // Drawn at design point (683, 384) of the squeezed layer: lower on the screen than 384.
    const pf::Vec2 drawn = harness::Harness::centerOf(probe->target);
    // The top edge at 768 stays fixed and distances from it shrink: 768 - 384 * 0.8 = 460.8.
    EXPECT_NEAR(drawn.y, 768.0f - 384.0f * 0.8f, 0.01f);
    h.tap(drawn);
    EXPECT_EQ(probe->hits, 1);
    // touchPoint undoes the squeeze, so the handler sees the design coordinate 384 and not 460.8.
    EXPECT_NEAR(probe->began.back().y, 384.0f, 0.01f);
    // The spot the sprite would have without the squeeze is no longer on it.
    h.tap(683.0f, 384.0f);
    // The squeezed sprite is 48 high and spans y 436.8 to 484.8, so a tap at 384 misses and the
    // count stays at 1.
    EXPECT_EQ(probe->hits, 1);
}

TEST_F(SceneSkeletonTest, BannerFollowUpRepeatsEveryIntervalForTheScreensLife)
{
    struct Case {
        float every;
        double before;  // the new rate is not applied yet here
        double after;   // ... and is applied here
    };
    // Each pair of times lies on either side of the first repeat, so the rate must be picked up
    // between them.
    const Case cases[] = {{kit::kBannerEvery, 0.1, 0.25}, {kit::kBannerEverySplash, 0.9, 1.05}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.every);
        SkeletonProbe::start.bannerEvery = c.every;
        // startProbe starts the scene through h while run steps it and writes the rate, so the
        // test relies on both harnesses acting on the same director and store.
        harness::Harness run;
        SkeletonProbe* probe = startProbe();
        ASSERT_NE(probe, nullptr);
        EXPECT_FLOAT_EQ(probe->getScaleY(), 1.0f);
        // Changed only after the screen has started, so the squeeze at start cannot have applied
        // it.
        run.store().setFloat("scaleRate", 0.7f);
        run.stepSeconds(c.before);
        EXPECT_FLOAT_EQ(probe->getScaleY(), 1.0f);
        run.stepSeconds(c.after - c.before);
        EXPECT_FLOAT_EQ(probe->getScaleY(), 0.7f);
        // Later changes keep being followed.
        run.store().setFloat("scaleRate", 0.9f);
        // One interval and a little more guarantees that at least one further pass sees the new
        // rate.
        run.stepSeconds(c.every + 0.05);
        EXPECT_FLOAT_EQ(probe->getScaleY(), 0.9f);
    }
}

TEST_F(SceneSkeletonTest, NoNameAndNoBannerWhenTheStartAsksForNone)
{
    // An interval of 0 turns off the squeeze at start as well as the repeats, so the stored 0.5 is
    // never applied here.
    SkeletonProbe::start = {.screenName = nullptr, .bannerEvery = 0.0f, .storeRectAds = false};
    h.store().setBool("rectads", true);
    h.store().setFloat("scaleRate", 0.5f);
    SkeletonProbe* probe = startProbe();
    h.stepSeconds(1.0);
    EXPECT_EQ(h.callsOf("storeScreenName"), 0);
    EXPECT_TRUE(h.store().getBool("rectads"));
    EXPECT_FLOAT_EQ(probe->getScaleY(), 1.0f);
}

// Back key variants, with a pending step at 1 s, a moving child and a playing sound.
TEST_F(SceneSkeletonTest, BackKeyVariants)
{
    struct Case {
        kit::BackKey variant;
        bool effectsStopped;
        bool stepCancelled;
        bool ended;
        const char* sceneAfter;
    };
    const Case cases[] = {
        {kit::BackKey::None, false, false, false, "SkeletonProbe"},
        {kit::BackKey::Menu, true, true, false, "SkeletonMenuProbe"},
        {kit::BackKey::Title, true, true, true, "SkeletonProbe"},
        {kit::BackKey::Activity, true, true, false, "SkeletonProbe"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.variant));
        harness::Harness run;
        SkeletonProbe::backKey = c.variant;
        SkeletonProbe* probe = startProbe();
        ASSERT_NE(probe, nullptr);
        probe->scheduleOnce(&SkeletonProbe::pendingStep, 1.0f);
        // The move lasts 2 s, so it is still running when the position is compared 1.2 s after the
        // back key.
        probe->target->runAction(pf::MoveBy::create(2.0, {200.0f, 0.0f}));
        const unsigned sound = pf::Audio::get().playEffect("rub.mp3", true);

        // Any other key does nothing.
        pf::Director::get().queueKey(4, true);
        pf::Director::get().queueKey(4, false);
        run.stepFrames(1);
        // The sound must still be playing here; otherwise its end could not be put down to the
        // back key below.
        EXPECT_TRUE(pf::Audio::get().isEffectActive(sound));

        run.back();
        EXPECT_EQ(!pf::Audio::get().isEffectActive(sound), c.effectsStopped);
        EXPECT_EQ(pf::Director::get().hasEnded(), c.ended);
        // Once the director has ended there is nothing left to step, so sceneAfter is not checked
        // for this variant.
        if (c.ended)
            continue;
        const bool stays = std::string(c.sceneAfter) == "SkeletonProbe";
        // The probe is read after the step only if its scene stays, since the Menu variant
        // replaces the scene that owns it.
        const float xAtBack = stays ? probe->target->getPositionX() : 0.0f;
        run.stepSeconds(1.2);
        EXPECT_EQ(run.sceneName(), c.sceneAfter);
        if (stays) {
            // The back key cancels scheduled steps but not actions: the step due at 1 s is lost
            // while the target keeps moving.
            EXPECT_EQ(probe->stepRan, !c.stepCancelled);
            // The running actions go on.
            EXPECT_GT(probe->target->getPositionX(), xAtBack);
        }
    }
}

TEST_F(SceneSkeletonTest, TheLoadingOverlayFormLeavesCancelledUnbound)
{
    struct Overlay : pf::Layer {
        void onTouchesBegan(const pf::Touches&, pf::Event*) {}
        void onTouchesMoved(const pf::Touches&, pf::Event*) {}
        void onTouchesEnded(const pf::Touches&, pf::Event*) { ++ended; }
        int ended = 0;
    };
    pf::Scene* scene = pf::Scene::create();
    auto* overlay = pf::create<Overlay>();
    scene->addChild(overlay);
    // With Unbound, a cancelled touch reaches no handler, unlike the default binding, which sends
    // it to onTouchesEnded.
    kit::listenForTouches(overlay, kit::Cancelled::Unbound);
    h.start(scene);
    h.touchDown({10.0f, 10.0f});
    h.touchCancel({10.0f, 10.0f});
    EXPECT_EQ(overlay->ended, 0);
    // An ordinary tap shows that the ended handler itself is still bound.
    h.tap(10.0f, 10.0f);
    EXPECT_EQ(overlay->ended, 1);
}

} // namespace
