// Node: the element of the scene graph. A node has a place (position,
// anchor, scale, rotation) in its parent's space, a content size, an 8-bit
// opacity that is not passed on to children, a colour tint, a z order among
// its siblings (equal z draws in order of adding), a tag and a name.
//
// A parent keeps its children alive. Removing a node from its parent ends
// its actions, its timers and its listeners; the node itself lives on to the
// end of the frame at least, so a callback may remove its own pop-up and go
// on using it. Actions and timers of a node that is not in the running scene
// wait until it enters. A tree of any depth enters, leaves and goes; past
// 256 levels, a level's hooks run after those above it have returned.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Pool.h"
#include "platform/Ref.h"
#include "platform/Types.h"

namespace pf {

class Action;
class ActionInterval;
class Scene;
class Touch;
struct ScheduledTimer;

class Node : public Ref {
public:
    using Selector = void (Node::*)(float);

    static Node* create();
    virtual bool init() { return true; }

    // --- tree
    void addChild(Node* child);
    void addChild(Node* child, int localZ);
    void addChild(Node* child, int localZ, int tag);
    void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeAllChildren();
    void removeFromParent();  // with cleanup
    void removeFromParentAndCleanup(bool cleanup);
    Node* getParent() const { return parent_; }
    // Children sorted by z order, then by order of adding.
    const std::vector<Node*>& getChildren() const { return children_; }
    std::size_t getChildrenCount() const { return children_.size(); }
    Node* getChildByTag(int tag) const;
    Node* getChildByName(const std::string& name) const;
    Scene* getScene() const;

    // --- placement
    void setPosition(Vec2 p)
    {
        position_ = p;
        transformDirty_ = true;
    }
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    Vec2 getPosition() const { return position_; }
    void setPositionX(float x) { setPosition(Vec2(x, position_.y)); }
    void setPositionY(float y) { setPosition(Vec2(position_.x, y)); }
    float getPositionX() const { return position_.x; }
    float getPositionY() const { return position_.y; }
    void setAnchorPoint(Vec2 a);
    Vec2 getAnchorPoint() const { return anchor_; }
    virtual void setContentSize(Size s);
    Size getContentSize() const { return size_; }
    void setScale(float s) { setScale(s, s); }
    void setScale(float sx, float sy)
    {
        scaleX_ = sx;
        scaleY_ = sy;
        transformDirty_ = true;
    }
    void setScaleX(float sx) { setScale(sx, scaleY_); }
    void setScaleY(float sy) { setScale(scaleX_, sy); }
    float getScale() const { return scaleX_; }  // the x scale when the two differ
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }
    void setRotation(float degreesClockwise)
    {
        rotation_ = degreesClockwise;
        transformDirty_ = true;
    }
    float getRotation() const { return rotation_; }
    // Layers and scenes: the position is the lower-left corner, whatever the anchor.
    void setIgnoreAnchorPointForPosition(bool ignore);
    bool isIgnoreAnchorPointForPosition() const { return ignoreAnchor_; }

    // --- look
    void setOpacity(std::uint8_t o) { opacity_ = o; }
    std::uint8_t getOpacity() const { return opacity_; }
    void setVisible(bool v) { visible_ = v; }
    bool isVisible() const { return visible_; }
    void setColor(Color3 c) { color_ = c; }
    Color3 getColor() const { return color_; }
    void setLocalZOrder(int z);
    int getLocalZOrder() const { return localZ_; }
    void setTag(int tag) { tag_ = tag; }
    int getTag() const { return tag_; }
    void setName(const std::string& name);
    const std::string& getName() const;
    // A short label for drawing the node's box as an outline where the art is
    // absent (a tap target over a background picture); "" for none. It
    // changes nothing else: not visibility, not hit tests.
    void setOutlineLabel(const std::string& label);
    const std::string& getOutlineLabel() const;

    // --- spaces
    Transform getNodeToParentTransform() const;
    Transform getNodeToWorldTransform() const;
    Transform getWorldToNodeTransform() const { return getNodeToWorldTransform().inverse(); }
    // The scaled, rotated content rectangle in the parent's space; ignores visibility and opacity.
    Rect getBoundingBox() const;
    Vec2 convertToNodeSpace(Vec2 world) const;
    Vec2 convertToWorldSpace(Vec2 local) const;
    Vec2 convertTouchToNodeSpace(const Touch* touch) const;

    // --- actions
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    Action* getActionByTag(int tag) const;
    // Counts every action from the moment it is run until it ends or is stopped, paused ones included.
    std::size_t getNumberOfRunningActions() const;

    // --- timers (keyed by object and member function, or by a name)
    template <class T>
    void scheduleOnce(void (T::*fn)(float), float delay) { scheduleOnceSel(static_cast<Selector>(fn), delay); }
    void scheduleOnce(std::function<void(float)> fn, float delay, const std::string& key);
    template <class T>
    void schedule(void (T::*fn)(float), float interval) { scheduleSel(static_cast<Selector>(fn), interval, kRepeatForever, 0.0f); }
    template <class T>
    void schedule(void (T::*fn)(float), float interval, unsigned repeat, float delay) { scheduleSel(static_cast<Selector>(fn), interval, repeat, delay); }
    void schedule(std::function<void(float)> fn, float interval, const std::string& key);
    template <class T>
    void unschedule(void (T::*fn)(float)) { unscheduleSel(static_cast<Selector>(fn)); }
    void unschedule(const std::string& key);
    template <class T>
    bool isScheduled(void (T::*fn)(float)) const { return isScheduledSel(static_cast<Selector>(fn)); }
    bool isScheduled(const std::string& key) const;
    // Cancels every timer of this node (and its per-frame update); running actions go on.
    void unscheduleAllCallbacks();
    void scheduleUpdate();
    void unscheduleUpdate();
    virtual void update(float dt);

