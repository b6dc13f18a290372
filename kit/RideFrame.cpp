/*
 * Carries a ride from two drags to a counted series of pushes, with each step started by the
 * callback that ends the action sequence before it. state says which character a touch may drag,
 * dragging whether one is held, and opacity doubles as a lock: 255 takes touches, 254 looks the
 * same but is refused. build() must succeed before any touch arrives, since the handlers read
 * values_ and the sprites it creates. After loading, control circles through push(),
 * startAnimation(), playRide() and count() until the last push reaches endRide().
 */
#include "kit/RideFrame.h"

#include <cstdio>

#include "kit/ActivityKit.h"
#include "kit/Hint.h"
#include "kit/HitAreas.h"
#include "kit/ParkProps.h"
#include "kit/Particle.h"
#include "kit/Still.h"
#include "kit/setting_penal.h"
#include "platform/Actions.h"
#include "platform/Audio.h"
#include "platform/Label.h"
#include "platform/ProgressBar.h"
#include "platform/Sprite.h"

namespace kit {

namespace {

using pf::Vec2;

constexpr Vec2 kEyesAt{142, 782};

constexpr Vec2 kHitPointParked{-500, 71};
constexpr float kTargetScale = 0.7f;
constexpr float kMotherScale = 0.6f;
constexpr Vec2 kTargetPanelAt{680, 715};
constexpr Vec2 kOffScreen{2000, 2000};

constexpr float kSeatFade = 0.5f;
constexpr float kReleaseHome = 0.5f;
constexpr float kSeesawReleaseWait = 0.1f;
constexpr float kComeIn = 0.5f;
constexpr float kComeInWait = 0.5f;

constexpr float kAnimationDelay = 0.2f;
constexpr float kFrameSeconds = 0.5f;
constexpr float kCountDelay = 0.2f;
constexpr float kRefade = 0.5f;
constexpr float kPulse = 1.1f;
constexpr float kPulseHalf = 0.5f;
constexpr float kEndDelay = 0.2f;
constexpr float kFullBar = 100.0f;

constexpr const char* kFont = "KurriIslandPersonalBold-4ByvB.ttf";

std::string formatted(const char* format, int n)
{
    // The format must take exactly one int; text beyond 63 characters is cut off.
    char text[64];
    std::snprintf(text, sizeof text, format, n);
    return text;
}

} // namespace

pf::Sprite* RideFrame::add(const char* picture, Vec2 designAt, float sx, float sy, int z)
{
    return placeScaled(this, picture, designAt, sx, sy, z, design_);
}

bool RideFrame::beginRide(const char* screenName, Vec2 barAt)
{
    if (!pf::Layer::init())
        return false;
    // Has to come before the lines below: panel starts out null, and at() and add() both work from
    // design_.
    design_ = beginActivity(this, {.screenName = screenName}, kPointersAt90);
    setTag(100);
    // The bar shows on the right, empty, from the start.
    panel->progressFront->setPosition(at(barAt));
    panel->progressBack->setPosition(at(barAt));
    return true;
}

void RideFrame::addBackdrop()
{
    sky = add("Parkgame_Bg_2.png", {683, 384}, scaleX, scaleY);
    driftClouds(this, design_);
    foreground = add("Parkgame_Bg_1.png", {683, 384}, scaleX, scaleY);
}

pf::Sprite* RideFrame::addHitPoint(const char* picture)
{
    // Parked left of the screen until the first drag moves it. It is never shown; it only stands
    // for the finger when a drop is tested.
    hitPoint = add(picture, kHitPointParked, scaleX, scaleY, -1);
    hitPoint->setVisible(false);
    return hitPoint;
}

void RideFrame::addBlink(pf::Sprite* who)
{
    motherEyes = pf::Sprite::create("Common_MomChar_eyeClose.png");
    motherEyes->setPosition(kEyesAt.x * scaleX, kEyesAt.y * scaleY);
    // As a child of the character, the eyes follow it through drags and take on its scale.
    who->addChild(motherEyes);
    blink(motherEyes);
}

pf::Sprite* RideFrame::addStandingMother(Vec2 designAt)
{
    mother = add("Common_MomChar.png", designAt, kMotherScale * scale, kMotherScale * scale);
    addBlink(mother);
    return mother;
}

pf::Sprite* RideFrame::addRoundTarget(Vec2 designAt)
{
    roundTarget = add("RoundHint.png", designAt, kTargetScale, kTargetScale, -1);
    declareHitArea(roundTarget, "seat");
    return roundTarget;
}

void RideFrame::addTargetPanel(float fontSize, float labelDx, const std::string& text)
{
    targetPanel = add("KV_parkgames_TargetPanel.png", kTargetPanelAt, scale, scale);
    targetPanel->setVisible(false);
    countLabel = pf::Label::createWithTTF(text, kFont, fontSize);
    countLabel->setScale(scale);
    const pf::Size size = targetPanel->getContentSize();
    countLabel->setPosition(size.width / 2 + labelDx * scaleX, size.height / 2);
    targetPanel->addChild(countLabel);
}

pf::Sprite* RideFrame::addHand()
{
    hand = add("HandHint.png", {0, 0}, scaleX, scaleY, 35);
    hand->setVisible(false);
    return hand;
}

pf::Sprite* RideFrame::addCharacter(const RideCharacter& c)
{
    const float s = c.scaleIsPlain ? c.scale : c.scale * scale;
    pf::Sprite* who = add(c.picture, c.start, s, s);
    // The shift is added after scaling, so it stays the same number of screen units whatever the
    // design factors are.
    who->setPosition(who->getPosition() + c.startShift);
    who->setOpacity(c.opacity);
    return who;
}

bool RideFrame::build(const RideValues& v)
{
    // Only the address is kept and it is read on every later touch and count, so the table must
    // outlive the ride; a temporary would leave a dangling pointer.
    values_ = &v;
    if (!beginRide(v.screenName, v.barAt))
        return false;
    firstHome = at(v.first.home);
    firstSeat = at(v.first.seat);
    secondHome = at(v.second.home);
    secondSeat = at(v.second.seat);

    addBackdrop();
    addHitPoint("dot.png");
    // Everything in these branches sits at z 0 or, for the round target, at -1, so the order of
    // adding is what separates ride and characters: the seesaw goes in before its children, the
    // other rides after both characters. Outside the seesaw, mother and firstChar are the same
    // sprite.
    if (v.seesaw) {
        ride = add(v.ride, v.rideAt, scale, scale);
        firstChar = addCharacter(v.first);
        secondChar = addCharacter(v.second);
        addStandingMother({1073, 463});
        addRoundTarget(v.first.seat);
    } else {
        secondChar = addCharacter(v.second);
        addRoundTarget(v.first.seat);
        firstChar = mother = addCharacter(v.first);
        addBlink(mother);
        ride = add(v.ride, v.rideAt, scale, scale);
    }
    addTargetPanel(v.fontSize, v.labelDx, formatted(v.labelFormat, 0));
    pushButton = add(v.pushButton, v.buttonAt, scale, scale);
    pushButton->setOpacity(kInactive);
    pushButton->setVisible(false);
    addHand();

    ShowHand(firstSeat, firstHome);
    state = FirstToSeat;
    listenForTouches(this);
    return true;
}

void RideFrame::onKeyReleased(int, pf::Event*) {}

void RideFrame::ShowHand(Vec2 to, Vec2 from)
{
    showHandLoop(hand, to, from, design_);
}

void RideFrame::EnablePushButton(float)
{
    if (pushCount >= values_->pushes)
        return;
    // The scale targets are absolute, so a pulse that push() stopped halfway leaves no lasting
    // change of size: the next one swings between 1.1 times scale and scale again.
    pushButton->runAction(pf::RepeatForever::create(pf::Sequence::create(
        pf::ScaleTo::create(kPulseHalf, kPulse * scale), pf::ScaleTo::create(kPulseHalf, scale))));
}

pf::Sprite* RideFrame::dragged() const
{
    // Null once the ride is loaded, which ends all dragging. On the seesaw the state stays
    // FirstToSeat until the second child has come in, so this still returns the seated first child
    // during that time.
    return state == FirstToSeat ? firstChar : state == SecondToSeat ? secondChar : nullptr;
}

void RideFrame::onTouchesBegan(const pf::Touches& touches, pf::Event*)
{
    if (exitGuard())
        return;
    const Vec2 p = touchPoint(this, touches);
    if (state == Loaded) {
        if (fingerOn(pushButton, p) && pushButton->getOpacity() == kLive)
            push();
        return;
    }
    pf::Sprite* who = dragged();
    // A character on its way home, being seated or coming in is no pick.
    if (who && isLiveHit(who, p) && isStill(who, this))
        pick(who);
}

void RideFrame::pick(pf::Sprite* who)
{
    setting_penal::TapSound();
    // Lifts the character over the scene's pieces at z 0 while staying under the hand at 35.
    who->setLocalZOrder(10);
    hideHandLoop(hand);
    dragging = true;
}

void RideFrame::placeHitPoint(Vec2 p) { hitPoint->setPosition(p); }

void RideFrame::onTouchesMoved(const pf::Touches& touches, pf::Event*)
{
    pf::Sprite* who = dragged();
    if (!dragging || !who)
        return;
    const Vec2 p = touchPoint(this, touches);
    who->setPosition(p);
    placeHitPoint(p);
    // The seesaw tests the child's own box and needs it at 255; the other rides test the hit
    // point, so there the finger has to reach the target, not just the edge of a large picture.
    const bool met = values_->seesaw
                         ? heldMeets(who, roundTarget) && who->getOpacity() == kLive
                         : heldMeets(hitPoint, roundTarget);
    if (met)
        drop(who);
}

void RideFrame::drop(pf::Sprite* who)
{
    // Cleared at once, so further moves cannot drop the character twice and the coming release
    // does not send it home while it is being seated.
    dragging = false;
    if (values_->seesaw)
        who->setOpacity(kInactive);
    const Vec2 seat = state == FirstToSeat ? firstSeat : secondSeat;
    const bool first = state == FirstToSeat;
    // Going from 255 to 254 cannot be seen, so the fade acts as a 0.5 s pause: the character stays
    // where it met the target, then jumps to its seat. The running sequence also keeps it from
    // being picked again.
    who->runAction(pf::Sequence::create(pf::FadeTo::create(kSeatFade, kInactive), pf::Place::create(seat),
                                        pf::CallFunc::create([this, first] { first ? firstSeated() : secondSeated(); })));
}

void RideFrame::firstSeated()
{
    if (!values_->seesaw) {
        state = SecondToSeat;
        ShowHand(secondSeat, secondHome);
        roundTarget->setPosition(secondSeat);
        secondChar->setOpacity(kLive);
        return;
    }
    firstChar->setTexture("ParkGame_Updown_Char_1_2.png");
    // The second child becomes draggable 1 s after the first is seated: 0.5 s of waiting, then 0.5
    // s of walking in. State, hand and target change only on arrival.
    secondChar->runAction(pf::Sequence::create(pf::DelayTime::create(kComeInWait), pf::MoveTo::create(kComeIn, secondHome),
                                               pf::CallFunc::create([this] {
                                                   state = SecondToSeat;
                                                   ShowHand(secondSeat, secondHome);
                                                   roundTarget->setPosition(secondSeat);
                                                   secondChar->setOpacity(kLive);
                                               })));
}

void RideFrame::secondSeated()
{
    state = Loaded;
    targetPanel->setVisible(true);
    ride->setTexture(values_->loadedRide);
    pushButton->setVisible(true);
    pushButton->setOpacity(kLive);
    if (values_->seesaw) {
        firstChar->setVisible(false);
        secondChar->setVisible(false);
        // The first step scales to the size the button already has, so it rests for 0.5 s before
        // it first grows. The other rides start pulsing only after their first counted push.
        pushButton->runAction(pf::RepeatForever::create(pf::Sequence::create(
            pf::ScaleTo::create(kPulseHalf, scale), pf::ScaleTo::create(kPulseHalf, kPulse * scale))));
        return;
    }
    roundTarget->setPosition(at(kOffScreen));
    secondChar->setVisible(false);
    panel->progressFront->setVisible(true);
    panel->progressBack->setVisible(true);
}

void RideFrame::onTouchesEnded(const pf::Touches&, pf::Event*)
{
    if (!dragging)
        return;
    dragging = false;
    if (state != FirstToSeat)
        return;  // the second character stays where it was let go, still live
    const float wait = values_->seesaw ? kSeesawReleaseWait : 0.0f;
    // The glide counts as a running action, so the character cannot be caught again until it is
    // back home.
    firstChar->runAction(pf::Sequence::create(pf::DelayTime::create(wait), pf::MoveTo::create(kReleaseHome, firstHome)));
}

void RideFrame::push()
{
    setting_penal::TapSound();
    pushButton->stopAllActions();
    // Locks the button right away, before the 0.2 s wait, so a quick second tap cannot start the
    // frames twice. Here only count() unlocks it, and only playRide() leads there, so a
    // startAnimation() that never reaches playRide() leaves the button dead.
    pushButton->setOpacity(kInactive);
    runAction(pf::Sequence::create(pf::DelayTime::create(kAnimationDelay), pf::CallFunc::create([this] { startAnimation(); })));
}

void RideFrame::playRide()
{
    const RideValues& v = *values_;
    pf::Animation frames;
    frames.frames = v.frames;
    frames.delayPerFrame = kFrameSeconds;
    std::vector<pf::Action*> steps;
    if (v.rideSound) {
        const std::string sound = v.rideSound;
        steps.push_back(pf::CallFunc::create([sound] { pf::Audio::get().playEffect(sound, true, 1.0f, 0.0f, 1.0f); }));
    }
    steps.push_back(pf::Animate::create(frames));
    // Ends the looping ride sound, and with it every other effect playing at that moment.
    if (v.rideSound)
        steps.push_back(pf::CallFunc::create([] { pf::Audio::get().stopAllEffects(); }));
    // With three frames the count comes 1.7 s after the frames start (3 x 0.5 + 0.2), or 1.9 s
    // after the tap.
    steps.push_back(pf::DelayTime::create(kCountDelay));
    steps.push_back(pf::CallFunc::create([this] { count(); }));
    ride->runAction(pf::Sequence::create(steps));
}

bool RideFrame::countOne(int of, const char* format, double barStep)
{
    // With of = 3 and barStep = 33 the bar goes to 33, then 66, each returning false; the third
    // push reaches 99, is raised to 100 and returns true. A call after the last push leaves the
    // count alone and returns true again.
    if (pushCount < of) {
        ++pushCount;
        countLabel->setString(formatted(format, pushCount));
        barPercent = static_cast<float>(static_cast<double>(barPercent) + barStep);
        panel->progressBar->setPercentage(barPercent);
    }
    if (pushCount < of)
        return false;
    // The steps do not add up to a full bar: the last one fills it.
    barPercent = kFullBar;
    panel->progressBar->setPercentage(barPercent);
    return true;
}

void RideFrame::endRide(Vec2 burstAt)
{
    particle->showParticle(burstAt, true, kEndDelay);
    runAction(pf::Sequence::create(pf::DelayTime::create(kEndDelay),
                                   pf::CallFunc::create([this] { panel->fun_OpenCompletepopup(); })));
}

void RideFrame::count()
{
    const RideValues& v = *values_;
    const bool last = countOne(v.pushes, v.labelFormat, v.barStep);
    if (last) {
        pushButton->stopAllActions();
        pushButton->setOpacity(kInactive);
        endRide(ride->getPosition());
        return;
    }
    // The button takes taps again only when this fade reaches 255, refadeWait plus 0.5 s after the
    // count. The pulse is timed separately, on the layer, so stopping the button's actions does
    // not cancel its wait.
    pushButton->runAction(pf::Sequence::create(pf::DelayTime::create(v.refadeWait), pf::FadeTo::create(kRefade, kLive)));
    runAction(pf::Sequence::create(pf::DelayTime::create(v.pulseDelay), pf::CallFunc::create([this] { EnablePushButton(); })));
}

} // namespace kit
