// PlayTime_SizeMatch: size matching. Eight rounds; in each one toy comes in
// three sizes with three outlines of those sizes, the toys lying in an order
// drawn anew at every start, and the child drags each toy onto the place of
// its size. After the eighth round the continue pop-up opens.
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

class PlayTime_SizeMatch : public pf::Layer {
public:
    static constexpr int kRounds = 8;
    static constexpr int kSizes = 3;
    static constexpr int kPlaying = 1;
    static constexpr int kFinished = 2;

    PlayTime_SizeMatch() = default;
    static pf::Scene* createScene();
    static PlayTime_SizeMatch* create();
    bool init() override;

    // Shows the current round (and sends the last one away).
    void PlayFunc();

    void onTouchesBegan(const pf::Touches& touches, pf::Event* event);
    void onTouchesMoved(const pf::Touches& touches, pf::Event* event);
    void onTouchesEnded(const pf::Touches& touches, pf::Event* event);
    void onKeyReleased(int keyCode, pf::Event* event);

    using PerSize = std::array<pf::Sprite*, kSizes>;

    float scaleX = 1.0f, scaleY = 1.0f, scale = 1.0f;
    setting_penal* panel = nullptr;
    Particle* particle = nullptr;
    Hint* hint = nullptr;
    kit::PlayRoom room;

    // [r - 1][j - 1]: round r, size j.
    std::array<PerSize, kRounds> outlines{};
    std::array<PerSize, kRounds> toys{};
    std::array<std::array<pf::Vec2, kSizes>, kRounds> targets{};

    int round = 1;      // 1 to 8; 9 once all are done
    int playState = kPlaying;
    kit::PlaceDrag drag;  // held: the size of the held toy

private:
    pf::Sprite* toy(int r, int j) const { return toys[static_cast<std::size_t>(r - 1)][static_cast<std::size_t>(j - 1)]; }
    void grow(int r, float wait);
    void shrink(int r);
    void placeToy(int j);

    kit::DesignFactors design;
};
