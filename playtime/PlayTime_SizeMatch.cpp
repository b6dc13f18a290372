/*
 * Builds the sprites of all eight rounds up front at scale 0, so showing or hiding a round is only
 * a matter of scaling. PlayFunc shrinks the round before and grows the current one; the touch
 * handlers then pick, move and release toys through drag, and placeToy checks after each placing
 * whether the round is done, advances round and schedules PlayFunc again. Rounds and sizes are
 * numbered from 1 while the arrays start at 0, hence the subtractions in the lookups. round goes
 * up as soon as the last toy is placed, well before the next toys can be seen.
 */
#include "playtime/PlayTime_SizeMatch.h"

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
constexpr int R = PlayTime_SizeMatch::kRounds;
constexpr int S = PlayTime_SizeMatch::kSizes;

constexpr Vec2 kMatAt{1158, 344};
constexpr Vec2 kBabyAt{1157, 536};

struct Round {
    // Scale for both the outline and the toy with this index. Each row holds 1.0, 0.75 and 0.5
    // once, in its own order, so index and size rank are not the same thing.
    float size[S];
    Vec2 outline[S];
    Vec2 toy[S];  // before the shuffle
    // Where the toy ends up, given apart from its outline: in round 1 the first outline stands at
    // (190, 522), but its toy goes to (297, 401).
    Vec2 target[S];
};

// Round 2 has one outline picture on the screen for all three places (the
// other two stand far right).
constexpr Round kRoundTable[R] = {
    {{1.0f, 0.75f, 0.5f}, {{190, 522}, {519, 519}, {843, 523}}, {{175, 198}, {492, 175}, {795, 173}},
     {{297, 401}, {608, 436}, {899, 468}}},
    {{1.0f, 0.5f, 0.75f}, {{424, 396}, {4241, 396}, {4241, 396}}, {{1199, 184}, {907, 158}, {637, 160}},
     {{736, 550}, {777, 282}, {749, 415}}},
    {{0.75f, 0.5f, 1.0f}, {{203, 466}, {554, 463}, {893, 462}}, {{139, 214}, {449, 202}, {797, 222}},
     {{218, 536}, {563, 510}, {911, 557}}},
    {{0.5f, 1.0f, 0.75f}, {{191, 465}, {524, 465}, {836, 466}}, {{160, 206}, {464, 227}, {797, 229}},
     {{219, 458}, {578, 461}, {881, 457}}},
    {{1.0f, 0.75f, 0.5f}, {{216, 473}, {549, 472}, {868, 472}}, {{168, 224}, {480, 221}, {805, 216}},
     {{209, 577}, {569, 550}, {871, 526}}},
    {{0.5f, 1.0f, 0.75f}, {{180, 511}, {492, 510}, {798, 511}}, {{168, 213}, {497, 208}, {819, 210}},
     {{183, 508}, {493, 506}, {802, 514}}},
    {{0.75f, 0.5f, 1.0f}, {{206, 502}, {555, 503}, {877, 502}}, {{165, 227}, {493, 229}, {809, 241}},
     {{206, 506}, {545, 504}, {867, 505}}},
    {{1.0f, 0.5f, 0.75f}, {{172, 512}, {525, 522}, {844, 528}}, {{167, 228}, {486, 211}, {809, 221}},
     {{266, 469}, {569, 493}, {907, 492}}},
};
// The second outline of round 5 sits 30 units further right, unscaled.
constexpr int kNudgedRound = 5;
// Counted from 1 like the round, so init compares it with j + 1. It picks the outline at design x
// 549.
constexpr int kNudgedSize = 2;
constexpr float kNudge = 30.0f;

constexpr const char* kLine = "Match the size of toys";
constexpr float kLineWait = 0.5f;
constexpr float kFirstRound = 1.0f;
constexpr float kGrowTime = 0.5f;
constexpr float kNextRoundWait = 1.0f;  // the last round shrinks meanwhile
constexpr float kBetweenRounds = 1.5f;
constexpr float kPointerWait = 1.0f;

constexpr int kHeldZ = 5;
constexpr int kPlacedZ = 1;
constexpr int kRestZ = 0;

