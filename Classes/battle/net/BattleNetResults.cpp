// The end of a battle in the model: the result's bookkeeping by mode, the
// report's completion, and what the root layer asks of the model.
#include "battle/net/BattleNet.h"

#include "battle/BattleDataManager.h"
#include "battle/net/BattleNetNotices.h"
#include "battle/net/BattleReports.h"
#include "manager/ManagerNotices.h"
#include "model/ModelNotices.h"
#include "model/ModelViews.h"
#include "model/data/GeneralData2.h"
#include "model/data/PVEData.h"
#include "model/data/PlayerInfoData.h"
#include "model/data/TimeData.h"
#include "model/proxy/BattleModeProxy.h"
#include "model/proxy/BattleModeProxy2.h"
#include "model/proxy/RankSportsProxy.h"
#include "model/proxy/StreetRushProxy.h"
#include "platform/VLCommon.h"

using namespace vela;

namespace {

// Applies the server's battle result to the player's local data and answers questions about the
// battle in progress. recordResult picks a recorder by battleMode; story, general and boss-rush
// battles go through recordPveResult, whose false return means that the battle was already
// released and the next scene chosen. The recorders find the player's own entries by character id,
// and an entry may be missing. The section in pveMap may be null, so it is checked before it is
// read.
constexpr int kNewbieChapter = 100;
constexpr int kNewbieSection = 100;
constexpr int kTowerChapter = 501;
constexpr int kPvpGuideChapter = 401;
constexpr int kPvpGuideSection = 1;

bool isSelf(const pb::PlayerBattleResult& result)
{
    return result.charid() == CBattleDataManager::sharedBattleDataManager()->getSelfCharId();
}

// The first own result, or null.
const pb::PlayerBattleResult* selfResult(const pb::msg_BattleResultBro& broadcast)
{
    for (const pb::PlayerBattleResult& result : broadcast.playerresults()) {
        if (isSelf(result)) {
            return &result;
        }
    }
    return nullptr;
}

// Goes on past own entries that did not win, unlike selfResult. With two own entries, the first
// lost and the second won, this returns true while selfResult gives the lost one.
bool anySelfWin(const pb::msg_BattleResultBro& broadcast)
{
    for (const pb::PlayerBattleResult& result : broadcast.playerresults()) {
        if (isSelf(result) && result.result() == pb::WIN) {
            return true;
        }
    }
    return false;
}

int64_t now()
{
    return TimeData::getInstance()->getNowTimeStamp();
}

// Hands out PlayerInfoData's own mutable record, so the setters called on it by the recorders
// change the client's data at once.
pb::CharDef* character()
{
    return PlayerInfoData::getInstance()->mutableCharDef();
}

void logResults(const pb::msg_BattleResultBro& broadcast)
{
    for (const pb::PlayerBattleResult& result : broadcast.playerresults()) {
        VLLog("char(%s)(%s) pvestar(%d)", result.charid().c_str(), result.charname().c_str(),
              result.report().pvestar());
    }
}

// The battle time and the spent attempt are booked for a win and a loss alike. Only a win asks for
// new rivals and logs the beaten one.
void recordRankSports(const pb::msg_BattleResultBro& broadcast)
{
    std::string rival;
    // The last entry that is not the player's own gives the rival id; with no such entry it stays
    // empty.
    for (const pb::PlayerBattleResult& result : broadcast.playerresults()) {
        if (!isSelf(result)) {
            rival = result.charid();
        }
    }
    RankSportsProxy* arena = RankSportsProxy::getInstance();
    if (anySelfWin(broadcast)) {
        arena->sendGetVSPlayers(0);
        arena->addWinRecordLog(rival);
    }
    character()->set_lastranksportsbattletime(now());
    arena->consumeRankSportsTimes();
}

// Adds up all award entries of the first own result: an honour value of 50 with elite credits of
// 10 and 5 ends at 65. Without an own entry nothing changes.
void recordEliteMatch(const pb::msg_BattleResultBro& broadcast)
{
    const pb::PlayerBattleResult* self = selfResult(broadcast);
    if (self == nullptr) {
        return;
    }
    for (const pb::PD_GameAwardInfo& award : self->awardinfo()) {
        character()->set_honourvalue(character()->honourvalue() + award.elitecredit());
        CBattleModeProxy2::getInstance()->awardEliteScore(award.elitescore());
    }
}

void recordStreetRush(const pb::msg_BattleResultBro& broadcast)
{
    std::string rival;
    std::vector<std::string> generals;
    for (const pb::PlayerBattleResult& result : broadcast.playerresults()) {
        // The generals come only from an own entry that won, the rival only from another player's
        // entry that did not win. An entry matching neither case is passed over.
        const bool won = result.result() == pb::WIN;
        if (won && isSelf(result)) {
            for (const pb::PlayerBattleResult::PlayerGeneralResult& general : result.generals()) {
                generals.push_back(general.generalid());
            }
        } else if (!won && !isSelf(result)) {
            rival = result.charid();
        }
    }
    StreetRushProxy::getInstance()->passBuilding(rival, generals);
}

void recordLive(const pb::msg_BattleResultBro& broadcast)
{
    for (const pb::PlayerBattleResult& result : broadcast.playerresults()) {
        // Only a win spends one of the daily attempts, so 3 becomes 2; after a loss both the
        // counter and the time stay as they were.
        if (isSelf(result) && result.result() == pb::WIN) {
            character()->set_dailylivemodetimes(character()->dailylivemodetimes() - 1);
            character()->set_lastlivemodetime(now());
        }
    }
}

}  // namespace

