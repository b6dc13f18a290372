/*
 * Animates pointer nodes purely through their action lists and keeps no state of its own. Each
 * start first stops whatever the node was running, so repeated calls do not stack loops.
 * bobArrowOver places the arrow and leaves the motion to bobInPlace. Null nodes are ignored.
 */
#include "kit/HandLoop.h"

#include "platform/Actions.h"
#include "platform/Node.h"

namespace kit {

namespace {
// Subtracted from each factor, not multiplied: a scaleX of 1.0 gives a pressed scale of 0.8.
constexpr float kPress = 0.2f;
constexpr float kPressTime = 0.2f;
constexpr float kSlideTime = 1.0f;
constexpr float kRest = 0.3f;
constexpr float kBob = 30.0f;
constexpr float kBobTime = 0.8f;
} // namespace

void showHandLoop(pf::Node* hand, pf::Vec2 to, pf::Vec2 from, const DesignFactors& design)
{
    if (!hand)
        return;
    hand->setVisible(true);
    hand->stopAllActions();
    hand->setPosition(from);
    hand->runAction(pf::RepeatForever::create(pf::Sequence::create(
        pf::Place::create(from), pf::ScaleTo::create(kPressTime, design.scaleX - kPress, design.scaleY - kPress),
        pf::MoveTo::create(kSlideTime, to), pf::ScaleTo::create(kPressTime, design.scaleX, design.scaleY),
        pf::DelayTime::create(kRest))));
}

void hideHandLoop(pf::Node* hand)
{
    if (!hand)
        return;
    hand->stopAllActions();
    hand->setVisible(false);
}

void bobArrowOver(pf::Node* arrow, pf::Vec2 target)
{
    if (!arrow)
        return;
    // Must be set before bobInPlace, which reads the position as the foot of its bob.
    arrow->setPosition(target.x, target.y + kArrowAbove);
    arrow->setVisible(true);
    bobInPlace(arrow);
}

void bobInPlace(pf::Node* arrow)
{
    if (!arrow)
        return;
    arrow->stopAllActions();
    // The lower end of the bob, so the arrow has to stand at its rest point by now.
    const pf::Vec2 at = arrow->getPosition();
    arrow->runAction(pf::RepeatForever::create(pf::Sequence::create(
        pf::MoveTo::create(kBobTime, {at.x, at.y + kBob}), pf::MoveTo::create(kBobTime, at))));
}

} // namespace kit
