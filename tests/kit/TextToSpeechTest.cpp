/*
 * Checks the calls that speaking a phrase sends to the Java side: a stop first, then the new text.
 * The harness records the bridge calls with name, signature, argument and time, and the tests read
 * them back in order. Whether a call is recorded depends on the global class path and on which
 * methods the bridge accepts, so each test sets up the latter itself.
 */
#include "kit/TextToSpeechController.h"

#include <gtest/gtest.h>

#include "game/GameApp.h"
#include "game/Navigation.h"
#include "harness/Harness.h"
#include "platform/JavaBridge.h"
#include "platform/Layer.h"

namespace {

constexpr const char* kActivity = "com/quellory/care/AppActivity";

// A flat copy of one recorded call, with the optional argument turned into plain text so that
// tests can compare it directly.
struct Said {
    std::string name;
    std::string signature;
    std::string argument;
    double time;
};

std::vector<Said> said()
{
    std::vector<Said> out;
    for (const pf::JavaCall& c : harness::Harness::bridgeCalls())
        out.push_back({c.name, c.signature, c.argument.value_or("<none>"), c.time});
    return out;
}

class TextToSpeechTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        nav::resetGlobals();
        AndroidJniPackage = kActivity;
    }
    void TearDown() override { nav::resetGlobals(); }

    harness::Harness h;
};

TEST_F(TextToSpeechTest, StopsTheCurrentPhraseThenSpeaksTheNewOne)
{
    // Left to each test instead of SetUp, because the skipped-call test must begin with nothing
    // accepted.
    h.acceptJavaCalls();
    TextToSpeechController::text_To_Speech("Wake up the baby", strVocalLang);
    const std::vector<Said> calls = said();
    // An ASSERT, since the lines below index into the list.
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].name, "StopTextToSpeech");
    EXPECT_EQ(calls[0].signature, "()V");
    EXPECT_EQ(calls[0].argument, "<none>");
    EXPECT_EQ(calls[1].name, "PlayTextToSpeech");
    // The JNI signature has a single String, and that is the text; the language passed above is
    // not part of this call.
    EXPECT_EQ(calls[1].signature, "(Ljava/lang/String;)V");
    EXPECT_EQ(calls[1].argument, "Wake up the baby");
    for (const pf::JavaCall& c : h.bridgeCalls())
        EXPECT_EQ(c.classPath, kActivity);
}

TEST_F(TextToSpeechTest, ASecondInstructionCutsTheFirstOff)
{
    h.acceptJavaCalls();
    // Gives the harness a running scene, so the step below moves the clock that stamps the calls.
    h.start(pf::Scene::create());
    TextToSpeechController::text_To_Speech("Open the curtains", strVocalLang);
    h.stepSeconds(0.1);
    TextToSpeechController::text_To_Speech("Tap the lamp", strVocalLang);
    const std::vector<Said> calls = said();
    // Two calls for each phrase: indexes 0 and 1 belong to the first, 2 and 3 to the second.
    ASSERT_EQ(calls.size(), 4u);
    EXPECT_EQ(calls[1].argument, "Open the curtains");
    EXPECT_EQ(calls[2].name, "StopTextToSpeech");
    // The second stop comes at the moment of the second request, 0.1 s after the first phrase
    // began, not at that phrase's end.
    EXPECT_NEAR(calls[2].time - calls[1].time, 0.1, 1e-6);
    EXPECT_EQ(calls[3].argument, "Tap the lamp");
}

TEST_F(TextToSpeechTest, AnEmptyTextStillStopsAndSendsAnEmptyPhrase)
{
    h.acceptJavaCalls();
    TextToSpeechController::text_To_Speech("", strVocalLang);
    EXPECT_EQ(h.callsOf("StopTextToSpeech"), 1);
    // An empty text is not filtered out: exactly one phrase goes through, and it is empty.
    EXPECT_EQ(h.argsOf("PlayTextToSpeech"), std::vector<std::string>{""});
}

TEST_F(TextToSpeechTest, AMissingMethodIsSkippedAndTheOtherStillGoes)
{
    // Only the speaking method exists on the Java side.
    pf::JavaBridge::registerMethod(kActivity, "PlayTextToSpeech", "(Ljava/lang/String;)V");
    TextToSpeechController::text_To_Speech("Brush your teeth", strVocalLang);
    EXPECT_EQ(h.callsOf("StopTextToSpeech"), 0);
    EXPECT_EQ(h.argsOf("PlayTextToSpeech"), std::vector<std::string>{"Brush your teeth"});

    // Without a package path nothing can be found: every call is skipped silently.
    AndroidJniPackage = "/AppActivity";
    // Drops the earlier phrase from the log, so the final check sees just the calls made under the
    // bad path.
    pf::JavaBridge::clearCalls();
    // Accepting is switched on here to show that the class path alone is enough to stop the calls.
    h.acceptJavaCalls();
    TextToSpeechController::text_To_Speech("Brush your teeth", strVocalLang);
    EXPECT_TRUE(h.bridgeCalls().empty());
}

} // namespace
