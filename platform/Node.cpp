/*
 * Runs a tree of reference-counted nodes: a parent retains its children, keeps them sorted and
 * carries enter, exit, cleanup and release down to them. Hooks may change the tree in mid-walk, so
 * the walks hold the children and test the parent link again before each call. Actions sit in
 * slots on the node, with the first slot's leaf kept in the ActionManager, while timers and
 * listeners live in the director's scheduler and dispatcher. The local transform is cached until a
 * setter marks it dirty; world transforms are worked out on each request.
 */
#include "platform/Node.h"

#include <algorithm>
#include <cmath>

#include "platform/Action.h"
#include "platform/Director.h"
#include "platform/DragTests.h"
#include "platform/Layer.h"

namespace pf {

namespace {
// One counter for all nodes, so no two arrivals are equal and the newest sibling of a given z
// sorts last.
std::uint64_t nextArrival()
{
    static std::uint64_t counter = 0;
    return ++counter;
}

// The children as they were when a walk began, each held until it ends: a
// child's hook may remove (and so release) any of its siblings.
class HeldChildren {
public:
    explicit HeldChildren(const std::vector<Node*>& children) : nodes_(children)
    {
        // A walk over many children waits on each one's memory in turn:
        // ask for the next ones' first two lines while holding this one.
        constexpr std::size_t kAhead = 8;
        const std::size_t count = nodes_.size();
        for (std::size_t i = 0; i < count; ++i) {
            if (i + kAhead < count) {
                const char* ahead = reinterpret_cast<const char*>(nodes_[i + kAhead]);
                __builtin_prefetch(ahead, 1);
                __builtin_prefetch(ahead + 64, 1);
            }
            nodes_[i]->retain();
        }
    }
    ~HeldChildren()
    {
        for (Node* n : nodes_) n->release();
    }
    HeldChildren(const HeldChildren&) = delete;
    HeldChildren& operator=(const HeldChildren&) = delete;
    auto begin() const { return nodes_.begin(); }
    auto end() const { return nodes_.end(); }

private:
    // A copy, not a reference: children_ may be changed or reallocated while the walk runs.
    std::vector<Node*> nodes_;
};

// A walk down the tree (entering, leaving, cleaning up, releasing) goes on
// the stack while the tree is shallow, as every screen's is; deeper than
// this it goes on from a list, so no tree is too deep for the stack.
constexpr int kStackedDepth = 256;

// depth_ counts the visits now nested on the stack. From an outermost call at depth 0, levels 1 to
// 256 below it run at once and level 257 goes into later_. Every walking method must call finish()
// after its visits, or the waiting nodes would keep their extra references and never get their
// step. The instance is shared by all walks of its kind, so they must stay on one thread.
class DeepWalk {
public:
    // Runs `now` for the child on the stack while the tree is shallow, else
    // holds parent and child in the list until finish() takes them.
    template <class Now>
    void visit(Node* parent, Node* child, Now now)
    {
        if (depth_ >= kStackedDepth) {
            if (parent) parent->retain();
            child->retain();
            later_.push_back({parent, child});
            return;
        }
        ++depth_;
        now();
        --depth_;
    }
    // The outermost call of a walk runs what waited, one level down.
    template <class Step>
    void finish(Step step)
    {
        if (depth_ != 0 || later_.empty()) return;
        // Held at 1 while the list drains, so the finish() inside each step returns at once and
        // whatever that step defers is taken by this loop instead of a nested one.
        ++depth_;
        while (!later_.empty()) {
            // Copied and popped before the step, because the step may push to later_ and move its
            // storage.
            const Deferred d = later_.back();
            later_.pop_back();
            step(d.parent, d.child);
            d.child->release();
            if (d.parent) d.parent->release();
        }
        --depth_;
    }

private:
    struct Deferred {
        Node* parent;
        Node* child;
    };
    int depth_ = 0;
    std::vector<Deferred> later_;
};

enum class Walk { Entering, Leaving, Cleaning, Releasing };

// One a kind of walk, never freed: a node may go at any time, the end of the program too.
template <Walk>
DeepWalk& walkOf()
{
    static DeepWalk* const w = new DeepWalk;
    return *w;
}
} // namespace

Node* Node::create() { return pf::create<Node>(); }

Node::Node() = default;

Node::~Node()
{
    Director& d = Director::get();
    DragTests::get().forget(this);
    endTimersAndListeners();
    // Stops the actions directly, without emptying slot by slot, since the whole list is dropped
    // right after.
    for (std::size_t j = 0; j < actionCount_; ++j) {
        if (Action* a = actionSlot(j).action) {
            a->stop();
            a->release();
        }
    }
    actionCount_ = 0;
    firstAction_ = nullptr;
    moreActions_.clear();
    if (inActionManager_) d.getActionManager().forget(this);
    DeepWalk& walk = walkOf<Walk::Releasing>();
    for (Node* c : children_) {
        // Cut before the release: a child that others still hold outlives this node and must not
        // point back at it.
        c->parent_ = nullptr;
        walk.visit(nullptr, c, [c] { c->release(); });
    }
    // A child that waited in the list still holds this node's reference.
    walk.finish([](Node*, Node* c) { c->release(); });
}

// --- tree

void Node::addChild(Node* child) { addChild(child, child ? child->localZ_ : 0, child ? child->tag_ : -1); }
void Node::addChild(Node* child, int localZ) { addChild(child, localZ, child ? child->tag_ : -1); }

// Ignores a null child, the node itself and a child that already has a parent, so a node must be
// removed before it can move. The reference taken here is the parent's; detachChild or the
// destructor gives it up.
void Node::addChild(Node* child, int localZ, int tag)
{
    if (!child || child == this || child->parent_) return;
    child->retain();
    child->localZ_ = localZ;
    child->tag_ = tag;
    child->parent_ = this;
    child->arrival_ = nextArrival();
    insertChild(child);
    // Comes last, when the child is linked and sorted, so its hook sees the finished tree. Under a
    // parent that is not running, the child enters later along with that parent.
    if (running_) child->onEnter();
}

// Needs localZ_ and arrival_ set beforehand. With siblings at z 0, 0 and 5, a new child at z 0
// goes to index 2, behind the older zeros and before the 5.
void Node::insertChild(Node* child)
{
    ++treeChanges_;
    auto pos = std::upper_bound(children_.begin(), children_.end(), child, [](const Node* a, const Node* b) {
        return a->localZ_ < b->localZ_ || (a->localZ_ == b->localZ_ && a->arrival_ < b->arrival_);
    });
    children_.insert(pos, child);
}

void Node::setLocalZOrder(int z)
{
    if (z == localZ_) return;
    localZ_ = z;
    if (parent_) {
        auto& sib = parent_->children_;
        // The search is linear because localZ_ has already changed, so the list may be out of
        // order for a binary search.
        sib.erase(std::find(sib.begin(), sib.end(), this));
        // A fresh arrival puts the node last among the siblings of its new z, as if just added.
        // Setting the same z returns above and keeps its place.
        arrival_ = nextArrival();
        parent_->insertChild(this);
    }
}

// Exit and cleanup run while the child is still linked, so its hooks can reach the parent. Without
// cleanup, its actions, timers and listeners stay in place for when it is added again.
void Node::detachChild(Node* child, bool cleanup)
{
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it == children_.end()) return;
    RefGuard<Node> keep(child);
    if (child->running_) child->onExit();
    if (cleanup) child->cleanup();
    // The list may have changed in onExit.
    it = std::find(children_.begin(), children_.end(), child);
    if (it != children_.end()) children_.erase(it);
    child->parent_ = nullptr;
    ++treeChanges_;
    // Destroyed at the end of the frame at the earliest, so a callback that
    // removes its own pop-up (or an ancestor) may still use it until it returns.
    child->autorelease();
}

