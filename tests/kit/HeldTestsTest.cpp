// The kit's drag tests report what they test: while a finger drags, each
// leaves the box it tests the held tool with (or the finger) for the window
// to draw, and the target it tests against once that is worked on part way.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "harness/Harness.h"
#include "kit/ChainScene.h"
#include "kit/HitAreas.h"
#include "kit/Picks.h"
#include "kit/PlayTime.h"
#include "kit/SceneSkeleton.h"
#include "kit/StepList.h"
#include "platform/DragTests.h"
#include "platform/Layer.h"
#include "platform/Sprite.h"

namespace {

constexpr pf::Vec2 kSpaceAt{200, 100};  // the tests' space, moved off the world's origin
constexpr pf::Vec2 kHitAt{300, 300};    // a 20 x 20 hit point
constexpr pf::Vec2 kSpotAt{310, 305};   // a 40 x 30 spot it meets
constexpr pf::Vec2 kFinger{500, 200};   // in the space, on the tool
constexpr pf::Rect kHitWorld{200 + 290, 100 + 290, 20, 20};

class HeldTestsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        h.setPictureSize("Hit.png", 20, 20);
        h.setPictureSize("Spot.png", 40, 30);
        h.setPictureSize("Tool.png", 100, 60);
        scene = pf::Scene::create();
        h.start(scene);
        space = pf::Node::create();
        space->setPosition(kSpaceAt);
        scene->addChild(space);
        hit = add("Hit.png", kHitAt);
        spot = add("Spot.png", kSpotAt);
        tool = add("Tool.png", kFinger);
        // A drag under way, as the window's mouse would start it.
        h.touchDown(kSpaceAt + kFinger);
        h.touchMove(kSpaceAt + kFinger + pf::Vec2(1, 0));
    }

    pf::Sprite* add(const char* picture, pf::Vec2 at)
    {
        pf::Sprite* s = pf::Sprite::create(picture);
        s->setPosition(at);
        space->addChild(s);
        return s;
    }

    // The one box reported, in the world.
    pf::Rect reported() const
    {
        const auto& boxes = pf::DragTests::get().boxes();
        if (boxes.size() != 1) return {};
        return boxes[0].toWorld.applyToRect(boxes[0].box);
    }

    harness::Harness h;
    pf::Scene* scene = nullptr;
    pf::Node* space = nullptr;
    pf::Sprite* hit = nullptr;
    pf::Sprite* spot = nullptr;
    pf::Sprite* tool = nullptr;
};

TEST_F(HeldTestsTest, EachTestOfADragReportsTheBoxItUses)
{
    const pf::Rect fingerWorld{kSpaceAt + kFinger, {}};
    const pf::Rect toolWorld{kSpaceAt + kFinger - pf::Vec2(50, 30), {100, 60}};
    struct Case {
        const char* name;
        std::function<bool()> test;
        bool answer;
        pf::Rect box;  // in the world; no size: the finger's point
        bool marksSpot;
    };
    const std::vector<Case> cases = {
        {"a hit point on a spot", [&] { return kit::StepListCore::meets(hit, spot); }, true, kHitWorld, true},
        {"a hit point on a design rectangle",
         [&] { return kit::StepListCore::meets(hit, pf::Rect{0, 0, 50, 50}); }, false, kHitWorld, false},
        {"a finger on a target", [&] { return kit::StepListCore::holds(spot, kFinger); }, false, fingerWorld, true},
        {"a finger over the items of a pick",
         [&] {
             const std::array<pf::Sprite*, 2> items{spot, tool};
             return kit::firstHit(items, kFinger, {}) == 2;
         },
         true, fingerWorld, true},
        {"a finger over the items of a pick, the later first",
         [&] {
             const std::array<pf::Sprite*, 2> items{tool, spot};
             return kit::lastHit(items, kFinger, {}) == 1;
         },
         true, fingerWorld, true},
        {"a finger on a live node", [&] { return kit::isLiveHit(tool, kFinger); }, true, fingerWorld, false},
        {"a dragged item over its place", [&] { return kit::PlaceDrag::covers(tool, kFinger); }, true, toolWorld,
         false},
        {"a chain frame's hit point on its marker",
         [&] {
             kit::ChainFrame frame;
             frame.hitPoint = hit;
             frame.targetMarker = spot;
             return frame.dropped();
         },
         true, kHitWorld, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        spot->setOpacity(120);  // part way rubbed
        h.touchMove(kSpaceAt + kFinger);  // a fresh move: nothing reported yet
        pf::DragTests::get().clear();
        EXPECT_EQ(c.test(), c.answer);
        const pf::Rect got = reported();
        EXPECT_NEAR(got.minX(), c.box.minX(), 1e-3);
        EXPECT_NEAR(got.minY(), c.box.minY(), 1e-3);
        EXPECT_NEAR(got.size.width, c.box.size.width, 1e-3);
        EXPECT_NEAR(got.size.height, c.box.size.height, 1e-3);
        EXPECT_EQ(pf::DragTests::get().isTarget(spot), c.marksSpot);
    }
}

TEST_F(HeldTestsTest, APickBeforeTheDragReportsNothing)
{
    h.touchUp(kSpaceAt + kFinger);
    h.touchDown(kSpaceAt + kFinger);
    EXPECT_TRUE(kit::isLiveHit(tool, kFinger));
    EXPECT_TRUE(pf::DragTests::get().boxes().empty());
}

} // namespace
