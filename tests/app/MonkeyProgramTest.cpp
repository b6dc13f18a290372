// The monkey as the program runs it: seeded, reproducible, written down as a
// script that replays it, and starting over when the game ends.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "tests/app/ProgramRun.h"

namespace {

using app_test::quellory;
using app_test::TempDir;

std::vector<std::string> lines(const std::string& text)
{
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string l; std::getline(in, l);) out.push_back(l);
    return out;
}

// The run's event lines without the monkey's own.
std::vector<std::string> events(const std::string& out)
{
    std::vector<std::string> all;
    for (const std::string& l : lines(out))
        if (l.find("] monkey: ") == std::string::npos) all.push_back(l);
    return all;
}

TEST(MonkeyProgram, TheSameSeedPlaysTheSameAndItsRecordReplaysIt)
{
    TempDir dir;
    const std::string record = (dir / "run.play").string();
    const std::vector<std::string> args = {"--headless", "--monkey", "5", "--events", "2000", "--start", "WakeupView"};
    std::vector<std::string> recorded = args;
    recorded.insert(recorded.end(), {"--record", record});
    const auto first = quellory(recorded);
    ASSERT_EQ(first.status, 0) << first.err;
    EXPECT_TRUE(first.has("] monkey: 2000 events sent (seed 5, from WakeupView), no stuck step")) << first.out;
    EXPECT_EQ(quellory(args).out, first.out);
    EXPECT_NE(quellory({"--headless", "--monkey", "6", "--events", "2000", "--start", "WakeupView"}).out, first.out);

    const std::vector<std::string> script = lines(app_test::slurp(record));
    ASSERT_EQ(script.size(), 2u + 2000u);
    EXPECT_EQ(script[0], "# start: WakeupView");
    const auto replay = quellory({"--headless", "--start", "WakeupView", "--script", record});
    ASSERT_EQ(replay.status, 0) << replay.err;
    const auto played = events(first.out), replayed = events(replay.out);
    ASSERT_LE(played.size(), replayed.size());
    EXPECT_EQ(std::vector<std::string>(replayed.begin(), replayed.begin() + static_cast<long>(played.size())), played)
        << "the replay says what the monkey's run said, line for line";
}

TEST(MonkeyProgram, WhenTheGameEndsItStartsOverAndTheRecordHoldsTheLastGame)
{
    TempDir dir;
    const std::string record = (dir / "run.play").string();
    // The back key on the title ends the game. Where a seed's walk leads changes with every
    // scene's sizes and steps, so the first seed whose walk ends the game is taken.
    app_test::ProgramRun run;
    int seed = 0;
    for (int s = 1; s <= 40 && seed == 0; ++s) {
        run = quellory({"--headless", "--monkey", std::to_string(s), "--events", "3000", "--start", "MainScreen",
                        "--record", record});
        ASSERT_EQ(run.status, 0) << run.err;
        if (run.has("] monkey: the game ended at event ")) seed = s;
    }
    ASSERT_NE(seed, 0) << "no seed from 1 to 40 ends the game in 3000 events";
    const auto at = run.out.rfind("] monkey: the game ended at event ");
    const long last = std::atol(run.out.c_str() + at + 34);
    EXPECT_TRUE(run.has("] monkey: 3000 events sent")) << "it goes on to its count";
    const std::vector<std::string> script = lines(app_test::slurp(record));
    EXPECT_EQ(script[1], "# monkey seed " + std::to_string(seed) + ", events from " + std::to_string(last + 1));
    EXPECT_EQ(static_cast<long>(script.size()), 2 + 3000 - (last + 1));

    // The last game alone, replayed from a fresh start, says the same.
    const std::string lastGame = run.out.substr(run.out.find('\n', at) + 1);
    const auto replay = quellory({"--headless", "--start", "MainScreen", "--script", record});
    const auto played = events(lastGame), replayed = events(replay.out);
    ASSERT_LE(played.size(), replayed.size());
    EXPECT_EQ(std::vector<std::string>(replayed.begin(), replayed.begin() + static_cast<long>(played.size())), played);
}

TEST(MonkeyProgram, FromTheStartOfTheGame)
{
    const auto run = quellory({"--headless", "--monkey", "1", "--events", "1500"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(run.has("] scene StartScreen")) << run.out;
    EXPECT_TRUE(run.has("] monkey: 1500 events sent (seed 1, from the start), no stuck step")) << run.out;
}

TEST(MonkeyProgram, ARecordThatCannotBeWrittenIsAnError)
{
    TempDir dir;
    const auto run = quellory({"--headless", "--monkey", "1", "--events", "10", "--record", (dir / "no" / "x.play").string()});
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find("cannot write"), std::string::npos) << run.err;
}

// A disk that fills while the events are written: the record would replay
// only part of the run, so the run says so and fails.
TEST(MonkeyProgram, ARecordThatCannotBeWrittenInFullFails)
{
    TempDir dir;
    const std::string record = (dir / "run.play").string();
    const auto run = app_test::quelloryWithFilesLimitedTo(
        8192, {"--headless", "--monkey", "1", "--events", "3000", "--record", record}, false);
    EXPECT_EQ(run.status, 1) << run.err;
    EXPECT_EQ(run.err, "quellory: the record " + record +
                           " could not be written in full (File too large); it does not replay this run\n");
}

} // namespace
