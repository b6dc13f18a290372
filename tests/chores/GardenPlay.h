// The garden played as a child would, at the scene's own design points.
#pragma once

#include <functional>

#include "chores/GardenCleaning.h"
#include "harness/Harness.h"
#include "tests/chores/ChorePlay.h"
#include "platform/ProgressBar.h"
#include "platform/Sprite.h"

namespace garden {

using pf::Vec2;

constexpr Vec2 kBin{233, 501};
constexpr Vec2 kPot{269, 280};
constexpr Vec2 kSeed{1088, 288};
constexpr Vec2 kPotMarker{676, 265};
constexpr Vec2 kCan{1093, 460};
constexpr Vec2 kCanOverSeed{942, 446};
constexpr Vec2 kMudPatch{721, 180};
// Entry 0 is an empty filler, so that a tool's number is its index: the child uses tools 1 to 4 in
// that order.
constexpr Vec2 kGrassTools[5] = {{}, {1206, 445}, {1253, 445}, {1246, 432}, {1195, 473}};
constexpr Vec2 kDigAt{718, 529};
// The reach constants are added to a target's position to get where the finger must be, because
// the tool touches the target away from the finger. A seed at (700, 500) is sown with the finger
// at (850, 450).
constexpr Vec2 kSowReach{150, -50};
constexpr Vec2 kCoverAt{854, 605};
constexpr Vec2 kWaterLawnAt{1014, 562};
constexpr Vec2 kMowerStops[2] = {{1260, 526}, {1260, 267}};
constexpr int kMowerTaps = 21;  // twenty cuts of 5 %, and one that finds the row gone
constexpr Vec2 kFountain{721, 360};
constexpr Vec2 kSprayTool{1197, 299};
constexpr Vec2 kSprayReach{100, -95};
constexpr Vec2 kScrubber{1194, 285};
constexpr Vec2 kFountainDirt{702, 306};
constexpr Vec2 kShovel{1190, 441};
constexpr Vec2 kShovelReach{50, 10};
constexpr Vec2 kHeaps[2] = {{966, 333}, {1147, 330}};
constexpr Vec2 kCartLoads[2] = {{937, 503}, {968, 496}};
constexpr Vec2 kBroom{1310, 448};
constexpr Vec2 kBroomReach{0, 170};
constexpr int kSweeps = 251;  // a road spot from 255, by one
constexpr Vec2 kMudObject{243, 308};
constexpr Vec2 kMudTool{233, 532};
constexpr Vec2 kMudReach{-40, 170};
constexpr Vec2 kFence{685, 622};
constexpr Vec2 kFenceSpray{98, 291};
constexpr Vec2 kFenceSprayReach{-130, -70};
constexpr Vec2 kFenceBrush{132, 280};
constexpr Vec2 kFenceBrushReach{-100, -40};

// Each step's line is heard before the child acts on it.
struct Player {
    // Both members are taken once, when the Player is built, so the view must exist by then and
    // stay alive while the Player is used.
    harness::Harness& h;
    GardenCleaning* v;

    bool waitFor(const std::function<bool()>& done, double seconds = 5.0) { return chore_play::waitFor(h, done, seconds); }
    // The finger must be down already: callers put it on the tool first and lift it afterwards.
    void workOn(Vec2 at, const std::function<bool()>& done, int cap) { chore_play::workOn(h, at, done, cap); }

