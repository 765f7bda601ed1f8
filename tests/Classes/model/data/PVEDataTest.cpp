/*
 * Writes small JSON tables, lets PVEData parse them and checks what its lookups return. A test
 * ships its tables first and calls load() afterwards, since parsing reads the files as they are at
 * that moment. The instance is destroyed before and after each test, so rows do not carry over.
 * Much of the input is deliberately odd, with nulls, wrong types, repeated keys and absent files,
 * and pins down which row or default wins.
 */
#include "model/data/PVEData.h"

#include "DataFiles.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

class PVEDataTest : public testing::Test {
protected:
    void SetUp() override { PVEData::destroyInstance(); }
    void TearDown() override { PVEData::destroyInstance(); }

    // The prefix matches the directory load() passes to parseJsonData; a table shipped elsewhere
    // would not be found.
    void ship(const std::string& name, const std::string& text) const { dataFiles.ship("dbc/" + name, text); }
    // Rows of a table under "Items".
    void shipItems(const std::string& name, const std::string& rows) const
    {
        // Only for tables whose array is named "Items"; the mystery and first-award tables use
        // "Configs" and go through ship() directly.
        ship(name, R"({"Items": [)" + rows + "]}");
    }
    PVEData& load()
    {
        PVEData::getInstance()->parseJsonData("dbc/");
        return *PVEData::getInstance();
    }
    // Keeps order and duplicates, so a comparison also checks the order in which the maps are
    // returned.
    static std::vector<int> sections(const std::vector<pb::PveMap*>& maps)
    {
        std::vector<int> found;
        for (const pb::PveMap* map : maps) {
            found.push_back(map->section());
        }
        return found;
    }

    vela::test::DataFiles dataFiles{false};
};

// Map rows of one chapter: "Chapter c, Section s, MapId 1000c+s".
std::string mapRows(int chapter, std::initializer_list<int> sectionList)
{
    std::string rows;
    for (int section : sectionList) {
        // The comma goes before each row but the first, so the result has none at its end and two
        // results can be joined with ",".
        rows += std::string(rows.empty() ? "" : ",") + R"({"MapId": )" + std::to_string(chapter * 1000 + section) +
                R"(, "Chapter": )" + std::to_string(chapter) + R"(, "Section": )" + std::to_string(section) + "}";
    }
    return rows;
}

TEST_F(PVEDataTest, MapRowsFillEveryColumnAndTheStarConditionsByTheirKeys)
{
    // The first row holds all three star conditions in different shapes; the second checks fields
    // that are absent or of the wrong type.
    shipItems("pve_map.json", R"(
        {"MapId": 7, "Chapter": 2, "Section": 3, "Name": "Ford", "NpcInfo": "3001,2|3002,1", "IsBossLevel": true,
         "EnterStarLimit": 12, "AwardGold": 50, "CountDown": null, "Style": 4, "HasCloud": 2, "DifficultyDesc": "900",
         "Star1Cond": null, "Star1Params": [4, null, "x"], "Star2Cond": 5, "Star2Params": [1, "2", 3.5, 4],
         "Star3Params": [8, 9]},
        {"MapId": 8, "Chapter": 2, "Section": 4, "HasCloud": -1, "Star1Params": [1], "Name": 5})");
    PVEData& data = load();
    const pb::PveMap* map = data.getPveMapById(7);
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->name(), "Ford");
    EXPECT_TRUE(map->isbosslevel());
    EXPECT_EQ(map->enterstarlimit(), 12);
    EXPECT_EQ(map->gaingold(), 50u);
    // A null column still sets the field, with the value 0; it is not the same as a column left
    // out.
    EXPECT_TRUE(map->has_countdown());
    EXPECT_EQ(map->countdown(), 0u);
    // Any positive number such as 2 means true, while the -1 of the second row means false.
    EXPECT_TRUE(map->hascloud());
    EXPECT_TRUE(map->has_star1cond());
    EXPECT_EQ(map->star1cond(), 0);
    // Here each element keeps its place, and null and text become 0. The second list instead drops
    // "2" and 3.5, leaving 1 and 4.
    EXPECT_EQ(std::vector<int>(map->star1condparams().begin(), map->star1condparams().end()),
              (std::vector<int>{4, 0, 0}));
    EXPECT_EQ(std::vector<int>(map->star2condparams().begin(), map->star2condparams().end()), (std::vector<int>{1, 4}));
    // Third parameters are taken without a condition, unlike the first: the other row has
    // Star1Params but no Star1Cond, and its list stays empty.
    EXPECT_FALSE(map->has_star3cond());
    EXPECT_EQ(map->star3condparams_size(), 2);
    EXPECT_TRUE(map->IsInitialized());

    const pb::PveMap* other = data.getPveMap(2, 4);
    ASSERT_NE(other, nullptr);
    EXPECT_FALSE(other->hascloud());
    EXPECT_FALSE(other->has_star1cond());
    EXPECT_EQ(other->star1condparams_size(), 0);
    // A number in the name column gives an empty name, not "5".
    EXPECT_EQ(other->name(), "");
}

