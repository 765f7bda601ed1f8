// Reads arbitrary bytes as a scene file in both forms, JSON and binary, with
// both attach types, then lets go of the trees, the triggers and the audio.
// The bytes go through a file because the reader reads scene files by name.
#include "FuzzArmature.h"

#include "Reader/SceneReader.h"
#include "base_nodes/VLNode.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

// The folder of the run's scene files; removed with them when the run ends.
std::string g_folder;

void removeSceneFolder()
{
    std::error_code ignored;
    std::filesystem::remove_all(g_folder, ignored);
}

std::string sceneFolder()
{
    setenv("ALSOFT_DRIVERS", "null", 1);
    char name[] = "/tmp/fuzz_scene_XXXXXX";
    const char* made = mkdtemp(name);
    if (made == nullptr) {
        return "";
    }
    g_folder = made;
    std::atexit(removeSceneFolder);
    return g_folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace vela::extension;
    static const bool staged = vela::fuzz::makeArmatureStage();
    static const std::string folder = sceneFolder();
    if (!staged || folder.empty()) {
        return 0;
    }
    for (const char* name : {"/scene.json", "/scene.csb"}) {
        const std::string path = folder + name;
        std::ofstream(path, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data), size);
        for (AttachComponentType attach : {AttachToEmptyNode, AttachAsRenderNode}) {
            SceneReader* reader = SceneReader::sharedSceneReader();
            if (vela::VLNode* root = reader->createNodeWithSceneFile(path.c_str(), attach)) {
                // Another tag than the root's, also for the largest one.
                reader->getNodeByTag(root->getTag() ^ 1);
            }
        }
    }
    vela::VLPoolManager::sharedPoolManager()->pop();
    SceneReader::purge();
    return 0;
}
