/*
 * Checks how PopupView opens and closes a sprite by animating its scale, and which calls it
 * refuses. A view is closed at scale 0, open when it rests at its open scale, and neither while it
 * moves. Opening needs a closed view and closing an open one; a refused call returns false.
 */
#include "kit/PopupView.h"

#include <gtest/gtest.h>

#include "harness/Harness.h"
#include "platform/Layer.h"
#include "platform/Sprite.h"

namespace {

struct PopupViewTest : ::testing::Test {
    PopupViewTest()
    {
        pf::Scene* scene = pf::Scene::create();
        view = pf::Sprite::create("View.png");
        view->setScale(0.0f);
        scene->addChild(view);
        h.start(scene);
        h.stepFrames(1);
    }
    harness::Harness h;
    pf::Sprite* view = nullptr;
};

TEST_F(PopupViewTest, OpensOnceAndIsOpenOnlyWhenStill)
{
    int opened = 0;
    // Both callbacks raise the same counter, so the final 1 shows that the refused call's callback
    // was dropped too.
    EXPECT_TRUE(kit::PopupView::open(view, {.seconds = 0.5f}, [&] { ++opened; }));
    EXPECT_FALSE(kit::PopupView::open(view, {.seconds = 0.5f}, [&] { ++opened; })) << "a second tap while it grows";
    h.stepSeconds(0.25);
    EXPECT_TRUE(kit::PopupView::isMoving(view));
    EXPECT_FALSE(kit::PopupView::isOpen(view));
    EXPECT_FALSE(kit::PopupView::isClosed(view));
    h.stepSeconds(0.3);
    EXPECT_EQ(opened, 1);
    EXPECT_TRUE(kit::PopupView::isOpen(view));
}

TEST_F(PopupViewTest, ClosesOnlyWhenOpenAndIsNoLongerOpenWhileItShrinks)
{
    EXPECT_FALSE(kit::PopupView::close(view)) << "closed already";
    // Growth takes 0.3 s, so the close at 0.1 s is refused and the one at 0.4 s is accepted.
    kit::PopupView::open(view, {.seconds = 0.3f, .backOut = true});
    h.stepSeconds(0.1);
    EXPECT_FALSE(kit::PopupView::close(view)) << "still opening";
    h.stepSeconds(0.3);
    ASSERT_TRUE(kit::PopupView::isOpen(view));
    bool closed = false;
    EXPECT_TRUE(kit::PopupView::close(view, {.seconds = 0.3f}, [&] { closed = true; }));
    h.stepFrames(2);
    EXPECT_FALSE(kit::PopupView::isOpen(view));
    h.stepSeconds(0.4);
    EXPECT_TRUE(closed);
    EXPECT_TRUE(kit::PopupView::isClosed(view));
}

TEST_F(PopupViewTest, DelayAndOpenScale)
{
    // The delay comes before the growth: still at 0 after 0.9 s, finished at 1.5 s, checked at 1.6
    // s.
    kit::PopupView::open(view, {.seconds = 0.5f, .delay = 1.0f, .scale = 0.8f});
    h.stepSeconds(0.9);
    EXPECT_EQ(view->getScale(), 0.0f) << "waits its delay";
    h.stepSeconds(0.7);
    EXPECT_TRUE(kit::PopupView::isOpen(view, 0.8f));
    EXPECT_FALSE(kit::PopupView::isOpen(view)) << "open means its own open scale";
}

} // namespace
