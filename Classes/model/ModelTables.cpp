#include "model/ModelTables.h"

#include "model/data/GeneralData2.h"
#include "model/data/SkillData.h"

void registerModelTableLoaders(TemplateLoaderRegistry& registry)
{
    registry.setLoader(TemplateLoaderRegistry::GENERALS,
                       [](const std::string& prefix) { GeneralData2::getInstance()->parseJsonData(prefix); });
    registry.setLoader(TemplateLoaderRegistry::SKILLS,
                       [](const std::string& prefix) { SkillData::getInstance()->parseJsonData(prefix.c_str()); });
}