void Node::removeChild(Node* child, bool cleanup)
{
    if (child && child->parent_ == this) detachChild(child, cleanup);
}

void Node::removeChildByTag(int tag, bool cleanup)
{
    if (Node* c = getChildByTag(tag)) removeChild(c, cleanup);
}

void Node::removeAllChildren()
{
    // Children added by a hook during the loop are not in the held copy and stay. One that a hook
    // has already removed fails the parent check in removeChild and is skipped.
    HeldChildren held(children_);
    for (Node* c : held) removeChild(c, true);
}

void Node::removeFromParent() { removeFromParentAndCleanup(true); }

void Node::removeFromParentAndCleanup(bool cleanup)
{
    if (parent_) parent_->removeChild(this, cleanup);
}

// Looks at direct children only; with duplicate tags the lowest in z order wins, then the earliest
// arrival.
Node* Node::getChildByTag(int tag) const
{
    for (Node* c : children_)
        if (c->tag_ == tag) return c;
    return nullptr;
}

Node* Node::getChildByName(const std::string& name) const
{
    for (Node* c : children_)
        if (c->getName() == name) return c;
    return nullptr;
}

namespace {
const std::string kNoText;
}

// The name and the outline label share one allocation, made at the first non-empty text. Until
// then both getters return the shared empty kNoText, and setting an empty text allocates nothing.
void Node::setName(const std::string& name)
{
    if (!texts_ && name.empty()) return;
    if (!texts_) texts_ = std::make_unique<Texts>();
    texts_->name = name;
}

