#include "view/hall/HallRoutes.h"

#include "VLDirector.h"
#include "base/ViewDepths.h"
#include "manager/ManagerNotices.h"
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
void keepShown(RouteTable& routes, const Notice<>& notice, const char* name, RouteTable::ViewMaker maker)
{
    routes.keepView(name, std::move(maker), ViewDepths::kHall.zOrder);
    routes.route(notice, [&routes, name] { routes.showKeptView(name, true); });
}

}  // namespace

void registerHallRoutes(RouteTable& routes)
{
    // The heads-up views are one each for the hall's life, under every panel.
    keepShown(routes, HallNotices::kShowCharacterInfoView, "CharacterInfoView", &CharacterInfoView::create);
    // The lower right corner of the design area.
    keepShown(routes, HallNotices::kShowToolBar, "Toolbar", [] {
        Toolbar* bar = Toolbar::create();
        if (bar) {
            bar->setPosition(VLPoint(1280, 0));
        }
        return bar;
    });
    // The upper right corner of the screen.
    keepShown(routes, HallNotices::kShowShortcutBar, "ShortcutBar", [] {
        ShortcutBar* bar = ShortcutBar::create();
        if (bar) {
            const VLSize visible = VLDirector::sharedDirector()->getVisibleSize();
            bar->setPosition(VLPoint(visible.width, visible.height));
        }
        return bar;
    });
    routes.addView("SettingPanel", &SettingPanel::create);
    routes.openOn(HallNotices::kShowSettingPanel, "SettingPanel");
    // The panels the hall's buttons and bars open that are not built yet.
    routes.notBuilt({ManagerNotices::kShowMallPanel.name, ManagerNotices::kShowVipView.name,
                     HallNotices::kShowActivityCenter.name, HallNotices::kShowTranscriptModePanel.name,
                     HallNotices::kShowBagPanel.name, HallNotices::kShowGeneralPanel.name,
                     HallNotices::kShowTaskPanel.name, TipsNotices::kShowEquipUpgradePanel.name,
                     HallNotices::kShowPrizeCenterPanel.name, HallNotices::kShowMiniChatView.name});
}

void openHallPanel(const char* name)
{
    if (ApplicationMediator* mediator = ApplicationMediator::getInstance()) {
        mediator->openView(name);
    }
}
