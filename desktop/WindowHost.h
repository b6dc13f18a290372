// WindowHost: the game in a desktop window. The engine runs at its frame
// interval (1/60 s) from the real clock; the mouse is a single touch,
// Escape and Backspace are the Android back key, closing the window ends
// the program, and losing or regaining the focus calls the app's
// background and foreground hooks. What the game asks the Java part to
// speak shows as a caption at the bottom of the window (desktop/Caption.h).
//
// The pieces are apart so they can be tried without a display:
// InputTranslator turns window events into the engine's input, FrameClock
// turns real time into frames.
#pragma once

#include <functional>
#include <string>

#include "platform/Types.h"

union SDL_Event;

namespace desktop {

struct HostHooks {
    std::function<void()> background;
    std::function<void()> foreground;
};

class InputTranslator {
public:
    explicit InputTranslator(HostHooks hooks) : hooks_(std::move(hooks)) {}

    // The window's size in the units of its mouse events.
    void setWindowSize(int width, int height);
    // Feeds one event to the engine; false when the window is to close.
    bool handle(const SDL_Event& event);
    // A window point in design units, by the view's resolution policy.
    pf::Vec2 toDesign(float x, float y) const;

    bool isTouching() const { return touching_; }
    bool isInBackground() const { return background_; }

private:
    void touch(int phase, pf::Vec2 at);

    HostHooks hooks_;
    pf::Size window_{1366, 768};
    bool touching_ = false;
    pf::Vec2 last_;
    bool background_ = false;
};

// Real seconds in, engine frames out. After a stall (a dragged window, a
// debugger) it catches up at most a few frames rather than racing ahead.
class FrameClock {
public:
    static constexpr int kMaxFramesAtOnce = 4;
    int advance(double realSeconds, double frameInterval);
    // Real seconds until the next frame is due.
    double untilNext(double frameInterval) const;

private:
    double pending_ = 0.0;
};

struct WindowOptions {
    std::string title = "quellory";
    HostHooks hooks;
    // Asked before each frame (a script queues its input); false ends the run.
    std::function<bool()> beforeTick;
};

// Opens the window and runs the engine until the window is closed or the
// game ends. False with the reason when no window could be opened.
bool runWindow(const WindowOptions& options, std::string& error);

} // namespace desktop
