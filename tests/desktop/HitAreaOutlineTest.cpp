// Hit areas drawn where the art is absent: the outline on the area's edges,
// its label inside, nothing where the art is there, and the outline in its
// place in the drawing order.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "desktop/SceneRenderer.h"
#include "harness/Harness.h"
#include "kit/HitAreas.h"
#include "platform/Layer.h"
#include "platform/Sprite.h"
#include "tests/desktop/Pixels.h"

using namespace desktop_test;

namespace {

// No amber, not even dimmed, on any edge of the box.
bool untouched(const Frame& f, const pf::Rect& box)
{
    auto dimmedAmber = [](Rgb c) { return c.r > 150 && c.g > 120 && c.b < 40 && c.r > c.g; };
    const float mx = box.midX(), my = box.midY();
    for (pf::Vec2 p : {pf::Vec2(box.minX() + 0.5f, my), pf::Vec2(box.maxX() - 0.5f, my),
                       pf::Vec2(mx, box.minY() + 0.5f), pf::Vec2(mx, box.maxY() - 0.5f)})
        if (dimmedAmber(f.at(p.x, p.y))) return false;
    return true;
}

class HitAreaOutlineTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        scene = pf::Scene::create();
        h.start(scene);
        layer = pf::Layer::create();
        scene->addChild(layer);
    }

    // A full-frame background over which the areas lie, a placeholder unless given as a file.
    pf::Sprite* background(const std::string& picture = "Room_Bg.png")
    {
        h.setPictureSize(picture, 1366, 768);
        pf::Sprite* bg = pf::Sprite::create(picture);
        bg->setPosition(683, 384);
        layer->addChild(bg);
        return bg;
    }

    harness::Harness h;
    AssetFolder assets;
    pf::Scene* scene = nullptr;
    pf::Layer* layer = nullptr;
};

constexpr pf::Rect kArea{300, 200, 400, 250};

TEST_F(HitAreaOutlineTest, AreaIsOutlinedWithItsLabelOverAPlaceholderBackground)
{
    // Declared before the background it lies on, as a screen may: still drawn over it.
    kit::declareHitArea(layer, kArea, "the door");
    background();
    const Frame f;
    EXPECT_TRUE(outlined(f, kArea));
    if (!desktop::systemFontPath().empty()) {
        // The label: dark letters on an amber plate across the middle.
        const pf::Rect middle{kArea.midX() - 60, kArea.midY() - 12, 120, 24};
        EXPECT_GT(countIn(f, middle, amber), 300);
        EXPECT_GT(countIn(f, middle, [](Rgb c) { return c.r < 80 && c.g < 80 && c.b < 80; }), 30);
    }
    // Away from the edges and the label nothing of it shows.
    EXPECT_FALSE(amber(f.at(kArea.minX() + 30, kArea.minY() + 30)));
}

TEST_F(HitAreaOutlineTest, AreaFollowsItsSpaceAndGoesWithIt)
{
    struct Case {
        const char* name;
        std::function<void(pf::Node* space)> arrange;
        bool shown;
        pf::Rect box;  // on the output
    };
    const std::vector<Case> cases = {
        {"moved space", [](pf::Node* s) { s->setPosition(100, 50); }, true, {400, 250, 400, 250}},
        {"halved space", [](pf::Node* s) { s->setScale(0.5f); }, true, {150, 100, 200, 125}},
        {"hidden space", [](pf::Node* s) { s->setVisible(false); }, false, kArea},
        {"space shrunk to nothing, as a closed view", [](pf::Node* s) { s->setScale(0.0f); }, false, kArea},
    };
    background();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        pf::Node* space = pf::Node::create();  // scales round its lower left corner
        layer->addChild(space);
        kit::declareHitArea(space, kArea, "area");
        c.arrange(space);
        const Frame f;
        if (c.shown)
            EXPECT_TRUE(outlined(f, c.box));
        else
            EXPECT_EQ(countIn(f, {0, 0, 1366, 768}, amber), 0);
        space->removeFromParent();
    }
}

TEST_F(HitAreaOutlineTest, NothingIsDrawnWhereTheArtIsThere)
{
    assets.solid("Room_Bg.png", 1366, 768, {40, 90, 40});
    assets.solid("Switch.png", 80, 120, kBlue);
    h.setPictureSize("Lamp.png", 80, 120);
    struct Case {
        const char* name;
        std::function<void()> build;
        pf::Rect box;
        bool outlinedHere;
    };
    const std::vector<Case> cases = {
        {"area over a real background", [&] {
             background("Room_Bg.png");
             kit::declareHitArea(layer, kArea, "door");
         }, kArea, false},
        {"area over a placeholder background", [&] {
             background("Other_Bg.png");
             kit::declareHitArea(layer, kArea, "door");
         }, kArea, true},
        {"area over nothing drawn", [&] { kit::declareHitArea(layer, kArea, "door"); }, kArea, true},
        {"labelled sprite with its picture", [&] {
             background("Other_Bg.png");
             pf::Sprite* s = pf::Sprite::create("Switch.png");
             s->setPosition(500, 300);
             layer->addChild(s);
             kit::declareHitArea(s, "switch");
         }, {460, 240, 80, 120}, false},
        {"labelled sprite without its picture", [&] {
             background("Other_Bg.png");
             pf::Sprite* s = pf::Sprite::create("Lamp.png");
             s->setPosition(500, 300);
             layer->addChild(s);
             kit::declareHitArea(s, "lamp");
         }, {460, 240, 80, 120}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        layer->removeAllChildren();
        c.build();
        const Frame f;
        if (c.outlinedHere)
            EXPECT_TRUE(outlined(f, c.box));
        else
            EXPECT_EQ(countIn(f, {0, 0, 1366, 768}, amber), 0);
    }
}

TEST_F(HitAreaOutlineTest, PicturesRaisedAboveTheSpaceCoverTheOutline)
{
    assets.solid("Popup.png", 200, 200, kRed);
    background();
    kit::declareHitArea(layer, kArea, "door");
    pf::Sprite* popup = pf::Sprite::create("Popup.png");
    popup->setPosition(kArea.minX(), kArea.midY());  // over the left edge
    layer->addChild(popup, 5);
    const Frame f;
    EXPECT_EQ(f.at(kArea.minX() + 0.5f, kArea.midY()), kRed);
    EXPECT_TRUE(amber(f.at(kArea.maxX() - 0.5f, kArea.midY())));
}

TEST_F(HitAreaOutlineTest, AFullScreenViewHidesTheOutlinesAndNamesOfWhatItCovers)
{
    background();
    kit::declareHitArea(layer, kArea, "sink");
    struct Case {
        const char* name;
        std::uint8_t opacity;
        bool coversRoom;
    };
    // A shade lets the room be seen, so its targets stay marked; a view's backdrop does not.
    const std::vector<Case> cases = {{"shade", 150, false}, {"view backdrop", 255, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        pf::Layer* view = pf::Layer::create();
        layer->addChild(view, 5);
        h.setPictureSize("View_Bg.png", 1366, 768);
        pf::Sprite* backdrop = pf::Sprite::create("View_Bg.png");
        backdrop->setPosition(683, 384);
        backdrop->setColor(pf::kBlack);
        backdrop->setOpacity(c.opacity);
        view->addChild(backdrop);
        const pf::Rect tap{900, 500, 200, 150};
        kit::declareHitArea(view, tap, "tap");
        const Frame f;
        EXPECT_TRUE(outlined(f, tap));
        EXPECT_EQ(untouched(f, kArea), c.coversRoom);
        view->removeFromParent();
    }
}

} // namespace
