// Plays of the breakfast chains' scenes, step by step as a child does them.
#pragma once

#include "breakfast/DishCleanView.h"
#include "breakfast/DishClean_Omlet.h"
#include "breakfast/Dishclean_Oats.h"
#include "breakfast/JuiceMaking.h"
#include "breakfast/OatsEating.h"
#include "breakfast/OatsMaking.h"
#include "breakfast/OmletEating.h"
#include "breakfast/OmletMaking.h"
#include "breakfast/SandwichEating.h"
#include "breakfast/SandwichMaking.h"
#include "tests/breakfast/BreakfastPlays.h"

namespace breakfasttest {

// Where the finger holds each oats tool away from the hit point (the hit point's offset, negated).
inline Vec2 oatsHitOffset(int step)
{
    // dropOn subtracts this from the marker's position. In step 3, with a marker at (600, 400),
    // the finger goes to (530, 280), and the tool's hit point lies on the marker.
    switch (step) {
    case 3: return {70, 120};
    case 7: return {0, -80};
    case 8: return {-40, -30};
    case 10: return {30, -60};
    default: return {};
    }
}

// Holds the plays for all three dishes, not just the oats. Each play first waits until its tool
// and cue are ready, then sends the touch, because a tool that is still moving or not fully opaque
// does not count as live.
struct OatsFixture : BreakfastFixture {
    // The mother's menu and its breakfast card, with `dish` drawn as the wish.
    void fromTheBreakfastCard(int dish)
    {
        // The base fixture sets this to true, so it is cleared here to let the later check prove
        // that the card set it.
        isCookingView = false;
        h.start(nav::createByName("MotherActivitySelect"));
        h.stepSeconds(0.2);
        // The random value must be scripted before the tap, since the tap on the card leads to the
        // draw.
        Harness::scriptRandom({dish});
        h.tap({395, 342});  // the breakfast card
        ASSERT_TRUE(sceneIs("BreakfastSelection"));
        EXPECT_TRUE(isCookingView) << "set by the card";
        EXPECT_FALSE(isClothview);
    }

    // The oats step `step` presented: the step current and its hand shown (the stove step has none).
    bool oatsStepReady(OatsMaking* v, int step)
    {
        pf::Sprite* tool = oatsTool(v, step);
        // Checking the step number alone would be too early: the tool may still be sliding in and
        // the hand may not have appeared.
        return until([v, step, tool] {
            return v->step == step && live(tool) && (step == 5 || v->frame.pointers.hand->isVisible());
        });
    }
    pf::Sprite* oatsTool(OatsMaking* v, int step)
    {
        // Indexed by step - 1, so step must be 1 to 10. The lid serves steps 1, 4 and 6, and the
        // knob step 5.
        pf::Sprite* tools[] = {v->lid,       v->oatBowl,      v->waterJug,   v->lid,          v->knob,
                               v->lid,       v->servingSpoon, v->sugarSpoon, v->dryFruitBowl, v->stirringSpoon};
        return tools[step - 1];
    }
    void playOatsStep(OatsMaking* v, int step)
    {
        ASSERT_TRUE(oatsStepReady(v, step)) << "oats step " << step;
        // The stove step is a tap without a hand cue, so it gets a short fixed wait in place of
        // the cue.
        if (step == 5) {
            h.stepSeconds(0.3);
            h.tap(v->knob->getPosition());
            return;
        }
        dropOn(oatsTool(v, step), v->frame.targetMarker, oatsHitOffset(step));
    }
    void makeOats()
    {
        OatsMaking* v = h.find<OatsMaking>();
        ASSERT_NE(v, nullptr);
        // A failed ASSERT in a helper returns from that helper only. The wrapper ends this play
        // too, so later steps are not tried on a stuck scene.
        for (int step = 1; step <= OatsMaking::kSteps; ++step)
            ASSERT_NO_FATAL_FAILURE(playOatsStep(v, step));
        ASSERT_TRUE(until([v] { return v->frame.nextButton->isVisible(); }));
        h.tap(v->frame.nextButton->getPosition());
    }

    void makeJuice()
    {
        JuiceMaking* v = h.find<JuiceMaking>();
        ASSERT_NE(v, nullptr);
        ASSERT_TRUE(until([v] { return v->step == 1 && v->frame.pointers.hand->isVisible(); }));
        dropOn(v->fruitBowl, v->frame.targetMarker);
        // The button is tapped only when live, which comes after the fruit bowl's drop has led to
        // step 2.
        ASSERT_TRUE(until([v] { return v->step == 2 && live(v->juicerButton); }));
        h.tap(v->juicerButton->getPosition());
        ASSERT_TRUE(until([v] { return v->frame.nextButton->isVisible(); }));
        h.tap(v->frame.nextButton->getPosition());
    }

