#include "platform/VLBitmapCache.h"

#include <cstring>
#include <memory>
#include <new>

namespace vela {

namespace {

// A copy of width x height RGBA pixels; null when it cannot be allocated.
std::unique_ptr<unsigned char[]> copyOf(const unsigned char* pixels, int width, int height)
{
    const size_t bytes = size_t(width) * size_t(height) * 4;
    std::unique_ptr<unsigned char[]> copy(new (std::nothrow) unsigned char[bytes]);
    if (copy != nullptr) {
        std::memcpy(copy.get(), pixels, bytes);
    }
    return copy;
}

}  // namespace

VLBitmapCache& VLBitmapCache::shared()
{
    static VLBitmapCache cache;
    return cache;
}

void VLBitmapCache::setLimit(size_t bytes)
{
    const std::lock_guard<std::mutex> hold(mutex);
    limit = bytes;
    while (used > limit) {
        forgetOldest();
    }
}

bool VLBitmapCache::enabled() const
{
    const std::lock_guard<std::mutex> hold(mutex);
    return limit > 0;
}

bool VLBitmapCache::find(const std::string& key, size_t maxPixels, VLDecodedImage& image) const
{
    const std::lock_guard<std::mutex> hold(mutex);
    const auto found = bitmaps.find(key);
    if (found == bitmaps.end()) {
        return false;
    }
    const VLDecodedImage& kept = found->second;
    if (size_t(kept.width) * size_t(kept.height) > maxPixels) {
        return false;
    }
    image.pixels = copyOf(kept.pixels.get(), kept.width, kept.height);
    image.width = kept.width;
    image.height = kept.height;
    image.hasAlpha = kept.hasAlpha;
    return image.pixels != nullptr;
}

void VLBitmapCache::keep(const std::string& key, const unsigned char* pixels, int width, int height, bool hasAlpha)
{
    const size_t bytes = key.size() + size_t(width) * size_t(height) * 4;
    const std::lock_guard<std::mutex> hold(mutex);
    if (pixels == nullptr || bytes > limit || bitmaps.count(key) != 0) {
        return;
    }
    while (used + bytes > limit) {
        forgetOldest();
    }
    VLDecodedImage kept;
    kept.pixels = copyOf(pixels, width, height);
    if (kept.pixels == nullptr) {
        return;
    }
    kept.width = width;
    kept.height = height;
    kept.hasAlpha = hasAlpha;
    oldestFirst.push_back(&bitmaps.emplace(key, std::move(kept)).first->first);
    used += bytes;
}

void VLBitmapCache::forgetOldest()
{
    const auto oldest = bitmaps.find(*oldestFirst.front());
    used -= oldest->first.size() + size_t(oldest->second.width) * size_t(oldest->second.height) * 4;
    bitmaps.erase(oldest);
    oldestFirst.pop_front();
}

}  // namespace vela
