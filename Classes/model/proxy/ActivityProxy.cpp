/*
 * Keeps the server's activity templates and the player's records in two maps under the same
 * template id, and decides from both what is complete, claimed, claimable or shown. Requests go
 * out without waiting; the reply handlers update the maps and then post notices, so that observers
 * read the new state. The rules build on each other: isActivityCanGain and isActivityShow combine
 * activityTimeIsValid, activityIsCompleted and activityIsGained, so a change in one of these
 * reaches both. A daily record of an earlier date counts as stale in these rules, and dailyReset
 * removes it. The general activity is held apart, in plain fields with its own claim rule.
 */
#include "model/proxy/ActivityProxy.h"

#include "cocoa/VLArray.h"
#include "cocoa/VLBoxedValues.h"
#include "manager/ManagerNotices.h"
#include "model/SocialNotices.h"
#include "model/data/ActivityData.h"
#include "model/data/LocalDates.h"
#include "model/data/PlayerInfoData.h"
#include "model/data/TimeData.h"
#include "model/proxy/PrizeDrop.h"
#include "model/proxy/ProxyReplies.h"
#include "pb/messageId.pb.h"
#include "platform/VLCommon.h"
#include "service/net/NetConnection.h"

#include <utility>

namespace {

// The two timed templates of the hall's free action power and their
// windows in minutes of the day (bounds excluded).
constexpr int kNoonTemplate = 200003;
constexpr int kNightTemplate = 200004;
// With the bounds excluded this runs from minute 1 to 839, which is 00:01 to 13:59.
constexpr int kNoonWindow[] = {0, 840};
// Minutes 841 to 1139, which is 14:01 to 18:59.
constexpr int kNightWindow[] = {840, 1140};
// The general activity's thresholds.
constexpr uint32_t kGeneralFirstNeeds = 3000;
constexpr uint32_t kGeneralSecondNeeds = 100;

NetConnection* connection()
{
    return NetConnection::getInstance();
}

}  // namespace

void CActivityProxy::registerHandlers()
{
    // init() runs at each login while the subscriptions live as long as the proxy, so a second
    // login keeps those already made.
    if (!replies.empty()) {
        return;
    }
    replies = connection()->observeMessages(
        this,
        {
            {pb::GET_ACTIVITY_LIST, VL_CALLFUNCO_SELECTOR(CActivityProxy::onGetPlayerActivityTemplateList)},
            {pb::GET_PLAYER_ACTIVITY_LIST, VL_CALLFUNCO_SELECTOR(CActivityProxy::onGetPlayerActivityList)},
            {pb::UPDATE_PLAYER_ACTIVITY, VL_CALLFUNCO_SELECTOR(CActivityProxy::onUpdatePlayerActivity)},
            {pb::GAIN_PLAYER_ACTIVITY, VL_CALLFUNCO_SELECTOR(CActivityProxy::onGainPlayerActivity)},
            {pb::GET_PRIZE_MAIL_LIST, VL_CALLFUNCO_SELECTOR(CActivityProxy::onGetPrizeMailList)},
            {pb::GAIN_MAIL_PRIZE, VL_CALLFUNCO_SELECTOR(CActivityProxy::onGainMailPrize)},
            {pb::EXCHANGE_CDKEY, VL_CALLFUNCO_SELECTOR(CActivityProxy::onExchangeCDKey)},
            {pb::GAIN_SEVEN_DAYS_PRIZE, VL_CALLFUNCO_SELECTOR(CActivityProxy::onGainFirstSevenDayPrize)},
            {pb::SEVEN_DAYS_PRIZE_GAIN_RECORDS, VL_CALLFUNCO_SELECTOR(CActivityProxy::onGetFirstSevenDayPrizeRecord)},
            {pb::GENERAL_ACTIVITY, VL_CALLFUNCO_SELECTOR(CActivityProxy::onGetGeneralActivity)},
            {pb::GAIN_GENERAL_ACTIVITY_PRIZE, VL_CALLFUNCO_SELECTOR(CActivityProxy::onGainGeneralActivityPrize)},
            {pb::GET_ACTIVITY_INFO, VL_CALLFUNCO_SELECTOR(CActivityProxy::onUpdateActivityInfo)},
            {pb::RECHARGE_OK, VL_CALLFUNCO_SELECTOR(CActivityProxy::onRechargeConfirmed)},
            {pb::GAIN_ACTIVITY_PRIZE, VL_CALLFUNCO_SELECTOR(CActivityProxy::onGainActivityPrize)},
            {pb::OPEN_MONTH_CARD_VIP, VL_CALLFUNCO_SELECTOR(CActivityProxy::onOpenMonthCardVip)},
            {pb::GAIN_PERMANENT_VIP_PRIZE, VL_CALLFUNCO_SELECTOR(CActivityProxy::onGainLifeLongMemberPrize)},
            {pb::GAIN_MONTH_CARD_VIP_PRIZE, VL_CALLFUNCO_SELECTOR(CActivityProxy::onGainMonthCardVipPrize)},
            {pb::OPEN_PERMANENT_VIP, VL_CALLFUNCO_SELECTOR(CActivityProxy::onBuyLifeLongMember)},
        });
}