    void feedOneBite(OatsEating* v)
    {
        // The step stays 1 from bite to bite, so the spoon being live again and the hand being
        // shown mark the next bite as ready.
        ASSERT_TRUE(until([v] { return v->step == 1 && live(v->spoon) && v->frame.pointers.hand->isVisible(); }));
        dropOn(v->spoon, v->frame.targetMarker, {95, 45});
    }
    void drinkJuice(kit::EatingFrame& frame, int step)
    {
        // Reads the step through stepOf, so the caller must have set eating first. Unset, it gives
        // 0, and a wait for step 2 would run to its time limit.
        ASSERT_TRUE(until([&frame, step, this] {
            return frame.pointers.hand->isVisible() && live(frame.glass) && stepOf() == step;
        }));
        dropOn(frame.glass, frame.targetMarker, {0, 80});
        // Waits for full opacity as well as visibility, so the callers can tap the button right
        // after this returns.
        ASSERT_TRUE(until([&frame] { return frame.nextButton->isVisible() && frame.nextButton->getOpacity() == 255; }));
    }
    void eatOats()
    {
        OatsEating* v = h.find<OatsEating>();
        ASSERT_NE(v, nullptr);
        // Captures the pointer of the current view, so each eating play sets it anew and it must
        // not be called after that scene has gone.
        eating = [v] { return v->step; };
        for (int bite = 1; bite <= OatsEating::kBites; ++bite)
            ASSERT_NO_FATAL_FAILURE(feedOneBite(v)) << "bite " << bite;
        ASSERT_NO_FATAL_FAILURE(drinkJuice(v->frame, 2));
        h.tap(v->frame.nextButton->getPosition());
    }

    // One phase of the wash cycle, played on the frame's current step.
    void washStep(kit::DishWashFrame& f)
    {
        // The frame itself tells which phase and utensil are current, so one function serves the
        // bowl, the spoon and the other dishes.
        const kit::WashStep* s = f.current();
        ASSERT_NE(s, nullptr);
        kit::DishWashFrame::Utensil& u = f.utensil(s->utensil);
        switch (s->phase) {
        case kit::WashPhase::Sink:
        case kit::WashPhase::Drainer: dropOn(u.sprite, f.targetMarker); break;
        case kit::WashPhase::Liquid: dropOn(f.bottle, f.targetMarker); break;
        // 51 moves at each spot, because a foam spot counts on its fifty-first rub. With 50, no
        // spot would be finished.
        case kit::WashPhase::Sponge: rubAt(f.sponge, positionsOf(u.foam), 51); break;
        case kit::WashPhase::Water: h.tap(f.tap->getPosition()); break;
        // One move for each drop is enough. The finger stays 95 units below the drop in y, so that
        // the napkin's hit point touches it.
        case kit::WashPhase::Napkin: rubAt(f.napkinStand, positionsOf(u.drops), 1, {0, 95}); break;
        case kit::WashPhase::Waste:
            // Each bit is dragged separately to the same marker, with a short pause before the
            // next is taken.
            for (pf::Sprite* bit : u.bits) {
                h.drag({bit->getPosition(), f.targetMarker->getPosition()}, 8);
                h.stepSeconds(0.1);
            }
            break;
        case kit::WashPhase::End: break;
        }
    }
    // Every step of a dish-washing scene until its level-complete pop-up opens.
    void washAll(kit::DishWashFrame& f, int* step, const setting_penal* panel)
    {
        int last = 0;
        while (!panel->isCompletePopupOpened()) {
            ASSERT_TRUE(until([&] { return *step > last || panel->isCompletePopupOpened(); })) << "after step " << last;
            // The pop-up may open while waiting for a new step. The cycle is then over, and
            // washStep would have no step to play.
            if (panel->isCompletePopupOpened())
                break;
            last = *step;
            h.stepSeconds(1.2);  // the step's ShowTool and its tool's slide-in
            ASSERT_NO_FATAL_FAILURE(washStep(f)) << "step " << last;
            // The limit leaves room for the slowest phase, the tap, whose water runs for eight
            // seconds.
            ASSERT_TRUE(until([&] { return *step != last || panel->isCompletePopupOpened(); }, 15.0))
                << "stuck in step " << last;
        }
    }
    void washOatsDishes()
    {
        Dishclean_Oats* v = h.find<Dishclean_Oats>();
        ASSERT_NE(v, nullptr);
        ASSERT_NO_FATAL_FAILURE(washAll(v->frame, &v->step, v->panel));
    }

