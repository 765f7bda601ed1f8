/*
 * Leads the player from a task to the place where it can be done, through one switch over the
 * task's accomplish condition. A case opens a view by its route, posts a notice or replaces the
 * scene. The helpers above the switch hold the cases that need a check or some setup first, such
 * as a locked section or a mode the guide has not opened. Only goToSection can make the result
 * false; the other conditions, also those without a case, end in true.
 */
#include "view/activity/TaskGoTo.h"

#include "manager/LanguageManager.h"
#include "mediator/ApplicationMediator.h"
#include "model/ModelViews.h"
#include "model/PveNotices.h"
#include "model/data/PVEData.h"
#include "model/data/RookieGuideData.h"
#include "model/proxy/BattleModeProxy2.h"
#include "pb/task.pb.h"
#include "tips/TipsManager.h"
#include "tips/TipsNotices.h"
#include "view/arena/ArenaRoutes.h"
#include "view/battlemode/BattleModeRoutes.h"
#include "view/elite/EliteRoutes.h"
#include "view/hall/HallNotices.h"
#include "view/mall/MallNotices.h"
#include "view/pve/PveRoutes.h"

using namespace vela;

namespace {

// A task naming this chapter is sent to the tower before the PVE data is asked, so its section
// number plays no part.
constexpr int kTowerChapter = 501;
// The bag's tabs of the experience goods and of the generals' cards.
constexpr int kBagExpGoodsTab = 1;
constexpr int kBagCardsTab = 3;
// A star task's parameter: the normal chapters, or the advanced ones.
constexpr int kNormalChapters = 1;
constexpr int kAdvancedChapters = 2;
// The levels the alerts name for the modes the guide has not opened yet.
constexpr int kEarnGoldOpening = 10;
constexpr int kFindOpponentOpening = 9;
constexpr int kCorpseOpening = 12;

// Whether the guide has opened the module; else the alert of the level it opens at.
bool moduleOpen(const char* module, int openingLevel)
{
    // The guide data alone decides here. The level is only put into the alert, so changing one of
    // the opening constants changes the text and not the gate.
    if (RookieGuideData::getInstance()->isModuleActived(module)) {
        return true;
    }
    TipsManager::showAlert(LanguageManager::translate("ACTIVATE_MODULE_LEVEL_ALERT", openingLevel));
    return false;
}

// When the module is closed, the alert from moduleOpen is the whole effect. Nothing is returned,
// so the task panel closes in both cases.
void replaceSceneIfOpen(const char* module, int openingLevel, SceneName scene)
{
    if (moduleOpen(module, openingLevel)) {
        ModelViews::current().replaceScene(scene);
    }
}

// The section's detail (the tower's floors for chapter 501); false on a locked section.
bool goToSection(const pb::TaskItemDef& row)
{
    VLLog("TaskItemView::onTouchButtonHandler---->TASK_AC_BATTLE_SPECIAL_PVE:chapter:%d section:%d", row.pvechapter(),
          row.pvesection());
    if (row.pvechapter() == kTowerChapter) {
        ApplicationMediator::open(PveRoutes::kClimbingTowerPanel);
        return true;
    }
    PVEData* pve = PVEData::getInstance();
    pb::PveMap* map = pve->getPveMap(row.pvechapter(), row.pvesection());
    // A section without a map does not count as locked: its target is still set below, no detail
    // is shown and the result is true.
    if (map && pve->isSectionLocked(map)) {
        TipsManager::showAlert(LanguageManager::translate("PVE_SECTION_LOCK_TIP"));
        return false;
    }
    // Set after the lock test, so a refused section leaves the earlier target in place.
    pve->setTargetSection(row.pvechapter(), row.pvesection());
    if (map) {
        // The notice carries the address of this local, which is valid only until the block ends.
        const ShowSectionInfoViewInfo info{map, true, false, false};
        PveNotices::kShowPveSectionInfoView.post(&info);
    }
    return true;
}

// The chapter map, in the mode the task's parameter names (any other keeps the mode).
void goToChapters(int param)
{
    PVEData* pve = PVEData::getInstance();
    // A param of 1 passes true to setNormalMode and false to updateCurrentMaxChapter, and 2 passes
    // the reverse. Both calls come before replaceScene, so the mode is in place by the time the
    // new scene starts.
    if (param == kNormalChapters || param == kAdvancedChapters) {
        pve->setNormalMode(param == kNormalChapters);
        pve->updateCurrentMaxChapter(param == kAdvancedChapters);
    }
    ModelViews::current().replaceScene(SceneNames::kPve);
}

void goToEquipPage(int page)
{
    SwitchEquip shown;
    shown.page = page;
    TipsNotices::kShowEquipUpgradePanel.post(&shown);
}

// While the match is open its scene replaces the current one; otherwise the scene stays and the
// elite view is opened by its route.
void goToEliteMatch()
{
    if (CBattleModeProxy2::getInstance()->eliteIsOpen()) {
        ModelViews::current().replaceScene(SceneNames::kEliteSeason);
    } else {
        ApplicationMediator::open(EliteRoutes::kAshvaneEliteView);
    }
}

}  // namespace

