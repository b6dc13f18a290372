// The garage played as a child would, at the scene's own design points.
#pragma once

#include <functional>

#include "chores/Garagecleaning.h"
#include "harness/Harness.h"
#include "tests/chores/ChorePlay.h"
#include "platform/Sprite.h"

namespace garage {

using pf::Vec2;

// Points in the scene's own units, y growing upwards. They repeat the layout of the scene, so a
// picture moved there has to be moved here too.
constexpr Vec2 kWheel{1005, 244};
constexpr Vec2 kFlatTyre{729, 401};
constexpr Vec2 kTyreHome{1250, 261};
constexpr Vec2 kTyreMarker{740, 470};
constexpr Vec2 kWallOilDirt{290, 534};
constexpr Vec2 kBottleHome{164, 384};
constexpr Vec2 kWiperHome{161, 306};
constexpr Vec2 kCap{1020, 373};
// The opened cap sits 30 units to the right of the closed one, so the closing tap has its own
// point.
constexpr Vec2 kCapOpen{1050, 373};
constexpr Vec2 kCan{1270, 403};
constexpr Vec2 kTank{1138, 391};
constexpr Vec2 kShowerGrip{1300, 350};  // the shower rests mostly off the screen

// Where the finger goes for the hit point to meet a target, per tool.
constexpr Vec2 kCobwebReach{-130, -110};
// The reach is added to the target to get the finger's place. For a powder spot at (500, 300) the
// finger goes to (650, 300), since the tool works 150 units to the left of the finger. The water
// spray uses the same value.
constexpr Vec2 kPowderReach{150, 0};
constexpr Vec2 kFoamReach{0, 30};
constexpr Vec2 kWipeReach{0, 180};
constexpr Vec2 kLiquidReach{-110, 0};
constexpr Vec2 kShowerReach{200, -200};
constexpr Vec2 kBottleReach{-170, -110};
constexpr Vec2 kDeskWiperReach{0, -140};

// Borrows the harness and the view and owns neither. The view pointer is copied in when the player
// is made, so after the scene has been replaced a new player is needed.
struct Player {
    harness::Harness& h;
    Garagecleaning* v;

    bool waitFor(const std::function<bool()>& done, double seconds = 5.0) { return chore_play::waitFor(h, done, seconds); }
    // Moves over one spot until it is done (at most `cap` moves), wiggling by a unit.
    void workOn(Vec2 at, const std::function<bool()>& done, int cap = 60) { chore_play::workOn(h, at, done, cap); }
    // Rubbed targets fade one way or the other: dirt is done at opacity 0, foam and drops that are
    // being put on are done at 255.
    static bool clean(const pf::Node* n) { return n->getOpacity() == 0; }
    static bool full(const pf::Node* n) { return n->getOpacity() == 255; }

