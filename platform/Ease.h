// Eases: plain functions of one float in [0, 1], picked by name, and the
// action that applies one to an interval action's progress.
#pragma once

#include "platform/Action.h"

namespace pf {

namespace ease {
// A period that is not a finite number above 0 is this one.
inline constexpr float kElasticPeriod = 0.3f;
float backIn(float t);
float backOut(float t);
float backInOut(float t);
float elasticIn(float t, float period);
} // namespace ease

class EaseAction : public ActionInterval {
public:
    enum class Kind { BackIn, BackOut, BackInOut, ElasticIn };
    static EaseAction* create(Kind kind, ActionInterval* inner, float period = ease::kElasticPeriod);

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

protected:
    EaseAction(Kind kind, ActionInterval* inner, float period);
    ~EaseAction() override;

private:
    Kind kind_;
    float period_;
    ActionInterval* inner_;
};

// The names the screens use.
struct EaseBackIn { static EaseAction* create(ActionInterval* a) { return EaseAction::create(EaseAction::Kind::BackIn, a); } };
struct EaseBackOut { static EaseAction* create(ActionInterval* a) { return EaseAction::create(EaseAction::Kind::BackOut, a); } };
struct EaseBackInOut { static EaseAction* create(ActionInterval* a) { return EaseAction::create(EaseAction::Kind::BackInOut, a); } };
struct EaseElasticIn {
    static EaseAction* create(ActionInterval* a, float period = ease::kElasticPeriod) { return EaseAction::create(EaseAction::Kind::ElasticIn, a, period); }
};

} // namespace pf
