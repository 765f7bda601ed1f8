#pragma once

// The city types of the city table (pb::CityDef::CityType) and every
// constant that follows from a type alone: size, picture kind, repair time
// and the offsets and scales of what the city shows. Each lookup takes the
// type as an int and never fails: a value no type has (0, 14 to 20, 28 and
// above, negative ones; -1 is what soldier units pass) takes the values of
// the last row. Nothing else in the battle repeats these numbers.
namespace battle {

enum CityTypeId {
    kCityCommonUltraLarge = 1,
    kCityCommonLarge = 2,
    kCityCommonMiddle = 3,
    kCityCommonSmall = 4,
    kCityCommonMiniature = 5,
    kCityTowerSingleAttack = 6,
    kCityTowerMultiAttack = 7,
    kCityTowerAddBuff = 8,
    kCityTowerSubBuff = 9,
    kCityBank = 10,
    kCityTowerPitfall = 11,
    kCityPitfallNoCooldown = 12,
    kCityPitfallCooldown = 13,
    kCityBoss = 21,
    kCityDynamicWalkSpeed = 22,
    kCityDynamicAttack = 23,
    kCityDynamicConscribe = 24,
    kCityDynamicDefence = 25,
    kCityBoss2 = 26,
    kCityNewTower = 27,
};

// Collision radius in map points.
double getCityRadius(int type);
// Drawn as an animated figure rather than a still picture.
bool isDynamicCity(int type);
// The repair time in milliseconds: the type's "Conf_CityN_FixTime" of the
// loaded battle constants (0 while none are loaded).
double getFixTime(int type);
double getCityNumYOffset(int type);
double getCitySelectCircleScale(int type);
double getCityNamePanelYOff(int type);
double getAttackNumYOff(int type);
double getAttackNumScale(int type);
float getCityBackYOff(int type);
float getCitySkillScale(int type);
int getCityBloodCount(int type);
float getCityBloodXOff(int type);

// Ordinary cities (types 1 to 5).
inline bool isCommonCity(int type)
{
    return type >= kCityCommonUltraLarge && type <= kCityCommonMiniature;
}
inline bool isBossCity(int type)
{
    return type == kCityBoss || type == kCityBoss2;
}
// Where the city pictures come from: the still pictures' shared sheets
// "battle/cities/static/static_<n>.plist", each dynamic city's own sheet
// or armature under "battle/cities/dynamic/", and the tired bar's parts.
inline constexpr const char* CityGraphicStatic_Path = "battle/cities/static/";
inline constexpr const char* CityGraphicStatic_Plist_Prefix = "static_";
inline constexpr const char* CityGraphicDynamic_Path = "battle/cities/dynamic/";
inline constexpr const char* CityTiredProgressBG_Res = "battleui/battle/tired_back.png";
inline constexpr const char* CityTiredProgressBar_Res = "battleui/battle/tired_front.png";

// The pit traps that act as skill cities (12 and 13).
inline bool isSkillCity(int type)
{
    return type == kCityPitfallNoCooldown || type == kCityPitfallCooldown;
}

}  // namespace battle
