/*
 * Maps full paths and caller-made keys to textures, and loads an image when its key is not there
 * yet. A synchronous load decodes and uploads in one call. An asynchronous one checks the
 * dictionary, has the worker read and decode the file, and passes the image through the inbox to
 * addImageAsyncCallBack, which makes the texture, since GL work stays off the worker. Both paths
 * store through keep, which leaves the dictionary as owner, so returned pointers are borrowed and
 * a retain count of 1 marks a texture nobody else uses.
 */
#include "textures/VLTextureCache.h"

#include "VLScheduler.h"
#include "cocoa/VLArray.h"
#include "cocoa/VLDictionary.h"
#include "cocoa/VLString.h"
#include "platform/VLCommon.h"
#include "platform/VLFileUtils.h"
#include "platform/VLImage.h"
#include "support/VLInbox.h"
#include "support/VLWorker.h"
#include "textures/VLTexture2D.h"

#include <algorithm>
#include <cctype>
#include <unordered_set>

namespace vela {

namespace {

VLTextureCache* g_sharedTextureCache = nullptr;

std::string fullPathFor(const char* path)
{
    return VLFileUtils::sharedFileUtils()->fullPathForFilename(path);
}

std::string lowerCase(std::string text)
{
    // The lambda takes unsigned char because std::tolower is undefined for negative values, which
    // a plain char holds for non-ASCII bytes of a path where char is signed.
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

// The image format for a path, from its lower-cased extension: ".png",
// ".jpg"/".jpeg", ".tif"/".tiff", ".webp"; otherwise kFmtUnKnown (the
// decoder still recognises PNG, JPEG and TIFF by content).
VLImage::EImageFormat vlImageFormatForPath(const std::string& path)
{
    const std::string lower = lowerCase(path);
    static const struct {
        const char* extension;
        VLImage::EImageFormat format;
    } kFormats[] = {
        {".png", VLImage::kFmtPng},  {".jpg", VLImage::kFmtJpg},   {".jpeg", VLImage::kFmtJpg},
        {".tif", VLImage::kFmtTiff}, {".tiff", VLImage::kFmtTiff}, {".webp", VLImage::kFmtWebp},
    };
    for (const auto& entry : kFormats) {
        // The search accepts a match anywhere in the path and the first table entry found wins, so
        // "a.tiff" already matches at ".tif", with the same format.
        if (lower.find(entry.extension) != std::string::npos) {
            return entry.format;
        }
    }
    return VLImage::kFmtUnKnown;
}

}  // namespace

// What a queued load carries from addImageAsync to its callback. It owns a reference to the
// target, so the target outlives the wait even if its other owners let go.
struct VLTextureCache::AsyncRequest {
    std::string fullPath;
    VLOwned<VLObject> target;  // may be null
    SEL_CallFuncO selector;
};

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
    // Someone else may still hold the cache: the loader stops here all the same.
    g_sharedTextureCache->stopLoading();
    vlReleaseNull(g_sharedTextureCache);
}

VLTextureCache::VLTextureCache() : textures(new VLDictionary()) {}

VLTextureCache::~VLTextureCache()
{
    // Jobs and their arrivals carry a pointer to this cache and use the dictionary, so loading
    // ends before the dictionary is released.
    stopLoading();
    textures->release();
}

void VLTextureCache::stopLoading()
{
    // The order matters: jobs hold the inbox as a raw pointer, so the worker has to be finished
    // before the inbox is destroyed.
    loader.reset();  // joins: no job posts to the inbox after this
    arrivals.reset();
}

void VLTextureCache::prepareLoading(VLScheduler* scheduler)
{
    if (!loader) {
        loader.reset(new VLWorker());
    }
    // Idle, nothing refers to the inbox: it moves to the director's scheduler of now.
    if (!arrivals || (arrivals->expectedCount() == 0 && arrivals->getScheduler() != scheduler)) {
        // While requests are still expected the inbox stays, even if the scheduler has changed,
        // because queued jobs hold its address.
        arrivals.reset(new VLInbox(scheduler, VLInbox::kWhileExpected));
    }
}

unsigned int VLTextureCache::pendingAsyncCount() const
{
    return arrivals ? arrivals->expectedCount() : 0;
}

const char* VLTextureCache::description()
{
    return VLString::createWithFormat("<VLTextureCache | Number of textures = %u>", textures->count())->getCString();
}

VLTexture2D* VLTextureCache::addImage(const char* path)
{
    VL_RETURN_NULL_IF(path == nullptr, "no path");
    // A texture kept for the path found before needs no look-up on disk: nothing is read.
    const std::string found = VLFileUtils::sharedFileUtils()->foundFullPath(path);
    if (auto* kept = found.empty() ? nullptr : static_cast<VLTexture2D*>(textures->objectForKey(found))) {
        return kept;
    }
    const std::string fullPath = fullPathFor(path);
    if (fullPath.empty()) {
        return nullptr;
    }
    // The first look-up is skipped when foundFullPath returns nothing, so the resolved path is
    // tried here before any file is decoded.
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
    // The decoded pixels are needed only for the upload, so the image is released on success and
    // failure alike, before the null check can return.
    image->release();
    VL_RETURN_NULL_IF(texture == nullptr, "cannot make a texture of %s", fullPath.c_str());
    return keep(texture, fullPath);
}

VLTexture2D* VLTextureCache::addPVRImage(const char* path)
{
    VL_RETURN_NULL_IF(path == nullptr, "no path");
    // The key is the path exactly as passed, while the file is opened through its full path.
    // addImage passes a path already resolved, so its entries are stored under full paths.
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
    // Ownership depends on the key. With one, the cache owns the texture and the caller borrows
    // it; without one, nothing is cached and the caller receives the reference made by new and
    // must release it.
    return key ? keep(texture, fullKey) : texture;
}

VLTexture2D* VLTextureCache::keep(VLTexture2D* texture, const std::string& key)
{
    // The dictionary takes its own reference before the creator's is released; the other way round
    // the texture would be deleted before it was stored. The pointer returned stays valid while
    // the entry does, so callers who need it longer retain it.
    textures->setObject(texture, key);
    texture->release();
    return texture;
}

void VLTextureCache::addImageAsync(const char* path, VLObject* target, SEL_CallFuncO selector)
{
    VL_RETURN_IF(path == nullptr, , "no path");
    const std::string fullPath = fullPathFor(path);
    // For a cached texture the selector runs at once, before addImageAsync returns, so callers
    // must be ready for the callback during the call itself.
    if (auto* cached = static_cast<VLTexture2D*>(textures->objectForKey(fullPath))) {
        if (target && selector) {
            (target->*selector)(cached);
        }
        return;
    }
    VLScheduler* scheduler = VLScheduler::getMainScheduler();
    VL_RETURN_IF(scheduler == nullptr, , "addImageAsync: no director runs to deliver %s", path);
    prepareLoading(scheduler);
    // The lambda is mutable so that the request can be moved on to the inbox; in a const lambda
    // std::move would copy it instead. Moving hands the target's reference along without the
    // worker having to add or drop one.
    const bool queued = loader->post(
        [this, inbox = arrivals.get(), request = AsyncRequest{fullPath, vlRetained(target), selector}]() mutable {
            // No lock is held while the file is read and decoded.
            VLOwned<VLImage> image(new VLImage());
            const bool decoded =
                image->initWithImageFileThreadSafe(request.fullPath.c_str(), vlImageFormatForPath(request.fullPath));
            // A failed decode is posted as well, with a null image passed on, so that each
            // accepted job has an arrival to match its expect() call.
            inbox->post([this, request = std::move(request), image = std::move(image), decoded] {
                addImageAsyncCallBack(request, decoded ? image.get() : nullptr);
            });
        });
    // Counted only when the worker took the job: a refused one would never arrive, yet
    // pendingAsyncCount would include it.
    if (queued) {
        arrivals->expect();
    }
}

void VLTextureCache::addImageAsyncCallBack(const AsyncRequest& request, VLImage* image)
{
    // An earlier request or a synchronous load may have made it meanwhile.
    auto* texture = static_cast<VLTexture2D*>(textures->objectForKey(request.fullPath));
    // Two requests for one path made before either arrives are both decoded. The first arrival
    // makes the texture; the second finds it above, drops its own image and still calls its
    // target.
    if (texture == nullptr && image) {
        texture = textureOfImage(image);
        if (texture) {
            keep(texture, request.fullPath);
        }
    }
    // Failure is only logged. The target is not called, so a caller counting callbacks to track
    // progress will not hear of this file.
    if (texture == nullptr) {
        VLLog("addImageAsync: cannot load %s", request.fullPath.c_str());
    } else if (request.target && request.selector) {
        (request.target.get()->*request.selector)(texture);
    }
}

VLTexture2D* VLTextureCache::textureForKey(const char* key)
{
    if (key == nullptr) {
        return nullptr;
    }
    return static_cast<VLTexture2D*>(textures->objectForKey(fullPathFor(key)));
}

VLTexture2D* VLTextureCache::textureForMadeKey(const char* key)
{
    // The key is used as it stands, without the path look-up textureForKey makes, so it must equal
    // the stored key exactly.
    return key ? static_cast<VLTexture2D*>(textures->objectForKey(std::string(key))) : nullptr;
}

void VLTextureCache::removeTexture(VLTexture2D* texture)
{
    if (texture == nullptr) {
        return;
    }
    // A texture can be stored under several keys, so all of them are collected and removed. Unless
    // someone else retains it, the texture is deleted here and the argument must not be used
    // again.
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
    // Textures retained elsewhere live on outside the cache, and loading their path again makes a
    // second texture beside the first.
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
        // A count of 1 is the dictionary's own reference, the one keep leaves. A borrowed pointer
        // that was never retained does not show in the count, so its texture goes too.
        if (element->getObject()->retainCount() == 1) {
            unused->addObject(VLString::create(element->getStrKey()));
        }
    }
    textures->removeObjectsForKeys(unused);
}

