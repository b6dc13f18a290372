// ActionManager: steps the actions of every node that has some, once a
// frame. Actions live in their node's list; this keeps the list of such
// nodes, each of which knows its place in it, so a node that goes is
// forgotten at once and the list is closed up once a frame. While an
// action's current leaf does not end, the step moves that leaf alone.
#pragma once

#include <cstdint>
#include <vector>

namespace pf {

class Node;

class ActionManager {
public:
    void add(Node* target);     // the node got its first action
    void forget(Node* target);  // the node is going away
    void beginFrame(std::uint64_t tick);
    void step(float dt);
    std::uint64_t currentTick() const { return tick_; }
    void reset();

private:
    void compact();
    // Steps every action of the node, in its list's order.
    void stepNode(Node* n, std::size_t place, float dt, std::uint32_t tick);

    std::vector<Node*> targets_;
    std::size_t gaps_ = 0;  // forgotten places not yet closed up
    std::uint64_t tick_ = 0;
    bool stepping_ = false;
};

} // namespace pf
