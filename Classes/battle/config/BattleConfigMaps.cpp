// The battle map files.
#include "battle/config/BattleConfig.h"

#include "battle/BattleText.h"

#include <tinyxml2.h>

#include <cstdint>
#include <initializer_list>
#include <vector>

namespace {
// The numbers of each "|" piece of a list text, by strtok rules at both levels.
std::vector<std::vector<int>> pieceNumbers(const char* text)
{
    // By the strtok rules empty pieces vanish: "A||B" gives two lists, not three, and an empty
    // text gives none.
    std::vector<std::vector<int>> pieces;
    for (const std::string& piece : battle::splitTokens(text, "|")) {
        pieces.push_back(battle::parseIntList(piece));
    }
    return pieces;
}

// Sets the first fields of `record` from the numbers in order: numbers past
// the last field are ignored, missing ones leave their fields unset.
template <typename Record>
void setFields(Record* record, const std::vector<int>& numbers,
               std::initializer_list<void (Record::*)(int32_t)> setters)
{
    size_t i = 0;
    for (auto set : setters) {
        // Tested before each read, so a short list never runs past its end. For a city, the
        // numbers 7, 3, 120 set mapcityid 7, cityid 3 and x 120 and leave y unset; a fifth number
        // would be ignored.
        if (i == numbers.size()) {
            return;
        }
        (record->*set)(numbers[i++]);
    }
}

// One city is appended per piece, even when the piece has too few numbers. The order of the
// setters is the order of the numbers in the file.
void addCities(const char* text, pb::MapDef* map)
{
    for (const std::vector<int>& numbers : pieceNumbers(text)) {
        setFields(map->add_citys(), numbers,
                  {&pb::MapCityDef::set_mapcityid, &pb::MapCityDef::set_cityid, &pb::MapCityDef::set_x,
                   &pb::MapCityDef::set_y});
    }
}

void addTiles(const char* text, pb::MapDef* map)
{
    for (const std::vector<int>& numbers : pieceNumbers(text)) {
        setFields(map->add_maptiles(), numbers,
                  {&pb::MapTileDef::set_titleid, &pb::MapTileDef::set_x, &pb::MapTileDef::set_y});
    }
}
}  // namespace

bool CBattleConfig::loadMap(const std::string& path, const std::string& backgroundResource, pb::MapDef* map, bool pve)
{
    const std::unique_ptr<tinyxml2::XMLDocument> document = readXmlFile(path, false);
    // Nothing has been written yet at this point, so a failed read leaves both the map and
    // lastMapId as they were.
    if (!document || map == nullptr) {
        return false;
    }
    const tinyxml2::XMLElement* root = document->RootElement();
    map->set_mapid(parseIntFirstChildElement(root, "id"));
    map->set_mapname(parseFirstChildElement(root, "name"));
    map->set_mapwidth(parseIntFirstChildElement(root, "width"));
    map->set_mapheight(parseIntFirstChildElement(root, "height"));
    map->set_mapblockdata(parseFirstChildElement(root, "blockInfo"));
    map->set_bgmusic(parseFirstChildElement(root, "backgroundMusic"));
    addCities(parseFirstChildElement(root, "cityInfo"), map);
    // For a PVP map these three are not cleared but simply not touched, so the caller should pass
    // a fresh record.
    if (pve) {
        addTiles(parseFirstChildElement(root, "cityBaseInfo"), map);
        map->set_mapanimation(parseFirstChildElement(root, "animationInfo"));
        map->set_config(path);
    }
    // Comes from the caller, not from the map file.
    map->set_bgresource(backgroundResource);
    // Reached only after a successful read, by either kind of map.
    lastMapId = map->mapid();
    return true;
}

bool CBattleConfig::loadPveMap(const std::string& path, const std::string& backgroundResource, pb::MapDef* map)
{
    return loadMap(path, backgroundResource, map, true);
}

bool CBattleConfig::loadPvpMap(const std::string& path, const std::string& backgroundResource, pb::MapDef* map)
{
    return loadMap(path, backgroundResource, map, false);
}
