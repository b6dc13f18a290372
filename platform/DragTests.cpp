/*
 * Filters the hit-test reports through the finger's state: add() takes boxes while dragging_ is
 * set, which needs a press and then a move. Boxes last for one move, targets across moves and
 * lifts. Targets are plain pointers that keep no node alive, so a node that goes must be dropped
 * from the list.
 */
#include "platform/DragTests.h"

#include <algorithm>

#include "platform/Node.h"

namespace pf {

namespace {

Transform parentToWorld(const Node* node)
{
    // A node without a parent gets the identity, so its box counts as world coordinates.
    const Node* parent = node ? node->getParent() : nullptr;
    return parent ? parent->getNodeToWorldTransform() : Transform{};
}

} // namespace

void DragTests::add(const Tested& t)
{
    if (!dragging_ || boxes_.size() >= kMostBoxes)
        return;
    if (std::find(boxes_.begin(), boxes_.end(), t) == boxes_.end())
        boxes_.push_back(t);
}

void DragTests::box(const Node* node)
{
    if (dragging_ && node)
        add({parentToWorld(node), node->getBoundingBox(), false});
}

void DragTests::point(const Node* target, Vec2 p)
{
    if (dragging_)
        add({parentToWorld(target), {p, {}}, true});
}

// Opacity is checked at the time of the report; a node already listed stays even if it becomes
// opaque later.
void DragTests::target(const Node* node)
{
    // Only a target part way (a spot of dirt half rubbed, foam begun) is worked on;
    // a whole one is a place to drop.
    if (dragging_ && node && node->getOpacity() < 255 && !isTarget(node))
        targets_.push_back(node);
}

bool DragTests::isTarget(const Node* node) const
{
    return std::find(targets_.begin(), targets_.end(), node) != targets_.end();
}

void DragTests::fingerDown(Vec2 world)
{
    down_ = true;
    dragging_ = false;
    finger_ = world;
    boxes_.clear();
}

void DragTests::fingerMoved(Vec2 world)
{
    if (!down_)
        return;
    dragging_ = true;
    finger_ = world;
    boxes_.clear();
}

void DragTests::fingerUp()
{
    down_ = dragging_ = false;
    boxes_.clear();
}

void DragTests::clear()
{
    boxes_.clear();
    targets_.clear();
}

void DragTests::reset()
{
    fingerUp();
    targets_.clear();
}

void DragTests::dropTarget(const Node* node)
{
    targets_.erase(std::remove(targets_.begin(), targets_.end(), node), targets_.end());
}

} // namespace pf
