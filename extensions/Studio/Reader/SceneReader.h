#pragma once

#include "Reader/SceneReaderFiles.h"
#include "cocoa/VLObject.h"

#include <rapidjson/document.h>

#include <string>
#include <vector>

namespace vela {
class VLComponent;
class VLNode;
}  // namespace vela

namespace vela::extension {

class StudioLoader;
struct stExpStudioNode;
class VLComRender;

// How the objects of a scene become nodes. Held as an int: any value but 0
// means AttachAsRenderNode, whatever a caller passes.
enum AttachComponentType : int {
    // Every object is a new empty node; a render component is attached to it.
    AttachToEmptyNode = 0,
    // An object with a render component is that component's node (any value but 0).
    AttachAsRenderNode = 1,
};

// The description a scene component reads in serialize(void*): the JSON
// object of the component, or the component's node in a binary scene with
// the loader that owns it. Exactly one form is set.
struct SerData {
    const rapidjson::Value* _jsonDict = nullptr;
    const stExpStudioNode* _binNode = nullptr;  // the first child of the component node
    int binChildCount = 0;                      // the component node's children from _binNode on
    StudioLoader* _binLoader = nullptr;

    // The component node's children, read by position.
    scenefiles::Children binChildren() const { return {_binLoader, _binNode, _binNode ? binChildCount : 0}; }
};

// What every component reads of its description: "classname", "name" and
// "fileData" {"path", "plistFile", "resourceType"}; in a binary scene the
// children 1 and 2 and the file data's children 0, 1 and 2. Texts are null
// when absent; resourceType is -1 when absent.
struct ComponentDescription {
    bool binary = false;
    const char* className = nullptr;
    const char* name = nullptr;
    // The file data entry is there (an object; a node with children).
    bool hasFileData = false;
    const char* path = nullptr;
    const char* plist = nullptr;
    int resourceType = -1;
};

// False when `data` holds neither form. The binary file data is the
// component's child at fileDataPosition.
bool describeComponent(const SerData& data, int fileDataPosition, ComponentDescription& out);

// Builds a node tree with components from a scene file, JSON (".json") or
// binary (".csb"), and loads the scene's triggers into the trigger manager.
// Objects of class "VLNode" become nodes; the others are skipped with their
// subtrees. Components are made by class name through the object factory.
// The root of the last load is remembered, not retained, for getNodeByTag:
// when that tree is destroyed the reader forgets it.
//
// Threads: main thread only, like the nodes it builds.
class SceneReader {
public:
    // Called for each component entry read, with the component (null when
    // none was made or it was dropped) and the entry's SerData.
    using CreationCallback = void (VLObject::*)(VLObject* component, void* data);

    static SceneReader* sharedSceneReader();
    // Forgets the JSON helper, the trigger manager, the creation listener and
    // the audio engine, then deletes the reader. Loaded trees stay.
    static void purge();
    virtual ~SceneReader();

    static const char* sceneReaderVersion();

    // The autoreleased root of the scene in `fileName`, or null (and a log line).
    VLNode* createNodeWithSceneFile(const char* fileName, AttachComponentType attachComponent = AttachToEmptyNode);
    // The last loaded root when it carries `tag`, else the first node below it
    // with that tag in depth-first pre-order; null when none is loaded.
    VLNode* getNodeByTag(int tag);

    // Installs (or, with nulls, clears) the creation listener; not retained.
    static void setCreationListener(VLObject* listener, CreationCallback callback);

    bool readJson(const char* fileName, rapidjson::Document& document);
    VLNode* createObject(const rapidjson::Value& dict, VLNode* parent, AttachComponentType attachComponent);
    VLNode* createObject(StudioLoader* loader, const stExpStudioNode* node, VLNode* parent,
                         AttachComponentType attachComponent);
    void setPropertyFromJsonDict(const rapidjson::Value& dict, VLNode* node);
    void setPropertyFromJsonDict(StudioLoader* loader, const stExpStudioNode* node, VLNode* target);
    VLNode* nodeByTag(VLNode* parent, int tag);

private:
    class SceneRoot;
    // The components of one object, as the component steps leave them.
    struct ObjectComponents {
        VLComRender* render = nullptr;
        std::vector<VLComponent*> others;
    };

    SceneReader();
    VLNode* createJsonScene(const char* fileName, AttachComponentType attachComponent);
    VLNode* createBinaryScene(const char* fileName, AttachComponentType attachComponent);
    VLNode* createJsonObject(const rapidjson::Value& dict, VLNode* parent, AttachComponentType attachComponent,
                             int depth);
    VLNode* createBinaryObject(StudioLoader* loader, const stExpStudioNode* node, VLNode* parent,
                               AttachComponentType attachComponent, int depth);
    // One component entry: made, serialized, sorted into `into` or dropped.
    void readComponent(const char* className, SerData& data, ObjectComponents& into);
    void readJsonComponents(const rapidjson::Value& dict, ObjectComponents& into);
    void readBinaryComponents(StudioLoader* loader, const stExpStudioNode* components, ObjectComponents& into);
    // The node of a non-root object (steps 4 of createObject), added to the parent.
    VLNode* nodeFor(ObjectComponents& components, VLNode* parent, AttachComponentType attachComponent);
    static void attach(VLNode* node, const ObjectComponents& components);
    VLNode* nodeByTag(VLNode* parent, int tag, int depth);

    static SceneReader* _sharedReader;
    static VLObject* _pListener;
    static CreationCallback _pfnSelector;
    VLNode* _rootNode = nullptr;  // not retained; cleared when the root goes
};

}  // namespace vela::extension
