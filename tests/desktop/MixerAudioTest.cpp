/*
 * Drives the engine's audio object with an SDL_mixer backend on SDL's dummy driver, and checks
 * that both sides agree on what is sounding. The fixture writes a WAV into a fresh asset folder,
 * opens the mixer and installs it as backend, so ids returned by the engine can be asked of the
 * mixer. The two keep separate accounts: a sound without a file is active for the engine but
 * silent in the mixer. The test of a failing open stands outside the fixture, since it needs
 * another driver.
 */
#include <gtest/gtest.h>

#include <SDL_mixer.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>

#include "desktop/MixerAudio.h"
#include "harness/Harness.h"
#include "platform/Audio.h"
#include "tests/desktop/Pixels.h"

namespace {

// A quiet mono WAV, long enough to be still playing while the test looks.
void writeWav(const std::string& path, int seconds)
{
    // Two bytes a sample: 5 seconds give 110250 samples and 220500 bytes.
    const std::uint32_t rate = 22050, samples = rate * static_cast<std::uint32_t>(seconds), bytes = samples * 2;
    std::ofstream out(path, std::ios::binary);
    // The bytes go out in the machine's own order, and WAV wants little-endian, so this relies on
    // a little-endian host.
    auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes: a 44-byte header less 8, plus the samples.
    u32(36 + bytes);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1);  // PCM
    u16(1);  // mono
    u32(rate);
    u32(rate * 2);
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(bytes);
    for (std::uint32_t i = 0; i < samples; ++i) u16(0);
}

// The mixer on SDL's silent device, over an asset folder with one sound.
class MixerAudioTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        writeWav((assets.path() / "tone.wav").string(), 5);
        std::string error;
        // The skip returns from here, so a mixer that failed to open is not installed.
        if (!mixer.open(error)) GTEST_SKIP() << "no sound device: " << error;
        pf::Audio::get().setBackend(&mixer);
    }

    harness::Harness h;  // first: it resets the engine's audio
    desktop_test::AssetFolder assets;
    // Declared after the folder, so it is destroyed before the folder's files are removed.
    desktop::MixerAudio mixer;
    pf::Audio& audio = pf::Audio::get();
};

TEST_F(MixerAudioTest, EffectsFromTheAssetFolderPlayPauseAndStop)
{
    const unsigned a = audio.playEffect("tone.wav");
    const unsigned b = audio.playEffect("tone.wav", true);
    EXPECT_TRUE(mixer.isPlaying(a));
    EXPECT_TRUE(mixer.isPlaying(b));

    audio.pauseAllEffects();
    EXPECT_TRUE(mixer.isPlaying(a)) << "a paused effect still holds its channel";
    audio.resumeAllEffects();
    audio.stopEffect(a);
    EXPECT_FALSE(mixer.isPlaying(a));
    EXPECT_TRUE(mixer.isPlaying(b));
    mixer.collectEnded();
    EXPECT_TRUE(audio.isEffectActive(b)) << "a sounding effect has not ended";

    audio.stopAllEffects();
    EXPECT_FALSE(mixer.isPlaying(b));
    // Channel -1 asks SDL_mixer for the number of playing channels over them all.
    EXPECT_EQ(Mix_Playing(-1), 0);
}

TEST_F(MixerAudioTest, MissingSoundsAreSilentButStillRecorded)
{
    const unsigned id = audio.playEffect("absent.wav");
    EXPECT_FALSE(mixer.isPlaying(id));
    EXPECT_EQ(Mix_Playing(-1), 0);
    ASSERT_FALSE(audio.calls().empty());
    EXPECT_EQ(audio.calls().back().file, "absent.wav");
    mixer.collectEnded();
    EXPECT_TRUE(audio.isEffectActive(id)) << "the engine keeps its own account of a silent effect";
    // Nothing may climb out of the asset folder.
    EXPECT_FALSE(mixer.isPlaying(audio.playEffect("../tone.wav")));
}

TEST_F(MixerAudioTest, MusicPlaysWhenItsFileIsThere)
{
    audio.playBackgroundMusic("tone.wav", true);
    EXPECT_TRUE(mixer.isMusicPlaying());
    audio.stopBackgroundMusic();
    EXPECT_FALSE(mixer.isMusicPlaying());
    audio.playBackgroundMusic("absent.mp3", true);
    EXPECT_FALSE(mixer.isMusicPlaying());
    EXPECT_TRUE(audio.isBackgroundMusicPlaying()) << "the engine still counts it as playing";
}

} // namespace

namespace {

// Looking for a device on a machine that has none must print nothing: the
// sound library's own lines are kept back and the reason comes back instead.
TEST(MixerAudioOpen, NoDeviceMeansAReasonAndNothingOnStderr)
{
    harness::Harness h;
    const char* was = std::getenv("SDL_AUDIODRIVER");
    // Copied before setenv, which may invalidate the pointer getenv returned.
    const std::string before = was ? was : "";
    ::setenv("SDL_AUDIODRIVER", "alsa", 1);
    testing::internal::CaptureStderr();
    std::string error;
    bool opened = false;
    {
        // The inner scope destroys the mixer while stderr is still captured, so lines printed on
        // closing count too.
        desktop::MixerAudio mixer;
        opened = mixer.open(error);
    }
    const std::string printed = testing::internal::GetCapturedStderr();
    // Restored ahead of the skip below, which leaves the test early.
    if (was) ::setenv("SDL_AUDIODRIVER", before.c_str(), 1);
    else ::unsetenv("SDL_AUDIODRIVER");
    if (opened) GTEST_SKIP() << "this machine has a sound device";
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(printed, "");
}

} // namespace
