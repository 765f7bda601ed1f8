/*
 * Links the logic clock to its participants, which derive from CSyncProcessor or are wrapped in
 * one that create() makes around a CSyncEmbedProcessor. The wrapper forwards steps, messages and
 * state writing, and forwards nothing once detach() has cleared its pointer.
 */
#include "battle/base/sync_processor/SyncProcessor.h"

#include "battle/base/sync_processor/BaseMessage.h"
#include "battle/base/sync_processor/SyncManager.h"

CSyncEmbedProcessor::~CSyncEmbedProcessor()
{
    // An id of 0 means it never registered, so its destruction does not call up a clock just to
    // unregister.
    if (processorId != 0) {  // registered at some time
        CSyncManager::sharedSyncManager()->unregisterProcessor(this);
    }
}

void CSyncEmbedProcessor::syncUpdate(double) {}

void CSyncEmbedProcessor::handleMessage(CBaseMessage*) {}

void CSyncEmbedProcessor::writeState(CStateWriter&) const {}

CSyncProcessor* CSyncProcessor::create(CSyncEmbedProcessor* embedded)
{
    auto* processor = new CSyncProcessor();
    processor->embedded = embedded;
    processor->autorelease();
    return processor;
}

void CSyncProcessor::syncUpdate(double step)
{
    if (embedded) {
        embedded->syncUpdate(step);
    }
}

void CSyncProcessor::handleMessage(CBaseMessage* message)
{
    if (embedded && message && embedded->isListenMessage(message->getMessageId())) {
        embedded->handleMessage(message);
    }
}

void CSyncProcessor::writeState(CStateWriter& writer) const
{
    if (embedded) {
        embedded->writeState(writer);
    }
}

bool CSyncProcessor::isListenMessage(int id) const
{
    if (embedded && embedded->isListenMessage(id)) {
        return true;
    }
    // The wrapper's own ids count here too, but handleMessage() forwards only those the embedded
    // processor listens to.
    return listenedIds.count(id) != 0;
}

bool CSyncProcessor::isRemove() const
{
    return embedded ? embedded->isRemove() : removed;
}

void CSyncProcessor::remove()
{
    // The embedded processor's flag is the one read while it is wrapped.
    if (embedded) {
        embedded->remove();
    }
    removed = true;
}

void CSyncProcessor::restore()
{
    if (embedded) {
        embedded->restore();
    }
    removed = false;
}

void CSyncProcessor::detach()
{
    embedded = nullptr;
    // Without an embedded processor isRemove() reads this flag, so it must be true for the wrapper
    // to stay removed.
    removed = true;
}

CSyncManager* CSyncProcessor::getSyncManager() const
{
    return CSyncManager::sharedSyncManager();
}
