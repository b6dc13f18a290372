// GameApp: the one application object. Its launch hook prepares the view,
// records the first-run data, builds the Java class path, starts the music
// and runs the splash. Its statics are the native side of the Java bridge:
// every call goes through one lookup that skips a missing method silently.
#pragma once

#include <string>

#include "platform/View.h"

namespace pf {
class Layer;
class Scene;
}

// Slash-separated class path of the Java activity class; set once at launch.
extern std::string AndroidJniPackage;
// Voice language passed with every spoken text; nothing assigns it.
extern std::string strVocalLang;
// True on the first launch after installation, until a list's first pick clears it.
extern bool IsAdFirstTime;
// The vertical scale last computed by GameApp::GetBannerHeight.
extern float viewScaleY;

class GameApp : public pf::Application {
public:
    GameApp();
    ~GameApp() override;

    void initGLContextAttrs() override;
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;

    // Squeezes the screen's layer vertically to leave room for the banner.
    static void GetBannerHeight(pf::Layer* layer);
    static void sendScreenName(std::string name);
    static void sendLevelCompleteStatus(std::string status);
    static void requestReview();
    static void ShowInterstitial();

    // The bridge call all of the above share; a method that cannot be found is skipped.
    static void callJava(const std::string& classPath, const std::string& method, const std::string& signature);
    static void callJava(const std::string& classPath, const std::string& method, const std::string& signature,
                         const std::string& argument);

    // The scene the launch starts with: the splash, unless a developer option picked another.
    static void setFirstScene(pf::Scene* (*factory)());
};
