/*
 * Opens and closes a view by its scale alone, with no state kept on the side: the view's current
 * scale and its count of running actions say whether it is open, closed or moving. open() and
 * close() test that first, then run one sequence of delay, scale and callback.
 */
#include "kit/PopupView.h"

#include <vector>

#include "platform/Actions.h"
#include "platform/Ease.h"
#include "platform/Node.h"

namespace kit::PopupView {

namespace {

pf::Action* scaleTo(const PopupMotion& m, float to, bool ease, bool easeIn, std::function<void()> after)
{
    pf::ActionInterval* scale = pf::ScaleTo::create(m.seconds, to);
    pf::ActionInterval* eased = scale;
    if (ease)
        eased = easeIn ? static_cast<pf::ActionInterval*>(pf::EaseBackIn::create(scale))
                       : static_cast<pf::ActionInterval*>(pf::EaseBackOut::create(scale));
    std::vector<pf::Action*> steps;
    if (m.delay > 0.0f)
        steps.push_back(pf::DelayTime::create(m.delay));
    steps.push_back(eased);
    if (after)
        steps.push_back(pf::CallFunc::create(std::move(after)));
    return pf::Sequence::create(steps);
}

} // namespace

bool isOpen(const pf::Node* view, float openScale)
{
    // The scale alone is not enough: a back-out opening shoots past 1 and settles back, so it can
    // touch the open scale while still moving.
    return view && view->getScaleX() == openScale && view->getNumberOfRunningActions() == 0;
}

bool isClosed(const pf::Node* view)
{
    return view && view->getScaleX() == 0.0f && view->getNumberOfRunningActions() == 0;
}

bool isMoving(const pf::Node* view) { return view && view->getNumberOfRunningActions() > 0; }

bool open(pf::Node* view, const PopupMotion& motion, std::function<void()> after)
{
    if (!isClosed(view))
        return false;
    view->runAction(scaleTo(motion, motion.scale, motion.backOut, false, std::move(after)));
    return true;
}

bool close(pf::Node* view, const PopupMotion& motion, std::function<void()> after)
{
    // motion.scale must be the value the view was opened with, or it does not count as open and
    // stays up.
    if (!isOpen(view, motion.scale))
        return false;
    // backOutClosing wins when both flags are set: the ease is on, and easeIn becomes false.
    const bool eased = motion.backIn || motion.backOutClosing;
    view->runAction(scaleTo(motion, 0.0f, eased, !motion.backOutClosing, std::move(after)));
    return true;
}

} // namespace kit::PopupView
