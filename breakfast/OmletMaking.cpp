/*
 * Cooks an omelette in ten touch steps driven by kStepTable: step selects a row, and the row names
 * the sprite to use, its drop or tap handler and, where needed, its own move and release. ShowTool
 * brings in what a step needs and gives the cues; the touch handlers then run the row's act, which
 * moves step on and schedules ShowTool again. Opacity serves as a lock beside step: 254 marks a
 * sprite as used or not yet due, 255 as ready. The last act shows the next button and opens the
 * ready pop-up.
 */
#include "breakfast/OmletMaking.h"

#include <vector>

#include "game/GameApp.h"
#include "game/Navigation.h"
#include "kit/ActivityKit.h"
#include "kit/Particle.h"
#include "kit/TextToSpeechController.h"
#include "kit/setting_penal.h"
#include "platform/Actions.h"
#include "platform/Audio.h"
#include "platform/Sprite.h"

namespace {

using pf::Vec2;

constexpr Vec2 kPanHome{189, 387};
constexpr Vec2 kStovePoint{685, 540};
constexpr Vec2 kPanTilt{1014, 536};
constexpr Vec2 kOilBottleHome{259, 383};
constexpr Vec2 kOilPour{530, 500};
constexpr Vec2 kEggHome{652, 631};
constexpr Vec2 kShellPoint{655, 586};  // + 25 on y after scaling
constexpr Vec2 kOmelettePan{665, 464};
constexpr Vec2 kOmeletteTilt{977, 467};
constexpr Vec2 kOmeletteDish{1192, 270};  // + 15 on y after scaling
constexpr Vec2 kPepperHome{276, 286};
constexpr Vec2 kShaker{809, 462};
constexpr Vec2 kSaltHome{276 - 50, 286};  // 50 units left of the pepper
constexpr Vec2 kSpoonHome{1156, 263};
constexpr Vec2 kStir[3] = {{716, 485}, {783, 444}, {846, 478}};
constexpr Vec2 kSpoonRest{174, 263};
constexpr Vec2 kDishHome{1184, 275};
constexpr Vec2 kBowlHome{264, 310};
constexpr Vec2 kBowlPour{971, 350};
constexpr Vec2 kCorianderHome{264, 309};
constexpr Vec2 kCorianderEnd{1184, 282};
constexpr Vec2 kSeasonMarker{910, 451};
constexpr Vec2 kStirMarker{808, 532};
constexpr Vec2 kPanMarker{1048, 406};
constexpr Vec2 kPanHandFrom{827, 651};
constexpr Vec2 kDishServed{710, 275};
constexpr Vec2 kOmeletteServed{710, 270};  // + 15 on y after scaling
constexpr Vec2 kPowderInBottle{24, 195};
constexpr float kPowderTurn = 70.0f;
// Distance between a tool's home and its parking place. Tools wait at home minus kAway and slide
// in when due; the shakers, the pan and the coriander bowl leave by plus kAway, on the opposite
// side.
constexpr Vec2 kAway{kit::kParkedAway, 0};
constexpr Vec2 kSpoonAway{500, 0};

constexpr float kReturnTime = 0.2f;  // most tools go home faster here than in the frame
constexpr float kSlideWait = 0.1f;
constexpr float kEggCues = 1.0f;

// One row per step. Sprites and handlers are pointers to members, so a single constant table works
// for any scene instance and can exist before init has created the sprites.
struct Step {
    pf::Sprite* OmletMaking::*tool;  // picked, or tapped
    bool tap;
    int pickZ;  // 0: unchanged
    // Applies to rows without a move of their own; movePan and moveCoriander place the hit point
    // themselves.
    Vec2 hitOffset;
    void (OmletMaking::*move)(Vec2);  // nullptr: the tool and the hit point at the finger
    void (OmletMaking::*act)();       // the drop or the tap
    void (OmletMaking::*release)();   // nullptr: the tool home in 0.2 s
    // Read when release is nullptr. Rows with their own release leave it empty, as do the tap
    // rows, which never start a drag.
    Vec2 home;
    const char* line;
};

// Row order is step order: step n uses entry n - 1, so step 7 reads entry 6, the spoon. The
// handlers and ShowTool also test step numbers directly, so moving a row means changing those as
// well.
const Step kStepTable[OmletMaking::kSteps] = {
    {&OmletMaking::pan, false, 5, {}, nullptr, &OmletMaking::panOnStove, nullptr, kPanHome, "Take and put Pan on Stove"},
    {&OmletMaking::oilBottle, false, 5, {}, nullptr, &OmletMaking::pourOil, nullptr, kOilBottleHome, "Drop oil into pan"},
    {&OmletMaking::stoveButton, true, 0, {}, nullptr, &OmletMaking::turnOnGas, nullptr, {}, "Turn on Gas"},
    {&OmletMaking::egg, true, 0, {}, nullptr, &OmletMaking::crackEgg, nullptr, {}, "Crack the Egg"},
    {&OmletMaking::pepperBottle, false, 0, {}, nullptr, &OmletMaking::addPepper, nullptr, kPepperHome,
     "Add Blackpeeper powder"},
    {&OmletMaking::saltBottle, false, 0, {}, nullptr, &OmletMaking::addSalt, nullptr, kSaltHome, "Add Salt"},
    {&OmletMaking::spoon, false, 0, {-100, 20}, nullptr, &OmletMaking::stir, nullptr, kSpoonHome, "stir the mixture"},
    {&OmletMaking::stoveButton, true, 0, {}, nullptr, &OmletMaking::turnOffGas, nullptr, {}, "turn off the Stove"},
    {&OmletMaking::pan, false, 10, {}, &OmletMaking::movePan, &OmletMaking::toDish, &OmletMaking::panBack, {},
     "Ttansfer omlet into Dish"},
    {&OmletMaking::corianderBowl, false, 0, {}, &OmletMaking::moveCoriander, &OmletMaking::decorate,
     &OmletMaking::corianderBack, {}, "Decorate it with coriander "},
};

// Returns nullptr outside 1 to kSteps, and the callers take that as nothing to do.
const Step* stepAt(int step) { return step >= 1 && step <= OmletMaking::kSteps ? &kStepTable[step - 1] : nullptr; }

using namespace kit::chain;

} // namespace

