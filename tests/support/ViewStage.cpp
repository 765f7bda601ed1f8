/*
 * Brings up the game on an offscreen framebuffer and lets a test drive it frame by frame. The
 * constructor sets up files, language, window, director and an empty running scene; the destructor
 * takes them down in an order that leaves the process-wide state ready for the next stage. Touches
 * are given in design coordinates and enter through the window's own touch handlers, typed text
 * through the input dispatcher. Drawing of content is a static switch, off except in the methods
 * that need a picture. After each stepped frame the scene's children are noted, so that a tap can
 * tell whether a widget pointer may still be used.
 */
#include "ViewStage.h"

#include "TestPaths.h"

#include "GUI/VLEditBox/VLEditBox.h"
#include "GameStartup.h"
#include "Studio/GUI/BaseClasses/UIWidget.h"
#include "Studio/GUI/System/UIHelper.h"
#include "Studio/GUI/System/UITouchGroup.h"
#include "Studio/GUI/UIWidgets/UILabel.h"
#include "Studio/GUI/UIWidgets/UITextField.h"
#include "VLDirector.h"
#include "base/BaseTouchLayer.h"
#include "base_nodes/VLNode.h"
#include "cocoa/VLArray.h"
#include "keypad_dispatcher/VLKeypadDispatcher.h"
#include "layers_scenes_transitions_nodes/VLScene.h"
#include "manager/LanguageManager.h"
#include "mediator/ApplicationMediator.h"
#include "platform/VLBitmapCache.h"
#include "script_support/VLScriptSupport.h"
#include "shaders/VLGLStateCache.h"
#include "text_input_node/VLIMEDispatcher.h"
#include "utils/FileIOUtil.h"
#include "view/hall/HallRoutes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <thread>

