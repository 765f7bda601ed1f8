/*
 * Reads the PVE tables from JSON into memory and answers lookups of maps, awards, prizes and NPCs.
 * parseJsonData drives the loading: forEachRow finds a table's row array, the cell readers turn
 * each row's members into values, and the results go into containers that the getters search. Maps
 * are grouped by chapter, and a section number also carries the difficulty: the second level is
 * the section plus 100, the third plus 200. Most lookups return pointers into these containers, so
 * loading belongs before such pointers are handed out. NPC records are allocated one by one and
 * owned by this object.
 */
#include "model/data/PVEData.h"

#include "model/templates/TableFile.h"

#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>

#include <cstdio>
#include <cstdlib>
#include <functional>

namespace {

// The cells of the PVE tables: an absent or null cell, or one of another
// type, reads 0, false or an empty text; every row is kept.
const rapidjson::Value* cell(const rapidjson::Value& row, const char* key)
{
    // FindMember is used because operator[] requires the key to exist. The row itself must be a
    // JSON object, which forEachRow checks before passing it on. A JSON null comes back as a
    // non-null pointer and is turned away by the type tests of the readers.
    const auto member = row.FindMember(key);
    return member == row.MemberEnd() ? nullptr : &member->value;
}

int intOf(const rapidjson::Value* value)
{
    // IsInt holds only for whole numbers that fit 32 bits, so 3.5, 3000000000 and the text "7" all
    // read 0, while true reads 1.
    if (value && value->IsInt()) {
        return value->GetInt();
    }
    return value && value->IsBool() ? static_cast<int>(value->GetBool()) : 0;
}

int intCell(const rapidjson::Value& row, const char* key)
{
    return intOf(cell(row, key));
}

bool boolCell(const rapidjson::Value& row, const char* key)
{
    const rapidjson::Value* value = cell(row, key);
    // Tables may write a flag as true or as a number: 2 reads true, 0 and the text "1" read false.
    return value && value->IsBool() ? value->GetBool() : intOf(value) != 0;
}

std::string textCell(const rapidjson::Value& row, const char* key)
{
    const rapidjson::Value* value = cell(row, key);
    // Taking the length along keeps text after an embedded zero character. A number is not
    // converted: 12 reads as an empty text.
    return value && value->IsString() ? std::string(value->GetString(), value->GetStringLength()) : std::string();
}

// Calls `each` with every object of the array `key` of the table `name`;
// false when the file gave nothing to read.
bool forEachRow(const std::string& prefix, const char* name, const char* key,
                const std::function<void(const rapidjson::Value&)>& each)
{
    return readTableFile(prefix, name, [&](const rapidjson::Value& document) {
        // The callback returns nothing, so it cannot report a missing or wrongly typed array; such
        // a file simply yields no rows.
        const rapidjson::Value* rows = document.IsObject() ? cell(document, key) : nullptr;
        if (!rows || !rows->IsArray()) {
            return;
        }
        for (const rapidjson::Value& row : rows->GetArray()) {
            // Elements that are not objects are skipped, since the cell readers could not search
            // them for members.
            if (row.IsObject()) {
                each(row);
            }
        }
    });
}

// A column of "pve_map.json" and the field of pb::PveMap it fills, by the
// field's type (an unsigned field takes the integer as it is).
struct MapColumn {
    // `key` is the column's name in the JSON row, `field` the name in the message's descriptor.
    // The two can differ in more than case, as "AwardGold" and "gainGold" do.
    const char* key;
    const char* field;
};

// Adding a plain column takes one line here, provided `field` is spelled exactly as in the
// message. Columns that need a rule of their own, such as the star conditions, are read in
// readMapRow.
constexpr MapColumn kMapColumns[] = {
    {"MapId", "mapId"},
    {"Chapter", "chapter"},
    {"Section", "section"},
    {"Name", "name"},
    {"Description", "description"},
    {"BaseMap", "baseMap"},
    {"MaxPlayerCount", "maxPlayerCount"},
    {"StartPosInfo", "startPosInfo"},
    {"NpcInfo", "npcInfo"},
    {"StoryURL", "storyUrl"},
    {"ResourceURL", "resourceUrl"},
    {"DailyMaxJoinCount", "dailyMaxJoingCount"},
    {"Difficulty", "difficulty"},
    {"DifficultyDesc", "difficultyDesc"},
    {"WinCondDesc", "winCondDesc"},
    {"LostCondDesc", "lostCondDesc"},
    {"Star1CondDesc", "star1CondDesc"},
    {"Star2CondDesc", "star2CondDesc"},
    {"Star3CondDesc", "star3CondDesc"},
    {"AwardExp", "awardExp"},
    {"AwardPrestige", "awardPrestige"},
    {"AwardGoods", "awardGoods"},
    {"StandardPassTime", "standardPassTime"},
    {"NeedLevel", "needLevel"},
    {"NeedTaskId", "needTaskId"},
    {"ChapterCityId", "chapterCityId"},
    {"ExtraLoadingURLs", "extraLoadingUrls"},
    {"BossURL", "bossUrl"},
    {"LoadingNPCInfo", "loadingNPCInfo"},
    {"Version", "version"},
    {"ThumbnailPath", "thumbnailPath"},
    {"IsBossLevel", "isBossLevel"},
    {"EnterStarLimit", "enterStarLimit"},
    {"AwardGold", "gainGold"},
    {"CountDown", "countDown"},
    {"PlayerMaxSoldiers", "playerMaxSoldiers"},
    {"Style", "style"},
};

void fillMapColumn(const rapidjson::Value& row, const MapColumn& column, pb::PveMap& map)
{
    using google::protobuf::FieldDescriptor;
    // The lookup gives null for a name the message lacks, and the switch below reads the field at
    // once, so every name in kMapColumns has to exist.
    const FieldDescriptor* field = map.GetDescriptor()->FindFieldByName(column.field);
    const google::protobuf::Reflection* reflection = map.GetReflection();
    switch (field->cpp_type()) {
    case FieldDescriptor::CPPTYPE_INT32:
        reflection->SetInt32(&map, field, intCell(row, column.key));
        break;
    case FieldDescriptor::CPPTYPE_UINT32:
        // The cast wraps a negative number: -1 becomes 4294967295.
        reflection->SetUInt32(&map, field, static_cast<uint32_t>(intCell(row, column.key)));
        break;
    case FieldDescriptor::CPPTYPE_BOOL:
        reflection->SetBool(&map, field, boolCell(row, column.key));
        break;
    // Everything else is treated as text. A column whose field has another type, say a 64-bit
    // integer or a float, needs its own case, because SetString accepts string fields only.
    default:
        reflection->SetString(&map, field, textCell(row, column.key));
        break;
    }
}

// The parameters of a star condition: every element (a non-integer reads 0),
// or only the integer ones.
void appendParams(const rapidjson::Value& row, const char* key, bool integersOnly,
                  google::protobuf::RepeatedField<int32_t>& params)
{
    const rapidjson::Value* list = cell(row, key);
    if (!list || !list->IsArray()) {
        return;
    }
    for (const rapidjson::Value& element : list->GetArray()) {
        // From [5, "x", 7] the full mode adds 5, 0, 7 and so keeps every parameter at its
        // position; the integer mode adds 5, 7 and moves the later ones forward.
        if (!integersOnly || element.IsInt()) {
            params.Add(intOf(&element));
        }
    }
}

pb::PveMap readMapRow(const rapidjson::Value& row)
{
    pb::PveMap map;
    for (const MapColumn& column : kMapColumns) {
        fillMapColumn(row, column, map);
    }
    // Only a positive number counts, so -1 gives false here, where boolCell would give true. A
    // JSON true reads 1 and also counts.
    map.set_hascloud(intCell(row, "HasCloud") > 0);
    // A condition is present exactly when its key is; the second and third
    // keep only integer parameters, and the third's follow their own key.
    if (row.HasMember("Star1Cond")) {
        // The key's presence is tested separately because intCell reads 0 both for an absent key
        // and for a real 0.
        map.set_star1cond(intCell(row, "Star1Cond"));
        appendParams(row, "Star1Params", false, *map.mutable_star1condparams());
    }
    if (row.HasMember("Star2Cond")) {
        map.set_star2cond(intCell(row, "Star2Cond"));
        appendParams(row, "Star2Params", true, *map.mutable_star2condparams());
    }
    if (row.HasMember("Star3Cond")) {
        map.set_star3cond(intCell(row, "Star3Cond"));
    }
    if (row.HasMember("Star3Params")) {
        appendParams(row, "Star3Params", true, *map.mutable_star3condparams());
    }
    return map;
}

// The pieces of `text` between separators, empty ones left out.
std::vector<std::string> piecesOf(const std::string& text, char separator)
{
    std::vector<std::string> pieces;
    size_t start = 0;
    // The bound includes text.size(), so a text ending in a separator gets one last, empty round.
    // "1,,2," gives "1" and "2"; an empty text gives no pieces. Dropping empty pieces means that a
    // piece's index is not its column number.
    while (start <= text.size()) {
        size_t end = text.find(separator, start);
        if (end == std::string::npos) {
            end = text.size();
        }
        if (end > start) {
            pieces.push_back(text.substr(start, end - start));
        }
        // When no separator is left, end is text.size(), so this steps past the bound and ends the
        // loop.
        start = end + 1;
    }
    return pieces;
}

// The first element of `rows` that `matches`, or null.
template <typename Row, typename Match>
Row* firstRow(std::vector<Row>& rows, Match matches)
{
    // The pointer is into the vector itself, so adding rows later can invalidate it. With
    // duplicate rows, the one loaded first is found.
    for (Row& row : rows) {
        if (matches(row)) {
            return &row;
        }
    }
    return nullptr;
}

std::string pathOf(const char* format, const char* prefix)
{
    char path[512];
    // `format` has to contain exactly one %s, which takes the prefix: "data/" with
    // "%snpc_info.json" gives "data/npc_info.json". The buffer holds 511 characters and the
    // terminator.
    std::snprintf(path, sizeof path, format, prefix);
    return path;
}

}  // namespace