TEST_F(PVEDataTest, ChapterLookupsByDifficultyAndSectionRange)
{
    // Section 5 stands after 201 and section 2 comes twice, so file order and sorted order differ.
    shipItems("pve_map.json", mapRows(1, {1, 2, 3, 101, 102, 103, 201, 5}) + "," + mapRows(1, {2}));
    PVEData& data = load();
    // Difficulties 0 and 1 look up the section as given, 2 adds 100 and 3 adds 200; section 1 at
    // difficulty 3 is thus 201. Other difficulties find nothing.
    struct Case {
        int section;
        int difficulty;
        int found;  // the section found, 0 for none
    } cases[] = {{2, 0, 2}, {2, 1, 2}, {2, 2, 102}, {1, 3, 201}, {2, 4, 0}, {2, -1, 0}, {9, 1, 0}};
    for (const Case& c : cases) {
        const pb::PveMap* map = data.getPVEMapByChapterAndSection(1, c.section, c.difficulty);
        EXPECT_EQ(map ? map->section() : 0, c.found) << c.section << " " << c.difficulty;
    }
    EXPECT_EQ(data.getPVEMapByChapterAndSection(2, 1, 1), nullptr);
    // Of two rows of one section the earlier wins; both stay.
    EXPECT_EQ(data.getPveMap(1, 2)->mapid(), 1002);
    EXPECT_EQ(sections(data.getPVEMapsByChapter(1, 1)), (std::vector<int>{1, 2, 3, 5, 2}));
    EXPECT_EQ(sections(data.getPVEMapsByChapter(1, 2)), (std::vector<int>{101, 102, 103}));
    EXPECT_TRUE(data.getPVEMapsByChapter(4, 1).empty());
    // The normal maximum ignores the larger advanced and third sections, and the advanced one
    // stops at 103 although 201 exists.
    EXPECT_EQ(data.getPveMaxSectionByChapter(1), 5);
    EXPECT_EQ(data.getPveMaxSectionByChapterStar2(1), 103);
    EXPECT_EQ(data.getPveMaxSectionByChapter(4), 0);

    // Records from the server come after the file's and keep earlier pointers valid.
    const pb::PveMap* first = data.getPveMap(1, 1);
    // A hundred additions would make a vector of plain records move its elements, and the pointer
    // taken above would then no longer match.
    for (int section = 300; section < 400; ++section) {
        pb::PveMap map;
        map.set_chapter(1);
        map.set_section(section);
        data.setPVEMap(map);
    }
    EXPECT_EQ(data.getPveMap(1, 1), first);
    EXPECT_EQ(data.getPveMap(1, 399)->section(), 399);

    for (auto [section, level] :
         {std::pair{0, 0}, {1, 1}, {99, 1}, {100, 2}, {199, 2}, {200, 3}, {299, 3}, {300, 0}, {-5, 0}}) {
        EXPECT_EQ(PVEData::getStarLevelBySectionId(section), level) << section;
    }
}

TEST_F(PVEDataTest, NpcOfAMapAndAwardLists)
{
    shipItems("pve_map.json", mapRows(1, {1}));
    // Of two rows with one NpcId the later replaces the earlier, the opposite of map rows. The row
    // with id 0 makes visible when a text is read as the number 0.
    shipItems("npc_info.json", R"({"NpcId": 3001, "NpcName": "old"}, {"NpcId": 3001, "NpcName": "Wei", "NpcLevel": 9},
                                   {"NpcId": 0, "NpcName": "zero"})");
    PVEData& data = load();
    EXPECT_EQ(data.getNpcInfo(3001)->npcName, "Wei");
    EXPECT_EQ(data.getNpcInfo(3001)->npcLevel, 9);
    pb::PveMap map;
    // The id is the leading number of the first non-empty piece. Text after the digits is ignored,
    // "a3001" reads as 0 and so finds "zero", and "|,|" has no piece at all and finds nobody.
    for (auto [npcInfo, name] : {std::pair<const char*, const char*>{"3001,2,12,30|3002,2,14,20", "Wei"},
                                 {"|3001,1", "Wei"},
                                 {" 3001x", "Wei"},
                                 {"a3001,1", "zero"},
                                 {"", nullptr},
                                 {"|,|", nullptr},
                                 {"4000", nullptr}}) {
        map.set_npcinfo(npcInfo);
        const NpcInfo* npc = data.getPveNpcInfo(&map);
        EXPECT_EQ(npc ? npc->npcName : "none", name ? name : "none") << npcInfo;
    }
    EXPECT_EQ(data.getPveNpcInfo(nullptr), nullptr);

    // The 7 already in the list shows that parsing appends; the empty piece between the commas
    // adds no 0.
    std::vector<int> out{7};
    PVEData::parseAwardsString("101,,102", out);
    PVEData::parseAwardsString("", out);
    EXPECT_EQ(out, (std::vector<int>{7, 101, 102}));
}