namespace vela::test {

namespace {

// The language package the client loads (traditional Chinese), whose
// stand-in texts are their keys.
constexpr int kLanguage = 2;
// The pictures and texts the stages of a process decode and paint again
// and again, kept for the process (VLBitmapCache) up to this many bytes.
constexpr size_t kKeptBitmapBytes = size_t(128) << 20;

// Loads the package into an empty dictionary. The build's package does not
// change while a test process runs: it is read and parsed by the first
// stage, and every later stage starts from a copy of what that one read.
bool loadStageLanguage()
{
    // A failed load is kept too: the static then holds nullopt, and every later stage reports the
    // failure without trying again.
    static const std::optional<std::map<std::string, std::string>> loaded =
        []() -> std::optional<std::map<std::string, std::string>> {
        // Starts from an empty dictionary so that the copy kept for later stages holds this
        // package alone.
        LanguageManager::clearForTesting();
        if (!LanguageManager::loadLanguagePackage(kLanguage)) {
            return std::nullopt;
        }
        return LanguageManager::dictionary();
    }();
    if (!loaded) {
        return false;
    }
    LanguageManager::restoreForTesting(*loaded);
    return true;
}

// The goldens taken with the hall's shortcut bar on show, which a new icon
// on it may redraw (the screen generator prints the refresh of them all).
constexpr const char* kShortcutBarGoldens = "tests/goldens/hall/shortcut_bar_shown.txt";

const std::set<std::string>& goldensShowingTheShortcutBar()
{
    // Read once per process. If the list cannot be opened the set is empty, and then each golden
    // that shows the bar fails in expectGolden.
    static const std::set<std::string> listed = [] {
        std::set<std::string> goldens;
        std::ifstream list(sourceDir() + "/" + kShortcutBarGoldens);
        for (std::string line; std::getline(list, line);) {
            if (!line.empty() && line[0] != '#') {
                goldens.insert(line);
            }
        }
        return goldens;
    }();
    return listed;
}

// Whether the node, and every node above it, is visible on the running scene.
bool shownOnScene(VLNode* node)
{
    // Keeps the last node visited, because the loop leaves `node` null. A null node gives a null
    // top and so false, which covers a view that was not kept.
    VLNode* top = nullptr;
    for (; node; node = node->getParent()) {
        if (!node->isVisible()) {
            return false;
        }
        top = node;
    }
    return top && top == VLDirector::sharedDirector()->getRunningScene();
}

}  // namespace

ViewStage::ViewStage()
{
    files.utils->setResourceRoot(binaryDir() + "/app/res");
    EXPECT_TRUE(gl.isValid());
    // The cache is global and may still describe the context of an earlier stage, so it is dropped
    // before anything is bound in this one.
    vlGLInvalidateStateCache();
    target = std::make_unique<OffscreenFramebuffer>(kWidth, kHeight);
    EXPECT_TRUE(target->isComplete());
    // The build's folder holds its data files as the build stores them.
    FileIOUtil::m_bFileIsSecret = FileIOUtil::shippedFilesScrambled();
    EXPECT_TRUE(loadStageLanguage());
    VLBitmapCache::shared().setLimit(kKeptBitmapBytes);
    VLDirector* director = VLDirector::sharedDirector();
    director->setOpenGLView(window);
    window->setDesignResolutionSize(1280, 720, kResolutionExactFit);
    director->setProjection(kVLDirectorProjection2D);
    // The game's frame rate, which what counts in frames reads.
    director->setAnimationInterval(1.0 / 30);
    VLNode::setDrawsContent(false);
    startup = std::make_unique<GameStartup>();
    running = VLScene::create();
    director->runWithScene(running);
    // Runs the scene's first frame and fills viewsAtLastFrame, which mayBeAlive() reads.
    step();
}

ViewStage::~ViewStage()
{
    VLNode::setDrawsContent(true);
    // The layers hold plain pointers to the logs this stage owns, so the listeners are taken off
    // while the logs still exist.
    for (BaseTouchLayer* layer : belowLayers) {
        layer->addTouchEventListener(nullptr, nullptr);
    }
    // A test may have ended the game itself; existingDirector() then gives null and no new
    // director is made. Otherwise end() needs one more turn of the main loop to be carried out,
    // while the startup object and the framebuffer are still there.
    if (VLDirector* director = VLDirector::existingDirector()) {
        director->end();
        director->mainLoop();
    }
    startup.reset();
    LanguageManager::clearForTesting();
    FileIOUtil::m_bFileIsSecret = false;
    target.reset();
    vlGLInvalidateStateCache();
}

void ViewStage::takeBackScene()
{
    // `running` has to follow the new scene, since recordTouchesBelow() adds its layers to it.
    running = VLScene::create();
    VLDirector::sharedDirector()->replaceScene(running);
    step();
}

ApplicationMediator& ViewStage::mediator() const
{
    return *ApplicationMediator::getInstance();
}

VLNode* ViewStage::open(const std::string& route)
{
    return mediator().openNamedView(route);
}

void ViewStage::step(int count)
{
    for (int i = 0; i < count; ++i) {
        frame(kFrameMicros);
    }
}

void ViewStage::frame(int64_t micros)
{
    frames.frame(micros);
    // Taken after the frame, so a view missing from the scene later was closed since this point.
    viewsAtLastFrame = viewsFromTheTop();
}

// Compares addresses and never reads the node, so it may be asked about a pointer whose widget is
// already freed. True is a maybe: once any view has closed since the last frame, every node off
// the scene passes.
bool ViewStage::mayBeAlive(const VLNode* node) const
{
    if (onRunningScene(node)) {
        return true;
    }
    // Off the scene, a node lives on only when its view closed since the last frame.
    return std::any_of(viewsAtLastFrame.begin(), viewsAtLastFrame.end(),
                       [](const VLNode* view) { return !onRunningScene(view); });
}

void ViewStage::stepDrawing(int count)
{
    VLNode::setDrawsContent(true);
    step(count);
    VLNode::setDrawsContent(false);
}

void ViewStage::stepMicros(int64_t micros)
{
    frame(micros);
}

void ViewStage::stepSeconds(float seconds)
{
    // Rounds to the nearest whole frame, so a time shorter than half a frame steps none.
    step(static_cast<int>(std::lround(seconds * 1e6f / kFrameMicros)));
}

bool ViewStage::stepUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout)
{
    return repeatUntil([this] { step(); }, done, timeout);
}

