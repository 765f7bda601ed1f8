/*
 * Shows one player as a full avatar with signature and rank badge, and sends the add or delete
 * request for that player. Two notices feed updateInfo while the view is on stage, and setViewType
 * feeds it the first record of the tab's list. Both go through resetView first, so nothing of the
 * previous player stays. The id in charId ties the card to its buttons: it is empty while the card
 * is blank, and the handlers then do nothing.
 */
#include "view/social/FriendAvatarView.h"

#include "Studio/GUI/UIWidgets/UIButton.h"
#include "Studio/GUI/UIWidgets/UIImageView.h"
#include "Studio/GUI/UIWidgets/UILabel.h"
#include "base/TouchRelay.h"
#include "manager/LanguageManager.h"
#include "model/SocialNotices.h"
#include "model/data/IMData.h"
#include "model/data/PlayerInfoData.h"
#include "model/proxy/BattleModeProxy2.h"
#include "model/proxy/IMProxy.h"
#include "tips/TipsManager.h"
#include "view/avatar/CharacterAvatarCore.h"
#include "view/social/FriendPanel2.h"
#include "view/social/SocialViewNotices.h"

using namespace vela;

namespace {

void showButton(ui::Button* button, bool shown)
{
    button->setVisible(shown);
    button->setTouchEnabled(shown);
}

}  // namespace

FriendAvatarView::~FriendAvatarView()
{
    // Reached with an avatar only after init has retained it, so the release below is matched.
    // That reference also keeps the avatar alive between leaving its parent and cleanup.
    if (avatar) {
        avatar->removeFromParent();
        // An avatar never shown still runs its start-up actions, which hold it.
        avatar->cleanup();
        avatar->release();
    }
}

bool FriendAvatarView::init()
{
    if (!Widget::init() || !layout.loadInto(this, "FriendAvatarView", "ui/friend_panel_avatar_view.json")) {
        return false;
    }
    setAnchorPoint(VLPoint(0, 0));
    addFriend = layout.find<ui::Button>("add_friend_btn");
    deleteFriend = layout.find<ui::Button>("delete_friend_btn");
    signature = layout.find<ui::Label>("signature_text");
    avatarBg = layout.find<ui::ImageView>("avatar_bg");
    rankImage = layout.find<ui::ImageView>("rank_image");
    // The avatar is created last in this chain, so a missing widget leaves it null and the
    // destructor has no reference to give back.
    if (!addFriend || !deleteFriend || !signature || !avatarBg || !rankImage ||
        !(avatar = CharacterAvatarCore::create(AVATAR_MODE_FIGURE))) {
        return false;
    }
    TouchRelay::onTap(addFriend, this, [this] { onAddFriendHandler(); });
    TouchRelay::onTap(deleteFriend, this, [this] { onDeleteFriendHandler(); });
    const PlayerInfoData* player = PlayerInfoData::getInstance();
    // Until a player is shown, the avatar is set up with the user's own gender and looks.
    avatar->setPosition(VLPoint(0, 20));
    avatar->setCharacterGender(player->getCharDef().gender());
    avatar->setCharacterAvatarInfo(&player->getAvatarInfo());
    // resetView takes the avatar off its parent between players. Without this reference, leaving
    // the parent could free it while the pointer is still used.
    avatar->retain();
    avatar->setScale(0.8f);
    resetView();
    return true;
}

void FriendAvatarView::onEnter()
{
    Widget::onEnter();
    const auto show = [this](const pb::ImPlayerInfo* player) { updateInfo(player); };
    observations.push_back(SocialViewNotices::kUpdateFriendAvatar.observe(show));
    observations.push_back(SocialNotices::kPostFindFriendResult.observe(show));
}

void FriendAvatarView::onExit()
{
    // Dropping the subscriptions ends the calls into this view; onEnter makes them anew.
    observations.clear();
    Widget::onExit();
}

void FriendAvatarView::resetView()
{
    if (avatar->getParent()) {
        avatar->removeFromParent();
    }
    signature->setText("");
    showButton(addFriend, false);
    showButton(deleteFriend, false);
    charId.clear();
    rankImage->setVisible(false);
}

void FriendAvatarView::updateInfo(const pb::ImPlayerInfo* player)
{
    resetView();
    if (!player) {
        return;
    }
    charId = player->charid();
    if (!avatar->getParent()) {
        avatarBg->addNode(avatar);
    }
    avatar->setCharacterGender(static_cast<int>(player->gender()));
    avatar->setCharacterAvatarInfo(&player->avatarinfo());
    // The tab decides the button, not the player: the search tab offers add, the friend list
    // offers delete, and other tabs offer neither.
    showButton(addFriend, viewType == FriendPanel2::kFindFriend);
    showButton(deleteFriend, viewType == FriendPanel2::kFriendList);
    // Another player's signature shows as it is, mark-up and all.
    signature->setText(player->signiture());
    rankImage->setVisible(true);
    // The score is turned into a badge number that names the picture: 3 loads "middle_rank3.png".
    const int badge = CBattleModeProxy2::byScoreGetEliteRankType(player->elitematchscore());
    rankImage->loadTexture(("ui/ashvane_mode_view/middle_rank" + std::to_string(badge) + ".png").c_str());
}

void FriendAvatarView::setViewType(int type)
{
    // Must be set before updateInfo, which picks the button by it.
    viewType = type;
    resetView();
    IMData* data = IMData::getInstance();
    // Stays empty for the search tab, whose card is blank until a result notice comes in.
    std::vector<pb::ImPlayerInfo*> first;
    if (type == FriendPanel2::kFriendList) {
        first = data->getFriends();
    } else if (type == FriendPanel2::kApply) {
        first = data->getFriendRequests();
    } else if (type == FriendPanel2::kPhysicalStrength) {
        first = data->getGainGiftFriends();
    }
    if (!first.empty()) {
        updateInfo(first.front());
    }
}

void FriendAvatarView::onAddFriendHandler()
{
    if (charId.empty()) {
        return;
    }
    IMProxy::getInstance()->sendAddFriendReq(charId);
    TipsManager::showAlert(LanguageManager::translate("FRIEND_REQUEST_IS_SEND"));
}

void FriendAvatarView::onDeleteFriendHandler()
{
    if (charId.empty()) {
        return;
    }
    // The box is answered later, when the card may show someone else or be gone. The callback
    // therefore holds its own copy of the id and not the view.
    const std::string asked = charId;
    TipsManager::showAlertBox(
        LanguageManager::translate("FRIEND_IS_SURE_DELETE"), nullptr,
        [asked](ConfirmBoxResultType result) {
            if (result == CONFIRM_BOX_CONFIRM) {
                IMProxy::getInstance()->sendDeleteFriendReq(asked);
            }
        },
        TipsManager::kConfirmCaption, true, TipsManager::kCancelCaption, nullptr);
}
