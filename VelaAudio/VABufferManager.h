#pragma once

#include "cocoa/VLObject.h"
#include "support/VLInbox.h"
#include "support/VLWorker.h"

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace vela {

class VASoundEngine;

// Maps file paths to the sound engine's sound ids, so that each distinct
// path (the string exactly as given) is decoded once; a released path's id
// is used again by the next new path.
//
// Threads: owned and called on the main thread. preloadFile decodes on the
// manager's worker and uploads on the main thread, through the inbox, at the
// start of a later frame; bufferForFile decodes at once, on the caller's
// thread. The worker stops before the inbox when the manager is destroyed,
// so no decoded block outlives it.
class VABufferManager : public VLObject {
public:
    static VABufferManager* createWithEngine(VASoundEngine* soundEngine);
    ~VABufferManager() override;
    bool initWithEngine(VASoundEngine* soundEngine);

    // The path's sound id; a new path is loaded now when `create` is set.
    // -1 when the path is not loaded (or fails to load).
    int bufferForFile(const std::string& filePath, bool create);
    // Unloads the path's sound and frees its id; nothing for an unknown path.
    void releaseBufferForFile(const std::string& filePath);
    // Loads a new path without holding up the frame; a loaded or pending
    // path costs nothing. A failed load leaves the path unloaded.
    void preloadFile(const std::string& filePath);
    bool isPending(const std::string& filePath) const { return pending.count(filePath) > 0; }

private:
    struct Decoded;
    int takeId();
    void uploadDecoded(const std::string& filePath, std::unique_ptr<Decoded> decoded);

    std::map<std::string, int> loadedBuffers;
    std::vector<int> freedBuffers;
    VASoundEngine* soundEngine = nullptr;  // not owned
    int nextBufferId = 0;
    std::set<std::string> pending;
    std::unique_ptr<VLWorker> worker;
    std::unique_ptr<VLInbox> inbox;
};

}  // namespace vela
