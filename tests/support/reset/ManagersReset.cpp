// No manager, configuration or translation left from the case before.
#include "ProcessReset.h"

#include "common/ConfigManager.h"
#include "manager/AudioManager.h"
#include "manager/CacheManager.h"
#include "manager/DataManager.h"
#include "manager/LanguageManager.h"
#include "manager/LocalConfigManager.h"
#include "manager/ReminderManager.h"
#include "manager/SceneManager.h"
#include "manager/SocialManager.h"
#include "manager/TimerManager.h"
#include "manager/ViewManager.h"

namespace vela::test {
namespace {

// The calls run strictly in this order: cache, views and scenes go first, so anything their
// teardown still reads from data, configuration or language is in place until the last three
// calls.
void resetManagers()
{
    CacheManager::destroyInstance();
    ViewManager::destroyInstance();
    SceneManager::destroyInstance();
    ReminderManager::destroyInstance();
    SocialManager::destroyInstance();
    TimerManager::purgeSharedTimerManager();
    AudioManager::purgeSharedAudioManager();
    LocalConfigManager::purgeSharedLocalConfigManager();
    DataManager::purgeSharedDataManager();
    ConfigManager::destroyInstance();
    LanguageManager::clearForTesting();
}

// Constructing this object during static initialisation is what hands resetManagers over with its
// layer; nothing here calls it directly. A namespace-scope const has internal linkage.
const ResetStep step{ResetLayer::Managers, resetManagers};

}  // namespace
}  // namespace vela::test
