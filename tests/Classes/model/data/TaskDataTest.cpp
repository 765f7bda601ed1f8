/*
 * Checks the task table's loading and the queries on the player's open tasks and waiting prizes.
 * Templates from setTaskItem() and the player's tasks from setCharacterTask() meet through the
 * task item id, which gives each task its type. The fixture destroys the instance around each
 * test, so none sees another's tasks.
 */
#include "model/data/TaskData.h"

#include "DataFiles.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

pb::CharacterTaskDef task(const std::string& id, int item, bool accomplished, bool gained)
{
    pb::CharacterTaskDef def;
    def.set_taskid(id);
    def.set_taskitemid(item);
    def.set_accomplishcount(0);
    def.set_isnewtask(false);
    def.set_isaccomplished(accomplished);
    def.set_isgainedrewards(gained);
    def.set_createtime("");
    return def;
}

pb::TaskItemDef item(int id, pb::TaskType type)
{
    pb::TaskItemDef def;
    def.set_taskitemid(id);
    def.set_type(type);
    return def;
}

class TaskDataTest : public testing::Test {
protected:
    void SetUp() override { TaskData::destroyInstance(); }
    void TearDown() override { TaskData::destroyInstance(); }
    TaskData& data() { return *TaskData::getInstance(); }
};

TEST_F(TaskDataTest, TheTableWithItsPrizeGoods)
{
    vela::test::DataFiles files(false);
    // PrizeGoods is JSON kept as text inside the row, hence the escaped quotes; row 2 breaks off
    // in the middle of it.
    files.ship("dbc/task_item.json", R"({"Items": [
        {"TaskItemId": 5, "Name": "old"},
        {"TaskItemId": 1, "Name": "a", "Type": 2, "MustActivate": true, "PrizeGold": 30, "AccomplishCondition": 2,
         "PrizeGoods": "[{\"templateId\": 7, \"count\": 3, \"validDays\": 0, \"gender\": \"girl\"}, {\"templateId\": 8, \"count\": 1, \"validDays\": 7}]"},
        {"TaskItemId": 2, "PrizeGoods": "[{\"templateId\": 7, \"count\": "},
        {"TaskItemId": 3, "PrizeGoods": "", "Type": 99},
        {"TaskItemId": 5, "Name": "new"}]})");
    data().parseJsonData("dbc/");
    const pb::TaskItemDef* first = data().getTaskItem(1);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->type(), pb::TASK_TYPE_DAILY);
    EXPECT_TRUE(first->mustactivate());
    EXPECT_EQ(first->prizegold(), 30);
    ASSERT_EQ(first->prizegoodsitems_size(), 2);
    // The text "girl" becomes gender 2, and goods without a gender stay at 0.
    EXPECT_EQ(first->prizegoodsitems(0).gender(), 2);
    EXPECT_EQ(first->prizegoodsitems(0).count(), 3);
    EXPECT_EQ(first->prizegoodsitems(1).gender(), 0);
    EXPECT_EQ(first->prizegoodsitems(1).validdays(), 7);
    // A broken goods text costs that row its goods, not the rest of the table.
    ASSERT_NE(data().getTaskItem(2), nullptr);
    EXPECT_EQ(data().getTaskItem(2)->prizegoodsitems_size(), 0);
    ASSERT_NE(data().getTaskItem(3), nullptr);
    // 99 is no task type, so the field stays unset and the row itself is kept.
    EXPECT_FALSE(data().getTaskItem(3)->has_type());
    EXPECT_EQ(data().getTaskItem(5)->name(), "new");
    EXPECT_EQ(data().getTaskItem(4), nullptr);
}

TEST_F(TaskDataTest, OpenTasksAccomplishedFirstAndWaitingPrizes)
{
    data().setTaskItem(item(1, pb::TASK_TYPE_DAILY));
    data().setTaskItem(item(2, pb::TASK_TYPE_STORY));
    data().setCharacterTask(task("a", 1, false, false));
    data().setCharacterTask(task("b", 1, true, false));
    data().setCharacterTask(task("c", 1, true, true));
    data().setCharacterTask(task("d", 2, true, false));
    data().setCharacterTask(task("e", 9, true, false));  // no template
    std::vector<std::string> ids;
    for (const pb::CharacterTaskDef* open : data().getCharacterTaskByTaskType(pb::TASK_TYPE_DAILY)) {
        ids.push_back(open->taskid());
    }
    // Accomplished b moves ahead of a, though a was set first. The finished c, whose reward is
    // already taken, d of another type and e without a template are left out.
    EXPECT_EQ(ids, (std::vector<std::string>{"b", "a"}));
    EXPECT_TRUE(data().taskHasNewPrize(pb::TASK_TYPE_DAILY));
    EXPECT_TRUE(data().taskHasNewPrize(pb::TASK_TYPE_STORY));
    EXPECT_FALSE(data().taskHasNewPrize(pb::TASK_TYPE_VIP));
    // The returned pointer leads to the stored task, so the change counts at once. b held the last
    // daily prize: a is not accomplished and c's reward is taken.
    data().getCharacterTask("b")->set_isgainedrewards(true);
    EXPECT_FALSE(data().taskHasNewPrize(pb::TASK_TYPE_DAILY));
}

}  // namespace
