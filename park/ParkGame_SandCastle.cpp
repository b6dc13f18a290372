/*
 * A single number, state, drives the game: 1 to 3 mean the heap and bucket level being worked on,
 * 4 to 7 mean block state - 3, and 8 means finished. onTouchesBegan picks up the dustpan,
 * onTouchesMoved drags it and starts scoop, intoBucket or pour on contact, and the callbacks of
 * those animations advance state. Opacity doubles as a flag: the dustpan can be picked only at 255
 * and is locked at 254, a heap at 255 still has sand, and a bucket level at 255 is not yet filled.
 * Changing one of these fades therefore changes the rules of play.
 */
#include "park/ParkGame_SandCastle.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "game/GameApp.h"
#include "game/Navigation.h"
#include "kit/ActivityKit.h"
#include "kit/Hint.h"
#include "kit/HitAreas.h"
#include "kit/ParkProps.h"
#include "kit/Particle.h"
#include "kit/TextToSpeechController.h"
#include "kit/setting_penal.h"
#include "platform/Actions.h"
#include "platform/Ease.h"
#include "platform/ProgressBar.h"
#include "platform/Random.h"
#include "platform/Sprite.h"

namespace {

using pf::Vec2;

constexpr Vec2 kDustpanHome{525, 328};
constexpr Vec2 kDustpanPyramid{511, 417};
constexpr Vec2 kBucketPyramid{537, 313};
constexpr Vec2 kLevelPyramid[] = {{532, 322}, {532, 334}, {532, 354}};
constexpr Vec2 kHeapAt[] = {{642, 268}, {522, 234}, {693, 221}};
constexpr Vec2 kLevelAt[] = {{828, 357}, {833, 368}, {828, 380}};
constexpr Vec2 kBucketAt{828, 337};
constexpr Vec2 kBucketMouth{818, 420};
constexpr Vec2 kBucketBurst{828, 384};
// Far outside the picture, for the fourth marker of the kinds with three blocks.
constexpr Vec2 kParked{2000, 2000};
constexpr Vec2 kHitOffset{20, -50};
// Contact is tested with this small point near the finger, not with the whole dustpan.
constexpr float kHitScale = 0.3f;

// The tables in a row count from 0 while blocks count from 1, so block n reads entry n - 1.
struct Kind {
    Vec2 blocks[ParkGame_SandCastle::kMaxBlocks];
    int outlineZ[ParkGame_SandCastle::kMaxBlocks];
    // One above the block's outline, so the fill covers it. The order between blocks depends on
    // the kind: in kind 2 the fills lie at 4, 3 and 2, so earlier blocks cover later ones, and in
    // kind 4 it is the reverse.
    int fillZ[ParkGame_SandCastle::kMaxBlocks];
    Vec2 markers[ParkGame_SandCastle::kMaxBlocks];
};
constexpr Kind kKindTable[ParkGame_SandCastle::kKinds + 1] = {
    {},
    {{{764, 360}, {764, 364}, {765, 361}, {762, 378}}, {0, 0, 0, 0}, {1, 1, 1, 1},
     {{759, 374}, {628, 312}, {825, 313}, {763, 483}}},
    {{{758, 372}, {756, 365}, {759, 368}, {0, 0}}, {3, 2, 1, 0}, {4, 3, 2, 0},
     {{763, 486}, {632, 468}, {684, 355}, kParked}},
    {{{753, 341}, {752, 339}, {753, 338}, {0, 0}}, {3, 2, 1, 0}, {4, 3, 2, 0},
     {{771, 374}, {791, 451}, {701, 374}, kParked}},
    {{{757, 343}, {758, 347}, {756, 344}, {0, 0}}, {1, 2, 3, 0}, {2, 3, 4, 0},
     {{769, 421}, {681, 415}, {750, 354}, kParked}},
};

// Taken off the scale at each pick in the pyramid part: a full level goes 1.0, 0.75, 0.5, 0.25, 0
// and then stays at 0.
constexpr float kLevelLoss = 0.25f;
constexpr float kSlideOff = 1000.0f;

std::string numbered(const char* format, int a, int b)
{
    char name[64];
    std::snprintf(name, sizeof name, format, a, b);
    return name;
}

} // namespace

pf::Scene* ParkGame_SandCastle::createScene() { return kit::createScene<ParkGame_SandCastle>(); }

pf::Sprite* ParkGame_SandCastle::add(const char* picture, Vec2 designAt, float sx, float sy, int z)
{
    return kit::placeScaled(this, picture, designAt, sx, sy, z, design);
}

