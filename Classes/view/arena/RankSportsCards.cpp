/*
 * Drives two kinds of arena card whose widgets belong to a layout loaded elsewhere: each view
 * looks its widgets up through the finder it is given and fails to be created if one is missing.
 * The own card reads its figures from the shared data singletons whenever updateInfo is called. An
 * opponent's card goes between clear and onUpdatePlayerInfo, and keeps the shown opponent for the
 * tap that opens the formation panel.
 */
#include "view/arena/RankSportsCards.h"

#include "Studio/GUI/UIWidgets/UIButton.h"
#include "Studio/GUI/UIWidgets/UILabel.h"
#include "Studio/GUI/UIWidgets/UILabelAtlas.h"
#include "base/TouchRelay.h"
#include "manager/LanguageManager.h"
#include "manager/ManagerNotices.h"
#include "model/data/AbilityData.h"
#include "model/data/PlayerInfoData.h"
#include "model/proxy/PlayerProxy.h"
#include "model/proxy/RankProxy.h"
#include "model/proxy/RankSportsProxy.h"
#include "pb/vip.pb.h"
#include "tips/TipsManager.h"
#include "utils/VLColorUtil.h"
#include "view/arena/NumberText.h"
#include "view/avatar/CharacterAvatarCore.h"
#include "view/formation/FormationNotices.h"

using namespace vela;

namespace {

// The widget at the end of the path of names, each found under the one before.
template <typename W>
W* childPath(const ArenaWidgetFinder& find, ui::Widget* from, std::initializer_list<const char*> path)
{
    // A name not found turns the rest of the path to null, and so does a last widget of another
    // type, so callers need only one null check.
    ui::Widget* at = from;
    for (const char* name : path) {
        at = at ? find(at, name) : nullptr;
    }
    return dynamic_cast<W*>(at);
}

void askForVip(const char* key)
{
    // Only a confirmed box opens the VIP view; closing it in another way does nothing.
    TipsManager::showAlertBox(
        LanguageManager::translate(key), nullptr,
        [](ConfirmBoxResultType result) {
            if (result == CONFIRM_BOX_CONFIRM) {
                ManagerNotices::kShowVipView.post();
            }
        },
        TipsManager::kConfirmCaption, true, TipsManager::kCancelCaption, nullptr);
}

}  // namespace

RankSelfInfoView* RankSelfInfoView::create(ui::Widget* area, const ArenaWidgetFinder& find)
{
    auto* card = new RankSelfInfoView();
    // Not yet autoreleased at this point, so a failed view is deleted directly.
    if (!card->init(area, find)) {
        delete card;
        return nullptr;
    }
    card->autorelease();
    return card;
}

bool RankSelfInfoView::init(ui::Widget* area, const ArenaWidgetFinder& find)
{
    power = childPath<ui::Label>(find, area, {"bg_1", "self_power_text"});
    rank = childPath<ui::LabelAtlas>(find, area, {"rank_bg", "rank_text"});
    challengesLeft = childPath<ui::Label>(find, area, {"bg_0", "bg", "text_2"});
    auto* buy = childPath<ui::Button>(find, area, {"bg_0", "bg", "Button_add_count"});
    if (!power || !rank || !challengesLeft || !buy) {
        VLLog("RankSelfInfoView: the card area lacks its widgets");
        return false;
    }
    TouchRelay::onTap(buy, this, [this] { onClickBuyChallengeCount(); });
    updateInfo();
    return true;
}

void RankSelfInfoView::updateInfo()
{
    // The list is updated before the power is read, so the label shows the figure after the
    // update.
    AbilityData::getInstance()->updateSportsGeneralPowerList();
    power->setText(std::to_string(AbilityData::getInstance()->getSportsFightPower()));
    rank->setStringValue(std::to_string(RankProxy::getInstance()->getSelfSportsRank()));
    challengesLeft->setText(std::to_string(PlayerInfoData::getInstance()->getCharDef().remainranksportstimes()));
}

void RankSelfInfoView::onClickBuyChallengeCount()
{
    const pb::CharDef& self = PlayerInfoData::getInstance()->getCharDef();
    // Level 0 gets its own message and never reaches the configuration lookup.
    if (self.viplevel() < 1) {
        askForVip("VIP_LIMIT_TIPS");
        return;
    }
    // A VIP level without its configuration offers no purchase.
    const pb::VIPLevelConfigDef* vip = CPlayerProxy::getInstance()->getVipConfig(self.viplevel());
    // With a limit of 3, a count of 2 still sends the request and a count of 3 leads to the VIP
    // box. Nothing on the card changes here; the new count shows at the next updateInfo.
    if (vip && self.buyranksportstimes() < vip->buyranksportstimes()) {
        RankSportsProxy::getInstance()->sendBuyRankSportsTimes();
    } else {
        askForVip("BUY_RANK_SPORTS_TIMES_COUNT_LIMIT");
    }
}

