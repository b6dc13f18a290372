// What the scenes of the breakfast chain share besides their frames: the
// blinking mother, the scene's own pointers (fifty arrows and a hand loop),
// the skip and next buttons with their ways on (through the loading overlay
// or straight to the next scene), and a drag flag bound to the finger that
// picked.
//
//   kit::ChainPointers pointers;            // built after the scene's tools, z 35
//   pointers.ShowHand(target, toolHome);   // the hand loop
//   buttons.tapSkip(point, [this] { kit::skipThroughOverlay(this, 2); });
#pragma once

#include <array>
#include <functional>
#include <string>

#include "kit/ActivityKit.h"
#include "kit/SceneSkeleton.h"
#include "platform/Events.h"
#include "platform/Types.h"

namespace pf {
class Layer;
class Node;
class Sprite;
} // namespace pf

namespace kit {

inline constexpr int kChainArrows = 50;
inline constexpr int kChainPointerZ = 35;
inline constexpr float kStartDelay = 0.5f;  // the start callback of every chain scene

// The mother at a design point, scaled by the factors; her closed eyes (a
// child of hers) blink for ever: wait 3 s, shown 0.6 s.
pf::Sprite* addBlinkingMother(pf::Node* scene, pf::Vec2 designAt, int z, const DesignFactors& design);

// Runs `fn` once, `seconds` from now, as an action on `node` (so it ends with the node's scene).
void after(pf::Node* node, float seconds, std::function<void()> fn);

// The pointers a chain scene draws itself.
class ChainPointers {
public:
    // The arrows (hidden) and then the hand; `withArrows` false for a scene that only has the hand.
    void build(pf::Node* scene, const DesignFactors& design, int z = kChainPointerZ, bool withArrows = true);

    // The hand loop: placed at `from`, then for ever: press, move to `to` in 1 s, lift, rest.
    void ShowHand(pf::Vec2 to, pf::Vec2 from);
    void hideHand();
    // Arrow i (0 is the first) 50 units above `target`, bobbing 30 units up and back, 0.8 s each way.
    void bob(int i, pf::Vec2 target, bool shown = true);
    void hideArrow(int i);
    // Every arrow back to the mean scale, hidden and still.
    void resetArrows();

    std::array<pf::Sprite*, kChainArrows> arrows{};
    pf::Sprite* hand = nullptr;

private:
    DesignFactors design;
};

// The skip and next buttons. A tap on a live button (box, opacity 255; the
// next one also shown) pulses it for 1 s and then acts. The first accepted
// tap of either button is the only one: the scene is on its way out, and a
// second tap would open a second overlay or the next scene twice. From that
// tap the scene counts as covered (isExitShow), so the exit pop-up cannot
// open over it while it leaves.
class ChainButtons {
public:
    void set(pf::Sprite* skipButton, pf::Sprite* nextButton, float meanScale);

    bool tapSkip(pf::Vec2 point, std::function<void()> act);
    bool tapNext(pf::Vec2 point, std::function<void()> act);
    bool isLeaving() const { return leaving; }

    pf::Sprite* skip = nullptr;
    pf::Sprite* next = nullptr;

private:
    bool tap(pf::Sprite* button, pf::Vec2 point, bool mustBeShown, std::function<void()> act);
    float scale = 1.0f;
    bool leaving = false;
};

// The next button's pulse that draws the eye from the start: 1.1 times its scale and back, 0.5 s each.
void pulseForever(pf::Node* button, float meanScale);

// Chain skip: the next scene's chain number, sounds paused, the scene
// covered, the loading overlay added at z 100 (it opens that scene 6.1 s later).
void skipThroughOverlay(pf::Node* scene, int nextSubLevel);
// Chain next: the named scene in place of this one, at once. Nothing covers
// the scene that comes (nor this one, if no such scene is built): the exit
// guard is cleared. False when no scene opens.
bool openChainScene(const char* className);

// The drag flag, held by the finger that set it: a second finger neither
// moves nor drops the tool.
class DragFlag {
public:
    void set(const pf::Touches& touches);
    void clear() { on = false; }
    bool isSet() const { return on; }
    // The set comes from the finger that holds the flag.
    bool isMine(const pf::Touches& touches) const;
    // The holding finger lifted: clears the flag and says so (a release short of the target).
    bool release(const pf::Touches& touches);

private:
    bool on = false;
    int touchId = -1;
};


// What the chain's frames (making, eating, dish washing) share: the scene and
// its factors, the scene's pointers, the drag flag, and a hit point that
// follows the dragged tool onto the target marker. Each frame builds the hit
// point and the marker as its design places them.
class ChainFrame {
public:
    pf::Vec2 at(pf::Vec2 designPoint) const { return design.at(designPoint.x, designPoint.y); }
    void ShowHand(pf::Vec2 to, pf::Vec2 from) { pointers.ShowHand(to, from); }

    // A tool (or tap target) answers when it lies under the point, is live
    // (255) and still: one on its way in, home or to a drop point does not,
    // and nothing else is in hand.
    bool canPick(const pf::Node* tool, pf::Vec2 point) const;
    // The pick's common part: tap sound, hand stopped and hidden, drag flag held by this finger.
    void picked(const pf::Touches& touches);
    // The hit point at the finger plus the step's offset.
    void follow(pf::Vec2 point, pf::Vec2 offset = {});
    // The hit point's box meets the target marker's.
    bool dropped() const;
    // A move of the drag: the tool (if any) at the finger, the hit point at the finger + offset;
    // true when this move dropped it (the drag flag is then cleared).
    bool carry(pf::Node* tool, pf::Vec2 point, pf::Vec2 offset = {});

    DesignFactors design;
    pf::Layer* scene = nullptr;
    pf::Sprite* hitPoint = nullptr;
    pf::Sprite* targetMarker = nullptr;
    ChainPointers pointers;
    DragFlag drag;
};

} // namespace kit
