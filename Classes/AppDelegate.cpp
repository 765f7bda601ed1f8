#include "AppDelegate.h"

#include "VLDirector.h"
#include "VelaAudio/SimpleAudioEngine.h"
#include "common/ConfigManager.h"
#include "manager/AudioManager.h"
#include "manager/LanguageManager.h"
#include "manager/ViewManager.h"
#include "platform/VLCommon.h"
#include "platform/linux/VLEGLView.h"
#include "scene/Logo/LogoScene.h"
#include "service/net/NetConnection.h"
#include "support/VLNotificationCenter.h"

using namespace vela;
using VelaAudio::SimpleAudioEngine;

AppDelegate::AppDelegate()
{
    // Making the configuration manager reads the configuration.
    ConfigManager::getInstance()->init();
}

bool AppDelegate::applicationDidFinishLaunching()
{
    if (!LanguageManager::loadLanguagePackage(kLanguage)) {
        VLMessageBox("Language package parse failed!", "");
        return false;
    }
    VLDirector* director = VLDirector::sharedDirector();
    director->setOpenGLView(VLEGLView::sharedOpenGLView());
    // Set after the view: the director rebuilds its statistics for it.
    VLEGLView::sharedOpenGLView()->setDesignResolutionSize(kDesignWidth, kDesignHeight, kResolutionFixedWidth);
    director->setDisplayStats(displayStats);
    director->setAnimationInterval(1.0 / 30);
    director->runWithScene(LogoScene::scene());

    ViewManager::instance()->addClickBackEvent();
    ViewManager::instance()->addTouchEvent();
    launched = true;
    return true;
}

void AppDelegate::applicationDidEnterBackground()
{
    VLDirector::sharedDirector()->stopAnimation();
    SimpleAudioEngine::sharedEngine()->pauseBackgroundMusic();
    SimpleAudioEngine::sharedEngine()->pauseAllEffects();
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
    reconnectIfLost();
}

void AppDelegate::reconnectIfLost()
{
    NetConnection* connection = NetConnection::getInstance();
    // Up, or never opened: there is no lost connection to restore.
    if (connection->isConnected() || connection->getConnectCount() <= 0) {
        return;
    }
    VLNotificationCenter* center = VLNotificationCenter::sharedNotificationCenter();
    center->postNotification("ShowServerReconnectBlockView", nullptr);
    center->postNotification("CLOSE_ALERT_BOX");
    // Its next close is the one this reconnection causes: no disconnection alert for it.
    connection->setComebackReconnected();
    VLLog("AppDelegate: the game connection was lost in the background; reconnecting is left to the login flow");
}