void ParkGame_SandCastle::say(const char* line)
{
    // The closure holds its own copy of the text, since it runs after this method has returned.
    const std::string text = line;
    runAction(pf::CallFunc::create([text] { TextToSpeechController::text_To_Speech(text.c_str(), strVocalLang); }));
}

bool ParkGame_SandCastle::init()
{
    if (!pf::Layer::init())
        return false;
    design = kit::beginActivity(this, {.screenName = "ParkGameSandCastle"}, kit::kPointersAt90);
    // kind indexes kKindTable, kBlockCounts and the picture names, so all three must agree. Row 0
    // is empty.
    kind = pf::Random::intInRange(1, kKinds);
    blockCount = kBlockCounts[kind];
    setTag(100);

    add("Parkgame_Bg_2.png", {683, 384}, scaleX, scaleY);
    kit::driftClouds(this, design);
    foreground = add("Parkgame_Bg_1.png", {683, 384}, scaleX, scaleY);
    hitPoint = add("dot.png", {-500, 71}, scaleX, scaleY, -1);
    add("SandCastle_SandHeap.png", {718, 289}, scaleX, scaleY);
    pf::Sprite* mother = add("Common_MomChar.png", {263, 461}, 0.6f, 0.6f);
    pf::Sprite* eyes = pf::Sprite::create("Common_MomChar_eyeClose.png");
    eyes->setPosition(142, 782);
    mother->addChild(eyes);
    kit::blink(eyes);
    add("SandCastle_BabyChar.png", {571, 476}, scaleX, scaleY);
    // Only the first heap shows at the start; intoBucket reveals the next one after each delivery.
    for (int k = 1; k <= kHeaps; ++k) {
        heaps[k] = add("SandCastle_SandDhaglo.png", kHeapAt[k - 1], scale, scale);
        heaps[k]->setVisible(k == 1);
    }
    bucketBack = add("Sandcastle_Bucket_Back.png", kBucketAt, scaleX, scaleY);
    for (int k = 1; k <= kHeaps; ++k) {
        bucketLevels[k] = add("SandCastle_SandDhaglo.png", kLevelAt[k - 1], scale, scale);
        bucketLevels[k]->setVisible(false);
    }
    bucketMouth = add("dot.png", kBucketMouth, 0.5f, 0.5f, -1);
    bucketFront = add("Sandcastle_Bucket_Front.png", kBucketAt, scaleX, scaleY);
    dustpan = add("Sandcastle_Dustpan.png", kDustpanHome, scaleX, scaleY);
    dustpanSand = pf::Sprite::create("SandCastle_SandDhaglo.png");
    dustpanSand->setScale(scaleX, scaleY);
    dustpanSand->setPosition(at({71, 19}));
    dustpanSand->setVisible(false);
    // As a child, the sand moves with the dustpan, and its visibility also tells whether the
    // dustpan is loaded.
    dustpan->addChild(dustpanSand);
    const Kind& k = kKindTable[kind];
    for (int n = 1; n <= blockCount; ++n) {
        outlines[n] = add(numbered("SandCastle_White_%d_%d.png", kind, n).c_str(), k.blocks[n - 1], scale, scale,
                          k.outlineZ[n - 1]);
        outlines[n]->setVisible(false);
        fills[n] = pf::ProgressBar::create(pf::Sprite::create(numbered("SandCastle_Yellow_%d_%d.png", kind, n)));
        fills[n]->setType(pf::ProgressBar::Type::Bar);
        fills[n]->setMidpoint({0, 0});
        // Only the height changes, starting from the bottom, so the block fills up like poured
        // sand.
        fills[n]->setBarChangeRate({0, 1});
        fills[n]->setPercentage(0);
        fills[n]->setScale(scale);
        fills[n]->setPosition(outlines[n]->getPosition());
        fills[n]->setVisible(false);
        addChild(fills[n], k.fillZ[n - 1]);
    }
    // Runs over all four markers, not blockCount, so every entry holds a sprite; an unused one
    // lies at kParked.
    for (int n = 1; n <= kMaxBlocks; ++n) {
        markers[n] = add("dot.png", k.markers[n - 1], 0.5f, 0.5f);
        markers[n]->setVisible(false);
        kit::declareHitArea(markers[n], "pour here");
    }
    for (pf::Sprite*& arrow : arrows) {
        arrow = add("arrow1.png", {0, 0}, scaleX, scaleY, 35);
        arrow->setVisible(false);
    }
    hand = add("HandHint.png", {0, 0}, scaleX, scaleY, 35);
    hand->setVisible(false);
    kit::declareHitArea(bucketMouth, "bucket");

    state = 1;
    say("Fill the sand into the pan");
    bobArrow(arrows[0], dustpan->getPosition());
    // Touches are enabled last, once every sprite the handlers read exists.
    kit::listenForTouches(this);
    return true;
}

