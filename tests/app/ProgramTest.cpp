// The program as a person runs it: its statuses and what it says.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "tests/app/ProgramRun.h"

namespace {

using app_test::quellory;
using app_test::TempDir;

// The simulated time of the run's last stamped line.
double lastStamp(const std::string& out)
{
    // Stays -1 when no line is stamped. A caller that sets only an upper bound therefore needs
    // another check that the run printed something.
    double last = -1;
    std::istringstream in(out);
    // A stamp such as "[   5.800]" is ten characters wide, so a line must be longer than ten to
    // carry text after it. atof starts behind the bracket, skips the padding blanks and stops at
    // the closing bracket, which gives 5.8. Later lines overwrite earlier ones, so the last stamp
    // wins.
    for (std::string line; std::getline(in, line);)
        if (line.size() > 10 && line[0] == '[') last = std::atof(line.c_str() + 1);
    return last;
}

TEST(Program, HelpPrintsUsageAndSucceeds)
{
    const auto run = quellory({"--help"});
    EXPECT_EQ(run.status, 0);
    EXPECT_TRUE(run.has("usage: quellory")) << run.out;
    EXPECT_EQ(run.err, "");
}

TEST(Program, UsageErrorsNameTheArgumentAndNeverEchoRawBytes)
{
    // The value is a real escape byte followed by "[2J", the sequence that clears a terminal. The
    // message must spell that byte out as the four characters \x1B, so that printing the error
    // cannot act on the screen of whoever reads it.
    const auto run = quellory({"--headless", "--seconds", "\x1b[2J"});
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find("not '\\x1B[2J'"), std::string::npos) << run.err;
    EXPECT_EQ(run.err.find('\x1b'), std::string::npos);
    // Status 2 with nothing on standard output means the arguments were refused before the
    // simulation printed a line.
    EXPECT_EQ(run.out, "");
}

TEST(Program, BadTimesEndAtOnceWithAMessage)
{
    // inf and 1e12 used to hang without a word.
    for (const char* bad : {"inf", "1e12", "nan", ""}) {
        // inf and 1e12 lie above the upper limit. nan is neither below 0 nor above 86400, so a
        // range check written as those two comparisons would let it through.
        const auto run = quellory({"--headless", "--seconds", bad});
        EXPECT_EQ(run.status, 2) << bad;
        EXPECT_NE(run.err.find("--seconds takes a number of seconds from 0 to 86400"), std::string::npos) << run.err;
    }
}

TEST(Program, AScriptLongerThanSecondsIsCutWithItsLineAndFails)
{
    TempDir dir;
    const std::string script = dir.write("long.play", "wait 1\n# the title comes at 5.8 s\nwait 9\ntap 340 252\n");
    const auto run = quellory({"--headless", "--seconds", "3", "--script", script});
    // Status 1 is for a run that started and then failed; status 2 is for arguments or scripts
    // that are refused before anything runs.
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("--seconds 3 ended the run before the script's line 3 (wait 9)"), std::string::npos)
        << run.err;
    // The title comes at 5.8 s, so seeing it here would mean that the long wait was played beyond
    // 3 s.
    EXPECT_FALSE(run.has("scene MainScreen")) << "a single wait may not run past the limit: " << run.out;
}

TEST(Program, AScriptThatFitsItsSecondsRunsToTheLimit)
{
    TempDir dir;
    const std::string script = dir.write("short.play", "wait 1\n");
    // The script is over at 1 s, but the title needs 5.8 s. Seeing MainScreen shows that the run
    // went on towards its 7 s instead of ending soon after the last script line.
    const auto run = quellory({"--headless", "--seconds", "7", "--script", script});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(run.has("scene MainScreen")) << run.out;
}

TEST(Program, WithoutSecondsAScriptRunsToItsEndAndSettles)
{
    TempDir dir;
    // The splash hands over at 5.8 s and the title speaks at 6.8 s: past the default 10 s lies
    // the side choice, reached by a tap at 12 s.
    const std::string past = dir.write("past.play", "wait 12\ntap 340 252\n");
    const auto run = quellory({"--headless", "--script", past});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(run.has("scene ActivitySelect")) << run.out;
    // The tap comes at 12 s and the run then settles for 2 s; the extra 0.1 s leaves room for the
    // frames that the tap itself takes.
    EXPECT_LE(lastStamp(run.out), 12.1 + 2.0);

    const std::string brief = dir.write("brief.play", "wait 3\n");
    // The script's 3 s and the 2 s of settling make 5 s, which is short of the splash's end at 5.8
    // s.
    const auto shortRun = quellory({"--headless", "--script", brief});
    EXPECT_EQ(shortRun.status, 0) << shortRun.err;
    EXPECT_FALSE(shortRun.has("scene MainScreen")) << "3 s and 2 s of settling end before the title: " << shortRun.out;
}

