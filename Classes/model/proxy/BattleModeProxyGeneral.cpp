// The general battle mode and the battle achievements of CBattleModeProxy.
#include "common/ConfigManager.h"
#include "model/BattleModeNotices.h"
#include "model/PopupNotices.h"
#include "model/data/PlayerInfoData.h"
#include "model/proxy/BattleModeProxy.h"
#include "model/proxy/ProxyReplies.h"
#include "pb/messageId.pb.h"
#include "service/net/NetConnection.h"

#include <algorithm>

namespace {

// A general's highest level in the general battle mode.
constexpr int kMaxGeneralModeLevel = 60;
// The achievement types the battle reports; from kFirstRunningTotal on they add up.
constexpr int kFirstAchievementType = 11;
constexpr int kFirstRunningTotal = 17;
// Inclusive. Types outside the range are not set to 0 by onGetPlayerAchievement and stay untracked
// unless the server's list or updatePlayerAchieve names them.
constexpr int kLastAchievementType = 23;

}  // namespace

void CBattleModeProxy::sendGetGeneralBattleModeDailyRecordList()
{
    NetConnection::getInstance()->sendMessage(pb::GENERAL_BATTLE_MODE_DAILY_RECORD_LIST);
}

// Counts locally and sends nothing; onBuyGeneralBattleModeCount raises the same field.
void CBattleModeProxy::startGeneralModeBattle()
{
    pb::CharDef& charDef = *PlayerInfoData::getInstance()->mutableCharDef();
    charDef.set_dailyremaingeneralbattlemodetimes(std::max(charDef.dailyremaingeneralbattlemodetimes() - 1, 0));
}

void CBattleModeProxy::setGeneralUpgrade(int generalTemplateId)
{
    for (pb::GeneralBattleModeRecordDef& record : generalBattleModeRecords) {
        if (record.generaltemplateid() == generalTemplateId) {
            if (record.level() < kMaxGeneralModeLevel) {
                record.set_level(record.level() + 1);
            }
            return;
        }
    }
    pb::GeneralBattleModeRecordDef record;
    record.set_generaltemplateid(generalTemplateId);
    // A general without a record stands at level 1, so its first win stores level 2.
    record.set_level(2);
    generalBattleModeRecords.push_back(record);
}

void CBattleModeProxy::sendGetAchievements()
{
    NetConnection::getInstance()->sendMessage(pb::GET_BATTLE_ACHIEVEMENT_LIST);
}

void CBattleModeProxy::sendUpdateAchievement(int type, int value)
{
    pb::msg_UpdateBattleAchievementReq request;
    request.set_achievementtype(static_cast<uint32_t>(type));
    request.set_completevalue(static_cast<uint32_t>(value));
    NetConnection::getInstance()->sendMessage(pb::UPDATE_BATTLE_ACHIEVEMENT, request);
}

void CBattleModeProxy::addConfig(const AchievementLevel& config)
{
    achievementConfigs[config.achievementId] = config;
}

// Stops at the first gap: with 1101, 1102 and 1104 stored, type 11 yields two levels. The pointers
// lead into achievementConfigs; a map does not move its entries, so they outlast later addConfig
// calls, which may change the content they show. The id scheme leaves room for 99 levels a type.
std::vector<const AchievementLevel*> CBattleModeProxy::getConfigByIDs(int type) const
{
    std::vector<const AchievementLevel*> levels;
    for (int id = type * 100 + 1;; ++id) {
        const auto level = achievementConfigs.find(id);
        if (level == achievementConfigs.end()) {
            return levels;
        }
        levels.push_back(&level->second);
    }
}

int CBattleModeProxy::getCurAchieveValue(int id) const
{
    const auto level = achievementConfigs.find(id);
    return level == achievementConfigs.end() ? 0 : level->second.targetValue;
}

AchievementLevel CBattleModeProxy::getAchievementConfig(int id) const
{
    const auto level = achievementConfigs.find(id);
    return level == achievementConfigs.end() ? AchievementLevel{} : level->second;
}

int CBattleModeProxy::getNextAchieveID(int id) const
{
    // Works for "no level reached" too: getPlayerAchieve gives 1100 for type 11, and 1101 is its
    // first level.
    return achievementConfigs.count(id + 1) != 0 ? id + 1 : -1;
}

