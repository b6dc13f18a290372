/*
 * Runs the slide as rounds that alternate between ChildToLadder and AtLadder. A drag that brings
 * the hit point to the round target seats the child and shows the button; a tap on the button
 * starts the climb and, beside it, a timer that ends in SetPrgsValue. That counts the slide and
 * either ends the ride or lets RestChar open the next round. The state stays AtLadder during the
 * slide itself, so the button's opacity is what marks it as used.
 */
#include "park/ParkMiniGame_SlideView.h"

#include "kit/HitAreas.h"
#include "kit/ParkProps.h"
#include "kit/setting_penal.h"
#include "platform/Actions.h"
#include "platform/Audio.h"
#include "platform/Sprite.h"

namespace {

using pf::Vec2;

constexpr Vec2 kChildHome{476, 258};
constexpr Vec2 kLadderFoot{1175, 346};
constexpr Vec2 kSlideTop{829, 630};
constexpr Vec2 kSlideStart{778, 598};
constexpr Vec2 kSlideEnd{486, 223};

constexpr float kSeatFade = 0.5f;
constexpr float kReleaseHome = 0.5f;
constexpr float kButtonIn = 0.2f;
constexpr float kButtonOut = 0.1f;
constexpr float kPulse = 1.1f;
constexpr float kPulseHalf = 0.5f;

// One slide: up the ladder, a rest at the top, down, a rest, home.
constexpr float kSoundAfter = 1.0f;
constexpr float kClimb = 1.0f;
constexpr float kTopRest = 0.3f;
constexpr float kSlideDown = 1.0f;
constexpr float kFootRest = 0.2f;
constexpr float kWalkHome = 1.0f;
// The child's chain takes 1.0 + 0.3 + 1.0 + 0.2 + 1.0 = 3.5 s, so at 3.6 s it is home again. If a
// part of the chain grows, this has to grow with it, or the slide is counted too early.
constexpr float kCountAfter = 3.6f;
constexpr float kNextRoundAfter = 0.1f;
// Twenty slides of 5.0 add up to 100.
constexpr double kBarStep = 5.0;

constexpr const char* kStanding = "ParkGame_Slide_Char_Stand.png";

} // namespace

pf::Scene* ParkMiniGame_SlideView::createScene() { return kit::createScene<ParkMiniGame_SlideView>(); }

bool ParkMiniGame_SlideView::init()
{
    if (!beginRide("Parkminigame_Slideview", {1290, 385}))
        return false;
    // The move actions use these converted positions, while the add calls below are given the
    // design constants.
    childHome = at(kChildHome);
    ladderFoot = at(kLadderFoot);
    slideTop = at(kSlideTop);
    slideStart = at(kSlideStart);
    slideEnd = at(kSlideEnd);
    // These inherited members, like firstChar and pushButton below, are set to the same values and
    // sprites this class keeps under its own names, so the shared frame works on the same child
    // and button.
    firstHome = childHome;
    firstSeat = ladderFoot;

    addBackdrop();
    addHitPoint("dot.png");
    child = firstChar = add(kStanding, kChildHome, scale, scale, 8);
    addStandingMother({1073, 463});
    addRoundTarget(kLadderFoot);
    slide = add("ParkGame_Slide.png", {803, 362}, scale, scale, 2);
    overlay = add("ParkGame_Slide_Yellow.png", {806, 359}, scale, scale);
    pushCount = 0;
    addTargetPanel(23, 60, "0 Slides");
    slideButton = pushButton = add("ParkGame_SlideButton.png", {195, 257}, scale, scale);
    slideButton->setOpacity(0);
    addHand();

    ShowHand(ladderFoot, childHome);
    state = ChildToLadder;
    kit::listenForTouches(this);
    return true;
}

void ParkMiniGame_SlideView::onTouchesBegan(const pf::Touches& touches, pf::Event*)
{
    if (kit::exitGuard())
        return;
    const Vec2 p = kit::touchPoint(this, touches);
    if (state == ChildToLadder) {
        // A child walking back home after a short release is not picked on the way.
        if (!kit::isLiveHit(child, p) || child->getNumberOfRunningActions() != 0)
            return;
        setting_penal::TapSound();
        kit::hideHandLoop(hand);
        dragging = true;
        return;
    }
    if (state == AtLadder && kit::isLiveHit(slideButton, p))
        startSlide();
}

