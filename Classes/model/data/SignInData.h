#pragma once

#include "pb/signIn.pb.h"
#include "seams/Singleton.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

// One row of "sign_in_prize.json": the prize of the sign-in whose count is `position`.
struct SignInPrizeInfo {
    int32_t month = 0;
    int32_t position = 0;
    int32_t gold = 0;
    int32_t money = 0;
    int32_t goodsTemplateId = 0;
    int32_t goodsCount = 0;
    // The VIP level from which the sign-in page shows the prize doubled.
    int32_t doubleVipLevel = 0;
};

// The daily sign-in: the monthly prize table, the server's sign-in
// configurations and records, and whether the player signed in today (by
// the character's last sign-in against the server's date). Main thread only.
class SignInData : public Singleton<SignInData> {
    friend Singleton<SignInData>;

public:
    // Appends the rows of "sign_in_prize.json" under the prefix to their months, in file order.
    void parseJsonData(const std::string& prefix);
    // Null for a month without rows.
    const std::vector<SignInPrizeInfo>* getSignInPrizesByMonth(int month) const;
    // Days of the month (month 1-12); 31 for values outside it.
    static int getDayCountByYearAndMonth(int year, int month);
    bool isTodayChecked() const;

    // The server sends every configuration at each login: one of a day count
    // already kept replaces it, so a re-login does not double the list.
    void setSignInConfig(const pb::SignInConfigDef& config);
    // The server sends the whole list at each login: a stamp already kept is skipped.
    void setSignInRecord(long long stamp);
    const std::vector<pb::SignInConfigDef>& signInConfigs() const { return configs; }
    const std::vector<long long>& signInRecords() const { return signInTimes; }

    // Today's prize is gained: the proxy sets it, the day change clears it.
    bool isTodayPrizeGained() const { return todayPrizeGained; }
    void setTodayPrizeGained(bool gained) { todayPrizeGained = gained; }

private:
    bool todayPrizeGained = false;
    SignInData() = default;

    std::vector<pb::SignInConfigDef> configs;
    std::vector<long long> signInTimes;
    std::map<int, std::vector<SignInPrizeInfo>> prizesByMonth;
};
