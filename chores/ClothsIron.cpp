/*
 * Takes the clothes through ironing one at a time, with currentCloth naming the one in work. Its
 * steps are 1 carry to the board, 2 rub with the iron until the crease is gone, 3 carry to the
 * pile, and 4 go on to the next cloth or finish. The touch handlers change the step and ask the
 * frame for a delayed PlayFunc(), which shows the next pointer or, in step 4, advances
 * currentCloth. dragging and homePosition serve both the cloth and the iron, as only one of them
 * is held in any step.
 */
#include "chores/ClothsIron.h"

#include <string>

#include "game/Navigation.h"
#include "kit/ActivityKit.h"
#include "kit/Hint.h"
#include "kit/HitAreas.h"
#include "kit/Particle.h"
#include "kit/StepList.h"
#include "kit/setting_penal.h"
#include "platform/Actions.h"
#include "platform/Sprite.h"

namespace {

using pf::Vec2;

constexpr const char* kIronLine = "time to iron cloths";

constexpr Vec2 kBasket{1121, 198};
constexpr Vec2 kRaisedBasket{1123, 198};
constexpr Vec2 kBoardPoint{724, 397};
constexpr Vec2 kPilePoint{165, 367};
constexpr Vec2 kIronAt{416, 470};

constexpr int kClothZ = 7;
constexpr int kCarriedZ = 11;
constexpr int kReturnedZ = 5;
constexpr int kIronZ = 15;
// Once its work on a cloth is done the iron drops below the clothes, so the next one is carried
// over it; pickIron() raises it again.
constexpr int kIronRestZ = 1;
constexpr int kBasketBackZ = 5;
constexpr int kBasketFrontZ = 10;

constexpr float kMove = 0.5f;
constexpr float kBoardTurn = -80.0f;
constexpr float kAfterBoard = 0.5f;
constexpr int kCreaseStep = 3;  // 85 contact moves from 255
constexpr double kSteamSeconds = 2.0;
constexpr float kAfterIroning = 0.5f;
// Longer than kMove on purpose: the cloth lands and folds at 0.5 s, and PlayFunc() moves on to the
// next one at 0.6 s.
constexpr float kAfterPile = 0.6f;
constexpr float kPopupAfter = 0.5f;
constexpr float kSparkleDelay = 0.5f;

std::string clothPicture(int k)
{
    return kit::numbered("ClothCleaning_Cloth_", static_cast<std::size_t>(k), k == 3 || k == 4 ? "_Fixed.png" : ".png");
}

std::string foldedPicture(int k) { return kit::numbered("ClothCleaning_Cloth_", static_cast<std::size_t>(k), "_Fold.png"); }

} // namespace

pf::Scene* ClothsIron::createScene() { return kit::createScene<ClothsIron>(); }

ClothsIron* ClothsIron::create() { return kit::create<ClothsIron>(); }

pf::Sprite* ClothsIron::add(const char* picture, Vec2 at, int z) { return kit::placeSprite(this, picture, at, z, design); }

bool ClothsIron::init()
{
    if (!pf::Layer::init())
        return false;
    design = kit::beginActivity(this, {.screenName = "ClothsIron"}, kit::kPointersAt90);
    WhichSubLevel = kChainNumber;

    background = add("Cloths_Iron_Bg.png", {683, 384}, 0);
    for (int k = kClothes; k >= 1; --k) {
        // The basket point only serves to create the sprite; pilePlace() needs the cloth itself to
        // work out its real place.
        clothes[k] = add(clothPicture(k).c_str(), kBasket, kClothZ);
        clothes[k]->setPosition(chores::pilePlace(clothes[k], kBasket, design));
        creases[k] = pf::Sprite::create(kit::numbered("ClothCleaning_Cloth_", static_cast<std::size_t>(k), "_Wrinkle.png"));
        creases[k]->setPosition(chores::middleOf(clothes[k]));
        clothes[k]->addChild(creases[k]);
    }
    // Comes after the loop, which gave this cloth the ordinary place, and before the folded ones
    // are laid out, so that a cloth on the finished pile keeps that position.
    clothes[chores::kRaisedCloth]->setPosition(
        chores::raisedPlace(clothes[chores::kRaisedCloth], kRaisedBasket, design));
    currentCloth = 1;
    // Some clothes start out finished: folded, upright, on the pile and with the crease hidden.
    // Counting along leaves currentCloth at kFoldedAtStart + 1, the first one to iron.
    for (int k = 1; k <= kFoldedAtStart; ++k) {
        fold(k);
        clothes[k]->setPosition(design.at(kPilePoint.x, kPilePoint.y));
        clothes[k]->setRotation(0.0f);
        creases[k]->setVisible(false);
        ++currentCloth;
    }
    basketBack = add("ClothCleaning_Bucket_1.png", kBasket, kBasketBackZ);
    basketFront = add("ClothCleaning_Bucket_2.png", kBasket, kBasketFrontZ);
    iron = add("Cloths_Iron_Tool.png", kIronAt, kIronZ);

    frame.setup({.scene = this, .hint = hint, .panel = panel,
                 .playFunc = [this] { PlayFunc(); }, .hintfunc = [this] { Hintfunc(); }});
    step = 1;
    frame.playFuncAfter(1.0f);
    frame.say(kIronLine, 0.5f);
    kit::listenForTouches(this);
    scheduleUpdate();
    return true;
}

