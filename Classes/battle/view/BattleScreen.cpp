/*
 * Turns the battle logic's requests for pictures and sounds into calls on the parts that present
 * them: numbers go to the effect factory, skill and state animations to SkillFigures, awards to
 * the city's graphic, and coins and deaths to the running battle's layers. Its own state is small:
 * the dimming that showOn makes for the current map, and the skill figures, which live as long as
 * the screen and are cleared when showOn gets null. Where a unit, script manager or city graphic
 * is absent, the calls that need it do nothing.
 */
#include "battle/view/BattleScreen.h"

#include "VLDirector.h"
#include "base_nodes/VLNode.h"
#include "battle/BattleDataManager.h"
#include "battle/base/LinkedList.h"
#include "battle/base/sync_processor/SyncManager.h"
#include "battle/city/City.h"
#include "battle/layer/BattleLayer.h"
#include "battle/layer/MapView.h"
#include "battle/layer/ui/BattleUILayer.h"
#include "battle/map/MapLayer.h"
#include "battle/player/BattlePlayer.h"
#include "battle/player/SkillOwner.h"
#include "battle/script/BattleLuaManager.h"
#include "battle/soldier/Soldier.h"
#include "battle/view/BattleDimming.h"
#include "battle/view/BattleEffectFactory.h"
#include "battle/view/BattleFigures.h"
#include "battle/view/CityGraphic.h"
#include "battle/view/SkillFigures.h"
#include "model/data/GoodsData.h"

BattleScreen::BattleScreen() : skillFigures(SkillFigures::create())
{
    // Held for the screen's whole life; the destructor gives up this reference.
    skillFigures->retain();
}

BattleScreen::~BattleScreen()
{
    skillFigures->release();
}

void BattleScreen::showOn(CSyncWorld* mapLayer)
{
    auto* node = dynamic_cast<vela::VLNode*>(mapLayer);
    CBattleLayer* battle = CBattleDataManager::sharedBattleDataManager()->getBattle();
    if (node == nullptr && mapLayer != nullptr && battle != nullptr) {
        node = battle->getMapView();  // the picture of the running battle's logic map
    }
    // With no node the dimming is dropped, and setDimmed does nothing until a map is shown again.
    dimming = node ? std::make_unique<BattleDimming>(node) : nullptr;
    // Tested on the map, not on node: a map for which no picture was found still keeps the skill
    // figures.
    if (mapLayer == nullptr) {
        skillFigures->clear();
    }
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
    // The kind is cast unchecked, as showCityValue drops one outside 0 to 5. A delay of 0 still
    // leaves the number's own wait of 0.2 s.
    CBattleEffectFactory::showCityValue(&unit, static_cast<float>(value), static_cast<battle::BattleNumType>(kind), 0);
}

void BattleScreen::showUnitAnim(CSkillOwner* unit, const std::string& name, bool under)
{
    if (unit != nullptr) {
        skillFigures->showUnitAnim(*unit, name, under);
    }
}

void BattleScreen::showStateAnim(CSkillOwner* unit, unsigned int stateId, const std::string& name, bool under,
                                 const std::string& sound)
{
    // The sound goes where the animation would show: a state landing unseen
    // in the fog is not heard, one whose animation cannot be made still is.
    if (unit != nullptr && skillFigures->showStateAnim(*unit, stateId, name, under)) {
        CBattleDataManager::sharedBattleDataManager()->playSound(sound.c_str());
    }
}

void BattleScreen::hideStateAnim(CSkillOwner* unit, unsigned int stateId)
{
    if (unit != nullptr) {
        skillFigures->hideStateAnim(*unit, stateId);
    }
}

void BattleScreen::showResist(CSkillOwner* unit)
{
    if (unit != nullptr) {
        SkillFigures::showResist(*unit);
    }
}

