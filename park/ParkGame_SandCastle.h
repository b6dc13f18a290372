// ParkGame_SandCastle: the sand castle. The child carries sand with a dustpan
// from three small heaps into a bucket, then pours sand onto the blocks of a
// pyramid until every block is full. The pyramid is one of four kinds drawn
// when the scene is built (three or four blocks).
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
class ProgressBar;
class Scene;
class Sprite;
} // namespace pf

class ParkGame_SandCastle : public pf::Layer {
public:
    static constexpr int kHeaps = 3;
    static constexpr int kMaxBlocks = 4;
    static constexpr int kKinds = 4;
    static constexpr int kArrows = 50;
    static constexpr int kFinished = 8;
    static constexpr int kBlockCounts[kKinds + 1] = {0, 4, 3, 3, 3};

    ParkGame_SandCastle() = default;
    static pf::Scene* createScene();
    bool init() override;

    void onTouchesBegan(const pf::Touches& touches, pf::Event* event);
    void onTouchesMoved(const pf::Touches& touches, pf::Event* event);
    void onTouchesEnded(const pf::Touches& touches, pf::Event* event);
    void onKeyReleased(int keyCode, pf::Event* event);

    void ShowArrow(float dt = 0.0f);
    void ShowHand(pf::Vec2 to, pf::Vec2 from);
    void ShowPyramid(float dt = 0.0f);
    void ShowLevelComplete(float dt = 0.0f);

    float scaleX = 1.0f, scaleY = 1.0f, scale = 1.0f;
    setting_penal* panel = nullptr;
    Particle* particle = nullptr;
    Hint* hint = nullptr;

    int state = 0;
    bool dragging = false;
    int kind = 1;
    int blockCount = 4;

    pf::Sprite* foreground = nullptr;
    pf::Sprite* hitPoint = nullptr;
    std::array<pf::Sprite*, kHeaps + 1> heaps{};         // [1..3]
    std::array<pf::Sprite*, kHeaps + 1> bucketLevels{};  // [1..3]
    pf::Sprite* bucketBack = nullptr;
    pf::Sprite* bucketFront = nullptr;
    pf::Sprite* bucketMouth = nullptr;
    pf::Sprite* dustpan = nullptr;
    pf::Sprite* dustpanSand = nullptr;
    std::array<pf::Sprite*, kMaxBlocks + 1> outlines{};   // [1..blockCount]
    std::array<pf::ProgressBar*, kMaxBlocks + 1> fills{};
    std::array<pf::Sprite*, kMaxBlocks + 1> markers{};    // [1..4]
    std::array<pf::Sprite*, kArrows> arrows{};
    pf::Sprite* hand = nullptr;

private:
    void scoop(int k);
    void intoBucket(int k);
    void pour(int block);
    void blockFull(int block);
    void bobArrow(pf::Sprite* arrow, pf::Vec2 over);
    void hideArrows();
    void say(const char* line);
    pf::Vec2 at(pf::Vec2 d) const { return design.at(d.x, d.y); }
    pf::Sprite* add(const char* picture, pf::Vec2 designAt, float sx, float sy, int z = 0);

    kit::DesignFactors design;
};
