// ParkMiniGame_UpDown: the seesaw. Two children onto its two ends, then twenty rounds; the mother stands aside.
#pragma once

#include "kit/RideFrame.h"

namespace pf {
class Scene;
}

class ParkMiniGame_UpDown : public kit::RideFrame {
public:
    ParkMiniGame_UpDown() = default;
    static pf::Scene* createScene();
    bool init() override;

    void ShowUpDownAnimation();

protected:
    void startAnimation() override { ShowUpDownAnimation(); }
};
