#include "battle/net/BattleLayerWar.h"

#include "VLDirector.h"
#include "base/ViewDepths.h"
#include "battle/BattleDataManager.h"
#include "battle/BattleModeScript.h"
#include "battle/layer/BattleController.h"
#include "battle/layer/BattleLayer.h"
#include "battle/layer/CountDownTimeView.h"
#include "battle/layer/ui/BattleUILayer.h"
#include "battle/net/BattleNet.h"
#include "cocoa/VLKeepAlive.h"
#include "common/ConfigManager.h"
#include "layers_scenes_transitions_nodes/VLScene.h"
#include "manager/SceneManager.h"
#include "pb/pve.pb.h"
#include "platform/VLCommon.h"
#include "touch_dispatcher/VLTouchDelegateProtocol.h"

using namespace vela;

void CBattleLayerWar::switchTouchesOff(VLNode* node)
{
    auto* delegate = dynamic_cast<vela::VLTouchDelegate*>(node);
    if (delegate != nullptr && delegate->isTouchEnabled2()) {
        delegate->setTouchEnabled2(false);
        // Kept alive: the screen may let it go while the battle runs.
        node->retain();
        touchesOff.push_back(node);
    }
    if (VLArray* children = node->getChildren()) {
        for (VLObject* child : *children) {
            switchTouchesOff(static_cast<VLNode*>(child));
        }
    }
}

void CBattleLayerWar::switchTouchesBackOn()
{
    std::vector<VLNode*> nodes = std::move(touchesOff);
    touchesOff.clear();
    for (VLNode* node : nodes) {
        dynamic_cast<vela::VLTouchDelegate*>(node)->setTouchEnabled2(true);
        node->release();
    }
}

CBattleLayerWar* CBattleLayerWar::create()
{
    auto* war = new CBattleLayerWar();
    war->autorelease();
    return war;
}

CBattleLayerWar::~CBattleLayerWar()
{
    finishWar();
}

bool CBattleLayerWar::initWar(const pb::msg_BattleLoadingStartBro& setup, const pb::MapDef& mapDef)
{
    VL_RETURN_FALSE_IF(layer != nullptr, "battle %d: this war is already set up", setup.battleid());
    map = mapDef;
    CBattleLayer* made = CBattleLayer::create();
    const unsigned int count = static_cast<unsigned int>(setup.players_size());
    for (unsigned int i = 0; i < count; ++i) {
        made->calculateBattleAvarage(setup.players(static_cast<int>(i)), i, count);
    }
    const char* script = setup.storyscript().empty() ? nullptr : setup.storyscript().c_str();
    vlSetRetained(layer, made);
    if (!layer->initWar(static_cast<unsigned int>(setup.battleid()), static_cast<unsigned int>(setup.battlemode()),
                        setup.clientmode(), map, script)) {
        // What the half-built battle set up is taken down with it.
        finishWar();
        return false;
    }
    giveSection(static_cast<int>(setup.battlemode()));
    return true;
}

// A story or robot battle plays the controller's section: its count-down,
// stars and report read it; a corpse level sends at any rate.
void CBattleLayerWar::giveSection(int mode)
{
    if (mode != pb::STORY && mode != pb::ROBOT_SPORTS) {
        return;
    }
    layer->setPVEMapInfo(CBattleNet::sharedBattleNet()->getCurPveMap());
    if (BattleController::current().isCorpseMode()) {
        layer->setIsCloseSendtroopsRateLimit(true);
    }
}

void CBattleLayerWar::playerEnter(const pb::BattlePlayerDef& player)
{
    if (layer != nullptr && !layer->playerEnter(player)) {
        VLLog("battle %u: %s did not enter", layer->getBattleId(), player.charid().c_str());
    }
}

void CBattleLayerWar::startWar()
{
    VL_RETURN_IF(layer == nullptr, , "a war without a battle cannot start");
    setUpHud();
    layer->startWar();
    setUpCountDown();
    show();
}

// The HUD shown as the battle's switch says; rank sports and corpse levels
// send at the rate they have.
void CBattleLayerWar::setUpHud()
{
    CBattleUILayer* hud = layer->getBattleUILayer();
    if (hud == nullptr) {
        return;
    }
    hud->setVisible(CBattleDataManager::sharedBattleDataManager()->m_bShowBattleUI);
    if (layer->getBattleMode() == pb::RANK_SPORTS || BattleController::current().isCorpseMode()) {
        hud->hideSendtroopsRateButtons();
    }
}

// The count-down by the battle's mode.
void CBattleLayerWar::setUpCountDown()
{
    CountDownTimeView* countDown = layer->getTimeDownView();
    if (countDown == nullptr) {
        return;
    }
    switch (layer->getBattleMode()) {
    case pb::ROBOT_SPORTS:
        break;
    case pb::STORY:
        if (const pb::PveMap* level = layer->getPveMapInfo()) {
            if (BattleController::current().isNewbie() || level->countdown() == 0) {
                countDown->setToucheventEnabel(false);
            }
            if (level->countdown() != 0) {
                countDown->setTime(static_cast<float>(level->countdown()));
            }
        }
        countDown->setIsPause(false);
        break;
    case pb::MATCH_SPORTS:
        countDown->setToucheventEnabel(false);
        break;
    case pb::RANK_SPORTS:
        countDown->setTime(static_cast<float>(ConfigManager::getInstance()->battleStartCountdownTime));
        break;
    default:
        countDown->setTime(battle::kDefaultFightSeconds);
        break;
    }
}

void CBattleLayerWar::show()
{
    vlSetRetained(scene, VLScene::create());
    scene->addChild(layer);
    VLDirector* director = VLDirector::sharedDirector();
    VLScene* running = director->getRunningScene();
    if (CBattleNet::sharedBattleNet()->isOverlayBattle() && running != nullptr) {
        // Over the screen it was started from (its own views and panels),
        // which takes no touch meanwhile; under the pop-ups and boxes the
        // battle opens on the running scene (its settlement, the flight's
        // question), so that they show over it.
        switchTouchesOff(running);
        running->addChild(scene, ViewDepths::kPopup.zOrder - ViewDepth::kStep);
        return;
    }
    SceneManager::getInstance()->pushScene(scene);
    sceneLevel = director->getSceneStackSize();
}

void CBattleLayerWar::finishWar()
{
    if (layer == nullptr) {
        return;
    }
    VLKeepAlive alive(this);
    CBattleLayer* ending = layer;
    layer = nullptr;
    ending->finishWar();
    ending->removeFromParent();
    ending->release();
    if (scene != nullptr && scene->getParent() != nullptr) {
        // Shown over the running scene.
        scene->removeFromParent();
    } else if (scene != nullptr) {
        // The scene is still the top of the stack unless another went over it.
        if (VLDirector::sharedDirector()->getSceneStackSize() == sceneLevel && sceneLevel > 1) {
            SceneManager::getInstance()->popScene();
        }
    }
    // Also when the screen took the battle off itself meanwhile: its nodes
    // take touches again and are let go.
    switchTouchesBackOn();
    vlReleaseNull(scene);
}

bool CBattleLayerWar::getIsStart() const
{
    return layer != nullptr && layer->getIsStart();
}

int CBattleLayerWar::getBattleMode() const
{
    return layer != nullptr ? static_cast<int>(layer->getBattleMode()) : 0;
}

bool CBattleLayerWar::getClientMode() const
{
    return layer != nullptr && layer->getClientMode();
}
