// The monkey from inside a play, on a small activity of three steps: tap the
// ball, tap the box, tap a spot no picture marks; round again. Planted, a
// tap on the ball once its step is done leaves the scene deaf, puts the ball
// nowhere, or (before the box) ends the program.
#include <gtest/gtest.h>

#include <cmath>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/Monkey.h"
#include "app/MonkeyFrom.h"
#include "app/Program.h"
#include "game/GameApp.h"
#include "game/Navigation.h"
#include "game/SceneRegistry.h"
#include "harness/Harness.h"
#include "kit/ActivityKit.h"
#include "kit/ExitPopoupView.h"
#include "kit/Hint.h"
#include "kit/TextToSpeechController.h"
#include "kit/setting_penal.h"
#include "platform/Actions.h"
#include "platform/Director.h"
#include "platform/Sprite.h"
#include "tests/app/BallAndBox.h"
#include "tests/app/ProgramRun.h"

class ThreeSteps : public pf::Layer, public app_test::BallAndBox {
public:
    enum class Plant { None, Strand, Crash, Unplace };
    static Plant plant;
    static constexpr pf::Vec2 kSpot{1300, 60};  // a child finds it; the monkey's touches all but never

    static pf::Scene* createScene() { return kit::createScene<ThreeSteps>(); }
    bool init() override
    {
        if (!pf::Layer::init()) return false;
        buildBallAndBox(this, "ThreeSteps");
        say("Tap the ball");
        return true;
    }
    void onTouchesBegan(const pf::Touches& touches, pf::Event*)
    {
        if (kit::exitGuard()) return;
        const pf::Vec2 p = kit::touchPoint(this, touches);
        if (step == 0 && ball->getBoundingBox().contains(p)) {
            step = 1;
            say("Tap the box");
        } else if (step > 0 && ball->getBoundingBox().contains(p)) {
            if (plant == Plant::Crash && step == 1) std::abort();
            if (plant == Plant::Strand) stranded = true;  // the fault: the ball's step taken twice leaves the scene deaf
            if (plant == Plant::Unplace) ball->setPosition(std::nanf(""), 300);
        } else if (stranded) {
        } else if (step == 1 && box->getBoundingBox().contains(p)) {
            step = 2;
            say("Find the spot");
        } else if (step == 2 && std::abs(p.x - kSpot.x) < 3 && std::abs(p.y - kSpot.y) < 3) {
            step = 0;
            ++rounds;
            say("Tap the ball");
        }
    }
    void onTouchesMoved(const pf::Touches&, pf::Event*) {}
    void onTouchesEnded(const pf::Touches&, pf::Event*) {}

    int step = 0;
    int rounds = 0;
    bool stranded = false;

private:
    static void say(const char* line) { TextToSpeechController::text_To_Speech(line, strVocalLang); }
};
ThreeSteps::Plant ThreeSteps::plant = ThreeSteps::Plant::None;

// Drag the tool onto the mat. Let go elsewhere, it slides home in 2 s, or
// (a tool that stays) it lies where it was let go.
class ToolAndMat : public pf::Layer {
public:
    static bool toolStays;
    static bool matEnds;  // the drop on the mat ends the activity: the level-complete pop-up, no voice
    static constexpr pf::Vec2 kHome{300, 300}, kMat{1000, 400};
    static pf::Scene* createScene() { return kit::createScene<ToolAndMat>(); }
    bool init() override
    {
        if (!pf::Layer::init()) return false;
        const kit::DesignFactors design = kit::beginScreen(this, {.screenName = "ToolAndMat"});
        kit::addKitLayers(this, panel, particle, hint);
        tool = kit::placeSprite(this, "ToolAndMat_Tool.png", kHome, 2, design);
        mat = kit::placeSprite(this, "ToolAndMat_Mat.png", kMat, 1, design);
        kit::listenForTouches(this);
        TextToSpeechController::text_To_Speech("Drag the tool", strVocalLang);
        return true;
    }
    void onTouchesBegan(const pf::Touches& touches, pf::Event*)
    {
        held = tool->getNumberOfRunningActions() == 0 && tool->getBoundingBox().contains(kit::touchPoint(this, touches));
    }
    void onTouchesMoved(const pf::Touches& touches, pf::Event*)
    {
        if (held) tool->setPosition(kit::touchPoint(this, touches));
    }
    void onTouchesEnded(const pf::Touches&, pf::Event*)
    {
        if (!held) return;
        held = false;
        if (mat->getBoundingBox().contains(tool->getPosition())) {
            if (matEnds) panel->fun_OpenCompletepopup();
            else TextToSpeechController::text_To_Speech("Well done", strVocalLang);
            tool->setPosition(kHome);
        } else if (!toolStays) {
            tool->runAction(pf::MoveTo::create(2.0f, kHome));
        }
    }

