/*
 * Reads the triggers of a scene, files them by event and by id, and runs them when an event is
 * dispatched. Both parse methods first look for a script engine: with one, the triggers go to it
 * as JSON text, the binary form being rebuilt by buildJson first, and the tables here stay
 * untouched. Without one, each trigger reads its own description and fileTrigger enters it in the
 * tables, which dispatchEvent, get and getTriggerObj then consult. removeAll tells the triggers
 * filed under events to drop their conditions and actions, and the destructor runs it before
 * releasing the tables.
 */
#include "Trigger/TriggerMng.h"

#include "Json/DictionaryHelper.h"
#include "Reader/ReaderValues.h"
#include "Reader/SceneReaderFiles.h"
#include "Reader/StudioLoader.h"
#include "Trigger/TriggerObj.h"
#include "cocoa/VLArray.h"
#include "cocoa/VLDictionary.h"
#include "script_support/VLScriptSupport.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace vela::extension {

TriggerMng* TriggerMng::_sharedTriggerMng = nullptr;

namespace {
// Null when no engine is installed. It is asked for at each use, so an engine installed between
// two loads takes over from the next parse on.
VLScriptEngineProtocol* scriptEngine()
{
    return VLScriptEngineManager::sharedManager()->getScriptEngine();
}

bool named(const StudioLoader* loader, const stExpStudioNode* node, const char* name)
{
    return std::strcmp(node->GetName(loader), name) == 0;
}

using Allocator = rapidjson::Document::AllocatorType;

// A data item's "value": text for a string, an integer for a whole number,
// a float for another number; nothing for other types.
void addItemValue(rapidjson::Value& item, const StudioLoader* loader, const stExpStudioNode* node, Allocator& allocator)
{
    const char* text = node->GetValue(loader);
    const int type = node->GetType(loader);
    if (type == kStudioString) {
        // The text is copied into the document's allocator, so the JSON does not point into the
        // loader's data.
        item.AddMember("value", rapidjson::Value(text, allocator), allocator);
    } else if (type == kStudioNumber) {
        const double number = std::strtod(text, nullptr);
        const int whole = reader_values::clampedInt(number);
        // The tolerance decides between the two forms: "3.0" differs from 3 by nothing and is
        // written as 3, while "2.5" is at least 0.5 away from any integer and stays 2.5. A number
        // beyond the int range is far from every int, so it stays a double too.
        if (std::fabs(number - whole) < 0.0000001) {
            item.AddMember("value", whole, allocator);
        } else {
            item.AddMember("value", number, allocator);
        }
    }
}

// Turns each child into an object with "key" and "value". A field not named "key" is taken as the
// value, whatever its name, and an item whose fields give nothing still adds an empty object, so
// positions in the array match the node's children.
rapidjson::Value dataItems(const StudioLoader* loader, const stExpStudioNode* node, Allocator& allocator)
{
    rapidjson::Value items(rapidjson::kArrayType);
    const scenefiles::Children list = scenefiles::childrenOf(loader, node);
    for (int i = 0; i < list.count; ++i) {
        rapidjson::Value item(rapidjson::kObjectType);
        const scenefiles::Children fields = list.of(i);
        for (int j = 0; j < fields.count; ++j) {
            const stExpStudioNode* field = fields.at(j);
            if (!named(loader, field, "key")) {
                addItemValue(item, loader, field, allocator);
            } else if (const char* key = scenefiles::valueOf(loader, field)) {
                item.AddMember("key", rapidjson::Value(key, allocator), allocator);
            }
        }
        items.PushBack(item, allocator);
    }
    return items;
}

// "conditions" or "actions": objects with "classname" and "dataitems".
rapidjson::Value classEntries(const StudioLoader* loader, const stExpStudioNode* node, Allocator& allocator)
{
    rapidjson::Value entries(rapidjson::kArrayType);
    const scenefiles::Children list = scenefiles::childrenOf(loader, node);
    for (int i = 0; i < list.count; ++i) {
        rapidjson::Value entry(rapidjson::kObjectType);
        const scenefiles::Children fields = list.of(i);
        for (int j = 0; j < fields.count; ++j) {
            const stExpStudioNode* field = fields.at(j);
            if (named(loader, field, "classname")) {
                // A class name without a value leaves the member out, but the entry itself is
                // still added.
                if (const char* className = scenefiles::valueOf(loader, field)) {
                    entry.AddMember("classname", rapidjson::Value(className, allocator), allocator);
                }
            } else if (named(loader, field, "dataitems")) {
                entry.AddMember("dataitems", dataItems(loader, field, allocator), allocator);
            }
        }
        entries.PushBack(entry, allocator);
    }
    return entries;
}

// Gives one {"id": n} object for each event whose first child is named "id" and has a value; other
// events are skipped, so this array can be shorter than the node's list.
rapidjson::Value eventEntries(const StudioLoader* loader, const stExpStudioNode* node, Allocator& allocator)
{
    rapidjson::Value events(rapidjson::kArrayType);
    const scenefiles::Children list = scenefiles::childrenOf(loader, node);
    for (int i = 0; i < list.count; ++i) {
        const scenefiles::Children event = list.of(i);
        const char* id = event.named(0, "id") ? event.valueAt(0) : nullptr;
        if (id) {
            rapidjson::Value entry(rapidjson::kObjectType);
            entry.AddMember("id", scenefiles::intOf(id, 0), allocator);
            events.PushBack(entry, allocator);
        }
    }
    return events;
}
}  // namespace

