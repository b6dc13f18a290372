// Scheduler: timers of nodes. A one-shot timer is keyed by (node, member
// function) or (node, name); scheduling a pending one again restarts its wait
// with the new delay, so it runs once. A delay of 0 fires on the next frame.
// Timers of a node wait while the node is paused or not in the running scene.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/Node.h"

namespace pf {

class Scheduler {
public:
    struct Key {
        Node::Selector selector = nullptr;
        std::string name;
        bool operator==(const Key& o) const { return selector == o.selector && name == o.name; }
    };

    void schedule(Node* target, const Key& key, std::function<void(float)> fn, float interval, unsigned repeat,
                  float delay);
    void unschedule(Node* target, const Key& key);
    void unscheduleAll(Node* target);  // timers and per-frame update
    bool isScheduled(const Node* target, const Key& key) const;
    void scheduleUpdate(Node* target);
    void unscheduleUpdate(Node* target);

    // Called by the director: per-frame updates, then timers.
    void beginFrame(std::uint64_t tick) { currentTick_ = tick; }
    void runUpdates(float dt, std::uint64_t tick);
    void runTimers(float dt, std::uint64_t tick);
    std::size_t timerCount() const;

    void reset();

private:
    struct Timer {
        Node* target;
        Key key;
        std::function<void(float)> fn;
        double interval;
        double wait;  // until the next firing
        double elapsed;
        std::uint64_t remaining;  // firings left after the next; UINT64_MAX for ever
        std::uint64_t bornTick;
        bool alive;
    };
    struct Update {
        Node* target;
        std::uint64_t bornTick;
        bool alive;
    };
    std::vector<Timer*> timers_;
    std::vector<Update> updates_;
    std::uint64_t currentTick_ = 0;
    int running_ = 0;
    bool purging_ = false;
    void purge();
};

} // namespace pf
