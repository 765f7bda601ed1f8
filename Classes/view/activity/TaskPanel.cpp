/*
 * Shows the character's tasks of the chosen tab as rows, each of which leads to its feature or
 * asks the server for its prize. A row does not know its panel: it posts notices, and the panel
 * plays the click or closes in answer. updateInfo builds the list from the model, but only while
 * rebuildPending is set, which entering, a tab switch and the timer after a removal do. When a
 * task is removed, its prizes drop and its row slides out first, and the timer rebuilds the list
 * afterwards.
 */
#include "view/activity/TaskPanel.h"

#include "Studio/GUI/System/UITouchGroup.h"
#include "Studio/GUI/UIWidgets/UIButton.h"
#include "Studio/GUI/UIWidgets/UILabel.h"
#include "VLDirector.h"
#include "base/BaseTabGroup.h"
#include "base/BaseUIScrollView.h"
#include "base/TouchRelay.h"
#include "cocoa/VLArray.h"
#include "manager/AudioManager.h"
#include "manager/LanguageManager.h"
#include "manager/ViewManager.h"
#include "model/SocialNotices.h"
#include "model/data/GoodsData.h"
#include "model/data/PlayerInfoData.h"
#include "model/data/TaskData.h"
#include "model/proxy/PrizeDrop.h"
#include "model/proxy/TaskProxy.h"
#include "sprite_nodes/VLSprite.h"
#include "tips/TipsManager.h"
#include "utils/TextFormat.h"
#include "view/activity/ActivityNotices.h"
#include "view/activity/TaskGoTo.h"

using namespace vela;

namespace {

// Lifts the plain text tip of a prize without a goods template above the point of touch; goods
// tips are given that point itself.
constexpr float kTaskTipRise = 35;
constexpr float kDropRise = 160;
constexpr const char* kTaskPanelRebuildKey = "TaskPanel.rebuild";

// The goods prizes the player's gender may take (a gender of 0 fits both).
bool fitsGender(const pb::TaskItemDef::PrizeGoodsItem& goods)
{
    // Goods with no gender or with 0 pass for everyone; otherwise the numbers must match, so goods
    // of gender 2 are kept from a character of gender 1. The row's cells and dropPrizes share this
    // test, so both follow the same rule.
    return !goods.has_gender() || goods.gender() == 0 ||
           goods.gender() == PlayerInfoData::getInstance()->getCharDef().gender();
}

}  // namespace

TaskItemView::~TaskItemView()
{
    // Balances the retain in init. A slot is still null when init failed before reaching it.
    for (BaseItemCell* cell : cells) {
        if (cell) {
            cell->release();
        }
    }
}

bool TaskItemView::init()
{
    if (!Widget::init()) {
        return false;
    }
    ui::Widget* root = layout.loadInto(this, "TaskItemView", "ui/task_item.json");
    if (!root) {
        return false;
    }
    for (int n = 0; n < kCells; ++n) {
        // The layout counts its cells from 1, so n = 0 finds cell_1 and n = 5 finds cell_6. One
        // missing cell makes the whole row fail, since freeCell does not test its slots for null.
        auto* wrapped = layout.find<ui::Widget>(("cell_" + std::to_string(n + 1)).c_str());
        BaseItemCell* cell = wrapped ? vlCreate<BaseItemCell>(wrapped) : nullptr;
        if (!cell) {
            return false;
        }
        // The array holds a reference of its own, so its pointers stay valid until the destructor
        // gives them back.
        cell->retain();
        cell->setVisible(false);
        cells[n] = cell;
    }
    name = layout.find<ui::Label>("name");
    nameShadow = layout.find<ui::Label>("name_shadow");
    progress = layout.find<ui::Label>("task_count");
    progressShadow = layout.find<ui::Label>("task_count_shadow");
    action = layout.find<ui::Button>("button");
    // The later methods use these pointers without a test, so a layout that lacks one has to fail
    // here.
    if (!name || !nameShadow || !progress || !progressShadow || !action ||
        !layout.onTap("button", [this] { onTouchButton(); })) {
        return false;
    }
    // The caption is a sprite that setCharacterTask adds, so the button's own title stays empty.
    action->setTitleText("");
    return true;
}

void TaskItemView::onEnter()
{
    Widget::onEnter();
    // onTouchButton switches the button off when it asks for a prize, and this notice switches it
    // on again. It names no task, so every row on show answers it.
    observations.push_back(
        SocialNotices::kEnableGainTaskPrizeButtonTouch.observe([this] { action->setTouchEnabled(true); }));
}

void TaskItemView::onExit()
{
    // The callback holds this row's address, so it must not outlive the row's time on the panel.
    // Entering again subscribes afresh, and clearing here keeps that from doubling.
    observations.clear();
    Widget::onExit();
}

