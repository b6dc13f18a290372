/*
 * Deals pairs of toys under boxes and runs the game as a series of tries. A tap on a resting box
 * lifts it and notes its place number in first or second; the second lift leads to compare, which
 * starts the vanishing or closing and books tryEnd to clear the try. The room's background serves
 * as the lock: while an action runs on it no box can be lifted. A box's position against its home
 * tells whether it is at rest, and its tag tells the kind beneath.
 */
#include "playtime/PlayTime_SameObjectMatch.h"

#include <utility>

#include "kit/ActivityKit.h"
#include "kit/Hint.h"
#include "kit/Particle.h"
#include "kit/PlayTimePopUp.h"
#include "kit/setting_penal.h"
#include "platform/Actions.h"
#include "platform/Random.h"
#include "platform/Sprite.h"

namespace {

using pf::Vec2;

constexpr Vec2 kMatAt{683, 384};
constexpr Vec2 kBabyAt{681, 574};

constexpr Vec2 kHomes[PlayTime_SameObjectMatch::kPlaceCount] = {
    {110, 550}, {450, 543}, {286, 358}, {105, 185}, {503, 184},
    {1250, 542}, {908, 552}, {1084, 364}, {897, 187}, {1260, 184},
};
constexpr int kDealt[PlayTime_SameObjectMatch::kPlaceCount] = {1, 2, 3, 4, 5, 1, 2, 3, 4, 5};

constexpr const char* kLine = "Match object inside the box";
constexpr float kLineWait = 0.5f;
constexpr float kPointerWait = 1.0f;

constexpr float kLiftTime = 0.5f;
constexpr float kLiftLock = 0.5f;    // before a second box can be lifted
constexpr float kShowPair = 1.0f;    // both boxes up before they vanish or close
constexpr float kPairTime = 0.5f;
constexpr float kTryLock = 1.5f;     // until the try's end
constexpr float kGoneBelow = 0.5f;   // a box scaled under this has gone

} // namespace

pf::Scene* PlayTime_SameObjectMatch::createScene() { return kit::createScene<PlayTime_SameObjectMatch>(); }

PlayTime_SameObjectMatch* PlayTime_SameObjectMatch::create() { return kit::create<PlayTime_SameObjectMatch>(); }

bool PlayTime_SameObjectMatch::init()
{
    if (!pf::Layer::init())
        return false;
    design = kit::startPlayTimeGame(this, "PlaytimeSameObjectMatch", {.mat = kMatAt, .baby = kBabyAt});

    for (std::size_t k = 0; k < kinds.size(); ++k)
        kinds[k] = kDealt[k];
    // Every place swaps its kind with a random place out of all ten, perhaps with itself. Swapping
    // only moves values about, so each kind still turns up exactly twice.
    for (std::size_t k = 0; k < kinds.size(); ++k)
        std::swap(kinds[k], kinds[static_cast<std::size_t>(pf::Random::intInRange(1, kPlaceCount) - 1)]);

    for (std::size_t k = 0; k < kinds.size(); ++k) {
        const int kind = kinds[k];
        toys[k] = kit::placeSprite(this, kit::numbered("SameObject_Toy_", static_cast<std::size_t>(kind)).c_str(),
                                   kHomes[k], 0, design);
        toys[k]->setTag(kind);
        // The look says nothing about the toy beneath.
        const int look = pf::Random::intInRange(1, kBoxLooks);
        // Added after its toy at the same z order, the box is drawn over it and hides it.
        boxes[k] = kit::placeSprite(this, kit::numbered("SameObject_Box", static_cast<std::size_t>(look)).c_str(),
                                    kHomes[k], 0, design);
        boxes[k]->setTag(kind);
        // Taken from the placed sprite, so it is in the same scaled coordinates that the resting
        // test and the closing move use.
        homes[k] = boxes[k]->getPosition();
    }

    hint->pressHint(kPointerWait, box(pf::Random::intInRange(1, kPlaceCount))->getPosition());
    first = 0;
    second = 0;
    kit::sayAfter(this, kLineWait, kLine);

    kit::listenForTouches(this);
    return true;
}

void PlayTime_SameObjectMatch::onKeyReleased(int, pf::Event*) {}

void PlayTime_SameObjectMatch::onTouchesBegan(const pf::Touches& touches, pf::Event*)
{
    if (kit::exitGuard())
        return;
    const Vec2 p = kit::touchPoint(this, touches);
    for (int k = 1; k <= kPlaceCount; ++k) {
        const pf::Sprite* b = box(k);
        // Only a box at rest on its place: a lifted one is up, a closing one on its way down.
        if (!b->getBoundingBox().contains(p) || b->getPosition() != homes[static_cast<std::size_t>(k - 1)] ||
            room.background->getNumberOfRunningActions() > 0)
            continue;
        lift(k);
        return;
    }
}

void PlayTime_SameObjectMatch::lift(int k)
{
    pf::Sprite* b = box(k);
    b->runAction(pf::MoveBy::create(kLiftTime, {0.0f, b->getContentSize().height * scaleY}));
    hint->HideHandHint();
    // Holds the lock for as long as the box rises, so a second tap cannot lift it again from its
    // home. After the second box compare runs a 1.5 second sequence beside this delay, and the
    // lock lasts until the longer one ends.
    room.background->runAction(pf::DelayTime::create(kLiftLock));
    setting_penal::TapSound();
    if (first == 0)
        first = k;
    else if (second == 0)
        second = k;
    if (first != 0 && second != 0)
        compare();
}

void PlayTime_SameObjectMatch::compare()
{
    const bool same = box(first)->getTag() == box(second)->getTag();
    for (int k : {first, second}) {
        pf::Sprite* b = box(k);
        if (same) {
            // The wait starts with the second tap, so that box spends the first 0.5 of the 1.0
            // second still rising. A vanished box stays off its home, which keeps it from being
            // picked again.
            b->runAction(pf::Sequence::create(pf::DelayTime::create(kShowPair), pf::ScaleTo::create(kPairTime, 0.0f)));
            particle->showParticle(b->getPosition(), false, 0.0f);
        } else {
            b->runAction(pf::Sequence::create(pf::DelayTime::create(kShowPair),
                                              pf::MoveTo::create(kPairTime, homes[static_cast<std::size_t>(k - 1)])));
        }
    }
    room.background->runAction(
        pf::Sequence::create(pf::DelayTime::create(kTryLock), pf::CallFunc::create([this] { tryEnd(); })));
}

void PlayTime_SameObjectMatch::tryEnd()
{
    first = 0;
    second = 0;
    // The last pair's shrinking, 1.0 + 0.5 seconds, ends just when this call is due. The limit of
    // 0.5 lets a box count as gone even if a sliver of its scale is left.
    for (const pf::Sprite* b : boxes)
        if (b->getScaleX() >= kGoneBelow)
            return;
    kit::openContinuePopUp(this);
}

void PlayTime_SameObjectMatch::onTouchesMoved(const pf::Touches&, pf::Event*) {}

void PlayTime_SameObjectMatch::onTouchesEnded(const pf::Touches&, pf::Event*) {}
