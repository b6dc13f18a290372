// PlayTime_SameObjectMatch: memory pairs. Ten boxes stand on the mat, each
// over a toy: five kinds, two of each, dealt anew at every start. The child
// lifts two boxes; a pair of the same kind vanishes and leaves its toys in
// view, two different ones close again. With every box gone the continue
// pop-up opens.
#pragma once

#include <array>

#include "kit/PlayTime.h"
#include "platform/Events.h"
#include "platform/Layer.h"
#include "platform/Types.h"

class Hint;
class Particle;
class setting_penal;

namespace pf {
class Scene;
class Sprite;
} // namespace pf

class PlayTime_SameObjectMatch : public pf::Layer {
public:
    static constexpr int kPlaceCount = 10;
    static constexpr int kKindCount = 5;
    static constexpr int kBoxLooks = 5;

    PlayTime_SameObjectMatch() = default;
    static pf::Scene* createScene();
    static PlayTime_SameObjectMatch* create();
    bool init() override;

    void onTouchesBegan(const pf::Touches& touches, pf::Event* event);
    void onTouchesMoved(const pf::Touches& touches, pf::Event* event);
    void onTouchesEnded(const pf::Touches& touches, pf::Event* event);
    void onKeyReleased(int keyCode, pf::Event* event);

    float scaleX = 1.0f, scaleY = 1.0f, scale = 1.0f;
    setting_penal* panel = nullptr;
    Particle* particle = nullptr;
    Hint* hint = nullptr;
    kit::PlayRoom room;  // its background is the busy marker

    // [0] is place 1.
    std::array<int, kPlaceCount> kinds{};
    std::array<pf::Vec2, kPlaceCount> homes{};
    std::array<pf::Sprite*, kPlaceCount> toys{};
    std::array<pf::Sprite*, kPlaceCount> boxes{};  // tag: the kind of the toy beneath
    int first = 0;   // the boxes lifted in this try, 0 when none
    int second = 0;

private:
    pf::Sprite* box(int k) const { return boxes[static_cast<std::size_t>(k - 1)]; }
    void lift(int k);
    void compare();
    void tryEnd();

    kit::DesignFactors design;
};
