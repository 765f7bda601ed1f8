// Arbitrary bytes as a VLB document with embedded documents: the input is
// the main document, then "\nSUB\n" and the bytes of d/a.vlbi, then again
// for d/b.vlbi. The embedded documents are written to a folder in memory
// (/dev/shm) that is the resource root. Whatever reads must give a tree
// whose root carries its manager, run a second of its timelines
// and go without leaking; whatever is refused must leave nothing behind.
// Nodes draw nothing, but sprites and labels need a GL context: a headless
// one is made once.
#include "VLBReader/VLBAnimationManager.h"
#include "VLBReader/VLBReader.h"
#include "VLBReader/VLData.h"
#include "VLBReader/VLNodeLoaderLibrary.h"

#include "VLScheduler.h"
#include "actions/VLActionManager.h"
#include "base_nodes/VLNode.h"
#include "cocoa/VLAutoreleasePool.h"
#include "platform/linux/VLFileUtilsLinux.h"
#include "platform/linux/VLGLViewHeadless.h"
#include "sprite_nodes/VLAnimationCache.h"
#include "sprite_nodes/VLSpriteFrameCache.h"
#include "textures/VLTextureCache.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace {

using namespace vela;
using namespace vela::extension;

const char kSeparator[] = "\nSUB\n";

std::string s_folder;

void check(bool condition)
{
    if (!condition) {
        std::abort();
    }
}

bool makeStage()
{
    auto* scheduler = new VLScheduler();
    auto* actions = new VLActionManager();
    VLScheduler::setMainScheduler(scheduler);
    VLActionManager::setMainActionManager(actions);
    scheduler->scheduleUpdateForTarget(actions, kVLPrioritySystem, false);
    VLGLViewOptions options;
    options.backend = VLGLViewOptions::kBackendHeadless;
    options.width = 4;
    options.height = 4;
    static std::unique_ptr<VLGLViewHeadless> view = VLGLViewHeadless::create(options);
    char pattern[] = "/dev/shm/fuzz_vlb_XXXXXX";
    check(mkdtemp(pattern) != nullptr);
    s_folder = pattern;
    check(mkdir((s_folder + "/d").c_str(), 0700) == 0);
    static_cast<VLFileUtilsLinux*>(VLFileUtils::sharedFileUtils())->setResourceRoot(s_folder);
    std::atexit([] {
        std::error_code ignored;
        std::filesystem::remove_all(s_folder, ignored);
    });
    return view && view->makeCurrent();
}

void writeEmbedded(const char* name, const std::string& bytes)
{
    const std::string path = s_folder + "/d/" + name;
    if (FILE* file = std::fopen(path.c_str(), "wb")) {
        std::fwrite(bytes.data(), 1, bytes.size(), file);
        std::fclose(file);
    }
}

void cleanUp(VLNode* node)
{
    node->onExit();
    node->cleanup();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool staged = makeStage();
    check(staged);
    const std::string input(reinterpret_cast<const char*>(data), size);
    std::string parts[3];
    size_t start = 0;
    for (int i = 0; i < 3; ++i) {
        const size_t end = i < 2 ? input.find(kSeparator, start) : std::string::npos;
        parts[i] = input.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (end == std::string::npos) {
            break;
        }
        start = end + sizeof kSeparator - 1;
    }
    writeEmbedded("a.vlbi", parts[1]);
    writeEmbedded("b.vlbi", parts[2]);

    auto* reader = new VLBReader(VLNodeLoaderLibrary::sharedVLNodeLoaderLibrary());
    reader->setVLBRootPath("d/");
    auto* document = new VLData(reinterpret_cast<const unsigned char*>(parts[0].data()), parts[0].size());
    VLNode* root = reader->readNodeGraphFromData(document, nullptr, VLSize(64, 64));
    document->release();
    if (root) {
        check(dynamic_cast<VLBAnimationManager*>(root->getUserObject()) != nullptr);
        root->retain();
        root->onEnter();
        for (int frame = 0; frame < 10; ++frame) {
            VLScheduler::getMainScheduler()->update(0.1f);
        }
        cleanUp(root);
        root->release();
    }
    reader->release();
    VLPoolManager::sharedPoolManager()->pop();
    VLSpriteFrameCache::purgeSharedSpriteFrameCache();
    VLAnimationCache::purgeSharedAnimationCache();
    VLTextureCache::purgeSharedTextureCache();
    return 0;
}
