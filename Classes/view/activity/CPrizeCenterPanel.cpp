/*
 * Builds the prize centre's list from the proxy's mails, opens a tapped mail over it and sends a
 * typed gift code. updateMailList() throws the rows away and makes new ones: on entering, on a
 * notice that new mail is listed, and after a gained mail's row has gone. A tap goes from the row
 * to onOpenPrizeMail(), which looks the mail up in the proxy again by id. Gaining runs delMail()
 * and later onTimer(), with the touch mask up in between if a row was found; masked records that
 * for onExit().
 */
#include "view/activity/CPrizeCenterPanel.h"

#include "Studio/GUI/UIWidgets/UIImageView.h"
#include "Studio/GUI/UIWidgets/UILabel.h"
#include "Studio/GUI/UIWidgets/UITextField.h"
#include "VLDirector.h"
#include "base/BaseUIScrollView.h"
#include "base/TouchRelay.h"
#include "cocoa/VLArray.h"
#include "cocoa/VLBoxedValues.h"
#include "cocoa/VLString.h"
#include "manager/LanguageManager.h"
#include "manager/ManagerNotices.h"
#include "manager/ViewManager.h"
#include "model/SocialNotices.h"
#include "model/proxy/ActivityProxy.h"
#include "utils/TextFormat.h"
#include "view/activity/CActivityPanel.h"
#include "view/activity/CPrizeContentPanel.h"

#include <algorithm>
#include <ctime>

using namespace vela;

namespace {

constexpr const char* kReadIcon = "ui/prize_center/read_mail_ico.png";
constexpr const char* kUnreadIcon = "ui/prize_center/unread_mail_ico.png";
// Must outlast the 0.4 s removal tween in delMail(), because the rebuild clears the list and would
// cut the slide short.
constexpr float kMailRebuildDelay = 1.8f;
constexpr const char* kMailRebuildKey = "CPrizeCenterPanel.rebuild";
constexpr int kMailListAboveLayout = 100;

}  // namespace

// Fails on a null mail or when the layout lacks one of the four widgets filled here;
// updateMailList() then leaves that mail out of the list.
bool CPrizeMailItem::init(CPrizeCenterPanel* owner, const pb::PlayerPrizeMailDef* shown)
{
    if (!Widget::init() || !shown) {
        return false;
    }
    mail.CopyFrom(*shown);
    ui::Widget* root = layout.loadInto(this, "CPrizeMailItem", "ui/prize_mail_item.json");
    ui::Widget* bg = root ? layout.find<ui::Widget>("BG") : nullptr;
    mailIcon = bg ? layout.findIn<ui::ImageView>(bg, "mail_ico") : nullptr;
    auto* title = bg ? layout.findIn<ui::Label>(bg, "mail_title_txt") : nullptr;
    auto* from = bg ? layout.findIn<ui::Label>(bg, "mail_from_txt") : nullptr;
    auto* time = bg ? layout.findIn<ui::Label>(bg, "Label_mail_time") : nullptr;
    if (!mailIcon || !title || !from || !time) {
        return false;
    }
    root->setPositionX(22);
    ignoreContentAdaptWithSize(false);
    // The 5 extra units become the gap between rows, since updateMailList() stacks them by this
    // height.
    setSize(VLSize(root->getSize().width, root->getSize().height + 5));
    // With the anchor at the lower left, the position the list gives is the row's bottom edge.
    setAnchorPoint(VLPoint(0, 0));
    // The server's texts are shown as they are, never read as mark-up.
    title->setText(mail.title());
    from->setText(LanguageManager::translate("MAIL_SENDER_LABEL", mail.fromname()));
    time->setText(dateText(mail.sendtime()));
    root->setTouchEnabled(true);
    TouchRelay::onTap(root, this, [this] { onClickHandler(); });
    mailIcon->loadTexture(mail.isread() ? kReadIcon : kUnreadIcon);
    panel = owner;
    return true;
}

// The C library counts years from 1900 and months from 0, and the numbers are not padded, so a
// send time of 0 gives "1970-1-1". A time gmtime_r() cannot express gives an empty text.
std::string CPrizeMailItem::dateText(int64_t sendTime)
{
    const std::time_t at = static_cast<std::time_t>(sendTime);
    std::tm date{};
    if (!gmtime_r(&at, &date)) {
        return {};
    }
    return TextFormat::format("%d-%d-%d", {date.tm_year + 1900, date.tm_mon + 1, date.tm_mday});
}

void CPrizeMailItem::onClickHandler()
{
    // Just the icon changes here; the row's copy keeps its flag, and the next rebuild takes the
    // icon from the proxy's record.
    if (!mail.isread()) {
        mailIcon->loadTexture(kReadIcon);
    }
    if (panel) {
        panel->onOpenPrizeMail(this);
    }
}

bool CPrizeCenterPanel::init()
{
    if (!BaseTouchLayer::init(viewDepth().touchPriority)) {
        return false;
    }
    addDimLayer(-1);
    ui::ImageView* input = nullptr;
    ui::ImageView* frameImage = nullptr;
    if (!loadLayout("ui/prize_center_plan.json", viewDepth().widgetPriority()) || !bind(code, "input_cdkey") ||
        !bind(frameImage, "frame") || !bind(input, "cdkey_input_bg") || !bind(emptyTips, "empty_mail_tips") ||
        !onTap("close_btn", [this] { close(); }) ||
        !onTap("exchange_cdkey_btn", [this] { onExchangeCDKeyHandler(); }) ||
        !onTap("cdkey_input_bg", [this] { code->attachWithIME(); })) {
        return false;
    }
    input->setTouchEnabled(true);
    ui::Widget* root = layoutRoot();
    const VLSize screen = VLDirector::sharedDirector()->getVisibleSize();
    const float y = (screen.height - root->getSize().height) / 2;
    root->setPosition(VLPoint(0, y));
    list = BaseUIScrollView::create(ui::SCROLLVIEW_DIR_VERTICAL, nullptr, false, 0, 0, 600);
    if (!list) {
        return false;
    }
    list->setBounceEnabled(true);
    list->setSize(VLSize(850, 355));
    // The list is a child of the root, so the root's y is taken off again and the list's place on
    // screen does not depend on the layout's height. On a screen 800 high with a root 640 high, y
    // is 80 and the list gets 230 + 40 - 80 = 190, which is 270 on screen.
    list->setPosition(VLPoint(216, 230 + (screen.height - 720) / 2 - y));
    root->addChild(list, kMailListAboveLayout);
    // Taps that begin or end on the dialog keep the centre open.
    closeOnTapOutside(CActivityPanel::screenRectOf(frameImage), [this] { close(); });
    return true;
}

