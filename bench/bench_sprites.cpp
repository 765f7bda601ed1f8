// Sprites through the batch node against the same quads drawn by hand.
//
// N sprites of 8 x 8 pixels from one 64 x 64 sheet move every frame on a
// headless 1280 x 720 GL view. The batch path sets each sprite's position
// and visits the batch nodes; the raw path (RawQuads) writes the same quads
// into one vertex buffer and draws them with glDrawElements, with the same
// program, texture and blending. With 16-bit indices one draw reaches at
// most 16,384 quads, so both paths draw in runs of that size (one batch node
// per run). Each iteration draws one frame of each, so both see the same
// machine. Prints "ratio sprites_batch_<N> <value>", batch time over raw
// time, and "share sprites_batch_<N> <value>", a batch frame over 1/30 s.
#include "VLDirector.h"
#include "platform/VLGL.h"
#include "platform/VLImage.h"
#include "platform/linux/VLEGLView.h"
#include "shaders/VLGLProgram.h"
#include "shaders/VLGLStateCache.h"
#include "shaders/VLShaderCache.h"
#include "sprite_nodes/VLSprite.h"
#include "sprite_nodes/VLSpriteBatchNode.h"
#include "sprite_nodes/VLSpriteFrame.h"
#include "sprite_nodes/VLSpriteFrameCache.h"
#include "textures/VLTexture2D.h"

#include "FrameFigures.h"
#include "RawQuads.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using namespace vela;

constexpr int kSheetSide = 64;
constexpr int kCell = 8;
constexpr int kCells = (kSheetSide / kCell) * (kSheetSide / kCell);
constexpr unsigned int kQuadsPerDraw = bench::RawQuads::kQuadsPerDraw;

// The GL view, the sheet and its frames, made once for every benchmark.
struct Stage {
    Stage()
    {
        VLGLViewOptions options;
        options.backend = VLGLViewOptions::kBackendHeadless;
        options.width = 1280;
        options.height = 720;
        VLEGLView* view = VLEGLView::createWithOptions(options);
        if (!view) {
            return;
        }
        VLDirector::sharedDirector()->setOpenGLView(view);
        view->setDesignResolutionSize(1280, 720, kResolutionExactFit);
        sheet = makeSheet();
        for (int i = 0; i < kCells; ++i) {
            const VLRect cell(static_cast<float>(i % 8 * kCell), static_cast<float>(i / 8 * kCell), kCell, kCell);
            VLSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFrame(VLSpriteFrame::createWithTexture(sheet, cell),
                                                                         frameName(i).c_str());
        }
    }

    static std::string frameName(int i) { return "cell_" + std::to_string(i % kCells); }

    static VLTexture2D* makeSheet()
    {
        std::vector<unsigned char> rgba(kSheetSide * kSheetSide * 4);
        for (size_t i = 0; i < rgba.size(); ++i) {
            rgba[i] = static_cast<unsigned char>(i % 4 == 3 ? 255 : (i * 37) % 256);
        }
        auto* image = new VLImage();
        image->initWithImageData(rgba.data(), static_cast<int>(rgba.size()), VLImage::kFmtRawData, kSheetSide,
                                 kSheetSide, 8);
        auto* texture = new VLTexture2D();
        texture->initWithImage(image);
        image->release();
        return texture;
    }

    VLTexture2D* sheet = nullptr;
};

Stage& stage()
{
    static Stage instance;
    return instance;
}

// Where sprite i is in the given frame: spread over the screen, moving.
VLPoint positionOf(int i, int frame)
{
    return VLPoint(static_cast<float>((i * 13) % 1264 + 8 + frame % 8), static_cast<float>((i * 7) % 704 + 8));
}

