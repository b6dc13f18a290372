// LoadingScreen: the six-second overlay through which a chain skip moves on
// to a later scene of the breakfast or laundry chain. The skip sets
// WhichSubLevel, pauses the sounds, sets isExitShow and adds
// LoadingScreen::create() at z 100; at 6.0 s the overlay asks for an
// interstitial, at 6.1 s it removes itself and opens the chain's next scene.
#pragma once

#include <array>

#include "platform/Events.h"
#include "platform/Layer.h"

namespace pf {
class ProgressBar;
class Sprite;
} // namespace pf

class LoadingScreen : public pf::Layer {
public:
    LoadingScreen() = default;
    static LoadingScreen* create();
    bool init() override;

    void ads_show(float dt = 0.0f);
    void levelRedirect(float dt = 0.0f);
    void dotAction();

    // Only the first overlay of the process listens: a drag moves the loading label.
    void onTouchesBegan(const pf::Touches& touches, pf::Event* event);
    void onTouchesMoved(const pf::Touches& touches, pf::Event* event);
    void onTouchesEnded(const pf::Touches& touches, pf::Event* event);

    pf::Size winSize;
    float scaleX = 1.0f, scaleY = 1.0f, scale = 1.0f;
    pf::Sprite* background = nullptr;
    pf::Sprite* spinner = nullptr;
    pf::Sprite* loadingLabel = nullptr;
    std::array<pf::Sprite*, 3> dots{};
    pf::Sprite* barBack = nullptr;
    pf::ProgressBar* bar = nullptr;
};