void ClothsIron::fold(int k) { clothes[k]->setTexture(foldedPicture(k)); }

// --- the play-function frame

void ClothsIron::PlayFunc()
{
    // Steps 1 to 3 need only their pointer; the work of this method is the change of cloth in step
    // 4.
    if (step != 4) {
        frame.hintfuncAfter(0.0f);
        return;
    }
    // Keeps the number of the cloth just finished. If others remain, the nested call runs with
    // step 1 and only asks for the hint, so it goes no deeper.
    const int n = currentCloth;
    ++currentCloth;
    if (n < kClothes) {
        step = 1;
        PlayFunc();
        return;
    }
    // currentCloth now stands one past the last cloth, so nothing may use it as an index from here
    // on.
    step = kDone;
    runAction(pf::Sequence::create(pf::DelayTime::create(kPopupAfter),
                                   pf::CallFunc::create([this] { panel->fun_OpenCompletepopup(); })));
    particle->showParticle(background->getPosition(), true, kSparkleDelay);
}

void ClothsIron::Hintfunc()
{
    // This scene's pointers come without hiding the others first; the hand
    // alone is put away, so that two slides never run on it at once.
    const Vec2 board = design.at(kBoardPoint.x, kBoardPoint.y);
    const Vec2 pile = design.at(kPilePoint.x, kPilePoint.y);
    switch (step) {
    case 1: hint->HideHandHint(); hint->OneWayHint(0.0f, cloth()->getPosition(), board); break;
    case 2: hint->HideHandHint(); hint->OneWayHint(0.0f, iron->getPosition(), cloth()->getPosition()); break;
    case 3: hint->HideHandHint(); hint->OneWayHint(0.0f, cloth()->getPosition(), pile); break;
    default: break;
    }
}

// --- touches

void ClothsIron::onKeyReleased(int, pf::Event*) {}

void ClothsIron::onTouchesBegan(const pf::Touches& touches, pf::Event*)
{
    if (kit::exitGuard())
        return;
    const Vec2 point = kit::touchPoint(this, touches);
    if (step == 1 || step == 3)
        pickCloth(point);
    else if (step == 2)
        pickIron(point);
}

// Used for both carries: homePosition becomes the basket place in step 1 and the board in step 3.
// A cloth still gliding is refused, or a halfway point would be saved as its home.
void ClothsIron::pickCloth(Vec2 point)
{
    pf::Sprite* c = cloth();
    if (!c->getBoundingBox().contains(point) || !kit::StepListCore::isIdle(c))
        return;
    dragging = true;
    panel->PlaySound("tap.mp3");
    homePosition = c->getPosition();
    c->setLocalZOrder(kCarriedZ);
    hint->HideHandHint();
}

void ClothsIron::pickIron(Vec2 point)
{
    if (!iron->getBoundingBox().contains(point) || !kit::StepListCore::isIdle(iron))
        return;
    dragging = true;
    panel->PlaySound("tap.mp3");
    homePosition = iron->getPosition();
    iron->setLocalZOrder(kIronZ);
    hint->HideHandHint();
}

