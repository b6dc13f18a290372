#include "platform/ActionManager.h"

#include <algorithm>

#include "platform/Action.h"
#include "platform/Node.h"

namespace pf {

void ActionManager::add(Node* target)
{
    if (!stepping_ && gaps_ > targets_.size() / 2) compact();
    target->actionIndex_ = static_cast<std::uint32_t>(targets_.size());
    targets_.push_back({target, nullptr});
    ready_.push_back(nullptr);
}

void ActionManager::forget(Node* target)
{
    const std::size_t i = target->actionIndex_;
    if (i >= targets_.size() || targets_[i].node != target) return;
    targets_[i] = {nullptr, nullptr};
    ready_[i] = nullptr;
    ++gaps_;
    target->inActionManager_ = false;
}

void ActionManager::beginFrame(std::uint64_t tick) { tick_ = tick; }

void ActionManager::compact()
{
    std::size_t out = 0;
    for (std::size_t i = 0; i < targets_.size(); ++i) {
        const Target t = targets_[i];
        if (!t.node) continue;
        t.node->actionIndex_ = static_cast<std::uint32_t>(out);
        ready_[out] = ready_[i];
        targets_[out++] = t;
    }
    targets_.resize(out);
    ready_.resize(out);
    gaps_ = 0;
}

void ActionManager::step(float dt)
{
    stepping_ = true;
    const auto tick = static_cast<std::uint32_t>(tick_);
    // Nodes that get their first action meanwhile join the end; that action waits for the next frame.
    const std::size_t count = targets_.size();
    for (std::size_t i = 0; i < count; ++i) {
        // Most frames only the current leaf of a node's one action moves: an
        // interval's update sets its target's values and runs no callback, so
        // the leaf is stepped without the containers above it and unguarded.
        // A known leaf was found by an earlier step, so its action was not
        // run in this frame.
        if (ActionInterval* leaf = ready_[i]; leaf && leaf->stepShortOfEnd(dt)) continue;
        const Target t = targets_[i];
        if (!t.node || t.node->isHeld()) continue;
        stepNode(t.node, i, dt, tick);
    }
    stepping_ = false;
    if (gaps_ > 0) compact();
}

void ActionManager::stepNode(Node* n, std::size_t place, float dt, std::uint32_t tick)
{
    RefGuard<Node> keep(n);
    ++n->actionsLock_;
    // By index: a callback may run a new action on the node, which grows the list.
    for (std::size_t j = 0; j < n->actionCount_ && !n->isHeld(); ++j) {
        const Node::ActionSlot slot = n->actionSlot(j);
        Action* a = slot.action;
        if (!a || slot.born == tick) continue;
        if (slot.leaf) {
            RefGuard<Action> keepLeaf(slot.leaf);
            if (slot.leaf->stepShortOfEnd(dt)) continue;
        }
        RefGuard<Action> keepAction(a);
        const double left = a->advance(dt);
        if (n->actionSlot(j).action != a) continue;  // stopped meanwhile
        if (left >= 0.0) {
            n->clearActionSlot(j);
            a->stop();
            a->release();
        } else {
            n->setLeaf(j, a->currentLeaf());
        }
    }
    if (--n->actionsLock_ == 0) {
        n->closeActionGaps();
        if (n->actionCount_ == 0 && place < targets_.size() && targets_[place].node == n) forget(n);
    }
}

void ActionManager::reset()
{
    for (const Target& t : targets_)
        if (t.node) t.node->inActionManager_ = false;
    targets_.clear();
    ready_.clear();
    gaps_ = 0;
    tick_ = 0;
    stepping_ = false;
}

} // namespace pf
