/*
 * Builds node trees from JSON node files and passes the text of the files it reads to
 * ActionTimelineCache, so that their animations are at hand under the same names. createNode sets
 * the image folders, loadNodeWithFile checks and reads the file, and readContent loads the atlases
 * before loadNode walks the tree. loadNode picks a maker by class name from the table filled in
 * init() and then attaches the children. A "Node" entry may name another file, which takes the
 * same path again. The files being read, the budget, the depth and the image folder are therefore
 * state kept on the reader.
 */
#include "ActionTimeline/NodeReader.h"

#include "ActionTimeline/ActionTimelineCache.h"
#include "ActionTimeline/TimelineActionData.h"
#include "Json/DictionaryHelper.h"
#include "Reader/GUIReader.h"
#include "Reader/PathParts.h"
#include "Reader/ReaderLimits.h"
#include "Reader/ReaderValues.h"
#include "Reader/WidgetPropertiesReader0300.h"
#include "Studio/GUI/BaseClasses/UIWidget.h"
#include "Studio/GUI/System/UITouchGroup.h"
#include "base_nodes/VLNodeRGBA.h"
#include "base_nodes/VLProtocols.h"
#include "cocoa/VLDictionary.h"
#include "particle_nodes/VLParticleSystemQuad.h"
#include "platform/VLCommon.h"
#include "platform/VLFileUtils.h"
#include "sprite_nodes/VLSprite.h"
#include "sprite_nodes/VLSpriteFrameCache.h"
#include "support/VLJsonText.h"

#include <algorithm>
#include <filesystem>
#include <memory>