pf::Scene* OmletMaking::createScene() { return kit::createScene<OmletMaking>(); }

OmletMaking* OmletMaking::create() { return kit::create<OmletMaking>(); }

bool OmletMaking::init()
{
    if (!pf::Layer::init())
        return false;
    WhichSubLevel = kChainNumber;
    const kit::DesignFactors design = kit::beginActivity(this, {.screenName = "Omletmaking"}, kit::kPointersAt90);
    setTag(100);

    frame.buildBack(this, design, {.nextOpacity = 255});
    const auto add = [this](const char* picture, Vec2 at, int z, bool both = true) {
        return frame.add(picture, at, z, both);
    };
    const kit::GasStove gas = frame.addGasStove({695, 211});
    stove = gas.stove;
    stoveButton = gas.knob;
    // Locked until ShowTool opens it for steps 3 and 8. pourOil sets step to 3 at once but
    // presents the knob 2.7 s later, and without the lock a tap in between would light the gas
    // early.
    stoveButton->setOpacity(254);
    flame = gas.flame;
    pan = add("Omlet_pan.png", kPanHome - kAway, 3);
    oilInPan = add("Omlet_OilInPan.png", {677, 458}, 4);
    // Zero size instead of hidden, because pourOil grows it to 1. The omelette below starts the
    // same way and grows in crackEgg.
    oilInPan->setScale(0.0f);
    oilShimmer = add("Omlet_OilInPan_Anim_1.png", {677, 458}, 5);
    oilShimmer->setVisible(false);
    oilBottle = add("Omlet_oilbottle.png", kOilBottleHome - kAway, 10);
    oilStream = add("Omlet_oilfrombottle.png", {674, 461}, 11);
    oilStream->setVisible(false);
    egg = add("Omlet_Egg.png", kEggHome - kAway, 10);
    eggShell = add("Omlet_EggBreak.png", kShellPoint, 6);
    eggShell->setPosition(eggShell->getPosition() + Vec2(0, 25));
    eggShell->setVisible(false);
    omelette = add("Omlet_EgginPan.png", kOmelettePan, 7);
    omelette->setScale(0.0f);
    pepperBottle = add("Omlet_BlackpeeperBottle.png", kPepperHome - kAway, 10);
    pepperPowder = pf::Sprite::create("Omlet_Blackpeeper.png");
    saltBottle = add("Omlet_SaltBottle.png", kSaltHome - kAway, 10);
    salt = pf::Sprite::create("Omlet_Salt.png");
    for (auto [bottle, powder, z] : {std::tuple{pepperBottle, pepperPowder, 10}, std::tuple{saltBottle, salt, 0}}) {
        powder->setPosition(frame.at(kPowderInBottle));
        powder->setScale(scaleX, scaleY);
        // The powder is a child of its bottle, so this 70 cancels the -70 tilt that shake gives
        // the bottle: the powder appears at a net rotation of 0.
        powder->setRotation(kPowderTurn);
        powder->setVisible(false);
        bottle->addChild(powder, z);
    }
    spoon = add("Omlet_WoddenSpoon.png", kSpoonHome + kSpoonAway, 10);
    dish = add("Omlet_Dish.png", kDishHome, 8);
    corianderBowl = add("Omlet_CorianderBowl.png", kBowlHome - kAway, 10, false);
    coriander = add("Omlet_Coriander.png", kCorianderHome - kAway, 11, false);
    bowlFront = add("Omlet_CorianderBowl_Front.png", kBowlHome - kAway, 12, false);
    frame.buildFront();

    // The pan slides in from here because ShowTool has no case for step 1.
    pan->runAction(pf::MoveTo::create(kit::kToolMoveTime, frame.at(kPanHome)));
    frame.start([this] { startCallback(); });
    kit::listenForTouches(this);
    return true;
}

