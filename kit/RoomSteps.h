// RoomSteps: the step-list frame as the kids' room, the living room and the
// mother's room have it. Each room runs one list of steps from 0, speaks a
// step's line once from its hit point, points the way, and moves on when the
// step's work is done; taps on a few objects open close-up views over the
// room, and the room's tools wait off screen at their rest point + 1000
// until their step slides them in.
//
// Like kit::StepList (whose table, spoken flags, pointers, drag flag, rub
// sound, busy marker and one-touch rule it extends) it is no base class: a
// room keeps the member names of its design and delegates.
//
//   frame.begin({.scene = this, .hint = hint, .hitPoint = hitPoint, .background = background,
//                .step = &step, .showHint = [this] { showHint(); }, .design = design});
//   if (frame.openView(tvView))                                         // step 0's tap
//       frame.followUpAfter(spray, frame.slideTo({102, 386}, 0.5f));    // ... next when the spray is in
//   frame.follow(napkin, finger, {.hit = {0, 0}});                      // a move while dragging
//   if (frame.hits(dirt) && kit::RoomSteps::rubOff(dirt, 3, 2)) ...
//   frame.release(napkin);                                              // touch ended while dragging
//
// What it holds to, so that the rooms need not:
// - A view's tap runs once: a view that is not closed refuses to open, and
//   the follow-up that the tap starts commits the step.
// - Every "later" of the frame runs as an action (the pointer after a
//   release, the pointer after an item placed), so the back key only
//   silences: it stops the sounds and clears the rub-sound flag, and no
//   step is left without its pointer or its follow-up.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <span>

#include "kit/Opacity.h"
#include "kit/SceneSkeleton.h"
#include "kit/StepList.h"
#include "platform/Types.h"

class Particle;

namespace pf {
class Action;
class Node;
class ParticleSystem;
class Sprite;
} // namespace pf

namespace kit {

inline constexpr std::size_t kRoomSlots = 50;
inline constexpr float kRoomViewSeconds = 0.3f;  // a view grows or shrinks
inline constexpr float kRoomTapLock = 0.7f;      // busy marker at a view's tap
inline constexpr float kRoomSlide = 1.0f;        // a room tool's way in or out
inline constexpr float kRoomOffStage = 1000.0f;  // rest point + 1000: waiting off screen
inline constexpr float kPlacedAgain = 0.5f;      // pointer back after an item placed while others remain
inline constexpr float kRoomStepLock = 1.0f;     // busy marker when a tool's work is done
inline constexpr float kJumpSeconds = 0.5f;      // jump landing
inline constexpr float kJumpHeight = 100.0f;

struct RoomSetup {
    pf::Node* scene = nullptr;
    Hint* hint = nullptr;
    Particle* particle = nullptr;
    pf::Sprite* hitPoint = nullptr;  // follows a dragged tool; speaks the lines
    pf::Node* background = nullptr;  // the busy marker
    int* step = nullptr;
    std::function<void()> showHint;
    DesignFactors design;
};

// What a view's tap does besides opening it.
struct ViewTap {
    bool tapSound = true;
    float lock = kRoomTapLock;  // 0: no busy marker
};

// How a dragged item and the hit point follow the finger; offsets are design
// units scaled by the factors. The hit point's scale is the bare number, or
// the number times the factors.
struct Hold {
    pf::Vec2 tool{};
    pf::Vec2 hit{};
    float hitScale = 0.5f;
    bool hitScaleByDesign = false;
    bool moveHitPoint = true;  // false: the item's own box does the work
};

class RoomSteps : public StepList<kRoomSlots> {
public:
    void begin(const RoomSetup& s);
    const RoomSetup& room() const { return room_; }
    pf::Vec2 at(pf::Vec2 designPoint) const { return room_.design.at(designPoint.x, designPoint.y); }

    // showHint's voice, as the step-list frame's; a step whose entry is empty
    // (the living room's after its last step) says nothing.
    void speakOnce()
    {
        if (*instructionAt(currentStep()) != '\0')
            StepList::speakOnce();
    }

