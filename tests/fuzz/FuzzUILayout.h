#pragma once

// Shared by the layout fuzz targets: each input is written to a file of its
// own process and read through the UI file reader on a headless GL context
// (labels and images need one); every animation the file filed is played,
// stepped and sought on the tree; the tree and what the reader cached are
// dropped after each input.

#include "Action/ActionManager.h"
#include "Action/ActionObject.h"
#include "Reader/GUIReader.h"
#include "Reader/StudioLoader.h"
#include "Studio/GUI/BaseClasses/UIWidget.h"
#include "VLDirector.h"
#include "VLScheduler.h"
#include "cocoa/VLAutoreleasePool.h"
#include "platform/linux/VLGLViewHeadless.h"
#include "sprite_nodes/VLSpriteFrameCache.h"
#include "textures/VLTextureCache.h"

#include <rapidjson/document.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace vela::fuzz {

// The readers ask the director for the window size: made first, it installs
// the main scheduler and action manager that widgets take.
inline bool makeLayoutStage()
{
    VLDirector::sharedDirector();
    VLGLViewOptions options;
    options.backend = VLGLViewOptions::kBackendHeadless;
    options.width = 4;
    options.height = 4;
    static std::unique_ptr<VLGLViewHeadless> view = VLGLViewHeadless::create(options);
    return view && view->makeCurrent();
}

// The "name" of every record of "animation"/"actionlist", from a JSON layout.
inline void jsonAnimationNames(const uint8_t* data, size_t size, std::vector<std::string>& names)
{
    rapidjson::Document document;
    document.Parse<rapidjson::kParseIterativeFlag>(reinterpret_cast<const char*>(data), size);
    if (document.HasParseError() || !document.IsObject() || !document.HasMember("animation")) {
        return;
    }
    const rapidjson::Value& animation = document["animation"];
    if (!animation.IsObject() || !animation.HasMember("actionlist") || !animation["actionlist"].IsArray()) {
        return;
    }
    for (const rapidjson::Value& record : animation["actionlist"].GetArray()) {
        if (record.IsObject() && record.HasMember("name") && record["name"].IsString()) {
            names.emplace_back(record["name"].GetString());
        }
    }
}

// The binary export's child of `node` named `key`, or null.
inline const extension::stExpStudioNode* binaryChild(const extension::StudioLoader& loader,
                                                     const extension::stExpStudioNode* node, const char* key)
{
    const extension::stExpStudioNode* children = node ? node->GetChildArray(&loader) : nullptr;
    for (int i = 0; children && i < node->GetChildNum(); ++i) {
        const char* name = children[i].GetName(&loader);
        if (name && std::strcmp(name, key) == 0) {
            return &children[i];
        }
    }
    return nullptr;
}

// The same names from a binary export.
inline void binaryAnimationNames(const uint8_t* data, size_t size, std::vector<std::string>& names)
{
    extension::StudioLoader loader;
    if (!loader.ReadStudioBinBuff(reinterpret_cast<const char*>(data), size)) {
        return;
    }
    const extension::stExpStudioNode* list =
        binaryChild(loader, binaryChild(loader, loader.GetRootStudioNode(), "animation"), "actionlist");
    const extension::stExpStudioNode* records = list ? list->GetChildArray(&loader) : nullptr;
    for (int i = 0; records && i < list->GetChildNum(); ++i) {
        if (const extension::stExpStudioNode* name = binaryChild(loader, &records[i], "name")) {
            const char* text = name->GetValue(&loader);
            names.emplace_back(text ? text : "");
        }
    }
}

// Plays each named animation filed under key for a few frames, seeks it,
// changes its unit time while it plays and stops it, on the running tree.
inline void playAnimations(ui::Widget* root, const std::string& key, const std::vector<std::string>& names)
{
    root->onEnter();
    extension::ActionManager* manager = extension::ActionManager::shareManager();
    for (const std::string& name : names) {
        extension::ActionObject* action = manager->getActionByName(key.c_str(), name.c_str());
        if (!action) {
            continue;
        }
        action->play();
        for (int frame = 0; frame < 6; ++frame) {
            VLScheduler::getMainScheduler()->update(1.0f / 30);
        }
        action->updateToFrameByTime(0.25f);
        action->setUnitTime(action->getUnitTime() * 2);
        VLScheduler::getMainScheduler()->update(1.0f / 30);
        action->updateToFrameByTime(-1);
        action->stop();
    }
    root->onExit();
    root->cleanup();
}

// read(reader, path) reads the file and returns its tree (or null); names
// lists the animations of the input.
template <typename Read, typename Names>
void readLayout(const uint8_t* data, size_t size, const char* suffix, Read read, Names names)
{
    static const bool staged = makeLayoutStage();
    if (!staged) {
        return;
    }
    const std::string key = "vela_fuzz_layout_" + std::to_string(getpid()) + suffix;
    const std::string path = "/tmp/" + key;
    std::ofstream(path, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data), size);
    if (ui::Widget* root = read(extension::GUIReader::shareReader(), path.c_str())) {
        std::vector<std::string> animations;
        names(data, size, animations);
        playAnimations(root, key, animations);
    }
    VLPoolManager::sharedPoolManager()->pop();
    extension::GUIReader::purge();
    extension::ActionManager::purge();
    VLSpriteFrameCache::purgeSharedSpriteFrameCache();
    VLTextureCache::purgeSharedTextureCache();
}

}  // namespace vela::fuzz
