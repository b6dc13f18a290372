/*
 * Puts 5000 speech calls and 5000 sound effects through the program's printing, with standard
 * output captured. Each call must come out as a stamped line, while the harness keeps only a short
 * list of recent bridge calls and no audio calls.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/Program.h"
#include "game/GameApp.h"
#include "harness/Harness.h"
#include "platform/Audio.h"

namespace {

TEST(PrintCallsAndSounds, EveryCallIsPrintedAndOnlyTheRecentOnesKept)
{
    harness::Harness h;
    app::printCallsAndSounds();
    testing::internal::CaptureStdout();
    for (int i = 0; i < 5000; ++i) {
        GameApp::callJava("com/quellory/care/AppActivity", "PlayTextToSpeech", "(Ljava/lang/String;)V", "Open the door");
        pf::Audio::get().playEffect("tap.mp3");
    }
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_LE(h.bridgeCalls().size(), 128u) << "the caption's recent calls only";
    EXPECT_TRUE(h.audioCalls().empty());
    EXPECT_NE(out.find("[   0.000] java PlayTextToSpeech \"Open the door\"\n[   0.000] sound tap.mp3\n"), std::string::npos);
    // Two lines a turn over 5000 turns.
    EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 10000);
}

} // namespace
