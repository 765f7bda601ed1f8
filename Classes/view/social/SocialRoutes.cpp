/*
 * Ties the notices of the social views to the views they bring up. The chat panel, the mini chat
 * and the announce bar are kept views, which the handlers show or hide; the others are registered
 * with their create function, and openOn links some of them to a notice. A handler that needs the
 * kept view itself shows it first and then looks it up at the mediator.
 */
#include "view/social/SocialRoutes.h"

#include "base/ViewDepths.h"
#include "manager/RouteTable.h"
#include "mediator/ApplicationMediator.h"
#include "model/PopupNotices.h"
#include "view/hall/HallNotices.h"
#include "view/social/AnnounceBarView.h"
#include "view/social/CSocialPanel.h"
#include "view/social/ChatView.h"
#include "view/social/FriendPanel2.h"
#include "view/social/GiftRegardMessagePanel.h"
#include "view/social/MiniChatView.h"
#include "view/social/PresentGiftPanel.h"
#include "view/social/PrivateChatChooserView.h"
#include "view/social/SocialViewNotices.h"

using namespace vela;

namespace {

// The kept bar, once made; null before.
AnnounceBarView* announceBar()
{
    // Null also when there is no mediator or the kept view has another type, so callers check the
    // result.
    ApplicationMediator* mediator = ApplicationMediator::getInstance();
    return dynamic_cast<AnnounceBarView*>(mediator ? mediator->keptView(SocialRoutes::kAnnounceBarView.name) : nullptr);
}

}  // namespace

void registerSocialRoutes(RouteTable& routes)
{
    // The chat panel and the mini chat are one each for the run; one stands in for the other.
    routes.keepView(SocialRoutes::kChatView, &ChatView::create, ViewDepths::kPanel.zOrder);
    routes.keepView(SocialRoutes::kMiniChatView, &MiniChatView::create, ViewDepths::kHall.zOrder);
    // The handler holds the route table by reference, so the table has to outlive the routes.
    routes.route(SocialViewNotices::kShowChatView, [&routes] {
        routes.showKeptView(SocialRoutes::kMiniChatView, false);
        routes.showKeptView(SocialRoutes::kChatView, true);
    });
    routes.route(HallNotices::kShowMiniChatView, [&routes] {
        // The mini chat stands at the hall's lower left corner.
        routes.showKeptView(SocialRoutes::kMiniChatView, true);
        // The lookup follows the showing because a kept view may not have been made before that.
        // The position is set again on every show.
        if (ApplicationMediator* mediator = ApplicationMediator::getInstance()) {
            if (VLNode* mini = mediator->keptView(SocialRoutes::kMiniChatView.name)) {
                mini->setPosition(VLPoint(2, 2));
            }
        }
    });
    routes.keepView(SocialRoutes::kAnnounceBarView, &AnnounceBarView::create, ViewDepths::kTips.zOrder);
    routes.route(PopupNotices::kShowAnnouncement, [&routes](const char* text) {
        // Showing comes first so that the bar exists when the text is pushed; a null text is
        // pushed as an empty one.
        routes.showKeptView(SocialRoutes::kAnnounceBarView, true);
        if (AnnounceBarView* bar = announceBar()) {
            bar->pushAnnounceInfo(text ? text : "");
        }
    });
    routes.route(PopupNotices::kShowAnnounceBar, [&routes] {
        AnnounceBarView* bar = announceBar();
        // Brings back only a bar that was already made, still has something to announce and is off
        // the scene; otherwise the notice does nothing.
        if (bar && bar->hasAnnounceInfo() && !bar->getParent()) {
            routes.showKeptView(SocialRoutes::kAnnounceBarView, true);
        }
    });
    routes.addView(SocialRoutes::kFriendPanel2, &FriendPanel2::create);
    routes.openOn(SocialViewNotices::kShowFriendPanel, SocialRoutes::kFriendPanel2);
    routes.route(SocialViewNotices::kShowPrivateChat, [](const PrivateChatTarget* target) {
        // Posted before the lookup, because its route above shows the chat panel, which may not
        // have been made yet. With a null target the panel is still shown, but its mode is not
        // switched.
        SocialViewNotices::kShowChatView.post();
        ApplicationMediator* mediator = ApplicationMediator::getInstance();
        auto* chat = dynamic_cast<ChatView*>(mediator ? mediator->keptView(SocialRoutes::kChatView.name) : nullptr);
        if (chat && target) {
            chat->switchToPrivateChatMode(target->charId, target->charName);
        }
    });
    routes.addView(SocialRoutes::kGiftRegardMessagePanel, &GiftRegardMessagePanel::create);
    routes.openOn(SocialViewNotices::kShowGiftMessagePanel, SocialRoutes::kGiftRegardMessagePanel);
    routes.addView(SocialRoutes::kPresentGiftPanel, &PresentGiftPanel::create);
    routes.openOn(SocialViewNotices::kShowPresentGiftPanel, SocialRoutes::kPresentGiftPanel);
    // The chat panel opens it as its own child; the route names it.
    routes.addView(SocialRoutes::kPrivateChatChooserView, &PrivateChatChooserView::create);
    // Registered without a notice to open it in this function.
    routes.addView(SocialRoutes::kCSocialPanel, &CSocialPanel::create);
}
