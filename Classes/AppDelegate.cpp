#include "AppDelegate.h"

#include "GameStartup.h"
#include "VLDirector.h"
#include "VelaAudio/SimpleAudioEngine.h"
#include "battle/include/BattleDebugFlag.h"
#include "battle/net/BattleNet.h"
#include "common/ConfigManager.h"
#include "layers_scenes_transitions_nodes/VLScene.h"
#include "manager/AudioManager.h"
#include "manager/LanguageManager.h"
#include "model/login/ReconnectServerHelper.h"
#include "platform/PlatformManager.h"
#include "platform/PostLogManager.h"
#include "platform/VLCommon.h"
#include "platform/VLEGLViewProtocol.h"
#include "scene/DebugBattle/DebugBattle.h"
#include "scene/Logo/LogoScene.h"

using namespace vela;
using VelaAudio::SimpleAudioEngine;

AppDelegate::AppDelegate()
{
    // Making the configuration manager reads the configuration.
    ConfigManager::getInstance()->init();
    startup = std::make_unique<GameStartup>();
    PlatformManager::getInstance()->reportStatisticsInfo(kStatisticsStart);
}

AppDelegate::~AppDelegate()
{
    PlatformManager::getInstance()->reportStatisticsInfo(kStatisticsExit);
}

bool AppDelegate::applicationDidFinishLaunching()
{
    if (!LanguageManager::loadLanguagePackage(kLanguage)) {
        VLMessageBox("Language package parse failed!", "");
        return false;
    }
    // The platform's delegate has given the director its GL view.
    VLDirector* director = VLDirector::sharedDirector();
    VLEGLViewProtocol* view = director->getOpenGLView();
    VL_RETURN_FALSE_IF(view == nullptr, "the director has no GL view");
    // Set after the view: the director rebuilds its statistics for it.
    view->setDesignResolutionSize(kDesignWidth, kDesignHeight, kResolutionFixedWidth);
    director->setDisplayStats(displayStats);
    director->setAnimationInterval(1.0 / 30);
    // The debug battle's scene shows its own message box when it cannot be made.
    VLScene* first = battle::BattleDebugFlag::getInstance()->m_bDebugBattle ? DebugBattle::scene() : LogoScene::scene();
    if (first == nullptr) {
        return false;
    }
    director->runWithScene(first);

    startup->installInput();
    PostLogManager::getInstance()->reportRemain(kFunnelLaunched);
    launched = true;
    return true;
}

void AppDelegate::applicationDidEnterBackground()
{
    VLDirector::sharedDirector()->stopAnimation();
    SimpleAudioEngine::sharedEngine()->pauseBackgroundMusic();
    SimpleAudioEngine::sharedEngine()->pauseAllEffects();
    CBattleNet::sharedBattleNet()->pauseStoryBattle();
    AudioManager::sharedAudioManager()->applicationDidEnterBackground();
}

void AppDelegate::applicationWillEnterForeground()
{
    VLDirector::sharedDirector()->startAnimation();
    AudioManager* audio = AudioManager::sharedAudioManager();
    if (!audio->isBackgroundMusicPaused()) {
        // Forgotten on the way into the background, so it starts again from its beginning.
        const std::string music = AudioManager::m_sBackMusicString;
        audio->playBackgroundMusic(music.c_str(), true);
    }
    if (!audio->isSoundPaused()) {
        SimpleAudioEngine::sharedEngine()->resumeAllEffects();
    }
    ReconnectServerHelper::getInstance()->reconnectIfLost();
}