    bool held = false;
    setting_penal* panel = nullptr;
    Particle* particle = nullptr;
    Hint* hint = nullptr;
    pf::Sprite* tool = nullptr;
    pf::Sprite* mat = nullptr;
};
bool ToolAndMat::toolStays = false;
bool ToolAndMat::matEnds = false;

namespace {

using app_test::TempDir;
using Kind = harness::ScriptStep::Kind;

constexpr nav::SceneEntry kScenes[] = {{"ThreeSteps", &ThreeSteps::createScene}, {"ToolAndMat", &ToolAndMat::createScene}};

// One round of the three steps, each voice an expect.
constexpr const char* kRound = "# start: ThreeSteps\n"
                               "# expect: java PlayTextToSpeech \"Tap the ball\"\n"
                               "# expect: java PlayTextToSpeech \"Tap the box\"\n"
                               "# expect: java PlayTextToSpeech \"Find the spot\"\n"
                               "# expect: java PlayTextToSpeech \"Tap the ball\"\n"
                               "wait 1\n"
                               "tap 300 300\n"
                               "wait 1\n"
                               "tap 1000 400\n"
                               "wait 1\n"
                               "tap 1300 60\n"
                               "wait 1\n";

void freshGame(harness::Harness& h)
{
    nav::resetGlobals();
    AndroidJniPackage = "com/quellory/care/AppActivity";
    for (const char* p : {"ThreeSteps_Ball.png", "ThreeSteps_Box.png", "ToolAndMat_Tool.png"}) h.setPictureSize(p, 120, 120);
    h.setPictureSize("ToolAndMat_Mat.png", 200, 160);
}

// The program with the two scenes registered, and the plant set, in a child process.
app_test::ProgramRun quelloryWith(ThreeSteps::Plant plant, std::vector<std::string> args)
{
    return app_test::inChild([&] {
        ThreeSteps::plant = plant;
        nav::registerScenes(kScenes);
        args.insert(args.begin(), "quellory");
        std::vector<const char*> argv;
        for (const std::string& a : args) argv.push_back(a.c_str());
        app::Options o;
        std::string error;
        if (app::parseArgs(static_cast<int>(argv.size()), argv.data(), o, error) != app::Parsed::Run) {
            std::fprintf(stderr, "%s\n", error.c_str());
            return 99;
        }
        return app::runProgram(o, "quellory");
    });
}

bool has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

class MonkeyFromTest : public ::testing::Test {
protected:
    ~MonkeyFromTest() override
    {
        ThreeSteps::plant = ThreeSteps::Plant::None;
        ToolAndMat::toolStays = false;
        ToolAndMat::matEnds = false;
        nav::resetGlobals();
    }
    TempDir dir;
    const std::string play = dir.write("round.play", kRound);
};

TEST_F(MonkeyFromTest, AStrandedStepIsFoundAndItsReplayFailsOnTheStopThatNeverComes)
{
    const std::string record = (dir / "stuck.play").string();
    const auto run = quelloryWith(ThreeSteps::Plant::Strand, {"--headless", "--monkey", "3", "--events", "4000",
                                                                    "--from", play, "--at", "2", "--record", record});
    EXPECT_EQ(run.status, app::kFailed) << run.out << run.err;
    // The box taken, then the ball again: the spot no longer answers, the play's own tap neither.
    EXPECT_TRUE(has(run.err, "quellory: stuck step in ThreeSteps after 'java PlayTextToSpeech \"Find the spot\"'")) << run.err;
    EXPECT_TRUE(has(run.err, "bring 'java PlayTextToSpeech \"Tap the ball\"' (seed 3, from " + play + " at its expect 2)"))
        << run.err;
    EXPECT_TRUE(has(run.err, "quellory: replay: quellory --headless --play " + record)) << run.err;

    // The replay is a play of its own: the same run, and it fails where the step is stuck.
    const auto replay = quelloryWith(ThreeSteps::Plant::Strand, {"--headless", "--play", record});
    EXPECT_EQ(replay.status, app::kFailed);
    EXPECT_TRUE(has(replay.out, "'java PlayTextToSpeech \"Tap the ball\"' missing after output line")) << replay.out;
    EXPECT_FALSE(has(app_test::slurp(record), "\nback\n")) << "no back key inside the activity";
}

TEST_F(MonkeyFromTest, AStepTheMonkeyCannotFindButThePlayFinishesIsNoStuckStep)
{
    const auto run = quelloryWith(ThreeSteps::Plant::None, {"--headless", "--monkey", "3", "--events", "3000", "--from", play,
                                                            "--at", "3"});
    EXPECT_EQ(run.status, app::kOk) << run.err;
    EXPECT_TRUE(has(run.out, " (seed 3, from " + play + " at its expect 3)")) << run.out;
    EXPECT_TRUE(has(run.out, ", no stuck step; the play's own lines moved 1 quiet step on")) << run.out;
    EXPECT_TRUE(has(run.out, "] java PlayTextToSpeech \"Tap the ball\"")) << "the spot was found, by the play";
}

TEST_F(MonkeyFromTest, FromEveryExpectEachRunIsReportedAndACrashEndsOnlyItsOwn)
{
    const std::string record = (dir / "r.play").string();
    const auto fine = quelloryWith(ThreeSteps::Plant::None, {"--headless", "--monkey", "3", "--events", "600", "--from", play,
                                                             "--record", record});
    EXPECT_EQ(fine.status, app::kOk) << fine.err;
    for (int k = 1; k <= 4; ++k)
        EXPECT_TRUE(has(fine.out, "] monkey: 600 events sent (seed 3, from " + play + " at its expect " + std::to_string(k) +
                                      ")"))
            << k << "\n" << fine.out;
    EXPECT_TRUE(has(fine.out, "] monkey: " + play + ": the monkey from 4 points of its 4 expects, 0 failed")) << fine.out;
    EXPECT_FALSE(has(fine.out, "] java ")) << "only the monkey's own lines";
    EXPECT_FALSE(std::filesystem::exists(dir / "r.at1.play")) << "a run that finds nothing leaves no replay";

    // A second tap on the ball before the box ends the program: from expect
    // 3 (the spot) the monkey cannot get there; from expect 4 (the ball
    // again) this seed does at once, and that run alone dies.
    const auto crash = quelloryWith(ThreeSteps::Plant::Crash, {"--headless", "--monkey", "2", "--events", "600", "--from", play,
                                                               "--at", "3-4", "--record", record});
    EXPECT_EQ(crash.status, app::kFailed);
    EXPECT_TRUE(has(crash.out, "] monkey: the run from expect 4 died (signal 6); replay: quellory --headless --play " +
                                   (dir / "r.at4.play").string()))
        << crash.out;
    EXPECT_TRUE(has(crash.out, "at its expect 3), no stuck step")) << "the run before it goes its own way";
    EXPECT_TRUE(has(crash.out, "the monkey from 2 points of its expects 3 to 4, 1 failed")) << crash.out;
    const auto replay = quelloryWith(ThreeSteps::Plant::Crash, {"--headless", "--play", (dir / "r.at4.play").string()});
    EXPECT_EQ(replay.status, 128 + SIGABRT) << "the replay ends the same way";
}

TEST_F(MonkeyFromTest, ARunCheckFailsTheRunWithItsReplay)
{
    const std::string record = (dir / "nowhere.play").string();
    const auto run = quelloryWith(ThreeSteps::Plant::Unplace, {"--headless", "--monkey", "3", "--events", "2000", "--from",
                                                               play, "--at", "2", "--record", record});
    EXPECT_EQ(run.status, app::kFailed);
    EXPECT_TRUE(has(run.err, "quellory: a node on screen at a place that is not finite in ThreeSteps")) << run.err;
    EXPECT_TRUE(has(run.err, "quellory: replay: quellory --headless --play " + record)) << run.err;
    const auto replay = quelloryWith(ThreeSteps::Plant::Unplace, {"--headless", "--play", record});
    EXPECT_EQ(replay.status, app::kFailed);
    EXPECT_TRUE(has(replay.out, "not finite in ThreeSteps")) << replay.out;
}

TEST_F(MonkeyFromTest, AnExpectBeyondThePlayIsAUsageError)
{
    for (const char* at : {"5", "2-5"}) {
        const auto run = quelloryWith(ThreeSteps::Plant::None, {"--headless", "--monkey", "1", "--events", "10", "--from", play,
                                                                "--at", at});
        EXPECT_EQ(run.status, app::kBadInput) << at;
        EXPECT_TRUE(has(run.err, "--at takes one of the 4 expects of " + play + " (1 to 4), not 5")) << run.err;
    }
}

// --- kept in the activity

TEST_F(MonkeyFromTest, KeptInTheActivityTheMonkeyNeverPressesBackNorTouchesAWayOut)
{
    harness::Harness h;
    freshGame(h);
    h.setPictureSize("Btn_Skip.png", 160, 90);
    h.start(ThreeSteps::createScene());
    h.stepSeconds(1.0);
    // A chain scene's skip button leaves the activity too.
    pf::Sprite* skip = pf::Sprite::create("Btn_Skip.png");
    skip->setPosition(190, 690);
    h.find<ThreeSteps>()->addChild(skip, 20);
    const pf::Rect ways[] = {harness::Harness::worldBoxOf(h.find<setting_penal>()->backButton),
                             harness::Harness::worldBoxOf(skip)};
    const auto count = [&](bool asksToLeave) {
        app::Monkey monkey(5, asksToLeave);
        int backs = 0, onWayOut[2] = {0, 0};
        for (int i = 0; i < 5000; ++i) {
            const harness::ScriptStep s = monkey.next(h.scene());
            if (s.kind == Kind::Back) ++backs;
            for (int w = 0; w < 2; ++w)
                if (s.kind != Kind::Wait && s.kind != Kind::Back && ways[w].contains({s.args[0], s.args[1]})) ++onWayOut[w];
        }
        return std::tuple{backs, onWayOut[0], onWayOut[1]};
    };
    const auto [backs, onBack, onSkip] = count(false);
    EXPECT_EQ(backs, 0);
    EXPECT_EQ(onBack, 0);
    EXPECT_EQ(onSkip, 0);
    const auto [freeBacks, freeOnBack, freeOnSkip] = count(true);
    EXPECT_GT(freeBacks, 10) << "the free monkey does all three";
    EXPECT_GT(freeOnBack, 50);
    EXPECT_GT(freeOnSkip, 50);
}

pf::JavaCall javaCall(const char* name, const char* argument, double time)
{
    pf::JavaCall c;
    c.name = name;
    c.argument = argument;
    c.time = time;
    return c;
}

TEST_F(MonkeyFromTest, OnlyAStepsOwnProgressCounts)
{
    harness::Harness h;
    freshGame(h);
    h.start(ThreeSteps::createScene());
    // The exit pop-up opening shows the scene answers, but no step moved on.
    using Progress = app::StuckDetector::Progress;
    app::StuckDetector any(app::kStuckSeconds, Progress::AnyAnswer), steps(app::kStuckSeconds, Progress::StepsOnly);
    for (app::StuckDetector* d : {&any, &steps}) d->javaCall(javaCall("PlayTextToSpeech", "Tap the ball", 0));
    h.stepSeconds(200);
    h.tap(harness::Harness::centerOf(h.find<setting_penal>()->backButton));
    h.stepSeconds(2);
    ASSERT_NE(h.find<ExitPopoupView>(), nullptr);
    for (app::StuckDetector* d : {&any, &steps}) EXPECT_FALSE(d->stuckAfter(1, h.scene(), h.now()));
    h.stepSeconds(150);
    EXPECT_FALSE(any.stuckAfter(2, h.scene(), h.now()));
    EXPECT_TRUE(steps.stuckAfter(2, h.scene(), h.now()));

    // At 400 s after the first voice at 0, then looked at 500: progress or not.
    const struct {
        const char* name;
        const char* argument;
        bool progress;
    } cases[] = {
        {"PlayTextToSpeech", "Tap the box", true},
        {"PlayTextToSpeech", "Tap the ball", true},  // the next step may say the same words
        {"sendLevelCompleteStatus", "CompleteLevelBtnY", true},
        {"sendLevelCompleteStatus", "ExitNo", false},  // the exit pop-up's answer
        {"storeScreenName", "ThreeSteps", false},
    };
    for (const auto& c : cases) {
        app::StuckDetector d(app::kStuckSeconds, Progress::StepsOnly);
        d.javaCall(javaCall("PlayTextToSpeech", "Tap the ball", 0));
        d.javaCall(javaCall(c.name, c.argument, 400));
        EXPECT_EQ(d.stuckAfter(1, h.scene(), 500), !c.progress) << c.name << " " << c.argument;
    }
}

// --- the check: the play's own lines, fair to a state the monkey left

struct CheckRun {
    app::PlayAnswer answer;
    std::vector<std::string> heard;
    std::vector<harness::ScriptStep> sent;
};

// The tool's drag as a play's run has it: the scene, its voice, the drag, the praise.
app::PlayRun toolRun()
{
    app::PlayRun run;
    run.steps = {{Kind::Wait, {1.0f}, 3}, {Kind::Drag, {300, 300, 1000, 400, 20}, 4}, {Kind::Wait, {1.0f}, 5}};
    run.framesOf = {60, 22, 60};
    run.grabs = {{}, {"ToolAndMat_Tool.png", 0, {300, 300}}, {}};
    run.lines = {{"scene ToolAndMat", 0, 0},
                 {"java PlayTextToSpeech \"Drag the tool\"", 0, 0},
                 {"java PlayTextToSpeech \"Well done\"", 1, 22}};
    return run;
}

CheckRun askAfterADropAt(pf::Vec2 dropAt, const app::PlayRun& run = toolRun())
{
    harness::Harness h;
    freshGame(h);
    CheckRun r;
    pf::JavaBridge::acceptAll([&](const pf::JavaCall& c) {
        if (c.name == "PlayTextToSpeech") r.heard.push_back("java PlayTextToSpeech \"" + *c.argument + "\"");
    });
    h.start(ToolAndMat::createScene());
    h.stepSeconds(1);
    h.drag({ToolAndMat::kHome, dropAt});  // the monkey's last event
    const app::Road road(run);
    r.answer = app::askThePlay(road, 1, r.heard, [&](const harness::ScriptStep& s) {
        r.sent.push_back(s);
        harness::runStep(h, s);
    });
    return r;
}

TEST_F(MonkeyFromTest, TheCheckIsFairToAStepTheMonkeyLeftOtherwise)
{
    // On its way home: the play's own drag takes it once it is there.
    const CheckRun home = askAfterADropAt({700, 600});
    EXPECT_TRUE(home.answer.answered);
    EXPECT_EQ(home.answer.attempts, 1) << "after the settle, the lines as they are";
    EXPECT_EQ(home.answer.stop, "java PlayTextToSpeech \"Well done\"");
    EXPECT_EQ(home.answer.firstLine, 3);
    EXPECT_EQ(home.answer.lastLine, 4);

    // Left where it was let go: the drag starts where the tool lies.
    ToolAndMat::toolStays = true;
    const CheckRun lies = askAfterADropAt({700, 600});
    EXPECT_TRUE(lies.answer.answered);
    EXPECT_EQ(lies.answer.attempts, 3) << "as they are, from the stop before, then where the tool lies";

    // The play's drag came before the voice that asks for it: the lines from the stop before hold it.
    app::PlayRun late = toolRun();
    late.lines[1] = {"java PlayTextToSpeech \"Drag the tool\"", 2, 10};
    late.lines[2] = {"java PlayTextToSpeech \"Well done\"", 2, 30};
    ToolAndMat::toolStays = false;
    const CheckRun lag = askAfterADropAt({700, 600}, late);
    EXPECT_TRUE(lag.answer.answered);
    EXPECT_EQ(lag.answer.attempts, 2);

    // A drop that ends the activity says no line: the level-complete pop-up is the answer.
    ToolAndMat::matEnds = true;
    const CheckRun ends = askAfterADropAt({700, 600});
    EXPECT_TRUE(ends.answer.answered);
    EXPECT_EQ(ends.answer.attempts, 1);
    ToolAndMat::matEnds = false;
    ToolAndMat::toolStays = true;

    // Parked off screen, it is not looked for there; nothing brings the praise.
    const CheckRun gone = askAfterADropAt({3000, 3000});
    EXPECT_FALSE(gone.answer.answered);
    EXPECT_EQ(gone.answer.attempts, 4);
    for (const harness::ScriptStep& s : gone.sent) {
        if (s.kind == Kind::Wait) continue;
        EXPECT_LT(s.args[0], 1366) << harness::formatStep(s);
    }
}

TEST(RoadFollower, FollowsTheRoadAndSaysWhenTheRunLeavesIt)
{
    app::PlayRun run;
    run.steps = {{Kind::Wait, {1.0f}, 1}};
    run.framesOf = {60};
    run.grabs = {{}};
    for (const char* l : {"scene A", "java PlayTextToSpeech \"one\"", "java PlayTextToSpeech \"two\"", "scene B",
                          "java PlayTextToSpeech \"one\"", "scene C"})
        run.lines.push_back({l, 0, 1});
    const app::Road road(run);
    ASSERT_EQ(road.stops().size(), 6u);
    const struct {
        std::vector<const char*> heard;
        int at;
        const char* lostIn;
        const char* strayed;
    } cases[] = {
        {{"scene A", "java PlayTextToSpeech \"two\""}, 2, "", ""},  // a step done before its voice came
        {{"scene A", "sound x.mp3", "java PlayTextToSpeech \"one\""}, 1, "", ""},
        {{"scene A", "java PlayTextToSpeech \"one\"", "java PlayTextToSpeech \"one\""}, 1, "", "java PlayTextToSpeech \"one\""},
        {{"scene A", "java PlayTextToSpeech \"three\""}, 0, "", "java PlayTextToSpeech \"three\""},
        {{"scene A", "java PlayTextToSpeech \"three\"", "java PlayTextToSpeech \"one\""}, 1, "", ""},
        {{"scene A", "scene B", "java PlayTextToSpeech \"one\""}, 4, "", ""},  // "one" of B, not of A
        {{"scene A", "scene C"}, 0, "C", ""},                                  // past the next scene
        {{"scene A", "scene B", "scene A"}, 3, "A", ""},                       // back again
    };
    for (const auto& c : cases) {
        app::RoadFollower f(road);
        for (const char* l : c.heard) f.heard(l);
        EXPECT_EQ(f.at(), c.at) << c.heard.back();
        EXPECT_EQ(f.lostIn(), c.lostIn) << c.heard.back();
        EXPECT_EQ(f.strayedWith(), c.strayed) << c.heard.back();
    }
}

} // namespace
