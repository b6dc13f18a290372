// Frames of one animation share one size: the splash's clock, the title's
// dog and the loading overlay's spinner play without jumping in size.
#include <gtest/gtest.h>

#include "kit/LoadingScreen.h"
#include "shell/StartScreen.h"
#include "tests/kit/KitProbe.h"
#include "tests/support/PictureSwaps.h"

namespace {

TEST(AnimationFramesTest, TheSplashClockAndTheTitlesDogKeepTheirSize)
{
    nav::resetGlobals();
    harness::Harness h;
    h.acceptJavaCalls();
    h.start(StartScreen::createScene());
    const PictureSwaps swaps;
    h.stepSeconds(6.5);  // every clock frame twice, then the fade to the title
    ASSERT_EQ(h.sceneName(), "MainScreen");
    h.stepSeconds(3.0);  // the dog walks through its frames many times
    EXPECT_TRUE(swaps.resized.empty()) << *swaps.resized.begin();
    nav::resetGlobals();
}

TEST(AnimationFramesTest, TheLoadingSpinnerKeepsItsSize)
{
    kitprobe::ProbeFixture probe;
    const PictureSwaps swaps;
    probe.h.scene()->addChild(LoadingScreen::create(), 100);
    probe.h.stepSeconds(6.0);  // all 23 frames, twice over
    EXPECT_TRUE(swaps.resized.empty()) << *swaps.resized.begin();
}

} // namespace
