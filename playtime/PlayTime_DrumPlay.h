// PlayTime_DrumPlay: a drum set before the seated baby and four drums around
// it. A tap on a drum takes it off its place; two playing pictures of it bob
// on the set for two and a half seconds and two drum sounds, drawn anew at
// every tap, play at once. Free play without an end, pointer or spoken line.
#pragma once

#include <array>

#include "kit/PlayTime.h"
#include "platform/Events.h"
#include "platform/Layer.h"
#include "platform/Types.h"

class Hint;
class Particle;
class setting_penal;

namespace pf {
class Scene;
class Sprite;
} // namespace pf

class PlayTime_DrumPlay : public pf::Layer {
public:
    static constexpr int kDrumCount = 4;
    static constexpr int kSoundCount = 7;

    PlayTime_DrumPlay() = default;
    static pf::Scene* createScene();
    static PlayTime_DrumPlay* create();
    bool init() override;

    // Plays the current drum: its two pictures, its two sounds.
    void DrumPlayFunc();

    void onTouchesBegan(const pf::Touches& touches, pf::Event* event);
    void onTouchesMoved(const pf::Touches& touches, pf::Event* event);
    void onTouchesEnded(const pf::Touches& touches, pf::Event* event);
    void onKeyReleased(int keyCode, pf::Event* event);

    float scaleX = 1.0f, scaleY = 1.0f, scale = 1.0f;
    setting_penal* panel = nullptr;
    Particle* particle = nullptr;
    Hint* hint = nullptr;
    kit::PlayRoom room;
    pf::Sprite* drumSet = nullptr;

    // [k - 1]: drum k and its two playing pictures with their points.
    std::array<pf::Sprite*, kDrumCount> drums{};
    std::array<std::array<pf::Sprite*, 2>, kDrumCount> playing{};
    std::array<std::array<pf::Vec2, 2>, kDrumCount> playingAt{};
    int playingDrum = 0;  // 0 when none

private:
    void resetDrums();
    void endCheck();

    kit::DesignFactors design;
};
