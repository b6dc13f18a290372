// MakingFrame: the frame the four making scenes of the breakfast chain share
// (oats, omelette, sandwich, juice). A kitchen table with the mother at the
// right; each numbered step presents one tool to drag onto the target
// marker or one object to tap; a skip button live from the start and a next
// button shown at the end.
//
// It is not a base class: the scene keeps the member names of its design
// (step, ShowTool, ShowHand, playvocal ...) and holds a kit::MakingFrame
// that builds the shared nodes and serves the shared mechanics:
//
//   frame.buildBack(this, design, {.nextOpacity = 255});   // background .. table
//   ... the scene's tools ...
//   frame.buildFront();                                    // arrows, hand, skip
//   frame.start([this] { startCallback(); });              // 0.5 s later
//
//   if (frame.canPick(lid, point)) frame.picked(touches);   // live, still, nothing in hand
//   frame.follow(point, offset); if (frame.dropped()) ...   // hit point meets the marker
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "kit/ChainScene.h"
#include "kit/SceneSkeleton.h"
#include "platform/Actions.h"
#include "platform/Events.h"
#include "platform/Types.h"

class setting_penal;

namespace pf {
class Label;
class Layer;
class Node;
class Sprite;
} // namespace pf

namespace kit {

inline constexpr float kToolMoveTime = 0.5f;  // slide-in, return home, settling at a drop point
inline constexpr float kToolSlideWait = 0.2f;
inline constexpr float kParkedAway = 1000.0f;  // a tool off the table waits this far to the side

// A frame animation: the pictures in turn, `each` seconds apiece.
pf::Animation frames(std::vector<std::string> pictures, float each);

// Short names for the making scenes' chains of actions.
namespace chain {
inline pf::Sequence* seq(std::vector<pf::Action*> actions) { return pf::Sequence::create(std::move(actions)); }
inline pf::DelayTime* wait(double s) { return pf::DelayTime::create(s); }
inline pf::MoveTo* moveTo(double s, pf::Vec2 p) { return pf::MoveTo::create(s, p); }
inline pf::CallFunc* then(std::function<void()> fn) { return pf::CallFunc::create(std::move(fn)); }
} // namespace chain

// The gas stove of the oats and the omelette.
struct GasStove {
    pf::Sprite* stove = nullptr;
    pf::Sprite* knob = nullptr;   // off
    pf::Sprite* flame = nullptr;  // hidden
};

// Where the scenes' frames differ.
struct MakingLayout {
    const char* background = "BreakFast_Bg.png";
    pf::Vec2 nextAt{1170, 688};
    std::uint8_t nextOpacity = 254;  // the oats and juice scenes hold it at 254 until the end
    pf::Vec2 tableAt{685, 125};
    float popupLabelSize = 30.0f;
    bool markersHidden = false;  // the sandwich hides its hit point and marker (their boxes still count)
};

class MakingFrame : public ChainFrame {
public:
    // The frame's nodes up to the table: background, next button (pulsing),
    // hit point, target marker, mother, thought pop-up and table.
    void buildBack(pf::Layer* scene, const DesignFactors& design, const MakingLayout& layout);
    // After the scene's tools: the fifty arrows, the hand and the skip button.
    void buildFront();
    // The start callback, 0.5 s from now on the background.
    void start(std::function<void()> callback);

    // A sprite at a design point: scaled by the mean factor, or by (scaleX, scaleY).
    pf::Sprite* add(const char* picture, pf::Vec2 designAt, int z, bool bothFactors = false);

    // The stove, its knob at a design point and the flame, scaled by (scaleX, scaleY).
    GasStove addGasStove(pf::Vec2 knobAt);
    // The knob on, the stove's sound looping on the panel, the flame burning for ever.
    static void lightGasStove(pf::Sprite* knob, pf::Sprite* flame, setting_penal* panel);

    // --- presenting a step
    void placeMarker(pf::Vec2 point) const;
    // The arrow bob over a tap target (arrow 1).
    void ShowArrow(pf::Vec2 target) { pointers.bob(0, target); }
    // Slide-in: wait, move to `home` in 0.5 s, then `arrived`.
    static void slideIn(pf::Node* tool, pf::Vec2 home, float wait, std::function<void()> arrived = {});

    // --- touches (the pick, the hit point and the drop are the chain frame's)
    void setHitScale(float sx, float sy) const;
    // Back to `home` in `seconds`, after `wait`.
    static void sendHome(pf::Node* tool, pf::Vec2 home, float seconds = kToolMoveTime, float wait = 0.0f);

    // --- the end
    // The thought pop-up grows to 1 after `wait`, then "Breakfast is ready" is spoken.
    void openReadyPopup(float wait, std::function<void()> opened = {});
    // The next button shown and live.
    void showNext() const;

    pf::Sprite* background = nullptr;
    pf::Sprite* nextButton = nullptr;
    pf::Sprite* mother = nullptr;
    pf::Sprite* thoughtPopup = nullptr;
    pf::Label* popupLabel = nullptr;
    pf::Sprite* table = nullptr;
    pf::Sprite* skipButton = nullptr;
    ChainButtons buttons;
};

} // namespace kit
