/*
 * Resolves class names to node loaders for whoever reads node records. Registration takes the
 * reference that a purge later gives back, and lookup lends the pointer without retaining it. The
 * shared instance is filled with the defaults as it is created; a library constructed directly
 * starts empty.
 */
#include "VLBReader/VLNodeLoaderLibrary.h"

#include "VLBReader/VLClassLoaders.h"
#include "VLBReader/VLNodeLoader.h"

namespace vela::extension {

namespace {
VLNodeLoaderLibrary* s_sharedLibrary = nullptr;
}

VLNodeLoaderLibrary::~VLNodeLoaderLibrary()
{
    purge(true);
}

VLNodeLoaderLibrary* VLNodeLoaderLibrary::sharedVLNodeLoaderLibrary()
{
    if (!s_sharedLibrary) {
        s_sharedLibrary = new VLNodeLoaderLibrary();
        s_sharedLibrary->registerDefaultVLNodeLoaders();
    }
    return s_sharedLibrary;
}

void VLNodeLoaderLibrary::purgeSharedVLNodeLoaderLibrary()
{
    vlReleaseNull(s_sharedLibrary);
}

// Names registered earlier keep their loader, so calling this on a filled library replaces
// nothing.
void VLNodeLoaderLibrary::registerDefaultVLNodeLoaders()
{
    registerVLNodeLoader("VLNode", VLNodeLoader::loader());
    registerVLNodeLoader("VLLayer", VLLayerLoader::loader());
    registerVLNodeLoader("VLLayerColor", VLLayerColorLoader::loader());
    registerVLNodeLoader("VLLayerGradient", VLLayerGradientLoader::loader());
    registerVLNodeLoader("VLSprite", VLSpriteLoader::loader());
    registerVLNodeLoader("VLLabelBMFont", VLLabelBMFontLoader::loader());
    registerVLNodeLoader("VLLabelTTF", VLLabelTTFLoader::loader());
    registerVLNodeLoader("VLScale9Sprite", VLScale9SpriteLoader::loader());
    registerVLNodeLoader("VLScrollView", VLScrollViewLoader::loader());
    registerVLNodeLoader("VLBFile", VLBFileLoader::loader());
    registerVLNodeLoader("VLMenu", VLMenuLoader::loader());
    registerVLNodeLoader("VLMenuItemImage", VLMenuItemImageLoader::loader());
    registerVLNodeLoader("VLControlButton", VLControlButtonLoader::loader());
    registerVLNodeLoader("VLParticleSystemQuad", VLParticleSystemQuadLoader::loader());
}

void VLNodeLoaderLibrary::registerVLNodeLoader(const char* className, VLNodeLoader* loader)
{
    // Rejecting a duplicate before the retain keeps the count balanced: a second "VLSprite" leaves
    // the first loader in place and takes no reference.
    if (!className || !loader || loaders.count(className)) {
        return;
    }
    loader->retain();
    loaders[className] = loader;
}

VLNodeLoader* VLNodeLoaderLibrary::getVLNodeLoader(const char* className) const
{
    // A null name goes straight to end(), since a std::string key cannot be built from null.
    auto found = className ? loaders.find(className) : loaders.end();
    return found == loaders.end() ? nullptr : found->second;
}

void VLNodeLoaderLibrary::purge(bool releaseLoaders)
{
    // With false, the references taken at registration stay outstanding after the map is emptied.
    if (releaseLoaders) {
        for (auto& entry : loaders) {
            entry.second->release();
        }
    }
    loaders.clear();
}

}  // namespace vela::extension
