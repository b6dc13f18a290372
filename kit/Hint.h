// Hint: the tutorial pointers an activity adds on top of itself (z 90 or
// 99): a pulsing round marker, a hand that presses or slides, and fifteen
// bobbing arrows numbered 1 to 15. All wait far off-screen until shown.
// Positions are design units; delays are seconds.
//
// Showing the round marker or the hand does not stop what it already does:
// hide it first (HideRoundHint, HideHandHint or HideAllHints). Showing an
// arrow stops its old bob itself, so showing it again just moves it.
#pragma once

#include <array>

#include "platform/Layer.h"
#include "platform/Sprite.h"
#include "platform/Types.h"

class Hint : public pf::Layer {
public:
    static constexpr int kArrowCount = 15;

    Hint() = default;
    static Hint* create();
    bool init() override;

    void ShowRoundHint(float delay, pf::Vec2 point);
    void HideRoundHint();
    // A tap on the point.
    void pressHint(float delay, pf::Vec2 point);
    // A drag from `from` to `to`, jumping back.
    void OneWayHint(float delay, pf::Vec2 from, pf::Vec2 to);
    // The same with a rest of 0.5 s at `from`.
    void TwoWayHint(float delay, pf::Vec2 from, pf::Vec2 to);
    void HideHandHint();
    // Arrow 15; the delay is not used.
    void ShowArrowHint(float delay, pf::Vec2 point);
    void HideArrowHint();
    // Arrow i, 1 to 15; other numbers are ignored.
    void ShowMultiArrowHint(int i, pf::Vec2 point);
    void HideMultiArrowHint(int i);
    void HideAllMultiArrowHint();
    void HideAllHints();

    // Arrow i (1 to 15), or nullptr for any other number.
    pf::Sprite* arrow(int i) const;

    // What the hand shows, for tools that play the game by its pointers (the
    // monkey): a press at handFrom, or a slide from handFrom to handTo.
    enum class Gesture { None, Press, Slide };
    Gesture handGesture = Gesture::None;
    pf::Vec2 handFrom, handTo;

    float scaleX = 1.0f, scaleY = 1.0f, scale = 1.0f;
    // Activities may set its scale and colour.
    pf::Sprite* roundHint = nullptr;
    pf::Sprite* hand = nullptr;
    // arrows[0] is arrow 1.
    std::array<pf::Sprite*, kArrowCount> arrows{};
};
