// Action: a timed change run on a node with Node::runAction. An action is
// owned by its node's action list and stepped once a frame with the frame's
// time; it first acts on the frame after it was run. Finite actions report
// the time they did not use when they end, so a sequence hands the rest of a
// frame to its next action and instant actions whose time is reached fire in
// that same frame, in order.
#pragma once

#include <cmath>
#include <cstdint>

#include "platform/Ref.h"

namespace pf {

class ActionInterval;
class Node;

class Action : public Ref {
public:
    // Captures start values ("to" actions) and resets the clock.
    virtual void startWithTarget(Node* target);
    // Advances by dt seconds; returns the unused time (>= 0) when the action
    // ended in this call, or a negative value while it runs on.
    virtual double advance(double dt) = 0;
    virtual void stop() { target_ = nullptr; }
    virtual bool isDone() const { return done_; }
    virtual double getDuration() const = 0;
    // The interval action that does all of this one's work until it ends, so
    // that stepping it alone is stepping this; nullptr when there is none.
    virtual ActionInterval* currentLeaf() { return nullptr; }

    Node* getTarget() const { return target_; }
    int getTag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }

    static constexpr double kEpsilon = 1e-6;  // time comparisons: well under a frame

protected:
    Action() = default;
    // True once a callback run inside advance() stopped this action or
    // started it again: the advance must then leave its state alone.
    bool interrupted(const Node* target, std::uint32_t run) const { return target_ != target || runs_ != run; }
    // The small members first: they fill the room the reference count leaves.
    int tag_ = -1;
    std::uint32_t runs_ = 0;  // counts starts
    bool done_ = false;
    Node* target_ = nullptr;
};

// An action that changes its target over a duration: update(t) with t in
// [0, 1]; t == 1 exactly at the end, so "to" actions end on their value.
class ActionInterval : public Action {
public:
    void startWithTarget(Node* target) override;
    double advance(double dt) final;
    double getDuration() const override { return duration_; }
    ActionInterval* currentLeaf() override { return done_ ? nullptr : this; }
    virtual void update(float t) = 0;
    double getElapsed() const { return elapsed_; }

    // Advances by dt when that does not reach the end; otherwise does
    // nothing and returns false, and advance() must end it.
    bool stepShortOfEnd(double dt)
    {
        const double e = elapsed_ + dt;
        if (done_ || e + kEpsilon >= duration_) return false;
        elapsed_ = e;
        update(static_cast<float>(e / duration_));
        return true;
    }

protected:
    // A duration that is not a finite number of seconds from 0 up is 0: a NaN would never end.
    explicit ActionInterval(double duration) : duration_(std::isfinite(duration) && duration > 0 ? duration : 0) {}
    double duration_;
    double elapsed_ = 0.0;
};

// An action without duration: fires once in the frame its time is reached.
class ActionInstant : public Action {
public:
    double advance(double dt) override;
    double getDuration() const override { return 0.0; }
    virtual void fire() = 0;
};

} // namespace pf