PVEData::~PVEData()
{
    // The map holds plain pointers, so its own destruction would not free the records. The
    // pointers getNpcInfo returned end here too.
    for (const auto& [id, npc] : npcInfos_) {
        delete npc;
    }
}

void PVEData::parseJsonData(const std::string& prefix)
{
    // Without the map table the other tables mean nothing.
    if (!forEachRow(prefix, "pve_map.json", "Items",
                    [&](const rapidjson::Value& row) { setPVEMap(readMapRow(row)); })) {
        return;
    }
    // The loaders report nothing back: a table that cannot be read leaves its container as it was,
    // and the next one is still loaded. Rows are added to what is already held, without emptying
    // it first.
    loadMysteryAwardConfigs(prefix.c_str());
    loadPveFirstAwardConfigs(prefix.c_str());
    loadPveStarPrizeConfigs(prefix.c_str());
    loadGeneralUpEquipPrizeConfigs(prefix.c_str());
    loadNpcInfoConfigs(prefix.c_str());
}

void PVEData::loadMysteryAwardConfigs(const char* prefix)
{
    forEachRow("", pathOf("%spve_mystery_award.json", prefix).c_str(), "Configs", [&](const rapidjson::Value& row) {
        // The braces fill the struct by position, so the cells must stay in the order of its
        // fields. Since all are integers, a swapped pair would compile unnoticed; the same goes
        // for the three loaders that follow.
        mysteryAwardConfigs_.push_back({intCell(row, "AwardId"), intCell(row, "Chapter"), intCell(row, "Section"),
                                        intCell(row, "Gold"), intCell(row, "Money"), intCell(row, "GoodsTemplateId"),
                                        intCell(row, "GoodsCount")});
    });
}

