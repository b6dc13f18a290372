// DragTests: what a drag's hit tests used, kept for a host that draws it.
// While a finger is down and moving, the game reports each box it tests the
// held tool with (the tool's own box, a hit point that rides with it, or the
// finger's point) and each node it tests it against. A host without the art
// draws the boxes of the latest move, so a person sees where the tool's
// working end is, and shows how far the work on the targets has come: a
// target counts once it is met part way (its opacity below full), as a spot
// of dirt half rubbed off or foam begun.
//
// The event dispatcher feeds the finger: a move clears the boxes of the move
// before, the finger's lift clears them all. The targets are kept until the
// scene changes (or the node goes), so a half-rubbed spot still shows it
// after the finger is lifted. Reports made while no finger moves (the tests
// of a press, the picks) are not kept.
//
//   pf::DragTests::get().box(hitPoint);           // its bounding box, as tested now
//   pf::DragTests::get().point(target, finger);   // a point in target's parent's space
//   pf::DragTests::get().target(spot);            // tested against the held tool
#pragma once

#include <cstddef>
#include <vector>

#include "platform/Types.h"

namespace pf {

class Node;

class DragTests {
public:
    // Inline: every node asks it as it goes. Never destroyed, so a node that
    // goes at the program's exit still finds it.
    static DragTests& get()
    {
        static DragTests* const tests = new DragTests();
        return *tests;
    }

    // A box the held tool was tested with; `box` in the space that `toWorld` maps to the world.
    struct Tested {
        Transform toWorld;
        Rect box;
        bool point = false;  // the finger's point: box has no size
        bool operator==(const Tested&) const = default;
    };
    // At most this many different boxes are kept for one move.
    static constexpr std::size_t kMostBoxes = 8;

    // --- reports from the game's hit tests
    void box(const Node* node);                  // node's bounding box in its parent's space
    void point(const Node* target, Vec2 point);  // a point in target's parent's space
    void target(const Node* node);  // kept while its opacity is below full

    // --- for a host that draws
    bool isDragging() const { return dragging_; }
    Vec2 finger() const { return finger_; }  // in the world
    const std::vector<Tested>& boxes() const { return boxes_; }
    bool isTarget(const Node* node) const;  // a target worked on in this scene

    // --- fed by the engine
    void fingerDown(Vec2 world);
    void fingerMoved(Vec2 world);
    void fingerUp();
    void clear();  // the scene changed: boxes and targets go, the finger stays
    void reset();  // all of it (a fresh engine)
    void forget(const Node* node)
    {
        if (!targets_.empty()) dropTarget(node);
    }

private:
    DragTests() = default;
    void add(const Tested& t);
    void dropTarget(const Node* node);

    bool down_ = false;
    bool dragging_ = false;
    Vec2 finger_;
    std::vector<Tested> boxes_;
    std::vector<const Node*> targets_;
};

} // namespace pf
