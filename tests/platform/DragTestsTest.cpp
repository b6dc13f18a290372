// What a drag's hit tests used: kept only while a finger drags, for the move
// that made them, in the world's space; the targets worked on stay until the
// scene changes or the node goes.
#include <gtest/gtest.h>

#include "harness/Harness.h"
#include "platform/Director.h"
#include "platform/DragTests.h"
#include "platform/Events.h"
#include "platform/Layer.h"

namespace {

class DragTestsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        scene = pf::Scene::create();
        h.start(scene);
        // A space moved and doubled round its lower left corner, so its boxes differ from the world's.
        space = pf::Node::create();
        space->setPosition(100, 50);
        space->setScale(2.0f);
        scene->addChild(space);
        tool = pf::Node::create();
        tool->setContentSize({10, 20});
        tool->setPosition(30, 40);
        space->addChild(tool);
        auto* l = pf::TouchListener::create();
        // Every phase tests: the tool's box, and the finger against the tool.
        auto test = [this](const pf::Touches& t, pf::Event*) {
            if (!reporting) return;
            tests().box(tool);
            tests().point(tool, space->convertToNodeSpace(t.front()->getLocation()));
        };
        l->onTouchesBegan = l->onTouchesMoved = l->onTouchesEnded = test;
        pf::Director::get().getEventDispatcher().addListener(l, space);
    }

    static pf::DragTests& tests() { return pf::DragTests::get(); }

    harness::Harness h;
    pf::Scene* scene = nullptr;
    pf::Node* space = nullptr;
    pf::Node* tool = nullptr;
    bool reporting = true;
};

TEST_F(DragTestsTest, BoxesAreKeptForTheLatestMoveOfADragOnly)
{
    tests().box(tool);
    EXPECT_TRUE(tests().boxes().empty()) << "no finger down";
    h.touchDown({200, 200});
    EXPECT_FALSE(tests().isDragging());
    EXPECT_TRUE(tests().boxes().empty()) << "a press only picks";
    h.touchMove({210, 220});
    EXPECT_TRUE(tests().isDragging());
    EXPECT_EQ(tests().finger(), pf::Vec2(210, 220));
    ASSERT_EQ(tests().boxes().size(), 2u);
    EXPECT_FALSE(tests().boxes()[0].point);
    EXPECT_TRUE(tests().boxes()[1].point);
    // A move that tests nothing leaves nothing of the move before.
    reporting = false;
    h.touchMove({220, 220});
    EXPECT_TRUE(tests().boxes().empty());
    reporting = true;
    h.touchMove({230, 220});
    EXPECT_EQ(tests().boxes().size(), 2u);
    h.touchUp({230, 220});
    EXPECT_FALSE(tests().isDragging());
    EXPECT_TRUE(tests().boxes().empty()) << "the tests of the release go with the finger";
}

TEST_F(DragTestsTest, BoxesMapToTheWorldAsTheSpaceDrawsThem)
{
    h.touchDown({200, 200});
    h.touchMove({210, 220});
    ASSERT_EQ(tests().boxes().size(), 2u);
    const pf::DragTests::Tested& box = tests().boxes()[0];
    const pf::Rect world = box.toWorld.applyToRect(box.box);
    EXPECT_EQ(world, pf::Rect(100 + 30 * 2, 50 + 40 * 2, 10 * 2, 20 * 2));
    const pf::DragTests::Tested& finger = tests().boxes()[1];
    const pf::Vec2 at = finger.toWorld.apply(finger.box.origin);
    EXPECT_NEAR(at.x, 210, 1e-3);
    EXPECT_NEAR(at.y, 220, 1e-3);
}

TEST_F(DragTestsTest, AMoveKeepsEachBoxOnceAndAFewAtMost)
{
    reporting = false;
    h.touchDown({200, 200});
    h.touchMove({210, 220});
    for (int i = 0; i < 3; ++i) tests().box(tool);
    EXPECT_EQ(tests().boxes().size(), 1u) << "a rub tests one box against many spots";
    for (int i = 0; i < 20; ++i) tests().point(tool, {static_cast<float>(i), 0});
    EXPECT_EQ(tests().boxes().size(), pf::DragTests::kMostBoxes);
}

TEST_F(DragTestsTest, TargetsPartWayStayUntilTheSceneChangesOrTheyGo)
{
    pf::Node* dirt = pf::Node::create();
    pf::Node* drop = pf::Node::create();
    pf::Node* gone = pf::Node::create();
    for (pf::Node* n : {dirt, drop, gone}) space->addChild(n);
    dirt->setOpacity(120);
    gone->setOpacity(10);
    tests().target(dirt);
    EXPECT_FALSE(tests().isTarget(dirt)) << "no finger drags";
    h.touchDown({200, 200});
    h.touchMove({210, 220});
    for (pf::Node* n : {dirt, drop, gone}) tests().target(n);
    EXPECT_TRUE(tests().isTarget(dirt));
    EXPECT_FALSE(tests().isTarget(drop)) << "a whole target is a place to drop";
    gone->removeFromParent();
    h.stepFrames(1);  // the node is released at the end of the frame
    h.touchUp({210, 220});
    EXPECT_TRUE(tests().isTarget(dirt)) << "a spot half rubbed stays so after the finger lifts";
    // Released, it is forgotten: a node made in its place starts clean.
    EXPECT_FALSE(tests().isTarget(gone));
    pf::Director::get().replaceScene(pf::Scene::create());
    h.stepFrames(1);
    EXPECT_FALSE(tests().isTarget(dirt));
}

TEST_F(DragTestsTest, ASceneChangeMidDragKeepsTheFingerButNotItsBoxes)
{
    h.touchDown({200, 200});
    h.touchMove({210, 220});
    ASSERT_FALSE(tests().boxes().empty());
    pf::Director::get().replaceScene(pf::Scene::create());
    h.stepFrames(1);
    EXPECT_TRUE(tests().boxes().empty());
    h.touchMove({230, 220});
    EXPECT_TRUE(tests().isDragging());
}

} // namespace
