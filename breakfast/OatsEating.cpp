/*
 * Runs a feeding loop followed by a drink. A carry that hits leads through biteFed and
 * func_PlayAnimation to chewEnded, which counts the bite and either points at the spoon again or
 * sets step 2 for the glass. The member step decides whether a touch drives the spoon or the
 * glass, and biteCounter both counts the bites and numbers the picture of the oats left.
 */
#include "breakfast/OatsEating.h"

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

constexpr Vec2 kSpoonHome{687, 248};
constexpr Vec2 kMouth{609, 440};
constexpr Vec2 kBiteMarker{695, 471};
constexpr Vec2 kSpoonHit{95, 45};
constexpr float kHitScale = 0.3f;
constexpr float kPointerAfterChew = 0.2f;

std::string oatsPicture(int n) { return kit::numbered("OE_Oats_", static_cast<std::size_t>(n)); }

} // namespace

pf::Scene* OatsEating::createScene() { return kit::createScene<OatsEating>(); }

bool OatsEating::init()
{
    if (!pf::Layer::init())
        return false;
    WhichSubLevel = kChainNumber;
    const kit::DesignFactors design = kit::beginActivity(this, {.screenName = "OatsEating"}, kit::kPointersAt90);
    kit::startBannerFollowUp(this, kit::kBannerEvery);
    setTag(100);

    frame.buildRoom(this, design);
    frame.addHitPoint(kHitScale, kHitScale);
    // Gets its real place from ShowTool, which moves it to kBiteMarker in step 1.
    frame.addTargetMarker({0, 0}, -100);
    frame.addTableSpoon2();
    frame.buildCloth();
    bowl = frame.add("OE_Bowl.png", {693, 252}, 3);
    spoon = frame.add("OE_SpoonEmpty.png", kSpoonHome, 4);
    oats = frame.add("OE_Oats_1.png", {687, 248}, 5, false);
    bite = frame.add("OatsBite.png", {695, 481}, 5, false);
    bite->setVisible(false);
    frame.buildGlass();
    frame.buildFront(255);

    step = 1;
    frame.start([this] { startCallback(); });
    biteCounter = 1;
    kit::listenForTouches(this);
    return true;
}

void OatsEating::startCallback()
{
    step = 1;
    TextToSpeechController::text_To_Speech("Eat Oats to kid", strVocalLang);
    ShowTool();
}

// Presents whichever step is current when it runs, so chewEnded can schedule it for the next bite
// and for the juice alike.
void OatsEating::ShowTool(float)
{
    if (step == 1) {
        frame.targetMarker->setPosition(frame.at(kBiteMarker));
        ShowHand(frame.chewSprite->getPosition(), oats->getPosition());
    } else if (step == 2) {
        TextToSpeechController::text_To_Speech("Drink Juice", strVocalLang);
        frame.pointAtGlass();
    }
}

void OatsEating::onTouchesBegan(const pf::Touches& touches, pf::Event*)
{
    if (kit::exitGuard())
        return;
    const Vec2 point = kit::touchPoint(this, touches);
    frame.tapSkip(point, 9);
    frame.tapNext(point, "Dishclean_Oats");
    if (step == 2) {
        frame.pickGlass(point, touches);
    } else if (step == 1 && frame.canPick(spoon, point)) {
        frame.picked(touches);
        spoon->setTexture("OE_SpoonOats.png");
        // The bowl shows the next, smaller portion while the spoon is full: with biteCounter 1 it
        // shows picture 2. After the bite the counter becomes 2 and the picture already fits.
        oats->setTexture(oatsPicture(biteCounter + 1));
    }
}

void OatsEating::onTouchesMoved(const pf::Touches& touches, pf::Event*)
{
    if (!frame.drag.isMine(touches))
        return;
    const Vec2 point = kit::touchPoint(this, touches);
    if (step == 1 && frame.carry(spoon, point, frame.at(kSpoonHit)))
        biteFed();
    else if (step == 2)
        frame.carryGlass(point);
}

void OatsEating::onTouchesEnded(const pf::Touches& touches, pf::Event*)
{
    if (!frame.drag.release(touches))
        return;
    // A spoon let go before the mouth has fed nothing, so the callback puts back the picture for
    // the unchanged biteCounter.
    if (step == 1)
        kit::EatingFrame::sendBack(spoon, frame.at(kSpoonHome), [this] { oats->setTexture(oatsPicture(biteCounter)); });
    else if (step == 2)
        frame.releaseGlass();
}

// Two sequences run on the spoon at the same time, and their delays must fit together: one carries
// it to the mouth, the other takes it home.
void OatsEating::biteFed()
{
    frame.openMouth();
    bite->runAction(pf::Sequence::create(pf::DelayTime::create(0.5), pf::Show::create()));
    // The fade and the 0.6 s wait keep this sequence from moving the spoon until 1.1 s, after the
    // other has brought it to the mouth at 0.5 s. It is home at 1.6 s and back at full opacity at
    // 5.6 s.
    spoon->runAction(pf::Sequence::create(pf::FadeTo::create(0.5, 254), pf::DelayTime::create(0.6),
                                          pf::MoveTo::create(0.5, frame.at(kSpoonHome)), pf::DelayTime::create(3.5),
                                          pf::FadeTo::create(0.5, 255)));
    spoon->runAction(pf::Sequence::create(pf::MoveTo::create(0.5, frame.at(kMouth)), pf::CallFunc::create([this] {
                                              spoon->setTexture("OE_SpoonEmpty.png");
                                              func_PlayAnimation();
                                              frame.chewSprite->setVisible(true);
                                              // The bite shrinks to nothing and is hidden, then
                                              // regains its size unseen so that it is ready for
                                              // the next spoonful.
                                              bite->runAction(pf::Sequence::create(
                                                  pf::DelayTime::create(0.2), pf::ScaleTo::create(0.5, 0.0f),
                                                  pf::Hide::create(), pf::ScaleTo::create(0.5, 1.0f)));
                                          })));
}

void OatsEating::func_PlayAnimation()
{
    frame.func_PlayAnimation([this] { chewEnded(); });
}

void OatsEating::chewEnded()
{
    pf::Audio::get().stopAllEffects();
    // Tests the counter before it is raised: values 1 to 10 mean another bite follows. At 11 this
    // is skipped and the block below schedules ShowTool instead, so it is scheduled once per bite.
    if (biteCounter <= kLastCounter - 2)
        scheduleOnce(&OatsEating::ShowTool, kPointerAfterChew);
    ++biteCounter;
    // Reached after the eleventh bite, when the counter goes from 11 to 12. step must be 2 before
    // the scheduled ShowTool runs, or it would point at the spoon again.
    if (biteCounter == kLastCounter) {
        step = 2;
        scheduleOnce(&OatsEating::ShowTool, kPointerAfterChew);
        particle->showParticle(frame.chewSprite->getPosition(), false, 0.2f);
    }
}
