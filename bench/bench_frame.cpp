// Frame budget of the engine's per-frame work: visiting and drawing a tree
// of 10,000 nodes (director frames on a headless GL view), and a scheduler
// pass over 10,000 timers. Prints "share <name> <value>", the time of one
// frame over 1/30 s, and for the tree "ratio frame_visit_draw_10k_nodes
// <value>": its frame over the same quads drawn by raw GL (RawQuads) in the
// same run.
#include "VLDirector.h"
#include "VLScheduler.h"
#include "layers_scenes_transitions_nodes/VLLayerColor.h"
#include "layers_scenes_transitions_nodes/VLScene.h"
#include "platform/VLGL.h"
#include "platform/linux/VLEGLView.h"

#include "FrameFigures.h"
#include "RawQuads.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

using namespace vela;

constexpr int kNodes = 10000;

// 100 groups of 99 small colour quads under one scene: 10,000 nodes.
VLScene* makeTree()
{
    VLScene* scene = VLScene::create();
    const int groups = 100;
    for (int g = 0; g < groups; ++g) {
        VLNode* group = VLNode::create();
        group->setPosition(VLPoint(static_cast<float>(g % 10) * 128, static_cast<float>(g / 10) * 72));
        for (int i = 0; i < kNodes / groups - 1; ++i) {
            VLLayerColor* quad = VLLayerColor::create(vlc4(static_cast<uint8_t>(i * 2), 80, 160, 255), 8, 8);
            quad->setPosition(VLPoint(static_cast<float>(i % 11) * 11, static_cast<float>(i / 11) * 8));
            group->addChild(quad, i % 3 - 1);
        }
        scene->addChild(group);
    }
    return scene;
}

bench::Figures g_figures;

void BM_VisitAndDraw10kNodes(benchmark::State& state)
{
    VLGLViewOptions options;
    options.backend = VLGLViewOptions::kBackendHeadless;
    VLEGLView* view = VLEGLView::createWithOptions(options);
    if (!view) {
        state.SkipWithError("no headless GL view");
        return;
    }
    VLDirector* director = VLDirector::sharedDirector();
    director->setOpenGLView(view);
    view->setDesignResolutionSize(1280, 720, kResolutionFixedWidth);
    VLScene* scene = makeTree();
    director->pushScene(scene);
    director->mainLoop();  // the scene enters
    // The tree stands still, so its quads are taken once.
    bench::TreeQuads tree;
    bench::collectTreeQuads(scene, scene, tree);
    bench::RawQuads raw(tree.layer->getShaderProgram(), nullptr, tree.layer->getBlendFunc());
    raw.replace(tree.colours);
    auto engineFrame = [&] {
        director->mainLoop();
        glFinish();
    };
    auto rawFrame = [&] { bench::drawRawFrame({&raw}); };
    bench::compareFrames(state, g_figures, "frame_visit_draw_10k_nodes", engineFrame, nullptr, rawFrame);
    director->end();
    director->mainLoop();
}
BENCHMARK(BM_VisitAndDraw10kNodes)->Unit(benchmark::kMillisecond);

// One timer per target, firing every frame.
class Counter : public VLObject {
public:
    void tick(float) { ++ticks; }
    unsigned long ticks = 0;
};

void BM_Scheduler10kTimers(benchmark::State& state)
{
    VLScheduler* scheduler = new VLScheduler();
    std::vector<Counter*> counters;
    for (int i = 0; i < kNodes; ++i) {
        counters.push_back(new Counter());
        scheduler->scheduleSelector(VL_SCHEDULE_SELECTOR(Counter::tick), counters.back(), 0.0f, false);
    }
    scheduler->update(0);  // every timer's first tick only starts it
    double seconds = 0;
    for (auto _ : state) {
        seconds += bench::secondsOf([&] { scheduler->update(static_cast<float>(bench::Figures::kFrameBudget)); });
    }
    g_figures.share("scheduler_10k_timers", seconds / static_cast<double>(state.iterations()));
    benchmark::DoNotOptimize(counters.front()->ticks);
    scheduler->release();
    for (Counter* counter : counters) {
        counter->release();
    }
}
BENCHMARK(BM_Scheduler10kTimers)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    g_figures.print();
    return 0;
}
