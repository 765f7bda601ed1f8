/*
 * Decides which activity pages are open, which prizes are earned and which are already gained,
 * from two template tables, the server's activity message and the player's data. parseJsonData has
 * to fill the tables before pages or prizes can be looked up, and setActivityInfo merges the
 * player's progress into the members. A prize can be collected when its page is valid, its
 * condition is completed and it isn't gained yet; isCanGainReward joins the three tests. Most time
 * rules work on whole local days, and dailyResetActivity moves the stored state on to a new day.
 */
#include "model/data/ActivityData.h"

#include "manager/LanguageManager.h"
#include "model/data/LocalDates.h"
#include "model/data/PlayerInfoData.h"
#include "model/data/TimeData.h"
#include "model/templates/TableFile.h"

#include <algorithm>
#include <cstdlib>

namespace {

constexpr int64_t kDay = 86400;
// Added to a midnight, this gives 23:59:59 of the same day.
constexpr int64_t kLastSecond = kDay - 1;
// How long the data-flow page stays after its end.
constexpr int64_t kLiuLiangGrace = 2 * kDay;
constexpr int kLiuLiangPage = 18;
constexpr int kLiuLiangPrize = 10000;
constexpr int kNoonPower = 7001;
constexpr int kNightPower = 7002;
constexpr int kMonthCardPrize = 8001;
const pb::CharDef& character()
{
    return PlayerInfoData::getInstance()->getCharDef();
}

int32_t characterCreated()
{
    return TimeData::getInstance()->getTimeStampByDateString(character().createtime());
}

// The pages that close once every prize on them is gained.
bool closesWhenAllGained(int typeId)
{
    constexpr int kPages[] = {1, 2, 3, 4, 5, 13, 17};
    return std::find(std::begin(kPages), std::end(kPages), typeId) != std::end(kPages);
}

// Completion by a threshold table: ids first, first + 1, ... need the values in order.
template <size_t N>
bool reaches(int activityId, int first, const int (&needs)[N], int value)
{
    // The index isn't checked here, so callers test the id range first. Activity 2003 with first
    // 2001 reads the third entry, 20, and a level of exactly 20 is enough.
    return value >= needs[activityId - first];
}

}  // namespace

int64_t ActivityData::now()
{
    return TimeData::getInstance()->getNowTimeStamp();
}

// Each row reader returns the row's own id, which becomes the key that the lookups below search
// for.
void ActivityData::parseJsonData(const std::string& prefix)
{
    readTableRows(prefix, "activity_prize.json", prizesById, [](TemplateRow& row, ActivityPrize& prize) {
        prize.activityId = row.integer("ActivityId");
        const char* goodsKeys[4][2] = {{"Goods1TemplateId", "Goods1Count"},
                                       {"Goods2TemplateId", "Goods2Count"},
                                       {"Goods3TemplateId", "Goods3Count"},
                                       {"Goods4TemplateId", "Goods4Count"}};
        for (size_t i = 0; i < 4; ++i) {
            prize.goodsTemplateIds[i] = row.integer(goodsKeys[i][0]);
            prize.goodsCounts[i] = row.integer(goodsKeys[i][1]);
        }
        prize.activityType = row.integer("ActivityType");
        prize.money = row.integer("Money");
        prize.gold = row.integer("Gold");
        prize.title = row.text("Title");
        return prize.activityId;
    });
    readTableRows(prefix, "activity_type.json", typesById, [](TemplateRow& row, ActivityType& type) {
        type.typeId = row.integer("TypeId");
        type.dateType = row.integer("DateType");
        type.name = row.text("Name");
        type.describe = row.text("Describe");
        type.beginDate = row.text("BeginDate");
        type.endDate = row.text("EndDate");
        type.showTab = row.integer("ShowTab");
        type.order = row.integer("Order");
        return type.typeId;
    });
}

// Returns a pointer into the table, or null for an unknown id. The table keeps ownership, so the
// pointer must not outlive the entry.
const ActivityPrize* ActivityData::getActivityPrizeTemplate(int activityId) const
{
    auto found = prizesById.find(activityId);
    return found == prizesById.end() ? nullptr : &found->second;
}

const ActivityType* ActivityData::getActivityTypeTemplate(int typeId) const
{
    auto found = typesById.find(typeId);
    return found == typesById.end() ? nullptr : &found->second;
}