    // Gives 0 while no eating play has set the function, which avoids calling an empty
    // std::function.
    int stepOf() const { return eating ? eating() : 0; }
    std::function<int()> eating;

    // --- the omelette
    pf::Sprite* omeletTool(OmletMaking* v, int step)
    {
        // Indexed by step - 1, from 1 to 10. The pan serves steps 1 and 9, the stove button 3 and
        // 8.
        pf::Sprite* tools[] = {v->pan,        v->oilBottle, v->stoveButton, v->egg, v->pepperBottle,
                               v->saltBottle, v->spoon,     v->stoveButton, v->pan, v->corianderBowl};
        return tools[step - 1];
    }
    bool omeletStepReady(OmletMaking* v, int step)
    {
        // The tapped steps are cued by an arrow and the dragged ones by the hand, so waiting for
        // the wrong cue would time out.
        const bool tap = step == 3 || step == 4 || step == 8;
        pf::Sprite* tool = omeletTool(v, step);
        return until([v, step, tap, tool] {
            return v->step == step && live(tool) &&
                   (tap ? v->frame.pointers.arrows[0]->isVisible() : v->frame.pointers.hand->isVisible());
        });
    }
    void playOmeletStep(OmletMaking* v, int step)
    {
        ASSERT_TRUE(omeletStepReady(v, step)) << "omelette step " << step;
        pf::Sprite* tool = omeletTool(v, step);
        // Read after the wait, since one marker serves all the steps and must stand where the
        // current one needs it.
        const Vec2 marker = v->frame.targetMarker->getPosition();
        if (step == 3 || step == 4 || step == 8)
            h.tap(tool->getPosition());
        else if (step == 7)
            h.drag({tool->getPosition(), marker + Vec2(100, -20)}, 8);
        else if (step == 9)
            h.drag({tool->getPosition(), marker + Vec2(140, 250)}, 8);
        else
            h.drag({tool->getPosition(), marker}, 8);
    }
    void makeOmelette()
    {
        OmletMaking* v = h.find<OmletMaking>();
        ASSERT_NE(v, nullptr);
        for (int step = 1; step <= OmletMaking::kSteps; ++step)
            ASSERT_NO_FATAL_FAILURE(playOmeletStep(v, step));
        ASSERT_TRUE(until([v] { return v->frame.nextButton->isVisible(); }));
        h.tap(v->frame.nextButton->getPosition());
    }
    void eatOmelette()
    {
        OmletEating* v = h.find<OmletEating>();
        ASSERT_NE(v, nullptr);
        eating = [v] { return v->step; };
        for (int bite = 1; bite <= OmletEating::kBites; ++bite) {
            ASSERT_TRUE(until([v] { return v->step == 1 && live(v->spoon) && v->frame.pointers.hand->isVisible(); }))
                << "bite " << bite;
            dropOn(v->spoon, v->frame.targetMarker, {-55, 45});
        }
        ASSERT_NO_FATAL_FAILURE(drinkJuice(v->frame, 2));
        h.tap(v->frame.nextButton->getPosition());
    }
    void washOmeletDishes()
    {
        DishClean_Omlet* v = h.find<DishClean_Omlet>();
        ASSERT_NE(v, nullptr);
        ASSERT_NO_FATAL_FAILURE(washAll(v->frame, &v->step, v->panel));
    }

