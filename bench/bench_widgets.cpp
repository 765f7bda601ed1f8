// Frame budget of a screen of widgets: a tree of 2,000 widgets laid out
// again and drawn every frame (director frames on a headless 1280 x 720 GL
// view). The tree is a root layout holding a clipped vertical list of 111
// rows; each row is a horizontal layout with a solid background and 17
// images from one sprite frame. Every frame the list scrolls, every row
// asks to be laid out again and the list refreshes (item order, margins,
// container size), so the layout passes run in full; a second benchmark
// draws the same frames without the layout passes. Each frame is drawn
// again by raw GL (RawQuads) from the widgets' quads, in the same run.
// A third screen holds the game's base widgets: a pageable table of 32
// cells that turns a page every 10 frames, a row of 6 tabs that switches
// every 15, a scroll view of 30 rows with its scroll bar that scrolls every
// frame, and 8 tweening numbers that count every frame into bars.
// Prints "share <name> <value>", the time of one frame over 1/30 s, and
// "ratio <name> <value>", our frame over the raw one, for
// widgets_layout_draw_2000, widgets_draw_2000 and base_widgets.
#include "Studio/GUI/Layouts/UILayout.h"
#include "Studio/GUI/System/UITouchGroup.h"
#include "Studio/GUI/UIWidgets/ScrollWidget/UIListView.h"
#include "Studio/GUI/UIWidgets/UIImageView.h"
#include "VLDirector.h"
#include "base/BaseCell.h"
#include "base/BasePageableCellTableModel.h"
#include "base/BaseScrollBar.h"
#include "base/BaseTabGroup.h"
#include "base/BaseTweenNumericIndicatorDelegate.h"
#include "base/BaseUIScrollView.h"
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

#include <cstdio>
#include <cstdlib>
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

VLImage* iconImage()
{
    constexpr int side = 32;
    std::vector<unsigned char> rgba(side * side * 4);
    for (size_t i = 0; i < rgba.size(); ++i) {
        rgba[i] = static_cast<unsigned char>(i % 4 == 3 ? 255 : (i * 53) % 256);
    }
    auto* image = new VLImage();
    image->initWithImageData(rgba.data(), static_cast<int>(rgba.size()), VLImage::kFmtRawData, side, side, 8);
    return image;
}

