/*
 * Builds a node tree from a scene file, JSON or binary, and then has the trigger manager parse the
 * same file. For an object in either format the steps are alike: create its components by class
 * name, settle which node stands for it, set the node's properties, attach the components, then
 * recurse into the child objects. ObjectComponents carries the components between these steps,
 * with the render component kept apart because it may supply the node. The root of the latest load
 * is remembered in _rootNode for searches by tag, and a SceneRoot clears that pointer when it is
 * destroyed.
 */
#include "Reader/SceneReader.h"

#include "Components/VLComAttribute.h"
#include "Components/VLComAudio.h"
#include "Components/VLComController.h"
#include "Components/VLComRender.h"
#include "Json/DictionaryHelper.h"
#include "Reader/StudioLoader.h"
#include "Reader/VLObjectFactory.h"
#include "Trigger/TriggerMng.h"
#include "VelaAudio/SimpleAudioEngine.h"
#include "base_nodes/VLNode.h"
#include "cocoa/VLArray.h"
#include "platform/VLCommon.h"

#include <cstring>

namespace vela::extension {

using scenefiles::helper;

// Gives components one view of their data, whichever format it came from; JSON is used when both
// forms are set. JSON fields are found by name, binary ones by position: 1 is the class name, 2
// the name, and within the file data 0 is the path, 1 the plist and 2 the resource type.
// fileDataPosition matters for the binary form only. The result is false when data holds neither
// form.
bool describeComponent(const SerData& data, int fileDataPosition, ComponentDescription& out)
{
    // Reset first, so that a description used again carries nothing over from the component
    // before, even when the result is false.
    out = ComponentDescription();
    if (data._jsonDict) {
        const rapidjson::Value& json = *data._jsonDict;
        out.className = helper().getStringValue_json(json, "classname");
        out.name = helper().getStringValue_json(json, "name");
        const rapidjson::Value& fileData = helper().getSubDictionary_json(json, "fileData");
        // A missing "fileData" and one that is JSON null both count as no file data, and the path,
        // plist and type then keep their initial values.
        out.hasFileData = helper().checkObjectExist_json(fileData);
        if (out.hasFileData) {
            out.path = helper().getStringValue_json(fileData, "path");
            out.plist = helper().getStringValue_json(fileData, "plistFile");
            out.resourceType = helper().getIntValue_json(fileData, "resourceType", -1);
        }
        return true;
    }
    if (!data._binNode || !data._binLoader) {
        return false;
    }
    // Tells the caller that the values came from a binary node, as the other fields look the same
    // for both formats.
    out.binary = true;
    const scenefiles::Children component = data.binChildren();
    out.className = component.valueAt(1);
    out.name = component.valueAt(2);
    const scenefiles::Children fileData = component.of(fileDataPosition);
    out.hasFileData = fileData.count > 0;
    out.path = fileData.valueAt(0);
    out.plist = fileData.valueAt(1);
    out.resourceType = scenefiles::intOf(fileData.valueAt(2), -1);
    return true;
}

SceneReader* SceneReader::_sharedReader = nullptr;
// Stored without a retain, so a listener has to be unset, by passing nulls to
// setCreationListener(), before it is destroyed.
VLObject* SceneReader::_pListener = nullptr;
SceneReader::CreationCallback SceneReader::_pfnSelector = nullptr;

// The root node of a load: tells the reader when it goes, so that the
// reader never searches a destroyed tree.
class SceneReader::SceneRoot : public VLNode {
public:
    static VLNode* create()
    {
        auto* root = new SceneRoot();
        if (!root->init()) {
            delete root;
            return nullptr;
        }
        return static_cast<VLNode*>(root->autorelease());
    }
    ~SceneRoot() override
    {
        // The comparison matters when a scene is replaced: the old root may be destroyed after the
        // new one was recorded and must not clear the new pointer. After purge() there is no
        // reader to tell.
        if (_sharedReader && _sharedReader->_rootNode == this) {
            _sharedReader->_rootNode = nullptr;
        }
    }
};

namespace {

// A missing class name counts as no match. An object that fails this test is left out together
// with everything below it.
bool isNodeClass(const char* className)
{
    return className && std::strcmp(className, "VLNode") == 0;
}
}  // namespace

// Registers the four component types by which readComponent() can make components from the class
// names in a scene file.
SceneReader::SceneReader()
{
    ObjectFactory* factory = ObjectFactory::getInstance();
    factory->registerType(VLComAttribute::Type);
    factory->registerType(VLComRender::Type);
    factory->registerType(VLComAudio::Type);
    factory->registerType(VLComController::Type);
}

SceneReader::~SceneReader() = default;

SceneReader* SceneReader::sharedSceneReader()
{
    if (!_sharedReader) {
        _sharedReader = new SceneReader();
    }
    return _sharedReader;
}

// Reaches beyond this reader: the trigger manager and the audio engine are shut down as well, and
// the creation listener is forgotten. The pointer is set to null at the end, so that a scene root
// destroyed later does not touch the deleted reader and the next sharedSceneReader() makes a new
// one.
void SceneReader::purge()
{
    DictionaryHelper::purgeDictionaryHelper();
    TriggerMng::destroyInstance();
    setCreationListener(nullptr, nullptr);
    VelaAudio::SimpleAudioEngine::end();
    delete _sharedReader;
    _sharedReader = nullptr;
}

const char* SceneReader::sceneReaderVersion()
{
    return "1.2.0.0";
}

void SceneReader::setCreationListener(VLObject* listener, CreationCallback callback)
{
    _pListener = listener;
    _pfnSelector = callback;
}

// The extension alone decides the format; the content is not looked at here. Any other extension
// gives null and a log line, and the root of the scene loaded before stays recorded.
VLNode* SceneReader::createNodeWithSceneFile(const char* fileName, AttachComponentType attachComponent)
{
    VL_RETURN_NULL_IF(!fileName, "SceneReader: no scene file named");
    const std::string extension = scenefiles::upperExtension(fileName);
    if (extension == ".JSON") {
        return createJsonScene(fileName, attachComponent);
    }
    if (extension == ".CSB") {
        return createBinaryScene(fileName, attachComponent);
    }
    VLLog("read json file extension [%s] error!\n", fileName);
    return nullptr;
}

VLNode* SceneReader::createJsonScene(const char* fileName, AttachComponentType attachComponent)
{
    // Components and triggers read straight from this document, so it has to live until the
    // trigger parse below is over.
    rapidjson::Document document;
    VL_RETURN_NULL_IF(!readJson(fileName, document), "SceneReader: scene file %s cannot be read", fileName);
    VLNode* root = createObject(document, nullptr, attachComponent);
    if (!root) {
        VLLog("SceneReader: the root of %s is no \"VLNode\"", fileName);
    }
    // A root that could not be built is recorded as null, so tag searches no longer reach the
    // scene before it.
    _rootNode = root;
    TriggerMng::getInstance()->parse(document);
    return root;
}

// The scene's own node is read here and not by createBinaryObject(), because its layout differs:
// its components are at position 15 and its objects at 11, against 13 and 12 in a nested object.
// Its class name is not checked either.
VLNode* SceneReader::createBinaryScene(const char* fileName, AttachComponentType attachComponent)
{
    std::string bytes;
    StudioLoader loader;
    const bool read =
        scenefiles::readFile(fileName, "rb", bytes) && loader.ReadStudioBinBuff(bytes.data(), bytes.size());
    const stExpStudioNode* sceneNode = read ? loader.GetRootStudioNode() : nullptr;
    // A file that fails here leaves _rootNode as it was, so searches go on in the scene loaded
    // before.
    VL_RETURN_NULL_IF(!sceneNode || sceneNode->GetType(&loader) != kStudioObject || sceneNode->GetChildNum() == 0,
                      "SceneReader: %s is no binary scene", fileName);
    VLNode* root = SceneRoot::create();
    VL_RETURN_NULL_IF(!root, "SceneReader: no root node for %s", fileName);
    _rootNode = root;
    const scenefiles::Children children = scenefiles::childrenOf(&loader, sceneNode);
    ObjectComponents components;
    readBinaryComponents(&loader, children.named(15, "components"), components);
    setPropertyFromJsonDict(&loader, sceneNode, root);
    attach(root, components);
    const scenefiles::Children objects = children.of(11);
    // The root counts as depth 0, so its objects start at 1, as they do in a JSON scene.
    for (int i = 0; i < objects.count; ++i) {
        createBinaryObject(&loader, objects.at(i), root, attachComponent, 1);
    }
    TriggerMng::getInstance()->parse(&loader, sceneNode);
    return root;
}

bool SceneReader::readJson(const char* fileName, rapidjson::Document& document)
{
    return scenefiles::readJson(fileName, document);
}

// Creates one component and lets it fill itself from data. One that cannot be created, or whose
// serialize() returns false, is not kept. Nothing is attached yet, since the object's node may
// still have to come from the render component.
void SceneReader::readComponent(const char* className, SerData& data, ObjectComponents& into)
{
    VLComponent* component = className ? ObjectFactory::getInstance()->createComponent(className) : nullptr;
    if (component && component->serialize(&data)) {
        if (auto* render = dynamic_cast<VLComRender*>(component)) {
            into.render = render;  // a later render component replaces an earlier one
        } else {
            into.others.push_back(component);
        }
    } else {
        component = nullptr;  // dropped: the autorelease pool frees it
    }
    // The listener is called for failed components too, with a null component, and can still read
    // data to see what the file asked for. This happens before the component is attached to a
    // node.
    if (_pListener && _pfnSelector) {
        (_pListener->*_pfnSelector)(component, &data);
    }
}

void SceneReader::readJsonComponents(const rapidjson::Value& dict, ObjectComponents& into)
{
    const int count = helper().getArrayCount_json(dict, "components", 0);
    for (int i = 0; i < count; ++i) {
        const rapidjson::Value& entry = helper().getSubDictionary_json(dict, "components", i);
        // A null entry ends the list: of [a, null, b] only a is read.
        if (entry.IsNull()) {
            break;
        }
        // Made anew for each entry and gone after the turn, so neither a component nor the
        // listener may keep its address.
        SerData data;
        data._jsonDict = &entry;
        readComponent(helper().getStringValue_json(entry, "classname"), data, into);
    }
}

void SceneReader::readBinaryComponents(StudioLoader* loader, const stExpStudioNode* components, ObjectComponents& into)
{
    const scenefiles::Children entries = scenefiles::childrenOf(loader, components);
    for (int i = 0; i < entries.count; ++i) {
        const scenefiles::Children entry = entries.of(i);
        // An empty entry is passed over and the ones after it are still read, unlike a null entry
        // in JSON, which ends the list.
        if (entry.count == 0) {
            continue;
        }
        SerData data;
        data._binNode = entry.first;
        data.binChildCount = entry.count;
        data._binLoader = loader;
        // The class name counts only if the child at position 1 carries that name. Otherwise no
        // component is made and the listener, if set, is called with null.
        readComponent(entry.named(1, "classname") ? entry.valueAt(1) : nullptr, data, into);
    }
}

// Settles which node stands for a nested object and adds it to parent. The render component's own
// node is used if there is one and the caller did not ask for empty nodes; otherwise a plain node
// is created. Null comes back when no node could be created.
VLNode* SceneReader::nodeFor(ObjectComponents& components, VLNode* parent, AttachComponentType attachComponent)
{
    VLNode* node = nullptr;
    if (!components.render || attachComponent == AttachToEmptyNode || !components.render->getNode()) {
        node = VLNode::create();
        // Beside a plain node the render component is attached like the others and keeps its node.
        // In the other branch only its node is used, and the component itself is not attached.
        if (components.render) {
            components.others.push_back(components.render);
        }
    } else {
        // Held across the detach: the parent becomes its only owner.
        node = components.render->getNode();
        node->retain();
        components.render->setNode(nullptr);
        node->autorelease();
    }
    components.render = nullptr;
    if (node) {
        parent->addChild(node);
    }
    return node;
}

void SceneReader::attach(VLNode* node, const ObjectComponents& components)
{
    // Components go on in file order, with a render component that nodeFor() handed over last, so
    // the earlier one wins when two share a name.
    for (VLComponent* component : components.others) {
        node->addComponent(component);  // a taken name refuses it, and it is dropped
    }
}

VLNode* SceneReader::createObject(const rapidjson::Value& dict, VLNode* parent, AttachComponentType attachComponent)
{
    return createJsonObject(dict, parent, attachComponent, 0);
}

VLNode* SceneReader::createObject(StudioLoader* loader, const stExpStudioNode* node, VLNode* parent,
                                  AttachComponentType attachComponent)
{
    return createBinaryObject(loader, node, parent, attachComponent, 0);
}

VLNode* SceneReader::createJsonObject(const rapidjson::Value& dict, VLNode* parent, AttachComponentType attachComponent,
                                      int depth)
{
    if (!isNodeClass(helper().getStringValue_json(dict, "classname"))) {
        return nullptr;
    }
    // The outermost object has depth 0, so one at exactly kMaxSceneDepth is still built and those
    // nested deeper are left out. This bounds the recursion on the stack.
    VL_RETURN_NULL_IF(depth > scenefiles::kMaxSceneDepth, "SceneReader: objects nested too deep, left out");
    ObjectComponents components;
    // Without a parent the object is a scene root and always gets a SceneRoot. A child's node has
    // to wait until its components are read, because one of them may supply it.
    VLNode* node = parent ? nullptr : SceneRoot::create();
    readJsonComponents(dict, components);
    if (parent) {
        node = nodeFor(components, parent, attachComponent);
    }
    if (!node) {
        return nullptr;
    }
    // Set after the node is chosen, so that the file's values replace those a render component's
    // node brought along, and before attaching, so that components join a node already in place.
    setPropertyFromJsonDict(dict, node);
    attach(node, components);
    const int count = helper().getArrayCount_json(dict, "gameobjects", 0);
    for (int i = 0; i < count; ++i) {
        const rapidjson::Value& child = helper().getSubDictionary_json(dict, "gameobjects", i);
        if (child.IsNull()) {
            break;
        }
        // The result is not needed: a child that was built is already added to node, and one left
        // out does not stop its siblings.
        createJsonObject(child, node, attachComponent, depth + 1);
    }
    return node;
}

VLNode* SceneReader::createBinaryObject(StudioLoader* loader, const stExpStudioNode* object, VLNode* parent,
                                        AttachComponentType attachComponent, int depth)
{
    const scenefiles::Children children = scenefiles::childrenOf(loader, object);
    // The name of the child at position 1 is checked before its value is trusted as the class
    // name; a mismatch leaves the object out.
    if (!isNodeClass(children.named(1, "classname") ? children.valueAt(1) : nullptr)) {
        return nullptr;
    }
    VL_RETURN_NULL_IF(depth > scenefiles::kMaxSceneDepth, "SceneReader: objects nested too deep, left out");
    ObjectComponents components;
    VLNode* node = parent ? nullptr : SceneRoot::create();
    readBinaryComponents(loader, children.named(13, "components"), components);
    if (parent) {
        node = nodeFor(components, parent, attachComponent);
    }
    if (!node) {
        return nullptr;
    }
    setPropertyFromJsonDict(loader, object, node);
    attach(node, components);
    const scenefiles::Children objects = children.of(12);
    for (int i = 0; i < objects.count; ++i) {
        createBinaryObject(loader, objects.at(i), node, attachComponent, depth + 1);
    }
    return node;
}

void SceneReader::setPropertyFromJsonDict(const rapidjson::Value& dict, VLNode* node)
{
    // Unlike the binary overload, this one sets all properties, so a key missing from the file
    // resets the node to the default, even where a render component's node had another value.
    node->setPosition(
        VLPoint(helper().getFloatValue_json(dict, "x", 0.0f), helper().getFloatValue_json(dict, "y", 0.0f)));
    // An integer is expected: 0 hides the node, while a JSON true or false is no integer and reads
    // as the default 1.
    node->setVisible(helper().getIntValue_json(dict, "visible", 1) != 0);
    node->setTag(helper().getIntValue_json(dict, "objecttag", -1));
    node->setZOrder(helper().getIntValue_json(dict, "zorder", 0));
    node->setScaleX(helper().getFloatValue_json(dict, "scalex", 1.0f));
    node->setScaleY(helper().getFloatValue_json(dict, "scaley", 1.0f));
    node->setRotation(helper().getFloatValue_json(dict, "rotation", 0.0f));
}

void SceneReader::setPropertyFromJsonDict(StudioLoader* loader, const stExpStudioNode* object, VLNode* target)
{
    const scenefiles::Children children = scenefiles::childrenOf(loader, object);
    // Properties are matched by name, so their order does not matter and other children, such as
    // the components, fall through. One that is absent leaves the node's own value; of two with
    // the same name the later counts.
    for (int i = 0; i < children.count; ++i) {
        const char* name = children.at(i)->GetName(loader);
        const char* value = children.valueAt(i);
        if (!value) {
            continue;  // a null property keeps the node's own value
        }
        if (std::strcmp(name, "x") == 0) {
            target->setPositionX(scenefiles::floatOf(value, 0.0f));
        } else if (std::strcmp(name, "y") == 0) {
            target->setPositionY(scenefiles::floatOf(value, 0.0f));
        } else if (std::strcmp(name, "visible") == 0) {
            target->setVisible(scenefiles::intOf(value, 1) != 0);
        } else if (std::strcmp(name, "objecttag") == 0) {
            target->setTag(scenefiles::intOf(value, -1));
        } else if (std::strcmp(name, "zorder") == 0) {
            target->setZOrder(scenefiles::intOf(value, 0));
        } else if (std::strcmp(name, "scalex") == 0) {
            target->setScaleX(scenefiles::floatOf(value, 1.0f));
        } else if (std::strcmp(name, "scaley") == 0) {
            target->setScaleY(scenefiles::floatOf(value, 1.0f));
        } else if (std::strcmp(name, "rotation") == 0) {
            target->setRotation(scenefiles::floatOf(value, 0.0f));
        }
    }
}

VLNode* SceneReader::getNodeByTag(int tag)
{
    if (!_rootNode) {
        return nullptr;
    }
    // The root is compared here because nodeByTag() looks at the nodes below its argument and not
    // at the argument itself.
    return _rootNode->getTag() == tag ? _rootNode : nodeByTag(_rootNode, tag);
}

VLNode* SceneReader::nodeByTag(VLNode* parent, int tag)
{
    return nodeByTag(parent, tag, 0);
}

VLNode* SceneReader::nodeByTag(VLNode* parent, int tag, int depth)
{
    if (!parent || depth > scenefiles::kMaxSceneDepth) {
        return nullptr;
    }
    VLArray* children = parent->getChildren();
    if (!children) {
        return nullptr;
    }
    // Each child is compared before its subtree, and the subtree before the next sibling. If the
    // first child has tag 1 and holds a node with tag 5, a search for 5 finds that node even when
    // the second child has tag 5 too.
    for (VLObject* object : *children) {
        auto* child = static_cast<VLNode*>(object);
        if (child->getTag() == tag) {
            return child;
        }
        if (VLNode* found = nodeByTag(child, tag, depth + 1)) {
            return found;
        }
    }
    return nullptr;
}

}  // namespace vela::extension