// --- presenting

void OmletMaking::startCallback()
{
    frame.placeMarker(frame.at(kStovePoint));
    ShowHand(frame.at(kStovePoint), frame.at(kPanHome));
    // Must come before playvocal, which looks up its line by step.
    step = 1;
    playvocal();
}

// Presents the tool of the current step, so step has to be set before the scheduled call fires.
// Where a tool slides in, the hand and voice wait for the end of the slide, so that the hand
// starts from a tool already in place.
void OmletMaking::ShowTool(float)
{
    const auto at = [this](Vec2 p) { return frame.at(p); };
    switch (step) {
    case 2:
        // The callback takes its own copy of at, because the chain runs on after this call has
        // returned.
        oilBottle->runAction(seq({wait(kSlideWait), moveTo(kit::kToolMoveTime, at(kOilBottleHome)), then([this, at] {
                                      frame.placeMarker(at(kOilPour));
                                      ShowHand(at(kOilPour), at(kOilBottleHome));
                                      playvocal();
                                  })}));
        return;
    case 3:
    case 8:
        stoveButton->setOpacity(255);
        ShowArrow();
        playvocal();
        return;
    case 4:
        egg->runAction(seq({wait(kSlideWait), moveTo(kit::kToolMoveTime, at(kEggHome)), pf::FadeTo::create(0.5, 255)}));
        scheduleOnce(&OmletMaking::ShowArrow, kEggCues);
        scheduleOnce(&OmletMaking::playvocal, kEggCues);
        return;
    case 5:
        frame.placeMarker(at(kSeasonMarker));
        // The salt comes in together with the pepper, which is why step 6 has no slide. It can't
        // be used early, since row 5 answers to the pepper bottle alone.
        saltBottle->runAction(moveTo(kit::kToolMoveTime, at(kSaltHome)));
        pepperBottle->runAction(seq({moveTo(kit::kToolMoveTime, at(kPepperHome)), then([this, at] {
                                         ShowHand(frame.targetMarker->getPosition(), at(kPepperHome));
                                         playvocal();
                                     })}));
        return;
    case 6:
        frame.placeMarker(at(kSeasonMarker));
        ShowHand(frame.targetMarker->getPosition(), saltBottle->getPosition());
        playvocal();
        return;
    case 7:
        frame.placeMarker(at(kStirMarker));
        spoon->runAction(seq({moveTo(kit::kToolMoveTime, at(kSpoonHome)), then([this, at] {
                                  ShowHand(frame.targetMarker->getPosition(), at(kSpoonHome));
                                  playvocal();
                              })}));
        return;
    case 9:
        // panOnStove left the pan at 254; it becomes a tool for the second time here.
        pan->setOpacity(255);
        frame.placeMarker(at(kPanMarker));
        // The dish has stood at kDishHome since init, so this move covers no distance and just
        // delays the cue.
        dish->runAction(seq({moveTo(kit::kToolMoveTime, at(kDishHome)), wait(0.1), then([this, at] {
                                 ShowHand(at(kDishHome), at(kPanHandFrom));
                                 playvocal();
                             })}));
        return;
    case 10:
        frame.placeMarker(at(kBowlPour));
        // Bowl, coriander and bowl front are separate sprites at z 10, 11 and 12, so the coriander
        // lies between the two bowl pictures. Their slides take the same time, and the cue hangs
        // on one of them so that it comes once.
        bowlFront->runAction(moveTo(kit::kToolMoveTime, at(kBowlHome)));
        coriander->runAction(moveTo(kit::kToolMoveTime, at(kCorianderHome)));
        corianderBowl->runAction(seq({moveTo(kit::kToolMoveTime, at(kBowlHome)), then([this, at] {
                                          playvocal();
                                          ShowHand(frame.targetMarker->getPosition(), at(kBowlHome));
                                      })}));
        return;
    default:
        return;
    }
}

