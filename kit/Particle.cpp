/*
 * Turns a request into a delayed burst of particles with sound. showParticle stores the point and
 * schedules one of two callbacks. Each callback hands its own point and its Burst entry to the
 * shared burst function, which adds the particle system to the layer and plays the sounds.
 */
#include "kit/Particle.h"

#include <string>

#include "kit/AssetNames.h"
#include "kit/ActivityKit.h"
#include "kit/SceneSkeleton.h"
#include "platform/Audio.h"
#include "platform/ParticleSystem.h"
#include "platform/Random.h"

namespace {

struct Burst {
    const char* description;
    bool praise;  // a word of praise after the chime
};

constexpr Burst kLevelBurst{"successSparkle_fullScreen.plist", false};
constexpr Burst kStepBurst{"successStarsParticles.plist", true};
constexpr float kEmission = 0.5f;
constexpr int kSoundVariants = 6;

std::size_t soundVariant() { return static_cast<std::size_t>(pf::Random::intInRange(1, kSoundVariants)); }

void playOnce(const std::string& file) { pf::Audio::get().playEffect(file, false, 1.0f, 0.0f, 1.0f); }

void burst(pf::Layer* layer, const Burst& kind, pf::Vec2 point)
{
    pf::ParticleSystem* system = pf::ParticleSystem::create(kind.description);
    system->setPosition(point);
    system->setDuration(kEmission);
    layer->addChild(system);
    playOnce(kit::numbered("CompleteParticle_", soundVariant(), ".mp3"));
    // The praise draws its own number, so chime 2 can go with praise 5.
    if (kind.praise)
        playOnce(kit::numbered("appreciation_", soundVariant(), ".mp3"));
}

} // namespace

Particle* Particle::create() { return kit::create<Particle>(); }

bool Particle::init()
{
    // A failed base init ends here, before the design factors are read.
    if (!pf::Layer::init())
        return false;
    kit::keepFactors(this, kit::readDesignFactors());
    return true;
}

void Particle::showParticle(pf::Vec2 point, bool isLevel, float delay)
{
    // Overwritten by requests of both kinds, so the callbacks do not read it.
    burstPoint = point;
    // Each kind keeps its own point: a step burst asked for meanwhile must
    // not move a pending level burst, nor the other way round.
    if (isLevel) {
        levelPoint = point;
        scheduleOnce(&Particle::levelCompleteParticle, delay);
    } else {
        stepPoint = point;
        scheduleOnce(&Particle::eventCompleteParticle, delay);
    }
}

void Particle::levelCompleteParticle(float) { burst(this, kLevelBurst, levelPoint); }

void Particle::eventCompleteParticle(float) { burst(this, kStepBurst, stepPoint); }
