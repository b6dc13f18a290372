// Touch and key events. Listeners belong to a node and hear events while the
// node is in the running scene. Every listening node hears every touch,
// top-most first by the scene graph; touches are never swallowed. Listeners
// added during a dispatch miss that event; removed ones stop at once. A
// dispatch asked for by a handler runs once the one under way has ended.
//
// The order is kept between events and made again only after the tree, a z
// order, the running scene or the listeners changed.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/Ref.h"
#include "platform/Types.h"

namespace pf {

class Node;

// Key code of the Android back key.
inline constexpr int kKeyBack = 6;

class Touch {
public:
    int getId() const { return id_; }
    Vec2 getLocation() const { return location_; }  // design units, origin lower left
    Vec2 getPreviousLocation() const { return previous_; }
    Vec2 getStartLocation() const { return start_; }
    Vec2 getDelta() const { return location_ - previous_; }

private:
    friend class EventDispatcher;
    int id_ = 0;
    Vec2 location_, previous_, start_;
};

using Touches = std::vector<Touch*>;

class Event {
public:
    enum class Type { Touch, Key };
    explicit Event(Type t) : type_(t) {}
    Type getType() const { return type_; }

private:
    Type type_;
};

class TouchListener : public Ref {
public:
    using Handler = std::function<void(const Touches&, Event*)>;
    static TouchListener* create();
    Handler onTouchesBegan, onTouchesMoved, onTouchesEnded, onTouchesCancelled;

protected:
    TouchListener() = default;
};

class KeyListener : public Ref {
public:
    using Handler = std::function<void(int keyCode, Event*)>;
    static KeyListener* create();
    Handler onKeyPressed, onKeyReleased;

protected:
    KeyListener() = default;
};

class EventDispatcher {
public:
    enum class Phase { Began, Moved, Ended, Cancelled };

    void addListener(TouchListener* listener, Node* node);
    void addListener(KeyListener* listener, Node* node);
    void removeListener(Ref* listener);
    void removeListenersFor(Node* node);
    std::size_t listenerCount() const { return entries_.size(); }

    // The global switch for event delivery.
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }

    struct Point {
        int id;
        Vec2 location;
    };
    // Raw input from the host; touches are tracked by id between phases.
    void dispatchTouches(Phase phase, const std::vector<Point>& points);
    void dispatchKey(int keyCode, bool pressed);
    // Set by the director while a transition runs.
    void setBlocked(bool blocked) { blocked_ = blocked; }

    void reset();

private:
    struct Entry {
        Ref* listener;
        Node* node;
        std::uint64_t seq;  // order of adding
        bool touch;
        bool alive;
    };
    void add(Ref* listener, Node* node, bool touch);
    void kill(Entry* e);
    // Listeners of nodes in the running scene, top-most node first, kept
    // between events.
    const std::vector<Entry*>& orderedFor(bool touch);
    void buildOrder(bool touch, std::vector<Entry*>& out);
    void purge();
    void runPending();  // the dispatches asked for from inside handlers

    std::vector<Entry*> entries_;
    std::size_t deadEntries_ = 0;
    std::uint64_t nextSeq_ = 0;
    std::vector<Touch*> active_;
    Touches touches_;  // the set of the event being dispatched

    struct Order {
        std::vector<Entry*> entries;
        std::uint64_t treeChanges = ~0ull;
        std::uint64_t listenerChanges = ~0ull;
        const Node* scene = nullptr;
    };
    Order touchOrder_, keyOrder_;
    struct Level {
        Node* node;
        std::size_t next;  // the child to visit next
    };
    std::vector<Level> walk_;  // the order's walk down the tree, kept for its room
    std::uint64_t listenerChanges_ = 0;
    std::uint32_t orderStamp_ = 0;
    struct Pending {
        bool key;
        Phase phase;
        std::vector<Point> points;
        int keyCode;
        bool pressed;
    };
    std::vector<Pending> pending_;
    bool runningPending_ = false;
    int dispatching_ = 0;
    bool purging_ = false;
    bool enabled_ = true;
    bool blocked_ = false;
};

} // namespace pf
