#pragma once

#include "Reader/ReaderLimits.h"
#include "cocoa/VLObject.h"

#include <rapidjson/document.h>

#include <string>
#include <vector>

namespace vela {

class VLDictionary;
class VLNode;

namespace studio::timeline {

// A node maker: a member of the target that makes the node of one node
// object ("options" for plain classes, the object itself for widgets). The
// target owns its makers, so they do not retain it.
typedef VLNode* (VLObject::*SEL_NodeCreate)(const rapidjson::Value&, VLNode* parent);

class NodeCreateCallFunc : public VLObject {
public:
    // Autoreleased; null for a null target.
    static NodeCreateCallFunc* create(VLObject* target, SEL_NodeCreate callback);
    VLNode* excute(const rapidjson::Value& json, VLNode* parent);

private:
    VLObject* target = nullptr;
    SEL_NodeCreate callback = nullptr;
};

// Builds node trees from the editor's node files: plain nodes, sprites,
// particle systems and widget trees, each with its transform, colour, tag
// and an action-tag marker as user object, and caches the file's timeline
// action under the file name. The tree is autoreleased with no action on it:
//
//     VLNode* root = NodeReader::getInstance()->createNode("ui/hero.json");
//     ActionTimeline* action = ActionTimelineCache::getInstance()->createAction("ui/hero.json");
//     root->runAction(action);
//     action->gotoFrameAndPlay(0);
//
// Bad input is refused with a log line: text that does not parse or is no
// object gives null; a node object of unknown class is left out with its
// subtree, and so is a sprite image or particle list that cannot be loaded;
// trees deeper than kMaxDepth and node files that name themselves (directly
// or through others, by any spelling of their path) stop there, and one
// top-level read makes at most kMaxNodes nodes from at most kMaxBytes of
// node files (each counting at least kMinFileCost), however the files
// include each other. Main thread only.
class NodeReader : public VLObject {
public:
    static constexpr int kMaxDepth = extension::reader_limits::kMaxNodeDepth;
    static constexpr int kMaxNodes = 65536;
    static constexpr size_t kMaxBytes = size_t(4) << 20;
    static constexpr size_t kMinFileCost = 4096;

    static NodeReader* getInstance();
    static void destroyInstance();
    void purge() {}
    void init();

    // Takes the path prefix from the file name when recording paths, then reads the file.
    VLNode* createNode(const std::string& fileName);
    VLNode* loadNodeWithFile(const std::string& fileName);
    VLNode* loadNodeWithContent(const std::string& content);

    void setRecordJsonPath(bool record) { recordJsonPath = record; }
    bool isRecordJsonPath() const { return recordJsonPath; }
    void setJsonPath(const std::string& prefix) { jsonPath = prefix; }
    const std::string& getJsonPath() const { return jsonPath; }

    VLNode* loadNode(const rapidjson::Value& json, VLNode* parent = nullptr);
    void initNode(VLNode* node, const rapidjson::Value& json);
    static bool isUiWidget(const std::string& className);

    VLNode* loadSimpleNode(const rapidjson::Value& json, VLNode* parent);
    VLNode* loadSprite(const rapidjson::Value& json, VLNode* parent);
    VLNode* loadParticle(const rapidjson::Value& json, VLNode* parent);
    VLNode* loadWidget(const rapidjson::Value& json, VLNode* parent);

private:
    NodeReader() = default;
    ~NodeReader() override;

    // What one top-level read may still make.
    struct Budget {
        int nodes = kMaxNodes;
        size_t bytes = kMaxBytes;
    };

    VLNode* readContent(const std::string& content);
    VLNode* loadChildren(VLNode* node, const rapidjson::Value& json);
    void loadTextures(const rapidjson::Value& document);

    VLDictionary* nodeReaders = nullptr;  // owned: class name -> NodeCreateCallFunc
    bool recordJsonPath = true;
    std::string jsonPath;
    int depth = 0;                     // of the node being read, across nested files
    std::vector<std::string> reading;  // the resolved paths of the files being read, outermost first
    Budget budget;
};

}  // namespace studio::timeline
}  // namespace vela
