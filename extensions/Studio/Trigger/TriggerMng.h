#pragma once

#include <rapidjson/document.h>

#include <unordered_map>

namespace vela {
class VLArray;
class VLDictionary;
}  // namespace vela

namespace vela::extension {

class StudioLoader;
struct stExpStudioNode;
class TriggerObj;
class VLArmature;

// What a trigger keeps to hear an armature's movement events.
class ArmatureMovementDispatcher {
public:
    virtual ~ArmatureMovementDispatcher() = default;
};

// The triggers of the loaded scenes, by event id and by trigger id. With a
// script engine installed the triggers are handed to it as JSON text and no
// trigger object is built. Triggers of successive loads accumulate; a later
// trigger with the same id replaces the earlier one in the id table.
//
// Threads: main thread only.
class TriggerMng {
public:
    static TriggerMng* getInstance();
    static void destroyInstance();
    virtual ~TriggerMng();

    // The "Triggers" array of a JSON scene root.
    void parse(const rapidjson::Value& root);
    // The triggers (child 13) of a binary scene root.
    void parse(StudioLoader* loader, const stExpStudioNode* root);
    // Files the trigger under the event once; always true.
    bool add(unsigned int event, TriggerObj* trigger);
    // Empties the event table, emptying each trigger; the id table stays.
    void removeAll();
    // The triggers filed under the event, or null.
    VLArray* get(unsigned int event) const;
    TriggerObj* getTriggerObj(unsigned int id) const;
    // Runs the actions of every trigger of the event whose conditions hold.
    void dispatchEvent(unsigned int event);

    void removeArmatureAllMovementCallBack(VLArmature* armature);
    void removeAllArmatureMovementCallBack();

    // The binary triggers node as the JSON array the script engine reads.
    void buildJson(rapidjson::Document& document, StudioLoader* loader, const stExpStudioNode* triggers);

private:
    TriggerMng();
    void fileTrigger(TriggerObj* trigger);
    static void sendToScript(const rapidjson::Value& triggers);

    static TriggerMng* _sharedTriggerMng;
    VLDictionary* _triggersByEvent = nullptr;  // event id -> VLArray of TriggerObj; retained
    VLDictionary* _triggersById = nullptr;     // retained
    // Keyed by the whole pointer.
    std::unordered_map<VLArmature*, ArmatureMovementDispatcher*> _armatureDispatchers;  // owned values
};

}  // namespace vela::extension
