#include "kit/DishWashFrame.h"

#include <cstdint>
#include <cstdio>
#include <string>

#include "game/GameApp.h"
#include "kit/AssetNames.h"
#include "kit/HitAreas.h"
#include "kit/Particle.h"
#include "kit/TextToSpeechController.h"
#include "kit/Still.h"
#include "kit/setting_penal.h"
#include "platform/Actions.h"
#include "platform/Audio.h"
#include "platform/Layer.h"
#include "platform/Sprite.h"

namespace kit {

namespace {

using pf::Vec2;

constexpr Vec2 kBackground{683, 384};
constexpr Vec2 kBasin{683, 174};
constexpr Vec2 kHitParked{-500, 71};
constexpr float kHitScale = 0.3f;
constexpr Vec2 kTap{710, 432};
constexpr Vec2 kStream{730, 375};
constexpr Vec2 kSinkFront{758, 135};
constexpr Vec2 kMarkerStart{700, 480};
constexpr float kMarkerScale = 0.5f;
constexpr Vec2 kMother{217, 276};
constexpr Vec2 kBottleHome{850, 680};
constexpr Vec2 kPourPoint{870, 453};
constexpr Vec2 kBottleDropPoint{787, 471};
constexpr float kBottleScale = 0.8f;
constexpr float kBottleTurn = 40.0f;
constexpr Vec2 kStandPoint{1027, 625};
constexpr Vec2 kTapMarker{660, 486};
constexpr Vec2 kBinPoint{1034, 61};
constexpr Vec2 kWasteMarker{1035, 155};
constexpr float kBinBelow = 500.0f;
constexpr Vec2 kNapkinAboveFinger{0, 95};
constexpr int kCarriedZ = 10;
constexpr int kRestingZ = 5;

constexpr float kMove = 0.5f;
constexpr float kRubReset = 0.63f;
constexpr std::uint8_t kRubStep = 5;
constexpr std::uint8_t kRubFull = 249;
constexpr float kWaterFrame = 0.2f;
constexpr unsigned kWaterRounds = 20;  // 8 s
constexpr float kFoamRinse = 9.0f;

std::string numberedFormat(const char* format, int i)
{
    char name[96];
    std::snprintf(name, sizeof name, format, i);
    return name;
}

void speak(const char* line)
{
    if (line)
        TextToSpeechController::text_To_Speech(line, strVocalLang);
}

} // namespace

// --- building

void DishWashFrame::buildSink(pf::Layer* s, const DesignFactors& d, setting_penal* p, Particle* pa, const WashSink& sink)
{
    scene = s;
    design = d;
    panel = p;
    particle = pa;
    sink_ = sink;
    const auto add = [this](const std::string& picture, Vec2 at, int z, bool both) {
        return addSprite(scene, picture, at, z, design, both);
    };
    background = add("Dishclean_background.png", kBackground, 0, false);
    add("Dishclean_washbasin.png", kBasin, 0, false);
    hitPoint = add("dot.png", kHitParked, -1, false);
    hitPoint->setScale(kHitScale);
    tap = add("Dishclean_TapClose.png", kTap, 4, true);
    waterStream = add("DishClean_WaterTap_1.png", kStream, 6, true);
    waterStream->setVisible(false);
    add("Dishclean_washbasinFront.png", kSinkFront, 7, false);
    basket = add("Dishclean_Basket.png", sink.basketAt, 4, true);
    basket->setPosition(design.at(sink.basketMovedTo.x, sink.basketMovedTo.y));
    add("Dishclean_BasketFront.png", sink.basketAt, 6, true);
}

void DishWashFrame::addUtensil(const UtensilDesign& u)
{
    Utensil made;
    made.design = &u;
    const auto add = [this](const std::string& picture, Vec2 at, int z, bool both) {
        return addSprite(scene, picture, at, z, design, both);
    };
    made.sprite = add(u.picture, u.start, u.z, true);
    made.sprite->setPositionX(made.sprite->getPositionX() - u.startAway);
    for (const WashPicture& o : u.overlays) {
        pf::Sprite* overlay = add(o.picture, o.at, o.z, o.bothFactors);
        overlay->setVisible(false);
        made.overlays.push_back(overlay);
    }
    made.puddle = add("Dishclean_LiquidDrop.png", u.puddleAt, u.puddleZ, true);
    made.puddle->setScale(u.puddleScaleX, u.puddleScaleY);
    for (std::size_t i = 0; i < u.bitHomes.size(); ++i) {
        pf::Sprite* bit = add(numberedFormat(u.bitFormat, static_cast<int>(i + 1)), u.bitHomes[i], 6, false);
        bit->setVisible(false);
        made.bits.push_back(bit);
    }
    for (Vec2 at : u.foam) {
        made.foam.push_back(add(u.foamPicture, at, u.foamZ, false));
        made.foam.back()->setOpacity(0);
    }
    for (Vec2 at : u.drops) {
        made.drops.push_back(add(u.dropPicture, at, u.dropZ, false));
        made.drops.back()->setOpacity(0);
    }
    utensils.push_back(std::move(made));
}

void DishWashFrame::buildTools()
{
    targetMarker = pf::Sprite::create("dot.png");
    targetMarker->setScale(kMarkerScale);
    targetMarker->setPosition(design.at(kMarkerStart.x, kMarkerStart.y));
    scene->addChild(targetMarker, -1);
    declareHitArea(targetMarker, "drop here");
    mother = addBlinkingMother(scene, kMother, -1, design);

    sponge = pf::Sprite::create("Dishclean_Sponge.png");
    sponge->setScale(design.scaleX, design.scaleY);
    sponge->setPosition(design.at(sink_.spongeHome.x, sink_.spongeHome.y));
    scene->addChild(sponge, 10);
    bottle = pf::Sprite::create("Dishclean_Liquid.png");
    bottle->setScale(kBottleScale * design.scale);
    bottle->setRotation(kBottleTurn);
    bottle->setPosition(design.at(kBottleHome.x, kBottleHome.y));
    scene->addChild(bottle, 10);
    bottleDrop = pf::Sprite::create("Dishclean_LiquidDropinbottle.png");
    bottleDrop->setScale(kBottleScale);
    bottleDrop->setPosition(design.at(kBottleDropPoint.x, kBottleDropPoint.y));
    bottleDrop->setVisible(false);
    scene->addChild(bottleDrop, 10);

    if (sink_.hasBin) {
        const Vec2 below = design.at(kBinPoint.x, kBinPoint.y) - Vec2(0, kBinBelow);
        binBack = pf::Sprite::create("DishClean_bin_back.png");
        binFront = pf::Sprite::create("DishClean_bin_front.png");
        scene->addChild(binBack, 9);
        scene->addChild(binFront, 7);
        for (pf::Sprite* part : {binBack, binFront}) {
            part->setScale(design.scale);
            part->setPosition(below);
        }
    }

    const Vec2 stand = design.at(kStandPoint.x, kStandPoint.y);
    pf::Sprite* standBase = pf::Sprite::create("Dishclean_napkinStand.png");
    napkinStand = pf::Sprite::create("Dishclean_Standwithnapkin.png");
    napkin = pf::Sprite::create("Dishclean_napkinginStand.png");
    scene->addChild(standBase, 4);
    scene->addChild(napkinStand, 4);
    scene->addChild(napkin, 10);
    for (pf::Sprite* part : {standBase, napkinStand, napkin}) {
        part->setScale(design.scale);
        part->setPosition(stand);
    }
    napkin->setVisible(false);

    pointers.build(scene, design);
    StepListSetup rubSoundOnly;
    rubSoundOnly.scene = scene;
    sounds.setup(rubSoundOnly);
}

void DishWashFrame::setSteps(std::span<const WashStep> steps, int* step)
{
    steps_ = steps;
    step_ = step;
}

void DishWashFrame::start()
{
    after(background, kStartDelay, [this] {
        *step_ = 1;
        ShowTool();
    });
}

// --- the driver

const WashStep* DishWashFrame::current() const
{
    const int s = step_ ? *step_ : 0;
    return s >= 1 && static_cast<std::size_t>(s) <= steps_.size() ? &steps_[static_cast<std::size_t>(s - 1)] : nullptr;
}

DishWashFrame::Utensil& DishWashFrame::now() { return utensil(current()->utensil); }

void DishWashFrame::scheduleShowTool(float delay)
{
    scene->scheduleOnce([this](float) { ShowTool(); }, delay, "ShowTool");
}

void DishWashFrame::nextStep(float showToolAfter)
{
    ++*step_;
    scheduleShowTool(showToolAfter);
}

void DishWashFrame::ShowTool()
{
    const WashStep* s = current();
    if (!s)
        return;
    if (s->phase == WashPhase::End) {
        panel->fun_OpenCompletepopup();
        return;
    }
    Utensil& u = now();
    const UtensilDesign& d = *u.design;
    const auto point = [this](Vec2 p) { return design.at(p.x, p.y); };
    switch (s->phase) {
    case WashPhase::Sink:
        targetMarker->setPosition(point(d.sinkMarker));
        u.sprite->runAction(pf::Sequence::create(pf::MoveTo::create(kMove, point(d.home)), pf::CallFunc::create([this, &d] {
                                                     const Vec2 to = d.sinkHandToSinkPoint
                                                                         ? design.at(d.sinkPoint.x, d.sinkPoint.y)
                                                                         : targetMarker->getPosition();
                                                     ShowHand(to, design.at(d.home.x, d.home.y));
                                                     playvocal();
                                                 })));
        return;
    case WashPhase::Waste:
        for (pf::Sprite* part : {binBack, binFront})
            part->runAction(pf::Sequence::create(pf::DelayTime::create(0.2), pf::MoveTo::create(kMove, point(kBinPoint))));
        scene->scheduleOnce([this](float) { ShowArrow(); }, 0.5f, "ShowArrow");
        playvocal();
        return;
    case WashPhase::Liquid:
        bottle->setOpacity(255);
        bottleDrop->setPosition(point(kBottleDropPoint));
        targetMarker->setPosition(point(kPourPoint));
        ShowHand(point(kPourPoint), point(kBottleHome));
        playvocal();
        return;
    case WashPhase::Sponge:
        sponge->setOpacity(255);
        targetMarker->setPosition(point(kPourPoint));
        ShowHand(point(d.spongeHandTo), point(sink_.spongeHome));
        playvocal();
        return;
    case WashPhase::Water:
        // Tapped before its pointer came: the water runs, and the tap stays shut to taps.
        if (waterRuns())
            return;
        tap->setOpacity(255);
        ShowArrow();
        playvocal();
        return;
    case WashPhase::Napkin:
        napkin->setOpacity(255);
        ShowHand(point(d.sinkPoint), point(kStandPoint));
        playvocal();
        return;
    case WashPhase::Drainer:
        u.sprite->setOpacity(255);
        targetMarker->setPosition(point(d.drainerMarker));
        ShowHand(targetMarker->getPosition(), point(d.sinkPoint));
        playvocal();
        return;
    case WashPhase::End:
        return;
    }
}

void DishWashFrame::playvocal() const
{
    if (const WashStep* s = current())
        speak(s->line);
}

void DishWashFrame::ShowArrow()
{
    const WashStep* s = current();
    if (!s)
        return;
    if (s->phase == WashPhase::Water) {
        targetMarker->setPosition(design.at(kTapMarker.x, kTapMarker.y));
        pointers.bob(0, targetMarker->getPosition());
    } else if (s->phase == WashPhase::Waste) {
        targetMarker->setPosition(design.at(kWasteMarker.x, kWasteMarker.y));
        binOpen = true;
        // A leftover already in hand keeps the bin arrow up and its own arrow waits over its home.
        pointers.bob(kBinArrow, targetMarker->getPosition(), drag.isSet());
        Utensil& u = now();
        for (std::size_t i = 0; i < u.bits.size(); ++i) {
            const bool held = drag.isSet() && static_cast<int>(i + 1) == currentBit;
            const Vec2 over = held ? design.at(u.design->bitHomes[i].x, u.design->bitHomes[i].y) : u.bits[i]->getPosition();
            pointers.bob(static_cast<int>(i), over, !held);
        }
    }
}

// --- touches

pf::Sprite* DishWashFrame::toolOf(const WashStep& s)
{
    switch (s.phase) {
    case WashPhase::Sink:
    case WashPhase::Drainer: return now().sprite;
    case WashPhase::Liquid: return bottle;
    case WashPhase::Sponge: return sponge;
    case WashPhase::Napkin: return napkin;
    default: return nullptr;
    }
}

void DishWashFrame::onTouchesBegan(const pf::Touches& touches)
{
    if (exitGuard())
        return;
    const WashStep* s = current();
    if (!s)
        return;
    const Vec2 point = touchPoint(scene, touches);
    switch (s->phase) {
    case WashPhase::Sink:
    case WashPhase::Drainer: {
        pf::Sprite* u = now().sprite;
        if (!canPick(u, point))
            return;
        if (s->phase == WashPhase::Drainer || now().design->raiseOnSinkPick)
            u->setLocalZOrder(kCarriedZ);
        picked(touches);
        return;
    }
    case WashPhase::Liquid:
    case WashPhase::Sponge:
        if (canPick(toolOf(*s), point))
            picked(touches);
        return;
    case WashPhase::Water:
        if (canPick(tap, point))
            startWater();
        return;
    case WashPhase::Napkin:
        pickNapkin(touches, point);
        return;
    case WashPhase::Waste:
        pickBit(touches, point);
        return;
    case WashPhase::End:
        return;
    }
}

void DishWashFrame::onTouchesMoved(const pf::Touches& touches)
{
    const WashStep* s = current();
    if (!s || !drag.isMine(touches))
        return;
    const Vec2 point = touchPoint(scene, touches);
    if (s->phase == WashPhase::Waste) {
        pf::Sprite* bit = now().bits[static_cast<std::size_t>(currentBit - 1)];
        bit->setPosition(point);
        // Until the bin is up the marker still lies on the sink: a leftover counts only in the bin.
        if (binOpen && bit->getOpacity() == 255 && heldMeets(bit, targetMarker))
            binBit();
        return;
    }
    pf::Sprite* tool = toolOf(*s);
    if (!tool)
        return;
    tool->setPosition(point);
    hitPoint->setPosition(s->phase == WashPhase::Napkin ? point + kNapkinAboveFinger : point);
    switch (s->phase) {
    case WashPhase::Sink:
        if (dropped())
            intoSink();
        return;
    case WashPhase::Liquid:
        if (dropped())
            pour();
        return;
    case WashPhase::Sponge: rub(); return;
    case WashPhase::Napkin: wipe(); return;
    case WashPhase::Drainer:
        if (dropped())
            intoDrainer(*s);
        return;
    default: return;
    }
}

void DishWashFrame::onTouchesEnded(const pf::Touches& touches)
{
    const WashStep* s = current();
    if (!s || !drag.isMine(touches))
        return;
    drag.clear();
    Utensil& u = now();
    const UtensilDesign& d = *u.design;
    const auto point = [this](Vec2 p) { return design.at(p.x, p.y); };
    switch (s->phase) {
    case WashPhase::Sink:
        if (d.sinkReleaseStops) {
            u.sprite->stopAllActions();
            u.sprite->setLocalZOrder(kRestingZ);
        }
        u.sprite->runAction(pf::MoveTo::create(kMove, point(d.home)));
        return;
    case WashPhase::Waste: {
        // Before the bin is up its arrows have no place yet.
        pointers.arrows[kBinArrow]->setVisible(binOpen);
        const std::size_t i = static_cast<std::size_t>(currentBit - 1);
        u.bits[i]->runAction(pf::MoveTo::create(kMove, point(d.bitHomes[i])));
        pointers.arrows[i]->setVisible(binOpen);
        return;
    }
    case WashPhase::Liquid:
        if (d.bottleZOnRelease >= 0)
            bottle->setLocalZOrder(d.bottleZOnRelease);
        bottle->runAction(pf::MoveTo::create(kMove, point(kBottleHome)));
        return;
    case WashPhase::Sponge: sponge->runAction(pf::MoveTo::create(kMove, point(sink_.spongeHome))); return;
    case WashPhase::Napkin:
        napkin->runAction(pf::Sequence::create(
            pf::MoveTo::create(kMove, point(kStandPoint)), pf::Hide::create(),
            pf::CallFunc::create([this] { napkinStand->setTexture("Dishclean_Standwithnapkin.png"); })));
        return;
    case WashPhase::Drainer:
        u.sprite->stopAllActions();
        u.sprite->setLocalZOrder(kRestingZ);
        u.sprite->runAction(pf::MoveTo::create(kMove, point(d.sinkPoint)));
        u.sprite->setVisible(true);
        return;
    default: return;
    }
}

// --- the phases

void DishWashFrame::intoSink()
{
    drag.clear();
    panel->PlaySound("put.mp3");
    Utensil& u = now();
    const UtensilDesign& d = *u.design;
    u.sprite->runAction(pf::Sequence::create(
        pf::DelayTime::create(0.1), pf::FadeTo::create(kMove, 254), pf::MoveTo::create(kMove, design.at(d.sinkPoint.x, d.sinkPoint.y)),
        pf::CallFunc::create([this, &u] {
            u.sprite->setLocalZOrder(kRestingZ);
            u.sprite->setTexture(u.design->cleanPicture);
            for (pf::Sprite* overlay : u.overlays)
                overlay->runAction(pf::Sequence::create(pf::DelayTime::create(0.0), pf::Show::create()));
            for (pf::Sprite* bit : u.bits)
                bit->runAction(pf::Sequence::create(pf::DelayTime::create(0.0), pf::Show::create()));
            nextStep(0.3f);
        })));
}

void DishWashFrame::pickBit(const pf::Touches& touches, Vec2 point)
{
    if (drag.isSet())
        return;
    Utensil& u = now();
    // One touch picks one leftover; the ones drawn last lie on top.
    for (std::size_t i = u.bits.size(); i-- > 0;) {
        pf::Sprite* bit = u.bits[i];
        if (!isLiveHit(bit, point) || !isStill(bit, scene))
            continue;
        drag.set(touches);
        setting_penal::TapSound();
        pointers.hideArrow(static_cast<int>(i));
        bit->setLocalZOrder(kCarriedZ);
        pointers.arrows[kBinArrow]->setVisible(binOpen);
        currentBit = static_cast<int>(i + 1);
        return;
    }
}

void DishWashFrame::binBit()
{
    panel->PlaySound("in dust bin.mp3");
    drag.clear();
    const std::size_t i = static_cast<std::size_t>(currentBit - 1);
    pf::Sprite* bit = now().bits[i];
    bit->setLocalZOrder(8);
    pointers.hideArrow(static_cast<int>(i));
    const Vec2 into = targetMarker->getPosition() - Vec2(0, 60);
    bit->runAction(pf::Sequence::create(
        pf::DelayTime::create(0.1), pf::FadeTo::create(kMove, 254),
        pf::Spawn::create(pf::RotateTo::create(kMove, 720.0f), pf::MoveTo::create(kMove, into)),
        pf::CallFunc::create([this, i] {
            Utensil& u = now();
            if (++binCount < static_cast<int>(u.bits.size()))
                return;
            pointers.arrows[i]->stopAllActions();
            pointers.hideArrow(kBinArrow);
            for (pf::Sprite* part : {binBack, binFront})
                part->runAction(pf::MoveBy::create(kMove, {0, -kBinBelow}));
            for (pf::Sprite* b : u.bits)
                b->runAction(pf::MoveBy::create(kMove, {0, -kBinBelow}));
            nextStep(0.3f);
        })));
}

void DishWashFrame::pour()
{
    drag.clear();
    const Vec2 pourAt = design.at(kPourPoint.x, kPourPoint.y), home = design.at(kBottleHome.x, kBottleHome.y);
    bottle->runAction(pf::Sequence::create(
        pf::FadeTo::create(kMove, 254), pf::ScaleTo::create(kMove, design.scale),
        pf::Spawn::create(pf::RotateTo::create(kMove, 0.0f), pf::MoveTo::create(kMove, pourAt)),
        pf::CallFunc::create([this] {
            panel->PlaySound("drop3.mp3");
            Utensil& u = now();
            if (u.design->dropZAtPour >= 0)
                bottleDrop->setLocalZOrder(u.design->dropZAtPour);
            if (u.design->puddleZAtPour >= 0)
                u.puddle->setLocalZOrder(u.design->puddleZAtPour);
            bottleDrop->setVisible(true);
            bottleDrop->runAction(pf::Sequence::create(pf::MoveTo::create(kMove, u.puddle->getPosition()), pf::Hide::create()));
            u.puddle->runAction(pf::Sequence::create(pf::DelayTime::create(0.6), pf::ScaleTo::create(kMove, 1.0f)));
            ++*step_;
        }),
        pf::DelayTime::create(1.7), pf::ScaleTo::create(kMove, kBottleScale * design.scale),
        pf::Spawn::create(pf::RotateTo::create(kMove, kBottleTurn), pf::MoveTo::create(kMove, home))));
    scheduleShowTool(2.5f);
}

void DishWashFrame::rub()
{
    Utensil& u = now();
    for (pf::Sprite* spot : u.foam) {
        if (spot->getOpacity() == 255 || !heldMeets(hitPoint, spot))
            continue;
        sounds.rubSound("sponge.mp3", kRubReset);
        if (spot->getOpacity() <= kRubFull) {
            spot->setOpacity(static_cast<std::uint8_t>(spot->getOpacity() + kRubStep));
        } else {
            spot->setOpacity(255);
            ++u.foamCount;
        }
    }
    if (u.foamCount < static_cast<int>(u.foam.size()))
        return;
    drag.clear();
    sponge->runAction(pf::Sequence::create(pf::FadeTo::create(kMove, 254),
                                           pf::MoveTo::create(kMove, design.at(sink_.spongeHome.x, sink_.spongeHome.y)),
                                           pf::CallFunc::create([this, &u] {
                                               nextStep(0.5f);
                                               particle->showParticle(u.sprite->getPosition(), false, 0.2f);
                                           })));
}

bool DishWashFrame::waterRuns() const { return waterStream->getNumberOfRunningActions() > 0; }

void DishWashFrame::startWater()
{
    pointers.resetArrows();
    setting_penal::TapSound();
    pf::Audio::get().playEffect("water-tap.mp3", true);
    tap->setOpacity(254);
    tap->setTexture("Dishclean_TapOpen.png");
    Utensil& u = now();
    waterStream->setVisible(true);
    pf::Animation water;
    water.frames = {"DishClean_WaterTap_1.png", "DishClean_WaterTap_2.png"};
    water.delayPerFrame = kWaterFrame;
    water.loops = kWaterRounds;
    waterStream->runAction(pf::Sequence::create(pf::Animate::create(water), pf::CallFunc::create([this, &u] {
                                                    waterStream->setVisible(false);
                                                    pf::Audio::get().stopAllEffects();
                                                    tap->setTexture("Dishclean_TapClose.png");
                                                    for (pf::Sprite* overlay : u.overlays)
                                                        overlay->setOpacity(0);
                                                    for (pf::Sprite* drop : u.drops)
                                                        drop->setOpacity(255);
                                                    nextStep(0.3f);
                                                })));
    for (pf::Sprite* spot : u.foam)
        spot->runAction(pf::FadeTo::create(kFoamRinse, 0));
    u.puddle->setOpacity(0);
}

void DishWashFrame::pickNapkin(const pf::Touches& touches, Vec2 point)
{
    // The napkin on its way back to the stand is not there to be taken.
    if (drag.isSet() || !isLiveHit(napkinStand, point) || !isStill(napkin, scene))
        return;
    napkinStand->setTexture("Dishclean_napkinStand.png");
    setting_penal::TapSound();
    napkin->setVisible(true);
    drag.set(touches);
    pointers.hideHand();
    napkin->setPosition(point);
}

void DishWashFrame::wipe()
{
    Utensil& u = now();
    for (pf::Sprite* drop : u.drops) {
        if (drop->getOpacity() != 255 || !heldMeets(hitPoint, drop))
            continue;
        if (sink_.dropsFade) {
            drop->setOpacity(254);
            drop->runAction(pf::FadeTo::create(kMove, 0));
        } else {
            drop->setOpacity(0);
        }
        ++u.dropCount;
        sounds.rubSound("napkin.mp3", kRubReset);
    }
    if (u.dropCount < static_cast<int>(u.drops.size()))
        return;
    drag.clear();
    napkin->runAction(pf::Sequence::create(pf::FadeTo::create(kMove, 254),
                                           pf::MoveTo::create(kMove, design.at(kStandPoint.x, kStandPoint.y)),
                                           pf::Hide::create(), pf::CallFunc::create([this] {
                                               nextStep(0.4f);
                                               napkinStand->setTexture("Dishclean_Standwithnapkin.png");
                                           })));
}

void DishWashFrame::intoDrainer(const WashStep& s)
{
    Utensil& u = now();
    const UtensilDesign& d = *u.design;
    u.sprite->setLocalZOrder(kRestingZ);
    drag.clear();
    pf::Action* settle = pf::Spawn::create(pf::MoveTo::create(kMove, design.at(d.drainerPoint.x, d.drainerPoint.y)),
                                           pf::ScaleTo::create(kMove, d.drainerScale));
    const DrainerEnd end = s.drainerEnd;
    const float delay = s.drainerDelay;
    if (end == DrainerEnd::EndAfterMove) {
        u.sprite->runAction(pf::Sequence::create(pf::FadeTo::create(kMove, 250), settle, pf::DelayTime::create(0.3),
                                                 pf::CallFunc::create([this] { panel->fun_OpenCompletepopup(); })));
        return;
    }
    u.sprite->runAction(pf::Sequence::create(pf::FadeTo::create(kMove, 250),
                                             pf::Spawn::create(settle, pf::CallFunc::create([this, end, delay] {
                                                                   if (end == DrainerEnd::EndNow) {
                                                                       *step_ = kEnded;
                                                                       panel->fun_OpenCompletepopup();
                                                                   } else {
                                                                       nextStep(delay);
                                                                   }
                                                               }))));
}

} // namespace kit
