/*
 * Fills the wait before a story battle with a bus that drives in, stops while the battle's
 * resources load, and drives off when they are ready. Control passes along a chain: onEnter() sets
 * a timer for the arrival, the end of that drive starts the loader, and the loader's progress
 * notices move the counter. The notice of 100 sends the bus away, and the end of that second drive
 * tells the battle controller that loading is complete. The tips change on a timer of their own.
 * When the scene is entered a second time, it only passes on to the screen that follows the
 * battle.
 */
#include "view/pve/PveLoadingView.h"

#include "Studio/Armature/VLArmature.h"
#include "Studio/Armature/utils/VLArmatureDataManager.h"
#include "VLDirector.h"
#include "actions/VLActionCallFunc.h"
#include "actions/VLActionComposite.h"
#include "actions/VLActionInterval.h"
#include "actions/VLActionTransform.h"
#include "battle/net/BattleLoadingNotices.h"
#include "battle/net/BattleNet.h"
#include "cocoa/VLKeepAlive.h"
#include "common/GameFonts.h"
#include "label_nodes/VLLabelTTF.h"
#include "layers_scenes_transitions_nodes/VLLayerColor.h"
#include "layers_scenes_transitions_nodes/VLScene.h"
#include "manager/AudioManager.h"
#include "manager/LanguageManager.h"
#include "model/ModelViews.h"
#include "model/data/PlayerInfoData.h"
#include "model/proxy/PVEProxy.h"
#include "platform/VLCommon.h"
#include "sprite_nodes/VLSprite.h"
#include "view/avatar/CharacterAvatarCore.h"

#include <climits>
#include <string>

using namespace vela;
using extension::VLArmature;

namespace {

constexpr int kTweenEasing = 10000;
constexpr const char* kHornSound = "sound/notbattle/sound/flash/mingdi.mp3";
// The layouts' font; the start-up maps it to the configured CJK font.
constexpr const char* kCounterFont = GameFonts::kLayoutFont;

std::string counterText(int percent)
{
    return "Loading(" + std::to_string(percent) + "%)...";
}

// y is the band's lower edge.
VLLayerColor* blackBand(float width, float height, float y)
{
    VLLayerColor* band = VLLayerColor::create(vlc4(0, 0, 0, 255), width, height);
    band->setPosition(VLPoint(0, y));
    return band;
}

}  // namespace

// If the view can't be created the caller still gets a scene, only an empty one.
VLScene* CPveLoadingView::scene()
{
    VLScene* scene = VLScene::create();
    if (CPveLoadingView* view = create()) {
        scene->addChild(view);
    }
    return scene;
}

bool CPveLoadingView::init()
{
    if (!BaseTouchLayer::init(INT_MIN + 1)) {
        return false;
    }
    progress = 0;
    const VLSize visible = VLDirector::sharedDirector()->getVisibleSize();
    addChild(blackBand(visible.width, kBandHeight, 0), 1);
    // Stays 0 when the picture is missing; the upper band then starts right above the lower one
    // and fills the rest of the screen.
    float pictureHeight = 0;
    if (VLSprite* picture = VLSprite::create("module/pve_loading_view/bg.jpg")) {
        pictureHeight = picture->getContentSize().height;
        picture->setPosition(VLPoint(visible.width / 2, kBandHeight + pictureHeight / 2));
        addChild(picture, 0);
    }
    ownAvatar = CharacterAvatarCore::create(AVATAR_MODE_FIGURE);
    if (ownAvatar) {
        PlayerInfoData* player = PlayerInfoData::getInstance();
        ownAvatar->setCharacterGender(player->getCharDef().gender());
        ownAvatar->setCharacterAvatarInfo(&player->getAvatarInfo());
        ownAvatar->setPosition(VLPoint(260, 410));
        addChild(ownAvatar, 0);
    }
    // The armature's data has to be registered before create() can find it by name.
    extension::VLArmatureDataManager::sharedArmatureDataManager()->addArmatureFileInfo(
        "module/pve_loading_view/gongjiaoche/gongjiaoche.ExportJson");
    busArmature = VLArmature::create("gongjiaoche");
    if (busArmature) {
        // Its right edge at the screen's left: it drives in from off the screen.
        busArmature->setAnchorPoint(VLPoint(1, 0));
        busArmature->setPosition(VLPoint(0, kBusY));
        busArmature->getAnimation()->playWithIndex(0, -1, -1, -1, kTweenEasing);
        addChild(busArmature, 0);
    } else {
        VLLog("CPveLoadingView: no bus");
    }
    const float top = kBandHeight + pictureHeight;
    // Both bands lie at z-order 1, above the picture, the figure and the bus at 0, so whatever
    // reaches beyond the picture's height is covered.
    addChild(blackBand(visible.width, visible.height - top, top), 1);
    progressText = VLLabelTTF::create(counterText(0).c_str(), kCounterFont, 25);
    progressText->setPosition(VLPoint(1035, 245));
    addChild(progressText, 1);
    tipText = VLLabelTTF::create("", kCounterFont, 26);
    // Stands only until onEnter() calls switchTip(0).
    tipText->setString("TipsContent TipsContent TipsContent TipsContent TipsContent TipsContent");
    tipText->setPosition(VLPoint(visible.width / 2, 140));
    addChild(tipText, 1);
    return true;
}

