// PlayTime_ColorCorrection: colour sorting. Twenty-five balls of four
// colours lie on the mat and four boxes stand in a row, in an order drawn
// anew at every start; the child drags each ball into the box of its colour.
// With every ball in a box the continue pop-up opens.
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

class PlayTime_ColorCorrection : public pf::Layer {
public:
    static constexpr int kBallCount = 25;
    static constexpr int kColourCount = 4;

    PlayTime_ColorCorrection() = default;
    static pf::Scene* createScene();
    static PlayTime_ColorCorrection* create();
    bool init() override;

    void onTouchesBegan(const pf::Touches& touches, pf::Event* event);
    void onTouchesMoved(const pf::Touches& touches, pf::Event* event);
    void onTouchesEnded(const pf::Touches& touches, pf::Event* event);
    void onKeyReleased(int keyCode, pf::Event* event);

    float scaleX = 1.0f, scaleY = 1.0f, scale = 1.0f;
    setting_penal* panel = nullptr;
    Particle* particle = nullptr;
    Hint* hint = nullptr;
    kit::PlayRoom room;

    // By colour: [0] is colour 1. slots[k] is where box k stands after the shuffle.
    std::array<pf::Vec2, kColourCount> slots{};
    std::array<pf::Sprite*, kColourCount> boxBack{};
    std::array<pf::Sprite*, kColourCount> boxFront{};
    // balls[0] is ball 1; its tag is its colour until it is sorted, then the placed tag.
    std::array<pf::Sprite*, kBallCount> balls{};
    std::array<pf::Vec2, kBallCount> ballHome{};
    int ballCount = kBallCount;
    kit::PlaceDrag drag;  // held: the held ball's number

private:
    pf::Sprite* ball(int i) const { return balls[static_cast<std::size_t>(i - 1)]; }
    pf::Sprite* frontOf(int colour) const { return boxFront[static_cast<std::size_t>(colour - 1)]; }
    void sortBall(int i);
    bool allSorted() const;

    kit::DesignFactors design;
};
