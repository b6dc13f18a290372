/*
 * Starts endless action loops on a scene's props and returns at once; the loops then run without
 * further calls. handLoop and bobArrow clear the sprite's earlier actions first, so they can be
 * called again for a new target. blink and driftClouds clear nothing, so one call per scene is
 * enough.
 */
#include "kit/ParkProps.h"

#include "platform/Actions.h"
#include "platform/Sprite.h"

namespace kit {

namespace {

using pf::Vec2;

constexpr float kHandPress = 0.2f;
constexpr float kHandMove = 1.0f;
constexpr float kHandRest = 0.3f;
constexpr float kHandShrink = 0.2f;

constexpr float kArrowAbove = 50.0f;
constexpr float kArrowBob = 30.0f;
constexpr float kArrowBobHalf = 0.8f;

constexpr float kBlinkEvery = 3.0f;
constexpr float kBlinkShut = 0.6f;

// Paired by index with kCloudTo, so both arrays need the same length.
constexpr Vec2 kCloudAt[] = {{152, 732}, {1263, 664}};
constexpr Vec2 kCloudTo[] = {{1500, 732}, {-100, 664}};
constexpr float kCloudDrift = 40.0f;
constexpr float kCloudBack = 1.0f;

} // namespace

void handLoop(pf::Sprite* hand, Vec2 to, Vec2 from, const DesignFactors& design)
{
    hand->setVisible(true);
    hand->stopAllActions();
    hand->setPosition(from);
    const float sx = design.scaleX, sy = design.scaleY;
    // One round takes 0.2 + 1 + 0.2 + 0.3 = 1.7 s, and Place puts the hand back at the start of
    // each. The shrink is subtracted, not multiplied: a factor of 1 presses to 0.8.
    hand->runAction(pf::RepeatForever::create(pf::Sequence::create(
        pf::Place::create(from), pf::ScaleTo::create(kHandPress, sx - kHandShrink, sy - kHandShrink),
        pf::MoveTo::create(kHandMove, to), pf::ScaleTo::create(kHandPress, sx, sy), pf::DelayTime::create(kHandRest))));
}

void hideHand(pf::Sprite* hand)
{
    hand->stopAllActions();
    hand->setVisible(false);
}

void bobArrow(pf::Sprite* arrow, Vec2 over, const DesignFactors& design)
{
    arrow->stopAllActions();
    // Set afresh because the bob is made of relative moves: a loop stopped halfway leaves the
    // arrow raised, and the next would start from there.
    arrow->setPosition(over + Vec2(0, kArrowAbove * design.scaleY));
    arrow->setVisible(true);
    arrow->runAction(pf::RepeatForever::create(
        pf::Sequence::create(pf::MoveBy::create(kArrowBobHalf, {0, kArrowBob * design.scaleY}),
                             pf::MoveBy::create(kArrowBobHalf, {0, -kArrowBob * design.scaleY}))));
}

void blink(pf::Node* eyes)
{
    eyes->setVisible(false);
    eyes->runAction(pf::RepeatForever::create(pf::Sequence::create(pf::DelayTime::create(kBlinkEvery), pf::Show::create(),
                                                                   pf::DelayTime::create(kBlinkShut), pf::Hide::create())));
}

void driftClouds(pf::Node* scene, const DesignFactors& design)
{
    for (std::size_t i = 0; i < std::size(kCloudAt); ++i) {
        pf::Sprite* cloud = pf::Sprite::create("Parkgame_cloud.png");
        cloud->setScale(design.scale);
        const Vec2 home = design.at(kCloudAt[i].x, kCloudAt[i].y);
        cloud->setPosition(home);
        scene->addChild(cloud);
        // The cloud is hidden for the 1 s trip home, so only the 40 s drift is seen; a round takes
        // 41 s.
        cloud->runAction(pf::RepeatForever::create(pf::Sequence::create(
            pf::MoveTo::create(kCloudDrift, design.at(kCloudTo[i].x, kCloudTo[i].y)), pf::Hide::create(),
            pf::MoveTo::create(kCloudBack, home), pf::Show::create())));
    }
}

} // namespace kit
