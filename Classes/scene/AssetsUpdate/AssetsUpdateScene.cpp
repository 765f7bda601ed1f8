/*
 * Runs the start-up progress screen from the resource update to the hand-over to the next scene.
 * init builds the widgets, pictures and effects, and onEnter starts two timers, one for the speed
 * text and one for the pictures. The update waits for onEnterTransitionDidFinish, which subscribes
 * to the notices and then starts the update manager. From there the notices drive the screen:
 * progress moves the bar and the cursor, and completion drops the subscriptions, loads the game
 * data within the same call and replaces the scene. The layout's widgets may be null and are
 * checked before use, while the pictures and effects are used unchecked.
 */
#include "scene/AssetsUpdate/AssetsUpdateScene.h"

#include "Studio/Armature/VLArmature.h"
#include "Studio/Armature/utils/VLArmatureDataManager.h"
#include "Studio/GUI/System/UITouchGroup.h"
#include "Studio/GUI/UIWidgets/UIImageView.h"
#include "Studio/GUI/UIWidgets/UILabel.h"
#include "Studio/GUI/UIWidgets/UILoadingBar.h"
#include "VLDirector.h"
#include "actions/VLActionAppearance.h"
#include "actions/VLActionCallFunc.h"
#include "actions/VLActionComposite.h"
#include "base/ViewDepths.h"
#include "cocoa/VLKeepAlive.h"
#include "common/ConfigManager.h"
#include "layers_scenes_transitions_nodes/VLScene.h"
#include "manager/AudioManager.h"
#include "manager/DataManager.h"
#include "manager/LanguageManager.h"
#include "manager/SceneManager.h"
#include "model/login/HttpConfigs.h"
#include "model/login/ZoneManager.h"
#include "platform/PlatformManager.h"
#include "platform/PlatformNotices.h"
#include "platform/UpdateManager.h"
#include "platform/VLCommon.h"
#include "sprite_nodes/VLSprite.h"
#include "utils/DataFileMisses.h"
#include "view/guide/RookieGuide.h"

#include <chrono>
#include <cstdio>

using namespace vela;
using extension::VLArmature;
using extension::VLArmatureDataManager;

// Both makers stay null until setSceneMakers runs, so it has to be called before the update
// completes: without the chosen maker the completion logs a line and stays on this screen.
AssetsUpdateScene::SceneMaker AssetsUpdateScene::loginMaker = nullptr;
AssetsUpdateScene::SceneMaker AssetsUpdateScene::enterGameMaker = nullptr;

namespace {

constexpr const char* kBarEffectFile = "Animation/jindutiao/jindutiao.ExportJson";
constexpr const char* kCursorEffectFile = "Animation/guangbiao/guangbiao.ExportJson";
constexpr const char* kMusic = "sound/notbattle/music/space.mp3";
constexpr float kPictureY = 442;
constexpr float kEffectY = 126;

double secondsOf(std::chrono::steady_clock::time_point at)
{
    return std::chrono::duration<double>(at.time_since_epoch()).count();
}

// The armature of the file, playing its first movement at the point, or a
// plain node when it does not load, so the scene still shows its progress.
VLNode* effect(const char* file, const char* name, const VLPoint& at)
{
    VLArmatureDataManager::sharedArmatureDataManager()->addArmatureFileInfo(file);
    VLNode* node = VLArmature::create(name);
    if (auto* armature = dynamic_cast<VLArmature*>(node)) {
        armature->getAnimation()->playByIndex(0);
    } else {
        VLLog("AssetsUpdateScene: no armature %s in %s", name, file);
        node = VLNode::create();
    }
    node->setPosition(at);
    // Hidden until the first progress notice or the completion decides which of the two effects
    // shows.
    node->setVisible(false);
    return node;
}

void setText(ui::Label* label, const std::string& text)
{
    // A label is null when the layout did not load or has no widget of that name; its text is then
    // dropped.
    if (label) {
        label->setText(text.c_str());
    }
}

}  // namespace