std::vector<const ActivityPrize*> ActivityData::getPrizeListByType(int typeId) const
{
    std::vector<const ActivityPrize*> list;
    for (const auto& [id, prize] : prizesById) {
        if (prize.activityType == typeId) {
            list.push_back(&prize);
        }
    }
    return list;
}

std::vector<const ActivityType*> ActivityData::getActivityTypeList() const
{
    std::vector<const ActivityType*> list;
    for (const auto& [id, type] : typesById) {
        list.push_back(&type);
    }
    // Pages with the same order value keep the sequence they have in the table.
    std::stable_sort(list.begin(), list.end(), sortActivityType);
    return list;
}

bool ActivityData::sortActivityType(const ActivityType* a, const ActivityType* b)
{
    return a->order < b->order;
}

// Merges a message that may be partial: a field that isn't carried leaves the stored value alone
// instead of resetting it to the default. Gained ids are only added, never removed, here.
void ActivityData::setActivityInfo(const pb::msg_activityInfo& info)
{
    if (info.has_cumulativelogindays()) {
        cumulativeLoginDays = info.cumulativelogindays();
    }
    if (info.has_firstrechargetime()) {
        firstRechargeTime = static_cast<int32_t>(info.firstrechargetime());
    }
    if (info.has_secondrechargetime()) {
        secondRechargeTime = static_cast<int32_t>(info.secondrechargetime());
    }
    if (info.has_level40playercount()) {
        level40PlayerCount = info.level40playercount();
    }
    if (info.has_upgrade40levelrank()) {
        upgrade40LevelRank = info.upgrade40levelrank();
    }
    if (info.has_lastgainfreenoonactionpowertime()) {
        lastGainFreeNoonActionPowerTime = static_cast<int32_t>(info.lastgainfreenoonactionpowertime());
    }
    if (info.has_lastgainfreenightactionpowertime()) {
        lastGainFreeNightActionPowerTime = static_cast<int32_t>(info.lastgainfreenightactionpowertime());
    }
    const bool days[7] = {info.rechargeday1(), info.rechargeday2(), info.rechargeday3(), info.rechargeday4(),
                          info.rechargeday5(), info.rechargeday6(), info.rechargeday7()};
    // A recharge flag that is false and one that is missing read the same, so presence is tested
    // per day; otherwise a partial message would clear days already recharged.
    const bool carried[7] = {info.has_rechargeday1(), info.has_rechargeday2(), info.has_rechargeday3(),
                             info.has_rechargeday4(), info.has_rechargeday5(), info.has_rechargeday6(),
                             info.has_rechargeday7()};
    for (size_t day = 0; day < 7; ++day) {
        if (carried[day]) {
            rechargeDay[day] = days[day];
        }
    }
    if (info.has_cangainliuliangprize()) {
        canGainLiuLiangPrize = info.cangainliuliangprize();
        // The time travels with the flag: it is taken over whenever the flag is present, and is 0
        // if the message leaves it out.
        gainLiuLiangPrizeTime = static_cast<int32_t>(info.gainliuliangprizetime());
    }
    for (int id : info.gainprizeactivityids()) {
        addGainedPrizeActivityId(id);
    }
}

void ActivityData::addGainedPrizeActivityId(int activityId)
{
    // Asks isGainedPrize rather than searching the list, so ids that count as gained by another
    // rule, such as 1001, aren't stored.
    if (!isGainedPrize(activityId)) {
        gainedPrizeIds.push_back(activityId);
    }
}

// The stored list is asked first; a few ids then have rules of their own. Because the free power
// check can add to the list, this isn't a pure query and can't be const.
bool ActivityData::isGainedPrize(int activityId)
{
    if (std::find(gainedPrizeIds.begin(), gainedPrizeIds.end(), activityId) != gainedPrizeIds.end()) {
        return true;
    }
    switch (activityId) {
    // Counts as gained for everyone, so it never shows up as a prize to collect.
    case 1001:
        return true;
    case kNoonPower:
    case kNightPower:
        return isFreeActionPowerGained(activityId);
    case kMonthCardPrize:
        // The daily card prizes are judged by the date of the last gain, so they open again the
        // next day without a reset.
        return isMonthCardVip() && gainedToday(character().monthcardviplastgainprizetime());
    case kLifeLongPrize:
        return character().issvip() && gainedToday(character().permanentvipgainprizetime());
    default:
        return false;
    }
}

