// Particle: the celebration layer an activity adds on top of itself (z 100,
// 99 in the tooth brushing). showParticle asks for a burst after a delay:
// the step burst (small stars, a chime and a word of praise) or the level
// burst (a full-screen sparkle and a chime).
//
// Each kind has one pending slot: asking again for the same kind before it
// fired restarts the wait and moves it to the new point. The two kinds are
// independent, and each keeps the point it was asked for.
#pragma once

#include "platform/Layer.h"
#include "platform/Types.h"

class Particle : public pf::Layer {
public:
    Particle() = default;
    static Particle* create();
    bool init() override;

    // point in design units; isLevel picks the level burst.
    void showParticle(pf::Vec2 point, bool isLevel, float delay);
    void levelCompleteParticle(float dt = 0.0f);
    void eventCompleteParticle(float dt = 0.0f);

    float scaleX = 1.0f, scaleY = 1.0f, scale = 1.0f;
    // The point of the last request.
    pf::Vec2 burstPoint;

private:
    pf::Vec2 levelPoint;
    pf::Vec2 stepPoint;
};