const std::string& Node::getName() const { return texts_ ? texts_->name : kNoText; }

void Node::setOutlineLabel(const std::string& label)
{
    if (!texts_ && label.empty()) return;
    if (!texts_) texts_ = std::make_unique<Texts>();
    texts_->outlineLabel = label;
}

const std::string& Node::getOutlineLabel() const { return texts_ ? texts_->outlineLabel : kNoText; }

// Climbs to the root, and gives null when that root is not a Scene, as in a branch not yet added
// to one.
Scene* Node::getScene() const
{
    const Node* n = this;
    while (n->parent_) n = n->parent_;
    return dynamic_cast<Scene*>(const_cast<Node*>(n));
}

// --- placement

void Node::setAnchorPoint(Vec2 a)
{
    anchor_ = a;
    transformDirty_ = true;
}

void Node::setContentSize(Size s)
{
    size_ = s;
    transformDirty_ = true;
}


void Node::setIgnoreAnchorPointForPosition(bool ignore)
{
    ignoreAnchor_ = ignore;
    transformDirty_ = true;
}

// parent = T(position [+ anchor in points]) * R * S * T(-anchor in points)
Transform Node::getNodeToParentTransform() const
{
    if (!transformDirty_) return transform_;
    const Vec2 ap(anchor_.x * size_.width, anchor_.y * size_.height);
    const double rad = static_cast<double>(rotation_) * 3.14159265358979323846 / 180.0;
    const float cs = static_cast<float>(std::cos(rad));
    const float sn = static_cast<float>(std::sin(rad));
    // Clockwise rotation in a y-up space.
    const float a = cs * scaleX_;
    // At 90 degrees cs is about 0 and sn is 1, so the x axis (a, b) becomes (0, -1) and points
    // down: a clockwise turn.
    const float b = -sn * scaleX_;
    const float c = sn * scaleY_;
    const float d = cs * scaleY_;
    Vec2 t = position_;
    if (ignoreAnchor_) t += ap;
    // Size 100 by 40, anchor (0.5, 0.5) and position (200, 100), unscaled and unturned: ap is (50,
    // 20) and the lower-left corner lands at (150, 80). With ignoreAnchor_ set it lands at (200,
    // 100).
    transform_ = {a, b, c, d, t.x - (a * ap.x + c * ap.y), t.y - (b * ap.x + d * ap.y)};
    transformDirty_ = false;
    return transform_;
}

Transform Node::getNodeToWorldTransform() const
{
    Transform t = getNodeToParentTransform();
    // Each ancestor multiplies from the left, so the node's own transform applies first. Since
    // only local transforms are cached, moving a parent needs no marking of its descendants.
    for (const Node* p = parent_; p; p = p->parent_) t = p->getNodeToParentTransform() * t;
    return t;
}

Rect Node::getBoundingBox() const
{
    // The box is in the parent's space and encloses the turned rectangle, so it can be larger than
    // the node.
    return getNodeToParentTransform().applyToRect(Rect(0, 0, size_.width, size_.height));
}

Vec2 Node::convertToNodeSpace(Vec2 world) const { return getWorldToNodeTransform().apply(world); }
Vec2 Node::convertToWorldSpace(Vec2 local) const { return getNodeToWorldTransform().apply(local); }

Vec2 Node::convertTouchToNodeSpace(const Touch* touch) const
{
    return touch ? convertToNodeSpace(touch->getLocation()) : Vec2();
}

// --- actions

Action* Node::runAction(Action* action)
{
    if (!action) return nullptr;
    // This reference belongs to the slot; stopAction, stopAllActions or the destructor drops it.
    action->retain();
    action->startWithTarget(this);
    ActionManager& manager = Director::get().getActionManager();
    addActionSlot({action, nullptr, static_cast<std::uint32_t>(manager.currentTick())});
    // On the first action the slot is filled before the node is in the manager. The leaf setters
    // return early then, which loses nothing because a new slot's leaf is null.
    if (!inActionManager_) {
        inActionManager_ = true;
        manager.add(this);
    }
    return action;
}

