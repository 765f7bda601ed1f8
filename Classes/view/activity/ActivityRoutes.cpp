/*
 * Ties the notices that open activity views to the code that makes those views. Most views are
 * added under a route name with a factory and then opened by a notice; where the view needs a
 * value, the factory takes it from the notice's payload. The activity centre is kept instead of
 * made per opening, and its notices go through a helper that also picks the tab. The evaluation
 * prompt skips the named routes and is put straight on the running scene.
 */
#include "view/activity/ActivityRoutes.h"

#include "VLDirector.h"
#include "base/ViewDepths.h"
#include "cocoa/VLBoxedValues.h"
#include "layers_scenes_transitions_nodes/VLScene.h"
#include "manager/ManagerNotices.h"
#include "manager/RouteTable.h"
#include "mediator/ApplicationMediator.h"
#include "model/PopupNotices.h"
#include "model/PveNotices.h"
#include "view/activity/ActivityCenter.h"
#include "view/activity/ActivityNotices.h"
#include "view/activity/CActivityMonthVip.h"
#include "view/activity/CActivityPanel.h"
#include "view/activity/CEvaluatePanel.h"
#include "view/activity/CPrizeCenterPanel.h"
#include "view/activity/CPrizeContentPanel.h"
#include "view/activity/CVIPContentActivityPanel.h"
#include "view/activity/EarnGoldView.h"
#include "view/activity/SignInPanel2.h"
#include "view/activity/TaskPanel.h"
#include "view/activity/VipPopView.h"
#include "view/battlemode/BattleModeViewNotices.h"
#include "view/common/PrizePanel.h"
#include "view/hall/HallNotices.h"

using namespace vela;

namespace {

// The kept centre shown anew on the tab of the type (0 or less: its first).
void showActivityCenter(RouteTable& routes, int activityType)
{
    // Hidden and then shown, so a centre that is already up is taken off and put back as well. The
    // tab is chosen afterwards, because only then is the kept view looked up.
    routes.showKeptView(ActivityRoutes::kActivityCenter, false);
    routes.showKeptView(ActivityRoutes::kActivityCenter, true);
    ApplicationMediator* mediator = ApplicationMediator::getInstance();
    auto* centre =
        mediator ? dynamic_cast<ActivityCenter*>(mediator->keptView(ActivityRoutes::kActivityCenter.name)) : nullptr;
    // Without a mediator, or when the kept view is missing or of another class, no tab is
    // selected.
    if (!centre) {
        return;
    }
    if (activityType > 0) {
        centre->selectTabByActivityType(activityType);
    } else {
        centre->selectFirstTab();
    }
}

}  // namespace

// The handlers for the activity centre hold the table by reference, so it must live as long as
// they can be called.
void registerActivityRoutes(RouteTable& routes)
{
    routes.addView(ActivityRoutes::kSignInPanel2, &SignInPanel2::create);
    routes.openOn(HallNotices::kActivityPanelShowSignInView, ActivityRoutes::kSignInPanel2);
    routes.addView(ActivityRoutes::kTaskPanel, &TaskPanel::create);
    routes.openOn(HallNotices::kShowTaskPanel, ActivityRoutes::kTaskPanel);
    routes.keepView(ActivityRoutes::kActivityCenter, &ActivityCenter::create, ViewDepths::kPanel.zOrder);
    // The payload is optional: a null pointer becomes type 0, which selects the first tab.
    routes.route(HallNotices::kShowActivityCenter,
                 [&routes](VLInteger* type) { showActivityCenter(routes, type ? type->getValue() : 0); });
    // The VIP view is a tab of the activity centre, so this notice carries no type and the handler
    // supplies it.
    routes.route(ManagerNotices::kShowVipView, [&routes] { showActivityCenter(routes, ActivityCenter::kVipType); });
    // Naming the notice here gives the factory its payload type: the VIP level sent with the
    // notice becomes the argument of create.
    routes.addView(ActivityRoutes::kVipPopView, PopupNotices::kShowVipLevelUp,
                   [](int vipLevel) { return VipPopView::create(vipLevel); });
    routes.openOn(PopupNotices::kShowVipLevelUp, ActivityRoutes::kVipPopView);
    routes.addView(ActivityRoutes::kCActivityPanel, &CActivityPanel::create);
    routes.addView(ActivityRoutes::kCActivityMonthVip, &CActivityMonthVip::create);
    routes.openOn(ActivityNotices::kActivityPanelShowMonthCardVipView, ActivityRoutes::kCActivityMonthVip);
    routes.openOn(ManagerNotices::kShowCActivityPanel, ActivityRoutes::kCActivityPanel);
    routes.addView(ActivityRoutes::kCPrizeCenterPanel, &CPrizeCenterPanel::create);
    routes.openOn(HallNotices::kShowPrizeCenterPanel, ActivityRoutes::kCPrizeCenterPanel);
    // A null payload falls back to the defaults of PrizePanelShow, kind 1 and value 0. The kind
    // decides how the panel is created and the value is filled in afterwards, only if creation
    // succeeded; a failed creation is passed on as null.
    routes.addView(ActivityRoutes::kPrizePanel, ActivityNotices::kShowPrizePanel,
                   [](const ActivityNotices::PrizePanelShow* shown) -> VLNode* {
                       const ActivityNotices::PrizePanelShow prize = shown ? *shown : ActivityNotices::PrizePanelShow{};
                       PrizePanel* panel = PrizePanel::create(prize.kind);
                       if (panel) {
                           panel->setPrizeInfo(prize.value);
                       }
                       return panel;
                   });
    routes.openOn(ActivityNotices::kShowPrizePanel, ActivityRoutes::kPrizePanel);
    routes.addView(ActivityRoutes::kEarnGoldView, &EarnGoldView::create);
    routes.openOn(PveNotices::kShowEarnGoldView, ActivityRoutes::kEarnGoldView);
    routes.addView(ActivityRoutes::kCPrizeContentPreviewPanel, &CPrizeContentPreviewPanel::createByBossRush);
    routes.openOn(BattleModeViewNotices::kShowBossRushPrizePreview, ActivityRoutes::kCPrizeContentPreviewPanel);
    // A negative level makes no view, 0 becomes level 1, and a level such as 3 is passed on
    // unchanged.
    routes.addView(
        ActivityRoutes::kCVIPContentActivityPanel, ActivityNotices::kShowVipPrizePanel, [](int vipLevel) -> VLNode* {
            // By its route alone (no level) the first level's.
            return vipLevel < 0 ? nullptr : CVIPContentActivityPanel::create(vipLevel == 0 ? 1 : vipLevel, true);
        });
    routes.openOn(ActivityNotices::kShowVipPrizePanel, ActivityRoutes::kCVIPContentActivityPanel);
    // Offered after each level-up: made only when it is due, so it has no route of its own.
    routes.route(PopupNotices::kShowEvaluatePanel, [] {
        VLScene* scene = VLDirector::sharedDirector()->getRunningScene();
        // A prompt is created only if there is a scene to hold it, and create may return null, in
        // which case nothing is added. The depth comes from the prompt itself, as no route sets it
        // here.
        CEvaluatePanel* prompt = scene ? CEvaluatePanel::create() : nullptr;
        if (prompt) {
            scene->addChild(prompt, prompt->viewDepth().zOrder);
        }
    });
}
