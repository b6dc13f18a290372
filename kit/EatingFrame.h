// EatingFrame: the design the three eating scenes share (oats, omelette,
// sandwich). The child sits at the breakfast table; the player feeds it bite
// by bite (a drag to the mouth, the mouth opens, a chew with its sound),
// then drags the juice glass to the mouth and the child drinks; the next
// button then leads to the dish washing. A skip button leads there at any
// time through the loading overlay.
//
// The scene keeps its own food handling and members and holds a
// kit::EatingFrame for the family's nodes, the chew, the glass and drink,
// the hand loop and the buttons:
//
//   frame.buildRoom(this, design);   // background .. first table spoon
//   ... the scene's own decorations ...
//   frame.buildCloth();  ... the food ...  frame.buildGlass();  frame.buildFront(255);
#pragma once

#include <cstdint>
#include <functional>

#include "kit/ChainScene.h"
#include "kit/SceneSkeleton.h"
#include "platform/Events.h"
#include "platform/Types.h"

namespace pf {
class Layer;
class Node;
class Sprite;
} // namespace pf

namespace kit {

class EatingFrame : public ChainFrame {
public:
    void buildRoom(pf::Layer* scene, const DesignFactors& design);
    void addTableSpoon2();
    void buildCloth();
    void buildGlass();
    // The hand, the next button (hidden, pulsing) and the skip button.
    void buildFront(std::uint8_t nextOpacity);
    // The hit point and the target marker, as each scene places them.
    void addHitPoint(float sx, float sy);
    void addTargetMarker(pf::Vec2 designAt, int z);
    void start(std::function<void()> callback);

    // A sprite at a design point, scaled by (scaleX, scaleY) or by the mean factor.
    pf::Sprite* add(const char* picture, pf::Vec2 designAt, int z, bool bothFactors = true);

    // The buttons: the skip leads through the overlay to `nextSubLevel`, the next one to `scene` at once.
    bool tapSkip(pf::Vec2 point, int nextSubLevel);
    bool tapNext(pf::Vec2 point, const char* scene);

    // Released short: back to `home` after 0.1 s, in 0.5 s, then `back`.
    static void sendBack(pf::Node* food, pf::Vec2 home, std::function<void()> back);

    // --- the juice glass (the drink step)
    // The target marker at the mouth and the hand from the glass to it.
    void pointAtGlass();
    // The glass picked (true) when the touch may take it.
    bool pickGlass(pf::Vec2 point, const pf::Touches& touches);
    // Glass and juice at the finger, the hit point 80 above it; true on the drop.
    bool moveGlass(pf::Vec2 point);
    void releaseGlass();
    // A move of the glass; at the mouth it drinks.
    void carryGlass(pf::Vec2 point);
    // The glass tilts at the mouth, the juice drops frame by frame, the next button shows 4.6 s later.
    void drink();

    // --- the chew
    // The open mouth chewing three rounds with its sound, then `chewEnd`. A
    // bite that comes while the child still chews is chewed after it.
    void func_PlayAnimation(std::function<void()> chewEnd);
    bool isChewing() const { return chewing; }
    // The child opens the mouth for a bite.
    void openMouth() const;

    pf::Sprite* background = nullptr;
    pf::Sprite* mother = nullptr;
    pf::Sprite* child = nullptr;
    pf::Sprite* smile = nullptr;
    pf::Sprite* chewSprite = nullptr;
    pf::Sprite* table = nullptr;
    pf::Sprite* juiceSprite = nullptr;
    pf::Sprite* glass = nullptr;
    pf::Sprite* nextButton = nullptr;
    pf::Sprite* skipButton = nullptr;
    ChainButtons buttons;

private:
    void startChew();
    bool chewing = false;
    int chewsWaiting = 0;
    std::function<void()> onChewEnd;
};

} // namespace kit
