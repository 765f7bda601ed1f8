/*
 * Plays a scripted series of dialogues over the match views, held together by one retained guide
 * object and its step number. Four notices bring up dialogues 1 to 4, and the closing of a
 * listened one comes back through onViewEventOver, which uses step to choose what follows. The
 * step is therefore set before its dialogue is shown: one that cannot be made reports itself
 * closed from within showDialog.
 */
#include "view/pvp/PVPFirstGuide.h"

#include "VLDirector.h"
#include "cocoa/VLKeepAlive.h"
#include "layers_scenes_transitions_nodes/VLScene.h"
#include "manager/AudioManager.h"
#include "manager/LanguageManager.h"
#include "platform/VLCommon.h"
#include "view/pvp/DialogView.h"
#include "view/pvp/PvpViewNotices.h"

using namespace vela;

namespace {

struct Dialogue {
    bool speakerOnRight;
    const char* line;
    const char* voice;
};

// By step, 1 to 6.
const Dialogue kDialogues[] = {
    {false, "PVP_FIND_GUIDE_TIP1", "sound/xuejie/102.mp3"}, {true, "PVP_FIND_GUIDE_TIP2", "sound/xuejie/106.mp3"},
    {true, "PVP_FIND_GUIDE_TIP3", "sound/xuejie/107.mp3"},  {false, "PVP_FIND_GUIDE_TIP4", "sound/xuejie/108.mp3"},
    {true, "PVP_FIND_GUIDE_TIP5", "sound/xuejie/109.mp3"},  {true, "PVP_FIND_GUIDE_TIP6", "sound/xuejie/111.mp3"},
};

CPVPFirstGuide* guide = nullptr;  // retained while it runs

}  // namespace

CPVPFirstGuide* CPVPFirstGuide::start()
{
    stop();
    guide = new CPVPFirstGuide();
    guide->addAllObserver();
    return guide;
}

void CPVPFirstGuide::stop()
{
    if (guide) {
        // The observers capture this object, so they go before the release that may destroy it.
        guide->removeObserver();
        vlReleaseNull(guide);
    }
}

CPVPFirstGuide* CPVPFirstGuide::running()
{
    return guide;
}

void CPVPFirstGuide::addAllObserver()
{
    observations.push_back(PvpViewNotices::kShowFindAnimation.observe([this] { findAnimationPlay(); }));
    observations.push_back(PvpViewNotices::kEnterChooseCardLayer.observe([this] { enterCardChooseView(); }));
    observations.push_back(PvpViewNotices::kChooseFirstCard.observe([this] { chooseFirstCard(); }));
    observations.push_back(PvpViewNotices::kChooseSecondCard.observe([this] { chooseSecondCard(); }));
}

void CPVPFirstGuide::removeObserver()
{
    observations.clear();
}

void CPVPFirstGuide::findAnimationPlay()
{
    step = 1;
    showDialog(1, true);
}

void CPVPFirstGuide::enterCardChooseView()
{
    step = 2;
    showDialog(2, false);
}

void CPVPFirstGuide::chooseFirstCard()
{
    step = 3;
    showDialog(3, false);
}

void CPVPFirstGuide::chooseSecondCard()
{
    step = 4;
    showDialog(4, true);
}

void CPVPFirstGuide::onViewEventOver(VLObject*)
{
    // A receiver of the notices below may call stop or start, which would release this guide in
    // the middle of the switch.
    VLKeepAlive alive(this);
    switch (step) {
    case 1:
        PvpViewNotices::kFindCompletedGo.post();
        break;
    case 4:
        PvpViewNotices::kHidePvpChooseView.post();
        step = 5;
        showDialog(5, true);
        break;
    case 5:
        step = 6;
        showDialog(6, true);
        break;
    default:
        break;
    }
}

void CPVPFirstGuide::showDialog(int dialogueStep, bool listened)
{
    // Steps count from 1 and the table from 0: step 6 reads entry 5, and a step outside 1 to 6
    // would read beyond the table.
    const Dialogue& dialogue = kDialogues[dialogueStep - 1];
    CDialogView* view = CDialogView::create();
    VLScene* running = VLDirector::sharedDirector()->getRunningScene();
    if (!view || !running) {
        VLLog("CPVPFirstGuide: no dialogue for step %d; it counts as closed", dialogueStep);
        if (listened) {
            // If no dialogue can be made from step 4 on, the nested calls run through 4, 5 and 6
            // and end there, since 6 has no case.
            onViewEventOver(nullptr);
        }
        return;
    }
    view->showDiaglogContent(dialogue.speakerOnRight, LanguageManager::translate("PVP_FIND_GUIDER_NAME"),
                             LanguageManager::translate(dialogue.line));
    if (listened) {
        view->addDialogCompleteEventListener(this, [this] { onViewEventOver(nullptr); });
    }
    running->addChild(view, 0);
    AudioManager::sharedAudioManager()->playTalkSound(dialogue.voice);
}