bool CBattleNet::recordResult(const pb::msg_BattleResultBro& result)
{
    // A won robot battle stamps the training time and spends one attempt. The mode has no case in
    // the switch below, so it passes through the default to the closing notice.
    if (battleMode == pb::ROBOT_SPORTS && anySelfWin(result)) {
        character()->set_lasttrainingtime(now());
        character()->set_trainingmodetimes(character()->trainingmodetimes() - 1);
    }
    switch (battleMode) {
    case pb::STORY:
    case pb::GENERAL:
    case pb::BOSS_RUSH:
        if (!recordPveResult(result)) {
            // The tutorial's first battle has been released by now and its next scene set, so the
            // caller must not go on with the usual end of a battle, and the notice below is not
            // posted.
            return false;
        }
        break;
    case pb::RANK_SPORTS:
        recordRankSports(result);
        break;
    case pb::ELITE_MATCH:
        recordEliteMatch(result);
        break;
    case pb::STREET_RUSH:
        recordStreetRush(result);
        break;
    case pb::LIVE:
        recordLive(result);
        break;
    default:
        break;
    }
    ManagerNotices::kCloseAlertBox.post();
    return true;
}

bool CBattleNet::recordPveResult(const pb::msg_BattleResultBro& result)
{
    logResults(result);
    const pb::PlayerBattleResult* self = selfResult(result);
    // A result without an own entry counts as not won: the guide gets its failure keyword and the
    // battle is reported as lost.
    const bool won = self != nullptr && self->result() == pb::WIN;
    if (won) {
        BattleNetNotices::kPvePlayNewPassAni.post();
        if (pveMap != nullptr && pveMap->chapter() == kTowerChapter) {
            // The current section follows each tower win, while the maximum only rises. With a
            // maximum of 12, winning section 9 sets the current one to 9 and keeps 12; winning
            // section 13 sets both to 13.
            character()->set_towermodecurpasssection(pveMap->section());
            if (character()->towermodemaxpasssection() < pveMap->section()) {
                character()->set_towermodemaxpasssection(pveMap->section());
            }
        }
    } else {
        ModelNotices::kCheckGuideConditionWithKeyword.post("BATTLE_FAILED_RESULT");
    }
    // Reported ahead of the tutorial's early exit, so that battle is counted too, and while pveMap
    // still holds the section that releasing the battle may forget.
    if (pveMap != nullptr) {
        BattleReports::current().pveBattleEnded(pveMap->chapter(), pveMap->section(), won);
    }
    if (isNewbie()) {
        // The tutorial goes on from its first battle without a settlement:
        // the interlude's second part.
        releaseBattle(nullptr);
        ModelViews::current().replaceScene(SceneNames::kInterlude);
        return false;
    }
    // True here lets the normal end of the battle go on; only the bookkeeping by mode, which needs
    // an own entry, is left out.
    if (self == nullptr) {
        return true;
    }
    VLLog("exp=%d, resultItem.awardinfo().size()=%d", self->commonexp() + self->vipexp(), self->awardinfo_size());
    switch (battleMode) {
    case pb::BOSS_RUSH:
        CBattleModeProxy::getInstance()->setBossRushBattleResult(won, static_cast<int>(bossRushBossCitySoldiers));
        // Zeroed once handed over, so that the next boss-rush battle does not start from this
        // one's count.
        bossRushBossCitySoldiers = 0;
        break;
    case pb::GENERAL:
        if (won) {
            CBattleModeProxy::getInstance()->setGeneralUpgrade(static_cast<int>(generalTemplateId));
        }
        break;
    case pb::STORY:
        // A corpse level costs an attempt only when it is won; a lost one can be tried again at no
        // cost.
        if (won && pveMap != nullptr && PVEData::isCorpseLevel(pveMap->chapter(), pveMap->section())) {
            character()->set_remaincorpsebattletimes(character()->remaincorpsebattletimes() - 1);
            character()->set_lastcorpsebattletime(now());
        }
        break;
    default:
        break;
    }
    return true;
}

// Goes by the mode written in the report, not by battleMode. Although const, it also changes flags
// in the shared battle registry when the report is the tutorial's.
void CBattleNet::completeReport(pb::msg_PlayerReportBattleResultReq& report) const
{
    const int mode = report.battlemode();
    // Without a section the report keeps the chapter and section it came with, and the tutorial
    // check below then works on those.
    if ((mode == pb::STORY || mode == pb::LIVE || mode == pb::ROBOT_SPORTS) && pveMap != nullptr) {
        report.set_chapter(pveMap->chapter());
        report.set_section(pveMap->section());
    }
    if (mode == pb::STORY && report.chapter() == kNewbieChapter && report.section() == kNewbieSection) {
        CBattleDataManager* registry = CBattleDataManager::sharedBattleDataManager();
        // Ends the tutorial state: storyLoadingComplete raised m_bNewbieBattle, and left set it
        // would carry over into the next battle.
        registry->m_bShowBattleUI = true;
        registry->m_bNewbieBattle = false;
    }
    // A boss-rush start stores no pveMap, so the report gets a fixed chapter, with the current war
    // map as its section.
    if (mode == pb::BOSS_RUSH) {
        report.set_chapter(CStoryBattleBuilder::kBossRushChapter);
        report.set_section(CBattleModeProxy::getInstance()->getCurWarMap());
    }
}

