/*
 * Answers every per-type city question from one constant table. Each getter finds the type's row
 * through rowOf and returns one column of it, so a new type needs one row and no change to the
 * getters. The repair time takes one step more: the row holds a selector, which fixTimeOf turns
 * into a field of the loaded battle constants. Nothing is cached, so a getter can be called at any
 * time and in any order.
 */
#include "battle/include/CityConfig.h"

#include "battle/BattleDataManager.h"

namespace battle {
namespace {

// Which repair constant a type reads.
enum FixTimeSetting {
    kFix1,
    kFix2,
    kFix3,
    kFix4,
    kFix5,
    kFix6,
    kFix7,
    kFix8,
    kFix9,
    kFix10,
    kFix11,
    kFix21,
    kFix22,
    kFix23,
    kFix24,
    kFix25,
};

// The rows below fill these fields by position. A field added or moved here shifts the values of
// every row, and neighbouring numeric columns would swap without a compile error.
struct CityTypeRow {
    int type;
    double radius;
    bool dynamic;
    FixTimeSetting fixTime;
    double numYOffset;
    // Single-precision constants, widened as the city graphic reads them.
    float selectCircleScale;
    double namePanelYOff;
    double attackNumYOff;
    double attackNumScale;
    float backYOff;
    float skillScale;
    int bloodCount;
};

// The last row is every type not listed.
constexpr CityTypeRow kRows[] = {
    {kCityCommonUltraLarge, 120, false, kFix1, 32, 0.7f, -72, 75, 0.7, -45, 1.0f, 0},
    {kCityCommonLarge, 100, false, kFix2, 0, 1.7f, -92, 50, 1.0, -45, 1.2f, 30},
    {kCityCommonMiddle, 80, false, kFix3, -12, 1.1f, -77, 20, 0.9, -45, 1.0f, 15},
    {kCityCommonSmall, 60, false, kFix4, -25, 0.7f, -72, -10, 0.8, -45, 1.0f, 0},
    {kCityCommonMiniature, 40, false, kFix5, -25, 0.7f, -72, -10, 0.8, -45, 0.7f, 5},
    {kCityTowerSingleAttack, 60, true, kFix6, -12, 1.1f, -77, 20, 0.9, -45, 0.7f, 5},
    {kCityTowerMultiAttack, 60, true, kFix7, -12, 1.1f, -77, 20, 0.9, -45, 1.0f, 0},
    {kCityTowerAddBuff, 60, true, kFix8, -12, 1.1f, -77, 20, 0.9, -45, 1.0f, 0},
    {kCityTowerSubBuff, 60, true, kFix9, -12, 0.7f, -72, -10, 0.8, -45, 1.0f, 0},
    {kCityBank, 120, true, kFix10, 32, 0.7f, -72, 75, 0.7, -45, 1.0f, 0},
    {kCityTowerPitfall, 80, true, kFix11, -12, 1.1f, -77, 20, 0.9, -45, 1.0f, 0},
    {kCityPitfallNoCooldown, 80, false, kFix1, 32, 0.7f, -72, 75, 0.7, 0, 0.7f, 0},
    {kCityPitfallCooldown, 80, false, kFix1, 32, 0.7f, -72, 75, 0.7, 0, 0.7f, 0},
    {kCityBoss, 80, true, kFix21, 0, 1.7f, -92, 50, 1.0, -45, 1.0f, 0},
    {kCityDynamicWalkSpeed, 80, true, kFix22, -12, 1.1f, -77, 20, 0.9, -45, 0.7f, 5},
    {kCityDynamicAttack, 80, true, kFix23, -12, 1.1f, -77, 20, 0.9, -45, 0.7f, 5},
    {kCityDynamicConscribe, 80, true, kFix24, -12, 1.1f, -77, 20, 0.9, -45, 0.7f, 5},
    {kCityDynamicDefence, 80, true, kFix25, 32, 0.7f, -72, 75, 0.7, -45, 0.7f, 5},
    {kCityBoss2, 80, true, kFix1, 0, 1.7f, -92, 50, 1.0, -45, 1.5f, 0},
    {kCityNewTower, 80, false, kFix1, -25, 0.7f, -15, 75, 0.7, -45, 1.0f, 0},
    {0, 80, true, kFix1, 32, 0.7f, -72, 75, 0.7, -45, 1.0f, 0},
};

// Searches the listed rows from the top, so the first match would win if a type were entered
// twice. The reference points into the constant table and stays valid for the whole run.
const CityTypeRow& rowOf(int type)
{
    // The index of the fallback row: 21 rows give 20. The loop stops before it, so type 15 matches
    // none of rows 0 to 19 and gets radius 80 and the dynamic flag from row 20.
    constexpr int kLast = sizeof(kRows) / sizeof(kRows[0]) - 1;
    for (int i = 0; i < kLast; ++i) {
        if (kRows[i].type == type) {
            return kRows[i];
        }
    }
    return kRows[kLast];
}

int fixTimeOf(const BattleDef& def, FixTimeSetting setting)
{
    switch (setting) {
    case kFix1:
        return def.Conf_City1_FixTime;
    case kFix2:
        return def.Conf_City2_FixTime;
    case kFix3:
        return def.Conf_City3_FixTime;
    case kFix4:
        return def.Conf_City4_FixTime;
    case kFix5:
        return def.Conf_City5_FixTime;
    case kFix6:
        return def.Conf_City6_FixTime;
    case kFix7:
        return def.Conf_City7_FixTime;
    case kFix8:
        return def.Conf_City8_FixTime;
    case kFix9:
        return def.Conf_City9_FixTime;
    case kFix10:
        return def.Conf_City10_FixTime;
    case kFix11:
        return def.Conf_City11_FixTime;
    case kFix21:
        return def.Conf_City21_FixTime;
    case kFix22:
        return def.Conf_City22_FixTime;
    case kFix23:
        return def.Conf_City23_FixTime;
    case kFix24:
        return def.Conf_City24_FixTime;
    case kFix25:
        return def.Conf_City25_FixTime;
    }
    // Reached for a value that is no enumerator; each enumerator returns above.
    return 0;
}

}  // namespace

double getCityRadius(int type)
{
    return rowOf(type).radius;
}

bool isDynamicCity(int type)
{
    return rowOf(type).dynamic;
}

// Several types share a constant: 1, 12, 13, 26, 27 and every unlisted type read
// Conf_City1_FixTime, so a change to that constant reaches all of them.
double getFixTime(int type)
{
    const BattleDef* def = CBattleDataManager::sharedBattleDataManager()->getBattleDef();
    if (def == nullptr) {
        return 0;
    }
    // The constant is stored signed and read as an unsigned count.
    return static_cast<double>(static_cast<unsigned int>(fixTimeOf(*def, rowOf(type).fixTime)));
}

double getCityNumYOffset(int type)
{
    return rowOf(type).numYOffset;
}

double getCitySelectCircleScale(int type)
{
    // Widened from float, so 0.7f arrives as about 0.69999999 and does not compare equal to the
    // double 0.7.
    return rowOf(type).selectCircleScale;
}

double getCityNamePanelYOff(int type)
{
    return rowOf(type).namePanelYOff;
}

double getAttackNumYOff(int type)
{
    return rowOf(type).attackNumYOff;
}

double getAttackNumScale(int type)
{
    return rowOf(type).attackNumScale;
}

float getCityBackYOff(int type)
{
    return rowOf(type).backYOff;
}

float getCitySkillScale(int type)
{
    return rowOf(type).skillScale;
}

int getCityBloodCount(int type)
{
    return rowOf(type).bloodCount;
}

// The same for every type, which is why it has no column in the table.
float getCityBloodXOff(int)
{
    return 0.0f;
}

}  // namespace battle
