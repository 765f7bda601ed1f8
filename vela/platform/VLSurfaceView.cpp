#include "platform/VLSurfaceView.h"

#include "VLScheduler.h"
#include "cocoa/VLObject.h"
#include "platform/VLCommon.h"
#include "platform/VLEGLViewProtocol.h"
#include "platform/VLViewHost.h"
#include "text_input_node/VLIMEDispatcher.h"

#include <algorithm>

namespace vela {

namespace {

// The pointer's touch id.
constexpr int kPointerId = 0;
// The caret line sits this many pixels above the keyboard (a small system
// font's height).
constexpr float kCaretGap = 12;

}  // namespace

// Runs the view's move on the main scheduler's frames.
class VLSurfaceView::MoveTicker : public VLObject {
public:
    explicit MoveTicker(VLSurfaceView* surface) : surface(surface) {}
    void update(float dt) override { surface->advanceViewMove(dt); }

private:
    VLSurfaceView* surface;
};

std::unique_ptr<VLSurfaceView> VLSurfaceView::create(const VLGLViewOptions& options, VLEGLViewProtocol* glView)
{
    std::unique_ptr<VLSurfaceView> surface(new VLSurfaceView(glView));
    surface->renderer = VLES2Renderer::create(options, surface.get());
    VL_RETURN_NULL_IF(surface->renderer == nullptr, "OpenGL ES 2.O is required.");
    return surface;
}

VLSurfaceView::~VLSurfaceView()
{
    stopViewMove();
}

void VLSurfaceView::touchesBegan(int count, int ids[], float xs[], float ys[])
{
    // A press ends the editing first; unless it was on the keyboard or in
    // the field being edited, it then reaches the engine, so that the first
    // click after typing presses what it lands on.
    if (keyboardShown && (count == 0 || !handleTouchesAfterKeyboardShow(xs[0], ys[0]))) {
        return;
    }
    glView->handleTouchesBegin(count, ids, xs, ys);
}

bool VLSurfaceView::handleTouchesAfterKeyboardShow(float x, float y)
{
    if (y >= static_cast<float>(getHeight()) - keyboardHeight) {
        return false;  // on the keyboard's strip: the keyboard's own
    }
    for (VLSurfaceTextField* field : textFields) {
        if (field->isFirstResponder()) {
            if (field->containsSurfacePoint(x, y)) {
                return false;
            }
            field->resignFirstResponder();
            return true;
        }
    }
    // A field the surface does not know of (a plain engine text field): any
    // press ends its editing, since its frame is unknown here; a press on
    // the field itself takes the keyboard again as the engine handles it.
    if (VLIMEDelegate* attached = VLIMEDispatcher::sharedDispatcher()->getAttachedDelegate()) {
        attached->detachWithIME();
    }
    return true;
}

void VLSurfaceView::touchesMoved(int count, int ids[], float xs[], float ys[])
{
    if (!keyboardShown) {
        glView->handleTouchesMove(count, ids, xs, ys);
    }
}

// Touches that began before the keyboard appeared still end while it is
// shown; dropping their end would hold their slots forever.
void VLSurfaceView::touchesEnded(int count, int ids[], float xs[], float ys[])
{
    if (keyboardShown) {
        count = keepHeldTouches(count, ids, xs, ys);
        if (count == 0) {
            return;
        }
    }
    glView->handleTouchesEnd(count, ids, xs, ys);
}

void VLSurfaceView::touchesCancelled(int count, int ids[], float xs[], float ys[])
{
    if (keyboardShown) {
        count = keepHeldTouches(count, ids, xs, ys);
        if (count == 0) {
            return;
        }
    }
    glView->handleTouchesCancel(count, ids, xs, ys);
}

int VLSurfaceView::keepHeldTouches(int count, int ids[], float xs[], float ys[])
{
    int kept = 0;
    for (int i = 0; i < count; ++i) {
        if (VLEGLViewProtocol::isTouchActive(ids[i])) {
            ids[kept] = ids[i];
            xs[kept] = xs[i];
            ys[kept] = ys[i];
            ++kept;
        }
    }
    return kept;
}

void VLSurfaceView::showMessageBox(const char* message, const char* title)
{
    if (renderer->isWindowed()) {
        messageBoxes.show(message, title);
    }
}

void VLSurfaceView::onPointerDown(float x, float y)
{
    if (messageBoxes.isShowing()) {
        messageBoxes.dismiss();
        swallowingPointer = true;
        return;
    }
    swallowingPointer = false;
    int id = kPointerId;
    if (VLEGLViewProtocol::isTouchActive(id)) {
        // The pointer's last touch never ended (its release was lost):
        // cancel it, or the id stays taken and every later press is ignored.
        onPointerCancel();
    }
    pointerX = x;
    pointerY = y;
    y += viewOffset;
    touchesBegan(1, &id, &x, &y);
}

void VLSurfaceView::onPointerMove(float x, float y)
{
    if (swallowingPointer) {
        return;
    }
    int id = kPointerId;
    pointerX = x;
    pointerY = y;
    y += viewOffset;
    touchesMoved(1, &id, &x, &y);
}

void VLSurfaceView::onPointerUp(float x, float y)
{
    if (swallowingPointer) {
        swallowingPointer = false;
        return;
    }
    int id = kPointerId;
    pointerX = x;
    pointerY = y;
    y += viewOffset;
    touchesEnded(1, &id, &x, &y);
}

void VLSurfaceView::onPointerCancel()
{
    if (swallowingPointer) {
        swallowingPointer = false;
        return;
    }
    int id = kPointerId;
    float x = pointerX;
    float y = pointerY + viewOffset;
    touchesCancelled(1, &id, &x, &y);
}

void VLSurfaceView::onText(const std::string& utf8)
{
    insertText(utf8);
}

void VLSurfaceView::onDeleteBackward()
{
    deleteBackward();
}

bool VLSurfaceView::becomeFirstResponder()
{
    if (!firstResponder) {
        firstResponder = true;
        postKeyboardNotices(true);
    }
    return true;
}

bool VLSurfaceView::resignFirstResponder()
{
    if (firstResponder) {
        firstResponder = false;
        markedText.clear();
        postKeyboardNotices(false);
    }
    return true;
}

void VLSurfaceView::insertText(const std::string& utf8)
{
    if (!firstResponder) {
        return;
    }
    markedText.clear();
    VLIMEDispatcher::sharedDispatcher()->dispatchInsertText(utf8.data(), static_cast<int>(utf8.size()));
}

void VLSurfaceView::deleteBackward()
{
    if (!firstResponder) {
        return;
    }
    markedText.clear();
    VLIMEDispatcher::sharedDispatcher()->dispatchDeleteBackward();
}

void VLSurfaceView::setMarkedText(const std::string& utf8)
{
    if (firstResponder) {
        markedText = utf8;
    }
}

void VLSurfaceView::unmarkText()
{
    std::string committed;
    committed.swap(markedText);
    if (firstResponder && !committed.empty()) {
        VLIMEDispatcher::sharedDispatcher()->dispatchInsertText(committed.data(), static_cast<int>(committed.size()));
    }
}

VLRect VLSurfaceView::keyboardRectInDesignUnits(const VLRect& rect) const
{
    // Flip to the bottom-left origin, then measure from the viewport. Both
    // axes lose the viewport's origin: the frame is in surface pixels, which
    // include any letterbox bars, while design units start inside them.
    const float bottomUpY = static_cast<float>(getHeight()) - rect.origin.y - rect.size.height;
    const VLRect& viewport = glView->getViewPortRect();
    const float sx = glView->getScaleX();
    const float sy = glView->getScaleY();
    return VLRect((rect.origin.x - viewport.origin.x) / sx, (bottomUpY - viewport.origin.y) / sy, rect.size.width / sx,
                  rect.size.height / sy);
}

void VLSurfaceView::setKeyboardStrip(float height, float duration)
{
    keyboardHeight = std::max(height, 0.0f);
    keyboardDuration = std::max(duration, 0.0f);
}

void VLSurfaceView::postKeyboardNotices(bool show)
{
    // The strip along the bottom edge, and where it comes from or goes to:
    // just below the edge.
    const auto width = static_cast<float>(getWidth());
    const auto height = static_cast<float>(getHeight());
    const VLRect shown(0, height - keyboardHeight, width, keyboardHeight);
    const VLRect hidden(0, height, width, keyboardHeight);
    VLIMEKeyboardNotificationInfo info;
    info.begin = keyboardRectInDesignUnits(show ? hidden : shown);
    info.end = keyboardRectInDesignUnits(show ? shown : hidden);
    info.duration = keyboardDuration;
    VLIMEDispatcher* dispatcher = VLIMEDispatcher::sharedDispatcher();
    if (show) {
        showNotice = info;
        hasShowNotice = true;
        dispatcher->dispatchKeyboardWillShow(info);
        dispatcher->dispatchKeyboardDidShow(info);
        caretRect = VLRect(shown.origin.x, shown.origin.y - kCaretGap, shown.size.width, 0);
        keyboardShown = true;
    } else {
        dispatcher->dispatchKeyboardWillHide(info);
        caretRect = VLRect();
        dispatcher->dispatchKeyboardDidHide(info);
        keyboardShown = false;
    }
}

void VLSurfaceView::addTextField(VLSurfaceTextField* field)
{
    if (field != nullptr && std::find(textFields.begin(), textFields.end(), field) == textFields.end()) {
        textFields.push_back(field);
    }
}

void VLSurfaceView::removeTextField(VLSurfaceTextField* field)
{
    textFields.erase(std::remove(textFields.begin(), textFields.end(), field), textFields.end());
}

void VLSurfaceView::doAnimationWhenAnotherEditBeClicked()
{
    if (hasShowNotice) {
        VLIMEKeyboardNotificationInfo info = showNotice;
        VLIMEDispatcher::sharedDispatcher()->dispatchKeyboardWillShow(info);
    }
}

void VLSurfaceView::doAnimationWhenKeyboardMove(float duration, float distance)
{
    stopViewMove();
    moveFrom = viewOffset;
    moveTo = std::max(distance, 0.0f) * glView->getScaleY();
    moveDuration = duration;
    moveElapsed = 0;
    VLScheduler* scheduler = duration > 0 ? VLScheduler::getMainScheduler() : nullptr;
    if (scheduler == nullptr) {
        setViewOffset(moveTo);
        return;
    }
    // The scheduler is kept: the move may outlive the director that runs it.
    moveScheduler = scheduler;
    moveScheduler->retain();
    ticker = new MoveTicker(this);
    moveScheduler->scheduleUpdateForTarget(ticker, 0, false);
}

void VLSurfaceView::advanceViewMove(float dt)
{
    moveElapsed += dt;
    if (moveElapsed >= moveDuration) {
        stopViewMove();
        setViewOffset(moveTo);
        return;
    }
    setViewOffset(moveFrom + (moveTo - moveFrom) * (moveElapsed / moveDuration));
}

void VLSurfaceView::stopViewMove()
{
    if (ticker == nullptr) {
        return;
    }
    moveScheduler->unscheduleUpdateForTarget(ticker);
    vlReleaseNull(ticker);
    vlReleaseNull(moveScheduler);
}

void VLSurfaceView::setViewOffset(float offset)
{
    if (offset == viewOffset) {
        return;
    }
    viewOffset = offset;
    // The director's viewport carries the move: apply it again.
    VLViewHost* host = VLViewHost::current();
    if (host != nullptr && host->getOpenGLView() == glView) {
        host->setViewport();
    }
}

}  // namespace vela
