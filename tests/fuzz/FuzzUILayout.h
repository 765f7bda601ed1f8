#pragma once

// Shared by the layout fuzz targets: each input is written to a file of its
// own process and read through the UI file reader on a headless GL context
// (labels and images need one); the tree and what the reader cached are
// dropped after each input.

#include "Action/ActionManager.h"
#include "Reader/GUIReader.h"
#include "VLDirector.h"
#include "cocoa/VLAutoreleasePool.h"
#include "platform/linux/VLGLViewHeadless.h"
#include "sprite_nodes/VLSpriteFrameCache.h"
#include "textures/VLTextureCache.h"

#include <unistd.h>

#include <cstdint>
#include <fstream>
#include <memory>
#include <string>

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

template <typename Read>
void readLayout(const uint8_t* data, size_t size, const char* suffix, Read read)
{
    static const bool staged = makeLayoutStage();
    if (!staged) {
        return;
    }
    const std::string path = "/tmp/vela_fuzz_layout_" + std::to_string(getpid()) + suffix;
    std::ofstream(path, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data), size);
    read(extension::GUIReader::shareReader(), path.c_str());
    VLPoolManager::sharedPoolManager()->pop();
    extension::GUIReader::purge();
    extension::ActionManager::purge();
    VLSpriteFrameCache::purgeSharedSpriteFrameCache();
    VLTextureCache::purgeSharedTextureCache();
}

}  // namespace vela::fuzz