// Tells whether the noon or night power was already taken today and, if so, stores the id so that
// later calls end at the list search. isGainedPrize searches the list before coming here, which
// keeps the id from being added twice.
bool ActivityData::isFreeActionPowerGained(int activityId)
{
    const int64_t last = activityId == kNoonPower ? lastGainFreeNoonActionPowerTime : lastGainFreeNightActionPowerTime;
    struct tm date {};
    if (!LocalDates::dateOf(last, date)) {
        return false;
    }
    // If the present date can't be read, the power counts as gained, while an unreadable last
    // gain, tested above, counts as not gained.
    if (!LocalDates::dateOf(now(), date) || LocalDates::sameDay(last, now())) {
        gainedPrizeIds.push_back(activityId);
        return true;
    }
    return false;
}

bool ActivityData::gainedToday(int64_t lastGain) const
{
    // Only the success of the two conversions matters here; the date itself is overwritten and not
    // used. A failure counts as gained, which withholds the prize.
    struct tm date {};
    if (!LocalDates::dateOf(now(), date) || !LocalDates::dateOf(static_cast<int32_t>(lastGain), date)) {
        return true;
    }
    return LocalDates::sameDay(static_cast<int32_t>(lastGain), now());
}

// Both recharges must exist and fall on the same local day. A first one at 10:00 and a second at
// 23:30 qualify; a second at 00:10 the next day doesn't.
bool ActivityData::secondRechargeOnFirstDay() const
{
    int64_t midnight = 0;
    return firstRechargeTime > 0 && secondRechargeTime > 0 && LocalDates::midnightOf(firstRechargeTime, midnight) &&
           LocalDates::sameDay(secondRechargeTime, midnight + kLastSecond);
}

// Tells whether the condition of a prize is met, regardless of whether the prize was gained or its
// page is open. Callers combine it with isGainedPrize and, for pages, isActivityValidity.
bool ActivityData::isActivityCompleted(int activityId)
{
    const pb::CharDef& self = character();
    const int32_t lastLoginPrize = static_cast<int32_t>(self.lastgainsevendayprizetime());
    // One login prize a day: once one was taken today, none of the seven counts as completed until
    // tomorrow, even if enough login days have piled up.
    if (activityId >= 1001 && activityId <= 1007 && lastLoginPrize > 0 &&
        TimeData::getInstance()->isSameDay(lastLoginPrize)) {
        return false;
    }
    static constexpr int kLevels[] = {10, 15, 20, 25, 30, 35, 40, 45, 50, 55, 60};
    static constexpr int kRecharges[] = {300, 500, 1000, 3000, 5000, 10000};
    int hour = 0;
    if (activityId == 1001 || activityId == 1002) {
        return cumulativeLoginDays >= activityId - 1000;
    }
    if (activityId >= 1003 && activityId <= 1007) {
        // These prizes go in sequence: 1005 needs 1004 to be gained and at least 5 login days.
        return isGainedPrize(activityId - 1) && cumulativeLoginDays >= activityId - 1000;
    }
    if (activityId >= 2001 && activityId <= 2011) {
        return reaches(activityId, 2001, kLevels, self.level());
    }
    if (activityId >= 3001 && activityId <= 3006) {
        return reaches(activityId, 3001, kRecharges, self.rechargetotalmoney());
    }
    if (activityId >= 9001 && activityId <= 9007) {
        return rechargeDay[activityId - 9001];
    }
    if (activityId >= 13001 && activityId <= 13006) {
        return self.level() >= byActivityIdGetNeedCharLevel(activityId);
    }
    switch (activityId) {
    case 4001:
        return self.rechargetotalmoney() > 0;
    case 5001:
        return secondRechargeOnFirstDay();
    case 6001:
        // A rank of 0 falls in neither band, so a player without a rank gets neither prize.
        return upgrade40LevelRank >= 1 && upgrade40LevelRank <= 10;
    case 6002:
        return upgrade40LevelRank >= 11 && upgrade40LevelRank <= 30;
    case kNoonPower:
        // The hours 12 and 13 cover 12:00 to 13:59; the night power likewise runs from 18:00 to
        // 19:59.
        return LocalDates::hourOf(now(), hour) && (hour == 12 || hour == 13);
    case kNightPower:
        return LocalDates::hourOf(now(), hour) && (hour == 18 || hour == 19);
    case kMonthCardPrize:
        return isMonthCardVip();
    case kLifeLongPrize:
        return self.issvip();
    case kLiuLiangPrize:
        return canGainLiuLiangPrize;
    default:
        return false;
    }
}