void PVEData::loadPveFirstAwardConfigs(const char* prefix)
{
    forEachRow("", pathOf("%spve_first_award.json", prefix).c_str(), "Configs", [&](const rapidjson::Value& row) {
        // The three goods are template and count pairs; an absent pair reads as 0 and 0, and the
        // row is still kept.
        firstAwardConfigs_.push_back({intCell(row, "Chapter"), intCell(row, "Section"), intCell(row, "MoneyPrize"),
                                      intCell(row, "GoldPrize"), intCell(row, "TemplateId1"), intCell(row, "Count1"),
                                      intCell(row, "TemplateId2"), intCell(row, "Count2"), intCell(row, "TemplateId3"),
                                      intCell(row, "Count3")});
    });
}

void PVEData::loadPveStarPrizeConfigs(const char* prefix)
{
    forEachRow("", pathOf("%spve_star_prize.json", prefix).c_str(), "Items", [&](const rapidjson::Value& row) {
        // Rows are not checked against the map table, so a prize for a chapter without maps is
        // kept as well.
        starPrizeConfigs_.push_back(
            {intCell(row, "PrizeId"), intCell(row, "Chapter"), intCell(row, "NeedStar"), intCell(row, "PrizeGold"),
             intCell(row, "PrizeMoney"), intCell(row, "PrizeGoods1"), intCell(row, "PrizeGoods1Count"),
             intCell(row, "PrizeGoods2"), intCell(row, "PrizeGoods2Count"), intCell(row, "PrizeGoods3"),
             intCell(row, "PrizeGoods3Count"), intCell(row, "PrizeGoods4"), intCell(row, "PrizeGoods4Count")});
    });
}

