#include "model/proxy/GeneralProxy2.h"

#include "model/data/GeneralData2.h"
#include "platform/VLCommon.h"

namespace {

using BaseField = int32_t (pb::GeneralTemplateDef2::*)() const;
using IncField = float (pb::GeneralTemplateDef2::*)() const;

// One attribute of the general; 0 (logged) without the general or its template.
int attributeOf(const pb::CharacterGeneralDef2* general, const pb::GeneralTemplateDef2* generalTemplate, BaseField base,
                IncField inc)
{
    VL_RETURN_IF(!general || !generalTemplate, 0, "no %s", general ? "template" : "general");
    return GeneralProxy2::getProperty((generalTemplate->*base)(), (generalTemplate->*inc)(), general->level(),
                                      general->starlevel());
}

}  // namespace

GeneralProxy2* GeneralProxy2::getInstance()
{
    static GeneralProxy2* instance = new GeneralProxy2();
    return instance;
}

float GeneralProxy2::getStarLevelEffect(int starLevel)
{
    return GeneralData2::getInstance()->getStarLevelEffectInc(starLevel) / 100.0f;
}

int GeneralProxy2::getProperty(int base, float inc, int level, int starLevel)
{
    return static_cast<int>(static_cast<float>(base) + inc * static_cast<float>(level) * getStarLevelEffect(starLevel));
}

int GeneralProxy2::getAttack(const pb::CharacterGeneralDef2* general, const pb::GeneralTemplateDef2* generalTemplate)
{
    return attributeOf(general, generalTemplate, &pb::GeneralTemplateDef2::attack,
                       &pb::GeneralTemplateDef2::strengthenattackinc);
}

int GeneralProxy2::getDefence(const pb::CharacterGeneralDef2* general, const pb::GeneralTemplateDef2* generalTemplate)
{
    return attributeOf(general, generalTemplate, &pb::GeneralTemplateDef2::defence,
                       &pb::GeneralTemplateDef2::strengthendefenceinc);
}

int GeneralProxy2::getWalkSpeed(const pb::CharacterGeneralDef2* general, const pb::GeneralTemplateDef2* generalTemplate)
{
    return attributeOf(general, generalTemplate, &pb::GeneralTemplateDef2::walkspeed,
                       &pb::GeneralTemplateDef2::strengthenwalkspeedinc);
}

int GeneralProxy2::getConscribe(const pb::CharacterGeneralDef2* general, const pb::GeneralTemplateDef2* generalTemplate)
{
    return attributeOf(general, generalTemplate, &pb::GeneralTemplateDef2::conscribe,
                       &pb::GeneralTemplateDef2::strengthenconscribeinc);
}

int GeneralProxy2::getCrit(const pb::CharacterGeneralDef2* general, const pb::GeneralTemplateDef2* generalTemplate)
{
    return attributeOf(general, generalTemplate, &pb::GeneralTemplateDef2::crit,
                       &pb::GeneralTemplateDef2::strengthencritinc);
}

int GeneralProxy2::getAntiCrit(const pb::CharacterGeneralDef2* general, const pb::GeneralTemplateDef2* generalTemplate)
{
    return attributeOf(general, generalTemplate, &pb::GeneralTemplateDef2::anticrit,
                       &pb::GeneralTemplateDef2::strengthenanticritinc);
}

int GeneralProxy2::getHit(const pb::CharacterGeneralDef2* general, const pb::GeneralTemplateDef2* generalTemplate)
{
    return attributeOf(general, generalTemplate, &pb::GeneralTemplateDef2::hit,
                       &pb::GeneralTemplateDef2::strengthenhitinc);
}

int GeneralProxy2::getEvade(const pb::CharacterGeneralDef2* general, const pb::GeneralTemplateDef2* generalTemplate)
{
    return attributeOf(general, generalTemplate, &pb::GeneralTemplateDef2::evade,
                       &pb::GeneralTemplateDef2::strengthenevadeinc);
}

int GeneralProxy2::getNextStarLevelIncValue(float inc, int level, int starLevel)
{
    if (starLevel >= kTopStarLevel) {
        return 0;
    }
    const float grown = inc * static_cast<float>(level);
    return static_cast<int>(grown * getStarLevelEffect(starLevel + 1)) -
           static_cast<int>(grown * getStarLevelEffect(starLevel));
}
