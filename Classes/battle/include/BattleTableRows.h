#pragma once

#include <string>
#include <vector>

// The rows of the battle's start-up tables that have no schema record of
// their own, each field named after its key or element.

// One row of "dbc/pvp_map.json".
struct _GamePvpMap {
    unsigned int MapId = 0;
    std::string Name;
    std::string Desc;
    std::string BgPath;
    std::string ConfigPath;
    int Difficulty = 0;
    int MaxPlayers = 0;
    std::string StartPosInfo;
    int Style = 0;
    bool HasCloud = false;
    std::vector<int> OccupyTargetCitys;
};

// One base of "battle/config/citybase.xml": a decoration drawn on a map tile.
struct _CityBase {
    int id = 0;
    std::string name;
    std::string systemName;
    std::string category;
    std::string resource;
    std::string description;
};

// One row of "dbc/char_level.json".
struct CharacterLevel_ {
    int Level = 0;
    int LevelExp = 0;
    int Harm = 0;
    float Recover = 0.0f;
};

// One row of "dbc/achievement_item.json".
struct AchievementConfigs {
    int AchievementId = 0;
    int AchievementType = 0;
    std::string Title;
    int TargetValue = 0;
    std::string Description;
};

// One frame animation of "battle/skill/skill.xml"; sizes and origin are
// stored at half the file's values.
struct _FrameAnimConfig {
    std::string name;
    std::string texturePath;
    double frameW = 0;
    double frameH = 0;
    double originX = 0;
    double originY = 0;
    double rate = 0;
    double scale = 0;
    std::vector<int> frames;
};
