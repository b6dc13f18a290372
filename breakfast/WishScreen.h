// The wish selection design that BreakfastSelection and JuiceSelecion
// share: the mother asks in a speech bubble, the child's thought bubble
// shows and speaks the wish, and only the wished item on the table answers a
// tap. The scene keeps its own members and globals; this builds the nodes,
// runs the bubbles and takes the tap.
#pragma once

#include <array>
#include <functional>

#include "kit/SceneSkeleton.h"
#include "platform/Types.h"

class Hint;

namespace pf {
class Label;
class Layer;
class Sprite;
} // namespace pf

namespace breakfast {

inline constexpr int kMaxWishes = 4;

struct WishItem {
    pf::Vec2 itemAt;
    pf::Vec2 plateAt;  // unused without plates
};

struct WishDesign {
    int count;                  // items 1..count
    const char* itemFormat;     // numbered by the item
    const char* plateFormat;    // nullptr: no name plates
    const WishItem* items;      // count rows, item 1 first
    const char* const* texts;   // count + 1 entries, [0] unused
    const char* question;       // as spoken
    const char* questionLabel;  // as shown
    float questionSize;
    float pointerDelay;
};

class WishScreen {
public:
    // Builds the layout and starts the bubbles and the pointer for the drawn wish.
    void build(pf::Layer* scene, Hint* hint, const kit::DesignFactors& design, const WishDesign& wishDesign, int wish);

    // A tap on the wished item while it is live: the tap sound and the pulse,
    // then `chosen` runs (at once; `pulsed` at the end of the 1 s pulse).
    // Only the first such tap counts: the scene is then on its way out.
    bool tap(pf::Vec2 point, const std::function<void()>& chosen, std::function<void()> pulsed = {});

    pf::Sprite* item(int i) const { return items[static_cast<std::size_t>(i)]; }
    const char* text(int i) const { return design_.texts[i]; }

    int wish = 0;
    std::array<pf::Sprite*, kMaxWishes + 1> items{};   // [0] unused
    std::array<pf::Sprite*, kMaxWishes + 1> plates{};  // breakfast only
    pf::Sprite* mother = nullptr;
    pf::Sprite* child = nullptr;
    pf::Sprite* motherBubble = nullptr;
    pf::Sprite* childBubble = nullptr;
    pf::Label* questionLabel = nullptr;
    pf::Label* wishLabel = nullptr;
    bool chosen = false;

private:
    void openChildBubble();
    WishDesign design_{};
    kit::DesignFactors factors;
};

} // namespace breakfast
