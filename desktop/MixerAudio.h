// MixerAudio: the engine's sound played for real through SDL2_mixer. The
// files come from the asset folder; a sound whose file is not there stays
// silent, while the engine still records (and the program still prints)
// every call. Hand it to pf::Audio::setBackend after open() succeeds.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/Audio.h"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace desktop {

class MixerAudio : public pf::AudioBackend {
public:
    MixerAudio() = default;
    ~MixerAudio() override;
    MixerAudio(const MixerAudio&) = delete;
    MixerAudio& operator=(const MixerAudio&) = delete;

    // Opens the sound device; false with the reason when there is none. The
    // search for a device prints nothing itself.
    bool open(std::string& error);
    bool isOpen() const { return open_; }

    // Tells the engine which effects have played to their end. Call it once
    // a frame from the main thread (the mixer's own callback runs elsewhere).
    void collectEnded();
    // An effect of that id is sounding (or paused) on a channel.
    bool isPlaying(unsigned id) const;
    bool isMusicPlaying() const;

    void playMusic(const std::string& file, bool loop) override;
    void stopMusic() override;
    void pauseMusic() override;
    void resumeMusic() override;
    void setMusicVolume(float v) override;
    void playEffect(unsigned id, const std::string& file, bool loop, float pitch, float pan, float gain) override;
    void stopEffect(unsigned id) override;
    void pauseEffect(unsigned id) override;
    void resumeEffect(unsigned id) override;
    void setEffectsVolume(float v) override;

private:
    Mix_Chunk* chunk(const std::string& file);
    int channelOf(unsigned id) const;
    void applyVolume(int channel, float gain) const;

    bool open_ = false;
    std::map<std::string, Mix_Chunk*> chunks_;  // null: no such file
    Mix_Music* music_ = nullptr;
    float musicVolume_ = 1.0f;
    float effectsVolume_ = 1.0f;
    struct Channel {
        unsigned id = 0;  // 0: free
        float gain = 1.0f;
    };
    std::vector<Channel> channels_;
};

} // namespace desktop
