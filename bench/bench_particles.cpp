// Frame budget of particles: one system of 2,000 live particles (gravity
// mode, rotating, fading, with the built-in spot texture) stepped by 1/30 s
// and drawn each frame on a headless 1280 x 720 GL view, and the same
// particles split over four systems in one batch node. Each frame keeps the
// system full: as many particles are born as die. Prints
// "share <name> <value>": the time of one frame over 1/30 s.
#include "VLDirector.h"
#include "particle_nodes/VLParticleBatchNode.h"
#include "particle_nodes/VLParticleExamples.h"
#include "particle_nodes/VLParticleSystemQuad.h"
#include "platform/VLGL.h"
#include "platform/linux/VLEGLView.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

namespace {

using namespace vela;

constexpr unsigned int kParticles = 2000;
constexpr float kFrame = 1.0f / 30;

// Seconds per frame of the last run of each benchmark.
std::map<std::string, double> g_secondsPerFrame;

bool makeView()
{
    static bool made = [] {
        VLGLViewOptions options;
        options.backend = VLGLViewOptions::kBackendHeadless;
        options.width = 1280;
        options.height = 720;
        VLEGLView* view = VLEGLView::createWithOptions(options);
        if (!view) {
            return false;
        }
        VLDirector::sharedDirector()->setOpenGLView(view);
        view->setDesignResolutionSize(1280, 720, kResolutionExactFit);
        return true;
    }();
    return made;
}

// Born at half the total a second and living 2.5 s: full after two seconds,
// then a particle is born whenever one dies.
VLParticleSystemQuad* makeSystem(unsigned int total, const VLPoint& where)
{
    VLParticleSystemQuad* system = VLParticleSystemQuad::create();
    system->setTotalParticles(total);
    system->setTexture(getDefaultTexture());
    system->setDuration(kVLParticleDurationInfinity);
    system->setPosition(where);
    system->setPosVar(VLPoint(40, 10));
    system->setAngle(90);
    system->setAngleVar(30);
    system->setSpeed(120);
    system->setSpeedVar(40);
    system->setGravity(VLPoint(0, -60));
    system->setRadialAccel(-10);
    system->setTangentialAccel(15);
    system->setLife(2.5f);
    system->setStartSize(12);
    system->setStartSizeVar(4);
    system->setEndSize(4);
    system->setStartSpin(0);
    system->setEndSpin(180);
    system->setStartColor({1, 0.6f, 0.2f, 1});
    system->setStartColorVar({0, 0.2f, 0.2f, 0});
    system->setEndColor({0.2f, 0.2f, 1, 0});
    system->setEmissionRate(static_cast<float>(total) / 2);
    system->retain();
    return system;
}

// Steps every system and draws `root` once per iteration.
void runFrames(benchmark::State& state, const char* name, const std::vector<VLParticleSystemQuad*>& systems,
               VLNode* root)
{
    for (int warm = 0; warm < 75; ++warm) {
        for (VLParticleSystemQuad* system : systems) {
            system->update(kFrame);
        }
    }
    double seconds = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        for (VLParticleSystemQuad* system : systems) {
            system->update(kFrame);
        }
        glClear(GL_COLOR_BUFFER_BIT);
        root->visit();
        glFinish();
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    unsigned int live = 0;
    for (VLParticleSystemQuad* system : systems) {
        live += system->getParticleCount();
    }
    state.counters["live"] = live;
    if (state.iterations() > 0) {
        g_secondsPerFrame[name] = seconds / static_cast<double>(state.iterations());
    }
}

void BM_Particles2000(benchmark::State& state)
{
    if (!makeView()) {
        state.SkipWithError("no headless GL view");
        return;
    }
    std::srand(1);
    VLParticleSystemQuad* system = makeSystem(kParticles, VLPoint(640, 200));
    runFrames(state, "particles_2000_step_draw", {system}, system);
    system->unscheduleUpdate();
    system->release();
}
BENCHMARK(BM_Particles2000)->Unit(benchmark::kMillisecond);

void BM_Particles2000InBatch(benchmark::State& state)
{
    if (!makeView()) {
        state.SkipWithError("no headless GL view");
        return;
    }
    std::srand(1);
    VLParticleBatchNode* batch = VLParticleBatchNode::createWithTexture(getDefaultTexture(), kParticles);
    batch->retain();
    std::vector<VLParticleSystemQuad*> systems;
    for (int i = 0; i < 4; ++i) {
        systems.push_back(makeSystem(kParticles / 4, VLPoint(160 + 320 * static_cast<float>(i), 200)));
        batch->addChild(systems.back());
    }
    runFrames(state, "particles_2000_batched_step_draw", systems, batch);
    for (VLParticleSystemQuad* system : systems) {
        system->unscheduleUpdate();
        system->release();
    }
    batch->release();
}
BENCHMARK(BM_Particles2000InBatch)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    for (const auto& [name, seconds] : g_secondsPerFrame) {
        std::printf("share %s %.4f\n", name.c_str(), seconds / kFrame);
    }
    return 0;
}
