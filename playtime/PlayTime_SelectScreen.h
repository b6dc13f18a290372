// PlayTime_SelectScreen: the play-time choice. Eleven toys lie on the floor;
// the baby wishes for one (a thought bubble shows it) and the player drags a
// toy into the mother's basket. Whatever toy goes in, its game opens: the
// mother hands the basket over and the game fades in four seconds later.
// The back button returns to the baby's menu.
#pragma once

#include <array>

#include "kit/PlayTime.h"
#include "platform/Events.h"
#include "platform/Layer.h"
#include "platform/Types.h"

class Hint;
class Particle;

namespace pf {
class Scene;
class Sprite;
} // namespace pf

class PlayTime_SelectScreen : public pf::Layer {
public:
    static constexpr int kToyCount = 11;
    static constexpr int kWishedToys = 10;  // toy 11 is never wished: it is not even seen

    PlayTime_SelectScreen() = default;
    static pf::Scene* createScene();
    static PlayTime_SelectScreen* create();
    bool init() override;

    void onTouchesBegan(const pf::Touches& touches, pf::Event* event);
    void onTouchesMoved(const pf::Touches& touches, pf::Event* event);
    void onTouchesEnded(const pf::Touches& touches, pf::Event* event);
    void onKeyReleased(int keyCode, pf::Event* event);

    // Opens the game of whichPlayTimeLevel through a 0.5 s fade.
    void RedirectToLevel();

    float scaleX = 1.0f, scaleY = 1.0f, scale = 1.0f;
    Particle* particle = nullptr;
    Hint* hint = nullptr;

    pf::Sprite* background = nullptr;
    std::array<pf::Sprite*, kToyCount> toys{};  // toys[0] is toy 1
    std::array<pf::Vec2, kToyCount> toyHome{};
    pf::Sprite* kid = nullptr;
    pf::Sprite* thinkPop = nullptr;
    pf::Sprite* wishedToy = nullptr;  // the picture in the bubble
    pf::Sprite* mother = nullptr;
    pf::Sprite* motherEyes = nullptr;
    pf::Sprite* basketBack = nullptr;
    pf::Sprite* basketFront = nullptr;
    pf::Sprite* backButton = nullptr;

    int wish = 0;          // the baby's wish, 1 to 10
    bool isDrag = false;
    int pickedToy = 0;     // 1 to 11, 0 before the first pick
    pf::Vec2 returnPoint;  // the picked toy's place at the pick
    bool delivered = false;
    bool leaving = false;  // the back button was tapped

private:
    pf::Sprite* toy(int i) const { return toys[static_cast<std::size_t>(i - 1)]; }
    void deliver(int toyIndex);
    void handOver(pf::Sprite* delivered);
    void showPointer(float delay, pf::Vec2 from);

    kit::DesignFactors design;
};
