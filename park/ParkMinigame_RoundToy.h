// ParkMinigame_RoundToy: the merry-go-round. The mother to her place, the baby onto a horse, then fifteen rounds.
#pragma once

#include "kit/RideFrame.h"

namespace pf {
class Scene;
}

class ParkMinigame_RoundToy : public kit::RideFrame {
public:
    ParkMinigame_RoundToy() = default;
    static pf::Scene* createScene();
    bool init() override;

    void ShowSwingAnimation();

protected:
    void startAnimation() override { ShowSwingAnimation(); }
};