// Returns the character level a prize needs, for example 20 for 13004, and 0 for ids outside the
// range.
int ActivityData::byActivityIdGetNeedCharLevel(int activityId)
{
    static constexpr int kNeeds[] = {7, 10, 15, 20, 25, 30};
    return activityId >= 13001 && activityId <= 13006 ? kNeeds[activityId - 13001] : 0;
}

// Turns a page's day offsets into timestamps; in this mode beginDate and endDate hold numbers of
// days after the base, not dates. With a base on the 3rd at 15:00 and offsets 0 and 7, begin is
// the 3rd at 00:00 and end the 10th, at 00:00 or, without endAtMidnight, at 23:59:59. On false the
// outputs must not be used.
bool ActivityData::dayWindow(const ActivityType& type, int64_t base, bool endAtMidnight, int64_t& begin,
                             int64_t& end) const
{
    const int64_t firstDay = base + std::atoi(type.beginDate.c_str()) * kDay;
    const int64_t lastDay = base + std::atoi(type.endDate.c_str()) * kDay;
    if (!LocalDates::midnightOf(firstDay, begin) || !LocalDates::midnightOf(lastDay, end)) {
        return false;
    }
    if (!endAtMidnight) {
        end += kLastSecond;
    }
    return true;
}

// Tells whether a page is open now. Both limits are inclusive, and an unknown page is closed.
// Pages that close when all is gained must also have a prize left, whatever their dates say.
bool ActivityData::isActivityValidity(int typeId)
{
    const ActivityType* type = getActivityTypeTemplate(typeId);
    if (!type) {
        return false;
    }
    if (typeId == kLiuLiangPage) {
        return isLiuliangActivity(*type);
    }
    TimeData* time = TimeData::getInstance();
    int64_t begin = 0;
    int64_t end = 0;
    bool windowed = true;
    switch (type->dateType) {
    case ActivityType::DATES:
        begin = time->getTimeStampByDateString(type->beginDate);
        end = time->getTimeStampByDateString(type->endDate);
        break;
    case ActivityType::ZONE_DAYS:
        windowed = dayWindow(*type, time->m_zoneOpenTime, false, begin, end);
        break;
    case ActivityType::CHARACTER_DAYS:
        windowed = dayWindow(*type, characterCreated(), true, begin, end);
        break;
    default:
        // Other date types have no window, so such a page stays open for as long as the prize rule
        // allows.
        return !closesWhenAllGained(typeId) || typePrizesIsCanGain(typeId);
    }
    if (!windowed || now() < begin || now() > end) {
        return false;
    }
    return !closesWhenAllGained(typeId) || typePrizesIsCanGain(typeId);
}

bool ActivityData::isLiuliangActivity(const ActivityType& type)
{
    // A prize that is earned but not yet collected keeps the page open whatever the dates.
    if (isActivityCompleted(kLiuLiangPrize) && !isGainedPrize(kLiuLiangPrize)) {
        return true;
    }
    int64_t begin = 0;
    int64_t end = 0;
    if (!dayWindow(type, TimeData::getInstance()->m_zoneOpenTime, true, begin, end) || now() < begin) {
        return false;
    }
    int64_t deadline = end + kLiuLiangGrace;
    // Gaining late moves the deadline, so the page stays for two full days after the gain. With an
    // end on the 10th at 00:00 it normally closes after the 12th at 00:00; a gain on the 11th
    // extends that to the 13th at 23:59:59.
    if (isGainedPrize(kLiuLiangPrize) && gainLiuLiangPrizeTime > end) {
        int64_t gainDay = 0;
        if (!LocalDates::midnightOf(gainLiuLiangPrizeTime, gainDay)) {
            return false;
        }
        deadline = gainDay + kLastSecond + kLiuLiangGrace;
    }
    return now() <= deadline;
}

// Gives the plain window of the page, without the grace days that isLiuliangActivity adds.
bool ActivityData::liuliangDates(int64_t& begin, int64_t& end) const
{
    const ActivityType* type = getActivityTypeTemplate(kLiuLiangPage);
    return type && dayWindow(*type, TimeData::getInstance()->m_zoneOpenTime, true, begin, end);
}

