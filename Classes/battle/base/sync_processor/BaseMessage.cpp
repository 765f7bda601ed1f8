/*
 * Stamps a message with the clock's server time at construction and checks its send frame against
 * the clock's frame count.
 */
#include "battle/base/sync_processor/BaseMessage.h"

#include "battle/base/sync_processor/SyncManager.h"

CBaseMessage::CBaseMessage(unsigned int messageId)
    : messageId(messageId), dispatchTime(static_cast<unsigned int>(CSyncManager::sharedSyncManager()->getServerTime()))
{}

bool CBaseMessage::isSend() const
{
    return sendFrame == 0 || sendFrame == CSyncManager::sharedSyncManager()->getFrameCount();
}
