/*
 * Shows reminders one at a time on a bar that slides up into place. pushReminderFlag queues a
 * flag, updateInfo takes the front one and starts the slide, and onActionComplete marks the bar
 * ready again. While a slide runs, ready is false and updateInfo leaves the queue alone; what was
 * queued meanwhile waits for a later push or tap. A tap with nothing waiting takes the bar off its
 * parent.
 */
#include "base/RemindBarView.h"

#include "Studio/Armature/VLArmature.h"
#include "Studio/Armature/utils/VLArmatureDataManager.h"
#include "Studio/GUI/UIWidgets/UILabel.h"
#include "actions/VLActionCallFunc.h"
#include "actions/VLActionComposite.h"
#include "actions/VLActionTransform.h"
#include "base/TouchRelay.h"
#include "cocoa/VLKeepAlive.h"
#include "manager/LanguageManager.h"
#include "platform/VLCommon.h"

#include <algorithm>

using namespace vela;
using extension::VLArmature;
using extension::VLArmatureDataManager;

RemindBarView* RemindBarView::create()
{
    auto* bar = new RemindBarView();
    return vlAutoreleasedIfInit(bar, bar->init());
}

const char* RemindBarView::messageKeyOf(ModuleViewFlag flag)
{
    switch (flag) {
    case SOLDIER_UPGRADE_REMINDER:
        return "SOLDIER_UPGRADE_REMINDER";
    case FASHION_STRENGTHEN_REMINDER:
        return "FASHION_STRENGTHEN_REMINDER";
    case NEW_FASHION_REMINDER:
        return "NEW_FASHION_REMINDER";
    // No message belongs to this flag, nor to a value without a case; updateInfo then shows an
    // empty text.
    case MODULE_VIEW_FLAG_NONE:
        break;
    }
    return nullptr;
}

bool RemindBarView::init()
{
    if (!ImageView::init()) {
        return false;
    }
    loadTexture(kBarImage);
    message = ui::Label::create();
    message->setAnchorPoint(VLPoint(0, 0.5f));
    message->setFontSize(22);
    message->setColor(vlWHITE);
    message->setTextAreaSize(getSize());
    const VLSize labelSize = message->getSize();
    message->setPosition(VLPoint(-labelSize.width / 2 - 108, labelSize.height));
    addChild(message);
    VLArmatureDataManager::sharedArmatureDataManager()->addArmatureFileInfo(kShineFile);
    if (VLArmature* shine = VLArmature::create(kShineName)) {
        shine->getAnimation()->playWithIndex(0);
        addNode(shine);
    } else {
        VLLog("RemindBarView: no armature %s in %s", kShineName, kShineFile);
    }
    setTouchEnabled(true);
    TouchRelay::listen(this, this,
                       [this](vela::VLObject* sender, vela::ui::TouchEventType type) { onTouchHandler(sender, type); });
    setPosition(hiddenPosition());
    // From here on updateInfo may take reminders from the queue.
    ready = true;
    return true;
}

VLPoint RemindBarView::hiddenPosition() const
{
    return VLPoint(getSize().width / 2 - 8, 34 - getSize().height / 2);
}

void RemindBarView::pushReminderFlag(ModuleViewFlag flag)
{
    // Only waiting flags are compared. The reminder on show has already left the queue, so its
    // flag can be queued again.
    if (isExistFlag(flag)) {
        return;
    }
    queue.push_back(flag);
    updateInfo();
}

void RemindBarView::removeReminderFlag(ModuleViewFlag flag)
{
    const auto found = std::find(queue.begin(), queue.end(), flag);
    if (found != queue.end()) {
        queue.erase(found);
    }
    // The reminder on show is not in the queue, so an empty queue takes the bar away even while
    // that one is still displayed.
    if (queue.empty() && getParent()) {
        removeFromParent();
    }
}

bool RemindBarView::isExistFlag(ModuleViewFlag flag) const
{
    return std::find(queue.begin(), queue.end(), flag) != queue.end();
}

void RemindBarView::updateInfo()
{
    if (!ready || queue.empty()) {
        return;
    }
    // Cleared before the slide starts, so a push or tap during it cannot restart the bar; the
    // callback at the slide's end sets it again.
    ready = false;
    current = queue.front();
    queue.pop_front();
    setPosition(hiddenPosition());
    // A slide left over from an earlier showing must not go on moving the bar or report its end in
    // the middle of this one.
    stopAllActions();
    // Same x as the hidden position and one bar height above it: a bar 60 high moves from y 4 to y
    // 64.
    const VLPoint shown(getSize().width / 2 - 8, 34 + getSize().height / 2);
    runAction(VLSequence::create(VLMoveTo::create(kSlideSeconds, shown), VLCallFunc::create([this] {
                                     VLKeepAlive alive(this);  // the call may take the last reference
                                     onActionComplete();
                                 }),
                                 nullptr));
    const char* key = messageKeyOf(current);
    message->setText(key ? LanguageManager::translate(key) : std::string());
}

void RemindBarView::onActionComplete()
{
    ready = true;
}

void RemindBarView::onTouchHandler(VLObject*, ui::TouchEventType event)
{
    if (event != ui::TOUCH_EVENT_ENDED) {
        return;
    }
    // With reminders waiting, the tap brings up the next one, unless a slide is still running,
    // when updateInfo does nothing.
    if (!queue.empty()) {
        updateInfo();
        return;
    }
    // Put back at the start of the slide, so the bar is not at its shown place when it is next
    // added. This can happen in mid-slide too; leaving the scene then makes the bar ready again
    // through onExit.
    setPosition(hiddenPosition());
    removeFromParent();
}

void RemindBarView::onExit()
{
    ImageView::onExit();
    // A slide-in cut short must not hold back the next reminder.
    ready = true;
}