// True while at least one prize of the page isn't gained, whether or not its condition is met. A
// page without prizes also counts as true, so that it isn't closed for having nothing left.
bool ActivityData::typePrizesIsCanGain(int typeId)
{
    const std::vector<const ActivityPrize*> prizes = getPrizeListByType(typeId);
    return prizes.empty() || std::any_of(prizes.begin(), prizes.end(), [this](const ActivityPrize* prize) {
               return !isGainedPrize(prize->activityId);
           });
}

std::string ActivityData::getActivityDateStr(int typeId) const
{
    const ActivityType* type = getActivityTypeTemplate(typeId);
    if (!type) {
        return "";
    }
    TimeData* time = TimeData::getInstance();
    int64_t begin = 0;
    int64_t end = 0;
    switch (type->dateType) {
    case ActivityType::DATES:
        begin = time->getTimeStampByDateString(type->beginDate);
        end = time->getTimeStampByDateString(type->endDate);
        break;
    case ActivityType::ZONE_DAYS:
    case ActivityType::CHARACTER_DAYS: {
        const int64_t base = type->dateType == ActivityType::ZONE_DAYS ? time->m_zoneOpenTime : characterCreated();
        // Not rounded to midnight as in dayWindow, since only the date of the begin is printed and
        // the end is rounded below.
        begin = base + std::atoi(type->beginDate.c_str()) * kDay;
        end = base + std::atoi(type->endDate.c_str()) * kDay;
        break;
    }
    default:
        break;
    }
    // The text ends on the day before the end's date.
    struct tm first {};
    struct tm last {};
    int64_t endDay = 0;
    // Half a day before the end's midnight is about noon of the day before, far enough from both
    // midnights that a clock change can't shift the date. An end anywhere on the 10th prints the
    // 9th.
    if (begin > 0 && end > 0 && LocalDates::dateOf(begin, first) && LocalDates::midnightOf(end, endDay) &&
        LocalDates::dateOf(endDay - kDay / 2, last)) {
        // The year in struct tm counts from 1900 and the month from 0, hence the additions.
        return LanguageManager::translate("ACITIVYT_VALIDITY_STR", first.tm_year + 1900, first.tm_mon + 1,
                                          first.tm_mday, last.tm_year + 1900, last.tm_mon + 1, last.tm_mday);
    }
    return LanguageManager::translate("PERPETUAL");
}

bool ActivityData::isCanGainReward()
{
    for (const auto& [id, prize] : prizesById) {
        if (isActivityValidity(prize.activityType) && isActivityCompleted(id) && !isGainedPrize(id)) {
            return true;
        }
    }
    // The two free powers are asked for separately, so they count even when no open page lists
    // them.
    return (isActivityCompleted(kNightPower) && !isGainedPrize(kNightPower)) ||
           (isActivityCompleted(kNoonPower) && !isGainedPrize(kNoonPower));
}

// Counts whole days between midnights, so the start day is included: with 30 valid days the result
// is 30 on the first day, 1 after 29 days and 0 from then on. Unreadable dates also give 0.
int ActivityData::cardVipRemainDays() const
{
    int64_t started = 0;
    int64_t today = 0;
    if (!LocalDates::midnightOf(static_cast<int32_t>(character().monthcardvipstarttime()), started) ||
        !LocalDates::midnightOf(now(), today)) {
        return 0;
    }
    const int64_t left = character().monthcardvipvaliddays() - (today - started) / kDay;
    return left > 0 ? static_cast<int>(left) : 0;
}

bool ActivityData::isMonthCardVip() const
{
    const int left = cardVipRemainDays();
    // More days left than the card is valid for means that it starts in the future: a 30-day card
    // starting tomorrow gives 31 and isn't active yet.
    return left != 0 && left <= character().monthcardvipvaliddays();
}

// Must run once per new day, since each call adds a login day; the next message that carries the
// count replaces it. The stored ids and the gain times of the free powers are cleared together,
// because isGainedPrize consults both.
void ActivityData::dailyResetActivity()
{
    auto freePower = [](int id) { return id == kNoonPower || id == kNightPower; };
    gainedPrizeIds.erase(std::remove_if(gainedPrizeIds.begin(), gainedPrizeIds.end(), freePower), gainedPrizeIds.end());
    lastGainFreeNoonActionPowerTime = 0;
    lastGainFreeNightActionPowerTime = 0;
    ++cumulativeLoginDays;
}
