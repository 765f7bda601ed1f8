/*
 * Keeps the player's figures on the general battle mode screen current while notices arrive.
 * Entering the stage fills the labels once and then subscribes, so that later changes of the
 * player's data or of the entry count run the same refresh again. Labels that are unset are
 * skipped, which lets the refresh run without a layout.
 */
#include "view/battlemode/GeneralBattleModeView.h"

#include "Studio/GUI/UIWidgets/UILabel.h"
#include "manager/LanguageManager.h"
#include "manager/ManagerNotices.h"
#include "model/BattleModeNotices.h"
#include "model/data/PlayerInfoData.h"
#include "view/battlemode/BattleModeViewNotices.h"

#include <string>

using namespace vela;

bool CGeneralBattleModeView::init()
{
    postViewNotices(true, false);
    return TouchGroup::init();
}

void CGeneralBattleModeView::onEnter()
{
    BaseView::onEnter();
    setTouchPriority(ViewDepths::kPanel.touchPriority);
    // The first fill is done by hand, because the observers below react only to notices posted
    // from now on.
    updatePlayerInfo();
    observe(BattleModeViewNotices::kUpdateMatchGenerals, [this] { onUpdateMatchGenerals(); });
    observe(ManagerNotices::kUpdatePlayerInfo, [this] { updatePlayerInfo(); });
    observe(BattleModeNotices::kUpdateGeneralBattleModeCount, [this] { updatePlayerInfo(); });
    observe(ViewNotices::kRookieGuideAutoRemoveView, [this] { close(); });
}

void CGeneralBattleModeView::showDailyCount()
{
    if (dailyCountLabel) {
        dailyCountLabel->setText(LanguageManager::translate(
            "GENERAL_BATTLE_DAILY_LEFT_COUNT",
            PlayerInfoData::getInstance()->getCharDef().dailyremaingeneralbattlemodetimes()));
    }
}

void CGeneralBattleModeView::updatePlayerInfo()
{
    const PlayerInfoData* player = PlayerInfoData::getInstance();
    const std::string power = std::to_string(player->getCharDef().actionpower());
    // Two labels may show the same figure, so the text is built once and set on whichever of them
    // exist.
    for (ui::Label* label : actionPowerLabels) {
        if (label) {
            label->setText(power);
        }
    }
    const std::string fighting = std::to_string(player->getFightingPower().fightingpower());
    for (ui::Label* label : fightingPowerLabels) {
        if (label) {
            label->setText(fighting);
        }
    }
    showDailyCount();
}

// A change of matched generals refreshes the entry count alone; both power figures keep their
// text.
void CGeneralBattleModeView::onUpdateMatchGenerals()
{
    showDailyCount();
}
