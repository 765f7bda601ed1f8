// The battle root layer's end: the checks at the end of every logic step,
// the winner, and the result report.
#include "actions/VLActionCallFunc.h"
#include "actions/VLActionComposite.h"
#include "actions/VLActionInterval.h"
#include "battle/BattleDataManager.h"
#include "battle/BattleStarConditions.h"
#include "battle/city/City.h"
#include "battle/layer/BattleController.h"
#include "battle/layer/BattleLayer.h"
#include "battle/layer/CountDownTimeView.h"
#include "battle/layer/operate/OperateLayer.h"
#include "battle/player/BattleGeneral.h"
#include "battle/player/BattlePlayer.h"
#include "cocoa/VLKeepAlive.h"
#include "manager/LanguageManager.h"
#include "pb/battle.pb.h"
#include "pb/pve.pb.h"
#include "tips/AlertBox.h"
#include "tips/TipsManager.h"

using vela::VLCallFunc;
using vela::VLDelayTime;
using vela::VLSequence;

namespace {

constexpr float kReportDelay = 1.5f;

CBattleDataManager* battleData()
{
    return CBattleDataManager::sharedBattleDataManager();
}

// Modes whose report holds the own player alone.
bool reportsOwnPlayerOnly(unsigned int mode)
{
    return mode == pb::STORY || mode == pb::GENERAL || mode == pb::BOSS_RUSH;
}

void fillPlayerResult(const CBattlePlayer& player, bool winner, pb::PlayerBattleResult& result)
{
    const BattleController& controller = BattleController::current();
    result.set_charid(player.getCharId());
    result.set_charname(player.luaGetCharName());
    result.set_team(player.getTeam());
    result.set_sex(player.getSex());
    result.set_level(player.getLevel());
    result.set_fightingpower(player.getInfo().fightingpower());
    result.set_cursportsrank(controller.playerRank(player.getCharId()));
    for (const CBattleGeneral* general : player.getWarGenerals()) {
        pb::PlayerBattleResult::PlayerGeneralResult* entry = result.add_generals();
        const int templateId = general->getInfo().templateid();
        // Only the own side's generals name the local character's: another player's keep their own ids,
        // so that every client of a relayed battle reports the same lines.
        const std::string owned = player.isSelf() ? controller.ownedGeneralId(templateId) : std::string();
        entry->set_generalid(owned.empty() ? general->getGeneralId() : owned);
        entry->set_templateid(templateId);
        entry->set_commonexp(0);
        entry->set_vipexp(0);
    }
    for (int awardId : player.getMysteryAwards()) {
        pb::PD_GameAwardInfo award;
        if (controller.mysteryAward(awardId, award)) {
            *result.add_awardinfo() = award;
        }
    }
    pb::PlayerBattleReport* report = result.mutable_report();
    report->set_reinforcesoldiercount(static_cast<int>(player.getReinforceSoldierCount()));
    report->set_killsoldiercount(static_cast<int>(player.getKillSoldierCount()));
    report->set_defensedeathsoldiercount(static_cast<int>(player.getDefenseDeathSoldierCount()));
    report->set_sendtroopscount(static_cast<int>(player.getSendtroopsCount()));
    report->set_killarmycount(static_cast<int>(player.getKillArmyCount()));
    report->set_owncitycount(static_cast<int>(player.luaGetCityCount()));
    report->set_dropexpicocount(static_cast<int>(player.getDropExpIcoCount()));
    report->set_dropprestigeicocount(static_cast<int>(player.getDropPrestigeIcoCount()));
    // The stars were judged a last time as the battle ended.
    report->set_pvestar(winner ? CBattleStarConditions::sharedStarConditions()->getStarCount() : 0);
    result.set_result(winner ? pb::WIN : pb::LOST);
}

}  // namespace

void CBattleLayer::showLoseTip()
{
    AlertBox* box =
        TipsManager::showAlertBox(LanguageManager::translate("PVP_BATTLE_LOSE_TIPS"), this,
                                  confirmBoxMember(this, CONFIRM_BOX_SELECTOR(CBattleLayer::onConfirmExitBattle)),
                                  "ui/battleui/watch_btn.png", true, "ui/battleui/exit_btn.png", nullptr);
    if (box != nullptr) {
        box->switchButtonPosition();
    }
}

void CBattleLayer::onGameOver(unsigned int team)
{
    if (team != 0) {
        endBattle(team);
    }
}

void CBattleLayer::endBattle(unsigned int team)
{
    if (isOver || !isStart) {
        return;
    }
    isOver = true;
    winnerTeam = team;
    CSyncManager::sharedSyncManager()->halt();
    runAction(VLSequence::create(VLDelayTime::create(kReportDelay),
                                 VLCallFunc::create(this, VL_CALLFUNC_SELECTOR(CBattleLayer::gameOverCallback)),
                                 nullptr));
}

void CBattleLayer::gameOverCallback()
{
    // The controller may release the battle as it takes the result.
    vela::VLKeepAlive alive(this);
    CBattleStarConditions::sharedStarConditions()->setBattleOver();
    isStart = false;
    if (timeDownView != nullptr) {
        timeDownView->removeFromParent();
        timeDownView = nullptr;
    }
    pb::msg_PlayerReportBattleResultReq report;
    fillReport(report);
    if (battleMode == pb::BOSS_RUSH) {
        keepBossCitySoldiers();
    }
    BattleController::current().sendBattleResult(report);
    if (operateLayer != nullptr) {
        operateLayer->clear();
    }
}

void CBattleLayer::fillReport(pb::msg_PlayerReportBattleResultReq& report) const
{
    report.set_battleid(static_cast<int>(battleId));
    report.set_clientmode(clientMode);
    for (const CBattlePlayer* player : battleData()->getAllBattlePlayer()) {
        if (!reportsOwnPlayerOnly(battleMode) || player->isSelf()) {
            const bool winner = static_cast<unsigned int>(player->getTeam()) == winnerTeam;
            fillPlayerResult(*player, winner, *report.add_playerresults());
        }
    }
    report.set_battletime(static_cast<int>(CSyncManager::sharedSyncManager()->getClientTime()));
    report.set_battlemode(static_cast<pb::BattleMode>(battleMode));
    if (battleMode == pb::GENERAL) {
        report.set_generalbattletemplateid(static_cast<int>(BattleController::current().getGeneralModeTemplateId()));
    }
    if (battleMode == pb::ROBOT_SPORTS && pveMapInfo != nullptr) {
        const int opponent = pveMapInfo->section() % 3;
        report.set_robotmodenopponent(opponent == 0 ? 3 : opponent);
    }
}

// What the enemy's boss city has left goes out with the boss-rush result:
// the city that the start filled with the boss's soldiers.
void CBattleLayer::keepBossCitySoldiers()
{
    BattleController& controller = BattleController::current();
    controller.setBossRushBossCitySoldier(0);
    const CCity* boss = mapLayer->enemyBossCity();
    if (boss != nullptr && boss->getCurSoldiers() >= 0) {
        controller.setBossRushBossCitySoldier(static_cast<unsigned int>(boss->getCurSoldiers()));
    }
}

// The first button watches on; a touch beside the box (or the box leaving
// with the battle) chooses nothing, so it gives nothing up either.
void CBattleLayer::onConfirmExitBattle(vela::VLObject*, ConfirmBoxResultType result)
{
    if (result != CONFIRM_BOX_CONFIRM && result != CONFIRM_BOX_DISMISS) {
        BattleController::current().giveUp();
    }
}
