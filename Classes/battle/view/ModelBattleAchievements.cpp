#include "battle/view/ModelBattleAchievements.h"

#include "model/proxy/BattleModeProxy.h"

void ModelBattleAchievements::checkAchievementByID(int type, int value)
{
    CBattleModeProxy::getInstance()->checkAchievementByID(type, value);
}
