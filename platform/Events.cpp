#include "platform/Events.h"

#include <algorithm>
#include <unordered_map>

#include "platform/Director.h"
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

void EventDispatcher::addListener(TouchListener* listener, Node* node)
{
    if (!listener || !node) return;
    listener->retain();
    entries_.push_back(new Entry{listener, node, true, true});
}

void EventDispatcher::addListener(KeyListener* listener, Node* node)
{
    if (!listener || !node) return;
    listener->retain();
    entries_.push_back(new Entry{listener, node, false, true});
}

void EventDispatcher::removeListener(Ref* listener)
{
    for (Entry* e : entries_)
        if (e->listener == listener) e->alive = false;
    purge();
}

void EventDispatcher::removeListenersFor(Node* node)
{
    bool any = false;
    for (Entry* e : entries_)
        if (e->node == node && e->alive) {
            e->alive = false;
            any = true;
        }
    if (any) purge();
}

void EventDispatcher::purge()
{
    // Freeing a listener can free a node whose own listeners then go: that
    // lands here again, and the outer round picks them up.
    if (dispatching_ > 0 || purging_) return;
    purging_ = true;
    for (;;) {
        std::vector<Entry*> dead;
        std::vector<Entry*> keep;
        for (Entry* e : entries_) (e->alive ? keep : dead).push_back(e);
        if (dead.empty()) break;
        entries_.swap(keep);
        for (Entry* e : dead) {
            e->listener->release();
            delete e;
        }
    }
    purging_ = false;
}

// Listeners of nodes in the running scene, top-most node first.
std::vector<EventDispatcher::Entry*> EventDispatcher::orderedFor(bool touch)
{
    std::vector<Entry*> out;
    Scene* scene = Director::get().getRunningScene();
    if (!scene) return out;
    std::unordered_map<const Node*, int> drawIndex;
    int counter = 0;
    auto visit = [&](auto&& self, const Node* n) -> void {
        const auto& kids = n->getChildren();
        std::size_t i = 0;
        for (; i < kids.size() && kids[i]->getLocalZOrder() < 0; ++i) self(self, kids[i]);
        drawIndex[n] = counter++;
        for (; i < kids.size(); ++i) self(self, kids[i]);
    };
    visit(visit, scene);
    for (Entry* e : entries_)
        if (e->alive && e->touch == touch && e->node->isRunning() && drawIndex.count(e->node)) out.push_back(e);
    std::stable_sort(out.begin(), out.end(),
                     [&](const Entry* a, const Entry* b) { return drawIndex[a->node] > drawIndex[b->node]; });
    return out;
}

void EventDispatcher::dispatchTouches(Phase phase, const std::vector<Point>& points)
{
    Touches touches;
    for (const Point& p : points) {
        // One id is one touch, however often the host lists it.
        if (std::any_of(touches.begin(), touches.end(), [&](const Touch* t) { return t->id_ == p.id; })) continue;
        auto it = std::find_if(active_.begin(), active_.end(), [&](const Touch* t) { return t->id_ == p.id; });
        if (phase == Phase::Began) {
            if (it != active_.end()) continue;  // already down
            auto* t = new Touch();
            t->id_ = p.id;
            t->location_ = t->previous_ = t->start_ = p.location;
            active_.push_back(t);
            touches.push_back(t);
        } else if (it != active_.end()) {
            (*it)->previous_ = (*it)->location_;
            (*it)->location_ = p.location;
            touches.push_back(*it);
        }
    }
    if (!touches.empty() && enabled_ && !blocked_) {
        Event event(Event::Type::Touch);
        ++dispatching_;
        for (Entry* e : orderedFor(true)) {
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
            RefGuard<Node> keepNode(e->node);
            RefGuard<Ref> keepListener(l);
            TouchListener::Handler handler = *h;  // the handler may replace itself
            handler(touches, &event);
        }
        --dispatching_;
        purge();
    }
    if (phase == Phase::Ended || phase == Phase::Cancelled) {
        for (Touch* t : touches) {
            active_.erase(std::find(active_.begin(), active_.end(), t));
            delete t;
        }
    }
}

void EventDispatcher::dispatchKey(int keyCode, bool pressed)
{
    if (!enabled_ || blocked_) return;
    Event event(Event::Type::Key);
    ++dispatching_;
    for (Entry* e : orderedFor(false)) {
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
}

void EventDispatcher::reset()
{
    for (Entry* e : entries_) e->alive = false;
    dispatching_ = 0;
    purging_ = false;
    purge();
    for (Touch* t : active_) delete t;
    active_.clear();
    enabled_ = true;
    blocked_ = false;
}

} // namespace pf