void VLTextureCache::reloadAllTextures() {}

namespace {

unsigned long long pixelBytes(VLTexture2D* texture)
{
    // The cast comes first so that the whole product is 64-bit: 16384 x 16384 at 32 bits is 2^33
    // bits, too many for 32. Dividing last keeps formats under 8 bits per pixel from rounding to 0
    // bytes; 2048 x 2048 at 32 bits gives 16777216 bytes.
    return static_cast<unsigned long long>(texture->getPixelsWide()) * texture->getPixelsHigh() *
           texture->bitsPerPixelForFormat() / 8;
}

}  // namespace

unsigned long long VLTextureCache::decodedBytes() const
{
    // A texture cached under several keys holds its pixels once.
    std::unordered_set<VLTexture2D*> counted;
    unsigned long long total = 0;
    for (VLDictElement* element : *textures) {
        auto* texture = static_cast<VLTexture2D*>(element->getObject());
        // insert reports true only the first time a pointer is seen, so further keys of the same
        // texture add nothing.
        if (counted.insert(texture).second) {
            total += pixelBytes(texture);
        }
    }
    return total;
}

void VLTextureCache::dumpCachedTextureInfo()
{
#ifndef NDEBUG
    // Counts dictionary entries, not distinct textures: one stored under two keys is listed and
    // added twice, so this total can exceed decodedBytes. Builds with NDEBUG print nothing.
    unsigned int count = 0;
    unsigned long totalBytes = 0;
    for (VLDictElement* element : *textures) {
        auto* texture = static_cast<VLTexture2D*>(element->getObject());
        const unsigned long bytes = static_cast<unsigned long>(pixelBytes(texture));
        totalBytes += bytes;
        ++count;
        // The KB figure is an integer division, so a texture of 1000 bytes shows as 0 KB, while
        // the total is summed in bytes and loses nothing to this rounding.
        VLLog("\"%s\" rc=%u id=%u %u x %u @ %u bpp => %lu KB", element->getStrKey(), texture->retainCount(),
              texture->getName(), texture->getPixelsWide(), texture->getPixelsHigh(), texture->bitsPerPixelForFormat(),
              bytes / 1024);
    }
    VLLog("VLTextureCache dumpDebugInfo: %u textures, for %lu KB (%.2f MB)", count, totalBytes / 1024,
          totalBytes / (1024.0 * 1024.0));
#endif
}

}  // namespace vela
