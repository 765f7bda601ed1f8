/*
 * Fills one card from a ranking entry, always starting from resetView so that nothing of the
 * player before stays. The avatar and the cells are made once in init and used again for every
 * entry; the card holds its own reference to each, since the avatar leaves its parent on every
 * reset. The entry's kind then decides between avatar with cells and the placeholder, and charId
 * keeps whom the friend button asks.
 */
#include "view/arena/RankRoleView.h"

#include "Studio/GUI/UIWidgets/UIButton.h"
#include "Studio/GUI/UIWidgets/UIImageView.h"
#include "base/TouchRelay.h"
#include "manager/EffectManager.h"
#include "manager/LanguageManager.h"
#include "model/data/IMData.h"
#include "model/data/PlayerInfoData.h"
#include "model/proxy/BattleModeProxy2.h"
#include "model/proxy/IMProxy.h"
#include "pb/rank.pb.h"
#include "tips/TipsManager.h"
#include "view/arena/CharGeneralCell.h"
#include "view/arena/NumberText.h"
#include "view/avatar/CharacterAvatarCore.h"

#include <algorithm>

using namespace vela;

namespace {

constexpr float kCellScale = 0.55f;
// The character's cell, then the four generals' two by two.
const VLPoint kCellPositions[] = {VLPoint(87, 54), VLPoint(-5, 100), VLPoint(183, 100), VLPoint(-5, 4),
                                  VLPoint(183, 4)};

}  // namespace

RankRoleView::~RankRoleView()
{
    // init can fail halfway, so the avatar and any of the cells may still be null here.
    if (avatar) {
        avatar->removeFromParent();
        // An avatar never shown still runs its start-up actions, which hold it.
        avatar->cleanup();
        avatar->release();
    }
    for (CharGeneralCell* cell : cells) {
        if (cell) {
            cell->release();
        }
    }
}

bool RankRoleView::init()
{
    if (!Widget::init() || !layout.loadInto(this, "RankRoleView", "ui/rank_role_view.json")) {
        return false;
    }
    bg = layout.find<ui::ImageView>("bg");
    emptyAvatar = layout.find<ui::ImageView>("empty_avatar");
    rankImage = layout.find<ui::ImageView>("rank_image");
    addFriend = layout.find<ui::Button>("add_friend_btn");
    if (!bg || !emptyAvatar || !rankImage || !addFriend) {
        return false;
    }
    emptyAvatar->setVisible(false);
    avatar = CharacterAvatarCore::create(AVATAR_MODE_FIGURE);
    if (!avatar) {
        return false;
    }
    const PlayerInfoData* player = PlayerInfoData::getInstance();
    avatar->setPosition(VLPoint(0, 45));
    avatar->setCharacterGender(player->getCharDef().gender());
    avatar->setCharacterAvatarInfo(&player->getAvatarInfo());
    // resetView takes the avatar off its parent; without this reference that could destroy it
    // before updateCharInfo adds it again.
    avatar->retain();
    avatar->setScale(0.8f);
    for (size_t at = 0; at < cells.size(); ++at) {
        CharGeneralCell* cell = CharGeneralCell::create();
        if (!cell) {
            return false;
        }
        cell->retain();
        // Stored as soon as it is retained, so the destructor releases it even if a later cell
        // fails.
        cells[at] = cell;
        cell->setAnchorPoint(VLPoint(0, 0));
        cell->setScale(kCellScale);
        cell->resetCell();
        cell->setPosition(kCellPositions[at]);
        addChild(cell);
    }
    TouchRelay::onTap(addFriend, this, [this] { onAddFriendHandler(); });
    addFriend->setEnabled(false);
    return true;
}

void RankRoleView::resetView()
{
    if (avatar->getParent()) {
        avatar->removeFromParent();
    }
    for (CharGeneralCell* cell : cells) {
        cell->resetCell();
    }
    addFriend->setEnabled(false);
    charId.clear();
}

void RankRoleView::updateCharInfo(const pb::RankPlayerDef& entry)
{
    // Cells are emptied first because a player with 2 generals fills only cells 1 and 2; cells 3
    // and 4 would otherwise keep the last player's.
    resetView();
    int badge = CBattleModeProxy2::byScoreGetEliteRankType(entry.elitescore());
    charId = entry.charid();
    if (!avatar->getParent()) {
        bg->addNode(avatar);
    }
    const bool elite = entry.ranktype() == pb::ELITE;
    if (!elite) {
        emptyAvatar->setVisible(false);
        avatar->setCharacterGender(entry.sex());
        avatar->setCharacterAvatarInfo(&entry.avatarinfo());
        avatar->setVisible(true);
        addFriend->setEnabled(true);
        // charId is already the new entry's here, so both checks are about the player now shown.
        const bool mayAsk = charId != PlayerInfoData::getInstance()->getCharDef().charid() &&
                            !IMData::getInstance()->isMyFriend(charId);
        EffectManager::enableComponent(addFriend, mayAsk, false, true);
    } else {
        emptyAvatar->setVisible(true);
        avatar->setVisible(false);
        addFriend->setEnabled(false);
        // In an elite entry the ranked value is itself the score, so the badge worked out from
        // elitescore above is replaced.
        badge = CBattleModeProxy2::byScoreGetEliteRankType(entry.value());
    }
    rankImage->loadTexture(numberText("ui/ashvane_mode_view/middle_rank%d.png", badge).c_str());
    for (CharGeneralCell* cell : cells) {
        cell->setVisible(!elite);
    }
    if (!elite) {
        const pb::BattlePlayerDef& player = entry.battleplayer();
        // Cell 0 is the character's: it passes template id 0 and the player's sex, where the
        // generals pass their template id and 0 for the sex.
        cells[0]->updateGeneralInfo(0, entry.starlevel(), entry.level(), entry.sex(), player.suitlevel());
        updateCharGeneral(player.wargenerals());
    }
}

void RankRoleView::updateCharGeneral(const google::protobuf::RepeatedPtrField<pb::BattlePlayerGeneralDef>& generals)
{
    // Cell 0 is taken, which leaves 4: of 6 generals the first 4 show. Cells past the end of a
    // shorter list are not touched, so a caller other than updateCharInfo has to reset them
    // itself.
    const int shown = std::min(generals.size(), static_cast<int>(cells.size()) - 1);
    for (int at = 0; at < shown; ++at) {
        const pb::BattlePlayerGeneralDef& general = generals.Get(at);
        cells[at + 1]->updateGeneralInfo(general.templateid(), general.starlevel(), general.level(), 0,
                                         general.suitlevel());
    }
}

void RankRoleView::onAddFriendHandler()
{
    // Empty after a reset, when no player is on the card.
    if (charId.empty()) {
        return;
    }
    IMProxy::getInstance()->sendAddFriendReq(charId);
    // Shown as soon as the request is sent, without waiting for an answer.
    TipsManager::showAlert(LanguageManager::translate("FRIEND_REQUEST_IS_SEND"));
}