void ParkGame_SandCastle::onKeyReleased(int, pf::Event*) {}

void ParkGame_SandCastle::bobArrow(pf::Sprite* arrow, Vec2 over) { kit::bobArrow(arrow, over, design); }

void ParkGame_SandCastle::hideArrows()
{
    for (pf::Sprite* arrow : arrows) {
        arrow->setScale(scale);
        arrow->setVisible(false);
        arrow->stopAllActions();
    }
}

// Points at the current heap, for the first two heaps only; the third gets no arrow.
void ParkGame_SandCastle::ShowArrow(float)
{
    if (state != 1 && state != 2)
        return;
    pf::Sprite* heap = heaps[state];
    pf::Sprite* arrow = arrows[1];
    bobArrow(arrow, heap->getPosition());
    // An emptied heap has opacity 0, so when the loaded dustpan is picked up again the arrow is
    // taken away at once.
    if (heap->getOpacity() != 255) {
        arrow->setVisible(false);
        arrow->stopAllActions();
    }
}

// The target comes first and the starting point second.
void ParkGame_SandCastle::ShowHand(Vec2 to, Vec2 from)
{
    kit::showHandLoop(hand, to, from, design);
}

void ParkGame_SandCastle::onTouchesBegan(const pf::Touches& touches, pf::Event*)
{
    // States outside 1 to 7 take no picks, which is how kFinished (8) ends the play.
    if (kit::exitGuard() || state < 1 || state > 7)
        return;
    const Vec2 p = kit::touchPoint(this, touches);
    // Gliding back to its spot over the pyramid, the dustpan is on its way: no pick.
    if (!dustpan->getBoundingBox().contains(p) || dustpan->getOpacity() != 255 ||
        dustpan->getNumberOfRunningActions() > 0)
        return;
    dragging = true;
    setting_penal::TapSound();
    hideArrows();
    kit::hideHandLoop(hand);
    if (state <= 3) {
        // Runs a moment later because hideArrows has just cleared the arrows.
        runAction(pf::Sequence::create(pf::DelayTime::create(0.1), pf::CallFunc::create([this] { ShowArrow(); })));
        return;
    }
    // Above the blocks, whose highest fill lies at 4.
    dustpan->setLocalZOrder(10);
    dustpanSand->setVisible(true);
    // pour shrinks the sand to nothing, so from the second block on it has to be restored. At
    // state 4 nothing has been poured yet.
    if (state >= 5)
        dustpanSand->setScale(1.0f);
    // Each pick takes a little from the bucket, down to nothing.
    for (int k = 1; k <= kHeaps; ++k)
        bucketLevels[k]->setScale(std::max(0.0f, bucketLevels[k]->getScaleX() - kLevelLoss),
                                  std::max(0.0f, bucketLevels[k]->getScaleY() - kLevelLoss));
}

void ParkGame_SandCastle::onTouchesMoved(const pf::Touches& touches, pf::Event*)
{
    // The drag goes on once the dustpan is back where it was let go for.
    if (!dragging || dustpan->getNumberOfRunningActions() > 0)
        return;
    const Vec2 p = kit::touchPoint(this, touches);
    dustpan->setPosition(p);
    // Follows the finger with a fixed offset, so the finger doesn't cover the spot that counts.
    hitPoint->setPosition(p + at(kHitOffset));
    hitPoint->setScale(kHitScale);
    const auto meets = [this](const pf::Node* n) { return kit::heldMeets(hitPoint, n); };
    if (state >= 1 && state <= 3) {
        const int k = state;
        // The opacity test keeps a heap from being scooped twice.
        if (meets(heaps[k]) && heaps[k]->getOpacity() == 255)
            scoop(k);
        // Only sand fills the bucket: an empty dustpan brings nothing.
        else if (meets(bucketMouth) && bucketLevels[k]->getOpacity() == 255 && dustpanSand->isVisible())
            intoBucket(k);
        return;
    }
    // Block 2 also takes the pour on marker 3; the dustpan then stands above its own marker.
    const int block = state - 3;
    // State 4 is block 1 and state 7 is block 4.
    if (block > blockCount)
        return;
    if (meets(markers[block]) || (state == 5 && meets(markers[3])))
        pour(block);
}

