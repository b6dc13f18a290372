/*
 * Lets a finger carry the baby to the pad, then keeps the baby bouncing there while the pad can be
 * slid sideways. Touches act by state: before the landing they move the baby, afterwards pad and
 * baby together. The bounce is an action sequence that starts its own successor. It can run during
 * a slide because its Rise steps change only y and a slide sets only x; each bounce begins by
 * putting the baby right above the pad again. The baby's tag tells the slide code when the press
 * is on.
 */
#include "playtime/PlayTime_Jumping.h"

#include "kit/ActivityKit.h"
#include "kit/Hint.h"
#include "kit/HitAreas.h"
#include "platform/Actions.h"
#include "platform/Audio.h"
#include "platform/Sprite.h"

namespace {

using pf::Vec2;

constexpr Vec2 kBabyAt{1144, 560};
constexpr int kBabyZ = 1;

constexpr Vec2 kPadAt{696, 168};
constexpr const char* kPadUp = "PlayTime_JumpPad_2.png";
constexpr const char* kPadPressed = "PlayTime_JumpPad_1.png";
constexpr float kOverPad = 255.0f;  // the baby's middle above the pad's when it stands on it
constexpr float kPointerWait = 1.0f;
constexpr float kSideways = 500.0f;  // the second pointer slides this far right

// A slide counts between these two x values, both excluded.
constexpr float kSlideFrom = 280.0f;
constexpr float kSlideTo = 1086.0f;
constexpr float kLean = 45.0f;

// One bounce.
constexpr float kPress = 50.0f;
constexpr float kPressTime = 0.25f;
constexpr float kJump = 200.0f;
constexpr float kJumpTime = 1.0f;

// A move up or down that leaves x alone and adds to where the node is, so a
// slide of the pad during a bounce carries the baby along.
class Rise : public pf::ActionInterval {
public:
    static Rise* create(double duration, float dy)
    {
        auto* a = new Rise(duration, dy);
        a->autorelease();
        return a;
    }
    void startWithTarget(pf::Node* target) override
    {
        pf::ActionInterval::startWithTarget(target);
        risen_ = 0.0f;
    }
    void update(float t) override
    {
        if (!target_)
            return;
        const float to = dy_ * t;
        // Adds only the part gained since the last call. With dy 200, t at 0.25 and then 0.5 gives
        // 50 and 100, so the second call adds 50 to whatever y the node has by then.
        target_->setPositionY(target_->getPositionY() + (to - risen_));
        risen_ = to;
    }

private:
    Rise(double duration, float dy) : pf::ActionInterval(duration), dy_(dy) {}
    float dy_;
    float risen_ = 0.0f;
};

void play(const char* sound) { pf::Audio::get().playEffect(sound, false); }

} // namespace

pf::Scene* PlayTime_Jumping::createScene() { return kit::createScene<PlayTime_Jumping>(); }

PlayTime_Jumping* PlayTime_Jumping::create() { return kit::create<PlayTime_Jumping>(); }

bool PlayTime_Jumping::init()
{
    if (!pf::Layer::init())
        return false;
    design = kit::startPlayTimeGame(this, "PlaytimeJumping", {.hasMat = false, .mat = {}, .baby = kBabyAt, .babyZ = kBabyZ});

    pad = kit::placeSprite(this, kPadUp, kPadAt, 0, design);
    state = kWaiting;
    hint->OneWayHint(kPointerWait, room.baby->getPosition(), pad->getPosition());

    kit::listenForTouches(this);
    return true;
}

Vec2 PlayTime_Jumping::overThePad() const { return pad->getPosition() + Vec2(0.0f, kOverPad * scaleY); }

void PlayTime_Jumping::onKeyReleased(int, pf::Event*) {}

void PlayTime_Jumping::onTouchesBegan(const pf::Touches& touches, pf::Event*)
{
    if (kit::exitGuard())
        return;
    const Vec2 p = kit::touchPoint(this, touches);
    if (state == kWaiting) {
        // Not while it glides back from a release.
        if (!room.baby->getBoundingBox().contains(p) || room.baby->getNumberOfRunningActions() > 0)
            return;
        lastPoint = room.baby->getPosition();
        isDrag = true;
        hint->HideHandHint();
        return;
    }
    if (pad->getBoundingBox().contains(p)) {
        isDrag = true;
        hint->HideHandHint();
    }
}

void PlayTime_Jumping::onTouchesMoved(const pf::Touches& touches, pf::Event*)
{
    if (kit::exitGuard() || !isDrag)
        return;
    const Vec2 p = kit::touchPoint(this, touches);
    pf::Sprite* baby = room.baby;
    if (state == kWaiting) {
        baby->setPosition(p);
        if (!kit::heldMeets(baby, pad))
            return;
        state = kOnThePad;
        // Ends the drag at the landing, or the same finger, still moving, would pull the pad to
        // its own x. A slide needs a new touch that begins on the pad.
        isDrag = false;
        baby->runAction(pf::Sequence::create(pf::MoveTo::create(kit::kPlayGlide, overThePad()),
                                             pf::CallFunc::create([this] { JumpFunc(); })));
        hint->TwoWayHint(0.0f, pad->getPosition(), pad->getPosition() + Vec2(kSideways * scaleX, 0.0f));
        return;
    }
    // A finger outside the range is ignored, not clamped, so the pad stays at the last accepted x.
    // At scaleX 1 a finger at 280 moves nothing and one at 281 does.
    if (p.x <= kSlideFrom * scaleX || p.x >= kSlideTo * scaleX)
        return;
    pad->setPositionX(p.x);
    baby->setPositionX(p.x);
    // No lean while the baby presses the pad down.
    if (baby->getTag() != kPressing)
        baby->setRotation(p.x < lastPoint.x ? -kLean : kLean);
    // Kept up to date during the press too, so the first lean after it is judged against the
    // finger's newest place.
    lastPoint = p;
}

void PlayTime_Jumping::JumpFunc()
{
    pf::Sprite* baby = room.baby;
    baby->runAction(pf::Sequence::create({
        pf::CallFunc::create([baby] {
            // A lean left by the last slide is undone before the tag goes on, since the tag then
            // keeps slides from turning the baby.
            baby->setRotation(0.0f);
            baby->setTag(kPressing);
        }),
        pf::CallFunc::create([this, baby] { baby->setPosition(overThePad()); }),
        Rise::create(kPressTime, -kPress * scaleY),
        pf::CallFunc::create([this] {
            pad->setTexture(kPadPressed);
            play("jump_Mid.mp3");
        }),
        pf::CallFunc::create([baby] {
            baby->setRotation(0.0f);
            baby->setTag(0);
        }),
        Rise::create(kPressTime, kPress * scaleY),
        pf::CallFunc::create([this] { pad->setTexture(kPadUp); }),
        pf::CallFunc::create([] { play("jump_UP.mp3"); }),
        Rise::create(kJumpTime, kJump * scaleY),
        pf::CallFunc::create([] { play("jump_Down.mp3"); }),
        Rise::create(kJumpTime, -kJump * scaleY),
        pf::CallFunc::create([this] { JumpFunc(); }),
    }));
}

void PlayTime_Jumping::onTouchesEnded(const pf::Touches&, pf::Event*)
{
    if (kit::exitGuard())
        return;
    if (state == kWaiting && isDrag)
        room.baby->runAction(pf::MoveTo::create(kit::kPlayGlide, lastPoint));
    isDrag = false;
}
