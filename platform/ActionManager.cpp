#include "platform/ActionManager.h"

#include <algorithm>

#include "platform/Action.h"
#include "platform/Node.h"

namespace pf {

void ActionManager::add(Node* target)
{
    if (!stepping_ && gaps_ > targets_.size() / 2) compact();
    target->actionIndex_ = static_cast<std::uint32_t>(targets_.size());
    targets_.push_back(target);
}

void ActionManager::forget(Node* target)
{
    const std::size_t i = target->actionIndex_;
    if (i >= targets_.size() || targets_[i] != target) return;
    targets_[i] = nullptr;
    ++gaps_;
    target->inActionManager_ = false;
}

void ActionManager::beginFrame(std::uint64_t tick) { tick_ = tick; }

void ActionManager::compact()
{
    std::size_t out = 0;
    for (Node* n : targets_) {
        if (!n) continue;
        n->actionIndex_ = static_cast<std::uint32_t>(out);
        targets_[out++] = n;
    }
    targets_.resize(out);
    gaps_ = 0;
}

void ActionManager::step(float dt)
{
    stepping_ = true;
    const std::uint64_t tick = tick_;
    for (std::size_t i = 0; i < targets_.size(); ++i) {
        Node* n = targets_[i];
        if (!n || n->isHeld()) continue;
        RefGuard<Node> keep(n);
        ++n->actionsLock_;
        // By index: a callback may run a new action on the node, which grows the list.
        for (std::size_t j = 0; j < n->actionCount_ && !n->isHeld(); ++j) {
            Action* a = n->actionSlot(j).action;
            if (!a || n->actionSlot(j).bornTick >= tick) continue;
            // Most frames only the current leaf moves: step it without the containers above it.
            if (ActionInterval* leaf = n->actionSlot(j).leaf) {
                RefGuard<Action> keepLeaf(leaf);
                if (leaf->stepShortOfEnd(dt)) continue;
            }
            RefGuard<Action> keepAction(a);
            const double left = a->advance(dt);
            auto& slot = n->actionSlot(j);  // the list may have grown meanwhile
            if (slot.action != a) continue;  // stopped meanwhile
            if (left >= 0.0) {
                slot.action = nullptr;
                n->actionsGaps_ = true;
                a->stop();
                a->release();
            } else {
                slot.leaf = a->currentLeaf();
            }
        }
        if (--n->actionsLock_ == 0 && n->actionsGaps_) {
            n->closeActionGaps();
            if (n->actionCount_ == 0 && targets_[i] == n) forget(n);
        }
    }
    stepping_ = false;
    if (gaps_ > 0) compact();
}

void ActionManager::reset()
{
    for (Node* n : targets_)
        if (n) n->inActionManager_ = false;
    targets_.clear();
    gaps_ = 0;
    tick_ = 0;
    stepping_ = false;
}

} // namespace pf
