/*
 * Sets a node's position, scale, angle, colour or picture over time, and runs such actions in
 * order, together or in rounds. An interval reads its start values in startWithTarget(), and
 * update() then works from those and t, so rounding does not add up over the frames. The
 * containers share one rule for advance(): a negative result means still running, and zero or more
 * is the part of dt not used, which a sequence or repeat spends in the same frame. A part can run
 * a callback that stops or restarts its container, so each container asks interrupted() before it
 * goes on.
 */
#include "platform/Actions.h"

#include <cmath>

#include "platform/Node.h"
#include "platform/ProgressBar.h"
#include "platform/Sprite.h"

namespace pf {

namespace {
// The new action's reference goes to the autorelease pool, so the caller owns nothing: whoever
// wants to keep the action must retain it, as the containers below do with their parts.
template <class T>
T* made(T* a)
{
    a->autorelease();
    return a;
}
// The end is returned as given because a + (b - a) can miss b in float: from 100000000 to 1 the
// difference rounds to -100000000 and the sum would be 0. A t outside 0..1 goes past the ends.
float lerp(float a, float b, float t) { return t == 1.0f ? b : a + (b - a) * t; }
Vec2 lerp(Vec2 a, Vec2 b, float t) { return t == 1.0f ? b : Vec2(a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t); }
// The level from + change * t held to 0..255; `change` is to - from.
float level(float from, float change, float t)
{
    const float v = from + change * t;
    return v > 0.0f ? (v < 255.0f ? v : 255.0f) : 0.0f;  // a NaN becomes 0
}
// The level rounded to a byte.
std::uint8_t level8(float from, float change, float t)
{
    // Halves away from zero, as lround does, without the library call and
    // without a branch that a fade of many nodes would guess wrong half the
    // time; in double the half is added exactly.
    return static_cast<std::uint8_t>(static_cast<int>(static_cast<double>(level(from, change, t)) + 0.5));
}
// The level as an 8-bit channel stores it: its whole part. A fade down
// leaves its start at once and a fade up reaches its end only at its end,
// so an opacity read as a state changes when the fade begins.
std::uint8_t channel8(float from, float change, float t) { return static_cast<std::uint8_t>(level(from, change, t)); }
std::uint8_t lerp8(std::uint8_t a, std::uint8_t b, float t)
{
    if (t == 1.0f) return b;
    return level8(static_cast<float>(a), static_cast<float>(b) - static_cast<float>(a), t);
}
} // namespace

// --- moves

MoveTo* MoveTo::create(double d, Vec2 to) { return made(new MoveTo(d, to)); }
void MoveTo::startWithTarget(Node* t)
{
    ActionInterval::startWithTarget(t);
    from_ = t->getPosition();
}
void MoveTo::update(float t)
{
    if (target_) target_->setPosition(lerp(from_, to_, t));
}

MoveBy* MoveBy::create(double d, Vec2 delta) { return made(new MoveBy(d, delta)); }
void MoveBy::startWithTarget(Node* t)
{
    ActionInterval::startWithTarget(t);
    from_ = t->getPosition();
}
void MoveBy::update(float t)
{
    if (target_) target_->setPosition(lerp(from_, from_ + delta_, t));
}

JumpBy* JumpBy::create(double d, Vec2 delta, float h, int j) { return made(new JumpBy(d, delta, h, j)); }
void JumpBy::startWithTarget(Node* t)
{
    ActionInterval::startWithTarget(t);
    from_ = t->getPosition();
}
void JumpBy::update(float t)
{
    if (!target_) return;
    if (t == 1.0f) {
        target_->setPosition(from_ + delta_);
        return;
    }
    // frac is the way through the current hop, and 4 * frac * (1 - frac) is 0 at its ends and 1 in
    // its middle. With 2 jumps of height 50, t 0.125 gives frac 0.25 and a lift of 37.5, t 0.25
    // the full 50, and t 0.5 touches the line between the hops.
    const float frac = std::fmod(t * static_cast<float>(jumps_), 1.0f);
    const float lift = height_ * 4.0f * frac * (1.0f - frac);
    target_->setPosition(from_.x + delta_.x * t, from_.y + delta_.y * t + lift);
}

JumpTo* JumpTo::create(double d, Vec2 to, float h, int j) { return made(new JumpTo(d, to, h, j)); }
void JumpTo::startWithTarget(Node* t)
{
    JumpBy::startWithTarget(t);
    delta_ = to_ - from_;
}
void JumpTo::update(float t)
{
    // The last step uses the stored goal, because from_ + (to_ - from_) may round to a value
    // beside it.
    if (t == 1.0f && target_) {
        target_->setPosition(to_);
        return;
    }
    JumpBy::update(t);
}

// --- scale, rotation, opacity, tint

ScaleTo* ScaleTo::create(double d, float sx, float sy) { return made(new ScaleTo(d, sx, sy)); }
void ScaleTo::startWithTarget(Node* t)
{
    ActionInterval::startWithTarget(t);
    fromX_ = t->getScaleX();
    fromY_ = t->getScaleY();
}
void ScaleTo::update(float t)
{
    if (target_) target_->setScale(lerp(fromX_, toX_, t), lerp(fromY_, toY_, t));
}

ScaleBy* ScaleBy::create(double d, float sx, float sy) { return made(new ScaleBy(d, sx, sy)); }
void ScaleBy::startWithTarget(Node* t)
{
    // The base fills fromX_ and fromY_ first. The goal is made anew at every start, so the rounds
    // of a repeat compound: by 2 from scale 1 ends at 2, the next round at 4.
    ScaleTo::startWithTarget(t);
    toX_ = fromX_ * byX_;
    toY_ = fromY_ * byY_;
}

RotateTo* RotateTo::create(double d, float deg) { return made(new RotateTo(d, deg)); }
void RotateTo::startWithTarget(Node* t)
{
    ActionInterval::startWithTarget(t);
    // The start within one turn; a way longer than half a turn is shortened
    // by one turn only, so a rotate to 720 still turns once each round.
    from_ = std::fmod(t->getRotation(), 360.0f);
    if (from_ < 0.0f) from_ += 360.0f;
    // A tiny negative angle plus 360 rounds to exactly 360 in float, which has to count as 0.
    if (from_ >= 360.0f) from_ -= 360.0f;
    // From 350 to 10 the plain difference is -340, which becomes 20: the node turns on through 360
    // instead of going back.
    diff_ = to_ - from_;
    if (diff_ > 180.0f) diff_ -= 360.0f;
    if (diff_ < -180.0f) diff_ += 360.0f;
}
void RotateTo::update(float t)
{
    // The turn from 350 to 10 runs up towards 370 and is then set to 10, the same direction, so
    // the node ends with the angle that was asked for.
    if (target_) target_->setRotation(t == 1.0f ? to_ : from_ + diff_ * t);
}

RotateBy* RotateBy::create(double d, float deg) { return made(new RotateBy(d, deg)); }
void RotateBy::startWithTarget(Node* t)
{
    ActionInterval::startWithTarget(t);
    from_ = t->getRotation();
}
void RotateBy::update(float t)
{
    if (target_) target_->setRotation(lerp(from_, from_ + by_, t));
}

FadeTo* FadeTo::create(double d, std::uint8_t o) { return made(new FadeTo(d, o)); }
void FadeTo::startWithTarget(Node* t)
{
    ActionInterval::startWithTarget(t);
    from_ = t->getOpacity();
    fromLevel_ = static_cast<float>(from_);
    change_ = static_cast<float>(to_) - fromLevel_;
}
void FadeTo::update(float t)
{
    if (target_) target_->setOpacity(t == 1.0f ? to_ : channel8(fromLevel_, change_, t));
}

TintTo* TintTo::create(double d, std::uint8_t r, std::uint8_t g, std::uint8_t b) { return made(new TintTo(d, {r, g, b})); }
void TintTo::startWithTarget(Node* t)
{
    ActionInterval::startWithTarget(t);
    from_ = t->getColor();
}
void TintTo::update(float t)
{
    if (target_) target_->setColor({lerp8(from_.r, to_.r, t), lerp8(from_.g, to_.g, t), lerp8(from_.b, to_.b, t)});
}

DelayTime* DelayTime::create(double d) { return made(new DelayTime(d)); }

// --- progress bars

ProgressFromTo* ProgressFromTo::create(double d, float from, float to) { return made(new ProgressFromTo(d, from, to, false)); }
ProgressFromTo* ProgressTo::create(double d, float to) { return ProgressFromTo::createFromCurrent(d, to); }
ProgressFromTo* ProgressFromTo::createFromCurrent(double d, float to) { return made(new ProgressFromTo(d, 0.0f, to, true)); }
void ProgressFromTo::startWithTarget(Node* t)
{
    ActionInterval::startWithTarget(t);
    if (fromCurrent_)
        if (auto* bar = dynamic_cast<ProgressBar*>(t)) from_ = bar->getPercentage();
}
void ProgressFromTo::update(float t)
{
    if (auto* bar = dynamic_cast<ProgressBar*>(target_)) bar->setPercentage(lerp(from_, to_, t));
}

// --- frame animation

Animate::Animate(const Animation& a)
    : ActionInterval(static_cast<double>(a.delayPerFrame) * static_cast<double>(a.frames.size()) *
                     static_cast<double>(a.loops == 0 ? 1 : a.loops)),
      animation_(a)
{
    // The duration above counts 0 loops as 1, and update() must agree: with a total of 0 its index
    // would be held to -1 and read outside the frames.
    if (animation_.loops == 0) animation_.loops = 1;
}
Animate* Animate::create(const Animation& a) { return made(new Animate(a)); }
void Animate::startWithTarget(Node* t)
{
    ActionInterval::startWithTarget(t);
    // No picture counts as shown yet, so the first update of a new run sets one even if its index
    // equals the last one of the run before.
    shown_ = -1;
    if (auto* s = dynamic_cast<Sprite*>(t)) original_ = s->getPictureName();
}
void Animate::stop()
{
    // A run stopped before it is done keeps the picture it shows.
    if (animation_.restoreOriginalFrame && done_)
        if (auto* s = dynamic_cast<Sprite*>(target_)) s->setTexture(original_);
    ActionInterval::stop();
}
void Animate::update(float t)
{
    auto* s = dynamic_cast<Sprite*>(target_);
    const long n = static_cast<long>(animation_.frames.size());
    if (!s || n == 0) return;
    if (t >= 1.0f) {
        if (animation_.restoreOriginalFrame)
            s->setTexture(original_);
        else
            s->setTexture(animation_.frames.back());
        shown_ = n;
        return;
    }
    // Pictures are counted through all loops: 3 frames in 2 loops make 6 steps, t 0.6 gives step
    // 3, and 3 % 3 is the first frame again.
    const long total = n * static_cast<long>(animation_.loops);
    long k = static_cast<long>(std::floor(static_cast<double>(t) * static_cast<double>(total)));
    // Eases such as back and elastic dip below 0 and overshoot 1 on the way.
    if (k < 0) k = 0;
    if (k >= total) k = total - 1;
    if (k != shown_) {
        shown_ = k;
        s->setTexture(animation_.frames[static_cast<std::size_t>(k % n)]);
    }
}

// --- instant actions

CallFunc* CallFunc::create(std::function<void()> fn) { return made(new CallFunc(std::move(fn))); }
void CallFunc::fire()
{
    if (fn_) fn_();
}
CallFuncN* CallFuncN::create(std::function<void(Node*)> fn) { return made(new CallFuncN(std::move(fn))); }
void CallFuncN::fire()
{
    if (fn_ && target_) fn_(target_);
}
Show* Show::create() { return made(new Show()); }
void Show::fire()
{
    if (target_) target_->setVisible(true);
}
Hide* Hide::create() { return made(new Hide()); }
void Hide::fire()
{
    if (target_) target_->setVisible(false);
}
ToggleVisibility* ToggleVisibility::create() { return made(new ToggleVisibility()); }
void ToggleVisibility::fire()
{
    if (target_) target_->setVisible(!target_->isVisible());
}
RemoveSelf* RemoveSelf::create() { return made(new RemoveSelf()); }
void RemoveSelf::fire()
{
    // The node may lose its owner here; ActionManager::stepNode() holds a reference of its own
    // until it has stepped the node's actions.
    if (target_) target_->removeFromParent();
}
Place* Place::create(Vec2 p) { return made(new Place(p)); }
void Place::fire()
{
    if (target_) target_->setPosition(p_);
}
FlipX* FlipX::create(bool f) { return made(new FlipX(f)); }
void FlipX::fire()
{
    if (auto* s = dynamic_cast<Sprite*>(target_)) s->setFlippedX(flipped_);
}

// --- sequence

Sequence::Sequence(std::vector<Action*> actions)
{
    actions_.reserve(actions.size());
    for (Action* a : actions) {
        // A null entry is left out, so the later loops need no check for one.
        if (!a) continue;
        a->retain();
        actions_.push_back(a);
        duration_ += a->getDuration();
    }
}
Sequence::~Sequence()
{
    for (Action* a : actions_) a->release();
}
Sequence* Sequence::create(std::vector<Action*> actions) { return made(new Sequence(std::move(actions))); }
void Sequence::startWithTarget(Node* t)
{
    Action::startWithTarget(t);
    current_ = 0;
    // Only the first part starts now. A later one starts when its turn comes, so that it captures
    // the node as the parts before left it.
    if (!actions_.empty()) actions_[0]->startWithTarget(t);
}
double Sequence::advance(double dt)
{
    if (done_) return dt;
    Node* target = target_;
    const std::uint32_t run = runs_;
    while (current_ < actions_.size()) {
        // If a first part of 0.5 s gets a dt of 0.6, the 0.1 it leaves goes to the second part in
        // the same frame, so the sequence does not fall behind at each join.
        const double left = actions_[current_]->advance(dt);
        // After a callback that stopped or restarted this sequence, current_ no longer belongs to
        // this run; target and run hold the values from before the call.
        if (interrupted(target, run)) return -1.0;
        if (left < 0.0) return -1.0;
        ++current_;
        if (current_ < actions_.size()) actions_[current_]->startWithTarget(target);
        dt = left;
    }
    done_ = true;
    return dt;
}
void Sequence::stop()
{
    if (current_ < actions_.size() && actions_[current_]->getTarget()) actions_[current_]->stop();
    Action::stop();
}

// --- spawn

Spawn::Spawn(std::vector<Action*> actions)
{
    actions_.reserve(actions.size());
    for (Action* a : actions) {
        if (!a) continue;
        a->retain();
        actions_.push_back(a);
        duration_ = std::fmax(duration_, a->getDuration());
    }
}
Spawn::~Spawn()
{
    for (Action* a : actions_) a->release();
}
Spawn* Spawn::create(std::vector<Action*> actions) { return made(new Spawn(std::move(actions))); }
void Spawn::startWithTarget(Node* t)
{
    Action::startWithTarget(t);
    elapsed_ = 0.0;
    finished_.assign(actions_.size(), false);
    for (Action* a : actions_) a->startWithTarget(t);
}
double Spawn::advance(double dt)
{
    if (done_) return dt;
    Node* target = target_;
    const std::uint32_t run = runs_;
    elapsed_ += dt;
    bool all = true;
    double minLeft = dt;
    for (std::size_t i = 0; i < actions_.size(); ++i) {
        if (finished_[i]) continue;
        const double left = actions_[i]->advance(dt);
        if (interrupted(target, run)) return -1.0;
        if (left >= 0.0) {
            finished_[i] = true;
            actions_[i]->stop();
            minLeft = std::fmin(minLeft, left);
        } else {
            all = false;
        }
    }
    if (!all) return -1.0;
    done_ = true;
    // What is left is the time past the longest part, but no more than a part that ended in this
    // frame gave back. An instant action repeated 3 times has duration 0 yet takes three frames:
    // with a dt of 0.1 elapsed_ is then 0.3, and minLeft holds the result to 0.1.
    const double left = elapsed_ - duration_;
    return left > 0.0 ? std::fmin(left, minLeft) : 0.0;
}
void Spawn::stop()
{
    // A part that ended was already stopped in advance(). Before the first start finished_ is
    // empty, so that is checked before it is indexed.
    for (std::size_t i = 0; i < actions_.size(); ++i)
        if (!finished_.empty() && !finished_[i] && actions_[i]->getTarget()) actions_[i]->stop();
    Action::stop();
}

// --- repeat

Repeat::Repeat(Action* a, std::uint64_t times, bool forever) : inner_(a), times_(times), forever_(forever)
{
    if (!inner_) return;
    inner_->retain();
    const double inner = inner_->getDuration();
    duration_ = inner * static_cast<double>(times_);
    instantRounds_ = inner <= kEpsilon;
}
Repeat::~Repeat()
{
    if (inner_) inner_->release();
}
Repeat* Repeat::create(Action* a, std::uint32_t times) { return made(new Repeat(a, times)); }
RepeatForever* RepeatForever::create(Action* a) { return made(new RepeatForever(a)); }
void Repeat::startWithTarget(Node* t)
{
    Action::startWithTarget(t);
    rounds_ = 0;
    if (!inner_ || (!forever_ && times_ == 0))
        done_ = true;
    else
        inner_->startWithTarget(t);
}
double Repeat::advance(double dt)
{
    if (done_ || !inner_) {
        done_ = true;
        return dt;
    }
    Node* target = target_;
    const std::uint32_t run = runs_;
    for (;;) {
        // An inner action of 0.25 s ends two rounds in one call with a dt of 0.6 and starts the
        // third with the 0.1 left.
        const double left = inner_->advance(dt);
        if (interrupted(target, run)) return -1.0;
        if (left < 0.0) return -1.0;
        inner_->stop();
        ++rounds_;
        if (!forever_ && rounds_ >= times_) {
            done_ = true;
            return left;
        }
        inner_->startWithTarget(target);
        // Without duration, one round a frame: otherwise a long repeat would never give the frame back.
        if (instantRounds_) return -1.0;
        dt = left;
    }
}
void Repeat::stop()
{
    if (inner_ && inner_->getTarget()) inner_->stop();
    Action::stop();
}

} // namespace pf
