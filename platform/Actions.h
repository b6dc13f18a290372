// The actions a screen runs on its nodes. Each is made by a static
// create(...) and handed to Node::runAction (or to a sequence, spawn or
// repeat). "To" actions capture their start value when they start, also at
// every round of a repeat; "by" actions add to it.
#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "platform/Action.h"
#include "platform/Pool.h"
#include "platform/Types.h"

namespace pf {

// The goal is fixed at creation and the start is read at each start, so in a repeat the second
// round goes from the goal to the goal and the node stands still unless something moved it
// between.
class MoveTo : public ActionInterval {
public:
    static MoveTo* create(double duration, Vec2 to);
    void startWithTarget(Node* target) override;
    void update(float t) override;
protected:
    MoveTo(double d, Vec2 to) : ActionInterval(d), to_(to) {}
    Vec2 to_, from_;
};

// Each start takes the node's current position, so rounds add up: a delta of 10 repeated 3 times
// ends 30 away. Two of these running on one node at once do not add up, as each sets the whole
// position from its own start.
class MoveBy : public ActionInterval {
public:
    static MoveBy* create(double duration, Vec2 delta);
    void startWithTarget(Node* target) override;
    void update(float t) override;
protected:
    MoveBy(double d, Vec2 delta) : ActionInterval(d), delta_(delta) {}
    Vec2 delta_, from_;
};

// Hops along a straight line: `jumps` arcs of the given height.
class JumpBy : public ActionInterval {
public:
    static JumpBy* create(double duration, Vec2 delta, float height, int jumps);
    void startWithTarget(Node* target) override;
    void update(float t) override;
protected:
    // Fewer than one jump counts as one, since 0 jumps would leave the lift at 0 all the way.
    JumpBy(double d, Vec2 delta, float h, int j) : ActionInterval(d), delta_(delta), height_(h), jumps_(j < 1 ? 1 : j) {}
    Vec2 delta_, from_;
    float height_;
    int jumps_;
};

class JumpTo : public JumpBy {
public:
    static JumpTo* create(double duration, Vec2 to, float height, int jumps);
    void startWithTarget(Node* target) override;
    void update(float t) override;
protected:
    // The base gets an empty delta, because the way is known only when the start is;
    // startWithTarget() fills it in.
    JumpTo(double d, Vec2 to, float h, int j) : JumpBy(d, Vec2(), h, j), to_(to) {}
    Vec2 to_;
};

class ScaleTo : public ActionInterval {
public:
    static ScaleTo* create(double duration, float s) { return create(duration, s, s); }
    static ScaleTo* create(double duration, float sx, float sy);
    void startWithTarget(Node* target) override;
    void update(float t) override;
protected:
    ScaleTo(double d, float sx, float sy) : ActionInterval(d), toX_(sx), toY_(sy) {}
    float toX_, toY_, fromX_ = 1, fromY_ = 1;
};

// Multiplies the scale it starts from.
class ScaleBy : public ScaleTo {
public:
    static ScaleBy* create(double duration, float s) { return create(duration, s, s); }
    static ScaleBy* create(double duration, float sx, float sy);
    void startWithTarget(Node* target) override;
protected:
    ScaleBy(double d, float sx, float sy) : ScaleTo(d, sx, sy), byX_(sx), byY_(sy) {}
    // The factors are kept apart from toX_ and toY_, which every start overwrites with the scale
    // to reach.
    float byX_, byY_;
};

// Turns the short way round to the angle.
class RotateTo : public ActionInterval {
public:
    static RotateTo* create(double duration, float degrees);
    void startWithTarget(Node* target) override;
    void update(float t) override;
protected:
    RotateTo(double d, float deg) : ActionInterval(d), to_(deg) {}
    // from_ lies from 0 up to but not including 360, and diff_ is the signed way to turn. A way of
    // exactly half a turn keeps its sign: 0 to 180 turns by 180, and 180 to 0 by -180.
    float to_, from_ = 0, diff_ = 0;
};

// The angle is not brought into one turn, so a change of 720 goes round twice.
class RotateBy : public ActionInterval {
public:
    static RotateBy* create(double duration, float degrees);
    void startWithTarget(Node* target) override;
    void update(float t) override;
protected:
    RotateBy(double d, float deg) : ActionInterval(d), by_(deg) {}
    float by_, from_ = 0;
};

// The opacity drops its fraction while it runs: from 255 to 0 at t 0.001 the level is 254.745 and
// the node already gets 254.
class FadeTo : public ActionInterval {
public:
    static FadeTo* create(double duration, std::uint8_t opacity);
    void startWithTarget(Node* target) override;
    void update(float t) override;
protected:
    FadeTo(double d, std::uint8_t o) : ActionInterval(d), to_(o) {}
    std::uint8_t to_, from_ = 255;
    float fromLevel_ = 255.0f, change_ = 0.0f;  // from_ and to_ - from_, ready for each frame
};

// Not an action itself, just a shorter way to make a FadeTo. The fade begins at the node's current
// opacity, so a node that is already at 255 shows no change.
struct FadeIn { static FadeTo* create(double duration) { return FadeTo::create(duration, 255); } };
struct FadeOut { static FadeTo* create(double duration) { return FadeTo::create(duration, 0); } };

class TintTo : public ActionInterval {
public:
    static TintTo* create(double duration, std::uint8_t r, std::uint8_t g, std::uint8_t b);
    void startWithTarget(Node* target) override;
    void update(float t) override;
protected:
    TintTo(double d, Color3 c) : ActionInterval(d), to_(c) {}
    Color3 to_, from_;
};

// Leaves the node alone; its use is the time it takes, which holds back the parts after it in a
// sequence.
class DelayTime : public ActionInterval {
public:
    static DelayTime* create(double duration);
    void update(float) override {}
protected:
    explicit DelayTime(double d) : ActionInterval(d) {}
};

// Sets the bar's percentage (the target must be a ProgressBar).
class ProgressFromTo : public ActionInterval {
public:
    static ProgressFromTo* create(double duration, float fromPercent, float toPercent);
    // Takes the start from the bar when the action starts, so it goes on from whatever an earlier
    // action left there.
    static ProgressFromTo* createFromCurrent(double duration, float toPercent);
    void startWithTarget(Node* target) override;
    void update(float t) override;
protected:
    ProgressFromTo(double d, float from, float to, bool fromCurrent)
        : ActionInterval(d), from_(from), to_(to), fromCurrent_(fromCurrent) {}
    float from_, to_;
    bool fromCurrent_;
};

struct ProgressTo {
    static ProgressFromTo* create(double duration, float toPercent);
};

// Frame animation: the pictures in turn, `delayPerFrame` each, `loops` times;
// at the end the sprite keeps the last picture or gets its own back.
struct Animation {
    std::vector<std::string> frames;
    float delayPerFrame = 0.1f;
    // 0 is run as 1. 4 frames of 0.1 s in 2 loops last 0.8 s.
    unsigned loops = 1;
    bool restoreOriginalFrame = false;
};

// Keeps its own copy of the animation, so the caller may change or drop the one passed in. Without
// frames the duration is 0 and update() changes nothing.
class Animate : public ActionInterval {
public:
    static Animate* create(const Animation& animation);
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
protected:
    explicit Animate(const Animation& a);
    Animation animation_;
    std::string original_;
    // The step last shown, counted through all loops; update() sets a texture only when the step
    // differs from it, and -1 matches none.
    long shown_ = -1;
};

// --- instant actions

class CallFunc : public ActionInstant {
public:
    static CallFunc* create(std::function<void()> fn);
    void fire() override;
protected:
    explicit CallFunc(std::function<void()> fn) : fn_(std::move(fn)) {}
    // Lives as long as the action, and so does whatever it captured; an object captured by plain
    // pointer must still exist when the action fires. An empty function is skipped.
    std::function<void()> fn_;
};

// Hands the function the node it runs on, so the node need not be captured. Without a target the
// function is not called.
class CallFuncN : public ActionInstant {
public:
    static CallFuncN* create(std::function<void(Node*)> fn);
    void fire() override;
protected:
    explicit CallFuncN(std::function<void(Node*)> fn) : fn_(std::move(fn)) {}
    std::function<void(Node*)> fn_;
};

class Show : public ActionInstant { public: static Show* create(); void fire() override; };
class Hide : public ActionInstant { public: static Hide* create(); void fire() override; };
// Turns the state over as it is at that moment, so running it twice brings the first state back.
class ToggleVisibility : public ActionInstant { public: static ToggleVisibility* create(); void fire() override; };
class RemoveSelf : public ActionInstant { public: static RemoveSelf* create(); void fire() override; };

class Place : public ActionInstant {
public:
    static Place* create(Vec2 p);
    void fire() override;
protected:
    explicit Place(Vec2 p) : p_(p) {}
    Vec2 p_;
};

// Flips a sprite horizontally.
class FlipX : public ActionInstant {
public:
    static FlipX* create(bool flipped);
    void fire() override;
protected:
    explicit FlipX(bool f) : flipped_(f) {}
    bool flipped_;
};

// --- composition

class Sequence : public Action {
public:
    static Sequence* create(std::vector<Action*> actions);
    // Takes pointers to different action types without a cast. With no parts at all the sequence
    // ends in its first step and hands back the whole dt.
    template <class... A>
    static Sequence* create(A*... actions) { return create(std::vector<Action*>{actions...}); }