void AssetsUpdateScene::setSceneMakers(SceneMaker login, SceneMaker enterGame)
{
    loginMaker = login;
    enterGameMaker = enterGame;
}

bool AssetsUpdateScene::nextIsLogin()
{
    return PlatformManager::isDebugVersion() || ConfigManager::getInstance()->getChannelName() == "beta_publisher";
}

VLScene* AssetsUpdateScene::scene()
{
    VLScene* scene = VLScene::create();
    if (AssetsUpdateScene* layer = create()) {
        scene->addChild(layer);
    }
    return scene;
}

AssetsUpdateScene* AssetsUpdateScene::create()
{
    return vlCreate<AssetsUpdateScene>();
}

AssetsUpdateScene::~AssetsUpdateScene()
{
    vlReleaseNull(updateManager);
    // Balances the retain in init. A picture enters the list right after its retain, so an init
    // that fails halfway leaves just the retained ones here to release.
    for (VLSprite* picture : pictures) {
        picture->release();
    }
}

bool AssetsUpdateScene::init()
{
    if (!VLLayer::init()) {
        return false;
    }
    // A layout that does not load does not fail init: the widget pointers stay null and the update
    // still runs without its texts and bar.
    if (layout.load("AssetsUpdateScene", kLayoutFile)) {
        layout.attachTo(this, ViewDepths::kHall.widgetPriority());
        infoLabel = layout.find<ui::Label>("info");
        tipsLabel = layout.find<ui::Label>("tips");
        speedLabel = layout.find<ui::Label>("speed_info");
        progressBar = layout.find<ui::LoadingBar>("progress_bar");
        if (auto* base = layout.find<ui::ImageView>("progress_bar_base")) {
            base->loadTexture("ui_background/progress_bar_base.png");
        }
    }
    setText(infoLabel, LanguageManager::translate("PREPARING_ASSETS"));
    if (progressBar) {
        // The percent after the texture, which the bar otherwise shows whole.
        progressBar->loadTexture("ui_background/progress_bar.png");
        progressBar->setPercent(0);
    }
    AudioManager::sharedAudioManager()->playBackgroundMusic(kMusic, true);

    const VLSize visible = VLDirector::sharedDirector()->getVisibleSize();
    char name[64];
    for (int i = 1; i <= kPictureCount; ++i) {
        std::snprintf(name, sizeof name, kLoopPictureFormat, i);
        VLSprite* picture = VLSprite::create(name);
        // A missing picture does fail init, unlike a missing layout: onEnter takes the first entry
        // and the rotation indexes up to kPictureCount, so the list must be full.
        VL_RETURN_FALSE_IF(!picture, "%s does not load", name);
        picture->retain();
        picture->setPosition(VLPoint(visible.width / 2, kPictureY));
        pictures.push_back(picture);
    }
    // Centres a layout made for a height of 720: a visible height of 800 moves the layer, with its
    // pictures and effects, up by 40.
    setPositionY(getPositionY() + (visible.height - 720) / 2);
    addEffects();
    return true;
}

void AssetsUpdateScene::addEffects()
{
    barEffect = effect(kBarEffectFile, "jindutiao", VLPoint(640, kEffectY));
    cursorEffect = effect(kCursorEffectFile, "guangbiao", VLPoint(8, kEffectY));
    addChild(barEffect, 1);
    addChild(cursorEffect, 1);
}

void AssetsUpdateScene::onEnter()
{
    VLLayer::onEnter();
    schedule([this](float dt) { onRefreshCurrentDownloadSpeedInfo(dt); }, 1.0f, "onRefreshCurrentDownloadSpeedInfo");
    schedule([this](float dt) { onLoopPlayPicture(dt); }, 10.0f, "onLoopPlayPicture");
    // The first picture is added once; a later onEnter keeps the one the rotation has reached.
    if (!currentPicture) {
        currentPicture = pictures.front();
        addChild(currentPicture);
    }
}

