#pragma once

#include "Reader/SceneReaderFiles.h"
#include "Reader/VLObjectFactory.h"
#include "support/component/VLComponent.h"

#include <rapidjson/document.h>

#include <string>

namespace vela {
class VLNode;
}

namespace vela::extension {

struct SerData;

// The drawable part of a scene object: a sprite, tile map, particle system,
// armature or UI layout, built by serialize from the scene's description.
// While attached, the drawable node is a child of the owner.
//
// Threads: main thread only.
class VLComRender : public VLComponent {
public:
    VLComRender() { setName("VLComRender"); }
    ~VLComRender() override;

    // Named "VLComRender", holding no node.
    static VLComRender* create();
    // Holding (retaining) `node`, which may be null, named `name`.
    static VLComRender* create(VLNode* node, const char* name);
    static VLObject* createInstance();
    static ObjectFactory::TInfo Type;

    void onEnter() override;
    void onExit() override;
    // `data` is the scene reader's SerData; true when a drawable node was made.
    bool serialize(void* data) override;

    virtual VLNode* getNode();
    // Releases the held node and holds (retains) `node`; null holds nothing.
    virtual void setNode(VLNode* node);

    bool readJson(const char* fileName, rapidjson::Document& document);

private:
    // The description read from either form of the scene file.
    struct Description {
        std::string className;
        std::string path;
        std::string plist;
        bool hasPath = false;
        bool hasPlist = false;
        int resourceType = -1;
        const char* actionName = nullptr;  // the armature movement to start
    };

    // False when the description names no class or no file.
    static bool describe(const SerData& data, Description& out, const char*& componentName);
    VLNode* makeNode(const Description& description);
    VLNode* armatureFromJson(const std::string& path, const char* actionName);
    VLNode* armatureFromBinary(const std::string& path, const char* actionName);
    static VLNode* armatureNamed(const std::string& path, const char* name, const char* actionName);
    static VLNode* spriteFromSheet(const std::string& framePath, const std::string& plistPath);
    static VLNode* layoutFrom(const std::string& path, bool binary);

    VLNode* _renderNode = nullptr;  // retained
};

}  // namespace vela::extension
