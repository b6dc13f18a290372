/*
 * Builds small scenes, draws them to a surface and compares single pixels or counts of lit pixels
 * with what the scene should show. A test arranges nodes under the fixture's running scene and
 * then constructs a Frame, which renders at that moment. Points are read with y upwards through
 * at(), or as output rows from the top through pixel(). Tests that go through a table of cases
 * empty the scene before each one, so nothing from the last case is left under the probes. Exact
 * comparison is used where colours are copied, and a small tolerance where they are blended.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "desktop/SceneRenderer.h"
#include "desktop/Snapshot.h"
#include "harness/Harness.h"
#include "platform/Director.h"
#include "platform/Label.h"
#include "platform/Layer.h"
#include "platform/ParticleSystem.h"
#include "platform/ProgressBar.h"
#include "platform/Sprite.h"
#include "tests/desktop/Pixels.h"

using namespace desktop_test;

namespace {

// A running empty scene over an asset folder of the test's own pictures.
// Frames are drawn at the design size, so a design unit is a pixel.
class SceneRendererTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The scene is running before the pictures are written; that is enough, because sprites
        // are created later, in the test bodies.
        scene = pf::Scene::create();
        h.start(scene);
        assets.solid("white.png", 40, 40, kWhite);
        assets.solid("red.png", 40, 40, kRed);
        assets.solid("blue.png", 40, 40, kBlue);
    }

    // The position counts in the parent's space, or in the scene's when no parent is given. The
    // file should already be in the asset folder, otherwise a placeholder is drawn in place of the
    // picture.
    pf::Sprite* add(const std::string& picture, pf::Vec2 at, pf::Node* parent = nullptr, int z = 0)
    {
        pf::Sprite* s = pf::Sprite::create(picture);
        s->setPosition(at);
        (parent ? parent : scene)->addChild(s, z);
        return s;
    }

    harness::Harness h;
    AssetFolder assets;
    pf::Scene* scene = nullptr;
};

// Both sprites cover the same square at (200, 200); `a` is added first.
struct OrderCase {
    const char* name;
    // Called once both sprites are in the scene, so a z order set here has to take effect on
    // children already added.
    std::function<void(pf::Sprite* a, pf::Sprite* b)> arrange;
    bool aOnTop;
};

TEST_F(SceneRendererTest, HigherZCoversLowerZ)
{
    const std::vector<OrderCase> cases = {
        {"equal z: the later one on top", [](pf::Sprite*, pf::Sprite*) {}, false},
        {"first added at higher z", [](pf::Sprite* a, pf::Sprite*) { a->setLocalZOrder(1); }, true},
        {"later added at lower z", [](pf::Sprite*, pf::Sprite* b) { b->setLocalZOrder(-1); }, true},
        {"both below zero", [](pf::Sprite* a, pf::Sprite* b) { a->setLocalZOrder(-1); b->setLocalZOrder(-2); }, true},
        {"raised after both were added",
         [](pf::Sprite* a, pf::Sprite* b) {
             // Both z orders change after adding, and 5 beats 3 although `a` was added first;
             // order of adding decides between equals alone.
             b->setLocalZOrder(3);
             a->setLocalZOrder(5);
         },
         true},
    };
    for (const OrderCase& c : cases) {
        SCOPED_TRACE(c.name);
        scene->removeAllChildren();
        pf::Sprite* a = add("red.png", {200, 200});
        pf::Sprite* b = add("blue.png", {200, 200});
        c.arrange(a, b);
        // Drawn after arrange, since a Frame holds the pixels of the moment it was built.
        Frame f;
        ASSERT_TRUE(f.ok());
        EXPECT_EQ(f.at(200, 200), c.aOnTop ? kRed : kBlue);
    }
}

TEST_F(SceneRendererTest, ChildrenBelowZeroGoUnderTheirParentTheRestOver)
{
    // The parent covers 180 to 220 both ways, so its space starts at (180, 180). The blue child at
    // (20, 20) lands on exactly the same square, and the white one at (40, 40) is centred on (220,
    // 220) and covers 200 to 240.
    pf::Sprite* parent = add("red.png", {200, 200});
    // Children are placed in the parent's space: (20, 20) is its middle.
    add("blue.png", {20, 20}, parent, -1);
    pf::Sprite* over = add("white.png", {40, 40}, parent, 0);
    Frame f;
    // (195, 195) lies in the red and blue squares but outside the white one, so it tells parent
    // and lower child apart.
    EXPECT_EQ(f.at(195, 195), kRed);    // the child below is covered by the parent
    EXPECT_EQ(f.at(215, 215), kWhite);  // the child at z 0 is drawn over it
    EXPECT_EQ(f.at(235, 235), kWhite);  // and outside the parent
    // With the white child hidden nothing covers (235, 235), which shows that the pixel was the
    // child's and not the parent's.
    over->setVisible(false);
    EXPECT_EQ(Frame().at(235, 235), kBlack);
}

TEST_F(SceneRendererTest, OpacityAndTintChangeThePixels)
{
    struct Case {
        const char* name;
        std::uint8_t opacity;
        pf::Color3 tint;
        bool overRed;  // a red square under it, else the black clear
        // Tint multiplies the picture's colour and opacity then blends it over what is below.
        // White at 128 over red keeps red at 255 and brings green and blue to about 128, within
        // the tolerance of near.
        Rgb want;
    };
    const std::vector<Case> cases = {
        {"plain", 255, pf::kWhite, false, kWhite},
        {"half opacity", 128, pf::kWhite, false, {128, 128, 128}},
        {"half opacity over red", 128, pf::kWhite, true, {255, 127, 127}},
        {"red tint", 255, {255, 0, 0}, false, kRed},
        {"grey tint", 255, {100, 150, 200}, false, {100, 150, 200}},
        {"tint and opacity", 128, {0, 255, 0}, false, {0, 128, 0}},
        {"opacity 0", 0, pf::kWhite, true, kRed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        scene->removeAllChildren();
        // Added before the white sprite at the same z, so it lies underneath.
        if (c.overRed) add("red.png", {200, 200});
        pf::Sprite* s = add("white.png", {200, 200});
        s->setOpacity(c.opacity);
        s->setColor(c.tint);
        EXPECT_TRUE(near(Frame().at(200, 200), c.want));
    }
}

TEST_F(SceneRendererTest, OpacityIsNotPassedOnToChildren)
{
    pf::Sprite* parent = add("red.png", {200, 200});
    // At (80, 20) in the parent's space the child is centred on (260, 200) and covers x from 240
    // to 280, clear of the parent's right edge at 220. The probe at 240 can therefore be lit by
    // the child alone.
    add("white.png", {80, 20}, parent);
    parent->setOpacity(0);
    Frame f;
    EXPECT_EQ(f.at(200, 200), kBlack);
    EXPECT_EQ(f.at(240, 200), kWhite);
}

TEST_F(SceneRendererTest, HiddenNodesDrawNothingNorDoTheirChildren)
{
    pf::Sprite* parent = add("red.png", {200, 200});
    add("white.png", {80, 20}, parent);
    pf::Sprite* lone = add("blue.png", {400, 200});
    lone->setVisible(false);
    Frame f;
    EXPECT_EQ(f.at(400, 200), kBlack);
    EXPECT_EQ(f.at(200, 200), kRed);

    parent->setVisible(false);
    // A new Frame is needed after each change, as the earlier one keeps its old pixels.
    Frame hidden;
    EXPECT_EQ(hidden.at(200, 200), kBlack);
    EXPECT_EQ(hidden.at(240, 200), kBlack);

    // Showing the parent again is enough to bring its child back, because the child's own flag was
    // never changed.
    parent->setVisible(true);
    lone->setVisible(true);
    Frame again;
    EXPECT_EQ(again.at(240, 200), kWhite);
    EXPECT_EQ(again.at(400, 200), kBlue);
}

// Quarters of a 40 x 40 picture: red top left, green top right, blue bottom left, white bottom right.
Rgb quarter(int x, int y)
{
    // Row 0 is the top of the picture, so y below 20 is the upper half, whereas in the scene y
    // grows upwards.
    if (y < 20) return x < 20 ? kRed : kGreen;
    return x < 20 ? kBlue : kWhite;
}

TEST_F(SceneRendererTest, PicturesAreDrawnFromTheirFilesWithTheirPlace)
{
    assets.png("quarters.png", 40, 40, quarter);
    struct Case {
        const char* name;
        std::function<void(pf::Node* parent, pf::Sprite* s)> place;
        // Middles of the drawn top-left, top-right, bottom-left and bottom-right quarters.
        std::vector<pf::Vec2> at;
        // Colours in the same order as the points of `at`; the loop pairs them by index, so both
        // lists must have the same length.
        std::vector<Rgb> want;
    };
    // The sprite spans 180 to 220, so the middles of its quarters lie 10 units from the centre.
    // The upper ones have y 210, since design y points up. Turned by 45 degrees the same middles
    // lie 10 times the square root of 2, about 14, straight above, beside and below the centre,
    // hence the probes at 15.
    const std::vector<pf::Vec2> around200 = {{190, 210}, {210, 210}, {190, 190}, {210, 190}};
    const std::vector<Case> cases = {
        {"as it is", [](pf::Node*, pf::Sprite*) {}, around200, {kRed, kGreen, kBlue, kWhite}},
        {"flipped across", [](pf::Node*, pf::Sprite* s) { s->setFlippedX(true); }, around200,
         {kGreen, kRed, kWhite, kBlue}},
        {"flipped upside down", [](pf::Node*, pf::Sprite* s) { s->setFlippedY(true); }, around200,
         {kBlue, kWhite, kRed, kGreen}},
        {"turned a quarter clockwise", [](pf::Node*, pf::Sprite* s) { s->setRotation(90); }, around200,
         {kBlue, kRed, kWhite, kGreen}},
        {"turned half round", [](pf::Node*, pf::Sprite* s) { s->setRotation(180); }, around200,
         {kWhite, kBlue, kGreen, kRed}},
        {"turned three quarters", [](pf::Node*, pf::Sprite* s) { s->setRotation(270); }, around200,
         {kGreen, kWhite, kRed, kBlue}},
        {"mirrored by a negative scale", [](pf::Node*, pf::Sprite* s) { s->setScaleX(-1); }, around200,
         {kGreen, kRed, kWhite, kBlue}},
        {"upside down by a negative scale", [](pf::Node*, pf::Sprite* s) { s->setScaleY(-1); }, around200,
         {kBlue, kWhite, kRed, kGreen}},
        {"turned an eighth: each quarter now points up, right, down or left",
         [](pf::Node*, pf::Sprite* s) { s->setRotation(45); }, {{200, 215}, {215, 200}, {185, 200}, {200, 185}},
         {kRed, kGreen, kBlue, kWhite}},
        {"flipped across and turned a quarter",
         [](pf::Node*, pf::Sprite* s) {
             // The flip acts on the picture before the turn. Flipped, the top row is green, red
             // and the bottom row white, blue; a clockwise quarter then brings white to the top
             // left and green to the top right. Turning first would put red at the top left.
             s->setFlippedX(true);
             s->setRotation(90);
         },
         around200, {kWhite, kGreen, kBlue, kRed}},
        {"anchored at its lower left and doubled",
         [](pf::Node*, pf::Sprite* s) {
             // Position now means the lower left corner, so the doubled picture covers 100 to 180
             // and its quarters have their middles at 120 and 160.
             s->setAnchorPoint({0, 0});
             s->setPosition(100, 100);
             s->setScale(2);
         },
         {{120, 160}, {160, 160}, {120, 120}, {160, 120}},
         {kRed, kGreen, kBlue, kWhite}},
        {"inside a moved, scaled parent",
         [](pf::Node* parent, pf::Sprite* s) {
             // The parent maps 50 to 100 + 2 * 50 = 200, and its scale doubles the sprite to 160
             // to 240, which puts the quarter middles at 180 and 220.
             parent->setPosition(100, 100);
             parent->setScale(2);
             s->setPosition(50, 50);
         },
         {{180, 220}, {220, 220}, {180, 180}, {220, 180}},
         {kRed, kGreen, kBlue, kWhite}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        scene->removeAllChildren();
        // A new parent for every case, at the origin and unscaled, so that (200, 200) means the
        // same as in the scene until the case moves it.
        pf::Node* parent = pf::Node::create();
        scene->addChild(parent);
        pf::Sprite* s = add("quarters.png", {200, 200}, parent);
        c.place(parent, s);
        Frame f;
        for (std::size_t i = 0; i < c.at.size(); ++i) EXPECT_EQ(f.at(c.at[i].x, c.at[i].y), c.want[i]) << "quarter " << i;
    }
}

TEST_F(SceneRendererTest, MissingPictureIsAFrameOfItsSizeInItsOwnColour)
{
    // Only the size is made known and no file is written, which is what makes the renderer draw a
    // placeholder.
    h.setPictureSize("Nothing.png", 200, 100);
    pf::Sprite* s = add("Nothing.png", {300, 200});  // the box runs from (200, 150) to (400, 250)
    const Rgb c = rgb(desktop::SceneRenderer::placeholderColor("Nothing.png"));
    // The fill is the frame's colour at opacity 96 over the black clear: a channel of 200 comes
    // out as 200 * 96 / 255 = 75.
    const Rgb inside{c.r * 96 / 255, c.g * 96 / 255, c.b * 96 / 255};

    Frame f;
    EXPECT_EQ(f.at(200.5f, 200), c);  // the two-pixel frame on every side
    EXPECT_EQ(f.at(201.5f, 200), c);
    EXPECT_EQ(f.at(399.5f, 200), c);
    EXPECT_EQ(f.at(300, 150.5f), c);
    EXPECT_EQ(f.at(300, 249.5f), c);
    // The box is 200 to 400 wide, so column 199 is the last outside on the left and column 400 the
    // first outside on the right.
    EXPECT_EQ(f.at(199.5f, 200), kBlack);
    EXPECT_EQ(f.at(400.5f, 200), kBlack);
    EXPECT_EQ(f.at(300, 250.5f), kBlack);
    // Inside the frame but away from the middle, where the name is written.
    EXPECT_TRUE(near(f.at(215, 165), inside));
    // The picture's name is written across the middle.
    int ink = 0;
    // Counts pixels that differ from the fill by more than 10 in some channel, so blending's
    // rounding is not taken for letters.
    for (int x = 210; x < 390; ++x)
        for (int y = 185; y < 215; ++y)
            if (!near(f.at(static_cast<float>(x), static_cast<float>(y)), inside, 10)) ++ink;
    EXPECT_GT(ink, 50);

    // Tinted like a picture would be; the frame stays two pixels wide at any scale.
    s->setColor({255, 0, 0});
    // Half size gives a box of 100 by 50. A frame scaled along with it would be one pixel wide,
    // and column 251 would show the fill instead. The red tint leaves the red channel and clears
    // the others.
    s->setScale(0.5f);  // now from (250, 175) to (350, 225)
    Frame small;
    EXPECT_EQ(small.at(250.5f, 200), (Rgb{c.r, 0, 0}));
    EXPECT_EQ(small.at(251.5f, 200), (Rgb{c.r, 0, 0}));
    EXPECT_TRUE(near(small.at(253.5f, 180), {c.r * 96 / 255, 0, 0}));
    EXPECT_EQ(small.at(249.5f, 200), kBlack);

    // The placeholder of another picture has another colour.
    EXPECT_NE(desktop::SceneRenderer::placeholderColor("Nothing.png"),
              desktop::SceneRenderer::placeholderColor("Other.png"));
}

TEST_F(SceneRendererTest, ProgressBarsShowTheirPartOfThePicture)
{
    using Type = pf::ProgressBar::Type;
    assets.solid("fill.png", 100, 100, kGreen);
    struct Case {
        const char* name;
        Type type;
        // For a bar the midpoint is the side it grows from and the rate is the axis it grows
        // along. Midpoint x 0 with rate (1, 0) at 25 percent shows 250 to 275, so 260 is drawn and
        // 280 is empty.
        pf::Vec2 midpoint, rate;
        float percent;
        // A radial quarter fills the upper right, and reversed the upper left. At 75 percent
        // clockwise the upper left is what remains empty, so (280, 330) is black there and green
        // at 100.
        bool reverse;
        std::vector<pf::Vec2> drawn, empty;
    };
    // The bar's box runs from (250, 250) to (350, 350).
    const std::vector<Case> cases = {
        {"from the left", Type::Bar, {0, 0.5f}, {1, 0}, 25, false, {{260, 300}, {260, 345}}, {{280, 300}}},
        {"from the right", Type::Bar, {1, 0.5f}, {1, 0}, 25, false, {{340, 300}}, {{320, 300}}},
        {"from the bottom", Type::Bar, {0.5f, 0}, {0, 1}, 50, false, {{300, 260}, {255, 290}}, {{300, 340}}},
        {"empty bar", Type::Bar, {0, 0.5f}, {1, 0}, 0, false, {}, {{252, 300}, {300, 300}}},
        {"radial quarter, clockwise from the top", Type::Radial, {0.5f, 0.5f}, {1, 1}, 25, false, {{320, 330}},
         {{280, 330}, {320, 270}}},
        {"radial quarter reversed", Type::Radial, {0.5f, 0.5f}, {1, 1}, 25, true, {{280, 330}}, {{320, 330}}},
        {"radial three quarters", Type::Radial, {0.5f, 0.5f}, {1, 1}, 75, false,
         {{320, 330}, {320, 270}, {280, 270}, {345, 255}}, {{280, 330}}},
        {"radial full", Type::Radial, {0.5f, 0.5f}, {1, 1}, 100, false, {{280, 330}, {252, 348}}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        scene->removeAllChildren();
        pf::ProgressBar* bar = pf::ProgressBar::create(pf::Sprite::create("fill.png"));
        bar->setType(c.type);
        bar->setMidpoint(c.midpoint);
        bar->setBarChangeRate(c.rate);
        bar->setReverseDirection(c.reverse);
        bar->setPercentage(c.percent);
        bar->setPosition(300, 300);
        scene->addChild(bar);
        Frame f;
        for (pf::Vec2 p : c.drawn) EXPECT_EQ(f.at(p.x, p.y), kGreen) << p.x << ", " << p.y;
        for (pf::Vec2 p : c.empty) EXPECT_EQ(f.at(p.x, p.y), kBlack) << p.x << ", " << p.y;
    }
}

TEST_F(SceneRendererTest, ProgressBarWithoutItsPictureFramesTheShownPart)
{
    // A known size without a file, so the bar draws a placeholder for its sprite.
    h.setPictureSize("NoBar.png", 100, 20);
    pf::ProgressBar* bar = pf::ProgressBar::create(pf::Sprite::create("NoBar.png"));
    bar->setType(pf::ProgressBar::Type::Bar);
    bar->setMidpoint({0, 0.5f});
    bar->setBarChangeRate({1, 0});
    bar->setPercentage(50);
    bar->setPosition(300, 300);  // from (250, 290) to (350, 310)
    scene->addChild(bar);
    const Rgb c = rgb(desktop::SceneRenderer::placeholderColor("NoBar.png"));
    Frame f;
    EXPECT_EQ(f.at(250.5f, 300), c);
    // Half of the bar ends at 300, and the frame's right side stands there rather than at the
    // box's edge at 350. (320, 300) is inside the box but beyond the shown part, so it stays
    // black.
    EXPECT_EQ(f.at(299.5f, 300), c);
    EXPECT_EQ(f.at(320, 300), kBlack);
}

TEST_F(SceneRendererTest, ColourLayersFillTheirBox)
{
    pf::LayerColor* l = pf::LayerColor::create({0, 0, 255}, 128, 300, 200);
    // A layer is placed by its lower left corner, unlike a sprite: this one covers x 100 to 400
    // and y 100 to 300. Blue at opacity 128 over black gives 128.
    l->setPosition(100, 100);
    scene->addChild(l);
    Frame f;
    EXPECT_TRUE(near(f.at(250, 200), {0, 0, 128}));
    EXPECT_EQ(f.at(99, 200), kBlack);
    EXPECT_EQ(f.at(250, 301), kBlack);
}

TEST_F(SceneRendererTest, FadeDarkensTheOldSceneThenLightsTheNewOne)
{
    scene->addChild(pf::LayerColor::create({255, 255, 255}, 255));
    pf::Scene* next = pf::Scene::create();
    next->addChild(pf::LayerColor::create({255, 0, 0}, 255));
    // One second in two halves: the old scene darkens to black during the first, and the new one
    // brightens during the second.
    pf::Director::get().replaceScene(next, 1.0f);
    h.stepFrames(1);  // the switch happens at the end of this frame

    // The steps add up. At 0.25 the old white is halfway to black, about 127; at 0.75 the new red
    // is halfway up; at 1.05 the fade is over and the red is exact.
    h.stepSeconds(0.25);
    EXPECT_TRUE(near(Frame().at(683, 384), {127, 127, 127}));
    h.stepSeconds(0.5);
    EXPECT_TRUE(near(Frame().at(683, 384), {127, 0, 0}));
    h.stepSeconds(0.3);
    EXPECT_EQ(Frame().at(683, 384), kRed);
}

// Like countIn with whole-number corners, the upper ones excluded. Keep the box within the frame:
// pixels outside read as -1 in each channel, which a test such as "not black" would count as lit.
int countLit(const Frame& f, int x0, int y0, int x1, int y1, const std::function<bool(Rgb)>& lit)
{
    int n = 0;
    for (int x = x0; x < x1; ++x)
        for (int y = y0; y < y1; ++y)
            if (lit(f.at(static_cast<float>(x), static_cast<float>(y)))) ++n;
    return n;
}

TEST_F(SceneRendererTest, LabelsAreWrittenAroundTheirAnchorInTheirColour)
{
    if (desktop::systemFontPath().empty()) GTEST_SKIP() << "no system font installed";
    // No such font is in the asset folder, so the text is written in the system font, and the test
    // is skipped where there is none.
    pf::Label* l = pf::Label::createWithTTF("Hello there", "Absent.ttf", 40);
    l->setPosition(683, 384);
    l->setTextColor({255, 255, 0});
    scene->addChild(l);
    // Asks for nearly full yellow, which leaves out the darker smoothed edges of the letters.
    auto yellow = [](Rgb c) { return c.r > 200 && c.g > 200 && c.b < 80; };
    auto anything = [](Rgb c) { return c != kBlack; };

    Frame f;
    EXPECT_GT(countLit(f, 683 - 150, 384 - 30, 683 + 150, 384 + 30, yellow), 300);
    // Nothing below 324 or above 444, so the text stays close to its anchor's height.
    EXPECT_EQ(countLit(f, 0, 0, 1366, 384 - 60, anything), 0);
    EXPECT_EQ(countLit(f, 0, 384 + 60, 1366, 768, anything), 0);

    // Anchored at its left end, the text runs to the right of its position.
    l->setAnchorPoint({0, 0.5f});
    Frame left;
    EXPECT_GT(countLit(left, 683, 384 - 30, 683 + 300, 384 + 30, yellow), 300);
    // Stops three pixels short of the anchor at 683, leaving a little room for a letter that
    // reaches left of its origin.
    EXPECT_EQ(countLit(left, 0, 0, 680, 768, anything), 0);

    l->setOpacity(0);
    EXPECT_EQ(countLit(Frame(), 0, 0, 1366, 768, anything), 0);
}

TEST_F(SceneRendererTest, LabelsUseTheirFontFromTheAssetFolder)
{
    // A serif face, so the same words should light a different number of pixels than in the system
    // font. It has to exist at this path, or the test is skipped.
    const std::string other = "/usr/share/fonts/truetype/dejavu/DejaVuSerif.ttf";
    if (desktop::systemFontPath().empty() || !std::filesystem::exists(other)) GTEST_SKIP() << "fonts missing";
    pf::Label* l = pf::Label::createWithTTF("Hello there", "Own.ttf", 40);
    l->setPosition(683, 384);
    scene->addChild(l);
    auto lit = [](Rgb c) { return c != kBlack; };
    // Has to be counted before the copy below, while Own.ttf is still missing and the system font
    // stands in.
    const int withSystemFont = countLit(Frame(), 383, 334, 983, 434, lit);
    std::filesystem::copy_file(other, assets.path() / "Own.ttf");
    pf::Pictures::setAssetRoot(assets.path().string() + "/");  // a new root: what is on disk is looked up again
    const int withOwnFont = countLit(Frame(), 383, 334, 983, 434, lit);
    EXPECT_GT(withSystemFont, 0);
    EXPECT_GT(withOwnFont, 0);
    // Both counts cover the same box and the same label, so a difference can come from the font
    // alone.
    EXPECT_NE(withOwnFont, withSystemFont);
}

TEST_F(SceneRendererTest, ParticleSystemsDrawABurstWhileTheyRun)
{
    // The folder holds no stars.plist, so the system runs on defaults.
    pf::ParticleSystem* p = pf::ParticleSystem::create("stars.plist");
    p->setPosition(683, 384);
    scene->addChild(p);
    auto lit = [](Rgb c) { return c != kBlack; };
    h.stepSeconds(0.2);
    const Frame early;
    EXPECT_GT(countLit(early, 683 - 200, 384 - 200, 683 + 200, 384 + 200, lit), 100);
    // Checks the part of the frame left of the burst: 0.2 seconds in, no particle may be farther
    // than 200 units to that side.
    EXPECT_EQ(countLit(early, 0, 0, 683 - 200, 768, lit), 0);
    // Brings the total to 1.2 seconds, past the end of the burst, after which the whole frame must
    // be black.
    h.stepSeconds(1.0);  // the one-second default is over
    EXPECT_EQ(countLit(Frame(), 0, 0, 1366, 768, lit), 0);
}

TEST_F(SceneRendererTest, TheDesignFrameIsStretchedToTheOutput)
{
    add("white.png", {200, 200});  // covers (180, 180) to (220, 220)
    // Half the design size both ways, so the square covers output pixels 90 to 110. pixel() counts
    // rows from the top, hence 384 minus the height. (93, 107) is just inside a corner, and 115 is
    // outside.
    Frame half(683, 384);
    ASSERT_TRUE(half.ok());
    EXPECT_EQ(half.pixel(100, 384 - 100), kWhite);
    EXPECT_EQ(half.pixel(93, 384 - 107), kWhite);
    EXPECT_EQ(half.pixel(115, 384 - 100), kBlack);
    EXPECT_EQ(half.pixel(100, 384 - 115), kBlack);

    // A view that keeps the proportions puts black bars above and below.
    pf::View* v = pf::View::create("test");
    v->setDesignResolutionSize(1366, 768, pf::ResolutionPolicy::ShowAll);
    pf::Director::get().setOpenGLView(v);
    scene->addChild(pf::LayerColor::create({255, 0, 0}, 255), -1);
    // The width fits at scale 1, so the 768 design rows are centred in 1000 with (1000 - 768) / 2
    // = 116 black rows on either side. Rows 50 and 950 lie in the bars, and design height 200 is
    // found at row 1000 - 116 - 200 = 684.
    Frame tall(1366, 1000);
    EXPECT_EQ(tall.pixel(683, 50), kBlack);
    EXPECT_EQ(tall.pixel(683, 950), kBlack);
    EXPECT_EQ(tall.pixel(683, 500), kRed);
    EXPECT_EQ(tall.pixel(200, 1000 - 116 - 200), kWhite);
}

TEST_F(SceneRendererTest, SnapshotsArePngFilesOfTheFrame)
{
    add("red.png", {200, 200});
    const std::string file = (assets.path() / "shot.png").string();
    std::string error;
    ASSERT_TRUE(desktop::writeSnapshot(file, error)) << error;
    // The Frame takes over the surface and frees it. An unreadable file gives null, so ok() has to
    // be asserted before the size or pixels are read.
    Frame read(readPngSurface(file));
    ASSERT_TRUE(read.ok());
    EXPECT_EQ(read.width(), 1366);
    EXPECT_EQ(read.height(), 768);
    EXPECT_EQ(read.at(200, 200), kRed);
    EXPECT_EQ(read.at(300, 200), kBlack);

    // The folder is not there, so writing must fail and the reason must name the path.
    EXPECT_FALSE(desktop::writeSnapshot((assets.path() / "no-such-folder" / "shot.png").string(), error));
    EXPECT_NE(error.find("no-such-folder"), std::string::npos);
}

} // namespace
