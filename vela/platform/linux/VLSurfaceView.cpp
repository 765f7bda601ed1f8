/*
 * Filters pointer and text events on their way to the GL view and the IME dispatcher. A press that
 * dismisses a message box is swallowed up to its release or cancel. While the keyboard is shown,
 * new touches and moves stop here, and ends and cancels pass only for ids that are still active.
 * Text passes only while the surface is first responder, a state whose changes also post the
 * keyboard notices.
 */
#include "platform/linux/VLSurfaceView.h"

#include "platform/VLEGLViewProtocol.h"
#include "text_input_node/VLIMEDelegate.h"
#include "text_input_node/VLIMEDispatcher.h"

namespace vela {

namespace {

// The pointer's touch id.
constexpr int kPointerId = 0;

}  // namespace

std::unique_ptr<VLSurfaceView> VLSurfaceView::create(const VLGLViewOptions& options, VLEGLViewProtocol* glView)
{
    // The constructor is private, so make_unique cannot be used. The surface has to exist before
    // the renderer, which receives it as its event target; until the renderer is set, the size
    // getters must not be called.
    std::unique_ptr<VLSurfaceView> surface(new VLSurfaceView(glView));
    surface->renderer = VLGLViewImpl::create(options, surface.get());
    if (surface->renderer == nullptr) {
        return nullptr;
    }
    return surface;
}

VLSurfaceView::~VLSurfaceView() = default;

void VLSurfaceView::touchesBegan(int count, int ids[], float xs[], float ys[])
{
    // The keyboard covers the screen: a tap is for it, not for the engine.
    if (!keyboardShown) {
        glView->handleTouchesBegin(count, ids, xs, ys);
    }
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

// Compacts the arrays in place, keeping their order, so the caller's entries are overwritten. With
// ids 0, 3, 5 and only 0 and 5 active, the array becomes 0, 5, 5 and the result is 2: entries past
// the count are leftovers.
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
    // Cleared before the cancel below, which would otherwise return early and leave the old touch
    // held when the release of a swallowed press was lost.
    swallowingPointer = false;
    int id = kPointerId;
    if (VLEGLViewProtocol::isTouchActive(id)) {
        // The pointer's last touch never ended (its release was lost):
        // cancel it, or the id stays taken and every later press is ignored.
        onPointerCancel();
    }
    // Stored only after that cancel, so the old touch ends where it last was and not at the new
    // press.
    pointerX = x;
    pointerY = y;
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
    touchesEnded(1, &id, &x, &y);
}

void VLSurfaceView::onPointerCancel()
{
    // The swallowed press never became a touch, so there is nothing to cancel.
    if (swallowingPointer) {
        swallowingPointer = false;
        return;
    }
    int id = kPointerId;
    float x = pointerX;
    float y = pointerY;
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
    // Repeated calls post the notices once. The flag changes before the notices go out, so a
    // listener that asks already sees the new state.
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
        // Text still being composed is dropped here, not committed.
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
    // The swap empties markedText before the dispatch, so a listener sees no composition. It is
    // emptied even when the surface is not first responder and nothing is sent.
    committed.swap(markedText);
    if (firstResponder && !committed.empty()) {
        VLIMEDispatcher::sharedDispatcher()->dispatchInsertText(committed.data(),
                                                                static_cast<int>(committed.size()));
    }
}

// For a surface 600 high, a rectangle at y 500 with height 100 has its bottom edge at 0; with a
// viewport origin of y 50 and a scale of 2, the result is (0 - 50) / 2 = -25. Both scales must be
// non-zero.
VLRect VLSurfaceView::keyboardRectInDesignUnits(const VLRect& rect) const
{
    // Flip to the bottom-left origin, then measure from the viewport.
    const float bottomUpY = static_cast<float>(getHeight()) - rect.origin.y - rect.size.height;
    const VLRect& viewport = glView->getViewPortRect();
    const float sx = glView->getScaleX();
    const float sy = glView->getScaleY();
    return VLRect((rect.origin.x - viewport.origin.x) / sx, (bottomUpY - viewport.origin.y) / sy,
                  rect.size.width / sx, rect.size.height / sy);
}

void VLSurfaceView::postKeyboardNotices(bool show)
{
    // A desktop keyboard covers nothing: a zero-height frame along the
    // bottom edge, shown at once.
    const VLRect bottomEdge(0, static_cast<float>(getHeight()), static_cast<float>(getWidth()), 0);
    VLIMEKeyboardNotificationInfo info;
    info.begin = keyboardRectInDesignUnits(bottomEdge);
    info.end = info.begin;
    info.duration = 0;
    VLIMEDispatcher* dispatcher = VLIMEDispatcher::sharedDispatcher();
    if (show) {
        dispatcher->dispatchKeyboardWillShow(info);
        dispatcher->dispatchKeyboardDidShow(info);
        // Set after both notices: touches that arrive while listeners run are still judged by the
        // old state.
        keyboardShown = true;
    } else {
        dispatcher->dispatchKeyboardWillHide(info);
        dispatcher->dispatchKeyboardDidHide(info);
        keyboardShown = false;
    }
}

}  // namespace vela
