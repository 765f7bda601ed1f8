#pragma once

#include "actions/VLActionInstant.h"
#include "actions/VLActionInterval.h"
#include "actions/VLActionManager.h"
#include "base_nodes/VLNode.h"
#include "cocoa/VLAutoreleasePool.h"

#include <cstdio>
#include <string>
#include <vector>

namespace vela::test {

using ActionLog = std::vector<std::string>;

// "%g" of a progress value; steps of binary fractions print exactly.
inline std::string progressText(float t)
{
    char text[32];
    std::snprintf(text, sizeof text, "%g", t);
    return text;
}

// An interval action that logs "<name>:start", "<name>:<t>" for every
// update and "<name>:stop". Its copy logs under the same name; its reverse
// under the name with a "'" appended.
class RecordingAction : public VLActionInterval {
public:
    static RecordingAction* create(ActionLog* log, const std::string& name, float duration)
    {
        auto* action = new RecordingAction();
        action->log = log;
        action->name = name;
        action->initWithDuration(duration);
        action->autorelease();
        return action;
    }
    VLObject* copyWithZone(VLZone* zone) override
    {
        RecordingAction* copy = vlCopyAction<RecordingAction, VLActionInterval>(this, zone);
        copy->log = log;
        copy->name = name;
        return copy;
    }
    void startWithTarget(VLNode* node) override
    {
        VLActionInterval::startWithTarget(node);
        log->push_back(name + ":start");
    }
    void update(float t) override
    {
        last = t;
        log->push_back(name + ":" + progressText(t));
    }
    void stop() override
    {
        log->push_back(name + ":stop");
        VLActionInterval::stop();
    }
    VLActionInterval* reverse() override { return create(log, name + "'", duration); }

    float last = -1;  // the last progress given

private:
    ActionLog* log = nullptr;
    std::string name;
};

// An instant action that logs "<name>:run" each time it acts.
class RecordingInstant : public VLActionInstant {
public:
    static RecordingInstant* create(ActionLog* log, const std::string& name)
    {
        auto* action = new RecordingInstant();
        action->log = log;
        action->name = name;
        action->autorelease();
        return action;
    }
    VLObject* copyWithZone(VLZone* zone) override
    {
        RecordingInstant* copy = vlCopyAction<RecordingInstant, VLActionInstant>(this, zone);
        copy->log = log;
        copy->name = name;
        return copy;
    }
    void update(float) override { log->push_back(name + ":run"); }

private:
    ActionLog* log = nullptr;
    std::string name;
};

// A node and a manager of its own, to run actions frame by frame.
class ActionRunner {
public:
    ActionRunner() : node(VLNode::create()) { node->retain(); }
    // Drains the autorelease pool, as the end of a frame does.
    ~ActionRunner()
    {
        manager->release();
        node->release();
        VLPoolManager::sharedPoolManager()->pop();
    }
    ActionRunner(const ActionRunner&) = delete;
    ActionRunner& operator=(const ActionRunner&) = delete;

    void run(VLAction* action, VLNode* on = nullptr) { manager->addAction(action, on ? on : node, false); }
    void frame(float dt) { manager->update(dt); }
    // Frames until the node (by default the runner's) has no action left,
    // at most 1000; the count of frames.
    int runOut(float dt, VLNode* on = nullptr)
    {
        int frames = 0;
        while (running(on) && frames < 1000) {
            frame(dt);
            ++frames;
        }
        return frames;
    }
    bool running(VLNode* on = nullptr) { return manager->numberOfRunningActionsInTarget(on ? on : node) > 0; }

    VLActionManager* manager = new VLActionManager();
    VLNode* node;
};

}  // namespace vela::test
