// The task panel against the local server: opened by the toolbar's task
// button, the first section's task accomplished by a battle, collected by a
// tap on its gain button (refused with a full bag); a daily task back when
// both clocks cross midnight; a go button reaching its feature.
#include "ActivityServerFixture.h"

#include "view/activity/TaskPanel.h"

#include "PostRecorder.h"
#include "Studio/GUI/UIWidgets/UIButton.h"
#include "Studio/GUI/UIWidgets/UILabel.h"
#include "VLDirector.h"
#include "base/BaseTabGroup.h"
#include "base/BaseView.h"
#include "cocoa/VLArray.h"
#include "cocoa/VLKeepAlive.h"
#include "label_nodes/VLLabelTTF.h"
#include "layers_scenes_transitions_nodes/VLScene.h"
#include "manager/LanguageManager.h"
#include "model/data/GoodsData.h"
#include "model/data/PVEData.h"
#include "model/data/RookieGuideData.h"
#include "model/data/TaskData.h"
#include "model/proxy/BattleModeProxy2.h"
#include "model/proxy/TaskProxy.h"
#include "pb/activity.pb.h"
#include "tips/CommonAlert.h"
#include "tips/ItemDropEffect.h"
#include "view/activity/EarnGoldView.h"
#include "view/hall/HallNotices.h"
#include "view/hall/Toolbar.h"
#include "view/pve/TranscripModeChoseView.h"

#include <string>

namespace vela::test {
namespace {

// The server's gift codes, in a folder of their own made before the server starts.
struct GiftCodes {
    GiftCodes()
        : path(folder.write("codes.json", R"([{"code": "FILL", "title": "Caps", "content": "", "from": "",
                                                "prize": {"goods": [[101001, 999999]]}}])"))
    {}
    TempDir folder;
    std::string path;
};

// Frames past the 0.4 s that the toolbar's unfold blocks its buttons.
constexpr int kToolbarBlockFrames = 13;

class TaskPanelTest : public ActivityServerTest {
protected:
    explicit TaskPanelTest(const std::vector<std::string>& more = {}) : ActivityServerTest(more) {}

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
        bar->setVisible(true);
        stage.step(kToolbarBlockFrames);
        stage.tap(bar->button(Toolbar::kTask));
        // The goldens hold the panel alone.
        bar->setVisible(false);
        auto* panel =
            dynamic_cast<TaskPanel*>(VLDirector::sharedDirector()->getRunningScene()->getChildren()->lastObject());
        // A pop-up that grows in takes a tap once it has grown (0.3 s).
        stage.step(10);
        return panel;
    }

    static TaskItemView* rowOf(TaskPanel* panel, const std::string& taskId)
    {
        for (TaskItemView* row : panel->rows()) {
            if (row->taskId() == taskId) {
                return row;
            }
        }
        return nullptr;
    }

    static std::string countOf(TaskItemView* row)
    {
        return dynamic_cast<ui::Label*>(ViewStage::widget(row, "task_count"))->getStringValue();
    }

    bool winFirstSection()
    {
        pb::msg_StartBattleReq first = startOf(pb::STORY);
        first.set_chapter(1);
        first.set_section(1);
        // Both clocks on past the battle's length, as when it was played.
        return fightAlone(first, pb::WIN, 1, 3, [this](int seconds) { setClock(now + seconds); });
    }
};

