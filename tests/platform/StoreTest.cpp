// The store's file is the child's progress and the first-run keys: nothing
// the store meets on disk may make it lose or overwrite that file.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "harness/Harness.h"
#include "platform/Store.h"

namespace {

namespace fs = std::filesystem;
using Result = pf::Store::LoadResult;

// Binary, so that CR and LF reach the comparisons as they stand in the file. A missing file reads
// as an empty string.
std::string read(const fs::path& p)
{
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Replaces the whole file. The temporary stream closes at the end of the statement, so the text is
// in the file before the next call looks at it.
void write(const fs::path& p, const std::string& text) { std::ofstream(p, std::ios::binary) << text; }

bool mentions(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// Exit status for a child that could not be set up as asked. It is kept apart from the small
// numbers with which a check names its failed step, so a test can skip instead of fail.
constexpr int kCannotDropRoot = 77;

// Runs `check` in a child process that has no root rights (so file modes
// hold even where the tests run as root); its exit status comes back.
int withoutRoot(const std::function<int()>& check)
{
    // The child works on a copy of this process's memory. What it does to the store stays there;
    // just the files it touches and its exit status reach the parent. Checks therefore return
    // numbers instead of using EXPECT, whose failures would be lost with the child.
    const pid_t pid = ::fork();
    if (pid == 0) {
        // The group goes first: once the user id is dropped, the process has no right left to
        // change its group. The child leaves through _exit, so it does not run the parent's exit
        // handlers or print its buffered output a second time.
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(kCannotDropRoot);
        ::_exit(check());
    }
    int status = 0;
    // -1 cannot be an exit status, so a failed fork or a child killed by a signal is not mistaken
    // for the result of a check.
    if (pid < 0 || ::waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

// Runs `check` in a child process whose files may grow to `bytes` at most,
// as on a full disk: a longer write fails with "File too large".
int withFilesLimitedTo(rlim_t bytes, const std::function<int()>& check)
{
    const pid_t pid = ::fork();
    if (pid == 0) {
        // By default this signal ends the process at the first write past the limit. Ignored, it
        // lets the write fail with an error that the store can report.
        std::signal(SIGXFSZ, SIG_IGN);
        // Just the soft limit is lowered. The hard one stays unlimited, so liftFileLimit can raise
        // the soft one again without special rights.
        const rlimit limit{bytes, RLIM_INFINITY};
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) ::_exit(kCannotDropRoot);
        ::_exit(check());
    }
    int status = 0;
    if (pid < 0 || ::waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

// For use inside a child of withFilesLimitedTo: the limit belongs to the process, so the parent
// has none to lift.
void liftFileLimit()
{
    const rlimit none{RLIM_INFINITY, RLIM_INFINITY};
    ::setrlimit(RLIMIT_FSIZE, &none);
}

// Names of the temporary files directly in dir, not in its subfolders. An empty result means that
// saving cleaned up after itself.
std::vector<std::string> leftovers(const fs::path& dir)
{
    std::vector<std::string> out;
    for (const auto& e : fs::directory_iterator(dir))
        if (e.path().string().find(".tmp") != std::string::npos) out.push_back(e.path().filename().string());
    return out;
}

// Gives the tests a folder of their own and the process-wide store. Tests that open a file in this
// process leave the store attached to it, so those that load a second time call reset() or open()
// first.
class StoreTest : public ::testing::Test {
protected:
    StoreTest()
    {
        // mkdtemp writes the final name over the X's, so it needs a buffer it may change. It
        // creates the folder for its owner alone, which is why the mode is widened afterwards.
        std::string tmpl = (fs::temp_directory_path() / "quellory-store-XXXXXX").string();
        dir = ::mkdtemp(tmpl.data());
        fs::permissions(dir, fs::perms::all);  // the unprivileged child works here too
    }
    ~StoreTest() override
    {
        // The error_code overloads keep a failed cleanup from throwing out of a destructor.
        std::error_code ec;
        fs::permissions(dir, fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(dir, ec);
    }

    harness::Harness h;
    pf::Store& store = pf::Store::get();
    fs::path dir;
    // A valid file: the header line, then one key, a tab and a value to a line. The store saves
    // keys in sorted order, 1Rew before isfristtime, so a rewritten file differs from this text
    // even where the values are equal.
    const std::string kept = "quellory-store 1\nisfristtime\ttrue\n1Rew\t3\n";
};

TEST_F(StoreTest, AFileThatCannotBeReadIsKeptAndNeverWritten)
{
    const fs::path file = dir / "store.txt";
    write(file, kept);
    fs::permissions(file, fs::perms::none);
    // The returned number names the first step that failed, 0 meaning none. Root could read the
    // file whatever its mode, hence the child.
    const int status = withoutRoot([&] {
        const Result r = store.open(file.string());
        if (r != Result::Unreadable) return 1;
        if (!mentions(store.problem(), file.string()) || !mentions(store.problem(), "Permission denied")) return 2;
        store.setBool("isfristtime", false);
        store.flush();
        // An empty path means that the store did not attach itself to the file, so the flush
        // before it had nowhere to write the changed value.
        return store.path().empty() ? 0 : 3;
    });
    if (status == kCannotDropRoot) GTEST_SKIP() << "cannot run without root here";
    EXPECT_EQ(status, 0);
    // The parent may be an ordinary user too and needs the right to read back before it can
    // compare.
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(read(file), kept);
    EXPECT_FALSE(fs::exists(file.string() + ".corrupt"));
}

TEST_F(StoreTest, ALinkThatLeadsNowhereIsLeftAlone)
{
    // One link names a file that is not there, the other names itself. Taking either for NoFile
    // would let a later flush put a new file in the link's place.
    const struct {
        const char* name;
        const char* target;
    } cases[] = {{"dangling.txt", "no-such-file"}, {"loop.txt", "loop.txt"}};
    for (const auto& c : cases) {
        const fs::path link = dir / c.name;
        fs::create_symlink(c.target, link);
        EXPECT_EQ(store.open(link.string()), Result::Unreadable) << c.name;
        EXPECT_TRUE(mentions(store.problem(), link.string())) << store.problem();
        store.setInteger("k", 1);
        // The result of the flush is left open here; what counts is that the link and its target
        // stay as they were.
        store.flush();
        EXPECT_TRUE(fs::is_symlink(link)) << c.name;
        EXPECT_EQ(fs::read_symlink(link), c.target);
    }
}

TEST_F(StoreTest, AFolderOrADeviceIsRefusedAndLeftAsItIs)
{
    const fs::path folder = dir / "saves";
    fs::create_directory(folder);
    write(folder / "mine.txt", "keep me");
    // A folder must not be taken for a corrupt store, or it would be moved aside with the saves
    // inside it.
    EXPECT_EQ(store.open(folder.string()), Result::NotAFile);
    EXPECT_TRUE(mentions(store.problem(), "is a folder")) << store.problem();
    store.setInteger("k", 1);
    store.flush();
    EXPECT_TRUE(fs::is_directory(folder));
    EXPECT_EQ(read(folder / "mine.txt"), "keep me");
    EXPECT_FALSE(fs::exists(folder.string() + ".corrupt"));

    // Reading a pipe would wait for ever.
    const fs::path pipe = dir / "pipe";
    // No writer ever opens this pipe, so a store that tried a blocking read would show up as a
    // test that hangs, not as a failed check.
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    EXPECT_EQ(store.open(pipe.string()), Result::NotAFile);
    EXPECT_TRUE(mentions(store.problem(), "is not a file")) << store.problem();
}

TEST_F(StoreTest, BadLinesAreDroppedAndEveryReadableEntryKept)
{
    const fs::path file = dir / "store.txt";
    // Two lines are bad, one without a tab and one with the unknown escape \q. The good entries
    // stand before and after them, so reading must go on past a bad line.
    const std::string text = "quellory-store 1\nisfristtime\ttrue\nno tab on this line\nbad\\qescape\tx\n1Rew\t3\n";
    write(file, text);
    EXPECT_EQ(store.open(file.string()), Result::Corrupt);
    EXPECT_TRUE(store.getBool("isfristtime"));
    EXPECT_EQ(store.getInteger("1Rew"), 3);
    EXPECT_EQ(store.problem(), "store " + file.string() + ": has 2 unreadable lines; 2 entries kept; the original is kept as " +
                                   file.string() + ".corrupt");
    EXPECT_EQ(read(file.string() + ".corrupt"), text);
    // The flush writes just the two entries that were kept, so the next open finds a clean file
    // and answers Loaded, not Corrupt.
    ASSERT_TRUE(store.flush());
    pf::Store::get().reset();
    EXPECT_EQ(store.open(file.string()), Result::Loaded);
    EXPECT_EQ(store.getInteger("1Rew"), 3);

    // A second bad file does not take the first one's place aside.
    write(file, "junk\n");
    EXPECT_EQ(store.open(file.string()), Result::Corrupt);
    EXPECT_EQ(read(file.string() + ".corrupt"), text);
    // The second file gets the next free name, ".corrupt1", so the first copy, with progress in
    // it, survives.
    EXPECT_EQ(read(file.string() + ".corrupt1"), "junk\n");
}

TEST_F(StoreTest, AFileThatCannotBeMovedAsideIsNotClaimedMovedNorWritten)
{
    const fs::path folder = dir / "locked";
    fs::create_directory(folder);
    const fs::path file = folder / "store.txt";
    const std::string text = "quellory-store 1\n1Rew\t3\ngarbage\n";
    write(file, text);
    fs::permissions(file, fs::perms::all);
    // Renaming a file takes write permission on its folder, not on the file. Users other than the
    // owner can write this file but cannot move it aside.
    fs::permissions(folder, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                fs::perms::others_read | fs::perms::others_exec);
    const int status = withoutRoot([&] {
        if (store.open(file.string()) != Result::Corrupt) return 1;
        if (store.getInteger("1Rew") != 3) return 2;
        // The message must not promise a copy that does not exist. The entries that could be read
        // are still there for the running game.
        if (mentions(store.problem(), "kept as") || !mentions(store.problem(), "could not be moved aside")) return 3;
        store.setInteger("1Rew", 4);
        store.flush();
        // With the bad file still in place, saving would destroy the one copy of its unreadable
        // lines, so the store gives up its path and keeps the new value in memory.
        return store.path().empty() ? 0 : 4;
    });
    if (status == kCannotDropRoot) GTEST_SKIP() << "cannot run without root here";
    EXPECT_EQ(status, 0);
    EXPECT_EQ(read(file), text);
}

// --- saving

TEST_F(StoreTest, ALoadedStoreSavesAgainAndEveryValueComesBackThroughTheFile)
{
    const fs::path file = dir / "store.txt";
    write(file, kept);
    ASSERT_EQ(store.open(file.string()), Result::Loaded);
    // Values and a key with the characters that mean something to the format: tab, newline, CR and
    // backslash. "back\\slash\\n" ends in a backslash and the letter n and must not come back with
    // a newline.
    const struct {
        const char* key;
        std::string value;
    } values[] = {
        {"line", "first\nsecond"},     {"cr", "ends in a CR\r"}, {"crlf", "a\r\nb\r\n"},
        {"lone cr", "\r"},             {"tab", "a\tb"},          {"slash", "back\\slash\\n"},
        {"key\nwith\r\tall", "plain"}, {"empty", ""},
    };
    for (const auto& v : values) store.setString(v.key, v.value);
    store.setInteger("1Rew", 4);
    ASSERT_TRUE(store.flush());

    const std::string text = read(file);
    // One header, the two keys of kept and the 8 added here make 11 lines. Setting 1Rew changes
    // its line instead of adding one, and the newlines inside values are escaped, so they do not
    // count.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1 + 2 + static_cast<long>(std::size(values)))
        << "one line an entry: " << text;
    // CRs are written escaped. A bare one at the end of a line would be taken for a Windows line
    // end at the next load and lost.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\r'), 0) << text;
    store.reset();
    ASSERT_EQ(store.open(file.string()), Result::Loaded) << store.problem();
    for (const auto& v : values) EXPECT_EQ(store.getString(v.key), v.value) << v.key;
    EXPECT_EQ(store.getInteger("1Rew"), 4);
    EXPECT_TRUE(store.getBool("isfristtime"));
}

TEST_F(StoreTest, WindowsLineEndsAreNotPartOfTheValues)
{
    const fs::path file = dir / "store.txt";
    // One CR before the line end is dropped, in the header too, and also on a last line without a
    // newline. "x\\r" followed by CR LF loses just that CR and keeps the escaped one. A bare CR
    // inside a value stays.
    write(file, "quellory-store 1\r\nIsOneTime\ttrue\r\nFirstDate\t100\r\n1Rew\t1\r\nkept cr\tx\\r\r\nmiddle\ta\rb\r\n"
                "last\tno line end\r");
    ASSERT_EQ(store.open(file.string()), Result::Loaded) << store.problem();
    EXPECT_TRUE(store.getBool("IsOneTime"));
    EXPECT_EQ(store.getInteger("FirstDate"), 100);
    EXPECT_EQ(store.getInteger("1Rew"), 1);
    EXPECT_EQ(store.getString("kept cr"), "x\r") << "a CR written as \\r is the value's own";
    EXPECT_EQ(store.getString("middle"), "a\rb");
    EXPECT_EQ(store.getString("last"), "no line end");
    EXPECT_FALSE(fs::exists(file.string() + ".corrupt"));
}

// A write that cannot happen says so once, naming the file and the reason,
// keeps the file as it was and the values in memory.
TEST_F(StoreTest, AWriteOnAFullDiskSaysSoOnceAndTheNextFlushWrites)
{
    const fs::path file = dir / "store.txt";
    write(file, kept);
    // The header line alone is 17 bytes, so a limit of 10 makes a save fail part of the way
    // through.
    const int status = withFilesLimitedTo(10, [&] {
        std::vector<std::string> told;
        store.setReporter([&](const std::string& line) { told.push_back(line); });
        if (store.open(file.string()) != Result::Loaded) return 1;
        store.setInteger("1Rew", 4);
        // Two failures in a row for the same reason give one message: a game that saves often
        // would otherwise repeat it without end.
        if (store.flush() || store.flush()) return 2;
        if (told.size() != 1) return 3;
        if (!mentions(told[0], file.string() + ".tmp") || !mentions(told[0], "File too large")) return 4;
        // The store file is untouched because the text goes to the temporary file first, and that
        // half-written file is removed again.
        if (read(file) != kept || !leftovers(dir).empty()) return 5;
        liftFileLimit();
        if (!store.flush() || store.getInteger("1Rew") != 4 || told.size() != 1) return 6;
        // Once a write worked, the next failure is news again.
        const rlimit full{10, RLIM_INFINITY};
        ::setrlimit(RLIMIT_FSIZE, &full);
        // Nothing was set since the last good save, yet this flush must fail, which shows that it
        // writes even when no value changed.
        if (store.flush() || told.size() != 2) return 7;
        liftFileLimit();
        return store.flush() ? 0 : 8;
    });
    ASSERT_EQ(status, 0);
    // Read in the parent, so this is what the child's last flush left on disk. The newline in the
    // pattern pins the whole value, so 40 would not match.
    EXPECT_TRUE(mentions(read(file), "1Rew\t4\n")) << read(file);
    EXPECT_TRUE(leftovers(dir).empty());
}

TEST_F(StoreTest, AFolderInTheWayOfTheTemporaryFileIsReportedAndLeftAlone)
{
    const fs::path file = dir / "store.txt";
    write(file, kept);
    // Unlike a plain file left at that name, which a save gets past, a folder makes the save fail
    // and is not removed.
    fs::create_directory(file.string() + ".tmp");
    ASSERT_EQ(store.open(file.string()), Result::Loaded);
    std::vector<std::string> told;
    store.setReporter([&](const std::string& line) { told.push_back(line); });
    store.setInteger("1Rew", 9);
    EXPECT_FALSE(store.flush());
    ASSERT_EQ(told.size(), 1u);
    EXPECT_TRUE(mentions(told[0], file.string() + ".tmp (File exists)")) << told[0];
    EXPECT_EQ(store.getInteger("1Rew"), 9);
    EXPECT_EQ(read(file), kept);
    EXPECT_TRUE(fs::is_directory(file.string() + ".tmp"));
}

TEST_F(StoreTest, AReadOnlyFolderSaysSoAndKeepsTheFile)
{
    const fs::path folder = dir / "locked";
    fs::create_directory(folder);
    const fs::path file = folder / "store.txt";
    write(file, kept);
    fs::permissions(file, fs::perms::all);
    fs::permissions(folder, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                fs::perms::others_read | fs::perms::others_exec);
    int status = withoutRoot([&] {
        std::vector<std::string> told;
        store.setReporter([&](const std::string& line) { told.push_back(line); });
        if (store.open(file.string()) != Result::Loaded) return 1;
        store.setInteger("1Rew", 4);
        if (store.flush()) return 2;
        // The store file itself is writable by all; the refusal comes from the folder, where the
        // temporary file would have to be made.
        if (told.size() != 1 || !mentions(told[0], file.string()) || !mentions(told[0], "Permission denied")) return 3;
        return store.getInteger("1Rew") == 4 ? 0 : 4;
    });
    if (status == kCannotDropRoot) {
        // Root writes into any folder: a store whose folder went from under it cannot be written either.
        const fs::path gone = dir / "gone";
        fs::create_directory(gone);
        write(gone / "store.txt", kept);
        // With no limit to set, the helper serves just to run this in a child, so the reporter and
        // the store's state end with it.
        status = withFilesLimitedTo(RLIM_INFINITY, [&] {
            if (store.open((gone / "store.txt").string()) != Result::Loaded) return 1;
            // Moved after the load, so the store still remembers a path whose folder is no longer
            // there.
            fs::rename(gone, dir / "elsewhere");
            std::vector<std::string> told;
            store.setReporter([&](const std::string& line) { told.push_back(line); });
            return !store.flush() && told.size() == 1 && mentions(told[0], "No such file") ? 0 : 2;
        });
    }
    EXPECT_EQ(status, 0);
    EXPECT_EQ(read(file), kept);
    EXPECT_TRUE(leftovers(folder).empty());
}

TEST_F(StoreTest, ALinkAtTheTemporaryNameIsNeverWrittenThrough)
{
    const fs::path file = dir / "store.txt";
    write(file, kept);
    write(dir / "victim", "precious");
    // The target exists, so a plain open for writing would follow the link and empty the victim.
    // The store has to refuse the name instead of writing through it.
    fs::create_symlink(dir / "victim", file.string() + ".tmp");
    ASSERT_EQ(store.open(file.string()), Result::Loaded);
    std::vector<std::string> told;
    store.setReporter([&](const std::string& line) { told.push_back(line); });
    store.setInteger("1Rew", 4);
    EXPECT_FALSE(store.flush());
    EXPECT_EQ(read(dir / "victim"), "precious");
    EXPECT_TRUE(fs::is_symlink(file.string() + ".tmp"));
    EXPECT_EQ(read(file), kept);
    ASSERT_EQ(told.size(), 1u);
    EXPECT_TRUE(mentions(told[0], file.string() + ".tmp")) << told[0];
}

TEST_F(StoreTest, AStaleTemporaryFileLeftByACrashDoesNotBlockSaving)
{
    const fs::path file = dir / "store.txt";
    write(file, kept);
    // Cut off in the middle of a line, as if the process had ended during a save.
    write(file.string() + ".tmp", "quellory-store 1\nhalf a wri");
    ASSERT_EQ(store.open(file.string()), Result::Loaded);
    store.setInteger("1Rew", 4);
    ASSERT_TRUE(store.flush());
    // The exact text shows that nothing of the stale file was appended or mixed in, and that the
    // keys are in sorted order.
    EXPECT_EQ(read(file), "quellory-store 1\n1Rew\t4\nisfristtime\ttrue\n");
    EXPECT_TRUE(leftovers(dir).empty());
}

TEST_F(StoreTest, AStoreKeptAsALinkStaysALinkAndItsFileIsWritten)
{
    const struct {
        const char* name;
        std::string text;
        Result result;
    } cases[] = {
        {"good", kept, Result::Loaded},
        {"corrupt", kept + "no tab\n", Result::Corrupt},
    };
    for (const auto& c : cases) {
        const fs::path real = dir / c.name / "data.txt";
        fs::create_directories(real.parent_path());
        write(real, c.text);
        const fs::path link = dir / (std::string(c.name) + "-store.txt");
        // The target has to be resolved from the folder the link is in; taken from the working
        // directory, it would not be found.
        fs::create_symlink(fs::path(c.name) / "data.txt", link);  // relative to the link's folder
        ASSERT_EQ(store.open(link.string()), c.result) << c.name << ": " << store.problem();
        store.setInteger("1Rew", 4);
        ASSERT_TRUE(store.flush()) << c.name;
        // Renaming a new file onto the link would replace it with a plain file and leave the real
        // data stale, so the store must write at the link's target.
        EXPECT_TRUE(fs::is_symlink(link)) << c.name;
        EXPECT_EQ(fs::read_symlink(link), fs::path(c.name) / "data.txt");
        // Both cases end with the same text: the line without a tab is gone from the corrupt one,
        // and its readable entries are saved again.
        EXPECT_EQ(read(real), "quellory-store 1\n1Rew\t4\nisfristtime\ttrue\n") << c.name;
    }
    // The copy is set aside next to the real file, not next to the link.
    EXPECT_EQ(read(dir / "corrupt" / "data.txt.corrupt"), kept + "no tab\n");
}

TEST_F(StoreTest, AFlushKeepsTheStoresMode)
{
    const fs::path file = dir / "store.txt";
    // The first mode forbids writing even to the owner. The save works all the same, since
    // replacing a file takes rights on its folder, and the replacement must take over the old
    // mode.
    for (const auto mode : {fs::perms::owner_read, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read}) {
        write(file, kept);
        fs::permissions(file, mode);
        ASSERT_EQ(store.open(file.string()), Result::Loaded);
        store.setInteger("1Rew", 4);
        ASSERT_TRUE(store.flush());
        EXPECT_EQ(fs::status(file).permissions(), mode);
        EXPECT_TRUE(mentions(read(file), "1Rew\t4\n"));
        // Gives the owner the right to write back, or an ordinary user could not refill the file
        // in the next round.
        fs::permissions(file, fs::perms::owner_all);
        store.reset();
    }
}

} // namespace
