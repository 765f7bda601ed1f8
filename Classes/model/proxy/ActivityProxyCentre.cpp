/*
 * Sends the player's claims for activity, month-card and lifelong-member prizes and applies the
 * replies, including those for the first-seven-day prizes. Most reply handlers take the same path:
 * parse the body, stop with an alert on a refusal, write the result into the shared ActivityData
 * or the player's CharDef, show the goods through a PrizeDrop, then post notices. The goods chosen
 * for an activity prize are held in a member from request to reply, because the reply handler
 * takes the choice from there. The seven-day part also loads its prize table from XML and keeps a
 * list of the days already paid.
 */
#include "cocoa/VLBoxedValues.h"
#include "manager/DataManager.h"
#include "manager/LanguageManager.h"
#include "manager/ManagerNotices.h"
#include "model/ModelViews.h"
#include "model/SocialNotices.h"
#include "model/data/ActivityData.h"
#include "model/data/LocalDates.h"
#include "model/data/PlayerInfoData.h"
#include "model/data/RookieGuideData.h"
#include "model/data/TimeData.h"
#include "model/proxy/ActivityProxy.h"
#include "model/proxy/PrizeDrop.h"
#include "model/proxy/ProxyReplies.h"
#include "pb/messageId.pb.h"
#include "platform/VLCommon.h"
#include "service/net/NetConnection.h"
#include "support/user_default/VLUserDefault.h"

#include <tinyxml2.h>

#include <cstdlib>
#include <memory>

namespace {

// The activity types of "ActivityGainRewardSuccess" without a prize row.
constexpr int kFreePowerType = 7;
constexpr int kMonthCardType = 15;
constexpr int kLifeLongType = 16;
// The login-day prizes' page.
constexpr int kLoginDaysType = 1;
// The number shown in the drop for activities 7001 and 7002 when they have no prize row to read it
// from.
constexpr int kFreePowerAmount = 60;
// Gives write access to the one shared character record, so a setter called on the result changes
// what every reader of PlayerInfoData sees.
pb::CharDef& character()
{
    return *PlayerInfoData::getInstance()->mutableCharDef();
}

void postReward(int type)
{
    SocialNotices::kActivityGainRewardSuccess.post(vela::VLInteger::create(type));
}

// The goods of a prize row: the chosen one alone, or money, gold and every goods item.
void queueRow(PrizeDrop& drop, const ActivityPrize& row, int chosen)
{
    // A choice below 1 means no choice was made. With money 100 and goods 11 x2 and 12 x1, a
    // choice of 0 queues the money, any gold and both goods, while a choice of 12 queues 12 x1
    // alone.
    if (chosen < 1) {
        drop.add(PopupNotices::DropItem::MONEY, row.money);
        drop.add(PopupNotices::DropItem::GOLD, row.gold);
    }
    for (size_t i = 0; i < row.goodsTemplateIds.size(); ++i) {
        // Ids and counts are parallel lists sharing the index, so a row needs at least as many
        // counts as ids.
        const int templateId = row.goodsTemplateIds[i];
        if (templateId < 1 || row.goodsCounts[i] < 1 || (chosen >= 1 && templateId != chosen)) {
            continue;
        }
        drop.addGoods(templateId, row.goodsCounts[i]);
        // Stops at the first match, so a row listing the chosen goods twice still queues them
        // once.
        if (chosen >= 1) {
            return;
        }
    }
}

}  // namespace

void CActivityProxy::sendGetActivtyInfo()
{
    NetConnection::getInstance()->sendMessage(pb::GET_ACTIVITY_INFO);
}

void CActivityProxy::onUpdateActivityInfo(vela::VLObject* object)
{
    pb::msg_activityInfo reply;
    if (!ProxyReplies::parseBody(object, reply, "msg_activityInfo")) {
        return;
    }
    // The data is stored before the notices go out, so that observers who read ActivityData in
    // response find the new state.
    ActivityData::getInstance()->setActivityInfo(reply);
    SocialNotices::kActivityRefresh.post();
    ManagerNotices::kUpdateRemindFlagState.post();
}

// The notice's object is ignored: the activity info is requested again instead of being adjusted
// locally.
void CActivityProxy::onRechargeConfirmed(vela::VLObject*)
{
    sendGetActivtyInfo();
}

