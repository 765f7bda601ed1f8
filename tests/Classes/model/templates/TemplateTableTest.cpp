/*
 * Exercises TemplateTable on pb::SkillDef records through bulk loads, single lookups and edits,
 * and a large load repeated after a clear. A Load is opened on a table with a row count, filled by
 * pairs of fresh() and keep(id), and ended by its scope; the tests read the table only after that.
 * Contents are compared as the "id:name" strings of a walk, and pointers taken earlier are
 * compared again to show that records stay where they are.
 */
#include "model/templates/TemplateTable.h"

#include "pb/skill.pb.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace {

using Skills = TemplateTable<pb::SkillDef>;

// "id:name" for every record, in walk order.
std::vector<std::string> walk(const Skills& skills)
{
    std::vector<std::string> seen;
    for (const auto& [id, skill] : skills) {
        seen.push_back(std::to_string(id) + ":" + skill->name());
    }
    return seen;
}

// Fills the record that fresh() hands out, then files it under `id`; without the keep() the row
// would not reach the table.
void loadRow(Skills::Load& load, int32_t id, const std::string& name)
{
    load.fresh().set_name(name);
    load.keep(id);
}

TEST(TemplateTableTest, ALoadSortsItsRowsAndTheLastOfAnIdWinsInTheRecordHeldBefore)
{
    Skills skills;
    // operator[] creates the record for an id not yet present. The pointer is taken before the
    // load so that the test can tell a refilled record from a replaced one.
    pb::SkillDef* held = &skills[5];
    held->set_name("held");
    held->set_level(7);
    {
        // Six counts the fresh() calls, including the unkept row and both repeats, although only
        // three ids come out. The braces end the load before the table is read.
        Skills::Load load(skills, 6);
        loadRow(load, 9, "nine");
        loadRow(load, 5, "five");
        pb::SkillDef& bad = load.fresh();  // never kept
        bad.set_name("bad row");
        bad.set_level(3);
        loadRow(load, 2, "two");
        loadRow(load, 9, "nine again");
        loadRow(load, 5, "five again");
    }
    EXPECT_EQ(walk(skills), (std::vector<std::string>{"2:two", "5:five again", "9:nine again"}));
    EXPECT_EQ(skills.find(5), held) << "a held record keeps its address";
    // The winning row for 5 sets only a name, so a surviving level of 7 would mean that old and
    // new content were merged.
    EXPECT_FALSE(held->has_level()) << "and takes the whole of the new content";
    EXPECT_FALSE(skills.find(2)->has_level()) << "the record after an unkept one starts empty";

    {
        Skills::Load load(skills, 1);  // in order: added at the end
        loadRow(load, 10, "ten");
    }
    EXPECT_EQ(walk(skills).back(), "10:ten");
    EXPECT_EQ(skills.find(5), held);
}

TEST(TemplateTableTest, LookupsAndEditsKeepTheIdsInOrder)
{
    Skills skills;
    EXPECT_EQ(skills.find(1), nullptr);
    EXPECT_EQ(skills.count(1), 0u);
    EXPECT_THROW(skills.at(1), std::out_of_range);
    EXPECT_FALSE(skills.erase(1));

    // The ids arrive out of order and one is negative, so a walk in insertion order or by unsigned
    // value would fail below.
    for (int32_t id : {3, -4, 1}) {
        skills[id].set_name(std::to_string(id));
    }
    pb::SkillDef* three = skills.find(3);
    skills[2].set_name("2");
    EXPECT_EQ(walk(skills), (std::vector<std::string>{"-4:-4", "1:1", "2:2", "3:3"}));
    EXPECT_EQ(skills.find(3), three) << "an insertion moves no record";
    EXPECT_EQ(&skills.at(3), three);
    // The ids are now -4, 1, 2 and 3: the first one not below 0 is 1, and nothing reaches 4.
    EXPECT_EQ(skills.lowerBound(0)->id, 1);
    EXPECT_EQ(skills.lowerBound(4), skills.end());

    EXPECT_TRUE(skills.erase(2));
    EXPECT_EQ(skills.find(2), nullptr);
    EXPECT_EQ(skills.size(), 3u);

    Skills moved = std::move(skills);
    EXPECT_EQ(moved.find(3), three) << "a move takes the records along";
    moved.clear();
    EXPECT_TRUE(moved.empty());
    moved[8].set_name("8");
    EXPECT_EQ(walk(moved), std::vector<std::string>{"8:8"}) << "usable after clear";
}

TEST(TemplateTableTest, ALargeTableOutgrowsItsSmallBlocksAndRefillsAfterClear)
{
    // Some megabytes of records: the arena's later blocks are huge pages.
    constexpr int32_t kRows = 20000;
    Skills skills;
    // The second pass loads the same ids after clear(). The word in each name tells the passes
    // apart, so content left from the first would show.
    for (const char* word : {"first", "second"}) {
        const auto nameOf = [&](int32_t id) {
            return std::string(word) + " load, a name too long to sit inside the string " + std::to_string(id);
        };
        {
            Skills::Load load(skills, kRows);
            for (int32_t id = 0; id < kRows; ++id) {
                pb::SkillDef& skill = load.fresh();
                skill.set_name(nameOf(id));
                skill.set_level(id);
                load.keep(id);
            }
        }
        ASSERT_EQ(skills.size(), static_cast<size_t>(kRows));
        for (int32_t id : {0, kRows / 2, kRows - 1}) {
            EXPECT_EQ(skills.at(id).name(), nameOf(id));
            EXPECT_EQ(skills.at(id).level(), id);
        }
        skills.clear();
    }
}

}  // namespace
