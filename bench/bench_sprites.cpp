// Sprites through the batch node against the same quads drawn by hand.
//
// N sprites of 8 x 8 pixels from one 64 x 64 sheet move every frame on a
// headless 1280 x 720 GL view. The batch path sets each sprite's position
// and visits the batch nodes; the raw path (RawQuads) writes the same quads
// into one vertex buffer and draws them with glDrawElements, with the same
// program, texture and blending. With 16-bit indices one draw reaches at
// most 16,384 quads, so both paths draw in runs of that size (one batch node
// per run). The same sprites are drawn a third way, by SDL2's GLES2
// renderer (its offscreen video driver, render batching on), one copy of the
// sheet's cell a sprite, in its own GL context. Each iteration draws one
// frame of each, so all three see the same machine. Prints "ratio
// sprites_batch_<N> <value>", batch time over raw time, "ratio
// sprites_batch_vs_sdl2_<N>", batch time over SDL2's, "ratio
// sprites_sdl2_<N>", SDL2's over raw, and "share sprites_batch_<N> <value>",
// a batch frame over 1/30 s; under the first, "thread_ms sprites_batch_<N>
// <batch> <raw>", the drawing thread's processor milliseconds of a frame.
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

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <functional>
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
        view = VLEGLView::createWithOptions(options);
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

    // The sheet's RGBA pixels, opaque.
    static std::vector<unsigned char> sheetPixels()
    {
        std::vector<unsigned char> rgba(kSheetSide * kSheetSide * 4);
        for (size_t i = 0; i < rgba.size(); ++i) {
            rgba[i] = static_cast<unsigned char>(i % 4 == 3 ? 255 : (i * 37) % 256);
        }
        return rgba;
    }

    static VLTexture2D* makeSheet()
    {
        std::vector<unsigned char> rgba = sheetPixels();
        auto* image = new VLImage();
        image->initWithImageData(rgba.data(), static_cast<int>(rgba.size()), VLImage::kFmtRawData, kSheetSide,
                                 kSheetSide, 8);
        auto* texture = new VLTexture2D();
        texture->initWithImage(image);
        image->release();
        return texture;
    }

    VLEGLView* view = nullptr;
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

// The same sprites through SDL2's GLES2 renderer, on a 1280 x 720 window of
// its offscreen driver: the sheet as a texture, each sprite a copy of its
// cell, y down. Its GL context is made current for its frame and the
// view's again after it; only the draw is timed.
class SdlScene {
public:
    SdlScene(VLEGLView* view, int count) : view(view), count(count)
    {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengles2");
        SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
        // Linear filtering, as the engine's textures sample.
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            return;
        }
        window = SDL_CreateWindow("sprites", 0, 0, 1280, 720, SDL_WINDOW_OPENGL);
        renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
        context = renderer ? SDL_GL_GetCurrentContext() : nullptr;
        if (context) {
            sheet =
                SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC, kSheetSide, kSheetSide);
            const std::vector<unsigned char> rgba = Stage::sheetPixels();
            SDL_UpdateTexture(sheet, nullptr, rgba.data(), kSheetSide * 4);
            SDL_SetTextureBlendMode(sheet, SDL_BLENDMODE_BLEND);
        }
        leave();
    }
    ~SdlScene()
    {
        if (renderer) {
            SDL_DestroyRenderer(renderer);
        }
        if (window) {
            SDL_DestroyWindow(window);
        }
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        view->makeCurrent();
    }
    SdlScene(const SdlScene&) = delete;
    SdlScene& operator=(const SdlScene&) = delete;

    bool isReady() const { return sheet != nullptr; }

    // Between its frames the view's context is current.
    void frame(int number)
    {
        SDL_GL_MakeCurrent(window, context);
        const double seconds = bench::secondsOf([&] { draw(number); });
        leave();
        drawing += seconds;
    }
    double seconds() const { return drawing; }

private:
    // SDL2 takes its own record of the current context for the truth and
    // skips a switch to what it thinks current: it releases its context
    // before the view's is made current again.
    void leave()
    {
        SDL_GL_MakeCurrent(nullptr, nullptr);
        view->makeCurrent();
    }

    void draw(int number)
    {
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        for (int i = 0; i < count; ++i) {
            const int cell = i % kCells;
            const SDL_Rect from{cell % 8 * kCell, cell / 8 * kCell, kCell, kCell};
            const VLPoint p = positionOf(i, number);
            const SDL_FRect to{p.x - kCell / 2.0f, 720 - p.y - kCell / 2.0f, kCell, kCell};
            SDL_RenderCopyF(renderer, sheet, &from, &to);
        }
        SDL_RenderFlush(renderer);
        glFinish();
    }

    VLEGLView* view;
    int count;
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_GLContext context = nullptr;
    SDL_Texture* sheet = nullptr;
    double drawing = 0;  // the seconds of the frames' draws
};

bench::Figures g_figures;

// The calling thread's processor seconds that `work` takes.
double threadSecondsOf(const std::function<void()>& work)
{
    const double start = bench::threadSeconds();
    work();
    return bench::threadSeconds() - start;
}

// The three paths in every iteration, one frame each; each keeps its own
// clock.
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
    SdlScene sdl(s.view, count);
    if (!sdl.isReady()) {
        state.SkipWithError(SDL_GetError());
        return;
    }
    // The first frames sort the batch and fill the buffers; raw GL is
    // checked to draw the batch's picture. SDL2's samples the sheet up to a
    // fraction of a texel apart, which on this sheet of noise moves most
    // pixels by more than the check allows: it is left unchecked, and its
    // figures say so, so that `make bench`'s table holds no goal by them.
    const std::string name = "sprites_batch_" + std::to_string(count);
    bench::checkSamePicture(
        name, [&] { batch.frame(0); }, nullptr, [&] { raw.frame(0); });
    for (const char* againstSdl : {"sprites_batch_vs_sdl2_", "sprites_sdl2_"}) {
        std::printf("picture_unchecked %s%d\n", againstSdl, count);
    }
    sdl.frame(0);
    const double sdlWarmUp = sdl.seconds();
    bench::FramePair pair;
    // The drawing thread's processor time of each (the rasteriser's vertex
    // stage runs there too, alike for both): what the load moves least.
    double batchThread = 0;
    double rawThread = 0;
    int number = 0;
    for (auto _ : state) {
        ++number;
        pair.run([&] { batchThread += threadSecondsOf([&] { batch.frame(number); }); }, nullptr,
                 [&] { rawThread += threadSecondsOf([&] { raw.frame(number); }); });
        sdl.frame(number);
    }
    const double sdlSeconds = sdl.seconds() - sdlWarmUp;
    pair.report(state, g_figures, name);
    if (number > 0) {
        char text[64];
        std::snprintf(text, sizeof text, "%.2f %.2f", batchThread * 1e3 / number, rawThread * 1e3 / number);
        g_figures.note(name, "thread_ms", text);
        state.counters["sdl2_ms"] = benchmark::Counter(sdlSeconds * 1e3 / number);
        g_figures.ratio("sprites_batch_vs_sdl2_" + std::to_string(count), pair.oursSeconds(), sdlSeconds);
        g_figures.ratio("sprites_sdl2_" + std::to_string(count), sdlSeconds, pair.rawSeconds());
    }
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
