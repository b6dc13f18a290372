/*
 * Checks that a pf::Rect counts its own edges as inside for points and for other rectangles, while
 * a zero-sized one contains and meets nothing.
 */
#include <gtest/gtest.h>

#include "platform/Types.h"

namespace {

TEST(Rect, EdgesCountAsInsideAndEmptyMeetsNothing)
{
    const pf::Rect r(0, 0, 10, 10);
    EXPECT_TRUE(r.contains({0, 0}));
    EXPECT_TRUE(r.contains({10, 10}));
    EXPECT_FALSE(r.contains({10.01f, 5}));
    EXPECT_TRUE(r.intersects(pf::Rect(10, 10, 5, 5)));  // touching corners meet
    const pf::Rect zero(5, 5, 0, 0);
    EXPECT_FALSE(zero.contains({5, 5}));
    EXPECT_FALSE(r.intersects(zero));
    EXPECT_FALSE(zero.intersects(r));
}

} // namespace
