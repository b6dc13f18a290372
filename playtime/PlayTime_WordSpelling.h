// PlayTime_WordSpelling: the eleventh play-time entry. Its background under
// the kit layers and nothing to do; the panel's back button leads out.
#pragma once

#include "kit/PlayTime.h"
#include "platform/Events.h"
#include "platform/Layer.h"

class Hint;
class Particle;
class setting_penal;

namespace pf {
class Scene;
class Sprite;
} // namespace pf

class PlayTime_WordSpelling : public pf::Layer {
public:
    PlayTime_WordSpelling() = default;
    static pf::Scene* createScene();
    static PlayTime_WordSpelling* create();
    bool init() override;

    void onTouchesBegan(const pf::Touches& touches, pf::Event* event);
    void onTouchesMoved(const pf::Touches& touches, pf::Event* event);
    void onTouchesEnded(const pf::Touches& touches, pf::Event* event);
    void onKeyReleased(int keyCode, pf::Event* event);

    float scaleX = 1.0f, scaleY = 1.0f, scale = 1.0f;
    setting_penal* panel = nullptr;
    Particle* particle = nullptr;
    Hint* hint = nullptr;
    pf::Sprite* background = nullptr;
};
