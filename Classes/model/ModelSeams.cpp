/*
 * Connects five interfaces (lookups, reactions, wealth, reminders and social marks) to the model's
 * data singletons, proxies and guide engine. Almost every method fetches its singleton at the call
 * and passes the question or the order straight on, so no answer is cached here and each call sees
 * the model as it stands. installModelSeams makes the five objects reachable through their
 * interfaces and withdrawModelSeams takes them away again, so callers get at this code only
 * between the two.
 */
#include "model/ModelSeams.h"

#include "model/ModelViews.h"
#include "model/data/AbilityData.h"
#include "model/data/EquipData.h"
#include "model/data/GeneralData2.h"
#include "model/data/GoodsData.h"
#include "model/data/IMData.h"
#include "model/data/ManufactureData.h"
#include "model/data/PVEData.h"
#include "model/data/PlayerInfoData.h"
#include "model/data/RookieGuideData.h"
#include "model/data/SignInData.h"
#include "model/data/SoldierData.h"
#include "model/data/TimeData.h"
#include "model/proxy/AlertProxy.h"
#include "model/proxy/EquipProxy.h"
#include "model/proxy/GuideEngine.h"
#include "model/proxy/RookieGuideProxy.h"
#include "pb/messageId.pb.h"
#include "service/net/NetConnection.h"

const pb::SoldierTemplateDef* ModelDataLookups::soldierTemplate(int templateId) const
{
    return SoldierData::getInstance()->getSoldierTemplate(templateId);
}

std::vector<const pb::SoldierTemplateDef*> ModelDataLookups::soldierKinds() const
{
    // Each template goes in, in the order SoldierData gives them; the list is the caller's own,
    // but its pointers still lead to the same records.
    std::vector<const pb::SoldierTemplateDef*> playable;
    for (const pb::SoldierTemplateDef* kind : SoldierData::getInstance()->getSoldiersTemplate()) {
        playable.push_back(kind);
    }
    return playable;
}

// Looks a piece up by its wearer and equipment id, whereas itemEquip needs only the piece's item
// id.
const pb::CharacterEquipDef* ModelDataLookups::generalEquip(const std::string& generalId, int equipId) const
{
    return EquipProxy::getInstance()->getEquipInfo(generalId, equipId);
}

const pb::CharacterEquipDef* ModelDataLookups::itemEquip(const std::string& itemId) const
{
    return EquipProxy::getInstance()->getEquipInfo(itemId);
}

const pb::EquipTemplateDef* ModelDataLookups::equipTemplate(int equipId) const
{
    return EquipData::getInstance()->getEquipTemplate(equipId);
}

// Goes in two steps, from the item id to the bag item and from its template id to the template. An
// item the bag doesn't hold gives null, so callers must test the result.
const pb::GoodsTemplateDef* ModelDataLookups::bagGoodsTemplate(const std::string& itemId) const
{
    GoodsData* goods = GoodsData::getInstance();
    const pb::CharacterGoodsItemDef* item = goods->getCharacterGoods(itemId);
    return item ? goods->getGoodsTemplate(item->templateid()) : nullptr;
}

std::vector<std::string> ModelDataLookups::equippedFashions() const
{
    // Collects copies of the ids, not the items, so the result stays valid when the worn fashions
    // change later.
    std::vector<std::string> itemIds;
    for (const pb::CharacterGoodsItemDef* item : ManufactureData::getInstance()->getEquippedFashions()) {
        itemIds.push_back(item->itemid());
    }
    return itemIds;
}

int ModelDataLookups::equipQualityInc(int quality) const
{
    return EquipData::getInstance()->getEquipQualityInc(quality);
}

// Writes templateId only when the general is found. On false the caller's variable keeps its old
// value: one that held 7 still holds 7, so test the result before reading it.
bool ModelDataLookups::generalTemplateOf(const std::string& generalId, int& templateId) const
{
    const pb::CharacterGeneralDef2* general = GeneralData2::getInstance()->getCharacterGeneral(generalId);
    if (general) {
        templateId = general->templateid();
    }
    return general != nullptr;
}

// The reverse of generalTemplateOf: the int argument picks the lookup by template id. Here too
// generalId is left alone on false.
bool ModelDataLookups::generalIdOf(int templateId, std::string& generalId) const
{
    const pb::CharacterGeneralDef2* general = GeneralData2::getInstance()->getCharacterGeneral(templateId);
    if (general) {
        generalId = general->generalid();
    }
    return general != nullptr;
}