    static constexpr unsigned kRepeatForever = 0xffffffffu;

    // Pauses and resumes this node's actions and timers. The node's own
    // switch, kept apart from the wait outside the running scene: a pause
    // before entering holds, a resume outside the scene runs nothing yet.
    void pause();
    void resume();
    bool isPaused() const { return paused_; }

    // --- life cycle
    virtual void onEnter();
    virtual void onExit();
    bool isRunning() const { return running_; }
    // Ends actions, timers and listeners of this node and its children.
    virtual void cleanup();

    Node();
    ~Node() override;

private:
    friend class ActionManager;
    friend class Director;
    friend class EventDispatcher;
    friend class Scheduler;

    void scheduleOnceSel(Selector fn, float delay);
    void scheduleSel(Selector fn, float interval, unsigned repeat, float delay);
    void unscheduleSel(Selector fn);
    bool isScheduledSel(Selector fn) const;
    void insertChild(Node* child);
    void detachChild(Node* child, bool cleanup);
    void closeActionGaps();  // drops the emptied slots of the action list
    void setPausedInternal(bool paused);
    // Actions and timers wait while this holds.
    bool isHeld() const { return paused_ || !running_; }

    // Actions owned by this node, in the order they were run; slots are
    // emptied while the list is being stepped and closed up after.
    struct ActionSlot {
        Action* action;
        ActionInterval* leaf;  // the action's current leaf, stepped alone until it ends
        std::uint32_t born;    // low bits of the frame it was run in: enough to tell that frame from later ones
    };
    // The leaf of the first slot is kept by the action manager beside the
    // node's place in its list, where the frame's step finds it first.
    ActionSlot actionSlot(std::size_t j) const
    {
        return j == 0 ? ActionSlot{firstAction_, firstLeaf(), firstBorn_} : moreActions_[j - 1];
    }
    void setActionSlot(std::size_t j, const ActionSlot& s);
    void setLeaf(std::size_t j, ActionInterval* leaf)
    {
        if (j == 0)
            setFirstLeaf(leaf);
        else
            moreActions_[j - 1].leaf = leaf;
    }
    ActionInterval* firstLeaf() const;
    void setFirstLeaf(ActionInterval* leaf);
    // Tells the action manager whether the frame's step may move the first
    // leaf alone: only while one action runs and nothing holds the node.
    void refreshReadyLeaf();
    void endTimersAndListeners();  // the scheduler's and the dispatcher's hold on this node
    void clearActionSlot(std::size_t j);  // empties the slot, the action is the caller's to end
    void addActionSlot(const ActionSlot& slot);

    // The first cache line holds what the frame's step reads and writes:
    // flags, position, scale, rotation and the first action. The second
    // holds what walks over the tree read: parent, children, timers,
    // listeners.
    bool running_ = false;
    bool paused_ = false;
    bool inActionManager_ = false;
    bool actionsGaps_ = false;  // emptied slots wait in the action list
    mutable bool transformDirty_ = true;
    bool visible_ = true;
    bool ignoreAnchor_ = false;
    std::uint8_t opacity_ = 255;
    Color3 color_;
    std::uint8_t actionsLock_ = 0;  // the list is being stepped: slots keep their places
    Vec2 position_;
    float scaleX_ = 1.0f;
    float scaleY_ = 1.0f;
    float rotation_ = 0.0f;
    std::uint32_t actionCount_ = 0;
    std::uint32_t firstBorn_ = 0;
    Action* firstAction_ = nullptr;

    std::uint32_t actionIndex_ = 0;  // place in the action manager's list
    Node* parent_ = nullptr;
    std::vector<Node*> children_;
    ScheduledTimer* timers_ = nullptr;  // this node's living timers, kept by the scheduler
    std::int32_t updateSlot_ = -1;      // place of the per-frame update, -1 for none
    std::uint32_t listeners_ = 0;       // listeners belonging to this node
    std::uint32_t eventStamp_ = 0;      // the event order numbering that last saw this node
    std::uint32_t eventOrder_ = 0;      // drawing place in that numbering

    std::vector<ActionSlot, pool::Allocator<ActionSlot>> moreActions_;  // the second and later
    Vec2 anchor_;
    Size size_;
    mutable Transform transform_;
    std::uint64_t arrival_ = 0;
    int localZ_ = 0;
    int tag_ = -1;
    // Few nodes have a name or an outline label: their texts live apart, so
    // every other node stays small.
    struct Texts {
        std::string name;
        std::string outlineLabel;
    };
    std::unique_ptr<Texts> texts_;
    // Counts changes of any tree, z order or running state, so the event order knows when to be made again.
    static inline std::uint64_t treeChanges_ = 0;
};

} // namespace pf