    // --- the sandwich
    bool sandwichStepReady(SandwichMaking* v, int step, pf::Sprite* tool, bool needCue = true)
    {
        return until([v, step, tool, needCue] {
            // Steps 2 and 3 are taps and show an arrow; the rest show the hand. With needCue
            // false, a missing cue does not hold up the wait.
            const bool cue = step == 2 || step == 3 ? v->frame.pointers.arrows[0]->isVisible()
                                                    : v->frame.pointers.hand->isVisible();
            return v->step == step && live(tool) && (cue || !needCue);
        });
    }
    void playSandwichStep(SandwichMaking* v, int step)
    {
        // A function rather than a stored value, so each drag reads where the marker stands at
        // that moment.
        const auto marker = [v] { return v->frame.targetMarker->getPosition(); };
        switch (step) {
        case 1:
        case 4:
            // Step 1 moves plateSlices[1] and then plateSlices[0]; step 4 moves plateSlices[1]
            // alone. The cue is required for the first slice only.
            for (int slice = 0; slice < (step == 1 ? 2 : 1); ++slice) {
                ASSERT_TRUE(sandwichStepReady(v, step, v->plateSlices[1 - slice], slice == 0)) << "slice " << slice;
                h.drag({v->plateSlices[1 - slice]->getPosition(), step == 1 ? v->slotMarkers[0]->getPosition() : marker()}, 8);
            }
            return;
        case 2:
            ASSERT_TRUE(sandwichStepReady(v, step, v->toasterSwitch));
            h.tap(v->toasterSwitch->getPosition());
            return;
        case 3:
            ASSERT_TRUE(sandwichStepReady(v, step, v->lightTapTarget));
            h.tap(v->lightTapTarget->getPosition());
            return;
        case 7: {
            ASSERT_TRUE(sandwichStepReady(v, step, v->butterSpoon));
            const Vec2 onButter = v->butterOnBread->getPosition() + Vec2(80, 90);
            h.touchDown(v->butterSpoon->getPosition());
            // Rubs until the frame ends the drag by itself, with 252 moves as the upper limit. The
            // one-unit shift makes each move a real change of place.
            for (int i = 0; i < 252 && v->frame.drag.isSet(); ++i)
                h.touchMove(onButter + Vec2(static_cast<float>(i % 2), 0));
            h.touchUp(onButter);
            return;
        }
        case 10:
        case 11:
        case 12:
            for (int piece = 0; piece < SandwichMaking::kPieces; ++piece) {
                ASSERT_TRUE(sandwichStepReady(v, step, v->bigBowl)) << "piece " << piece;
                // The vegetable piece must have come to rest before the bowl is dragged again; the
                // bowl being ready does not show that.
                ASSERT_TRUE(until([v, step] { return still(v->vegetablePieces[v->vegetableOf(step)]); }));
                h.drag({v->bigBowl->getPosition(), marker()}, 8);
            }
            return;
        default: {
            // Indexed by step - 1. The null entries belong to steps with a case of their own
            // above, so they are not used here.
            pf::Sprite* tools[] = {nullptr, nullptr, nullptr, nullptr, v->butterCap, v->butterSpoon, nullptr,
                                   v->lettuce, v->cheese, nullptr, nullptr, nullptr, v->sauceBottle, v->toasts[1],
                                   v->sauceBottle};
            pf::Sprite* tool = tools[step - 1];
            ASSERT_TRUE(sandwichStepReady(v, step, tool)) << "sandwich step " << step;
            Vec2 finger = marker();
            if (step == 6)
                finger += Vec2(80, 90);
            else if (step == 13 || step == 15)
                finger -= Vec2(150, -30);
            h.drag({tool->getPosition(), finger}, 8);
            return;
        }
        }
    }
    void makeSandwich()
    {
        SandwichMaking* v = h.find<SandwichMaking>();
        ASSERT_NE(v, nullptr);
        for (int step = 1; step <= SandwichMaking::kSteps; ++step)
            ASSERT_NO_FATAL_FAILURE(playSandwichStep(v, step)) << "sandwich step " << step;
        ASSERT_TRUE(until([v] { return v->frame.nextButton->isVisible(); }));
        h.tap(v->frame.nextButton->getPosition());
    }
    void eatSandwich()
    {
        SandwichEating* v = h.find<SandwichEating>();
        ASSERT_NE(v, nullptr);
        eating = [v] { return v->step; };
        // The pieces are eaten in index order. The step stays 1 between them, so the next piece
        // being live is what ends the wait.
        for (int i = 0; i < SandwichEating::kPieces; ++i) {
            ASSERT_TRUE(until([v, i] { return v->step == 1 && live(v->pieces[i]); })) << "piece " << i;
            h.drag({v->pieces[i]->getPosition(), v->frame.targetMarker->getPosition()}, 8);
        }
        ASSERT_NO_FATAL_FAILURE(drinkJuice(v->frame, 2));
        h.tap(v->frame.nextButton->getPosition());
    }
    void washSandwichDish()
    {
        DishCleanView* v = h.find<DishCleanView>();
        ASSERT_NE(v, nullptr);
        ASSERT_NO_FATAL_FAILURE(washAll(v->frame, &v->step, v->panel));
    }
};

} // namespace breakfasttest
