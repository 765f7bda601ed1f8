#pragma once

#include "cocoa/VLGeometry.h"
#include "platform/linux/VLGLViewImpl.h"
#include "platform/linux/VLMessageBoxOverlay.h"

#include <memory>
#include <string>

// The platform surface under the GL view: it owns the back-end (context and
// default framebuffer), turns the back-end's pointer events into touch
// arrays for the GL view (the pointer is touch id 0), and routes keyboard
// text to the IME dispatcher while the engine holds the keyboard.
//
// The keyboard: setIMEKeyboardState(true) on the GL view makes the surface
// the first responder, which posts the will-show and did-show notices
// (rectangles in design units) and marks the keyboard shown; false posts
// the hide notices. While the keyboard is shown a new touch does not reach
// the engine, but touches that began before it still end.
//
// Main thread only.

namespace vela {

class VLEGLViewProtocol;
class VLRect;

class VLSurfaceView : public VLSurfaceEvents {
public:
    // Null when no back-end can be created. Touches go to glView.
    static std::unique_ptr<VLSurfaceView> create(const VLGLViewOptions& options, VLEGLViewProtocol* glView);
    ~VLSurfaceView() override;

    VLGLViewImpl* getRenderer() { return renderer.get(); }
    int getWidth() const { return renderer->getWidth(); }
    int getHeight() const { return renderer->getHeight(); }
    void swapBuffers() { renderer->swapBuffers(); }

    // Engine-drawn message boxes (windows only): a click dismisses the front
    // box and reaches nothing else.
    void showMessageBox(const char* message, const char* title);
    bool isShowingMessageBox() const { return messageBoxes.isShowing(); }
    // Over the finished frame, before it is presented.
    void drawMessageBox() { messageBoxes.draw(getWidth(), getHeight()); }

    // Touch entries in surface pixels, origin top left.
    void touchesBegan(int count, int ids[], float xs[], float ys[]);
    void touchesMoved(int count, int ids[], float xs[], float ys[]);
    void touchesEnded(int count, int ids[], float xs[], float ys[]);
    void touchesCancelled(int count, int ids[], float xs[], float ys[]);

    // The keyboard, as the engine asks for it.
    bool becomeFirstResponder();
    bool resignFirstResponder();
    bool isFirstResponder() const { return firstResponder; }
    bool isKeyboardShown() const { return keyboardShown; }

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
    explicit VLSurfaceView(VLEGLViewProtocol* glView) : glView(glView) {}

    void postKeyboardNotices(bool show);
    // Of the entries, those the GL view still holds; their count.
    int keepHeldTouches(int count, int ids[], float xs[], float ys[]);

    VLEGLViewProtocol* glView;
    std::unique_ptr<VLGLViewImpl> renderer;
    bool firstResponder = false;
    bool keyboardShown = false;
    std::string markedText;
    VLMessageBoxOverlay messageBoxes;
    // The press that dismissed a box: its moves and release are dropped.
    bool swallowingPointer = false;
    // Where the pointer last was, for a cancel without a position.
    float pointerX = 0;
    float pointerY = 0;
};

}  // namespace vela
