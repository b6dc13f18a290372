// PlayTimePopUp: the end of every play-time puzzle. It dims the puzzle, lets
// the mother slide in with a thought bubble and asks whether to go on
// playing: Yes opens the play-time choice screen again, No leaves play time
// for the baby's menu. Added over the puzzle and its pointers (z 90), under
// the panel and the celebrations; it swallows no touch, so the panel's back
// button still answers above it.
//
//   kit::openContinuePopUp(this);   // the puzzle's last piece is in
#pragma once

#include "platform/Events.h"
#include "platform/Layer.h"

namespace pf {
class Label;
class Sprite;
} // namespace pf

class PlayTimePopUp : public pf::Layer {
public:
    PlayTimePopUp() = default;
    static PlayTimePopUp* create();
    bool init() override;

    // Opens it: the dimmer, then the mother, the bubble and last the question and the buttons.
    void func();

    void onTouchesBegan(const pf::Touches& touches, pf::Event* event);
    void onTouchesMoved(const pf::Touches& touches, pf::Event* event);
    void onTouchesEnded(const pf::Touches& touches, pf::Event* event);

    float scaleX = 1.0f, scaleY = 1.0f, scale = 1.0f;
    pf::Sprite* dimmer = nullptr;
    pf::Sprite* mother = nullptr;
    pf::Sprite* bubble = nullptr;
    pf::Label* question = nullptr;
    pf::Sprite* yesButton = nullptr;
    pf::Sprite* noButton = nullptr;

private:
    bool answered = false;  // a button was tapped: the scene is on its way
};

namespace kit {

// The puzzle's ending: a new pop-up added to the puzzle at z 90 and opened at
// once. Nothing when the puzzle already shows one or its scene is leaving.
PlayTimePopUp* openContinuePopUp(pf::Layer* puzzle);

} // namespace kit
