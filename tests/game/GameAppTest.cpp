/*
 * Launches the app on a harness engine and checks what a launch leaves behind: the view, the
 * music, the first-run entries in the store, the Java class path and the splash scene. It also
 * covers the static calls into Java and the stop and restart of the frame loop. The class path and
 * the ad flag are globals, while the store outlives a launch, so tests set the store first, then
 * launch, then read both.
 */
#include "game/GameApp.h"

#include <functional>

#include <gtest/gtest.h>

#include "game/Navigation.h"
#include "harness/Harness.h"
#include "platform/Audio.h"
#include "platform/Director.h"
#include "platform/JavaBridge.h"

namespace {

class GameAppTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The globals belong to the whole process, so they are reset before and after each test to
        // keep one test from leaking into the next.
        nav::resetGlobals();
        h.acceptJavaCalls();
    }
    void TearDown() override { nav::resetGlobals(); }

    // A launch as the host does it: a fresh engine, the same store.
    void launch()
    {
        // The director is reset but the store and the globals are not, which is what lets a second
        // launch in the same test find the data of the first.
        pf::Director::get().reset();
        app.run();
        h.stepFrames(1);
    }

    harness::Harness h;
    GameApp app;
};

TEST_F(GameAppTest, LaunchPreparesTheEngineAndRunsTheSplash)
{
    h.store().setString("PackageNameCocos", "com/quellory");
    launch();
    pf::Director& d = pf::Director::get();
    // An assertion rather than an expectation, because the lines below go through this pointer.
    ASSERT_NE(d.getOpenGLView(), nullptr);
    EXPECT_EQ(d.getOpenGLView()->getName(), "QuelloryCare");
    EXPECT_EQ(d.getOpenGLView()->getDesignResolutionSize(), pf::Size(1366.0f, 768.0f));
    EXPECT_EQ(d.getOpenGLView()->getResolutionPolicy(), pf::ResolutionPolicy::ExactFit);
    EXPECT_FALSE(d.isDisplayStats());
    EXPECT_DOUBLE_EQ(d.getAnimationInterval(), 1.0 / 60.0);

    const pf::GLContextAttrs attrs = pf::View::getGLContextAttrs();
    EXPECT_EQ((std::vector<int>{attrs.red, attrs.green, attrs.blue, attrs.alpha, attrs.depth, attrs.stencil,
                                attrs.multisampling}),
              (std::vector<int>{8, 8, 8, 8, 24, 8, 0}));

    pf::Audio& audio = pf::Audio::get();
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    EXPECT_EQ(audio.getMusicFile(), "MotheBGMusic.mp3");
    EXPECT_FLOAT_EQ(audio.getBackgroundMusicVolume(), 0.2f);
    // Calling front on an empty list would be undefined, so the test stops here if nothing was
    // played.
    ASSERT_FALSE(h.audioCalls().empty());
    EXPECT_TRUE(h.audioCalls().front().loop);

    EXPECT_EQ(h.sceneName(), "StartScreen");
}

TEST_F(GameAppTest, AViewTheHostAlreadyMadeIsKept)
{
    pf::Director::get().reset();
    // The view is set after the reset, which would otherwise drop it, and before run, which has to
    // find it. The name shows that the view was kept, and the design size that it was still
    // configured.
    pf::Director::get().setOpenGLView(pf::View::create("HostView"));
    app.run();
    EXPECT_EQ(pf::Director::get().getOpenGLView()->getName(), "HostView");
    EXPECT_EQ(pf::Director::get().getOpenGLView()->getDesignResolutionSize(), pf::Size(1366.0f, 768.0f));
}

TEST_F(GameAppTest, FirstLaunchWritesTheFirstRunDataAndASecondLaunchKeepsIt)
{
    // The first number ends up under FirstHour and the second under FirstDate, whatever the key
    // names suggest.
    h.setLocalDate(125, 200);
    launch();
    pf::Store& store = h.store();
    EXPECT_TRUE(store.getBool("isfristtime"));
    EXPECT_TRUE(store.getBool("IsOneTime"));
    EXPECT_EQ(store.getInteger("FirstHour"), 125);
    EXPECT_EQ(store.getInteger("FirstDate"), 200);
    for (const char* key : {"1Rew", "2Rew", "3Rew"}) {
        EXPECT_TRUE(store.has(key)) << key;
        EXPECT_EQ(store.getInteger(key), 0) << key;
    }
    EXPECT_TRUE(IsAdFirstTime);
    EXPECT_GE(store.flushCount(), 1);

    // A later day, a review already asked for, a list's first pick made.
    store.setInteger("1Rew", 1);
    // Both values differ from what a first launch writes (true and 0), so a launch that wrote its
    // defaults again would be noticed. The same goes for the date 126, 3 against the stored 125,
    // 200.
    IsAdFirstTime = false;
    h.setLocalDate(126, 3);
    launch();
    EXPECT_FALSE(IsAdFirstTime);
    EXPECT_EQ(store.getInteger("FirstHour"), 125);
    EXPECT_EQ(store.getInteger("FirstDate"), 200);
    EXPECT_EQ(store.getInteger("1Rew"), 1);
    EXPECT_EQ(store.getInteger("2Rew"), 0);
    EXPECT_TRUE(store.getBool("isfristtime"));
}

