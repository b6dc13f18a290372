// The monkey and its stuck detector, on a small activity of two steps whose
// second step can be planted with a freeze, and on the game itself.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "app/Monkey.h"
#include "game/GameApp.h"
#include "game/Navigation.h"
#include "harness/Harness.h"
#include "kit/ActivityKit.h"
#include "kit/Hint.h"
#include "kit/HitAreas.h"
#include "kit/SceneSkeleton.h"
#include "kit/TextToSpeechController.h"
#include "kit/setting_penal.h"
#include "platform/Director.h"
#include "platform/Sprite.h"
#include "tests/app/BallAndBox.h"
#include "tests/app/ProgramRun.h"

// Tap the ball, then the box; round again. Planted, the box's step leaves the
// exit guard up: nothing answers any more, the back button neither.
class TwoSteps : public pf::Layer, public app_test::BallAndBox {
public:
    static bool planted;
    static pf::Scene* createScene() { return kit::createScene<TwoSteps>(); }
    bool init() override
    {
        if (!pf::Layer::init()) return false;
        buildBallAndBox(this, "TwoSteps");
        say("Tap the ball");
        hint->pressHint(0.5f, ball->getPosition());
        return true;
    }
    void onTouchesBegan(const pf::Touches& touches, pf::Event*)
    {
        if (kit::exitGuard()) return;
        const pf::Vec2 p = kit::touchPoint(this, touches);
        pf::Sprite* target = step == 0 ? ball : box;
        if (!target->getBoundingBox().contains(p)) return;
        hint->HideHandHint();
        if (step == 0) {
            step = 1;
            say("Tap the box");
            hint->pressHint(0.5f, box->getPosition());
            return;
        }
        if (planted) {
            isExitShow = true;  // the fault: a guard nobody clears
            return;
        }
        step = 0;
        say("Tap the ball");
        hint->pressHint(0.5f, ball->getPosition());
    }
    void onTouchesMoved(const pf::Touches&, pf::Event*) {}
    void onTouchesEnded(const pf::Touches&, pf::Event*) {}

    int step = 0;

private:
    static void say(const char* line) { TextToSpeechController::text_To_Speech(line, strVocalLang); }
};
bool TwoSteps::planted = false;  // global, as the game's scenes are: reports name it by its class

namespace {

struct MonkeyPlay {
    app::MonkeyOutcome outcome;
    std::vector<std::string> script;  // the events as written down
    std::vector<std::string> spoken;
    long stuckFrom = 0;
    double now = 0;
    bool exitShown = false;
};

// A fresh engine with the activity's picture sizes; fresh globals.
void freshGame(harness::Harness& h)
{
    nav::resetGlobals();
    AndroidJniPackage = "com/quellory/care/AppActivity";
    h.setPictureSize("TwoSteps_Ball.png", 120, 120);
    h.setPictureSize("TwoSteps_Box.png", 160, 120);
}

class MonkeyTest : public ::testing::Test {
protected:
    ~MonkeyTest() override
    {
        TwoSteps::planted = false;
        nav::resetGlobals();
    }