// Looks at step when it fires. For the egg that is 1.0 s after ShowTool, and if the step has moved
// on to 5 by then, no arrow appears.
void OmletMaking::ShowArrow(float)
{
    if (step == 3 || step == 8)
        frame.ShowArrow(stoveButton->getPosition());
    else if (step == 4)
        frame.ShowArrow(egg->getPosition());
}

void OmletMaking::playvocal(float)
{
    if (const Step* s = stepAt(step))
        TextToSpeechController::text_To_Speech(s->line, strVocalLang);
}

// --- touches

void OmletMaking::onTouchesBegan(const pf::Touches& touches, pf::Event*)
{
    if (kit::exitGuard())
        return;
    const Vec2 point = kit::touchPoint(this, touches);
    frame.buttons.tapSkip(point, [this] { kit::skipThroughOverlay(this, 2); });
    frame.buttons.tapNext(point, [] { kit::openChainScene("JuiceSelecion"); });

    const Step* s = stepAt(step);
    if (!s || !frame.canPick(this->*(s->tool), point))
        return;
    // A tap acts on touch down and starts no drag, so the move and end handlers have nothing to
    // follow.
    if (s->tap) {
        frame.pointers.resetArrows();
        (this->*(s->act))();
        return;
    }
    pf::Sprite* tool = this->*(s->tool);
    if (s->pickZ)
        tool->setLocalZOrder(s->pickZ);
    // The omelette travels with the pan, which its row has just raised to 10. It has to rise from
    // 7 as well, or it would be drawn below the pan and the dish at 8.
    if (step == 9)
        omelette->setLocalZOrder(10);
    frame.picked(touches);
}

void OmletMaking::onTouchesMoved(const pf::Touches& touches, pf::Event*)
{
    if (!frame.drag.isMine(touches))
        return;
    const Step* s = stepAt(step);
    if (!s)
        return;
    const Vec2 point = kit::touchPoint(this, touches);
    bool dropped = false;
    // A row's own move has already placed the sprites and the hit point, so carry gets no tool and
    // tests the point where it stands.
    if (s->move) {
        (this->*(s->move))(point);
        dropped = frame.carry(nullptr, frame.hitPoint->getPosition());
    } else {
        dropped = frame.carry(this->*(s->tool), point, frame.at(s->hitOffset));
    }
    if (dropped)
        (this->*(s->act))();
}