void ParkMiniGame_SlideView::startSlide()
{
    setting_penal::TapSound();
    // Ends the endless pulse begun in onTouchesMoved; the next seating starts it again.
    slideButton->stopAllActions();
    slideButton->setOpacity(kit::kInactive);
    // The sound comes at 1.0 s, as the climb ends, and 0.3 s before the child moves down.
    foreground->runAction(pf::Sequence::create(pf::DelayTime::create(kSoundAfter), pf::CallFunc::create([] {
                                                   pf::Audio::get().playEffect("slide.mp3", false);
                                               })));
    // At the top the child jumps from slideTop to slideStart and changes picture in the same step,
    // so the seated picture starts on the slide. The standing picture returns before the walk
    // home.
    child->runAction(pf::Sequence::create(
        pf::MoveTo::create(kClimb, slideTop), pf::Place::create(slideStart),
        pf::CallFunc::create([this] { child->setTexture("ParkGame_Slide_Char.png"); }), pf::DelayTime::create(kTopRest),
        pf::MoveTo::create(kSlideDown, slideEnd), pf::CallFunc::create([this] { child->setTexture(kStanding); }),
        pf::DelayTime::create(kFootRest), pf::MoveTo::create(kWalkHome, childHome)));
    runAction(pf::Sequence::create(pf::DelayTime::create(kCountAfter), pf::CallFunc::create([this] { SetPrgsValue(); })));
}

void ParkMiniGame_SlideView::onTouchesMoved(const pf::Touches& touches, pf::Event*)
{
    if (!dragging || state != ChildToLadder)
        return;
    const Vec2 p = kit::touchPoint(this, touches);
    child->setPosition(p);
    // The hit point follows the finger, and its meeting with the round target decides the seating,
    // not the outline of the child's picture.
    placeHitPoint(p);
    if (!kit::heldMeets(hitPoint, roundTarget))
        return;
    // The state remains ChildToLadder during the 0.5 s fade. Clearing dragging makes further moves
    // and the release do nothing, and the running fade keeps onTouchesBegan from picking the child
    // up again.
    dragging = false;
    child->runAction(pf::Sequence::create(
        pf::FadeTo::create(kSeatFade, kit::kInactive), pf::Place::create(ladderFoot), pf::CallFunc::create([this] {
            state = AtLadder;
            slideButton->stopAllActions();
            slideButton->runAction(pf::FadeTo::create(kButtonIn, kit::kLive));
            slideButton->runAction(pf::RepeatForever::create(pf::Sequence::create(
                pf::ScaleTo::create(kPulseHalf, kPulse * scale), pf::ScaleTo::create(kPulseHalf, 1.0f))));
            targetPanel->setVisible(true);
        })));
}

void ParkMiniGame_SlideView::onTouchesEnded(const pf::Touches&, pf::Event*)
{
    // After a seating the flag is already clear, so lifting the finger at the ladder does not send
    // the child home.
    if (!dragging)
        return;
    dragging = false;
    if (state == ChildToLadder)
        child->runAction(pf::MoveTo::create(kReleaseHome, childHome));
}

void ParkMiniGame_SlideView::SetPrgsValue(float)
{
    // A false result means slides remain and the next round follows after 0.1 s; a true one ends
    // the ride.
    if (!countOne(kSlides, "%d/20 Slides", kBarStep)) {
        runAction(pf::Sequence::create(pf::DelayTime::create(kNextRoundAfter), pf::CallFunc::create([this] { RestChar(); })));
        return;
    }
    endRide(foreground->getPosition());
}

void ParkMiniGame_SlideView::RestChar(float)
{
    if (pushCount >= kSlides)
        return;
    // Undoes the fade from the seating, since onTouchesBegan takes the child only when it passes
    // isLiveHit.
    child->setOpacity(kit::kLive);
    ShowHand(ladderFoot, childHome);
    slideButton->stopAllActions();
    slideButton->runAction(pf::FadeTo::create(kButtonOut, 0));
    state = ChildToLadder;
}
