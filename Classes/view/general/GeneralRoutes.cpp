#include "view/general/GeneralRoutes.h"

#include "base/ViewDepths.h"
#include "manager/RouteTable.h"
#include "manager/SceneManager.h"
#include "model/PopupNotices.h"
#include "model/data/GeneralData2.h"
#include "view/formation/FormationNotices.h"
#include "view/general/AidePanel.h"
#include "view/general/GeneralActivatedPanel.h"
#include "view/general/GeneralNotices.h"
#include "view/general/PromoteFightPowerPanel.h"
#include "view/general/RoleAttributeOptPanel.h"
#include "view/general/RoleAttributePanel.h"
#include "view/general/RoleListPanel.h"
#include "view/general/UpgradeStarView.h"
#include "view/hall/HallNotices.h"

using vela::VLString;

void registerGeneralRoutes(RouteTable& routes)
{
    routes.addView(GeneralRoutes::kRoleListPanel, &RoleListPanel::create);
    routes.openOn(HallNotices::kShowGeneralPanel, GeneralRoutes::kRoleListPanel);
    routes.addView(GeneralRoutes::kUpgradeStarView, GeneralNotices::kShowUpgradeStarView,
                   [](VLString* id) { return UpgradeStarView::create(id ? id->getCString() : ""); });
    routes.openOn(GeneralNotices::kShowUpgradeStarView, GeneralRoutes::kUpgradeStarView);
    routes.addView(GeneralRoutes::kRoleAttributePanel, GeneralNotices::kShowGeneralInfoPanel,
                   [](int templateId) { return RoleAttributePanel::createForTemplate(templateId); });
    routes.openOn(GeneralNotices::kShowGeneralInfoPanel, GeneralRoutes::kRoleAttributePanel);
    routes.route(GeneralNotices::kShowRoleAttributePanel, [](int tab) {
        if (RoleAttributePanel* panel = RoleAttributePanel::createForTab(tab)) {
            SceneManager::getInstance()->addToRunSceneCommon(panel, ViewDepths::kPanel.zOrder);
        }
    });
    routes.route(HallNotices::kShowSoldierPanel, [] {
        if (RoleAttributePanel* panel = RoleAttributePanel::createForTab(RoleAttributeOptPanel::kSoldierTab)) {
            SceneManager::getInstance()->addToRunSceneCommon(panel, ViewDepths::kPanel.zOrder);
        }
    });
    // A general the player activated from its pieces: the show, then its panel.
    routes.addView(GeneralRoutes::kGeneralActivatedPanel, PopupNotices::kShowGeneralActivated, [](int templateId) {
        GeneralActivatedPanel* panel = GeneralActivatedPanel::create();
        if (panel) {
            panel->updateGeneralTemplateId(templateId, false, true);
        }
        return panel;
    });
    routes.openOn(PopupNotices::kShowGeneralActivated, GeneralRoutes::kGeneralActivatedPanel);
    // A general a card draw completed, marked when it was gained before; the draw's result goes on after it.
    routes.route(PopupNotices::kShowDrawnGeneralActivated, [](int templateId) {
        GeneralActivatedPanel::open(templateId, !GeneralData2::getInstance()->isGeneralFirstTimeActivation(templateId),
                                    false);
    });
    // The aide rows open their chooser themselves; by its route alone it is the leader's first position.
    routes.addView(GeneralRoutes::kAidePanel, [] { return AidePanel::create(AidePanel::kLeader, 1); });
    // A section too hard for the fighting power; no section after a lost fight.
    routes.addView(GeneralRoutes::kPromoteFightPowerPanel, FormationNotices::kShowPromoteFightPowerPanel,
                   [](const pb::PveMap* map) { return PromoteFightPowerPanel::create(map); });
    routes.openOn(FormationNotices::kShowPromoteFightPowerPanel, GeneralRoutes::kPromoteFightPowerPanel);
}
