// What every headless run checks: one ending and one interstitial a scene
// visit, and nothing shown at a place that is not finite; on small stand-in
// scenes, through the checks themselves and through each way the program runs.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "app/Options.h"
#include "app/Program.h"
#include "app/RunChecks.h"
#include "game/SceneRegistry.h"
#include "harness/Harness.h"
#include "kit/ActivityKit.h"
#include "kit/setting_penal.h"
#include "platform/Director.h"
#include "platform/Sprite.h"
#include "tests/app/ProgramRun.h"

// Two panels, each opening its level-complete pop-up once: the scene ends twice.
class TwoEndings : public pf::Layer {
public:
    static pf::Scene* createScene() { return kit::createScene<TwoEndings>(); }
    bool init() override
    {
        if (!pf::Layer::init()) return false;
        // Two panels are needed because a single one opens its pop-up only once, however often it
        // is asked.
        for (setting_penal*& p : panels) {
            p = setting_penal::create();
            addChild(p, 100);
        }
        // The openings are a second apart, so a test can stop between them and see the first one
        // accepted.
        scheduleOnce([this](float) { panels[0]->fun_OpenCompletepopup(); }, 1.0f, "first");
        scheduleOnce([this](float) { panels[1]->fun_OpenCompletepopup(); }, 2.0f, "second");
        return true;
    }
    setting_penal* panels[2] = {};
};

// A ball that a second in goes to a place that is not a number.
class LostBall : public pf::Layer {
public:
    static pf::Scene* createScene() { return kit::createScene<LostBall>(); }
    bool init() override
    {
        if (!pf::Layer::init()) return false;
        // The file name matters: the check names a sprite by its picture, and the tests below look
        // for it in the message.
        ball = pf::Sprite::create("LostBall_Ball.png");
        ball->setPosition(683, 384);
        addChild(ball);
        // Only x is spoilt, which is why the expected message reads (nan, 384).
        scheduleOnce([this](float) { ball->setPositionX(std::numeric_limits<float>::quiet_NaN()); }, 1.0f, "lose");
        return true;
    }
    pf::Sprite* ball = nullptr;
};