TEST(Program, ScriptsThatCannotBeReadAreErrors)
{
    TempDir dir;
    std::filesystem::create_directory(dir / "folder.play");
    // A path that opens but is no file, a path that leads nowhere, and a readable file with a bad
    // line each need their own message. In the last one 1e9 is a well-formed number, refused only
    // because it is above 3600.
    const struct {
        std::string path;
        std::string message;
    } cases[] = {
        {(dir / "folder.play").string(), "is a folder, not a file"},
        {(dir / "absent.play").string(), "cannot read script"},
        {dir.write("bad.play", "wait 1\nwait 1e9\n"), "line 2: wait takes 0 to 3600 seconds, not 1e9"},
    };
    for (const auto& c : cases) {
        const auto run = quellory({"--headless", "--script", c.path});
        EXPECT_EQ(run.status, 2) << c.path;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
        // The first line of bad.play is valid, yet it must not run either: the whole script is
        // checked before the simulation starts.
        EXPECT_EQ(run.out, "") << "nothing runs";
    }
}

TEST(Program, ScriptsBeyondTheSizeLimitAreRefused)
{
    TempDir dir;
    const std::string huge = dir.write("huge.play", "wait 1\n");
    // Growing the file to one byte over 256 MB gives the smallest size that must be refused. The
    // test never writes that much data itself; the added part reads as zeros.
    std::filesystem::resize_file(huge, (std::uintmax_t{256} << 20) + 1);
    // /dev/zero never ends and has no useful file size, so asking the file system for the size is
    // not enough: the limit has to hold for the bytes actually read, or this case would not
    // finish.
    for (const std::string& path : {huge, std::string("/dev/zero")}) {
        const auto run = quellory({"--headless", "--script", path});
        EXPECT_EQ(run.status, 2) << path;
        // The whole error output is compared, so a second message or a parse error from the zero
        // bytes would fail the test too.
        EXPECT_EQ(run.err, "quellory: script " + path + " is larger than 256 MB\n");
        EXPECT_EQ(run.out, "");
    }
}

// Art that is not there is said once, and the run goes on with placeholders.
TEST(Program, AnArtFolderThatIsNoFolderIsSaidOnce)
{
    TempDir dir;
    // The link's target is its own name in the same folder, so following it never arrives anywhere
    // and the system reports a loop.
    std::filesystem::create_symlink("loop", dir / "loop");
    const struct {
        std::string path;
        const char* what;
    } cases[] = {
        {(dir / "absent").string(), "names nothing"},
        {dir.write("file", "x"), "is a file, not a folder"},
        {(dir / "loop").string(), "is a loop of links"},
    };
    for (const auto& c : cases) {
        const auto run = quellory({"--headless", "--seconds", "1", "--assets", c.path});
        // Missing art is no reason to stop, unlike a script that cannot be read: the run still
        // succeeds and reaches its first scene.
        EXPECT_EQ(run.status, 0) << run.err;
        // Comparing the complete error output is what proves that the message appears once and not
        // again for each picture.
        EXPECT_EQ(run.err, "quellory: --assets " + c.path + " " + c.what + "; no art is read\n");
        EXPECT_TRUE(run.has("scene StartScreen")) << run.out;
    }
}

#ifdef QUELLORY_DESKTOP
// On a disk that fills, half a picture is no snapshot: none is left and the run fails.
TEST(Program, ASnapshotThatCannotBeWrittenInFullLeavesNoFileAndFails)
{
    TempDir dir;
    const std::string png = (dir / "title.png").string();
    // The limit of 8192 bytes lets the picture be started but not finished. The captured standard
    // output is a file under the same limit, so what this run prints has to stay shorter than that
    // for the checks on its text to hold.
    const auto run = app_test::quelloryWithFilesLimitedTo(
        8192, {"--headless", "--start", "MainScreen", "--seconds", "1", "--snapshot", png});
    EXPECT_EQ(run.status, 1) << run.err;
    EXPECT_NE(run.err.find("cannot write " + png + ": File too large"), std::string::npos) << run.err;
    // The line that announces a snapshot may appear only when the picture is complete.
    EXPECT_FALSE(run.has("snapshot ")) << run.out;
    EXPECT_FALSE(std::filesystem::exists(png));
}

