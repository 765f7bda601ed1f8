/*
 * Decodes image files on one background thread. A pushed request wakes run(), which decodes the
 * file and queues a result whose image is null on failure; pop() takes results without waiting for
 * one. One thread and two first-in, first-out queues keep results in request order.
 */
#include "textures/VLTextureLoader.h"

#include <algorithm>
#include <cctype>

namespace vela {

VLImage::EImageFormat vlImageFormatForPath(const std::string& path)
{
    std::string lower = path;
    // The lambda takes unsigned char because tolower is undefined for negative values other than
    // EOF.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    static const struct {
        const char* extension;
        VLImage::EImageFormat format;
    } kFormats[] = {
        {".png", VLImage::kFmtPng},   {".jpg", VLImage::kFmtJpg},   {".jpeg", VLImage::kFmtJpg},
        {".tif", VLImage::kFmtTiff},  {".tiff", VLImage::kFmtTiff}, {".webp", VLImage::kFmtWebp},
    };
    for (const auto& entry : kFormats) {
        if (lower.find(entry.extension) != std::string::npos) {
            return entry.format;
        }
    }
    return VLImage::kFmtUnKnown;
}

// The thread is the last member declared, so the queues, mutexes and quit flag exist before run()
// uses them.
VLTextureLoader::VLTextureLoader() : thread(&VLTextureLoader::run, this) {}

VLTextureLoader::~VLTextureLoader()
{
    {
        // Setting quit under the lock keeps it from slipping between the thread's test and its
        // sleep, which would hang join().
        std::lock_guard<std::mutex> lock(requestMutex);
        quit = true;
    }
    wake.notify_one();
    thread.join();
    // Once joined, the queues have no other user and need no lock.
    for (Request& request : requests) {
        releaseRequest(request);
    }
    for (Result& result : results) {
        releaseRequest(result.request);
        if (result.image) {
            result.image->release();
        }
    }
}

void VLTextureLoader::push(Request request)
{
    {
        std::lock_guard<std::mutex> lock(requestMutex);
        requests.push_back(std::move(request));
    }
    wake.notify_one();
}

bool VLTextureLoader::pop(Result* result)
{
    std::lock_guard<std::mutex> lock(resultMutex);
    if (results.empty()) {
        return false;
    }
    *result = std::move(results.front());
    results.pop_front();
    return true;
}

void VLTextureLoader::run()
{
    for (;;) {
        Request request;
        {
            std::unique_lock<std::mutex> lock(requestMutex);
            wake.wait(lock, [this] { return quit || !requests.empty(); });
            // Tested before the queue, so waiting requests are left to the destructor.
            if (quit) {
                return;
            }
            request = std::move(requests.front());
            requests.pop_front();
        }
        // No lock is held while the file is read and decoded.
        VLImage* image = new VLImage();
        if (!image->initWithImageFileThreadSafe(request.fullPath.c_str(), vlImageFormatForPath(request.fullPath))) {
            image->release();
            image = nullptr;
        }
        std::lock_guard<std::mutex> lock(resultMutex);
        results.push_back(Result{std::move(request), image});
    }
}

void VLTextureLoader::releaseRequest(Request& request)
{
    if (request.target) {
        request.target->release();
    }
}

}  // namespace vela
