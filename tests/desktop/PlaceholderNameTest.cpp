// The names written in missing pictures' frames: readable on any ground,
// never below a minimum size, kept inside their box, and never stacked on
// one another where boxes overlap.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "desktop/SceneRenderer.h"
#include "harness/Harness.h"
#include "platform/Layer.h"
#include "platform/Sprite.h"
#include "tests/desktop/Pixels.h"

using namespace desktop_test;

namespace {

bool plate(Rgb c) { return c.r < 60 && c.g < 60 && c.b < 60; }
bool ink(Rgb c) { return c.r > 200 && c.g > 200 && c.b > 200; }
// Letters seen through a placeholder's fill drawn over them.
bool dimmedInk(Rgb c) { return c.r > 180 && c.g > 180 && c.b > 180; }

// The tallest run of rows of the box that each hold a letter's pixel: about a line's height.
int tallestLine(const Frame& f, const pf::Rect& r)
{
    int best = 0, run = 0;
    for (int y = static_cast<int>(r.minY()); y < static_cast<int>(r.maxY()); ++y) {
        bool any = false;
        for (int x = static_cast<int>(r.minX()); x < static_cast<int>(r.maxX()) && !any; ++x)
            any = ink(f.at(static_cast<float>(x), static_cast<float>(y)));
        run = any ? run + 1 : 0;
        best = std::max(best, run);
    }
    return best;
}

class PlaceholderNameTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (desktop::systemFontPath().empty()) GTEST_SKIP() << "no system font installed";
        scene = pf::Scene::create();
        h.start(scene);
    }

    // A missing picture of the given size centred at `at`.
    pf::Sprite* box(const std::string& picture, pf::Size size, pf::Vec2 at, int z = 0)
    {
        h.setPictureSize(picture, size.width, size.height);
        pf::Sprite* s = pf::Sprite::create(picture);
        s->setPosition(at);
        scene->addChild(s, z);
        return s;
    }

    // A real picture filling the frame.
    void ground(Rgb c)
    {
        assets.solid("Ground.png", 1366, 768, c);
        pf::Sprite* g = pf::Sprite::create("Ground.png");
        g->setPosition(683, 384);
        scene->addChild(g, -1);
    }

    harness::Harness h;
    AssetFolder assets;
    pf::Scene* scene = nullptr;
};

TEST_F(PlaceholderNameTest, NamesAreLightLettersOnADarkPlateOnAnyGround)
{
    const std::vector<std::pair<const char*, Rgb>> grounds = {
        {"black", kBlack}, {"white", kWhite}, {"navy", {20, 20, 90}}, {"yellow", {250, 230, 40}}};
    const pf::Rect middle{683 - 80, 384 - 12, 160, 24};
    for (const auto& [name, colour] : grounds) {
        SCOPED_TRACE(name);
        scene->removeAllChildren();
        ground(colour);
        box("Crate.png", {300, 100}, {683, 384});
        const Frame f;
        EXPECT_GT(countIn(f, middle, plate), 400);
        EXPECT_GT(countIn(f, middle, ink), 80);
    }
}

TEST_F(PlaceholderNameTest, ALongNameInASmallBoxBreaksIntoLinesAtAReadableSize)
{
    // A frame of the splash's clock: its name once shrank to five pixels to fit on one line.
    box("StartScreen_Timer2.png", {100, 100}, {683, 384});
    const Frame f;
    const pf::Rect inside{683 - 46, 384 - 46, 92, 92};
    EXPECT_GE(tallestLine(f, inside), 8);  // the capitals of the smallest size
    // Broken into lines at its parts ("Start", "Screen_", "Timer2", ".png"), not squeezed onto one.
    int lines = 0;
    bool inLine = false;
    for (int y = 384 + 46; y > 384 - 46; --y) {
        const bool any = countIn(f, {683 - 46, static_cast<float>(y), 92, 1}, ink) > 0;
        if (any && !inLine) ++lines;
        inLine = any;
    }
    EXPECT_GE(lines, 3);
}

TEST_F(PlaceholderNameTest, NamesStayInsideTheirBox)
{
    ground({0, 160, 0});
    box("A_very_long_picture_name_indeed.png", {60, 40}, {683, 384});  // from (653, 364) to (713, 404)
    const Frame f;
    EXPECT_GT(countIn(f, {655, 366, 56, 36}, ink), 0);
    auto notGround = [](Rgb c) { return c != Rgb{0, 160, 0}; };
    int outside = 0;
    for (int x = 540; x < 830; ++x)
        for (int y = 330; y < 440; ++y) {
            const bool inBox = x >= 653 && x < 713 && y >= 364 && y < 404;
            if (!inBox && notGround(f.at(static_cast<float>(x), static_cast<float>(y)))) ++outside;
        }
    EXPECT_EQ(outside, 0);
}

TEST_F(PlaceholderNameTest, OverlappingBoxesKeepTheirNamesApart)
{
    // Two boxes on the same place: the one on top keeps the middle, the other goes to the top edge.
    const pf::Rect middle{683 - 70, 384 - 10, 140, 20};
    const pf::Rect topEdge{683 - 70, 384 + 100 - 24, 140, 20};
    box("Under.png", {300, 200}, {683, 384});
    const Frame one;
    EXPECT_GT(countIn(one, middle, plate), 300);
    EXPECT_EQ(countIn(one, topEdge, ink), 0);

    box("Over.png", {300, 200}, {683, 384});
    const Frame two;
    EXPECT_GT(countIn(two, middle, ink), 40);
    EXPECT_GT(countIn(two, topEdge, dimmedInk), 40);
}

TEST_F(PlaceholderNameTest, ANameMovesOffAPictureLaidOverItsMiddle)
{
    assets.solid("Lid.png", 120, 60, kRed);
    box("Chest.png", {400, 300}, {683, 384});
    pf::Sprite* lid = pf::Sprite::create("Lid.png");
    lid->setPosition(683, 384);
    scene->addChild(lid);
    const Frame f;
    // The lid is whole, and the chest's name is readable elsewhere in its box.
    EXPECT_EQ(countIn(f, {683 - 58, 384 - 28, 116, 56}, [](Rgb c) { return c != kRed; }), 0);
    EXPECT_GT(countIn(f, {683 - 196, 384 - 146, 392, 292}, ink), 80);
}

} // namespace