// The handlers come first so that the replies find an observer. The templates are asked for before
// the player's records because onGetPlayerActivityList needs a record's template to recognise a
// stale daily one; without the template the record is stored as sent.
void CActivityProxy::init()
{
    registerHandlers();
    sendGetActivityTemplateListMsg();
    sendGetActivityListMsg();
    sendGetPrizeMailListMsg();
    sendGetGeneralActivity();
    loadFirstSevenDayPrizeConfig();
    sendGetActivtyInfo();
}

// Copies the record, so the caller keeps its own. A platform already held is overwritten in its
// place, which keeps the order of the list.
void CActivityProxy::addShareRecord(const pb::CharacterShareDef* record)
{
    if (!record) {
        return;
    }
    for (pb::CharacterShareDef& held : m_shareRecords) {
        if (held.shareplatform() == record->shareplatform()) {
            held.CopyFrom(*record);
            return;
        }
    }
    m_shareRecords.push_back(*record);
}

void CActivityProxy::sendGetActivityTemplateListMsg()
{
    connection()->sendMessage(pb::GET_ACTIVITY_LIST);
}

void CActivityProxy::sendGetActivityListMsg()
{
    connection()->sendMessage(pb::GET_PLAYER_ACTIVITY_LIST);
}

void CActivityProxy::sendGetGeneralActivity()
{
    connection()->sendMessage(pb::GENERAL_ACTIVITY);
}

// Nothing is marked here: the record changes when the server's reply reaches onGainPlayerActivity,
// so until then the activity still counts as claimable.
void CActivityProxy::sendGainActivityMsg(int templateId)
{
    const pb::ActivityDef* activity = getActivityTemplate(templateId);
    if (!activity || !isActivityCanGain(activity)) {
        return;
    }
    pb::msg_gainPlayerActivityReq request;
    request.set_templateid(templateId);
    connection()->sendMessage(pb::GAIN_PLAYER_ACTIVITY, request);
}

// Points into the map, where later replies overwrite the template in place. Null for an id the
// server has not listed.
pb::ActivityDef* CActivityProxy::getActivityTemplate(int templateId)
{
    auto found = m_activityTemplates.find(templateId);
    return found == m_activityTemplates.end() ? nullptr : &found->second;
}

// The pointer holds across updates, since a map does not move its elements, but not across
// dailyReset, which erases stale daily records. Fetch it again rather than keep it.
pb::PlayerActivityDef* CActivityProxy::getActivity(int templateId)
{
    auto found = m_playerActivities.find(templateId);
    return found == m_playerActivities.end() ? nullptr : &found->second;
}

