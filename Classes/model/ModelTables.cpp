#include "model/ModelTables.h"

#include "model/data/EquipData.h"
#include "model/data/GeneralData2.h"
#include "model/data/GoodsData.h"
#include "model/data/SkillData.h"

void registerModelTableLoaders(TemplateLoaderRegistry& registry)
{
    registry.setLoader(TemplateLoaderRegistry::GOODS,
                       [](const std::string& prefix) { GoodsData::getInstance()->parseJsonData(prefix); });
    registry.setLoader(TemplateLoaderRegistry::GENERALS,
                       [](const std::string& prefix) { GeneralData2::getInstance()->parseJsonData(prefix); });
    EquipData::installQualityIncLookup();
    registry.setLoader(TemplateLoaderRegistry::EQUIPMENT,
                       [](const std::string& prefix) { EquipData::getInstance()->parseJsonData(prefix); });
    registry.setLoader(TemplateLoaderRegistry::SKILLS,
                       [](const std::string& prefix) { SkillData::getInstance()->parseJsonData(prefix.c_str()); });
}
