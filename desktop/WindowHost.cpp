/*
 * Runs the engine in an SDL window. Each pass of runWindow's loop polls events, turns the elapsed
 * time into a number of engine ticks, then draws and presents one picture. InputTranslator queues
 * touches and back keys on the director and answers false to stop the loop, while FrameClock
 * carries the unused part of a frame into the next pass. Teardown runs against the order of
 * creation: drawing and audio objects, renderer, window, then the SDL subsystems.
 */
#include "desktop/WindowHost.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "desktop/Caption.h"
#include "desktop/MixerAudio.h"
#include "desktop/SceneRenderer.h"
#include "platform/Director.h"

namespace desktop {

namespace {
using Phase = pf::EventDispatcher::Phase;
// One id serves all phases, so a press, its moves and its release read as the same finger.
constexpr int kMouseTouch = 0;
// The window opens at the design size, or smaller to fit the screen.
constexpr float kScreenShare = 0.9f;

bool isBackKey(SDL_Keycode k) { return k == SDLK_ESCAPE || k == SDLK_BACKSPACE || k == SDLK_AC_BACK; }
} // namespace

void InputTranslator::setWindowSize(int width, int height)
{
    // A size of zero or less keeps the previous one, since toDesign divides by both sides.
    if (width > 0 && height > 0) window_ = {static_cast<float>(width), static_cast<float>(height)};
}

pf::Vec2 InputTranslator::toDesign(float x, float y) const
{
    // The view gets the current window size before each conversion, so a point after a resize is
    // scaled by the new size.
    if (pf::View* v = pf::Director::get().getOpenGLView()) {
        v->setFrameSize(window_);
        return v->screenToDesign({x, y});
    }
    const pf::Size d = pf::kDefaultDesignSize;
    // SDL counts y downwards and the design space upwards: in a window 768 high, y 0 becomes the
    // full design height and y 768 becomes 0.
    return {x * d.width / window_.width, (window_.height - y) * d.height / window_.height};
}

void InputTranslator::touch(int phase, pf::Vec2 at)
{
    // Remembered because a focus loss carries no position, yet the cancelled touch needs one.
    last_ = at;
    pf::Director::get().queueTouches(static_cast<Phase>(phase), {{kMouseTouch, at}});
}

bool InputTranslator::handle(const SDL_Event& e)
{
    switch (e.type) {
    case SDL_QUIT:
        return false;
    case SDL_WINDOWEVENT:
        switch (e.window.event) {
        case SDL_WINDOWEVENT_CLOSE:
            return false;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            setWindowSize(e.window.data1, e.window.data2);
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            // A repeated focus loss is ignored, so the background hook runs once until the focus
            // returns. A held touch is cancelled before that hook is called.
            if (background_) break;
            // A finger cannot stay down while the app is away.
            if (touching_) {
                touching_ = false;
                touch(static_cast<int>(Phase::Cancelled), last_);
            }
            background_ = true;
            if (hooks_.background) hooks_.background();
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            if (!background_) break;
            background_ = false;
            if (hooks_.foreground) hooks_.foreground();
            break;
        default:
            break;
        }
        break;
    case SDL_MOUSEBUTTONDOWN:
        // A second press without a release between them must not begin another touch.
        if (e.button.button != SDL_BUTTON_LEFT || touching_) break;
        touching_ = true;
        touch(static_cast<int>(Phase::Began), toDesign(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
        break;
    case SDL_MOUSEMOTION:
        if (!touching_) break;
        touch(static_cast<int>(Phase::Moved), toDesign(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
        break;
    case SDL_MOUSEBUTTONUP:
        // After a focus loss has cancelled the touch, the late button release lands here with
        // touching_ false and is dropped, so a touch is not finished twice.
        if (e.button.button != SDL_BUTTON_LEFT || !touching_) break;
        touching_ = false;
        touch(static_cast<int>(Phase::Ended), toDesign(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
        break;
    case SDL_KEYDOWN:
        // Key repeats are dropped, so holding the key queues one press, matched by the one release
        // below.
        if (isBackKey(e.key.keysym.sym) && !e.key.repeat) pf::Director::get().queueKey(pf::kKeyBack, true);
        break;
    case SDL_KEYUP:
        if (isBackKey(e.key.keysym.sym)) pf::Director::get().queueKey(pf::kKeyBack, false);
        break;
    default:
        break;
    }
    return true;
}

int FrameClock::advance(double realSeconds, double frameInterval)
{
    // Guards the division below; the time passed in is then not added to pending_.
    if (frameInterval <= 0.0) return 0;
    pending_ += std::max(0.0, realSeconds);
    // A hair of slack, so a clock that ticks exactly once a frame never skips one.
    const double slack = frameInterval * 1e-6;
    // With an interval of 1/60 s and 0.040 s pending, the quotient is 2.4: two frames are due and
    // about 0.0067 s stays for the next call.
    int frames = static_cast<int>(std::floor((pending_ + slack) / frameInterval));
    // The slack can count a frame that is a hair short, which would leave a tiny negative
    // remainder without the clamp.
    pending_ = std::max(0.0, pending_ - frames * frameInterval);
    // A stall of 0.5 s makes 30 frames due; four are run and the rest is forgotten, or the
    // following calls would keep racing to catch up.
    if (frames > kMaxFramesAtOnce) {
        frames = kMaxFramesAtOnce;
        pending_ = 0.0;
    }
    return frames;
}

double FrameClock::untilNext(double frameInterval) const { return std::max(0.0, frameInterval - pending_); }

bool runWindow(const WindowOptions& options, std::string& error)
{
    // SDL reads this hint when a texture is created, so it is set before anything can make one.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = SDL_GetError();
        return false;
    }
    const pf::Size design = pf::Director::get().getWinSize();
    int w = static_cast<int>(design.width), h = static_cast<int>(design.height);
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0) {
        // One factor for both sides keeps the design's shape. For a 1366 by 768 design on a usable
        // area of 1366 by 728, the height decides: k is about 0.853 and the window 1165 by 655. On
        // a large screen the 1.0 keeps the design size.
        const float k = std::min({1.0f, kScreenShare * static_cast<float>(usable.w) / design.width,
                                  kScreenShare * static_cast<float>(usable.h) / design.height});
        w = static_cast<int>(design.width * k);
        h = static_cast<int>(design.height * k);
    }
    SDL_Window* window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w,
                                          h, SDL_WINDOW_RESIZABLE | SDL_WINDOW_SHOWN);
    if (!window) {
        error = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return false;
    }
    bool vsync = true;
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!renderer) {
        // Presenting on the software renderer is not relied on to wait for the display, so the
        // loop sleeps by itself when this is false.
        vsync = false;
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!renderer) {
        error = SDL_GetError();
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return false;
    }

    {
        MixerAudio audio;
        std::string why;
        if (audio.open(why))
            pf::Audio::get().setBackend(&audio);
        else
            std::fprintf(stderr, "quellory: no sound (%s); playing silent\n", why.c_str());

        // Lives inside the block so that its textures are gone before SDL_DestroyRenderer below.
        SceneRenderer draw(renderer);
        InputTranslator input(options.hooks);
        SDL_GetWindowSize(window, &w, &h);
        // The window may have opened at another size than asked for, and input needs the real one
        // before the first event.
        input.setWindowSize(w, h);
        FrameClock clock;
        pf::Director& director = pf::Director::get();
        const double ticksPerSecond = static_cast<double>(SDL_GetPerformanceFrequency());
        Uint64 last = SDL_GetPerformanceCounter();

        bool open = true;
        while (open && !director.hasEnded()) {
            SDL_Event e;
            while (SDL_PollEvent(&e))
                if (!input.handle(e)) open = false;
            const Uint64 now = SDL_GetPerformanceCounter();
            const double elapsed = static_cast<double>(now - last) / ticksPerSecond;
            last = now;
            const double interval = director.getAnimationInterval();
            // Both stop conditions are checked again before each frame, because a tick or
            // beforeTick can end the run in the middle of a catch-up.
            for (int i = clock.advance(elapsed, interval); i > 0 && open && !director.hasEnded(); --i) {
                // Input queued while the app is away would all land in one frame.
                if (options.beforeTick && director.isAnimating() && !options.beforeTick()) open = false;
                else director.tick();
            }
            audio.collectEnded();
            draw.drawFrame();
            draw.drawCaption(spokenCaption(director.getTime()));
            SDL_RenderPresent(renderer);
            // With 0.0067 s left over from a 1/60 s interval, this sleeps about 10 ms. The minimum
            // of 1 ms keeps the loop from spinning when a frame is already due.
            if (!vsync) SDL_Delay(static_cast<Uint32>(std::max(1.0, clock.untilNext(interval) * 1000.0)));
        }
    }
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    return true;
}

} // namespace desktop
