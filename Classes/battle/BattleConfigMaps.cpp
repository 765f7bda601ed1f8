// The battle map files.
#include "battle/BattleConfig.h"

#include "battle/BattleText.h"

#include <vector>

namespace {
// The numbers of each "|" piece of a list text, by strtok rules at both levels.
std::vector<std::vector<int>> pieceNumbers(const char* text)
{
    std::vector<std::vector<int>> pieces;
    // A text such as "a||b" gives two pieces, not three, since strtok rules skip empty pieces. A
    // stray bar therefore adds no blank city or tile.
    for (const std::string& piece : battle::splitTokens(text, "|")) {
        pieces.push_back(battle::parseIntList(piece));
    }
    return pieces;
}

void addCities(const char* text, pb::MapDef* map)
{
    // Each piece holds, in this order, the map city id, the city id, x and y. Three numbers fill
    // both ids and x and leave y unset.
    for (const std::vector<int>& numbers : pieceNumbers(text)) {
        // Numbers past the fourth are ignored; missing ones leave their fields unset.
        pb::MapCityDef* city = map->add_citys();
        const size_t count = numbers.size();
        if (count > 0) {
            city->set_mapcityid(numbers[0]);
        }
        if (count > 1) {
            city->set_cityid(numbers[1]);
        }
        if (count > 2) {
            city->set_x(numbers[2]);
        }
        if (count > 3) {
            city->set_y(numbers[3]);
        }
    }
}

void addTiles(const char* text, pb::MapDef* map)
{
    // The same reading as in addCities, but with one id in front, so x is the second number here:
    // a piece of 7 and 3 sets the title id to 7 and x to 3.
    for (const std::vector<int>& numbers : pieceNumbers(text)) {
        pb::MapTileDef* tile = map->add_maptiles();
        const size_t count = numbers.size();
        if (count > 0) {
            tile->set_titleid(numbers[0]);
        }
        if (count > 1) {
            tile->set_x(numbers[1]);
        }
        if (count > 2) {
            tile->set_y(numbers[2]);
        }
    }
}
}  // namespace

bool CBattleConfig::loadMap(const std::string& path, const std::string& backgroundResource, pb::MapDef* map, bool pve)
{
    // The document owns the elements and their texts, so it has to live until the last field is
    // read.
    const std::unique_ptr<tinyxml2::XMLDocument> document = readXmlFile(path, "r", false);
    // Both failures return before anything is written: the caller's map and m_lastMapId keep their
    // values.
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
    // Cities are appended while the plain fields above are overwritten, so a map that already
    // holds cities would end up with both sets.
    addCities(parseFirstChildElement(root, "cityInfo"), map);
    // A PVP load leaves the tiles, the animation and the config path as they were in the map.
    if (pve) {
        addTiles(parseFirstChildElement(root, "cityBaseInfo"), map);
        map->set_mapanimation(parseFirstChildElement(root, "animationInfo"));
        map->set_config(path);
    }
    map->set_bgresource(backgroundResource);
    m_lastMapId = map->mapid();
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