void CActivityProxy::markActivityGained(int templateId)
{
    // The index operator creates an empty record when none is held; the missing template id below
    // tells such a new one from a held one.
    pb::PlayerActivityDef& record = m_playerActivities[templateId];
    if (!record.has_templateid()) {
        record.set_templateid(templateId);
        record.set_currentvalue(0);
        // The creation time makes the record one of today. Left at 0, a daily activity would look
        // stale at once and its claim would not count.
        record.set_createtime(ActivityData::now());
    }
    record.set_isgainprize(true);
}

// Compares dates, not elapsed time: a record made at 23:50 is stale at 00:10, twenty minutes
// later. Templates that are not daily never go stale.
bool CActivityProxy::isStaleDaily(const pb::ActivityDef& activity, const pb::PlayerActivityDef& record) const
{
    return activity.timetype() == pb::ACTIVITY_TIME_TYPE_DAILY &&
           !LocalDates::sameDay(record.createtime(), ActivityData::now());
}

// The time type decides what begin and end mean: timestamps for a common activity, minutes since
// the zone opened or the character was created, or minutes of the day for a daily one. Both bounds
// are included, and a time type not listed is valid at any time.
bool CActivityProxy::activityTimeIsValid(const pb::ActivityDef* activity)
{
    if (!activity) {
        return false;
    }
    const int64_t begin = activity->begintime();
    const int64_t end = activity->endtime();
    const int64_t present = ActivityData::now();
    int64_t base = 0;
    switch (activity->timetype()) {
    case pb::ACTIVITY_TIME_TYPE_COMMON:
        return begin <= present && present <= end;
    case pb::ACTIVITY_TIME_TYPE_OPEN_AREA:
        base = TimeData::getInstance()->m_zoneOpenTime;
        // The bounds are minutes and the base is seconds: begin 0 and end 1440 cover the 86400
        // seconds after the zone opened.
        return base + begin * 60 <= present && present <= base + end * 60;
    case pb::ACTIVITY_TIME_TYPE_CREATE_CHARACTER:
        base =
            TimeData::getInstance()->getTimeStampByDateString(PlayerInfoData::getInstance()->getCharDef().createtime());
        return base + begin * 60 <= present && present <= base + end * 60;
    case pb::ACTIVITY_TIME_TYPE_DAILY: {
        int minutes = 0;
        return LocalDates::minuteOfDay(present, minutes) && begin <= minutes && minutes <= end;
    }
    case pb::ACTIVITY_TIME_TYPE_LOOP: {
        const pb::PlayerActivityDef* record = getActivity(activity->templateid());
        // The age of the player's record in whole minutes is measured against end; begin plays no
        // part. With end 60, a record 3659 seconds old gives 60 and is valid, one of 3660 seconds
        // gives 61 and is not. Without a record there is no start to count from, so the answer is
        // false.
        return record && (present - record->createtime()) / 60 <= end;
    }
    default:
        return true;
    }
}

// The order of the tests matters. A time activity needs no record, so it is answered before the
// record is looked up. The expense type is answered before the stale test and so keeps its
// progress over a day change, while accumulated expense comes after it and does not. For the types
// left over, holding a record that is not stale is completion in itself, apart from the looping
// ones, which go by their time.
bool CActivityProxy::activityIsCompleted(const pb::ActivityDef* activity)
{
    if (!activity) {
        return false;
    }
    if (activity->type() == pb::ACTIVITY_TYPE_TIME) {
        return activityTimeIsValid(activity);
    }
    const pb::PlayerActivityDef* record = getActivity(activity->templateid());
    if (!record) {
        return false;
    }
    if (activity->type() == pb::ACTIVITY_TYPE_EXPENSE) {
        return record->currentvalue() >= activity->targetvalue();
    }
    if (isStaleDaily(*activity, *record)) {
        return false;
    }
    if (activity->type() == pb::ACITVITY_TYPE_ACCUMULATION_EXPENSE) {
        return record->currentvalue() >= activity->targetvalue();
    }
    if (activity->timetype() == pb::ACTIVITY_TIME_TYPE_LOOP) {
        return activityTimeIsValid(activity);
    }
    return true;
}