TEST_F(GameAppTest, ClassPathFromTheStoredPackage)
{
    struct Case {
        const char* stored;
        const char* classPath;
        bool bridgeWorks;
    };
    const Case cases[] = {
        {"com/quellory", "com/quellory/AppActivity", true},
        {"", "/AppActivity", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        // The order matters: the reset wipes the store, so the package has to be written after it
        // and before the launch that reads it. Recorded bridge calls are cleared so that the last
        // case's calls don't count.
        h.store().reset();
        pf::JavaBridge::clearCalls();
        h.store().setString("PackageNameCocos", c.stored);
        launch();
        // The path is the stored package followed by /AppActivity.
        EXPECT_EQ(AndroidJniPackage, c.classPath);

        // Play goes on to the title either way; the Java part hears of it only with a real path.
        h.stepSeconds(7.5);
        EXPECT_EQ(h.sceneName(), "MainScreen");
        EXPECT_FALSE(pf::Director::get().hasEnded());
        if (c.bridgeWorks) {
            // The splash reports itself as StartingScreen, although its scene is named
            // StartScreen. The two names are separate and both are relied on.
            EXPECT_EQ(h.argsOf("storeScreenName"), (std::vector<std::string>{"StartingScreen", "MainScreen"}));
            for (const pf::JavaCall& call : h.bridgeCalls())
                EXPECT_EQ(call.classPath, c.classPath);
        } else {
            EXPECT_TRUE(h.bridgeCalls().empty());
            EXPECT_GT(pf::JavaBridge::failedLookups(), 0);
            // The screen name is still kept in the store.
            EXPECT_EQ(h.store().getString("CLASSNAME"), "MainScreen");
        }
    }
}

TEST_F(GameAppTest, EveryBridgeStaticCallsItsJavaMethod)
{
    AndroidJniPackage = "com/quellory/AppActivity";
    struct Case {
        std::function<void()> call;
        const char* method;
        const char* signature;
        const char* argument;  // nullptr: none
    };
    // The signatures are JNI descriptors: one String argument and no result, or neither. A wrong
    // descriptor makes the method lookup fail even when the name is right.
    const Case cases[] = {
        {[] { GameApp::sendScreenName("BathView"); }, "storeScreenName", "(Ljava/lang/String;)V", "BathView"},
        {[] { GameApp::sendLevelCompleteStatus("ExitYes"); }, "sendLevelCompleteStatus", "(Ljava/lang/String;)V",
         "ExitYes"},
        {[] { GameApp::requestReview(); }, "requestReview", "()V", nullptr},
        {[] { GameApp::ShowInterstitial(); }, "showInterstitial", "()V", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.method);
        pf::JavaBridge::clearCalls();
        c.call();
        ASSERT_EQ(h.bridgeCalls().size(), 1u);
        const pf::JavaCall& call = h.bridgeCalls().front();
        EXPECT_EQ(call.classPath, "com/quellory/AppActivity");
        EXPECT_EQ(call.name, c.method);
        EXPECT_EQ(call.signature, c.signature);
        // A call without an argument must carry no value at all, so presence is checked before the
        // content is read.
        EXPECT_EQ(call.argument.has_value(), c.argument != nullptr);
        if (c.argument) {
            EXPECT_EQ(*call.argument, c.argument);
        }
    }
}

TEST_F(GameAppTest, ScreenNameIsStoredAndFlushedBeforeTheJavaCall)
{
    AndroidJniPackage = "com/quellory/AppActivity";
    // Starts at -1 so that a callback that never ran can't be mistaken for a flush count.
    int flushesAtCall = -1;
    // Drops the methods accepted in SetUp. After this just storeScreenName is registered, which is
    // why the interstitial call below finds no method.
    pf::JavaBridge::reset();
    pf::JavaBridge::registerMethod("com/quellory/AppActivity", "storeScreenName", "(Ljava/lang/String;)V",
                                   [&](const pf::JavaCall&) { flushesAtCall = h.store().flushCount(); });
    const int before = h.store().flushCount();
    GameApp::sendScreenName("ActivitySelect");
    EXPECT_EQ(h.store().getString("CLASSNAME"), "ActivitySelect");
    // The count is taken inside the Java callback, so before + 1 proves that the flush came first
    // and happened once.
    EXPECT_EQ(flushesAtCall, before + 1);

    // A method the Java part lacks is skipped without a trace.
    GameApp::ShowInterstitial();
    EXPECT_EQ(h.bridgeCalls().size(), 1u);
}

TEST_F(GameAppTest, BackgroundAndForegroundOnlyStopAndRestartTheFrameLoop)
{
    launch();
    h.stepSeconds(2.0);
    pf::Scene* splash = h.scene();
    const double before = h.now();
    const std::size_t audioBefore = h.audioCalls().size();

    app.applicationDidEnterBackground();
    h.stepSeconds(10.0);
    // Ten seconds are stepped while the loop is stopped, yet the engine's clock stands still. Had
    // they counted, the splash would have passed its 5.8 s.
    EXPECT_DOUBLE_EQ(h.now(), before);
    EXPECT_EQ(h.scene(), splash);

    app.applicationWillEnterForeground();
    h.stepSeconds(1.0);
    EXPECT_NEAR(h.now(), before + 1.0, 1e-6);
    EXPECT_EQ(h.scene(), splash);
    // No audio call is added, so the music is neither paused nor restarted by the switch.
    EXPECT_EQ(h.audioCalls().size(), audioBefore);
    // The splash still moves on at its own 5.8 s.
    h.stepSeconds(3.5);
    EXPECT_EQ(h.sceneName(), "MainScreen");
}

TEST_F(GameAppTest, TheBannerSqueezeWithoutALayerChangesNothing)
{
    h.store().setFloat("scaleRate", 0.8f);
    // The stored rate of 0.8 would show up in viewScaleY if it were applied without a layer to
    // squeeze.
    GameApp::GetBannerHeight(nullptr);
    EXPECT_EQ(viewScaleY, 1.0f);
}

} // namespace
