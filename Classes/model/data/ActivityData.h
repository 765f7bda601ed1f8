#pragma once

#include "pb/activity.pb.h"
#include "seams/Singleton.h"

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

// One row of "activity_prize.json": a prize of the activity centre.
struct ActivityPrize {
    int32_t activityId = 0;
    // Up to four goods: template id and count, 0 for none.
    std::array<int32_t, 4> goodsTemplateIds{};
    std::array<int32_t, 4> goodsCounts{};
    // The "TypeId" of the page that shows the prize.
    int32_t activityType = 0;
    int32_t money = 0;
    int32_t gold = 0;
    std::string title;
};

// One row of "activity_type.json": a page of the activity centre.
struct ActivityType {
    // How BeginDate and EndDate give the page's window.
    enum DateType { PERMANENT = 0, DATES = 1, ZONE_DAYS = 2, CHARACTER_DAYS = 3 };

    int32_t typeId = 0;
    int32_t dateType = PERMANENT;
    std::string name;
    std::string describe;
    // A date text for DATES, a whole number of days for ZONE_DAYS and CHARACTER_DAYS.
    std::string beginDate;
    std::string endDate;
    int32_t showTab = 0;
    int32_t order = 0;
};

// The activity centre's fixed prizes: the two tables, the player's activity
// counters and the prizes gained as the server reports them, and the rules
// that judge a prize completed, gained or its page open now. Now is the
// server now of TimeData; dates are whole local dates. Main thread only.
class ActivityData : public Singleton<ActivityData> {
    friend Singleton<ActivityData>;

public:
    // The life-long member's daily prize row.
    static constexpr int kLifeLongPrize = 8002;

    // The server now of TimeData, which every activity rule reads.
    static int64_t now();

    // "activity_prize.json" and "activity_type.json" under the prefix; a
    // later row of an id replaces an earlier one.
    void parseJsonData(const std::string& prefix);

    const ActivityPrize* getActivityPrizeTemplate(int activityId) const;
    const ActivityType* getActivityTypeTemplate(int typeId) const;
    // The prizes of a page, by activity id.
    std::vector<const ActivityPrize*> getPrizeListByType(int typeId) const;
    // The pages by their "Order" (sortActivityType; equal orders keep their ids' order).
    std::vector<const ActivityType*> getActivityTypeList() const;
    // Whether page a comes before page b: a smaller "Order".
    static bool sortActivityType(const ActivityType* a, const ActivityType* b);

    // The fields the message carries replace the held ones; its gained ids are added.
    void setActivityInfo(const pb::msg_activityInfo& info);
    void addGainedPrizeActivityId(int activityId);
    bool isGainedPrize(int activityId);
    bool isActivityCompleted(int activityId);
    // The character level a level VIP prize needs; 0 for other ids.
    static int byActivityIdGetNeedCharLevel(int activityId);
    // The page is open now (and, for the pages that close once all is
    // gained, still has a prize to gain).
    bool isActivityValidity(int typeId);
    // The data-flow page's own window.
    bool isLiuliangActivity(const ActivityType& type);
    // The data-flow gift's dates: the local midnights of its first and of its
    // end day (the range closes as the end day starts); false without its
    // type row or when a date cannot be formed.
    bool liuliangDates(int64_t& begin, int64_t& end) const;
    // True unless the page has prizes and every one is gained.
    bool typePrizesIsCanGain(int typeId);
    // The translated validity text of the page ("PERPETUAL" without a window).
    std::string getActivityDateStr(int typeId) const;
    // Some prize can be gained now (the hall's badge).
    bool isCanGainReward();
    // Whole days of the month card left, 0 when over.
    int cardVipRemainDays() const;
    bool isMonthCardVip() const;
    // The day change: the free action power again, one more login day.
    void dailyResetActivity();

    int getFirstRechargeTime() const { return firstRechargeTime; }
    int getLevel40PlayerCount() const { return level40PlayerCount; }
    int getCumulativeLoginDays() const { return cumulativeLoginDays; }
    const std::vector<int>& gainedPrizeActivityIds() const { return gainedPrizeIds; }

private:
    ActivityData() = default;

    // The free action power of noon (7001) or night (7002).
    bool isFreeActionPowerGained(int activityId);
    // A daily prize (month card, life-long member) gained today.
    bool gainedToday(int64_t lastGain) const;
    bool secondRechargeOnFirstDay() const;
    // The window of a page of ZONE_DAYS or CHARACTER_DAYS; false when a date cannot be formed.
    bool dayWindow(const ActivityType& type, int64_t base, bool endAtMidnight, int64_t& begin, int64_t& end) const;

    std::map<int32_t, ActivityPrize> prizesById;
    std::map<int32_t, ActivityType> typesById;
    std::vector<int> gainedPrizeIds;
    int32_t cumulativeLoginDays = 0;
    int32_t level40PlayerCount = 0;
    int32_t upgrade40LevelRank = 0;
    int32_t firstRechargeTime = 0;
    int32_t secondRechargeTime = 0;
    int32_t lastGainFreeNoonActionPowerTime = 0;
    int32_t lastGainFreeNightActionPowerTime = 0;
    std::array<bool, 7> rechargeDay{};
    bool canGainLiuLiangPrize = false;
    int32_t gainLiuLiangPrizeTime = 0;
};