// A missing activity or record means not claimed. A daily claim of an earlier date no longer
// counts, so the activity can be claimed again on the new day even if the record has not been
// reset yet.
bool CActivityProxy::activityIsGained(const pb::ActivityDef* activity)
{
    const pb::PlayerActivityDef* record = activity ? getActivity(activity->templateid()) : nullptr;
    if (!record) {
        return false;
    }
    if (activity->type() == pb::ACTIVITY_TYPE_EXPENSE && record->currentvalue() >= activity->targetvalue()) {
        return true;
    }
    if (!record->isgainprize() || isStaleDaily(*activity, *record)) {
        return false;
    }
    if (activity->timetype() == pb::ACTIVITY_TIME_TYPE_LOOP) {
        return !activityTimeIsValid(activity);
    }
    return true;
}

bool CActivityProxy::isActivityCanGain(const pb::ActivityDef* activity)
{
    if (!activity) {
        return false;
    }
    // The expense type must be answered here: activityIsGained is true for it as soon as the
    // target is reached. With a value of 120 and a target of 100 it is both completed and gained,
    // and the general rule below would refuse it.
    if (activity->type() == pb::ACTIVITY_TYPE_EXPENSE) {
        return activityIsCompleted(activity);
    }
    // Completion does not look at the clock for most types, so daily and looping activities are
    // held to their time here. Others, such as a common one, stay claimable after their period
    // once completed.
    const bool timed =
        activity->timetype() == pb::ACTIVITY_TIME_TYPE_DAILY || activity->timetype() == pb::ACTIVITY_TIME_TYPE_LOOP;
    return activityIsCompleted(activity) && !activityIsGained(activity) && (!timed || activityTimeIsValid(activity));
}

// Being shown and being claimable are separate questions: an activity can be listed before its
// goal is reached. The early returns give the activity type precedence in some cases and the time
// type in others, so keep their order.
bool CActivityProxy::isActivityShow(const pb::ActivityDef* activity)
{
    if (!activity) {
        return false;
    }
    if (activity->type() == pb::ACTIVITY_TYPE_EXPENSE || activity->type() == pb::ACTIVITY_TYPE_SHOW) {
        return activityTimeIsValid(activity);
    }
    const bool gained = activityIsGained(activity);
    if (activity->type() == pb::ACTIVITY_TYPE_ONCE_EXPENSE && gained) {
        return false;
    }
    if (activity->timetype() == pb::ACTIVITY_TIME_TYPE_COMMON) {
        if (activity->type() == pb::ACTIVITY_TYPE_VIP && gained) {
            return false;
        }
        const pb::PlayerActivityDef* record = getActivity(activity->templateid());
        // After the period ends, the activity stays visible while the player holds a record with
        // an unclaimed prize, so that the prize can still be collected. Without a record it
        // disappears with the period.
        return activityTimeIsValid(activity) || (!gained && record && !record->isgainprize());
    }
    if (activity->type() == pb::ACTIVITY_TYPE_TIME) {
        int minutes = 0;
        if (gained || !LocalDates::minuteOfDay(ActivityData::now(), minutes)) {
            return false;
        }
        // The two fixed templates are shown by the windows above, whereas claiming them goes by
        // the template's own times through activityTimeIsValid.
        if (activity->templateid() == kNoonTemplate) {
            return kNoonWindow[0] < minutes && minutes < kNoonWindow[1];
        }
        if (activity->templateid() == kNightTemplate) {
            return kNightWindow[0] < minutes && minutes < kNightWindow[1];
        }
        // The begin is not tested, so the activity is shown ahead of its opening: with an end of
        // 720, from midnight to 11:59.
        return minutes < activity->endtime();
    }
    return activityTimeIsValid(activity) && !gained;
}

