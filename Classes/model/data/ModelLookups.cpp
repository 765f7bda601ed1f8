/*
 * Supplies the fallback answers of the lookup interface: each query logs what is missing and
 * returns null, an empty list, false or a neutral number, so callers must be ready for nothing
 * found. An override replaces the answer for its query, while queries left alone keep these.
 */
#include "model/data/ModelLookups.h"

#include "platform/VLCommon.h"

const pb::SoldierTemplateDef* ModelLookups::soldierTemplate(int templateId) const
{
    vela::VLLog("no soldier table: soldier template %d not found", templateId);
    return nullptr;
}

std::vector<const pb::SoldierTemplateDef*> ModelLookups::soldierKinds() const
{
    vela::VLLog("no soldier table: no soldier kinds");
    return {};
}

const pb::CharacterEquipDef* ModelLookups::generalEquip(const std::string& generalId, int) const
{
    vela::VLLog("no equipment data: general %s wears nothing", generalId.c_str());
    // Null here stands for an empty equipment place, the same answer for every general and
    // template id.
    return nullptr;
}

const pb::CharacterEquipDef* ModelLookups::itemEquip(const std::string& itemId) const
{
    vela::VLLog("no equipment data: item %s has no piece", itemId.c_str());
    return nullptr;
}

const pb::EquipTemplateDef* ModelLookups::equipTemplate(int equipId) const
{
    vela::VLLog("no equipment table: no template %d", equipId);
    return nullptr;
}

const pb::GoodsTemplateDef* ModelLookups::bagGoodsTemplate(const std::string& itemId) const
{
    vela::VLLog("no bag: gem %s not found", itemId.c_str());
    return nullptr;
}

std::vector<std::string> ModelLookups::equippedFashions() const
{
    vela::VLLog("no fashion data: the character wears nothing");
    return {};
}

int ModelLookups::equipQualityInc(int quality) const
{
    vela::VLLog("no equipment quality table; quality %d counts 100%%", quality);
    // As a percentage, 100 leaves the value it scales unchanged; 0 would wipe it out.
    return 100;
}

bool ModelLookups::generalTemplateOf(const std::string& generalId, int&) const
{
    vela::VLLog("no generals model to find general %s", generalId.c_str());
    // The output argument is left untouched, here and in generalIdOf, so a caller may read it only
    // after true.
    return false;
}

bool ModelLookups::generalIdOf(int templateId, std::string&) const
{
    vela::VLLog("no generals model to find general %d", templateId);
    return false;
}
