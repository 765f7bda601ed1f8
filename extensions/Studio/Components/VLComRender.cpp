/*
 * Builds the drawable node of a scene object and ties it to the owner's time on stage. serialize
 * has describe bring the JSON or binary description into one form, and makeNode picks a builder
 * from the resource type, class name and file extension. The result goes to setNode, which retains
 * it; onEnter then adds it to the owner and onExit takes it out again. A description that matches
 * no builder gives a null node, and serialize reports false.
 */
#include "Components/VLComRender.h"

#include "Armature/VLArmature.h"
#include "Armature/animation/VLArmatureAnimation.h"
#include "Armature/utils/VLArmatureDataManager.h"
#include "GUI/BaseClasses/UIWidget.h"
#include "GUI/System/UITouchGroup.h"
#include "Json/DictionaryHelper.h"
#include "Reader/GUIReader.h"
#include "Reader/SceneReader.h"
#include "Reader/SceneReaderFiles.h"
#include "Reader/StudioLoader.h"
#include "base_nodes/VLNode.h"
#include "particle_nodes/VLParticleSystemQuad.h"
#include "platform/VLCommon.h"
#include "platform/VLFileUtils.h"
#include "sprite_nodes/VLSprite.h"
#include "sprite_nodes/VLSpriteFrameCache.h"
#include "tilemap_parallax_nodes/VLTMXTiledMap.h"

#include <cstring>

