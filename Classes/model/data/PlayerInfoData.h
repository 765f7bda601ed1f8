#pragma once

#include "pb/battle.pb.h"
#include "pb/draw_card.pb.h"
#include "pb/fashion.pb.h"
#include "pb/login.pb.h"
#include "seams/Singleton.h"

#include <cstdint>
#include <string>
#include <vector>

class ConfigManager;

// The logged-in player's own records: the account, the character with its
// currencies, levels and daily counters, the worn fashion, the server's
// fighting-power figures, the card-draw record, the two VIP allowances and
// two local switches. The login flow and the proxies write the records,
// the character through mutableCharDef, the draw record and the
// allowances through their setters; besides holding them it does the daily reset, the exchange price formulas
// and the suit-level quality class. Main thread only.
class PlayerInfoData : public Singleton<PlayerInfoData> {
    friend Singleton<PlayerInfoData>;

public:
    // Empties every record (a fresh login, tests); the switches stay.
    void clearPlayerState();

    // The day change: clears the daily counters, refills the daily battle
    // counts from the game settings and, when the last sign-in lies in
    // another month (of any year), clears the month's sign-ins and posts
    // "MONTH_RESET" and "REFRESH_SIGN_IN_PRIZE_GAIN_RECORD".
    void dailyReset();
    void dailyReset(const ConfigManager& settings);

    static const char* getCharacterGenderHeadIcon(pb::Gender gender);
    // The money price of the day's n-th money-to-gold exchange.
    static int getExchangeGoldPrice(int n);
    // The money price of the day's n-th action-power purchase.
    static int getExchangeSinewPrice(int n);
    // The gold one exchange yields; `next`: the coming one.
    int moneyToGoldExchangeNumberEveryTime(bool next) const;
    // The quality class 0-5 of a suit level; -1 takes the character's own.
    int getCharacterQuality(int suitLevel) const;

    // Fills a fresh battle record of the local player for a battle the
    // client builds: the leader with its skill and innate abilities in
    // force, the war generals of the formation (or of formation 1) with
    // theirs, the soldier type (`warSoldierTemplateId` 0: the formation's)
    // and the eight line-up properties with the soldier's bonus, scaled by
    // `ratio` (below 0 taken as 0; the boss rush passes less than 1 for a
    // soldier that fought before). The first four `warGeneralIds` replace
    // the formation's generals when given. False when neither the formation
    // nor formation 1 exists; the leader's fields are written then.
    bool buildBattlePlayerInfo(pb::BattlePlayerDef* player, int formationId, int warSoldierTemplateId, float ratio,
                               const std::vector<std::string>* warGeneralIds) const;

    const pb::DrawCardRecord& getDrawCardRecord() const { return drawCardRecord; }
    void setDrawCardRecord(const pb::DrawCardRecord& record) { drawCardRecord = record; }
    // The VIP allowances: the extra money-to-gold exchanges and action-power purchases of a day.
    int32_t getExchangeGoldTimesLimit() const { return exchangeGoldTimesLimit; }
    void setExchangeGoldTimesLimit(int32_t limit) { exchangeGoldTimesLimit = limit; }
    int32_t getBuyActionPowerTimesLimit() const { return buyActionPowerTimesLimit; }
    void setBuyActionPowerTimesLimit(int32_t limit) { buyActionPowerTimesLimit = limit; }

    // The character: read by everyone, changed in place by the login flow
    // and the proxies as the server confirms a change.
    const pb::CharDef& getCharDef() const { return charDef; }
    pb::CharDef* mutableCharDef() { return &charDef; }

    // The account, the worn fashion and the fighting power, as the login flow stores them.
    const pb::UserDef& getUserDef() const { return userDef; }
    pb::UserDef* mutableUserDef() { return &userDef; }
    const pb::AvatarInfo& getAvatarInfo() const { return avatarInfo; }
    pb::AvatarInfo* mutableAvatarInfo() { return &avatarInfo; }
    const pb::FightingPower& getFightingPower() const { return fightingPower; }
    pb::FightingPower* mutableFightingPower() { return &fightingPower; }
    // The action power one purchase gives.
    int32_t getActionPowerPerPurchase() const { return actionPowerPerPurchase; }
    // The player's switches: push notifications and battle invitations; the
    // settings give them at start and the login's user data replaces them.
    bool isNotificationEnabled() const { return notificationEnabled; }
    void setNotificationEnabled(bool enabled) { notificationEnabled = enabled; }
    bool isBattleInviteAllowed() const { return battleInviteAllowed; }
    void setBattleInviteAllowed(bool allowed) { battleInviteAllowed = allowed; }

private:
    PlayerInfoData();

    pb::UserDef userDef;
    pb::AvatarInfo avatarInfo;
    pb::FightingPower fightingPower;
    int32_t actionPowerPerPurchase = 60;
    bool notificationEnabled = true;
    bool battleInviteAllowed = true;
    void resetSignInMonth();

    pb::CharDef charDef;
    pb::DrawCardRecord drawCardRecord;
    int32_t exchangeGoldTimesLimit = 0;
    int32_t buyActionPowerTimesLimit = 0;
};