void ModelDataReactions::refreshGeneralListPower()
{
    AbilityData::getInstance()->refreshGeneralListPower();
}

// The show flag goes through untouched; the scope is fixed to FIGHTING_REFRESH_ALL, so a caller
// can't ask for a partial refresh. refreshGeneralPower does the same for one general.
void ModelDataReactions::refreshCharacterPower(bool show)
{
    AbilityData::getInstance()->refreshCharacterPowerDef(show, FIGHTING_REFRESH_ALL);
}

void ModelDataReactions::refreshGeneralPower(const std::string& generalId, bool show)
{
    AbilityData::getInstance()->updateGeneralAbility(generalId, show, FIGHTING_REFRESH_ALL);
}

void ModelDataReactions::updateEquipInfos()
{
    AlertProxy::getInstance()->updateEquipInfos();
}

void ModelDataReactions::updateEquipStrengthenLevel(const std::string& generalId, int equipId,
                                                    const std::string& itemId, int level)
{
    AlertProxy::getInstance()->updateEquipStrengthenLevel(generalId, equipId, itemId, level);
}

void ModelDataReactions::updateEquipUpgradeQualityCount()
{
    AlertProxy::getInstance()->updateEquipUpgradeQualityCount();
}

void ModelDataReactions::updateEquipGemCount(int gemTemplateId)
{
    AlertProxy::getInstance()->updateEquipGemCount(gemTemplateId);
}

void ModelDataReactions::updateGeneralUpgradeSkillCount()
{
    AlertProxy::getInstance()->updateGeneralUpgradeSkillCount();
}

void ModelDataReactions::updateGeneralUpgradeStarCount()
{
    AlertProxy::getInstance()->updateGeneralUpgradeStarCount();
}

void ModelDataReactions::updateCharacterEquip()
{
    AlertProxy::getInstance()->updateCharacterEquip();
}

bool ModelDataReactions::isUpgradeStar() const
{
    return AlertProxy::getInstance()->isUpgradeStar();
}

bool ModelDataReactions::isAllActivateGeneral() const
{
    return AlertProxy::getInstance()->isAllActivateGeneral();
}

// Changes the general's record in place and posts no notification itself; false means that no such
// general was found and nothing was written.
bool ModelDataReactions::setGeneralSuitLevel(const std::string& generalId, int suitLevel)
{
    pb::CharacterGeneralDef2* general = GeneralData2::getInstance()->getCharacterGeneral(generalId);
    if (general) {
        general->set_suitlevel(suitLevel);
    }
    return general != nullptr;
}

void ModelDataReactions::checkMainLineGuideCondition(const std::string& key, const std::string& value)
{
    // The engine is asked for anew at each call and not kept, so the guide methods act on
    // whichever one is current at that moment.
    GuideEngine::current().checkMainLineGuideCondition(key, value);
}

bool ModelDataReactions::isGuideRunning() const
{
    return GuideEngine::current().isActived();
}

void ModelDataReactions::setPassedMainLineGuide(int step)
{
    GuideEngine::current().setPassedMainLineGuideInfo(step);
}

void ModelDataReactions::setPassedIndependentGuides(const std::string& guides)
{
    GuideEngine::current().setPassedIndependentGuideInfo(guides);
}

void ModelDataReactions::refreshGuide()
{
    GuideEngine::current().refreshGuide();
}

void ModelDataReactions::activateGuideModule(const std::string& module)
{
    // Sends the request only for a module not yet active. Nothing is marked here, so a second call
    // sends again until RookieGuideData reports the module as active.
    if (!RookieGuideData::getInstance()->isModuleActived(module)) {
        RookieGuideProxy::getInstance()->sendAcivateModuleReq(module);
    }
}

int ModelPlayerWealth::gold() const
{
    return PlayerInfoData::getInstance()->getCharDef().gold();
}

int ModelPlayerWealth::money() const
{
    return PlayerInfoData::getInstance()->getCharDef().money();
}

int ModelPlayerWealth::actionPower() const
{
    return PlayerInfoData::getInstance()->getCharDef().actionpower();
}

int ModelPlayerWealth::exchangeActionPowerTimes() const
{
    return PlayerInfoData::getInstance()->getCharDef().exchangeactionpowertimes();
}

int ModelPlayerWealth::vipLevel() const
{
    return PlayerInfoData::getInstance()->getCharDef().viplevel();
}

int ModelPlayerWealth::buyActionPowerTimesPerDay() const
{
    // This is the daily limit, not a count of purchases; exchangeActionPowerTimes reads its number
    // from the character record instead.
    return PlayerInfoData::getInstance()->getBuyActionPowerTimesLimit();
}