void CActivityProxy::sendGainActivityPrize(int activityId, int selectGoodsTemplateId, const std::string& phoneNumber)
{
    // A prize already recorded as gained sends nothing and leaves the remembered choice as it was.
    if (ActivityData::getInstance()->isGainedPrize(activityId)) {
        return;
    }
    pb::msg_gainActivityPrizeReq request;
    request.set_activityid(activityId);
    // A choice below 1 and an empty phone number are left unset in the request, not sent as 0 or
    // "".
    if (selectGoodsTemplateId >= 1) {
        request.set_selectgoodstemplateid(selectGoodsTemplateId);
    }
    if (!phoneNumber.empty()) {
        request.set_phonenumber(phoneNumber);
    }
    // onGainActivityPrize passes this to queueRow. It is set even when no choice was made, since a
    // value left from an earlier claim would otherwise filter this prize's goods.
    m_selectGoodsTemplateId = selectGoodsTemplateId;
    NetConnection::getInstance()->sendMessage(pb::GAIN_ACTIVITY_PRIZE, request);
}

void CActivityProxy::onGainActivityPrize(vela::VLObject* object)
{
    pb::msg_gainActivityPrizeRes reply;
    if (!ProxyReplies::parseBody(object, reply, "msg_gainActivityPrizeRes")) {
        return;
    }
    // A refusal returns before the activity is recorded as gained, so sendGainActivityPrize will
    // still send another claim for it.
    if (reply.res() == pb::msg_gainActivityPrizeRes::FAILED) {
        ProxyReplies::showAlertOf("GAIN_ACTIVITY_PRZIE_FAILED");
        return;
    }
    // A reply without its activity id names 0: no prize row, so nothing is
    // shown, and the reminders are refreshed all the same.
    ActivityData* data = ActivityData::getInstance();
    data->addGainedPrizeActivityId(reply.activityid());
    PrizeDrop drop;
    const ActivityPrize* row = data->getActivityPrizeTemplate(reply.activityid());
    if (row) {
        // Only the login-day page keeps a claim time on the character; other types rely on the
        // gained id recorded above.
        if (row->activityType == kLoginDaysType) {
            character().set_lastgainsevendayprizetime(ActivityData::now());
        }
        queueRow(drop, *row, m_selectGoodsTemplateId);
        postReward(row->activityType);
    } else if (reply.activityid() == 7001 || reply.activityid() == 7002) {
        drop.addGoods(LanguageManager::translate("POWER"), "ui/common/ico/action_power_ico.png", kFreePowerAmount, 0);
        postReward(kFreePowerType);
    }
    drop.play();
    ManagerNotices::kUpdateRemindFlagState.post();
}

// No drop is played here: opening sets only the card's start and length, and its money comes with
// the separate claim handled by onGainMonthCardVipPrize.
void CActivityProxy::onOpenMonthCardVip(vela::VLObject* object)
{
    pb::msg_openMonthCardVipRes reply;
    if (!ProxyReplies::parseBody(object, reply, "msg_openMonthCardVipRes")) {
        return;
    }
    // An opening replaces the card whole: one without its days is a card of none.
    character().set_monthcardvipstarttime(reply.opentime());
    character().set_monthcardvipvaliddays(reply.validdays());
    SocialNotices::kActivityOpenMonthCardVip.post();
    postReward(kMonthCardType);
}

void CActivityProxy::sendGainMonthCardVipPrizeMsg()
{
    NetConnection::getInstance()->sendMessage(pb::GAIN_MONTH_CARD_VIP_PRIZE);
}

void CActivityProxy::onGainMonthCardVipPrize(vela::VLObject* object)
{
    pb::msg_gainMonthCardVipPrize reply;
    if (!ProxyReplies::parseBody(object, reply, "msg_gainMonthCardVipPrize")) {
        return;
    }
    if (!reply.result()) {
        ProxyReplies::showAlertOf("GAIN_FAILED");
        return;
    }
    pb::CharDef& self = character();
    // The reply carries the running total, not this payment, so the drop shows the difference:
    // with 300 held and 400 in the reply it shows 100. A reply without the total plays no drop but
    // still counts as today's claim.
    if (reply.has_monthcardvipgainprizemoneysum()) {
        PrizeDrop drop;
        drop.add(PopupNotices::DropItem::MONEY,
                 reply.monthcardvipgainprizemoneysum() - self.monthcardvipgainmoneysum());
        drop.play();
        // Must follow the subtraction above; stored earlier, the new total would make the
        // difference 0.
        self.set_monthcardvipgainmoneysum(reply.monthcardvipgainprizemoneysum());
    }
    self.set_monthcardviplastgainprizetime(ActivityData::now());
    SocialNotices::kActivityGainMonthCardVipPrizeSucceed.post();
    postReward(kMonthCardType);
}

