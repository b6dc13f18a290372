#include "platform/Scheduler.h"

#include <algorithm>
#include <limits>

#include "platform/Action.h"
#include "platform/Pool.h"

namespace pf {

namespace {
constexpr std::uint64_t kForever = std::numeric_limits<std::uint64_t>::max();
}

struct ScheduledTimer {
    static void* operator new(std::size_t size) { return pool::allocate(size); }
    static void operator delete(void* p, std::size_t size) noexcept { pool::deallocate(p, size); }

    Node* target;
    Scheduler::Key key;
    std::function<void(float)> fn;
    double interval;
    double wait;  // until the next firing
    double elapsed;
    std::uint64_t remaining;  // firings left after the next; UINT64_MAX for ever
    std::uint64_t bornTick;
    bool alive;
    ScheduledTimer* nextOfTarget;  // the target's own list, living timers only
};

ScheduledTimer* Scheduler::find(const Node* target, const Key& key) const
{
    for (ScheduledTimer* t = target->timers_; t; t = t->nextOfTarget)
        if (t->key == key) return t;
    return nullptr;
}

void Scheduler::schedule(Node* target, const Key& key, std::function<void(float)> fn, float interval,
                         unsigned repeat, float delay)
{
    if (!target) return;
    const double wait = delay > 0.0f ? delay : interval;
    const std::uint64_t remaining = repeat == Node::kRepeatForever ? kForever : repeat;
    if (ScheduledTimer* t = find(target, key)) {
        // Pending already: restart the wait, so it runs once.
        std::function<void(float)> old = std::move(t->fn);
        t->fn = std::move(fn);
        t->interval = interval;
        t->wait = wait;
        t->elapsed = 0.0;
        t->remaining = remaining;
        t->bornTick = currentTick_;
        return;  // `old` goes last: freeing it may free nodes
    }
    auto* t = new ScheduledTimer{target, key, std::move(fn), interval, wait, 0.0, remaining, currentTick_, true,
                                 target->timers_};
    target->timers_ = t;
    timers_.push_back(t);
}

void Scheduler::kill(ScheduledTimer* timer)
{
    if (!timer->alive) return;
    timer->alive = false;
    ++deadTimers_;
    for (ScheduledTimer** link = &timer->target->timers_; *link; link = &(*link)->nextOfTarget) {
        if (*link == timer) {
            *link = timer->nextOfTarget;
            break;
        }
    }
    timer->nextOfTarget = nullptr;
    // What the callback holds goes now, as it would with the timer; the
    // timer itself waits for the next purge and is not touched again here.
    std::function<void(float)> gone = std::move(timer->fn);
    timer->fn = nullptr;
}

void Scheduler::unschedule(Node* target, const Key& key)
{
    if (!target) return;
    if (ScheduledTimer* t = find(target, key)) {
        kill(t);
        purgeSoon();
    }
}

void Scheduler::unscheduleAll(Node* target)
{
    if (!target) return;
    const bool any = target->timers_ || target->updateSlot_ >= 0;
    while (target->timers_) kill(target->timers_);
    unscheduleUpdate(target);
    if (any) purgeSoon();
}

bool Scheduler::isScheduled(const Node* target, const Key& key) const { return target && find(target, key); }

void Scheduler::scheduleUpdate(Node* target)
{
    if (!target || target->updateSlot_ >= 0) return;
    target->updateSlot_ = static_cast<std::int32_t>(updates_.size());
    updates_.push_back({target, currentTick_, true});
}

void Scheduler::unscheduleUpdate(Node* target)
{
    if (!target || target->updateSlot_ < 0) return;
    updates_[static_cast<std::size_t>(target->updateSlot_)].alive = false;
    target->updateSlot_ = -1;
    ++deadUpdates_;
    purgeSoon();
}

void Scheduler::runUpdates(float dt, std::uint64_t tick)
{
    currentTick_ = tick;
    ++running_;
    for (std::size_t i = 0; i < updates_.size(); ++i) {
        const Update u = updates_[i];
        if (!u.alive || u.bornTick >= tick || u.target->isHeld()) continue;
        RefGuard<Node> keep(u.target);
        u.target->update(dt);
    }
    --running_;
    purge();
}

void Scheduler::runTimers(float dt, std::uint64_t tick)
{
    currentTick_ = tick;
    ++running_;
    // By index: callbacks may schedule more, which start next frame.
    for (std::size_t i = 0; i < timers_.size(); ++i) {
        ScheduledTimer* t = timers_[i];
        if (!t->alive || t->bornTick >= tick || t->target->isHeld()) continue;
        t->elapsed += dt;
        while (t->alive && t->elapsed + Action::kEpsilon >= t->wait) {
            t->elapsed -= t->wait;
            if (t->elapsed < 0.0) t->elapsed = 0.0;
            t->wait = t->interval;
            RefGuard<Node> keep(t->target);
            std::function<void(float)> fn = t->fn;  // the callback may replace it
            if (t->remaining == 0)
                kill(t);  // before the call, so the callback may schedule it again
            else if (t->remaining != kForever)
                --t->remaining;
            fn(dt);
            if (t->interval <= 0.0) break;  // at most once a frame (the timer stays until the purge)
        }
    }
    --running_;
    purge();
}

std::size_t Scheduler::timerCount() const { return timers_.size() - deadTimers_; }

void Scheduler::purgeSoon()
{
    if (deadTimers_ * 2 > timers_.size() || deadUpdates_ * 2 > updates_.size()) purge();
}

void Scheduler::purge()
{
    // Freeing a timer's callback can free a node whose own timers then go:
    // that lands here again, and the outer round picks them up.
    if (running_ > 0 || purging_) return;
    purging_ = true;
    if (deadUpdates_ > 0) {
        std::size_t out = 0;
        for (const Update& u : updates_) {
            if (!u.alive) continue;
            u.target->updateSlot_ = static_cast<std::int32_t>(out);
            updates_[out++] = u;
        }
        updates_.resize(out);
        deadUpdates_ = 0;
    }
    while (deadTimers_ > 0) {
        std::vector<ScheduledTimer*> dead;
        std::size_t out = 0;
        for (ScheduledTimer* t : timers_) {
            if (t->alive)
                timers_[out++] = t;
            else
                dead.push_back(t);
        }
        timers_.resize(out);
        deadTimers_ = 0;
        for (ScheduledTimer* t : dead) delete t;
    }
    purging_ = false;
}

void Scheduler::reset()
{
    // Killing frees callbacks, which may end more timers: no purge until all are dead.
    purging_ = true;
    for (std::size_t i = 0; i < timers_.size(); ++i) kill(timers_[i]);
    for (Update& u : updates_)
        if (u.alive) {
            u.alive = false;
            u.target->updateSlot_ = -1;
            ++deadUpdates_;
        }
    running_ = 0;
    purging_ = false;
    purge();
    currentTick_ = 0;
}

} // namespace pf
