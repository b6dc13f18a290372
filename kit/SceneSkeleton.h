// The scene skeleton: how every screen is built and started. A screen is a
// layer class with a bool init(); its createScene/create go through
// kit::createScene<T>/kit::create<T>, and its init runs, in order:
//
//   bool WakeupView::init()
//   {
//       if (!pf::Layer::init()) return false;
//       design = kit::beginScreen(this, {.screenName = "WakeupView"});  // rectads, keys, factors, name, banner
//       ... kit layers, content ...
//       kit::listenForTouches(this);                                       // cancelled delivered as ended
//       return true;
//   }
//
// The pieces are also offered one by one for the layers that use a reduced
// form of the start (panel, pointers, overlays).
#pragma once

#include <concepts>

#include "game/Navigation.h"
#include "platform/Events.h"
#include "platform/Layer.h"
#include "platform/Ref.h"
#include "platform/Types.h"

namespace kit {

// --- construction

// The scene every screen runs in. No pop-up state outlives its scene: a
// screen starts uncovered, whatever covered the scene before it.
class ScreenScene : public pf::Scene {
public:
    void onEnter() override;
};

// A new scene holding one new T; a failed init leaves the scene without the layer.
template <class T>
pf::Scene* createScene()
{
    pf::Scene* scene = pf::create<ScreenScene>();
    if (T* layer = pf::create<T>())
        scene->addChild(layer);
    return scene;
}

// The same construction without the scene: an autoreleased T, or nullptr when init fails.
template <class T>
T* create()
{
    return pf::create<T>();
}

// --- design space

inline constexpr float kDesignWidth = 1366.0f;
inline constexpr float kDesignHeight = 768.0f;

struct DesignFactors {
    pf::Size winSize{kDesignWidth, kDesignHeight};
    float scaleX = 1.0f;
    float scaleY = 1.0f;
    float scale = 1.0f;  // (scaleX + scaleY) / 2

    // A design point in the layer's units.
    pf::Vec2 at(float x, float y) const { return {x * scaleX, y * scaleY}; }
};

// From the window size the engine reports (always 1366 x 768, so all 1.0).
DesignFactors readDesignFactors();

// --- the start's pieces

// "rectads" stored false and flushed.
void storeRectAdsOff();

// GetBannerHeight now, then again every `every` seconds for the layer's life
// (an action on the layer: stopping all its actions stops it too).
void startBannerFollowUp(pf::Layer* layer, float every);

inline constexpr float kBannerEvery = 0.2f;
inline constexpr float kBannerEverySplash = 1.0f;

template <class T>
concept KeyHandler = requires(T* t, int code, pf::Event* e) { t->onKeyReleased(code, e); };

template <class T>
concept TouchHandlers = requires(T* t, const pf::Touches& touches, pf::Event* e) {
    t->onTouchesBegan(touches, e);
    t->onTouchesMoved(touches, e);
    t->onTouchesEnded(touches, e);
};

void addKeyListener(pf::Node* layer, pf::KeyListener* listener);
void addTouchListener(pf::Node* layer, pf::TouchListener* listener);

// Key releases go to T::onKeyReleased.
template <KeyHandler T>
void listenForKeys(T* self)
{
    pf::KeyListener* listener = pf::KeyListener::create();
    listener->onKeyReleased = [self](int code, pf::Event* e) { self->onKeyReleased(code, e); };
    addKeyListener(self, listener);
}

enum class Cancelled {
    AsEnded,  // the rule: a cancelled touch runs the touch-ended handler
    Unbound,  // the loading overlay's listener has no cancelled binding
};

// Whole sets of touches go to T::onTouchesBegan/Moved/Ended.
template <TouchHandlers T>
void listenForTouches(T* self, Cancelled cancelled = Cancelled::AsEnded)
{
    pf::TouchListener* listener = pf::TouchListener::create();
    listener->onTouchesBegan = [self](const pf::Touches& t, pf::Event* e) { self->onTouchesBegan(t, e); };
    listener->onTouchesMoved = [self](const pf::Touches& t, pf::Event* e) { self->onTouchesMoved(t, e); };
    listener->onTouchesEnded = [self](const pf::Touches& t, pf::Event* e) { self->onTouchesEnded(t, e); };
    if (cancelled == Cancelled::AsEnded)
        listener->onTouchesCancelled = [self](const pf::Touches& t, pf::Event* e) { self->onTouchesEnded(t, e); };
    addTouchListener(self, listener);
}

// --- a whole screen start

struct ScreenStart {
    const char* screenName = nullptr;  // nullptr: no name reported
    float bannerEvery = kBannerEvery;  // 0: no banner follow-up
    bool storeRectAds = true;
    bool keyListener = true;
};

void reportScreenName(const char* name);

// Steps after the layer's own init: "rectads", the key listener, the design
// factors, the screen name and the banner follow-up. Returns the factors.
template <class T>
DesignFactors beginScreen(T* self, const ScreenStart& how)
{
    if (how.storeRectAds)
        storeRectAdsOff();
    if constexpr (KeyHandler<T>) {
        if (how.keyListener)
            listenForKeys(self);
    }
    DesignFactors factors = readDesignFactors();
    if (how.screenName)
        reportScreenName(how.screenName);
    if (how.bannerEvery > 0.0f)
        startBannerFollowUp(self, how.bannerEvery);
    return factors;
}

// The node's scene has begun to leave: it is no longer the running scene (a
// fade shows it on its way out), or a switch to another scene is due at the
// end of this frame. What is due then must not open anything over it.
bool isLeaving(const pf::Node* node);

// --- touch handling

// The exit guard: while a pop-up or overlay covers the screen, handlers return at once.
inline bool exitGuard() { return isExitShow; }

// The first touch of the set in the layer's own coordinates (undoing the
// banner squeeze); a point far outside everything for an empty set.
pf::Vec2 touchPoint(const pf::Node* layer, const pf::Touches& touches);

// A live node under the point: its bounding box holds it and its opacity is
// 255. The point is in the node's parent's space (touchPoint of that parent).
bool isLiveHit(const pf::Node* node, pf::Vec2 point);

// --- the back key (key code 6 only; every other key is ignored)

enum class BackKey {
    None,      // splash, overlays, pop-ups
    Menu,      // stop sounds, cancel timers, open the previous menu
    Title,     // stop sounds, cancel timers, end the program
    Activity,  // stop sounds, cancel timers, stay
};

// Runs the variant for `self`; `previous` is the menu that Menu opens.
// True when the key was the back key.
bool handleBackKey(BackKey variant, pf::Node* self, int keyCode, nav::SceneFactory previous = nullptr);

} // namespace kit
