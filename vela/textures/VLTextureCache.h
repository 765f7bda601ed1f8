#pragma once

#include "cocoa/VLObject.h"

#include <memory>
#include <string>

// The process-wide store of textures made from image files, keyed by full
// path, so that each file is decoded and uploaded once however many nodes
// use it.
//
// addImage loads on the spot. addImageAsync hands the file to a single
// loader thread that reads and decodes it; a per-frame update on the
// director's scheduler, scheduled while requests are pending, turns one
// decoded image per frame into a texture and calls the requester back with
// it. GL work stays on the main thread.
//
//     VLTexture2D* hero = VLTextureCache::sharedTextureCache()->addImage("hero.png");
//     VLTextureCache::sharedTextureCache()->addImageAsync(
//         "map.png", this, VL_CALLFUNCO_SELECTOR(Loading::mapLoaded));
//
// Main thread only. The loader thread only reads and decodes: the target's
// reference travels untouched with the request, and the decoded image's
// only reference is handed to the main thread, which releases both.

namespace vela {

class VLDictionary;
class VLImage;
class VLTexture2D;
class VLInbox;
class VLScheduler;
class VLWorker;

class VLTextureCache : public VLObject {
public:
    static VLTextureCache* sharedTextureCache();
    // Stops and joins the loader thread, drops requests not yet delivered
    // (releasing their targets) and releases the cache.
    static void purgeSharedTextureCache();

    VLTextureCache();
    ~VLTextureCache() override;

    // "<VLTextureCache | Number of textures = n>", valid until the pool drains.
    const char* description();

    // The add functions cache what they make and return a texture the cache
    // holds, with the cache's one reference (addUIImage without a key aside):
    // the caller does not own it, and retains it to keep it past its removal
    // from the cache. Nothing is autoreleased, so a removed texture nobody
    // retained goes at once.
    //
    // The texture of an image file (".pvr" and ".pkm" names go to their own
    // readers); null when the file is missing, undecodable or too large.
    VLTexture2D* addImage(const char* path);
    // Loads in the background and calls selector on target (retained until
    // then) with the texture, one frame at a time in request order. A file
    // already cached is handed over at once. A file that fails to load is
    // logged and its target released without a call.
    void addImageAsync(const char* path, VLObject* target, SEL_CallFuncO selector);
    // The texture of a decoded image. With a key it is cached under the key's
    // full path (and an existing one returned); without, the caller owns the
    // returned reference. Null when the image cannot become a texture.
    VLTexture2D* addUIImage(VLImage* image, const char* key);
    // Cached under `path` as passed.
    VLTexture2D* addPVRImage(const char* path);
    // ETC files are not supported here: always null.
    VLTexture2D* addETCImage(const char* path);

    // Null when nothing is cached under the key's full path.
    VLTexture2D* textureForKey(const char* key);
    // The texture cached under the key as given, the resource folders not
    // searched: for a made-up key of addUIImage that names no file, whose
    // look-up by textureForKey searches every folder in vain.
    VLTexture2D* textureForMadeKey(const char* key);
    // Every key that maps to the texture.
    void removeTexture(VLTexture2D* texture);
    void removeTextureForKey(const char* key);
    void removeAllTextures();
    // Drops the textures only the cache still holds.
    void removeUnusedTextures();
    // The GL context is never lost on this platform: nothing to do.
    void reloadAllTextures();
    // Debug builds: one log line per texture and the totals.
    void dumpCachedTextureInfo();
    // The decoded pixels' bytes of every cached texture (width x height x bits per pixel / 8).
    unsigned long long decodedBytes() const;

    // Requests issued and not yet delivered or dropped.
    unsigned int pendingAsyncCount() const;

private:
    struct AsyncRequest;

    // Main thread, one request a frame: `image` is null when it did not decode.
    void addImageAsyncCallBack(const AsyncRequest& request, VLImage* image);
    // Caches a texture made here under key and hands the creation reference
    // to the cache.
    VLTexture2D* keep(VLTexture2D* texture, const std::string& key);
    // Makes the loader, and an inbox on `scheduler` unless one is there with
    // requests on their way.
    void prepareLoading(VLScheduler* scheduler);
    // Stops and joins the loader, then drops what it delivered and was not taken.
    void stopLoading();

    VLDictionary* textures;
    // Made with the first request; stopLoading() ends the loader first.
    std::unique_ptr<VLInbox> arrivals;
    std::unique_ptr<VLWorker> loader;
};

}  // namespace vela