    void waste()
    {
        // The bins arrive about 1.2 s after the start, and an item dropped earlier goes home
        // uncounted.
        h.stepSeconds(1.5);
        for (const pf::Sprite* item : v->waste) {
            h.drag({item->getPosition(), kBin});
            h.stepSeconds(0.6);
        }
        h.stepSeconds(0.4);
    }
    void potView()
    {
        h.tap(kPot);
        h.stepSeconds(3.8);
        h.drag({kSeed, kPotMarker});
        h.stepSeconds(1.6);
        h.touchDown(kCan);
        h.touchMove(kCanOverSeed);
        h.touchUp(kCanOverSeed);
        // Outlasts the growth: the fourth plant picture and step 3 are there about 8.1 s after the
        // can is let go.
        h.stepSeconds(10.2);
    }
    void grassView()
    {
        h.tap(kMudPatch);
        h.stepSeconds(2.5);
        h.touchDown(kGrassTools[1]);
        workOn(kDigAt, [this] { return v->grassSubStep == 2; }, 200);
        h.touchUp(kDigAt);
        h.stepSeconds(1.5);
        h.touchDown(kGrassTools[2]);
        // One move sows at most one seed, so every seed gets a move of its own.
        for (const pf::Sprite* s : v->grassSeeds)
            h.touchMove(s->getPosition() + kSowReach);
        h.touchUp(kGrassTools[2]);
        h.stepSeconds(1.4);
        h.drag({kGrassTools[3], kCoverAt});
        h.stepSeconds(4.0);
        h.touchDown(kGrassTools[4]);
        workOn(kWaterLawnAt, [this] { return v->step == 4; }, 200);
        h.touchUp(kWaterLawnAt);
        h.stepSeconds(2.9);
    }
    void mowRow(int row)
    {
        for (int t = 0; t < kMowerTaps; ++t) {
            // The mower stops 60 further left after each cut, so the taps follow it: the first at
            // x = 1260, the last at 1260 - 20 * 60 = 60. The 1.1 s wait matters, because a tap
            // during its move is ignored.
            h.tap(kMowerStops[row] - Vec2(60.0f * static_cast<float>(t), 0));
            h.stepSeconds(1.1);
        }
        h.stepSeconds(0.2);
    }
    void fountainView()
    {
        h.tap(kFountain);
        h.stepSeconds(3.0);
        h.touchDown(kSprayTool);
        for (const pf::Sprite* d : v->fountainDrops)
            h.touchMove(d->getPosition() + kSprayReach);
        h.touchUp(kSprayTool);
        h.stepSeconds(1.3);
        // The dirt gives way by two at each burst of the scrubber's sound.
        h.touchDown(kScrubber);
        // The cap is far above the others because the dirt is slow. From 255 by two takes about
        // 128 bursts, and 60 moves give three or four of them, so some 1900 to 2600 moves are
        // needed.
        workOn(kFountainDirt, [this] { return v->step == 7; }, 3000);
        h.touchUp(kFountainDirt);
        h.stepSeconds(2.7);
    }
    void pathMud()
    {
        for (int i = 0; i < 2; ++i) {
            h.touchDown(kShovel);
            // Heap and cart slot share an index: a loaded shovel unloads only on the slot of the
            // heap it holds.
            h.touchMove(kHeaps[i] + kShovelReach);
            h.touchMove(kCartLoads[i] + kShovelReach);
            h.touchUp(kCartLoads[i] + kShovelReach);
            h.stepSeconds(0.6);
        }
        h.stepSeconds(1.0);
    }
    void road()
    {
        h.touchDown(kBroom);
        // One touch covers all the spots. The cap of 300 leaves room above the 251 sweeps a spot
        // takes.
        for (const pf::Sprite* spot : v->roadDirt)
            workOn(spot->getPosition() + kBroomReach, [spot] { return spot->getOpacity() == 0; }, 300);
        h.touchUp(kBroom);
        h.stepSeconds(1.0);
    }
    void mudView()
    {
        h.tap(kMudObject);
        h.stepSeconds(2.0);
        for (int k = 0; k < GardenCleaning::kMudPieces; ++k) {
            // The tool is empty after each drop, so every piece needs its own trip from heap k to
            // bucket place k.
            h.touchDown(kMudTool);
            h.touchMove(v->heaps[static_cast<std::size_t>(k)]->getPosition() + kMudReach);
            h.touchMove(v->bucketPieces[static_cast<std::size_t>(k)]->getPosition() + kMudReach);
            h.touchUp(kMudTool);
            h.stepSeconds(0.6);
        }
        h.stepSeconds(1.5);
    }
    void fenceView()
    {
        h.tap(kFence);
        h.stepSeconds(1.8);
        h.touchDown(kFenceSpray);
        for (const pf::Sprite* d : v->fenceDrops)
            h.touchMove(d->getPosition() + kFenceSprayReach);
        h.touchUp(kFenceSpray);
        h.stepSeconds(1.1);
        h.touchDown(kFenceBrush);
        for (const pf::Sprite* d : v->fenceDrops)
            h.touchMove(d->getPosition() + kFenceBrushReach);
        for (const pf::Sprite* spot : v->fenceSpots)
            workOn(spot->getPosition() + kFenceBrushReach, [spot] { return spot->getOpacity() == 0; }, 200);
        // No wait follows, unlike in the other plays, so that a caller can time the ending from
        // here.
        h.touchUp(kFenceBrush);
    }

    // From the start to the beginning of `step`, every step before it played.
    void playTo(int step)
    {
        const std::function<void()> plays[] = {
            [this] { waste(); },        [this] { potView(); },  [this] { grassView(); }, [this] { mowRow(0); },
            [this] { mowRow(1); },      [this] { fountainView(); }, [this] { pathMud(); }, [this] { road(); },
            [this] { mudView(); },
        };
        // Plays the steps below `step` only: playTo(4) runs the waste, the pot and the grass, and
        // playTo(1) nothing. It must start from a fresh scene. The bound of 9 keeps the index
        // inside the table, so the fence is left to the caller.
        for (int s = 1; s < step && s <= 9; ++s)
            plays[s - 1]();
    }
};

} // namespace garden