bool ViewStage::stepInRealTimeUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout)
{
    return repeatUntil(
        [this] {
            // The end is fixed before the step, so the time the step takes counts towards the
            // frame. If the step takes longer than that, sleep_until returns at once.
            const auto end = std::chrono::steady_clock::now() + std::chrono::microseconds(kFrameMicros);
            step();
            std::this_thread::sleep_until(end);
        },
        done, timeout);
}

void ViewStage::touch(void (VLEGLViewProtocol::*phase)(int, int[], float[], float[]), VLPoint point)
{
    // Design points count y from the bottom, window points from the top, hence the flip. With a
    // window 360 high, a scale of 0.5 and a viewport at (0, 0), the point (100, 200) becomes x =
    // 50 and y = 360 - 100 = 260.
    const VLRect& viewport = window->getViewPortRect();
    float x = point.x * window->getScaleX() + viewport.origin.x;
    float y = window->getFrameSize().height - (point.y * window->getScaleY() + viewport.origin.y);
    int id = touchId;
    (window->*phase)(1, &id, &x, &y);
    last = point;
}

void ViewStage::press(VLPoint point)
{
    // Each press is a new touch with its own id. drag(), release() and cancel() reuse the current
    // id, so they belong after a press.
    ++touchId;
    touch(&VLEGLViewProtocol::handleTouchesBegin, point);
}

void ViewStage::drag(VLPoint point)
{
    touch(&VLEGLViewProtocol::handleTouchesMove, point);
}

void ViewStage::release(VLPoint point)
{
    touch(&VLEGLViewProtocol::handleTouchesEnd, point);
}

void ViewStage::cancel()
{
    // A cancel has no place of its own, so it is sent from the last point touched.
    touch(&VLEGLViewProtocol::handleTouchesCancel, last);
}

void ViewStage::tap(VLPoint point)
{
    press(point);
    release(point);
}

void ViewStage::tap(ui::Widget* widget)
{
    // The checks come before centreOf(), which reads the widget. A failed ASSERT returns from this
    // method only; the calling test runs on.
    ASSERT_NE(widget, nullptr) << "no widget to tap";
    ASSERT_TRUE(mayBeAlive(widget))
        << "the widget to tap is off the running scene and no view closed since the last "
           "frame: a closed view is freed at the next step, so look it up again after stepping";
    tap(centreOf(widget));
}

bool ViewStage::dragIntoView(ui::Widget* scrolled, ui::Widget* item)
{
    // The visible range is measured from the widget's origin as its lower edge, which holds for an
    // anchor at the bottom. An item higher than the range can never fit, and the method gives up
    // after 40 drags.
    const VLPoint origin = scrolled->convertToWorldSpace(VLPoint(0, 0));
    const float low = origin.y;
    const float high = origin.y + scrolled->getSize().height;
    const float half = item->getSize().height / 2;
    for (int drags = 0; drags < 40; ++drags) {
        const float y = centreOf(item).y;
        if (y - half >= low && y + half <= high) {
            return true;
        }
        // An item below the frame comes up with a finger moving up, one above with a finger moving down.
        const float step = y - half < low ? 20.0f : -20.0f;
        // Every drag starts in the middle and moves the finger 120 units in six moves of 20, with
        // a frame after each so that the scrolling follows.
        const VLPoint from(origin.x + scrolled->getSize().width / 2, (low + high) / 2);
        press(from);
        for (int move = 1; move <= 6; ++move) {
            drag(VLPoint(from.x, from.y + step * move));
            this->step();
        }
        release(VLPoint(from.x, from.y + step * 6));
        // Lets the scrolling run on after the release before the item's place is measured again.
        this->step(30);
    }
    return false;
}

namespace {

bool inTree(VLNode* tree, const VLNode* node)
{
    // The node sought is only compared, never read; the nodes of `tree` are read and have to be
    // alive.
    if (tree == node) {
        return true;
    }
    VLArray* children = tree->getChildren();
    for (unsigned i = 0; children && i < children->count(); ++i) {
        if (inTree(static_cast<VLNode*>(children->objectAtIndex(i)), node)) {
            return true;
        }
    }
    return false;
}

}  // namespace