pb::CharacterTaskDef* TaskItemView::getCharacterTask() const
{
    return TaskData::getInstance()->getCharacterTask(id);
}

// Hands out the first cell not in use, or null when all six are taken. The caller has to fill the
// cell before asking again, or it gets the same one.
BaseItemCell* TaskItemView::freeCell() const
{
    for (BaseItemCell* cell : cells) {
        if (!cell->isUsing()) {
            return cell;
        }
    }
    return nullptr;
}

// Expects a row fresh from create(), as updateInfo gives it: cells are taken here and none is
// emptied first. Experience, gold and money come before the goods, as far as the cells reach.
void TaskItemView::setCharacterTask(const pb::CharacterTaskDef& task)
{
    id = task.taskid();
    const pb::TaskItemDef* row = TaskData::getInstance()->getTaskItem(task.taskitemid());
    // Without its template the row keeps what init left in its texts, button and cells. The id is
    // already stored, and onTouchButton gives up on the same missing template.
    if (!row) {
        return;
    }
    // A condition of 0 gives a white name and any other a green one. The shadow keeps the colour
    // of the layout.
    const vlColor3B colour = row->accomplishcondition() != 0 ? vlc3(0, 255, 0) : vlc3(255, 255, 255);
    name->setColor(colour);
    name->setText(row->name());
    nameShadow->setText(row->name());
    // A template count of 0 hides both progress labels; 3 done of 10 reads (3 / 10).
    const bool counted = row->count() > 0;
    const std::string count = TextFormat::format("(%d / %d)", {task.accomplishcount(), row->count()});
    for (ui::Label* label : {progress, progressShadow}) {
        label->setVisible(counted);
        label->setText(count);
    }
    const bool done = task.isaccomplished();
    action->loadTextures(done ? "ui/common/button/red_normal_btn.png" : "ui/common/button/green_normal_btn.png",
                         done ? "ui/common/button/red_down_btn.png" : "ui/common/button/green_down_btn.png", "");
    // The old caption goes first, or a second one would lie on top of it.
    action->removeAllNodes();
    // A button's own nodes stand round its centre: the caption at the origin lies in the middle of the button.
    if (VLSprite* caption = VLSprite::create(done ? "ui/task_panel/text_gain.png" : "ui/task_panel/text_go.png")) {
        action->addNode(caption);
    }
    // An accomplished task can be tapped to collect its prize. An open one can be tapped too,
    // unless it asks for a character level, a condition for which goToTaskFeature has no case.
    action->setEnabled(done || row->accomplishcondition() != pb::TASK_AC_UPGRADE_CHARACTER_LEVEL);
    // An amount of 0 takes no cell, and once the cells are full a further prize is left out. The
    // name, such as the word for gold followed by X 200, is what onTouchPrizeCell shows as the
    // tip.
    auto fill = [this](const char* icon, int amount, const char* word) {
        if (BaseItemCell* cell = amount > 0 ? freeCell() : nullptr) {
            cell->setResource(icon);
            cell->setCountInfo(amount);
            cell->setName(TextFormat::format("%s X %d", {LanguageManager::translate(word), amount}).c_str());
            TouchRelay::listen(cell, this,
                               [this, cell](VLObject*, ui::TouchEventType type) { onTouchPrizeCell(cell, type); });
            cell->setVisible(true);
        }
    };
    fill("ui/common/ico/exp.png", row->prizeexp(), "EXPERIENCE");
    fill("ui/common/ico/gold.png", row->prizegold(), "GOLD");
    fill("ui/common/ico/money.png", row->prizemoney(), "MONEY");
    for (const pb::TaskItemDef::PrizeGoodsItem& goods : row->prizegoodsitems()) {
        pb::GoodsTemplateDef* goodsTemplate = GoodsData::getInstance()->getGoodsTemplate(goods.templateid());
        // Goods that do not fit or have no template use up no cell. With experience and gold in
        // the first two cells, four goods still find room and a fifth is left out.
        BaseItemCell* cell = fitsGender(goods) && goodsTemplate ? freeCell() : nullptr;
        if (!cell) {
            continue;
        }
        cell->attachQualityFrame(0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
        // The template is what makes onTouchPrizeCell show the goods' tips instead of the cell's
        // name.
        cell->setTemplateInfo(goodsTemplate);
        cell->setCountInfo(goods.count());
        TouchRelay::listen(cell, this,
                           [this, cell](VLObject*, ui::TouchEventType type) { onTouchPrizeCell(cell, type); });
        cell->setVisible(true);
    }
    for (BaseItemCell* cell : cells) {
        cell->setVisible(cell->isUsing());
    }
}

void TaskItemView::onTouchPrizeCell(BaseItemCell* cell, ui::TouchEventType type)
{
    if (!cell->isUsing()) {
        return;
    }
    if (type == ui::TOUCH_EVENT_BEGAN) {
        const VLPoint start = cell->getTouchStartPos();
        if (cell->getTemplateInfo()) {
            TipsManager::showTips(cell->getTemplateInfo(), start);
        } else {
            TipsManager::showTips(std::string(cell->getName()), VLPoint(start.x, start.y + kTaskTipRise));
        }
    } else if (type == ui::TOUCH_EVENT_ENDED || type == ui::TOUCH_EVENT_CANCELED) {
        // A touch that is cancelled sends no ENDED, so both have to hide the tip or it would stay
        // on the screen.
        TipsManager::hideTips();
    }
}

void TaskItemView::onTouchButton()
{
    // Looked up at the tap, because the model may have dropped the task since the row was built. A
    // row already taken off the list does nothing either.
    const pb::CharacterTaskDef* task = getCharacterTask();
    const pb::TaskItemDef* row = task ? TaskData::getInstance()->getTaskItem(task->taskitemid()) : nullptr;
    if (!row || !getParent()) {
        return;
    }
    // Off before anything is sent, so a second tap cannot ask for the same prize twice.
    action->setTouchEnabled(false);
    // Posted for go and gain alike; the panel answers with the click sound.
    ActivityNotices::kTouchTaskPanelGainPrizeButton.post();
    if (task->isaccomplished()) {
        TaskProxy::getInstance()->sendGainTaskPrizeReq(task->taskid(), 0);
        return;
    }
    if (goToTaskFeature(*row)) {
        // Closing the panel may destroy this row, so nothing of the row is used after the notice.
        ActivityNotices::kCloseTaskPanel.post();
    } else {
        action->setTouchEnabled(true);
    }
}

bool TaskPanel::init()
{
    if (!BaseTouchLayer::init(viewDepth().touchPriority)) {
        return false;
    }
    addDimLayer();
    if (!loadLayout("ui/task_panel.json", viewDepth().widgetPriority()) || !bind(emptyTips, "empty_task_list_tips") ||
        !onTap("button_close", [this] { close(); })) {
        return false;
    }
    ui::Widget* root = layoutRoot();
    const VLSize size = root->getSize();
    // Centred first, because the tabs are placed from the root's position.
    centreLayoutRoot();
    tabs = BaseTabGroup::create(TAB_DIRECTION_HORIZONTAL);
    tabs->setPosition(root->getPosition() + VLPoint(148, size.height + 26));
    addChild(tabs);
    for (auto [type, caption] : {std::pair{pb::TASK_TYPE_STORY, "ui/task_panel/text_main_task.png"},
                                 std::pair{pb::TASK_TYPE_DAILY, "ui/task_panel/text_daily_task.png"}}) {
        BaseTab* tab =
            BaseTab::create("ui/common/button/tab_yellow_btn.png", "ui/common/button/tab_yellow_btn_toggle.png",
                            nullptr, nullptr, viewDepth().widgetPriority());
        if (!tab) {
            return false;
        }
        // The tag carries the task type: the switch handler reads it back and hands it to
        // onSwitchTab.
        tab->setTag(type);
        const VLSize tabSize = tab->getContentSize();
        if (VLSprite* text = VLSprite::create(caption)) {
            text->setPosition(VLPoint(tabSize.width / 2, tabSize.height / 2 - 8));
            tab->addChild(text);
        }
        tabs->appendTab(tab, 8);
        (type == pb::TASK_TYPE_STORY ? mainDot : dailyDot) =
            std::make_unique<BaseRemindFlagDelegate>(tab, VLPoint(tabSize.width / 2 + 90, 40));
    }
    tabs->addSwitchTabHandler(this, [this](VLObject* tab) { onSwitchTab(static_cast<VLNode*>(tab)->getTag()); });
    list = BaseUIScrollView::create(ui::SCROLLVIEW_DIR_VERTICAL, nullptr, false, 0, 0, 0);
    if (!list) {
        return false;
    }
    list->setBounceEnabled(true);
    list->setSize(VLSize(858, 476));
    // Keeps the list level with the centred layout: a visible height of 720 puts it at y 122, and
    // 800 puts it 40 higher, at 162.
    list->setPosition(VLPoint(208, (VLDirector::sharedDirector()->getVisibleSize().height - 720) / 2 + 122));
    layoutGroup()->addWidget(list);
    return true;
}

void TaskPanel::onEnter()
{
    BaseTouchLayer::onEnter();
    observe(SocialNotices::kUpdateTaskInfo, [this] { updateInfo(); });
    observe(ViewNotices::kRookieGuideAutoRemoveView, [this] { close(); });
    observe(ActivityNotices::kTouchTaskPanelGainPrizeButton, [this] {
        AudioManager::sharedAudioManager()->playSound("sound/notbattle/sound/click/click.mp3");
        rebuildPending = false;
    });
    observe(SocialNotices::kRemoveTaskItemInTaskPanel,
            [this](const pb::CharacterTaskDef* task) { onRemoveTaskItem(task); });
    observe(ActivityNotices::kCloseTaskPanel, [this] { close(); });
    ViewManager::runPopupViewAction(this, nullptr);
    // The last build cleared the flag, so without this a panel entered again would keep its old
    // rows.
    rebuildPending = true;
    updateInfo();
}

// Returns a list of its own, so a caller may take a row off the panel while going through it.
// Children that are not task rows are left out.
std::vector<TaskItemView*> TaskPanel::rows() const
{
    std::vector<TaskItemView*> all;
    VLArray* children = list->getChildren();
    for (unsigned int i = 0; children && i < children->count(); ++i) {
        if (auto* row = dynamic_cast<TaskItemView*>(children->objectAtIndex(i))) {
            all.push_back(row);
        }
    }
    return all;
}

// Any type other than story is answered from the daily dot. The answer is false while init has not
// made the dots yet.
bool TaskPanel::tabHasRedDot(int taskType) const
{
    const auto& dot = taskType == pb::TASK_TYPE_STORY ? mainDot : dailyDot;
    return dot && dot->isRemindFlagVisible();
}

// A removal timer still running rebuilds the tab shown when it fires, since updateInfo reads the
// tab at that moment.
void TaskPanel::onSwitchTab(int taskType)
{
    tab = taskType;
    rebuildPending = true;
    updateInfo();
}

void TaskPanel::updateInfo()
{
    // The task update notice ends here too. With no rebuild pending the rows stay, so a row that
    // is sliding out is not cut short.
    if (!rebuildPending) {
        return;
    }
    rebuildPending = false;
    list->removeAllChildren();
    TaskData* data = TaskData::getInstance();
    const std::vector<pb::CharacterTaskDef*> tasks = data->getCharacterTaskByTaskType(static_cast<pb::TaskType>(tab));
    emptyTips->setVisible(tasks.empty());
    // Two tasks ask for 318, which is less than the list's 476; four ask for 636, and the list
    // scrolls.
    list->setInnerContainerSize(VLSize(list->getSize().width, static_cast<float>(tasks.size()) * kRowPitch));
    // A short list's container is the list's own height: the rows start at its top.
    const float innerHeight = list->getInnerContainerSize().height;
    for (size_t i = 0; i < tasks.size(); ++i) {
        TaskItemView* row = TaskItemView::create();
        if (!row) {
            break;
        }
        row->setCharacterTask(*tasks[i]);
        const float height = row->getSize().height;
        // With an inner height of 476 and rows 155 high, the first row stands at 321 and the
        // second at 162. The step is the row's height plus 4 and has to agree with kRowPitch, from
        // which the container's height is taken.
        row->setPosition(VLPoint(16, innerHeight - static_cast<float>(i) * (height + 4) - height));
        list->addChild(row);
    }
    // Both dots are set whichever tab is shown, since a prize may be waiting in the other one.
    mainDot->showRemindFlag(data->taskHasNewPrize(pb::TASK_TYPE_STORY));
    dailyDot->showRemindFlag(data->taskHasNewPrize(pb::TASK_TYPE_DAILY));
}

void TaskPanel::onRemoveTaskItem(const pb::CharacterTaskDef* task)
{
    // Scheduled before the tests below, so the list is rebuilt even when the task is null or has
    // no row on this tab. The delay of 1.5 seconds outlasts the slide of 0.4.
    scheduleOnce(
        [this](float) {
            rebuildPending = true;
            updateInfo();
        },
        kRebuildDelay, kTaskPanelRebuildKey);
    if (!task) {
        return;
    }
    for (TaskItemView* row : rows()) {
        if (row->taskId() != task->taskid()) {
            continue;
        }
        // Without a template nothing drops, but the row still slides out.
        if (const pb::TaskItemDef* prize = TaskData::getInstance()->getTaskItem(task->taskitemid())) {
            dropPrizes(*prize);
        }
        list->removeChildWithTween(row, VLPoint(0, kRowPitch), 0.4f);
        return;
    }
}

// Follows the order of the row's cells but not their limit of six, so goods that found no cell
// there drop as well.
void TaskPanel::dropPrizes(const pb::TaskItemDef& row)
{
    PrizeDrop drop;
    drop.add(PopupNotices::DropItem::EXPERIENCE, row.prizeexp());
    drop.add(PopupNotices::DropItem::GOLD, row.prizegold());
    drop.add(PopupNotices::DropItem::MONEY, row.prizemoney());
    for (const pb::TaskItemDef::PrizeGoodsItem& goods : row.prizegoodsitems()) {
        if (fitsGender(goods)) {
            drop.addGoods(goods.templateid(), goods.count());
        }
    }
    drop.play(kDropRise);
}
