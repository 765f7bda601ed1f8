#pragma once

#include "pb/task.pb.h"
#include "seams/Singleton.h"

#include <map>
#include <string>
#include <vector>

// The task table ("task_item.json") and the character's tasks as the
// server sent them, with the questions of the task panel and the task red
// points. Entries are replaced in place and never removed, so the pointers
// handed out stay valid. Main thread only.
class TaskData : public Singleton<TaskData> {
    friend Singleton<TaskData>;

public:
    // A row whose "PrizeGoods" text is no JSON array keeps its other columns and has no prize goods.
    void parseJsonData(const std::string& prefix);

    void setTaskItem(const pb::TaskItemDef& item) { itemsById[item.taskitemid()] = item; }
    pb::TaskItemDef* getTaskItem(int taskItemId);
    void setCharacterTask(const pb::CharacterTaskDef& task) { tasksByName[task.taskid()] = task; }
    pb::CharacterTaskDef* getCharacterTask(const std::string& taskId);
    // The character's open tasks of the type (prize not gained, template
    // known), accomplished ones first.
    std::vector<pb::CharacterTaskDef*> getCharacterTaskByTaskType(pb::TaskType type);
    static bool sortTask(const pb::CharacterTaskDef* a, const pb::CharacterTaskDef* b);
    // An accomplished task of the type waits for its prize.
    bool taskHasNewPrize(pb::TaskType type);

private:
    TaskData() = default;

    // The template of an open task of the type, or null.
    const pb::TaskItemDef* openTemplateOf(const pb::CharacterTaskDef& task, pb::TaskType type);

    std::map<int, pb::TaskItemDef> itemsById;
    std::map<std::string, pb::CharacterTaskDef> tasksByName;
};
