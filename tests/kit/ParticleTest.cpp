/*
 * Checks that a burst request on Particle waits its delay, then adds a particle system as a child
 * and plays its sounds. The fixture puts one Particle into a running scene, and bursts() reads the
 * results back from its children. Step and level requests wait independently, while a repeated
 * request of one kind replaces the one still waiting.
 */
#include <gtest/gtest.h>

#include <vector>

#include "harness/Harness.h"
#include "kit/Particle.h"
#include "platform/ParticleSystem.h"

using harness::Harness;

namespace {

struct ParticleTest : ::testing::Test {
    ParticleTest()
    {
        pf::Scene* scene = pf::Scene::create();
        particle = Particle::create();
        scene->addChild(particle, 100);
        h.start(scene);
        h.stepFrames(1);
    }
    std::vector<pf::ParticleSystem*> bursts() const
    {
        // The order of the children is kept, so the list also tells which burst was added first.
        std::vector<pf::ParticleSystem*> out;
        for (pf::Node* n : particle->getChildren())
            if (auto* s = dynamic_cast<pf::ParticleSystem*>(n))
                out.push_back(s);
        return out;
    }

    Harness h;
    Particle* particle = nullptr;
};

TEST_F(ParticleTest, StepBurstComesOnTheNextFrameWithTwoSounds)
{
    // The scripted numbers are drawn in order and end up in the file names: 3 for the first sound,
    // 5 for the second.
    Harness::scriptRandom({3, 5});
    particle->showParticle({400, 250}, false, 0.0f);
    EXPECT_TRUE(bursts().empty());
    h.stepFrames(1);
    ASSERT_EQ(bursts().size(), 1u);
    pf::ParticleSystem* stars = bursts().front();
    EXPECT_EQ(stars->getDescriptionFile(), "successStarsParticles.plist");
    EXPECT_EQ(stars->getPosition(), pf::Vec2(400, 250));
    EXPECT_EQ(stars->getDuration(), 0.5f);
    EXPECT_EQ(Harness::effectsStarted(), (std::vector<std::string>{"CompleteParticle_3.mp3", "appreciation_5.mp3"}));
}

TEST_F(ParticleTest, LevelBurstIsTheFullScreenSparkleWithOneSound)
{
    Harness::scriptRandom({6});
    particle->showParticle({683, 384}, true, 0.5f);
    // 0.45 s and 0.55 s lie on either side of the 0.5 s delay.
    h.stepSeconds(0.45);
    EXPECT_TRUE(bursts().empty());
    h.stepSeconds(0.1);
    ASSERT_EQ(bursts().size(), 1u);
    EXPECT_EQ(bursts().front()->getDescriptionFile(), "successSparkle_fullScreen.plist");
    EXPECT_EQ(Harness::effectsStarted(), std::vector<std::string>{"CompleteParticle_6.mp3"});
}

TEST_F(ParticleTest, SameKindAskedAgainBeforeItFiredBurstsOnceAtTheSecondPoint)
{
    particle->showParticle({100, 100}, false, 0.2f);
    h.stepSeconds(0.05);
    particle->showParticle({900, 500}, false, 0.2f);
    // Now at 0.20 s, when the first request would have fired. The second was made at 0.05 s and is
    // due at 0.25 s, which the next step passes.
    h.stepSeconds(0.15);
    EXPECT_TRUE(bursts().empty()) << "the wait restarted with the second request";
    h.stepSeconds(0.1);
    ASSERT_EQ(bursts().size(), 1u);
    EXPECT_EQ(bursts().front()->getPosition(), pf::Vec2(900, 500));
    h.stepSeconds(1.0);
    EXPECT_EQ(bursts().size(), 1u);
}

TEST_F(ParticleTest, StepAndLevelBurstsAskedTogetherEachComeAtTheirOwnPoint)
{
    // The activity's last spot: a level burst at the centre, then a step burst on the spot.
    particle->showParticle({683, 384}, true, 0.5f);
    particle->showParticle({200, 600}, false, 0.1f);
    // Both delays have passed: the step burst fired at 0.1 s and the level burst at 0.5 s, which
    // is why the later request comes first in the list.
    h.stepSeconds(1.0);
    const auto all = bursts();
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0]->getDescriptionFile(), "successStarsParticles.plist");
    EXPECT_EQ(all[0]->getPosition(), pf::Vec2(200, 600));
    EXPECT_EQ(all[1]->getDescriptionFile(), "successSparkle_fullScreen.plist");
    EXPECT_EQ(all[1]->getPosition(), pf::Vec2(683, 384)) << "not moved by the later step request";
    EXPECT_EQ(particle->burstPoint, pf::Vec2(200, 600));
}

} // namespace
