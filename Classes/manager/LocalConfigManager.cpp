/*
 * Reads and writes player settings in the user-default store, each under a name that key() returns
 * for a prefix. No method shown keeps a copy of a value, so every read asks the store.
 */
#include "manager/LocalConfigManager.h"

#include "support/user_default/VLUserDefault.h"

using vela::VLUserDefault;

namespace {
LocalConfigManager* s_localConfigManager = nullptr;
}  // namespace

LocalConfigManager* LocalConfigManager::sharedLocalConfigManager()
{
    if (!s_localConfigManager) {
        s_localConfigManager = new LocalConfigManager();
    }
    return s_localConfigManager;
}

void LocalConfigManager::purgeSharedLocalConfigManager()
{
    delete s_localConfigManager;
    // Cleared so that the next access builds a new manager instead of using the deleted one.
    s_localConfigManager = nullptr;
}

bool LocalConfigManager::isAutoEnterCity()
{
    return VLUserDefault::sharedUserDefault()->getBoolForKey(key("AutoEnterCity_").c_str(), false);
}

void LocalConfigManager::saveAutoEnterCity(bool enabled)
{
    VLUserDefault::sharedUserDefault()->setBoolForKey(key("AutoEnterCity_").c_str(), enabled);
}

int LocalConfigManager::sendtroopsRate()
{
    // 50 is the answer until a rate has been saved.
    return VLUserDefault::sharedUserDefault()->getIntegerForKey(key("SendtroopsRate_").c_str(), 50);
}

void LocalConfigManager::saveSendtroopsRate(int rate)
{
    VLUserDefault::sharedUserDefault()->setIntegerForKey(key("SendtroopsRate_").c_str(), rate);
}

bool LocalConfigManager::isSendtroopsByAI()
{
    // One stored number serves both AI questions: 0 means neither, 1 sends troops only, 2 also
    // triggers skills.
    return VLUserDefault::sharedUserDefault()->getIntegerForKey(key("AIState_").c_str(), 0) > 0;
}

bool LocalConfigManager::isTriggerSkillByAI()
{
    return VLUserDefault::sharedUserDefault()->getIntegerForKey(key("AIState_").c_str(), 0) > 1;
}

void LocalConfigManager::saveAIState(int state)
{
    // Stored as given; the two readers only compare it with 0 and 1.
    VLUserDefault::sharedUserDefault()->setIntegerForKey(key("AIState_").c_str(), state);
}