TEST_F(TaskPanelTest, ABattleAccomplishesTheMainTaskAndItsGainButtonCollectsItOnce)
{
    ASSERT_TRUE(start("task-panel", "Rook"));
    ASSERT_TRUE(winFirstSection());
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
    // What it gave falls over the panel, whose frame would hide it: experience, gold and the cap, a word each.
    ASSERT_TRUE(stage.stepUntil([] { return topView<ItemDropEffect>() != nullptr; }));
    EXPECT_EQ(viewsFromTheTop().front(), topView<ItemDropEffect>());
    EXPECT_EQ(topView<ItemDropEffect>()->captionCount(), 3u);
    ASSERT_TRUE(stage.stepUntil([&] { return panel->rows().empty() && !panel->tabHasRedDot(pb::TASK_TYPE_STORY); }))
        << "the collected row goes and the list is built again";
    ASSERT_TRUE(fetchRecord());
    EXPECT_EQ(PlayerInfoData::getInstance()->getCharDef().gold(), goldBefore + 200);

    // The daily tab: one battle of three, and no training or boss-rush battle yet (a story battle is neither).
    panel->onSwitchTab(pb::TASK_TYPE_DAILY);
    rows = panel->rows();
    ASSERT_EQ(rows.size(), 3u);
    for (TaskItemView* row : rows) {
        EXPECT_EQ(dynamic_cast<ui::Label*>(ViewStage::widget(row, "task_count"))->getStringValue(),
                  std::string(row->taskId() == "t2001" ? "(1 / 3)" : "(0 / 1)"))
            << row->taskId();
    }
}

// The tasks as the login fetched them, then a battle: what the server sends
// after its result carries the counts, so the panel shows the accomplished
// task at one of one and the daily battles counted, with nothing asked again.
TEST_F(TaskPanelTest, ABattlesResultBringsTheTasksCountsWithIt)
{
    ASSERT_TRUE(start("task-count", "Tally"));
    ASSERT_TRUE(fetchTasks());
    ASSERT_TRUE(winFirstSection());
    ASSERT_TRUE(stage.stepUntil([] {
        const pb::CharacterTaskDef* task = TaskData::getInstance()->getCharacterTask("t1001");
        return task && task->isaccomplished();
    }));
    TaskPanel* panel = openFromToolbar();
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(rowOf(panel, "t1001"), nullptr);
    EXPECT_EQ(countOf(rowOf(panel, "t1001")), "(1 / 1)");
    panel->onSwitchTab(pb::TASK_TYPE_DAILY);
    ASSERT_NE(rowOf(panel, "t2001"), nullptr);
    EXPECT_EQ(countOf(rowOf(panel, "t2001")), "(1 / 3)") << "counted, not accomplished";
}

TEST_F(TaskPanelTest, ADailyTaskCollectedYesterdayIsBackWhenBothClocksCrossMidnight)
{
    ASSERT_TRUE(start("task-morrow", "Dawn"));
    for (int battle = 0; battle < 3; ++battle) {
        ASSERT_TRUE(winFirstSection());
    }
    ASSERT_TRUE(fetchTasks());
    TaskPanel* panel = openFromToolbar();
    ASSERT_NE(panel, nullptr);
    panel->onSwitchTab(pb::TASK_TYPE_DAILY);
    TaskItemView* battles = rowOf(panel, "t2001");
    ASSERT_NE(battles, nullptr);
    EXPECT_EQ(countOf(battles), "(3 / 3)");
    stage.tap(battles->button());
    ASSERT_TRUE(stage.stepUntil([&] { return rowOf(panel, "t2001") == nullptr; })) << "collected";

    crossMidnight(localNoon(2027, 1, 5) - 12 * 3600);
    EXPECT_TRUE(stage.stepUntil([&] {
        TaskItemView* row = rowOf(panel, "t2001");
        return row && countOf(row) == "(0 / 3)";
    })) << "the new day's tasks come from the server";
}

// A bag holding the most of the task's goods, filled by a gift code's mail the server grants.
class TaskPanelFullBagTest : private GiftCodes, public TaskPanelTest {
protected:
    TaskPanelFullBagTest() : TaskPanelTest({"--gift-codes", GiftCodes::path}) {}
};

