// OutdoorChore: the frame of the outdoor chore scenes (garage, swimming pool,
// garden). Such a scene is a sequence of tools driven by one step and by the
// sub-step of whichever close-up view is open: the scene's ShowNextTool
// brings the step's tool in and points at its targets, its playVocal speaks
// the step's line, the player drags the tool, and a hit point that follows
// the tool decides which targets it works.
//
// Like kit::StepList it is no base class. A scene keeps the member names of
// its design (step, ShowNextTool, playVocal, resetSnd, ...) and holds a
// kit::OutdoorChore they delegate to; the pick, drag flag, rub sound, hit
// tests, opacity rubs, slides and puffs are StepListCore's, the instruction
// tables those of the rooms' kit::ToolSequence. Unlike the rooms, each outdoor scene
// tests its views in an order of its own and serves them from its own driver,
// so the frame keeps no view list; and its timers stay scene timers, since
// its back key only silences.
//
//   frame.begin({.scene = this, .hint = hint, .busy = background, .design = design,
//                .showNextTool = [this] { ShowNextTool(); }, .playVocal = [this] { playVocal(); }});
//   frame.driverAfter(0.4f);                                  // ShowNextTool once, 0.4 s from now
//   frame.follow(tool, touch, {.hitOffset = {0, -180}, .hitScale = 0.5f, .scaledBy = kit::HitScale::Factors});
//   if (frame.hits(stain) && kit::OutdoorChore::rubOff(stain, 6, 5)) ++stainCount;
//   void Garagecleaning::resetSnd() { frame.resetSnd(); }
//   void Garagecleaning::onKeyReleased(int key, pf::Event*) { frame.onBackKey(key); }
//
// Close-up views open by growing to the scene's open scale and count as open
// exactly while they have that scale, still or waiting to shrink; while one
// grows or shrinks the main step is served, but nothing of the main scene
// answers a touch (viewsMoving).
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <span>

#include "kit/Opacity.h"
#include "kit/SceneSkeleton.h"
#include "kit/StepList.h"
#include "kit/ToolSequence.h"
#include "platform/Types.h"

class Hint;

namespace pf {
class Layer;
class Node;
class Sprite;
} // namespace pf

namespace kit {

inline constexpr float kToolSlide = 0.5f;  // a tool's way in, home or out
inline constexpr float kViewGrow = 0.5f;   // a view's growing or shrinking

// Instruction tables are kit::InstructionTable (kit/ToolSequence.h): slot k
// holds the text of step k, the others stay empty.

// --- how a dragged tool and its hit point follow the finger (offsets added unscaled)

enum class HitScale {
    None,     // no hit point: the tool's own box is tested
    Plain,    // the number as it stands
    Factors,  // times (sx, sy)
    Mean,     // times s
    Kept,     // the hit point moves and keeps the scale it had
};

struct ToolHold {
    pf::Vec2 toolOffset{};
    pf::Vec2 hitOffset{};
    float hitScale = 0.0f;
    HitScale scaledBy = HitScale::None;
};

// A working tool's sound: the effect, its loop flag and when resetSnd ends it.
struct RubSound {
    const char* file = nullptr;  // nullptr: the tool is silent
    bool loop = false;
    float resetAfter = 0.8f;
};

struct OutdoorSetup {
    pf::Layer* scene = nullptr;  // owns the driver's and the rub sound's timers
    Hint* hint = nullptr;
    pf::Node* busy = nullptr;    // the busy marker, where the scene has one
    DesignFactors design;
    std::function<void()> showNextTool;
    std::function<void()> playVocal;
    float viewScale = 1.0f;      // the scale an open view has
};

class OutdoorChore : public StepListCore {
public:
    // Keeps the setup and adds the hit point (parked, invisible) and the
    // target marker (at (1252, 121), scale 0.5) to the scene at z -1.
    void begin(const OutdoorSetup& s);
    const OutdoorSetup& outdoor() const { return outdoor_; }

    pf::Sprite* hitPoint = nullptr;
    pf::Sprite* targetMarker = nullptr;

    // --- driver and voice line: each scheduled once, a pending one restarted
    void driverAfter(float delay);
    void vocalAfter(float delay);
    // (A fixed line later, from the hit point: sayAfter, the step-list frame's.)

    // --- drag
    // The tool at the touch plus its offset, the hit point at the touch plus its offset with its scale.
    void follow(pf::Node* tool, pf::Vec2 touch, const ToolHold& hold);
    // The hit point's box meets the target's.
    bool hits(const pf::Node* target) const;
    // The tool's rub sound unless one plays (no file: nothing).
    void rub(const RubSound& sound);
    // A pick: the tap sound, the drag flag, every pointer hidden.
    void pickUp();

    // (Work on a spot: rubOff and rubOn, the step-list frame's.)

    // --- tools on their way (design points; each move kToolSlide unless given)
    void slideTo(pf::Node* tool, pf::Vec2 place, std::function<void()> then = {}, float delay = 0.0f);
    static void leave(pf::Node* tool, float dx, float seconds = kToolSlide);
    // A spray's two frames once, 0.1 s each, back to the picture it had; only
    // while the sprite is still (a puff under way is left to finish).
    static void puff(pf::Sprite* sprite, const char* first, const char* second);
    pf::Vec2 at(pf::Vec2 designPoint) const { return outdoor_.design.at(designPoint.x, designPoint.y); }

    // --- pointers: arrow i + first over targets[i]; a finished target loses its arrow at once
    void arrowsOver(std::span<pf::Sprite* const> targets, const std::function<bool(const pf::Node*)>& finished,
                    int first = 1);

    // --- close-up views
    bool isOpen(const pf::Node* view) const;
    // Growing or shrinking (or waiting to), for any of the views.
    static bool viewsMoving(std::initializer_list<const pf::Node*> views);
    // Opens a closed view after `delay`; false (nothing happens) unless it was closed: an opening runs once.
    bool openView(pf::Node* view, float delay, std::function<void()> opened);
    // Closes an open view after `delay`; false unless it was open and still.
    bool closeView(pf::Node* view, float delay, std::function<void()> closed = {});

    // --- the back key (code 6 only): silence, nothing else. The driver, a
    // pending resetSnd and every step's timers go on. True when it was the back key.
    bool onBackKey(int keyCode);

private:
    OutdoorSetup outdoor_;
};

} // namespace kit
