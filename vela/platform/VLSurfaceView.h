#pragma once

#include "cocoa/VLGeometry.h"
#include "platform/VLES2Renderer.h"
#include "platform/VLMessageBoxOverlay.h"
#include "text_input_node/VLIMEDelegate.h"

#include <memory>
#include <string>
#include <vector>

// The platform surface under the GL view: it owns the back-end (context and
// default framebuffer), turns the back-end's pointer events into touch
// arrays for the GL view (the pointer is touch id 0), and routes keyboard
// text to the IME dispatcher while the engine holds the keyboard.
//
// The keyboard: setIMEKeyboardState(true) on the GL view makes the surface
// the first responder, which posts the will-show and did-show notices
// (rectangles in design units) and marks the keyboard shown; false posts
// the hide notices. While the keyboard is shown a new press on its strip
// is the keyboard's and one inside the focused text field is the field's
// own; a press elsewhere ends that field's editing, as a tap outside does
// on a phone, and then reaches the engine, so the first click after typing
// presses the button it lands on. Any new press off the strip ends the
// editing of a text field not added with addTextField and reaches the
// engine, where a press on that field takes the keyboard again. Touches
// that began before the keyboard came still end.
//
// For the edit boxes: the view slides up out of the keyboard's way
// (doAnimationWhenKeyboardMove) over the main scheduler's frames, the last
// will-show notice can be posted again for a newly focused box, and the
// caret rectangle sits just above the keyboard while it is shown. A
// desktop keyboard is a zero-height strip unless setKeyboardStrip says
// otherwise.
//
// Main thread only.

namespace vela {

class VLEGLViewProtocol;
class VLScheduler;

// A text field shown over the surface while it is edited (added with
// addTextField), in surface pixels with the origin top left.
class VLSurfaceTextField {
public:
    virtual ~VLSurfaceTextField() = default;
    virtual bool isFirstResponder() const = 0;
    virtual bool containsSurfacePoint(float x, float y) const = 0;
    // Ends the editing, which gives up the keyboard.
    virtual void resignFirstResponder() = 0;
};

class VLSurfaceView : public VLSurfaceEvents {
public:
    // Null when no back-end can be created. Touches go to glView.
    static std::unique_ptr<VLSurfaceView> create(const VLGLViewOptions& options, VLEGLViewProtocol* glView);
    ~VLSurfaceView() override;

    VLES2Renderer* getRenderer() { return renderer.get(); }
    int getWidth() const { return renderer->getWidth(); }
    int getHeight() const { return renderer->getHeight(); }
    void swapBuffers() { renderer->swapBuffers(); }

    // Engine-drawn message boxes (windows only): a click dismisses the front
    // box and reaches nothing else.
    void showMessageBox(const char* message, const char* title);
    bool isShowingMessageBox() const { return messageBoxes.isShowing(); }
    // Over the finished frame, before it is presented.
    void drawMessageBox() { messageBoxes.draw(getWidth(), getHeight()); }

    // Touch entries in surface pixels of the view, origin top left (the
    // back-end's pointer is in window pixels: the view's move is added).
    void touchesBegan(int count, int ids[], float xs[], float ys[]);
    void touchesMoved(int count, int ids[], float xs[], float ys[]);
    void touchesEnded(int count, int ids[], float xs[], float ys[]);
    void touchesCancelled(int count, int ids[], float xs[], float ys[]);

    // The keyboard, as the engine asks for it.
    bool becomeFirstResponder();
    bool resignFirstResponder();
    bool isFirstResponder() const { return firstResponder; }
    bool isKeyboardShown() const { return keyboardShown; }

    // The keyboard the next notices report: a strip of this height (surface
    // pixels) along the bottom edge, coming in over duration seconds. Zero
    // for a desktop keyboard.
    void setKeyboardStrip(float height, float duration);
    // The caret rectangle reported to the text system: zero height, just
    // above the keyboard while it is shown, else zero (surface pixels, origin
    // top left).
    const VLRect& getCaretRect() const { return caretRect; }

    // Fields shown over the surface; not owned, removed before they go.
    void addTextField(VLSurfaceTextField* field);
    void removeTextField(VLSurfaceTextField* field);

    // Slides the view up by max(distance, 0) design units (times the GL
    // view's vertical scale, in pixels) from where it was before any move,
    // over duration seconds from where it is now; 0 or less puts it back.
    void doAnimationWhenKeyboardMove(float duration, float distance);
    // Posts the last will-show notice again, so a newly focused box hears it.
    void doAnimationWhenAnotherEditBeClicked();
    // How far the view is moved up now, in surface pixels.
    float getViewOffset() const { return viewOffset; }

    // Text from the platform; ignored unless the surface is first responder.
    void insertText(const std::string& utf8);
    void deleteBackward();
    // Text being composed: dispatched only once committed by unmarkText.
    void setMarkedText(const std::string& utf8);
    void unmarkText();
    const std::string& getMarkedText() const { return markedText; }

    // The keyboard frame (surface pixels, origin top left) in design units
    // with the origin bottom left.
    VLRect keyboardRectInDesignUnits(const VLRect& rect) const;

    // VLSurfaceEvents: the back-end's pointer and keyboard.
    void onPointerDown(float x, float y) override;
    void onPointerMove(float x, float y) override;
    void onPointerUp(float x, float y) override;
    void onPointerCancel() override;
    void onText(const std::string& utf8) override;
    void onDeleteBackward() override;

private:
    class MoveTicker;

    explicit VLSurfaceView(VLEGLViewProtocol* glView) : glView(glView) {}

    void postKeyboardNotices(bool show);
    // A new press while the keyboard is shown: ends the editing it ends;
    // true when the press goes on to the engine.
    bool handleTouchesAfterKeyboardShow(float x, float y);
    void advanceViewMove(float dt);
    void setViewOffset(float offset);
    void stopViewMove();
    // Of the entries, those the GL view still holds; their count.
    int keepHeldTouches(int count, int ids[], float xs[], float ys[]);

    VLEGLViewProtocol* glView;
    std::unique_ptr<VLES2Renderer> renderer;
    bool firstResponder = false;
    bool keyboardShown = false;
    std::string markedText;
    float keyboardHeight = 0;
    float keyboardDuration = 0;
    bool hasShowNotice = false;
    VLIMEKeyboardNotificationInfo showNotice;
    VLRect caretRect;
    std::vector<VLSurfaceTextField*> textFields;
    // The view's move: where it is, where it goes, over how long.
    float viewOffset = 0;
    float moveFrom = 0;
    float moveTo = 0;
    float moveDuration = 0;
    float moveElapsed = 0;
    MoveTicker* ticker = nullptr;
    VLScheduler* moveScheduler = nullptr;
    VLMessageBoxOverlay messageBoxes;
    // The press that dismissed a box: its moves and release are dropped.
    bool swallowingPointer = false;
    // Where the pointer last was, for a cancel without a position.
    float pointerX = 0;
    float pointerY = 0;
};

}  // namespace vela
