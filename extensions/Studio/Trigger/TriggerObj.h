#pragma once

#include "cocoa/VLObject.h"

#include <rapidjson/document.h>

#include <vector>

namespace vela {
class VLArray;
}

namespace vela::extension {

class StudioLoader;
struct stExpStudioNode;

// One trigger of a scene: the events it listens to, conditions of which one
// must hold (detect), and actions (done). Conditions and actions are made by
// class name through the object factory; unknown names are skipped.
//
// Threads: main thread only.
class TriggerObj : public VLObject {
public:
    TriggerObj() = default;
    ~TriggerObj() override;

    // Autoreleased, or null when init fails.
    static TriggerObj* create();

    virtual bool init();
    // True when disabled, without conditions, or once a condition holds
    // (later ones are not asked).
    virtual bool detect();
    // Runs every action in order when enabled.
    virtual void done();
    // Empties both lists (calling removeAll on each entry); the events stay.
    virtual void removeAll();
    virtual void serialize(const rapidjson::Value& json);
    // `node` is the trigger's node in the binary scene.
    virtual void serialize(StudioLoader* loader, const stExpStudioNode* node);

    unsigned int getId() const { return _id; }
    std::vector<int>& getEvents() { return _events; }
    void setEnabled(bool enabled) { _enabled = enabled; }
    bool isEnabled() const { return _enabled; }
    VLArray* getConditions() const { return _conditions; }
    VLArray* getActions() const { return _actions; }

private:
    // Appends a non-negative event id.
    void addEvent(int event);

    VLArray* _conditions = nullptr;  // retained
    VLArray* _actions = nullptr;     // retained
    unsigned int _id = 4294967295u;
    bool _enabled = true;
    std::vector<int> _events;
};

}  // namespace vela::extension
