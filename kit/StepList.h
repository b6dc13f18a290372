// StepList: the frame the step-list scenes share (the morning chain, the
// bath, three of the rooms). Such a scene runs one fixed list of steps; each
// step speaks its instruction once, shows one pointer, waits for one tap,
// drag or rub, and moves on by exactly one.
//
// It is not a base class. A scene derives from pf::Layer, keeps the member
// names of its own design (step, showHint, hideHint, resetSnd, ...) and
// holds a kit::StepList<Slots> that those members delegate to:
//
//   kit::StepList<50> frame;  // instruction table of 50 slots (20 in the potty and hand washing)
//
//   frame.setup({.scene = this, .hint = hint, .speaker = background, .busy = background,
//                .step = &step, .showHint = [this] { showHint(); }});
//   frame.setInstructions({"Open the door", "switch on the lights", ...});
//
//   void WakeupView::showHint()  { frame.speakOnce(); /* this step's pointer */ }
//   void WakeupView::hideHint()  { frame.hideHint(); }
//   void BrushView::resetSnd(float) { frame.resetSnd(); }
//   void WakeupView::onKeyReleased(int key, pf::Event*) { frame.onBackKey(key); }
//
// Times are the frame's own: voice line and pointer 0.5 s after showHint,
// a missed drop goes home in 0.5 s, locks the busy marker for 1 s and
// brings the pointer back 0.5 s later.
//
// One touch, one advance. A child taps twice and drags fast, so a touch is
// taken only by what is still: a tool on its way, a target whose animation
// runs, or anything inside a view that opens or closes does not answer
// (canPick, takes). The touch that ends a step commits it; from then until
// its follow-up nothing answers, so a second drop cannot move the step on
// again (commit, followUpAfter). A pulse that only draws the eye is no move:
// run it with kit::catchTheEye and its node stays pickable.
//
//   if (!frame.canPick(glass, p)) return;     // the busy marker idle, the glass at rest
//   frame.pick(glass);
//   ...
//   frame.followUpAfter(glass, pf::MoveTo::create(0.5, at({822, 204})));  // the drop
#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <string>

#include "kit/Still.h"
#include "platform/Node.h"
#include "platform/Types.h"

class Hint;

namespace pf {
class Action;
class Sprite;
} // namespace pf

namespace kit {

inline constexpr float kVoiceDelay = 0.5f;     // voice line after showHint
inline constexpr float kPointerDelay = 0.5f;   // every pointer's delay argument
inline constexpr float kHomeSeconds = 0.5f;    // a missed drop's way home
inline constexpr float kMissLock = 1.0f;       // busy marker after a missed drop
inline constexpr float kReshowDelay = 0.5f;    // pointer back after a missed drop
inline constexpr int kBabyArrows = 9;          // hideHint parks arrows 1..9 in the baby-care scenes
inline constexpr int kRoomArrows = 15;         // ... and 1..15 in the room scenes
inline constexpr const char* kCloseTheTap = "Close the tap";

// What differs from scene to scene, given once in init after the nodes exist.
struct StepListSetup {
    pf::Node* scene = nullptr;    // the scene layer: owns the re-show and rub-sound timers
    Hint* hint = nullptr;
    pf::Node* speaker = nullptr;  // speaking node: runs the delayed voice lines
    pf::Node* busy = nullptr;     // busy-marker node
    int* step = nullptr;          // the scene's step, read live (voice lines, follow-ups)
    std::function<void()> showHint;  // the scene's own showHint
    int lastArrow = kBabyArrows;  // hideHint parks arrows 1..lastArrow
};

// The parts that do not depend on the table size.
class StepListCore {
public:
    void setup(const StepListSetup& s) { setup_ = s; }
    const StepListSetup& config() const { return setup_; }
    int currentStep() const { return setup_.step ? *setup_.step : 0; }

    // --- pointers (all with the frame's 0.5 s delay)
    // hideHint: arrow 15, the hand, then arrows 1..lastArrow.
    void hideHint();
    void pressAt(pf::Vec2 point);               // Hint::pressHint
    void slide(pf::Vec2 from, pf::Vec2 to);     // Hint::OneWayHint
    // Arrow i over an item; an item already done loses its arrow at once.
    void arrowOver(int i, pf::Vec2 point, bool done);
    // A tap that is opened and closed within one step: press the tap while it
    // is closed; once open, press its closing point and say "Close the tap"
    // (every time, without a spoken flag).
    void tapPointer(int tapState, pf::Vec2 openPoint, pf::Vec2 closePoint);

    // A fixed line 0.5 s from now on the speaking node, every time it is asked for.
    void sayLater(const char* line);
    // A fixed line `delay` from now on the speaking node.
    void sayAfter(float delay, const std::string& line) const;

    // --- step follow-up: step + 1, then showHint.
    void followUp();

    // --- busy marker
    bool isBusy() const;              // the busy node runs an action
    void lock(float seconds);         // a bare delay on the busy node
    static bool isIdle(const pf::Node* node);

    // --- one touch, one advance
    // kit::isStill below the scene layer: the node, its children and every
    // parent run nothing but an eye-catcher (not on its way, not animating,
    // nothing fading on it, not in a view that moves).
    bool isStill(const pf::Node* node) const;
    // The step takes a touch on the node: still, and the step not committed.
    bool answers(const pf::Node* node) const;
    // answers, and the node's box holds the point (a tap's test besides its own).
    bool takes(const pf::Node* node, pf::Vec2 point) const;
    // takes, and the busy marker idle: the frame's test of a pick.
    bool canPick(const pf::Node* node, pf::Vec2 point) const;
    // The accepted touch that ends the step: nothing answers until the step changes.
    void commit();
    bool isCommitted() const;
    // commit, then `action` on the node and the follow-up at its end. The
    // follow-up is an action, so the back key cannot lose it.
    void followUpAfter(pf::Node* node, pf::Action* action);

