// PlayTime_WhatComesNext: a shelf with four rows of toys; each row shows
// three toys drawn from two kinds and a question mark in the fourth place.
// The toy that continues each row waits at the right; the child drags each
// onto the question mark of its row. With all four placed the continue
// pop-up opens.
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

class PlayTime_WhatComesNext : public pf::Layer {
public:
    static constexpr int kRows = 4;
    static constexpr int kShown = 3;  // toys in a row before the question mark

    PlayTime_WhatComesNext() = default;
    static pf::Scene* createScene();
    static PlayTime_WhatComesNext* create();
    bool init() override;

    void onTouchesBegan(const pf::Touches& touches, pf::Event* event);
    void onTouchesMoved(const pf::Touches& touches, pf::Event* event);
    void onTouchesEnded(const pf::Touches& touches, pf::Event* event);
    void onKeyReleased(int keyCode, pf::Event* event);

    // The toy that continues a row of three: A being the first of them and B
    // the row's other kind, A A A and A B B go on with A, A A B and A B A with B.
    static int nextOf(int first, int second, int third, int other);

    float scaleX = 1.0f, scaleY = 1.0f, scale = 1.0f;
    setting_penal* panel = nullptr;
    Particle* particle = nullptr;
    Hint* hint = nullptr;
    kit::PlayRoom room;
    pf::Sprite* shelf = nullptr;

    // [k - 1]: row k.
    std::array<std::array<int, kShown + 1>, kRows> rowValues{};
    std::array<std::array<pf::Sprite*, kShown>, kRows> rowToys{};
    std::array<pf::Sprite*, kRows> questions{};
    std::array<pf::Sprite*, kRows> answers{};
    std::array<pf::Vec2, kRows> waitingPoints{};
    kit::PlaceDrag drag;  // held: the held answer's row

private:
    pf::Sprite* answer(int k) const { return answers[static_cast<std::size_t>(k - 1)]; }
    void placeAnswer(int k);

    kit::DesignFactors design;
};
