/*
 * Builds the animations of a UI file, from JSON or from the binary export, and files them by name
 * for later lookup and play. Both readers fill a fresh list and store it last, so a file read
 * again keeps its old list until the new one is complete. One lazily made shared manager owns the
 * registry, and the registry's lists keep the animations alive.
 */
#include "Action/ActionManager.h"

#include "Action/ActionObject.h"
#include "Json/DictionaryHelper.h"
#include "Reader/PathParts.h"
#include "Reader/StudioLoader.h"
#include "cocoa/VLArray.h"
#include "cocoa/VLDictionary.h"

#include <cstring>
#include <string>

namespace vela {
namespace extension {

namespace {

ActionManager* sharedManager = nullptr;

std::string fileKeyOf(const char* fileName)
{
    return fileNameOf(fileName ? fileName : "");
}

ActionObject* newAction()
{
    auto* action = new ActionObject();
    action->autorelease();
    return action;
}

}  // namespace

ActionManager* ActionManager::shareManager()
{
    if (!sharedManager) {
        sharedManager = new ActionManager();
    }
    return sharedManager;
}

void ActionManager::purge()
{
    vlReleaseNull(sharedManager);
}

ActionManager::ActionManager() : registry(new VLDictionary()) {}

ActionManager::~ActionManager()
{
    vlReleaseNull(registry);
}

void ActionManager::initWithDictionary(const char* fileName, const rapidjson::Value& animation, VLObject* root)
{
    DictionaryHelper* json = DictionaryHelper::shareHelper();
    VLArray* actions = VLArray::create();
    const int count = json->getArrayCount_json(animation, "actionlist");
    for (int i = 0; i < count; ++i) {
        ActionObject* action = newAction();
        action->initWithDictionary(json->getDictionaryFromArray_json(animation, "actionlist", i), root);
        actions->addObject(action);
    }
    registry->setObject(actions, fileKeyOf(fileName));
}

void ActionManager::initWithBinary(const char* fileName, VLObject* root, const StudioLoader* loader,
                                   const stExpStudioNode* animation)
{
    VLArray* actions = VLArray::create();
    // A null animation node or one without an actionlist leaves the loop nothing to do, and an
    // empty list is filed.
    const stExpStudioNode* list = animation ? animation->FindChild(loader, "actionlist") : nullptr;
    for (const stExpStudioNode& record : list ? list->GetChildren(loader) : StudioChildren()) {
        ActionObject* action = newAction();
        action->initWithBinary(loader, &record, root);
        actions->addObject(action);
    }
    registry->setObject(actions, fileKeyOf(fileName));
}

ActionObject* ActionManager::getActionByName(const char* fileKey, const char* actionName)
{
    // The key is not cut down as in the two readers: a file read as "ui/x.json" is found under
    // "x.json" only. An unknown key gives null here.
    auto* actions = dynamic_cast<VLArray*>(registry->objectForKey(fileKey ? fileKey : ""));
    if (!actions || !actionName) {
        return nullptr;
    }
    for (VLObject* object : *actions) {
        auto* action = static_cast<ActionObject*>(object);
        if (std::strcmp(action->getName(), actionName) == 0) {
            // The pointer is not retained for the caller; releaseActions or another read of the
            // file may end its life.
            return action;
        }
    }
    return nullptr;
}

ActionObject* ActionManager::playActionByName(const char* fileKey, const char* actionName)
{
    ActionObject* action = getActionByName(fileKey, actionName);
    if (action) {
        action->play();
    }
    return action;
}

void ActionManager::releaseActions()
{
    registry->removeAllObjects();
}

}  // namespace extension
}  // namespace vela
