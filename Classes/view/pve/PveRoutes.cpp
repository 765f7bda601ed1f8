#include "view/pve/PveRoutes.h"

#include "layers_scenes_transitions_nodes/VLScene.h"
#include "manager/RouteTable.h"
#include "manager/SceneManager.h"
#include "model/PveNotices.h"
#include "model/data/PVEData.h"
#include "view/battlemode/BattleModeViewNotices.h"
#include "view/formation/FormationNotices.h"
#include "view/hall/HallNotices.h"
#include "view/pve/ClimbingTowerPanel.h"
#include "view/pve/PVESectionInfoView.h"
#include "view/pve/PVEView.h"
#include "view/pve/SatanSealPanel.h"
#include "view/pve/SectionSoliderPanel.h"
#include "view/pve/TranscripModeChoseView.h"

namespace {

constexpr float kChapterMapFade = 0.5f;

// The detail on a new chapter map, which replaces the running scene: a task's way to its section.
void openOnTheChapterMap(const ShowSectionInfoViewInfo& info)
{
    PVESectionInfoView* view = PVESectionInfoView::create();
    if (!view) {
        return;
    }
    vela::VLScene* scene = PVEView::scene();
    scene->addChild(view, view->viewDepth().zOrder);
    view->setSectionInfo(info.pveMap, info.selectModeTab);
    SceneManager::getInstance()->replaceScene(scene, kChapterMapFade);
}

}  // namespace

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
    // The detail over the running scene, or on the chapter map first; a
    // section opened over another screen fights its battle over that screen.
    routes.route(PveNotices::kShowPveSectionInfoView, [&routes](const ShowSectionInfoViewInfo* info) {
        if (!info) {
            return;
        }
        PVEData::getInstance()->setOverlayBattle(info->returnAfterBattle);
        if (info->openPveScene) {
            openOnTheChapterMap(*info);
        } else {
            routes.openView(PveRoutes::kPVESectionInfoView, PveNotices::kShowPveSectionInfoView, info);
        }
    });
    // A street-rush building's detail: the section view's street variant, made afresh for each building.
    routes.route(BattleModeViewNotices::kShowStreetOverlordSectionInfo, [&routes](int buildingPos) {
        auto* view = dynamic_cast<PVESectionInfoView*>(routes.openView(PveRoutes::kPVESectionInfoView));
        if (view && !view->setStreetOverlordInfo(buildingPos)) {
            view->close();
        }
    });
    routes.addView(PveRoutes::kTranscripModeChoseView, &TranscripModeChoseView::create);
    routes.addView(PveRoutes::kSatanSealPanel, &SatanSealPanel::create);
    // The hall's instance-mode button: the chooser is a scene of its own.
    routes.route(HallNotices::kShowTranscriptModePanel,
                 [] { SceneManager::getInstance()->replaceScene(TranscripModeChoseView::scene()); });
    routes.addView(PveRoutes::kClimbingTowerPanel, &ClimbingTowerPanel::create);
    routes.addView(PveRoutes::kSectionSoliderPanel, &SectionSoliderPanel::create);
    routes.openOn(FormationNotices::kShowSectionSoliderPanel, PveRoutes::kSectionSoliderPanel);
}
