// Frame budget of a tile map: one 128 x 128 layer of 8 x 8 tiles (16,384
// quads, every cell used, some flipped) in a scene on a headless 1280 x 720
// GL view, scrolled every frame; director frames, so the figure holds the
// whole frame. The second case also changes 16 tiles a frame, as animated
// water or a digging game does, which sends the layer's quads to GL again.
// Each frame is drawn again by raw GL (RawQuads) from the layer's quads, in
// the same run: the quads that changed are sent, and the scroll is a
// transform. Prints "share <name> <value>", the time of one frame over
// 1/30 s, and "ratio <name> <value>", our frame over the raw one.
#include "VLDirector.h"
#include "layers_scenes_transitions_nodes/VLScene.h"
#include "platform/VLGL.h"
#include "platform/VLImage.h"
#include "platform/linux/VLEGLView.h"
#include "textures/VLTextureAtlas.h"
#include "textures/VLTextureCache.h"
#include "tilemap_parallax_nodes/VLTMXLayer.h"
#include "tilemap_parallax_nodes/VLTMXTiledMap.h"
#include "tilemap_parallax_nodes/VLTMXXMLParser.h"

#include "FrameFigures.h"
#include "RawQuads.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

using namespace vela;

constexpr int kSide = 128;
constexpr int kTile = 8;
const char* const kTilesetKey = "bench_tiles.png";

// A 64 x 64 tileset of 64 tiles, cached under the name the map uses.
void cacheTileset()
{
    std::vector<unsigned char> rgba(64 * 64 * 4);
    for (size_t i = 0; i < rgba.size(); ++i) {
        rgba[i] = static_cast<unsigned char>(i % 4 == 3 ? 255 : (i * 29) % 256);
    }
    auto* image = new VLImage();
    image->initWithImageData(rgba.data(), static_cast<int>(rgba.size()), VLImage::kFmtRawData, 64, 64, 8);
    VLTextureCache::sharedTextureCache()->addUIImage(image, kTilesetKey);
    image->release();
}

std::string mapText()
{
    std::string cells;
    for (int i = 0; i < kSide * kSide; ++i) {
        uint32_t gid = 1 + static_cast<uint32_t>(i * 7) % 64;
        if (i % 5 == 0) {
            gid |= kVLTMXTileHorizontalFlag;
        }
        cells += std::to_string(gid) + (i + 1 < kSide * kSide ? "," : "");
    }
    const std::string side = std::to_string(kSide);
    const std::string tile = std::to_string(kTile);
    return "<map orientation=\"orthogonal\" width=\"" + side + "\" height=\"" + side + "\" tilewidth=\"" + tile +
           "\" tileheight=\"" + tile + "\"><tileset firstgid=\"1\" name=\"t\" tilewidth=\"" + tile +
           "\" tileheight=\"" + tile + "\"><image source=\"" + kTilesetKey +
           "\"/></tileset><layer name=\"ground\" width=\"" + side + "\" height=\"" + side +
           "\"><data encoding=\"csv\">" + cells + "</data></layer></map>";
}

bench::Figures g_figures;

// The layer's quads, in the layer's space, where the layer stands.
void takeQuads(VLTMXLayer* layer, bench::RawQuads& raw)
{
    VLTextureAtlas* atlas = layer->getTextureAtlas();
    raw.replace(std::vector<vlV3F_C4B_T2F_Quad>(atlas->getQuads(), atlas->getQuads() + atlas->getTotalQuads()));
    raw.setTransform(layer->nodeToWorldTransform());
}

void runFrames(benchmark::State& state, const char* name, int editsPerFrame)
{
    VLGLViewOptions options;
    options.backend = VLGLViewOptions::kBackendHeadless;
    options.width = 1280;
    options.height = 720;
    VLEGLView* view = VLEGLView::createWithOptions(options);
    if (!view) {
        state.SkipWithError("no headless GL view");
        return;
    }
    VLDirector* director = VLDirector::sharedDirector();
    director->setOpenGLView(view);
    view->setDesignResolutionSize(1280, 720, kResolutionExactFit);
    cacheTileset();
    VLTMXTiledMap* map = VLTMXTiledMap::createWithXML(mapText().c_str(), "");
    if (!map) {
        state.SkipWithError("the map did not build");
        return;
    }
    VLTMXLayer* ground = map->layerNamed("ground");
    VLScene* scene = VLScene::create();
    scene->addChild(map);
    director->pushScene(scene);
    director->mainLoop();  // the scene enters
    bench::RawQuads raw(ground->getShaderProgram(), ground->getTextureAtlas()->getTexture(), ground->getBlendFunc());
    int frame = 0;
    auto engineFrame = [&] {
        ++frame;
        map->setPosition(VLPoint(-static_cast<float>(frame % 256), -static_cast<float>(frame % 128)));
        for (int i = 0; i < editsPerFrame; ++i) {
            const int cell = (frame * 97 + i * 1031) % (kSide * kSide);
            ground->setTileGID(1 + static_cast<uint32_t>(frame + i) % 64,
                               VLPoint(static_cast<float>(cell % kSide), static_cast<float>(cell / kSide)));
        }
        director->mainLoop();
        glFinish();
    };
    auto between = [&] { takeQuads(ground, raw); };
    auto rawFrame = [&] { bench::drawRawFrame({&raw}); };
    bench::compareFrames(state, g_figures, name, engineFrame, between, rawFrame);
    director->end();
    director->mainLoop();
}

void BM_TileMap128(benchmark::State& state)
{
    runFrames(state, "tilemap_128x128", 0);
}
BENCHMARK(BM_TileMap128)->Unit(benchmark::kMillisecond);

void BM_TileMap128Edits(benchmark::State& state)
{
    runFrames(state, "tilemap_128x128_16_edits", 16);
}
BENCHMARK(BM_TileMap128Edits)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    g_figures.print();
    return 0;
}