// TaskItemView::onTouchButton closes the panel on true and gives its button back on false. A new
// condition needs a case of its own here, or its go button does no more than close the panel.
bool goToTaskFeature(const pb::TaskItemDef& row)
{
    switch (row.accomplishcondition()) {
    case pb::TASK_AC_BATTLE_SPECIAL_PVE:
        return goToSection(row);
    case pb::TASK_AC_DRAW_CARD_X_TIMES:
        MallNotices::kActivityPanelShowDrawCardView.post();
        break;
    // The notice carries no value, so these four conditions lead to the same panel without telling
    // it which of them sent the player.
    case pb::TASK_AC_ACTIVE_X_GENERALS:
    case pb::TASK_AC_UPGRADE_GENERAL_STAR_LEVEL:
    case pb::TASK_AC_UPGRADE_GENERAL_SKILL:
    case pb::TASK_AC_COMPLETE_X_UPGRADE_CHAR_SKILL:
        HallNotices::kShowGeneralPanel.post();
        break;
    case pb::TASK_AC_UPGRADE_EQUIP_QUALITY:
    case pb::TASK_AC_COMPLETE_X_UPGRADE_EQUIP_QUALITY:
        goToEquipPage(kQualityTag);
        break;
    case pb::TASK_AC_EQUIP_GEM:
        goToEquipPage(kGemInlayTag);
        break;
    case pb::TASK_AC_COMPLETE_X_STRENGTHEN_EQUIP:
        goToEquipPage(kStrengthenTag);
        break;
    case pb::TASK_AC_SELL_GENERAL_CARD:
        TipsNotices::kShowBagPanel.post(kBagCardsTab);
        break;
    case pb::TASK_AC_USE_X_EXP_WATER:
        TipsNotices::kShowBagPanel.post(kBagExpGoodsTab);
        break;
    case pb::TASK_AC_FIRST_PASS_STREET_RUSH:
    case pb::TASK_AC_X_STREET_RUSH_TIMES:
        ApplicationMediator::open(BattleModeRoutes::kStreetOverlordView);
        break;
    case pb::TASK_AC_TRAINING_MODE_100_KILL_SOLDIER:
    case pb::TASK_AC_COMPLETE_X_TRAINING_MODE:
        replaceSceneIfOpen("PVPTutorialMode", kEarnGoldOpening, SceneNames::kEarnGold);
        break;
    // No single section is targeted here, unlike in goToSection: a star task picks at most the
    // mode and then shows the map.
    case pb::TASK_AC_COMPLETE_STAR_PVE:
        goToChapters(row.param());
        break;
    case pb::TASK_AC_COMPLETE_X_ONLINE_MODE:
        replaceSceneIfOpen("PVPFindOpponentMode", kFindOpponentOpening, SceneNames::kFindOpponent);
        break;
    case pb::TASK_AC_X_DUO_MAO_MAO_TIMES:
        replaceSceneIfOpen("TranscripCorpseMode", kCorpseOpening, SceneNames::kCorpseMode);
        break;
    case pb::TASK_AC_X_GENERAL_BATTLE_TIMES:
        ModelViews::current().replaceScene(SceneNames::kBossRush);
        break;
    case pb::TASK_AC_X_ELITE_BATTLE_TIMES:
        goToEliteMatch();
        break;
    case pb::TASK_AC_X_LIVE_MODE_TIMES:
        ApplicationMediator::open(PveRoutes::kSatanSealPanel);
        break;
    case pb::TASK_AC_X_CLIMBING_TOWER_TIMES:
        ApplicationMediator::open(PveRoutes::kClimbingTowerPanel);
        break;
    case pb::TASK_AC_X_SYNTHETIZE_TIMES:
        TipsNotices::kShowGemSyntheticPanel.post(0);
        break;
    case pb::TASK_AC_X_ARENA_TIMES:
        ApplicationMediator::open(ArenaRoutes::kRankSportsView);
        break;
    default:
        break;
    }
    return true;
}
