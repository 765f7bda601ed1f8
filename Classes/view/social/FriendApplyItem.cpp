/*
 * Fills the applications page from the friend requests held in IMData. updateInfo refills the
 * rows, sets the friend count and switches both all-buttons by the number pending, while recordAt
 * gives the record behind a row. Both buttons end in answerAll, which sends one request through
 * IMProxy and leaves the rows alone until updateInfo runs again.
 */
#include "view/social/FriendApplyItem.h"

#include "Studio/GUI/UIWidgets/UILabel.h"
#include "base/TouchRelay.h"
#include "manager/LanguageManager.h"
#include "model/data/IMData.h"
#include "model/proxy/IMProxy.h"
#include "view/social/SocialViewNotices.h"

using namespace vela;

bool FriendApplyItem::init()
{
    if (!initPage("FriendApplyItem", FriendInfoItem::kApplication)) {
        return false;
    }
    TouchRelay::onTap(allAgreed, this, [this] { onButtonAllAgreeHandler(); });
    TouchRelay::onTap(allRefused, this, [this] { onButtonAllRefusedHandler(); });
    return true;
}

void FriendApplyItem::updateInfo()
{
    IMData* data = IMData::getInstance();
    const int pending = static_cast<int>(data->getFriendRequests().size());
    refill(pending);
    setFriendCount(static_cast<int>(data->getFriends().size()));
    if (pending == 0) {
        // Without a row to select, nothing else here would replace the player the card still
        // shows.
        SocialViewNotices::kUpdateFriendAvatar.post(nullptr);
    }
    enableAllButton(allAgreed, pending > 0);
    enableAllButton(allRefused, pending > 0);
}

void FriendApplyItem::setFriendCount(int friends)
{
    count->setText(LanguageManager::translate("CURRENT_FRIEND_NUMBER", friends));
}

const pb::ImPlayerInfo* FriendApplyItem::recordAt(int index) const
{
    // The vector is local but holds pointers to the records, so the result outlives it. An index
    // outside the list gives null.
    const std::vector<pb::ImPlayerInfo*> requests = IMData::getInstance()->getFriendRequests();
    return index >= 0 && index < static_cast<int>(requests.size()) ? requests[index] : nullptr;
}

void FriendApplyItem::onButtonAllAgreeHandler()
{
    answerAll(true);
}

void FriendApplyItem::onButtonAllRefusedHandler()
{
    answerAll(false);
}

void FriendApplyItem::answerAll(bool agree)
{
    if (!IMData::getInstance()->getFriendRequests().empty()) {
        IMProxy::getInstance()->sendProcessAddFriendRequestReq("", agree, false);
    }
}