namespace {

constexpr nav::SceneEntry kStandIns[] = {{"TwoEndings", &TwoEndings::createScene}, {"LostBall", &LostBall::createScene}};

// Joins the harness and the checks by hand. The harness does not tell the checks about a new
// scene, so whoever changes the scene must also call sceneChanged.
struct Checked {
    harness::Harness h;
    app::RunChecks checks;
    // Steps whole frames, as a headless loop does; false once a check has failed.
    bool run(double seconds)
    {
        // Rounding protects against a product that falls just below a whole number, where a plain
        // cast would lose a frame. At 60 frames a second, 1.5 s is 90 frames and 0.1 s is 6.
        const int frames = static_cast<int>(std::lround(seconds * 60));
        for (int i = 0; i < frames; ++i) {
            h.stepFrames(1);
            if (!checks.afterFrame(h.scene())) return false;
        }
        return true;
    }
    void start(pf::Scene* scene, const char* name)
    {
        h.start(scene);
        checks.sceneChanged(name);
    }
};

TEST(RunChecks, ASecondLevelCompletePopupInOneVisitFails)
{
    Checked c;
    c.start(TwoEndings::createScene(), "TwoEndings");
    // 1.5 s lies between the openings at 1 s and 2 s, so one ending has been counted and nothing
    // is wrong yet.
    EXPECT_TRUE(c.run(1.5)) << c.checks.failure();
    EXPECT_EQ(c.checks.completeOpenings(), 1);
    // Another second brings the scene to 2.5 s, past the second opening.
    EXPECT_FALSE(c.run(1.0));
    EXPECT_NE(c.checks.failure().find("a second level-complete pop-up opened in one visit of TwoEndings at 2.0"),
              std::string::npos)
        << c.checks.failure();
}

TEST(RunChecks, OneEndingInEachVisitHolds)
{
    Checked c;
    c.start(TwoEndings::createScene(), "TwoEndings");
    auto* first = c.h.find<TwoEndings>();
    // Drops the openings timed for 1 s and 2 s, so that only the direct calls below count.
    first->unscheduleAllCallbacks();
    first->panels[0]->fun_OpenCompletepopup();
    first->panels[0]->fun_OpenCompletepopup();  // the panel's own once-guard
    EXPECT_TRUE(c.run(0.5)) << c.checks.failure();
    // The next visit may end once too.
    pf::Director::get().replaceScene(TwoEndings::createScene());
    c.h.stepFrames(1);
    // Starts a new visit for the checks. Without it the next opening would be the second one in
    // the same visit and fail, although the scene has been replaced.
    c.checks.sceneChanged("TwoEndings");
    c.h.find<TwoEndings>()->unscheduleAllCallbacks();
    c.h.find<TwoEndings>()->panels[1]->fun_OpenCompletepopup();
    EXPECT_TRUE(c.run(0.5)) << c.checks.failure();
    // The count runs over all visits; only the limit of one starts afresh with each scene.
    EXPECT_EQ(c.checks.completeOpenings(), 2);
}

TEST(RunChecks, ASecondInterstitialInOneVisitFails)
{
    // No harness is needed here, since the checks are handed the calls directly.
    app::RunChecks checks;
    pf::JavaCall ad, other;
    ad.name = "showInterstitial";
    other.name = "PlayTextToSpeech";
    checks.sceneChanged("MainScreen");
    checks.javaCall(ad);
    // A bridge call of another name must not count as an interstitial.
    checks.javaCall(other);
    EXPECT_FALSE(checks.failed());
    checks.sceneChanged("BathView");
    checks.javaCall(ad);
    EXPECT_FALSE(checks.failed()) << "one in each visit";
    checks.javaCall(ad);
    EXPECT_TRUE(checks.failed());
    EXPECT_NE(checks.failure().find("a second interstitial asked for in one visit of BathView"), std::string::npos)
        << checks.failure();
    // One in the first visit and two in the second: the total is not reset between visits, and the
    // call that broke the rule is included.
    EXPECT_EQ(checks.interstitials(), 3);
}

TEST(RunChecks, ANodeOnScreenAtAPlaceThatIsNotFiniteFails)
{
    // Being constexpr, these can be used in the lambdas below without a capture. A capture would
    // stop the lambdas from converting to the plain function pointers in the table.
    constexpr float nan = std::numeric_limits<float>::quiet_NaN();
    constexpr float inf = std::numeric_limits<float>::infinity();
    // A node is judged only if it can be seen. The last two cases therefore put the ball at a NaN
    // place but hide it, or its parent, and must pass.
    const struct {
        const char* name;
        void (*spoil)(pf::Sprite* ball, pf::Node* holder);
        bool fails;
        const char* says;
    } cases[] = {
        {"a NaN place", [](pf::Sprite* b, pf::Node*) { b->setPosition(nan, 384); }, true, "'LostBall_Ball.png' at (nan, 384)"},
        {"an infinite scale", [](pf::Sprite* b, pf::Node*) { b->setScale(inf); }, true, "scale inf x inf"},
        {"a NaN turn", [](pf::Sprite* b, pf::Node*) { b->setRotation(nan); }, true, "rotation nan"},
        {"a parent at a NaN place", [](pf::Sprite*, pf::Node* holder) { holder->setPosition(3, nan); }, true,
         "a pf::Node at (3, nan)"},
        {"a hidden ball", [](pf::Sprite* b, pf::Node*) { b->setPosition(nan, nan), b->setVisible(false); }, false, ""},
        {"a ball under a hidden parent", [](pf::Sprite* b, pf::Node* holder) { b->setPosition(nan, nan), holder->setVisible(false); },
         false, ""},
    };
    for (const auto& c : cases) {
        Checked run;
        pf::Scene* scene = pf::Scene::create();
        pf::Node* holder = pf::Node::create();
        pf::Sprite* ball = pf::Sprite::create("LostBall_Ball.png");
        ball->setPosition(683, 384);
        holder->addChild(ball);
        scene->addChild(holder);
        run.start(scene, "Holder");
        // Six frames with finite values have to pass first, so that a later failure can only come
        // from what the case spoils.
        EXPECT_TRUE(run.run(0.1)) << c.name;
        c.spoil(ball, holder);
        EXPECT_EQ(!run.run(0.1), c.fails) << c.name << ": " << run.checks.failure();
        if (!c.fails) continue;
        const std::string& said = run.checks.failure();
        // rfind with position 0 matches only at the very start, so this tests the beginning of the
        // message.
        EXPECT_EQ(said.rfind("a node on screen at a place that is not finite in Holder: ", 0), 0u) << c.name << ": " << said;
        EXPECT_NE(said.find(c.says), std::string::npos) << c.name << ": " << said;
    }
}

// Each way the program runs headless stops at the check, says it in a line and fails.
TEST(RunChecks, EveryHeadlessRunReportsItAndFails)
{
    app_test::TempDir dir;
    // The expectation in the script is one the run does meet, since LostBall is where it starts.
    // The failure must then come from the check, which trips at 1 s, well before the 3 s wait is
    // over.
    const std::string play = dir.write("lost.play", "# start: LostBall\n# expect: scene LostBall\nwait 3\n");
    const std::string ends = dir.write("ends.play", "# start: TwoEndings\n# expect: scene TwoEndings\nwait 3\n");
    const std::string lost = "a node on screen at a place that is not finite in LostBall: 'LostBall_Ball.png' at (nan, 384)";
    const std::string twice = "a second level-complete pop-up opened in one visit of TwoEndings";
    const struct {
        const char* name;
        std::vector<std::string> args;
        std::string says;
    } cases[] = {
        {"a plain run", {"--headless", "--start", "LostBall"}, lost},
        {"a play", {"--headless", "--play", play}, lost},
        {"the monkey", {"--headless", "--monkey", "3", "--events", "200", "--start", "LostBall"}, lost},
        {"a play that ends twice", {"--headless", "--play", ends}, twice},
        {"the monkey in a scene that ends twice", {"--headless", "--monkey", "3", "--events", "200", "--start", "TwoEndings"}, twice},
    };
    for (const auto& c : cases) {
        const auto run = app_test::inChild([&] {
            nav::registerScenes(kStandIns);
            std::vector<const char*> argv{"quellory"};
            for (const std::string& a : c.args) argv.push_back(a.c_str());
            app::Options o;
            std::string error;
            // 99 marks arguments that were not accepted, so that a mistake in the table is not
            // taken for the failure under test.
            if (app::parseArgs(static_cast<int>(argv.size()), argv.data(), o, error) != app::Parsed::Run) return 99;
            return app::runProgram(o, "quellory");
        });
        EXPECT_EQ(run.status, app::kFailed) << c.name << "\n" << run.out << run.err;
        // The reason must appear twice: as a stamped line among the run's events and, after the
        // program's name, on standard error.
        EXPECT_TRUE(run.has("] check: " + c.says)) << c.name << ":\n" << run.out;
        EXPECT_NE(run.err.find("quellory: " + c.says), std::string::npos) << c.name << ":\n" << run.err;
    }
}

} // namespace