// The template of this type with the lowest id decides. With none held, which includes the time
// before the template list arrives, the answer is true, as if the prize had been claimed.
bool CActivityProxy::isGainFirstRechargeActivityPrize()
{
    for (auto& [id, activity] : m_activityTemplates) {
        if (activity.type() == pb::ACTIVITY_TYPE_FIRST_RECHARGE) {
            return activityIsGained(&activity);
        }
    }
    return true;
}

bool CActivityProxy::isCanGainGeneralActivity() const
{
    const bool firstClaimable =
        !m_generalActivity1IsGain && static_cast<uint32_t>(m_generalActivity1Value) >= kGeneralFirstNeeds;
    const bool secondClaimable =
        !m_generalActivity2IsGain && static_cast<uint32_t>(m_generalActivity2Value) >= kGeneralSecondNeeds;
    // The second prize counts after the first has been claimed. With values 2000 and 150 and
    // nothing claimed the result is false; with the first claimed, the same 150 makes it true.
    return firstClaimable || (m_generalActivity1IsGain && secondClaimable);
}

void CActivityProxy::onGetPlayerActivityTemplateList(vela::VLObject* object)
{
    pb::msg_getActivityListRes reply;
    if (!ProxyReplies::parseBody(object, reply, "msg_getActivityListRes")) {
        return;
    }
    for (const pb::ActivityDef& activity : reply.activitylist()) {
        // Adds or overwrites, and removes nothing: a template absent from a later list stays held.
        m_activityTemplates[activity.templateid()].CopyFrom(activity);
    }
}

void CActivityProxy::onGetPlayerActivityList(vela::VLObject* object)
{
    pb::msg_getPlayerActivityListRes reply;
    if (!ProxyReplies::parseBody(object, reply, "msg_getPlayerActivityListRes")) {
        return;
    }
    for (const pb::PlayerActivityDef& received : reply.activitylist()) {
        pb::PlayerActivityDef record = received;
        const pb::ActivityDef* activity = getActivityTemplate(record.templateid());
        // A stale daily record is stored as if nothing had been done today. Its creation time is
        // kept, so isStaleDaily still recognises it and dailyReset still removes it.
        if (activity && isStaleDaily(*activity, record)) {
            record.set_currentvalue(0);
            record.set_isgainprize(false);
        }
        pb::PlayerActivityDef* held = getActivity(record.templateid());
        // The notice goes out for a record already held; one seen for the first time is stored
        // without it.
        if (held) {
            held->CopyFrom(record);
            SocialNotices::kActivityProxyUpdate.post(vela::VLInteger::create(record.templateid()));
        } else {
            m_playerActivities.emplace(record.templateid(), std::move(record));
        }
    }
}

void CActivityProxy::onUpdatePlayerActivity(vela::VLObject* object)
{
    pb::msg_updatePlayerActivityRes reply;
    if (!ProxyReplies::parseBody(object, reply, "msg_updatePlayerActivityRes")) {
        return;
    }
    pb::PlayerActivityDef* held = getActivity(reply.templateid());
    // Progress for a template without a record is dropped, not turned into a new record, because
    // the reply is read here for the value alone and gives no creation time.
    VL_RETURN_IF(!held, , "no activity record of template %d", reply.templateid());
    held->set_currentvalue(reply.currentvalue());
    SocialNotices::kActivityProxyUpdate.post(vela::VLInteger::create(reply.templateid()));
}