// The window on SDL's stand-in display: it plays the script, stops at
// --seconds and writes the snapshot; without a sound device it says so once.
TEST(Program, TheWindowHonoursScriptSecondsAndSnapshot)
{
    TempDir dir;
    const std::string script = dir.write("walk.play", "wait 1.5\ntap 340 252\n");
    const std::string png = (dir / "end.png").string();
    // Starting at MainScreen skips the splash, so 1.5 s is enough before the tap. The dummy video
    // driver needs no display, and naming ALSA fixes which sound system is tried.
    const auto run = quellory({"--start", "MainScreen", "--seconds", "4", "--script", script, "--snapshot", png,
                               "--store", (dir / "store.txt").string()},
                              {"SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=alsa"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(run.has("scene ActivitySelect")) << "the tap of the script: " << run.out;
    EXPECT_TRUE(run.has("snapshot " + png)) << run.out;
    EXPECT_TRUE(std::filesystem::exists(png));
    // The script is done long before 4 s, so a last stamp this close to 4 shows that --seconds
    // ended the run, neither early nor late.
    EXPECT_NEAR(lastStamp(run.out), 4.0, 0.05);
    // The ALSA library writes its own complaints to standard error with this prefix, and they must
    // not reach the user.
    EXPECT_EQ(run.err.find("ALSA lib"), std::string::npos) << run.err;
    // Zero lines are right on a machine with a sound device and one line on a machine without, so
    // only the upper bound can be checked.
    EXPECT_LE(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
}
#endif

} // namespace

namespace {

TEST(ProgramStore, AFolderGivenAsTheStoreIsRefusedAndLeftAlone)
{
    TempDir dir;
    std::filesystem::create_directory(dir / "saves");
    dir.write("saves/mine.txt", "keep me");
    const auto run = quellory({"--headless", "--seconds", "1", "--store", (dir / "saves").string()});
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find("is a folder, not a store file"), std::string::npos) << run.err;
    EXPECT_TRUE(std::filesystem::is_directory(dir / "saves"));
    // A damaged store file is kept under the name with .corrupt added. A folder must not be
    // treated that way, or the user's own files would move to another name.
    EXPECT_FALSE(std::filesystem::exists(dir / "saves.corrupt"));
    EXPECT_EQ(app_test::slurp(dir / "saves" / "mine.txt"), "keep me");
}

// Replaces the value of each key in a store's text.
std::string withValues(std::string text, const std::vector<std::pair<std::string, std::string>>& values)
{
    // The newline before the key and the tab after it make the match cover a whole key at the
    // start of a line. Without them, a key that ends in the wanted name could be changed instead.
    for (const auto& [key, value] : values) {
        const std::size_t at = text.find("\n" + key + "\t");
        // A missing key does not go unnoticed: the returned text is no longer a store, so the
        // checks after it fail and the reason stands in the text.
        if (at == std::string::npos) return "no " + key + " in " + text;
        // The 2 covers the newline before the key and the tab after it. For "\n1Rew\t0\n" found at
        // 0, the value starts at 0 + 4 + 2 = 6 and the replacement runs up to the next newline.
        const std::size_t from = at + key.size() + 2;
        text.replace(from, text.find('\n', from) - from, value);
    }
    return text;
}

// Expects bare newlines; a line that already ends in \r\n would get a second \r.
std::string withCrLf(const std::string& text)
{
    std::string out;
    for (char c : text) out += c == '\n' ? std::string("\r\n") : std::string(1, c);
    return out;
}

// The second run reads what the first saved, keeps the progress and saves
// what changed; a store that went through Windows reads the same.
TEST(ProgramStore, TwoRunsOnOneStoreKeepTheProgressAndSaveWhatChanged)
{
    for (const bool crlf : {false, true}) {
        TempDir dir;
        const std::string file = (dir / "store.txt").string();
        const auto first = quellory({"--headless", "--start", "MainScreen", "--seconds", "1", "--store", file});
        ASSERT_EQ(first.status, 0) << first.err;
        const std::string saved = app_test::slurp(file);
        // The newlines and the tab around key and value make this a match of a full line, so a
        // longer value that merely begins with "true" would not pass.
        ASSERT_NE(saved.find("\nIsOneTime\ttrue\n"), std::string::npos) << saved;
        ASSERT_NE(saved.find("\nCLASSNAME\tMainScreen\n"), std::string::npos) << saved;

        // Progress made since: a review asked for on day 100.
        const std::string later = withValues(saved, {{"1Rew", "1"}, {"FirstDate", "100"}, {"CLASSNAME", "Elsewhere"}});
        // The three edits test different things. 1Rew and FirstDate must come back unchanged,
        // which shows that progress is kept; CLASSNAME is set to a wrong name that the second run
        // must replace, which shows that it saved.
        dir.write("store.txt", crlf ? withCrLf(later) : later);
        const auto second = quellory({"--headless", "--start", "MainScreen", "--seconds", "1", "--store", file});
        EXPECT_EQ(second.status, 0) << second.err;
        EXPECT_EQ(second.err, "") << "crlf " << crlf;
        const std::string again = app_test::slurp(file);
        EXPECT_NE(again.find("\n1Rew\t1\n"), std::string::npos) << "the first-run set-up ran again: " << again;
        EXPECT_NE(again.find("\nFirstDate\t100\n"), std::string::npos) << again;
        EXPECT_NE(again.find("\nCLASSNAME\tMainScreen\n"), std::string::npos) << "the second run saved nothing: " << again;
        // A store read with \r\n line ends is written back with plain newlines.
        EXPECT_EQ(again.find('\r'), std::string::npos) << again;
        EXPECT_FALSE(std::filesystem::exists(file + ".corrupt"));
    }
}

// Every save of the run fails: said once, the store kept as it was, and the run fails.
TEST(ProgramStore, ARunThatCannotSaveSaysSoOnceAndFails)
{
    const std::vector<std::vector<std::string>> runs = {
        {"--headless", "--start", "MainScreen", "--seconds", "3"},
        {"--headless", "--monkey", "1", "--events", "200", "--start", "MainScreen"},
    };
    // Each argument list is taken by copy, because the path of this turn's store is added to it.
    for (std::vector<std::string> args : runs) {
        TempDir dir;
        const std::string kept = "quellory-store 1\nIsOneTime\ttrue\n1Rew\t1\n";
        const std::string file = dir.write("store.txt", kept);
        // A save first creates the file with .tmp added, and a folder of that name blocks this.
        // Unlike removed write permission, it also stops a run as root.
        std::filesystem::create_directory(file + ".tmp");
        args.insert(args.end(), {"--store", file});
        const auto run = quellory(args);
        EXPECT_EQ(run.status, 1) << args[1] << ": " << run.err;
        // Both runs last long enough for several saves to be tried, yet the complete error output
        // must be this one message.
        EXPECT_EQ(run.err, "quellory: store " + file + ": not saved: cannot create " + file +
                               ".tmp (File exists); the values stay in memory until a save works\n");
        EXPECT_EQ(app_test::slurp(file), kept);
    }
}

TEST(ProgramStore, ABadLineIsReportedWithoutVerboseAndTheRestKept)
{
    TempDir dir;
    // The escape ends before the g because g is no hex digit. A word that starts with a to f would
    // be read as part of the escape and change the byte under test.
    const std::string file = dir.write("store.txt", "quellory-store 1\nisfristtime\ttrue\n\x01garbage\n");
    const auto run = quellory({"--headless", "--seconds", "1", "--store", file});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.err.find("has 1 unreadable line; 1 entry kept; the original is kept as " + file + ".corrupt"),
              std::string::npos)
        << run.err;
    // The report counts the bad line but must not repeat its raw control byte.
    EXPECT_EQ(run.err.find('\x01'), std::string::npos);
    // The kept entry survives the launch's own write of the first-run keys.
    EXPECT_NE(app_test::slurp(file).find("isfristtime\ttrue"), std::string::npos);
}

} // namespace

