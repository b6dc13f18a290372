// A drag as a person without the art sees it: the held tool's test box
// ringed while the finger drags, spots a tool works on filled as far as the
// work has come, invisible markers as small crosses, and labels whole or not
// at all.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "desktop/SceneRenderer.h"
#include "harness/Harness.h"
#include "kit/HitAreas.h"
#include "platform/DragTests.h"
#include "platform/Layer.h"
#include "platform/Sprite.h"
#include "tests/desktop/Pixels.h"

using namespace desktop_test;

namespace {

bool cyan(Rgb c)
{
    const Rgb k = rgb(desktop::SceneRenderer::kHeldBoxColor);
    return std::abs(c.r - k.r) <= 4 && std::abs(c.g - k.g) <= 4 && std::abs(c.b - k.b) <= 4;
}

constexpr pf::Vec2 kFinger{400, 300};
constexpr pf::Vec2 kHitAt{600, 400};  // DummyDot.png (10 x 10) at scale 2: the box (590, 390) 20 x 20
constexpr pf::Rect kHitBox{590, 390, 20, 20};
constexpr pf::Vec2 kTargetAt{900, 400};

class HeldToolDrawingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        scene = pf::Scene::create();
        h.start(scene);
        h.setPictureSize("Brush.png", 200, 80);
        h.setPictureSize("Sink.png", 100, 100);
        tool = add("Brush.png", kFinger);
        hit = add("DummyDot.png", kHitAt);
        hit->setScale(2.0f);
        target = add("Sink.png", kTargetAt);
    }

    pf::Sprite* add(const std::string& picture, pf::Vec2 at)
    {
        pf::Sprite* s = pf::Sprite::create(picture);
        s->setPosition(at);
        scene->addChild(s);
        return s;
    }

    // The finger down on the tool and moved once, as a drag starts.
    void startDrag()
    {
        h.touchDown(kFinger);
        h.touchMove(kFinger);
    }

    harness::Harness h;
    AssetFolder assets;
    pf::Scene* scene = nullptr;
    pf::Sprite* tool = nullptr;
    pf::Sprite* hit = nullptr;
    pf::Sprite* target = nullptr;
};

TEST_F(HeldToolDrawingTest, TheHeldBoxIsRingedWithAPlusAtItsMiddleWhileTheFingerDrags)
{
    startDrag();
    EXPECT_FALSE(kit::heldMeets(hit, target));
    const Frame f;
    // A ring just outside each edge, the box itself left open.
    for (pf::Vec2 p : {pf::Vec2(kHitBox.minX() - 2, 396), pf::Vec2(kHitBox.maxX() + 2, 396),
                       pf::Vec2(596, kHitBox.minY() - 2), pf::Vec2(596, kHitBox.maxY() + 2)})
        EXPECT_TRUE(cyan(f.at(p.x, p.y))) << p.x << ", " << p.y << ": " << f.at(p.x, p.y);
    EXPECT_FALSE(cyan(f.at(kHitBox.minX() + 3, kHitBox.minY() + 3)));
    // The plus at the middle.
    EXPECT_TRUE(cyan(f.at(600, 400)));
    EXPECT_TRUE(cyan(f.at(600, 407)));
    EXPECT_TRUE(cyan(f.at(593, 400)));
    // The hit point itself is a marker: no frame of a box at its edges.
    EXPECT_FALSE(near(f.at(kHitBox.minX() + 0.5f, 396), rgb(desktop::SceneRenderer::placeholderColor("DummyDot.png")), 20));
}