int ModelPlayerWealth::pveTodayResetTimes(int chapter, int section) const
{
    const pb::PveBattleRecord* record = PVEData::getInstance()->getPVEBattleRecord(chapter, section);
    // -1 stands for a section without a battle record, to tell it from one that has a record and
    // no resets today, which gives 0. Callers must not use the -1 in sums.
    return record != nullptr ? record->todayresettimes() : -1;
}

void ModelPlayerWealth::sendExchangeSinewReq()
{
    // The request is the message id alone. The method doesn't wait for the answer, so gold and
    // action power mustn't be expected to have changed when it returns.
    NetConnection::getInstance()->sendMessage(pb::EXCHANGE_ACTION_POWER);
    ModelViews::current().showBlockingView();
}

const pb::DrawCardRecord& ModelReminderSource::drawCardRecord() const
{
    // Handed out by reference, so a caller that needs today's values after a later update has to
    // copy them.
    return PlayerInfoData::getInstance()->getDrawCardRecord();
}

int64_t ModelReminderSource::nowTimeStamp() const
{
    return TimeData::getInstance()->getNowTimeStamp();
}

bool ModelReminderSource::hasNewFashion() const
{
    return AlertProxy::getInstance()->isHasNewFashion();
}

namespace {

// A vector of mutable pointers doesn't convert to one of const pointers, so a new one is built
// from the range. Only the pointers are copied: three items give three pointers to the same three
// records.
std::vector<const pb::CharacterGoodsItemDef*> readOnly(const std::vector<pb::CharacterGoodsItemDef*>& items)
{
    return {items.begin(), items.end()};
}

}  // namespace

std::vector<const pb::CharacterGoodsItemDef*> ModelReminderSource::fashionStrengthenStones() const
{
    return readOnly(GoodsData::getInstance()->getCharacterGoodsBySecondType(pb::FASHION_STRENGTHEN_STONE, true));
}

std::vector<const pb::CharacterGoodsItemDef*> ModelReminderSource::equippedFashions() const
{
    return readOnly(ManufactureData::getInstance()->getEquippedFashions());
}

bool ModelReminderSource::isFashionTypeCanStrengthen(const pb::CharacterGoodsItemDef& item) const
{
    return ManufactureData::isFashionTypeCanStrengthen(&item);
}

int ModelReminderSource::strengthenLevel(const pb::CharacterGoodsItemDef& item) const
{
    // The level is looked up among the item's properties by this name, so the string must match
    // the property's key exactly.
    return GoodsData::getInstance()->getCharacterGoodsPropertyValue("StrengthenLevel", &item);
}

const pb::FashionStrengthenLevelConfigDef* ModelReminderSource::fashionStrengthenLevelConfig(int level) const
{
    return ManufactureData::getInstance()->getFashionStrengthenLevelConfig(level);
}

const pb::GoodsTemplateDef* ModelReminderSource::goodsTemplate(int templateId) const
{
    return GoodsData::getInstance()->getGoodsTemplate(templateId);
}

bool ModelReminderSource::hasFriendRegardLogs() const
{
    // One log is enough for true; only an empty list gives false.
    return !IMData::getInstance()->getFriendRegardLogs().empty();
}

bool ModelReminderSource::isTodayChecked() const
{
    return SignInData::getInstance()->isTodayChecked();
}

void ModelSocialMarks::raiseFriendMark()
{
    // Can only switch the mark on; clearing it doesn't go through this method.
    AlertProxy::getInstance()->setFriendRemindOn(true);
}

void installModelSeams()
{
    // Local statics are built on the first call and last until the program ends, so the installed
    // pointers stay valid after the return. A repeated call installs the same five objects again.
    static ModelDataLookups lookups;
    static ModelDataReactions reactions;
    static ModelPlayerWealth wealth;
    static ModelReminderSource reminders;
    static ModelSocialMarks marks;
    ModelLookups::install(&lookups);
    ModelReactions::install(&reactions);
    PlayerWealth::install(&wealth);
    ReminderSource::install(&reminders);
    SocialMarks::install(&marks);
}

// Clears the interfaces' pointers but destroys nothing, so installModelSeams can put the same
// objects back later. An interface added to one of these two functions has to be added to the
// other as well.
void withdrawModelSeams()
{
    ReminderSource::install(nullptr);
    PlayerWealth::install(nullptr);
    ModelLookups::install(nullptr);
    ModelReactions::install(nullptr);
    SocialMarks::install(nullptr);
}