// True when the month-card prize counts as already claimed today, judged by local calendar day and
// not by 24 hours: a claim at 23:50 no longer counts at 00:10.
bool CActivityProxy::isDailyGainMonthCardPrize() const
{
    const int32_t last =
        static_cast<int32_t>(PlayerInfoData::getInstance()->getCharDef().monthcardviplastgainprizetime());
    struct tm date {};
    // If either time cannot be turned into a local date, the answer is "claimed". The date itself
    // is only scratch space; the comparison below works from the timestamps.
    if (!LocalDates::dateOf(last, date) || !LocalDates::dateOf(ActivityData::now(), date)) {
        return true;
    }
    return LocalDates::sameDay(last, ActivityData::now());
}

int CActivityProxy::getMonthCardVipGainMoneySum() const
{
    return PlayerInfoData::getInstance()->getCharDef().monthcardvipgainmoneysum();
}

void CActivityProxy::onSendGainLifeLongMemberPrize()
{
    NetConnection::getInstance()->sendMessage(pb::GAIN_PERMANENT_VIP_PRIZE);
}

// The reply's body is not read. The amount shown comes from the local prize row, and the claim
// time is set even when that row is missing or holds no money.
void CActivityProxy::onGainLifeLongMemberPrize(vela::VLObject*)
{
    const ActivityPrize* row = ActivityData::getInstance()->getActivityPrizeTemplate(ActivityData::kLifeLongPrize);
    if (row && row->money > 0) {
        PrizeDrop drop;
        drop.add(PopupNotices::DropItem::MONEY, row->money);
        drop.play();
    }
    character().set_permanentvipgainprizetime(ActivityData::now());
    postReward(kLifeLongType);
}

void CActivityProxy::onBuyLifeLongMember(vela::VLObject*)
{
    character().set_issvip(true);
    postReward(kLifeLongType);
}

// Gives the value of the named child's first node: "50" for a gold element containing 50. A null
// element, a missing child and an empty child all give "", so callers need no null checks.
std::string CActivityProxy::parseFirstChildElement(const tinyxml2::XMLElement* element, const char* name)
{
    const tinyxml2::XMLElement* child = element ? element->FirstChildElement(name) : nullptr;
    const tinyxml2::XMLNode* text = child ? child->FirstChild() : nullptr;
    return text && text->Value() ? text->Value() : "";
}

// A missing element or text that does not start with a number gives 0, so the two cannot be told
// from a written 0.
int CActivityProxy::parseIntFirstChildElement(const tinyxml2::XMLElement* element, const char* name)
{
    return std::atoi(parseFirstChildElement(element, name).c_str());
}

bool CActivityProxy::loadFirstSevenDayPrizeConfig()
{
    // The document is owned here and freed on return. The element pointers below point into it, so
    // only copied values may be kept.
    std::unique_ptr<tinyxml2::XMLDocument> document(DataManager::parseXMLDocument("config/first_seven_day_prize.xml"));
    const tinyxml2::XMLElement* root = document ? document->RootElement() : nullptr;
    // The prizes sit two levels down, as children of the root's first child element. Without that
    // element the load fails; with an empty one it succeeds and adds nothing.
    const tinyxml2::XMLElement* container = root ? root->FirstChildElement() : nullptr;
    VL_RETURN_FALSE_IF(!container, "no first-seven-day prizes in config/first_seven_day_prize.xml");
    for (const tinyxml2::XMLElement* prize = container->FirstChildElement(); prize;
         prize = prize->NextSiblingElement()) {
        FirstSevenDayPrizeData data;
        data.id = parseIntFirstChildElement(prize, "id");
        data.gold = parseIntFirstChildElement(prize, "gold");
        data.money = parseIntFirstChildElement(prize, "money");
        data.templateId = parseIntFirstChildElement(prize, "templateId");
        data.count = parseIntFirstChildElement(prize, "count");
        // Keyed by id: a repeated id replaces the earlier entry, and a prize without an id lands
        // under 0.
        m_firstSevenDayPrizes[static_cast<uint32_t>(data.id)] = data;
    }
    return true;
}

