#pragma once

#include "cocoa/VLObject.h"
#include "seams/InstalledSeam.h"

#include <map>

struct AchievementConfigs;

namespace pb {
class SoldierOpt;
}

// Where the battle's achievements go: the battle-mode model, which keeps
// the levels of the achievement table, compares each measurement with the
// next level of its type, tells the server and asks for the pop-up. The
// start-up installs the model's; with none installed a measurement goes
// nowhere and a table row is dropped with a log line. Main thread only.
class BattleAchievementModel : public InstalledSeam<BattleAchievementModel> {
public:
    virtual ~BattleAchievementModel() = default;
    virtual void checkAchievementByID(int /*type*/, int /*value*/) {}
    // A row of the achievement table, as the battle's configuration reads it.
    virtual void addAchievementConfig(const AchievementConfigs& row);
};

// Measures the feats of the own player during a battle and hands each, as
// an achievement type and a value, to the battle-mode model: per logic step
// (checkFrameEvent, the clock's end-of-step check), per send-troops order of
// the own player as it is received (checkSendtropsEvent), and on single
// events the sides, cities and units report. Types 11 to 16 are measured
// values, 17 to 23 counts the model adds up. The pop-up is the HUD's. One
// process-wide object, never reset between battles (its small-send records
// carry over to the next battle's first order). Main thread only.
class BattleAchievement : public vela::VLObject {
public:
    static BattleAchievement* getInstance();
    // Deletes the instance; the next call makes a fresh one.
    static void destroyInstance();

    // Nothing while the battle's script has closed the checks.
    void checkAchievementByID(int type, int value);

    void checkSingleCitySoldiers(int value) { checkAchievementByID(11, value); }
    void checkAllCitysSoldiers(int value) { checkAchievementByID(12, value); }
    void checkSoldiersCount(int value) { checkAchievementByID(13, value); }
    void checkSendtropsCountCross100AtMoment(int value) { checkNonZero(14, value); }
    void checkBeAttackCityCountAtMoment(int value) { checkNonZero(15, value); }
    void checkAttackCityCountAtMoment(int value) { checkNonZero(16, value); }
    void checkCitySendtropTimeAndCount(int value) { checkAchievementByID(17, value); }
    void checkSendtropsCountCross100(int value) { checkNonZero(18, value); }
    void checkSoldierKillEnemy(int value) { checkAchievementByID(19, value); }
    void checkEnemyKillSoldier(int value) { checkAchievementByID(20, value); }
    void checkCityKillEnemy(int value) { checkAchievementByID(21, value); }
    void checkEnterCitySuccess(int value) { checkAchievementByID(22, value); }
    void checkInvalidSendtrop(int value) { checkAchievementByID(23, value); }

    // The garrisons of the own cities and the sieges around own and enemy
    // cities, once per logic step.
    void checkFrameEvent();
    // A send-troops order of the own player as it arrives, with the cities
    // as they are then: the soldiers sent, the armies beyond one and the
    // small sends (under 5 soldiers) of each sending city.
    void checkSendtropsEvent(const pb::SoldierOpt& order);

    // The cities with a small send in the latest orders, by map city id.
    struct SendTropCity_Count {
        int count = 1;
        bool marked = false;
    };
    const std::map<int, SendTropCity_Count>& getSmallSends() const { return smallSends; }

private:
    BattleAchievement() = default;
    void checkNonZero(int type, int value);

    std::map<int, SendTropCity_Count> smallSends;
};