pb::msg_BattleRecord CBattleNet::battleRecord(int id) const
{
    pb::msg_BattleRecord record;
    record.set_battleid(id);
    // The line-up is the copy that onStartRankSportsMode took of the first player; for other modes
    // the field stays unset.
    if (battleMode == pb::RANK_SPORTS) {
        *record.mutable_ownplayer() = arenaLineUp;
    }
    *record.mutable_orders() = recorder->getOrders();
    // lastStep pairs a frame count with the digest belonging to it, so both must come from the
    // same step.
    record.set_frames(lastStep.first);
    record.set_digest(lastStep.second);
    record.mutable_checkpoints()->Add(checkpoints.begin(), checkpoints.end());
    return record;
}

// Both numbers must match: chapter 100 with section 1 is not the tutorial. False when no section
// is held.
bool CBattleNet::isNewbie() const
{
    return pveMap != nullptr && pveMap->chapter() == kNewbieChapter && pveMap->section() == kNewbieSection;
}

bool CBattleNet::isPvpGuide() const
{
    return pveMap != nullptr && pveMap->chapter() == kPvpGuideChapter && pveMap->section() == kPvpGuideSection;
}

void CBattleNet::saveEnemyAvatar(const pb::AvatarInfo* avatar, int sex)
{
    if (avatar != nullptr) {
        enemyAvatar = *avatar;
    } else {
        // Cleared when none is given, so that the previous enemy's picture does not stay with the
        // new one. The sex is stored in both cases.
        enemyAvatar.Clear();
    }
    enemySex = sex;
}

int CBattleNet::getEnemySex() const
{
    // Match battles use the value stored by saveEnemyAvatar. The others read the rival kept since
    // the start, which gives the message's default once forgetStart has cleared it.
    return battleMode == pb::MATCH_SPORTS ? enemySex : opponent.sex();
}

bool CBattleNet::isCorpseMode() const
{
    return pveMap != nullptr && PVEData::isCorpseLevel(pveMap->chapter(), pveMap->section());
}

bool CBattleNet::isMysteryMode() const
{
    return pveMap != nullptr && PVEData::isMysteryScene(pveMap->chapter());
}

int CBattleNet::bossRushBossSoldiers() const
{
    return CBattleModeProxy::getInstance()->getCurWarMapBossSoldiers();
}

int CBattleNet::playerRank(const std::string& charId) const
{
    return RankSportsProxy::getInstance()->getPlayerRank(charId);
}

// An empty string means that GeneralData2 has no general for this template.
std::string CBattleNet::ownedGeneralId(int templateId) const
{
    const pb::CharacterGeneralDef2* general = GeneralData2::getInstance()->getCharacterGeneral(templateId);
    return general != nullptr ? general->generalid() : std::string();
}

// On false the award is left untouched. On true four fields are overwritten and the others keep
// what the caller had in them.
bool CBattleNet::mysteryAward(int awardId, pb::PD_GameAwardInfo& award) const
{
    const PVEMysteryAwardConfig* row = PVEData::getInstance()->getMysteryAward(awardId);
    if (row == nullptr) {
        return false;
    }
    award.set_gold(row->gold);
    award.set_money(row->money);
    award.set_goodstemplateid(row->goodsTemplateId);
    award.set_goodscount(row->goodsCount);
    return true;
}

// forgetStart keeps the address of the returned name, so each branch must return a lasting
// SceneNames object and never a temporary.
const SceneName& CBattleNet::sceneAfter(int mode, int chapter)
{
    switch (mode) {
    case pb::STORY:
        // The chapter alone decides here, with section 0 passed in. The tower is tested first, so
        // it wins over the corpse and plain story scenes.
        if (PVEData::isTowerMode(chapter, 0)) {
            return SceneNames::kClimbingTower;
        }
        return PVEData::isCorpseLevel(chapter, 0) ? SceneNames::kInstanceModes : SceneNames::kPve;
    case pb::ROBOT_SPORTS:
        return SceneNames::kEarnGold;
    case pb::GENERAL:
        return SceneNames::kGeneralMode;
    case pb::BOSS_RUSH:
        return SceneNames::kBossRush;
    case pb::LIVE:
        return SceneNames::kLiveSeal;
    case pb::STREET_RUSH:
        return SceneNames::kStreetRush;
    case pb::ELITE_MATCH:
        return SceneNames::kEliteSeason;
    // Modes without a case, RANK_SPORTS among them, lead back to the hall.
    default:
        return SceneNames::kHall;
    }
}
