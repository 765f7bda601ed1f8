#include "model/ModelSeams.h"

#include "model/data/AbilityData.h"
#include "model/data/EquipData.h"
#include "model/data/GeneralData2.h"
#include "model/data/GoodsData.h"
#include "model/data/ManufactureData.h"
#include "model/data/SoldierData.h"
#include "model/data/SoldierLookup.h"
#include "model/proxy/AlertProxy.h"
#include "model/proxy/EquipProxy.h"
#include "model/proxy/GoodsProxy.h"

namespace {

void installSoldierLookup()
{
    auto byId = [](int templateId) -> const pb::SoldierTemplateDef* {
        return SoldierData::getInstance()->getSoldierTemplate(templateId);
    };
    auto kinds = [] {
        std::vector<const pb::SoldierTemplateDef*> playable;
        for (const pb::SoldierTemplateDef* kind : SoldierData::getInstance()->getSoldiersTemplate()) {
            playable.push_back(kind);
        }
        return playable;
    };
    SoldierLookup::install(byId, kinds);
}

void installEquipLookups()
{
    EquipLookups lookups;
    lookups.generalEquip = [](const std::string& generalId, int equipId) -> const pb::CharacterEquipDef* {
        return EquipProxy::getInstance()->getEquipInfo(generalId, equipId);
    };
    lookups.itemEquip = [](const std::string& itemId) -> const pb::CharacterEquipDef* {
        return EquipProxy::getInstance()->getEquipInfo(itemId);
    };
    lookups.equipTemplate = [](int equipId) -> const pb::EquipTemplateDef* {
        return EquipData::getInstance()->getEquipTemplate(equipId);
    };
    lookups.bagGoodsTemplate = [](const std::string& itemId) -> const pb::GoodsTemplateDef* {
        GoodsData* goods = GoodsData::getInstance();
        const pb::CharacterGoodsItemDef* item = goods->getCharacterGoods(itemId);
        return item ? goods->getGoodsTemplate(item->templateid()) : nullptr;
    };
    lookups.equippedFashions = [] {
        std::vector<std::string> itemIds;
        for (const pb::CharacterGoodsItemDef* item : ManufactureData::getInstance()->getEquippedFashions()) {
            itemIds.push_back(item->itemid());
        }
        return itemIds;
    };
    AbilityData::setEquipLookups(std::move(lookups));
}

void installPlayerGeneralLookup()
{
    EquipData::PlayerGeneralLookup lookup;
    lookup.templateOf = [](const std::string& generalId, int& templateId) {
        const pb::CharacterGeneralDef2* general = GeneralData2::getInstance()->getCharacterGeneral(generalId);
        if (general) {
            templateId = general->templateid();
        }
        return general != nullptr;
    };
    lookup.idOf = [](int templateId, std::string& generalId) {
        const pb::CharacterGeneralDef2* general = GeneralData2::getInstance()->getCharacterGeneral(templateId);
        if (general) {
            generalId = general->generalid();
        }
        return general != nullptr;
    };
    EquipData::setPlayerGeneralLookup(std::move(lookup));
}

void installBagReactions()
{
    GoodsProxy::BagReactions reactions;
    reactions.refreshGeneralListPower = [] { AbilityData::getInstance()->refreshGeneralListPower(); };
    reactions.refreshCharacterPower = [] {
        AbilityData::getInstance()->refreshCharacterPowerDef(true, FIGHTING_REFRESH_ALL);
    };
    AlertProxy* alerts = AlertProxy::getInstance();
    reactions.updateEquipGemCount = [alerts](int templateId) { alerts->updateEquipGemCount(templateId); };
    reactions.updateEquipUpgradeQualityCount = [alerts] { alerts->updateEquipUpgradeQualityCount(); };
    reactions.updateCharacterEquip = [alerts] { alerts->updateCharacterEquip(); };
    reactions.updateGeneralUpgradeSkillCount = [] { AlertProxy::getInstance()->updateGeneralUpgradeSkillCount(); };
    reactions.updateGeneralUpgradeStarCount = [] { AlertProxy::getInstance()->updateGeneralUpgradeStarCount(); };
    reactions.isUpgradeStar = [] { return AlertProxy::getInstance()->isUpgradeStar(); };
    reactions.isAllActivateGeneral = [] { return AlertProxy::getInstance()->isAllActivateGeneral(); };
    GoodsProxy::setBagReactions(std::move(reactions));
}

void installEquipReactions()
{
    EquipProxy::EquipReactions reactions;
    reactions.refreshGeneralPower = [](const std::string& generalId, bool show) {
        AbilityData::getInstance()->updateGeneralAbility(generalId, show, FIGHTING_REFRESH_ALL);
    };
    reactions.refreshCharacterPower = [](bool show) {
        AbilityData::getInstance()->refreshCharacterPowerDef(show, FIGHTING_REFRESH_ALL);
    };
    AlertProxy* alerts = AlertProxy::getInstance();
    reactions.updateEquipInfos = [alerts] { alerts->updateEquipInfos(); };
    reactions.updateEquipStrengthenLevel = [alerts](const std::string& generalId, int equipId,
                                                    const std::string& itemId, int level) {
        alerts->updateEquipStrengthenLevel(generalId, equipId, itemId, level);
    };
    reactions.updateEquipUpgradeQualityCount = [alerts] { alerts->updateEquipUpgradeQualityCount(); };
    reactions.updateEquipGemCount = [alerts](int templateId) { alerts->updateEquipGemCount(templateId); };
    reactions.setGeneralSuitLevel = [](const std::string& generalId, int suitLevel) {
        pb::CharacterGeneralDef2* general = GeneralData2::getInstance()->getCharacterGeneral(generalId);
        if (general) {
            general->set_suitlevel(suitLevel);
        }
        return general != nullptr;
    };
    EquipProxy::setEquipReactions(std::move(reactions));
}

}  // namespace

void installModelSeams()
{
    EquipData::installQualityIncLookup();
    installSoldierLookup();
    installEquipLookups();
    installPlayerGeneralLookup();
    installBagReactions();
    installEquipReactions();
}