void PVEData::loadGeneralUpEquipPrizeConfigs(const char* prefix)
{
    forEachRow("", pathOf("%sequip_upgrade_prize.json", prefix).c_str(), "Items", [&](const rapidjson::Value& row) {
        // The row is reached in two ways: by PrizeId, or by quality and position through
        // byQualityPosGetPrizeId.
        equipPrizeConfigs_.push_back({intCell(row, "PrizeId"), intCell(row, "Pos"), intCell(row, "Quality"),
                                      intCell(row, "Gold"), intCell(row, "Money"), intCell(row, "TemplateId1"),
                                      intCell(row, "Count1"), intCell(row, "TemplateId2"), intCell(row, "Count2"),
                                      intCell(row, "TemplateId3"), intCell(row, "Count3")});
    });
}

void PVEData::loadNpcInfoConfigs(const char* prefix)
{
    forEachRow("", pathOf("%snpc_info.json", prefix).c_str(), "Items", [&](const rapidjson::Value& row) {
        auto* npc = new NpcInfo{intCell(row, "NpcId"),
                                textCell(row, "NpcName"),
                                textCell(row, "NpcSysName"),
                                intCell(row, "NpcLevel"),
                                intCell(row, "WarSoldierTemplateId"),
                                intCell(row, "DefaultWarGeneralId"),
                                intCell(row, "WarGeneral1Id"),
                                intCell(row, "WarGeneral2Id"),
                                intCell(row, "WarGeneral3Id"),
                                intCell(row, "WarGeneral4Id")};
        // A reference to the map's slot, which starts as null for a new id. For a repeated id the
        // earlier record is freed before the new one takes its place, so the last row wins, unlike
        // in the tables searched by firstRow. A pointer to the earlier record must not be used
        // after that.
        NpcInfo*& held = npcInfos_[npc->npcId];
        delete held;
        held = npc;
    });
}

void PVEData::setPVEMap(const pb::PveMap& map)
{
    // Creates the chapter on its first map. Maps stay in the order they arrive, without sorting or
    // a check for a repeated section.
    pveMaps_[map.chapter()].push_back(map);
}