// The batch path: one batch node per run of sprites under a root node.
class BatchScene {
public:
    BatchScene(VLTexture2D* sheet, int count) : root(VLNode::create())
    {
        root->retain();
        for (int first = 0; first < count; first += kQuadsPerDraw) {
            const int run = std::min<int>(kQuadsPerDraw, count - first);
            VLSpriteBatchNode* batch = VLSpriteBatchNode::createWithTexture(sheet, run);
            for (int i = first; i < first + run; ++i) {
                VLSprite* sprite = VLSprite::createWithSpriteFrameName(Stage::frameName(i).c_str());
                batch->addChild(sprite);
                sprites.push_back(sprite);
            }
            root->addChild(batch);
        }
    }
    ~BatchScene() { root->release(); }

    void frame(int number)
    {
        for (size_t i = 0; i < sprites.size(); ++i) {
            sprites[i]->setPosition(positionOf(static_cast<int>(i), number));
        }
        glClear(GL_COLOR_BUFFER_BIT);
        root->visit();
        glFinish();
    }

private:
    VLNode* root;
    std::vector<VLSprite*> sprites;
};

// The reference: the same quads in one vertex buffer, drawn with the
// sprites' program, texture and blending, their positions written each frame.
class RawScene {
public:
    RawScene(VLTexture2D* sheet, int count)
        : raw(VLShaderCache::sharedShaderCache()->programForKey(kVLShader_PositionTextureColor), sheet,
              {GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA})
    {
        std::vector<vlV3F_C4B_T2F_Quad>& quads = raw.quads();
        quads.resize(count);
        for (int i = 0; i < count; ++i) {
            const float u = static_cast<float>(i % kCells % 8 * kCell) / kSheetSide;
            const float v = static_cast<float>(i % kCells / 8 * kCell) / kSheetSide;
            const float d = static_cast<float>(kCell) / kSheetSide;
            vlV3F_C4B_T2F_Quad& q = quads[i];
            q.tl.texCoords = tex2(u, v);
            q.bl.texCoords = tex2(u, v + d);
            q.tr.texCoords = tex2(u + d, v);
            q.br.texCoords = tex2(u + d, v + d);
            q.tl.colors = q.bl.colors = q.tr.colors = q.br.colors = vlc4(255, 255, 255, 255);
        }
    }

    void frame(int number)
    {
        const float half = kCell / 2.0f;
        std::vector<vlV3F_C4B_T2F_Quad>& quads = raw.quads();
        for (size_t i = 0; i < quads.size(); ++i) {
            const VLPoint p = positionOf(static_cast<int>(i), number);
            vlV3F_C4B_T2F_Quad& q = quads[i];
            q.bl.vertices = vertex3(p.x - half, p.y - half, 0);
            q.br.vertices = vertex3(p.x + half, p.y - half, 0);
            q.tl.vertices = vertex3(p.x - half, p.y + half, 0);
            q.tr.vertices = vertex3(p.x + half, p.y + half, 0);
        }
        raw.changed(0, quads.size());
        bench::drawRawFrame({&raw});
    }

private:
    bench::RawQuads raw;
};

bench::Figures g_figures;

// Both paths in every iteration, one frame each; each keeps its own clock.
void BM_SpritesBatchVsRaw(benchmark::State& state)
{
    Stage& s = stage();
    if (!s.sheet) {
        state.SkipWithError("no headless GL view");
        return;
    }
    const int count = static_cast<int>(state.range(0));
    BatchScene batch(s.sheet, count);
    RawScene raw(s.sheet, count);
    // The first frames sort the batch and fill both buffers.
    batch.frame(0);
    raw.frame(0);
    bench::FramePair pair;
    int number = 0;
    for (auto _ : state) {
        ++number;
        pair.run([&] { batch.frame(number); }, nullptr, [&] { raw.frame(number); });
    }
    pair.report(state, g_figures, "sprites_batch_" + std::to_string(count));
}
BENCHMARK(BM_SpritesBatchVsRaw)->Arg(10000)->Arg(40000)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    g_figures.print();
    return 0;
}
