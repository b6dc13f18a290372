// The Android back key never leaves a breakfast scene nor stops what it does.
#include "tests/breakfast/ChainPlays.h"

namespace breakfasttest {
namespace {

struct BackKeyTest : OatsFixture {};

TEST_F(BackKeyTest, ChangesNothingInAnyBreakfastScene)
{
    const char* scenes[] = {"BreakfastSelection", "JuiceSelecion",  "OatsMaking",      "OmletMaking",
                            "SandwichMaking",     "JuiceMaking",    "OatsEating",      "OmletEating",
                            "SandwichEating",     "Dishclean_Oats", "DishClean_Omlet", "DishCleanView"};
    // Set once before the loop, so all twelve scenes start with the same level value.
    WhichBreakFastLevel = 1;
    for (const char* name : scenes) {
        SCOPED_TRACE(name);
        h.start(nav::createByName(name));
        h.stepSeconds(0.2);
        pf::Audio::get().playEffect("P004_stove.mp3", true);
        // Counted before the back key, so a line spoken in the 1.2 s after it raises the number.
        const std::size_t heard = spoken().size();
        h.back();
        h.stepSeconds(1.2);
        EXPECT_EQ(h.sceneName(), name);
        EXPECT_TRUE(playing("P004_stove.mp3")) << "no sound stopped";
        EXPECT_FALSE(isExitShow);
        EXPECT_GT(spoken().size(), heard) << "its first line still comes";
        // Clears the sound before the next scene; otherwise a leftover effect of the same name
        // could satisfy that scene's check.
        pf::Audio::get().stopAllEffects();
    }
}

} // namespace
} // namespace breakfasttest