void CActivityProxy::onGainPlayerActivity(vela::VLObject* object)
{
    pb::msg_gainPlayerActivityRes reply;
    if (!ProxyReplies::parseBody(object, reply, "msg_gainPlayerActivityRes")) {
        return;
    }
    if (reply.result() == pb::msg_gainPlayerActivityRes::BAG_FULL) {
        ProxyReplies::showAlertOf("BAG_FULL");
        return;
    }
    // Without a template id in the reply, the field would read as its default 0 and a record for
    // template 0 would be marked.
    if (reply.result() != pb::msg_gainPlayerActivityRes::SUCCEED || !reply.has_templateid()) {
        return;
    }
    // Kept, marked claimed: without it the claim would look due again until the next login's records.
    markActivityGained(reply.templateid());
    // Posted after the record is marked, so that an observer asking activityIsGained sees the
    // claim.
    SocialNotices::kActivityGainSucceed.post(vela::VLInteger::create(reply.templateid()));
    const pb::ActivityDef* activity = getActivityTemplate(reply.templateid());
    // The prize is read from the template, not from the reply. When the template is not held the
    // claim still stands and is announced, but no prize drop plays.
    if (activity) {
        PrizeDrop drop;
        drop.addPrize(activity->prize(), false);
        drop.play();
    }
    ManagerNotices::kUpdateRemindFlagState.post();
}

void CActivityProxy::onGetGeneralActivity(vela::VLObject* object)
{
    pb::msg_generalActivityRes reply;
    if (!ProxyReplies::parseBody(object, reply, "msg_generalActivityRes")) {
        return;
    }
    m_generalTemplateId = reply.generaltemplateid();
    m_generalOpenTime = static_cast<int32_t>(reply.opentime());
    m_generalActivity1Value = reply.activity1value();
    m_generalActivity1IsGain = reply.activity1isgain();
    m_generalActivity2Value = reply.activity2value();
    m_generalActivity2IsGain = reply.activity2isgain();
    if (isShowGeneralActivity()) {
        // The same notice carries a template id for ordinary activities and null for the general
        // one, so its observers must accept both. The fields are stored even when the template id
        // is 0 and nothing is announced.
        SocialNotices::kActivityProxyUpdate.post(nullptr);
    }
}

void CActivityProxy::onGainGeneralActivityPrize(vela::VLObject* object)
{
    pb::msg_gainGeneralActivityPrizeRes reply;
    // Parsing comes first in the condition, so the result is read from a reply that was parsed.
    if (!ProxyReplies::parseBody(object, reply, "msg_gainGeneralActivityPrizeRes") ||
        reply.res() != pb::msg_gainGeneralActivityPrizeRes::OK) {
        return;
    }
    if (reply.activityid() == 1) {
        m_generalActivity1IsGain = true;
    } else if (reply.activityid() == 2) {
        m_generalActivity2IsGain = true;
    }
    SocialNotices::kActivityGeneralUpdate.post();
    ManagerNotices::kUpdateRemindFlagState.post();
}

// Run at the day change. The second half of the general activity starts again at zero while the
// first keeps its value and claim, and the server is asked for the current figures. The notices
// come last, after the local state has been reset.
void CActivityProxy::dailyReset()
{
    vela::VLArray* removed = vela::VLArray::create();
    for (auto record = m_playerActivities.begin(); record != m_playerActivities.end();) {
        const pb::ActivityDef* activity = getActivityTemplate(record->first);
        if (activity && isStaleDaily(*activity, record->second)) {
            // The id is stored before the erase, which invalidates the iterator; the loop goes on
            // from the one erase returns. Records whose template is not held are kept, since their
            // time type is unknown.
            removed->addObject(vela::VLInteger::create(record->first));
            record = m_playerActivities.erase(record);
        } else {
            ++record;
        }
    }
    m_generalActivity2Value = 0;
    m_generalActivity2IsGain = false;
    sendGetGeneralActivity();
    ActivityData::getInstance()->dailyResetActivity();
    // Carries the ids of the removed records; the array is empty, not null, when nothing was
    // stale.
    SocialNotices::kActivityProxyDailyReset.post(removed);
    ManagerNotices::kUpdateRemindFlagState.post();
}
