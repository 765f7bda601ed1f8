#pragma once

#include "cocoa/VLGeometry.h"

#include <string>

// The platform-independent half of the GL view: maps the physical frame
// (pixels) onto the game's design resolution under a resolution policy,
// sets GL viewports and scissor boxes in design units, and turns raw
// platform touches (platform id and pixel position, origin top left) into
// engine VLTouch objects handed to the touch delegate in VLSets.
//
//     view->setDesignResolutionSize(1280, 720, kResolutionFixedWidth);
//     int id = 0; float x = 10, y = 20;
//     view->handleTouchesBegin(1, &id, &x, &y);   // touchesBegan on the delegate
//
// The five touch slots are process-wide, shared by every view. Main thread
// only.

namespace vela {

// The receiver of the touch sets (touch_dispatcher/VLTouchDispatcher.h); the
// director installs its touch dispatcher.
class EGLTouchDelegate;
class VLEvent;
class VLSet;
class VLTouch;

enum ResolutionPolicy {
    // The design area fills the frame; each axis scales on its own.
    kResolutionExactFit,
    // Fills the frame with one scale, cropping the longer axis.
    kResolutionNoBorder,
    // Fits the frame with one scale, leaving borders.
    kResolutionShowAll,
    // The design height fills the frame; the design width follows the frame.
    kResolutionFixedHeight,
    // The design width fills the frame; the design height follows the frame.
    kResolutionFixedWidth,
    kResolutionUnKnown,
};

// The most touches tracked at once; further ones are ignored until a slot
// frees up.
constexpr int kVLMaxTouches = 5;

class VLEGLViewProtocol {
public:
    VLEGLViewProtocol();
    virtual ~VLEGLViewProtocol();

    // Platform operations.
    virtual void end() = 0;
    virtual bool isOpenGLReady() = 0;
    virtual void swapBuffers() = 0;
    virtual void setIMEKeyboardState(bool open) = 0;

    virtual const VLSize& getFrameSize() const;
    // Sets the frame and the design size both to (width, height).
    virtual void setFrameSize(float width, float height);
    // What part of the design area shows: smaller than it only under
    // kResolutionNoBorder, which crops.
    virtual VLSize getVisibleSize() const;
    virtual VLPoint getVisibleOrigin() const;

    // A zero width or height changes nothing. Otherwise computes the scales
    // and the viewport for the policy; when this is the director's view, the
    // director's window size, projection and GL defaults follow.
    virtual void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
    virtual const VLSize& getDesignResolutionSize() const;

    // Not owned.
    virtual void setTouchDelegate(EGLTouchDelegate* delegate);

    // glViewport / glScissor of a rectangle in design units.
    virtual void setViewPortInPoints(float x, float y, float w, float h);
    virtual void setScissorInPoints(float x, float y, float w, float h);
    virtual bool isScissorEnabled();
    // GL's scissor box in design units.
    virtual VLRect getScissorRect();

    // Keeps at most 50 characters; null or empty changes nothing.
    virtual void setViewName(const char* viewName);
    const char* getViewName() const { return viewName.c_str(); }

    // Touch entries: count entries of platform ids and pixel positions
    // (origin top left). Begin takes the lowest free slot for each new id
    // and ignores ids already held; move, end and cancel update only held
    // ids. End and cancel free the slots and always reach the delegate,
    // even with an empty set.
    virtual void handleTouchesBegin(int count, int ids[], float xs[], float ys[]);
    virtual void handleTouchesMove(int count, int ids[], float xs[], float ys[]);
    virtual void handleTouchesEnd(int count, int ids[], float xs[], float ys[]);
    virtual void handleTouchesCancel(int count, int ids[], float xs[], float ys[]);
    // Whether the platform id currently holds a touch slot.
    static bool isTouchActive(int id);
    // Frees every slot without telling any delegate: no touch is held after it.
    static void releaseAllTouches();

    const VLRect& getViewPortRect() const { return viewPortRect; }
    float getScaleX() const { return scaleX; }
    float getScaleY() const { return scaleY; }
    ResolutionPolicy getResolutionPolicy() const { return resolutionPolicy; }

protected:
    // Collects the held touches of the ids with their final positions and
    // frees their slots.
    void getSetOfTouchesEndOrCancel(VLSet& set, int count, int ids[], float xs[], float ys[]);
    // Ends or cancels the touches of the ids and hands their set, even an
    // empty one, to the delegate's handler.
    using TouchesHandler = void (EGLTouchDelegate::*)(VLSet*, VLEvent*);
    void finishTouches(int count, int ids[], float xs[], float ys[], TouchesHandler notify);
    // The director takes the new design size as its window size and resets
    // its GL defaults, when this is its view.
    void applyDesignResolutionToDirector();
    // Sets the touch's slot id and its position in design units from pixels.
    void setTouchPosition(VLTouch* touch, int slot, float x, float y) const;

    // A rectangle in design units as whole pixels of the surface.
    struct PixelBox {
        int x, y, width, height;
    };
    PixelBox toPixels(float x, float y, float w, float h) const;

    EGLTouchDelegate* touchDelegate = nullptr;
    VLSize frameSize;
    VLSize designResolutionSize;
    VLRect viewPortRect;
    std::string viewName;
    float scaleX = 1.0f;
    float scaleY = 1.0f;
    ResolutionPolicy resolutionPolicy = kResolutionUnKnown;
};

}  // namespace vela