void OmletMaking::onTouchesEnded(const pf::Touches& touches, pf::Event*)
{
    const Step* s = stepAt(step);
    // release is called before the row is checked, so the drag is let go even when step has no
    // row.
    if (!frame.drag.release(touches) || !s)
        return;
    if (s->release)
        (this->*(s->release))();
    else
        kit::MakingFrame::sendHome(this->*(s->tool), frame.at(s->home), kReturnTime);
}

void OmletMaking::movePan(Vec2 point)
{
    // The hit point sits on the omelette, not under the finger. With scaleX 1 and the finger at
    // (1000, 600), the pan goes to (880, 420) and the omelette and hit point to (860, 350). The y
    // offsets are not scaled.
    pan->setPosition(point - Vec2(120 * scaleX, 180));
    const Vec2 hit = point - Vec2(140 * scaleX, 250);
    omelette->setPosition(hit);
    frame.follow(hit);
}

void OmletMaking::moveCoriander(Vec2 point)
{
    for (pf::Sprite* part : {corianderBowl, bowlFront, coriander})
        part->setPosition(point);
    frame.follow(point);
}

void OmletMaking::panBack()
{
    // Home is now the stove, where the pan has stood since step 1. Pan and omelette get the same
    // timing so that they return as one.
    kit::MakingFrame::sendHome(pan, frame.at(kStovePoint), kit::kToolMoveTime, 0.1f);
    kit::MakingFrame::sendHome(omelette, frame.at(kOmelettePan), kit::kToolMoveTime, 0.1f);
}

void OmletMaking::corianderBack()
{
    kit::MakingFrame::sendHome(corianderBowl, frame.at(kBowlHome), kit::kToolMoveTime, 0.1f);
    kit::MakingFrame::sendHome(bowlFront, frame.at(kBowlHome), kit::kToolMoveTime, 0.1f);
    kit::MakingFrame::sendHome(coriander, frame.at(kCorianderHome), kit::kToolMoveTime, 0.1f);
}

// --- the steps

void OmletMaking::panOnStove()
{
    panel->PlaySound("put.mp3");
    pan->runAction(seq({pf::FadeTo::create(0.5, 254), pf::Place::create(frame.at(kStovePoint)), then([this] {
                            // Back from the carrying z of 5 to 3, so that the oil at 4, its
                            // shimmer at 5 and the omelette at 7 are drawn above the pan.
                            pan->setLocalZOrder(3);
                            step = 2;
                            scheduleOnce(&OmletMaking::ShowTool, 0.2f);
                        })}));
}

void OmletMaking::pourOil()
{
    const Vec2 pour = frame.at(kOilPour);
    panel->PlaySound("put.mp3");
    oilBottle->setTexture("Omlet_oilbottle_Rotate.png");
    // The bottle reaches the pouring point at 1.0 s. The stream shows from 1.0 to 2.0 s while the
    // oil in the pan grows over the same second; the bottle turns upright at 3.0 s and leaves at
    // 3.2 s.
    oilBottle->runAction(seq({pf::FadeTo::create(0.5, 254), moveTo(0.5, pour), then([this] { panel->PlaySound("oil_drop.mp3"); }),
                              wait(2.0), then([this] { oilBottle->setTexture("Omlet_oilbottle.png"); }), wait(0.2),
                              moveTo(0.5, pour - kAway)}));
    oilStream->runAction(seq({wait(1.0), pf::Show::create(), wait(1.0), pf::Hide::create()}));
    oilInPan->runAction(seq({wait(1.0), pf::ScaleTo::create(1.0, 1.0f)}));
    particle->showParticle(frame.at(kStovePoint), false, 2.1f);
    step = 3;
    scheduleOnce(&OmletMaking::ShowTool, 2.7f);
}

