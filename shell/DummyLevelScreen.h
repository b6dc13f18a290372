// DummyLevelScreen: the developer's jump list. Twelve text labels, each
// opening an activity or a menu at once, without the menus before it. No
// screen of the game leads here: a developer reaches it by starting the
// program at it (quellory --start DummyLevelScreen). It sets none of the side
// flags, so an activity opened from here routes its pop-ups by whatever the
// globals hold (in a fresh process: nowhere).
#pragma once

#include <array>

#include "platform/Events.h"
#include "platform/Layer.h"

namespace pf {
class Label;
class Scene;
} // namespace pf

class DummyLevelScreen : public pf::Layer {
public:
    static constexpr int kLabelCount = 12;

    DummyLevelScreen() = default;
    static pf::Scene* createScene();
    static DummyLevelScreen* create();
    bool init() override;

    // Opens the scene of WhichMainLevel's label; any other value opens nothing.
    void RedirectToLevel();

    void onTouchesBegan(const pf::Touches& touches, pf::Event* event);
    void onTouchesMoved(const pf::Touches& touches, pf::Event* event);
    void onTouchesEnded(const pf::Touches& touches, pf::Event* event);
    void onKeyReleased(int keyCode, pf::Event* event);

    // The class a label opens (1 to 12), or nullptr.
    static const char* sceneOf(int label);

    float scaleX = 1.0f, scaleY = 1.0f, scale = 1.0f;
    std::array<pf::Label*, kLabelCount> labels{};  // [0] is label 1
};
