// ActionManager: steps the actions of every node that has some, once a
// frame. Actions live in their node's list; this keeps the list of such
// nodes, each of which knows its place in it, so a node that goes is
// forgotten at once and the list is closed up once a frame. While an
// action's current leaf does not end, the step moves that leaf alone; for a
// node that runs one action and is not held, that leaf also waits in a list
// of its own, so the frame's step reaches it without reading the node first.
#pragma once

#include <cstdint>
#include <vector>

namespace pf {

class ActionInterval;
class Node;

class ActionManager {
public:
    void add(Node* target);     // the node got its first action
    void forget(Node* target);  // the node is going away
    void beginFrame(std::uint64_t tick);
    void step(float dt);
    std::uint64_t currentTick() const { return tick_; }
    void reset();

    // The current leaf of the first action of the node at a place in the list.
    ActionInterval* leafAt(std::uint32_t place) const { return targets_[place].leaf; }
    void setLeafAt(std::uint32_t place, ActionInterval* leaf) { targets_[place].leaf = leaf; }
    // The leaf the step moves alone for the node at a place, or nullptr: the
    // node must keep it up to date whenever it is held, let go, or its count
    // of actions or first leaf changes.
    void setReadyAt(std::uint32_t place, ActionInterval* leaf) { ready_[place] = leaf; }

private:
    struct Target {
        Node* node;
        ActionInterval* leaf;  // kept here, so the step reaches it without waiting for the node
    };
    void compact();
    // Steps every action of the node, in its list's order.
    void stepNode(Node* n, std::size_t place, float dt, std::uint32_t tick);

    std::vector<Target> targets_;
    std::vector<ActionInterval*> ready_;  // by place, beside targets_
    std::size_t gaps_ = 0;  // forgotten places not yet closed up
    std::uint64_t tick_ = 0;
    bool stepping_ = false;
};

} // namespace pf
