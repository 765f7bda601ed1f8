#include "model/data/TaskData.h"

#include "model/templates/TableFile.h"
#include "model/templates/TemplateRow.h"
#include "platform/VLCommon.h"
#include "support/VLJsonText.h"

#include <rapidjson/document.h>

#include <algorithm>

namespace {

bool boolean(const TemplateRow& row, const char* key)
{
    const rapidjson::Value* value = row.column(key);
    return value && value->IsBool() && value->GetBool();
}

int integerOf(const rapidjson::Value& object, const char* key)
{
    auto found = object.FindMember(key);
    return found != object.MemberEnd() && found->value.IsInt() ? found->value.GetInt() : 0;
}

// The goods of the "PrizeGoods" text (a JSON array of goods objects); none,
// with a log line, when the text is no such array.
void readPrizeGoods(const std::string& text, const std::string& context, pb::TaskItemDef& item)
{
    rapidjson::Document goods;
    const bool parsed = vela::json::parse(goods, text.data(), text.size(), context.c_str());
    VL_RETURN_IF(!parsed || !goods.IsArray(), , "%s: PrizeGoods is no JSON array: no prize goods", context.c_str());
    for (const rapidjson::Value& entry : goods.GetArray()) {
        if (!entry.IsObject()) {
            continue;
        }
        pb::TaskItemDef::PrizeGoodsItem* prize = item.add_prizegoodsitems();
        prize->set_templateid(integerOf(entry, "templateId"));
        prize->set_count(integerOf(entry, "count"));
        prize->set_validdays(integerOf(entry, "validDays"));
        auto gender = entry.FindMember("gender");
        const std::string kind =
            gender != entry.MemberEnd() && gender->value.IsString() ? gender->value.GetString() : "";
        prize->set_gender(kind == "boy" ? 1 : kind == "girl" ? 2 : 0);
    }
}

void readTask(TemplateRow& row, pb::TaskItemDef& item)
{
    item.set_taskitemid(row.integer("TaskItemId"));
    item.set_name(row.text("Name"));
    item.set_desc(row.text("Description"));
    const int condition = row.integer("AccomplishCondition");
    if (pb::TaskAccomplishCondition_IsValid(condition)) {
        item.set_accomplishcondition(static_cast<pb::TaskAccomplishCondition>(condition));
    }
    item.set_count(row.integer("Count"));
    item.set_pvechapter(row.integer("PveChapter"));
    item.set_pvesection(row.integer("PveSection"));
    item.set_mustactivate(boolean(row, "MustActivate"));
    item.set_pretaskid(row.integer("PreTaskId"));
    const int type = row.integer("Type");
    if (pb::TaskType_IsValid(type)) {
        item.set_type(static_cast<pb::TaskType>(type));
    }
    item.set_prizeexp(row.integer("PrizeExp"));
    item.set_prizegold(row.integer("PrizeGold"));
    item.set_prizemoney(row.integer("PrizeMoney"));
    item.set_param(row.integer("Param"));
    const std::string goods = row.text("PrizeGoods");
    if (!goods.empty()) {
        readPrizeGoods(goods, row.context(), item);
    }
}

}  // namespace

void TaskData::parseJsonData(const std::string& prefix)
{
    readTableRows(prefix, "task_item.json", itemsById, [](TemplateRow& row, pb::TaskItemDef& item) {
        readTask(row, item);
        return item.taskitemid();
    });
}

pb::TaskItemDef* TaskData::getTaskItem(int taskItemId)
{
    auto found = itemsById.find(taskItemId);
    return found == itemsById.end() ? nullptr : &found->second;
}

pb::CharacterTaskDef* TaskData::getCharacterTask(const std::string& taskId)
{
    auto found = tasksByName.find(taskId);
    return found == tasksByName.end() ? nullptr : &found->second;
}

const pb::TaskItemDef* TaskData::openTemplateOf(const pb::CharacterTaskDef& task, pb::TaskType type)
{
    if (task.isgainedrewards()) {
        return nullptr;
    }
    const pb::TaskItemDef* item = getTaskItem(task.taskitemid());
    return item && item->has_type() && item->type() == type ? item : nullptr;
}

std::vector<pb::CharacterTaskDef*> TaskData::getCharacterTaskByTaskType(pb::TaskType type)
{
    std::vector<pb::CharacterTaskDef*> open;
    for (auto& [id, task] : tasksByName) {
        if (openTemplateOf(task, type)) {
            open.push_back(&task);
        }
    }
    std::stable_sort(open.begin(), open.end(), sortTask);
    return open;
}

bool TaskData::sortTask(const pb::CharacterTaskDef* a, const pb::CharacterTaskDef* b)
{
    return a->isaccomplished() && !b->isaccomplished();
}

bool TaskData::taskHasNewPrize(pb::TaskType type)
{
    return std::any_of(tasksByName.begin(), tasksByName.end(), [&](const auto& entry) {
        return entry.second.isaccomplished() && openTemplateOf(entry.second, type);
    });
}
