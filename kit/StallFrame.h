// StallFrame: what the park's three food stalls share (popcorn, cotton
// candy, ice cream). The layout (two backgrounds, the hit point, the mother
// and the baby as customers, the coin panel and its three coins, fifty arrows
// and the stall's own hand), the hand loop and the arrow bob, the pick, drag
// and return rules, the payment with the coins and the level-complete ending.
//
// It is not a base class: a stall derives from pf::Layer, keeps its own
// steps and holds a kit::StallFrame that its members delegate to:
//
//   stall.setup(this, panel, design);
//   stall.addBackgrounds();
//   ...
//   began:  if (stall.step == 4) { stall.pickCoin(p); return; }
//   moved:  if (stall.payingCoin()) { stall.moveCoin(p); return; }
//   ended:  stall.releaseCoin();
//
// One touch, one advance: an item answers a pick only at rest (not on its
// way home, not being served or poured); a coin dropped into the slot and a
// served item are never live again.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <span>

#include "kit/ActivityKit.h"
#include "kit/SceneSkeleton.h"
#include "platform/Types.h"

class Hint;
class Particle;
class setting_penal;

namespace pf {
class Layer;
class Node;
class Sprite;
} // namespace pf

namespace kit {

inline constexpr int kStallArrows = 50;
inline constexpr int kStallCoins = 3;
inline constexpr std::uint8_t kServed = 250;

class StallFrame {
public:
    // The stall's start after the layer's own: the activity's start (the
    // kit layers at z 100, 100, 90), tag 100 and this frame's set-up.
    template <class T>
    DesignFactors begin(T* stallScene, const char* screenName)
    {
        const DesignFactors design = beginActivity(stallScene, {.screenName = screenName}, kPointersAt90);
        stallScene->setTag(100);
        setupPointers(stallScene->hint);
        setup(stallScene, stallScene->panel, design);
        return design;
    }
    void setup(pf::Layer* scene, setting_penal* panel, const DesignFactors& design);

    // --- layout
    pf::Sprite* add(const char* picture, pf::Vec2 designAt, float sx, float sy, int z);
    pf::Sprite* addScaled(const char* picture, pf::Vec2 designAt, int z = 0);  // (sx, sy)
    pf::Sprite* addChildAt(pf::Node* parent, const char* picture, pf::Vec2 designAt);  // in the parent's space, (sx, sy)
    // The back and the front background and the hit point (at `hitScale`).
    void addBackgrounds(float hitScale);
    pf::Sprite* addBaby(pf::Vec2 at);
    pf::Sprite* addMother(pf::Vec2 at);  // 0.6, blinking
    // A "dot.png" target behind the background, at `s`.
    pf::Sprite* addPoint(pf::Vec2 at, float s);
    void addCoins(const std::array<pf::Vec2, kStallCoins>& homes);
    void addPointers();  // the fifty arrows and the hand, hidden, z 35

    // --- pointers
    // A new loop replaces the running one.
    void ShowHand(pf::Vec2 to, pf::Vec2 from);
    void hideHand();
    // Arrow i bobs 50 units above the point.
    void bobArrow(int i, pf::Vec2 over);
    void hideArrow(int i);
    void hideAllArrows();

    // --- picks and drags
    // Live (opacity 255, or `opacity`), its box holds the point, and at rest.
    static bool canPick(const pf::Node* item, pf::Vec2 p, std::uint8_t opacity = 255);
    static bool isStill(const pf::Node* item);
    // Of items counted from 1 (slot 0 unused), the number of the top-most one
    // that can be picked at the point; 0 when none can.
    static int topPick(std::span<pf::Sprite* const> items, pf::Vec2 p, std::uint8_t opacity = 255);
    // The pick's own part: the hand hidden, the tap sound, the drag flag.
    void pick();
    // The hit point at the touch plus the offset (design units).
    void moveHitPoint(pf::Vec2 p, pf::Vec2 offset, float hitScale);
    bool hits(const pf::Node* target) const;
    // An item let go short of its target flies back in 0.5 s.
    void sendBack(pf::Node* item, pf::Vec2 to) const;

    // --- payment
    // The coins count into `slot` from now on, and `paid` runs 0.2 s after
    // the third one has shrunk. A stall whose hand comes a little later opens
    // the slot as its paying step begins, so an early coin is not lost.
    void openSlot(pf::Sprite* slot, std::function<void()> paid);
    // The slot opened as above, and the hand loop from a coin drawn at random
    // to `handTo`.
    void startPayment(pf::Vec2 handTo, pf::Sprite* slot, std::function<void()> paid);
    bool pickCoin(pf::Vec2 p);  // in the paying step
    void moveCoin(pf::Vec2 p);
    void releaseCoin();
    bool payingCoin() const { return dragging && pickedCoin != 0; }

    // The level-complete pop-up, once.
    void ending();

    pf::Vec2 at(pf::Vec2 design) const { return design_.at(design.x, design.y); }

    pf::Layer* scene = nullptr;
    setting_penal* panel = nullptr;
    pf::Sprite* backBackground = nullptr;
    pf::Sprite* frontBackground = nullptr;  // the payment's timer node
    pf::Sprite* hitPoint = nullptr;
    pf::Sprite* baby = nullptr;
    pf::Sprite* mother = nullptr;
    pf::Sprite* motherEyes = nullptr;
    std::array<pf::Sprite*, kStallCoins + 1> coins{};  // coins[1..3]
    std::array<pf::Vec2, kStallCoins + 1> coinHomes{};
    std::array<pf::Sprite*, kStallArrows> arrows{};
    pf::Sprite* hand = nullptr;

    bool dragging = false;
    int pickedCoin = 0;
    int coinCount = 0;
    int handCoin = 0;  // the coin the payment's hand starts from

private:
    // The stalls point with their own hand; the pointer layer's marker stays unused.
    static void setupPointers(Hint* hint);

    DesignFactors design_;
    pf::Sprite* slot_ = nullptr;
    std::function<void()> paid_;
    bool ended_ = false;
};

} // namespace kit