TriggerMng* TriggerMng::getInstance()
{
    if (!_sharedTriggerMng) {
        _sharedTriggerMng = new TriggerMng();
    }
    return _sharedTriggerMng;
}

// The pointer is cleared after the delete, so code that calls getInstance while triggers are being
// emptied still gets this manager instead of creating another. A later getInstance starts with
// empty tables.
void TriggerMng::destroyInstance()
{
    delete _sharedTriggerMng;
    _sharedTriggerMng = nullptr;
}

// The id table exists from the start because fileTrigger and getTriggerObj use it without a null
// check; the event table waits for the first add.
TriggerMng::TriggerMng()
{
    _triggersById = new VLDictionary();
}

// removeAll has to come first, since it reaches the triggers through the event table released on
// the next line.
TriggerMng::~TriggerMng()
{
    removeAll();
    vlReleaseNull(_triggersByEvent);
    vlReleaseNull(_triggersById);
    removeAllArmatureMovementCallBack();
}

void TriggerMng::sendToScript(const rapidjson::Value& triggers)
{
    // 256 bytes and 32 levels are starting capacities; both grow as needed. The text belongs to
    // this buffer and is gone when the method returns.
    rapidjson::StringBuffer buffer(nullptr, 256);
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer, nullptr, 32);
    triggers.Accept(writer);
    scriptEngine()->parseConfig(VLScriptEngineProtocol::kConfigStudio, buffer.GetString());
}

// Needs a trigger that has already been serialized, because its events and id are the keys. A
// trigger without events is reachable by id only.
void TriggerMng::fileTrigger(TriggerObj* trigger)
{
    for (int event : trigger->getEvents()) {
        add(static_cast<unsigned int>(event), trigger);
    }
    _triggersById->setObject(trigger, static_cast<intptr_t>(trigger->getId()));
}

void TriggerMng::parse(const rapidjson::Value& root)
{
    DictionaryHelper& helper = *DictionaryHelper::shareHelper();
    const int count = helper.getArrayCount_json(root, "Triggers", 0);
    if (scriptEngine()) {
        if (count > 0) {
            sendToScript(helper.getSubDictionary_json(root, "Triggers"));
        }
        // Returns even when there are no triggers, so the tables are never filled while an engine
        // is installed.
        return;
    }
    for (int i = 0; i < count; ++i) {
        // The new trigger is autoreleased; filing it in the tables is what keeps it beyond the
        // current pool.
        TriggerObj* trigger = TriggerObj::create();
        if (trigger) {
            trigger->serialize(helper.getSubDictionary_json(root, "Triggers", i));
            fileTrigger(trigger);
        }
    }
}

void TriggerMng::parse(StudioLoader* loader, const stExpStudioNode* root)
{
    const scenefiles::Children sceneChildren = scenefiles::childrenOf(loader, root);
    // The scene's children are addressed by position here, not by name, so this index must match
    // the order of the export.
    const stExpStudioNode* triggers = sceneChildren.at(13);
    const scenefiles::Children list = scenefiles::childrenOf(loader, triggers);
    if (scriptEngine()) {
        if (list.count > 0) {
            rapidjson::Document document;
            buildJson(document, loader, triggers);
            sendToScript(document);
        }
        return;
    }
    for (int i = 0; i < list.count; ++i) {
        TriggerObj* trigger = TriggerObj::create();
        if (trigger) {
            trigger->serialize(loader, list.at(i));
            fileTrigger(trigger);
        }
    }
}