namespace vela::extension {

ObjectFactory::TInfo VLComRender::Type("VLComRender", &VLComRender::createInstance);

using scenefiles::helper;

namespace {
bool contains(const std::string& text, const char* part)
{
    return text.find(part) != std::string::npos;
}

std::string resolved(const std::string& name)
{
    return VLFileUtils::sharedFileUtils()->fullPathForFilename(name.c_str());
}
}  // namespace

VLComRender::~VLComRender()
{
    vlReleaseNull(_renderNode);
}

VLComRender* VLComRender::create()
{
    auto* component = new VLComRender();
    return static_cast<VLComRender*>(component->autorelease());
}

VLComRender* VLComRender::create(VLNode* node, const char* name)
{
    VLComRender* component = create();
    component->setNode(node);
    component->setName(name);
    return component;
}

VLObject* VLComRender::createInstance()
{
    return create();
}

void VLComRender::onEnter()
{
    if (getOwner() && _renderNode) {
        getOwner()->addChild(_renderNode);
    }
}

void VLComRender::onExit()
{
    if (getOwner() && _renderNode) {
        // Cleanup is asked for, but the reference held here keeps the node alive for the next
        // onEnter.
        getOwner()->removeChild(_renderNode, true);
    }
}

VLNode* VLComRender::getNode()
{
    return _renderNode;
}

void VLComRender::setNode(VLNode* node)
{
    vlSetRetained(_renderNode, node);
}

bool VLComRender::readJson(const char* fileName, rapidjson::Document& document)
{
    return scenefiles::readJson(fileName, document);
}

bool VLComRender::describe(const SerData& data, Description& out, const char*& componentName)
{
    ComponentDescription common;
    if (!describeComponent(data, 4, common) || !common.className || !common.hasFileData) {
        return false;
    }
    componentName = common.name;
    out.className = common.className;
    // Kept apart from the texts, because a missing entry and an empty one both end as an empty
    // string.
    out.hasPath = common.path != nullptr;
    out.hasPlist = common.plist != nullptr;
    out.path = common.path ? common.path : "";
    out.plist = common.plist ? common.plist : "";
    out.resourceType = common.resourceType;
    // Stored as a bare pointer without copying the text, so it must be used while the scene data
    // lives; serialize does so before it returns.
    out.actionName = common.binary ? data.binChildren().valueAt(6)
                                   : helper().getStringValue_json(*data._jsonDict, "selectedactionname");
    return out.hasPath || out.hasPlist;
}

bool VLComRender::serialize(void* data)
{
    auto* serData = static_cast<SerData*>(data);
    VL_RETURN_FALSE_IF(!serData, "VLComRender: no description");
    Description description;
    const char* componentName = nullptr;
    if (!describe(*serData, description, componentName)) {
        return false;
    }
    // An empty name counts as given; the class name is used when the entry is missing.
    setName(componentName ? componentName : description.className.c_str());
    VLNode* node = makeNode(description);
    // Also runs for null, so a failed build drops the node held before. A failure in describe
    // returns earlier and keeps that node.
    setNode(node);
    return node != nullptr;
}

VLNode* VLComRender::makeNode(const Description& description)
{
    const std::string path = description.hasPath ? resolved(description.path) : "";
    const std::string plist = description.hasPlist ? resolved(description.plist) : "";
    const std::string& name = description.className;
    if (description.resourceType == 1) {
        // Resource type 1 takes a frame out of a sprite sheet: `plist` names the sheet and `path`
        // the frame.
        return name == "VLSprite" && contains(plist, ".plist") ? spriteFromSheet(path, plist) : nullptr;
    }
    if (description.resourceType != 0) {
        return nullptr;
    }
    // The extension comes in upper case, so scene.json and scene.JSON are treated alike. The text
    // searches below match lower case as written, anywhere in the path.
    const std::string extension = scenefiles::upperExtension(path);
    const bool json = extension == ".JSON" || extension == ".EXPORTJSON";
    const bool binary = extension == ".CSB";
    if (name == "VLSprite" && (contains(path, ".png") || contains(path, ".pvr.vlz"))) {
        return VLSprite::create(path.c_str());
    }
    if (name == "VLTMXTiledMap" && contains(path, ".tmx")) {
        return VLTMXTiledMap::create(path.c_str());
    }
    if (name == "VLParticleSystemQuad" && contains(path, ".plist")) {
        VLParticleSystemQuad* particles = VLParticleSystemQuad::create(path.c_str());
        if (particles) {
            particles->setPosition(VLPointZero);
        }
        return particles;
    }
    if (name == "VLArmature" && json) {
        return armatureFromJson(path, description.actionName);
    }
    if (name == "VLArmature" && binary) {
        return armatureFromBinary(path, description.actionName);
    }
    if (name == "GUIComponent" && (json || binary)) {
        return layoutFrom(path, binary);
    }
    return nullptr;
}

VLNode* VLComRender::armatureNamed(const std::string& path, const char* name, const char* actionName)
{
    // The file is registered first, because create is given no more than the name.
    VLArmatureDataManager::sharedArmatureDataManager()->addArmatureFileInfo(path.c_str());
    VLArmature* armature = VLArmature::create(name);
    // Without an action name the armature is returned with no movement started.
    if (armature && actionName && armature->getAnimation()) {
        armature->getAnimation()->play(actionName, -1, -1, -1, 10000);
    }
    return armature;
}

VLNode* VLComRender::armatureFromJson(const std::string& path, const char* actionName)
{
    rapidjson::Document document;
    if (!readJson(path.c_str(), document)) {
        VLLog("read json file[%s] error!\n", path.c_str());
        return nullptr;
    }
    // Takes the first entry of armature_data; further armatures in the file are not looked at
    // here.
    const char* name =
        helper().getStringValue_json(helper().getSubDictionary_json(document, "armature_data", 0), "name");
    VL_RETURN_NULL_IF(!name, "VLComRender: %s names no armature", path.c_str());
    return armatureNamed(path, name, actionName);
}

VLNode* VLComRender::armatureFromBinary(const std::string& path, const char* actionName)
{
    std::string bytes;
    StudioLoader loader;
    // The order matters: the root is asked for its type after the bytes have been read and parsed.
    if (!scenefiles::readFile(path.c_str(), "rb", bytes) || !loader.ReadStudioBinBuff(bytes.data(), bytes.size()) ||
        loader.GetRootStudioNode()->GetType(&loader) != kStudioObject) {
        VLLog("VLComRender: %s is no binary armature file", path.c_str());
        return nullptr;
    }
    const scenefiles::Children root = scenefiles::childrenOf(&loader, loader.GetRootStudioNode());
    for (int i = 0; i < root.count; ++i) {
        const stExpStudioNode* armatures = root.named(i, "armature_data");
        // An empty armature_data is passed over and the search goes on. The first one with
        // children ends it through the break below, even if it yields no name.
        if (!armatures || armatures->GetChildNum() == 0) {
            continue;
        }
        const scenefiles::Children first = scenefiles::childrenOf(&loader, armatures).of(0);
        for (int j = 0; j < first.count; ++j) {
            // An entry called name without a value does not end the search; the loop tries the
            // next one.
            const char* name = first.named(j, "name") ? first.valueAt(j) : nullptr;
            if (name) {
                return armatureNamed(path, name, actionName);
            }
        }
        break;
    }
    VLLog("VLComRender: %s names no armature", path.c_str());
    return nullptr;
}

VLNode* VLComRender::spriteFromSheet(const std::string& framePath, const std::string& plistPath)
{
    // makeNode has checked that .plist occurs. For ui/hero.plist the cut leaves ui/hero, and the
    // texture becomes ui/hero.png.
    const std::string texture = plistPath.substr(0, plistPath.find(".plist")) + ".png";
    // The frames must be in the cache before the sprite is created by frame name.
    VLSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFile(plistPath.c_str(), texture.c_str());
    return VLSprite::createWithSpriteFrameName(framePath.c_str());
}

VLNode* VLComRender::layoutFrom(const std::string& path, bool binary)
{
    GUIReader* reader = GUIReader::shareReader();
    ui::Widget* widget = binary ? reader->widgetFromBinaryFile(path.c_str()) : reader->widgetFromJsonFile(path.c_str());
    VL_RETURN_NULL_IF(!widget, "VLComRender: %s holds no UI layout", path.c_str());
    ui::TouchGroup* group = ui::TouchGroup::create();
    if (group) {
        // The group, not the widget, is returned as the drawable node; the widget hangs below it.
        group->addWidget(widget);
    }
    return group;
}

}  // namespace vela::extension
