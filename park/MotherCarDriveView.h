// MotherCarDriveView: the drive between the home and the park. The child taps
// the mother, who gets into the car with her daughter, then steers the car
// along a fixed road network with the joystick's four arrows, one road
// section per press. HomeToPlayTime picks the way: to the park (ending in the
// park menu) or home (ending in the baby's menu).
#pragma once

#include <array>

#include "kit/SceneSkeleton.h"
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

class MotherCarDriveView : public pf::Layer {
public:
    static constexpr int kNodes = 19;
    static constexpr int kHomeStart = 18;
    static constexpr int kParkStart = 19;
    static constexpr int kPark = 5;
    static constexpr int kHome = 13;

    enum State { Boarding = 1, Driving = 2, Arrived = 3 };
    enum Direction { Up = 1, Down = 2, Left = 3, Right = 4 };

    MotherCarDriveView() = default;
    static pf::Scene* createScene();
    bool init() override;

    void onTouchesBegan(const pf::Touches& touches, pf::Event* event);
    void onTouchesMoved(const pf::Touches& touches, pf::Event* event);
    void onTouchesEnded(const pf::Touches& touches, pf::Event* event);
    void onKeyReleased(int keyCode, pf::Event* event);

    void CarMoveFunc(int direction);
    void CarAnimFunc();

    float scaleX = 1.0f, scaleY = 1.0f, scale = 1.0f;
    setting_penal* panel = nullptr;
    Particle* particle = nullptr;
    Hint* hint = nullptr;

    int state = Boarding;
    int currentNode = 0;
    int direction = Right;

    pf::Sprite* background = nullptr;  // the busy marker of a move
    pf::Sprite* mother = nullptr;
    pf::Sprite* daughter = nullptr;
    pf::Sprite* joystick = nullptr;
    std::array<pf::Sprite*, 4> zones{};  // up, down, left, right
    pf::Sprite* car = nullptr;
    std::array<pf::Sprite*, 2> wheels{};

private:
    void arrive();
    void placeAtPark(pf::Sprite* who, float dx);

    kit::DesignFactors design;
    bool leaving = false;  // the arrival that opens the next scene has begun
};
