#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "harness/Harness.h"
#include "platform/Audio.h"
#include "platform/JavaBridge.h"

namespace {

void callOnce(const std::string& text)
{
    pf::JavaMethodInfo m;
    ASSERT_TRUE(pf::JavaBridge::getStaticMethodInfo(m, "com/x/App", "say", "(Ljava/lang/String;)V"));
    pf::JavaBridge::callStaticVoidMethod(m, text);
}

// A host that prints as the calls come keeps nothing: memory stays flat over a long play.
TEST(Recording, OffTheCallsStillReachTheHostButAreNotKept)
{
    harness::Harness h;
    std::vector<std::string> heard, sounds;
    pf::JavaBridge::acceptAll([&](const pf::JavaCall& c) { heard.push_back(*c.argument); });
    pf::Audio::get().setObserver([&](const pf::AudioCall& c) { sounds.push_back(c.file); });
    pf::JavaBridge::setRecording(false);
    pf::Audio::get().setRecording(false);
    for (int i = 0; i < 1000; ++i) {
        callOnce("line");
        pf::Audio::get().playEffect("tap.mp3");
    }
    EXPECT_EQ(heard.size(), 1000u);
    EXPECT_EQ(sounds.size(), 1000u);
    EXPECT_TRUE(h.bridgeCalls().empty());
    EXPECT_TRUE(h.audioCalls().empty());
    EXPECT_EQ(pf::Audio::get().activeEffects().size(), 1000u) << "the account of what plays is no record";
}

// The window's caption reads the recent calls of a long play: a bounded record keeps the newest.
TEST(Recording, ABoundedRecordKeepsTheNewestCallsAndStaysSmall)
{
    harness::Harness h;
    h.acceptJavaCalls();
    pf::JavaBridge::setRecordLimit(8);
    std::size_t most = 0;
    for (int i = 0; i < 1000; ++i) {
        callOnce("line " + std::to_string(i));
        most = std::max(most, h.bridgeCalls().size());
        ASSERT_GE(h.bridgeCalls().size(), std::min<std::size_t>(8, static_cast<std::size_t>(i + 1)));
    }
    EXPECT_LE(most, 16u);
    ASSERT_FALSE(h.bridgeCalls().empty());
    EXPECT_EQ(h.bridgeCalls().back().argument, "line 999");
}

TEST(Recording, AFreshEngineRecordsAgain)
{
    {
        harness::Harness h;
        pf::JavaBridge::setRecording(false);
        pf::Audio::get().setRecording(false);
    }
    harness::Harness h;
    h.acceptJavaCalls();
    callOnce("again");
    pf::Audio::get().playEffect("tap.mp3");
    EXPECT_EQ(h.argsOf("say"), std::vector<std::string>{"again"});
    EXPECT_EQ(h.effectsStarted(), std::vector<std::string>{"tap.mp3"});
}

// An observer that starts a sound of its own must not see its record move under it.
TEST(Recording, AnObserverMayPlayASound)
{
    harness::Harness h;
    std::vector<std::string> seen;
    pf::Audio::get().setObserver([&](const pf::AudioCall& c) {
        if (c.file == "first.mp3")
            for (int i = 0; i < 64; ++i) pf::Audio::get().playEffect("echo.mp3");
        seen.push_back(c.file);  // read after the echoes were recorded
    });
    pf::Audio::get().playEffect("first.mp3");
    ASSERT_EQ(seen.size(), 65u);
    EXPECT_EQ(seen.back(), "first.mp3");
    EXPECT_EQ(h.effectsStarted().front(), "first.mp3");
}

} // namespace
