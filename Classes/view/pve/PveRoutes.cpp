#include "view/pve/PveRoutes.h"

#include "manager/RouteTable.h"
#include "manager/SceneManager.h"
#include "model/PveNotices.h"
#include "view/formation/FormationNotices.h"
#include "view/hall/HallNotices.h"
#include "view/pve/ClimbingTowerPanel.h"
#include "view/pve/PVESectionInfoView.h"
#include "view/pve/SatanSealPanel.h"
#include "view/pve/SectionSoliderPanel.h"
#include "view/pve/TranscripModeChoseView.h"

void registerPveRoutes(RouteTable& routes)
{
    routes.addView(PveRoutes::kPVESectionInfoView, PveNotices::kShowPveSectionInfoView,
                   [](const ShowSectionInfoViewInfo* info) -> PVESectionInfoView* {
                       PVESectionInfoView* view = PVESectionInfoView::create();
                       if (view && info) {
                           view->setSectionInfo(info->pveMap, info->selectModeTab);
                       }
                       return view;
                   });
    routes.openOn(PveNotices::kShowPveSectionInfoView, PveRoutes::kPVESectionInfoView);
    routes.addView(PveRoutes::kTranscripModeChoseView, &TranscripModeChoseView::create);
    routes.addView(PveRoutes::kSatanSealPanel, &SatanSealPanel::create);
    // The hall's instance-mode button: the chooser is a scene of its own.
    routes.route(HallNotices::kShowTranscriptModePanel,
                 [] { SceneManager::getInstance()->replaceScene(TranscripModeChoseView::scene()); });
    routes.addView(PveRoutes::kClimbingTowerPanel, &ClimbingTowerPanel::create);
    routes.addView(PveRoutes::kSectionSoliderPanel, &SectionSoliderPanel::create);
    routes.openOn(FormationNotices::kShowSectionSoliderPanel, PveRoutes::kSectionSoliderPanel);
}