int CBattleModeProxy::getPlayerAchieve(int type) const
{
    const auto tracked = playerAchievements.find(type);
    if (tracked == playerAchievements.end()) {
        return -1;
    }
    const int value = tracked->second;
    const std::vector<const AchievementLevel*> levels = getConfigByIDs(type);
    // With targets 10, 50 and 200 for type 11, a value of 0 or 9 gives 1100, 60 gives 1102, and
    // 200 falls through to -1 as complete. The targets must rise with the level, or a value may
    // fit no interval and count as complete.
    if (value == 0 || (!levels.empty() && value < levels.front()->targetValue)) {
        return type * 100;
    }
    for (size_t k = 1; k < levels.size(); ++k) {
        if (levels[k - 1]->targetValue <= value && value < levels[k]->targetValue) {
            return levels[k - 1]->achievementId;
        }
    }
    return -1;
}

void CBattleModeProxy::showAchievement(int id) const
{
    const AchievementLevel level = getAchievementConfig(id);
    // Both the level copy and the notice's argument are locals of this call, so a receiver that
    // needs the texts later must copy them.
    const PopupNotices::AchievementReached reached{level.title, level.description};
    PopupNotices::kShowBattleAchievement.post(&reached);
}

void CBattleModeProxy::checkAchievementByID(int type, int value)
{
    const int current = getPlayerAchieve(type);
    // The next level is fixed before the value is counted in. Taken afterwards, it would already
    // be the level above the one just reached, and no popup would name that one.
    const int next = current == -1 ? -1 : getNextAchieveID(current);
    if (next == -1) {
        return;
    }
    const int target = getCurAchieveValue(next);
    if (type < kFirstRunningTotal) {
        if (target <= value) {
            showAchievement(next);
            // The target is sent and kept, not the measured value: 70 against a target of 50
            // stores 50. One report thus raises the type by one level at most, and a higher level
            // needs another report.
            sendUpdateAchievement(type, target);
            playerAchievements[type] = target;
        }
        return;
    }
    // The type is tracked here, else getPlayerAchieve had returned -1, so the lookup adds no
    // entry. With a target of 100 and a total of 95, a report of 10 makes 105, sends 105 rather
    // than 10, and shows the level.
    int& total = playerAchievements[type];
    if (value > 0) {
        total += value;
        sendUpdateAchievement(type, total);
    }
    if (target <= total) {
        showAchievement(next);
    }
}

void CBattleModeProxy::onGeneralBattleModeDailyRecordList(vela::VLObject* object)
{
    pb::msg_GeneralBattleModeDailyRecordRes reply;
    if (!ProxyReplies::parseReply(object, reply, "msg_GeneralBattleModeDailyRecordRes")) {
        return;
    }
    // The list is the server's for this login: an earlier login's records go.
    generalBattleModeRecords.assign(reply.records().begin(), reply.records().end());
}

void CBattleModeProxy::onBuyGeneralBattleModeCount(vela::VLObject* object)
{
    pb::msg_BuyGeneralBattleModeCountRes reply;
    if (!ProxyReplies::parseReply(object, reply, "msg_BuyGeneralBattleModeCountRes")) {
        return;
    }
    if (reply.result() == pb::msg_BuyGeneralBattleModeCountRes::LACK_MONEY) {
        ProxyReplies::showAlertOf("LACK_MONEY");
        return;
    }
    if (reply.result() != pb::msg_BuyGeneralBattleModeCountRes::SUCCEED) {
        return;
    }
    // Reached on success only; results other than success and lack of money end silently. One
    // purchase counts once as bought but adds the configured number of entries: with 3 configured,
    // 1 left becomes 4.
    pb::CharDef& charDef = *PlayerInfoData::getInstance()->mutableCharDef();
    charDef.set_dailybuygeneralbattlemodetimes(charDef.dailybuygeneralbattlemodetimes() + 1);
    charDef.set_dailyremaingeneralbattlemodetimes(charDef.dailyremaingeneralbattlemodetimes() +
                                                  ConfigManager::getInstance()->onceBuyGeneralBattleModeCount);
    BattleModeNotices::kUpdateGeneralBattleModeCount.post();
}

void CBattleModeProxy::onGetPlayerAchievement(vela::VLObject* object)
{
    pb::msg_GetBattleAchievementListRes reply;
    if (!ProxyReplies::parseReply(object, reply, "msg_GetBattleAchievementListRes")) {
        return;
    }
    // Zeroing comes first so that types the server leaves out count as tracked with nothing
    // reached; a missing entry would make checkAchievementByID drop their reports. It also removes
    // an earlier login's values in this range.
    for (int type = kFirstAchievementType; type <= kLastAchievementType; ++type) {
        playerAchievements[type] = 0;
    }
    for (const auto& achievement : reply.achievementlist()) {
        playerAchievements[static_cast<int>(achievement.achievementtype())] =
            static_cast<int>(achievement.completevalue());
    }
}