TEST_F(TaskPanelFullBagTest, ATaskCollectedWithAFullBagStaysToCollect)
{
    ASSERT_TRUE(start("task-full", "Hoarder"));
    ASSERT_TRUE(winFirstSection());
    pb::msg_exchangeCDKeyReq code;
    code.set_cdkey("FILL");
    ASSERT_TRUE(ask(pb::EXCHANGE_CDKEY, &code, pb::EXCHANGE_CDKEY));
    pb::msg_gainMailPrizeReq gain;
    gain.set_mailid("m1");
    pb::msg_gainMailPrizeRes gained;
    ASSERT_TRUE(askFor(pb::GAIN_MAIL_PRIZE, &gain, gained));
    ASSERT_EQ(gained.result(), pb::msg_gainMailPrizeRes::SUCCEED) << "999999 scout caps";
    ASSERT_TRUE(fetchTasks());
    ASSERT_TRUE(fetchRecord());
    const int gold = PlayerInfoData::getInstance()->getCharDef().gold();

    TaskPanel* panel = openFromToolbar();
    ASSERT_NE(panel, nullptr);
    TaskItemView* row = rowOf(panel, "t1001");
    ASSERT_NE(row, nullptr);
    stage.tap(row->button());
    CommonAlert* alert = nullptr;
    ASSERT_TRUE(stage.stepUntil([&] {
        alert =
            dynamic_cast<CommonAlert*>(VLDirector::sharedDirector()->getRunningScene()->getChildren()->lastObject());
        return alert != nullptr;
    }));
    EXPECT_EQ(alert->label()->getString(), LanguageManager::translate("BAG_FULL"));
    const pb::CharacterTaskDef* task = TaskData::getInstance()->getCharacterTask("t1001");
    ASSERT_NE(task, nullptr);
    EXPECT_FALSE(task->isgainedrewards());
    EXPECT_NE(rowOf(panel, "t1001"), nullptr) << "still to collect";
    ASSERT_TRUE(fetchRecord());
    EXPECT_EQ(PlayerInfoData::getInstance()->getCharDef().gold(), gold) << "the refusal gave nothing";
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

// The shipped daily task of that id, on the panel opened from the toolbar and turned to its daily tab.
TaskItemView* dailyTask(ViewStage& stage, TaskPanel* panel, const std::string& taskId)
{
    stage.tap(ViewStage::centreOf(panel->tabGroup()->getTabs().at(1)));
    if (panel->currentTab() != pb::TASK_TYPE_DAILY) {
        return nullptr;
    }
    for (TaskItemView* row : panel->rows()) {
        if (row->taskId() == taskId) {
            return row;
        }
    }
    return nullptr;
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
    TaskItemView* training = dailyTask(stage, panel, "t2002");
    ASSERT_NE(training, nullptr) << "the shipped training task";
    stage.tap(training->button());
    ASSERT_TRUE(stage.stepUntil([] {
        VLArray* shown = VLDirector::sharedDirector()->getRunningScene()->getChildren();
        return shown && shown->count() > 1 &&
               dynamic_cast<TranscripModeChoseView*>(shown->objectAtIndex(0)) != nullptr &&
               dynamic_cast<EarnGoldView*>(shown->lastObject()) != nullptr;
    }));
}

// Whether a view of that name is under the node, at any depth.
bool shows(VLNode* node, const std::string& name)
{
    const auto* named = dynamic_cast<const NamedView*>(node);
    if (named && name == named->viewName()) {
        return true;
    }
    VLArray* children = node ? node->getChildren() : nullptr;
    for (unsigned int i = 0; children && i < children->count(); ++i) {
        if (shows(static_cast<VLNode*>(children->objectAtIndex(i)), name)) {
            return true;
        }
    }
    return false;
}

// The daily boss-rush task's go button switches to the boss rush's scene, which asks the server for the run.
TEST_F(TaskPanelTest, TheBossRushTasksGoButtonOpensTheBossRushView)
{
    ASSERT_TRUE(start("task-rush", "Raider"));
    ASSERT_TRUE(fetchTasks());
    TaskPanel* panel = openFromToolbar();
    ASSERT_NE(panel, nullptr);
    TaskItemView* rush = dailyTask(stage, panel, "t2003");
    ASSERT_NE(rush, nullptr) << "the shipped boss-rush task";
    stage.tap(rush->button());
    ASSERT_TRUE(stage.stepUntil(
        [] { return shows(VLDirector::sharedDirector()->getRunningScene(), "TranscripBossRushModeView"); }));
}

// The go button of a daily task of each condition the shipped table has no
// task of opens the view that condition names, over the running scene or on
// a scene of its own, and closes the panel.
TEST_F(TaskPanelTest, EachConditionsGoButtonOpensItsView)
{
    ASSERT_TRUE(start("task-routes", "Herald"));
    PVEData::getInstance()->parseJsonData("dbc/");
    for (const char* module : {"PVPFindOpponentMode", "TranscripCorpseMode"}) {
        RookieGuideData::getInstance()->activateModule(module);
    }
    const char* elite = CBattleModeProxy2::getInstance()->eliteIsOpen() ? "AshvaneModeView" : "AshvaneEliteView";
    const struct {
        pb::TaskAccomplishCondition condition;
        int param;
        const char* view;
    } kGoTos[] = {
        {pb::TASK_AC_DRAW_CARD_X_TIMES, 0, "CardShopPanel"},
        {pb::TASK_AC_FIRST_PASS_STREET_RUSH, 0, "StreetOverlordView"},
        {pb::TASK_AC_COMPLETE_STAR_PVE, 1, "PVEView"},
        {pb::TASK_AC_USE_X_EXP_WATER, 0, "BagPanel2"},
        {pb::TASK_AC_COMPLETE_X_ONLINE_MODE, 0, "PVPFindOpponentModeView"},
        {pb::TASK_AC_X_DUO_MAO_MAO_TIMES, 0, "TranscripCorpseModeView"},
        {pb::TASK_AC_X_ELITE_BATTLE_TIMES, 0, elite},
        {pb::TASK_AC_X_LIVE_MODE_TIMES, 0, "SatanSealPanel"},
        {pb::TASK_AC_X_CLIMBING_TOWER_TIMES, 0, "ClimbingTowerPanel"},
        {pb::TASK_AC_X_STREET_RUSH_TIMES, 0, "StreetOverlordView"},
        {pb::TASK_AC_X_SYNTHETIZE_TIMES, 0, "GemSyntheticPanel"},
        {pb::TASK_AC_X_ARENA_TIMES, 0, "RankSportsView"},
    };
    int id = 9000;
    for (const auto& goTo : kGoTos) {
        const std::string view = goTo.view;
        SCOPED_TRACE(view);
        // A scene of its own for each go, with one open daily task of the condition.
        VLDirector::sharedDirector()->replaceScene(VLScene::create());
        stage.step(2);
        ++id;
        pb::TaskItemDef row;
        row.set_taskitemid(id);
        row.set_name("Go");
        row.set_type(pb::TASK_TYPE_DAILY);
        row.set_accomplishcondition(goTo.condition);
        row.set_param(goTo.param);
        row.set_count(1);
        TaskData::getInstance()->setTaskItem(row);
        pb::CharacterTaskDef task;
        task.set_taskid("t" + std::to_string(id));
        task.set_taskitemid(id);
        task.set_accomplishcount(0);
        task.set_isnewtask(false);
        task.set_isaccomplished(false);
        task.set_isgainedrewards(false);
        task.set_createtime("");
        TaskData::getInstance()->setCharacterTask(task);

        TaskPanel* panel = openFromToolbar();
        ASSERT_NE(panel, nullptr);
        const VLKeepAlive keep(panel);
        stage.tap(ViewStage::centreOf(panel->tabGroup()->getTabs().at(1)));
        TaskItemView* shown = nullptr;
        for (TaskItemView* candidate : panel->rows()) {
            shown = candidate->taskId() == task.taskid() ? candidate : shown;
        }
        ASSERT_NE(shown, nullptr);
        stage.tap(shown->button());
        EXPECT_EQ(panel->getParent(), nullptr) << "the go closes the panel";
        EXPECT_TRUE(stage.stepUntil([&] { return shows(VLDirector::sharedDirector()->getRunningScene(), view); }));
        // The task is done with: the next go lists its own alone.
        task.set_isgainedrewards(true);
        TaskData::getInstance()->setCharacterTask(task);
    }
}

}  // namespace
}  // namespace vela::test
