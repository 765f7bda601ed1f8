#pragma once

#include "base/BaseItemCell.h"
#include "base/BaseRemindFlagDelegate.h"
#include "base/BaseTouchLayer.h"
#include "base/ViewLayout.h"
#include "pb/task.pb.h"
#include "view/activity/ActivityRoutes.h"

#include <array>
#include <memory>
#include <string>

class BaseTabGroup;
class BaseUIScrollView;
namespace vela::ui {
class Button;
class Label;
}  // namespace vela::ui

// One task of the task panel: its name, its progress, up to six prizes and
// one button: go (to the feature where the task is done) while it is open,
// gain (the server's prize) once it is accomplished. The task is kept by
// its id and looked up in the model when used. Main thread only.
class TaskItemView : public vela::ui::Widget {
public:
    static constexpr int kCells = 6;

    static TaskItemView* create() { return vela::vlCreate<TaskItemView>(); }
    ~TaskItemView() override;
    bool init() override;
    void onEnter() override;
    void onExit() override;
    void setCharacterTask(const pb::CharacterTaskDef& task);
    // The task shown, from the model; null once the model no longer holds it.
    pb::CharacterTaskDef* getCharacterTask() const;
    const std::string& taskId() const { return id; }
    vela::ui::Button* button() const { return action; }
    BaseItemCell* cell(int index) const { return cells[index]; }

private:
    void onTouchButton();
    void onTouchPrizeCell(BaseItemCell* cell, vela::ui::TouchEventType type);
    BaseItemCell* freeCell() const;

    ViewLayout layout;
    std::array<BaseItemCell*, kCells> cells{};
    vela::ui::Label* name = nullptr;
    vela::ui::Label* nameShadow = nullptr;
    vela::ui::Label* progress = nullptr;
    vela::ui::Label* progressShadow = nullptr;
    vela::ui::Button* action = nullptr;
    std::vector<vela::VLNotificationSubscription> observations;
    std::string id;
};

// The character's tasks in two tabs, main and daily: open tasks, the
// accomplished first; red dots on the tabs with a prize waiting. A
// collected row slides out, its prizes drop over the screen and the list is
// rebuilt shortly after. Main thread only.
class TaskPanel : public BaseTouchLayer {
public:
    static constexpr float kRowPitch = 159;
    // After a collected row went, the list is built again.
    static constexpr float kRebuildDelay = 1.5f;

    static TaskPanel* create() { return vela::vlCreate<TaskPanel>(); }
    const char* viewName() const override { return ActivityRoutes::kTaskPanel.name; }
    using BaseTouchLayer::init;
    bool init() override;
    void onEnter() override;

    // Rebuilds the list while a rebuild is pending.
    void updateInfo();
    void onSwitchTab(int taskType);
    void onRemoveTaskItem(const pb::CharacterTaskDef* task);
    int currentTab() const { return tab; }
    BaseTabGroup* tabGroup() const { return tabs; }
    std::vector<TaskItemView*> rows() const;
    bool tabHasRedDot(int taskType) const;

private:
    void dropPrizes(const pb::TaskItemDef& row);

    BaseUIScrollView* list = nullptr;
    BaseTabGroup* tabs = nullptr;
    vela::ui::Widget* emptyTips = nullptr;
    std::unique_ptr<BaseRemindFlagDelegate> mainDot;
    std::unique_ptr<BaseRemindFlagDelegate> dailyDot;
    int tab = pb::TASK_TYPE_STORY;
    bool rebuildPending = true;
};