    static MonkeyPlay play(std::uint32_t seed, long events)
    {
        harness::Harness h;
        freshGame(h);
        MonkeyPlay r;
        app::StuckDetector detector;
        pf::JavaBridge::acceptAll([&](const pf::JavaCall& c) {
            detector.javaCall(c);
            if (c.name == "PlayTextToSpeech") r.spoken.push_back(*c.argument);
        });
        pf::Director::get().setSceneObserver([&](pf::Scene*) { detector.sceneChanged(h.now()); });
        h.start(TwoSteps::createScene());
        app::Monkey monkey(seed);
        r.outcome = app::sendEvents(h, monkey, detector, 0, events,
                                    [&](long, const harness::ScriptStep& s) { r.script.push_back(harness::formatStep(s)); });
        r.stuckFrom = detector.lastProgressEvent();
        r.now = h.now();
        r.exitShown = isExitShow;
        return r;
    }
};

TEST_F(MonkeyTest, APlantedStuckStepIsFoundWithTheEventsThatReplayIt)
{
    TwoSteps::planted = true;
    const MonkeyPlay r = play(7, 20000);
    ASSERT_TRUE(r.outcome.stuck) << "sent " << r.outcome.sent;
    EXPECT_EQ(r.spoken.back(), "Tap the box");
    EXPECT_TRUE(r.exitShown);
    // Found soon after the stretch grew long: the box was tapped, then five minutes of nothing.
    EXPECT_LT(r.outcome.sent, 5000);
    EXPECT_GT(r.outcome.sent - r.stuckFrom, 100) << "the stretch is one of steady input";
    EXPECT_EQ(static_cast<long>(r.script.size()), r.outcome.sent);

    // The written events replay the run on a fresh engine: the same words, the same freeze.
    const std::vector<std::string> spoken = r.spoken;
    std::string text;
    for (const std::string& line : r.script) text += line + "\n";
    harness::Harness fresh;
    freshGame(fresh);
    std::vector<std::string> heard;
    pf::JavaBridge::acceptAll([&](const pf::JavaCall& c) {
        if (c.name == "PlayTextToSpeech") heard.push_back(*c.argument);
    });
    fresh.start(TwoSteps::createScene());
    std::vector<harness::ScriptStep> steps;
    std::string error;
    ASSERT_TRUE(harness::parseScript(text, steps, error)) << error;
    for (const harness::ScriptStep& s : steps) harness::runStep(fresh, s);
    EXPECT_EQ(heard, spoken);
    EXPECT_TRUE(isExitShow);
    EXPECT_NEAR(fresh.now(), r.now, 1e-6);
}

TEST_F(MonkeyTest, TheSameActivityWithoutThePlantIsNeverStuck)
{
    // Over half an hour of simulated play: six times the stuck detector's stretch.
    const MonkeyPlay r = play(7, 6000);
    EXPECT_FALSE(r.outcome.stuck) << "from event " << r.stuckFrom;
    EXPECT_EQ(r.outcome.sent, 6000);
    EXPECT_GT(r.now, 6 * app::kStuckSeconds);
    EXPECT_GT(r.spoken.size(), 50u) << "the monkey does the steps, round after round";
}

TEST_F(MonkeyTest, TheSameSeedSendsTheSameEventsAndAnotherSeedOthers)
{
    const MonkeyPlay a = play(11, 300);
    const MonkeyPlay b = play(11, 300);
    const MonkeyPlay c = play(12, 300);
    EXPECT_EQ(a.script, b.script);
    EXPECT_NE(a.script, c.script);
}

TEST_F(MonkeyTest, TouchesAimAtLiveNodesHitAreasAndPointers)
{
    harness::Harness h;
    freshGame(h);
    h.start(TwoSteps::createScene());
    h.stepSeconds(1.0);
    auto* scene = h.scene();
    auto* view = h.find<TwoSteps>();
    // A hidden node, a faded one and one far off screen are no targets; an invisible hit area is.
    auto* hidden = pf::Sprite::create("TwoSteps_Box.png");
    hidden->setVisible(false);
    hidden->setPosition(100, 100);
    auto* faded = pf::Sprite::create("TwoSteps_Box.png");
    faded->setOpacity(100);
    faded->setPosition(100, 600);
    view->addChild(hidden);
    view->addChild(faded);
    kit::declareHitArea(view, {600, 50, 40, 30}, "mat");
    const auto targets = app::Monkey::targetsOf(scene);
    const auto has = [&](pf::Rect r) { return std::find(targets.begin(), targets.end(), r) != targets.end(); };
    EXPECT_TRUE(has(h.worldBoxOf(view->ball)));
    EXPECT_TRUE(has({600, 50, 40, 30}));
    EXPECT_FALSE(has(h.worldBoxOf(hidden)));
    EXPECT_FALSE(has(h.worldBoxOf(faded)));
    for (const pf::Rect& t : targets) EXPECT_LT(t.size.width * t.size.height, 1366.0f * 768.0f / 2) << "no backdrop";

    const auto pointers = app::Monkey::pointersOf(scene);
    ASSERT_EQ(pointers.size(), 1u) << "the hand's press over the ball";
    EXPECT_EQ(pointers[0].from, view->ball->getPosition());
}

} // namespace

#include "app/Program.h"
#include "game/SceneRegistry.h"

namespace {

constexpr nav::SceneEntry kTwoSteps[] = {{"TwoSteps", &TwoSteps::createScene}};

TEST_F(MonkeyTest, TheProgramReportsAStuckStepWithItsSeedEventsAndReplay)
{
    app_test::TempDir dir;
    const std::string record = (dir / "stuck.play").string();
    const auto run = app_test::inChild([&] {
        TwoSteps::planted = true;
        nav::registerScenes(kTwoSteps);
        const char* argv[] = {"quellory", "--headless", "--monkey", "7", "--events", "20000", "--start", "TwoSteps",
                              "--record", record.c_str()};
        app::Options o;
        std::string error;
        if (app::parseArgs(10, argv, o, error) != app::Parsed::Run) return 99;
        return app::runProgram(o, "quellory");
    });
    const int status = run.status;
    const std::string& out = run.out;
    const std::string& err = run.err;
    EXPECT_EQ(status, app::kFailed);
    const auto at = err.find("quellory: stuck step in TwoSteps: ");
    ASSERT_NE(at, std::string::npos) << err;
    EXPECT_NE(err.find("(seed 7, from TwoSteps)"), std::string::npos) << err;
    EXPECT_NE(err.find("quellory: replay: quellory --headless --start TwoSteps --script " + record), std::string::npos) << err;
    EXPECT_NE(out.find("] monkey: stuck step in TwoSteps"), std::string::npos) << "in the event log too";
    // "events A to B": the record holds every event up to B.
    const auto span = err.find("events ", at);
    ASSERT_NE(span, std::string::npos);
    long from = 0, to = 0;
    ASSERT_EQ(std::sscanf(err.c_str() + span, "events %ld to %ld", &from, &to), 2) << err;
    EXPECT_LT(from, to);
    std::istringstream script(app_test::slurp(record));
    long count = 0;
    for (std::string l; std::getline(script, l);)
        if (!l.empty() && l[0] != '#') ++count;
    EXPECT_EQ(count, to + 1);
}

} // namespace
