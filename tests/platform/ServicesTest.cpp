/*
 * Checks the engine's services one by one: audio, the key-value store, random numbers, the Java
 * bridge and picture sizes. They are mostly reached through static calls, so the state they hold
 * is shared by the process; the harness member is built before a test body runs and also scripts
 * or reads back what the services did. Tests that touch the disk work in a folder of their own,
 * which is made before the test and removed after it. The store is reset before that folder goes.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <unistd.h>
#include <filesystem>
#include <fstream>

#include "harness/Harness.h"
#include "platform/Audio.h"
#include "platform/JavaBridge.h"
#include "platform/Log.h"
#include "platform/Pictures.h"
#include "platform/Random.h"
#include "platform/Sprite.h"
#include "platform/Store.h"

namespace fs = std::filesystem;

namespace {

class ServicesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Process id and test name together keep parallel runs and neighbouring tests out of each
        // other's folder.
        dir = fs::temp_directory_path() / ("quellory-test-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A run that broke off may have left a folder of the same name; a stale store file in it
        // would turn an expected NoFile into something else.
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override
    {
        // Lets go of the open file first, so that the store no longer points into the folder being
        // deleted.
        pf::Store::get().reset();
        fs::remove_all(dir);
    }
    // A file that cannot be opened reads as an empty string, not as an error.
    static std::string read(const fs::path& p)
    {
        std::ifstream in(p);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    harness::Harness h;
    fs::path dir;
};

// --- audio

TEST_F(ServicesTest, EffectsReturnIdsAndStoppingAnUnknownOneIsHarmless)
{
    pf::Audio& a = pf::Audio::get();
    a.playBackgroundMusic("music.mp3", true);
    a.setBackgroundMusicVolume(0.2f);
    const unsigned one = a.playEffect("tap.mp3");
    const unsigned two = a.playEffect("rub.mp3", true, 1.0f, 0.0f, 0.5f);
    EXPECT_NE(one, two);
    a.stopEffect(one);
    // Stopping an effect twice, or stopping an id that was not handed out here, must change
    // nothing: the second effect is still active afterwards.
    a.stopEffect(one);
    a.stopEffect(9999);
    EXPECT_FALSE(a.isEffectActive(one));
    EXPECT_TRUE(a.isEffectActive(two));
    a.pauseAllEffects();
    EXPECT_TRUE(a.isEffectPaused(two));
    a.resumeAllEffects();
    a.stopAllEffects();
    EXPECT_TRUE(a.activeEffects().empty());
    // The music is untouched by every effect call.
    EXPECT_TRUE(a.isBackgroundMusicPlaying());
    EXPECT_EQ(a.getMusicFile(), "music.mp3");
    EXPECT_FLOAT_EQ(a.getBackgroundMusicVolume(), 0.2f);
    EXPECT_EQ(h.effectsStarted(), (std::vector<std::string>{"tap.mp3", "rub.mp3"}));
}

// --- store

TEST_F(ServicesTest, MissingKeysReadDefaultsAndValuesRoundTrip)
{
    pf::Store& s = h.store();
    EXPECT_FALSE(s.getBool("nope"));
    EXPECT_EQ(s.getInteger("nope"), 0);
    EXPECT_EQ(s.getFloat("nope"), 0.0f);
    EXPECT_EQ(s.getString("nope"), "");
    s.setBool("b", true);
    s.setInteger("i", -42);
    s.setFloat("f", 0.85f);
    s.setString("s", "com/x\tweird\nname\\");
    EXPECT_TRUE(s.getBool("b"));
    EXPECT_EQ(s.getInteger("i"), -42);
    EXPECT_EQ(s.getFloat("f"), 0.85f);
    // No file was opened, and flush counts that as success, so callers need not ask first whether
    // the store has a file.
    EXPECT_TRUE(s.flush());  // in memory: nothing to write, nothing fails
}

TEST_F(ServicesTest, StorePersistsThroughAFileAndSurvivesAFailedWrite)
{
    // The folder "data" does not exist yet; the store has to make it by the time the first flush
    // succeeds.
    const fs::path file = dir / "data" / "store.txt";
    pf::Store& s = h.store();
    EXPECT_EQ(s.open(file.string()), pf::Store::LoadResult::NoFile);
    s.setString("PackageName", "com/a\tb");
    s.setFloat("rate", 0.85f);
    s.setBool("seen", true);
    ASSERT_TRUE(s.flush());
    // Taken after the good flush, as the exact bytes the failed one must leave behind.
    const std::string good = read(file);

    // A write that cannot happen (its temporary name is taken by a folder) reports failure...
    fs::create_directories(file.string() + ".tmp");
    s.setBool("seen", false);
    EXPECT_FALSE(s.flush());
    // ...and loses nothing flushed before.
    EXPECT_EQ(read(file), good);
    fs::remove_all(file.string() + ".tmp");

    // Drops the unsaved seen = false without writing it. Opening again therefore gives true, the
    // last value that reached the disk.
    s.reset();
    ASSERT_EQ(s.open(file.string()), pf::Store::LoadResult::Loaded);
    EXPECT_EQ(s.getString("PackageName"), "com/a\tb");
    EXPECT_EQ(s.getFloat("rate"), 0.85f);
    EXPECT_TRUE(s.getBool("seen"));
}

TEST_F(ServicesTest, CorruptStoreStartsFromDefaultsAndIsKeptAside)
{
    const fs::path file = dir / "store.txt";
    {
        std::ofstream out(file);
        out << "\x01\x02 garbage that is not a store\n";
    }
    pf::Store& s = h.store();
    EXPECT_EQ(s.open(file.string()), pf::Store::LoadResult::Corrupt);
    EXPECT_FALSE(s.getBool("anything"));
    EXPECT_TRUE(fs::exists(file.string() + ".corrupt"));
    EXPECT_EQ(read(file.string() + ".corrupt"), "\x01\x02 garbage that is not a store\n");
    s.setInteger("k", 3);
    ASSERT_TRUE(s.flush());
    // The new store goes to the original name, so saving must not touch the copy set aside.
    EXPECT_EQ(read(file.string() + ".corrupt"), "\x01\x02 garbage that is not a store\n");
}

// --- random

TEST_F(ServicesTest, RandomIsSeededAndScriptable)
{
    // The same seed must give the same 20 rolls; the second loop compares them one by one with the
    // first.
    pf::Random::seed(7);
    std::vector<int> first;
    for (int i = 0; i < 20; ++i) first.push_back(pf::Random::intInRange(1, 6));
    pf::Random::seed(7);
    for (int i = 0; i < 20; ++i) EXPECT_EQ(pf::Random::intInRange(1, 6), first[i]);
    for (int v : first) {
        EXPECT_GE(v, 1);
        EXPECT_LE(v, 6);
    }
    // Scripted values are handed out in order, and each is fitted into the range of the call that
    // takes it: for 1 to 6, 99 becomes 6 and -5 becomes 1.
    h.scriptRandom({3, 99, -5});
    EXPECT_EQ(pf::Random::intInRange(1, 6), 3);
    EXPECT_EQ(pf::Random::intInRange(1, 6), 6);  // clamped into the range asked
    EXPECT_EQ(pf::Random::intInRange(1, 6), 1);
    // Full 32-bit values have a script of their own and come back unchanged, as there is no range
    // to fit them into.
    h.scriptRandom32({0xdeadbeefu});
    EXPECT_EQ(pf::Random::u32(), 0xdeadbeefu);
}

// --- Java bridge

TEST_F(ServicesTest, BridgeFindsOnlyRegisteredMethodsOnWellFormedPaths)
{
    std::vector<std::string> got;
    // Class, method name and signature must match together: below, "say" with "()V" is not found
    // although "say" is registered.
    pf::JavaBridge::registerMethod("com/x/App", "say", "(Ljava/lang/String;)V",
                                   [&](const pf::JavaCall& c) { got.push_back(*c.argument); });
    pf::JavaMethodInfo m;
    ASSERT_TRUE(pf::JavaBridge::getStaticMethodInfo(m, "com/x/App", "say", "(Ljava/lang/String;)V"));
    pf::JavaBridge::callStaticVoidMethod(m, "hello");
    EXPECT_EQ(got, (std::vector<std::string>{"hello"}));
    EXPECT_FALSE(pf::JavaBridge::getStaticMethodInfo(m, "com/x/App", "say", "()V"));
    EXPECT_FALSE(pf::JavaBridge::getStaticMethodInfo(m, "com/x/App", "other", "()V"));

    // From here on unregistered methods are found too, which leaves the form of the class path as
    // the one reason to refuse.
    pf::JavaBridge::acceptAll();
    EXPECT_TRUE(pf::JavaBridge::getStaticMethodInfo(m, "org/y/Any", "other", "()V"));
    // An empty package gives "/Class": found nowhere, even when every method exists.
    EXPECT_FALSE(pf::JavaBridge::getStaticMethodInfo(m, "/AppActivity", "other", "()V"));
    EXPECT_FALSE(pf::JavaBridge::getStaticMethodInfo(m, "", "other", "()V"));
    // Looking a method up is not a call: several lookups were made, but "say" was called once.
    EXPECT_EQ(h.callsOf("say"), 1);
}

// --- pictures

TEST_F(ServicesTest, PictureSizeComesFromTheFileThenTheCatalogueThenTheDefault)
{
    // A real PNG header of 37 x 21.
    const unsigned char png[] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 0, 0, 0, 13, 'I', 'H', 'D', 'R',
                                 0,    0,   0,   37,  0,    0,    0,    21,   8, 6, 0, 0,  0};
    {
        // The 29 bytes above are the whole file. There are no pixels in it, so the size has to
        // come from the header.
        std::ofstream out(dir / "real.png", std::ios::binary);
        out.write(reinterpret_cast<const char*>(png), sizeof png);
    }
    std::vector<std::string> log;
    // The sink refers to the local log, so it is taken off again at the end of the test.
    pf::Log::setSink([&](const std::string& l) { log.push_back(l); });
    pf::Pictures::setAssetRoot(dir.string());
    h.setPictureSize("real.png", 500, 500);  // the file wins
    h.setPictureSize("listed.png", 1366, 768);
    EXPECT_EQ(pf::Pictures::sizeOf("real.png"), pf::Size(37, 21));
    EXPECT_EQ(pf::Sprite::create("listed.png")->getContentSize(), pf::Size(1366, 768));
    EXPECT_EQ(pf::Sprite::create("absent.png")->getContentSize(), pf::Pictures::kDefaultSize);
    pf::Sprite::create("absent.png");
    // Two sprites asked for the missing picture, yet it is reported once, so a sprite made again
    // and again does not flood the log.
    EXPECT_EQ(std::count_if(log.begin(), log.end(), [](const std::string& l) { return l.find("absent.png") != std::string::npos; }), 1);
    // Names never reach outside the asset folder.
    EXPECT_EQ(pf::Pictures::pathOf("../real.png"), "");
    pf::Log::setSink({});
}

TEST_F(ServicesTest, CatalogueLinesAndComments)
{
    // Counts the lines taken: bg.png, dot.png and "eye blink 2.png". The comment, the blank line,
    // "bad line" and "x.png 1", which lacks a height, are passed over. The last two fields are the
    // size and what precedes them is the name, so a name may hold spaces. A trailing # comment is
    // cut off first.
    const int n = pf::Pictures::loadCatalogue(
        "# backgrounds\nbg.png 1366 768\n\nbad line\ndot.png 5 5 # hit point\neye blink 2.png 40 20\nx.png 1\n");
    EXPECT_EQ(n, 3);
    EXPECT_EQ(pf::Pictures::sizeOf("dot.png"), pf::Size(5, 5));
    EXPECT_EQ(pf::Pictures::sizeOf("eye blink 2.png"), pf::Size(40, 20));
}

} // namespace
