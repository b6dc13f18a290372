// ExitPopoupView: the yes/no pop-up that asks whether to leave the running
// activity. Only the panel's back button opens it (setting_penal::Level_page).
// Yes goes back to the activity's list; No closes it and lets the activity
// go on where it was, sounds resumed.
#pragma once

#include <array>

#include "platform/Events.h"
#include "platform/Layer.h"

namespace pf {
class Sprite;
}

class ExitPopoupView : public pf::Layer {
public:
    ExitPopoupView() = default;
    static ExitPopoupView* create();
    bool init() override;

    void onTouchesBegan(const pf::Touches& touches, pf::Event* event);
    void onTouchesMoved(const pf::Touches& touches, pf::Event* event);
    void onTouchesEnded(const pf::Touches& touches, pf::Event* event);
    void onKeyReleased(int keyCode, pf::Event* event);

    float scaleX = 1.0f, scaleY = 1.0f, scale = 1.0f;
    pf::Layer* popupLayer = nullptr;
    pf::Sprite* backdrop = nullptr;
    pf::Sprite* popupPicture = nullptr;
    pf::Sprite* noButton = nullptr;
    pf::Sprite* yesButton = nullptr;
    // Boy, girl, mother.
    std::array<pf::Sprite*, 3> eyeBlinks{};

private:
    void leave();
    // Takes the pop-up away; the activity answers again unless something else still covers it.
    void close();
    bool leaving = false;
};