pb::PveMap* PVEData::getPveMap(int chapter, int section)
{
    return findSection(pveMaps_, chapter, section);
}

pb::PveMap* PVEData::getPVEMapByChapterAndSection(int chapter, int section, int difficulty)
{
    if (difficulty < 0 || difficulty > 3) {
        return nullptr;
    }
    // Difficulties 0 and 1 both mean the plain section. Section 5 becomes 105 at difficulty 2 and
    // 205 at 3, the numbers that getStarLevelBySectionId sorts into levels 2 and 3. The section is
    // expected in its plain form, as an offset one would be shifted again.
    return getPveMap(chapter, difficulty <= 1 ? section : section + (difficulty - 1) * 100);
}

pb::PveMap* PVEData::getPveMapById(int mapId)
{
    // The maps are grouped by chapter, not by map id, so this walks through every chapter until
    // the id turns up.
    for (auto& [chapter, maps] : pveMaps_) {
        for (pb::PveMap& map : maps) {
            if (map.mapid() == mapId) {
                return &map;
            }
        }
    }
    return nullptr;
}

std::vector<pb::PveMap*> PVEData::getPVEMapsByChapter(int chapter, int starLevel)
{
    std::vector<pb::PveMap*> found;
    // Uses find so that asking for an unknown chapter does not create an empty one.
    const auto maps = pveMaps_.find(chapter);
    if (maps != pveMaps_.end()) {
        for (pb::PveMap& map : maps->second) {
            // A star level of 0 is matched as well and collects the sections outside 1 to 299.
            if (getStarLevelBySectionId(map.section()) == starLevel) {
                found.push_back(&map);
            }
        }
    }
    return found;
}

int PVEData::getStarLevelBySectionId(int section)
{
    if (section >= 1 && section <= 99) {
        return 1;
    }
    if (section >= 100 && section <= 199) {
        return 2;
    }
    return section >= 200 && section <= 299 ? 3 : 0;
}

namespace {

// The largest section in (above, upTo] among `records`; 0 without one.
template <typename Records>
int maxSectionIn(const Records& records, int above, int upTo)
{
    // Starting from 0 means that a section of 0 or below never wins, whatever the lower bound. The
    // records need no order.
    int found = 0;
    for (const auto& record : records) {
        if (record.section() > above && record.section() <= upTo && record.section() > found) {
            found = record.section();
        }
    }
    return found;
}

}  // namespace

int PVEData::getPveMaxSectionByChapter(int chapter) const
{
    const auto maps = pveMaps_.find(chapter);
    // INT32_MIN leaves the range open below. Sections 5, 12 and 105 give 12 here, since 105 lies
    // above the upper bound of 100.
    return maps == pveMaps_.end() ? 0 : maxSectionIn(maps->second, INT32_MIN, 100);
}

int PVEData::getPveMaxSectionByChapterStar2(int chapter) const
{
    const auto maps = pveMaps_.find(chapter);
    // The result keeps its offset: sections 5, 12 and 105 give 105, not 5.
    return maps == pveMaps_.end() ? 0 : maxSectionIn(maps->second, 100, 200);
}

NpcInfo* PVEData::getPveNpcInfo(const pb::PveMap* map)
{
    if (!map) {
        return nullptr;
    }
    // Entries are separated by '|' and their fields by ','. Only the first entry's first field is
    // used, as the NPC id: "12,3|15,4" looks up NPC 12. Leading separators are passed over,
    // because piecesOf drops empty pieces.
    const std::vector<std::string> entries = piecesOf(map->npcinfo(), '|');
    if (entries.empty()) {
        return nullptr;
    }
    const std::vector<std::string> fields = piecesOf(entries.front(), ',');
    // atoi gives 0 for a field that does not start with a number, and the lookup then runs with id
    // 0.
    return fields.empty() ? nullptr : getNpcInfo(std::atoi(fields.front().c_str()));
}

