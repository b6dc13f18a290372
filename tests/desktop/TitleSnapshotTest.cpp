/*
 * Plays the program from its start and checks single pixels of two captured frames: the title with
 * the outline of its play button, then the side choice that a tap on the button opens. The second
 * script goes on from where the first one stopped, so the tap depends on the title being reached
 * first.
 */
#include <gtest/gtest.h>

#include <string>

#include "desktop/SceneRenderer.h"
#include "platform/Pictures.h"
#include "tests/desktop/GameRun.h"

using namespace desktop_test;

namespace {

using TitleSnapshotTest = GameRun<>;

// The frame of a placeholder of the given box: its colour on each edge and not just outside.
void expectFrame(const Frame& f, const std::string& picture, pf::Rect box)
{
    const Rgb c = rgb(desktop::SceneRenderer::placeholderColor(picture));
    const float midX = box.midX(), midY = box.midY();
    // Samples lie half a unit inside an edge and one and a half outside it, so the pixel next to
    // the edge is skipped. For a left edge at x = 200 they are 200.5 and 198.5.
    EXPECT_EQ(f.at(box.minX() + 0.5f, midY), c) << picture << " left edge";
    EXPECT_EQ(f.at(box.maxX() - 0.5f, midY), c) << picture << " right edge";
    EXPECT_EQ(f.at(midX, box.minY() + 0.5f), c) << picture << " bottom edge";
    EXPECT_EQ(f.at(midX, box.maxY() - 0.5f), c) << picture << " top edge";
    EXPECT_NE(f.at(box.minX() - 1.5f, midY), c) << picture << " left of it";
    EXPECT_NE(f.at(box.maxX() + 1.5f, midY), c) << picture << " right of it";
    EXPECT_NE(f.at(midX, box.minY() - 1.5f), c) << picture << " below it";
    EXPECT_NE(f.at(midX, box.maxY() + 1.5f), c) << picture << " above it";
}

TEST_F(TitleSnapshotTest, TheTitleShowsThePlayButtonAndItsTapTheSideChoice)
{
    // Splash 5.8 s, then the title: its play button has grown by 6.8 s and pulses from 8 s.
    play("wait 7.5\n");
    ASSERT_EQ(h.sceneName(), "MainScreen");
    const Frame title = snapshot("title.png");
    ASSERT_TRUE(title.ok());
    ASSERT_EQ(title.width(), 1366);
    ASSERT_EQ(title.height(), 768);
    const pf::Size button = pf::Pictures::sizeOf("MainScreen_play.png");
    const pf::Rect playBox{340 - button.width / 2, 252 - button.height / 2, button.width, button.height};
    expectFrame(title, "MainScreen_play.png", playBox);

    play("tap 340 252\nwait 1.5\n");
    ASSERT_EQ(h.sceneName(), "ActivitySelect");
    const Frame side = snapshot("side.png");
    ASSERT_TRUE(side.ok());
    const Rgb choice = rgb(desktop::SceneRenderer::placeholderColor("ActivitySelectbg.png"));
    // The first column, the last column and the top row carry the background's colour, so its
    // placeholder reaches the borders of the 1366 by 768 frame.
    EXPECT_EQ(side.at(0.5f, 384), choice);
    EXPECT_EQ(side.at(1365.5f, 384), choice);
    EXPECT_EQ(side.at(683, 767.5f), choice);
    EXPECT_NE(side.at(playBox.minX() + 0.5f, 252), rgb(desktop::SceneRenderer::placeholderColor("MainScreen_play.png")));
}

} // namespace
