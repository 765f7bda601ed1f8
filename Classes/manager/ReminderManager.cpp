/*
 * Answers the red-dot questions from the installed ReminderSource and turns many data-change
 * notifications into the single kUpdateRemindFlagState. The forwarded notification carries no
 * answer, so whoever receives it has to ask the questions again. Two of the answers depend on the
 * server time and can turn true with no data change at all. The strengthening question joins three
 * things from the source: the worn items, the stones held and the configuration of the next level.
 */
#include "manager/ReminderManager.h"

#include "cocoa/VLBoxedValues.h"
#include "cocoa/VLString.h"
#include "manager/ManagerNotices.h"

using vela::VLObject;

namespace {

// Subscribes `handler` to every notification after which a red dot may
// change; whatever they carry is ignored.
template <typename Handler>
std::vector<vela::VLNotificationSubscription> observeDataChanges(const Handler& handler)
{
    using namespace ManagerNotices;
    std::vector<vela::VLNotificationSubscription> observed;
    // The notices differ in payload type, so a fold over a generic lambda subscribes them one by
    // one, and the handler has to accept any argument list, an empty one included.
    // kUpdateRemindFlagState must stay out of the list below: the handler posts it, so observing
    // it here would make the handler trigger itself.
    const auto observe = [&](const auto&... notices) { (observed.push_back(notices.observe(handler)), ...); };
    observe(kUpdatePlayerInfo, kUpdatePlayerAvatarInfo, kUpdatePlayerGoodsInfo, kUpdateCharacterSkillInfo,
            kUpdateSoldierList, kGeneralUpgradeLevel, kGeneralUpgradeStarLevel, kGeneralUpgradeSkill,
            kUpdateAddFriendRequestList, kUpdateTaskInfo, kActivateModule, kActivityGainSucceed, kActivityGainMailPrize,
            kHourReset, kRefreshSignInRecord, kRefreshSignInPrizeGainRecord, kRefreshDrawCardRecordInfo,
            kUpdateGiftInfo, kUpdateFriendRegardInfo, kUpdatePlayerActivityList, kGainGiftSuccess);
    return observed;
}

// An item at 15 is skipped; one at 14 is still checked, against the configuration of level 15.
constexpr int kTopStrengthenLevel = 15;

// The chance, in ten-thousandths, that one stone of the given level adds towards the level
// `config` describes. A stone level outside 1 to 6 gives 0, so such a stone adds nothing to the
// sum.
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

ReminderManager* s_reminderManager = nullptr;

}  // namespace

ReminderManager* ReminderManager::instance()
{
    if (!s_reminderManager) {
        s_reminderManager = new ReminderManager();
    }
    return s_reminderManager;
}

void ReminderManager::destroyInstance()
{
    vlReleaseNull(s_reminderManager);
}

// The handler captures `this`, so the subscriptions must not outlive the instance; keeping them in
// a member ties the two together.
ReminderManager::ReminderManager()
    : observed(observeDataChanges([this](const auto&...) { onUpdateRemindState(nullptr); }))
{}

void ReminderManager::onUpdateRemindState(VLObject*)
{
    ManagerNotices::kUpdateRemindFlagState.post();
}

bool ReminderManager::isNormalDrawCardFree()
{
    if (!ReminderSource::isInstalled()) {
        return false;
    }
    const ReminderSource& source = ReminderSource::current();
    const pb::DrawCardRecord& record = source.drawCardRecord();
    if (record.todayfreetimesnormalmode() == kMaxFreeNormalDraws) {
        return false;
    }
    const int64_t last = record.lastfreetimenormalmode();
    // A negative time counts as no free draw yet. Otherwise the full interval must have passed:
    // with a last draw at 1000, the answer is false at 1299 and true at 1300.
    return last < 0 || source.nowTimeStamp() - last >= kNormalDrawInterval;
}

bool ReminderManager::isAdvanceDrawCardFree()
{
    if (!ReminderSource::isInstalled()) {
        return false;
    }
    const ReminderSource& source = ReminderSource::current();
    const int64_t last = source.drawCardRecord().lastfreetimeadvancedmode();
    // Unlike the normal draw, this one has no daily count to check; only the interval decides.
    return last < 0 || source.nowTimeStamp() - last >= kAdvancedDrawInterval;
}

bool ReminderManager::hasNewFashion()
{
    return ReminderSource::current().hasNewFashion();
}

// Adds up the stones' chances and stops as soon as they reach 1. Chances of 6000, 3000 and 2000
// give 0.6, 0.9 and then 1.1, so the third stone makes it true. A stone without a template is
// passed over, but the pointers in the list must not be null.
bool ReminderManager::stonesReachNextLevel(const std::vector<const pb::CharacterGoodsItemDef*>& stones,
                                           const pb::FashionStrengthenLevelConfigDef& next) const
{
    float sum = 0.0f;
    for (const pb::CharacterGoodsItemDef* stone : stones) {
        const pb::GoodsTemplateDef* stoneTemplate = ReminderSource::current().goodsTemplate(stone->templateid());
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
    if (!ReminderSource::isInstalled()) {
        return false;
    }
    const ReminderSource& source = ReminderSource::current();
    const auto stones = source.fashionStrengthenStones();
    if (stones.empty()) {
        return false;
    }
    // Each worn item is judged alone against the full set of stones, so the answer says that some
    // item can be raised, not that all of them can.
    for (const pb::CharacterGoodsItemDef* item : source.equippedFashions()) {
        if (!source.isFashionTypeCanStrengthen(*item)) {
            continue;
        }
        const int level = source.strengthenLevel(*item);
        if (level >= kTopStrengthenLevel) {
            continue;
        }
        // The configuration is looked up for the level to be reached, not the current one; an item
        // whose next level has no entry does not count.
        const pb::FashionStrengthenLevelConfigDef* next = source.fashionStrengthenLevelConfig(level + 1);
        if (next != nullptr && stonesReachNextLevel(stones, *next)) {
            return true;
        }
    }
    return false;
}

bool ReminderManager::hasNewRegard()
{
    return ReminderSource::current().hasFriendRegardLogs();
}

bool ReminderManager::isTodayChecked()
{
    return ReminderSource::current().isTodayChecked();
}
