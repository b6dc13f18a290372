// Audio: background music and sound effects. Effects return an id that
// stops them; stopping an ended or unknown id is harmless; the effect calls
// never touch the music. Every call is recorded (with the virtual time), so
// tests can follow the sound, unless the host turns the record off (a long
// play); an observer sees every call either way; a backend plays it for real.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace pf {

struct AudioCall {
    enum class Op {
        PlayMusic, StopMusic, PauseMusic, ResumeMusic, MusicVolume,
        PlayEffect, StopEffect, StopAllEffects, PauseAllEffects, ResumeAllEffects, PauseEffect, ResumeEffect, EffectsVolume
    };
    double time = 0.0;
    Op op = Op::PlayEffect;
    std::string file;
    unsigned id = 0;
    bool loop = false;
    float pitch = 1.0f, pan = 0.0f, gain = 1.0f;
    float volume = 1.0f;
};

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual void playMusic(const std::string& file, bool loop) = 0;
    virtual void stopMusic() = 0;
    virtual void pauseMusic() = 0;
    virtual void resumeMusic() = 0;
    virtual void setMusicVolume(float v) = 0;
    virtual void playEffect(unsigned id, const std::string& file, bool loop, float pitch, float pan, float gain) = 0;
    virtual void stopEffect(unsigned id) = 0;
    virtual void pauseEffect(unsigned id) = 0;
    virtual void resumeEffect(unsigned id) = 0;
    virtual void setEffectsVolume(float v) = 0;
};

class Audio {
public:
    static Audio& get();

    void playBackgroundMusic(const std::string& file, bool loop);
    void stopBackgroundMusic();
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();
    void setBackgroundMusicVolume(float volume);
    float getBackgroundMusicVolume() const { return musicVolume_; }
    bool isBackgroundMusicPlaying() const { return musicPlaying_; }
    const std::string& getMusicFile() const { return music_; }

    unsigned playEffect(const std::string& file, bool loop = false, float pitch = 1.0f, float pan = 0.0f,
                        float gain = 1.0f);
    void stopEffect(unsigned id);
    void pauseEffect(unsigned id);
    void resumeEffect(unsigned id);
    void stopAllEffects();
    void pauseAllEffects();
    void resumeAllEffects();
    void setEffectsVolume(float volume);

    // Effects started and not stopped (a backend may also report ends).
    bool isEffectActive(unsigned id) const;
    std::vector<unsigned> activeEffects() const;
    bool isEffectPaused(unsigned id) const;
    void effectEnded(unsigned id);

    const std::vector<AudioCall>& calls() const { return calls_; }
    void clearCalls() { calls_.clear(); }
    // On by default and after reset().
    void setRecording(bool on) { recording_ = on; }
    void setObserver(std::function<void(const AudioCall&)> observer) { observer_ = std::move(observer); }
    void setBackend(AudioBackend* backend) { backend_ = backend; }

    void reset();

private:
    Audio() = default;
    void record(AudioCall call);

    struct Playing {
        unsigned id;
        std::string file;
        bool paused;
    };
    std::vector<Playing> playing_;
    std::vector<AudioCall> calls_;
    bool recording_ = true;
    std::function<void(const AudioCall&)> observer_;
    AudioBackend* backend_ = nullptr;
    std::string music_;
    bool musicPlaying_ = false;
    float musicVolume_ = 1.0f;
    unsigned nextId_ = 1;
};

} // namespace pf