namespace vela {
namespace studio::timeline {

using extension::DictionaryHelper;

namespace {

NodeReader* sharedReader = nullptr;

using extension::reader_values::dic;

// Serves twice: init() registers loadWidget under each of these names, and isUiWidget tests
// against them. A name added here takes part in both.
const char* const kWidgetClasses[] = {"Button",     "CheckBox", "ImageView", "LabelAtlas", "LabelBMFont", "Text",
                                      "LoadingBar", "Slider",   "Layout",    "ScrollView", "ListView",    "PageView",
                                      "Widget",     "Panel",    "Label",     "TextField"};

// Widget trees come from the layout reader's current-format walk; its
// widget readers take the folder of their images from the layout reader.
ui::Widget* readWidgetTree(const rapidjson::Value& value)
{
    // The reader is needed for the walk only; release() gives back the reference that new created.
    auto* reader = new extension::WidgetPropertiesReader0300();
    ui::Widget* widget = reader->widgetFromJsonDictionary(value);
    reader->release();
    return widget;
}

void setLayoutFilePath(const std::string& prefix)
{
    extension::GUIReader::shareReader()->setFilePath(prefix);
}

}  // namespace

// ---- node makers ----

NodeCreateCallFunc* NodeCreateCallFunc::create(VLObject* target, SEL_NodeCreate callback)
{
    if (!target) {
        return nullptr;
    }
    auto* func = new NodeCreateCallFunc();
    func->target = target;
    func->callback = callback;
    return static_cast<NodeCreateCallFunc*>(func->autorelease());
}

VLNode* NodeCreateCallFunc::excute(const rapidjson::Value& value, VLNode* parent)
{
    // The target must be of the class the callback was taken from, because the cast to a VLObject
    // member no longer shows it.
    return (target->*callback)(value, parent);
}

// ---- the reader ----

NodeReader* NodeReader::getInstance()
{
    if (!sharedReader) {
        sharedReader = new NodeReader();
        sharedReader->init();
    }
    return sharedReader;
}

void NodeReader::destroyInstance()
{
    // Released whole: a script that retained the reader keeps a working one.
    vlReleaseNull(sharedReader);
}

NodeReader::~NodeReader()
{
    vlReleaseNull(nodeReaders);
}

void NodeReader::init()
{
    vlReleaseNull(nodeReaders);
    nodeReaders = new VLDictionary();
    // The makers are NodeReader members cast to VLObject ones, which holds because each is bound
    // to this reader. The names are the values "classname" may take; loadNode refuses others.
    auto add = [this](const char* name, SEL_NodeCreate maker) {
        nodeReaders->setObject(NodeCreateCallFunc::create(this, maker), name);
    };
    add("Node", static_cast<SEL_NodeCreate>(&NodeReader::loadSimpleNode));
    add("Sprite", static_cast<SEL_NodeCreate>(&NodeReader::loadSprite));
    add("Particle", static_cast<SEL_NodeCreate>(&NodeReader::loadParticle));
    for (const char* name : kWidgetClasses) {
        add(name, static_cast<SEL_NodeCreate>(&NodeReader::loadWidget));
    }
}

// Decides which JSON object loadNode hands to the maker. The match is exact, including case.
bool NodeReader::isUiWidget(const std::string& className)
{
    return std::any_of(std::begin(kWidgetClasses), std::end(kWidgetClasses),
                       [&className](const char* name) { return className == name; });
}

VLNode* NodeReader::createNode(const std::string& fileName)
{
    // A nested file reads under its own folder; the file around it goes on
    // under its own afterwards.
    const bool nested = !reading.empty();
    // Two places hold the folder: jsonPath for atlases and sprite images, the layout reader's path
    // for widget images. They are saved and set together, or the two kinds of image would be
    // looked up in different folders.
    const std::string outerPrefix = jsonPath;
    const std::string outerLayoutPath = extension::GUIReader::shareReader()->getFilePath();
    const std::string prefix = recordJsonPath ? extension::folderOf(fileName) : "";
    setLayoutFilePath(prefix);
    jsonPath = prefix;
    VLNode* root = loadNodeWithFile(fileName);
    // Runs also when the nested file gave no root, so a failed include does not disturb the images
    // that follow it. An outermost read leaves its own folder set after returning.
    if (nested) {
        setLayoutFilePath(outerLayoutPath);
        jsonPath = outerPrefix;
    }
    return root;
}

namespace {

// The file a path names, however it is spelt: "a.json", "./a.json" and
// "x/../a.json" give one answer, and so do links to it.
std::string resolved(const std::string& path)
{
    // This overload reports a failure through error. The path is then only tidied as text:
    // "x/../a.json" still becomes "a.json", but links are not followed.
    std::error_code error;
    const std::filesystem::path real = std::filesystem::weakly_canonical(path, error);
    return error ? std::filesystem::path(path).lexically_normal().string() : real.string();
}

}  // namespace

VLNode* NodeReader::loadNodeWithFile(const std::string& fileName)
{
    VLFileUtils* files = VLFileUtils::sharedFileUtils();
    const std::string path = files->fullPathForFilename(fileName.c_str());
    // The resolved name serves for comparison only; the file is opened by the path from the file
    // utilities.
    const std::string file = resolved(path);
    // If a.json includes b.json and b.json includes a.json, the list holds both when a.json comes
    // up again, and that read gives null. loadSimpleNode then puts a plain node there. The same
    // file may appear twice side by side, as its name has left the list by then.
    VL_RETURN_NULL_IF(std::find(reading.begin(), reading.end(), file) != reading.end(), "%s includes itself",
                      fileName.c_str());
    // Reset only while no file is being read, so a file nested in another draws on what the outer
    // one has left.
    if (reading.empty()) {
        budget = Budget();
    }
    unsigned long size = 0;
    std::unique_ptr<unsigned char[]> data(files->getFileData(path.c_str(), "r", &size));
    VL_RETURN_NULL_IF(!data || size == 0, "cannot read node file %s", fileName.c_str());
    // A file costs at least kMinFileCost, so that many tiny files cannot
    // make up in opening what they lack in bytes.
    const size_t cost = std::max<size_t>(size, kMinFileCost);
    // Tested before subtracting, so the byte budget cannot pass below zero. A file that uses up
    // exactly the rest is still read.
    VL_RETURN_NULL_IF(cost > budget.bytes, "%s passes the %zu bytes that one read may take in node files",
                      fileName.c_str(), kMaxBytes);
    budget.bytes -= cost;
    const std::string content(reinterpret_cast<const char*>(data.get()), size);

    // Pushed after the last early return of this method, so that the push always meets its pop. A
    // name left behind would make later reads of the file look like an include of itself.
    reading.push_back(file);
    VLNode* root = readContent(content);
    reading.pop_back();
    // Done even when no root came out, since the tree and the timelines are separate members of
    // the file. The cache parses the text again unless the name is known to it. A later
    // createAction of this name can then do without the file.
    ActionTimelineCache::getInstance()->loadAnimationActionWithContent(fileName, content);
    return root;
}

// For text that comes without a file name: nothing goes to the timeline cache, and images are
// looked up under whatever folder jsonPath holds at the time.
VLNode* NodeReader::loadNodeWithContent(const std::string& content)
{
    if (reading.empty()) {
        budget = Budget();
    }
    return readContent(content);
}

VLNode* NodeReader::readContent(const std::string& content)
{
    rapidjson::Document document;
    const rapidjson::ParseResult parsed = vela::json::parse(document, content.data(), content.size(), "node file");
    VL_RETURN_NULL_IF(parsed.IsError() || !document.IsObject(), "node file is no JSON object (error %d at %zu)",
                      static_cast<int>(parsed.Code()), parsed.Offset());
    // Has to come before the nodes, because loadSprite looks for its image among the loaded sprite
    // frames first.
    loadTextures(document);
    return loadNode(dic()->getSubDictionary_json(document, "nodeTree"));
}

// An atlas without its image at the same position is skipped.
void NodeReader::loadTextures(const rapidjson::Value& document)
{
    VLSpriteFrameCache* cache = VLSpriteFrameCache::sharedSpriteFrameCache();
    // The two arrays are matched by position, and "textures" sets the count, so surplus entries in
    // "texturesPng" are ignored.
    const int count = dic()->getArrayCount_json(document, "textures");
    for (int i = 0; i < count; ++i) {
        const char* plist = dic()->getStringValueFromArray_json(document, "textures", i);
        const char* image = dic()->getStringValueFromArray_json(document, "texturesPng", i);
        if (!plist || !image) {
            VLLog("NodeReader: atlas %d has no list or no image, skipped", i);
            continue;
        }
        cache->addSpriteFramesWithFile((jsonPath + plist).c_str(), (jsonPath + image).c_str());
    }
}

VLNode* NodeReader::loadNode(const rapidjson::Value& value, VLNode* parent)
{
    // The counter belongs to the reader and the guard lives until this call returns, so the depth
    // also runs on through nested files, which come back here by way of loadSimpleNode.
    const extension::reader_limits::DepthGuard guard(depth, kMaxDepth, "node tree");
    if (!guard.ok()) {
        return nullptr;
    }
    // Counts down before the test: a budget of 3 goes to 2, 1 and 0 for three nodes, and the
    // fourth makes it -1 and is refused. Entries that fail further down have used up their share
    // as well.
    VL_RETURN_NULL_IF(--budget.nodes < 0, "more than %d nodes in one node file", kMaxNodes);
    const char* className = dic()->getStringValue_json(value, "classname");
    auto* maker = className ? dynamic_cast<NodeCreateCallFunc*>(nodeReaders->objectForKey(className)) : nullptr;
    // A maker is only looked up for a class name that is there, so past this line className is not
    // null and may be turned into a std::string.
    VL_RETURN_NULL_IF(!maker, "unknown node class %s", className ? className : "(none)");

    const bool widgetClass = isUiWidget(className);
    // A widget maker gets the whole object, as the layout reader walks the widget's subtree
    // itself. The other makers get the "options" member only.
    VLNode* node = maker->excute(widgetClass ? value : dic()->getSubDictionary_json(value, "options"), parent);
    if (!node) {
        return nullptr;
    }
    // Tests the node that was made and not the class name, so a "Node" entry whose nested file has
    // a widget as its root is put into a touch group too. Returning here skips loadChildren, which
    // would otherwise go over the children of a widget a second time.
    if (auto* widget = dynamic_cast<ui::Widget*>(node)) {
        // When no group can be made the parent takes the widget itself.
        ui::TouchGroup* group = parent ? ui::TouchGroup::create() : nullptr;
        if (group) {
            // The group is what the parent orders among its children, so it has to carry the
            // widget's z order.
            group->setZOrder(widget->getZOrder());
            group->addWidget(widget);
            parent->addChild(group);
        }
        return widget;
    }
    // "children" sits beside "options", so the whole object is passed on and not what the maker
    // saw.
    return loadChildren(node, value);
}

VLNode* NodeReader::loadChildren(VLNode* node, const rapidjson::Value& value)
{
    const int count = dic()->getArrayCount_json(value, "children");
    for (int i = 0; i < count; ++i) {
        VLNode* child = loadNode(dic()->getDictionaryFromArray_json(value, "children", i), node);
        // A child that failed is left out and its siblings still load. A widget that loadNode has
        // already put into a touch group has a parent by now and must not be added again.
        if (child && !child->getParent()) {
            node->addChild(child);
        }
    }
    return node;
}

// Writes most values only when they differ from the defaults used here. This matters for the root
// of a nested file, which has been through this method with its own options: a position left out
// by the outer entry keeps the inner one, and an outer scale of 1 does not undo an inner scale of
// 2.
void NodeReader::initNode(VLNode* node, const rapidjson::Value& value)
{
    DictionaryHelper* helper = dic();
    const float x = helper->getFloatValue_json(value, "x");
    const float y = helper->getFloatValue_json(value, "y");
    const float scaleX = helper->getFloatValue_json(value, "scaleX", 1);
    const float scaleY = helper->getFloatValue_json(value, "scaleY", 1);
    const float rotation = helper->getFloatValue_json(value, "rotation");
    const float rotationSkewX = helper->getFloatValue_json(value, "rotationSkewX");
    const float rotationSkewY = helper->getFloatValue_json(value, "rotationSkewY");
    const float skewX = helper->getFloatValue_json(value, "skewX");
    const float skewY = helper->getFloatValue_json(value, "skewY");
    const float anchorX = helper->getFloatValue_json(value, "anchorPointX", 0.5f);
    const float anchorY = helper->getFloatValue_json(value, "anchorPointY", 0.5f);
    const int zOrder = helper->getIntValue_json(value, "ZOrder");
    const bool visible = helper->getBooleanValue_json(value, "visible");
    // Narrowed to the low 8 bits without clamping: 256 would become 0.
    const auto opacity = static_cast<uint8_t>(helper->getIntValue_json(value, "opacity", 255));
    const vlColor3B color = extension::reader_values::colorOf(value, extension::reader_values::kColorKeys, vlWHITE);
    const int tag = helper->getIntValue_json(value, "tag");
    const int actionTag = helper->getIntValue_json(value, "actionTag");

    // One coordinate other than 0 is enough to set both: x 0 with y 5 places the node at (0, 5).
    if (x != 0 || y != 0) {
        node->setPosition(VLPoint(x, y));
    }
    if (scaleX != 1) {
        node->setScaleX(scaleX);
    }
    if (scaleY != 1) {
        node->setScaleY(scaleY);
    }
    if (rotation != 0) {
        node->setRotation(rotation);
    }
    if (rotationSkewX != 0) {
        node->setRotationX(rotationSkewX);
    }
    if (rotationSkewY != 0) {
        node->setRotationY(rotationSkewY);
    }
    if (skewX != 0) {
        node->setSkewX(skewX);
    }
    if (skewY != 0) {
        node->setSkewY(skewY);
    }
    if (anchorX != 0.5f || anchorY != 0.5f) {
        node->setAnchorPoint(VLPoint(anchorX, anchorY));
    }
    if (zOrder != 0) {
        node->setZOrder(zOrder);
    }
    // Can only hide. A nested root that its own file has hidden stays hidden, whatever the outer
    // entry says.
    if (!visible) {
        node->setVisible(false);
    }
    if (auto* rgba = dynamic_cast<VLRGBAProtocol*>(node)) {
        if (opacity != 255) {
            rgba->setOpacity(opacity);
        }
        if (color.r != 255 || color.g != 255 || color.b != 255) {
            rgba->setColor(color);
        }
    }
    // Unlike the values above, the tag and the action tag are written without a test, so the entry
    // that includes a file replaces those of the file's root.
    node->setTag(tag);
    node->setUserObject(TimelineActionData::create(actionTag));
}

// A node file inside a node file; a file that cannot be read leaves a plain node.
VLNode* NodeReader::loadSimpleNode(const rapidjson::Value& value, VLNode*)
{
    const char* fileName = dic()->getStringValue_json(value, "fileName");
    VLNode* node = nullptr;
    if (fileName) {
        node = createNode(fileName);
    }
    if (!node) {
        node = VLNodeRGBA::create();
    }
    initNode(node, value);
    return node;
}

// A sprite without an image is empty; one whose image cannot be loaded is no node.
VLNode* NodeReader::loadSprite(const rapidjson::Value& value, VLNode*)
{
    // The name is tried as written among the sprite frames and only then, behind jsonPath, as an
    // image file.
    const char* fileName = dic()->getStringValue_json(value, "fileName");
    VLSprite* sprite = nullptr;
    if (!fileName) {
        sprite = VLSprite::create();
    } else if (VLSpriteFrame* frame = VLSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName(fileName)) {
        sprite = VLSprite::createWithSpriteFrame(frame);
    } else {
        sprite = VLSprite::create((jsonPath + fileName).c_str());
    }
    VL_RETURN_NULL_IF(!sprite, "NodeReader: no sprite image %s", fileName);
    initNode(sprite, value);
    if (dic()->getBooleanValue_json(value, "flipX")) {
        sprite->setFlipX(true);
    }
    if (dic()->getBooleanValue_json(value, "flipY")) {
        sprite->setFlipY(true);
    }
    return sprite;
}

// A particle list that cannot be loaded gives no node.
VLNode* NodeReader::loadParticle(const rapidjson::Value& value, VLNode*)
{
    const char* plist = dic()->getStringValue_json(value, "plistFile");
    // create() is not called without a list name, and both failures end in the one log line below.
    VLParticleSystemQuad* particles = plist ? VLParticleSystemQuad::create(plist) : nullptr;
    VL_RETURN_NULL_IF(!particles, "NodeReader: no particle list %s", plist ? plist : "(none)");
    initNode(particles, value);
    return particles;
}

VLNode* NodeReader::loadWidget(const rapidjson::Value& value, VLNode*)
{
    // The layout reader builds the whole widget subtree, but initNode runs on its root alone, so
    // here only the root gets an action tag.
    ui::Widget* widget = readWidgetTree(value);
    if (widget) {
        initNode(widget, value);
    }
    return widget;
}

}  // namespace studio::timeline
}  // namespace vela
