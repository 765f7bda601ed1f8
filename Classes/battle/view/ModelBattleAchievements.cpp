/*
 * Passes achievement rows and measured values on to the CBattleModeProxy singleton and keeps no
 * state, so a row's fields must stay in the order addConfig takes.
 */
#include "battle/view/ModelBattleAchievements.h"

#include "battle/include/BattleTableRows.h"
#include "model/proxy/BattleModeProxy.h"

void ModelBattleAchievements::checkAchievementByID(int type, int value)
{
    CBattleModeProxy::getInstance()->checkAchievementByID(type, value);
}

void ModelBattleAchievements::addAchievementConfig(const AchievementConfigs& row)
{
    CBattleModeProxy::getInstance()->addConfig(
        {row.AchievementId, row.AchievementType, row.Title, row.TargetValue, row.Description});
}