    void startWithTarget(Node* target) override;
    double advance(double dt) override;
    void stop() override;
    double getDuration() const override { return duration_; }
    ActionInterval* currentLeaf() override
    {
        // Goes down through nested containers to the interval that moves now. ActionManager asks
        // again after each full step, since the answer changes whenever a part ends.
        return !done_ && current_ < actions_.size() ? actions_[current_]->currentLeaf() : nullptr;
    }

protected:
    explicit Sequence(std::vector<Action*> actions);
    ~Sequence() override;
    std::vector<Action*, pool::Allocator<Action*>> actions_;
    // The part now running; equal to the number of parts once the last has ended.
    std::size_t current_ = 0;
    double duration_ = 0.0;  // the parts never change, so it is summed once
};

// Its parts move side by side, so unlike Sequence and Repeat it does not override currentLeaf().
// The duration is that of the longest part.
class Spawn : public Action {
public:
    static Spawn* create(std::vector<Action*> actions);
    template <class... A>
    static Spawn* create(A*... actions) { return create(std::vector<Action*>{actions...}); }

    void startWithTarget(Node* target) override;
    double advance(double dt) override;
    void stop() override;
    double getDuration() const override { return duration_; }

protected:
    explicit Spawn(std::vector<Action*> actions);
    ~Spawn() override;
    std::vector<Action*, pool::Allocator<Action*>> actions_;
    // One flag for each part, set up at every start: a part that ended is neither advanced nor
    // stopped again while the others run on.
    std::vector<bool, pool::Allocator<bool>> finished_;
    double elapsed_ = 0.0;
    double duration_ = 0.0;
};

// Runs its action `times` times (up to 4,294,967,295; 0 runs no round and
// ends at once); an action without duration runs one round a frame.
class Repeat : public Action {
public:
    static Repeat* create(Action* action, std::uint32_t times);

    void startWithTarget(Node* target) override;
    double advance(double dt) override;
    void stop() override;
    double getDuration() const override { return duration_; }
    ActionInterval* currentLeaf() override { return !done_ && inner_ ? inner_->currentLeaf() : nullptr; }
    std::uint64_t getRoundsDone() const { return rounds_; }

protected:
    Repeat(Action* action, std::uint64_t times, bool forever = false);
    ~Repeat() override;
    // Retained while this action lives. It may be nullptr, and then the repeat ends at once.
    Action* inner_;
    std::uint64_t times_;
    bool forever_;
    bool instantRounds_ = false;  // the inner action has no duration
    double duration_ = 0.0;
    std::uint64_t rounds_ = 0;
};

class RepeatForever : public Repeat {
public:
    static RepeatForever* create(Action* action);
protected:
    // The 0 is not taken as a count, because forever_ is checked first, but it does make
    // getDuration() return 0 for an action that does not end by itself.
    explicit RepeatForever(Action* a) : Repeat(a, 0, true) {}
};

} // namespace pf
