/*
 * Tells whether a node rests by looking down through its children and up through its parents. An
 * eye-catcher is known by its tag alone, so it must be started through catchTheEye.
 */
#include "kit/Still.h"

#include <cstddef>

#include "platform/Action.h"
#include "platform/Layer.h"
#include "platform/Node.h"

namespace kit {

void catchTheEye(pf::Node* node, pf::Action* action)
{
    if (!node || !action)
        return;
    node->stopActionByTag(kEyeCatcherTag);
    action->setTag(kEyeCatcherTag);
    node->runAction(action);
}

bool runsNoMove(const pf::Node* node)
{
    const std::size_t running = node->getNumberOfRunningActions();
    if (running == 0)
        return true;
    // One action is allowed only if it carries the tag; an eye-catcher beside a move still counts
    // as moving.
    return running == 1 && node->getActionByTag(kEyeCatcherTag);
}

bool restsWithChildren(const pf::Node* node)
{
    if (!runsNoMove(node))
        return false;
    for (const pf::Node* child : node->getChildren())
        if (!restsWithChildren(child))
            return false;
    return true;
}

bool isStill(const pf::Node* node, const pf::Node* top)
{
    if (!node || !restsWithChildren(node))
        return false;
    // Parents are tested for their own actions only, so a moving sibling does not matter.
    for (const pf::Node* p = node->getParent(); p && p != top; p = p->getParent()) {
        const pf::Node* up = p->getParent();
        if (!top && (!up || dynamic_cast<const pf::Scene*>(up)))
            break;  // p is the scene's own layer
        if (!runsNoMove(p))
            return false;
    }
    return true;
}

} // namespace kit
