// The back button's exit pop-up opens half a second after the tap; by then
// the activity may be fading into the next one. It must not open over the
// leaving scene: its guard flag would freeze the next scene's every touch.
#include <gtest/gtest.h>

#include "kit/ExitPopoupView.h"
#include "platform/Director.h"
#include "tests/kit/KitProbe.h"

namespace {

struct PanelHandOverTest : kitprobe::ProbeFixture, ::testing::Test {};

TEST_F(PanelHandOverTest, ABackTapJustBeforeTheSceneFadesOutOpensNoPopup)
{
    // The pop-up's time comes while the fade still shows the old scene.
    const struct {
        double tapToSwitch;
        float fade;
    } cases[] = {{0.45, 0.3f}, {0.25, 0.3f}, {0.0, 1.0f}};
    for (const auto& c : cases) {
        nav::resetGlobals();
        h.start(kitprobe::ProbeActivity::createScene());
        h.stepFrames(2);
        h.tap(kitprobe::kBackButton);
        h.stepSeconds(c.tapToSwitch);
        pf::Director::get().replaceScene(kitprobe::ProbeActivity::createScene(), c.fade);
        h.stepSeconds(1.5);
        EXPECT_FALSE(isExitShow) << c.tapToSwitch;
        EXPECT_EQ(h.find<ExitPopoupView>(), nullptr) << c.tapToSwitch;
        auto* next = h.find<kitprobe::ProbeActivity>();
        ASSERT_NE(next, nullptr);
        h.tap(kitprobe::kOpenFloor);
        EXPECT_EQ(next->answered, 1) << c.tapToSwitch << ": the next scene answers";
    }
}

} // namespace

namespace {

TEST_F(PanelHandOverTest, ASceneThatMovesOnUnderAnOpenExitPopupLeavesTheNextOneFree)
{
    h.tap(kitprobe::kBackButton);
    h.stepSeconds(0.6);
    ASSERT_TRUE(isExitShow);
    ASSERT_NE(h.find<ExitPopoupView>(), nullptr);
    // A timed step of the activity moves on to the next scene while the pop-up is open.
    for (float fade : {0.0f, 0.3f}) {
        pf::Director::get().replaceScene(kitprobe::ProbeActivity::createScene(), fade);
        h.stepSeconds(0.5);
        auto* next = h.find<kitprobe::ProbeActivity>();
        ASSERT_NE(next, nullptr);
        EXPECT_FALSE(isExitShow) << fade;
        h.tap(kitprobe::kOpenFloor);
        EXPECT_EQ(next->answered, 1) << "fade " << fade << ": the next scene answers";
        h.tap(kitprobe::kBackButton);
        h.stepSeconds(0.6);
        EXPECT_NE(h.find<ExitPopoupView>(), nullptr) << "and its own back button works";
    }
}

} // namespace
