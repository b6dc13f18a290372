#include "platform/Scheduler.h"

#include <algorithm>
#include <limits>

#include "platform/Action.h"

namespace pf {

namespace {
constexpr std::uint64_t kForever = std::numeric_limits<std::uint64_t>::max();
}

void Scheduler::schedule(Node* target, const Key& key, std::function<void(float)> fn, float interval,
                         unsigned repeat, float delay)
{
    if (!target) return;
    const double wait = delay > 0.0f ? delay : interval;
    const std::uint64_t remaining = repeat == Node::kRepeatForever ? kForever : repeat;
    for (Timer* t : timers_) {
        if (t->alive && t->target == target && t->key == key) {
            // Pending already: restart the wait, so it runs once.
            t->fn = std::move(fn);
            t->interval = interval;
            t->wait = wait;
            t->elapsed = 0.0;
            t->remaining = remaining;
            t->bornTick = currentTick_;
            return;
        }
    }
    timers_.push_back(new Timer{target, key, std::move(fn), interval, wait, 0.0, remaining, currentTick_, true});
}

void Scheduler::unschedule(Node* target, const Key& key)
{
    for (Timer* t : timers_)
        if (t->alive && t->target == target && t->key == key) t->alive = false;
    purge();
}

void Scheduler::unscheduleAll(Node* target)
{
    for (Timer* t : timers_)
        if (t->target == target) t->alive = false;
    for (Update& u : updates_)
        if (u.target == target) u.alive = false;
    purge();
}

bool Scheduler::isScheduled(const Node* target, const Key& key) const
{
    return std::any_of(timers_.begin(), timers_.end(),
                       [&](const Timer* t) { return t->alive && t->target == target && t->key == key; });
}

void Scheduler::scheduleUpdate(Node* target)
{
    for (const Update& u : updates_)
        if (u.alive && u.target == target) return;
    updates_.push_back({target, currentTick_, true});
}

void Scheduler::unscheduleUpdate(Node* target)
{
    for (Update& u : updates_)
        if (u.target == target) u.alive = false;
    purge();
}

void Scheduler::runUpdates(float dt, std::uint64_t tick)
{
    currentTick_ = tick;
    ++running_;
    for (std::size_t i = 0; i < updates_.size(); ++i) {
        Update u = updates_[i];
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
    for (std::size_t i = 0; i < timers_.size(); ++i) {
        Timer* t = timers_[i];
        if (!t->alive || t->bornTick >= tick || t->target->isHeld()) continue;
        t->elapsed += dt;
        while (t->alive && t->elapsed + Action::kEpsilon >= t->wait) {
            t->elapsed -= t->wait;
            if (t->elapsed < 0.0) t->elapsed = 0.0;
            if (t->remaining == 0)
                t->alive = false;  // before the call, so the callback may schedule it again
            else if (t->remaining != kForever)
                --t->remaining;
            t->wait = t->interval;
            RefGuard<Node> keep(t->target);
            std::function<void(float)> fn = t->fn;
            fn(dt);
            if (t->interval <= 0.0) break;  // at most once a frame
        }
    }
    --running_;
    purge();
}

std::size_t Scheduler::timerCount() const
{
    return static_cast<std::size_t>(std::count_if(timers_.begin(), timers_.end(), [](const Timer* t) { return t->alive; }));
}

void Scheduler::purge()
{
    // Freeing a timer's callback can free a node whose own timers then go:
    // that lands here again, and the outer round picks them up.
    if (running_ > 0 || purging_) return;
    purging_ = true;
    updates_.erase(std::remove_if(updates_.begin(), updates_.end(), [](const Update& u) { return !u.alive; }),
                   updates_.end());
    for (;;) {
        std::vector<Timer*> dead;
        std::vector<Timer*> keep;
        for (Timer* t : timers_) (t->alive ? keep : dead).push_back(t);
        if (dead.empty()) break;
        timers_.swap(keep);
        for (Timer* t : dead) delete t;
    }
    purging_ = false;
}

void Scheduler::reset()
{
    for (Timer* t : timers_) t->alive = false;
    updates_.clear();
    running_ = 0;
    purging_ = false;
    purge();
    currentTick_ = 0;
}

} // namespace pf