// Fields are recognised by name, so their order is free and unknown ones are dropped. A trigger
// with id 7 and one event 3 becomes [{"id":7,"events":[{"id":3}]}].
void TriggerMng::buildJson(rapidjson::Document& document, StudioLoader* loader, const stExpStudioNode* triggers)
{
    // Every nested value is built with this one allocator, so the values live as long as the
    // document.
    Allocator& allocator = document.GetAllocator();
    document.SetArray();
    const scenefiles::Children list = scenefiles::childrenOf(loader, triggers);
    for (int i = 0; i < list.count; ++i) {
        rapidjson::Value trigger(rapidjson::kObjectType);
        const scenefiles::Children fields = list.of(i);
        for (int j = 0; j < fields.count; ++j) {
            const stExpStudioNode* field = fields.at(j);
            if (named(loader, field, "id")) {
                if (const char* id = scenefiles::valueOf(loader, field)) {
                    trigger.AddMember("id", scenefiles::intOf(id, 0), allocator);
                }
            } else if (named(loader, field, "events")) {
                trigger.AddMember("events", eventEntries(loader, field, allocator), allocator);
            } else if (named(loader, field, "conditions")) {
                trigger.AddMember("conditions", classEntries(loader, field, allocator), allocator);
            } else if (named(loader, field, "actions")) {
                trigger.AddMember("actions", classEntries(loader, field, allocator), allocator);
            }
        }
        document.PushBack(trigger, allocator);
    }
}

bool TriggerMng::add(unsigned int event, TriggerObj* trigger)
{
    if (!_triggersByEvent) {
        _triggersByEvent = new VLDictionary();
    }
    // The event id is widened from unsigned int in the same way here and in get, so both arrive at
    // the same key.
    auto* list = static_cast<VLArray*>(_triggersByEvent->objectForKey(static_cast<intptr_t>(event)));
    if (!list) {
        list = VLArray::create();
        _triggersByEvent->setObject(list, static_cast<intptr_t>(event));
    }
    // A trigger that lists event 3 twice is filed under it once, and so runs once for each
    // dispatch.
    if (!list->containsObject(trigger)) {
        list->addObject(trigger);
    }
    return true;
}

// Works in two passes: it holds the lists and empties the table, then empties the triggers.
void TriggerMng::removeAll()
{
    if (!_triggersByEvent) {
        return;
    }
    std::vector<VLArray*> lists;
    for (VLDictElement* element : *_triggersByEvent) {
        auto* list = static_cast<VLArray*>(element->getObject());
        list->retain();
        lists.push_back(list);
    }
    // Emptying the table first means that a condition or action which calls back into this manager
    // while being removed finds no events, and anything it adds goes into a new list, not one
    // being walked.
    _triggersByEvent->removeAllObjects();
    for (VLArray* list : lists) {
        for (VLObject* trigger : *list) {
            // A trigger filed under two events comes by twice; the second call finds its lists
            // already empty.
            static_cast<TriggerObj*>(trigger)->removeAll();
        }
        list->release();
    }
}

VLArray* TriggerMng::get(unsigned int event) const
{
    return _triggersByEvent ? static_cast<VLArray*>(_triggersByEvent->objectForKey(static_cast<intptr_t>(event)))
                            : nullptr;
}

TriggerObj* TriggerMng::getTriggerObj(unsigned int id) const
{
    return static_cast<TriggerObj*>(_triggersById->objectForKey(static_cast<intptr_t>(id)));
}

// Works on a copy of the event's list, so a trigger added by an action waits for the next
// dispatch. One emptied by an earlier action still gets its turn, but has no actions left to run.
void TriggerMng::dispatchEvent(unsigned int event)
{
    VLArray* list = get(event);
    if (!list) {
        return;
    }
    // Held for the walk: an action may load a scene or empty the tables.
    std::vector<TriggerObj*> triggers;
    for (VLObject* object : *list) {
        object->retain();
        triggers.push_back(static_cast<TriggerObj*>(object));
    }
    for (TriggerObj* trigger : triggers) {
        // Each trigger is tested just before it runs, so the actions of earlier triggers can
        // change the outcome for later ones.
        if (trigger->detect()) {
            trigger->done();
        }
        trigger->release();
    }
}

// Deletes the dispatcher owned for this armature and forgets the entry; a null or unknown armature
// changes nothing.
void TriggerMng::removeArmatureAllMovementCallBack(VLArmature* armature)
{
    if (!armature) {
        return;
    }
    auto found = _armatureDispatchers.find(armature);
    if (found != _armatureDispatchers.end()) {
        delete found->second;
        _armatureDispatchers.erase(found);
    }
}

// The map holds plain pointers, so clearing it alone would not free the dispatchers.
void TriggerMng::removeAllArmatureMovementCallBack()
{
    for (auto& entry : _armatureDispatchers) {
        delete entry.second;
    }
    _armatureDispatchers.clear();
}

}  // namespace vela::extension
