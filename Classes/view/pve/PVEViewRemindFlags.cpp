// The chapter map's red points: the toolbar modules' news and the chapter button's unopened star boxes.
#include "view/pve/PVEView.h"

#include "base/BaseButton.h"
#include "base/BaseRemindFlagDelegate.h"
#include "model/data/PVEData.h"
#include "model/data/TaskData.h"
#include "model/proxy/AlertProxy.h"

using namespace vela;

namespace {

// A module's news switch and its answer, by toolbar tag (1 friend, 2 task, 3 bag, 4 general, 5 equipment).
struct Module {
    bool (AlertProxy::*isOn)() const;
    void (AlertProxy::*setOn)(bool);
    bool (*hasNews)();
};

constexpr Module kModules[PVEView::kToolbarButtons] = {
    {&AlertProxy::isFriendRemindOn, &AlertProxy::setFriendRemindOn,
     [] { return AlertProxy::getInstance()->getFriendRemindFlag(); }},
    {&AlertProxy::isTaskRemindOn, &AlertProxy::setTaskRemindOn,
     [] {
         TaskData* tasks = TaskData::getInstance();
         return tasks->taskHasNewPrize(pb::TASK_TYPE_STORY) || tasks->taskHasNewPrize(pb::TASK_TYPE_DAILY);
     }},
    {&AlertProxy::isBagRemindOn, &AlertProxy::setBagRemindOn,
     [] { return AlertProxy::getInstance()->isShowBagBtnRedPoint(); }},
    {&AlertProxy::isGeneralRemindOn, &AlertProxy::setGeneralRemindOn,
     [] { return AlertProxy::getInstance()->getAllGeneralRemindFlag(); }},
    {&AlertProxy::isEquipRemindOn, &AlertProxy::setEquipRemindOn,
     [] { return AlertProxy::getInstance()->isShowEquipBtnRedPoint(); }},
};

}  // namespace

void PVEView::addToolbarFlag(BaseButton* button, int tag)
{
    toolbarFlags[tag - 1] =
        std::make_unique<BaseRemindFlagDelegate>(button, VLPoint(button->getContentSize().width / 2 + 48, 56));
}

void PVEView::updateRemindFlag()
{
    // The modules' news show once the first chapter's guided sections are behind the player.
    if (!PVEData::getInstance()->isPassSection(1, kRemindAfterSection)) {
        return;
    }
    AlertProxy* alert = AlertProxy::getInstance();
    for (int at = 0; at < kToolbarButtons; ++at) {
        if (toolbarFlags[at]) {
            // The answer is asked only while the module's switch is on.
            toolbarFlags[at]->showRemindFlag((alert->*kModules[at].isOn)() && kModules[at].hasNews());
        }
    }
}

void PVEView::consumeRemindFlag(int tag)
{
    (AlertProxy::getInstance()->*kModules[tag - 1].setOn)(false);
    if (toolbarFlags[tag - 1]) {
        toolbarFlags[tag - 1]->showRemindFlag(false);
    }
}

void PVEView::showChapterFlag()
{
    if (!chapterFlag) {
        chapterFlag = std::make_unique<BaseRemindFlagDelegate>(chapterButton, VLPoint(140, 55));
    }
    chapterFlag->showRemindFlag(AlertProxy::getInstance()->isShowChapterPveStar(currentChapter));
}

bool PVEView::isToolbarFlagShown(int tag) const
{
    return toolbarFlags[tag - 1] && toolbarFlags[tag - 1]->isRemindFlagVisible();
}

bool PVEView::isChapterFlagShown() const
{
    return chapterFlag && chapterFlag->isRemindFlagVisible();
}