// Takes numbers from 1: sizeOf(2, 3) reads row 1, entry 2, which is 0.75.
float sizeOf(int r, int j) { return kRoundTable[r - 1].size[j - 1]; }

} // namespace

pf::Scene* PlayTime_SizeMatch::createScene() { return kit::createScene<PlayTime_SizeMatch>(); }

PlayTime_SizeMatch* PlayTime_SizeMatch::create() { return kit::create<PlayTime_SizeMatch>(); }

bool PlayTime_SizeMatch::init()
{
    if (!pf::Layer::init())
        return false;
    // Must come before the loop below, which turns each table position into a screen position
    // through design.
    design = kit::startPlayTimeGame(this, "PlaytimeSizeMatch", {.mat = kMatAt, .baby = kBabyAt});

    for (int r = 1; r <= R; ++r) {
        const Round& t = kRoundTable[r - 1];
        auto& outline = outlines[static_cast<std::size_t>(r - 1)];
        auto& toy = toys[static_cast<std::size_t>(r - 1)];
        std::array<Vec2, S> places{};
        for (std::size_t j = 0; j < S; ++j) {
            outline[j] = pf::Sprite::create(kit::numbered("SizeMatch_", static_cast<std::size_t>(r), "_Match.png"));
            outline[j]->setScale(t.size[j]);
            Vec2 at = design.at(t.outline[j].x, t.outline[j].y);
            if (r == kNudgedRound && static_cast<int>(j) + 1 == kNudgedSize)
                at.x += kNudge;
            outline[j]->setPosition(at);
            outline[j]->setScale(0.0f);
            addChild(outline[j], 0);
        }
        for (std::size_t j = 0; j < S; ++j) {
            places[j] = design.at(t.toy[j].x, t.toy[j].y);
            toy[j] = pf::Sprite::create(kit::numbered("SizeMatch_", static_cast<std::size_t>(r), "_Obj.png"));
            toy[j]->setScale(t.size[j]);
            toy[j]->setPosition(places[j]);
            toy[j]->setScale(0.0f);
            addChild(toy[j], r);
            // Targets keep the table's order and are not shuffled, so toy j and target j belong
            // together wherever the toy starts.
            targets[static_cast<std::size_t>(r - 1)][j] = design.at(t.target[j].x, t.target[j].y);
        }
        // Only the starting places change hands; toy[j] keeps its size. In round 1, draws of 2, 3,
        // 3 turn the x values 175, 492, 795 into 492, 795, 175, so the largest toy starts in the
        // middle.
        for (std::size_t j = 0; j < S; ++j)
            std::swap(places[j], places[static_cast<std::size_t>(pf::Random::intInRange(1, S) - 1)]);
        for (std::size_t j = 0; j < S; ++j)
            toy[j]->setPosition(places[j]);
    }

    round = 1;
    playState = kPlaying;
    runAction(pf::Sequence::create(pf::DelayTime::create(kFirstRound), pf::CallFunc::create([this] { PlayFunc(); })));
    kit::sayAfter(this, kLineWait, kLine);

    kit::listenForTouches(this);
    return true;
}

void PlayTime_SizeMatch::grow(int r, float wait)
{
    // Toy and outline grow to the same factor at the same time. The delay keeps a new round at
    // scale 0 until the old one has shrunk away.
    for (int j = 1; j <= S; ++j) {
        for (pf::Sprite* n : {outlines[static_cast<std::size_t>(r - 1)][static_cast<std::size_t>(j - 1)], toy(r, j)}) {
            if (wait > 0.0f)
                n->runAction(pf::Sequence::create(pf::DelayTime::create(wait), pf::ScaleTo::create(kGrowTime, sizeOf(r, j))));
            else
                n->runAction(pf::ScaleTo::create(kGrowTime, sizeOf(r, j)));
        }
    }
}

void PlayTime_SizeMatch::shrink(int r)
{
    // The sprites stay children of the layer at scale 0; nothing is removed.
    for (int j = 1; j <= S; ++j)
        for (pf::Sprite* n : {outlines[static_cast<std::size_t>(r - 1)][static_cast<std::size_t>(j - 1)], toy(r, j)})
            n->runAction(pf::ScaleTo::create(kGrowTime, 0.0f));
}

