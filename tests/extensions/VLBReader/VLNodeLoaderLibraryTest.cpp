/*
 * Checks the table that maps class names to node loaders, both the shared instance with its
 * defaults and a fresh one filled by hand. A lookup gives null for a name without a loader. The
 * second test follows retain counts through registering, purging and destruction.
 */
#include "VLBReader/VLNodeLoaderLibrary.h"

#include "VLBReader/VLClassLoaders.h"
#include "VLBReader/VLNodeLoader.h"

#include "cocoa/VLAutoreleasePool.h"

#include <gtest/gtest.h>

namespace vela::extension {

class VLNodeLoaderLibraryTest : public ::testing::Test {
protected:
    // Loaders made by loader() are autoreleased, so the pool holds their first reference until
    // this pop.
    void TearDown() override { VLPoolManager::sharedPoolManager()->pop(); }
};

TEST_F(VLNodeLoaderLibraryTest, TheSharedLibraryHoldsTheFourteenDefaultLoaders)
{
    VLNodeLoaderLibrary* library = VLNodeLoaderLibrary::sharedVLNodeLoaderLibrary();
    EXPECT_EQ(library, VLNodeLoaderLibrary::sharedVLNodeLoaderLibrary());
    for (const char* name : {"VLNode", "VLLayer", "VLLayerColor", "VLLayerGradient", "VLSprite", "VLLabelBMFont",
                             "VLLabelTTF", "VLScale9Sprite", "VLScrollView", "VLBFile", "VLMenu", "VLMenuItemImage",
                             "VLControlButton", "VLParticleSystemQuad"}) {
        EXPECT_NE(library->getVLNodeLoader(name), nullptr) << name;
    }
    // Names must match exactly, including case, and related class names do not fall back to a
    // registered loader.
    for (const char* name : {"VLMenuItem", "VLControl", "VLLayerRGBA", "VLSPRITE", ""}) {
        EXPECT_EQ(library->getVLNodeLoader(name), nullptr) << name;
    }
    EXPECT_NE(dynamic_cast<VLLayerGradientLoader*>(library->getVLNodeLoader("VLLayerGradient")), nullptr);
}

TEST_F(VLNodeLoaderLibraryTest, TheFirstLoaderOfANameStaysAndPurgeReleasesOnlyWhenAsked)
{
    auto* library = new VLNodeLoaderLibrary();
    VLNodeLoader* first = VLSpriteLoader::loader();
    VLNodeLoader* second = VLSpriteLoader::loader();
    library->registerVLNodeLoader("VLSprite", first);
    library->registerVLNodeLoader("VLSprite", second);
    EXPECT_EQ(library->getVLNodeLoader("VLSprite"), first);
    // The pool and the library hold one reference each; the rejected second loader was not
    // retained, so it stays at 1.
    EXPECT_EQ(first->retainCount(), 2u);
    EXPECT_EQ(second->retainCount(), 1u);

    // Purging with false empties the table but leaves the retain counts alone, so the name can be
    // registered again.
    library->purge(false);
    EXPECT_EQ(library->getVLNodeLoader("VLSprite"), nullptr);
    EXPECT_EQ(first->retainCount(), 2u);
    first->release();  // the reference the unreleasing purge left behind

    library->registerVLNodeLoader("VLSprite", second);
    EXPECT_EQ(second->retainCount(), 2u);
    library->release();  // destroying purges with release
    EXPECT_EQ(second->retainCount(), 1u);
}

}  // namespace vela::extension
