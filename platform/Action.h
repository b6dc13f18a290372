// Action: a timed change run on a node with Node::runAction. An action is
// owned by its node's action list and stepped once a frame with the frame's
// time; it first acts on the frame after it was run. Finite actions report
// the time they did not use when they end, so a sequence hands the rest of a
// frame to its next action and instant actions whose time is reached fire in
// that same frame, in order.
#pragma once

#include <cstdint>

#include "platform/Ref.h"

namespace pf {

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

    Node* getTarget() const { return target_; }
    int getTag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }

    static constexpr double kEpsilon = 1e-6;  // time comparisons: well under a frame

protected:
    Action() = default;
    // True once a callback run inside advance() stopped this action or
    // started it again: the advance must then leave its state alone.
    bool interrupted(const Node* target, std::uint32_t run) const { return target_ != target || runs_ != run; }
    Node* target_ = nullptr;
    bool done_ = false;
    int tag_ = -1;
    std::uint32_t runs_ = 0;  // counts starts
};

// An action that changes its target over a duration: update(t) with t in
// [0, 1]; t == 1 exactly at the end, so "to" actions end on their value.
class ActionInterval : public Action {
public:
    void startWithTarget(Node* target) override;
    double advance(double dt) override;
    double getDuration() const override { return duration_; }
    virtual void update(float t) = 0;
    double getElapsed() const { return elapsed_; }

protected:
    explicit ActionInterval(double duration) : duration_(duration < 0 ? 0 : duration) {}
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
