#pragma once

#include "battle/player/BattlePlayer.h"
#include "battle/player/SkillState.h"
#include "battle/script/BattleLuaManager.h"
#include "battle/script/BattleScriptStage.h"

class CCity;

// What scripts call on the battle's classes under names the classes do not
// have: each is bound as a member of the class its first argument is of.
namespace battle_script {

// The property attachments attack .. evade (0 .. 7) and the rate
// attachments crit, anti-crit, hit, evade, harm, recover (0 .. 5).
template <unsigned int property>
void setAttach(CBattlePlayer* self, double value)
{
    self->luaSetAttach(property, value);
}
template <unsigned int rate>
void setAttachRate(CBattlePlayer* self, double value)
{
    self->luaSetAttachRate(rate, value);
}
// A script's anger-skill calls change nothing.
inline void ignoreAngerSkill(CBattlePlayer*) {}
inline void ignoreAngerSkillValue(CBattlePlayer*, int) {}
inline void ignoreCreateGeneralEnter(CCity*, int) {}
// The award gold by the need level of the battle's PVE section.
inline int awardGolds(CBattlePlayer* self)
{
    const BattleScriptStage* stage = CBattleLuaManager::sharedManager()->getBattleLayer();
    return self->luaGetAwardGolds(stage ? stage->pveNeedLevel() : 0);
}
// For the state's own duration, with no skill as its source.
inline void addSkillState(CSkillStateOwner* self, unsigned int id)
{
    self->addSkillState(id, 0, nullptr);
}

}  // namespace battle_script
