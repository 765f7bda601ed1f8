/*
 * Turns file paths into sound ids for a sound engine and recycles ids that are released or whose
 * load failed. A direct request loads at once; a preload decodes on a worker and hands the block
 * through an inbox to the upload. The pending set links the two halves: a path removed from it
 * before the upload is not loaded.
 */
#include "VABufferManager.h"

#include "VAAudioFile.h"
#include "VASoundEngine.h"

#include "VLScheduler.h"
#include "platform/VLCommon.h"

#include <cstdlib>

namespace vela {

// A decoded block on its way from the worker to the upload.
struct VABufferManager::Decoded {
    Decoded() = default;
    Decoded(const Decoded&) = delete;
    Decoded& operator=(const Decoded&) = delete;
    ~Decoded() { std::free(data); }
    void* data = nullptr;
    int size = 0;
    int format = 0;
    int rate = 0;
};

VABufferManager* VABufferManager::createWithEngine(VASoundEngine* soundEngine)
{
    auto* manager = new VABufferManager();
    manager->initWithEngine(soundEngine);
    manager->autorelease();
    return manager;
}

bool VABufferManager::initWithEngine(VASoundEngine* engine)
{
    soundEngine = engine;
    loadedBuffers.clear();
    freedBuffers.clear();
    nextBufferId = 0;
    return true;
}

// The order is set by hand, because the members alone would go the other way: worker is declared
// before inbox and so would be destroyed after it, while its jobs still post to the inbox.
VABufferManager::~VABufferManager()
{
    worker.reset();
    inbox.reset();
}

// Reuses the id freed last: with 0, 1 and 2 handed out, releasing 1 and then 0 makes the next
// calls give 0, 1 and 3.
int VABufferManager::takeId()
{
    if (!freedBuffers.empty()) {
        const int id = freedBuffers.back();
        freedBuffers.pop_back();
        return id;
    }
    return nextBufferId++;
}

int VABufferManager::bufferForFile(const std::string& filePath, bool create)
{
    const auto found = loadedBuffers.find(filePath);
    if (found != loadedBuffers.end()) {
        return found->second;
    }
    if (!create) {
        return -1;
    }
    const int id = takeId();
    if (!soundEngine->loadBuffer(id, filePath)) {
        freedBuffers.push_back(id);
        return -1;
    }
    loadedBuffers[filePath] = id;
    return id;
}

void VABufferManager::releaseBufferForFile(const std::string& filePath)
{
    // Cancels a preload under way; its path is not in loadedBuffers yet, so the lookup below would
    // miss it.
    pending.erase(filePath);
    const int id = bufferForFile(filePath, false);
    if (id == -1) {
        return;
    }
    soundEngine->unloadBuffer(id);
    loadedBuffers.erase(filePath);
    freedBuffers.push_back(id);
}

void VABufferManager::preloadFile(const std::string& filePath)
{
    if (loadedBuffers.count(filePath) || pending.count(filePath) || !soundEngine->functioning()) {
        return;
    }
    if (!worker) {
        inbox = std::make_unique<VLInbox>(VLScheduler::getMainScheduler(), VLInbox::kWhileExpected);
        worker = std::make_unique<VLWorker>();
    }
    const std::string fullPath = VAUtilities::fullPathFromRelativePath(filePath);
    const bool queued = worker->post([this, filePath, fullPath] {
        auto decoded = std::make_unique<Decoded>();
        decoded->data = VAGetOpenALAudioData(fullPath, &decoded->size, &decoded->format, &decoded->rate);
        inbox->post(
            [this, filePath, decoded = std::move(decoded)]() mutable { uploadDecoded(filePath, std::move(decoded)); });
    });
    if (queued) {
        // Inserting after the post is early enough: the upload runs on this same thread, in a
        // later frame.
        pending.insert(filePath);
        inbox->expect();
    }
}

void VABufferManager::uploadDecoded(const std::string& filePath, std::unique_ptr<Decoded> decoded)
{
    // A release since the preload cancelled it; a play loaded it already.
    if (!pending.erase(filePath) || loadedBuffers.count(filePath) || !decoded->data) {
        return;
    }
    const int id = takeId();
    if (!soundEngine->loadBufferFromData(id, decoded->data, decoded->format, decoded->size, decoded->rate)) {
        freedBuffers.push_back(id);
        return;
    }
    loadedBuffers[filePath] = id;
}

}  // namespace vela
