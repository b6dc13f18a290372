/*
 * Plays the eating scene in two steps: four sandwich pieces are dragged to the mouth, then the
 * glass of juice. Step stays 0 after init, so nothing can be picked until startCallback sets step
 * 1. A piece that meets the marker goes to pieceFed, whose delayed chew animation ends in
 * chewEnded. That method counts the bites and opens step 2 at the fourth. EatingFrame keeps the
 * drag, the mouth and the glass.
 */
#include "breakfast/SandwichEating.h"

#include "game/GameApp.h"
#include "game/Navigation.h"
#include "kit/ActivityKit.h"
#include "kit/AssetNames.h"
#include "kit/HitAreas.h"
#include "kit/Particle.h"
#include "kit/TextToSpeechController.h"
#include "platform/Actions.h"
#include "platform/Audio.h"
#include "platform/Sprite.h"

namespace {

using pf::Vec2;

// Design coordinates, indexed from 0 while heldPiece counts from 1; init scales both tables once
// into dishPlaces and mouthPlaces.
constexpr Vec2 kDishPlaces[SandwichEating::kPieces] = {{654, 334}, {768, 334}, {645, 236}, {786, 234}};
constexpr Vec2 kMouthPlaces[SandwichEating::kPieces] = {{682, 446}, {710, 437}, {679, 490}, {715, 490}};
constexpr float kMouthRaise = 40.0f;  // pieces 1 and 2, after scaling
constexpr Vec2 kMarkerStart{693, 485};
constexpr Vec2 kBiteMarker{699, 484};
constexpr float kSmallDot = 0.3f;
constexpr float kChewAfter = 0.5f;
constexpr float kPointerAfterChew = 0.2f;

} // namespace

pf::Scene* SandwichEating::createScene() { return kit::createScene<SandwichEating>(); }

bool SandwichEating::init()
{
    if (!pf::Layer::init())
        return false;
    WhichSubLevel = kChainNumber;
    const kit::DesignFactors design = kit::beginActivity(this, {.screenName = "Sandwicheating"}, kit::kPointersAt90);
    setTag(100);

    for (int i = 0; i < kPieces; ++i) {
        dishPlaces[i] = design.at(kDishPlaces[i].x, kDishPlaces[i].y);
        mouthPlaces[i] = design.at(kMouthPlaces[i].x, kMouthPlaces[i].y) + Vec2(0, i < 2 ? kMouthRaise : 0.0f);
    }
    frame.buildRoom(this, design);
    frame.addHitPoint(scaleX, scaleY);
    frame.addTargetMarker(kMarkerStart, -1);
    frame.addTableSpoon2();
    frame.buildCloth();
    dish = frame.add("BE_Dish.png", {713, 279}, 0);
    for (int i = 0; i < kPieces; ++i) {
        pieces[i] = frame.add(kit::numbered("Sandwich_Anim_", static_cast<std::size_t>(i + 1)).c_str(), kDishPlaces[i], 2,
                              false);
    }
    frame.buildGlass();
    frame.buildFront(255);

    heldPiece = 1;
    frame.start([this] { startCallback(); });
    kit::listenForTouches(this);
    return true;
}

void SandwichEating::startCallback()
{
    step = 1;
    ShowTool();
    TextToSpeechController::text_To_Speech("Eat Sandwich", strVocalLang);
}

void SandwichEating::ShowTool(float)
{
    if (step == 1) {
        // The marker leaves its starting spot for the bite point before the hand shows the first
        // drag; onTouchesMoved measures the pieces against it.
        frame.targetMarker->setPosition(frame.at(kBiteMarker));
        ShowHand(frame.chewSprite->getPosition(), dish->getPosition());
    } else if (step == 2) {
        frame.pointAtGlass();
    }
}

void SandwichEating::onTouchesBegan(const pf::Touches& touches, pf::Event*)
{
    if (kit::exitGuard())
        return;
    const Vec2 point = kit::touchPoint(this, touches);
    frame.tapSkip(point, 8);
    if (step == 2) {
        frame.pickGlass(point, touches);
    } else if (step == 1) {
        // One touch holds one piece: the highest-numbered one under the finger. A
        // piece given to the child is locked (254) and then eaten (scale 0).
        for (int i = kPieces; i >= 1; --i) {
            if (!frame.canPick(pieces[i - 1], point))
                continue;
            heldPiece = i;
            frame.picked(touches);
            break;
        }
    }
    frame.tapNext(point, "DishCleanView");
}

void SandwichEating::onTouchesMoved(const pf::Touches& touches, pf::Event*)
{
    if (!frame.drag.isMine(touches))
        return;
    const Vec2 point = kit::touchPoint(this, touches);
    frame.targetMarker->setScale(kSmallDot);
    frame.hitPoint->setScale(kSmallDot);
    if (step == 1) {
        pf::Sprite* piece = pieces[heldPiece - 1];
        piece->setPosition(point);
        frame.hitPoint->setPosition(point);
        if (kit::heldMeets(piece, frame.targetMarker)) {
            // Clearing the drag before feeding makes later moves of the same touch fail isMine, so
            // a piece is fed once and its release does not send it back to the dish.
            frame.drag.clear();
            pieceFed();
        }
    } else if (step == 2) {
        frame.carryGlass(point);
        // A drag that carryGlass has ended means the glass has arrived, hence the particles on
        // that one move.
        if (!frame.drag.isSet())
            particle->showParticle(frame.chewSprite->getPosition(), false, 4.0f);
    }
}

void SandwichEating::onTouchesEnded(const pf::Touches& touches, pf::Event*)
{
    if (!frame.drag.release(touches))
        return;
    if (step == 1)
        kit::EatingFrame::sendBack(pieces[heldPiece - 1], dishPlaces[heldPiece - 1], [] {});
    else if (step == 2)
        frame.releaseGlass();
}

void SandwichEating::pieceFed()
{
    pf::Sprite* piece = pieces[heldPiece - 1];
    piece->setOpacity(254);
    // Every piece given is chewed: an action per piece, not one timer that a second piece would restart.
    kit::after(piece, kChewAfter, [this] { func_PlayAnimation(); });
    frame.openMouth();
    // The wait equals kChewAfter: the piece jumps to its mouth place and begins to shrink as the
    // chewing starts, 0.5 s after the drop, and is gone at 1.0 s.
    piece->runAction(pf::Sequence::create(pf::DelayTime::create(0.5), pf::Place::create(mouthPlaces[heldPiece - 1]),
                                          pf::ScaleTo::create(0.5, 0.0f)));
}

void SandwichEating::func_PlayAnimation()
{
    frame.func_PlayAnimation([this] { chewEnded(); });
}

void SandwichEating::chewEnded()
{
    pf::Audio::get().stopAllEffects();
    // Tested before the increment: chews 1 to 3 find the counter at 0 to 2 and bring the hand back
    // for another piece. The fourth finds 3, skips this, raises it to 4 and moves on to the juice.
    // Counting ended chews, not fed pieces, keeps step 2 from starting at the drop of the last
    // piece.
    if (biteCounter <= kPieces - 2)
        scheduleOnce(&SandwichEating::ShowTool, kPointerAfterChew);
    ++biteCounter;
    if (biteCounter == kPieces) {
        step = 2;
        scheduleOnce(&SandwichEating::ShowTool, kPointerAfterChew);
        TextToSpeechController::text_To_Speech("Drink Juice", strVocalLang);
        particle->showParticle(frame.chewSprite->getPosition(), false, 0.2f);
    }
}
