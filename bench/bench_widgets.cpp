// Frame budget of a screen of widgets: a tree of 2,000 widgets laid out
// again and drawn every frame (director frames on a headless 1280 x 720 GL
// view). The tree is a root layout holding a clipped vertical list of 111
// rows; each row is a horizontal layout with a solid background and 17
// images from one sprite frame. Every frame the list scrolls, every row
// asks to be laid out again and the list refreshes (item order, margins,
// container size), so the layout passes run in full; a second benchmark
// draws the same frames without the layout passes. Each frame is drawn
// again by raw GL (RawQuads) from the widgets' quads, in the same run.
// Prints "share <name> <value>", the time of one frame over 1/30 s, and
// "ratio <name> <value>", our frame over the raw one, for
// widgets_layout_draw_2000 and widgets_draw_2000.
#include "Studio/GUI/Layouts/UILayout.h"
#include "Studio/GUI/UIWidgets/ScrollWidget/UIListView.h"
#include "Studio/GUI/UIWidgets/UIImageView.h"
#include "VLDirector.h"
#include "cocoa/VLArray.h"
#include "layers_scenes_transitions_nodes/VLLayerColor.h"
#include "layers_scenes_transitions_nodes/VLScene.h"
#include "platform/VLGL.h"
#include "platform/VLImage.h"
#include "platform/linux/VLEGLView.h"
#include "sprite_nodes/VLSpriteFrame.h"
#include "sprite_nodes/VLSpriteFrameCache.h"
#include "textures/VLTexture2D.h"

#include "FrameFigures.h"
#include "RawQuads.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace vela;
using namespace vela::ui;

constexpr int kRows = 111;
constexpr int kImagesPerRow = 17;
// The root, the list, and per row its layout and images.
constexpr int kWidgets = 2 + kRows * (1 + kImagesPerRow);
static_assert(kWidgets == 2000, "the tree holds 2,000 widgets");

void addIconFrame()
{
    constexpr int side = 32;
    std::vector<unsigned char> rgba(side * side * 4);
    for (size_t i = 0; i < rgba.size(); ++i) {
        rgba[i] = static_cast<unsigned char>(i % 4 == 3 ? 255 : (i * 53) % 256);
    }
    auto* image = new VLImage();
    image->initWithImageData(rgba.data(), static_cast<int>(rgba.size()), VLImage::kFmtRawData, side, side, 8);
    auto* texture = new VLTexture2D();
    texture->initWithImage(image);
    image->release();
    VLSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFrame(
        VLSpriteFrame::createWithTexture(texture, VLRect(0, 0, side, side)), "icon");
    texture->release();
}

Layout* makeRow(int index)
{
    Layout* row = Layout::create();
    row->setLayoutType(LAYOUT_LINEAR_HORIZONTAL);
    row->setSize(VLSize(1280, 56));
    row->setBackGroundColorType(LAYOUT_COLOR_SOLID);
    row->setBackGroundColor(vlColor3B{static_cast<uint8_t>(index * 2), 60, 120});
    for (int i = 0; i < kImagesPerRow; ++i) {
        ImageView* icon = ImageView::create();
        icon->loadTexture("icon", UI_TEX_TYPE_PLIST);
        row->addChild(icon);
        auto* parameter = static_cast<LinearLayoutParameter*>(icon->getLayoutParameter(LAYOUT_PARAMETER_LINEAR));
        parameter->setGravity(LINEAR_GRAVITY_CENTER_VERTICAL);
        parameter->setMargin(Margin(40, 0, 0, 0));
    }
    return row;
}

struct Screen {
    Layout* root = nullptr;
    ListView* list = nullptr;
};

Screen makeScreen()
{
    Screen screen;
    screen.root = Layout::create();
    screen.root->setSize(VLSize(1280, 720));
    screen.list = ListView::create();
    screen.list->setSize(VLSize(1280, 720));
    screen.list->setItemsMargin(4);
    for (int r = 0; r < kRows; ++r) {
        screen.list->pushBackCustomItem(makeRow(r));
    }
    screen.root->addChild(screen.list);
    return screen;
}

// The GL view and the screen on stage, made once for both benchmarks.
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
        VLDirector* director = VLDirector::sharedDirector();
        director->setOpenGLView(view);
        view->setDesignResolutionSize(1280, 720, kResolutionExactFit);
        addIconFrame();
        VLScene* scene = VLScene::create();
        screen = makeScreen();
        scene->addChild(screen.root);
        director->pushScene(scene);
        director->mainLoop();  // the scene enters and the tree is laid out once
        const bench::TreeQuads tree = quads();
        backgrounds =
            std::make_unique<bench::RawQuads>(tree.layer->getShaderProgram(), nullptr, tree.layer->getBlendFunc());
        icons = std::make_unique<bench::RawQuads>(tree.sprite->getShaderProgram(), tree.sprite->getTexture(),
                                                  tree.sprite->getBlendFunc());
    }

    // The quads of the frame drawn last, in the space of the list's content,
    // which scrolls as a whole.
    bench::TreeQuads quads()
    {
        bench::TreeQuads tree;
        bench::collectTreeQuads(screen.list->getInnerContainer(), screen.list->getInnerContainer(), tree);
        return tree;
    }

    // One frame: the list scrolls; with relayout, every row and the list are laid out again.
    void frame(bool relayout)
    {
        screen.list->jumpToPercentVertical(static_cast<float>(frameNumber++ % 100));
        if (relayout) {
            for (VLObject* row : *screen.list->getItems()) {
                static_cast<Layout*>(row)->requestDoLayout();
            }
            screen.list->requestRefreshView();
        }
        VLDirector::sharedDirector()->mainLoop();
        glFinish();
    }

    // Hands the reference the quads of the frame drawn last.
    void takeQuads()
    {
        const bench::TreeQuads tree = quads();
        backgrounds->replace(tree.colours);
        icons->replace(tree.sprites);
        const VLAffineTransform toWorld = screen.list->getInnerContainer()->nodeToWorldTransform();
        backgrounds->setTransform(toWorld);
        icons->setTransform(toWorld);
    }

    void rawFrame() { bench::drawRawFrame({backgrounds.get(), icons.get()}); }

    void run(benchmark::State& state, const std::string& name, bool relayout)
    {
        auto engineFrame = [&] { frame(relayout); };
        auto between = [&] { takeQuads(); };
        auto reference = [&] { rawFrame(); };
        bench::compareFrames(state, figures, name, engineFrame, between, reference);
    }

    Screen screen;
    int frameNumber = 0;
    std::unique_ptr<bench::RawQuads> backgrounds;
    std::unique_ptr<bench::RawQuads> icons;
    bench::Figures figures;
};

Stage& stage()
{
    static Stage instance;
    return instance;
}

void BM_LayoutAndDraw2000Widgets(benchmark::State& state)
{
    if (!stage().screen.list) {
        state.SkipWithError("no headless GL view");
        return;
    }
    stage().run(state, "widgets_layout_draw_2000", true);
}
BENCHMARK(BM_LayoutAndDraw2000Widgets)->Unit(benchmark::kMillisecond);

// The same frames without the layout passes: what drawing alone takes.
void BM_Draw2000Widgets(benchmark::State& state)
{
    if (!stage().screen.list) {
        state.SkipWithError("no headless GL view");
        return;
    }
    stage().run(state, "widgets_draw_2000", false);
}
BENCHMARK(BM_Draw2000Widgets)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    stage().figures.print();
    VLDirector::sharedDirector()->end();
    VLDirector::sharedDirector()->mainLoop();
    return 0;
}