std::vector<VLNode*> viewsFromTheTop()
{
    std::vector<VLNode*> views;
    // Never makes a director: a test may have ended the game.
    VLDirector* director = VLDirector::existingDirector();
    VLScene* running = director ? director->getRunningScene() : nullptr;
    VLArray* children = running ? running->getChildren() : nullptr;
    // Later children lie on top, so the list is built from the end. The index runs from count down
    // to 1, because an unsigned index would wrap below 0.
    for (unsigned i = children ? children->count() : 0; i > 0; --i) {
        views.push_back(static_cast<VLNode*>(children->objectAtIndex(i - 1)));
    }
    return views;
}

bool onRunningScene(const VLNode* node)
{
    VLDirector* director = VLDirector::existingDirector();
    VLScene* running = director ? director->getRunningScene() : nullptr;
    return running && node && inTree(running, node);
}

VLPoint ViewStage::centreOf(VLNode* node)
{
    // A widget's box lies around its anchor, the origin of its node space.
    if (auto* widget = dynamic_cast<ui::Widget*>(node)) {
        const VLSize size = widget->getSize();
        const VLPoint anchor = widget->getAnchorPoint();
        // An anchor of (0.5, 0.5) gives the offset (0, 0); with an anchor of (0, 0) a 100 x 40
        // widget has its centre at (50, 20).
        return widget->convertToWorldSpace(VLPoint(size.width * (0.5f - anchor.x), size.height * (0.5f - anchor.y)));
    }
    const VLSize size = node->getContentSize();
    return node->convertToWorldSpace(VLPoint(size.width / 2, size.height / 2));
}

// Asks the view itself first, as a touch group and then as a widget tree, and goes down into the
// children after that. This finds widgets below plain nodes too; among equal names the first found
// wins, and null means there is none.
ui::Widget* ViewStage::widget(VLNode* view, const char* name)
{
    if (!view) {
        return nullptr;
    }
    if (auto* group = dynamic_cast<ui::TouchGroup*>(view)) {
        if (ui::Widget* found = group->getWidgetByName(name)) {
            return found;
        }
    }
    if (auto* tree = dynamic_cast<ui::Widget*>(view)) {
        if (ui::Widget* found = ui::UIHelper::seekWidgetByName(tree, name)) {
            return found;
        }
    }
    VLArray* children = view->getChildren();
    for (unsigned int i = 0; children && i < children->count(); ++i) {
        if (ui::Widget* found = widget(static_cast<VLNode*>(children->objectAtIndex(i)), name)) {
            return found;
        }
    }
    return nullptr;
}

const TouchEventLog& ViewStage::recordTouchesBelow(int touchPriority)
{
    // Each log is allocated on its own so that its address stays the same when the vector grows:
    // the layer's listener and the returned reference both depend on it.
    belowLogs.push_back(std::make_unique<TouchEventLog>());
    BaseTouchLayer* layer = BaseTouchLayer::create(touchPriority);
    layer->addTouchEventListener(belowLogs.back().get(), belowLogs.back()->listener());
    running->addChild(layer);
    belowLayers.push_back(layer);
    return *belowLogs.back();
}

void ViewStage::backKey()
{
    VLDirector::sharedDirector()->getKeypadDispatcher()->dispatchKeypadMSG(kTypeBackClicked);
}

void ViewStage::type(const std::string& keys)
{
    VLIMEDispatcher* dispatcher = VLIMEDispatcher::sharedDispatcher();
    for (size_t at = 0; at < keys.size();) {
        if (keys[at] == '\b') {
            dispatcher->dispatchDeleteBackward();
            ++at;
            continue;
        }
        // One character a key: its lead byte and the continuation bytes after it.
        size_t end = at + 1;
        // The bound keeps a character cut short at the end of the text from reading past it. "é"
        // goes out as one insert of two bytes, as a keyboard would send it.
        while (end < keys.size() && (static_cast<unsigned char>(keys[end]) & 0xC0) == 0x80) {
            ++end;
        }
        dispatcher->dispatchInsertText(keys.data() + at, static_cast<int>(end - at));
        at = end;
    }
}

