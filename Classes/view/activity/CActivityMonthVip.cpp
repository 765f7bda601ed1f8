/*
 * Builds the month card pop-up once in init and then repaints it from the activity data, which
 * decides between offer, claim and received. Binding comes first, since the offer texts, the state
 * and the repaint reach their widgets through what bindLabels stored. Opening the panel or hearing
 * a social notice leads to updateCurState, which picks the state and hands it to
 * onUpdateViewBecomeVIP to draw. The button's handler reads that same state to choose between
 * buying and claiming, and changes nothing on screen itself. Touches are tested against the
 * frame's screen area, measured after the panel has been moved into place.
 */
#include "view/activity/CActivityMonthVip.h"

#include "Studio/GUI/UIWidgets/UIButton.h"
#include "Studio/GUI/UIWidgets/UIImageView.h"
#include "Studio/GUI/UIWidgets/UILabel.h"
#include "VLDirector.h"
#include "base/ViewNotices.h"
#include "layers_scenes_transitions_nodes/VLLayerColor.h"
#include "manager/LanguageManager.h"
#include "model/SocialNotices.h"
#include "model/data/ActivityData.h"
#include "model/proxy/ActivityProxy.h"
#include "platform/VLCommon.h"
#include "touch_dispatcher/VLTouch.h"
#include "view/activity/CActivityPanel.h"
#include "view/activity/MembershipPages.h"

#include <string>

using namespace vela;

namespace {

// These four numbers just fill the offer's texts. The purchase itself goes through
// MonthCardView::buyCard, which is given none of them.
constexpr int kCardPrice = 30;
constexpr int kCardDays = 30;
constexpr int kDailyMoney = 50;
constexpr int kMonthMoney = 300;
constexpr float kDesignHeight = 720;

}  // namespace

bool CActivityMonthVip::init()
{
    if (!BaseTouchLayer::init(viewDepth().touchPriority)) {
        return false;
    }
    const float visible = VLDirector::sharedDirector()->getVisibleSize().height;
    // Centres the layout on screens taller than the design: a visible height of 800 gives (800 -
    // 720) / 2 = 40. At 720 or below the offset is 0, so the panel is never pushed downwards.
    const float offset = visible >= kDesignHeight ? (visible - kDesignHeight) / 2 : 0;
    VLLayerColor* backdrop = addDimLayer(-1);
    setPosition(VLPoint(0, offset));
    // The dim layer moves with the panel, so it is shifted back by the same offset and keeps
    // covering the screen from its lower edge.
    backdrop->setPosition(VLPoint(0, -offset));
    ui::ImageView* frameImage = nullptr;
    if (!loadLayout("ui/monthvip_view.json", viewDepth().widgetPriority()) || !bind(frameImage, "frame_bg") ||
        !bind(mainButton, "Button_month_vip") || !onTap("Button_month_vip", [this] { onButtonMonthVIPClick(); }) ||
        !onTap("Button_back", [this] { onCallBackClick(); }) || !bindLabels()) {
        return false;
    }
    setOffer();
    // Taps that begin or end on the frame keep the panel open; it moves with the panel.
    frame = CActivityPanel::screenRectOf(frameImage);
    // Needs the labels and the button bound above, and runs after setOffer because a card holder's
    // texts overwrite part of the offer.
    updateCurState();
    return true;
}

bool CActivityMonthVip::bindLabels()
{
    ui::Widget* price = nullptr;
    ui::Widget* details = nullptr;
    if (!bind(price, "Image_5") || !bind(details, "Image_6")) {
        return false;
    }
    // A null container means that the name is looked up in the whole layout. The others are
    // searched inside their own image, so a name has to be listed with the box that holds it.
    const std::pair<ui::Widget*, const char*> kLabels[] = {
        {nullptr, "Label_1_pre"},   {nullptr, "Label_1_late"}, {price, "Label_1_num"}, {price, "Label_2_text"},
        {details, "Label_1_1"},     {details, "Label_1_2"},    {details, "Label_1_3"}, {details, "Label_num_1"},
        {details, "Label_2_1"},     {details, "Label_2_2"},    {details, "Label_2_3"}, {details, "Label_num_2"},
        {nullptr, "Label_received"}};
    for (const auto& [container, name] : kLabels) {
        ui::Label* found = nullptr;
        // One missing label fails init, which lets the later methods use label() without a null
        // test.
        if (!(container ? bindIn(found, container, name) : bind(found, name))) {
            return false;
        }
        labels[name] = found;
    }
    // The offer's tip is optional (a layout without it logs so).
    if (ui::Widget* box = nullptr; bind(box, "Image_1")) {
        // The result is ignored on purpose: without the text, tip stays null, and both places that
        // use it test for that.
        bindIn(tip, box, "tip1_text");
    }
    return bindIn(caption, mainButton, "button_text");
}

ui::Label* CActivityMonthVip::label(const char* name) const
{
    // The map's at() throws for a name that bindLabels did not store, so a label used anywhere in
    // this class must also be in that table.
    return labels.at(name);
}

