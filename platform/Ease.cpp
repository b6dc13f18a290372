/*
 * Bends an action's progress before passing it on. EaseAction takes its duration from the inner
 * action, starts and stops it along with itself, and hands it the eased value in update(). The
 * eases start at 0 and end at 1 but may leave that range between, so the inner action must cope
 * with progress below 0 or above 1.
 */
#include "platform/Ease.h"

#include <cmath>

namespace pf {

namespace ease {

namespace {
constexpr float kOvershoot = 1.70158f;
constexpr double kPi = 3.14159265358979323846;
} // namespace

float backIn(float t)
{
    if (!(t > 0.0f) || t >= 1.0f) return t >= 1.0f ? 1.0f : 0.0f;  // a NaN is the start
    // Dips below 0 before it climbs: t = 0.5 gives 0.25 * (1.35079 - 1.70158), about -0.088.
    return t * t * ((kOvershoot + 1.0f) * t - kOvershoot);
}

float backOut(float t)
{
    if (!(t > 0.0f) || t >= 1.0f) return t >= 1.0f ? 1.0f : 0.0f;
    const float u = t - 1.0f;
    // The mirror of backIn, 1 - backIn(1 - t), so t = 0.5 gives about 1.088.
    return u * u * ((kOvershoot + 1.0f) * u + kOvershoot) + 1.0f;
}

float backInOut(float t)
{
    if (!(t > 0.0f) || t >= 1.0f) return t >= 1.0f ? 1.0f : 0.0f;
    const float s = kOvershoot * 1.525f;
    float u = t * 2.0f;
    if (u < 1.0f) return (u * u * ((s + 1.0f) * u - s)) / 2.0f;
    // Shifts the second half to -1..0; at t = 0.5 it gives 0.5, where the first half ends too.
    u -= 2.0f;
    return (u * u * ((s + 1.0f) * u + s)) / 2.0f + 1.0f;
}

float elasticIn(float t, float period)
{
    if (!(t > 0.0f) || t >= 1.0f) return t >= 1.0f ? 1.0f : 0.0f;
    if (!(period > 0.0f) || !std::isfinite(period)) period = kElasticPeriod;
    // In double: a tiny period would take the angle past a float's range, and its sine to NaN.
    const double p = period;
    const double u = static_cast<double>(t) - 1.0;
    // The swing grows with the power of two: with period 0.3, t = 0.85 gives -(2^-1.5) * 1, about
    // -0.354.
    return static_cast<float>(-std::pow(2.0, 10.0 * u) * std::sin((u - p / 4.0) * kPi * 2.0 / p));
}

} // namespace ease

EaseAction::EaseAction(Kind kind, ActionInterval* inner, float period)
    : ActionInterval(inner ? inner->getDuration() : 0.0), kind_(kind), period_(period), inner_(inner)
{
    if (inner_) inner_->retain();
}

EaseAction::~EaseAction()
{
    if (inner_) inner_->release();
}

EaseAction* EaseAction::create(Kind kind, ActionInterval* inner, float period)
{
    auto* a = new EaseAction(kind, inner, period);
    a->autorelease();
    return a;
}

void EaseAction::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    if (inner_) inner_->startWithTarget(target);
}

void EaseAction::stop()
{
    // An inner action without a target is not running, so it is not stopped.
    if (inner_ && inner_->getTarget()) inner_->stop();
    ActionInterval::stop();
}

void EaseAction::update(float t)
{
    if (!inner_) return;
    // Every ease gives exactly 1 from t = 1 on, so "to" actions end on their value.
    float e = t;
    switch (kind_) {
    case Kind::BackIn: e = ease::backIn(t); break;
    case Kind::BackOut: e = ease::backOut(t); break;
    case Kind::BackInOut: e = ease::backInOut(t); break;
    case Kind::ElasticIn: e = ease::elasticIn(t, period_); break;
    }
    inner_->update(e);
}

} // namespace pf
