/*
 * Passes each question of the login model on to the platform manager, and the funnel points to the
 * client reports. The object keeps no state of its own, so an answer is fetched again at each call
 * and follows whatever the manager reports at that moment.
 */
#include "GameLoginPlatform.h"

#include "platform/PlatformManager.h"
#include "platform/PostLogManager.h"

bool GameLoginPlatform::isDebugVersion() const
{
    return PlatformManager::isDebugVersion();
}

bool GameLoginPlatform::isFirmChannel() const
{
    return PlatformManager::isKavrineZQLPlatform();
}

std::string GameLoginPlatform::firmLoginPlatform() const
{
    return PlatformManager::getKavrineLoginPlatform();
}

std::string GameLoginPlatform::platformLoginUid() const
{
    return PlatformManager::getInstance()->getPlatformLoginUID();
}

LoginPlatform::FirmLogin GameLoginPlatform::firmLogin() const
{
    return PlatformManager::getInstance()->getFirmLogin();
}

void GameLoginPlatform::openWirelessSetting()
{
    PlatformManager::openWirelessSetting();
}

void GameLoginPlatform::buyProduct(const std::string& productId)
{
    PlatformManager::getInstance()->buyProduct(productId);
}

int GameLoginPlatform::language() const
{
    return PlatformManager::getLanguage();
}

bool GameLoginPlatform::openUrl(const std::string& url)
{
    return PlatformManager::getInstance()->openUrl(url);
}

void GameLoginPlatform::reportRemain(int point)
{
    PostLogManager::getInstance()->reportRemain(point);
}

// Looks up the chapter's funnel point first, so a view can name a chapter without knowing how the
// points are numbered; reportRemain above takes a point as it is.
void GameLoginPlatform::reportChapterRemain(int chapter)
{
    // 0, no point of its own, is never above the stored one: nothing is sent.
    PostLogManager::getInstance()->reportRemain(PostLogManager::getRemainPointByChapter(chapter));
}
