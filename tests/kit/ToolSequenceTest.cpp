// The tool-sequence frame on a bare room: when a view counts as open, and
// which picks wait for the busy marker.
#include "kit/ToolSequence.h"

#include <gtest/gtest.h>

#include "game/Navigation.h"
#include "harness/Harness.h"
#include "kit/PopupView.h"
#include "platform/Actions.h"
#include "platform/Layer.h"
#include "platform/Sprite.h"

namespace {

// A room with one tool and one closed view. The main counter stands at 3 and the view's at 1, so
// the value of currentCounter tells which of the two is being served.
class ToolSequenceTest : public ::testing::Test {
protected:
    ToolSequenceTest()
    {
        nav::resetGlobals();
        pf::Scene* scene = pf::Scene::create();
        room = pf::Layer::create();
        scene->addChild(room);
        background = pf::Sprite::create("Bg.png");
        room->addChild(background);
        tool = pf::Sprite::create("Tool.png");
        tool->setPosition(kToolAt);
        room->addChild(tool);
        view = pf::Layer::create();
        // Scale 0 is the closed state; open() in the first test grows it from here.
        view->setScale(0.0f);
        room->addChild(view);
        h.start(scene);
        // The frame gets the room's nodes and the addresses of both counters, so these members
        // must live as long as the frame is used.
        frame.setup({.scene = room, .busy = background, .step = &step, .driver = {}});
        frame.addView(view, &viewStep, {{1, "in the view"}});
    }
    ~ToolSequenceTest() override { nav::resetGlobals(); }

    static constexpr pf::Vec2 kToolAt{400, 300};
    harness::Harness h;
    kit::ToolSequence frame;
    pf::Layer* room = nullptr;
    pf::Sprite* background = nullptr;
    pf::Sprite* tool = nullptr;
    pf::Layer* view = nullptr;
    int step = 3;
    int viewStep = 1;
};

TEST_F(ToolSequenceTest, AViewCountsAsOpenOnlyAtItsOpenScale)
{
    // 0.5 s is 30 frames, and backOut makes the scale run past its target before it settles. The
    // loop stops at 29 frames, so the view is still moving at each check.
    ASSERT_TRUE(kit::PopupView::open(view, {.seconds = 0.5f, .backOut = true}));
    // Guards the loop: without growth the checks for no open view would pass without proving
    // anything.
    bool grewPastHalf = false;
    for (int frameNo = 0; frameNo < 29; ++frameNo) {
        h.stepFrames(1);
        grewPastHalf = grewPastHalf || view->getScaleX() > 0.5f;
        ASSERT_EQ(frame.openView(), kit::ToolSequence::kNoView) << "at scale " << view->getScaleX();
        ASSERT_EQ(frame.currentCounter(), 3) << "the main step is served while it grows";
    }
    EXPECT_TRUE(grewPastHalf);
    // Makes 31 frames, just past the end of the opening. The first view added has index 0.
    h.stepFrames(2);
    EXPECT_EQ(frame.openView(), 0);
    EXPECT_EQ(frame.currentCounter(), 1);
    view->setScale(1.01f);  // an overshoot
    EXPECT_FALSE(kit::ToolSequence::isOpenAt(view));
}

TEST_F(ToolSequenceTest, APickThatNeedsAnIdleRoomWaitsForTheBusyMarker)
{
    EXPECT_TRUE(frame.canPick(tool, kToolAt, true));
    // A running action on the background is what makes the room busy.
    background->runAction(pf::DelayTime::create(1.0));
    EXPECT_FALSE(frame.canPick(tool, kToolAt, true));
    EXPECT_TRUE(frame.canPick(tool, kToolAt)) << "other picks do not wait";
    // Outlasts the 1.0 s delay, so the marker is idle again.
    h.stepSeconds(1.1);
    EXPECT_TRUE(frame.canPick(tool, kToolAt, true));
    tool->runAction(pf::MoveBy::create(0.5, {10, 0}));
    EXPECT_FALSE(frame.canPick(tool, kToolAt)) << "nor is a tool on its way taken";
}

} // namespace
