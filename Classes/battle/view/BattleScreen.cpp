#include "battle/view/BattleScreen.h"

#include "base_nodes/VLNode.h"
#include "battle/BattleDataManager.h"
#include "battle/base/sync_processor/SyncManager.h"
#include "battle/layer/BattleLayer.h"
#include "battle/layer/MapView.h"
#include "battle/script/BattleLuaManager.h"
#include "battle/view/BattleDimming.h"
#include "battle/view/BattleEffectFactory.h"

BattleScreen::BattleScreen() = default;

BattleScreen::~BattleScreen() = default;

void BattleScreen::showOn(CSyncWorld* mapLayer)
{
    auto* node = dynamic_cast<vela::VLNode*>(mapLayer);
    CBattleLayer* battle = CBattleDataManager::sharedBattleDataManager()->getBattle();
    if (node == nullptr && mapLayer != nullptr && battle != nullptr) {
        node = battle->getMapView();  // the picture of the running battle's logic map
    }
    dimming = node ? std::make_unique<BattleDimming>(node) : nullptr;
}

void BattleScreen::setDimmed(bool dimmed)
{
    if (dimming) {
        dimming->setDimmed(dimmed);
    }
}

void BattleScreen::pauseScripts(bool pause)
{
    CBattleLuaManager* script = CBattleLuaManager::existing();
    if (script == nullptr) {
        return;
    }
    if (pause) {
        script->pauseGameTimer();
        script->pauseGameStudioAnims();
    } else {
        script->resumeGameTimer();
        script->resumeGameStudioAnims();
    }
}

void BattleScreen::showValue(const CBaseGameUnit& unit, double value, int kind)
{
    CBattleEffectFactory::showCityValue(&unit, static_cast<float>(value), static_cast<battle::BattleNumType>(kind), 0);
}
