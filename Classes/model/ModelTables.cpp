/*
 * Connects the start-up's template loading to the model's data singletons: each of nine steps in
 * the registry gets a small function that hands the given prefix to one singleton's parseJsonData.
 * Registration itself touches no table; the parsing belongs to the later run of the steps.
 */
#include "model/ModelTables.h"

#include "model/data/ActivityData.h"
#include "model/data/EquipData.h"
#include "model/data/GeneralData2.h"
#include "model/data/GoodsData.h"
#include "model/data/PVEData.h"
#include "model/data/SignInData.h"
#include "model/data/SkillData.h"
#include "model/data/SoldierData.h"
#include "model/data/TaskData.h"

void registerModelTableLoaders(TemplateLoaderRegistry& registry)
{
    // None of these lambdas captures anything. They call getInstance in their bodies, so a
    // singleton is looked up when its step runs rather than at registration, and no pointer to it
    // is held in between.
    registry.setLoader(TemplateLoaderRegistry::GOODS,
                       [](const std::string& prefix) { GoodsData::getInstance()->parseJsonData(prefix); });
    registry.setLoader(TemplateLoaderRegistry::SOLDIERS,
                       [](const std::string& prefix) { SoldierData::getInstance()->parseJsonData(prefix); });
    registry.setLoader(TemplateLoaderRegistry::GENERALS,
                       [](const std::string& prefix) { GeneralData2::getInstance()->parseJsonData(prefix); });
    registry.setLoader(TemplateLoaderRegistry::EQUIPMENT,
                       [](const std::string& prefix) { EquipData::getInstance()->parseJsonData(prefix); });
    registry.setLoader(TemplateLoaderRegistry::PVE,
                       [](const std::string& prefix) { PVEData::getInstance()->parseJsonData(prefix); });
    // Unlike the others, this loader passes a C string. The pointer from c_str() is good only
    // while prefix lives unchanged, which covers this call but no use after it.
    registry.setLoader(TemplateLoaderRegistry::SKILLS,
                       [](const std::string& prefix) { SkillData::getInstance()->parseJsonData(prefix.c_str()); });
    registry.setLoader(TemplateLoaderRegistry::TASKS,
                       [](const std::string& prefix) { TaskData::getInstance()->parseJsonData(prefix); });
    registry.setLoader(TemplateLoaderRegistry::SIGN_IN,
                       [](const std::string& prefix) { SignInData::getInstance()->parseJsonData(prefix); });
    registry.setLoader(TemplateLoaderRegistry::ACTIVITIES,
                       [](const std::string& prefix) { ActivityData::getInstance()->parseJsonData(prefix); });
}
