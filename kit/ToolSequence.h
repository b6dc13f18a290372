// ToolSequence: the frame the tool-sequence scenes share (the bathroom, the
// store room; the garage, garden and pool can use it too). Such a scene
// leads the player through one room in a fixed list of main steps; a tap on
// some objects opens a pop-up view, a close-up with sub-steps and tools of
// its own. While a view is open, the step driver, the voice line and the
// touches follow the view's sub-step instead of the main step.
//
// It is not a base class. The scene derives from pf::Layer, keeps the member
// names of its own design (step, ShowNextTool, playVocal, resetSnd, ...) and
// holds a kit::ToolSequence that those members delegate to:
//
//   frame.setup({.scene = this, .hint = hint, .speaker = hitPoint, .busy = background,
//                .step = &step, .driver = [this] { ShowNextTool(); }});
//   frame.setMainLines({{1, "Tap on Mirror"}, {2, "Tap on Sink"}, ...});
//   mirror = frame.addView(mirrorView, &mirrorStep, {{1, "Wet the Mirror"}, ...});  // in test order
//
//   void BathRoomCleaning::ShowNextTool()    { switch (frame.openView()) { ... } }
//   void BathRoomCleaning::playVocal()       { frame.playVocal(); }
//   void BathRoomCleaning::resetSnd(float)   { frame.resetSnd(); }
//   void BathRoomCleaning::onKeyReleased(int key, pf::Event*) { frame.onBackKey(key); }
//
//   began: if (!frame.acceptBegan()) return;   // exit guard; no new touch while a view grows or shrinks
//   moved: if (!frame.acceptMoved()) return;
//   ended: if (!frame.acceptEnded()) return;
//
// What the frame holds to, so that the scenes need not:
// - The driver's and the voice's delays, and every "after N seconds" of a
//   step, run as actions on a timer node of the frame, not as scene timers:
//   the back key only silences the scene (the sounds stop and the rub sound's
//   flag clears), and every step stays finishable. Each keyed delay has one
//   pending call; asking again restarts its wait, so it runs once.
// - A view counts as open exactly at its open scale (1, or the design factor
//   s); while it waits, grows or shrinks it counts as closed for the driver
//   and the voice, and no new touch begins (nothing answers a moving view).
//   Opening refuses a view that is not closed, so an opening runs once.
// - A pick needs the node's box to hold the touch, opacity 255 and the node
//   idle (not sliding in, going home or running its step's animation); pick
//   loops stop at the first hit.
// - After a pour the tool follows the finger again without a new pick
//   (rearm): the held finger, or the next touch if the finger was lifted.
// Hit tests, the busy marker, the drag flag and the rub sound come from the
// step-list frame's core (kit/StepList.h).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "kit/PopupView.h"
#include "kit/StepList.h"
#include "platform/Types.h"

namespace pf {
class Node;
class Sprite;
} // namespace pf

namespace kit {

inline constexpr std::size_t kToolSequenceLines = 50;

// An instruction table: 50 strings indexed by the step or sub-step; the
// entries no step reads stay empty.
class InstructionTable {
public:
    using Line = std::pair<int, const char*>;
    InstructionTable() { lines_.fill(""); }
    InstructionTable(std::initializer_list<Line> lines);
    const char* at(int counter) const;

private:
    std::array<const char*, kToolSequenceLines> lines_;
};

struct ToolSequenceSetup {
    pf::Node* scene = nullptr;     // the scene layer: owns the timer node and the rub-sound reset
    Hint* hint = nullptr;
    pf::Node* speaker = nullptr;   // runs the delayed voice lines (the hit point)
    pf::Node* hitPoint = nullptr;  // follows a dragged tool; the speaker when not given
    pf::Node* busy = nullptr;      // the room background: carries the busy-marker delays
    int* step = nullptr;           // the main step
    std::function<void()> driver;  // the scene's ShowNextTool
    float mainVoiceDelay = 0.5f;   // playVocal's wait for a main step ...
    float viewVoiceDelay = 0.5f;   // ... and for a view's sub-step
    float scaleX = 1.0f, scaleY = 1.0f;
};

// How a tool leaves when its work is done: an optional wait and fade, then a
// move by `by` (design units) in `seconds`.
struct ToolExit {
    pf::Vec2 by{1000.0f, 0.0f};
    float seconds = 0.5f;
    float delay = 0.0f;
    float fadeSeconds = -1.0f;  // < 0: no fade; 0: set at once
    std::uint8_t fadeTo = 250;
};

class ToolSequence : public StepListCore {
public:
    static constexpr int kNoView = -1;