void CActivityMonthVip::setOffer()
{
    // Label_2_text, Label_2_1 to Label_2_3 and Label_num_2 are not listed, so in the offer they
    // keep the text that the layout gives them.
    const std::pair<const char*, std::string> kOffer[] = {
        {"Label_1_pre", LanguageManager::translate("MONTH_VIP_BECOME_LABEL_1")},
        {"Label_1_late", LanguageManager::translate("MONTH_VIP_BECOME_LABEL_2")},
        {"Label_1_num", LanguageManager::translate("MONTH_VIP_BECOME_MENOY_PERMONTH", kCardPrice)},
        {"Label_1_1", LanguageManager::translate("MONTH_VIP_BECOME_MENOY_BACKFORYOU_1")},
        {"Label_1_2", LanguageManager::translate("MONTH_VIP_BECOME_MENOY_BACKFORYOU_3")},
        {"Label_1_3", LanguageManager::translate("MONTH_VIP_BECOME_MENOY_BACKFORYOU_4", kCardDays, kDailyMoney)},
        {"Label_num_1", LanguageManager::translate("MONTH_VIP_BECOME_MENOY_BACKFORYOU_2", kMonthMoney)},
    };
    for (const auto& [name, text] : kOffer) {
        label(name)->setText(text);
    }
    if (tip) {
        tip->setText(LanguageManager::translate("MONTH_VIP_TIP1_TEXT", kMonthMoney));
    }
}

void CActivityMonthVip::onEnter()
{
    // The notices matter because init read the state once: a purchase or a claim finishes later,
    // and its notice makes the open panel read the data again.
    BaseTouchLayer::onEnter();
    observe(SocialNotices::kActivityGainMonthCardVipPrizeSucceed, [this] { updateCurState(); });
    observe(SocialNotices::kActivityOpenMonthCardVip, [this] { updateCurState(); });
    observe(ViewNotices::kRookieGuideAutoRemoveView, [this] { close(); });
}

void CActivityMonthVip::updateCurState()
{
    // Owning a card is tested first, because the daily flag has a meaning here only for a card
    // holder.
    if (!ActivityData::getInstance()->isMonthCardVip()) {
        current = kBuy;
    } else {
        current = CActivityProxy::getInstance()->isDailyGainMonthCardPrize() ? kReceived : kClaim;
    }
    onUpdateViewBecomeVIP();
}

void CActivityMonthVip::onUpdateViewBecomeVIP()
{
    if (tip) {
        tip->setVisible(current == kBuy);
    }
    ui::Label* received = label("Label_received");
    received->setVisible(current == kReceived);
    // The offer needs no more work, as setOffer wrote its texts during init. From here on the same
    // labels are reused for the card holder's view.
    if (current == kBuy) {
        return;
    }
    // Emptied rather than hidden: the card holder's view has no text for the price and the offer's
    // first block.
    label("Label_1_num")->setText("");
    label("Label_2_text")
        ->setText(LanguageManager::translate("MONTH_VIP_ALREADYBECAME_HAVE",
                                             ActivityData::getInstance()->cardVipRemainDays()));
    for (const char* name : {"Label_1_1", "Label_1_2", "Label_1_3", "Label_num_1"}) {
        label(name)->setText("");
    }
    label("Label_2_3")->setText(LanguageManager::translate("MONTH_VIP_ALREADYBECAME_HAVE_TIP_1"));
    label("Label_2_1")->setText(LanguageManager::translate("MONTH_VIP_ALREADYBECAME_HAVE_TIP_2"));
    label("Label_2_2")->setText(LanguageManager::translate("MONTH_VIP_ALREADYBECAME_HAVE_TIP_3"));
    label("Label_num_2")->setText(std::to_string(CActivityProxy::getInstance()->getMonthCardVipGainMoneySum()));
    // Once today's prize is taken there is nothing left to press, so the button loses its touch as
    // well as its picture and the received text stands in for it.
    if (current == kReceived) {
        mainButton->setVisible(false);
        mainButton->setTouchEnabled(false);
        received->setText(LanguageManager::translate("MONTH_VIP_ALREADYRECEIVED_PRIZE"));
    } else {
        // The caption is a picture inside the button, so turning buy into claim means loading
        // another texture.
        caption->loadTexture("ui/activity/monthvip/receive_50_label.png");
    }
}

void CActivityMonthVip::onCallBackClick()
{
    VLLog("onCallBackClick");
    close();
}

void CActivityMonthVip::onButtonMonthVIPClick()
{
    // kReceived matches neither branch, so a tap that still arrives in that state sends nothing.
    if (current == kBuy) {
        VLLog("onButtonMonthVIPClick");
        MonthCardView::buyCard();
    } else if (current == kClaim) {
        VLLog("receive MonthVIP prize ");
        // Only asks for the prize. The view stays on claim until
        // kActivityGainMonthCardVipPrizeSucceed makes updateCurState read the new state.
        CActivityProxy::getInstance()->sendGainMonthCardVipPrizeMsg();
    }
}

bool CActivityMonthVip::vlTouchBegan(VLTouch* touch, VLEvent* event)
{
    // Remembers where the touch started, since the end of the touch alone cannot tell a tap beside
    // the frame from a drag that left it.
    beganOutside = !frame.containsPoint(touch->getLocation());
    return BaseTouchLayer::vlTouchBegan(touch, event);
}

void CActivityMonthVip::vlTouchEnded(VLTouch* touch, VLEvent* event)
{
    BaseTouchLayer::vlTouchEnded(touch, event);
    // Both ends must lie outside: a press on the frame that is released beside it, or the reverse,
    // leaves the panel open.
    if (beganOutside && !frame.containsPoint(touch->getLocation())) {
        close();
    }
}
