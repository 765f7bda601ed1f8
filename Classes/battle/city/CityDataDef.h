#pragma once

#include <string>

// The general-city records: what a city becomes while a general whose
// template names the record's CityId is stationed in it. One record per row
// of its table under "dbc/"; a missing integer reads 0, a missing text "".
// The tables' reader (battle/config) owns the records; the battle registry
// maps them by CityId, and cities keep plain pointers to them.

// "attack_general_city.json": the city fires as a tower with these values.
struct AttackGeneralCityDef {
    int CityId = 0;
    std::string Resource;
    int BulletId = 0;
    int AttackRadius = 0;
    int FireIntervalTime = 0;
    std::string FireSound;
    int FireOffsetX = 0;
    int FireOffsetY = 0;
    int AttackTargetForce = 0;
    int BulletHarm = 0;
};

// "conscribe_general_city.json": percentages added to the conscription speed
// and to the maximum garrison.
struct ConscribeGeneralCityDef {
    int CityId = 0;
    std::string Resource;
    int ConscribeSpeed = 0;
    int CityMaxSoldier = 0;
};

// "synthesize_general_city.json": percentage bonuses to the owner's cities
// and units while the owner holds the city.
struct SynthesizeGeneralCityDef {
    int CityId = 0;
    std::string Resource;
    int Attack = 0;
    int Defence = 0;
    int Conscribe = 0;
    int WalkSpeed = 0;
    int Crit = 0;
    int AntiCrit = 0;
    int Hit = 0;
    int Evade = 0;
};

// The graphic name of a Resource value: the text after its last "/", or ""
// when it has none or its only "/" leads.
std::string generalCityResourceOf(const std::string& path);