// The key ends in the character's id, so characters sharing a device keep separate times. The
// flush follows the write so that the value is not left waiting for a later save.
void CActivityProxy::recordSevenDayClaim(int32_t time) const
{
    const std::string key =
        "last_check_first_seven_day_prize_time_" + PlayerInfoData::getInstance()->getCharDef().charid();
    vela::VLUserDefault* settings = vela::VLUserDefault::sharedUserDefault();
    settings->setIntegerForKey(key.c_str(), time);
    settings->flush();
}

void CActivityProxy::onGainFirstSevenDayPrize(vela::VLObject* object)
{
    pb::msg_gainSevenDaysPrizeRes reply;
    if (!ProxyReplies::parseBody(object, reply, "msg_gainSevenDaysPrizeRes")) {
        return;
    }
    switch (reply.res()) {
    // For a character made on the 3rd and a claim on the 5th, the days between are 2, so day 3 is
    // added. The day is recorded before the notices, so views that redraw on them can find it.
    case pb::msg_gainSevenDaysPrizeRes::OK:
        // The day paid is today, numbered as the records number it: day 1 is
        // the local date the character was made on.
        m_gainedSevenDays.push_back(
            1 + LocalDates::daysBetween(TimeData::getInstance()->getTimeStampByDateString(
                                            PlayerInfoData::getInstance()->getCharDef().createtime()),
                                        ActivityData::now()));
        recordSevenDayClaim(ActivityData::now());
        SocialNotices::kUpdateFirstSevenDayPrizeRecord.post();
        ModelViews::current().showConfirmBox(
            LanguageManager::translate("PRIZE_GAIN_SUCCEED"), this,
            confirmBoxMember(this, CONFIRM_BOX_SELECTOR(CActivityProxy::onGainFirstSevenDayPrizeConfirmBox)));
        SocialNotices::kGainFirstSevenDaySucceed.post();
        vela::VLLog("CActivityProxy::onGainFirstSevenDayPrize---->lastCheckSevenDayPrizeTime:%s",
                    TimeData::getInstance()->getNowTimeString().c_str());
        break;
    case pb::msg_gainSevenDaysPrizeRes::BAG_FULL:
        // Writes 0 over any earlier claim time and adds no day to the gained list. FAILED below
        // does the same and differs only in how the player is told.
        recordSevenDayClaim(0);
        ModelViews::current().showConfirmBox(LanguageManager::translate("FIRST_SEVEN_DAY_PRIZE_BAG_FULL"), nullptr,
                                             nullptr);
        SocialNotices::kGainFirstSevenDayFailed.post();
        break;
    case pb::msg_gainSevenDaysPrizeRes::FAILED:
        recordSevenDayClaim(0);
        ProxyReplies::showAlertOf("PRIZE_GAIN_FAILED");
        SocialNotices::kGainFirstSevenDayFailed.post();
        break;
    }
}

// The button pressed makes no difference; only whether the "MainTask" module is active decides if
// the notice is posted.
void CActivityProxy::onGainFirstSevenDayPrizeConfirmBox(vela::VLObject*, ConfirmBoxResultType)
{
    if (!RookieGuideData::getInstance()->isModuleActived("MainTask")) {
        SocialNotices::kForceRemoveModuleActivationView.post();
    }
}

void CActivityProxy::onGetFirstSevenDayPrizeRecord(vela::VLObject* object)
{
    // Both steps come before parsing, so that an unreadable reply still counts as received and
    // does not leave the blocking view up.
    m_sevenDayRecordReceived = true;
    ModelViews::current().hideBlockingView();
    pb::msg_sevenDaysPrizeGainRecords reply;
    if (!ProxyReplies::parseBody(object, reply, "msg_sevenDaysPrizeGainRecords")) {
        return;
    }
    // Added to the days already held, and before the time check, so the days are kept even when no
    // notice follows.
    m_gainedSevenDays.insert(m_gainedSevenDays.end(), reply.days().begin(), reply.days().end());
    const std::string& created = PlayerInfoData::getInstance()->getCharDef().createtime();
    const int64_t present = ActivityData::now();
    // A present time earlier than the character's creation or the last claim posts no update: with
    // a last claim at 1200 and a present of 1000, the handler stops here.
    if (present < TimeData::getInstance()->getTimeStampByDateString(created) || present < reply.lastgaintime()) {
        return;
    }
    vela::VLLog("CActivityProxy::onGetFirstSevenDayPrizeRecord---->createtime:%s", created.c_str());
    SocialNotices::kUpdateFirstSevenDayPrizeRecord.post();
}
