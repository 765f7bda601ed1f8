#include "model/data/SoldierLookup.h"

#include "platform/VLCommon.h"

namespace {

struct Installed {
    SoldierLookup::TemplateById byId;
    SoldierLookup::Kinds kinds;
};

Installed& installed()
{
    static Installed lookups;
    return lookups;
}

}  // namespace

void SoldierLookup::install(TemplateById byId, Kinds kinds)
{
    installed() = {std::move(byId), std::move(kinds)};
}

const pb::SoldierTemplateDef* SoldierLookup::getSoldierTemplate(int templateId)
{
    VL_RETURN_NULL_IF(!installed().byId, "no soldier table: soldier template %d not found", templateId);
    return installed().byId(templateId);
}

std::vector<const pb::SoldierTemplateDef*> SoldierLookup::getSoldiersTemplate()
{
    VL_RETURN_IF(!installed().kinds, {}, "no soldier table: no soldier kinds");
    return installed().kinds();
}