    // --- views (0.3 s; a back-out ease on the way open)
    // The tap on a view's object: hideHint, the tap sound, the busy lock and
    // the view opening. False (and nothing happens) unless the view was closed
    // and no other view still covers the room.
    bool openView(pf::Node* view, const ViewTap& tap = {});
    // A view this frame opened is not yet closed again: open, or on its way
    // open or shut. The room under it takes no tap.
    bool roomCovered() const;
    // Waits `delay`, then shrinks to 0 with a back-in ease, or back-out where
    // `backOut`. False unless the view was open and still.
    bool closeView(pf::Node* view, float delay, bool backOut = false, std::function<void()> closed = {});

    // --- tools on their way: the action to run (a step's follow-up can ride on it)
    pf::Action* slideTo(pf::Vec2 designPoint, float delay, float seconds = kRoomSlide) const;
    pf::Action* slideBy(float designDx, float delay, float seconds = kRoomSlide) const;
    // The off-screen place of a tool whose rest point is `rest`.
    pf::Vec2 parkedRight(pf::Vec2 rest) const { return at(rest) + pf::Vec2(kRoomOffStage, 0.0f); }
    pf::Vec2 parkedLeft(pf::Vec2 rest) const { return at(rest) - pf::Vec2(kRoomOffStage, 0.0f); }

    // --- dragging
    void follow(pf::Node* item, pf::Vec2 finger, const Hold& hold);
    bool hits(const pf::Node* target) const;
    // A fixed design rectangle, in the layer's units.
    pf::Rect rect(const pf::Rect& designRect) const;
    // The item's box meets a fixed design rectangle.
    bool meetsRect(const pf::Node* item, const pf::Rect& designRect) const { return meets(item, rect(designRect)); }
    // A release before the work is done: the drag flag, the sprays and the rub
    // sound stop, the busy marker locks for 1 s, the pointers go and come back
    // 0.5 s later, and the item goes home in 0.5 s.
    void release(pf::Node* item, std::initializer_list<pf::ParticleSystem*> sprays = {});
    // showHint once, `delay` from now (a pending one restarts its wait).
    void reshowSoon(float delay = kReshowDelay);
    // After an item is placed while others remain: the busy marker waits, then showHint.
    void pointerAgain(float delay = kPlacedAgain);
    // The rub sound stopped by the step's own end.
    void stopRubSound();

    // --- rubbing a step's spots with the hit point
    // Each spot it meets is rubbed off (from `from` up by `by`, below that
    // clean); a spot that comes clean loses its arrow (spot i, arrow
    // first + i) and bursts. Returns how many came clean in this move.
    int rubClean(std::span<pf::Sprite* const> spots, int from, int by, int firstArrow = 1);
    // The same filling up: below `cutoff` by `by`, from it 255.
    int rubFill(std::span<pf::Sprite* const> spots, int cutoff, int by, int firstArrow = 1);
    static bool allAt(std::span<pf::Sprite* const> spots, std::uint8_t opacity);
    // One move of a room tool over its step's spots: rubClean, what came
    // clean added to `count` (where the step counts), and true once every
    // spot is clean.
    bool rubStep(std::span<pf::Sprite* const> spots, int from, int by, int* count = nullptr);
    // The step burst at a point of the layer.
    void burst(pf::Vec2 point, float delay = 0.0f) const;

    // (Work on a spot: rubOff and rubOn, the step-list frame's.)

    // jump landing: 0.5 s, height 100, one jump to `to` (design point),
    // shrinking to 0 on the way where `shrink`.
    pf::Action* jumpLanding(pf::Vec2 to, bool shrink) const;

    // --- the back key: silence only.
    bool onBackKey(int keyCode);

private:
    static constexpr std::size_t kMaxViews = 6;

    RoomSetup room_;
    std::array<pf::Node*, kMaxViews> views_{};  // the views opened so far
};

} // namespace kit