// Ends the drag, so the child has to touch the dustpan again to carry the sand on. The sequence
// lasts 1.6 seconds, and the dustpan can't be picked during it.
void ParkGame_SandCastle::scoop(int k)
{
    dragging = false;
    dustpan->runAction(pf::Sequence::create(
        pf::FadeTo::create(0.5, 254), pf::EaseBackIn::create(pf::MoveTo::create(0.5, heaps[k]->getPosition() + at({0, 60}))),
        pf::CallFunc::create([this, k] {
            dustpanSand->setVisible(true);
            // Marks the heap as used up as well as hiding it.
            heaps[k]->setOpacity(0);
            arrows[1]->stopAllActions();
            arrows[1]->setVisible(false);
        }),
        pf::DelayTime::create(0.1), pf::FadeTo::create(0.5, 255), pf::CallFunc::create([this, k] {
            // Read here rather than at the start, so the hand sets out from where the dustpan has
            // come to rest.
            ShowHand(bucketLevels[k]->getPosition(), dustpan->getPosition());
            if (k == 1)
                TextToSpeechController::text_To_Speech("Fill the sand into the Bucket", strVocalLang);
        })));
}

// Empties the dustpan into level k. Heaps 1 and 2 lead on to the next heap, the third to the
// pyramid.
void ParkGame_SandCastle::intoBucket(int k)
{
    dragging = false;
    dustpan->stopAllActions();
    std::vector<pf::Action*> steps = {
        pf::FadeTo::create(0.5, 254), pf::MoveTo::create(0.5, bucketMouth->getPosition() + at({0, 20})),
        pf::CallFunc::create([this, k] {
            particle->showParticle(kBucketBurst, false, 0.1f);
            dustpanSand->setVisible(false);
            // Marks the level as filled; 254 looks the same as 255 but fails the test in
            // onTouchesMoved.
            bucketLevels[k]->setOpacity(254);
            bucketLevels[k]->setVisible(true);
            bucketLevels[k]->runAction(pf::ScaleTo::create(0.5, 1.0f));
        }),
        pf::DelayTime::create(0.2)};
    if (k < kHeaps) {
        steps.push_back(pf::MoveTo::create(0.5, at(kDustpanHome)));
        steps.push_back(pf::CallFunc::create([this, k] {
            // state changes before the fade back to 255, so the dustpan can be picked again only
            // once the next heap counts.
            state = k + 1;
            heaps[k + 1]->setVisible(true);
            runAction(pf::Sequence::create(pf::DelayTime::create(0.3), pf::CallFunc::create([this] { ShowArrow(); })));
        }));
        steps.push_back(pf::FadeTo::create(0.5, 255));
    } else {
        steps.push_back(pf::CallFunc::create([this] {
            runAction(pf::Sequence::create(pf::DelayTime::create(0.3), pf::CallFunc::create([this] { ShowPyramid(); })));
        }));
        // Keeps the dustpan locked after the third load; ShowPyramid unlocks it when it has
        // reached its new place.
        steps.push_back(pf::FadeTo::create(0.5, 254));
    }
    dustpan->runAction(pf::Sequence::create(steps));
}

// Moves the bucket, its sand and the dustpan together, shows the first block and switches the
// touches over to pouring.
void ParkGame_SandCastle::ShowPyramid(float)
{
    state = 4;
    TextToSpeechController::text_To_Speech("Let's build the pyramid", strVocalLang);
    bucketBack->runAction(pf::MoveTo::create(0.5, at(kBucketPyramid)));
    bucketFront->runAction(pf::MoveTo::create(0.5, at(kBucketPyramid)));
    for (int k = 1; k <= kHeaps; ++k)
        bucketLevels[k]->runAction(pf::MoveTo::create(0.5, at(kLevelPyramid[k - 1])));
    // The first second also outlasts the fade to 254 still running from intoBucket, so the final
    // fade to 255 has the last word.
    dustpan->runAction(pf::Sequence::create(pf::MoveTo::create(0.5, at(kDustpanPyramid)), pf::DelayTime::create(0.5),
                                            pf::FadeTo::create(0.5, 255)));
    outlines[1]->runAction(pf::Sequence::create(pf::DelayTime::create(0.1), pf::Show::create()));
    fills[1]->runAction(pf::Sequence::create(pf::DelayTime::create(0.1), pf::Show::create()));
    // Waits until the dustpan has arrived, because the hand starts from its position at that
    // moment.
    foreground->runAction(pf::Sequence::create(pf::DelayTime::create(0.5), pf::CallFunc::create([this] {
                                                   ShowHand(fills[1]->getPosition(), dustpan->getPosition());
                                               })));
}

