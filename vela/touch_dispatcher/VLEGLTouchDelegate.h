#pragma once

namespace vela {

class VLEvent;
class VLSet;

// What the GL view hands its batches of touches to: the touch dispatcher,
// which the director installs on its view.
class EGLTouchDelegate {
public:
    virtual ~EGLTouchDelegate() = default;

    virtual void touchesBegan(VLSet* touches, VLEvent* event) = 0;
    virtual void touchesMoved(VLSet* touches, VLEvent* event) = 0;
    virtual void touchesEnded(VLSet* touches, VLEvent* event) = 0;
    virtual void touchesCancelled(VLSet* touches, VLEvent* event) = 0;
};

}  // namespace vela