ActionInterval* Node::firstLeaf() const
{
    return inActionManager_ ? Director::get().getActionManager().leafAt(actionIndex_) : nullptr;
}

void Node::setFirstLeaf(ActionInterval* leaf)
{
    if (!inActionManager_) return;
    Director::get().getActionManager().setLeafAt(actionIndex_, leaf);
    refreshReadyLeaf();
}

// Offers the first leaf to the manager as ready only when the node has exactly one slot and is not
// held; otherwise the entry is null. Whatever changes the slot count, running_ or paused_ must
// call this afterwards, or the manager keeps a stale entry.
void Node::refreshReadyLeaf()
{
    if (!inActionManager_) return;
    ActionManager& manager = Director::get().getActionManager();
    manager.setReadyAt(actionIndex_, actionCount_ == 1 && !isHeld() ? manager.leafAt(actionIndex_) : nullptr);
}

// Slot 0 lives in the node's own fields and its leaf in the manager; slot j is moreActions_[j -
// 1]. Three actions thus use firstAction_ and moreActions_[0] and [1].
void Node::setActionSlot(std::size_t j, const ActionSlot& s)
{
    if (j == 0) {
        firstAction_ = s.action;
        setFirstLeaf(s.leaf);
        firstBorn_ = s.born;
    } else {
        moreActions_[j - 1] = s;
    }
}

// Leaves a gap instead of shifting the later slots, so the indices of a loop under way stay valid
// until closeActionGaps.
void Node::clearActionSlot(std::size_t j)
{
    setActionSlot(j, {nullptr, nullptr, 0});
    actionsGaps_ = true;
}

void Node::stopAllActions()
{
    for (std::size_t j = 0; j < actionCount_; ++j) {
        Action* a = actionSlot(j).action;
        if (!a) continue;
        // The slot is emptied before stop(), so code that stop() sets off no longer finds the
        // action. The release comes last, as stop() still needs the object.
        clearActionSlot(j);
        a->stop();
        a->release();
    }
    // While actionsLock_ is held the slots must not move, so the gaps remain.
    if (actionsLock_ == 0) closeActionGaps();
}

void Node::stopAction(Action* action)
{
    for (std::size_t j = 0; j < actionCount_; ++j) {
        if (action && actionSlot(j).action == action) {
            clearActionSlot(j);
            action->stop();
            action->release();
            break;
        }
    }
    if (actionsLock_ == 0) closeActionGaps();
}

void Node::addActionSlot(const ActionSlot& slot)
{
    if (actionCount_ == 0)
        setActionSlot(0, slot);
    else
        moreActions_.push_back(slot);
    ++actionCount_;
    refreshReadyLeaf();
}

void Node::closeActionGaps()
{
    if (!actionsGaps_) return;
    const std::size_t before = actionCount_;
    std::size_t out = 0;
    // Packs in place and keeps the order: out never passes j, so no slot is overwritten before it
    // is read. Slots A, gap, C become A, C, with a count of 2 and one entry in moreActions_.
    for (std::size_t j = 0; j < before; ++j)
        if (const ActionSlot s = actionSlot(j); s.action) setActionSlot(out++, s);
    actionCount_ = static_cast<std::uint32_t>(out);
    if (out == 0) setActionSlot(0, {nullptr, nullptr, 0});
    if (before > 1) moreActions_.resize(out > 0 ? out - 1 : 0);  // else it is empty: leave its line alone
    actionsGaps_ = false;
    refreshReadyLeaf();
}

void Node::stopActionByTag(int tag)
{
    if (Action* a = getActionByTag(tag)) stopAction(a);
}

Action* Node::getActionByTag(int tag) const
{
    for (std::size_t j = 0; j < actionCount_; ++j)
        if (Action* a = actionSlot(j).action; a && a->getTag() == tag) return a;
    return nullptr;
}

// Gaps are not counted, so the result can be below actionCount_.
std::size_t Node::getNumberOfRunningActions() const
{
    std::size_t n = 0;
    for (std::size_t j = 0; j < actionCount_; ++j)
        if (actionSlot(j).action) ++n;
    return n;
}

// --- timers

void Node::scheduleOnceSel(Selector fn, float delay)
{
    // The timer's key is the member pointer with an empty text, while named callbacks use a null
    // pointer and their name, so the two kinds do not collide. The lambda holds a bare this; the
    // destructor's unscheduleAll keeps it from outliving the node.
    Director::get().getScheduler().schedule(this, {fn, {}}, [this, fn](float dt) { (this->*fn)(dt); }, 0.0f, 0,
                                            delay);
}

