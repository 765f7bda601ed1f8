#pragma once

#include "cocoa/VLObject.h"

#include <rapidjson/document.h>

namespace vela {

class VLDictionary;

namespace extension {

class ActionObject;
class StudioLoader;
struct stExpStudioNode;

// The UI animations of every UI file read, filed under the file's key (the
// file name after its last "/") in file order, for playing by name. The UI
// file reader hands each file's "animation" member over after building the
// widget tree; a later read of the same file replaces its list. Main thread
// only.
//
//     ActionManager::shareManager()->initWithDictionary("ui/x.json", document["animation"], root);
//     ActionManager::shareManager()->playActionByName("x.json", "enter");
class ActionManager : public VLObject {
public:
    static ActionManager* shareManager();
    // Destroys the manager and the registry; the next shareManager makes a new one.
    static void purge();

    // The animations of a JSON "animation" member (a null or missing
    // "actionlist" files an empty list) for the widget tree under root.
    void initWithDictionary(const char* fileName, const rapidjson::Value& animation, VLObject* root);
    // The same from the binary export's "animation" node.
    void initWithBinary(const char* fileName, VLObject* root, const StudioLoader* loader,
                        const stExpStudioNode* animation);

    // The first animation of that name filed under the exact key; null when none.
    ActionObject* getActionByName(const char* fileKey, const char* actionName);
    // getActionByName, then play on what it found.
    ActionObject* playActionByName(const char* fileKey, const char* actionName);
    void releaseActions();

private:
    ActionManager();
    ~ActionManager() override;

    VLDictionary* registry;  // owned: file key -> VLArray of ActionObject
};

}  // namespace extension
}  // namespace vela
