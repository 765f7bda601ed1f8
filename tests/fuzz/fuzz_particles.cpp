// Arbitrary bytes as a particle property list: whatever loads must respect
// the particle and embedded-image limits and run a few frames without
// crashing or leaking; whatever is refused must leave nothing behind.
// Texture file names are dropped first, so that only the embedded image is
// read (a name could point anywhere on the disk). Embedded images become
// textures on a headless GL context made once.
#include "VLScheduler.h"
#include "actions/VLActionManager.h"
#include "cocoa/VLAutoreleasePool.h"
#include "cocoa/VLDictionary.h"
#include "particle_nodes/VLParticleSystemQuad.h"
#include "platform/VLPlist.h"
#include "platform/linux/VLGLViewHeadless.h"
#include "textures/VLTexture2D.h"
#include "textures/VLTextureCache.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>

namespace {

using namespace vela;

// Nodes take the main scheduler and action manager, which a program
// without a director must install itself.
bool makeStage()
{
    VLScheduler::setMainScheduler(new VLScheduler());
    VLActionManager::setMainActionManager(new VLActionManager());
    VLGLViewOptions options;
    options.backend = VLGLViewOptions::kBackendHeadless;
    options.width = 4;
    options.height = 4;
    static std::unique_ptr<VLGLViewHeadless> view = VLGLViewHeadless::create(options);
    return view && view->makeCurrent();
}

void check(bool condition)
{
    if (!condition) {
        std::abort();
    }
}

void run(VLParticleSystemQuad* system)
{
    check(system->getTotalParticles() <= kVLParticleMaxTotal);
    if (VLTexture2D* texture = system->getTexture()) {
        check(texture->getPixelsWide() <= kVLParticleMaxImageSide);
        check(texture->getPixelsHigh() <= kVLParticleMaxImageSide);
    }
    for (int frame = 0; frame < 3; ++frame) {
        system->update(1.0f / 30);
        check(system->getParticleCount() <= system->getTotalParticles());
        check(system->getParticleIdx() <= system->getParticleCount());
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool staged = makeStage();
    (void)staged;
    VLDictionary* plist = VLPlist::createDictionary(reinterpret_cast<const char*>(data), size);
    if (!plist) {
        return 0;
    }
    plist->removeObjectForKey("textureFileName");
    auto* system = new VLParticleSystemQuad();
    if (system->initWithDictionary(plist, "")) {
        run(system);
    }
    system->unscheduleUpdate();
    system->release();
    plist->release();
    VLTextureCache::purgeSharedTextureCache();
    VLPoolManager::sharedPoolManager()->pop();
    return 0;
}