RankPlayerInfoView* RankPlayerInfoView::create(ui::Widget* card, const ArenaWidgetFinder& find)
{
    auto* view = new RankPlayerInfoView();
    if (!view->init(card, find)) {
        delete view;
        return nullptr;
    }
    view->autorelease();
    return view;
}

bool RankPlayerInfoView::init(ui::Widget* cardWidget, const ArenaWidgetFinder& find)
{
    card = cardWidget;
    challenge = childPath<ui::Button>(find, card, {"Button_challenge"});
    name = childPath<ui::Label>(find, card, {"lv_name_bg", "name"});
    level = childPath<ui::Label>(find, card, {"lv_name_bg", "level"});
    rankLabel = childPath<ui::Label>(find, card, {"rank_bg", "rank_label"});
    if (!challenge || !name || !level || !rankLabel) {
        VLLog("RankPlayerInfoView: the card lacks its widgets");
        return false;
    }
    TouchRelay::onTap(challenge, this, [this] { onClickChallenge(); });
    clear();
    return true;
}

// Back to an empty, hidden card. The avatar stays attached, unseen with the card, until the next
// onUpdatePlayerInfo replaces it.
void RankPlayerInfoView::clear()
{
    challenge->setTouchEnabled(false);
    name->setText("");
    level->setText("");
    rankLabel->setText("");
    card->setVisible(false);
    opponent.reset();
}

void RankPlayerInfoView::onUpdatePlayerInfo(const pb::RankPlayerDef& shown)
{
    card->setVisible(true);
    // Undoes what an earlier opponent may have left: the button is opened first and greyed again
    // below if this one cannot be challenged.
    VLColorUtil::removeGray(challenge, true);
    challenge->setTouchEnabled(true);
    level->setText(numberText("LV.%d", shown.level()));
    // Another player's name shows as it is, mark-up and all.
    name->setText(shown.charname());
    rankLabel->setText(LanguageManager::translate("RANK_FIGHTING_NUMBER", shown.rank()));
    // Each opponent gets a new avatar. If making it fails, the pointer becomes null, so the next
    // update does not remove the old one twice.
    if (avatar) {
        avatar->removeFromParent();
    }
    avatar = CharacterAvatarCore::create(AVATAR_MODE_FIGURE);
    if (avatar) {
        avatar->setPosition(VLPoint(0, 25));
        avatar->setCharacterGender(shown.sex());
        avatar->setCharacterAvatarInfo(&shown.avatarinfo());
        avatar->setScale(0.76f);
        card->addNode(avatar, -1);
    }
    // A copy, so the tap can still read the id after the caller's record is gone.
    opponent = shown;
    // An own place not yet answered (0) ranks nobody below: the challenge stays open, the server decides.
    const int ownRank = RankProxy::getInstance()->getSelfSportsRank();
    // A smaller number is a better place: from place 5, a player at 8 is greyed and one at 3 can
    // be challenged. One's own card is greyed whatever the place.
    if (shown.charid() == PlayerInfoData::getInstance()->getCharDef().charid() ||
        (ownRank > 0 && ownRank < shown.rank())) {
        VLColorUtil::addGray(challenge, true);
        challenge->setTouchEnabled(false);
    }
}

void RankPlayerInfoView::onClickChallenge()
{
    // Empty after clear, when the card shows nobody.
    if (!opponent) {
        return;
    }
    // The count is read at the tap, not when the card was filled, so fights used since then are
    // taken into account.
    if (PlayerInfoData::getInstance()->getCharDef().remainranksportstimes() < 1) {
        TipsManager::showAlert(LanguageManager::translate("LACK_RANK_SPORTS_TIMES"));
        return;
    }
    FormationSetUp setUp;
    setUp.battleMode = pb::RANK_SPORTS;
    setUp.formationId = 1;
    setUp.rankOpponentId = opponent->charid();
    // setUp is a local: its address holds only until this method returns, so a receiver that needs
    // it later has to copy it.
    FormationNotices::kShowBattleFormationPanel.post(&setUp);
}
