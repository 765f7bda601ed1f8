#pragma once

#include "FakeView.h"
#include "FramePump.h"
#include "GLTestContext.h"
#include "Goldens.h"
#include "OffscreenFramebuffer.h"
#include "ScopedFileUtils.h"
#include "SteppedDirector.h"
#include "TouchEventLog.h"

#include "cocoa/VLGeometry.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace vela {
class VLNode;
class VLScene;
namespace extension {
class VLEditBox;
}
namespace ui {
class Widget;
}
}  // namespace vela
class ApplicationMediator;
class BaseTouchLayer;
class GameStartup;

namespace vela::test {

// The game's views on a stage: the build's resource folder (app/res) and
// language package, every seam and route the game installs (GameStartup:
// the mediator with every feature's routes, the tips as the confirm-box
// presenter), and a director stepped at
// a fixed frame of kFrameMicros on the headless GL context. The 1280 x 720
// design area fills a kWidth x kHeight frame (8 points a pixel), drawn into
// a framebuffer that the goldens compare. Touches go in through the GL
// view, as the platform's do, at points of the design area.
//
//     ViewStage stage;
//     VLNode* box = stage.open("AlertBox");
//     stage.step(10);
//     stage.tap(stage.widget(box, "button_close"));
//     stage.expectGolden("goldens/tips/alert_box_closed.png");
class ViewStage {
public:
    static constexpr int kWidth = 160;
    static constexpr int kHeight = 90;
    // A frame of 1/30 s, rounded up: n frames never fall short of n / 30 s.
    static constexpr int64_t kFrameMicros = 33334;

    ViewStage();
    ~ViewStage();
    ViewStage(const ViewStage&) = delete;
    ViewStage& operator=(const ViewStage&) = delete;

    VLScene* scene() const { return running; }
    // Runs a new scene of the stage's own, in place of the one the game
    // switched to (a login's first guide reply replaces the scene).
    void takeBackScene();
    ApplicationMediator& mediator() const;

    // A new view of the route's name on the running scene above every view; null when it cannot be made.
    VLNode* open(const std::string& route);

    // Runs frames of the director's loop: the scheduler, actions and a visit
    // of the scene that draws nothing (drawing is off on the stage).
    void step(int frames = 1);
    // The same with drawing on, into the stage's frame: what goes wrong only
    // while a view draws (a GL error, a missing picture) shows in the log.
    void stepDrawing(int frames = 1);
    // One frame that lasts `micros`, for display rates other than 30 a second.
    void stepMicros(int64_t micros);
    // As many frames as make the time, rounded to the nearest frame.
    void stepSeconds(float seconds);
    // Frames, each followed by a short real-time pause, until done() holds:
    // for what comes in real time (the local servers' answers, transfers).
    // False when `timeout` of real time passed first.
    bool stepUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout = kPatience);
    // The same with frames no faster than the wall clock, as in the game:
    // for waits in which the view's own timers race a server's answer.
    bool stepInRealTimeUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout = kPatience);

    // One touch, by its design-area point (GL coordinates, y up).
    void press(VLPoint point);
    void drag(VLPoint point);
    void release(VLPoint point);
    // The system cancels the touch.
    void cancel();
    void tap(VLPoint point);
    // The centre of the widget's box, found by name; an absent widget, or
    // one no longer on the running scene (its view closed and was freed at
    // a step since), fails the test.
    void tap(ui::Widget* widget);
    // A finger's drags on the scrolled widget (a list or a scroll view, vertical), each of 120 points and
    // followed by the scroll's settling, until the item lies whole inside its frame; false when 40 drags
    // did not bring it there.
    bool dragIntoView(ui::Widget* scrolled, ui::Widget* item);
    // The widget of that name in any widget tree under the node; null when none.
    static ui::Widget* widget(VLNode* view, const char* name);
    // The text of the label of that name under the node, or a text that names it missing.
    static std::string labelText(VLNode* view, const char* name);
    // The centre of the node's content box in the design area.
    static VLPoint centreOf(VLNode* node);

    // A touch layer on the scene at the priority, under what is tested,
    // that records each phase of the touches reaching it; it lasts as long
    // as the stage.
    const TouchEventLog& recordTouchesBelow(int touchPriority);

    // The back key, as the keyboard delivers it.
    void backKey();
    // Keys typed, as the platform's keyboard delivers them: each character to
    // the text field that holds the keyboard (none until a tap on a field that
    // takes touches), "\b" the delete key.
    void type(const std::string& keys);
    // A player's typing in a text field: a tap on it, the delete key for each
    // character it holds, then the text's keys.
    void typeInto(ui::Widget* field, const std::string& text);
    // The same in an edit box: a tap on it opens its field for the keys.
    void typeInto(extension::VLEditBox* box, const std::string& text);

    // The running scene as it stands, drawn now: the stage's frames skip
    // their drawing, which only a picture needs.
    std::vector<uint8_t> pixels() const;
    // See expectGoldenPicture (Goldens.h); the path is under tests/. With
    // VELA_GALLERY_DIR set (`make gallery`), the scene is drawn instead at
    // the design area's own size, 1280 x 720, and written there under the
    // golden's path, uncompared: the goldens' 160 x 90 hold no word one can
    // read, and the texts drawn at the larger size keep it, so what the
    // stage draws after differs from a golden (and may fail a test).
    void expectGolden(const std::string& golden, GoldenTolerance tolerance = {}) const;

private:
    // The running scene drawn into a frame of the design area's size, RGBA rows top row first.
    std::vector<uint8_t> designSizePixels() const;
    void touch(void (VLEGLViewProtocol::*phase)(int, int[], float[], float[]), VLPoint point);
    // One frame of the director's loop; notes the views it left on the scene.
    void frame(int64_t micros);
    // False when the node is surely freed: off the scene with no view closed since the last frame.
    bool mayBeAlive(const VLNode* node) const;

    ScopedFileUtils files;
    GLTestContext gl{kWidth, kHeight};
    std::unique_ptr<OffscreenFramebuffer> target;
    SteppedDirector frames;
    FakeView* window = new FakeView(kWidth, kHeight);  // the director's
    std::unique_ptr<GameStartup> startup;
    VLScene* running = nullptr;
    std::vector<std::unique_ptr<TouchEventLog>> belowLogs;
    std::vector<BaseTouchLayer*> belowLayers;  // the scene's
    VLPoint last;
    int touchId = 0;
    std::vector<VLNode*> viewsAtLastFrame;  // compared by address only
};

// The running scene's children, the topmost first (the running scene, not
// the stage's own: the login may have replaced it).
std::vector<VLNode*> viewsFromTheTop();

// The topmost view of class V on the running scene, or null. A view that
// closed is freed at the next step: look it up again after stepping.
template <typename V>
V* topView()
{
    for (VLNode* node : viewsFromTheTop()) {
        if (auto* view = dynamic_cast<V*>(node)) {
            return view;
        }
    }
    return nullptr;
}

// Whether the node is in the running scene's tree. It compares addresses
// only, so it may be asked of a node that was freed.
bool onRunningScene(const VLNode* node);

// A point as a pair, for comparisons that print both coordinates.
inline std::pair<float, float> xy(const VLPoint& point)
{
    return {point.x, point.y};
}

}  // namespace vela::test