// Clearing dragging matters here: lifting the finger during the pour would otherwise make
// onTouchesEnded glide the dustpan away.
void ParkGame_SandCastle::pour(int block)
{
    dragging = false;
    dustpanSand->runAction(pf::ScaleTo::create(2.5, 0.0f));
    // Ends after 0.2 + 0.5 + 1.5 = 2.2 seconds, before the fill at 2.5, and leaves the dustpan at
    // 254 so it stays locked until blockFull decides.
    dustpan->runAction(pf::Sequence::create(pf::FadeTo::create(0.2, 254),
                                            pf::MoveTo::create(0.5, markers[block]->getPosition() + at({0, 70})),
                                            pf::DelayTime::create(1.5), pf::CallFunc::create([this] { dustpanSand->setVisible(false); })));
    fills[block]->runAction(pf::Sequence::create(pf::ProgressFromTo::create(2.5, 0.0f, 100.0f),
                                                 pf::CallFunc::create([this, block] { blockFull(block); })));
}

// Opens the next block, or clears the tools away and ends the game after the last one.
void ParkGame_SandCastle::blockFull(int n)
{
    particle->showParticle(fills[n]->getPosition(), false, 0.1f);
    if (n < blockCount) {
        for (pf::Node* piece : {static_cast<pf::Node*>(outlines[n + 1]), static_cast<pf::Node*>(fills[n + 1])})
            piece->runAction(pf::Sequence::create(pf::DelayTime::create(0.1), pf::Show::create()));
        dustpan->stopAllActions();
        dustpan->runAction(pf::Sequence::create(pf::MoveTo::create(0.5, at(kDustpanPyramid)), pf::FadeTo::create(0.5, 255)));
        // Filling block 1 gives state 5, which stands for block 2.
        state = n + 4;
        return;
    }
    const Vec2 left{-kSlideOff * scaleX, 0};
    if (kind == 1) {
        // Taken before the dustpan moves, since the slide at the end is measured from where it
        // poured.
        const Vec2 stood = dustpan->getPosition();
        dustpan->stopAllActions();
        dustpan->runAction(pf::Sequence::create(pf::MoveTo::create(0.5, at(kDustpanPyramid)), pf::FadeTo::create(0.5, 255),
                                                pf::DelayTime::create(0.2), pf::MoveTo::create(0.5, stood + left)));
        // The 1.2 seconds match the dustpan's 0.5 + 0.5 + 0.2, so bucket and dustpan slide off
        // together.
        for (pf::Sprite* piece : {bucketBack, bucketFront})
            piece->runAction(pf::Sequence::create(pf::DelayTime::create(1.2), pf::MoveBy::create(0.5, left)));
        // Needed in this branch because the dustpan has faded back to 255 and could be picked
        // again. In the other branch it stays at 254, which locks it without a change of state.
        state = kFinished;
    } else {
        for (pf::Sprite* piece : {bucketBack, bucketFront, dustpan})
            piece->runAction(pf::Sequence::create(pf::DelayTime::create(0.1), pf::MoveTo::create(0.5, piece->getPosition() + left)));
    }
    runAction(pf::Sequence::create(pf::DelayTime::create(1.0), pf::CallFunc::create([this] { ShowLevelComplete(); })));
}

void ParkGame_SandCastle::ShowLevelComplete(float) { panel->fun_OpenCompletepopup(); }

void ParkGame_SandCastle::onTouchesEnded(const pf::Touches&, pf::Event*)
{
    // Let go, the dustpan stays where it is and still follows the next drag;
    // over the pyramid's first two blocks it glides back to its spot first.
    if (!dragging || (state != 4 && state != 5))
        return;
    // While it glides, its running action blocks both picking and dragging. The sand is hidden on
    // arrival, and the next pick shows it again and takes another share from the bucket.
    dustpan->runAction(pf::Sequence::create(pf::MoveTo::create(0.5, at(kDustpanPyramid)),
                                            pf::CallFunc::create([this] { dustpanSand->setVisible(false); })));
}