void Node::scheduleSel(Selector fn, float interval, unsigned repeat, float delay)
{
    Director::get().getScheduler().schedule(this, {fn, {}}, [this, fn](float dt) { (this->*fn)(dt); }, interval,
                                            repeat, delay);
}

void Node::scheduleOnce(std::function<void(float)> fn, float delay, const std::string& key)
{
    Director::get().getScheduler().schedule(this, {nullptr, key}, std::move(fn), 0.0f, 0, delay);
}

void Node::schedule(std::function<void(float)> fn, float interval, const std::string& key)
{
    Director::get().getScheduler().schedule(this, {nullptr, key}, std::move(fn), interval, kRepeatForever, 0.0f);
}

void Node::unscheduleSel(Selector fn) { Director::get().getScheduler().unschedule(this, {fn, {}}); }
void Node::unschedule(const std::string& key) { Director::get().getScheduler().unschedule(this, {nullptr, key}); }
bool Node::isScheduledSel(Selector fn) const { return Director::get().getScheduler().isScheduled(this, {fn, {}}); }
bool Node::isScheduled(const std::string& key) const
{
    return Director::get().getScheduler().isScheduled(this, {nullptr, key});
}
void Node::unscheduleAllCallbacks() { Director::get().getScheduler().unscheduleAll(this); }
void Node::scheduleUpdate() { Director::get().getScheduler().scheduleUpdate(this); }
void Node::unscheduleUpdate() { Director::get().getScheduler().unscheduleUpdate(this); }
void Node::update(float) {}

void Node::pause() { setPausedInternal(true); }
void Node::resume() { setPausedInternal(false); }
// Sets this node's flag only; the children's flags stay as they are.
void Node::setPausedInternal(bool p)
{
    paused_ = p;
    refreshReadyLeaf();
}

// --- life cycle

void Node::onEnter()
{
    // Set before the children are visited, so a child that a hook adds meanwhile enters through
    // addChild. The check on c->running_ then keeps a child that was removed and added again from
    // entering twice.
    running_ = true;
    refreshReadyLeaf();
    ++treeChanges_;
    DeepWalk& walk = walkOf<Walk::Entering>();
    {
        HeldChildren held(children_);
        for (Node* c : held)
            if (c->parent_ == this && !c->running_) walk.visit(this, c, [c] { c->onEnter(); });
    }
    walk.finish([](Node* parent, Node* c) {
        // The pair may have waited while other hooks ran, so the link and both running states are
        // tested again; a parent that has left by now must not have its child entered.
        if (c->parent_ == parent && parent->running_ && !c->running_) c->onEnter();
    });
}

void Node::onExit()
{
    // Cleared first, so a child added by a hook during the walk does not enter a node that is
    // leaving.
    running_ = false;
    refreshReadyLeaf();
    ++treeChanges_;
    DeepWalk& walk = walkOf<Walk::Leaving>();
    {
        HeldChildren held(children_);
        for (Node* c : held)
            if (c->parent_ == this && c->running_) walk.visit(this, c, [c] { c->onExit(); });
    }
    walk.finish([](Node* parent, Node* c) {
        if (c->parent_ == parent && !parent->running_ && c->running_) c->onExit();
    });
}

void Node::endTimersAndListeners()
{
    // Most nodes that go were cleaned up already: nothing left to end.
    if (timers_ || updateSlot_ >= 0) Director::get().getScheduler().unscheduleAll(this);
    if (listeners_ > 0) Director::get().getEventDispatcher().removeListenersFor(this);
}

// Ends the actions, timers and listeners of the whole subtree but leaves the links and running_
// alone; detachChild therefore calls onExit first.
void Node::cleanup()
{
    if (actionCount_ > 0) stopAllActions();
    endTimersAndListeners();
    // A child moved to another parent meanwhile is no longer ours to end.
    DeepWalk& walk = walkOf<Walk::Cleaning>();
    {
        HeldChildren held(children_);
        for (Node* c : held)
            if (c->parent_ == this) walk.visit(this, c, [c] { c->cleanup(); });
    }
    walk.finish([](Node* parent, Node* c) {
        // Only the link is tested, not the running state: a node cleaned twice has nothing left to
        // end the second time.
        if (c->parent_ == parent) c->cleanup();
    });
}

} // namespace pf