TEST_F(PVEDataTest, AwardTablesKeepFileOrderAndTheFirstMatchWins)
{
    shipItems("pve_map.json", mapRows(1, {1}));
    // AwardId 1 appears twice with gold 5 and 6, so the result tells which row was taken.
    ship("pve_mystery_award.json", R"({"Configs": [{"AwardId": 1, "Chapter": 101, "Section": 1, "Gold": 5},
        {"AwardId": 2, "Chapter": 101, "Section": 1}, {"AwardId": 1, "Chapter": 9, "Section": 9, "Gold": 6}]})");
    ship("pve_first_award.json", R"({"Configs": [{"Chapter": 1, "Section": 1, "MoneyPrize": 3, "Count3": 4}]})");
    shipItems("pve_star_prize.json", R"({"PrizeId": 11, "Chapter": 1, "NeedStar": 9, "PrizeGoods4Count": 2},
                                        {"PrizeId": 12, "Chapter": 1}, {"PrizeId": 13, "Chapter": 2})");
    shipItems("equip_upgrade_prize.json", R"({"PrizeId": 21, "Pos": 2, "Quality": 3}, {"PrizeId": 22, "Pos": 2,
                                             "Quality": 3})");
    PVEData& data = load();
    EXPECT_EQ(data.getMysteryAward(1)->gold, 5);
    EXPECT_EQ(data.getPveFirstAwardConfig(1, 1)->count3, 4);
    EXPECT_EQ(data.getPveFirstAwardConfig(1, 2), nullptr);
    EXPECT_EQ(data.getPveStarPrizeConfig(11)->prizeGoods4Count, 2);
    EXPECT_EQ(data.getPveStarPrizeConfigsByChapter(1).size(), 2u);
    EXPECT_EQ(data.getgeneralUpEquipPrizeConfig(22)->pos, 2);
    // Quality comes first, then position. Both prizes match 3 and 2 and the first in the file is
    // returned; swapped arguments match nothing and give 0.
    EXPECT_EQ(data.byQualityPosGetPrizeId(3, 2), 21);
    EXPECT_EQ(data.byQualityPosGetPrizeId(2, 3), 0);

    // The draw takes different rows, as many as there are at most.
    std::srand(5);
    // Five are asked for but two rows match the place, so two come back, and they must not be the
    // same row twice.
    std::vector<PVEMysteryAwardConfig*> drawn = data.getMysteryAwards(101, 1, 5);
    ASSERT_EQ(drawn.size(), 2u);
    EXPECT_NE(drawn[0], drawn[1]);
    EXPECT_EQ(data.getMysteryAwards(101, 1, 1).size(), 1u);
    EXPECT_TRUE(data.getMysteryAwards(101, 1, 0).empty());
    EXPECT_TRUE(data.getMysteryAwards(5, 5, 3).empty());
}

TEST_F(PVEDataTest, WithoutTheMapTableNothingLoadsAndOtherMissingFilesStayAlone)
{
    shipItems("npc_info.json", R"({"NpcId": 1})");
    shipItems("pve_star_prize.json", R"({"PrizeId": 11})");
    {
        // Both other tables are present and well formed, yet stay unread because pve_map.json is
        // absent. The block ends the use of this reference before the instance is destroyed.
        PVEData& data = load();
        EXPECT_EQ(data.getNpcInfo(1), nullptr);
        EXPECT_EQ(data.getPveStarPrizeConfig(11), nullptr);
        EXPECT_EQ(data.getMinChapter(), 0);
    }
    PVEData::destroyInstance();
    shipItems("pve_map.json", mapRows(3, {1}));
    // Invalid text and an empty file each cost only their own table. The star prizes shipped in
    // the first half are still on disk and load now.
    ship("pve_mystery_award.json", "not json");
    ship("npc_info.json", "");
    PVEData& data = load();
    EXPECT_NE(data.getPveMap(3, 1), nullptr);
    EXPECT_EQ(data.getNpcInfo(1), nullptr);
    EXPECT_NE(data.getPveStarPrizeConfig(11), nullptr);
}

}  // namespace
