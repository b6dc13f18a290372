// Scheduler: timers of nodes. A one-shot timer is keyed by (node, member
// function) or (node, name); scheduling a pending one again restarts its wait
// with the new delay, so it runs once. A delay of 0 fires on the next frame.
// Timers of a node wait while the node is paused or not in the running scene.
//
// Timers fire in the order they were first scheduled. Each node keeps the
// list of its own timers, so ending a node's timers costs only those.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/Node.h"

namespace pf {

struct ScheduledTimer;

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
    struct Update {
        Node* target;
        std::uint64_t bornTick;
        bool alive;
    };
    ScheduledTimer* find(const Node* target, const Key& key) const;
    void kill(ScheduledTimer* timer);  // ends it; the list is closed up by purge
    void purge();
    void purgeSoon();  // purges once the dead outnumber the living

    std::vector<ScheduledTimer*> timers_;
    std::size_t deadTimers_ = 0;
    std::vector<Update> updates_;
    std::size_t deadUpdates_ = 0;
    std::uint64_t currentTick_ = 0;
    int running_ = 0;
    bool purging_ = false;
};

} // namespace pf