void AssetsUpdateScene::onEnterTransitionDidFinish()
{
    VLLayer::onEnterTransitionDidFinish();
    // The manager is kept until the destructor, so this guard allows one update for each layer,
    // however often a transition ends.
    VL_RETURN_IF(updateManager, , "the update already runs");
    // The subscriptions come before update(), so a notice posted while that call still runs is not
    // lost.
    observations.push_back(PlatformNotices::kAssetsUpdateProgress.observe(
        [this](const AssetsUpdateProgressInfo* info) { onAssetsUpdateProgress(info); }));
    observations.push_back(PlatformNotices::kAssetsUpdateCompleted.observe([this] { onAssetsUpdateCompleted(); }));
    observations.push_back(
        PlatformNotices::kFirstInstallExtractResources.observe([this] { onAssetsExtractAtFirstInstall(); }));
    updateManager = new UpdateManager();
    updateManager->update();
}

void AssetsUpdateScene::onExit()
{
    observations.clear();
    VLLayer::onExit();
}

void AssetsUpdateScene::onLoopPlayPicture(float)
{
    // The index starts at -1, so the first turn takes picture 0, already on screen, as the one to
    // fade out and picture 1 as the one to fade in. On the third turn the index is 2 and the next
    // picture wraps to 0.
    pictureIndex = (pictureIndex + 1) % kPictureCount;
    currentPicture = pictures[static_cast<size_t>(pictureIndex)];
    nextPicture = pictures[static_cast<size_t>((pictureIndex + 1) % kPictureCount)];
    if (!nextPicture->getParent()) {
        addChild(nextPicture);
    }
    nextPicture->setOpacity(0);
    nextPicture->runAction(VLFadeIn::create(1.0f));
    // Removing the picture with clean-up also stops this action: it fades out once.
    currentPicture->runAction(VLRepeatForever::create(
        VLSequence::create(VLFadeOut::create(0.8f), VLCallFunc::create([this] { onRemoveLastPicture(); }), nullptr)));
}

void AssetsUpdateScene::onRemoveLastPicture()
{
    // currentPicture is still the picture that faded, since the fade takes 0.8 s and the next turn
    // comes after 10 s. The list's retain keeps it for its next turn.
    currentPicture->removeFromParentAndCleanup(true);
}

void AssetsUpdateScene::onRefreshCurrentDownloadSpeedInfo(float)
{
    // Null before the update starts and until the manager holds a first progress report; the label
    // then keeps its text.
    const TransmitDataInfo* info = updateManager ? updateManager->getTransmitDataInfo() : nullptr;
    if (!info) {
        return;
    }
    // The timer ticks once a second, so the bytes gained since the last tick are the speed:
    // 3145728 more bytes read "3.00MB/s". A count below the last one, as when another package
    // starts from zero, gives 0 instead of a negative speed.
    const double difference = info->downloaded > lastDownloadedBytes ? info->downloaded - lastDownloadedBytes : 0;
    char speed[32];
    std::snprintf(speed, sizeof speed, "%.2fMB/s", difference / 1024 / 1024);
    setText(speedLabel, LanguageManager::translate("DOWNLOAD_SPEED", std::string(speed)));
    lastDownloadedBytes = info->downloaded;
}

void AssetsUpdateScene::onAssetsUpdateProgress(const AssetsUpdateProgressInfo* info)
{
    // The percent becomes a float before the division, so no fraction is lost: 25 percent of the
    // 1280 wide bar puts the cursor at 320.
    const float x = static_cast<float>(info->percent) / 100 * kBarWidth;
    cursorEffect->setPosition(VLPoint(x, cursorEffect->getPositionY()));
    if (progressBar) {
        progressBar->setPercent(info->percent);
    }
    // At 100 the bar effect replaces the cursor and the speed text. The next report below 100,
    // from a further package, switches them back.
    const bool packageDone = info->percent == 100;
    if (speedLabel) {
        speedLabel->setVisible(!packageDone);
    }
    barEffect->setVisible(packageDone);
    cursorEffect->setVisible(!packageDone);
    if (!packageDone) {
        setText(tipsLabel, LanguageManager::translate("DOWNLOADING_ASSETS"));
    }
}

