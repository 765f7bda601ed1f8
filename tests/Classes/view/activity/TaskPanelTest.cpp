// The task panel against the local server: opened by the toolbar's task
// button, the first section's task accomplished by a battle, collected by a
// tap on its gain button; a go button reaching its feature.
#include "ActivityServerFixture.h"

#include "view/activity/TaskPanel.h"

#include "PostRecorder.h"
#include "Studio/GUI/UIWidgets/UIButton.h"
#include "Studio/GUI/UIWidgets/UILabel.h"
#include "VLDirector.h"
#include "base/BaseTabGroup.h"
#include "cocoa/VLArray.h"
#include "layers_scenes_transitions_nodes/VLScene.h"
#include "model/data/GoodsData.h"
#include "model/data/PVEData.h"
#include "model/data/RookieGuideData.h"
#include "model/data/TaskData.h"
#include "model/proxy/TaskProxy.h"
#include "view/activity/EarnGoldView.h"
#include "view/hall/HallNotices.h"
#include "view/hall/Toolbar.h"
#include "view/pve/TranscripModeChoseView.h"

namespace vela::test {
namespace {

// Frames past the 0.4 s that the toolbar's unfold blocks its buttons.
constexpr int kToolbarBlockFrames = 13;

class TaskPanelTest : public ActivityServerTest {
protected:
    bool start(const std::string& account, const std::string& name)
    {
        setClock(localNoon(2027, 1, 4));
        if (!logIn(account, name)) {
            return false;
        }
        TaskData::getInstance()->parseJsonData("dbc/");
        GoodsData::getInstance()->parseJsonData("dbc/");
        TaskProxy::getInstance();
        return true;
    }

    bool fetchTasks() { return ask(pb::CHARACTER_TASK, nullptr, pb::CHARACTER_TASK); }

    TaskPanel* openFromToolbar()
    {
        HallNotices::kShowToolBar.post();
        auto* bar = dynamic_cast<Toolbar*>(stage.mediator().keptView("Toolbar"));
        if (!bar) {
            return nullptr;
        }
        stage.step(kToolbarBlockFrames);
        stage.tap(bar->button(Toolbar::kTask));
        // The goldens hold the panel alone.
        bar->setVisible(false);
        auto* panel = dynamic_cast<TaskPanel*>(stage.scene()->getChildren()->lastObject());
        // A pop-up that grows in takes a tap once it has grown (0.3 s).
        stage.step(10);
        return panel;
    }
};

TEST_F(TaskPanelTest, ABattleAccomplishesTheMainTaskAndItsGainButtonCollectsItOnce)
{
    ASSERT_TRUE(start("task-panel", "Rook"));
    pb::msg_StartBattleReq first = startOf(pb::STORY);
    first.set_chapter(1);
    first.set_section(1);
    ASSERT_TRUE(fightAlone(first, pb::WIN, 1, 3));
    ASSERT_TRUE(fetchTasks());
    TaskPanel* panel = openFromToolbar();
    ASSERT_NE(panel, nullptr);
    std::vector<TaskItemView*> rows = panel->rows();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0]->taskId(), "t1001");
    EXPECT_EQ(dynamic_cast<ui::Label*>(ViewStage::widget(rows[0], "task_count"))->getStringValue(),
              std::string("(1 / 1)"));
    EXPECT_TRUE(panel->tabHasRedDot(pb::TASK_TYPE_STORY));
    EXPECT_TRUE(rows[0]->cell(2)->isVisible()) << "experience, gold and the goods";
    EXPECT_FALSE(rows[0]->cell(3)->isVisible());
    stage.expectGolden("goldens/activity/task_panel.png");

    ASSERT_TRUE(fetchRecord());
    const int goldBefore = PlayerInfoData::getInstance()->getCharDef().gold();
    stage.tap(rows[0]->button());
    ASSERT_TRUE(stage.stepUntil([&] {
        const pb::CharacterTaskDef* task = TaskData::getInstance()->getCharacterTask("t1001");
        return task && task->isgainedrewards();
    }));
    ASSERT_TRUE(stage.stepUntil([&] { return panel->rows().empty() && !panel->tabHasRedDot(pb::TASK_TYPE_STORY); }))
        << "the collected row goes and the list is built again";
    ASSERT_TRUE(fetchRecord());
    EXPECT_EQ(PlayerInfoData::getInstance()->getCharDef().gold(), goldBefore + 200);

    // The daily tab: one battle of three, and no training battle yet (a story battle is none).
    panel->onSwitchTab(pb::TASK_TYPE_DAILY);
    rows = panel->rows();
    ASSERT_EQ(rows.size(), 2u);
    for (TaskItemView* row : rows) {
        EXPECT_EQ(dynamic_cast<ui::Label*>(ViewStage::widget(row, "task_count"))->getStringValue(),
                  std::string(row->taskId() == "t2001" ? "(1 / 3)" : "(0 / 1)"))
            << row->taskId();
    }
}

TEST_F(TaskPanelTest, AnOpenTasksGoButtonClosesThePanelOnItsFeature)
{
    ASSERT_TRUE(start("task-go", "Pawn"));
    ASSERT_TRUE(fetchTasks());
    TaskPanel* panel = openFromToolbar();
    ASSERT_NE(panel, nullptr);
    std::vector<TaskItemView*> rows = panel->rows();
    ASSERT_EQ(rows.size(), 1u);
    PostRecorder posts({"ShowPveSectionInfoView", "CLOSE_TASK_PANEL"});
    stage.tap(rows[0]->button());
    EXPECT_EQ(posts.names().back(), "CLOSE_TASK_PANEL");
    EXPECT_EQ(panel->getParent(), nullptr);
    EXPECT_EQ(PVEData::getInstance()->targetChapter(), 1);
    EXPECT_EQ(PVEData::getInstance()->targetSection(), 1);
}

// The daily training task's go button leads to the earn-gold mode's view over the instance-mode chooser.
TEST_F(TaskPanelTest, TheTrainingTasksGoButtonOpensTheEarnGoldViewOverTheChooser)
{
    ASSERT_TRUE(start("task-train", "Cadet"));
    ASSERT_TRUE(fetchTasks());
    PVEData::getInstance()->parseJsonData("dbc/");
    RookieGuideData::getInstance()->activateModule("PVPTutorialMode");
    TaskPanel* panel = openFromToolbar();
    ASSERT_NE(panel, nullptr);
    stage.tap(ViewStage::centreOf(panel->tabGroup()->getTabs().at(1)));
    ASSERT_EQ(panel->currentTab(), pb::TASK_TYPE_DAILY);
    TaskItemView* training = nullptr;
    for (TaskItemView* row : panel->rows()) {
        if (row->taskId() == "t2002") {
            training = row;
        }
    }
    ASSERT_NE(training, nullptr) << "the shipped training task";
    stage.tap(training->button());
    ASSERT_TRUE(stage.stepUntil([] {
        VLArray* shown = VLDirector::sharedDirector()->getRunningScene()->getChildren();
        return shown && shown->count() > 1 &&
               dynamic_cast<TranscripModeChoseView*>(shown->objectAtIndex(0)) != nullptr &&
               dynamic_cast<EarnGoldView*>(shown->lastObject()) != nullptr;
    }));
}

}  // namespace
}  // namespace vela::test