void BattleScreen::showGeneralNameAnim(CSkillOwner* unit, const std::string& avatarPath, const std::string& sound)
{
    // Heard where the avatar would show: a cast unseen in the fog is silent.
    if (unit != nullptr && SkillFigures::showGeneralNameAnim(*unit, avatarPath)) {
        CBattleDataManager::sharedBattleDataManager()->playSound(sound.c_str());
    }
}

void BattleScreen::showUnitValue(CSkillOwner* unit, float value, int kind)
{
    if (unit != nullptr) {
        // Goes through showValue, so the kinds hidden over the local player's units and the cap on
        // losses apply here too.
        showValue(*unit, value, kind);
    }
}

// Looked up at each call and not kept, so the screen holds no pointer to the HUD of a battle that
// has ended; null when no battle runs.
CBattleUILayer* BattleScreen::runningHud()
{
    CBattleLayer* battle = CBattleDataManager::sharedBattleDataManager()->getBattle();
    return battle != nullptr ? battle->getBattleUILayer() : nullptr;
}

void BattleScreen::soldierDeath(float x, float y)
{
    if (CBattleUILayer* hud = runningHud()) {
        hud->soldierDeath(x, y);
    }
}

// Towards the purse at the top of the screen.
void BattleScreen::dropCoins(float x, float y)
{
    CBattleLayer* battle = CBattleDataManager::sharedBattleDataManager()->getBattle();
    if (battle != nullptr && battle->getMapView() != nullptr) {
        const vela::VLSize visible = vela::VLDirector::sharedDirector()->getVisibleSize();
        // Aims at the middle of the width, 55 below the visible height: a visible size of 960 by
        // 640 gives (480, 585).
        battle->getMapView()->playDropAnim(x, y, "ui/common/ico/gold.png", 0.6f, visible.width / 2,
                                           visible.height - 55);
    }
}

void BattleScreen::showMysteryAward(const CCity& city, int goodsTemplateId, int count, int gold, int money)
{
    CCityGraphic* graphic = BattleFigures::graphicOf(city);
    // A city with the empty view has no graphic, and its award simply goes unshown.
    if (graphic == nullptr) {
        return;
    }
    // An unknown template shows as no goods: the gold and the money.
    const pb::GoodsTemplateDef* goods =
        goodsTemplateId != 0 ? GoodsData::getInstance()->getGoodsTemplate(goodsTemplateId) : nullptr;
    graphic->showCityGoods(goods, count, gold, money);
}

void BattleScreen::removeMysteryAward(const CCity& city)
{
    if (CCityGraphic* graphic = BattleFigures::graphicOf(city)) {
        graphic->removeCityGoods();
    }
}

void BattleScreen::updateEffectView()
{
    if (CBattleUILayer* hud = runningHud()) {
        hud->updateEffectView();
    }
}

// Plays the morale rise on the units of the city's owner in the map's whole soldier list, not only
// on those tied to this city. A city without an owner or a map has nothing to play.
void BattleScreen::updateSoldierMoraleAnim(CCity& city)
{
    const CBattlePlayer* owner = city.getOwner();
    const CMapLayer* map = city.getMapLayer();
    if (owner == nullptr || map == nullptr) {
        return;
    }
    const std::string charId = owner->getCharId();
    forEachContent<CSoldier>(map->getSoldiers(), [&charId](CSoldier* unit) {
        const CBattlePlayer* unitOwner = unit->getOwner();
        // Owners are matched by id rather than by pointer. Units without an owner are passed over,
        // and so are those already showing the effect, which would otherwise start again.
        if (unitOwner != nullptr && unitOwner->getCharId() == charId && !unit->isShowShiQiAnim()) {
            unit->playShiQiIncAnim();
        }
    });
}

void BattleScreen::showTriggerAnim(const std::string& file, const std::string& name)
{
    // The HUD may be null here and is passed on as it is.
    SkillFigures::showTriggerAnim(runningHud(), file, name);
}

void BattleScreen::showAngerDuration(const std::string& name, bool running)
{
    skillFigures->showAngerDuration(runningHud(), name, running);
}
