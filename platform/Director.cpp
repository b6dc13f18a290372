/*
 * Owns the running scene, the one waiting to replace it and the frame loop that drives both.
 * Requests to switch just fill the pending slot, and tick() acts on it through applySwitch() after
 * input, actions, updates and timers have run, so a scene is not torn down under its own handlers.
 * Both slots hold a reference: a switch hands the pending one on to the running slot, and
 * endScene() gives it back.
 */
#include "platform/Director.h"

#include "platform/Action.h"
#include "platform/DragTests.h"
#include "platform/Layer.h"

namespace pf {

Size Director::getWinSize() const { return view_ ? view_->getDesignResolutionSize() : kDefaultDesignSize; }

void Director::setOpenGLView(View* view)
{
    if (view == view_) return;
    // Retaining the new view before releasing the old keeps it alive if the old one held its last
    // other reference.
    if (view) view->retain();
    if (view_) view_->release();
    view_ = view;
}

void Director::runWithScene(Scene* scene)
{
    if (!scene) return;
    if (running_) {
        replaceScene(scene);
        return;
    }
    scene->retain();
    // Set before onEnter(), so code run there already finds this scene as the running one.
    running_ = scene;
    startScene(scene);
}

void Director::replaceScene(Scene* scene) { replaceScene(scene, 0.0f); }

void Director::replaceScene(Scene* scene, float fadeSeconds)
{
    if (!scene) return;
    // Retain comes first: asking again for the scene that is already pending must not free it. A
    // later request in the same frame replaces the earlier one.
    scene->retain();
    if (pending_) pending_->release();
    pending_ = scene;
    pendingFade_ = fadeSeconds;
}

void Director::startScene(Scene* scene)
{
    scene->onEnter();
    if (observer_) observer_(scene);
}

void Director::endScene(Scene* scene)
{
    if (!scene) return;
    if (scene->isRunning()) scene->onExit();
    scene->cleanup();
    scene->release();
}

void Director::finishFade()
{
    if (!fade_.active) return;
    Scene* from = fade_.from;
    // The fade is cleared before the old scene goes, so code run by its teardown sees no fade and
    // no pointer to it.
    fade_ = {};
    events_.setBlocked(false);
    endScene(from);
}

void Director::applySwitch()
{
    if (!pending_) return;
    Scene* next = pending_;
    const float fade = pendingFade_;
    pending_ = nullptr;
    DragTests::get().clear();
    // A switch during a fade cuts that fade short, which leaves one old scene to deal with below.
    finishFade();
    if (!running_) {
        running_ = next;
        startScene(next);
        return;
    }
    if (fade > 0.0f) {
        // The new scene starts at once; the old one is shown until half way, then released at the end.
        fade_ = {true, running_, next, 0.0, fade};
        events_.setBlocked(true);
        running_ = next;
        startScene(next);
        return;
    }
    Scene* old = running_;
    running_ = next;
    endScene(old);
    startScene(next);
}

// The shown scene is not the running one in the first half of a fade: with a duration of 1 s, the
// old scene is drawn at 0.4 s and the new one from 0.5 s.
Scene* Director::getSceneShown() const
{
    if (!fade_.active) return running_;
    return fade_.elapsed < fade_.duration / 2.0 ? fade_.from : fade_.to;
}

std::uint8_t Director::getFadeCover() const
{
    if (!fade_.active || fade_.duration <= 0.0) return 0;
    const double half = fade_.duration / 2.0;
    // Rises to full black at half way and falls again: for 1 s, both 0.25 s and 0.75 s give 0.5,
    // which rounds to 128.
    double f = fade_.elapsed < half ? fade_.elapsed / half : 1.0 - (fade_.elapsed - half) / half;
    if (f < 0.0) f = 0.0;
    if (f > 1.0) f = 1.0;
    return static_cast<std::uint8_t>(f * 255.0 + 0.5);
}

Director::Input& Director::queueSlot()
{
    // Slots past queued_ are left from earlier frames and reused with their point buffers. The
    // reference holds until the next call, which may grow the list.
    if (queued_ == input_.size()) input_.emplace_back();
    Input& in = input_[queued_++];
    in.points.clear();
    return in;
}

void Director::queueTouches(EventDispatcher::Phase phase, std::vector<EventDispatcher::Point> points)
{
    Input& in = queueSlot();
    in.key = false;
    in.phase = phase;
    in.points.assign(points.begin(), points.end());
}

void Director::queueTouch(EventDispatcher::Phase phase, EventDispatcher::Point point)
{
    Input& in = queueSlot();
    in.key = false;
    in.phase = phase;
    in.points.push_back(point);
}

void Director::queueKey(int keyCode, bool pressed)
{
    Input& in = queueSlot();
    in.key = true;
    in.keyCode = keyCode;
    in.pressed = pressed;
}

void Director::tick()
{
    if (!animating_ || ended_) return;
    ++frames_;
    // Multiplied from the frame count, not summed, so rounding errors do not pile up over a long
    // run.
    time_ = static_cast<double>(frames_) * interval_;
    const float dt = static_cast<float>(interval_);
    scheduler_.beginFrame(frames_);
    actions_.beginFrame(frames_);

    while (queued_ > 0) {
        // After the swap, handlers that queue input write to the other list, and the entries being
        // read here stay put.
        input_.swap(handing_);
        const std::size_t count = queued_;
        queued_ = 0;
        for (std::size_t i = 0; i < count; ++i) {
            const Input& in = handing_[i];
            if (in.key)
                events_.dispatchKey(in.keyCode, in.pressed);
            else
                events_.dispatchTouches(in.phase, in.points);
        }
    }
    actions_.step(dt);
    scheduler_.runUpdates(dt, frames_);
    scheduler_.runTimers(dt, frames_);
    if (fade_.active) {
        // Runs before applySwitch(), so a fade begun in this frame starts counting in the next.
        fade_.elapsed += interval_;
        if (fade_.elapsed + Action::kEpsilon >= fade_.duration) finishFade();
    }
    applySwitch();
    AutoreleasePool::drain();
}

void Director::reset()
{
    finishFade();
    if (pending_) {
        // A pending scene was never entered, so it needs no exit or cleanup, just the release.
        pending_->release();
        pending_ = nullptr;
    }
    Scene* old = running_;
    running_ = nullptr;
    endScene(old);
    queued_ = 0;
    // Autoreleased objects of the old scene go before the scheduler, actions and events are reset.
    AutoreleasePool::drain();
    scheduler_.reset();
    actions_.reset();
    events_.reset();
    setOpenGLView(nullptr);
    AutoreleasePool::drain();
    stats_ = true;
    depthTest_ = true;
    interval_ = 1.0 / 60.0;
    animating_ = true;
    ended_ = false;
    time_ = 0.0;
    frames_ = 0;
    observer_ = {};
}

} // namespace pf
