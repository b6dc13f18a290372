// PlayTime_Train: the toy railway. The child lays two track pieces, then
// two signals, then five train parts, each dragged onto its place; then a
// remote control slides in whose go button starts or resumes the train and
// its sound and whose stop button pauses both. Free play without an end:
// the panel's back button leads out.
#pragma once

#include <array>
#include <span>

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

class PlayTime_Train : public pf::Layer {
public:
    static constexpr int kTrackStage = 1;
    static constexpr int kSignalStage = 2;
    static constexpr int kPartStage = 3;
    static constexpr int kRemoteStage = 4;
    static constexpr int kRunning = 100;  // the train's tag
    static constexpr int kStopped = 200;

    PlayTime_Train() = default;
    static pf::Scene* createScene();
    static PlayTime_Train* create();
    bool init() override;

    // The pointers of the stage: the picked item's target, or an arrow over each item not yet placed.
    void hintfunc();

    void onTouchesBegan(const pf::Touches& touches, pf::Event* event);
    void onTouchesMoved(const pf::Touches& touches, pf::Event* event);
    void onTouchesEnded(const pf::Touches& touches, pf::Event* event);
    void onKeyReleased(int keyCode, pf::Event* event);

    // The items of a stage (1 to 3) and their targets, in the stage's order.
    std::span<pf::Sprite* const> itemsOf(int s) const;
    std::span<const pf::Vec2> targetsOf(int s) const;

    float scaleX = 1.0f, scaleY = 1.0f, scale = 1.0f;
    setting_penal* panel = nullptr;
    Particle* particle = nullptr;
    Hint* hint = nullptr;
    kit::PlayRoom room;

    std::array<pf::Sprite*, 2> tracks{};
    pf::Sprite* wholeTrack = nullptr;  // shown once the train runs
    std::array<pf::Sprite*, 2> signals{};
    std::array<pf::Sprite*, 5> parts{};
    std::array<pf::Vec2, 2> trackTargets{};
    std::array<pf::Vec2, 2> signalTargets{};
    std::array<pf::Vec2, 5> partTargets{};
    pf::Sprite* train = nullptr;  // tag: its run state
    pf::Sprite* remote = nullptr;
    pf::Sprite* goArea = nullptr;
    pf::Sprite* stopArea = nullptr;

    int stage = kTrackStage;
    kit::PlaceDrag drag;  // held: the picked item's number within its stage
    bool hasRun = false;  // the first go came

private:
    void placeItem(int number);
    void nextStage();
    void pressRemote(pf::Vec2 p);

    kit::DesignFactors design;
};
