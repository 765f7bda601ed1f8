#include "manager/ReminderManager.h"

#include "manager/ManagerNotices.h"
#include "support/VLNotificationCenter.h"

using vela::VLObject;

namespace {

// The notifications after which a red dot may change; those of parts not
// built yet by name alone, until they are declared with their payloads.
const char* const kObserved[] = {
    ManagerNotices::kUpdatePlayerInfo.name,
    ManagerNotices::kUpdatePlayerAvatarInfo.name,
    ManagerNotices::kUpdatePlayerGoodsInfo.name,
    "UpdateCharacterSkillInfo",
    ManagerNotices::kUpdateSoldierList.name,
    ManagerNotices::kGeneralUpgradeLevel.name,
    ManagerNotices::kGeneralUpgradeStarLevel.name,
    ManagerNotices::kGeneralUpgradeSkill.name,
    "UpdateAddFriendRequestList",
    "UpdateTaskInfo",
    "ActivateModule",
    "ActivityGainSucceed",
    "ActivityGainMailPrize",
    ManagerNotices::kHourReset.name,
    "REFRESH_SIGN_IN_RECORD",
    ManagerNotices::kRefreshSignInPrizeGainRecord.name,
    ManagerNotices::kRefreshDrawCardRecordInfo.name,
    "UPDATE_GIFT_INFO",
    "UPDATE_FRIEND_REGARD_INFO",
    "UPDATE_PLAYER_ACTIVITY_LIST",
    "GainGiftSuccess",
};

constexpr int kTopStrengthenLevel = 15;

int32_t stoneProbability(const pb::FashionStrengthenLevelConfigDef& config, int stoneLevel)
{
    switch (stoneLevel) {
    case 1:
        return config.stonelevel1probability();
    case 2:
        return config.stonelevel2probability();
    case 3:
        return config.stonelevel3probability();
    case 4:
        return config.stonelevel4probability();
    case 5:
        return config.stonelevel5probability();
    case 6:
        return config.stonelevel6probability();
    default:
        return 0;
    }
}

ReminderManager* s_instance = nullptr;

}  // namespace

ReminderManager* ReminderManager::instance()
{
    if (!s_instance) {
        s_instance = new ReminderManager();
    }
    return s_instance;
}

void ReminderManager::destroyInstance()
{
    if (s_instance) {
        vela::VLNotificationCenter::sharedNotificationCenter()->removeAllObservers(s_instance);
    }
    vlReleaseNull(s_instance);
}

ReminderManager::ReminderManager()
{
    auto* center = vela::VLNotificationCenter::sharedNotificationCenter();
    for (const char* name : kObserved) {
        center->addObserver(this, VL_CALLFUNCO_SELECTOR(ReminderManager::onUpdateRemindState), name, nullptr);
    }
}

void ReminderManager::onUpdateRemindState(VLObject*)
{
    ManagerNotices::kUpdateRemindFlagState.post();
}

bool ReminderManager::isNormalDrawCardFree()
{
    if (source_ == nullptr) {
        return false;
    }
    const pb::DrawCardRecord& record = source_->drawCardRecord();
    if (record.todayfreetimesnormalmode() == kMaxFreeNormalDraws) {
        return false;
    }
    const int64_t last = record.lastfreetimenormalmode();
    return last < 0 || source_->nowTimeStamp() - last >= kNormalDrawInterval;
}

bool ReminderManager::isAdvanceDrawCardFree()
{
    if (source_ == nullptr) {
        return false;
    }
    const int64_t last = source_->drawCardRecord().lastfreetimeadvancedmode();
    return last < 0 || source_->nowTimeStamp() - last >= kAdvancedDrawInterval;
}

bool ReminderManager::hasNewFashion()
{
    return source_ != nullptr && source_->hasNewFashion();
}

bool ReminderManager::stonesReachNextLevel(const std::vector<const pb::CharacterGoodsItemDef*>& stones,
                                           const pb::FashionStrengthenLevelConfigDef& next) const
{
    float sum = 0.0f;
    for (const pb::CharacterGoodsItemDef* stone : stones) {
        const pb::GoodsTemplateDef* stoneTemplate = source_->goodsTemplate(stone->templateid());
        if (stoneTemplate != nullptr) {
            sum += static_cast<float>(stoneProbability(next, stoneTemplate->level()) / 10000.0);
        }
        if (sum >= 1.0f) {
            return true;
        }
    }
    return false;
}

bool ReminderManager::hasEquippedFashionCanStrengthen()
{
    if (source_ == nullptr) {
        return false;
    }
    const auto stones = source_->fashionStrengthenStones();
    if (stones.empty()) {
        return false;
    }
    for (const pb::CharacterGoodsItemDef* item : source_->equippedFashions()) {
        if (!source_->isFashionTypeCanStrengthen(*item)) {
            continue;
        }
        const int level = source_->strengthenLevel(*item);
        if (level >= kTopStrengthenLevel) {
            continue;
        }
        const pb::FashionStrengthenLevelConfigDef* next = source_->fashionStrengthenLevelConfig(level + 1);
        if (next != nullptr && stonesReachNextLevel(stones, *next)) {
            return true;
        }
    }
    return false;
}

bool ReminderManager::hasNewRegard()
{
    return source_ != nullptr && source_->hasFriendRegardLogs();
}

bool ReminderManager::isTodayChecked()
{
    return source_ != nullptr && source_->isTodayChecked();
}
