#include "model/data/PlayerInfoData.h"

#include "common/ConfigManager.h"
#include "manager/ManagerNotices.h"
#include "manager/WealthSeams.h"
#include "model/ModelNotices.h"
#include "model/data/TimeData.h"
#include "support/user_default/VLUserDefault.h"

#include <ctime>

namespace {

// Year and month of a stamp in the local zone.
std::pair<int, int> localMonth(int64_t stamp)
{
    const time_t value = static_cast<time_t>(stamp);
    struct tm calendar = {};
    localtime_r(&value, &calendar);
    return {calendar.tm_year, calendar.tm_mon};
}

}  // namespace

PlayerInfoData::PlayerInfoData()
{
    vela::VLUserDefault* settings = vela::VLUserDefault::sharedUserDefault();
    notificationEnabled = settings->getBoolForKey("enable_notification", true);
    battleInviteAllowed = !settings->getBoolForKey("forbide_invite_battle", false);
}

void PlayerInfoData::clearPlayerState()
{
    userDef.Clear();
    charDef.Clear();
    avatarInfo.Clear();
    fightingPower.Clear();
    drawCardRecord.Clear();
    exchangeGoldTimesLimit = 0;
    buyActionPowerTimesLimit = 0;
}

void PlayerInfoData::dailyReset()
{
    dailyReset(*ConfigManager::getInstance());
}

void PlayerInfoData::dailyReset(const ConfigManager& settings)
{
    drawCardRecord.set_lastfreetimenormalmode(0);
    drawCardRecord.set_lastfreetimeadvancedmode(0);
    drawCardRecord.set_todayfreetimesnormalmode(0);
    charDef.set_remainranksportstimes(settings.dailyTotalRankSportsTimes);
    charDef.set_buyranksportstimes(0);
    charDef.set_remaincorpsebattletimes(settings.dailyTotalCorpseBattleCounts);
    charDef.set_trainingmodetimes(settings.maxTrainingModeTimes);
    charDef.set_requestfriendwarsoldiertimes(0);
    charDef.set_buycorpsebattletimes(0);
    charDef.set_dailyremaingeneralbattlemodetimes(settings.dailyGeneralBattleCount);
    charDef.set_dailybossrushresettimes(0);
    charDef.set_lastswapsoldierabilitytime(0);
    charDef.set_dailybuygeneralbattlemodetimes(0);
    charDef.set_exchangegoldtimes(0);
    charDef.set_towermoderemianresettimes(1);
    // The server counts these per day: yesterday's would raise today's reset
    // and action-power prices, cut the resets and training buys left, hold
    // back today's gifts, and leave no training attempt where the new day
    // gives the configured number.
    charDef.set_dailyresetstreetrushmodecount(0);
    charDef.set_sendgifttimes(0);
    charDef.set_exchangeactionpowertimes(0);
    charDef.set_buytrainingmodetimes(0);
    resetSignInMonth();
}

// The month's sign-ins count again from 0 in a new calendar month; year and
// month are both compared, so a sign-in in the same month a year ago resets too.
void PlayerInfoData::resetSignInMonth()
{
    if (charDef.lastsignintime() <= 0) {
        return;
    }
    if (localMonth(charDef.lastsignintime()) == localMonth(TimeData::getInstance()->getNowTimeStamp())) {
        return;
    }
    charDef.set_totalsignintimes(0);
    ModelNotices::kMonthReset.post();
    ManagerNotices::kRefreshSignInPrizeGainRecord.post();
}

const char* PlayerInfoData::getCharacterGenderHeadIcon(pb::Gender gender)
{
    return gender == pb::GIRL ? "ui/common/avatar/girl_ico2.png" : "ui/common/avatar/boy_ico2.png";
}

int PlayerInfoData::getExchangeGoldPrice(int n)
{
    if (n <= 0) {
        return 0;
    }
    if (n <= 2) {
        return 10;
    }
    if (n <= 4) {
        return 15;
    }
    if (n < 20) {
        return 20;
    }
    if (n < 150) {
        return 25 + 5 * ((n - 20) / 10);
    }
    return 90;
}

int PlayerInfoData::getExchangeSinewPrice(int n)
{
    return PlayerWealth::exchangeSinewPrice(n);
}

int PlayerInfoData::moneyToGoldExchangeNumberEveryTime(bool next) const
{
    const int times = charDef.exchangegoldtimes() + (next ? 1 : 0);
    return 10000 + 250 * charDef.level() + 100 * times;
}

int PlayerInfoData::getCharacterQuality(int suitLevel) const
{
    const int level = suitLevel == -1 ? charDef.suitlevel() : suitLevel;
    if (level == 1) {
        return 1;
    }
    if (level >= 2 && level <= 3) {
        return 2;
    }
    if (level >= 4 && level <= 6) {
        return 3;
    }
    if (level >= 7 && level <= 10) {
        return 4;
    }
    if (level >= 11 && level <= 16) {
        return 5;
    }
    return 0;
}
