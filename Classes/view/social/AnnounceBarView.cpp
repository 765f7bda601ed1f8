/*
 * Plays queued announcement labels one at a time through a clipped area. Pushing a text creates
 * its label outside the scene; startScroll adds the front label and runs its move and wait, and
 * the completion callback pops it, then starts the next or fades the bar out. Two flags steer
 * this: running is set while the front label moves or waits, fading while the bar goes away. A
 * text pushed off the scene waits for onEnter, which resets both flags.
 */
#include "view/social/AnnounceBarView.h"

#include "Studio/GUI/Layouts/UILayout.h"
#include "Studio/GUI/UIWidgets/UILabel.h"
#include "VLDirector.h"
#include "actions/VLActionAppearance.h"
#include "actions/VLActionCallFunc.h"
#include "actions/VLActionComposite.h"
#include "actions/VLActionInterval.h"
#include "actions/VLActionTransform.h"

using namespace vela;

AnnounceBarView::~AnnounceBarView()
{
    // Each queued label carries one reference of the queue's own, taken in pushAnnounceInfo.
    for (ui::Label* label : queue) {
        label->release();
    }
}

bool AnnounceBarView::init()
{
    if (!ImageView::init()) {
        return false;
    }
    loadTexture("ui/chat_view/buge_base.png");
    const VLSize bar = getSize();
    scrollArea = ui::Layout::create();
    scrollArea->setSize(VLSize(bar.width - 40, bar.height));
    scrollArea->setClippingEnabled(true);
    scrollArea->setClippingType(ui::LAYOUT_CLIPPING_SCISSOR);
    // For a bar 400 wide the area is 360 wide at x -160: it starts 40 in from the bar's left edge,
    // leaving room for the icon.
    scrollArea->setPosition(VLPoint(20 - scrollArea->getSize().width / 2, -bar.height / 2));
    addChild(scrollArea);
    ui::ImageView* icon = ui::ImageView::create();
    icon->loadTexture("ui/chat_view/buge_small.png");
    icon->setPosition(VLPoint(-bar.width / 2 + icon->getSize().width / 2 + 4, 0));
    addChild(icon);
    setOpacity(0);
    const VLSize visible = VLDirector::sharedDirector()->getVisibleSize();
    setPosition(VLPoint(bar.width / 2, visible.height - bar.height / 2));
    return true;
}

ui::Label* AnnounceBarView::createLabel(const std::string& text)
{
    ui::Label* label = ui::Label::create();
    label->setFontSize(kFontSize);
    label->setColor(vlc3(250, 194, 23));
    label->setText(text);
    return label;
}

void AnnounceBarView::pushAnnounceInfo(const std::string& text)
{
    if (queue.size() >= kMaxQueued && queue.size() > 1) {
        // Index 0 may be scrolling with a callback that pops the front, so the oldest waiting text
        // at index 1 goes instead.
        ui::Label* dropped = queue[1];
        queue.erase(queue.begin() + 1);
        dropped->release();
    }
    ui::Label* label = createLabel(text);
    label->retain();
    label->setAnchorPoint(VLPoint(0, 0.5f));
    const VLSize area = scrollArea->getSize();
    label->setPosition(VLPoint(area.width, area.height / 2));
    queue.push_back(label);
    if (isRunning() && !running) {
        // A text that comes while the bar fades out keeps it up.
        if (fading) {
            stopAllActions();
            fading = false;
            setOpacity(255);
        }
        startScroll();
    }
}

void AnnounceBarView::onEnter()
{
    BaseView::onEnter();
    // Entering again starts over: the label that was scrolling goes back to
    // the right edge and the fade that was under way ends.
    stopAllActions();
    fading = false;
    running = false;
    if (!queue.empty()) {
        ui::Label* first = queue.front();
        // Left running, the old sequence would complete beside the new one and pop a text that had
        // not been shown.
        first->stopAllActions();
        first->setPosition(VLPoint(scrollArea->getSize().width, scrollArea->getSize().height / 2));
    }
    runAction(VLFadeIn::create(kFadeSeconds));
    startScroll();
}

void AnnounceBarView::startScroll()
{
    if (queue.empty()) {
        return;
    }
    ui::Label* label = queue.front();
    running = true;
    label->runAction(VLSequence::create(VLMoveBy::create(kScrollSeconds, VLPoint(-scrollArea->getSize().width, 0)),
                                        VLDelayTime::create(kStaySeconds),
                                        VLCallFunc::create([this] { onPreviousInfoCompleted(); }), nullptr));
    // After a re-entry the label is already a child and must not be added twice.
    if (!label->getParent()) {
        scrollArea->addChild(label);
    }
}

void AnnounceBarView::onPreviousInfoCompleted()
{
    ui::Label* done = queue.front();
    // The queue's reference keeps the label valid through removeFromParent, so release comes last.
    queue.pop_front();
    done->removeFromParent();
    done->release();
    running = false;
    if (!queue.empty()) {
        startScroll();
        return;
    }
    fading = true;
    runAction(VLSequence::create(VLFadeOut::create(kFadeSeconds), VLCallFunc::create([this] {
                                     fading = false;
                                     removeFromParent();
                                 }),
                                 nullptr));
}
