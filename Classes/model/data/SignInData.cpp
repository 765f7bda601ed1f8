/*
 * Loads the monthly prize table and keeps the sign-in configurations and records the server sends.
 * Prizes are grouped by month as rows are read, while configurations and records are merged so
 * that a repeated one adds nothing. The check for today uses neither list: it reads the
 * character's last sign-in time from PlayerInfoData and lets TimeData compare the day.
 */
#include "model/data/SignInData.h"

#include "model/data/PlayerInfoData.h"
#include "model/data/TimeData.h"
#include "model/templates/TableFile.h"
#include "model/templates/TemplateRow.h"

#include <algorithm>

void SignInData::parseJsonData(const std::string& prefix)
{
    const char* name = "sign_in_prize.json";
    readTableFile(prefix, name, [&](const rapidjson::Value& document) {
        forEachTemplateRow(document, name, [&](TemplateRow& row) {
            SignInPrizeInfo prize;
            prize.month = row.integer("Month");
            prize.position = row.integer("Pos");
            prize.gold = row.integer("Gold");
            prize.money = row.integer("Money");
            prize.goodsTemplateId = row.integer("TemplateId");
            prize.goodsCount = row.integer("Count");
            prize.doubleVipLevel = row.integer("DoubleVipLevel");
            // Asked after the last field is read, so a row with a bad field is left out whole.
            if (row.good()) {
                // Rows are appended, so parsing the same file twice would list each prize twice.
                prizesByMonth[prize.month].push_back(prize);
            }
        });
    });
}

void SignInData::setSignInConfig(const pb::SignInConfigDef& config)
{
    auto sameDays = [&config](const pb::SignInConfigDef& kept) {
        return kept.signincontinuousdays() == config.signincontinuousdays();
    };
    auto kept = std::find_if(configs.begin(), configs.end(), sameDays);
    if (kept == configs.end()) {
        configs.push_back(config);
    } else {
        *kept = config;
    }
}

void SignInData::setSignInRecord(long long stamp)
{
    // A linear search keeps the stamps in arrival order.
    if (std::find(signInTimes.begin(), signInTimes.end(), stamp) == signInTimes.end()) {
        signInTimes.push_back(stamp);
    }
}

const std::vector<SignInPrizeInfo>* SignInData::getSignInPrizesByMonth(int month) const
{
    auto found = prizesByMonth.find(month);
    return found == prizesByMonth.end() ? nullptr : &found->second;
}

int SignInData::getDayCountByYearAndMonth(int year, int month)
{
    if (month == 2) {
        // Century years are leap only when divisible by 400: 2000 has 29 days, 1900 has 28.
        const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
        return leap ? 29 : 28;
    }
    return month == 4 || month == 6 || month == 9 || month == 11 ? 30 : 31;
}

bool SignInData::isTodayChecked() const
{
    const int64_t last = PlayerInfoData::getInstance()->getCharDef().lastsignintime();
    return TimeData::getInstance()->isSameDay(static_cast<int32_t>(last));
}