void PlayTime_SizeMatch::PlayFunc()
{
    // Keeps round - 1 inside the arrays; after the last round, round is 9.
    if (round < 1 || round > R)
        return;
    if (round == 1) {
        grow(round, 0.0f);
    } else {
        shrink(round - 1);
        grow(round, kNextRoundWait);
    }
    // The pointer shows one toy of the round, chosen at random. Its position is already the
    // shuffled one, even while its scale is still 0.
    const int u = pf::Random::intInRange(1, S);
    hint->OneWayHint(kPointerWait, toy(round, u)->getPosition(),
                     targets[static_cast<std::size_t>(round - 1)][static_cast<std::size_t>(u - 1)]);
}

void PlayTime_SizeMatch::onKeyReleased(int, pf::Event*) {}

void PlayTime_SizeMatch::onTouchesBegan(const pf::Touches& touches, pf::Event*)
{
    if (playState != kPlaying || kit::exitGuard() || round > R)
        return;
    const Vec2 p = kit::touchPoint(this, touches);
    // The toys are tried in index order and the first that can be picked wins, so one touch never
    // takes two.
    for (int j = 1; j <= S; ++j) {
        pf::Sprite* t = toy(round, j);
        if (!drag.canPick(t, p))
            continue;
        drag.pick(j, t);
        t->setLocalZOrder(kHeldZ);
        setting_penal::TapSound();
        hint->HideHandHint();
        return;
    }
}

void PlayTime_SizeMatch::onTouchesMoved(const pf::Touches& touches, pf::Event*)
{
    // held is used as held - 1 in the lookups below, so 0 has to be turned away first. Placing
    // happens here, during the move, without waiting for the finger to lift.
    if (playState != kPlaying || kit::exitGuard() || !drag.dragging || drag.held == 0 || round > R)
        return;
    pf::Sprite* t = toy(round, drag.held);
    kit::PlaceDrag::follow(t, kit::touchPoint(this, touches));
    // Only the place of its own size takes it.
    if (kit::PlaceDrag::covers(t, targets[static_cast<std::size_t>(round - 1)][static_cast<std::size_t>(drag.held - 1)]))
        placeToy(drag.held);
}

void PlayTime_SizeMatch::placeToy(int j)
{
    pf::Sprite* t = toy(round, j);
    t->setLocalZOrder(kPlacedZ);
    t->runAction(pf::MoveTo::create(kit::kPlayGlide, targets[static_cast<std::size_t>(round - 1)][static_cast<std::size_t>(j - 1)]));
    drag.place(t);
    // The hold is given up before round changes, because held is a number within the current
    // round.
    drag.letGo();
    // Completion goes by tag and not by position, so the last toy counts although its glide has
    // only just begun.
    for (int k = 1; k <= S; ++k)
        if (toy(round, k)->getTag() != kit::kPlacedTag)
            return;
    ++round;
    particle->showParticle(room.background->getPosition(), false, 0.0f);
    if (round > R) {
        playState = kFinished;
        kit::openContinuePopUp(this);
        return;
    }
    // The next round's toys are still at scale 0 meanwhile: nothing to pick.
    runAction(pf::Sequence::create(pf::DelayTime::create(kBetweenRounds), pf::CallFunc::create([this] { PlayFunc(); })));
}

void PlayTime_SizeMatch::onTouchesEnded(const pf::Touches&, pf::Event*)
{
    if (kit::exitGuard())
        return;
    // A toy that reached its target was already let go in placeToy, so only one dropped elsewhere
    // is sent back. The hold ends at once, without waiting for the glide.
    if (drag.dragging && playState == kPlaying && drag.held != 0 && round <= R) {
        pf::Sprite* t = toy(round, drag.held);
        drag.sendBack(t, drag.returnPoint);
        t->setLocalZOrder(kRestZ);
        drag.letGo();
    }
    drag.dragging = false;
}