void OmletMaking::turnOnGas()
{
    setting_penal::TapSound();
    kit::MakingFrame::lightGasStove(stoveButton, flame, panel);
    oilShimmer->setVisible(true);
    oilShimmer->runAction(pf::RepeatForever::create(
        pf::Animate::create(kit::frames({"Omlet_OilInPan_Anim_1.png", "Omlet_OilInPan_Anim_2.png"}, 1.0f))));
    // The knob is locked again by the fade, and step 4 begins at 1.1 s.
    stoveButton->runAction(seq({pf::FadeTo::create(0.5, 254), wait(0.6), then([this] {
                                    step = 4;
                                    scheduleOnce(&OmletMaking::ShowTool, 0.2f);
                                })}));
}

void OmletMaking::crackEgg()
{
    // Used at the first tap: hidden alone it would still answer a second one.
    egg->setOpacity(254);
    egg->setVisible(false);
    panel->PlaySound("crack egg.mp3");
    const Vec2 shell = eggShell->getPosition();
    eggShell->setVisible(true);
    eggShell->runAction(seq({wait(0.2), moveTo(0.5, shell - Vec2(0, 30)), pf::Hide::create(), pf::FadeOut::create(0.4)}));
    // Starts growing at 0.5 s, while the shell is still moving, and is full size at 1.0 s. Step 5
    // begins at that point, so seasoning can't start on a half-grown omelette.
    omelette->runAction(seq({wait(0.5), pf::ScaleTo::create(0.5, 1.0f), then([this] {
                                 step = 5;
                                 scheduleOnce(&OmletMaking::ShowTool, 0.1f);
                             })}));
}

// Shared by pepper and salt. The bottle tilts by 1.0 s, makes four moves of 0.5 s until 3.0 s,
// turns upright and leaves. The powder shows from 1.0 to 3.0 s, exactly as long as the shaking.
void OmletMaking::shake(pf::Sprite* bottle, pf::Sprite* powder, const char* seasoned, float burstAfter)
{
    const Vec2 shaker = frame.at(kShaker), low = shaker - Vec2(0, 20);
    kit::after(frame.background, 1.0f, [] {
        // Two at the same moment, as the shake is heard.
        pf::Audio::get().playEffect("masala & salt-pouring.mp3");
        pf::Audio::get().playEffect("masala & salt-pouring.mp3");
    });
    bottle->runAction(seq({pf::FadeTo::create(0.5, 254), pf::RotateTo::create(0.5, -70.0f), moveTo(0.5, low),
                           moveTo(0.5, shaker), moveTo(0.5, low), moveTo(0.5, shaker), pf::RotateTo::create(0.5, 0.0f),
                           moveTo(0.5, shaker + kAway)}));
    powder->runAction(seq({wait(1.0), pf::Show::create(), wait(2.0), pf::Hide::create()}));
    const std::string picture = seasoned;
    kit::after(omelette, 1.1f, [this, picture] {
        omelette->setTexture(picture);
        // Counted up instead of set, since the same code takes step 5 to 6 for the pepper and 6 to
        // 7 for the salt.
        ++step;
    });
    particle->showParticle(frame.at(kStovePoint), false, burstAfter);
    scheduleOnce(&OmletMaking::ShowTool, 2.9f);
}

void OmletMaking::addPepper() { shake(pepperBottle, pepperPowder, "Omlet_EgginPan_BLackpeeper.png", 2.5f); }

void OmletMaking::addSalt() { shake(saltBottle, salt, "Omlet_EgginPan_Salt.png", 2.4f); }

