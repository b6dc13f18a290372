#include "kit/HitAreas.h"

#include "platform/Node.h"

namespace kit {

namespace {
// Below everything, so the marker never covers a sibling in the drawing order.
constexpr int kMarkerZ = -1000;
} // namespace

pf::Node* declareHitArea(pf::Node* space, const pf::Rect& rect, const std::string& label)
{
    if (!space)
        return nullptr;
    pf::Node* marker = pf::Node::create();
    marker->setAnchorPoint({0.0f, 0.0f});
    marker->setPosition(rect.origin);
    marker->setContentSize(rect.size);
    marker->setVisible(false);
    marker->setOutlineLabel(label);
    space->addChild(marker, kMarkerZ);
    return marker;
}

void declareHitArea(pf::Node* target, const std::string& label)
{
    if (target)
        target->setOutlineLabel(label);
}

} // namespace kit
