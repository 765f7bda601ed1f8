// The chapter map's red points: the toolbar modules' news and the chapter button's unopened star boxes.
#include "view/pve/PVEView.h"

#include "base/BaseButton.h"
#include "base/BaseRemindFlagDelegate.h"
#include "model/data/PVEData.h"
#include "model/proxy/AlertProxy.h"

using namespace vela;

namespace {

// The module of each toolbar tag (1 friend, 2 task, 3 bag, 4 general, 5 equipment).
constexpr AlertProxy::RemindModule kModules[PVEView::kToolbarButtons] = {
    AlertProxy::kFriendModule, AlertProxy::kTaskModule, AlertProxy::kBagModule, AlertProxy::kGeneralModule,
    AlertProxy::kEquipModule};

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
    for (int at = 0; at < kToolbarButtons; ++at) {
        if (toolbarFlags[at]) {
            toolbarFlags[at]->showRemindFlag(AlertProxy::getInstance()->isModuleRemindShown(kModules[at]));
        }
    }
}

void PVEView::consumeRemindFlag(int tag)
{
    AlertProxy::getInstance()->consumeModuleRemind(kModules[tag - 1]);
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
