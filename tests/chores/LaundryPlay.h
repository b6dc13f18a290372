// The laundry played as a child would, at the scenes' own design points:
// the steps of each scene for its own tests and for the whole chain.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "chores/ClothsHangAndDry.h"
#include "chores/ClothsIron.h"
#include "chores/WashingMachineClothCleaning.h"
#include "harness/Harness.h"
#include "tests/chores/ChorePlay.h"
#include "platform/Sprite.h"

namespace laundry {

using pf::Vec2;

// The washing machine's lines, step by step.
inline const std::vector<std::string> kWashLines = {
    "its time to wash cloths , Connect the pipe",
    "open the powder box",
    "fill the powder",
    "close the powder box",
    "open the washing machine door",
    "pot cloths inside the washing machine",
    "Close the washing machine door",
    "turn on the power switch",
    "set the washing machine fuction",
    "open the washing machine door",
    "put cloths inside the basket",
};

// Washing machine.
constexpr Vec2 kPipe{423, 259};
constexpr Vec2 kDrawer{566, 490};
constexpr Vec2 kScoop{204, 622};
constexpr Vec2 kPowder{566, 516};
constexpr Vec2 kClosedDoor{658, 343};
constexpr Vec2 kOpenDoorPoint{485, 349};
constexpr Vec2 kSwitch{428, 563};
constexpr Vec2 kKnob{767, 500};
constexpr Vec2 kDrum{659, 344};
constexpr Vec2 kBasketPoint{1124, 340};
// Hang and dry.
constexpr Vec2 kPile{1121, 188};         // on the pile of every cloth but the raised one
constexpr Vec2 kRaisedPile{1121, 300};   // on cloth 2 alone
constexpr Vec2 kBasketFront{1121, 198};
// Ironing.
constexpr Vec2 kIron{416, 470};
constexpr Vec2 kBoard{724, 397};
constexpr Vec2 kIronPile{165, 367};
constexpr int kIroningMoves = 85;

// Everywhere: the skip button, the panel's back button, the pop-up's buttons.
constexpr Vec2 kSkip{80, 570};
constexpr Vec2 kBack{75, 683};
constexpr Vec2 kReplayButton{833, 212};
constexpr Vec2 kListButton{533, 212};
constexpr Vec2 kExitNo{1098, 214};
constexpr Vec2 kExitYes{919, 218};

struct Player {
    harness::Harness& h;

    // Frame by frame until `done`, for at most `seconds`.
    bool waitFor(const std::function<bool()>& done, double seconds = 10.0) { return chore_play::waitFor(h, done, seconds); }
    template <class View>
    bool stepBecomes(int step, double seconds = 10.0)
    {
        return waitFor([this, step] {
            View* v = h.find<View>();
            return v && v->step == step;
        }, seconds);
    }
    bool sceneIs(const std::string& name, double seconds = 10.0)
    {
        return waitFor([this, name] { return h.sceneName() == name; }, seconds);
    }

    // --- washing machine, from its start to step `last` begun
    void washTo(int last)
    {
        h.stepSeconds(1.1);
        const auto tapStep = [&](Vec2 p, double wait) {
            h.tap(p);
            h.stepSeconds(wait);
        };
        if (last <= 1) return;
        tapStep(kPipe, 0.2);
        if (last <= 2) return;
        tapStep(kDrawer, 0.2);
        if (last <= 3) return;
        h.drag({kScoop, kPowder});
        h.stepSeconds(2.6);
        if (last <= 4) return;
        tapStep(kDrawer, 0.2);
        if (last <= 5) return;
        tapStep(kClosedDoor, 0.2);
        if (last <= 6) return;
        for (int k = 0; k < WashingMachineClothCleaning::kClothes; ++k) {
            h.drag({kBasketPoint, kDrum});
            h.stepSeconds(0.1);
        }
        h.stepSeconds(1.0);
        if (last <= 7) return;
        tapStep(kOpenDoorPoint, 0.2);
        if (last <= 8) return;
        tapStep(kSwitch, 0.2);
        if (last <= 9) return;
        tapStep(kKnob, 0.6);
        if (last <= 10) return;
        h.stepSeconds(5.1);
        tapStep(kClosedDoor, 0.2);
        if (last <= 11) return;
        h.drag({kDrum, kBasketPoint});
    }

    // --- hang and dry
    // Cloth 2 lies alone on top of the pile and is carried from there; the
    // others come off the pile in order.
    void pegAll()
    {
        h.stepSeconds(1.1);
        for (int k = 1; k <= ClothsHangAndDry::kClothes; ++k) {
            h.drag({k == chores::kRaisedCloth ? kRaisedPile : kPile, ClothsHangAndDry::hangSpot(k)});
            h.stepSeconds(0.3);
        }
    }
    // Down again in order 1 to 11: each lower-numbered cloth has left the line
    // already. Ends on the last drop, as the scene begins to fade out.
    void takeDownAll()
    {
        for (int k = 1; k <= ClothsHangAndDry::kClothes; ++k) {
            if (k > 1)
                h.stepSeconds(0.6);
            h.drag({ClothsHangAndDry::hangSpot(k), kBasketFront});
        }
    }

    // --- ironing: the current cloth onto the board and ironed, then onto the pile
    void ironOnTheBoard()
    {
        auto* v = h.find<ClothsIron>();
        h.drag({v->clothes[static_cast<std::size_t>(v->currentCloth)]->getPosition(), kBoard});
        h.stepSeconds(0.6);
        h.touchDown(kIron);
        for (int i = 0; i <= kIroningMoves; ++i)
            h.touchMove(kBoard + Vec2(static_cast<float>(i % 2), 0));
        h.touchUp(kBoard);
        h.stepSeconds(0.6);
    }
    void ironCloth()
    {
        ironOnTheBoard();
        h.drag({kBoard, kIronPile});
        h.stepSeconds(0.7);
    }
};

} // namespace laundry
