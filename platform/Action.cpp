/*
 * Keeps the clock of actions: starting resets it, and advance moves it on and reports the time
 * left over at the end.
 */
#include "platform/Action.h"

#include "platform/Node.h"

namespace pf {

void Action::startWithTarget(Node* target)
{
    target_ = target;
    done_ = false;
    ++runs_;
}

void ActionInterval::startWithTarget(Node* target)
{
    Action::startWithTarget(target);
    elapsed_ = 0.0;
}

double ActionInterval::advance(double dt)
{
    if (done_) return dt;
    if (stepShortOfEnd(dt)) return -1.0;
    elapsed_ += dt;
    update(1.0f);
    done_ = true;
    // With a duration of 1.0, 0.9 elapsed and a step of 0.25, about 0.15 is handed back.
    const double left = elapsed_ - duration_;
    return left > 0.0 ? left : 0.0;
}

double ActionInstant::advance(double dt)
{
    if (!done_) {
        // Set before fire(), so a callback that starts this action again keeps its reset.
        done_ = true;
        fire();
    }
    return dt;
}

} // namespace pf