void addIconFrame()
{
    constexpr int side = 32;
    VLImage* image = iconImage();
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

// The base widgets' screen; every image is the icon, written to a file
// because the widgets load theirs by name.
class BaseWidgetsScreen : public VLObject {
public:
    static constexpr int kRows = 4;
    static constexpr int kColumns = 8;
    static constexpr int kTabs = 6;
    static constexpr int kListRows = 30;
    static constexpr int kNumbers = 8;

    ~BaseWidgetsScreen() override
    {
        for (BaseTweenNumericIndicatorDelegate* tween : tweens) {
            tween->removeEventListener();
            tween->release();
        }
        if (table) {
            table->release();
        }
    }

    bool build(VLNode* parent, const std::string& iconFile)
    {
        icon = iconFile;
        root = ui::TouchGroup::create();
        parent->addChild(root);
        buildTable();
        buildTabs();
        buildList();
        buildNumbers();
        return table && tabs && list;
    }

    void fillCells(int first, int end, VLArray* cells)
    {
        for (int i = first; i < end; ++i) {
            static_cast<BaseCell*>(cells->objectAtIndex(i - first))->setResource(icon.c_str());
        }
    }

    // What changes in one frame of the screen.
    void frame(int number)
    {
        if (number % 10 == 0) {
            table->onTouchNextPageButton(nullptr, ui::TOUCH_EVENT_ENDED);
            if (table->getCurrentPage() == table->getPageCount()) {
                table->updateDataSize(kRows * kColumns * 5);
            }
        }
        if (number % 15 == 0) {
            tabs->setToggleTab(tabs->getTabs()[static_cast<size_t>(number / 15) % kTabs]);
        }
        list->scrollChildren(0, number % 60 < 30 ? 20.0f : -20.0f);
        if (number % 30 == 0) {
            for (size_t i = 0; i < tweens.size(); ++i) {
                tweens[i]->setNumber(number % 60 == 0 ? 1000 : 100 + static_cast<int>(i) * 50);
            }
        }
    }

    ui::TouchGroup* root = nullptr;

private:
    void buildTable()
    {
        table = BasePageableCellTableModel::create(kRows, kColumns, 4, 4);
        table->addUpdateInfoEventListener(
            this, [this](int first, int end, VLArray* cells) { fillCells(first, end, cells); }, nullptr);
        for (int row = 0; row < kRows; ++row) {
            for (int column = 0; column < kColumns; ++column) {
                auto* cell = vlCreate<BaseCell>(icon.c_str());
                table->pushCell(cell, row, column);
            }
        }
        table->setPosition(VLPoint(40, 680));
        root->addWidget(table);
        table->updateDataSize(kRows * kColumns * 5);
    }
    void buildTabs()
    {
        tabs = BaseTabGroup::create(TAB_DIRECTION_HORIZONTAL);
        for (int i = 0; i < kTabs; ++i) {
            tabs->appendTab(BaseTab::create(icon.c_str(), icon.c_str(), nullptr, nullptr, 0), 8);
        }
        tabs->setPosition(VLPoint(40, 40));
        root->addChild(tabs);
    }
    void buildList()
    {
        BaseScrollBar* bar = BaseScrollBar::create(VLSize(8, 400));
        bar->setPosition(VLPoint(1250, 560));
        root->addChild(bar);
        list = BaseUIScrollView::create(ui::SCROLLVIEW_DIR_VERTICAL, bar, false, 0, 0, -1000);
        list->setClippingEnabled(false);  // the reference draws no clipping either
        list->setSize(VLSize(560, 400));
        list->setPosition(VLPoint(680, 160));
        for (int r = 0; r < kListRows; ++r) {
            ui::Layout* row = ui::Layout::create();
            row->setSize(VLSize(560, 36));
            row->setPosition(VLPoint(0, 36.0f * (kListRows - 1 - r)));
            for (int i = 0; i < 12; ++i) {
                ui::ImageView* image = ui::ImageView::create();
                image->loadTexture(icon.c_str());
                image->setPosition(VLPoint(24 + 44.0f * i, 18));
                row->addChild(image);
            }
            list->addChild(row);
        }
        list->setInnerContainerSize(VLSize(560, 36.0f * kListRows));
        root->addWidget(list);
    }
    // A bar as long as its number in thousandths of its icon's width, so
    // that every frame of a tween changes a quad.
    class NumberBar : public VLSprite {
    public:
        void show(int number) { setScaleX(number / 1000.0f); }
    };
    void buildNumbers()
    {
        for (int i = 0; i < kNumbers; ++i) {
            auto* bar = new NumberBar();
            bar->initWithFile(icon.c_str());
            bar->autorelease();
            bar->setAnchorPoint(VLPoint(0, 0.5f));
            bar->setPosition(VLPoint(40, 140 + 24.0f * i));
            root->addChild(bar);
            tweens.push_back(new BaseTweenNumericIndicatorDelegate(
                bar, [bar](int number) { bar->show(number); }, 1, bar));
            tweens.back()->setNumber(100);
        }
    }

    std::string icon;
    BasePageableCellTableModel* table = nullptr;
    BaseTabGroup* tabs = nullptr;
    BaseUIScrollView* list = nullptr;
    std::vector<BaseTweenNumericIndicatorDelegate*> tweens;
};

// The GL view and the screens on stage, made once for the benchmarks.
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
        buildBaseWidgets(scene);
    }

    // Before the director ends: the tweens leave its scheduler.
    void endBaseWidgets()
    {
        if (baseWidgets) {
            baseWidgets->release();
            baseWidgets = nullptr;
        }
    }

    ~Stage()
    {
        if (!iconFolder.empty()) {
            std::remove((iconFolder + "/icon.png").c_str());
            std::remove(iconFolder.c_str());
        }
    }

    void buildBaseWidgets(VLScene* scene)
    {
        char folder[] = "/tmp/bench_widgets_XXXXXX";
        if (!mkdtemp(folder)) {
            return;
        }
        iconFolder = folder;
        const std::string file = iconFolder + "/icon.png";
        VLImage* image = iconImage();
        const bool saved = image->saveToFile(file.c_str(), false);
        image->release();
        if (!saved) {
            return;
        }
        baseWidgets = new BaseWidgetsScreen();
        if (!baseWidgets->build(scene, file)) {
            baseWidgets->release();
            baseWidgets = nullptr;
            return;
        }
        baseWidgets->root->setVisible(false);
    }

    bench::TreeQuads baseWidgetQuads()
    {
        bench::TreeQuads tree;
        bench::collectTreeQuads(baseWidgets->root, baseWidgets->root->getParent(), tree);
        return tree;
    }

    // The base widgets' screen alone on stage, each frame changing what the game's screens change.
    void runBaseWidgets(benchmark::State& state)
    {
        screen.root->setVisible(false);
        baseWidgets->root->setVisible(true);
        VLDirector::sharedDirector()->mainLoop();
        const bench::TreeQuads first = baseWidgetQuads();
        bench::RawQuads colours(first.layer->getShaderProgram(), nullptr, first.layer->getBlendFunc());
        bench::RawQuads sprites(first.sprite->getShaderProgram(), first.sprite->getTexture(),
                                first.sprite->getBlendFunc());
        int number = 0;
        auto engineFrame = [&] {
            baseWidgets->frame(number++);
            VLDirector::sharedDirector()->mainLoop();
            glFinish();
        };
        auto between = [&] {
            const bench::TreeQuads tree = baseWidgetQuads();
            colours.replace(tree.colours);
            sprites.replace(tree.sprites);
            const VLAffineTransform toWorld = baseWidgets->root->getParent()->nodeToWorldTransform();
            colours.setTransform(toWorld);
            sprites.setTransform(toWorld);
        };
        auto reference = [&] { bench::drawRawFrame({&colours, &sprites}); };
        bench::compareFrames(state, figures, "base_widgets", engineFrame, between, reference);
        baseWidgets->root->setVisible(false);
        screen.root->setVisible(true);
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
    BaseWidgetsScreen* baseWidgets = nullptr;
    std::string iconFolder;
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

// The game's base widgets at work: pages turned, tabs switched, a list
// scrolled with its bar, numbers counting.
void BM_BaseWidgets(benchmark::State& state)
{
    if (!stage().screen.list || !stage().baseWidgets) {
        state.SkipWithError("no headless GL view or no icon file");
        return;
    }
    stage().runBaseWidgets(state);
}
BENCHMARK(BM_BaseWidgets)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    stage().figures.print();
    stage().endBaseWidgets();
    VLDirector::sharedDirector()->end();
    VLDirector::sharedDirector()->mainLoop();
    return 0;
}
