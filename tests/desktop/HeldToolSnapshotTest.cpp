// Drags whose test box is not the finger, as the program's snapshot shows
// them without the art: a script that ends holding the tool, and the box the
// step tests ringed where the hit point rides, not at the finger; and the
// close-up rub's foam filled as far as it has come.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <ostream>
#include <string>

#include "tests/desktop/GameRun.h"

using namespace desktop_test;

namespace {

bool cyan(Rgb c)
{
    const Rgb k = rgb(desktop::SceneRenderer::kHeldBoxColor);
    return std::abs(c.r - k.r) <= 4 && std::abs(c.g - k.g) <= 4 && std::abs(c.b - k.b) <= 4;
}

int distance(Rgb a, Rgb b) { return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b); }

struct Held {
    const char* name;
    const char* scene;
    const char* script;
    pf::Vec2 finger;  // where the script holds the tool
    pf::Rect box;     // the step's test box, in design units
};

void PrintTo(const Held& h, std::ostream* os) { *os << h.name; }

const char* const kToSink = "wait 1\ntap 189 625\nwait 0.5\ntap 820 451\nwait 1.2\n";
const char* const kToKnife =
    "wait 1.3\ndrag 304 294 733 483 20\nwait 0.8\ndrag 271 302 733 483 20\nwait 1.6\ntap 901 374\n"
    "wait 1.6\ntap 831 260\nwait 6.8\ndrag 304 294 781 250 20\nwait 3.1\ndrag 275 354 90 231 20\nwait 1.4\n";

const Held kHeld[] = {
    // "wet the brush": the brush's hit point rides 120 right of and 10 above the
    // finger, the dot (10 x 10) at half scale.
    {"BrushWet", "BrushView", "hold 1106 524 900 300 20\n", {900, 300}, {1017.5f, 307.5f, 5, 5}},
    // "Take Butter on Knife": 80 left of and 90 below the finger, the dot (50 x 50) at 0.3.
    {"SandwichKnife", "SandwichMaking", "hold 447 253 420 400 20\n", {420, 400}, {332.5f, 302.5f, 15, 15}},
};

class HeldToolSnapshotTest : public GameRun<::testing::TestWithParam<Held>> {
protected:
    const char* startAt() const override { return GetParam().scene; }
};

TEST_P(HeldToolSnapshotTest, TheStepsTestBoxIsRingedWhereTheHitPointRides)
{
    const Held& c = GetParam();
    play(std::string(std::string(c.scene) == "BrushView" ? kToSink : kToKnife) + c.script);
    ASSERT_EQ(h.sceneName(), c.scene);
    const Frame f = snapshot("held.png");
    ASSERT_TRUE(f.ok());
    const pf::Rect& b = c.box;
    // The ring a pixel outside the box, two wide, on each side (a pixel is read
    // at its lower left corner), and the plus at the box's middle.
    EXPECT_TRUE(cyan(f.at(b.minX() - 2.5f, b.midY())));
    EXPECT_TRUE(cyan(f.at(b.maxX() + 2.0f, b.midY())));
    EXPECT_TRUE(cyan(f.at(b.midX(), b.minY() - 2.5f)));
    EXPECT_TRUE(cyan(f.at(b.midX(), b.maxY() + 2.0f)));
    EXPECT_TRUE(cyan(f.at(b.midX(), b.midY())));
    // Nothing of it at the finger: the test is not the finger's.
    EXPECT_EQ(countIn(f, {c.finger.x - 20, c.finger.y - 20, 40, 40}, cyan), 0);
}

TEST_P(HeldToolSnapshotTest, LetGoTheBoxIsGone)
{
    const Held& c = GetParam();
    std::string script = std::string(std::string(c.scene) == "BrushView" ? kToSink : kToKnife) + c.script;
    script.replace(script.rfind("hold"), 4, "drag");
    play(script);
    const Frame f = snapshot("released.png");
    ASSERT_TRUE(f.ok());
    EXPECT_EQ(countIn(f, {0, 0, 1366, 768}, cyan), 0);
}

INSTANTIATE_TEST_SUITE_P(Steps, HeldToolSnapshotTest, ::testing::ValuesIn(kHeld),
                         [](const ::testing::TestParamInfo<Held>& p) { return std::string(p.param.name); });

class BrushCloseUpSnapshotTest : public GameRun<> {
protected:
    const char* startAt() const override { return "BrushView"; }
};

TEST_F(BrushCloseUpSnapshotTest, AFoamSpotHalfRubbedIsFilledHalfWay)
{
    // Through the toothpaste and into the close-up, then 25 contacts on the
    // first foam spot (40 x 30 at (428, 443)): about half of its 51.
    play(std::string(kToSink) +
         "drag 1106 524 729 184 20\nwait 2\ntap 893 348\nwait 4.6\ntap 907 382\nwait 1.2\n"
         "drag 1044 208 621 302 20\nwait 2.6\ndrag 721 232 562 417 20\nwait 1.5\n"
         "rub 715 192 -567 201 50\nwait 1\n");
    const Frame f = snapshot("foam.png");
    ASSERT_TRUE(f.ok());
    const Rgb foam = rgb(desktop::SceneRenderer::placeholderColor("BV_ZoomBrushFoam.png"));
    const Rgb low = f.at(420, 433), high = f.at(420, 453);
    EXPECT_LT(distance(low, foam) + 60, distance(high, foam)) << "low " << low << ", high " << high;
    // Its frame is whole, at the top too.
    EXPECT_EQ(f.at(428, 457.5f), foam);
}

} // namespace
