// Director: runs one scene at a time on a virtual clock stepped in fixed
// frames (1/60 s by default). One frame does, in this order: input, actions,
// per-frame updates, timers, then a pending scene switch. A switch replaces
// the running scene directly or through a black fade (input off during the
// fade); the scene that goes is released with everything under it.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/ActionManager.h"
#include "platform/Events.h"
#include "platform/Scheduler.h"
#include "platform/Types.h"
#include "platform/View.h"

namespace pf {

class Scene;

class Director {
public:
    // Inline: nodes ask for it on every action, timer and teardown step.
    static Director& get()
    {
        static Director d;
        return d;
    }

    void runWithScene(Scene* scene);
    // The switch happens at the end of the current frame.
    void replaceScene(Scene* scene);
    void replaceScene(Scene* scene, float fadeSeconds);
    Scene* getRunningScene() const { return running_; }
    // The scene a switch asked for in this frame will start at its end, or null.
    Scene* getNextScene() const { return pending_; }

    // The design frame the screens lay out in (1366 x 768 once the view has its design resolution).
    Size getWinSize() const;
    Size getVisibleSize() const { return getWinSize(); }
    Vec2 getVisibleOrigin() const { return {}; }

    void setOpenGLView(View* view);
    View* getOpenGLView() const { return view_; }
    void setDisplayStats(bool on) { stats_ = on; }
    bool isDisplayStats() const { return stats_; }
    void setDepthTest(bool on) { depthTest_ = on; }
    void setAnimationInterval(double seconds) { interval_ = seconds; }
    double getAnimationInterval() const { return interval_; }

    // Stopping the frame loop freezes the clock; starting it again goes on without a jump.
    void stopAnimation() { animating_ = false; }
    void startAnimation() { animating_ = true; }
    bool isAnimating() const { return animating_; }
    void end() { ended_ = true; }
    bool hasEnded() const { return ended_; }

    // One frame of the interval's length; nothing happens while stopped or ended.
    void tick();
    double getTime() const { return time_; }
    std::uint64_t getFrames() const { return frames_; }

    // Input for the next frame, in design units.
    void queueTouches(EventDispatcher::Phase phase, std::vector<EventDispatcher::Point> points);
    void queueTouch(EventDispatcher::Phase phase, EventDispatcher::Point point);  // one touch, nothing to allocate
    void queueKey(int keyCode, bool pressed);

    Scheduler& getScheduler() { return scheduler_; }
    ActionManager& getActionManager() { return actions_; }
    EventDispatcher& getEventDispatcher() { return events_; }

    // The running black fade, for drawing: progress 0..1, the scene shown and the black cover's opacity.
    struct Fade {
        bool active = false;
        Scene* from = nullptr;
        Scene* to = nullptr;
        double elapsed = 0.0;
        double duration = 0.0;
    };
    const Fade& getFade() const { return fade_; }
    Scene* getSceneShown() const;  // the scene to draw now
    std::uint8_t getFadeCover() const;  // opacity of the black cover over it

    // Called on each scene change with the scene that starts.
    void setSceneObserver(std::function<void(Scene*)> observer) { observer_ = std::move(observer); }

    // Ends the running scene and forgets everything (a fresh engine for each test).
    void reset();

private:
    Director() = default;
    void applySwitch();
    void finishFade();
    void startScene(Scene* scene);
    void endScene(Scene* scene);

    Scene* running_ = nullptr;
    Scene* pending_ = nullptr;
    float pendingFade_ = 0.0f;
    Fade fade_;
    View* view_ = nullptr;
    bool stats_ = true;
    bool depthTest_ = true;
    double interval_ = 1.0 / 60.0;
    bool animating_ = true;
    bool ended_ = false;
    double time_ = 0.0;
    std::uint64_t frames_ = 0;

    struct Input {
        bool key = false;
        EventDispatcher::Phase phase = EventDispatcher::Phase::Began;
        std::vector<EventDispatcher::Point> points;
        int keyCode = 0;
        bool pressed = false;
    };
    // Queued input and the input being handed out; both keep their room, and
    // input queued by a handler is handed out in the same frame.
    Input& queueSlot();
    std::vector<Input> input_, handing_;
    std::size_t queued_ = 0;
    Scheduler scheduler_;
    ActionManager actions_;
    EventDispatcher events_;
    std::function<void(Scene*)> observer_;
};

} // namespace pf
