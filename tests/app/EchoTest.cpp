// The echo check: which variants a play has, how one is judged against the
// play's own run, and the check as the program runs it on a drum that may
// answer, crash or end again when tapped while it still beats.
#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/Echo.h"
#include "app/Options.h"
#include "app/Program.h"
#include "game/SceneRegistry.h"
#include "kit/ActivityKit.h"
#include "kit/setting_penal.h"
#include "platform/Actions.h"
#include "platform/Sprite.h"
#include "tests/app/ProgramRun.h"

// A drum: a tap on it sounds and sets it beating for half a second, and it
// ends the visit the first time. A beating drum does not answer, unless a
// fault is planted.
class EchoDrum : public pf::Layer {
public:
    // None is the healthy drum. The other values change only what a tap does while the drum beats,
    // except EndsAgain, which also lets a later tap on a resting drum open another pop-up.
    enum class Fault { None, AnswersWhileBeating, CrashesWhileBeating, OverflowsWhileBeating, EndsAgain };
    // Static because the scene factory takes no arguments, so a test has no other way to hand the
    // fault to the drum. It has to be set before the play's taps arrive.
    static Fault fault;
    static pf::Scene* createScene() { return kit::createScene<EchoDrum>(); }
    bool init() override
    {
        if (!pf::Layer::init()) return false;
        drum = pf::Sprite::create("EchoDrum_Drum.png");
        drum->setPosition(683, 384);
        addChild(drum);
        kit::listenForTouches(this);
        return true;
    }
    void onTouchesBegan(const pf::Touches& touches, pf::Event*)
    {
        // The plays tap 683 384, the very point where init puts the drum, so each of their taps
        // and repeats lands on it.
        if (!drum->getBoundingBox().contains(kit::touchPoint(this, touches))) return;
        // The running delay action is the only record that the drum beats. A repeat that starts 1,
        // 6 or 20 frames after a tap falls inside the half second, while the play's next tap, a
        // second later, finds the drum at rest.
        if (drum->getNumberOfRunningActions() > 0) {
            if (fault == Fault::CrashesWhileBeating) std::abort();
            if (fault == Fault::OverflowsWhileBeating) {
                // Volatile keeps the compiler from working the sum out beforehand or dropping it,
                // so the signed overflow really happens at run time, where a sanitizer can report
                // it.
                volatile int beats = INT_MAX;
                beats = beats + 1;
            }
            // Only these two faults go on to sound the drum again. A run that gets past the
            // overflow returns here, just as a healthy drum does.
            if (fault != Fault::AnswersWhileBeating && fault != Fault::EndsAgain) return;
        }
        setting_penal::TapSound();
        drum->runAction(pf::DelayTime::create(0.5f));
        // Later taps still sound but leave the visit alone, so AnswersWhileBeating shows up as one
        // sound too many and not as a second pop-up.
        if (ended && fault != Fault::EndsAgain) return;
        ended = true;
        // A new panel each time: the fault bypasses the panel's own once-guard.
        setting_penal* panel = setting_penal::create();
        addChild(panel, 100);
        panel->fun_OpenCompletepopup();
    }
    // Moving and lifting the finger change nothing: the drum answers at the moment the finger goes
    // down.
    void onTouchesMoved(const pf::Touches&, pf::Event*) {}
    void onTouchesEnded(const pf::Touches&, pf::Event*) {}

    pf::Sprite* drum = nullptr;
    // Belongs to the layer, so a newly created scene may end its visit once more.
    bool ended = false;
};
EchoDrum::Fault EchoDrum::fault = EchoDrum::Fault::None;

