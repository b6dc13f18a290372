// ParkMinigame_Hichko: the swing. The mother to her place beside the swing, the baby onto its seat, then thirty pushes.
#pragma once

#include "kit/RideFrame.h"

namespace pf {
class Scene;
}

class ParkMinigame_Hichko : public kit::RideFrame {
public:
    ParkMinigame_Hichko() = default;
    static pf::Scene* createScene();
    bool init() override;

    void ShowSwingAnimation();

protected:
    void startAnimation() override { ShowSwingAnimation(); }
};
