/*
 * Argument lists go straight to app::parseArgs in this process, so no program is started and no
 * file named in them is opened here. A helper turns each list into a main-style argv and returns
 * the verdict, the filled options and the error text together. Accepted lines are then judged by
 * their option values, and refused ones by the exact wording of their error.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/Options.h"

namespace {

// Options and error start out default-made, so whatever the parser leaves alone keeps its default.
// The checks for an absent --monkey or --seconds rely on that.
struct Parse {
    app::Parsed result;
    app::Options options;
    std::string error;
};

// Takes the list by value because it puts the program name in front of it. An empty list therefore
// reaches the parser as a count of 1, as when the program is run without arguments.
Parse parse(std::vector<std::string> args)
{
    args.insert(args.begin(), "quellory");
    // These pointers reach into the strings of args, so args must not change once the loop below
    // has run; the insert has to come first. No null pointer closes the array, unlike main's argv,
    // so the parser may go only by the count.
    std::vector<const char*> argv;
    for (const std::string& a : args) argv.push_back(a.c_str());
    Parse p;
    p.result = app::parseArgs(static_cast<int>(argv.size()), argv.data(), p.options, p.error);
    return p;
}

TEST(Options, ReadsEveryOption)
{
    const Parse p = parse({"--headless", "--seconds", "2.5", "--script", "s.play", "--store", "st.txt", "--assets",
                           "art", "--snapshot", "x.png", "--start", "WakeupView", "--verbose"});
    ASSERT_EQ(p.result, app::Parsed::Run) << p.error;
    EXPECT_TRUE(p.options.headless);
    // 2.5 has an exact binary form, so comparing for equality is sound here.
    EXPECT_EQ(p.options.seconds, 2.5);
    EXPECT_EQ(p.options.script, "s.play");
    EXPECT_EQ(p.options.store, "st.txt");
    EXPECT_EQ(p.options.assets, "art");
    EXPECT_EQ(p.options.snapshot, "x.png");
    EXPECT_EQ(p.options.start, "WakeupView");
    EXPECT_TRUE(p.options.verbose);
    EXPECT_FALSE(p.options.monkey);

    // 4294967295 is the largest 32-bit unsigned value and the top of the accepted range. It would
    // not survive a signed 32-bit parse; the table of bad arguments holds the next number up,
    // which is refused.
    const Parse m = parse({"--headless", "--monkey", "4294967295", "--events", "10000", "--record", "r.play"});
    ASSERT_EQ(m.result, app::Parsed::Run) << m.error;
    EXPECT_EQ(m.options.monkey, 4294967295u);
    EXPECT_EQ(m.options.events, 10000);
    EXPECT_EQ(m.options.record, "r.play");
    EXPECT_FALSE(parse({}).options.seconds) << "no --seconds: the run picks its own length";

    // A range splits at the dash: "2-5" gives at 2 and atLast 5. A single number, as in the parse
    // after it, fills at and leaves atLast unset.
    const Parse f = parse({"--headless", "--monkey", "1", "--events", "10", "--from", "p.play", "--at", "2-5"});
    ASSERT_EQ(f.result, app::Parsed::Run) << f.error;
    EXPECT_EQ(f.options.from, "p.play");
    EXPECT_EQ(f.options.at, 2);
    EXPECT_EQ(f.options.atLast, 5);
    const Parse one = parse({"--headless", "--monkey", "1", "--events", "10", "--from", "p.play", "--at", "3"});
    EXPECT_EQ(one.options.at, 3);
    EXPECT_FALSE(one.options.atLast);
}

TEST(Options, HelpWinsWherever)
{
    EXPECT_EQ(parse({"--help"}).result, app::Parsed::Help);
    // On its own --bogus is an error, yet after -h it goes unreported.
    EXPECT_EQ(parse({"--headless", "-h", "--bogus"}).result, app::Parsed::Help);
}

TEST(Options, BadArgumentsAreNamed)
{
    // Some cases break one option's own rule, others a rule between options, such as --events
    // without --monkey. The latter give otherwise valid values, so that the pairing is what gets
    // refused. Among the numbers, nan matters because it compares false with both ends of a range,
    // 86400.5 is just past the top, and 3s has text left over after a valid number.
    const struct {
        std::vector<std::string> args;
        // The whole message, without a program name in front. Unprintable bytes of an argument
        // must come back as visible escapes: byte 1 as the four characters \x01 and byte 255 as
        // \xFF, in capitals.
        std::string error;
    } cases[] = {
        {{"--bogus"}, "unknown option '--bogus'"},
        {{"--he\x01lp\xff"}, "unknown option '--he\\x01lp\\xFF'"},
        {{"--seconds"}, "--seconds needs a value"},
        {{"--seconds", "nan"}, "--seconds takes a number of seconds from 0 to 86400, not 'nan'"},
        {{"--seconds", ""}, "--seconds takes a number of seconds from 0 to 86400, not ''"},
        {{"--seconds", "inf"}, "--seconds takes a number of seconds from 0 to 86400, not 'inf'"},
        {{"--seconds", "1e12"}, "--seconds takes a number of seconds from 0 to 86400, not '1e12'"},
        {{"--seconds", "86400.5"}, "--seconds takes a number of seconds from 0 to 86400, not '86400.5'"},
        {{"--seconds", "-1"}, "--seconds takes a number of seconds from 0 to 86400, not '-1'"},
        {{"--seconds", "3s"}, "--seconds takes a number of seconds from 0 to 86400, not '3s'"},
        {{"--script", ""}, "--script needs a value, not ''"},
        {{"--start"}, "--start needs a value"},
        {{"--headless", "--monkey", "-1", "--events", "5"}, "--monkey takes a seed from 0 to 4294967295, not '-1'"},
        {{"--headless", "--monkey", "4294967296", "--events", "5"},
         "--monkey takes a seed from 0 to 4294967295, not '4294967296'"},
        {{"--headless", "--monkey", "1", "--events", "0"}, "--events takes a count from 1 to 10000000, not '0'"},
        {{"--headless", "--monkey", "1", "--events", "1e30"}, "--events takes a count from 1 to 10000000, not '1e30'"},
        {{"--headless", "--monkey", "1"}, "--monkey needs --events N"},
        {{"--monkey", "1", "--events", "5"}, "--monkey runs headless: add --headless"},
        {{"--headless", "--monkey", "1", "--events", "5", "--script", "s"}, "--monkey and --script do not go together"},
        {{"--headless", "--events", "5"}, "--events goes with --monkey"},
        {{"--headless", "--record", "r.play"}, "--record goes with --monkey"},
        {{"--headless", "--from", "p.play"}, "--from goes with --monkey"},
        {{"--headless", "--monkey", "1", "--events", "5", "--at", "2"}, "--at goes with --from"},
        {{"--headless", "--monkey", "1", "--events", "5", "--from", "p", "--at", "0"},
         "--at takes the number of one of the play's expects (from 1) or a range FIRST-LAST, not '0'"},
        {{"--headless", "--monkey", "1", "--events", "5", "--from", "p", "--at", "3-1"},
         "--at takes the number of one of the play's expects (from 1) or a range FIRST-LAST, not '3-1'"},
        {{"--headless", "--monkey", "1", "--events", "5", "--from", "p", "--at", "2-"},
         "--at takes the number of one of the play's expects (from 1) or a range FIRST-LAST, not '2-'"},
        {{"--headless", "--monkey", "1", "--events", "5", "--from", "p", "--start", "BathView"},
         "--from starts where the play's '# start:' line says: leave out --start"},
        {{"--headless", "--monkey", "1", "--events", "5", "--from", "p", "--store", "s.txt"},
         "--from plays on a fresh store, as plays do: leave out --store"},
    };
    // The checks inside are EXPECTs, so one failing case does not hide those after it.
    for (const auto& c : cases) {
        const Parse p = parse(c.args);
        EXPECT_EQ(p.result, app::Parsed::Error) << c.error;
        // Equality, not a search: rewording a message or changing a limit in the parser means
        // changing its row here too.
        EXPECT_EQ(p.error, c.error);
    }
}

} // namespace
