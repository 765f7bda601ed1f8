#include "ActionTimeline/Timeline.h"

#include "Action/KeyFrames.h"
#include "ActionTimeline/Frame.h"
#include "cocoa/VLArray.h"

#include <algorithm>
#include <cstdint>

namespace vela {
namespace studio::timeline {

namespace {

Frame* frameIn(VLArray* frames, unsigned int position)
{
    return static_cast<Frame*>(frames->objectAtIndex(position));
}

const auto byFrameIndex = extension::byFrameIndex<Frame>;

}  // namespace

Timeline::Timeline() = default;

// Frames held elsewhere as well must not reach this timeline any more.
Timeline::~Timeline()
{
    for (unsigned int i = 0; frames && i < frames->count(); ++i) {
        if (frameIn(frames, i)->getTimeline() == this) {
            frameIn(frames, i)->setTimeline(nullptr);
        }
    }
    vlReleaseNull(frames);
}

Timeline* Timeline::create()
{
    auto* timeline = new Timeline();
    if (!timeline->init()) {
        timeline->release();
        return nullptr;
    }
    return static_cast<Timeline*>(timeline->autorelease());
}

bool Timeline::init()
{
    vlSetRetained(frames, VLArray::create());
    return true;
}

void Timeline::addFrame(Frame* frame)
{
    insertFrame(frame, static_cast<int>(frames->count()));
}

void Timeline::insertFrame(Frame* frame, int index)
{
    if (!frame || index < 0 || static_cast<unsigned int>(index) > frames->count()) {
        return;
    }
    frames->insertObject(frame, static_cast<unsigned int>(index));
    frame->setTimeline(this);
    const unsigned int count = frames->count();
    const unsigned int at = static_cast<unsigned int>(index);
    if ((at > 0 && byFrameIndex(frame, frames->objectAtIndex(at - 1))) ||
        (at + 1 < count && byFrameIndex(frames->objectAtIndex(at + 1), frame))) {
        unsorted = true;
    }
}

void Timeline::removeFrame(Frame* frame)
{
    if (!frame || !frames->containsObject(frame)) {
        return;
    }
    if (frame == currentKeyFrame) {
        currentKeyFrame = nullptr;
    }
    frame->setTimeline(nullptr);
    frames->removeObject(frame);
    fromIndex = toIndex = 0;
}

void Timeline::setNode(VLNode* value)
{
    node.set(value);
    boundNode = value;
    for (VLObject* frame : *frames) {
        static_cast<Frame*>(frame)->setNode(value);
    }
}

VLNode* Timeline::getNode() const
{
    return node.get();
}

Timeline* Timeline::clone()
{
    Timeline* timeline = create();
    timeline->setActionTag(actionTag);
    for (VLObject* frame : *frames) {
        timeline->addFrame(static_cast<Frame*>(frame)->clone());
    }
    return timeline;
}

bool Timeline::prepare()
{
    // The node went away: its frames must not reach it any more.
    if (boundNode && !node.get()) {
        setNode(nullptr);
    }
    if (unsorted) {
        std::stable_sort(frames->begin(), frames->end(), byFrameIndex);
        unsorted = false;
        fromIndex = toIndex = 0;
    }
    return frames->count() > 0;
}

void Timeline::gotoFrame(int frameIndex)
{
    if (prepare()) {
        binarySearchKeyFrame(frameIndex);
        apply(frameIndex);
    }
}

void Timeline::stepToFrame(int frameIndex)
{
    if (prepare()) {
        updateCurrentKeyFrame(frameIndex);
        apply(frameIndex);
    }
}

void Timeline::apply(int frameIndex)
{
    if (!currentKeyFrame) {
        return;
    }
    const int64_t offset = static_cast<int64_t>(frameIndex) - currentKeyFrameIndex;
    const float fraction =
        betweenDuration == 0 ? 0.0f : static_cast<float>(offset) / static_cast<float>(betweenDuration);
    currentKeyFrame->apply(fraction);
}

unsigned int Timeline::indexAt(unsigned int position) const
{
    return frameIn(frames, position)->getFrameIndex();
}

void Timeline::enter(Frame* from, Frame* to)
{
    currentKeyFrame = from;
    from->onEnter(to);
}

void Timeline::binarySearchKeyFrame(int frameIndex)
{
    const unsigned int wanted = static_cast<unsigned int>(frameIndex);
    const unsigned int count = frames->count();
    const unsigned int first = indexAt(0);
    const unsigned int last = indexAt(count - 1);
    Frame* from = nullptr;
    Frame* to = nullptr;
    bool reenter = false;
    if (wanted < first) {
        reenter = static_cast<unsigned int>(currentKeyFrameIndex) >= first;
        from = to = frameIn(frames, 0);
        currentKeyFrameIndex = 0;
        betweenDuration = static_cast<int>(first);
    } else if (wanted >= last) {
        from = to = frameIn(frames, count - 1);
        currentKeyFrameIndex = static_cast<int>(last);
        betweenDuration = 0;
    } else {
        int low = 0;
        int high = static_cast<int>(count) - 1;
        int target = 0;
        while (low <= high) {
            const int mid = (low + high) / 2;
            const unsigned int at = indexAt(mid);
            if (at <= wanted && wanted < indexAt(mid + 1)) {
                target = mid;
                break;
            }
            if (at > wanted) {
                high = mid - 1;
            } else {
                low = mid + 1;
            }
        }
        from = frameIn(frames, target);
        to = frameIn(frames, target + 1);
        reenter = target == 0 && static_cast<unsigned int>(currentKeyFrameIndex) < first;
        currentKeyFrameIndex = static_cast<int>(indexAt(target));
        betweenDuration = static_cast<int>(indexAt(target + 1) - indexAt(target));
    }
    if (reenter || from != currentKeyFrame) {
        enter(from, to);
    }
}

void Timeline::updateCurrentKeyFrame(int frameIndex)
{
    if (currentKeyFrame && currentKeyFrameIndex <= frameIndex &&
        frameIndex < static_cast<int64_t>(currentKeyFrameIndex) + betweenDuration) {
        return;
    }
    const unsigned int wanted = static_cast<unsigned int>(frameIndex);
    const int count = static_cast<int>(frames->count());
    const unsigned int first = indexAt(0);
    const unsigned int last = indexAt(count - 1);
    Frame* from = nullptr;
    Frame* to = nullptr;
    if (wanted < first) {
        from = to = frameIn(frames, 0);
        currentKeyFrameIndex = 0;
        betweenDuration = static_cast<int>(first);
    } else if (wanted >= last) {
        from = to = frameIn(frames, count - 1);
        currentKeyFrameIndex = static_cast<int>(last);
        betweenDuration = 0;
    } else {
        // Scans on from where the last scan ended, wrapping round; the frames
        // are sorted, so one lap finds the stretch.
        if (toIndex >= count) {
            toIndex = 0;
        }
        for (int lap = 0; lap <= count; ++lap) {
            fromIndex = toIndex;
            toIndex = fromIndex + 1 == count ? 0 : fromIndex + 1;
            const unsigned int at = indexAt(fromIndex);
            if (wanted == at || (at <= wanted && wanted < indexAt(toIndex))) {
                break;
            }
        }
        from = frameIn(frames, fromIndex);
        to = frameIn(frames, toIndex);
        currentKeyFrameIndex = static_cast<int>(indexAt(fromIndex));
        betweenDuration = static_cast<int>(indexAt(toIndex) - indexAt(fromIndex));
    }
    enter(from, to);
}

}  // namespace studio::timeline
}  // namespace vela
