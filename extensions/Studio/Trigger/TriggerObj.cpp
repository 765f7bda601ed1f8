/*
 * Holds one trigger: the events it listens to, the conditions that let it run and the actions it
 * performs. create makes it with empty lists, one of the serialize methods fills it from JSON or a
 * binary node, and the manager then files it by the events and id read. On an event the manager
 * calls detect and, if that is true, done. Conditions and actions are built by class name through
 * the object factory, and removeAll empties both lists.
 */
#include "Trigger/TriggerObj.h"

#include "Json/DictionaryHelper.h"
#include "Reader/SceneReaderFiles.h"
#include "Reader/StudioLoader.h"
#include "Reader/VLObjectFactory.h"
#include "Trigger/TriggerBase.h"
#include "cocoa/VLArray.h"

#include <cstring>

namespace vela::extension {

using scenefiles::helper;

namespace {

// The object made for the name when it is a T; the creator's new reference
// is then handed to the autorelease pool. Another kind of object is left to
// its creator's rules (registered components and widgets come autoreleased).
template <typename T>
T* made(const char* className)
{
    // A description without a class name makes no object, and append then skips the entry.
    if (!className) {
        return nullptr;
    }
    T* object = dynamic_cast<T*>(ObjectFactory::getInstance()->createObject(className));
    if (object) {
        object->autorelease();
    }
    return object;
}

// Makes the condition (action) named, lets it read its description (JSON, or
// the binary node), initialises it and appends it to the list.
template <typename T>
void append(VLArray* list, const char* className, const rapidjson::Value* json, StudioLoader* loader,
            const stExpStudioNode* node)
{
    T* object = made<T>(className);
    if (!object) {
        return;
    }
    // The JSON callers pass a null loader and node, the binary callers a null json, so this
    // pointer alone selects the form.
    if (json) {
        object->serialize(*json);
    } else {
        object->serialize(loader, node);
    }
    // init comes after serialize so that it can use the values just read.
    object->init();
    list->addObject(object);
}
}  // namespace

// Only lets go of the lists. The entries' own removeAll is not called here, so it has to be run
// beforehand through TriggerObj::removeAll.
TriggerObj::~TriggerObj()
{
    vlReleaseNull(_conditions);
    vlReleaseNull(_actions);
}

TriggerObj* TriggerObj::create()
{
    auto* trigger = new TriggerObj();
    if (!trigger->init()) {
        // Deleted directly because the trigger has not yet been handed to the autorelease pool.
        delete trigger;
        return nullptr;
    }
    return static_cast<TriggerObj*>(trigger->autorelease());
}

bool TriggerObj::init()
{
    // Both lists must exist before any other method runs, since detect, done and removeAll use
    // them unchecked.
    vlSetRetained(_conditions, VLArray::create());
    vlSetRetained(_actions, VLArray::create());
    return _conditions && _actions;
}

// One condition that holds is enough: with results false, true, false the second ends the search
// and the third is not asked. No conditions counts as true. A disabled trigger also answers true,
// but done then does nothing.
bool TriggerObj::detect()
{
    if (!_enabled || _conditions->count() == 0) {
        return true;
    }
    for (VLObject* object : *_conditions) {
        if (static_cast<BaseTriggerCondition*>(object)->detect()) {
            return true;
        }
    }
    return false;
}

void TriggerObj::done()
{
    if (!_enabled) {
        return;
    }
    for (VLObject* object : *_actions) {
        static_cast<BaseTriggerAction*>(object)->done();
    }
}

// Each entry cleans up after itself before its list drops it. The id and events stay, so an
// emptied trigger still answers true in detect but has nothing to do.
void TriggerObj::removeAll()
{
    for (VLObject* object : *_conditions) {
        static_cast<BaseTriggerCondition*>(object)->removeAll();
    }
    _conditions->removeAllObjects();
    for (VLObject* object : *_actions) {
        static_cast<BaseTriggerAction*>(object)->removeAll();
    }
    _actions->removeAllObjects();
}

void TriggerObj::addEvent(int event)
{
    // Negative ids are dropped because the manager files events as unsigned: -1 would become
    // 4294967295. Event 0 is valid, and repeats are kept here since the manager files them once.
    if (event >= 0) {
        _events.push_back(event);
    }
}

// Entries are appended to what the lists already hold, so calling this twice on one trigger adds
// up. Conditions and actions keep the order of the file, which is also the order they are run in.
void TriggerObj::serialize(const rapidjson::Value& json)
{
    _id = static_cast<unsigned int>(helper().getIntValue_json(json, "id", 0));
    const int conditions = helper().getArrayCount_json(json, "conditions", 0);
    for (int i = 0; i < conditions; ++i) {
        const rapidjson::Value& item = helper().getSubDictionary_json(json, "conditions", i);
        append<BaseTriggerCondition>(_conditions, helper().getStringValue_json(item, "classname"), &item, nullptr,
                                     nullptr);
    }
    const int actions = helper().getArrayCount_json(json, "actions", 0);
    for (int i = 0; i < actions; ++i) {
        const rapidjson::Value& item = helper().getSubDictionary_json(json, "actions", i);
        append<BaseTriggerAction>(_actions, helper().getStringValue_json(item, "classname"), &item, nullptr, nullptr);
    }
    const int events = helper().getArrayCount_json(json, "events", 0);
    for (int i = 0; i < events; ++i) {
        // An event without an "id" reads as 0 and so is filed under event 0.
        addEvent(helper().getIntValue_json(helper().getSubDictionary_json(json, "events", i), "id", 0));
    }
}

// Fields of the trigger are found by name, but inside a condition or action the position counts:
// child 0 gives the class name and child 1 is the node the new object reads.
void TriggerObj::serialize(StudioLoader* loader, const stExpStudioNode* node)
{
    const scenefiles::Children children = scenefiles::childrenOf(loader, node);
    for (int i = 0; i < children.count; ++i) {
        const stExpStudioNode* item = children.at(i);
        const char* name = item->GetName(loader);
        const scenefiles::Children entries = scenefiles::childrenOf(loader, item);
        if (std::strcmp(name, "id") == 0) {
            if (const char* id = scenefiles::valueOf(loader, item)) {
                _id = static_cast<unsigned int>(scenefiles::intOf(id, 0));
            }
        } else if (std::strcmp(name, "conditions") == 0) {
            for (int j = 0; j < entries.count; ++j) {
                append<BaseTriggerCondition>(_conditions, entries.of(j).valueAt(0), nullptr, loader,
                                             entries.of(j).at(1));
            }
        } else if (std::strcmp(name, "actions") == 0) {
            for (int j = 0; j < entries.count; ++j) {
                append<BaseTriggerAction>(_actions, entries.of(j).valueAt(0), nullptr, loader, entries.of(j).at(1));
            }
        } else if (std::strcmp(name, "events") == 0) {
            for (int j = 0; j < entries.count; ++j) {
                // An event without a value is skipped here instead of becoming event 0.
                if (const char* event = entries.of(j).valueAt(0)) {
                    addEvent(scenefiles::intOf(event, 0));
                }
            }
        }
    }
}

}  // namespace vela::extension
