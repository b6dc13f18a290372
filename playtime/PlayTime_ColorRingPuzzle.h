// PlayTime_ColorRingPuzzle: colour rings. Five rings lie on the mat beside a
// stacking pole; the child drops them over the pole's top one after another,
// in a fixed order, and each slides down to its height. After the fifth the
// continue pop-up opens. No spoken line, no tap sound.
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

class PlayTime_ColorRingPuzzle : public pf::Layer {
public:
    static constexpr int kRingCount = 5;

    PlayTime_ColorRingPuzzle() = default;
    static pf::Scene* createScene();
    static PlayTime_ColorRingPuzzle* create();
    bool init() override;

    void onTouchesBegan(const pf::Touches& touches, pf::Event* event);
    void onTouchesMoved(const pf::Touches& touches, pf::Event* event);
    void onTouchesEnded(const pf::Touches& touches, pf::Event* event);
    void onKeyReleased(int keyCode, pf::Event* event);

    float scaleX = 1.0f, scaleY = 1.0f, scale = 1.0f;
    setting_penal* panel = nullptr;
    Particle* particle = nullptr;
    Hint* hint = nullptr;
    kit::PlayRoom room;  // its background is the busy marker
    pf::Sprite* base = nullptr;

    // [k - 1]: ring k, its back part (the one hit-tested) and its front part.
    std::array<pf::Sprite*, kRingCount> ringBack{};
    std::array<pf::Sprite*, kRingCount> ringFront{};
    int currentRing = 1;  // 6 once all are on the pole
    bool isDrag = false;
    pf::Vec2 returnPoint;

private:
    pf::Sprite* back(int k) const { return ringBack[static_cast<std::size_t>(k - 1)]; }
    pf::Sprite* front(int k) const { return ringFront[static_cast<std::size_t>(k - 1)]; }
    void dropRing(int k);
    void afterDrop();
    void pointAtRing(int k);

    kit::DesignFactors design;
};
