/*
 * Feeds hand-made SDL events to an InputTranslator and checks what the engine's listeners hear,
 * which focus hooks run and when the loop is told to end. Touches and keys are collected as text
 * in one list and hook calls in another, so order and count are compared together. The translator
 * takes events as they come, but the listeners hear of them through a stepped frame. The clock
 * that turns elapsed time into whole frames is tested apart, without the fixture.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <string>
#include <vector>

#include "desktop/WindowHost.h"
#include "harness/Harness.h"
#include "platform/Director.h"
#include "platform/Events.h"
#include "platform/Layer.h"

namespace {

// Value-initialising the event zeroes the fields not set here, so a test depends on nothing but
// the type, the button and the point. The other event makers do the same.
SDL_Event mouseButton(bool down, int x, int y, Uint8 button = SDL_BUTTON_LEFT)
{
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    return e;
}

SDL_Event mouseMotion(int x, int y)
{
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}

SDL_Event key(bool down, SDL_Keycode k, bool repeat = false)
{
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.sym = k;
    e.key.repeat = repeat ? 1 : 0;
    return e;
}

SDL_Event window(Uint8 what, int data1 = 0, int data2 = 0)
{
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    e.window.data1 = data1;
    e.window.data2 = data2;
    return e;
}

// A running scene whose layer writes down every touch and key it hears.
// The window is half the design size, so a window pixel is two design units.
class WindowHostTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        pf::Scene* scene = pf::Scene::create();
        pf::Layer* layer = pf::Layer::create();
        scene->addChild(layer);
        auto* touches = pf::TouchListener::create();
        // Builds one callback for each phase. The phase is captured by value because the callback
        // outlives the call to note, and coordinates are cut to whole numbers so that they compare
        // as text.
        auto note = [this](const char* phase) {
            return [this, phase](const pf::Touches& ts, pf::Event*) {
                for (const pf::Touch* t : ts)
                    heard.push_back(std::string(phase) + " " + std::to_string(t->getId()) + " " +
                                    std::to_string(static_cast<int>(t->getLocation().x)) + "," +
                                    std::to_string(static_cast<int>(t->getLocation().y)));
            };
        };
        touches->onTouchesBegan = note("began");
        touches->onTouchesMoved = note("moved");
        touches->onTouchesEnded = note("ended");
        touches->onTouchesCancelled = note("cancelled");
        auto* keys = pf::KeyListener::create();
        keys->onKeyPressed = [this](int code, pf::Event*) { heard.push_back("pressed " + std::to_string(code)); };
        keys->onKeyReleased = [this](int code, pf::Event*) { heard.push_back("released " + std::to_string(code)); };
        pf::Director::get().getEventDispatcher().addListener(touches, layer);
        pf::Director::get().getEventDispatcher().addListener(keys, layer);
        h.start(scene);
        input.setWindowSize(683, 384);
    }

    // Feeds the events, then lets the engine deliver them in one frame.
    void feed(const std::vector<SDL_Event>& events)
    {
        // The result of handle is true as long as the loop should go on, so quit and close events
        // can't go through here without failing the check.
        for (const SDL_Event& e : events) EXPECT_TRUE(input.handle(e));
        h.stepFrames(1);
    }

    harness::Harness h;
    std::vector<std::string> heard;
    std::vector<std::string> hooks;
    // The hooks are passed by position: the first runs on losing the focus, the second on getting
    // it back.
    desktop::InputTranslator input{{[this] { hooks.push_back("background"); }, [this] { hooks.push_back("foreground"); }}};
};

TEST_F(WindowHostTest, TheMouseIsOneTouchInDesignUnits)
{
    feed({mouseMotion(10, 10)});  // no button held: no touch
    // Window y grows downwards and design y upwards. At two units a pixel, 100,84 becomes x = 200
    // and y = 768 - 168 = 600, and 150,134 becomes 300,500. Both moves are heard, though they
    // arrive within one frame.
    feed({mouseButton(true, 100, 84), mouseMotion(150, 134), mouseMotion(200, 184), mouseButton(false, 200, 184)});
    EXPECT_EQ(heard, (std::vector<std::string>{"began 0 200,600", "moved 0 300,500", "moved 0 400,400",
                                                "ended 0 400,400"}));
    EXPECT_FALSE(input.isTouching());

    heard.clear();
    feed({mouseButton(true, 10, 10, SDL_BUTTON_RIGHT), mouseMotion(20, 20), mouseButton(false, 20, 20, SDL_BUTTON_RIGHT)});
    EXPECT_TRUE(heard.empty()) << "only the left button touches";

    // The same window point means another design point once the window is resized.
    input.handle(window(SDL_WINDOWEVENT_SIZE_CHANGED, 1366, 768));
    // The window now has the design size, so x stays 100 and y is 768 - 84 = 684.
    feed({mouseButton(true, 100, 84), mouseButton(false, 100, 84)});
    EXPECT_EQ(heard, (std::vector<std::string>{"began 0 100,684", "ended 0 100,684"}));
}

TEST_F(WindowHostTest, EscapeAndBackspaceAreTheBackKey)
{
    // Three events give two entries: the repeat that SDL sends for a held key is not a second
    // press.
    feed({key(true, SDLK_ESCAPE), key(true, SDLK_ESCAPE, true), key(false, SDLK_ESCAPE)});
    feed({key(true, SDLK_BACKSPACE), key(false, SDLK_BACKSPACE)});
    // Other keys are still accepted by handle, but they add nothing to the list.
    feed({key(true, SDLK_a), key(false, SDLK_a), key(true, SDLK_RETURN), key(false, SDLK_RETURN)});
    const std::string back = std::to_string(pf::kKeyBack);
    EXPECT_EQ(heard, (std::vector<std::string>{"pressed " + back, "released " + back, "pressed " + back,
                                                "released " + back}));
}

TEST_F(WindowHostTest, FocusLossAndReturnCallTheHooksOnce)
{
    feed({mouseButton(true, 100, 84)});
    // The second loss arrives while already in the background and must not run the hook again. The
    // same holds for the doubled gain further down.
    feed({window(SDL_WINDOWEVENT_FOCUS_LOST), window(SDL_WINDOWEVENT_FOCUS_LOST)});
    EXPECT_EQ(hooks, (std::vector<std::string>{"background"}));
    EXPECT_TRUE(input.isInBackground());
    // The finger held when the focus went is let go, so no touch is left hanging.
    EXPECT_EQ(heard, (std::vector<std::string>{"began 0 200,600", "cancelled 0 200,600"}));
    // The touch has already been cancelled, so the late release of the button must not end it a
    // second time.
    feed({mouseButton(false, 100, 84)});
    EXPECT_EQ(heard.size(), 2u);

    feed({window(SDL_WINDOWEVENT_FOCUS_GAINED), window(SDL_WINDOWEVENT_FOCUS_GAINED)});
    EXPECT_EQ(hooks, (std::vector<std::string>{"background", "foreground"}));
    // A window that has had the focus from the start calls nothing.
    desktop::InputTranslator fresh{{[this] { hooks.push_back("x"); }, [this] { hooks.push_back("x"); }}};
    // No frame is stepped here: hooks run inside handle itself, unlike touches, which wait for the
    // frame.
    fresh.handle(window(SDL_WINDOWEVENT_FOCUS_GAINED));
    EXPECT_EQ(hooks.size(), 2u);
}

TEST_F(WindowHostTest, ClosingTheWindowEndsTheLoop)
{
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    // False is the signal to leave the loop. Both the quit event and the close event of the window
    // give it, while a moved window does not.
    EXPECT_FALSE(input.handle(quit));
    EXPECT_FALSE(input.handle(window(SDL_WINDOWEVENT_CLOSE)));
    EXPECT_TRUE(input.handle(window(SDL_WINDOWEVENT_MOVED)));
}

TEST(FrameClockTest, RealTimeBecomesWholeFrames)
{
    constexpr double frame = 1.0 / 60.0;
    struct Case {
        const char* name;
        std::vector<double> waits;
        std::vector<int> frames;
    };
    // Time short of a frame is carried over: after 2 frames, a wait of 1.5 gives 1 and leaves a
    // half, and the next 1.5 makes it 2. A stall of 3 s is 180 frames, but it is capped and the
    // excess dropped, or the following wait would give more than 1. A negative wait leaves no
    // debt.
    const std::vector<Case> cases = {
        {"one frame a frame", {frame, frame, frame}, {1, 1, 1}},
        {"faster than the frame rate", {frame / 2, frame / 2, frame / 2, frame / 2}, {0, 1, 0, 1}},
        {"a slow display catches up", {2 * frame, 1.5 * frame, 1.5 * frame}, {2, 1, 2}},
        {"a stall catches up a little, then goes on", {3.0, frame}, {desktop::FrameClock::kMaxFramesAtOnce, 1}},
        {"the clock never runs backwards", {-1.0, frame}, {0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        desktop::FrameClock clock;
        std::vector<int> got;
        for (double w : c.waits) got.push_back(clock.advance(w, frame));
        EXPECT_EQ(got, c.frames);
    }
    desktop::FrameClock clock;
    int total = 0;
    // Ten waits of 1/600 s make one frame. These fractions are not exact in binary, so the total
    // of 60 also shows that rounding loses no frame.
    for (int i = 0; i < 600; ++i) total += clock.advance(1.0 / 600.0, frame);
    EXPECT_EQ(total, 60) << "a second of small waits is sixty frames";
}

} // namespace
