#pragma once

#include "cocoa/VLObject.h"
#include "platform/VLImage.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>
#include <thread>

namespace vela {

// The image format for a path, from its lower-cased extension: ".png",
// ".jpg"/".jpeg", ".tif"/".tiff", ".webp"; otherwise kFmtUnKnown (the
// decoder still recognises PNG, JPEG and TIFF by content).
VLImage::EImageFormat vlImageFormatForPath(const std::string& path);

// The texture cache's background decoder: one thread that reads and
// decodes image files, fed by a guarded request queue and handing results
// back through a second guarded queue that the main thread drains.
//
// The thread touches no reference count: targets are retained and released
// by the main thread, and each decoded image is handed over whole. The
// destructor (main thread) stops the thread after the file it is on, joins
// it, and releases what was never delivered.
class VLTextureLoader {
public:
    struct Request {
        std::string fullPath;
        VLObject* target;  // retained by the requester, may be null
        SEL_CallFuncO selector;
    };
    struct Result {
        Request request;
        VLImage* image;  // one reference for the receiver; null when loading failed
    };

    VLTextureLoader();
    ~VLTextureLoader();
    VLTextureLoader(const VLTextureLoader&) = delete;
    VLTextureLoader& operator=(const VLTextureLoader&) = delete;

    void push(Request request);
    // The oldest result, if there is one.
    bool pop(Result* result);

private:
    void run();
    static void releaseRequest(Request& request);

    std::mutex requestMutex;
    std::condition_variable wake;
    std::deque<Request> requests;
    bool quit = false;

    std::mutex resultMutex;
    std::deque<Result> results;

    std::thread thread;
};

}  // namespace vela
