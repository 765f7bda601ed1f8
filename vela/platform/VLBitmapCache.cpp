/*
 * Stores bitmaps in a map, with a queue of pointers to the map's keys giving the order of
 * eviction. One mutex guards both along with the byte count. Lookups do not change the order, so
 * the bitmap kept longest goes first.
 */
#include "platform/VLBitmapCache.h"

namespace vela {

namespace {

size_t bytesOf(const std::string& key, const VLBitmapCache::Bitmap& bitmap)
{
    return key.size() + size_t(bitmap.width) * size_t(bitmap.height) * 4;
}

}  // namespace

VLBitmapCache& VLBitmapCache::shared()
{
    // Never destroyed: a texture worker still decoding as the process ends may reach it.
    static auto* cache = new VLBitmapCache;
    return *cache;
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

VLBitmapCache::Bitmap VLBitmapCache::find(const std::string& key, size_t maxPixels) const
{
    const std::lock_guard<std::mutex> hold(mutex);
    const auto found = bitmaps.find(key);
    if (found == bitmaps.end() || size_t(found->second.width) * size_t(found->second.height) > maxPixels) {
        return {};
    }
    return found->second;
}

void VLBitmapCache::keep(const std::string& key, const Bitmap& bitmap)
{
    const size_t bytes = bytesOf(key, bitmap);
    const std::lock_guard<std::mutex> hold(mutex);
    // Refusing a bitmap larger than the whole limit here guarantees that the loop below ends by
    // the time the queue is empty.
    if (bitmap.pixels == nullptr || bytes > limit || bitmaps.count(key) != 0) {
        return;
    }
    while (used + bytes > limit) {
        forgetOldest();
    }
    oldestFirst.push_back(&bitmaps.emplace(key, bitmap).first->first);
    used += bytes;
}

void VLBitmapCache::forgetOldest()
{
    // The caller holds the mutex. The queue's pointer refers to the key inside the map, so it is
    // not read after the erase.
    const auto oldest = bitmaps.find(*oldestFirst.front());
    used -= bytesOf(oldest->first, oldest->second);
    bitmaps.erase(oldest);
    oldestFirst.pop_front();
}

}  // namespace vela
