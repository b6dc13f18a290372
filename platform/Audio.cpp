/*
 * Takes the program's sound requests, keeps track of the music and the effects under way, and
 * passes the requests to a backend if one is set. Each request is first stamped with the
 * Director's time and offered to the record and the observer, and only then reaches the backend.
 * The bookkeeping needs no backend, so ids and the active list work without one; an effect then
 * stays listed until it is stopped or effectEnded() is called.
 */
#include "platform/Audio.h"

#include <algorithm>

#include "platform/Director.h"

namespace pf {

namespace {
AudioCall call(AudioCall::Op op, const std::string& file = {})
{
    AudioCall c;
    c.op = op;
    c.file = file;
    return c;
}
} // namespace

Audio& Audio::get()
{
    static Audio a;
    return a;
}

void Audio::record(AudioCall call)
{
    call.time = Director::get().getTime();
    // The switch governs the list alone; the observer is called even while nothing is recorded.
    if (recording_) calls_.push_back(call);
    // The local copy: an observer that plays a sound would move the record under a reference.
    if (observer_) observer_(call);
}

void Audio::playBackgroundMusic(const std::string& file, bool loop)
{
    music_ = file;
    musicPlaying_ = true;
    AudioCall c;
    c.op = AudioCall::Op::PlayMusic;
    c.file = file;
    c.loop = loop;
    record(c);
    if (backend_) backend_->playMusic(file, loop);
}

void Audio::stopBackgroundMusic()
{
    // The name in music_ stays, so a later pause or resume is still recorded with it. Pausing does
    // not touch musicPlaying_.
    musicPlaying_ = false;
    record(call(AudioCall::Op::StopMusic, music_));
    if (backend_) backend_->stopMusic();
}

void Audio::pauseBackgroundMusic()
{
    record(call(AudioCall::Op::PauseMusic, music_));
    if (backend_) backend_->pauseMusic();
}

void Audio::resumeBackgroundMusic()
{
    record(call(AudioCall::Op::ResumeMusic, music_));
    if (backend_) backend_->resumeMusic();
}

void Audio::setBackgroundMusicVolume(float volume)
{
    musicVolume_ = std::clamp(volume, 0.0f, 1.0f);
    AudioCall c;
    c.op = AudioCall::Op::MusicVolume;
    c.volume = musicVolume_;
    record(c);
    if (backend_) backend_->setMusicVolume(musicVolume_);
}

unsigned Audio::playEffect(const std::string& file, bool loop, float pitch, float pan, float gain)
{
    const unsigned id = nextId_++;
    // Listed before record() runs, so an observer that asks about this id already finds it active.
    playing_.push_back({id, file, false});
    AudioCall c;
    c.op = AudioCall::Op::PlayEffect;
    c.file = file;
    c.id = id;
    c.loop = loop;
    c.pitch = pitch;
    c.pan = pan;
    c.gain = gain;
    record(c);
    if (backend_) backend_->playEffect(id, file, loop, pitch, pan, gain);
    return id;
}

void Audio::stopEffect(unsigned id)
{
    AudioCall c;
    c.op = AudioCall::Op::StopEffect;
    c.id = id;
    record(c);
    // Looked up after record(), because an observer may change the list and leave an earlier
    // iterator dangling.
    auto it = std::find_if(playing_.begin(), playing_.end(), [&](const Playing& p) { return p.id == id; });
    if (it == playing_.end()) return;  // ended or never started: nothing to do
    playing_.erase(it);
    if (backend_) backend_->stopEffect(id);
}

void Audio::pauseEffect(unsigned id)
{
    AudioCall c;
    c.op = AudioCall::Op::PauseEffect;
    c.id = id;
    record(c);
    for (Playing& p : playing_)
        if (p.id == id && !p.paused) {
            p.paused = true;
            if (backend_) backend_->pauseEffect(id);
        }
}

void Audio::resumeEffect(unsigned id)
{
    AudioCall c;
    c.op = AudioCall::Op::ResumeEffect;
    c.id = id;
    record(c);
    for (Playing& p : playing_)
        if (p.id == id && p.paused) {
            p.paused = false;
            if (backend_) backend_->resumeEffect(id);
        }
}

void Audio::stopAllEffects()
{
    record(call(AudioCall::Op::StopAllEffects));
    // The list is emptied before the backend is called, so an effectEnded() that comes back from
    // stopEffect() finds nothing to erase and cannot disturb this loop.
    std::vector<Playing> was;
    was.swap(playing_);
    if (backend_)
        for (const Playing& p : was) backend_->stopEffect(p.id);
}

void Audio::pauseAllEffects()
{
    record(call(AudioCall::Op::PauseAllEffects));
    for (Playing& p : playing_)
        if (!p.paused) {
            p.paused = true;
            if (backend_) backend_->pauseEffect(p.id);
        }
}

void Audio::resumeAllEffects()
{
    record(call(AudioCall::Op::ResumeAllEffects));
    for (Playing& p : playing_)
        if (p.paused) {
            p.paused = false;
            if (backend_) backend_->resumeEffect(p.id);
        }
}

void Audio::setEffectsVolume(float volume)
{
    AudioCall c;
    c.op = AudioCall::Op::EffectsVolume;
    // Held to 0..1, so 1.5 is recorded and passed on as 1. Unlike the music volume it is not kept
    // here.
    c.volume = std::clamp(volume, 0.0f, 1.0f);
    record(c);
    if (backend_) backend_->setEffectsVolume(c.volume);
}

bool Audio::isEffectActive(unsigned id) const
{
    return std::any_of(playing_.begin(), playing_.end(), [&](const Playing& p) { return p.id == id; });
}

bool Audio::isEffectPaused(unsigned id) const
{
    return std::any_of(playing_.begin(), playing_.end(), [&](const Playing& p) { return p.id == id && p.paused; });
}

std::vector<unsigned> Audio::activeEffects() const
{
    std::vector<unsigned> ids;
    for (const Playing& p : playing_) ids.push_back(p.id);
    return ids;
}

void Audio::effectEnded(unsigned id)
{
    // Neither recorded nor passed to the backend, since it reports an end and does not ask for
    // one. An unknown id changes nothing.
    playing_.erase(std::remove_if(playing_.begin(), playing_.end(), [&](const Playing& p) { return p.id == id; }),
                   playing_.end());
}

void Audio::reset()
{
    playing_.clear();
    calls_.clear();
    recording_ = true;
    observer_ = {};
    // The backend is let go without being told to stop, so sounds it still plays are no longer
    // tracked here.
    backend_ = nullptr;
    music_.clear();
    musicPlaying_ = false;
    musicVolume_ = 1.0f;
    // Ids start over, so one kept from before the reset may come to name a new effect.
    nextId_ = 1;
}

} // namespace pf
