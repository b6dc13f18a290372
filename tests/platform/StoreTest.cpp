// The store's file is the child's progress and the first-run keys: nothing
// the store meets on disk may make it lose or overwrite that file.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "harness/Harness.h"
#include "platform/Store.h"

namespace {

namespace fs = std::filesystem;
using Result = pf::Store::LoadResult;

std::string read(const fs::path& p)
{
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

void write(const fs::path& p, const std::string& text) { std::ofstream(p, std::ios::binary) << text; }

bool mentions(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

constexpr int kCannotDropRoot = 77;

// Runs `check` in a child process that has no root rights (so file modes
// hold even where the tests run as root); its exit status comes back.
int withoutRoot(const std::function<int()>& check)
{
    const pid_t pid = ::fork();
    if (pid == 0) {
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(kCannotDropRoot);
        ::_exit(check());
    }
    int status = 0;
    if (pid < 0 || ::waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

class StoreTest : public ::testing::Test {
protected:
    StoreTest()
    {
        std::string tmpl = (fs::temp_directory_path() / "quellory-store-XXXXXX").string();
        dir = ::mkdtemp(tmpl.data());
        fs::permissions(dir, fs::perms::all);  // the unprivileged child works here too
    }
    ~StoreTest() override
    {
        std::error_code ec;
        fs::permissions(dir, fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(dir, ec);
    }

    harness::Harness h;
    pf::Store& store = pf::Store::get();
    fs::path dir;
    const std::string kept = "quellory-store 1\nisfristtime\ttrue\n1Rew\t3\n";
};

TEST_F(StoreTest, AFileThatCannotBeReadIsKeptAndNeverWritten)
{
    const fs::path file = dir / "store.txt";
    write(file, kept);
    fs::permissions(file, fs::perms::none);
    const int status = withoutRoot([&] {
        const Result r = store.open(file.string());
        if (r != Result::Unreadable) return 1;
        if (!mentions(store.problem(), file.string()) || !mentions(store.problem(), "Permission denied")) return 2;
        store.setBool("isfristtime", false);
        store.flush();
        return store.path().empty() ? 0 : 3;
    });
    if (status == kCannotDropRoot) GTEST_SKIP() << "cannot run without root here";
    EXPECT_EQ(status, 0);
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(read(file), kept);
    EXPECT_FALSE(fs::exists(file.string() + ".corrupt"));
}

TEST_F(StoreTest, ALinkThatLeadsNowhereIsLeftAlone)
{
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
    EXPECT_EQ(store.open(folder.string()), Result::NotAFile);
    EXPECT_TRUE(mentions(store.problem(), "is a folder")) << store.problem();
    store.setInteger("k", 1);
    store.flush();
    EXPECT_TRUE(fs::is_directory(folder));
    EXPECT_EQ(read(folder / "mine.txt"), "keep me");
    EXPECT_FALSE(fs::exists(folder.string() + ".corrupt"));

    // Reading a pipe would wait for ever.
    const fs::path pipe = dir / "pipe";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    EXPECT_EQ(store.open(pipe.string()), Result::NotAFile);
    EXPECT_TRUE(mentions(store.problem(), "is not a file")) << store.problem();
}

TEST_F(StoreTest, BadLinesAreDroppedAndEveryReadableEntryKept)
{
    const fs::path file = dir / "store.txt";
    const std::string text = "quellory-store 1\nisfristtime\ttrue\nno tab on this line\nbad\\qescape\tx\n1Rew\t3\n";
    write(file, text);
    EXPECT_EQ(store.open(file.string()), Result::Corrupt);
    EXPECT_TRUE(store.getBool("isfristtime"));
    EXPECT_EQ(store.getInteger("1Rew"), 3);
    EXPECT_EQ(store.problem(), "store " + file.string() + ": has 2 unreadable lines; 2 entries kept; the original is kept as " +
                                   file.string() + ".corrupt");
    EXPECT_EQ(read(file.string() + ".corrupt"), text);
    ASSERT_TRUE(store.flush());
    pf::Store::get().reset();
    EXPECT_EQ(store.open(file.string()), Result::Loaded);
    EXPECT_EQ(store.getInteger("1Rew"), 3);

    // A second bad file does not take the first one's place aside.
    write(file, "junk\n");
    EXPECT_EQ(store.open(file.string()), Result::Corrupt);
    EXPECT_EQ(read(file.string() + ".corrupt"), text);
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
    fs::permissions(folder, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                fs::perms::others_read | fs::perms::others_exec);
    const int status = withoutRoot([&] {
        if (store.open(file.string()) != Result::Corrupt) return 1;
        if (store.getInteger("1Rew") != 3) return 2;
        if (mentions(store.problem(), "kept as") || !mentions(store.problem(), "could not be moved aside")) return 3;
        store.setInteger("1Rew", 4);
        store.flush();
        return store.path().empty() ? 0 : 4;
    });
    if (status == kCannotDropRoot) GTEST_SKIP() << "cannot run without root here";
    EXPECT_EQ(status, 0);
    EXPECT_EQ(read(file), text);
}

} // namespace
