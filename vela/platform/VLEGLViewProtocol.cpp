/*
 * Maps between frame pixels and design units, and turns raw platform touches into sets for the
 * touch delegate. setDesignResolutionSize derives two scales and a viewport rectangle from the
 * frame size, and the viewport, scissor and touch conversions all go through these. Touches live
 * in file-level state shared by every view: begin fills a slot, move looks it up by platform id,
 * and end or cancel empties it. The frame size has to be set before the design size, because the
 * scales are divided out of it.
 */
#include "platform/VLEGLViewProtocol.h"

#include "cocoa/VLBoxedValues.h"
#include "cocoa/VLDictionary.h"
#include "cocoa/VLSet.h"
#include "platform/VLGL.h"
#include "platform/VLViewHost.h"
#include "textures/VLQuadBatch.h"
#include "touch_dispatcher/VLEGLTouchDelegate.h"
#include "touch_dispatcher/VLTouch.h"

#include <algorithm>
#include <cmath>

namespace vela {

namespace {

// Counted in char units, since setViewName cuts the name by its byte length.
constexpr size_t kMaxViewNameLength = 50;

// The touch slots, shared by every view: the touch of each slot, the bit set
// of taken slots and the platform id -> slot index map.
VLTouch* s_pTouches[kVLMaxTouches] = {};
// Bit i is set while slot i is taken. The bit, the pointer in s_pTouches and the id's map entry
// are set and cleared together.
unsigned int s_indexBitsUsed = 0;

// Keys are platform touch ids and values are VLIntegers holding the slot. It is made on first use
// and never destroyed.
VLDictionary* touchesIntegerDict()
{
    static VLDictionary* dict = new VLDictionary();
    return dict;
}

// The lowest free slot, or -1 when all are taken.
int takeUnusedIndex()
{
    // Going up from 0 reuses gaps first: with slots 0 and 2 held, the next touch gets 1.
    for (int i = 0; i < kVLMaxTouches; ++i) {
        if ((s_indexBitsUsed & (1u << i)) == 0) {
            s_indexBitsUsed |= 1u << i;
            return i;
        }
    }
    return -1;
}

void removeUsedIndexBit(int index)
{
    s_indexBitsUsed &= ~(1u << index);
}

// The slot of a held platform id, or -1.
int slotOf(int id)
{
    // Slot 0 is a valid answer, so a missing id has to be told apart by -1.
    auto* slot = static_cast<VLInteger*>(touchesIntegerDict()->objectForKey(static_cast<intptr_t>(id)));
    return slot != nullptr ? slot->getValue() : -1;
}

}  // namespace

VLEGLViewProtocol::VLEGLViewProtocol() = default;

VLEGLViewProtocol::~VLEGLViewProtocol() = default;

void VLEGLViewProtocol::setDesignResolutionSize(float width, float height, ResolutionPolicy policy)
{
    if (width == 0.0f || height == 0.0f) {
        return;
    }
    designResolutionSize.setSize(width, height);
    // These are frame pixels per design unit on each axis; the policy below then decides which of
    // the two survives.
    scaleX = frameSize.width / designResolutionSize.width;
    scaleY = frameSize.height / designResolutionSize.height;

    switch (policy) {
    case kResolutionNoBorder:
        // The larger scale covers the frame. A 400x400 design on a 1000x500 frame has scales 2.5
        // and 1.25; 2.5 gives a 1000x1000 viewport at (0, -250), so top and bottom are cropped.
        scaleX = scaleY = std::max(scaleX, scaleY);
        break;
    case kResolutionShowAll:
        // The smaller scale keeps everything visible: with the same sizes, 1.25 gives a 500x500
        // viewport at (250, 0), with borders left and right.
        scaleX = scaleY = std::min(scaleX, scaleY);
        break;
    case kResolutionFixedHeight:
        scaleX = scaleY;
        designResolutionSize.width = std::ceil(frameSize.width / scaleX);
        break;
    case kResolutionFixedWidth:
        scaleY = scaleX;
        // Rounded up so that the design area never falls short of the frame. For 1280x720 on
        // 1136x640 the scale is 0.8875, and 640 / 0.8875 = 721.1 becomes 722.
        designResolutionSize.height = std::ceil(frameSize.height / scaleY);
        break;
    // kResolutionUnKnown ends up here as well.
    default:  // exact fit: each axis keeps its own scale
        break;
    }

    float viewPortW = designResolutionSize.width * scaleX;
    float viewPortH = designResolutionSize.height * scaleY;
    // Centred in the frame; the origin turns negative when the scaled design is larger than the
    // frame.
    viewPortRect.setRect((frameSize.width - viewPortW) / 2, (frameSize.height - viewPortH) / 2, viewPortW, viewPortH);
    resolutionPolicy = policy;
    // Comes last because the director reads the view's new size, scales and viewport from here on.
    applyDesignResolutionToDirector();
}

// Does nothing without a host or when another view is the host's, so a view can be configured
// before it is installed.
void VLEGLViewProtocol::applyDesignResolutionToDirector()
{
    VLViewHost* host = VLViewHost::current();
    if (host == nullptr || host->getOpenGLView() != this) {
        return;
    }
    host->designResolutionChanged();
}

const VLSize& VLEGLViewProtocol::getDesignResolutionSize() const
{
    return designResolutionSize;
}

const VLSize& VLEGLViewProtocol::getFrameSize() const
{
    return frameSize;
}

void VLEGLViewProtocol::setFrameSize(float width, float height)
{
    // The scales, viewport and policy keep their old values until the next
    // setDesignResolutionSize.
    designResolutionSize = frameSize = VLSize(width, height);
}

VLSize VLEGLViewProtocol::getVisibleSize() const
{
    if (resolutionPolicy == kResolutionNoBorder) {
        // The part of the design that fits the frame: 1000x500 at scale 2.5 shows 400x200 of a
        // 400x400 design.
        return VLSize(frameSize.width / scaleX, frameSize.height / scaleY);
    }
    return designResolutionSize;
}

VLPoint VLEGLViewProtocol::getVisibleOrigin() const
{
    if (resolutionPolicy == kResolutionNoBorder) {
        // Half of what is cropped on each axis: in the 400x400 example, (0, 100).
        return VLPoint((designResolutionSize.width - frameSize.width / scaleX) / 2,
                       (designResolutionSize.height - frameSize.height / scaleY) / 2);
    }
    return VLPointZero;
}

void VLEGLViewProtocol::setTouchDelegate(EGLTouchDelegate* delegate)
{
    touchDelegate = delegate;
}

void VLEGLViewProtocol::setViewPortInPoints(float x, float y, float w, float h)
{
    // GL applies the viewport in force at draw time, so quads batched so far must be drawn before
    // it changes. The scissor box below needs the same.
    vlGLFlushQuadBatch();
    const PixelBox box = toPixels(x, y, w, h);
    VL_CHECK_GL(glViewport(box.x, box.y, box.width, box.height));
}

void VLEGLViewProtocol::setScissorInPoints(float x, float y, float w, float h)
{
    vlGLFlushQuadBatch();
    const PixelBox box = toPixels(x, y, w, h);
    VL_CHECK_GL(glScissor(box.x, box.y, box.width, box.height));
}

VLEGLViewProtocol::PixelBox VLEGLViewProtocol::toPixels(float x, float y, float w, float h) const
{
    // Truncated toward zero, as GL takes whole pixels.
    return PixelBox{static_cast<GLint>(x * scaleX + viewPortRect.origin.x),
                    static_cast<GLint>(y * scaleY + viewPortRect.origin.y), static_cast<GLsizei>(w * scaleX),
                    static_cast<GLsizei>(h * scaleY)};
}

bool VLEGLViewProtocol::isScissorEnabled()
{
    return glIsEnabled(GL_SCISSOR_TEST) == GL_TRUE;
}

// The inverse of toPixels, but not exact, because the box was truncated to whole pixels: at scale
// 0.8875 a width of 100 is set as 88 and read back as about 99.2.
VLRect VLEGLViewProtocol::getScissorRect()
{
    GLfloat box[4] = {};
    glGetFloatv(GL_SCISSOR_BOX, box);
    return VLRect((box[0] - viewPortRect.origin.x) / scaleX, (box[1] - viewPortRect.origin.y) / scaleY, box[2] / scaleX,
                  box[3] / scaleY);
}

void VLEGLViewProtocol::setViewName(const char* name)
{
    if (name != nullptr && name[0] != '\0') {
        viewName.assign(name, std::min(std::char_traits<char>::length(name), kMaxViewNameLength));
    }
}

void VLEGLViewProtocol::handleTouchesBegin(int count, int ids[], float xs[], float ys[])
{
    VLSet* set = new VLSet();
    VLDictionary* dict = touchesIntegerDict();
    for (int i = 0; i < count; ++i) {
        if (slotOf(ids[i]) != -1) {
            continue;  // already held: a repeated begin makes no second touch
        }
        int slot = takeUnusedIndex();
        if (slot == -1) {
            continue;  // all slots taken
        }
        VLTouch* touch = s_pTouches[slot] = new VLTouch();
        setTouchPosition(touch, slot, xs[i], ys[i]);
        VLInteger* index = new VLInteger(slot);
        dict->setObject(index, static_cast<intptr_t>(ids[i]));
        // The dictionary holds its own reference, so the one from new is dropped. The touch's
        // first reference stays with s_pTouches until the touch ends.
        index->release();
        set->addObject(touch);
    }
    // Repeated begins or full slots can leave the set empty, and then the delegate is not called.
    if (set->count() > 0 && touchDelegate != nullptr) {
        touchDelegate->touchesBegan(set, nullptr);
    }
    set->release();
}

void VLEGLViewProtocol::handleTouchesMove(int count, int ids[], float xs[], float ys[])
{
    VLSet* set = new VLSet();
    for (int i = 0; i < count; ++i) {
        int slot = slotOf(ids[i]);
        // An id that got no slot at its begin is skipped here for its whole life.
        if (slot == -1) {
            continue;
        }
        VLTouch* touch = s_pTouches[slot];
        if (touch == nullptr) {
            set->release();
            return;  // inconsistent slots: dispatch nothing
        }
        setTouchPosition(touch, slot, xs[i], ys[i]);
        set->addObject(touch);
    }
    if (set->count() > 0 && touchDelegate != nullptr) {
        touchDelegate->touchesMoved(set, nullptr);
    }
    set->release();
}

void VLEGLViewProtocol::getSetOfTouchesEndOrCancel(VLSet& set, int count, int ids[], float xs[], float ys[])
{
    VLDictionary* dict = touchesIntegerDict();
    for (int i = 0; i < count; ++i) {
        // An id listed twice is collected once, since its map entry is gone by the second time.
        int slot = slotOf(ids[i]);
        if (slot == -1) {
            continue;
        }
        VLTouch* touch = s_pTouches[slot];
        if (touch == nullptr) {
            return;  // inconsistent slots: keep what was collected
        }
        setTouchPosition(touch, slot, xs[i], ys[i]);
        set.addObject(touch);
        // The set keeps the touch alive through the dispatch.
        vlReleaseNull(s_pTouches[slot]);
        // The bit and the map entry must go along with the touch. A bit left set would lose the
        // slot for good, and an entry left behind would lead to a null touch.
        removeUsedIndexBit(slot);
        dict->removeObjectForKey(static_cast<intptr_t>(ids[i]));
    }
}

void VLEGLViewProtocol::handleTouchesEnd(int count, int ids[], float xs[], float ys[])
{
    finishTouches(count, ids, xs, ys, &EGLTouchDelegate::touchesEnded);
}

void VLEGLViewProtocol::handleTouchesCancel(int count, int ids[], float xs[], float ys[])
{
    finishTouches(count, ids, xs, ys, &EGLTouchDelegate::touchesCancelled);
}

void VLEGLViewProtocol::finishTouches(int count, int ids[], float xs[], float ys[], TouchesHandler notify)
{
    VLSet* set = new VLSet();
    // The slots are already free when the delegate runs, so isTouchActive is false for these ids
    // inside the handler.
    getSetOfTouchesEndOrCancel(*set, count, ids, xs, ys);
    if (touchDelegate != nullptr) {
        (touchDelegate->*notify)(set, nullptr);
    }
    set->release();
}

void VLEGLViewProtocol::setTouchPosition(VLTouch* touch, int slot, float x, float y) const
{
    // Undoes the viewport offset before the scale: with origin x 250 and scale 1.25, pixel 500
    // becomes 200. The y axis is not flipped here.
    touch->setTouchInfo(slot, (x - viewPortRect.origin.x) / scaleX, (y - viewPortRect.origin.y) / scaleY);
}

bool VLEGLViewProtocol::isTouchActive(int id)
{
    return slotOf(id) != -1;
}

void VLEGLViewProtocol::releaseAllTouches()
{
    // Drops only the slots' references; a touch that something else has retained lives on.
    for (VLTouch*& touch : s_pTouches) {
        vlReleaseNull(touch);
    }
    s_indexBitsUsed = 0;
    touchesIntegerDict()->removeAllObjects();
}

}  // namespace vela
