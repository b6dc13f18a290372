/*
 * Delivers touches and keys to listeners tied to nodes of the running scene, top-most node first.
 * Each listener sits in an entry; removal marks the entry dead, and purge() frees it once no
 * dispatch is running. The order of entries is cached and rebuilt when the tree, the listeners or
 * the scene change. Input sent from inside a handler waits in pending_ and runs after the current
 * dispatch, so touches_ and the order list are used by one dispatch at a time.
 */
#include "platform/Events.h"

#include <algorithm>

#include "platform/Director.h"
#include "platform/DragTests.h"
#include "platform/Layer.h"
#include "platform/Node.h"

namespace pf {

TouchListener* TouchListener::create()
{
    auto* l = new TouchListener();
    l->autorelease();
    return l;
}

KeyListener* KeyListener::create()
{
    auto* l = new KeyListener();
    l->autorelease();
    return l;
}

// The entry retains the listener but not the node, so a node must have its listeners removed
// before it goes. A listener added during a dispatch is first called in a later one, as the order
// in use is not rebuilt.
void EventDispatcher::add(Ref* listener, Node* node, bool touch)
{
    if (!listener || !node) return;
    listener->retain();
    entries_.push_back(new Entry{listener, node, nextSeq_++, touch, true});
    ++node->listeners_;
    ++listenerChanges_;
}

void EventDispatcher::addListener(TouchListener* listener, Node* node) { add(listener, node, true); }
void EventDispatcher::addListener(KeyListener* listener, Node* node) { add(listener, node, false); }

// Leaves the entry in entries_, so callers may kill while they loop over the list. The node must
// still be alive here, because its count goes down.
void EventDispatcher::kill(Entry* e)
{
    if (!e->alive) return;
    e->alive = false;
    ++deadEntries_;
    --e->node->listeners_;
    ++listenerChanges_;
}

void EventDispatcher::removeListener(Ref* listener)
{
    // A listener added to several nodes has an entry for each, and all of them go.
    for (Entry* e : entries_)
        if (e->listener == listener) kill(e);
    purge();
}

void EventDispatcher::removeListenersFor(Node* node)
{
    // The count spares nodes without listeners a search through all entries.
    if (node->listeners_ == 0) return;
    for (Entry* e : entries_)
        if (e->node == node) kill(e);
    purge();
}

void EventDispatcher::purge()
{
    // Freeing a listener can free a node whose own listeners then go: that
    // lands here again, and the outer round picks them up.
    if (dispatching_ > 0 || purging_ || deadEntries_ == 0) return;
    purging_ = true;
    while (deadEntries_ > 0) {
        // Zeroed before the releases below, so entries killed by those releases count towards
        // another round.
        deadEntries_ = 0;
        std::vector<Entry*> dead;
        std::size_t out = 0;
        for (Entry* e : entries_) {
            if (e->alive)
                entries_[out++] = e;
            else
                dead.push_back(e);
        }
        entries_.resize(out);
        // The kept orders may point at these.
        ++listenerChanges_;
        // The dead are already out of entries_, so a removal set off by release() does not meet a
        // deleted entry.
        for (Entry* e : dead) {
            e->listener->release();
            delete e;
        }
    }
    purging_ = false;
}

void EventDispatcher::buildOrder(bool touch, std::vector<Entry*>& out)
{
    out.clear();
    Scene* scene = Director::get().getRunningScene();
    if (!scene) return;
    // Number the nodes in drawing order: children below zero, the node, the
    // rest. A list of where each level is, not the stack: a tree may be deep.
    const std::uint32_t stamp = ++orderStamp_;
    std::uint32_t counter = 0;
    walk_.clear();
    walk_.push_back({scene, 0});
    while (!walk_.empty()) {
        Level& at = walk_.back();
        const auto& kids = at.node->children_;
        // Counts on the children being sorted by z. With children at -1 and 2, the child at -1
        // gets 0, the node 1 and the child at 2 gets 2, so touches reach them in the reverse
        // order.
        if (at.node->eventStamp_ != stamp && (at.next == kids.size() || kids[at.next]->localZ_ >= 0)) {
            at.node->eventStamp_ = stamp;
            at.node->eventOrder_ = counter++;
        }
        if (at.next == kids.size()) {
            walk_.pop_back();
            continue;
        }
        // The child is taken and the position moved on first, since push_back may move the list
        // and leave the reference to this level dangling.
        Node* child = kids[at.next++];
        walk_.push_back({child, 0});
    }
    for (Entry* e : entries_)
        if (e->alive && e->touch == touch && e->node->isRunning() && e->node->eventStamp_ == stamp) out.push_back(e);
    // Top-most first; one node's listeners in the order they were added.
    std::sort(out.begin(), out.end(), [](const Entry* a, const Entry* b) {
        if (a->node->eventOrder_ != b->node->eventOrder_) return a->node->eventOrder_ > b->node->eventOrder_;
        return a->seq < b->seq;
    });
}

const std::vector<EventDispatcher::Entry*>& EventDispatcher::orderedFor(bool touch)
{
    Order& o = touch ? touchOrder_ : keyOrder_;
    const Node* scene = Director::get().getRunningScene();
    // Moves in an unchanged scene reuse the list. The order depends on these three values, so
    // anything that alters the tree or the listeners has to raise its counter.
    if (o.treeChanges != Node::treeChanges_ || o.listenerChanges != listenerChanges_ || o.scene != scene) {
        buildOrder(touch, o.entries);
        o.treeChanges = Node::treeChanges_;
        o.listenerChanges = listenerChanges_;
        o.scene = scene;
    }
    return o.entries;
}

void EventDispatcher::dispatchTouches(Phase phase, const std::vector<Point>& points)
{
    // From inside a handler: after this dispatch, which may end the very touch.
    if (dispatching_ > 0) {
        pending_.push_back({false, phase, points, 0, false});
        return;
    }
    Touches& touches = touches_;
    touches.clear();
    // Touches are tracked even while input is disabled or blocked, so a finger lifted then does
    // not stay listed as down. A move or end for an id that is not down is ignored.
    for (const Point& p : points) {
        // One id is one touch, however often the host lists it.
        if (std::any_of(touches.begin(), touches.end(), [&](const Touch* t) { return t->id_ == p.id; })) continue;
        auto it = std::find_if(active_.begin(), active_.end(), [&](const Touch* t) { return t->id_ == p.id; });
        if (phase == Phase::Began) {
            if (it != active_.end()) continue;  // already down
            auto* t = new Touch();
            t->id_ = p.id;
            // All three positions start equal, so a new touch shows no movement until its first
            // move.
            t->location_ = t->previous_ = t->start_ = p.location;
            active_.push_back(t);
            touches.push_back(t);
        } else if (it != active_.end()) {
            (*it)->previous_ = (*it)->location_;
            (*it)->location_ = p.location;
            touches.push_back(*it);
        }
    }
    DragTests& drag = DragTests::get();
    if (!touches.empty()) {
        // Equal sizes mean that all fingers now down came with this call; a further finger joining
        // later does not restart the drag.
        if (phase == Phase::Began && active_.size() == touches.size())
            drag.fingerDown(touches.front()->location_);
        else if (phase == Phase::Moved)
            drag.fingerMoved(touches.front()->location_);
    }
    if (!touches.empty() && enabled_ && !blocked_) {
        Event event(Event::Type::Touch);
        const std::vector<Entry*>& order = orderedFor(true);
        ++dispatching_;
        // By index over a list that no one rebuilds meanwhile; entries are only freed once no dispatch runs.
        for (std::size_t i = 0; i < order.size(); ++i) {
            Entry* e = order[i];
            // Checked before the node is touched: an earlier handler may have removed this
            // listener, and the node may be gone with it.
            if (!e->alive) continue;
            auto* l = static_cast<TouchListener*>(e->listener);
            const TouchListener::Handler* h = nullptr;
            switch (phase) {
            case Phase::Began: h = &l->onTouchesBegan; break;
            case Phase::Moved: h = &l->onTouchesMoved; break;
            case Phase::Ended: h = &l->onTouchesEnded; break;
            case Phase::Cancelled: h = &l->onTouchesCancelled; break;
            }
            if (!*h) continue;
            // Both are held through the call, as the handler may remove its own node or listener.
            RefGuard<Node> keepNode(e->node);
            RefGuard<Ref> keepListener(l);
            TouchListener::Handler handler = *h;  // the handler may replace itself
            handler(touches, &event);
        }
        --dispatching_;
        purge();
    }
    if (phase == Phase::Ended || phase == Phase::Cancelled) {
        // Freed after the handlers have run, so a handler must not keep a touch pointer beyond its
        // end.
        for (Touch* t : touches) {
            active_.erase(std::find(active_.begin(), active_.end(), t));
            delete t;
        }
        if (active_.empty())
            drag.fingerUp();
    }
    // Emptied before the waiting input runs, because that input fills the same list again.
    touches.clear();
    runPending();
}

void EventDispatcher::runPending()
{
    // Dispatches started from the loop below come back here at their end; the flag sends them
    // back, so the outer loop keeps the order.
    if (dispatching_ > 0 || runningPending_ || pending_.empty()) return;
    runningPending_ = true;
    // By index: each may add more, which run after it in turn.
    for (std::size_t i = 0; i < pending_.size(); ++i) {
        // Moved out first, since a handler may add to pending_ and make it reallocate.
        const Pending p = std::move(pending_[i]);
        if (p.key)
            dispatchKey(p.keyCode, p.pressed);
        else
            dispatchTouches(p.phase, p.points);
    }
    pending_.clear();
    runningPending_ = false;
}

void EventDispatcher::dispatchKey(int keyCode, bool pressed)
{
    if (dispatching_ > 0) {
        pending_.push_back({true, Phase::Began, {}, keyCode, pressed});
        return;
    }
    // Keys that arrive while input is off are dropped, not kept for later. A key that waited in
    // pending_ meets this test when its turn comes.
    if (!enabled_ || blocked_) return;
    Event event(Event::Type::Key);
    const std::vector<Entry*>& order = orderedFor(false);
    ++dispatching_;
    for (std::size_t i = 0; i < order.size(); ++i) {
        Entry* e = order[i];
        if (!e->alive) continue;
        auto* l = static_cast<KeyListener*>(e->listener);
        const KeyListener::Handler& h = pressed ? l->onKeyPressed : l->onKeyReleased;
        if (!h) continue;
        RefGuard<Node> keepNode(e->node);
        RefGuard<Ref> keepListener(l);
        KeyListener::Handler handler = h;
        handler(keyCode, &event);
    }
    --dispatching_;
    purge();
    runPending();
}

void EventDispatcher::reset()
{
    for (Entry* e : entries_) kill(e);
    // purge() does nothing while this count or its own flag is set, so both are cleared first.
    dispatching_ = 0;
    purging_ = false;
    purge();
    for (Touch* t : active_) delete t;
    active_.clear();
    DragTests::get().reset();
    touches_.clear();
    pending_.clear();
    runningPending_ = false;
    // The cached orders hold pointers to the freed entries and to the old scene, so they go too.
    touchOrder_ = {};
    keyOrder_ = {};
    enabled_ = true;
    blocked_ = false;
}

} // namespace pf