    void setup(const ToolSequenceSetup& s);
    const ToolSequenceSetup& sequence() const { return seq_; }
    void setMainLines(InstructionTable lines) { mainLines_ = lines; }

    // A view that the driver, the voice and the touches follow, in the scene's
    // test order; returns its index.
    int addView(pf::Node* view, int* subStep, InstructionTable lines, float openScale = 1.0f);
    // A view that only the touch handlers test (it has no sub-step of its own).
    void addTouchView(pf::Node* view, float openScale = 1.0f);

    // --- open test
    static bool isOpenAt(const pf::Node* view, float openScale = 1.0f);
    bool isViewOpen(int index) const;
    // The first followed view that is open, or kNoView.
    int openView() const;
    // Whether any view of the scene waits, grows or shrinks.
    bool viewsMoving() const;
    // The sub-step of the open view, else the main step.
    int currentCounter() const;
    const char* lineOf(int view, int counter) const;

    // --- the touch handlers' first test
    bool acceptBegan();  // false under a pop-up or while a view moves
    bool acceptMoved() const;
    bool acceptEnded();  // false under a pop-up

    // --- voice and driver
    // The current counter's line after the main or the view wait, spoken
    // from the counter current when it is said.
    void playVocal();
    // (A fixed line later: sayAfter, the step-list frame's.)
    void showNextToolAfter(float delay);
    void playVocalAfter(float delay);
    // A keyed delay: asking again before it ran restarts its wait.
    void later(const std::string& key, float delay, std::function<void()> fn);
    bool isPending(const std::string& key) const;

    // --- views
    bool openPopup(pf::Node* view, const PopupMotion& motion, std::function<void()> after = {});
    bool closePopup(pf::Node* view, const PopupMotion& motion, std::function<void()> after = {});

    // --- tools
    // A point of the design space in the layer's units.
    pf::Vec2 at(pf::Vec2 design) const { return {design.x * seq_.scaleX, design.y * seq_.scaleY}; }
    void toolExit(pf::Node* tool, const ToolExit& how, std::function<void()> then = {});
    // A live, idle node under the point (and, with `needIdleRoom`, the busy marker idle).
    bool canPick(const pf::Node* node, pf::Vec2 point, bool needIdleRoom = false) const;
    // A pick: the drag flag and the tap sound.
    void grab();
    // Releases the drag flag; the tool moves home to `to` in `seconds` after `delay`.
    void sendHome(pf::Node* tool, pf::Vec2 to, float seconds, float delay = 0.0f);
    // After a pour: the tool follows the finger again, the held one or the
    // next touch, which need not land on the tool.
    void rearm() { dragging = true; }
    // The hit point at a point of the layer, scaled to `scale` of the design.
    void placeHitPoint(pf::Vec2 point, float scale);

    // --- pointers
    void arrowAt(float delay, pf::Vec2 point);  // Hint::HideArrowHint, then ShowArrowHint
    void hideAllArrows();                       // Hint::HideAllMultiArrowHint

    // Touch wipe: each spot at opacity `from` that `meets` is set to `to` at
    // once. Returns how many were set.
    static int touchWipe(std::span<pf::Sprite* const> spots, std::uint8_t from, std::uint8_t to,
                         const std::function<bool(const pf::Node*)>& meets);

    // --- opacity work on a spot, returning the new opacity
    static std::uint8_t lower(pf::Node* spot, int by, int zeroBelow);   // to 0 once below zeroBelow
    static std::uint8_t raise(pf::Node* spot, int by);                  // capped at 255
    // An opacity rub, cleaning: above `floor` the spot loses `by`, else it goes
    // to 0. True at that last stroke, when the spot counts.
    static bool rubOut(pf::Node* spot, int by, int floor);
    // An opacity rub, filling: below `cutOff` the spot gains `by`, else it goes
    // to 255. True at that last stroke.
    static bool rubIn(pf::Node* spot, int by, int cutOff);

    // --- the back key: stops the sounds, keeps every step's timer.
    bool onBackKey(int keyCode) { return StepListCore::onBackKey(keyCode); }

private:
    struct View {
        pf::Node* node;
        int* subStep;  // nullptr: tested only by the touch handlers
        InstructionTable lines;
        float openScale;
    };
    pf::Node* timers();

    ToolSequenceSetup seq_;
    InstructionTable mainLines_;
    std::vector<View> views_;
    pf::Node* timerNode_ = nullptr;
    std::vector<std::pair<std::string, int>> keys_;  // key -> action tag
};

} // namespace kit
