// The pointer of the first drag in the washing machine and in hanging and
// drying presses on one point of the basket; every cloth of the pile lies
// under it, wherever its random offset put it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "chores/ClothsHangAndDry.h"
#include "chores/WashingMachineClothCleaning.h"
#include "game/Navigation.h"
#include "harness/Harness.h"
#include "platform/Sprite.h"

using harness::Harness;
using pf::Vec2;

namespace {

constexpr int kSpread = 45;  // the offsets lie in [-45, 45]

// Each cloth once, then cloth 2's second place: all at the same offset.
std::vector<int> offsets(int r) { return std::vector<int>(chores::kClothes + 1, r); }

template <class View>
void expectEveryClothUnder(Vec2 press, const char* scene)
{
    for (const int r : {-kSpread, kSpread}) {
        nav::resetGlobals();
        Harness h;
        Harness::scriptRandom(offsets(r));
        h.start(View::createScene());
        h.stepFrames(1);
        const View* view = h.find<View>();
        ASSERT_NE(view, nullptr) << scene;
        for (int k = 1; k <= View::kClothes; ++k)
            EXPECT_TRUE(view->clothes[static_cast<std::size_t>(k)]->getBoundingBox().contains(press))
                << scene << ": cloth " << k << " at offset " << r;
    }
    nav::resetGlobals();
}

TEST(LaundryPileTest, ThePointersPressOnTheBasketReachesEveryCloth)
{
    expectEveryClothUnder<WashingMachineClothCleaning>({1124, 340}, "washing machine");
    expectEveryClothUnder<ClothsHangAndDry>({1127, 276}, "hanging and drying");
}

} // namespace
