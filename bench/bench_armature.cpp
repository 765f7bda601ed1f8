// Frame budget of armatures: 200 armatures of 20 bones each (four chains of
// five, every bone a 16 x 16 sprite from one sheet) playing a looping
// 30-frame movement with a key frame every 10 frames on every bone, stepped
// by 1/30 s and drawn each frame on a headless 1280 x 720 GL view; once
// drawn one by one (one draw call each) and once in one batch node; and the
// stepping alone, to tell the update from the (software) drawing. Each
// drawn frame is drawn again by raw GL (RawQuads) from the skins' quads, in
// the same run. Prints "share <name> <value>", the time of one frame over
// 1/30 s, and for the drawn cases "ratio <name> <value>", our frame over the
// raw one.
#include "Armature/VLArmature.h"
#include "Armature/VLBone.h"
#include "Armature/display/VLBatchNode.h"
#include "Armature/display/VLSkin.h"
#include "Armature/utils/VLDataReaderHelper.h"
#include "VLDirector.h"
#include "platform/VLGL.h"
#include "platform/VLImage.h"
#include "platform/linux/VLEGLView.h"
#include "sprite_nodes/VLSpriteFrame.h"
#include "sprite_nodes/VLSpriteFrameCache.h"
#include "textures/VLTexture2D.h"

#include "FrameFigures.h"
#include "RawQuads.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

using namespace vela;
using namespace vela::extension;

constexpr int kArmatures = 200;
constexpr int kBones = 20;
constexpr float kFrame = 1.0f / 30;

std::string boneJson(int i)
{
    const std::string parent = i % 5 == 0 ? "" : "b" + std::to_string(i - 1);
    return R"({"name": "b)" + std::to_string(i) + R"(", "parent": ")" + parent + R"(", "x": )" +
           std::to_string(i % 5 == 0 ? (i / 5) * 20 - 30 : 6) + R"(, "y": 4, "z": )" + std::to_string(i) +
           R"(, "display_data": [{"name": "cell.png", "displayType": 0}]})";
}

std::string trackJson(int i)
{
    return R"({"name": "b)" + std::to_string(i) +
           R"(", "frame_data": [{"fi": 0, "dI": 0, "twE": 3}, {"fi": 10, "dI": 0, "kX": 0.3, "kY": 0.3, "y": 2},
           {"fi": 20, "dI": 0, "kX": -0.3, "kY": -0.3, "cX": 1.2}, {"fi": 30, "dI": 0}]})";
}

std::string armatureJson()
{
    std::string bones;
    std::string tracks;
    for (int i = 0; i < kBones; ++i) {
        bones += (i ? "," : "") + boneJson(i);
        tracks += (i ? "," : "") + trackJson(i);
    }
    return R"({"armature_data": [{"name": "bench", "version": 1.1, "bone_data": [)" + bones +
           R"(]}], "animation_data": [{"name": "bench", "mov_data": [{"name": "run", "dr": 31, "to": 0, "drTW": 30,
           "lp": true, "mov_bone_data": [)" +
           tracks + R"(]}]}], "texture_data": [{"name": "cell", "width": 16, "height": 16, "pX": 0.5, "pY": 0.5}]})";
}

bool makeStage()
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

        std::vector<unsigned char> rgba(16 * 16 * 4, 200);
        auto* image = new VLImage();
        image->initWithImageData(rgba.data(), static_cast<int>(rgba.size()), VLImage::kFmtRawData, 16, 16, 8);
        auto* texture = new VLTexture2D();
        texture->initWithImage(image);
        image->release();
        VLSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFrame(
            VLSpriteFrame::createWithTexture(texture, VLRect(0, 0, 16, 16)), "cell.png");

        const std::string json = armatureJson();
        _DataInfo info;
        info.configFilePath = "bench.ExportJson";
        VLDataReaderHelper::addDataFromJsonCache(json.data(), json.size(), &info);
        return true;
    }();
    return made;
}