namespace {

using Fault = EchoDrum::Fault;
// The name must match the "# start: EchoDrum" line of the plays below, since that is how a play
// asks for its scene.
constexpr nav::SceneEntry kDrum[] = {{"EchoDrum", &EchoDrum::createScene}};

// Two taps a second apart: each sounds once.
constexpr const char* kTwoTaps = "# start: EchoDrum\n"
                                 "# expect: scene EchoDrum\n"
                                 "# count: 2 sound tap.mp3\n"
                                 "wait 1\n"
                                 "tap 683 384\n"
                                 "wait 1\n"
                                 "tap 683 384\n"
                                 "wait 1\n";

// Uses EXPECT and not ASSERT because a fatal gtest assertion needs a function returning void. A
// text that does not parse therefore marks the test as failed and still returns whatever was read.
app::Play read(const std::string& text)
{
    app::Play play;
    std::string error;
    EXPECT_EQ(app::parsePlay(text, play, error), app::PlayRead::Ok) << error;
    return play;
}

// Options as a plain --echo run has them. The file name is only a label here, as the plan tests
// pass the play and its text directly. The delays stay at their defaults, which the first plan
// test shows to be 1, 6 and 20 frames.
app::Options defaults()
{
    app::Options o;
    o.echo = "x.play";
    return o;
}

// --- the plan

constexpr const char* kMarked = "# start: EchoDrum\n"          // 1
                                "# expect: scene EchoDrum\n"   // 2
                                "wait 1\n"                     // 3: frames 0-59
                                "tap 683 384\n"                // 4: 60-61
                                "# echo: next step: the lid lies where the jar was\n"
                                "drag 100 100 200 200 4\n"     // 6: 62-67
                                "# echo 20: by then the next plate has slid in\n"
                                "rub 683 384 10 0 6\n"         // 8: 68-75
                                "wait 0.5\n"                   // 9: 76-105
                                "back\n";                      // 10: 106

// Three gestures at three delays make nine candidates. The bare mark takes all three from the drag
// and "echo 20" takes one from the rub, which leaves five. A repeat starts at the gesture's last
// frame plus the delay: the tap ends at 61, so delay 6 gives 67; the rub ends at 75, so delay 1
// gives 76.
TEST(EchoPlan, EveryTouchAtEachDelayLessWhatIsMarked)
{
    app::EchoPlan plan;
    std::string error;
    ASSERT_TRUE(app::planEcho(read(kMarked), kMarked, defaults(), plan, error)) << error;
    EXPECT_EQ(plan.gestures, 3);
    EXPECT_EQ(plan.marked, 4) << "the drag at every delay, the rub at 20";
    struct Want {
        int line, delay;
        long start;
        bool crowded;
    };
    // The tap's repeat at 1 and 6 frames still has its finger down when the drag's and the rub's come.
    const Want want[] = {{4, 1, 62, true}, {4, 6, 67, true}, {8, 1, 76, false}, {4, 20, 81, false}, {8, 6, 81, false}};
    // Fatal on a mismatch, since the loop indexes both lists. The expected order runs by start
    // frame, not by line: the rub's repeat at 76 stands before the tap's at 81, and at an equal 81
    // the earlier line comes first.
    ASSERT_EQ(plan.variants.size(), std::size(want));
    for (std::size_t i = 0; i < std::size(want); ++i) {
        const app::EchoVariant& v = plan.variants[i];
        EXPECT_EQ(v.line, want[i].line) << i;
        EXPECT_EQ(v.delay, want[i].delay) << i;
        EXPECT_EQ(v.startFrame, want[i].start) << i;
        EXPECT_EQ(v.crowded, want[i].crowded) << i;
    }
    // Only the tap's repeats at 62 and 67 run into other gestures. The one at 81 falls in the
    // half-second wait, frames 76 to 105, as do both of the rub's.
    EXPECT_EQ(plan.crowded, 2);
}

TEST(EchoPlan, OneLineRunsEvenWhereItIsMarked)
{
    app::Options o = defaults();
    o.echoLine = 6;
    o.delays = {6};
    app::EchoPlan plan;
    std::string error;
    ASSERT_TRUE(app::planEcho(read(kMarked), kMarked, o, plan, error)) << error;
    ASSERT_EQ(plan.variants.size(), 1u);
    EXPECT_EQ(plan.variants[0].line, 6);
    // The drag's last frame is 67, and the repeat starts 6 frames after it.
    EXPECT_EQ(plan.variants[0].startFrame, 67 + 6);
    EXPECT_EQ(plan.marked, 0);
}

TEST(EchoPlan, BadMarksAndLinesAreRefusedWithTheirLine)
{
    const std::string head = "# expect: scene EchoDrum\nwait 1\n";
    const struct {
        std::string text;
        int line;
        const char* says;
    } cases[] = {
        {head + "# echo:\ntap 1 1\n", 0, "line 3: '# echo:' wants '# echo: why'"},
        {head + "# echo 0: too soon\ntap 1 1\n", 0, "line 3: '# echo 0: too soon' wants"},
        {head + "# echo 6,x: why\ntap 1 1\n", 0, "line 3: '# echo 6,x: why' wants"},
        {head + "# echo 6 why\ntap 1 1\n", 0, "line 3: '# echo 6 why' wants"},
        {head + "# echo: why\nwait 1\ntap 1 1\n", 0, "line 3: its '# echo' line stands before line 4, which is no tap, drag or rub"},
        {head + "tap 1 1\n# echo: why\n", 0, "line 4: its '# echo' line stands before line 5"},
        {head + "tap 1 1\n", 2, "--line 2 holds no tap, drag or rub"},
    };
    for (const auto& c : cases) {
        app::Options o = defaults();
        o.echoLine = c.line;
        app::EchoPlan plan;
        std::string error;
        // Each text must itself be a valid play, because read() expects a clean parse. The refusal
        // has to come from the planning step.
        EXPECT_FALSE(app::planEcho(read(c.text), c.text, o, plan, error)) << c.text;
        EXPECT_NE(error.find(c.says), std::string::npos) << c.text << "\n" << error;
    }
}

TEST(EchoPlan, ASampleIsTheSameForTheSameSeedAndPartOfTheWhole)
{
    std::string text = "# expect: scene EchoDrum\n";
    // Sixty taps at the three default delays give the 180 variants counted below.
    for (int i = 0; i < 60; ++i) text += "tap " + std::to_string(10 * i) + " 10\nwait 1\n";
    const auto lines = [&](std::optional<int> percent, std::uint32_t seed) {
        app::Options o = defaults();
        o.samplePercent = percent;
        o.sampleSeed = seed;
        app::EchoPlan plan;
        std::string error;
        EXPECT_TRUE(app::planEcho(read(text), text, o, plan, error)) << error;
        // Variants left out by sampling are still counted, so chosen and unsampled must add up to
        // the whole at any percentage.
        EXPECT_EQ(static_cast<int>(plan.variants.size()) + plan.unsampled, 180);
        std::vector<std::pair<int, int>> out;
        for (const app::EchoVariant& v : plan.variants) out.emplace_back(v.line, v.delay);
        return out;
    };
    const auto all = lines(std::nullopt, 1), tenth = lines(10, 1), again = lines(10, 1), other = lines(10, 2);
    EXPECT_EQ(all.size(), 180u);
    // The same seed has to choose the same variants again, or a sampled run could not be repeated.
    // Another seed has to choose differently.
    EXPECT_EQ(tenth, again);
    EXPECT_NE(tenth, other);
    // Ten percent of 180 is 18. The wide bounds allow a draw that does not hit the share exactly.
    EXPECT_GT(tenth.size(), 5u);
    EXPECT_LT(tenth.size(), 40u);
    EXPECT_EQ(lines(100, 7).size(), 180u);
}

// --- the judgement

TEST(EchoJudge, AVariantFailsOnWhatItAddsToThePlaysOwnRun)
{
    // The yardstick for every case: one pop-up, one interstitial, one line already spoken twice in
    // a row (first at 12 s) and a finished game. A variant is blamed only for what goes beyond
    // this.
    app::EchoTally play;
    play.openings = 1;
    play.interstitials = 1;
    play.repeats["Tap on Mirror"] = {1, 12.0};
    play.ended = true;
    // Copies the yardstick and changes the copy, so each case differs from the play's own run in
    // just what its lambda sets.
    const auto with = [&](auto change) {
        app::EchoTally v = play;
        change(v);
        return v;
    };
    const struct {
        const char* name;
        app::EchoTally variant;
        bool crowded;
        const char* says;  // "" when it passes
    } cases[] = {
        {"the play's own run again", play, false, ""},
        {"a run check", with([](auto& v) { v.check = "a second interstitial asked for"; }), true, "a second interstitial asked for"},
        {"an expectation missing", with([](auto& v) { v.verdict = "expectation 3 'x' missing"; }), false, "expectation 3 'x' missing"},
        {"an expectation missing, crowded", with([](auto& v) { v.verdict = "expectation 3 'x' missing"; }), true, ""},
        {"a count exceeded, crowded",
         with([](auto& v) { v.verdict = "count"; v.doubled = "'tap.mp3' appears more than 2 times"; }), true,
         "'tap.mp3' appears more than 2 times"},
        {"a second pop-up", with([](auto& v) { v.openings = 2; }), false, "2 level-complete pop-ups opened, where the play's own run has 1"},
        {"fewer pop-ups", with([](auto& v) { v.openings = 0; }), true, ""},
        {"a second interstitial", with([](auto& v) { v.interstitials = 2; }), true, "2 interstitials asked for, where the play's own run has 1"},
        {"a line twice in a row", with([](auto& v) { v.repeats["Wipe the water drops"] = {1, 30.5}; }), true,
         "\"Wipe the water drops\" spoken twice in a row 1 times, where the play's own run has 0 (first at 30.500 s)"},
        {"a line twice in a row once more than the play", with([](auto& v) { v.repeats["Tap on Mirror"] = {2, 12.0}; }), false,
         "\"Tap on Mirror\" spoken twice in a row 2 times, where the play's own run has 1"},
        {"a game that does not end", with([](auto& v) { v.ended = false; }), false, "the game did not end"},
        {"a game that does not end, crowded", with([](auto& v) { v.ended = false; }), true, ""},
    };
    // Crowding excuses what a disturbed run may lose, such as a missing expectation or a game that
    // does not end. It does not excuse extras: a failed run check, a count exceeded, a second
    // pop-up or interstitial, or a newly repeated line.
    for (const auto& c : cases) {
        const std::string why = app::judgeEcho(c.variant, play, c.crowded);
        // An empty text is found in any string, so a search would pass whatever the judgement
        // said. Passing cases are compared for equality instead.
        if (*c.says == '\0')
            EXPECT_EQ(why, "") << c.name;
        else
            EXPECT_NE(why.find(c.says), std::string::npos) << c.name << ": " << why;
        // What the copies hand over reads back the same.
        app::EchoTally back;
        ASSERT_TRUE(app::EchoTally::read(c.variant.write(), back)) << c.name;
        // Judging the tally that was read back shows that writing it out lost nothing the verdict
        // or its wording depends on.
        EXPECT_EQ(app::judgeEcho(back, play, c.crowded), why) << c.name;
    }
}

// --- the program

app_test::ProgramRun echo(Fault fault, const std::string& file, std::vector<std::string> more = {})
{
    return app_test::inChild([&] {
        EchoDrum::fault = fault;
        nav::registerScenes(kDrum);
        std::vector<std::string> args{"quellory", "--headless", "--echo", file, "--jobs", "3"};
        args.insert(args.end(), more.begin(), more.end());
        std::vector<const char*> argv;
        // The pointers refer to the strings in args, so args must be complete before this loop and
        // stay unchanged until parsing is done.
        for (const std::string& a : args) argv.push_back(a.c_str());
        app::Options o;
        std::string error;
        // 99 marks a command line that was refused, so a mistake in a test's own arguments shows
        // in the status.
        if (app::parseArgs(static_cast<int>(argv.size()), argv.data(), o, error) != app::Parsed::Run) return 99;
        return app::runProgram(o, "quellory");
    });
}

int failLines(const std::string& out)
{
    int n = 0;
    // Searching on from one past the last match finds each "FAIL: " once and ends when none is
    // left.
    for (std::size_t at = out.find("FAIL: "); at != std::string::npos; at = out.find("FAIL: ", at + 1)) ++n;
    return n;
}

TEST(EchoProgram, ADrumThatRestsWhileItBeatsPassesEveryVariant)
{
    app_test::TempDir dir;
    const std::string file = dir.write("drum.play", kTwoTaps);
    const auto run = echo(Fault::None, file);
    EXPECT_EQ(run.status, app::kOk) << run.out << run.err;
    // Two taps at three delays make six. Every repeat meets a beating drum and stays silent, so
    // the count of two sounds holds.
    EXPECT_TRUE(run.has(file + ": echo: 6 variants of 2 gestures, 6 passed, 0 failed")) << run.out;
    EXPECT_FALSE(run.has("] scene EchoDrum")) << "the runs' own lines stay out of the report";
}

TEST(EchoProgram, ADrumThatAnswersWhileItBeatsFailsEachVariantWithItsReplay)
{
    app_test::TempDir dir;
    const std::string file = dir.write("drum.play", kTwoTaps);
    const auto run = echo(Fault::AnswersWhileBeating, file);
    EXPECT_EQ(run.status, app::kFailed);
    EXPECT_EQ(failLines(run.out), 6) << run.out;
    const std::string first = "FAIL: " + file + ": line 5 (tap 683 384), delay 6 frames: 'sound tap.mp3' appears 3 times, not 2";
    EXPECT_TRUE(run.has(first)) << run.out;
    const std::string replay = "replay: quellory --headless --echo " + file + " --line 5 --delays 6";
    EXPECT_TRUE(run.has(replay)) << run.out;
    EXPECT_TRUE(run.has("echo: 6 variants of 2 gestures, 0 passed, 6 failed")) << run.out;

    // The replay plays that variant alone, prints its run and says the same.
    const auto again = echo(Fault::AnswersWhileBeating, file, {"--line", "5", "--delays", "6"});
    EXPECT_EQ(again.status, app::kFailed);
    EXPECT_TRUE(again.has(first)) << again.out;
    EXPECT_TRUE(again.has("] scene EchoDrum")) << again.out;
    EXPECT_EQ(failLines(again.out), 1) << again.out;
    // The tap sounds at 1.0 s (the play's) and 6 frames after its end (the repeat's).
    EXPECT_TRUE(again.has("[   1.017] sound tap.mp3\n[   1.133] sound tap.mp3\n")) << again.out;

    // Marked as the next step's own, the first tap's repeats are left out.
    std::string marked = kTwoTaps;
    // find returns the first tap, so the mark goes directly above it and the second tap stays
    // unmarked. Three of the six variants remain.
    marked.insert(marked.find("tap 683 384"), "# echo: next step: the second beat lies where the first was\n");
    const auto skipped = echo(Fault::AnswersWhileBeating, dir.write("marked.play", marked));
    EXPECT_EQ(failLines(skipped.out), 3) << skipped.out;
    EXPECT_TRUE(skipped.has("3 variants of 2 gestures, 0 passed, 3 failed, 3 marked as the next step's own")) << skipped.out;
}

TEST(EchoProgram, ACrashOrASanitizerReportInAVariantFailsItAndTheRestGoOn)
{
    app_test::TempDir dir;
    const std::string file = dir.write("drum.play", kTwoTaps);
    const auto run = echo(Fault::CrashesWhileBeating, file);
    EXPECT_EQ(run.status, app::kFailed);
    EXPECT_EQ(failLines(run.out), 6) << run.out;
    EXPECT_TRUE(run.has("line 7 (tap 683 384), delay 20 frames: the run was killed by signal 6")) << run.out;
#if defined(__SANITIZE_ADDRESS__)
    const auto ub = echo(Fault::OverflowsWhileBeating, file);
    EXPECT_EQ(failLines(ub.out), 6) << ub.out;
    EXPECT_TRUE(ub.has("delay 1 frame: the run ended with status 1: ")) << ub.out;
    EXPECT_TRUE(ub.has("runtime error: signed integer overflow")) << ub.out;
#endif
}

TEST(EchoProgram, AVariantThatEndsTheVisitAgainFailsTheRunCheck)
{
    app_test::TempDir dir;
    // One tap only: with EndsAgain a second tap in the play would open a second pop-up by itself,
    // and the play would fail before any variant. There is no count line, so the extra sound is
    // not what fails here.
    const std::string file = dir.write("drum.play", "# start: EchoDrum\n# expect: scene EchoDrum\nwait 1\ntap 683 384\nwait 2\n");
    EXPECT_EQ(echo(Fault::None, file).status, app::kOk);
    const auto run = echo(Fault::EndsAgain, file, {"--delays", "1"});
    EXPECT_EQ(run.status, app::kFailed);
    // The tap takes frames 60 and 61, so the repeat at delay 1 begins at frame 62 and is stamped
    // 63/60 = 1.05 s.
    EXPECT_TRUE(run.has("line 4 (tap 683 384), delay 1 frame: a second level-complete pop-up opened in one visit of EchoDrum at 1.05"))
        << run.out;
}

TEST(EchoProgram, APlayThatFailsByItselfIsSaidSoAndNoVariantIsJudged)
{
    app_test::TempDir dir;
    // The added expectation can never be met, as no scene of that name is registered. It is the
    // second one in the file, hence "expectation 2".
    const std::string file = dir.write("drum.play", std::string(kTwoTaps) + "# expect: scene Nowhere\n");
    const auto run = echo(Fault::AnswersWhileBeating, file);
    EXPECT_EQ(run.status, app::kFailed);
    EXPECT_TRUE(run.has("FAIL: " + file + ": the play itself fails: expectation 2 'scene Nowhere' missing")) << run.out;
    // The planted fault would fail all six variants, so a single FAIL line proves that none of
    // them was judged.
    EXPECT_EQ(failLines(run.out), 1) << run.out;
}

TEST(EchoOptions, EachWrongUseNamesItsOption)
{
    const struct {
        std::vector<const char*> args;
        const char* says;
    } cases[] = {
        {{"--echo", "x.play"}, "--echo runs headless"},
        {{"--headless", "--echo", "x.play", "--play", "y.play"}, "leave out --play"},
        {{"--headless", "--echo", "x.play", "--start", "BathView"}, "leave out --start"},
        {{"--headless", "--echo", "x.play", "--seconds", "3"}, "leave out --seconds"},
        {{"--headless", "--echo", "x.play", "--delays", "0"}, "--delays takes whole frames from 1 to 600"},
        {{"--headless", "--echo", "x.play", "--delays", "1,,6"}, "--delays takes whole frames"},
        {{"--headless", "--echo", "x.play", "--delays", "601"}, "--delays takes whole frames"},
        {{"--headless", "--echo", "x.play", "--jobs", "0"}, "--jobs takes a whole number from 1 to 1024"},
        {{"--headless", "--echo", "x.play", "--sample", "101"}, "--sample takes a whole number from 1 to 100"},
        {{"--headless", "--echo", "x.play", "--seed", "4"}, "--seed goes with --sample"},
        {{"--headless", "--play", "x.play", "--line", "4"}, "--line goes with --echo"},
        {{"--headless", "--delays", "1"}, "--delays goes with --echo"},
    };
    for (const auto& c : cases) {
        // The program's own name comes first, as in a real argument list, and the case's arguments
        // follow it.
        std::vector<const char*> argv{"quellory"};
        argv.insert(argv.end(), c.args.begin(), c.args.end());
        app::Options o;
        std::string error;
        EXPECT_EQ(app::parseArgs(static_cast<int>(argv.size()), argv.data(), o, error), app::Parsed::Error) << c.says;
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
    }
    app::Options o;
    std::string error;
    const char* ok[] = {"quellory", "--headless", "--echo", "x.play", "--delays", "20,1,20", "--sample", "10", "--seed", "3"};
    // The 10 is the number of entries in ok and has to change with them.
    ASSERT_EQ(app::parseArgs(10, ok, o, error), app::Parsed::Run) << error;
    // The repeated 20 is dropped and the order given is kept, not sorted.
    EXPECT_EQ(o.delays, (std::vector<int>{20, 1}));
    EXPECT_EQ(o.samplePercent, 10);
    EXPECT_EQ(o.sampleSeed, 3u);
}

} // namespace