TEST_F(HeldToolDrawingTest, TheBoxShowsOnlyWhileAToolWithoutItsArtIsDragged)
{
    struct Case {
        const char* name;
        std::function<void()> arrange;
        bool drawn;
    };
    const std::vector<Case> cases = {
        {"dragged", [&] { startDrag(); }, true},
        {"pressed, not yet moved: the test of the pick", [&] { h.touchDown(kFinger); }, false},
        {"let go", [&] {
             startDrag();
             h.touchUp(kFinger);
         }, false},
        {"dragged where nothing is drawn", [&] {
             tool->setVisible(false);
             startDrag();
         }, true},
        // Last: the art stays.
        {"the tool's art under the finger", [&] {
             tool->setVisible(true);
             assets.solid("Brush.png", 200, 80, kBlue);
             startDrag();
         }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.arrange();
        kit::heldMeets(hit, target);
        const Frame f;
        EXPECT_EQ(countIn(f, {560, 360, 80, 80}, cyan) > 0, c.drawn);
        h.touchUp(kFinger);
    }
}

TEST_F(HeldToolDrawingTest, NamesKeepClearOfTheHeldBox)
{
    if (desktop::systemFontPath().empty()) GTEST_SKIP() << "no system font installed";
    // The tool's working end, named across its middle, where the hit point rides.
    h.setPictureSize("Paste.png", 300, 60);
    add("Paste.png", kHitAt);
    auto letters = [](const Frame& f) {
        return countIn(f, {570, 370, 60, 60}, [](Rgb c) { return c.r > 240 && c.g > 240 && c.b > 240; });
    };
    EXPECT_GT(letters(Frame()), 0) << "at rest the name sits on the middle";
    startDrag();
    kit::heldMeets(hit, target);
    EXPECT_EQ(letters(Frame()), 0);
}

TEST_F(HeldToolDrawingTest, AFingerTestIsASmallBoxRoundTheFinger)
{
    startDrag();
    EXPECT_FALSE(kit::fingerOn(target, kFinger));
    const Frame f;
    EXPECT_TRUE(cyan(f.at(kFinger.x, kFinger.y)));
    EXPECT_TRUE(cyan(f.at(kFinger.x - 8, kFinger.y + 3)));  // the ring, 6 out and then some
    EXPECT_FALSE(cyan(f.at(kFinger.x - 3, kFinger.y + 3)));
    EXPECT_EQ(countIn(f, {560, 360, 80, 80}, cyan), 0);
}

TEST_F(HeldToolDrawingTest, AMarkerIsASmallCrossNotABoxAndKeepsItsOutline)
{
    h.setPictureSize("dot.png", 50, 50);
    pf::Sprite* marker = add("dot.png", {300, 600});  // the box (275, 575) 50 x 50
    const Rgb box = rgb(desktop::SceneRenderer::placeholderColor("dot.png"));
    {
        const Frame f;
        EXPECT_TRUE(near(f.at(300, 600), {235, 235, 235}));
        EXPECT_TRUE(near(f.at(305, 600), {235, 235, 235}));
        EXPECT_EQ(f.at(275.5f, 590), kBlack) << "no frame";
        EXPECT_EQ(f.at(290, 590), kBlack) << "no fill";
    }
    kit::declareHitArea(marker, "drop here");
    {
        const Frame f;
        EXPECT_TRUE(outlined(f, {275, 575, 50, 50}));
    }
    assets.solid("dot.png", 50, 50, kRed);
    marker->setOutlineLabel("");
    const Frame art;
    EXPECT_EQ(art.at(290, 590), kRed) << "a marker with its art is drawn as any picture";
    EXPECT_NE(art.at(290, 590), box);
}

TEST_F(HeldToolDrawingTest, ASpotBeingWorkedOnFillsAsFarAsTheWorkHasCome)
{
    h.setPictureSize("Foam.png", 40, 100);
    pf::Sprite* spot = add("Foam.png", {600, 400});  // (580, 350) 40 x 100, where the hit point rubs
    const Rgb c = rgb(desktop::SceneRenderer::placeholderColor("Foam.png"));
    const int a = desktop::SceneRenderer::kWorkedFillAlpha;
    const Rgb strong{c.r * a / 255, c.g * a / 255, c.b * a / 255};
    spot->setOpacity(128);
    {
        // Faded but never rubbed: a placeholder as any other, faint all over.
        const Frame f;
        EXPECT_NE(f.at(590, 440), kBlack);
        EXPECT_FALSE(near(f.at(590, 360), strong, 10));
    }
    startDrag();
    kit::heldMeets(hit, spot);
    h.touchUp(kFinger);  // the finger lifted, the spot half done
    struct Case {
        std::uint8_t opacity;
        bool lowerQuarter, upperQuarter;
    };
    for (const Case& k : {Case{128, true, false}, Case{255, true, true}, Case{32, false, false}}) {
        SCOPED_TRACE(static_cast<int>(k.opacity));
        spot->setOpacity(k.opacity);
        const Frame f;
        EXPECT_EQ(near(f.at(590, 370), strong, 6), k.lowerQuarter) << f.at(590, 370);
        EXPECT_EQ(near(f.at(590, 430), strong, 6), k.upperQuarter) << f.at(590, 430);
        if (!k.upperQuarter) {
            EXPECT_EQ(f.at(590, 430), kBlack);
        }
        EXPECT_EQ(f.at(580.5f, 440), c) << "the whole frame";
    }
    spot->setOpacity(0);
    const Frame clear;
    EXPECT_EQ(countIn(clear, {575, 345, 50, 110}, [&](Rgb p) { return p == c; }), 0) << "a clean spot is gone";
}

TEST_F(HeldToolDrawingTest, ALabelThatDoesNotFitIsLeftOutNotCut)
{
    if (desktop::systemFontPath().empty()) GTEST_SKIP() << "no system font installed";
    struct Case {
        const char* label;
        pf::Size size;
        bool shown;
    };
    // The brushing's mouth rectangle once read "teet".
    for (const Case& c : {Case{"tongue", {70, 40}, true}, Case{"teeth", {45, 31}, false}}) {
        SCOPED_TRACE(c.label);
        pf::Node* area = kit::declareHitArea(scene, pf::Rect{{200, 100}, c.size}, c.label);
        const Frame f;
        // Past the outline and its dark inner line, only a label's plate is amber.
        EXPECT_EQ(countIn(f, {206, 106, c.size.width - 12, c.size.height - 12}, amber) > 0, c.shown);
        area->removeFromParent();
    }
}

} // namespace