void AssetsUpdateScene::onAssetsExtractAtFirstInstall()
{
    static const std::string kDots = "....";
    // spotNum is where the cut starts, so a smaller value leaves more dots: 3 gives one dot, 0
    // gives all four, and then it returns to 3. It must stay within 0 to 4, or substr throws.
    setText(tipsLabel, LanguageManager::translate("FIRST_INSTALL_EXTRACT_RES") + kDots.substr(spotNum));
    if (--spotNum < 0) {
        spotNum = 3;
    }
}

void AssetsUpdateScene::onAssetsUpdateCompleted()
{
    // Holds the layer until this method returns, even if replacing the scene drops the last other
    // reference to it.
    VLKeepAlive alive(this);
    observations.clear();  // once: a second completion loads nothing again
    if (progressBar) {
        progressBar->setPercent(1);
    }
    setText(tipsLabel, LanguageManager::translate("PARSING_CONFIG", countdown));
    schedule([this](float dt) { updateTime(dt); }, 1.0f, "updateTime");
    barEffect->setVisible(true);
    cursorEffect->setVisible(false);
    // On the process's monotonic clock, which the start benchmark reads.
    const auto loadStart = std::chrono::steady_clock::now();
    // loadGameData has already shown its message box when it returns false, so the scene just
    // stays here.
    if (!loadGameData()) {
        return;
    }
    const auto loadEnd = std::chrono::steady_clock::now();
    VLLog("AssetsUpdateScene: the game data loaded from monotonic %.3f s to %.3f s", secondsOf(loadStart),
          secondsOf(loadEnd));
    const SceneMaker maker = nextIsLogin() ? loginMaker : enterGameMaker;
    VL_RETURN_IF(!maker, , "no scene to hand over to");
    VLScene* next = maker();
    VL_RETURN_IF(!next, , "the next scene could not be made");
    SceneManager::getInstance()->replaceScene(next);
}

bool AssetsUpdateScene::loadGameData()
{
    ConfigManager* config = ConfigManager::getInstance();
    config->parseGameConfigInfo();
    config->parseLevelOpenConfigInfo();
    // Made before the tables are parsed and read after, so that it can collect the paths missed in
    // between. Each path is logged, but the message box names the first one.
    DataFileMisses misses;
    DataManager::sharedDataManager()->parseAllTemplateData();
    if (!misses.paths().empty()) {
        for (const std::string& path : misses.paths()) {
            VLLog("AssetsUpdateScene: the table %s is missing", path.c_str());
        }
        VLMessageBox(("Load template table failed: " + misses.paths().front()).c_str(), "");
        return false;
    }
    RookieGuide* guide = RookieGuide::getInstance();
    if (!guide->loadMainLineGuideConfig()) {
        VLMessageBox("Load rookie main line guide config failed!", "");
        return false;
    }
    if (!guide->loadIndependentGuideConfig()) {
        VLMessageBox("Load rookie independent guide config failed!", "");
        return false;
    }
    if (!LanguageManager::loadExtendLanguagePackage(2)) {
        VLMessageBox("Load extend language package failed!", "");
        return false;
    }
    // These two come last, so a table, guide or language package that fails to load returns before
    // either is started.
    HttpConfigs::getInstance()->init();
    ZoneManager::getInstance()->init();
    return true;
}

void AssetsUpdateScene::updateTime(float)
{
    setText(tipsLabel, LanguageManager::translate("PARSING_CONFIG", countdown));
    // The number never reaches zero: after showing 2 it is set to 21 and lowered to 20, so the
    // text runs from 30 down to 2 and then repeats from 20 to 2.
    if (countdown < 3) {
        countdown = 21;
    }
    --countdown;
}
