#include "platform/ActionManager.h"

#include <algorithm>

#include "platform/Action.h"
#include "platform/Node.h"

namespace pf {

void ActionManager::add(Node* target) { targets_.push_back(target); }

void ActionManager::forget(Node* target)
{
    auto it = std::find(targets_.begin(), targets_.end(), target);
    if (it == targets_.end()) return;
    if (stepping_)
        *it = nullptr;
    else
        targets_.erase(it);
}

void ActionManager::beginFrame(std::uint64_t tick) { tick_ = tick; }

void ActionManager::step(float dt)
{
    stepping_ = true;
    for (std::size_t i = 0; i < targets_.size(); ++i) {
        Node* n = targets_[i];
        if (!n || n->isHeld()) continue;
        RefGuard<Node> keep(n);
        ++n->actionsLock_;
        for (std::size_t j = 0; j < n->actions_.size() && !n->isHeld(); ++j) {
            Action* a = n->actions_[j].action;
            if (!a || n->actions_[j].bornTick >= tick_) continue;
            RefGuard<Action> keepAction(a);
            const double left = a->advance(dt);
            if (left >= 0.0 && n->actions_[j].action == a) {
                n->actions_[j].action = nullptr;
                a->stop();
                a->release();
            }
        }
        if (--n->actionsLock_ == 0) {
            auto& v = n->actions_;
            v.erase(std::remove_if(v.begin(), v.end(), [](const Node::ActionSlot& s) { return !s.action; }), v.end());
            if (v.empty() && targets_[i] == n) {
                n->inActionManager_ = false;
                targets_[i] = nullptr;
            }
        }
    }
    stepping_ = false;
    targets_.erase(std::remove(targets_.begin(), targets_.end(), nullptr), targets_.end());
}

void ActionManager::reset()
{
    for (Node* n : targets_)
        if (n) n->inActionManager_ = false;
    targets_.clear();
    tick_ = 0;
    stepping_ = false;
}

} // namespace pf
