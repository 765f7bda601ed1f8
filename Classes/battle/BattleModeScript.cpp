/*
 * Picks a battle's script by mode and decides, for troops and skills separately, whether the
 * script plays for an entering player.
 */
#include "battle/BattleModeScript.h"

#include "battle/BattleScriptHooks.h"
#include "battle/BattleTemplates.h"

namespace battle {

const char* modeScriptOf(unsigned int mode)
{
    return mode == pb::RANK_SPORTS ? "battle/story/RankSportsMode.lua" : "battle/story/OtherMode.lua";
}

void startAutoPlay(unsigned int mode, const pb::BattlePlayerDef& def, bool own, bool corpseLevel)
{
    bool troops = false;
    if (mode == pb::RANK_SPORTS) {
        troops = true;
    } else if (mode == pb::MATCH_SPORTS || mode == pb::ELITE_MATCH) {
        troops = def.isstartai();
    } else if (mode == pb::STREET_RUSH) {
        troops = !own;
    }
    bool skills = troops;
    const bool localChoice = mode != pb::ROBOT_SPORTS && mode != pb::LIVE && mode != pb::RANK_SPORTS;
    // Overrides the mode's default both ways: an own player in MATCH_SPORTS with isstartai() true
    // still gets no troop play if the setting is off.
    if (own && localChoice && !corpseLevel) {
        troops = BattleTemplates::current().isSendtroopsByAI();
        skills = BattleTemplates::current().isTriggerSkillByAI();
    }
    BattleScriptHooks& hooks = BattleScriptHooks::current();
    if (troops) {
        hooks.luaStartAI(def.charid());
    }
    if (skills) {
        hooks.luaStartAISkill(def.charid());
    }
}

}  // namespace battle