void ViewStage::typeInto(ui::Widget* widget, const std::string& text)
{
    auto* field = dynamic_cast<ui::TextField*>(widget);
    ASSERT_NE(field, nullptr) << "no text field to type in";
    tap(field);
    std::string keys;
    // The deletes are counted before anything is typed, since typing changes the text being read.
    // There is one per character, not per byte: a field holding "aé" takes two.
    for (const char* held = field->getStringValue(); *held != '\0'; ++held) {
        if ((static_cast<unsigned char>(*held) & 0xC0) != 0x80) {
            keys += '\b';  // a character's lead byte
        }
    }
    type(keys + text);
}

void ViewStage::typeInto(extension::VLEditBox* box, const std::string& text)
{
    ASSERT_NE(box, nullptr) << "no edit box to type in";
    // Taps by point, so the check on freed widgets does not apply here; the box has to be alive.
    tap(centreOf(box));
    std::string keys;
    for (const char* held = box->getText(); *held != '\0'; ++held) {
        if ((static_cast<unsigned char>(*held) & 0xC0) != 0x80) {
            keys += '\b';  // a character's lead byte
        }
    }
    type(keys + text);
}

std::vector<uint8_t> ViewStage::pixels() const
{
    VLNode::setDrawsContent(true);
    VLDirector::sharedDirector()->drawFrame();
    VLNode::setDrawsContent(false);
    return target->pixels();
}

std::string ViewStage::labelText(VLNode* view, const char* name)
{
    auto* label = dynamic_cast<ui::Label*>(widget(view, name));
    // A missing label, or a widget of another class, gives a text with its name, so a failed
    // comparison shows what was not found.
    return label ? label->getStringValue() : "<no label " + std::string(name) + ">";
}

std::vector<uint8_t> ViewStage::designSizePixels() const
{
    constexpr int kDesignWidth = 1280, kDesignHeight = 720;
    // Each framebuffer binds its texture behind the state cache's back, and clearing the cache drops the
    // matrices too: the design resolution set after each clearing sets the projection again.
    const auto drawInto = [this](int width, int height) {
        vlGLInvalidateStateCache();
        window->setFrameSize(width, height);
        window->setDesignResolutionSize(1280, 720, kResolutionExactFit);
    };
    std::vector<uint8_t> read;
    {
        // The large framebuffer lives in this block alone: the picture is read before it goes, and
        // the stage's own target is bound again after it.
        OffscreenFramebuffer large(kDesignWidth, kDesignHeight);
        drawInto(kDesignWidth, kDesignHeight);
        VLNode::setDrawsContent(true);
        VLDirector::sharedDirector()->drawFrame();
        VLNode::setDrawsContent(false);
        read = large.pixels();
    }
    glBindFramebuffer(GL_FRAMEBUFFER, target->id());
    // Puts the window back to the stage's size, on which pixels() and the mapping of touches
    // depend.
    drawInto(kWidth, kHeight);
    std::vector<uint8_t> picture(read.size());
    const size_t row = size_t(kDesignWidth) * 4;
    for (int y = 0; y < kDesignHeight; ++y) {
        // Framebuffer rows come bottom first and a picture's top first, so row 0 is copied from
        // row 719 and row 719 from row 0.
        std::copy_n(&read[(kDesignHeight - 1 - y) * row], row, &picture[y * row]);
    }
    return picture;
}

void ViewStage::expectGolden(const std::string& golden, GoldenTolerance tolerance) const
{
    // With a gallery folder set, the picture is saved at design size and nothing is compared,
    // neither the golden nor the shortcut bar list.
    if (!golden_detail::galleryFolder().empty()) {
        golden_detail::saveGalleryPicture(designSizePixels(), 1280, 720, golden);
        return;
    }
    const bool showsTheBar = shownOnScene(mediator().keptView(HallRoutes::kShortcutBar.name));
    // Checked both ways: a golden that shows the bar has to be listed, and a listed one has to
    // show it, so the list cannot go stale unnoticed.
    EXPECT_EQ(showsTheBar, goldensShowingTheShortcutBar().count(golden) == 1)
        << golden
        << (showsTheBar ? " shows the hall's shortcut bar: list it in " : " shows no shortcut bar: take it off ")
        << kShortcutBarGoldens;
    expectGoldenPicture(pixels(), kWidth, kHeight, golden, tolerance);
}

}  // namespace vela::test