void CPrizeCenterPanel::onEnter()
{
    BaseTouchLayer::onEnter();
    observe(SocialNotices::kActivityNewPrizeMail, [this](VLBool* listed) {
        if (listed && listed->getValue()) {
            updateMailList();
        }
    });
    observe(ManagerNotices::kActivityGainMailPrize, [this](VLString* id) {
        if (id) {
            delMail(id->getCString());
        }
    });
    updateMailList();
    ViewManager::runPopupViewAction(this, nullptr);
}

void CPrizeCenterPanel::onExit()
{
    unschedule(kMailRebuildKey);
    // A rebuild cancelled by leaving lifts the touch mask the removal put up.
    if (masked) {
        masked = false;
        ManagerNotices::kEnableTouchMask.post(false);
    }
    BaseTouchLayer::onExit();
}

// Ids are compared as text, so "10" comes before "9" when the send times match.
bool CPrizeCenterPanel::cmpMail(const pb::PlayerPrizeMailDef* a, const pb::PlayerPrizeMailDef* b)
{
    if (a->sendtime() != b->sendtime()) {
        return a->sendtime() > b->sendtime();
    }
    return a->mailid() < b->mailid();
}

void CPrizeCenterPanel::updateMailList()
{
    list->removeAllChildren();
    // These point at the proxy's own records and are used up within this call; the rows take
    // copies.
    std::vector<const pb::PlayerPrizeMailDef*> mails;
    for (const auto& [id, mail] : CActivityProxy::getInstance()->m_prizeMails) {
        mails.push_back(&mail);
    }
    std::sort(mails.begin(), mails.end(), &CPrizeCenterPanel::cmpMail);
    list->setInnerContainerSize(VLSize(775, kRowPitch * static_cast<float>(mails.size())));
    // Read back from the list, so the rows hang from the top of the height it really has. With a
    // height of 420 and rows 140 high, they are placed at 280, 140 and 0.
    const float innerHeight = list->getInnerContainerSize().height;
    float top = innerHeight;
    for (const pb::PlayerPrizeMailDef* mail : mails) {
        CPrizeMailItem* row = CPrizeMailItem::create(this, mail);
        if (!row) {
            continue;
        }
        const float height = row->getSize().height;
        top -= height;
        row->setPosition(VLPoint(16, top));
        list->addChild(row);
    }
    // Judged by the rows that were made, so the tip also shows when mails exist but no row could
    // be built.
    emptyTips->setVisible(rows().empty());
}

std::vector<CPrizeMailItem*> CPrizeCenterPanel::rows() const
{
    std::vector<CPrizeMailItem*> all;
    VLArray* children = list->getChildren();
    for (unsigned int i = 0; children && i < children->count(); ++i) {
        if (auto* row = dynamic_cast<CPrizeMailItem*>(children->objectAtIndex(i))) {
            all.push_back(row);
        }
    }
    return all;
}

// Looks among this layer's direct children, where onOpenPrizeMail() puts the content panel.
bool CPrizeCenterPanel::isMailOpen()
{
    VLArray* children = getChildren();
    for (unsigned int i = 0; children && i < children->count(); ++i) {
        if (dynamic_cast<CPrizeContentPanel*>(children->objectAtIndex(i))) {
            return true;
        }
    }
    return false;
}

void CPrizeCenterPanel::onOpenPrizeMail(CPrizeMailItem* row)
{
    auto& mails = CActivityProxy::getInstance()->m_prizeMails;
    auto held = mails.find(row->getMailId());
    if (held == mails.end() || isMailOpen()) {
        return;
    }
    // Built from the proxy's record, which may have changed since the row copied it, for example
    // from unread to read.
    if (CPrizeContentPanel* content = CPrizeContentPanel::create(held->second)) {
        addChild(content, kMailListAboveLayout);
    }
}

void CPrizeCenterPanel::delMail(const std::string& mailId)
{
    // Scheduled before the search, so the list is rebuilt even when no row shows this mail.
    scheduleOnce([this](float) { onTimer(); }, kMailRebuildDelay, kMailRebuildKey);
    for (CPrizeMailItem* row : rows()) {
        if (mailId == row->getMailId()) {
            list->removeChildWithTween(row, VLPoint(0, kRowPitch), 0.4f);
            masked = true;
            ManagerNotices::kEnableTouchMask.post(true);
            return;
        }
    }
}

void CPrizeCenterPanel::onTimer()
{
    updateMailList();
    masked = false;
    ManagerNotices::kEnableTouchMask.post(false);
}

void CPrizeCenterPanel::onExchangeCDKeyHandler()
{
    // The text goes out as typed, and the field is emptied without waiting for the server's
    // answer.
    CActivityProxy::getInstance()->sendExchangeCDKeyMsg(code->getStringValue());
    code->setText("");
}