    void tyreView()
    {
        h.stepSeconds(1.0);
        h.tap(kWheel);
        // The flat tyre answers only when its view has grown to full size, so the tap on it has to
        // wait for that.
        h.stepSeconds(2.2);
        h.tap(kFlatTyre);
        h.stepSeconds(1.9);
        h.drag({kTyreHome, kTyreMarker});
        // Outlasts the second before the view starts to shrink and the shrinking itself; until
        // then a tap on the desk is ignored.
        h.stepSeconds(2.1);
    }
    void deskView()
    {
        h.tap(kWallOilDirt);
        h.stepSeconds(2.1);
        h.touchDown(kBottleHome);
        // One move over a drop is enough for the bottle, while the dirt below has to be rubbed
        // until it has faded.
        for (const pf::Sprite* drop : v->deskDrops)
            h.touchMove(drop->getPosition() + kBottleReach);
        h.touchUp(kBottleHome);
        h.stepSeconds(1.7);
        h.touchDown(kWiperHome);
        for (const pf::Sprite* dirt : v->deskDirt)
            workOn(dirt->getPosition() + kDeskWiperReach, [dirt] { return clean(dirt); });
        h.touchUp(kWiperHome);
        h.stepSeconds(3.0);
    }
    // Works all spots in one press, so the tool is not sent home between them. A cobweb loses 5 of
    // its 255 a move and needs 51 moves, within the cap of 60. A spot still unfinished at the cap
    // is passed over silently and shows later as a step that did not advance.
    void rubAll(int step, std::span<pf::Sprite* const> spots, Vec2 reach, bool (*done)(const pf::Node*), double after)
    {
        h.touchDown(v->toolHome(step));
        for (pf::Sprite* spot : spots)
            workOn(spot->getPosition() + reach, [spot, done] { return done(spot); });
        h.touchUp(v->toolHome(step));
        h.stepSeconds(after);
    }
    void cobwebs() { rubAll(3, v->cobwebs, kCobwebReach, clean, 2.7); }
    void powder()
    {
        h.touchDown(v->toolHome(4));
        for (const pf::Sprite* spot : v->powderSpots) {
            h.touchMove(spot->getPosition() + kPowderReach);
            // The tool pours by itself and the drag is suspended meanwhile, so moving on to the
            // next spot sooner would have no effect.
            h.stepSeconds(0.6);
        }
        h.touchUp(v->toolHome(4));
        h.stepSeconds(1.6);
    }
    void spray() { rubAll(5, v->sprayDrops, kPowderReach, full, 2.1); }
    void foam() { rubAll(6, v->stainFoam, kFoamReach, full, 2.0); }
    void stains() { rubAll(7, v->oilStains, kWipeReach, clean, 2.3); }
    void floor() { rubAll(8, v->floorDirt, kWipeReach, clean, 2.3); }
    void wall()
    {
        h.touchDown(v->toolHome(9));
        workOn(v->wallDirt->getPosition(), [this] { return clean(v->wallDirt); });
        h.touchUp(v->toolHome(9));
        h.stepSeconds(2.3);
    }
    void liquid()
    {
        h.touchDown(v->toolHome(10));
        for (const pf::Sprite* drop : v->liquidDrops) {
            h.touchMove(drop->getPosition() + kLiquidReach);
            h.stepSeconds(0.8);
        }
        h.touchUp(v->toolHome(10));
        h.stepSeconds(2.1);
    }
    void sponge() { rubAll(11, v->carFoam, {}, full, 2.1); }
    void shower()
    {
        // Taken at a point of its own, since its home is no place the finger can press on the
        // screen.
        h.touchDown(kShowerGrip);
        for (pf::Sprite* foam : v->carFoam)
            workOn(foam->getPosition() + kShowerReach, [foam] { return clean(foam); });
        h.touchUp(kShowerGrip);
        h.stepSeconds(1.8);
    }
    void dry() { rubAll(13, v->carDrops, {}, clean, 2.1); }
    void petrol()
    {
        h.tap(kCap);
        h.stepSeconds(2.0);
        h.drag({kCan, kTank});
        h.stepSeconds(4.1);
        // No wait follows, so a caller can look at the pop-up in the very moment the last tap
        // opens it.
        h.tap(kCapOpen);
    }

    // From the start to the beginning of `step` (3 to 16), every step before it played.
    void playTo(int step)
    {
        const std::function<void()> plays[] = {
            [this] { tyreView(); }, [this] { deskView(); }, [this] { cobwebs(); }, [this] { powder(); },
            [this] { spray(); },    [this] { foam(); },     [this] { stains(); },  [this] { floor(); },
            [this] { wall(); },     [this] { liquid(); },   [this] { sponge(); },  [this] { shower(); },
            [this] { dry(); },
        };
        // Steps count from 1 and the table from 0: playTo(3) runs entries 0 and 1, the two views.
        // The last three steps have no entry and are played below.
        for (int s = 1; s < step && s <= 13; ++s)
            plays[s - 1]();
        // For step 15 the cap is opened here, and for step 16 the can is emptied as well; the
        // final tap on the cap is left to the caller.
        if (step > 14) {
            h.tap(kCap);
            h.stepSeconds(2.0);
        }
        if (step > 15) {
            h.drag({kCan, kTank});
            h.stepSeconds(4.1);
        }
    }
};

} // namespace garage
