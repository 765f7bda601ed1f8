#pragma once

#include "base_nodes/VLNode.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace vela::test {

// A node that writes "<name>:<event>" to a shared log as each life-cycle
// handler starts (onEnter, onEnterTransitionDidFinish, onExitTransitionDidStart,
// onExit, cleanup, draw) and when it is destroyed ("<name>:destroyed"), then
// does the node's own work. `hook` runs right after each handler's entry is
// logged (not on destruction).
class RecordingNode : public VLNode {
public:
    using Log = std::vector<std::string>;

    // Autoreleased.
    static RecordingNode* create(Log* log, std::string name)
    {
        RecordingNode* node = new RecordingNode(log, std::move(name));
        node->init();
        node->autorelease();
        return node;
    }
    ~RecordingNode() override { log->push_back(name + ":destroyed"); }

    void onEnter() override
    {
        record("onEnter");
        VLNode::onEnter();
    }
    void onEnterTransitionDidFinish() override
    {
        record("onEnterTransitionDidFinish");
        VLNode::onEnterTransitionDidFinish();
    }
    void onExitTransitionDidStart() override
    {
        record("onExitTransitionDidStart");
        VLNode::onExitTransitionDidStart();
    }
    void onExit() override
    {
        record("onExit");
        VLNode::onExit();
    }
    void cleanup() override
    {
        record("cleanup");
        VLNode::cleanup();
    }
    void draw() override { record("draw"); }

    const std::string& getName() const { return name; }

    std::function<void(const std::string& event)> hook;

protected:
    RecordingNode(Log* log, std::string name) : log(log), name(std::move(name)) {}

    void record(const std::string& event)
    {
        log->push_back(name + ":" + event);
        if (hook) {
            hook(event);
        }
    }

private:
    Log* log;
    std::string name;
};

}  // namespace vela::test
