// ParkMiniGame_JumpingScooter: the jumping scooter. The mother to her place, the baby onto the scooter, then twenty rounds.
#pragma once

#include "kit/RideFrame.h"

namespace pf {
class Scene;
}

class ParkMiniGame_JumpingScooter : public kit::RideFrame {
public:
    ParkMiniGame_JumpingScooter() = default;
    static pf::Scene* createScene();
    bool init() override;

    void ShowSwingAnimation();

protected:
    void startAnimation() override { ShowSwingAnimation(); }
};