void OmletMaking::stir()
{
    panel->PlaySound("masala & salt-pouring.mp3", true);
    std::vector<pf::Action*> path = {pf::FadeTo::create(0.5, 254)};
    // Six legs of 0.5 s after the 0.5 s fade: the stirring ends at 3.5 s, and the spoon reaches
    // its rest at 4.2 s.
    for (int i : {0, 1, 2, 0, 2, 1})
        path.push_back(moveTo(0.5, frame.at(kStir[i])));
    path.push_back(wait(0.2));
    path.push_back(moveTo(0.5, frame.at(kSpoonRest)));
    spoon->runAction(seq(path));
    // The finished omelette appears at 2.8 s, under the moving spoon. The shimmer repeats forever,
    // so it has to be stopped here as well as hidden. Step 8 starts now, but the knob stays locked
    // until ShowTool at 3.5 s, when the last leg ends.
    kit::after(frame.background, 2.8f, [this] {
        step = 8;
        pf::Audio::get().stopAllEffects();
        oilShimmer->stopAllActions();
        oilShimmer->setVisible(false);
        oilInPan->setVisible(false);
        omelette->setTexture("Omlet_FinalEggsinpan.png");
    });
    scheduleOnce(&OmletMaking::ShowTool, 3.5f);
}

void OmletMaking::turnOffGas()
{
    // Comes before TapSound, which it would otherwise cut off.
    pf::Audio::get().stopAllEffects();
    setting_penal::TapSound();
    stoveButton->setTexture("Oats_GasStove_Btn_Off.png");
    flame->stopAllActions();
    flame->setVisible(false);
    stoveButton->runAction(seq({pf::FadeTo::create(0.5, 254), wait(0.6), then([this] {
                                    step = 9;
                                    scheduleOnce(&OmletMaking::ShowTool, 0.2f);
                                })}));
}

void OmletMaking::toDish()
{
    const Vec2 tilt = frame.at(kPanTilt);
    pan->runAction(seq({pf::FadeTo::create(0.5, 254), moveTo(0.5, tilt), pf::RotateTo::create(0.5, 30.0f), wait(0.7),
                        pf::RotateTo::create(0.5, 0.0f), moveTo(0.5, tilt + kAway)}));
    // Keeps pace with the pan until both are tilted at 1.5 s, then slides off at 1.6 s, while the
    // pan holds its tilt until 2.2 s. It lands at 2.1 s, and step 10 begins there.
    omelette->runAction(seq({pf::FadeTo::create(0.5, 254), moveTo(0.5, frame.at(kOmeletteTilt)),
                             pf::RotateTo::create(0.5, 30.0f), wait(0.1),
                             moveTo(0.5, frame.at(kOmeletteDish) + Vec2(0, 15)), then([this] {
                                 step = 10;
                                 particle->showParticle(frame.at(kDishHome), false, 0.2f);
                                 scheduleOnce(&OmletMaking::ShowTool, 0.2f);
                             })}));
}

void OmletMaking::decorate()
{
    const Vec2 pour = frame.at(kBowlPour);
    // Both bowl pictures run the same chain, so they tilt and leave together. The coriander parts
    // from them at 1.1 s and falls to the dish.
    for (pf::Sprite* part : {corianderBowl, bowlFront})
        part->runAction(seq({moveTo(0.5, pour), pf::RotateTo::create(0.5, 30.0f), wait(0.7), moveTo(0.5, pour + kAway)}));
    coriander->runAction(seq({moveTo(0.5, pour), pf::RotateTo::create(0.5, 30.0f), wait(0.1),
                              moveTo(0.5, frame.at(kCorianderEnd)), then([this] {
                                  // At 1.6 s the omelette takes the picture with coriander, and
                                  // the loose coriander is hidden right after. The other order
                                  // would leave a moment with none on the dish.
                                  omelette->setTexture("Omlet_Eggwithkothmir.png");
                                  frame.showNext();
                                  particle->showParticle(frame.at(kDishHome), false, 1.0f);
                              }),
                              pf::Hide::create()}));
    // The bowl is gone by 2.2 s. From 2.5 s the stove, knob and spoon fade while dish and omelette
    // move to their serving place, which ends at 3.0 s, the delay given to the pop-up.
    kit::after(frame.background, 2.5f, [this] {
        for (pf::Sprite* part : {spoon, stoveButton, stove})
            part->runAction(pf::FadeOut::create(0.5));
        dish->runAction(moveTo(0.5, frame.at(kDishServed)));
        omelette->runAction(moveTo(0.5, frame.at(kOmeletteServed) + Vec2(0, 15)));
    });
    frame.openReadyPopup(3.0f);
}
