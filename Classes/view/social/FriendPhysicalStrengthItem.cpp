/*
 * Fills the shared rows page with the friends whose gifts wait, and claims them all with one
 * button. Each refill, whether from the panel or from a notice, drops the claimed gifts from the
 * store, remakes the rows and restores the selection by player id. The base class asks recordAt()
 * for each row's record, so the count given to refill() and the list read there must come from the
 * same store.
 */
#include "view/social/FriendPhysicalStrengthItem.h"

#include "Studio/GUI/UIWidgets/UIImageView.h"
#include "Studio/GUI/UIWidgets/UILabel.h"
#include "base/TouchRelay.h"
#include "manager/LanguageManager.h"
#include "manager/ManagerNotices.h"
#include "model/SocialNotices.h"
#include "model/data/IMData.h"
#include "model/data/PlayerInfoData.h"
#include "model/proxy/IMProxy.h"
#include "view/social/SocialViewNotices.h"

using namespace vela;

namespace {

// The player's ceiling of action power shown beside it: his level and this.
constexpr int kPowerCeilingOverLevel = 100;

}  // namespace

bool FriendPhysicalStrengthItem::init()
{
    // Binds the shared widgets used below, such as allAgreed and countBar, so it has to come
    // first.
    if (!initPage("FriendPhysicalStrengthItem", FriendInfoItem::kGift)) {
        return false;
    }
    auto* caption = layout.findIn<ui::ImageView>(allAgreed, "Image");
    if (!caption || !(powerTitle = layout.findIn<ui::Label>(countBar, "text_0"))) {
        return false;
    }
    // One button claims all, where the applications page has its agree-all.
    caption->loadTexture("ui/friend_panel2/all_gain_font.png");
    allRefused->setVisible(false);
    allRefused->setTouchEnabled(false);
    // The claim button moves to the x of the hidden refuse button.
    allAgreed->setPositionX(allRefused->getPositionX());
    TouchRelay::onTap(allAgreed, this, [this] { onButtonLeftHandler(); });
    return true;
}

void FriendPhysicalStrengthItem::onEnter()
{
    FriendRowsPage::onEnter();
    // One handler serves three notices, since each can change which gifts wait or which rows may
    // still give.
    const auto refill = [this] { updatePlayerInfoCount(nullptr); };
    observations.push_back(SocialNotices::kRefreshGainGift.observe(refill));
    observations.push_back(SocialNotices::kUpdateGiftInfo.observe(refill));
    observations.push_back(SocialNotices::kSendGiftSuccess.observe(refill));
    observations.push_back(ManagerNotices::kUpdatePlayerInfo.observe([this] { setPowerAction(); }));
}

void FriendPhysicalStrengthItem::onExit()
{
    // A page off the tree gets no notices; the panel fills it again when its tab is shown.
    observations.clear();
    FriendRowsPage::onExit();
}

void FriendPhysicalStrengthItem::updatePlayerInfoCount(VLObject*)
{
    IMData* data = IMData::getInstance();
    // Claimed gifts go first, so that the count and the rows made from it cover only waiting ones.
    data->removeGainedGiftInfo();
    const int waiting = static_cast<int>(data->getGainGiftFriends().size());
    refill(waiting);
    // The player tapped stays selected while listed; otherwise the first row is.
    selectRowOf(selectedCharId);
    // Without rows there is no selection to send a player to the card, so null is posted instead.
    if (waiting == 0) {
        SocialViewNotices::kUpdateFriendAvatar.post(nullptr);
    }
    enableAllButton(allAgreed, waiting > 0);
    setPowerAction();
}

void FriendPhysicalStrengthItem::setPowerAction()
{
    const pb::CharDef& self = PlayerInfoData::getInstance()->getCharDef();
    powerTitle->setText(LanguageManager::translate("MY_POWER_ACTION"));
    // At level 35 with 80 action power this reads "80/135".
    count->setText(std::to_string(self.actionpower()) + "/" + std::to_string(self.level() + kPowerCeilingOverLevel));
}

const pb::ImPlayerInfo* FriendPhysicalStrengthItem::recordAt(int index) const
{
    const std::vector<pb::ImPlayerInfo*> senders = IMData::getInstance()->getGainGiftFriends();
    return index >= 0 && index < static_cast<int>(senders.size()) ? senders[index] : nullptr;
}

void FriendPhysicalStrengthItem::onRowTapped(FriendInfoItem* row)
{
    // The id is kept and not the row, because a refill removes the rows.
    selectedCharId = row->charId();
}

void FriendPhysicalStrengthItem::onButtonLeftHandler()
{
    IMData* data = IMData::getInstance();
    // With 18 gifts given of 20, two are left: of three senders not yet given to today, the first
    // two get one back and the third is only claimed. The count is local, so it must be lowered
    // here for each gift added.
    int remaining = IMProxy::kDailyGiftLimit - PlayerInfoData::getInstance()->getCharDef().sendgifttimes();
    std::vector<std::string> claims;
    std::vector<std::string> gives;
    for (const pb::ImPlayerInfo* sender : data->getGainGiftFriends()) {
        const pb::SendGiftLogDef* log = data->getSendGiftLogByCharId(sender->charid());
        if (log && !log->isgained()) {
            claims.push_back(sender->charid());
        }
        // Giving back does not depend on the claim: a sender can land in both lists, in one or in
        // neither.
        if (log && !FriendInfoItem::givenToday(*sender) && remaining >= 1) {
            gives.push_back(log->fromcharid());
            --remaining;
        }
    }
    IMProxy::getInstance()->sendGainActionPower(claims, gives);
}