void CPveLoadingView::onEnter()
{
    BaseTouchLayer::onEnter();
    if (entered) {
        // Back from the battle (its scene went over this one): on to the
        // screen the battle was started from.
        ModelViews::current().replaceScene(CBattleNet::sharedBattleNet()->getSceneAfterBattle());
        return;
    }
    // Set on the first entry, so that a later one turns off above and neither observes the notice
    // nor starts the arrival again.
    entered = true;
    observe(BattleLoadingNotices::kUpdateFightingLoadingProgress, [this](VLInteger* percent) {
        if (percent) {
            updateProgressHandler(percent->getValue());
        }
    });
    scheduleOnce([this](float dt) { gotoSite(dt); }, kArrivalDelay, "gotoSite");
    // Called directly to show a tip at once; from then on switchTip() schedules itself.
    switchTip(0);
}

void CPveLoadingView::onExit()
{
    // Ends the tip chain, and the arrival too if its delay hasn't run out.
    unscheduleAllSelectors();
    BaseTouchLayer::onExit();
    if (busArmature && busArmature->getParent()) {
        busArmature->removeFromParent();
    }
    // The parent held the bus, so the pointer may not outlive its removal; gotoSite() and
    // gotoLeave() check for null and do nothing after the exit.
    busArmature = nullptr;
}

void CPveLoadingView::switchTip(float)
{
    if (!tipText) {
        return;
    }
    tipText->setString(LanguageManager::translate("PVE_BATTLE_LOADING_TIP", PVEProxy::getLoadingTip()).c_str());
    // A one-shot timer renewed by each call, so the tips go on changing until onExit() cancels it.
    scheduleOnce([this](float dt) { switchTip(dt); }, kTipSeconds, "switchTip");
}

void CPveLoadingView::gotoSite(float)
{
    if (!busArmature) {
        return;
    }
    // The load starts from the callback, after the bus has come to its stop, and not together with
    // the drive.
    busArmature->runAction(VLSequence::create(VLMoveTo::create(kDriveSeconds, VLPoint(kBusStopX, kBusY)),
                                              VLCallFunc::create([this] { gotoSiteComplate(); }), nullptr));
}

void CPveLoadingView::gotoSiteComplate()
{
    // The start by mode has filled the controller's loader with the battle's set-up.
    CBattleNet::sharedBattleNet()->getResourceLoader()->startLoad(true);
}

void CPveLoadingView::updateProgressHandler(int percent)
{
    progress = percent;
    if (progressText) {
        progressText->setString(counterText(percent).c_str());
    }
    // Only exactly 100 ends the wait; 99 just changes the text.
    if (percent == 100) {
        gotoLeave(0);
    }
}

void CPveLoadingView::gotoLeave(float)
{
    // The bus leaves once: a second 100 must not start the battle twice.
    if (!busArmature || leaving) {
        return;
    }
    leaving = true;
    // The arrival would otherwise go on moving the bus against the departure below. Its callback
    // is dropped with it, so the loader isn't started again.
    busArmature->stopAllActions();  // a load done before the bus arrived
    if (ownAvatar) {
        ownAvatar->removeFromParent();
        ownAvatar = nullptr;
    }
    // The bus is anchored at its right edge, so its own width is added to get all of it off the
    // screen: on a screen 1280 wide, a bus of 500 goes to 1790 and its left edge ends at 1290, 10
    // past the border.
    const float offScreen =
        VLDirector::sharedDirector()->getVisibleSize().width + busArmature->getContentSize().width + 10;
    busArmature->runAction(VLSequence::create(VLMoveTo::create(kDriveSeconds, VLPoint(offScreen, kBusY)),
                                              VLCallFunc::create([this] {
                                                  VLKeepAlive alive(this);  // the call may take the last reference
                                                  gotoLeaveComplate();
                                              }),
                                              nullptr));
    // runAction() returns at once, so the horn sounds as the bus sets off.
    AudioManager::sharedAudioManager()->playSound(kHornSound);
}

void CPveLoadingView::gotoLeaveComplate()
{
    VLKeepAlive alive(this);
    CBattleNet* net = CBattleNet::sharedBattleNet();
    // This call may remove the view from the screen, which is why isRunning() is asked only
    // afterwards; the keep-alive above keeps the object valid for that question.
    net->storyLoadingComplete();
    // The battle could not be set up (the player has been told): nothing is
    // left to wait for. Shown over another screen, the view has been taken
    // off it, and that screen stays.
    if (net->getBattleRoot() == nullptr && isRunning()) {
        ModelViews::current().replaceScene(net->getSceneAfterBattle());
    }
}
