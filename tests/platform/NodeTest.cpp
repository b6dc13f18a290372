/*
 * Checks how position, scale, rotation and anchor combine into a node's bounding box and into
 * conversions between its own space and the world's, then child order, opacity and sprite sizes.
 * Picture sizes are registered with the harness before a sprite asks for them, since the sprite
 * takes its size when the picture is set. Only the tests with a layer start a scene; the others
 * work on nodes that never enter one.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "harness/Harness.h"
#include "platform/Layer.h"
#include "platform/Sprite.h"

namespace {

// Allows 0.001 on each edge and side, since turning by sines and cosines leaves rounding that an
// exact comparison would reject. A failure is reported at these lines, not at the caller's.
void expectRect(const pf::Rect& r, float x, float y, float w, float h)
{
    EXPECT_NEAR(r.minX(), x, 1e-3);
    EXPECT_NEAR(r.minY(), y, 1e-3);
    EXPECT_NEAR(r.size.width, w, 1e-3);
    EXPECT_NEAR(r.size.height, h, 1e-3);
}

class NodeTest : public ::testing::Test {
protected:
    harness::Harness h;
};

TEST_F(NodeTest, BoxOfRotatedScaledSpriteIsTheAxisAlignedHull)
{
    h.setPictureSize("plank.png", 100, 20);
    pf::Sprite* s = pf::Sprite::create("plank.png");
    s->setPosition(200, 100);
    s->setScale(2.0f);
    s->setRotation(90.0f);
    // 200 x 40 after scaling, turned upright: 40 wide, 200 tall, centred on the anchor.
    expectRect(s->getBoundingBox(), 180, 0, 40, 200);

    s->setRotation(45.0f);
    // At 45 degrees a box of w x h spans (w + h) / sqrt(2) both ways: 240 / 1.4142 is about 169.7,
    // so the hull is a square from about (115.1, 15.1) although the sprite is long and thin.
    const float side = (200.0f + 40.0f) / std::sqrt(2.0f);
    expectRect(s->getBoundingBox(), 200 - side / 2, 100 - side / 2, side, side);
}

TEST_F(NodeTest, BoxIgnoresVisibilityAndOpacityAndZeroScaleMeetsNothing)
{
    h.setPictureSize("ball.png", 50, 50);
    pf::Sprite* s = pf::Sprite::create("ball.png");
    s->setPosition(100, 100);
    s->setVisible(false);
    s->setOpacity(0);
    expectRect(s->getBoundingBox(), 75, 75, 50, 50);

    // The box shrinks to the single point (100, 100), well inside the screen, so comparing edges
    // alone could report a hit. An empty box must meet nothing, not even its own point.
    s->setScale(0.0f);
    const pf::Rect box = s->getBoundingBox();
    EXPECT_FALSE(box.intersects(pf::Rect(0, 0, 1366, 768)));
    EXPECT_FALSE(box.contains({100, 100}));
}

TEST_F(NodeTest, NegativeScaleMirrorsButKeepsTheBox)
{
    h.setPictureSize("arrow.png", 60, 30);
    pf::Sprite* s = pf::Sprite::create("arrow.png");
    s->setPosition(300, 300);
    s->setScale(-1.0f, 1.0f);
    expectRect(s->getBoundingBox(), 270, 285, 60, 30);
    // The left edge of the picture is now on the right.
    const pf::Vec2 w = s->convertToWorldSpace({0, 0});
    // Local x 0 lies 30 to the left of the centre; mirrored it lies 30 to the right, at 300 + 30.
    EXPECT_NEAR(w.x, 330, 1e-3);
}

TEST_F(NodeTest, LayerIsPlacedByItsCornerAndScalesAboutItsAnchor)
{
    pf::Scene* scene = pf::Scene::create();
    pf::Layer* layer = pf::Layer::create();
    scene->addChild(layer);
    h.start(scene);
    // The test gives the layer no size: it takes the whole screen's by itself.
    EXPECT_EQ(layer->getContentSize(), pf::Size(1366, 768));
    EXPECT_EQ(layer->convertToWorldSpace({0, 0}), pf::Vec2(0, 0));

    // Squeezed towards the top edge, as when a banner sits at the bottom.
    layer->setAnchorPoint({0.5f, 1.0f});
    layer->setScaleY(0.8f);
    const pf::Vec2 top = layer->convertToWorldSpace({683, 768});
    EXPECT_NEAR(top.y, 768, 1e-3);
    const pf::Vec2 bottom = layer->convertToWorldSpace({683, 0});
    // The bottom edge lies 768 below the anchor; 0.8 of that is 614.4, which leaves it at 153.6.
    EXPECT_NEAR(bottom.y, 768 * 0.2f, 1e-3);
}

TEST_F(NodeTest, TouchConvertsThroughSqueezedMovedScaledAndRotatedLayers)
{
    h.setPictureSize("button.png", 100, 60);
    pf::Scene* scene = pf::Scene::create();
    pf::Layer* outer = pf::Layer::create();
    outer->setScaleY(0.8f);  // banner squeeze about the middle
    scene->addChild(outer);
    pf::Node* inner = pf::Node::create();
    inner->setPosition(400, 200);
    inner->setScale(1.5f);
    inner->setRotation(30.0f);
    outer->addChild(inner);
    pf::Sprite* button = pf::Sprite::create("button.png");
    button->setPosition(40, 10);
    inner->addChild(button);
    h.start(scene);

    const pf::Vec2 local(25, 40);  // a point on the button's picture
    // The squeeze lies outside the rotation, so the whole transform is skewed and no single scale
    // and angle can undo it. The round trip shows that the two conversions are inverses; the
    // points further down check actual numbers.
    const pf::Vec2 world = button->convertToWorldSpace(local);
    const pf::Vec2 back = button->convertToNodeSpace(world);
    EXPECT_NEAR(back.x, local.x, 1e-3);
    EXPECT_NEAR(back.y, local.y, 1e-3);

    // The middle of the screen stays put under a squeeze about the middle.
    const pf::Vec2 mid = outer->convertToNodeSpace({683, 384});
    EXPECT_NEAR(mid.x, 683, 1e-3);
    EXPECT_NEAR(mid.y, 384, 1e-3);
    const pf::Vec2 low = outer->convertToNodeSpace({683, 384 - 80});
    // 80 below the middle on the screen is 80 / 0.8 = 100 below it in the layer.
    EXPECT_NEAR(low.y, 384 - 100, 1e-3);
}

TEST_F(NodeTest, ChildrenSortByZThenOrderOfAdding)
{
    pf::Node* parent = pf::Node::create();
    pf::Node* a = pf::Node::create();
    pf::Node* b = pf::Node::create();
    pf::Node* c = pf::Node::create();
    parent->addChild(a, 5);
    parent->addChild(b, 1);
    parent->addChild(c, 5);
    ASSERT_EQ(parent->getChildren(), (std::vector<pf::Node*>{b, a, c}));
    b->setLocalZOrder(9);
    EXPECT_EQ(parent->getChildren(), (std::vector<pf::Node*>{a, c, b}));
    a->setLocalZOrder(-1);
    EXPECT_EQ(parent->getChildren(), (std::vector<pf::Node*>{a, c, b}));
    // Back to an old z, a node comes after the ones already there; the z it has changes nothing.
    a->setLocalZOrder(5);
    // Here a rejoins z 5 behind c, although it was added to the parent first.
    EXPECT_EQ(parent->getChildren(), (std::vector<pf::Node*>{c, a, b}));
    // If setting the same z counted as a new arrival, c would move behind a and give a, c, b.
    c->setLocalZOrder(5);
    EXPECT_EQ(parent->getChildren(), (std::vector<pf::Node*>{c, a, b}));
}

TEST_F(NodeTest, OpacityIsEightBitAndNotPassedToChildren)
{
    pf::Node* parent = pf::Node::create();
    pf::Node* child = pf::Node::create();
    parent->addChild(child);
    parent->setOpacity(100);
    EXPECT_EQ(parent->getOpacity(), 100);
    // The child keeps its own full 255, so fading a whole group means setting each node.
    EXPECT_EQ(child->getOpacity(), 255);
}

TEST_F(NodeTest, SpriteTakesItsPictureSizeAndRemembersTheName)
{
    h.setPictureSize("a.png", 30, 40);
    h.setPictureSize("b.png", 70, 10);
    pf::Sprite* empty = pf::Sprite::create();
    EXPECT_EQ(empty->getContentSize(), pf::Size(0, 0));
    empty->setTexture("a.png");
    EXPECT_EQ(empty->getContentSize(), pf::Size(30, 40));
    empty->setTexture("b.png");
    EXPECT_EQ(empty->getPictureName(), "b.png");
    EXPECT_EQ(empty->getContentSize(), pf::Size(70, 10));
    // Absent from every source: the default placeholder.
    EXPECT_EQ(pf::Sprite::create("nowhere.png")->getContentSize(), pf::Size(100, 100));
}

} // namespace
