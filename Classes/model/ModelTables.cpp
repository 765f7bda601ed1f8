#include "model/ModelTables.h"

#include "model/data/EquipData.h"
#include "model/data/GeneralData2.h"
#include "model/data/GoodsData.h"
#include "model/data/SkillData.h"
#include "model/data/SoldierData.h"
#include "model/proxy/PlayerProxy.h"

void registerModelTableLoaders(TemplateLoaderRegistry& registry)
{
    registry.setLoader(TemplateLoaderRegistry::GOODS,
                       [](const std::string& prefix) { GoodsData::getInstance()->parseJsonData(prefix); });
    registry.setLoader(TemplateLoaderRegistry::SOLDIERS,
                       [](const std::string& prefix) { SoldierData::getInstance()->parseJsonData(prefix); });
    registry.setLoader(TemplateLoaderRegistry::GENERALS,
                       [](const std::string& prefix) { GeneralData2::getInstance()->parseJsonData(prefix); });
    EquipData::installQualityIncLookup();
    CPlayerProxy::setSoldierSeams(
        [] {
            std::vector<const pb::SoldierTemplateDef*> kinds;
            for (const pb::SoldierTemplateDef* kind : SoldierData::getInstance()->getSoldiersTemplate()) {
                kinds.push_back(kind);
            }
            return kinds;
        },
        [] { SoldierData::getInstance()->hasNewSoldier = true; });
    registry.setLoader(TemplateLoaderRegistry::EQUIPMENT,
                       [](const std::string& prefix) { EquipData::getInstance()->parseJsonData(prefix); });
    registry.setLoader(TemplateLoaderRegistry::SKILLS,
                       [](const std::string& prefix) { SkillData::getInstance()->parseJsonData(prefix.c_str()); });
}