    // --- hit tests (boxes in the parent's space; the morning chain's sub-layers sit at the origin)
    static bool holds(const pf::Node* node, pf::Vec2 point);      // no opacity test
    static bool meets(const pf::Node* a, const pf::Node* b);       // the two boxes meet
    static bool meets(const pf::Node* a, const pf::Rect& r);

    // --- work on a spot, by its opacity; each is true on the stroke that
    // finishes the spot, and only then (a finished spot never counts again).
    // Cleaning: from `from` up the opacity drops by `by`; below, or where it
    // would drop to 0, it goes to 0.
    static bool rubOff(pf::Node* spot, int from, int by);
    // Filling: below `cutoff` the opacity rises by `by`; from it up, or where
    // it would rise to full, it goes to 255.
    static bool rubOn(pf::Node* spot, int cutoff, int by);

    // --- tools on their way
    // Waits `delay` (no wait at 0), moves to `to` in `seconds`, then `arrived`.
    static void slideIn(pf::Node* tool, pf::Vec2 to, float delay, float seconds, std::function<void()> arrived = {});
    // A spray's puff: its frames, `perFrame` seconds each, `loops` times (back
    // to the picture it had where `restore`), whenever the tool is still (a
    // puff that plays is left to finish).
    static void puff(pf::Sprite* tool, std::initializer_list<const char*> frames, float perFrame, unsigned loops = 1,
                     bool restore = false);

    // --- drag flag and home position
    bool dragging = false;
    pf::Vec2 home;
    // A pick: hideHint, the tap sound, then hold.
    void pick(pf::Node* item);
    // Only the home position and the drag flag (scenes that did the rest themselves).
    void hold(pf::Node* item);
    // Return home: clear the drag flag; the item moves back in `seconds`, then `after` runs.
    void returnHome(pf::Node* item, float seconds = kHomeSeconds, std::function<void()> after = {});
    // The missed drop of the potty, brushing, hand washing and rooms: return home,
    // the busy marker locked for 1 s, and showHint once more 0.5 s later.
    void missedDrop(pf::Node* item);
    // showHint once, `delay` from now (a pending one is restarted).
    void reshowLater(float delay = kReshowDelay);

    // --- rub sound
    bool soundFlag = false;
    unsigned soundId = 0;
    // Starts the tool's sound unless one is playing: flag set, id kept, resetSnd
    // `resetAfter` seconds later. False when a sound already held the flag.
    bool rubSound(const std::string& file, float resetAfter, bool loop = false);
    // The end of a rub sound: flag cleared, the kept id stopped.
    void resetSnd();
    // resetSnd for the kept sound `seconds` from now, for a sound the scene
    // started and kept itself (flag set, id in soundId).
    void resetSndLater(float seconds);
    // A reset that was meant for sound `id`: when a newer sound is kept by
    // now, only `id` stops and the newer sound keeps its flag.
    void resetSndOf(unsigned id);

    // --- the back key (code 6 only): silence and cancel the scene's timers, stay.
    // The stopped rub sound can no longer reset itself, so its flag is cleared
    // here too. Timed steps must not hang on a scene timer for that reason:
    // run them as actions. True when it was the back key.
    bool onBackKey(int keyCode);

protected:
    void speakStepLater(const std::function<const char*()>& lineNow);

    StepListSetup setup_;

private:
    static constexpr int kNoStep = -1000000;
    int committed_ = kNoStep;  // the step whose ending runs
};

// The instruction table and the spoken flags, `Slots` of each.
template <std::size_t Slots>
class StepList : public StepListCore {
public:
    static constexpr std::size_t kSlots = Slots;

    // Slots 0.. in step order; the rest stay empty.
    void setInstructions(std::initializer_list<const char*> lines) { fill(lines.begin(), lines.end()); }
    template <std::size_t N>
    void setInstructions(const char* const (&lines)[N])
    {
        fill(std::begin(lines), std::end(lines));
    }
    // The entry of a step; "" for an empty slot or a step outside the table.
    const char* instructionAt(int step) const
    {
        return inTable(step) ? instruction[static_cast<std::size_t>(step)] : "";
    }
    bool isSpoken(int step) const { return inTable(step) && spoken[static_cast<std::size_t>(step)]; }

    // showHint's first half: the current step's instruction, spoken once per
    // scene 0.5 s from now. The entry is read when it is spoken, from the step
    // current by then.
    void speakOnce()
    {
        const int s = currentStep();
        if (!inTable(s) || spoken[static_cast<std::size_t>(s)])
            return;
        spoken[static_cast<std::size_t>(s)] = true;
        speakStepLater([this] { return instructionAt(currentStep()); });
    }

    std::array<const char*, Slots> instruction = filled("");
    std::array<bool, Slots> spoken{};

private:
    void fill(const char* const* first, const char* const* last)
    {
        for (std::size_t i = 0; first != last && i < Slots; ++first)
            instruction[i++] = *first;
    }
    static constexpr bool inTable(int step) { return step >= 0 && static_cast<std::size_t>(step) < Slots; }
    static constexpr std::array<const char*, Slots> filled(const char* v)
    {
        std::array<const char*, Slots> a{};
        a.fill(v);
        return a;
    }
};

} // namespace kit
