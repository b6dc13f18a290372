// The swimming pool played as a child would, at the scene's own design points.
#pragma once

#include <functional>

#include "chores/SwimmingPoolClean.h"
#include "harness/Harness.h"
#include "tests/chores/ChorePlay.h"
#include "platform/Sprite.h"

namespace pool {

using pf::Vec2;

constexpr Vec2 kCrackTile{1314, 479};
constexpr Vec2 kTrowel{615, 326};
constexpr Vec2 kBrush{669, 310};
constexpr Vec2 kCrackTarget{1068, 377};
// The reaches are added to a target to get the finger's position, because a tool works at a point
// away from the finger. For the trowel on the crack that is (1068 - 70, 377 + 70) = (998, 447).
constexpr Vec2 kTrowelReach{-70, 70};
constexpr Vec2 kBrushReach{0, 100};
constexpr Vec2 kHandleSpot{1241, 410};
constexpr Vec2 kLowerPipe{552, 313};
constexpr Vec2 kScrewdriver{1136, 357};
constexpr Vec2 kScrewReach{90, 160};
constexpr Vec2 kScrews[2] = {{662, 186}, {643, 296}};
constexpr Vec2 kNetGrip{1300, 393};
constexpr Vec2 kNetReach{394, 0};
constexpr Vec2 kPumpSpot{664, 640};
constexpr Vec2 kAirMachine{754, 656};
// Indexed from 0, while the scene's currentToy counts from 1: entry 2 is toy 3.
constexpr Vec2 kToyHome[3] = {{878, 277}, {346, 287}, {554, 385}};
constexpr Vec2 kToyAtPump[3] = {{595, 588}, {667, 647}, {659, 641}};
constexpr Vec2 kHammer{345, 677};
constexpr Vec2 kShowerGrip{1300, 466};
constexpr Vec2 kShowerReach{180, -228};
// Where the finger goes for the hit point to meet a spot, by step 4 to 8 and 14.
constexpr Vec2 kReach[15] = {{}, {}, {}, {}, {108, 163}, {0, 0}, {0, 188}, {0, 140}, {49, -30}, {}, {}, {}, {}, {}, {56, 0}};

// v is a plain pointer to the scene's view, so a Player serves one scene instance and needs a new
// view after a replay.
struct Player {
    harness::Harness& h;
    SwimmingPoolClean* v;

    bool waitFor(const std::function<bool()>& done, double seconds = 5.0) { return chore_play::waitFor(h, done, seconds); }
    void workOn(Vec2 at, const std::function<bool()>& done, int cap = 100) { chore_play::workOn(h, at, done, cap); }

    void crack()
    {
        h.stepSeconds(1.0);
        h.tap(kCrackTile);
        h.stepSeconds(1.4);
        h.touchDown(kTrowel);
        // The finger stays down until the scene itself reports the cement done, so the number of
        // strokes is not fixed here.
        workOn(kCrackTarget + kTrowelReach, [this] { return v->crackSubStep == 2; });
        h.touchUp(kTrowel);
        h.stepSeconds(1.3);
        h.touchDown(kBrush);
        workOn(kCrackTarget + kBrushReach, [this] { return v->colouredTile->getOpacity() == 255; });
        h.touchUp(kBrush);
        // The crack view shrinks before step 2 begins, which takes about a second and a half after
        // the brush is let go.
        h.stepSeconds(1.8);
    }
    void handle()
    {
        h.tap(kHandleSpot);
        h.stepSeconds(0.9);
        h.tap(kLowerPipe);
        h.stepSeconds(1.2);
        h.drag({kScrewdriver, kScrews[0] + kScrewReach});
        // Long enough for the first screw to be turned and the screwdriver to be back at its
        // start, where the next drag picks it up.
        h.stepSeconds(3.1);
        h.drag({kScrewdriver, kScrews[1] + kScrewReach});
        h.stepSeconds(4.4);
    }
    void garbage()
    {
        h.touchDown(kNetGrip);
        // One move for each piece is enough, as the net catches on contact.
        for (const pf::Sprite* g : v->garbage)
            h.touchMove(g->getPosition() + kNetReach);
        h.touchUp(kNetGrip);
        h.stepSeconds(1.6);
    }
    // Steps 4 to 8 and 14: each spot rubbed until clean.
    void rub(int step, double after)
    {
        // One touch serves all the spots of a step. The step must be one with an entry in kReach,
        // as the others hold a zero offset.
        h.touchDown(v->homeOf(step));
        for (pf::Sprite* spot : v->targetsOf(step))
            workOn(spot->getPosition() + kReach[step], [spot] { return spot->getOpacity() == 0; });
        h.touchUp(v->homeOf(step));
        h.stepSeconds(after);
    }
    void toy(int k)
    {
        h.drag({kToyHome[k], kPumpSpot});
        h.stepSeconds(1.1);
        h.tap(kAirMachine);
        // The marker for the way back moves to this toy's home 0.7 s after the tap; a drop before
        // that does not count.
        h.stepSeconds(0.8);
        h.drag({kToyAtPump[k], kToyHome[k]});
        h.stepSeconds(1.1);
    }
    // Steps 9 to 11, once a toy; the hammer has slid in at the end.
    void toys()
    {
        for (int k = 0; k < 3; ++k)
            toy(k);
        h.stepSeconds(0.5);
    }
    void shower()
    {
        h.touchDown(kShowerGrip);
        for (const auto& set : v->dropSets)
            for (const pf::Sprite* drop : set)
                h.touchMove(drop->getPosition() + kShowerReach);
        h.touchUp(kShowerGrip);
        h.stepSeconds(1.4);
    }

    // From the start to the beginning of `step`, every step before it played
    // (steps 9 to 11 are played together, for the three toys).
    void playTo(int step)
    {
        // Entry s - 1 plays step s. Step 9 plays all three toys, so the entries for 10 and 11 are
        // empty and keep the later ones in place; asking for step 10 or 11 therefore also ends at
        // 12.
        const std::function<void()> plays[] = {
            [this] { crack(); },       [this] { handle(); },     [this] { garbage(); },
            [this] { rub(4, 2.1); },   [this] { rub(5, 1.6); },  [this] { rub(6, 1.6); },
            [this] { rub(7, 1.6); },   [this] { rub(8, 1.1); },  [this] { toys(); },
            [] {},                     [] {},
            [this] { h.tap(kHammer); h.stepSeconds(1.8); },
            [this] { shower(); },
        };
        // The bound of 13 matches the table's 13 entries, so a larger target cannot read past its
        // end. A target of 1 or less plays nothing.
        for (int s = 1; s < step && s <= 13; ++s)
            plays[s - 1]();
    }
};

} // namespace pool
