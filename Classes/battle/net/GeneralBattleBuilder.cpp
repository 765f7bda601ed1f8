/*
 * Turns a robot battle of the sports builder into a fight against one general: the copied line-up
 * is dropped, the general's template fills the empty list, and the mode's records give its level.
 */
#include "battle/net/GeneralBattleBuilder.h"

#include "battle/net/StoryBattleBuilder.h"
#include "model/proxy/BattleModeProxy.h"

namespace {

// The general's level in the mode: each win against it raises it from 1.
int modeLevelOf(unsigned int generalTemplateId)
{
    for (const pb::GeneralBattleModeRecordDef& record :
         CBattleModeProxy::getInstance()->getGeneralBattleModeRecords()) {
        if (record.generaltemplateid() == static_cast<int>(generalTemplateId)) {
            return record.level();
        }
    }
    return 1;
}

}  // namespace

bool CGeneralBattleBuilder::build(unsigned int generalTemplateId, const pb::BattlePlayerDef& opponent)
{
    if (!sports.buildRobot(0, opponent, pb::GENERAL, 0, nullptr)) {
        return false;
    }
    pb::BattlePlayerDef* robot = sports.getBroMsg()->mutable_players(1);
    robot->clear_wargenerals();
    CStoryBattleBuilder::buildNpcBattleGeneralInfo(generalTemplateId, robot);
    // An id of 0 or one without a template adds nothing, so this check also guards the index
    // below.
    if (robot->wargenerals_size() != 1) {
        return false;
    }
    // The template step sets no level on the general; it took the skill and abilities from the
    // robot's own level.
    robot->mutable_wargenerals(0)->set_level(modeLevelOf(generalTemplateId));
    return true;
}
