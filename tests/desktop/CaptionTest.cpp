// The window's caption of what the Java part is asked to speak: the last
// text, for a few seconds of game time, across the bottom of the output.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "desktop/Caption.h"
#include "game/GameApp.h"
#include "game/Navigation.h"
#include "harness/Harness.h"
#include "kit/TextToSpeechController.h"
#include "platform/Director.h"
#include "platform/JavaBridge.h"
#include "platform/Layer.h"
#include "tests/desktop/Pixels.h"

using namespace desktop_test;

namespace {

// Plays spoken texts through the game's own text-to-speech call and checks the caption twice: as
// the string the desktop part reports, and as pixels in a rendered frame. SetUp starts a scene
// before a test speaks, and time then moves by stepping the harness. The caption is looked up at
// the Director's time, so no test has to sleep.
class CaptionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        nav::resetGlobals();
        AndroidJniPackage = "com/quellory/care/AppActivity";
        harness::Harness::acceptJavaCalls();
        pf::Scene* scene = pf::Scene::create();
        // One flat, opaque colour, so a pixel that is not exactly this red was drawn over the
        // scene.
        scene->addChild(pf::LayerColor::create({200, 0, 0}, 255));
        h.start(scene);
    }
    void TearDown() override { nav::resetGlobals(); }

    static void say(const char* text) { TextToSpeechController::text_To_Speech(text, strVocalLang); }
    static void stop()
    {
        pf::JavaMethodInfo m;
        // A fatal assertion in a helper returns only from the helper; the calling test runs on,
        // already marked failed.
        ASSERT_TRUE(pf::JavaBridge::getStaticMethodInfo(m, AndroidJniPackage, "StopTextToSpeech", "()V"));
        pf::JavaBridge::callStaticVoidMethod(m);
    }
    static std::string now() { return desktop::spokenCaption(pf::Director::get().getTime()); }

    harness::Harness h;
};

TEST_F(CaptionTest, TheLastTextShowsForItsTimeThenGoes)
{
    struct Step {
        double wait;  // simulated seconds before the step
        const char* say;
        bool stop;
        const char* shown;
    };
    // Waits add up: 0.1 s before the first text's time ends it still shows, and 0.2 s later, 0.1 s
    // past the end, it is gone.
    const std::vector<Step> steps = {
        {0.0, nullptr, false, ""},
        {0.5, "Open the door", false, "Open the door"},
        {desktop::kCaptionSeconds - 0.1, nullptr, false, "Open the door"},
        {0.2, nullptr, false, ""},
        {1.0, "switch on the lights", false, "switch on the lights"},
        // A new text takes the place and its own time.
        {2.0, "open the curtains", false, "open the curtains"},
        {desktop::kCaptionSeconds - 0.5, nullptr, false, "open the curtains"},
        {0.0, nullptr, true, ""},
        {0.5, "", false, ""},
    };
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const Step& s = steps[i];
        SCOPED_TRACE("step " + std::to_string(i));
        h.stepSeconds(s.wait);
        // Null means nothing is said in this step; the last step's "" is a real call with an empty
        // text.
        if (s.say) say(s.say);
        if (s.stop) stop();
        EXPECT_EQ(now(), s.shown);
    }
}

TEST_F(CaptionTest, DrawnAtTheBottomOnlyWhenAskedAndWhileItLasts)
{
    if (desktop::systemFontPath().empty()) GTEST_SKIP() << "no system font installed";
    auto plate = [](Rgb c) { return c.r < 60 && c.g < 60 && c.b < 60; };
    auto letter = [](Rgb c) { return c.r > 220 && c.g > 220 && c.b > 220; };
    auto scene = [](Rgb c) { return c == Rgb{200, 0, 0}; };
    // Centred across the 1366 wide output: 383 + 600 / 2 = 683.
    const pf::Rect bottom{383, 0, 600, 90};
    const pf::Rect above{0, 120, 1366, 648};
    const desktop::SnapshotOptions withCaption{.caption = true};

    say("get him out of bed");
    h.stepSeconds(1.0);
    const Frame shown(withCaption);
    EXPECT_GT(countIn(shown, bottom, plate), 5000);
    EXPECT_GT(countIn(shown, bottom, letter), 300);
    // An exact count: a single caption pixel in this area would fail it.
    EXPECT_EQ(countIn(shown, above, scene), static_cast<int>(above.size.width * above.size.height));
    // The snapshot leaves it out unless asked.
    const Frame plain;
    EXPECT_EQ(countIn(plain, bottom, scene), static_cast<int>(bottom.size.width * bottom.size.height));

    // With the second already stepped, the text is now kCaptionSeconds + 1 old.
    h.stepSeconds(desktop::kCaptionSeconds);
    const Frame gone(withCaption);
    EXPECT_EQ(countIn(gone, bottom, scene), static_cast<int>(bottom.size.width * bottom.size.height));
}

} // namespace
