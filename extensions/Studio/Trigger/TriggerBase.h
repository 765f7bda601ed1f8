#pragma once

#include "cocoa/VLObject.h"

#include <rapidjson/document.h>

namespace vela::extension {

class StudioLoader;
struct stExpStudioNode;

// The bases of the condition and action classes a program registers with
// the object factory by name. Their creators return a new object the caller
// owns (not autoreleased): the trigger that reads one autoreleases it once
// and keeps it in its list. serialize reads the class's own description, the
// whole JSON object, or the node given in a binary scene.
class BaseTriggerCondition : public VLObject {
public:
    virtual bool init() { return true; }
    virtual bool detect() { return true; }
    virtual void serialize(const rapidjson::Value&) {}
    virtual void serialize(StudioLoader*, const stExpStudioNode*) {}
    virtual void removeAll() {}
};

class BaseTriggerAction : public VLObject {
public:
    virtual bool init() { return true; }
    virtual void done() {}
    virtual void serialize(const rapidjson::Value&) {}
    virtual void serialize(StudioLoader*, const stExpStudioNode*) {}
    virtual void removeAll() {}
};

}  // namespace vela::extension
