#include "textures/VLTextureCache.h"

#include "VLScheduler.h"
#include "cocoa/VLArray.h"
#include "cocoa/VLDictionary.h"
#include "cocoa/VLString.h"
#include "platform/VLCommon.h"
#include "platform/VLFileUtils.h"
#include "platform/VLImage.h"
#include "textures/VLTexture2D.h"
#include "textures/VLTextureLoader.h"

#include <algorithm>
#include <cctype>

namespace vela {

namespace {

VLTextureCache* g_sharedTextureCache = nullptr;

std::string fullPathFor(const char* path)
{
    return VLFileUtils::sharedFileUtils()->fullPathForFilename(path);
}

std::string lowerCase(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// A new texture of the image, or null (the texture object deleted) when the
// image cannot become one.
VLTexture2D* textureOfImage(VLImage* image)
{
    VLTexture2D* texture = new VLTexture2D();
    if (!texture->initWithImage(image)) {
        texture->release();
        return nullptr;
    }
    return texture;
}

VLScheduler* scheduler()
{
    return VLScheduler::getMainScheduler();
}

}  // namespace

VLTextureCache* VLTextureCache::sharedTextureCache()
{
    if (g_sharedTextureCache == nullptr) {
        g_sharedTextureCache = new VLTextureCache();
    }
    return g_sharedTextureCache;
}

void VLTextureCache::purgeSharedTextureCache()
{
    if (g_sharedTextureCache == nullptr) {
        return;
    }
    // The scheduler holds the cache while requests are pending: drop them
    // first, so that this release is the last one.
    g_sharedTextureCache->stopLoader();
    vlReleaseNull(g_sharedTextureCache);
}

VLTextureCache::VLTextureCache() : textures(new VLDictionary()) {}

VLTextureCache::~VLTextureCache()
{
    stopLoader();
    textures->release();
}

void VLTextureCache::stopLoader()
{
    if (asyncRefCount > 0) {
        asyncRefCount = 0;
        if (scheduler() != nullptr) {
            scheduler()->unscheduleSelector(VL_SCHEDULE_SELECTOR(VLTextureCache::addImageAsyncCallBack), this);
        }
    }
    loader.reset();
}

const char* VLTextureCache::description()
{
    return VLString::createWithFormat("<VLTextureCache | Number of textures = %u>", textures->count())->getCString();
}

VLTexture2D* VLTextureCache::addImage(const char* path)
{
    VL_RETURN_NULL_IF(path == nullptr, "no path");
    const std::string fullPath = fullPathFor(path);
    if (fullPath.empty()) {
        return nullptr;
    }
    if (auto* cached = static_cast<VLTexture2D*>(textures->objectForKey(fullPath))) {
        return cached;
    }
    const std::string lower = lowerCase(fullPath);
    if (lower.find(".pvr") != std::string::npos) {
        return addPVRImage(fullPath.c_str());
    }
    if (lower.find(".pkm") != std::string::npos) {
        return addETCImage(fullPath.c_str());
    }

    VLImage* image = new VLImage();
    VLTexture2D* texture = nullptr;
    if (image->initWithImageFile(fullPath.c_str(), vlImageFormatForPath(fullPath))) {
        texture = textureOfImage(image);
    }
    image->release();
    VL_RETURN_NULL_IF(texture == nullptr, "cannot make a texture of %s", fullPath.c_str());
    return keep(texture, fullPath);
}

VLTexture2D* VLTextureCache::addPVRImage(const char* path)
{
    VL_RETURN_NULL_IF(path == nullptr, "no path");
    if (auto* cached = static_cast<VLTexture2D*>(textures->objectForKey(path))) {
        return cached;
    }
    VLTexture2D* texture = new VLTexture2D();
    if (!texture->initWithPVRFile(fullPathFor(path).c_str())) {
        texture->release();
        VLLog("addPVRImage: cannot load %s", path);
        return nullptr;
    }
    return keep(texture, path);
}

VLTexture2D* VLTextureCache::addETCImage(const char* path)
{
    VL_RETURN_NULL_IF(path == nullptr, "no path");
    if (auto* cached = static_cast<VLTexture2D*>(textures->objectForKey(path))) {
        return cached;
    }
    VLTexture2D* texture = new VLTexture2D();
    if (!texture->initWithETCFile(fullPathFor(path).c_str())) {
        texture->release();
        VLLog("addETCImage: ETC textures are not supported: %s", path);
        return nullptr;
    }
    return keep(texture, path);
}

VLTexture2D* VLTextureCache::addUIImage(VLImage* image, const char* key)
{
    std::string fullKey;
    if (key) {
        fullKey = fullPathFor(key);
        if (auto* cached = static_cast<VLTexture2D*>(textures->objectForKey(fullKey))) {
            return cached;
        }
    }
    VLTexture2D* texture = textureOfImage(image);
    VL_RETURN_NULL_IF(texture == nullptr, "cannot make a texture of the image for %s", key ? key : "(no key)");
    return key ? keep(texture, fullKey) : texture;
}

VLTexture2D* VLTextureCache::keep(VLTexture2D* texture, const std::string& key)
{
    textures->setObject(texture, key);
    texture->release();
    return texture;
}

void VLTextureCache::addImageAsync(const char* path, VLObject* target, SEL_CallFuncO selector)
{
    VL_RETURN_IF(path == nullptr, , "no path");
    const std::string fullPath = fullPathFor(path);
    if (auto* cached = static_cast<VLTexture2D*>(textures->objectForKey(fullPath))) {
        if (target && selector) {
            (target->*selector)(cached);
        }
        return;
    }
    VL_RETURN_IF(scheduler() == nullptr, , "addImageAsync: no director runs to deliver %s", path);
    if (!loader) {
        loader.reset(new VLTextureLoader());
    }
    if (asyncRefCount == 0) {
        scheduler()->scheduleSelector(VL_SCHEDULE_SELECTOR(VLTextureCache::addImageAsyncCallBack), this, 0, false);
    }
    ++asyncRefCount;
    if (target) {
        target->retain();
    }
    loader->push(VLTextureLoader::Request{fullPath, target, selector});
}

void VLTextureCache::addImageAsyncCallBack(float)
{
    VLTextureLoader::Result result;
    if (!loader || !loader->pop(&result)) {
        return;
    }
    const VLTextureLoader::Request& request = result.request;
    // An earlier request or a synchronous load may have made it meanwhile.
    auto* texture = static_cast<VLTexture2D*>(textures->objectForKey(request.fullPath));
    if (texture == nullptr && result.image) {
        texture = textureOfImage(result.image);
        if (texture) {
            keep(texture, request.fullPath);
        }
    }
    if (result.image) {
        result.image->release();
    }
    if (texture == nullptr) {
        VLLog("addImageAsync: cannot load %s", request.fullPath.c_str());
    } else if (request.target && request.selector) {
        (request.target->*request.selector)(texture);
    }
    if (request.target) {
        request.target->release();
    }
    if (--asyncRefCount == 0) {
        scheduler()->unscheduleSelector(VL_SCHEDULE_SELECTOR(VLTextureCache::addImageAsyncCallBack), this);
    }
}

VLTexture2D* VLTextureCache::textureForKey(const char* key)
{
    if (key == nullptr) {
        return nullptr;
    }
    return static_cast<VLTexture2D*>(textures->objectForKey(fullPathFor(key)));
}

void VLTextureCache::removeTexture(VLTexture2D* texture)
{
    if (texture == nullptr) {
        return;
    }
    textures->removeObjectsForKeys(textures->allKeysForObject(texture));
}

void VLTextureCache::removeTextureForKey(const char* key)
{
    if (key == nullptr) {
        return;
    }
    textures->removeObjectForKey(fullPathFor(key));
}

void VLTextureCache::removeAllTextures()
{
    textures->removeAllObjects();
}

void VLTextureCache::removeUnusedTextures()
{
    if (textures->count() == 0) {
        return;
    }
    // Collect first, then remove: the dictionary is not changed while walked.
    VLArray* unused = VLArray::create();
    for (VLDictElement* element : *textures) {
        if (element->getObject()->retainCount() == 1) {
            unused->addObject(VLString::create(element->getStrKey()));
        }
    }
    textures->removeObjectsForKeys(unused);
}

void VLTextureCache::reloadAllTextures() {}

void VLTextureCache::dumpCachedTextureInfo()
{
#ifndef NDEBUG
    unsigned int count = 0;
    unsigned long totalBytes = 0;
    for (VLDictElement* element : *textures) {
        auto* texture = static_cast<VLTexture2D*>(element->getObject());
        const unsigned long bytes =
            static_cast<unsigned long>(texture->getPixelsWide()) * texture->getPixelsHigh() *
            texture->bitsPerPixelForFormat() / 8;
        totalBytes += bytes;
        ++count;
        VLLog("\"%s\" rc=%u id=%u %u x %u @ %u bpp => %lu KB", element->getStrKey(), texture->retainCount(),
              texture->getName(), texture->getPixelsWide(), texture->getPixelsHigh(),
              texture->bitsPerPixelForFormat(), bytes / 1024);
    }
    VLLog("VLTextureCache dumpDebugInfo: %u textures, for %lu KB (%.2f MB)", count, totalBytes / 1024,
          totalBytes / (1024.0 * 1024.0));
#endif
}

}  // namespace vela
