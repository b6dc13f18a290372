// The screens of the menu road as a person without the art sees them: the
// side choice, the baby menu and the wake-up room, reached from the start
// the way the program runs them, with every tap rectangle outlined and
// labelled, and nothing of it once the background's art is there.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "tests/desktop/GameRun.h"

using namespace desktop_test;

namespace {

struct Screen {
    const char* scene;
    const char* road;  // the script from the start
    std::vector<pf::Rect> areas;
    std::vector<std::pair<const char*, pf::Size>> backgrounds;
};

void PrintTo(const Screen& s, std::ostream* os) { *os << s.scene; }

const char* const kToSideChoice = "wait 7\ntap 340 252\nwait 1.5\n";
const char* const kToBabyMenu = "wait 7\ntap 340 252\nwait 1.5\ntap 1084 368\nwait 3\n";
const char* const kToWakeup = "wait 7\ntap 340 252\nwait 1.5\ntap 1084 368\nwait 3\ntap 826 385\nwait 1\n";

const std::vector<Screen> kScreens = {
    {"ActivitySelect", kToSideChoice, {{135, 135, 520, 415}, {824, 161, 520, 415}},
     {{"ActivitySelectbg.png", {1366, 768}}}},
    // The strip has glided back to its left end: the first pick whole, the second cut by the frame's edge.
    {"BabyActivitySelect", kToBabyMenu, {{641, 257, 370, 256}},
     {{"BabyActivity_Bg_1.png", {1890, 768}}, {"BabyActivity_Bg_2.png", {1890, 768}}}},
    // Where the boy is dropped out of bed.
    {"WakeupView", kToWakeup, {{879, 107, 152, 420}}, {{"WakeupView_Bg.png", {1366, 768}}}},
};

using ScreenOutlineSnapshotTest = GameRun<::testing::TestWithParam<Screen>>;

TEST_P(ScreenOutlineSnapshotTest, TapRectanglesAreOutlinedAndLabelledWithoutTheArt)
{
    const Screen& s = GetParam();
    play(s.road);
    ASSERT_EQ(h.sceneName(), s.scene);
    const Frame f = snapshot("shot.png");
    ASSERT_TRUE(f.ok());
    for (const pf::Rect& area : s.areas) {
        EXPECT_TRUE(outlined(f, area)) << area.minX() << ", " << area.minY();
        // The label's plate across the middle.
        const pf::Rect middle{area.midX() - 40, area.midY() - 8, 80, 16};
        EXPECT_GT(countIn(f, middle, amber), 200) << area.minX() << ", " << area.minY();
    }
}

TEST_P(ScreenOutlineSnapshotTest, NothingOfThemIsDrawnOverTheBackgroundsArt)
{
    const Screen& s = GetParam();
    for (const auto& [picture, size] : s.backgrounds)
        dir.solid(picture, static_cast<int>(size.width), static_cast<int>(size.height), {90, 60, 30});
    play(s.road);
    ASSERT_EQ(h.sceneName(), s.scene);
    const Frame f = snapshot("shot.png");
    ASSERT_TRUE(f.ok());
    EXPECT_EQ(countIn(f, {0, 0, 1366, 768}, amber), 0);
}

INSTANTIATE_TEST_SUITE_P(MenuRoad, ScreenOutlineSnapshotTest, ::testing::ValuesIn(kScreens),
                         [](const ::testing::TestParamInfo<Screen>& p) { return std::string(p.param.scene); });

} // namespace
