/*
 * Small play files are written to a temporary directory and run by the shell script run_play.sh
 * against the real program. In a play, the '# expect:', '# never:' and '# count:' lines state what
 * the output must show, while plain lines such as wait and tap are the input. Each test judges the
 * runner by its exit status and by the text it prints.
 */
#include <gtest/gtest.h>

#include <string>

#include "tests/app/ProgramRun.h"

namespace {

using app_test::ProgramRun;

// The file name is fixed, so a second play in the same directory would take the place of the
// first. The caller owns the directory and must keep it until the run is over.
ProgramRun play(const app_test::TempDir& dir, const std::string& text)
{
    const std::string file = dir.write("x.play", text);
    // QUELLORY_SOURCE_DIR has to be a string literal, since it is joined to the script's path by
    // literal concatenation.
    return app_test::runProgram("/bin/bash", {QUELLORY_SOURCE_DIR "/tests/app/run_play.sh", QUELLORY_PROGRAM, file});
}

// A short walk from the title: the play button opens the side choice.
constexpr const char* kWalk = "wait 1\ntap 340 252\n";

TEST(PlayRunner, PassesWhenEveryExpectationAppearsInOrder)
{
    app_test::TempDir dir;
    // The first two texts come from the title itself; the third appears only after the tap in
    // kWalk.
    const auto run = play(dir, std::string("# start: MainScreen\n# expect: scene MainScreen\n"
                                           "# expect: java PlayTextToSpeech \"Quellory Life Simulator\"\n"
                                           "# expect: scene ActivitySelect\n") +
                                   kWalk);
    EXPECT_EQ(run.status, 0) << run.out << run.err;
    EXPECT_TRUE(run.has("3 expectations met")) << run.out;
}

TEST(PlayRunner, FailsNamingTheMissingExpectationAndShowsTheOutput)
{
    // Order is part of the check. In the second case ActivitySelect is matched first and the
    // search goes on from there, so MainScreen counts as missing although it was printed earlier.
    const struct {
        const char* name;
        std::string text;
        std::string message;
    } cases[] = {
        {"a text that never comes", std::string("# start: MainScreen\n# expect: scene MainScreen\n# expect: scene Nowhere\n") + kWalk,
         "expectation 2 'scene Nowhere' missing after output line"},
        {"the right texts out of order",
         std::string("# start: MainScreen\n# expect: scene ActivitySelect\n# expect: scene MainScreen\n") + kWalk,
         "expectation 2 'scene MainScreen' missing after output line"},
        {"no expectation at all", std::string("# start: MainScreen\n") + kWalk, "has no '# expect:' line"},
        {"a script the program refuses", "# start: MainScreen\n# expect: scene MainScreen\nhop\n", "exited with status 2"},
        {"a start scene that does not exist", "# start: NoSuchView\n# expect: scene NoSuchView\n", "exited with status 2"},
    };
    for (const auto& c : cases) {
        app_test::TempDir dir;
        const auto run = play(dir, c.text);
        // The runner's own status is 1 even where the program exited with 2; the program's status
        // survives only in the message.
        EXPECT_EQ(run.status, 1) << c.name;
        EXPECT_TRUE(run.has(c.message)) << c.name << ":\n" << run.out;
    }
    // The first case once more, to see that a failure prints the program's output. ActivitySelect
    // is not among that play's expectations, so its line can only come from the output shown.
    app_test::TempDir dir;
    const auto run = play(dir, cases[0].text);
    EXPECT_TRUE(run.has("--- output of quellory --headless --play")) << run.out;
    EXPECT_TRUE(run.has("] scene ActivitySelect")) << "the output is shown: " << run.out;
}

TEST(PlayRunner, NeverAndCountLinesSayWhatMustNotHappen)
{
    // One expectation that the walk meets, so every case stands or falls by its added lines. Those
    // are not counted as expectations, which is why the passing cases still report 1.
    const std::string head = "# start: MainScreen\n# expect: scene ActivitySelect\n";
    // A count is exact in both directions: ActivitySelect appears once, so 1 passes and 2 fails,
    // and a count of 0 passes only for a text that never appears.
    const struct {
        const char* name;
        std::string lines;
        int status;
        std::string message;
    } cases[] = {
        {"a text that never comes", "# never: scene Nowhere\n", 0, "1 expectations met"},
        {"a text that comes", "# never: scene ActivitySelect\n", 1, "'scene ActivitySelect' appears at output line"},
        {"the right count", "# count: 1 scene ActivitySelect\n# count: 0 scene Nowhere\n", 0, "1 expectations met"},
        {"one too many", "# count: 2 scene ActivitySelect\n", 1, "'scene ActivitySelect' appears 1 times, not 2"},
        {"one too few", "# count: 0 scene MainScreen\n", 1, "'scene MainScreen' appears 1 times, not 0"},
        {"a count without a number", "# count: scene MainScreen\n", 1, "wants a number and a text"},
    };
    for (const auto& c : cases) {
        app_test::TempDir dir;
        const auto run = play(dir, head + c.lines + kWalk);
        EXPECT_EQ(run.status, c.status) << c.name << ":\n" << run.out;
        EXPECT_TRUE(run.has(c.message)) << c.name << ":\n" << run.out;
    }
}

TEST(PlayRunner, WithoutAStartLineThePlayBeginsAtTheSplash)
{
    app_test::TempDir dir;
    // There is no tap here: the splash gives way to the title by itself, and the wait of 6 has to
    // be long enough for that.
    const auto run = play(dir, "# expect: scene StartScreen\n# expect: scene MainScreen\nwait 6\n");
    EXPECT_EQ(run.status, 0) << run.out;
}

} // namespace
