#include "view/hall/HallRoutes.h"

#include "VLDirector.h"
#include "base/ViewDepths.h"
#include "manager/RouteTable.h"
#include "mediator/ApplicationMediator.h"
#include "view/hall/CharacterInfoView.h"
#include "view/hall/HallNotices.h"
#include "view/hall/SettingPanel.h"
#include "view/hall/ShortcutBar.h"
#include "view/hall/Toolbar.h"

using namespace vela;

namespace {

// The kept view of the name, shown whenever the notice is posted.
void keepShown(RouteTable& routes, const Notice<>& notice, Route view, RouteTable::ViewMaker maker)
{
    routes.keepView(view, std::move(maker), ViewDepths::kHall.zOrder);
    routes.route(notice, [&routes, view] { routes.showKeptView(view, true); });
}

}  // namespace

void registerHallRoutes(RouteTable& routes)
{
    // The heads-up views are one each for the hall's life, under every panel.
    keepShown(routes, HallNotices::kShowCharacterInfoView, HallRoutes::kCharacterInfoView, &CharacterInfoView::create);
    // The lower right corner of the design area.
    keepShown(routes, HallNotices::kShowToolBar, HallRoutes::kToolbar, [] {
        Toolbar* bar = Toolbar::create();
        if (bar) {
            bar->setPosition(VLPoint(1280, 0));
        }
        return bar;
    });
    // The upper right corner of the screen.
    keepShown(routes, HallNotices::kShowShortcutBar, HallRoutes::kShortcutBar, [] {
        ShortcutBar* bar = ShortcutBar::create();
        if (bar) {
            const VLSize visible = VLDirector::sharedDirector()->getVisibleSize();
            bar->setPosition(VLPoint(visible.width, visible.height));
        }
        return bar;
    });
    routes.addView(HallRoutes::kSettingPanel, &SettingPanel::create);
    routes.openOn(HallNotices::kShowSettingPanel, HallRoutes::kSettingPanel);
}
