#pragma once

#include <cstddef>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>

namespace vela {

// Bitmaps that VLImage made once, kept so that making the same one again
// costs neither decoding nor painting: pictures decoded from a file's bytes
// and texts painted with a font. Each is kept under a key that holds
// everything the bitmap follows from (the file's bytes themselves; the text,
// faces, size, box and style), so that nothing changed can be answered from
// an old bitmap. The pixels are shared read-only with the images made from
// them, which copy them before a write (VLImage::getData). Off until a limit
// is set: a running client keeps what it shows in the texture cache and
// would hold each bitmap twice; a process that makes the same bitmaps again
// and again after purging its textures (the tests' views, case after case)
// turns it on. It forgets the oldest bitmaps when a new one would take it
// past the limit. Thread-safe: textures also load on the worker.
//
//     VLBitmapCache& cache = VLBitmapCache::shared();
//     cache.setLimit(64 << 20);
//     VLBitmapCache::Bitmap bitmap = cache.find(key, maxPixels);
//     if (!bitmap.pixels) {
//         bitmap = decode();
//         cache.keep(key, bitmap);
//     }
class VLBitmapCache {
public:
    static VLBitmapCache& shared();

    // The most bytes of pixels and keys kept; a lower limit forgets the
    // oldest bitmaps until the rest fit. 0 (the default) keeps nothing.
    void setLimit(size_t bytes);
    bool enabled() const;

    // Width x height RGBA pixels, rows top down, never written to.
    struct Bitmap {
        std::shared_ptr<const unsigned char[]> pixels;
        int width = 0;
        int height = 0;
        bool hasAlpha = false;
    };

    // The bitmap kept under `key`; none (null pixels) when none is kept or
    // it has more pixels than `maxPixels` (whose decoding refuses it with a
    // log line).
    Bitmap find(const std::string& key, size_t maxPixels) const;
    // Keeps the bitmap under `key`.
    void keep(const std::string& key, const Bitmap& bitmap);

private:
    VLBitmapCache() = default;
    void forgetOldest();

    mutable std::mutex mutex;
    size_t limit = 0;
    size_t used = 0;
    std::unordered_map<std::string, Bitmap> bitmaps;
    // The keys of `bitmaps` in the order they were kept.
    std::deque<const std::string*> oldestFirst;
};

}  // namespace vela