std::vector<VLArmature*> makeArmatures(VLNode* parent)
{
    std::vector<VLArmature*> armatures;
    for (int i = 0; i < kArmatures; ++i) {
        VLArmature* armature = VLArmature::create("bench");
        armature->setPosition(VLPoint(static_cast<float>(40 + (i % 20) * 60), static_cast<float>(40 + (i / 20) * 66)));
        armature->getAnimation()->play("run");
        armature->getAnimation()->gotoAndPlay(i % 30);
        parent->addChild(armature);
        armatures.push_back(armature);
    }
    return armatures;
}

bench::Figures g_figures;

void stepAll(const std::vector<VLArmature*>& all)
{
    for (VLArmature* armature : all) {
        armature->update(kFrame);
    }
}

// The skins of a bone drawn as a sprite, in the armature's bones' order.
std::vector<VLSkin*> skinsOf(VLArmature* armature)
{
    std::vector<VLSkin*> skins;
    for (VLObject* child : *armature->getChildren()) {
        auto* bone = dynamic_cast<VLBone*>(child);
        if (bone && bone->getDisplayRenderNodeType() == DISPLAY_SPRITE && bone->getDisplayRenderNode()) {
            skins.push_back(static_cast<VLSkin*>(bone->getDisplayRenderNode()));
        }
    }
    return skins;
}

// The quads the skins drew in the frame before, in world space. They are in
// the space of their armature, or of the batch node that holds it.
void takeQuads(const std::vector<VLArmature*>& all, VLNode* batch, bench::RawQuads& raw)
{
    std::vector<vlV3F_C4B_T2F_Quad> quads;
    for (VLArmature* armature : all) {
        const VLAffineTransform toWorld = (batch ? batch : armature)->nodeToWorldTransform();
        for (VLSkin* skin : skinsOf(armature)) {
            if (skin->isVisible()) {
                quads.push_back(bench::transformedQuad(skin->getQuad(), toWorld));
            }
        }
    }
    raw.replace(quads);
}

// Steps every armature and draws the root, each frame drawn again by raw GL
// from the skins' quads. `batch` is the root when it is a batch node.
void runFrames(benchmark::State& state, const std::string& name, VLNode* root, const std::vector<VLArmature*>& all,
               VLNode* batch)
{
    VLArmature* first = all.front();
    bench::RawQuads raw(first->getShaderProgram(), skinsOf(first).front()->getTexture(), first->getBlendFunc());
    auto engineFrame = [&] {
        stepAll(all);
        glClear(GL_COLOR_BUFFER_BIT);
        root->visit();
        glFinish();
    };
    auto between = [&] { takeQuads(all, batch, raw); };
    auto rawFrame = [&] { bench::drawRawFrame({&raw}); };
    bench::compareFrames(state, g_figures, name, engineFrame, between, rawFrame);
}

void BM_Armatures(benchmark::State& state)
{
    if (!makeStage()) {
        state.SkipWithError("no headless GL view");
        return;
    }
    VLNode* root = VLNode::create();
    root->retain();
    runFrames(state, "armature_200x20_step_draw", root, makeArmatures(root), nullptr);
    root->release();
}
BENCHMARK(BM_Armatures)->Unit(benchmark::kMillisecond);

void BM_ArmaturesInBatch(benchmark::State& state)
{
    if (!makeStage()) {
        state.SkipWithError("no headless GL view");
        return;
    }
    VLBatchNode* batch = VLBatchNode::create();
    batch->retain();
    runFrames(state, "armature_200x20_batched_step_draw", batch, makeArmatures(batch), batch);
    batch->release();
}
BENCHMARK(BM_ArmaturesInBatch)->Unit(benchmark::kMillisecond);

// The stepping alone, which draws nothing to set against raw GL.
void BM_ArmaturesStepOnly(benchmark::State& state)
{
    if (!makeStage()) {
        state.SkipWithError("no headless GL view");
        return;
    }
    VLNode* root = VLNode::create();
    root->retain();
    const std::vector<VLArmature*> all = makeArmatures(root);
    double seconds = 0;
    for (auto _ : state) {
        seconds += bench::secondsOf([&] { stepAll(all); });
    }
    g_figures.share("armature_200x20_step", seconds / static_cast<double>(state.iterations()));
    root->release();
}
BENCHMARK(BM_ArmaturesStepOnly)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    g_figures.print();
    return 0;
}
