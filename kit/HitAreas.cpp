/*
 * Labels hit areas for the placeholder drawing and answers box tests for dragging. Both rectangle
 * forms end in one marker node, while the third labels an existing node. The tests report to
 * pf::DragTests before they answer, so misses are reported too, and they use their node pointers
 * unchecked: callers must pass real nodes.
 */
#include "kit/HitAreas.h"

#include "kit/SceneSkeleton.h"
#include "platform/DragTests.h"
#include "platform/Node.h"

namespace kit {

pf::Node* declareHitArea(pf::Node* space, const pf::Rect& rect, const std::string& label)
{
    if (!space)
        return nullptr;
    // A plain node draws nothing, so the marker stays visible: hiding the
    // space (or the marker) hides the outline with it.
    pf::Node* marker = pf::Node::create();
    // Puts the node's position at the rectangle's lower left corner; a centred anchor would shift
    // the outline by half its size.
    marker->setAnchorPoint({0.0f, 0.0f});
    marker->setPosition(rect.origin);
    marker->setContentSize(rect.size);
    marker->setOutlineLabel(label);
    space->addChild(marker);
    return marker;
}

pf::Node* declareHitArea(pf::Node* space, const pf::Rect& designRect, const std::string& label,
                         const DesignFactors& design)
{
    // The size is scaled with the origin: a width of 40 at scaleX 0.5 becomes 20.
    const pf::Rect scaled{design.at(designRect.minX(), designRect.minY()),
                          {designRect.size.width * design.scaleX, designRect.size.height * design.scaleY}};
    return declareHitArea(space, scaled, label);
}

void declareHitArea(pf::Node* target, const std::string& label)
{
    if (target)
        target->setOutlineLabel(label);
}

bool heldMeets(const pf::Node* held, const pf::Node* target)
{
    pf::DragTests& tests = pf::DragTests::get();
    tests.box(held);
    tests.target(target);
    // The comparison only holds if both nodes' parents share one coordinate space.
    return held->getBoundingBox().intersects(target->getBoundingBox());
}

bool heldMeets(const pf::Node* held, const pf::Rect& area)
{
    pf::DragTests::get().box(held);
    return held->getBoundingBox().intersects(area);
}

bool heldCovers(const pf::Node* held, pf::Vec2 point)
{
    pf::DragTests::get().box(held);
    return held->getBoundingBox().contains(point);
}

bool fingerOn(const pf::Node* target, pf::Vec2 finger)
{
    pf::DragTests& tests = pf::DragTests::get();
    tests.point(target, finger);
    tests.target(target);
    return target->getBoundingBox().contains(finger);
}

} // namespace kit
