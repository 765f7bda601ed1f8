/*
 * Builds a plain record from one macro list of type and name pairs: BATTLE_DEF_FIELDS applies the
 * macro it is handed to each pair, and BattleDef hands it one that declares a member. A pair added
 * to the list therefore becomes a member with no second edit here. HarmNumeral fetches such a
 * record from the registry and takes its divisors, addends and factors from it, so a changed value
 * shifts the results of its formulas. With Conf_AttackModulus at 50, for instance, an attack of
 * 500 against no defence gives 500 / 50 / 100 = 0.1.
 */
#pragma once

// The battle's tuning constants, one set of "battle/config/T_BattleDef.xml",
// each field named after its element. BATTLE_DEF_FIELDS lists them in file
// order with their types, so that the record and its reader cannot drift
// apart. A new record is all zero.
#define BATTLE_DEF_FIELDS(X)                     \
    X(double, Conf_AttackModulus)                \
    X(double, Conf_DefenseModulus)               \
    X(double, Conf_WalkSpeedModulus)             \
    X(double, Conf_CritModulus)                  \
    X(double, Conf_AntiCritModulus)              \
    X(double, Conf_HitModulus)                   \
    X(double, Conf_EvadeModulus)                 \
    X(double, Conf_ConscribeA)                   \
    X(double, Conf_ConscribeB)                   \
    X(double, Conf_ConscribeC)                   \
    X(double, Conf_ConscribeD)                   \
    X(double, Conf_CritA)                        \
    X(double, Conf_AntiCritA)                    \
    X(double, Conf_HitA)                         \
    X(double, Conf_EvadeA)                       \
    X(double, Conf_WalkSpeedA)                   \
    X(unsigned int, Conf_City1_ConscribeRate)    \
    X(unsigned int, Conf_City2_ConscribeRate)    \
    X(unsigned int, Conf_City3_ConscribeRate)    \
    X(unsigned int, Conf_City4_ConscribeRate)    \
    X(unsigned int, Conf_City5_ConscribeRate)    \
    X(unsigned int, Conf_City22_ConscribeRate)   \
    X(unsigned int, Conf_City23_ConscribeRate)   \
    X(unsigned int, Conf_City24_ConscribeRate)   \
    X(unsigned int, Conf_City25_ConscribeRate)   \
    X(double, Conf_Player_Conscribe1)            \
    X(double, Conf_Player_Conscribe2)            \
    X(double, Conf_Player_Conscribe3)            \
    X(double, Conf_Player_Conscribe4)            \
    X(double, Conf_Player_Conscribe5)            \
    X(double, Conf_Player_Conscribe6)            \
    X(double, Conf_ConscribeOverFlowBaseSpeed)   \
    X(double, Conf_ConscribeOverFlowModulus)     \
    X(double, Conf_NeutralCityDeclineInterval)   \
    X(double, Conf_NeutralCityDeclineSoldiers)   \
    X(double, Conf_NeutralCityConscribeInterval) \
    X(double, Conf_NeutralCityConscribeSoldiers) \
    X(double, Conf_NeutralCityMaxSoldiers)       \
    X(double, Conf_NeutralCityDefaultSoldiers)   \
    X(double, Conf_NeutralCityAttackHarmRate)    \
    X(double, Conf_NeutralCityBeAttackHarm)      \
    X(double, Conf_CalcLevelFuncParam)           \
    X(double, Conf_CalcLevelFuncParam2)          \
    X(double, Conf_SendtroopsA)                  \
    X(int, Conf_City1_FixTime)                   \
    X(int, Conf_City2_FixTime)                   \
    X(int, Conf_City3_FixTime)                   \
    X(int, Conf_City4_FixTime)                   \
    X(int, Conf_City5_FixTime)                   \
    X(int, Conf_City6_FixTime)                   \
    X(int, Conf_City7_FixTime)                   \
    X(int, Conf_City8_FixTime)                   \
    X(int, Conf_City9_FixTime)                   \
    X(int, Conf_City10_FixTime)                  \
    X(int, Conf_City11_FixTime)                  \
    X(int, Conf_City21_FixTime)                  \
    X(int, Conf_City22_FixTime)                  \
    X(int, Conf_City23_FixTime)                  \
    X(int, Conf_City24_FixTime)                  \
    X(int, Conf_City25_FixTime)                  \
    X(int, Conf_City22_walkcount)                \
    X(int, Conf_City22_attackcount)              \
    X(int, Conf_City22_deathcount)               \
    X(int, Conf_City23_walkcount)                \
    X(int, Conf_City23_attackcount)              \
    X(int, Conf_City23_deathcount)               \
    X(int, Conf_City24_walkcount)                \
    X(int, Conf_City24_attackcount)              \
    X(int, Conf_City24_deathcount)               \
    X(float, Conf_Shake_delaytime)               \
    X(float, Conf_Shake_shaketime)               \
    X(float, Conf_Shake_strenth)                 \
    X(int, Conf_Climate1StateId)                 \
    X(int, Conf_Climate2StateId)                 \
    X(int, Conf_Climate3StateId)                 \
    X(int, Conf_Climate4StateId)                 \
    X(int, Conf_Climate5StateId)                 \
    X(int, Conf_Climate6StateId)                 \
    X(float, Conf_TempGeneralEnterCityRate)      \
    X(float, Conf_PVP_FIGHT_TIME)                \
    X(float, Conf_angerSkillConfigValue)         \
    X(float, Conf_angerSkillPerSecondsRecov)     \
    X(float, Conf_RandomModulBattleIntevalTime)  \
    X(float, Conf_city_max_value_a)              \
    X(float, Conf_CHOOSE_AREA_WIDTH)             \
    X(float, Conf_Ranksports_Value_A)            \
    X(float, Conf_Ranksports_Value_B)            \
    X(float, Conf_Ranksports_Value_C)            \
    X(float, Conf_SendtroopsInterval)            \
    X(float, Conf_InitMoraleValue)               \
    X(float, Conf_MoraleMaxValue)                \
    X(float, Conf_MoraleRecoverInterval)         \
    X(float, Conf_MoraleRecoverValue)            \
    X(float, Conf_TriggerSkillConsumeMoraleValue)

// Several fields serve as divisors, so a record still at zero gives no usable chances: for hit 10
// at level 5, calcFunc is 5 / 0 + 0, infinity, and 10 / 0 / infinity is NaN. No draw is below NaN,
// so calcEvade then returns true and calcCrit false.
struct BattleDef {
// Turns a pair such as (float, Conf_Shake_strenth) into "float Conf_Shake_strenth = 0;". The same
// initialiser serves the whole list, so a field's type has to be one that 0 can initialise, as
// double, float, int and unsigned int are.
#define BATTLE_DEF_FIELD(type, name) type name = 0;
    // The macro is passed by name alone, and each pair in the list then calls it. No semicolon
    // follows, since each expansion brings its own. Members are laid out in list order, so
    // inserting a pair in the middle moves those after it, and code using the record must be
    // rebuilt together.
    BATTLE_DEF_FIELDS(BATTLE_DEF_FIELD)
#undef BATTLE_DEF_FIELD
};
