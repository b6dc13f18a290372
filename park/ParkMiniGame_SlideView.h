// ParkMiniGame_SlideView: the slide. The child is dragged to the foot of the
// ladder, a slide button fades in, and a tap on it sends the child up, down
// the slide and back home, counting one slide. Twenty slides fill the bar.
#pragma once

#include "kit/RideFrame.h"

namespace pf {
class Scene;
class Sprite;
} // namespace pf

class ParkMiniGame_SlideView : public kit::RideFrame {
public:
    static constexpr int kSlides = 20;
    enum SlideState { ChildToLadder = 1, AtLadder = 2 };

    ParkMiniGame_SlideView() = default;
    static pf::Scene* createScene();
    bool init() override;

    void onTouchesBegan(const pf::Touches& touches, pf::Event* event) override;
    void onTouchesMoved(const pf::Touches& touches, pf::Event* event) override;
    void onTouchesEnded(const pf::Touches& touches, pf::Event* event) override;

    void SetPrgsValue(float dt = 0.0f);
    void RestChar(float dt = 0.0f);

    pf::Sprite* child = nullptr;
    pf::Sprite* slide = nullptr;
    pf::Sprite* overlay = nullptr;
    pf::Sprite* slideButton = nullptr;
    pf::Vec2 childHome, ladderFoot, slideTop, slideStart, slideEnd;

protected:
    void startAnimation() override {}

private:
    void startSlide();
};
