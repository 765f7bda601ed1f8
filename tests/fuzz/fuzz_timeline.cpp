// Reads arbitrary bytes as the timeline action of a node file, then plays a
// clone on a small tree carrying action tags 0 to 3 for 90 frames, looping,
// jumping and stepping backwards as the game's scripts may; a frame-event
// callback swaps the heard frame's timeline for a clone while the action
// steps its timelines.
#include "FuzzArmature.h"

#include "ActionTimeline/ActionTimeline.h"
#include "ActionTimeline/ActionTimelineCache.h"
#include "ActionTimeline/Frame.h"
#include "ActionTimeline/Timeline.h"
#include "ActionTimeline/TimelineActionData.h"
#include "base_nodes/VLNodeRGBA.h"
#include "cocoa/VLAutoreleasePool.h"

#include <cstdint>
#include <string>

using namespace vela;
using namespace vela::studio::timeline;

namespace {

VLNode* taggedTree()
{
    VLNode* root = VLNodeRGBA::create();
    VLNode* parent = root;
    for (int tag = 0; tag < 4; ++tag) {
        VLNode* node = VLNodeRGBA::create();
        node->setUserObject(TimelineActionData::create(tag));
        parent->addChild(node);
        parent = tag == 1 ? root : node;
    }
    return root;
}

// Bounded, since a clone added during a step is stepped in the same pass.
class Listener : public VLObject {
public:
    void heard(Frame* frame)
    {
        Timeline* timeline = frame->getTimeline();
        if (++events > 64 || !timeline || timeline->getActionTimeline() != action) {
            return;
        }
        if (auto* event = dynamic_cast<EventFrame*>(frame)) {
            heardLength += event->getEvent().size();
        }
        Timeline* clone = timeline->clone();
        action->removeTimeline(timeline);
        action->addTimeline(clone);
    }

    ActionTimeline* action = nullptr;
    int events = 0;
    size_t heardLength = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool staged = vela::fuzz::makeArmatureStage();
    (void)staged;
    const std::string content(reinterpret_cast<const char*>(data), size);
    ActionTimelineCache* cache = ActionTimelineCache::getInstance();
    if (cache->loadAnimationActionWithContent("fuzz.json", content)) {
        ActionTimeline* action = cache->createAction("fuzz.json");
        action->startWithTarget(taggedTree());
        Listener listener;
        listener.action = action;
        action->setFrameEventCallFunc(&listener, VL_FRAME_EVENT_SELECTOR(Listener::heard));
        action->gotoFrameAndPlay(0, action->getDuration() / 2, true);
        for (int frame = 0; frame < 90; ++frame) {
            action->step(1.0f / 30);
        }
        action->gotoFrame(-1);
        action->gotoFrameAndPause(action->getDuration());
        action->gotoFrame(1);
        action->clearFrameEventCallFunc();
    }
    ActionTimelineCache::destroyInstance();
    VLPoolManager::sharedPoolManager()->pop();
    return 0;
}