NpcInfo* PVEData::getNpcInfo(int npcId)
{
    const auto npc = npcInfos_.find(npcId);
    return npc == npcInfos_.end() ? nullptr : npc->second;
}

void PVEData::parseAwardsString(const char* text, std::vector<int>& out)
{
    // Null counts as an empty text. The numbers are added behind whatever `out` already holds, so
    // a caller that reuses the vector clears it first. "10,2,,x" adds 10, 2 and 0: the empty piece
    // vanishes, the one that is no number reads 0.
    for (const std::string& piece : piecesOf(text ? text : "", ',')) {
        out.push_back(std::atoi(piece.c_str()));
    }
}

std::vector<PVEMysteryAwardConfig*> PVEData::getMysteryAwardCandidates(int chapter, int section)
{
    std::vector<PVEMysteryAwardConfig*> candidates;
    for (PVEMysteryAwardConfig& award : mysteryAwardConfigs_) {
        if (award.chapter == chapter && award.section == section) {
            // Points at the table's row, so the list that getMysteryAwards draws from can be
            // shortened without touching the table.
            candidates.push_back(&award);
        }
    }
    return candidates;
}

std::vector<PVEMysteryAwardConfig*> PVEData::getMysteryAwards(int chapter, int section, int count)
{
    std::vector<PVEMysteryAwardConfig*> candidates = getMysteryAwardCandidates(chapter, section);
    std::vector<PVEMysteryAwardConfig*> drawn;
    // Stops early when the candidates run out, so a large count returns them all in random order,
    // and a count of 0 or below returns none. The empty test also keeps the division below from
    // having a zero divisor.
    for (int i = 0; i < count && !candidates.empty(); ++i) {
        // With three candidates, a random 4 gives index 1, the second; the two left are then drawn
        // from by the remainder of 2.
        const size_t index = static_cast<unsigned>(std::rand()) % candidates.size();
        drawn.push_back(candidates[index]);
        // Removing the drawn row is what keeps it from being drawn twice in one call.
        candidates.erase(candidates.begin() + static_cast<std::ptrdiff_t>(index));
    }
    return drawn;
}

PVEMysteryAwardConfig* PVEData::getMysteryAward(int awardId)
{
    return firstRow(mysteryAwardConfigs_, [&](const PVEMysteryAwardConfig& row) { return row.awardId == awardId; });
}

PVEFirstAwardConfig* PVEData::getPveFirstAwardConfig(int chapter, int section)
{
    // Chapter and section together are the key; the section is compared as stored, offset
    // included.
    return firstRow(firstAwardConfigs_,
                    [&](const PVEFirstAwardConfig& row) { return row.chapter == chapter && row.section == section; });
}

PveStarPrizeConfig* PVEData::getPveStarPrizeConfig(int prizeId)
{
    return firstRow(starPrizeConfigs_, [&](const PveStarPrizeConfig& row) { return row.prizeId == prizeId; });
}

std::vector<PveStarPrizeConfig*> PVEData::getPveStarPrizeConfigsByChapter(int chapter)
{
    std::vector<PveStarPrizeConfig*> found;
    // Returns the rows in file order, not sorted by the stars they need.
    for (PveStarPrizeConfig& row : starPrizeConfigs_) {
        if (row.chapter == chapter) {
            found.push_back(&row);
        }
    }
    return found;
}

GeneralUpEuqipPrzieConfig* PVEData::getgeneralUpEquipPrizeConfig(int prizeId)
{
    return firstRow(equipPrizeConfigs_, [&](const GeneralUpEuqipPrzieConfig& row) { return row.prizeId == prizeId; });
}

int PVEData::byQualityPosGetPrizeId(int quality, int pos) const
{
    for (const GeneralUpEuqipPrzieConfig& row : equipPrizeConfigs_) {
        // The first row matching both values decides. The id can be passed to
        // getgeneralUpEquipPrizeConfig for the whole row; 0 stands for no match.
        if (row.quality == quality && row.pos == pos) {
            return row.prizeId;
        }
    }
    return 0;
}
