// Reading a layout of 500 widgets (buttons, labels and images in rows of
// panels) through the UI file reader, from its JSON file and from its binary
// export, on a headless GL view; against a bare RapidJSON parse of the same
// JSON text in memory. Prints "ratio ui_reader_json_500 <value>" and
// "ratio ui_reader_binary_500 <value>": the time of one read over one parse.
#include "Reader/GUIReader.h"
#include "Studio/GUI/BaseClasses/UIWidget.h"
#include "VLDirector.h"
#include "cocoa/VLAutoreleasePool.h"
#include "platform/VLImage.h"
#include "platform/linux/VLEGLView.h"
#include "sprite_nodes/VLSpriteFrame.h"
#include "sprite_nodes/VLSpriteFrameCache.h"
#include "textures/VLTexture2D.h"

#include "../tests/support/StudioBinaryWriter.h"
#include "../tests/support/UILayoutFixtures.h"

#include "BestRounds.h"

#include <benchmark/benchmark.h>
#include <rapidjson/document.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace {

using namespace vela;
using namespace vela::extension;

constexpr int kWidgets = 500;

// The leaves of a layout of `total` widgets: the root and a panel per row of ten count too.
int leavesFor(int total)
{
    int leaves = total - 1;
    while (leaves + (leaves + 9) / 10 + 1 > total) {
        --leaves;
    }
    return leaves;
}

struct Files {
    std::string dir;
    std::string json;
    std::string jsonPath;
    std::string binaryPath;
};

const Files& files()
{
    static const Files made = [] {
        Files f;
        char folder[] = "/tmp/vela_bench_ui_XXXXXX";
        f.dir = mkdtemp(folder) ? folder : "";
        f.json = test::manyWidgetsLayout(leavesFor(kWidgets));
        f.jsonPath = f.dir + "/layout.json";
        f.binaryPath = f.dir + "/layout.csb";
        std::ofstream(f.jsonPath, std::ios::binary) << f.json;
        rapidjson::Document document;
        document.Parse<rapidjson::kParseIterativeFlag>(f.json.c_str(), f.json.size());
        std::ofstream(f.binaryPath, std::ios::binary) << test::StudioBinaryWriter().write(document, false);
        return f;
    }();
    return made;
}

bool makeStage()
{
    static const bool made = [] {
        VLGLViewOptions options;
        options.backend = VLGLViewOptions::kBackendHeadless;
        options.width = 960;
        options.height = 640;
        VLEGLView* view = VLEGLView::createWithOptions(options);
        if (!view) {
            return false;
        }
        VLDirector::sharedDirector()->setOpenGLView(view);
        std::vector<unsigned char> rgba(16 * 16 * 4, 200);
        auto* image = new VLImage();
        image->initWithImageData(rgba.data(), static_cast<int>(rgba.size()), VLImage::kFmtRawData, 16, 16, 8);
        auto* texture = new VLTexture2D();
        texture->initWithImage(image);
        image->release();
        VLSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFrame(
            VLSpriteFrame::createWithTexture(texture, VLRect(0, 0, 16, 16)), "cell.png");
        texture->release();  // the frame holds it
        return true;
    }();
    return made;
}

void readJson()
{
    benchmark::DoNotOptimize(GUIReader::shareReader()->widgetFromJsonFile(files().jsonPath.c_str()));
    VLPoolManager::sharedPoolManager()->pop();
}

void readBinary()
{
    benchmark::DoNotOptimize(GUIReader::shareReader()->widgetFromBinaryFile(files().binaryPath.c_str()));
    VLPoolManager::sharedPoolManager()->pop();
}

void bareParse()
{
    // Parsed as the UI file reader parses it: iteratively, with its length.
    rapidjson::Document document;
    document.Parse<rapidjson::kParseIterativeFlag>(files().json.c_str(), files().json.size());
    benchmark::DoNotOptimize(document.IsObject());
}

void run(benchmark::State& state, void (*read)())
{
    if (!makeStage()) {
        state.SkipWithError("no headless GL view");
        return;
    }
    for (auto _ : state) {
        read();
    }
}

void BM_ReadJson(benchmark::State& state)
{
    run(state, readJson);
}
BENCHMARK(BM_ReadJson)->Unit(benchmark::kMillisecond);

void BM_ReadBinary(benchmark::State& state)
{
    run(state, readBinary);
}
BENCHMARK(BM_ReadBinary)->Unit(benchmark::kMillisecond);

void BM_BareParse(benchmark::State& state)
{
    for (auto _ : state) {
        bareParse();
    }
}
BENCHMARK(BM_BareParse)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (!makeStage()) {
        return 1;
    }
    double parse = 1e30;
    const double json = vela::bench::bestSeconds(readJson, &parse, bareParse);
    std::printf("ratio ui_reader_json_%d %.3f\n", kWidgets, json / parse);
    parse = 1e30;
    const double binary = vela::bench::bestSeconds(readBinary, &parse, bareParse);
    std::printf("ratio ui_reader_binary_%d %.3f\n", kWidgets, binary / parse);
    std::remove(files().jsonPath.c_str());
    std::remove(files().binaryPath.c_str());
    rmdir(files().dir.c_str());
    return 0;
}
