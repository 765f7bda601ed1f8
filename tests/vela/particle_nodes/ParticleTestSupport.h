#pragma once

#include "particle_nodes/VLParticleSystem.h"

#include "ParticleFixtures.h"
#include "TextureDrawTest.h"

#include "VLScheduler.h"

#include <vector>

namespace vela::test {

// Records what the emitter hands its renderer.
class RecordingParticleSystem : public VLParticleSystem {
public:
    static RecordingParticleSystem* create(unsigned int total)
    {
        auto* system = new RecordingParticleSystem();
        return autoreleasedIfInit(system, system->initWithTotalParticles(total));
    }

    void updateQuadWithParticle(sVLParticle*, const VLPoint& newPosition) override { positions.push_back(newPosition); }
    void postStep() override { ++steps; }

    std::vector<VLPoint> positions;
    int steps = 0;
};

// The GL fixture for particle tests. Systems schedule their updates on the
// main scheduler, which outlives the test and its GL context: tear-down
// unschedules them, so that they go with the frame's pool.
class ParticleGLTest : public TextureDrawTest {
protected:
    void TearDown() override
    {
        VLScheduler::getMainScheduler()->unscheduleAllWithMinPriority(1);
        TextureDrawTest::TearDown();
    }
};

}  // namespace vela::test
