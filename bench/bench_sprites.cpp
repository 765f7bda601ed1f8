// Sprites through the batch node against the same quads drawn by hand.
//
// N sprites of 8 x 8 pixels from one 64 x 64 sheet move every frame on a
// headless 1280 x 720 GL view. The batch path sets each sprite's position
// and visits the batch nodes; the raw path writes the same quads into one
// vertex buffer and draws them with glDrawElements, with the same program,
// texture and blending. With 16-bit indices one draw reaches at most 16,384
// quads, so both paths draw in runs of that size (one batch node per run).
// Each iteration draws one frame of each, so both see the same machine.
// Prints "ratio sprites_batch_<N> <value>": batch time over raw time.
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

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {

using namespace vela;

constexpr int kSheetSide = 64;
constexpr int kCell = 8;
constexpr int kCells = (kSheetSide / kCell) * (kSheetSide / kCell);
constexpr unsigned int kQuadsPerDraw = 16384;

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

// The reference: the same quads in one client array and one vertex buffer,
// drawn with the sprites' program, texture and blending.
class RawScene {
public:
    RawScene(VLTexture2D* texture, int count)
        : sheet(texture),
          quads(count),
          program(VLShaderCache::sharedShaderCache()->programForKey(kVLShader_PositionTextureColor))
    {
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
        std::vector<GLushort> indices;
        for (unsigned int i = 0; i < kQuadsPerDraw; ++i) {
            const auto base = static_cast<GLushort>(i * 4);
            for (int corner : {0, 1, 2, 3, 2, 1}) {
                indices.push_back(static_cast<GLushort>(base + corner));
            }
        }
        glGenBuffers(2, buffers);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers[1]);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(GLushort)),
                     indices.data(), GL_STATIC_DRAW);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    }
    ~RawScene() { glDeleteBuffers(2, buffers); }

    void frame(int number)
    {
        const float half = kCell / 2.0f;
        for (size_t i = 0; i < quads.size(); ++i) {
            const VLPoint p = positionOf(static_cast<int>(i), number);
            vlV3F_C4B_T2F_Quad& q = quads[i];
            q.bl.vertices = vertex3(p.x - half, p.y - half, 0);
            q.br.vertices = vertex3(p.x + half, p.y - half, 0);
            q.tl.vertices = vertex3(p.x - half, p.y + half, 0);
            q.tr.vertices = vertex3(p.x + half, p.y + half, 0);
        }
        glClear(GL_COLOR_BUFFER_BIT);
        program->use();
        program->setUniformsForBuiltins();
        vlGLBindTexture2D(sheet->getName());
        vlGLBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        vlGLEnableVertexAttribs(kVLVertexAttribFlag_PosColorTex);
        glBindBuffer(GL_ARRAY_BUFFER, buffers[0]);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(quads.size() * sizeof(vlV3F_C4B_T2F_Quad)),
                     quads.data(), GL_DYNAMIC_DRAW);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers[1]);
        constexpr GLsizei stride = sizeof(vlV3F_C4B_T2F);
        for (size_t first = 0; first < quads.size(); first += kQuadsPerDraw) {
            const size_t run = std::min<size_t>(kQuadsPerDraw, quads.size() - first);
            const size_t base = first * sizeof(vlV3F_C4B_T2F_Quad);
            glVertexAttribPointer(kVLVertexAttrib_Position, 3, GL_FLOAT, GL_FALSE, stride,
                                  reinterpret_cast<const void*>(base + offsetof(vlV3F_C4B_T2F, vertices)));
            glVertexAttribPointer(kVLVertexAttrib_Color, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                                  reinterpret_cast<const void*>(base + offsetof(vlV3F_C4B_T2F, colors)));
            glVertexAttribPointer(kVLVertexAttrib_TexCoords, 2, GL_FLOAT, GL_FALSE, stride,
                                  reinterpret_cast<const void*>(base + offsetof(vlV3F_C4B_T2F, texCoords)));
            glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(run * 6), GL_UNSIGNED_SHORT, nullptr);
        }
        glBindBuffer(GL_ARRAY_BUFFER, 0);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
        glFinish();
    }

private:
    VLTexture2D* sheet;
    std::vector<vlV3F_C4B_T2F_Quad> quads;
    VLGLProgram* program;
    GLuint buffers[2] = {};
};

// Batch time over raw time of the last run of each count.
std::map<int, double> g_ratios;

double secondsOf(const std::function<void()>& work)
{
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Both paths in every iteration, one frame each, so that a busy machine
// slows both alike; each keeps its own clock.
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
    double batchSeconds = 0;
    double rawSeconds = 0;
    int number = 0;
    for (auto _ : state) {
        ++number;
        batchSeconds += secondsOf([&] { batch.frame(number); });
        rawSeconds += secondsOf([&] { raw.frame(number); });
    }
    state.counters["batch_ms"] = benchmark::Counter(batchSeconds * 1e3 / number);
    state.counters["raw_ms"] = benchmark::Counter(rawSeconds * 1e3 / number);
    g_ratios[count] = batchSeconds / rawSeconds;
}
BENCHMARK(BM_SpritesBatchVsRaw)->Arg(10000)->Arg(40000)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    for (const auto& [count, ratio] : g_ratios) {
        std::printf("ratio sprites_batch_%d %.3f\n", count, ratio);
    }
    return 0;
}