namespace {

// A valid 20 x 20 PNG, red.
const std::string kSmallPng(
    "\x89\x50\x4e\x47\x0d\x0a\x1a\x0a\x00\x00\x00\x0d\x49\x48\x44\x52\x00\x00\x00\x14\x00\x00\x00\x14\x08\x06\x00"
    "\x00\x00\x8d\x89\x1d\x0d\x00\x00\x00\x1e\x49\x44\x41\x54\x78\xda\x63\xf8\xcf\xc0\xf0\x9f\x9a\x98\x61\xd4\xc0"
    "\x51\x03\x47\x0d\x1c\x35\x70\xd4\xc0\x91\x6a\x20\x00\xf6\xcb\x1d\x0e\x41\x31\xe0\x34\x00\x00\x00\x00\x49\x45"
    "\x4e\x44\xae\x42\x60\x82",
    87);

#ifdef QUELLORY_DESKTOP
// A picture the PNG library cannot read is a placeholder; what the library
// says about it is the engine's log, seen with --verbose only.
TEST(ProgramArt, ABrokenPictureIsQuietWithoutVerbose)
{
    TempDir dir;
    std::filesystem::create_directory(dir / "art");
    std::string broken = kSmallPng;
    // Flipping all eight bits changes the byte whatever its value, while the file keeps its
    // length.
    broken[45] = static_cast<char>(broken[45] ^ 0xFF);  // in the image data
    dir.write("art/MainScreen_play.png", broken);
    const std::vector<std::string> run = {"--headless", "--start", "MainScreen", "--seconds", "1", "--assets",
                                          (dir / "art").string(), "--snapshot", (dir / "x.png").string()};
    const auto quiet = quellory(run);
    EXPECT_EQ(quiet.status, 0) << quiet.err;
    EXPECT_EQ(quiet.err, "");
    // The second run differs from the first only by --verbose, so any new text comes from that
    // switch.
    std::vector<std::string> verbose = run;
    verbose.push_back("--verbose");
    const auto told = quellory(verbose);
    EXPECT_EQ(told.status, 0) << told.err;
    // Even with --verbose the library's own line stays away; the program reports the failure in
    // its own log line, with the path of the picture.
    EXPECT_EQ(told.err.find("libpng error"), std::string::npos) << told.err;
    EXPECT_NE(told.err.find("log: cannot draw picture " + (dir / "art" / "MainScreen_play.png").string() + ": "),
              std::string::npos)
        << told.err;
}
#endif

// The title's play button is 260 x 120 without its art: a tap 60 units right
// of its middle opens the side choice. With a 20 x 20 picture it misses.
TEST(ProgramArt, ArtBesideTheProgramSizesPicturesInEveryKindOfRun)
{
    TempDir dir;
    std::filesystem::create_directories(dir / "bin" / "art");
    const std::string program = (dir / "bin" / "quellory").string();
    // The copy keeps the file's permissions, so it can be run, and it gives the program a folder
    // of its own in which an art folder can stand beside it. No --assets is needed to find that
    // art.
    std::filesystem::copy_file(QUELLORY_PROGRAM, program);
    dir.write("bin/art/MainScreen_play.png", kSmallPng);
    // The button's middle is at 340, so the tap at 400 is 60 units off. The placeholder reaches
    // 260 / 2 = 130 units to each side and is hit; the small picture reaches 20 / 2 = 10 and is
    // missed.
    const std::string script = dir.write("tap.play", "wait 1.5\ntap 400 252\nwait 2\n");
    const std::vector<std::string> run = {"--headless", "--start", "MainScreen", "--script", script};

    // Naming an empty folder turns off the art beside the program. This run is the control: it
    // shows that the tap does open the side choice when the button has its placeholder size.
    std::filesystem::create_directory(dir / "no-art");
    const auto without = app_test::runProgram(program, {"--headless", "--start", "MainScreen", "--script", script,
                                                        "--assets", (dir / "no-art").string()});
    EXPECT_TRUE(without.has("scene ActivitySelect")) << "the placeholder is hit: " << without.out;

    const auto headless = app_test::runProgram(program, run);
    EXPECT_EQ(headless.status, 0) << headless.err;
    EXPECT_FALSE(headless.has("scene ActivitySelect")) << "the art's size holds headless too: " << headless.out;
#ifdef QUELLORY_DESKTOP
    // The same script with a snapshot must give the same result, so that pictures have one size
    // whether or not the run is asked for an image.
    std::vector<std::string> snap = run;
    snap.insert(snap.end(), {"--snapshot", (dir / "x.png").string()});
    const auto drawn = app_test::runProgram(program, snap);
    EXPECT_EQ(drawn.status, 0) << drawn.err;
    EXPECT_FALSE(drawn.has("scene ActivitySelect")) << drawn.out;
#endif
}

} // namespace
