/*
 * Plays a drum when its picture is tapped: the drum is hidden and two pictures of it in use bob up
 * and down over the set. A tap first clears any earlier performance through resetDrums, then
 * records the drum in playingDrum and starts DrumPlayFunc. Each picture hides itself at the end
 * and calls endCheck, which brings the drum back once both are gone. playingDrum is 0 while
 * nothing plays.
 */
#include "playtime/PlayTime_DrumPlay.h"

#include <string>

#include "kit/ActivityKit.h"
#include "platform/Actions.h"
#include "platform/Audio.h"
#include "platform/Random.h"
#include "platform/Sprite.h"

namespace {

using pf::Vec2;
constexpr int kDrums = PlayTime_DrumPlay::kDrumCount;

constexpr float kBabyHeight = 500.0f;
constexpr Vec2 kSetAt{608, 263};
constexpr float kBabyAbove = 200.0f;  // unscaled, above the set's middle

struct Drum {
    Vec2 place;
    Vec2 playedAt[2];
    int mirrored;  // which of the two pictures faces the other way
};
constexpr Drum kDrumTable[kDrums] = {
    {{1090, 256}, {{415, 407}, {821, 406}}, 0},
    {{226, 445}, {{473, 422}, {745, 419}}, 1},
    {{185, 262}, {{434, 447}, {789, 445}}, 1},
    {{1036, 447}, {{414, 441}, {802, 441}}, 0},
};

constexpr float kSecondWait = 0.5f;  // the second picture starts this much later
constexpr float kBob = 10.0f;
constexpr float kBobTime = 0.5f;

} // namespace

pf::Scene* PlayTime_DrumPlay::createScene() { return kit::createScene<PlayTime_DrumPlay>(); }

PlayTime_DrumPlay* PlayTime_DrumPlay::create() { return kit::create<PlayTime_DrumPlay>(); }

bool PlayTime_DrumPlay::init()
{
    if (!pf::Layer::init())
        return false;
    design = kit::startPlayTimeGame(this, "PlaytimeDrumPlay", {.hasMat = false, .mat = {}, .baby = kSetAt, .babyRaise = kBabyAbove, .babyHeight = kBabyHeight});

    drumSet = kit::placeSprite(this, "PlayTime_Drum.png", kSetAt, 0, design);
    for (std::size_t k = 0; k < kDrums; ++k) {
        const Drum& d = kDrumTable[k];
        drums[k] = kit::placeSprite(this, kit::numbered("PlayTime_Drum_", k + 1).c_str(), d.place, 0, design);
        const std::string picture = kit::numbered("PlayTime_Drum_", k + 1, "_Use.png");
        for (std::size_t i = 0; i < 2; ++i) {
            pf::Sprite* s = kit::placeSprite(this, picture.c_str(), d.playedAt[i], 0, design);
            // Mirrors just one of the two, so that the pair face opposite ways.
            s->setFlippedX(static_cast<int>(i) == d.mirrored);
            s->setVisible(false);
            playing[k][i] = s;
            // Kept for resetDrums, since a bob that is cut short leaves the picture off its place.
            playingAt[k][i] = s->getPosition();
        }
    }

    kit::listenForTouches(this);
    return true;
}

void PlayTime_DrumPlay::onKeyReleased(int, pf::Event*) {}

void PlayTime_DrumPlay::onTouchesBegan(const pf::Touches& touches, pf::Event*)
{
    if (kit::exitGuard())
        return;
    const Vec2 p = kit::touchPoint(this, touches);
    // Where two drums overlap both play in turn, and the later one keeps the
    // pictures. A hidden drum's place still counts, so the playing drum starts over.
    for (int k = 1; k <= kDrums; ++k) {
        pf::Sprite* drum = drums[static_cast<std::size_t>(k - 1)];
        if (!drum->getBoundingBox().contains(p))
            continue;
        // The reset shows all drums again, so it must come before this one is hidden.
        resetDrums();
        drum->setVisible(false);
        playingDrum = k;
        DrumPlayFunc();
    }
}

// Stopping the actions also drops their closing endCheck calls, so an interrupted performance
// cannot end the new one early.
void PlayTime_DrumPlay::resetDrums()
{
    for (std::size_t k = 0; k < kDrums; ++k) {
        for (std::size_t i = 0; i < 2; ++i) {
            playing[k][i]->stopAllActions();
            playing[k][i]->setPosition(playingAt[k][i]);
            playing[k][i]->setVisible(false);
        }
        drums[k]->setVisible(true);
    }
}

// Both sounds start at once, each drawn separately; only the second picture's bobbing waits. Four
// moves of 0.5 s bring a picture back to its starting height, so the first hides after 2.0 s and
// the second after 2.5 s.
void PlayTime_DrumPlay::DrumPlayFunc()
{
    if (playingDrum < 1 || playingDrum > kDrums)
        return;
    for (std::size_t i = 0; i < 2; ++i) {
        pf::Sprite* s = playing[static_cast<std::size_t>(playingDrum - 1)][i];
        s->setVisible(true);
        pf::Audio::get().playEffect(
            kit::numbered("PlayTime_drums", static_cast<std::size_t>(pf::Random::intInRange(1, kSoundCount)), ".mp3"), false);
        s->runAction(pf::Sequence::create(
            pf::DelayTime::create(static_cast<float>(i) * kSecondWait), pf::MoveBy::create(kBobTime, {0.0f, kBob}),
            pf::MoveBy::create(kBobTime, {0.0f, -kBob}), pf::MoveBy::create(kBobTime, {0.0f, kBob}),
            pf::MoveBy::create(kBobTime, {0.0f, -kBob}), pf::Hide::create(), pf::CallFunc::create([this] { endCheck(); })));
    }
}

void PlayTime_DrumPlay::endCheck()
{
    if (playingDrum < 1 || playingDrum > kDrums)
        return;
    const auto& pictures = playing[static_cast<std::size_t>(playingDrum - 1)];
    // Called once by each picture. At 2.0 s the second is still visible and nothing happens; the
    // call at 2.5 s finds both hidden and ends the performance.
    if (pictures[0]->isVisible() || pictures[1]->isVisible())
        return;
    drums[static_cast<std::size_t>(playingDrum - 1)]->setVisible(true);
    playingDrum = 0;
}

// A tap alone starts the full performance, so moving or lifting the finger has no effect on it.
void PlayTime_DrumPlay::onTouchesMoved(const pf::Touches&, pf::Event*) {}

void PlayTime_DrumPlay::onTouchesEnded(const pf::Touches&, pf::Event*) {}
