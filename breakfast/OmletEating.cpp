/*
 * Plays a feeding scene in two phases kept in step: bites of omelette first, then the glass of
 * juice. Picking the spoon loads a bite and advances the dish picture; dropping it at the mouth
 * runs biteFed, the chew animation and then chewEnded, which moves biteCounter on and frees the
 * spoon. When the counter reaches kLastCounter, step becomes 2 and the touch handlers pass the
 * drag to the frame's glass methods.
 */
#include "breakfast/OmletEating.h"

#include "game/GameApp.h"
#include "game/Navigation.h"
#include "kit/ActivityKit.h"
#include "kit/AssetNames.h"
#include "kit/Particle.h"
#include "kit/TextToSpeechController.h"
#include "platform/Actions.h"
#include "platform/Audio.h"
#include "platform/Sprite.h"

namespace {

using pf::Vec2;

constexpr Vec2 kSpoonHome{732, 226};
constexpr Vec2 kMouth{766, 423};
constexpr Vec2 kMarker{700, 480};
constexpr Vec2 kSpoonHit{-55, 45};
constexpr float kHitScale = 0.3f;
constexpr float kPointerAfterChew = 0.2f;

std::string eggOnSpoonPicture(int n) { return kit::numbered("Omlet_Eating_EgginMouth_", static_cast<std::size_t>(n)); }
std::string eggInDishPicture(int n) { return kit::numbered("Omlet_Eating_EgginDish_", static_cast<std::size_t>(n)); }

} // namespace

pf::Scene* OmletEating::createScene() { return kit::createScene<OmletEating>(); }

bool OmletEating::init()
{
    if (!pf::Layer::init())
        return false;
    WhichSubLevel = kChainNumber;
    const kit::DesignFactors design = kit::beginActivity(this, {.screenName = "OmletEating"}, kit::kPointersAt90);
    setTag(100);

    frame.buildRoom(this, design);
    frame.addHitPoint(kHitScale, kHitScale);
    frame.addTargetMarker(kMarker, -1);
    frame.buildCloth();
    spoon = frame.add("BE_Spoon2.png", kSpoonHome, 4);
    eggOnSpoon = pf::Sprite::create("Omlet_Eating_EgginMouth_1.png");
    // Local to the spoon, not a design point: as a child the egg travels with the spoon, so no
    // handler has to move it.
    eggOnSpoon->setPosition(14, 100);
    eggOnSpoon->setScale(scale);
    spoon->addChild(eggOnSpoon, -1);
    dish = frame.add("BE_Dish.png", {713, 279}, 0);
    eggAtMouth = frame.add("Omlet_Eating_EgginMouth_1.png", {709, 470}, 5, false);
    eggAtMouth->setVisible(false);
    eggInDish = frame.add("Omlet_Eating_EgginDish_1.png", {725, 293}, 3, false);
    frame.buildGlass();
    frame.buildFront(254);

    step = 1;
    biteCounter = 1;
    frame.start([this] { startCallback(); });
    kit::listenForTouches(this);
    return true;
}

void OmletEating::startCallback()
{
    step = 1;
    ShowTool();
    TextToSpeechController::text_To_Speech("Eat Omlette to your kid", strVocalLang);
}

void OmletEating::ShowTool(float)
{
    if (step == 1) {
        frame.targetMarker->setPosition(frame.at(kMarker));
        ShowHand(frame.chewSprite->getPosition(), eggInDish->getPosition());
    } else if (step == 2) {
        TextToSpeechController::text_To_Speech("Drink juice", strVocalLang);
        frame.pointAtGlass();
    }
}

void OmletEating::onTouchesBegan(const pf::Touches& touches, pf::Event*)
{
    if (kit::exitGuard())
        return;
    const Vec2 point = kit::touchPoint(this, touches);
    frame.tapSkip(point, 10);
    frame.tapNext(point, "DishClean_Omlet");
    if (step == 2) {
        frame.pickGlass(point, touches);
    } else if (step == 1 && frame.canPick(spoon, point)) {
        frame.picked(touches);
        eggOnSpoon->setVisible(true);
        eggOnSpoon->setTexture(eggOnSpoonPicture(biteCounter));
        // The dish runs one picture ahead of the spoon: at biteCounter 1 the spoon carries picture
        // 1 and the dish shows 2. The counter stays put until the chew ends, so a missed drop can
        // be undone.
        eggInDish->setTexture(eggInDishPicture(biteCounter + 1));
    }
}

void OmletEating::onTouchesMoved(const pf::Touches& touches, pf::Event*)
{
    if (!frame.drag.isMine(touches))
        return;
    const Vec2 point = kit::touchPoint(this, touches);
    if (step == 1 && frame.carry(spoon, point, frame.at(kSpoonHit)))
        biteFed();
    else if (step == 2)
        frame.carryGlass(point);
}

void OmletEating::onTouchesEnded(const pf::Touches& touches, pf::Event*)
{
    if (!frame.drag.release(touches))
        return;
    // A bite that missed the mouth goes back to the dish: the picture advanced at the pick returns
    // to biteCounter once the spoon is home.
    if (step == 1)
        kit::EatingFrame::sendBack(spoon, frame.at(kSpoonHome),
                                   [this] { eggInDish->setTexture(eggInDishPicture(biteCounter)); });
    else if (step == 2)
        frame.releaseGlass();
}

void OmletEating::biteFed()
{
    frame.openMouth();
    // The flight takes 0.5 s and the fade another 0.5 s, so the chew starts at 1.0 s. The second
    // chain on the spoon waits out the same 1.0 s before moving home, which keeps the two moves
    // from overlapping.
    spoon->runAction(pf::Sequence::create(pf::MoveTo::create(0.5, frame.at(kMouth)), pf::FadeTo::create(0.5, 254),
                                          pf::CallFunc::create([this] {
                                              eggOnSpoon->setVisible(false);
                                              eggAtMouth->setVisible(false);
                                              func_PlayAnimation();
                                          })));
    // Back home and at rest until the chew is over: a bite fed before would chew over the running one.
    spoon->runAction(pf::Sequence::create(pf::FadeTo::create(0.5, 254), pf::DelayTime::create(0.5),
                                          pf::MoveTo::create(0.5, frame.at(kSpoonHome))));
    // Shown at 1.1 s, just after the callback above hid it at 1.0 s. It shrinks until 1.6 s and
    // regains its size while hidden, ready for the next bite.
    eggAtMouth->runAction(pf::Sequence::create(pf::DelayTime::create(1.1), pf::Show::create(), pf::ScaleTo::create(0.5, 0.0f),
                                               pf::Hide::create(), pf::ScaleTo::create(0.5, scale)));
}

void OmletEating::func_PlayAnimation()
{
    frame.func_PlayAnimation([this] { chewEnded(); });
}

void OmletEating::chewEnded()
{
    pf::Audio::get().stopAllEffects();
    // Undoes the 254 left by biteFed, so the spoon can be picked again.
    spoon->setOpacity(255);
    // Tested before the increment: it holds while another bite will follow. With a kLastCounter of
    // 5, say, counters 1 to 3 bring the pointer back, and 4 becomes 5 below and opens the juice
    // step instead.
    if (biteCounter <= kLastCounter - 2)
        scheduleOnce(&OmletEating::ShowTool, kPointerAfterChew);
    ++biteCounter;
    if (biteCounter == kLastCounter) {
        particle->showParticle(frame.chewSprite->getPosition(), false, 0.2f);
        step = 2;
        scheduleOnce(&OmletEating::ShowTool, kPointerAfterChew);
    }
}
