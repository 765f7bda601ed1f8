#pragma once

#include "cocoa/VLObject.h"
#include "manager/WealthSeams.h"
#include "pb/activity.pb.h"
#include "pb/login.pb.h"
#include "seams/Singleton.h"
#include "support/VLNotificationSubscription.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace tinyxml2 {
class XMLElement;
}

// One prize of the first seven days.
struct FirstSevenDayPrizeData {
    int32_t id = 0;
    int32_t gold = 0;
    int32_t money = 0;
    int32_t templateId = 0;
    int32_t count = 0;
};

// The activities with the server: the server's activity templates and the
// player's progress in them, the general activity, share records, prize
// mails and exchange codes, the activity centre's prizes, the month card,
// the life-long member and the first seven days; the daily reset of them
// all. Gained prizes play the prize drop. Now is the server now of
// TimeData; "today" is the whole local date. A reply without a body, or
// naming a template or mail not held, changes nothing. Main thread only.
class CActivityProxy : public vela::VLObject, public Singleton<CActivityProxy> {
    friend Singleton<CActivityProxy>;

public:
    // At each login after the time synchronisation: registers the handlers,
    // asks for the templates, the player's activities, the mails, the
    // general activity and the counters, and loads the first-seven-day table.
    void init();
    // The day change.
    void dailyReset();
    // One record per share platform; a later one replaces the earlier.
    void addShareRecord(const pb::CharacterShareDef* record);
    const std::vector<pb::CharacterShareDef>& shareRecords() const { return m_shareRecords; }

    // The activity list.
    void sendGetActivityTemplateListMsg();
    void sendGetActivityListMsg();
    void sendGetGeneralActivity();
    // Sent only for a template held that can be gained now.
    void sendGainActivityMsg(int templateId);

    pb::ActivityDef* getActivityTemplate(int templateId);
    // The activity templates by id, as the server listed them.
    std::map<int32_t, pb::ActivityDef>& activityTemplates() { return m_activityTemplates; }
    pb::PlayerActivityDef* getActivity(int templateId);
    // The record of the template marked claimed, made when none is held.
    void markActivityGained(int templateId);
    bool activityTimeIsValid(const pb::ActivityDef* activity);
    bool activityIsCompleted(const pb::ActivityDef* activity);
    bool activityIsGained(const pb::ActivityDef* activity);
    bool isActivityCanGain(const pb::ActivityDef* activity);
    bool isActivityShow(const pb::ActivityDef* activity);
    bool isGainFirstRechargeActivityPrize();
    bool isShowGeneralActivity() const { return m_generalTemplateId != 0; }
    bool isCanGainGeneralActivity() const;

    void onGetPlayerActivityTemplateList(vela::VLObject* object);
    void onGetPlayerActivityList(vela::VLObject* object);
    void onUpdatePlayerActivity(vela::VLObject* object);
    void onGainPlayerActivity(vela::VLObject* object);
    void onGetGeneralActivity(vela::VLObject* object);
    void onGainGeneralActivityPrize(vela::VLObject* object);

    // Prize mails and exchange codes.
    void sendGetPrizeMailListMsg();
    // Marks a held mail read at once.
    void sendReadMailMsg(const char* mailId);
    void sendGainMailPrizeMsg(const char* mailId);
    void sendExchangeCDKeyMsg(const char* code);
    bool isCanGainPrizeMail() const;
    pb::PlayerPrizeMailDef* getPrizeMailByPrizeId(unsigned int prizeId);

    void onGetPrizeMailList(vela::VLObject* object);
    void onGainMailPrize(vela::VLObject* object);
    void onExchangeCDKey(vela::VLObject* object);

    // The activity centre, the month card, the life-long member, the first seven days.
    void sendGetActivtyInfo();
    // Nothing for a prize gained; the choice and the number only when given.
    void sendGainActivityPrize(int activityId, int selectGoodsTemplateId, const std::string& phoneNumber);
    // The page buys through the store: nothing is sent.
    void sendBuyMonthCardVipMsg() {}
    void sendGainMonthCardVipPrizeMsg();
    bool isDailyGainMonthCardPrize() const;
    int getMonthCardVipGainMoneySum() const;
    void onSendGainLifeLongMemberPrize();
    bool loadFirstSevenDayPrizeConfig();
    static std::string parseFirstChildElement(const tinyxml2::XMLElement* element, const char* name);
    static int parseIntFirstChildElement(const tinyxml2::XMLElement* element, const char* name);
    // The hall's timer asks; the server sends the records unasked.
    void sendGetFirstSevenDayPrizeRecord() {}
    void onGainFirstSevenDayPrizeConfirmBox(vela::VLObject* sender, ConfirmBoxResultType result);

    void onUpdateActivityInfo(vela::VLObject* object);
    // A confirmed recharge changes the server's recharge figures (the first and second recharge, the recharge
    // days): they are asked for again.
    void onRechargeConfirmed(vela::VLObject* object);
    void onGainActivityPrize(vela::VLObject* object);
    void onOpenMonthCardVip(vela::VLObject* object);
    void onGainMonthCardVipPrize(vela::VLObject* object);
    void onGainLifeLongMemberPrize(vela::VLObject* object);
    void onBuyLifeLongMember(vela::VLObject* object);
    void onGainFirstSevenDayPrize(vela::VLObject* object);
    void onGetFirstSevenDayPrizeRecord(vela::VLObject* object);

    bool m_sevenDayRecordReceived = false;
    // By template id; records are overwritten in place, so pointers stay valid.
    std::map<int32_t, pb::ActivityDef> m_activityTemplates;
    std::map<int32_t, pb::PlayerActivityDef> m_playerActivities;
    std::map<std::string, pb::PlayerPrizeMailDef> m_prizeMails;
    std::map<uint32_t, FirstSevenDayPrizeData> m_firstSevenDayPrizes;
    std::vector<int32_t> m_gainedSevenDays;
    std::vector<pb::CharacterShareDef> m_shareRecords;
    int32_t m_generalTemplateId = 0;
    int32_t m_generalOpenTime = 0;
    int32_t m_generalActivity1Value = 0;
    bool m_generalActivity1IsGain = false;
    int32_t m_generalActivity2Value = 0;
    bool m_generalActivity2IsGain = false;
    int32_t m_selectGoodsTemplateId = 0;

private:
    CActivityProxy() = default;
    void registerHandlers();

    // The player record of a daily template created on another day than today.
    bool isStaleDaily(const pb::ActivityDef& activity, const pb::PlayerActivityDef& record) const;
    // The setting of the first seven days' last claim, flushed.
    void recordSevenDayClaim(int32_t time) const;

    // The server's replies, observed while the proxy lives.
    std::vector<vela::VLNotificationSubscription> replies;
};
