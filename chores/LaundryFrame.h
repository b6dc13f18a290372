// What the three laundry scenes (washing machine, hang and dry, ironing)
// share: the play-function frame, where PlayFunc enters a step (its voice
// line, its animations) and Hintfunc shows the step's one pointer; the pile
// of clothes on the basket; and the chain skip through the loading overlay.
//
// Like kit::StepList it is no base class: a scene keeps its own PlayFunc and
// Hintfunc and holds a LaundryFrame they lean on.
//
//   frame.setup({.scene = this, .hint = hint, .panel = panel,
//                .playFunc = [this] { PlayFunc(); }, .hintfunc = [this] { Hintfunc(); }});
//   frame.say("open the powder box");       // on the scene, on the next frame
//   frame.hintfuncAfter(0.0f);
#pragma once

#include <functional>

#include "kit/ChainScene.h"
#include "kit/SceneSkeleton.h"
#include "platform/Types.h"

class Hint;
class setting_penal;

namespace pf {
class Layer;
class Node;
class Sprite;
} // namespace pf

namespace chores {

struct LaundrySetup {
    pf::Layer* scene = nullptr;  // owns the timers and the voice lines
    Hint* hint = nullptr;
    setting_penal* panel = nullptr;
    std::function<void()> playFunc;
    std::function<void()> hintfunc;
};

class LaundryFrame {
public:
    void setup(LaundrySetup s) { setup_ = std::move(s); }

    // Scheduled once: a pending call is restarted with the new delay.
    void playFuncAfter(float delay);
    void hintfuncAfter(float delay);

    // The voice line, spoken from an action on the scene `delay` from now.
    void say(const char* line, float delay = 0.0f);

    // Hintfunc's pointers: every other pointer hidden, then the press or the slide.
    void press(pf::Vec2 point);
    void slide(pf::Vec2 from, pf::Vec2 to);

private:
    LaundrySetup setup_;
};

// --- clothes

inline constexpr int kClothes = 11;
inline constexpr int kPileSpread = 45;      // random x offset on the basket, each way
inline constexpr float kPileDrop = 90.0f;   // the pile lies this far below the basket's centre
inline constexpr int kRaisedCloth = 2;      // lies a pile's depth higher than the others

// A fresh place on the basket for a cloth: x = basket x + r (r drawn in
// [-45, 45]), y = basket y - 90 + half the cloth's height.
pf::Vec2 pilePlace(const pf::Node* cloth, pf::Vec2 basket, const kit::DesignFactors& design);
// Cloth 2's place at the start, 90 higher: x = basket x + r, y = basket y + half its height.
pf::Vec2 raisedPlace(const pf::Node* cloth, pf::Vec2 basket, const kit::DesignFactors& design);

// The centre of a node's own content, where an overlay child sits.
pf::Vec2 middleOf(const pf::Node* node);

// --- chain skip

// The skip button of the first two scenes. Its first tap covers the scene,
// pulses the button and, a second later, moves the chain on through the
// loading overlay to the scene of chain number `next`; any later tap is ignored.
class ChainSkip {
public:
    void create(pf::Layer* scene, setting_penal* panel, int next, const kit::DesignFactors& design);
    // The tap test of touch-began; true when this tap started the skip.
    bool tapped(pf::Vec2 point);
    // The scene moves on by itself: the skip is no longer offered.
    void retire();
    // Tapped, and the overlay still to come or up: the scene must not move on by itself.
    bool leaving() const;

    pf::Sprite* button = nullptr;

private:
    void addOverlay();

    kit::ChainButtons buttons_;
    pf::Layer* scene_ = nullptr;
    setting_penal* panel_ = nullptr;
    int next_ = 0;
    bool overlayAdded_ = false;
};

} // namespace chores
