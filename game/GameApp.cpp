/*
 * Sets up the game's view, stored first-run data and music, starts the first scene, and forwards
 * requests to static Java methods. Order matters at launch: the view must exist before its design
 * size is set, and AndroidJniPackage is filled before a scene runs, because the senders use it as
 * their class path. Going to the background and back stops and restarts the director's animation.
 * A scene chosen with setFirstScene has to be set before launch, which reads the factory once.
 */
#include "game/GameApp.h"

#include "game/SceneRegistry.h"
#include "platform/Audio.h"
#include "platform/Clock.h"
#include "platform/Director.h"
#include "platform/JavaBridge.h"
#include "platform/Layer.h"
#include "platform/Store.h"

std::string AndroidJniPackage;
std::string strVocalLang;
bool IsAdFirstTime = false;
float viewScaleY = 1.0f;

namespace {

constexpr const char* kViewName = "QuelloryCare";
constexpr const char* kActivityClass = "/AppActivity";
constexpr double kFrameInterval = 1.0 / 60.0;
constexpr float kDesignWidth = 1366.0f;
constexpr float kDesignHeight = 768.0f;
constexpr const char* kMusic = "MotheBGMusic.mp3";
constexpr float kMusicVolume = 0.2f;

// JNI signatures: a void method without arguments, and a void method taking one String.
constexpr const char* kNoArgument = "()V";
constexpr const char* kStringArgument = "(Ljava/lang/String;)V";

// The splash, found by name so that the game's state needs no screen header.
pf::Scene* startScreen() { return nav::createByName("StartScreen"); }

pf::Scene* (*firstScene)() = &startScreen;

} // namespace

GameApp::GameApp() = default;

GameApp::~GameApp() = default;

void GameApp::initGLContextAttrs()
{
    pf::GLContextAttrs attrs;
    attrs.red = 8;
    attrs.green = 8;
    attrs.blue = 8;
    attrs.alpha = 8;
    attrs.depth = 24;
    attrs.stencil = 8;
    attrs.multisampling = 0;
    pf::View::setGLContextAttrs(attrs);
}

bool GameApp::applicationDidFinishLaunching()
{
    pf::Director& director = pf::Director::get();
    // A view that was set before launch is kept.
    if (!director.getOpenGLView())
        director.setOpenGLView(pf::View::create(kViewName));

    director.setDisplayStats(false);
    director.setAnimationInterval(kFrameInterval);
    director.setDepthTest(false);

    pf::Store& store = pf::Store::get();
    // The key is part of the saved data: changing its spelling would make existing installations
    // count as first launches.
    if (!store.getBool("isfristtime")) {
        store.setBool("isfristtime", true);
        IsAdFirstTime = store.getBool("isfristtime");
    } else {
        IsAdFirstTime = false;
    }

    // A stored package of com/example/game gives com/example/game/AppActivity.
    AndroidJniPackage = store.getString("PackageNameCocos") + kActivityClass;

    // ExactFit scales each axis by itself, so the picture fills the screen without bars: a 2732 by
    // 1152 screen stretches the design 2 times across and 1.5 times up.
    director.getOpenGLView()->setDesignResolutionSize(kDesignWidth, kDesignHeight, pf::ResolutionPolicy::ExactFit);

    if (!store.getBool("IsOneTime")) {
        store.setBool("IsOneTime", true);
        const pf::Clock::LocalTime today = pf::Clock::now();
        // FirstHour holds years since 1900, so 100 means the year 2000, and FirstDate the day of
        // the year. Readers must use the same units.
        store.setInteger("FirstHour", today.yearsSince1900);
        store.setInteger("FirstDate", today.dayOfYear);
        store.setInteger("1Rew", 0);
        store.setInteger("2Rew", 0);
        store.setInteger("3Rew", 0);
        store.flush();
    }

    pf::Audio& audio = pf::Audio::get();
    audio.playBackgroundMusic(kMusic, true);
    audio.setBackgroundMusicVolume(kMusicVolume);

    // The factory is called here, not earlier, so the scene is built with the view, the store and
    // the class path ready.
    director.runWithScene(firstScene());
    return true;
}

// Only the frame loop stops: the scene, its timers and the sounds stay as they are.
void GameApp::applicationDidEnterBackground() { pf::Director::get().stopAnimation(); }

void GameApp::applicationWillEnterForeground() { pf::Director::get().startAnimation(); }

void GameApp::GetBannerHeight(pf::Layer* layer)
{
    if (!layer)
        return;
    const pf::Store& store = pf::Store::get();
    const float rate = store.getFloat("scaleRate");
    // Rates above 0 and up to 1 are used as they are; 0, a negative rate or 1.5 gives 1, so the
    // layer is neither flattened, flipped nor enlarged.
    viewScaleY = (rate > 0.0f && rate <= 1.0f) ? rate : 1.0f;
    // The layer shrinks away from the banner's side.
    layer->setAnchorPoint(store.getBool("banner_pos_top") ? pf::Vec2(0.5f, 0.0f) : pf::Vec2(0.5f, 1.0f));
    // Scaling keeps the anchor's edge in place: at 0.9, a layer 768 high with its anchor at the
    // bottom frees 76.8 units at the top.
    layer->setScaleY(viewScaleY);
}

void GameApp::sendScreenName(std::string name)
{
    pf::Store& store = pf::Store::get();
    // Saved and flushed before the Java call, so the name is kept even when the method is not
    // found.
    store.setString("CLASSNAME", name);
    store.flush();
    callJava(AndroidJniPackage, "storeScreenName", kStringArgument, name);
}

void GameApp::sendLevelCompleteStatus(std::string status)
{
    callJava(AndroidJniPackage, "sendLevelCompleteStatus", kStringArgument, status);
}

// Null puts the splash back, so firstScene can be called without a check.
void GameApp::setFirstScene(pf::Scene* (*factory)()) { firstScene = factory ? factory : &startScreen; }

void GameApp::requestReview() { callJava(AndroidJniPackage, "requestReview", kNoArgument); }

void GameApp::ShowInterstitial() { callJava(AndroidJniPackage, "showInterstitial", kNoArgument); }

// The signature has to fit the overload: this one passes no argument and goes with ()V, while the
// one below passes a string and needs a String parameter in its signature.
void GameApp::callJava(const std::string& classPath, const std::string& method, const std::string& signature)
{
    pf::JavaMethodInfo info;
    if (!pf::JavaBridge::getStaticMethodInfo(info, classPath, method, signature))
        return;
    pf::JavaBridge::callStaticVoidMethod(info);
}

void GameApp::callJava(const std::string& classPath, const std::string& method, const std::string& signature,
                       const std::string& argument)
{
    pf::JavaMethodInfo info;
    if (!pf::JavaBridge::getStaticMethodInfo(info, classPath, method, signature))
        return;
    pf::JavaBridge::callStaticVoidMethod(info, argument);
}