void ClothsIron::onTouchesMoved(const pf::Touches& touches, pf::Event*)
{
    if (kit::exitGuard() || !dragging)
        return;
    const Vec2 point = kit::touchPoint(this, touches);
    switch (step) {
    case 1:
        cloth()->setPosition(point);
        if (kit::heldCovers(cloth(), design.at(kBoardPoint.x, kBoardPoint.y)))
            onBoard();
        return;
    case 2: ironOn(point); return;
    case 3:
        cloth()->setPosition(point);
        if (kit::heldCovers(cloth(), design.at(kPilePoint.x, kPilePoint.y)))
            onPile();
        return;
    default: return;
    }
}

// The step changes at once but the pointer waits 0.5 s, as long as the glide, because it aims at
// the cloth's position. The turn is relative, and onPile() undoes it with an absolute turn to 0.
void ClothsIron::onBoard()
{
    dragging = false;
    cloth()->runAction(pf::Spawn::create(pf::MoveTo::create(kMove, design.at(kBoardPoint.x, kBoardPoint.y)),
                                         pf::RotateBy::create(kMove, kBoardTurn)));
    step = 2;
    frame.playFuncAfter(kAfterBoard);
}

// Each move that meets the cloth takes 3 off the crease, so 84 moves bring 255 down to 3 and the
// 85th to 0. That move still returns early; the next one, on the cloth or off it, finds 0 and
// finishes the step.
void ClothsIron::ironOn(Vec2 point)
{
    iron->setPosition(point);
    pf::Sprite* crease = creases[static_cast<std::size_t>(currentCloth)];
    if (kit::heldMeets(iron, cloth()) && crease->getOpacity() != 0) {
        // Worked out as an int and held at 0, because a negative value would wrap in eight bits:
        // with a step of 4 the crease would go from 3 to -1 and show as 255.
        const int left = crease->getOpacity() - kCreaseStep;
        crease->setOpacity(static_cast<std::uint8_t>(left > 0 ? left : 0));
        panel->PlaySound("iron_steam.mp3", kSteamSeconds);
        return;
    }
    if (crease->getOpacity() != 0)
        return;
    // Cleared here so that lifting the finger later does not send the iron home a second time.
    dragging = false;
    panel->stopAllSound();
    iron->runAction(pf::Sequence::create(pf::MoveTo::create(kMove, homePosition),
                                         pf::CallFunc::create([this] { iron->setLocalZOrder(kIronRestZ); })));
    particle->showParticle(cloth()->getPosition(), false, 0.0f);
    step = 3;
    frame.playFuncAfter(kAfterIroning);
}

void ClothsIron::onPile()
{
    dragging = false;
    // The fold runs half a second later, so it captures the number now and does not depend on
    // currentCloth staying the same.
    const int k = currentCloth;
    cloth()->runAction(pf::Sequence::create(
        pf::Spawn::create(pf::MoveTo::create(kMove, design.at(kPilePoint.x, kPilePoint.y)), pf::RotateTo::create(kMove, 0.0f)),
        pf::CallFunc::create([this, k] {
            fold(k);
            panel->PlaySound("fold_Cloth.mp3");
        })));
    step = 4;
    frame.playFuncAfter(kAfterPile);
}

void ClothsIron::onTouchesEnded(const pf::Touches&, pf::Event*)
{
    if (kit::exitGuard())
        return;
    // Only a release short of the target gets further; onBoard(), onPile() and a finished ironing
    // have already cleared dragging.
    const bool carried = dragging;
    dragging = false;
    if (!carried)
        return;
    // The iron goes home but keeps its high layer, as the cloth still needs it. The crease keeps
    // its opacity, so ironing resumes where it stopped.
    if (step == 2) {
        iron->runAction(pf::MoveTo::create(kMove, homePosition));
    } else if (step == 1 || step == 3) {
        pf::Sprite* c = cloth();
        c->runAction(pf::Sequence::create(pf::MoveTo::create(kMove, homePosition),
                                          pf::CallFunc::create([c] { c->setLocalZOrder(kReturnedZ); })));
    }
    // Waits out the glide, since the pointer starts from where the cloth or the iron comes to
    // rest.
    frame.hintfuncAfter(kMove);
}
