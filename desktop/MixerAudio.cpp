/*
 * Plays the engine's music and effects on SDL_mixer channels, with the engine's effect id as the
 * link between the two sides. A play call loads the file, takes a free mixer channel and records
 * the id and gain in the slot of the same index. Later stop, pause and resume calls search the
 * slots for that id. Ends travel back through collectEnded, which polls the channels. Until open
 * succeeds, play calls do nothing and volume calls only store their value.
 */
#include "desktop/MixerAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>

#include "platform/Pictures.h"

namespace desktop {

namespace {
constexpr int kChannels = 32;
constexpr int kRate = 44100;
constexpr int kBufferFrames = 1024;

// The sound library underneath writes its own lines to stderr while it looks
// for a device (eight of them on a machine with none); the caller reports
// the one reason instead.
class QuietStderr {
public:
    QuietStderr()
    {
        // Text already buffered goes to the real stderr before descriptor 2 is swapped.
        std::fflush(stderr);
        saved_ = ::dup(2);
        const int null = ::open("/dev/null", O_WRONLY);
        if (saved_ >= 0 && null >= 0) ::dup2(null, 2);
        // Descriptor 2 is now its own duplicate of /dev/null, so this one is no longer needed.
        if (null >= 0) ::close(null);
    }
    ~QuietStderr()
    {
        // Whatever is still buffered from the quiet time goes to /dev/null, not to the restored
        // stderr.
        std::fflush(stderr);
        if (saved_ < 0) return;
        ::dup2(saved_, 2);
        ::close(saved_);
    }
    QuietStderr(const QuietStderr&) = delete;
    QuietStderr& operator=(const QuietStderr&) = delete;

private:
    int saved_ = -1;
};

// Rounds to the nearest mixer step out of 128: 0.3 gives 38.4, so 38.
int mixVolume(float v) { return std::clamp(static_cast<int>(v * MIX_MAX_VOLUME + 0.5f), 0, MIX_MAX_VOLUME); }
std::uint8_t panSide(float f) { return static_cast<std::uint8_t>(std::clamp(f * 255.0f + 0.5f, 0.0f, 255.0f)); }
} // namespace

MixerAudio::~MixerAudio()
{
    if (!open_) return;
    // The engine outlives us and has only ever one backend: make sure it no longer calls in.
    pf::Audio::get().setBackend(nullptr);
    // Playback stops before its data is freed, and the data is freed while the mixer is still
    // open.
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    if (music_) Mix_FreeMusic(music_);
    for (auto& [file, c] : chunks_)
        if (c) Mix_FreeChunk(c);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool MixerAudio::open(std::string& error)
{
    if (open_) return true;
    QuietStderr quiet;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return false;
    }
    Mix_Init(MIX_INIT_MP3 | MIX_INIT_OGG);
    if (Mix_OpenAudio(kRate, MIX_DEFAULT_FORMAT, 2, kBufferFrames) != 0) {
        // Read before the shutdown calls, which could replace the message.
        error = Mix_GetError();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    // Sized by what the mixer really allocated, so slot i always describes mixer channel i.
    channels_.assign(static_cast<std::size_t>(Mix_AllocateChannels(kChannels)), Channel{});
    open_ = true;
    return true;
}

Mix_Chunk* MixerAudio::chunk(const std::string& file)
{
    if (auto it = chunks_.find(file); it != chunks_.end()) return it->second;
    const std::string path = pf::Pictures::pathOf(file);
    Mix_Chunk* c = path.empty() ? nullptr : Mix_LoadWAV(path.c_str());
    // A null is stored too, so a missing or unloadable file is tried only once.
    chunks_.emplace(file, c);
    return c;
}

int MixerAudio::channelOf(unsigned id) const
{
    // Free slots hold id 0, so without this test a search for 0 would find one.
    if (id == 0) return -1;
    for (std::size_t i = 0; i < channels_.size(); ++i)
        if (channels_[i].id == id) return static_cast<int>(i);
    return -1;
}

void MixerAudio::applyVolume(int channel, float gain) const { Mix_Volume(channel, mixVolume(gain * effectsVolume_)); }

void MixerAudio::collectEnded()
{
    if (!open_) return;
    for (std::size_t i = 0; i < channels_.size(); ++i) {
        Channel& c = channels_[i];
        if (c.id == 0 || Mix_Playing(static_cast<int>(i)) || Mix_Paused(static_cast<int>(i))) continue;
        const unsigned id = c.id;
        // Freed before the engine is told, so a call back into this class no longer finds the
        // ended id.
        c.id = 0;
        pf::Audio::get().effectEnded(id);
    }
}

bool MixerAudio::isPlaying(unsigned id) const
{
    const int ch = channelOf(id);
    return ch >= 0 && (Mix_Playing(ch) || Mix_Paused(ch));
}

bool MixerAudio::isMusicPlaying() const { return open_ && music_ && Mix_PlayingMusic(); }

void MixerAudio::playMusic(const std::string& file, bool loop)
{
    if (!open_) return;
    Mix_HaltMusic();
    if (music_) Mix_FreeMusic(music_);
    // If the new file is missing or fails to load, no pointer to the freed music remains.
    music_ = nullptr;
    const std::string path = pf::Pictures::pathOf(file);
    if (path.empty()) return;
    music_ = Mix_LoadMUS(path.c_str());
    if (!music_) return;
    Mix_VolumeMusic(mixVolume(musicVolume_));
    Mix_PlayMusic(music_, loop ? -1 : 1);
}

void MixerAudio::stopMusic()
{
    if (open_) Mix_HaltMusic();
}

void MixerAudio::pauseMusic()
{
    if (open_) Mix_PauseMusic();
}

void MixerAudio::resumeMusic()
{
    if (open_) Mix_ResumeMusic();
}

void MixerAudio::setMusicVolume(float v)
{
    musicVolume_ = v;
    if (open_) Mix_VolumeMusic(mixVolume(v));
}

void MixerAudio::playEffect(unsigned id, const std::string& file, bool loop, float /*pitch: the mixer has none*/,
                            float pan, float gain)
{
    if (!open_) return;
    Mix_Chunk* c = chunk(file);
    if (!c) return;
    // Here the number counts repeats, so 0 plays once; Mix_PlayMusic counts plays.
    const int ch = Mix_PlayChannel(-1, c, loop ? -1 : 0);
    if (ch < 0 || static_cast<std::size_t>(ch) >= channels_.size()) return;  // every channel busy: this one is lost
    // A channel that ended since the last collect is reused: its old effect has ended.
    if (const unsigned old = channels_[static_cast<std::size_t>(ch)].id; old != 0) pf::Audio::get().effectEnded(old);
    channels_[static_cast<std::size_t>(ch)] = {id, gain};
    applyVolume(ch, gain);
    const float p = std::clamp(pan, -1.0f, 1.0f);
    // The far side fades while the near side stays full: pan 0.5 gives left 128 and right 255, pan
    // 0 gives 255 on both.
    Mix_SetPanning(ch, panSide(1.0f - p), panSide(1.0f + p));
}

void MixerAudio::stopEffect(unsigned id)
{
    const int ch = channelOf(id);
    if (ch < 0) return;
    // Cleared first, so collectEnded does not report a stopped effect as one that played to its
    // end.
    channels_[static_cast<std::size_t>(ch)].id = 0;
    Mix_HaltChannel(ch);
}

void MixerAudio::pauseEffect(unsigned id)
{
    if (const int ch = channelOf(id); ch >= 0) Mix_Pause(ch);
}

void MixerAudio::resumeEffect(unsigned id)
{
    if (const int ch = channelOf(id); ch >= 0) Mix_Resume(ch);
}

void MixerAudio::setEffectsVolume(float v)
{
    effectsVolume_ = v;
    if (!open_) return;
    // Each slot keeps its own gain, so relative loudness survives: gain 0.5 at volume 0.5 gives 32
    // of 128.
    for (std::size_t i = 0; i < channels_.size(); ++i) applyVolume(static_cast<int>(i), channels_[i].gain);
}

} // namespace desktop
